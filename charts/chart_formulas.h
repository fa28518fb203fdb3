// The user formulas 1..12 of each chart window 0..30 (name and text), read and written with the
// window's settings file and computed by the formula engine for indicator types 14..25.
#pragma once
#include <array>
#include <string>

namespace tix {

extern std::array<std::array<std::string, 13>, 31> ChartFormelName;
extern std::array<std::array<std::string, 13>, 31> ChartFormelText;

}  // namespace tix
