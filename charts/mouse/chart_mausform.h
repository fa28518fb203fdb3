// The chart form as the mouse handlers see it, and their registration at start: the chart
// windows' mouse and key events, the popups of the main window, the handle marks.
#pragma once
#include <cstdint>

namespace tix {

class MausForm;
class Chart1;

// The mouse handlers' view of chart window n's form (created with the form).
MausForm& ChartMausForm(int16_t n);

// Sets the chart windows' mouse and key hooks and the hooks of the objects and timers.
void RegistriereChartMaus();

}  // namespace tix
