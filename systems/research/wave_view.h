// The figures of the Dododeru 3D view: per analysed day and wave the result in points (or its
// sign), day by day or summed over the days.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace research {

// The wave analysis of the Dododeru window (rows 0..2, waves 1..5, days 1..n); stands in for its
// tables WellenTabelle and WellenTage until that system lands. Empty = no analysis.
namespace wellen_hooks {
extern std::function<float(int zeile, int welle, int tag)> WellenTabelle;
extern std::function<int16_t()> WellenTage;
}  // namespace wellen_hooks

inline constexpr std::array<uint32_t, 5> kWellenFarben = {255, 65280, 16711680, 65535, 0};

// kind 0..5 ("A normal" .. "B Gewinnmitnahme"); heights [day 0..n-1][wave 0..4].
std::vector<std::array<float, 5>> WellenHoehen(int art, bool summiert);

// The test picture: the closes of interval 2 over the last 20 days of security wp, one row per
// calendar day (day 1 the oldest), one column per half hour of its session from its start.
struct TestBild {
  std::vector<std::vector<float>> hoehen;  // [day - 1][half hour]
  std::vector<double> tage;                // the date of each row
  int32_t spalten = 0;                     // session length / 30 + 1
};
TestBild TestBildDaten(int16_t wp, double jetzt);

}  // namespace research
