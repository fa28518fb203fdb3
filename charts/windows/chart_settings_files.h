// Reading and writing a chart window's settings file (chart sets n.SET, <base>.SE<interval>,
// DEFAULT.SET) and its user-formula file: the indicator slots, range, bar kind, info picture,
// trading system, palette, volume analysis and Trade-ID of the window. A failed read or write
// gives a notice and a log line and leaves the window as it was.
#pragma once
#include "charts/chart_formulas.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tix {


// apply_range not 0 takes the visible range from the file.
void lies_setdatei(const std::string& pfad, int16_t fenster, int16_t bereich);
// set_name goes into the name record ("" from callers that save no chart set). False after a
// failed write (notice and log line given).
bool schreib_setdatei(const std::string& pfad, int16_t fenster, const std::string& setname);
// The name stored in chart set n (1..50), "" when there is none; the start-up reaches it
// through the core's lies_setname.
std::string setname_lesen(int16_t n);
void lies_formeldatei(const std::string& pfad, int16_t fenster);
void schreib_formeldatei(const std::string& pfad, int16_t fenster);

// Loads a palette name for the window; set by the chart add-ons (empty = the name is only kept).
namespace setdatei_hooks {
extern std::function<void(const std::string& name, int16_t fenster)> Ladepalette;
}

}  // namespace tix
