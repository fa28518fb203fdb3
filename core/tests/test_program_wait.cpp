// Waiting for a started program while events go on: a program whose end an event pump took in
// first must still count as ended (waitForFinished alone reports false for it, for ever).
#include "core/runtime/events.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <stdexcept>

namespace {

TEST(WarteAufProgrammende, EndsWhetherTheEndCameInAWaitOrInAPumpBefore)
{
    for (const bool endeSchonGepumpt : {false, true}) {
        SCOPED_TRACE(endeSchonGepumpt ? "Ende schon von einer Ereignisrunde genommen" : "Ende im Warten");
        QProcess p;
        p.start("/bin/sh", {"-c", endeSchonGepumpt ? "exit 0" : "sleep 0.2"});
        ASSERT_TRUE(p.waitForStarted(5000));
        if (endeSchonGepumpt) {
            // The events of the program's end are taken in by the pump, as a timer's work would.
            QElapsedTimer t;
            t.start();
            while (p.state() != QProcess::NotRunning && t.elapsed() < 5000) QCoreApplication::processEvents();
            ASSERT_EQ(p.state(), QProcess::NotRunning);
        }
        int pumpen = 0;
        core::SetEventPump([&pumpen] {
            // A wait that never ends would pump on without limit: break it off so the test fails.
            if (++pumpen >= 400) throw std::runtime_error("das Warten endet nicht");
        });
        EXPECT_NO_THROW(core::WarteAufProgrammende(p, 20));
        core::SetEventPump({});
        EXPECT_EQ(p.state(), QProcess::NotRunning);
        EXPECT_EQ(p.exitCode(), 0);
    }
}

}  // namespace
