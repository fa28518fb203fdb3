// Vollchart paints one chart window whole from its series: it computes the series the window
// shows beyond the loaded prices, fixes every pane's value range with hysteresis, sets the
// window's coordinates and draws the header line, date axis, update band, panes, price ruler,
// slots and trading-system marks in one fixed order, on the printer as well while DruckLaeuft.
// A failing step is logged (" VC" and the window number in the first steps, "F:Vollchart"
// after) and the paint goes on; with FehlerZeigen set the error leaves Vollchart.
#pragma once
#include "charts/rendering/paint_hooks.h"

#include <cstdint>

namespace tix {

struct ChartReihenSatz;

// nurUpdate 1 repaints only the band around the newest bar (a range change makes it a full
// paint).
void Vollchart(int16_t n, ChartZiel& form, ChartReihenSatz& reihen, IndikatorTabelle& indikatoren, int16_t nurUpdate);

// The window's volume analysis in the right margin between the two x positions, when it is on;
// errors inside are always passed over.
void volumenanalyse_rechnen(int16_t n, ChartZiel& form, float links, float rechts, int16_t nurUpdate);

// Lets the chart windows paint through Vollchart and gives the neighbours the palette calls and
// the clearing of the axis tables.
void RegistriereVollchart();

}  // namespace tix
