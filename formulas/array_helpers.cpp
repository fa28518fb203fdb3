#include "formulas/array_helpers.h"

#include <cmath>
#include <cstddef>
#include <algorithm>
#include <limits>
#include <vector>

#include "core/runtime/number_text.h"
#include "formulas/formula_host.h"
#include "formulas/library_calls.h"

namespace formulas {

namespace {

// The old search started at +-999999 and kept only strictly better values, so values at or
// beyond the start value never counted.
constexpr float kObergrenze = 999999.0f;

struct Tiefst {
    static bool gilt(float v) { return v != 0 && v < kObergrenze; }
    static bool besser(float a, float b) { return a < b; }  // a beats b
};
struct Hoechst {
    static bool gilt(float v) { return v != 0 && v > -kObergrenze; }
    static bool besser(float a, float b) { return a > b; }
};

constexpr int32_t kKurzesFenster = 32;

// The extreme of every window of n bars, kept in a monotonic queue: the same values as scanning
// each window afresh, in linear time (periods of several hundred bars over long tick charts).
template <class Art>
void rollend(const float* werte, const float* zweite, float* ergebnis, int32_t letzter, int32_t n)
{
    if (n < 1 || letzter < 1) return;
    // Short windows are scanned directly: fewer steps than the queue's bookkeeping.
    if (n <= kKurzesFenster) {
        for (int64_t k = 1; k <= letzter && k < n; ++k) ergebnis[k] = 0;
        for (int64_t k = n; k <= letzter; ++k) {
            bool da = false;
            float w = 0;
            for (const float* s : {werte, zweite}) {
                if (!s) continue;
                for (int64_t j = k - n + 1; j <= k; ++j) {
                    const float v = s[j];
                    if (Art::gilt(v) && (!da || Art::besser(v, w))) w = v, da = true;
                }
            }
            if (da) ergebnis[k] = w;
        }
        return;
    }
    struct Eintrag {
        int64_t bar;
        float wert;
    };
    // The queue never holds more than the window's n bars: a ring of n + 1 places.
    const std::size_t platz = static_cast<std::size_t>(std::min(n, letzter)) + 1;
    std::vector<Eintrag> q(platz);
    std::size_t kopf = 0, ende = 0, anzahl = 0;  // the oldest entry, one past the newest
    const auto vor = [platz](std::size_t i) { return i + 1 == platz ? 0 : i + 1; };
    const auto zurueck = [platz](std::size_t i) { return i == 0 ? platz - 1 : i - 1; };
    for (int64_t k = 1; k <= letzter; ++k) {
        // The bar's best value of its one or two inputs.
        bool da = false;
        float w = 0;
        for (const float* s : {werte, zweite}) {
            if (!s) continue;
            const float v = s[k];
            if (!Art::gilt(v)) continue;
            if (!da || Art::besser(v, w)) w = v, da = true;
        }
        if (da) {
            while (anzahl > 0 && !Art::besser(q[zurueck(ende)].wert, w)) ende = zurueck(ende), --anzahl;
            q[ende] = {k, w};
            ende = vor(ende);
            ++anzahl;
        }
        while (anzahl > 0 && q[kopf].bar <= k - n) kopf = vor(kopf), --anzahl;
        if (k < n) ergebnis[k] = 0;
        else if (anzahl > 0) ergebnis[k] = q[kopf].wert;
    }
}

// A parameter rounded to a whole number; one that does not fit counts as 0.
int32_t ganz(float p)
{
    if (!std::isfinite(p)) return 0;
    const double r = core::RoundHalfEven(static_cast<double>(p));
    if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(r);
}

// The scratch rows of the stochastic stages. They are kept between calls: a chart of a million
// bars would otherwise fault in fresh pages for every row on every computation.
struct Arbeitszeilen {
    std::vector<float> ll, hh, a, bb;
};
Arbeitszeilen& arbeitszeilen(int32_t letzter)
{
    thread_local Arbeitszeilen z;
    for (std::vector<float>* v : {&z.ll, &z.hh, &z.a, &z.bb}) v->assign(static_cast<std::size_t>(letzter) + 1, 0.0f);
    return z;
}

// hoch and tief may be null: the range is then the series' own.
void stochastik(Kursfeldaufruf& lib, const float* x, const float* hoch, const float* tief, float* ergebnis,
                int32_t start, int32_t letzter, int32_t n, int32_t s, Arbeitszeilen& z)
{
    if (start > letzter || letzter < 1) return;
    std::fill(z.ll.begin(), z.ll.end(), 0.0f);
    std::fill(z.hh.begin(), z.hh.end(), 0.0f);
    tiefst_rollend_chl(x, tief, z.ll.data(), letzter, n);
    hoechst_rollend_chl(x, hoch, z.hh.data(), letzter, n);
    // %K goes into the lows' row: bar i needs only its own low and high.
    float* k = z.ll.data();
    for (int32_t i = 1; i < start; ++i) k[i] = 0;
    for (int32_t i = start; i <= letzter; ++i) {
        const float d = z.hh[i] - k[i];
        if (x[i] == 0 || d == 0) {
            k[i] = 0;
            continue;
        }
        k[i] = (x[i] - k[i]) / d;
        // x at its lowest must not read as a missing value.
        if (k[i] == 0) k[i] = 0.000001f;
    }
    lib.meanexpo(k, ergebnis, letzter, ema_faktor(static_cast<float>(s)), start);
    for (int32_t i = start; i <= letzter; ++i) ergebnis[i] = ergebnis[i] * 100.0f;
}

}  // namespace

void tiefst_rollend(const float* werte, float* ergebnis, int32_t letzter, int32_t n)
{
    rollend<Tiefst>(werte, nullptr, ergebnis, letzter, n);
}

void hoechst_rollend(const float* werte, float* ergebnis, int32_t letzter, int32_t n)
{
    rollend<Hoechst>(werte, nullptr, ergebnis, letzter, n);
}

void tiefst_rollend_chl(const float* werte, const float* zweite, float* ergebnis, int32_t letzter, int32_t n)
{
    rollend<Tiefst>(werte, zweite, ergebnis, letzter, n);
}

void hoechst_rollend_chl(const float* werte, const float* zweite, float* ergebnis, int32_t letzter, int32_t n)
{
    rollend<Hoechst>(werte, zweite, ergebnis, letzter, n);
}

void stoch_glatt(Kursfeldaufruf& lib, const float* x, float* ergebnis, int32_t start, int32_t letzter, int32_t n,
                 int32_t s)
{
    stochastik(lib, x, nullptr, nullptr, ergebnis, start, letzter, n, s, arbeitszeilen(letzter));
}

void stoch_chl_glatt(Kursfeldaufruf& lib, const float* x, const float* hoch, const float* tief, float* ergebnis,
                     int32_t start, int32_t letzter, int32_t n, int32_t s)
{
    stochastik(lib, x, hoch, tief, ergebnis, start, letzter, n, s, arbeitszeilen(letzter));
}

void dss_c(Kursfeldaufruf& lib, const float* reihe, float* ziel, int32_t start, int32_t letzter, float p1, float p2)
{
    // Without highs and lows the first stage takes the series' own range.
    dss_chl(lib, reihe, nullptr, nullptr, ziel, start, letzter, p1, p2);
}

void dss_chl(Kursfeldaufruf& lib, const float* schluss, const float* hoch, const float* tief, float* ziel,
             int32_t start, int32_t letzter, float p1, float p2)
{
    if (letzter < 1) return;
    const int32_t n = ganz(p1), s = ganz(p2);
    if (start > letzter) return;
    Arbeitszeilen& z = arbeitszeilen(letzter);
    std::vector<float>& a = z.a;
    std::vector<float>& bb = z.bb;
    stochastik(lib, schluss, hoch, tief, a.data(), start, letzter, n, s, z);
    stochastik(lib, a.data(), nullptr, nullptr, bb.data(), start, letzter, n, s, z);
    // The target is written last, so it may be one of the sources.
    for (int32_t i = start; i <= letzter; ++i) ziel[i] = bb[i];
}

void dss_zeile(Kursfeldaufruf& lib, const float* quelle, float* ziel, int32_t start, int32_t letzter, float p1,
               float p2)
{
    dss_c(lib, quelle, ziel, start, letzter, p1, p2);
}

void dss_chl_zeilen(Kursfeldaufruf& lib, const float* schluss, const float* hoch, const float* tief, float* ziel,
                    int32_t start, int32_t letzter, float p1, float p2)
{
    dss_chl(lib, schluss, hoch, tief, ziel, start, letzter, p1, p2);
}

}  // namespace formulas
