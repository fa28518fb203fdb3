// One bar of a chart window's series as the 20 columns C H L V M B A G1..G5 I1..I8, the high and
// low around a bar, a tick chart's time columns; the day starts of the visible bars.
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/windows/chart_windows.h"
#include "core/protocol_log.h"
#include "core/runtime/number_text.h"
#include "data/quotes/time_grid.h"

#include <algorithm>
#include <cmath>

namespace tix {

namespace {

// An index outside the row reads as 0, so a row that is shorter than the price row, or was never
// dimensioned, counts as empty bars.
float spalte(const std::vector<float>& r, int32_t p) { return p >= 0 && static_cast<std::size_t>(p) < r.size() ? r[static_cast<std::size_t>(p)] : 0.0f; }

}  // namespace

// Fills one row of tabelle for bar p. Modes 0 and 1 copy all 20 columns, mode 2 gathers the
// extremes around the bar, mode 3 refreshes columns 11 and 12 only. p is also an output: a bar
// past the end comes back as the last one.
void panels::chart_feld(int16_t n, int32_t& p, FeldTabelle& tabelle, int16_t modus, int16_t w)
{
    if (n < 1 || n > kChartFensterMax) return;
    const ChartReihenSatz& r = ChartReihen[static_cast<std::size_t>(n)];
    const auto& erstes = r.PreisReihe.Reihe;
    const auto& zweites = r.ZusatzReihe.Reihe;
    const auto& drittes = r.Arbeitsreihe1;
    // The build dimensions the first series of every window it loads.
    if (erstes[1].empty()) {
        Padd2("x dim" + core::Str(n));
        return;
    }
    // Element 0 is not a bar, so the last index is one less than the size: 102 elements end at
    // 101.
    const int32_t obergrenze = static_cast<int32_t>(erstes[1].size()) - 1;
    if (obergrenze == 0) {
        Padd2("no qkf");
        return;
    }
    if (p < 1) return;
    if (p > obergrenze) p = obergrenze;
    if (modus < 0 || modus > 3) return;
    // Only mode 1 writes to the window's own row; the other modes share row 0.
    const std::size_t zeile = modus == 1 ? static_cast<std::size_t>(n) : 0;
    if (zeile >= tabelle.size()) return;
    std::array<float, 21>& z = tabelle[zeile];
    if (modus <= 1) {
        for (int k = 1; k <= 6; ++k) {
            z[static_cast<std::size_t>(k)] = spalte(erstes[static_cast<std::size_t>(k)], p);
            z[static_cast<std::size_t>(k + 6)] = spalte(zweites[static_cast<std::size_t>(k)], p);
            z[static_cast<std::size_t>(k + 12)] = spalte(drittes[static_cast<std::size_t>(k)], p);
        }
        z[19] = spalte(drittes[7], p);
        z[20] = spalte(drittes[8], p);
    } else if (modus == 2) {
        // The span is cut to the series: p 3 with w 5 covers 0..8.
        const int32_t hi = std::min<int32_t>(p + w, obergrenze), lo = std::max<int32_t>(p - w, 0);
        z[1] = 0;
        // An empty bar takes the nearest earlier non-zero value of column 1; if there is none,
        // z[1] stays 0.
        for (int32_t k = p; k >= 1; --k) {
            const float v = spalte(erstes[1], k);
            if (v != 0) {
                z[1] = v;
                break;
            }
        }
        // Zero lows are passed over, or an empty bar would become the minimum. With no usable low,
        // tief stays 999999 and posT stays p. Of equal extremes the first one counts.
        float hoch = 0, tief = 999999;
        int32_t posH = p, posT = p;
        for (int32_t k = lo; k <= hi; ++k) {
            const float h = spalte(erstes[2], k), t = spalte(erstes[3], k);
            if (h > hoch) {
                hoch = h;
                posH = k;
            }
            if (t != 0 && t < tief) {
                tief = t;
                posT = k;
            }
        }
        z[2] = hoch;
        z[3] = tief;
        z[4] = static_cast<float>(posH);
        z[5] = static_cast<float>(posT);
    } else {
        z[11] = spalte(zweites[5], p);
        z[12] = spalte(zweites[6], p);
    }
}

void chart_felder_neu(int16_t n) { chart_felder_frei(n); }

// Appends after the entries already counted in anzahl, so the caller sets the count and sizes
// liste beforehand.
void tagesanfaenge_setzen(int16_t n, std::vector<int32_t>& liste, int32_t& anzahl)
{
    if (n < 1 || n > kChartFensterMax) return;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    if (c.WP == 0 || c.Intervall < 1 || c.Intervall > 3) return;
    const int32_t kap = RingZustand(c.Intervall, c.WP).Kapazitaet;
    if (kap <= 0) return;
    const int32_t r = c.ErsterSlot;
    // Turns a bar number counted from ErsterSlot into a ring slot 1..kap. With r 96 and kap 100,
    // bar 10 gives (96 + 10 - 2) % 100 + 1 = 5.
    auto ringslot = [&](int32_t x) {
        const int64_t m = ((int64_t(r) + x - 2) % kap + kap) % kap;
        return static_cast<int32_t>(m + 1);
    };
    const double tA = BarZeit(ringslot(c.AnzeigeVon), c.Intervall, c.WP);
    const double tB = BarZeit(ringslot(c.AnzeigeBis), c.Intervall, c.WP);
    // The search begins on the day after the first visible bar's, so the day already running at
    // the left edge gets no mark: tA 100.4 starts at 101.01.
    double d = std::floor(tA) + 1.01;
    const double e = std::floor(tB) + 0.01;
    while (d <= e) {
        const int32_t slot = SucheBar(d, c.Intervall, c.WP);
        d += 1;
        // A day the ring does not reach has no start to mark.
        if (slot < 1) continue;
        // Element 0 stays unused, so a list of 5 elements takes 4 starts.
        if (static_cast<std::size_t>(anzahl) + 1 >= liste.size()) return;
        ++anzahl;
        // The stored position counts from 0 at ErsterSlot, across the ring's end: slot 5 with r 96
        // and kap 100 gives -91 + 100 = 9.
        int32_t pos = slot - r;
        if (pos < 0) pos += kap;
        liste[static_cast<std::size_t>(anzahl)] = pos;
    }
}

}  // namespace tix
