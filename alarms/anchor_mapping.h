// Where a drawing object's two time/price anchors lie on one chart: x counts the chart's
// columns (bars, day numbers of a stock-folder chart, or groups of ticks on a tick chart) with
// column 1 at the chart's first loaded position, y is the price in the chart's scale. The terms
// of the chart are taken once per paint (AnkerBezugSetzen), then each object is mapped.
#pragma once
#include <cstdint>

namespace tix {

struct GrafikSatz;

enum class ChartArt { Balken, Tick, Extern };

struct AnkerBezug {
    bool gueltig = false;  // false: the chart's ring has no grid, no object can be placed
    ChartArt art = ChartArt::Balken;
    int16_t fenster = 0;
    int16_t wp = 0;
    int16_t intervall = 0;  // k
    int32_t kapazitaet = 0; // C
    int32_t zeiger = 0;     // P: the newest record of the ring
    int32_t teiler = 1;     // m, the merge divisor
    int32_t r0 = 0;         // ring position of the first column, plus 1
    double tNeu = 0;        // time of the newest bar (bar charts)
    float xJetzt = 0;       // column of the current time
};

// The terms of chart window n (its record, its security's rings, the clock's now).
AnkerBezug AnkerBezugSetzen(int16_t fenster);

// The columns and prices of both anchors, anchors beyond the newest bar moved onto the line
// through both; false when the object cannot be placed (skip it). g's prices are already in
// the chart's scale.
bool AnkerAbbilden(const AnkerBezug& a, const GrafikSatz& g, float& x1, float& y1, float& x2, float& y2);

// The first column of the day after the object (type 20); false when there is none.
bool TagesendeSpalte(const AnkerBezug& a, const GrafikSatz& g, float& xTag);

}  // namespace tix
