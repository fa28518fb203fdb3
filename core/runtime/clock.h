// The one clock of the program: every reading of "now" goes through it, so that tests can set
// it and a settable offset can shift it (the time synchronisation moves this offset, never the
// computer's own clock). Dates are day counts since 1899-12-30 with the time as fraction.
#pragma once
#include <cstdint>

namespace core::clock {

// Local date and time now (offset applied).
double Now();
// Today's date in whole days.
double Date();
// The time of day as a fraction of a day.
double Time();
// Seconds since midnight as `Timer` gives them (a float with centiseconds).
float Timer();
// The millisecond count since start-up as a wrapping 32-bit value (GetTickCount).
uint32_t TickCount();
// The same count as a 64-bit value that never wraps; time-outs are measured with it. Its low 32
// bits are TickCount, so a stamp taken here converts to TickCount's form by truncation.
uint64_t TickCount64();
// The milliseconds 0..999 of the current second.
int Millisecond();

// Shifts every reading by the given seconds (may be negative). Kept until changed.
void SetOffsetSeconds(double seconds);
double OffsetSeconds();

// While on, a reading that falls on a Saturday or Sunday moves the offset on to the Monday after
// it: a clock that runs on trading days only (the weekend demo's) goes on from Friday's midnight
// into Monday's instead of into a day that stores no quote. UseSystem turns it off.
void SetNurWerktage(bool an);
bool NurWerktage();

// Test control: freeze the clock at a date value and a tick count; Advance moves both (and
// the 64-bit count with them).
void SetFixed(double now, uint32_t tickCount);
void Advance(double milliseconds);
// Back to the real clock, offset 0.
void UseSystem();

}  // namespace core::clock
