// The data range a wave stop window and the chart forecasts work on, as the chart's range tools
// fill it (modes 21, 26 to 30) and the window takes it over. One record for all of them; it is
// always copied whole.
#pragma once
#include <cstdint>

namespace tix {

struct SystemBereichSatz {
    int16_t ChartNr = 0;     // chart window 0..30 the range was taken from
    double VonZeit = 0;      // first and last date-time of the range
    double BisZeit = 0;
    float Startkurs = 0;     // price picked in the chart, shown as the start price
    int32_t TickVon = 0;     // first and last tick record of the range
    int32_t TickBis = 0;
    int16_t WPNr = 0;        // security
    int16_t TicksProBar = 0; // above 0: tick data, this many ticks make one value with compression
    int16_t Intervall = 0;   // bar interval 1..3 when TicksProBar is 0 or less
    int16_t Modus = 0;       // 0 records unchanged, 1 today from the start hour, 2 day Tag from the start hour
    float Tag = 0;           // day number for Modus 2
};

// The hand-over range the chart's pop-up menu fills before a wave stop window starts.
extern SystemBereichSatz SystemBereich;
// The forecast context of the research windows names the same record.
using ChartBereichSatz = SystemBereichSatz;

}  // namespace tix
