// Three small loaders of the start-up: the print margins and the charts-per-page grid from
// drucker.ini, the fax cover texts from faxtext.txt and the names of the 50 chart sets. The
// margins themselves (DruckRand, fractions of the page) live with the start-up tables.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// Charts across and down on one printed page; start value 1 and 1.
extern std::array<int16_t, 2> DruckRaster;
// The fax cover texts 0..8.
extern std::array<std::string, 9> FaxTexte;
// Names of the chart sets 1..50 (0 unused).
extern std::array<std::string, 51> ChartsetNamen;

// The name stored in chart-set file n (1..50), empty when there is none; set by the chart
// settings. Without it every name is empty.
extern std::function<std::string(int16_t n)> lies_setname;

// Reads drucker.ini into DruckRand and DruckRaster, correcting margins that leave no print
// area; without the file all margins are 0.
void HolDrucker();
// Reads up to nine lines of faxtext.txt; entries of missing lines keep their text.
void HolFaxTexte();
// Fills ChartsetNamen 1..50 and logs "Setnames" with the milliseconds it took.
void HolChartsetnames();

// Start values, hook emptied (tests).
void ResetPrintStartFiles();

}  // namespace tix
