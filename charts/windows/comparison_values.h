// Comparison values of a chart window: the source list built from the window's definitions
// text (addiv), the values of each source aligned to the chart's own slot times (KursAbgleich),
// and the spreading of past days' bars over their day (Verteilen).
#pragma once
#include "charts/windows/chart_windows.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// Names of comparison values 1..8 of the list built last (element 0 unused).
extern std::array<std::string, 9> VergleichswertNamen;

void addiv(int16_t n);
void vergleichsliste_bauen(int16_t n, std::vector<VergleichSatz>& liste, int16_t& zahl);

void KursAbgleich(int16_t n, ChartReihenSatz& reihen, int32_t unten, int16_t k);
void Verteilen(int16_t n, ChartReihenSatz& reihen);

void ResetComparisonValues();

}  // namespace tix
