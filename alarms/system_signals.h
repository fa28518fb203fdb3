// The trading-system alarms of a chart: after each whole-chart paint the four signal rows
// (1 long entry, 2 long exit, 3 short entry, 4 short exit) are followed through the chart to
// the newest signal, the bar where the current position state began and whether that bar is
// still the open newest one (unfixed); the result goes to the chart's signal record and to
// AlarmAusloesen kind 4.
#pragma once
#include <cstdint>
#include <string>

namespace formulas {
struct Reihen;
}

namespace tix {

// The code and text of one bar's signal bits (1 L, 2 XL, 4 S, 8 XS).
void signal_name(int16_t bits, int16_t& code, std::string& text);

// signale: rows 1..4 by bar 1..Anzahl; balken: row 1 the closes (0 = no bar).
void systemsignal_alarme(int16_t chart, const formulas::Reihen& signale, const formulas::Reihen& balken);

}  // namespace tix
