/*
 * Computes the height tables for a 3D view, either from the wave analysis or from stored closes.
 * WellenHoehen asks the two hooks for the number of days and each value; TestBildDaten finds the
 * bar range, loads it and sorts the closes into half hours per day.
 */
#include "systems/research/wave_view.h"

#include <cmath>

#include "charts/chart_record.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace research {

namespace wellen_hooks {
std::function<float(int, int, int)> WellenTabelle;
std::function<int16_t()> WellenTage;
}  // namespace wellen_hooks

std::vector<std::array<float, 5>> WellenHoehen(int art, bool summiert) {
  const int16_t n = wellen_hooks::WellenTage ? wellen_hooks::WellenTage() : 0;
  std::vector<std::array<float, 5>> h(n > 0 ? n : 0);
  if (!wellen_hooks::WellenTabelle) return h;
  // Kinds 3 to 5 use the same rows 0 to 2 as kinds 0 to 2, but count signs: kind 4 reads row 1.
  const int zeile = art <= 2 ? art : art - 3;
  const bool vorzeichen = art >= 3;
  std::array<float, 5> summe{};
  for (int s = 0; s < n; ++s)
    for (int p = 0; p < 5; ++p) {
      const float v = wellen_hooks::WellenTabelle(zeile, p + 1, s + 1);
      if (!summiert) {
        // A zero result gets the tiny height 0.001 here; in the sum below it changes nothing.
        h[s][p] = !vorzeichen ? v : (v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.001f));
      } else {
        if (!vorzeichen) summe[p] += v;
        else if (v > 0) summe[p] += 1;
        else if (v < 0) summe[p] -= 1;
        h[s][p] = summe[p];
      }
    }
  return h;
}

TestBild TestBildDaten(int16_t wp, double jetzt) {
  TestBild b;
  if (wp <= 0 || wp >= static_cast<int16_t>(tix::WPTabelle.size())) return b;
  const tix::WPSatz& w = tix::WPTabelle[wp];
  b.spalten = w.DauerMinuten / 30 + 1;
  int32_t c = tix::SucheBar(std::floor(jetzt) - 20, 2, wp);
  const int32_t m = tix::SucheBar(jetzt, 2, wp);
  int32_t anzahl = m + 1 - c;
  // a search outside the stored bars gives no picture instead of reading from slot -2
  if (c < 1 || m < 1 || anzahl <= 0) return b;
  tix::Reihenblock a, z;
  // One more than the bar count, because the bars are read from index 1.
  a.dimensioniere(anzahl + 1);
  z.dimensioniere(anzahl + 1);
  std::vector<tix::PreisVolumen> puffer;
  int32_t start = c;
  tix::Lieskurs(2, tix::ChartOrdnerQuelle(0), wp, 2, start, anzahl, 1, a, z, 0, 0, puffer);
  double tag = -1;
  for (int32_t i = 1; i <= anzahl; ++i) {
    const double t = tix::BarZeit(c + i - 1, 2, wp);
    // A row begins with the first bar of a date, so days without bars get no row.
    if (std::floor(t) != tag) {
      tag = std::floor(t);
      b.tage.push_back(tag);
      b.hoehen.emplace_back(static_cast<size_t>(b.spalten), 0.0f);
    }
    const double minute = std::round((t - std::floor(t)) * 1440);
    // Rounds to the nearest half hour: with a start at 09:00, 09:14 goes to column 0 and 09:15 to
    // column 1. Later bars overwrite earlier ones in the same column, and a price of 0 leaves the
    // value standing.
    const auto bin = static_cast<int32_t>(std::lround((minute - w.StartMinuten) / 30));
    const float kurs = a.Reihe[1][i];
    if (bin >= 0 && bin < b.spalten && kurs != 0) b.hoehen.back()[static_cast<size_t>(bin)] = kurs;
  }
  return b;
}

}  // namespace research
