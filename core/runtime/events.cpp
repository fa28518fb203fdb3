#include "events.h"

#include <QCoreApplication>
#include <QProcess>

#include <chrono>

namespace core {
namespace {
std::function<void()>& pump()
{
    static std::function<void()> p;
    return p;
}

int& pumpDepth()
{
    static int d = 0;
    return d;
}

// The pump depth up to which pumps count as the idle loop (a LeerlaufWarte's own pumps).
int& idleDepth()
{
    static int d = 0;
    return d;
}

std::chrono::steady_clock::time_point& lastPump()
{
    static std::chrono::steady_clock::time_point t{};
    return t;
}
}  // namespace

void PumpEvents()
{
    struct Tiefe {
        Tiefe() { ++pumpDepth(); }
        ~Tiefe() { --pumpDepth(); }
    } tiefe;
    if (pump()) {
        pump()();
        return;
    }
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

bool InEventPump() { return pumpDepth() > idleDepth(); }

LeerlaufWarte::LeerlaufWarte() : vorher_(idleDepth())
{
    if (!InEventPump()) idleDepth() = pumpDepth() + 1;
}

LeerlaufWarte::~LeerlaufWarte() { idleDepth() = vorher_; }

bool PumpEventsThrottled()
{
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPump() < std::chrono::milliseconds(kPumpIntervalMs)) return false;
    PumpEvents();
    // Measured after the pump, so the work of the events themselves does not count as the loop's.
    lastPump() = std::chrono::steady_clock::now();
    return true;
}

void WarteAufProgrammende(QProcess& programm, int rundeMs)
{
    // waitForFinished says false for a program that has already ended, so the state decides.
    while (programm.state() != QProcess::NotRunning && !programm.waitForFinished(rundeMs)) PumpEvents();
}

void SetEventPump(std::function<void()> p) { pump() = std::move(p); }

}  // namespace core
