/*
 * Condenses a series of bars into a profile over the time of day and writes it as text lines.
 * Prognosezeilen() lets pivotpoints() or pofix() fill two value rows, or takes the volume, sums
 * them by minute across all days and formats the sums. Bars and value rows count from 1, so the
 * rows have n + 1 entries and index 0 stays unused; a value of 0 means "nothing here".
 */
#include "systems/research/forecast.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"

namespace research {

// The position is the art of Prognosezeilen(), so the order has to match its switch.
const std::array<const char*, 5> kPrognoseArten = {
    "Gewichtete Pivot Points auf Tageszeit bezogen", "Umkehranalyse A=Stärke auf Tageszeit bezogen",
    "Umkehranalyse B=Zeit auf Tageszeit bezogen", "Umkehranalyse C=Zeit*Stärke auf Tageszeit bezogen",
    "Volumen auf Tageszeit bezogen"};

// The strength of a pivot is the smaller count of bars it tops on either side: highs 1, 2, 5, 3, 4
// give the 5 strength 2 when rueckblick is at least 2. Equal highs are allowed on the left but not
// on the right, so the later of two counts. Lows work in mirror image and are stored as negative
// values in r2.
void pivotpoints(const PrognoseBars& b, std::vector<float>& r1, std::vector<float>& r2, float minimum, float rueckblick) {
  const int32_t n = b.anzahl();
  // The cap comes before the cast, as a larger float does not fit into int32_t.
  const int32_t L = static_cast<int32_t>(std::min<double>(rueckblick, 2.0e9));
  r1.assign(n + 1, 0);
  r2.assign(n + 1, 0);
  for (int32_t i = 1; i <= n; ++i) {
    const float h = b.high[i];
    if (h == 0) continue;
    int32_t links = 0;
    for (int32_t j = 1; j <= std::min(L, i - 1); ++j) {
      if (h < b.high[i - j]) break;
      // A bar without a high is stepped over, but the distance grows only once a real bar follows.
      if (b.high[i - j] != 0) links = j;
      if (links >= L) break;
    }
    int32_t rechts = 0;
    if (links > 0)
      for (int32_t k = 1; k <= std::min(links, n - i); ++k) {
        if (h <= b.high[i + k]) {
          rechts = k - 1;
          break;
        }
        if (b.high[i + k] != 0) rechts = k;
      }
    const float staerke = static_cast<float>(std::min(links, rechts));
    r1[i] = staerke >= minimum ? staerke : 0.0f;
  }
  for (int32_t i = 1; i <= n; ++i) {
    const float l = b.low[i];
    if (l == 0) continue;
    int32_t links = 0;
    for (int32_t j = 1; j <= std::min(L, i - 1); ++j) {
      if (l > b.low[i - j] || b.low[i - j] == 0) break;
      links = j;
      if (links >= L) break;
    }
    int32_t rechts = 0;
    if (links > 0)
      for (int32_t k = 1; k <= std::min(links, n - i); ++k) {
        if (l >= b.low[i + k] || b.low[i + k] == 0) {
          rechts = k - 1;
          break;
        }
        rechts = k;
      }
    const float staerke = static_cast<float>(std::min(links, rechts));
    r2[i] = staerke >= minimum ? -staerke : 0.0f;
  }
}

// Follows the price from turn to turn; a move of umkehr or more against the leg confirms its
// extreme. W and B are bar and price of the last turn, A and extrem those of the running leg.
// Prices 10, 8, 11, 9 with umkehr 2 give r1 = -2, 3, -2, 0.
void pofix(const PrognoseBars& b, std::vector<float>& r1, std::vector<float>& r2, float umkehr, int variante) {
  const int32_t n = b.anzahl();
  r1.assign(n + 1, 0);
  r2.assign(n + 1, 0);
  auto hoch = [&b](int32_t i) { return b.high[i] == 0 ? b.close[i] : b.high[i]; };
  auto tief = [&b](int32_t i) { return b.low[i] == 0 ? b.close[i] : b.low[i]; };
  int32_t erster = 0;
  for (int32_t i = 1; i <= n; ++i)
    if (b.close[i] != 0) {
      erster = i;
      break;
    }
  if (erster == 0) return;
  const float mitte = (hoch(erster) + tief(erster)) / 2.0f;
  bool ab = mitte > b.close[erster];
  float extrem = ab ? tief(erster) : hoch(erster);
  int32_t A = erster, W = 0, letzter = erster;
  float B = 0;
  // The leg is stored at the bar where it began, so this must run before W and B move on.
  auto ablegen = [&](int32_t bis) {
    r1[W] = extrem - B;
    r2[W] = variante == 1 ? static_cast<float>(bis - W) : r1[W] * static_cast<float>(bis - W);
  };
  for (int32_t i = 1; i <= n; ++i) {
    if (b.close[i] == 0) continue;
    letzter = i;
    if (ab) {
      if (tief(i) < extrem) {
        extrem = tief(i);
        A = i;
      }
      const float grenze = extrem + umkehr;
      // The bar's low has already been taken into extrem, so one wide bar can set the extreme and
      // turn the leg at once.
      if (grenze <= hoch(i)) {
        if (W != 0) ablegen(A);
        W = A;
        B = extrem;
        A = i;
        extrem = hoch(i);
        ab = false;
      }
    } else {
      if (hoch(i) > extrem) {
        extrem = hoch(i);
        A = i;
      }
      const float grenze = extrem - umkehr;
      if (grenze >= tief(i)) {
        if (W != 0) ablegen(A);
        W = A;
        B = extrem;
        A = i;
        extrem = tief(i);
        ab = true;
      }
    }
  }
  if (W != 0) ablegen(A);
  // Beyond the last extreme only the move up to the last priced bar is known. If A equals W, this
  // replaces the value just stored.
  r1[A] = ab ? tief(letzter) - extrem : hoch(letzter) - extrem;
  r2[A] = variante == 1 ? static_cast<float>(n - A) : r1[A] * static_cast<float>(n - A);
}

std::vector<std::string> Prognosezeilen(int art, const PrognoseBars& b, float p1, float p2) {
  const int32_t n = b.anzahl();
  std::vector<float> r1(n + 1, 0), r2(n + 1, 0);
  bool block1 = true, block2 = false;
  switch (art) {
    case 0:
      pivotpoints(b, r1, r2, p1, p2);
      block2 = true;
      break;
    case 1: pofix(b, r1, r2, p1, 1); break;
    case 2:
      // The same calculation as art 1; only the row that is written differs.
      pofix(b, r1, r2, p1, 1);
      block1 = false;
      block2 = true;
      break;
    case 3:
      pofix(b, r1, r2, p1, 2);
      block1 = false;
      block2 = true;
      break;
    default:
      for (int32_t i = 1; i <= n; ++i) r1[i] = b.volumen[i];
  }
  std::array<float, 1441> s1{}, s2{};
  for (int32_t i = 1; i <= n; ++i) {
    if (r1[i] == 0 && r2[i] == 0) continue;
    const double z = i < static_cast<int32_t>(b.zeit.size()) ? b.zeit[i] : 0;
    const double bruch = z - std::floor(z);
    // The 1e-9 lifts products a hair below a whole minute: 540.9999999999 for 09:01 becomes 541.
    const int m = std::clamp(static_cast<int>(std::floor(bruch * 1440.0 + 1e-9)), 0, 1439);
    if (r1[i] != 0) s1[m] += r1[i];
    if (r2[i] != 0) s2[m] += r2[i];
  }
  std::vector<std::string> z = {"ASCII3A"};
  auto block = [&z](const std::array<float, 1441>& s) {
    // minute 0 is written like every other minute
    for (int m = 0; m <= 1439; ++m) {
      // Opposite values can cancel: +2 and -2 in the same minute on two days leave no line.
      if (s[m] == 0) continue;
      char label[8];
      std::snprintf(label, sizeof label, "%d:%02d", m / 60, m % 60);
      z.push_back(core::Str(m / 1440.0) + "," + core::Str(s[m]) + "," + label);
    }
  };
  if (block1) block(s1);
  if (block2) block(s2);
  return z;
}

std::string PrognoseDateiName(const std::string& wpOrdner, int nummer) {
  std::string o = wpOrdner;
  while (!o.empty() && (o.back() == '/' || o.back() == '\\')) o.pop_back();
  // With the separators gone, "kurse/FDAX/" and 2 give "kurse/FDAX.PF2", a file beside the folder
  // and not in it.
  return o + ".PF" + std::to_string(nummer);
}

void SchreibPrognosedatei(const std::string& pfad, const std::vector<std::string>& zeilen) {
  core::TextWriter w(pfad);
  for (const auto& z : zeilen) w.line(z);
  // An exception while lines are written leaves the function before commit() is reached.
  w.commit();
}

}  // namespace research
