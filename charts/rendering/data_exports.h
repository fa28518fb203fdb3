// The chart data grid and the exports of a chart's values: the chart protocol (mode 0), the
// training file of the neural-net input editor (mode 1) and the .lod data file (mode 2).
#pragma once
#include "charts/rendering/paint_hooks.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// The chart protocol's file name, "chart.txt" unless the protocol form sets another.
extern std::string ChartProtokollDatei;

// Opens the written chart protocol; the text editor unless a test replaces it.
extern std::function<void(const std::string& pfad)> chartprotokoll_oeffnen;

void cd(int16_t n, const ChartFelder& felder, IndikatorTabelle& indikatoren, int16_t modus);

// The number 1..21 of a two-character series code of the training file, 0 when unknown.
int16_t reihen_code(const std::string& zwei);
// The first "<name>_<n>.lod" (n from 1) for which vorhanden is false.
std::string lod_vorschlag(const std::string& name, const std::function<bool(const std::string&)>& vorhanden);

}  // namespace tix
