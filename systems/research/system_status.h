// The status lines of the chart windows' trading systems and the list of trading-system files
// of the picker.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace research {

// The state text of a signal state byte ("L", "S/XL" ...; in parentheses with bit 7 set).
std::string StatusText(int16_t zustand);
// One line of the status list for chart window n (1..30).
std::string SystemStatusZeile(int16_t n, double jetzt);
std::vector<std::string> FuelleSystemStatus(double jetzt);
// The trading-system files of the current folder ("*.h*" without names holding "HLP").
std::vector<std::string> HandelssystemDateien();
// The first three items of the file, joined by CR LF ("" items when it cannot be read).
std::string HandelssystemKopf(const std::string& datei);

// The picker's result: the chosen file name, "" when none was chosen.
extern std::string GewaehltesHandelssystem;

}  // namespace research
