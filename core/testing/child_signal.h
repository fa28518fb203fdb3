// Signals to the children a test started, through core's one road: a child that has ended
// already is not signalled (its id may name another process, or with 0 the test runner's whole
// process group), and the test fails with the child's exit code and output.
#pragma once
#include "core/runtime/process_signal.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <string>

namespace vx {

// Success when the signal was sent; else a failure naming how the child ended.
inline ::testing::AssertionResult SignalAnKind(QProcess& kind, int signal, const std::string& name)
{
    if (core::SignalAnKind(kind, signal) == core::SignalFolge::gesendet) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << core::KindEndeText(kind, name);
}

// The same for a process the test knows by its id only (from the bus, a listing): marked now,
// signalled only while it is still that process.
inline ::testing::AssertionResult SignalAnProzess(int64_t pid, int signal)
{
    if (core::SignalAnId(pid, signal) == core::SignalFolge::gesendet) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "Prozess " << pid << " läuft nicht mehr";
}

}  // namespace vx
