// A chart window's trading system: the file named in its record (HSDatei) is read into the
// window's formula and stop tables and the record's texts (short code, chart kinds). The
// switch and the texts live in ChartSatz; the tables here, one entry per chart window 0..30.
#pragma once
#include "formats/handelssystem_datei.h"

#include <array>
#include <cstdint>
#include <string>

namespace tix {

// The signal state of a chart window's trading system (the alarms evaluate and arm it);
// loading the window's file resets every field but the signal price.
struct HSSignalStand {
    int16_t HsStatus = 0;       // signal code 0..8, plus 128 while the signal is unfixed
    double HsPruefzeit = 0;     // last evaluation
    float HsKurs = 0;           // last price at the last evaluation
    float HsSignalkurs = 0;     // close of the bar where the current position state began
    double HsSignalzeit = 0;    // date-time of that bar
    double HsStopBis = 0;       // no evaluation until then
    int16_t HsScharf = 0;       // 1 armed; 0 the next alarm only arms
    int16_t HsFixStatus = 0;    // code of the last fixed signal
    int16_t HsUnfixiert = 0;    // 1 began on the newest bar, 2 an unfixed signal vanished
    void Zuruecksetzen() { *this = HSSignalStand{0, 0, 0, HsSignalkurs}; }
};

// Per window 0..30: formulas 1..12 and conditions 13..16, the stop cells, the signal state.
extern std::array<std::array<std::string, formats::kHSFormelZeilen + 1>, 31> SystemFormeln;
extern std::array<formats::HSStopTabelle, 31> HSStops;
extern std::array<HSSignalStand, 31> Systemsignale;

// Loads the chart window's trading-system file; einstellungen 1 also takes the chart kinds, 0
// only the short code and the slot assignment. A missing file switches the trading system off.
void LiesListe(int16_t fenster, int16_t einstellungen);

void ResetTradingSystems();

}  // namespace tix
