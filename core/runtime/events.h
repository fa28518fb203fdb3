// Processing pending events goes through here, so that tests can count or replace it. Long
// work yields by calling PumpEvents; busy flags, not locks, keep re-entered handlers out.
#pragma once
#include <functional>

class QProcess;

namespace core {

// Processes pending window, timer and socket events once (QCoreApplication::processEvents
// when a Qt application exists, else nothing).
void PumpEvents();

// True while a PumpEvents call runs further up the stack: the code now running was reached from
// inside one of the program's own waits, not from the idle main loop.
bool InEventPump();

// Within its scope the pumps that the scope's own wait loop makes count as the idle main loop
// (InEventPump is false inside them; pumps nested deeper still count as waits). For a wait whose
// end comes from work that only the idle loop starts, such as the start's wait for the feed.
// Created inside another wait, it changes nothing.
class LeerlaufWarte {
public:
    LeerlaufWarte();
    ~LeerlaufWarte();
    LeerlaufWarte(const LeerlaufWarte&) = delete;
    LeerlaufWarte& operator=(const LeerlaufWarte&) = delete;

private:
    int vorher_;
};

// For loops that would let events run after every short item (a security, a moving average):
// pumps only once kPumpIntervalMs of work have passed since the last pump made through here,
// so the window stays alive without a pump, and its system calls, per item. True when it pumped.
inline constexpr int kPumpIntervalMs = 5;
bool PumpEventsThrottled();

// Waits for a started program to end while events go on, pumping between waits of rundeMs.
// A program whose end an event pump has already taken in counts as ended.
void WarteAufProgrammende(QProcess& programm, int rundeMs = 50);

// Replaces the pump (tests); an empty function restores the default.
void SetEventPump(std::function<void()> pump);

}  // namespace core
