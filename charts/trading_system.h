// A chart window's trading system: the file named in its record (HSDatei) is read into the
// window's formula and stop tables and the record's texts (short code, chart kinds). The
// switch and the texts live in ChartSatz; the tables here, one entry per chart window 0..30.
#pragma once
#include "formats/handelssystem_datei.h"

#include <array>
#include <cstdint>
#include <string>

namespace tix {

// The chart window's trading-system signal record, as far as loading a file resets it.
struct HSSignalStand {
    int16_t Signalstatus = 0;
    int32_t Zaehler = 0;
    double Zeit = 0;
    int16_t HsScharf = 0;  // the trading-system alarm's mark: set when it fired, cleared on apply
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
