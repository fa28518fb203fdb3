// A chart window's trading system: its file name, switch, chart kinds, short code, formulas and
// stop cells, filled from a trading-system file by LiesListe. Until the chart windows exist the
// fields live here, one record per chart window 0..30, in HSChartTabelle.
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
};

struct HSChartDaten {
    // Fields of the chart window's ChartSatz.
    std::string HSDatei;      // the trading-system file
    int16_t HSSchalter = 0;   // the trading system is on
    std::string Chartarten;
    std::string Kuerzel;
    int16_t HSWert1 = 0;      // two values kept with the chart's trading system; the tester's
    int16_t HSWert2 = 0;      // file does not carry them, so loading a file leaves them
    std::array<std::string, formats::kHSFormelZeilen + 1> HSFormeln;  // 1..12 formulas, 13..16 conditions
    formats::HSStopTabelle HSStops;
    HSSignalStand Systemsignale;
};

extern std::array<HSChartDaten, 31> HSChartTabelle;

// Loads the chart window's trading-system file into its record; einstellungen 1 also takes the
// chart kinds, 0 only the short code. A missing file switches the trading system off.
void LiesListe(int16_t fenster, int16_t einstellungen);

void ResetHSChart();

}  // namespace tix
