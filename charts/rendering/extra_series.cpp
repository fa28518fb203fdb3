/*
 * Fills one result row per call with a series derived from the price rows and the second rows.
 * sonderreihe_rechnen reads the slot's type and passes the work to the spread, the tick rates or
 * the candle potential; bidask_spanne_rechnen is an entry of its own and builds on glaetten. Both
 * cut the last bar to the shortest array through bisBalken before their loops index the rows. Tick
 * rates and candle potential carry running sums over a moving window, so they start at bar 1 even
 * when the visible part begins later, while the spread and the bid-ask range begin at the first
 * visible bar.
 */
#include "charts/rendering/extra_series.h"

#include "charts/chart_record.h"
#include "charts/paint_helpers.h"
#include "core/runtime/number_text.h"
#include "formulas/formula_host.h"
#include "formulas/indicators/chart_host.h"
#include "formulas/library_calls.h"

#include <algorithm>
#include <vector>

namespace tix {

namespace {

// The last bar index both the arrays and the window allow.
int32_t bisBalken(int32_t xbis, std::initializer_list<const SerienFeld*> felder)
{
    int32_t b = xbis;
    for (const SerienFeld* f : felder) b = std::min(b, f->laenge - 1);
    return b;
}

// A zero in either row counts as a missing value: the result keeps what it held before at that
// bar, it is not set to 0.
void spread(const ChartSatz& c, float* e, const float* a, const float* b, int32_t bis)
{
    for (int32_t i = std::max(0, c.AnzeigeVon); i <= bis; ++i)
        if (a[i] != 0 && b[i] != 0) e[i] = a[i] - b[i];
}

// Rolling window of n ticks: each step adds the new bar and takes off the one n bars back, so the
// cost does not grow with n. Bars 1..n only fill the window and are written as 0.
void tickraten(const ChartSatz& c, int16_t typ, float* e, const SerienFeld& preis, const SerienFeld& zusatz, float parameter2,
               int32_t bis)
{
    if (c.Verdichtung < 1) return;
    const int32_t n = core::CLng(parameter2);
    if (n < 1) return;
    const float* C = preis.Zeile(1);
    const float* V = preis.Zeile(4);
    float prev = 0, sumV = 0, upN = 0, upV = 0, downN = 0, downV = 0;
    // A bar joins (+1) or leaves (-1) the window, counted up when its close did not fall.
    const auto zaehlen = [&](int32_t i, bool auf, float vz) {
        sumV += vz * V[i];
        if (auf) {
            upN += vz;
            upV += vz * V[i];
        } else {
            downN += vz;
            downV += vz * V[i];
        }
    };
    for (int32_t i = 1; i <= std::min(n, bis); ++i) {
        e[i] = 0;
        zaehlen(i, C[i] >= prev, 1);
        prev = C[i];
    }
    for (int32_t j = n + 1; j <= bis; ++j) {
        zaehlen(j, C[j] >= prev, 1);
        const int32_t q = j - n;
        // The leaving bar is judged by its close against the one before it, because the side it
        // was counted on is not stored.
        zaehlen(q, C[q] >= C[q - 1], -1);
        prev = C[j];
        // Times are in days, so 1440 turns them into minutes. The span runs from the first to the
        // last tick of the window: 10 ticks within 5 minutes give a rate of 2 for type 59. With n
        // = 1 both ends are the same bar and the result is 0.
        const float minuten = static_cast<float>((tickzeit(zusatz, j) - tickzeit(zusatz, j - n + 1)) * 1440.0);
        // Tested only after the sums have moved on; skipping the bar earlier would leave the
        // window out of step for all later bars.
        if (C[j] == 0 || minuten == 0) {
            e[j] = 0;
            continue;
        }
        switch (typ) {
        case 59: e[j] = static_cast<float>(n) / minuten; break;
        case 60: e[j] = sumV / minuten; break;
        case 61: e[j] = upN / minuten; break;
        case 62: e[j] = upV / minuten; break;
        case 63: e[j] = downN / minuten; break;
        case 64: e[j] = downV / minuten; break;
        default: e[j] = minuten; break;
        }
    }
}

}  // namespace

// Callers that ignore the return value must preset z, since an unknown kind leaves it untouched.
bool glaetten(float art, float periode, const float* q, float* z, int32_t anzahl)
{
    auto& lib = ChartHost().Aufrufe();
    const int32_t p = core::CInt(periode);
    if (art == 1) lib.meanextra(q, z, anzahl, p, 1);
    else if (art == 2) lib.meanexpo(q, z, anzahl, formulas::ema_faktor(static_cast<float>(p)), 1);
    else if (art == 3) lib.meanarithmetisch(q, z, anzahl, p);
    else return false;
    return true;
}

void sonderreihe_rechnen(int16_t n, int16_t slot, const IndikatorTabelle& indikatoren, const SerienFeld& ergebnis, int16_t r,
                         const SerienFeld& quelleA, int16_t zeileA, const SerienFeld& quelleB, int16_t zeileB)
{
    const ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(n));
    const IndikatorSatz& s = indikatoren.at(static_cast<std::size_t>(n)).at(static_cast<std::size_t>(slot));
    float* e = ergebnis.Zeile(r);
    // A missing result row ends the call quietly, whereas a window or slot outside the tables
    // throws in at().
    if (!e) return;
    const int16_t typ = s.IndTyp;
    if (typ == 5) {
        const float* a = quelleA.Zeile(zeileA);
        const float* b = quelleB.Zeile(zeileB);
        if (a && b) spread(c, e, a, b, bisBalken(c.AnzeigeBis, {&ergebnis, &quelleA, &quelleB}));
    } else if (typ >= 59 && typ <= 65) {
        tickraten(c, typ, e, quelleA, quelleB, s.Param2, bisBalken(c.AnzeigeBis, {&ergebnis, &quelleA, &quelleB}));
    } else if (typ == 66 || typ == 67) {
        // The exponent comes from the type: 66 sums squared ranges, 67 cubed ones.
        kerzenpotential_rechnen(quelleA, ergebnis, r, c.AnzeigeBis, s.Param2, static_cast<int16_t>(typ - 64));
    }
}

void kerzenpotential_rechnen(const SerienFeld& preis, const SerienFeld& ergebnis, int16_t r, int32_t letzter, float n,
                             int16_t exponent)
{
    const int32_t bis = bisBalken(letzter, {&preis, &ergebnis});
    const int32_t m = core::CLng(n);
    float* e = ergebnis.Zeile(r);
    // The window must be shorter than the series by at least two bars; otherwise the row stays as
    // it was.
    if (!e || m < 1 || m >= letzter - 1) return;
    const float *C = preis.Zeile(1), *H = preis.Zeile(2), *L = preis.Zeile(3), *O = preis.Zeile(5);
    // The sums and the count of candles on each side: a side without candles is exactly 0.
    double auf = 0, ab = 0;
    int32_t aufZahl = 0, abZahl = 0;
    // Adds a candle with +1 and removes it with -1. A candle closing at its open belongs to
    // neither side, so it changes no sum and no count.
    const auto beitrag = [&](int32_t i, int vorzeichen) {
        double p = 1;
        const double spanne = static_cast<double>(H[i] - L[i]);
        for (int k = 0; k < exponent; ++k) p *= spanne;
        if (C[i] > O[i]) {
            auf += vorzeichen * p;
            aufZahl += vorzeichen;
        } else if (C[i] < O[i]) {
            ab += vorzeichen * p;
            abZahl += vorzeichen;
        }
    };
    for (int32_t i = 1; i <= std::min(m, bis); ++i) beitrag(i, 1);
    for (int32_t j = m + 1; j <= bis; ++j) {
        beitrag(j, 1);
        beitrag(j - m, -1);
        // The counts choose the case, not the sums, which can keep a rounding remainder after
        // subtraction. The test for no falling candle comes first, so a window with neither kind
        // gives 5. Sums of 100 up and 10 down give 1.
        if (C[j] == 0) e[j] = 0;
        else if (abZahl == 0) e[j] = 5;
        else if (aufZahl == 0) e[j] = -5;
        else e[j] = log_skala(static_cast<float>(auf / ab));
    }
}

void bidask_spanne_rechnen(int16_t n, int16_t slot, const IndikatorTabelle& indikatoren, const SerienFeld& ergebnis, int16_t r,
                           const SerienFeld& preis, const SerienFeld& zusatz, const SerienFeld& signal)
{
    const ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(n));
    const IndikatorSatz& s = indikatoren.at(static_cast<std::size_t>(n)).at(static_cast<std::size_t>(slot));
    const int32_t bis = bisBalken(c.AnzeigeBis, {&preis, &zusatz, &ergebnis});
    float* e = ergebnis.Zeile(r);
    const float *C = preis.Zeile(1), *B = preis.Zeile(6), *A = zusatz.Zeile(1);
    if (!e || !C || !B || !A || bis < 1) return;
    // All three start as zeros. With an unknown smoothing kind they stay so, the divisor below is
    // 0 and the row becomes 0.
    std::vector<float> a(static_cast<std::size_t>(bis) + 1, 0.0f), b(a), ask(a);
    glaetten(s.GlaettTyp, s.Param1, C, a.data(), bis);
    glaetten(s.GlaettTyp, s.Param1, B, b.data(), bis);
    glaetten(s.GlaettTyp, s.Param1, A, ask.data(), bis);
    for (int32_t i = std::max(0, c.AnzeigeVon); i <= bis; ++i) {
        // Averaged bid 10, ask 10.5 and close 10.25 give 0.25 / 0.5 * 100 = 50. The result is not
        // clamped: a close average outside the two lies below 0 or above 100.
        const float d = ask[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)];
        e[i] = d != 0 ? (a[static_cast<std::size_t>(i)] - b[static_cast<std::size_t>(i)]) / d * 100 : 0.0f;
    }
    float* sig = signal.Zeile(r);
    // Any kind but 1 and 2 smooths the signal line linearly weighted.
    if (s.Signallinie > 0 && sig && signal.laenge > bis)
        glaetten(s.GlaettTyp == 1 || s.GlaettTyp == 2 ? s.GlaettTyp : 3.0f, s.Signallinie, e, sig, bis);
}

}  // namespace tix
