/*
 * Answers questions about the time from one shared State, either from the system clocks or from
 * frozen values. Date, Time, Timer and Millisecond are all derived from Now, so the offset and the
 * trading-day shift reach them without further code. The tick counts take a separate path over a
 * steady clock, which does not jump when the computer's time is set. Now is not a pure read: in
 * trading-day mode it can raise the stored offset.
 */
#include "clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace core::clock {
namespace {

struct State {
    bool fixed = false;
    double fixedNow = 0;       // date value
    double fixedTick = 0;      // milliseconds, unwrapped
    // Added to Now in both modes and never to the tick counts, so a time correction cannot shorten
    // or stretch a time-out.
    double offsetSeconds = 0;
    bool nurWerktage = false;
};

State& state()
{
    static State s;
    return s;
}

// Local wall-clock time as a date value, to the microsecond.
double systemNow()
{
    using namespace std::chrono;
    const auto t = system_clock::now();
    const auto secs = time_point_cast<seconds>(t);
    const double micros = static_cast<double>(duration_cast<microseconds>(t - secs).count());
    std::time_t tt = system_clock::to_time_t(secs);
    // The local calendar only changes with the second: the quote intake asks for the time with
    // every tick, and the time-zone lookup is the dearer part of the answer.
    thread_local std::time_t letzteSekunde = -1;
    thread_local int letzteTage = 0;
    thread_local double letzteSekundeDesTages = 0;
    if (tt == letzteSekunde) return letzteTage + (letzteSekundeDesTages + micros / 1e6) / 86400.0;
    std::tm lt{};
    localtime_r(&tt, &lt);
    // Days from 1899-12-30 to the local calendar date, by the civil-from-days rule.
    auto daysFromCivil = [](int y, unsigned m, unsigned d) {
        // The year is taken to start in March, which puts the leap day last. 1 April then gives
        // (153 * 1 + 2) / 5 + 1 - 1 = 31, the days of March.
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + static_cast<int>(doe) - 719468;
    };
    const int days = daysFromCivil(lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday) - daysFromCivil(1899, 12, 30);
    const double ganzeSekunden = lt.tm_hour * 3600.0 + lt.tm_min * 60.0 + lt.tm_sec;
    letzteSekunde = tt;
    letzteTage = days;
    letzteSekundeDesTages = ganzeSekunden;
    return days + (ganzeSekunden + micros / 1e6) / 86400.0;
}

double systemTickMs()
{
    using namespace std::chrono;
    return static_cast<double>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

double Now()
{
    State& s = state();
    const double base = s.fixed ? s.fixedNow : systemNow();
    double jetzt = base + s.offsetSeconds / 86400.0;
    if (s.nurWerktage) {
        // Day 0 (1899-12-30) was a Saturday.
        const auto tag = static_cast<long long>(std::floor(jetzt));
        const long long wochentag = (tag % 7 + 7) % 7;
        const int weiter = wochentag == 0 ? 2 : wochentag == 1 ? 1 : 0;
        if (weiter != 0) {
            // Stored in the offset, so one weekend is skipped once: day 44996 is 0 modulo 7, a
            // Saturday, and 44996.25 becomes 44998.25. The next reading already falls on Monday
            // and is not moved again.
            s.offsetSeconds += weiter * 86400.0;
            jetzt += weiter;
        }
    }
    return jetzt;
}

double Date() { return std::floor(Now()); }

double Time()
{
    const double n = Now();
    return n - std::floor(n);
}

float Timer()
{
    const double secs = std::round(Time() * 86400.0 * 100.0) / 100.0;
    // 86399.996 s rounds to 86400.00, a time no day has, and becomes 0.
    return static_cast<float>(secs >= 86400.0 ? 0.0 : secs);
}

uint32_t TickCount()
{
    const State& s = state();
    const double ms = s.fixed ? s.fixedTick : systemTickMs();
    return static_cast<uint32_t>(static_cast<uint64_t>(ms) & 0xFFFFFFFFu);
}

uint64_t TickCount64()
{
    const State& s = state();
    const double ms = s.fixed ? s.fixedTick : systemTickMs();
    return static_cast<uint64_t>(ms);
}

int Millisecond()
{
    // A date value near 45000 holds the time to about a microsecond; 0.01 ms absorbs that noise.
    const double ms = Time() * 86400000.0;
    return static_cast<int>(std::fmod(std::floor(ms + 0.01), 1000.0));
}

void SetOffsetSeconds(double seconds) { state().offsetSeconds = seconds; }
void SetNurWerktage(bool an) { state().nurWerktage = an; }
bool NurWerktage() { return state().nurWerktage; }
double OffsetSeconds() { return state().offsetSeconds; }

// Offset and trading-day mode stay in force, so Now returns exactly this value only with offset 0
// and no weekend shift.
void SetFixed(double now, uint32_t tickCount)
{
    State& s = state();
    s.fixed = true;
    s.fixedNow = now;
    s.fixedTick = tickCount;
}

void Advance(double milliseconds)
{
    State& s = state();
    // A running clock is first frozen at its present state. systemNow comes without the offset,
    // since Now adds it.
    if (!s.fixed) {
        s.fixedNow = systemNow();
        s.fixedTick = systemTickMs();
        s.fixed = true;
    }
    s.fixedNow += milliseconds / 86400000.0;
    // Kept as a double, so two steps of 0.5 ms add up to one tick.
    s.fixedTick += milliseconds;
}

void UseSystem()
{
    state() = State{};
}

}  // namespace core::clock
