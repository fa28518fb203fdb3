// The day price file (.lod) the chart painter writes for a chart's day and the wave analysis reads.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vuzi {

// One bar of a day price file: the price, the date-time, chart series blocks 3 and 4.
struct TagesBar {
  float preis = 0;
  double zeit = 0;
  float b[8] = {};
  float c[8] = {};
};
// <name>_DDMMYY.lod; the name is the security's 24-character name without surrounding blanks.
std::string TagesDateiName(const std::string& wpName, double tag);
void SchreibTagesDatei(const std::string& pfad, const std::string& wpName24, int32_t ersterSatz,
                       const std::vector<TagesBar>& bars);

}  // namespace vuzi
