#include "libs/indicators/stochastic.h"
#include "libs/indicators/vector_units.h"
#include "libs/indicators/gap_loops.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ind_stoch {

constexpr std::ptrdiff_t kRowLength = 3001;


float percentK(double numerator, double range)
{
    if (range == 0.0) return 0.0f;
    const float v = static_cast<float>(numerator / range * 100.0);
    return v == 0.0f ? 0.1f : v;
}

// numerator = close - min, range = max - min and %K at bar i.
inline void schreibeK(const float* close, float mx, float mn, float* numerator, float* range, float* k, int i)
{
    const double num = static_cast<double>(close[i]) - mn;
    const double rg = static_cast<double>(mx) - mn;
    numerator[i] = static_cast<float>(num);
    range[i] = static_cast<float>(rg);
    k[i] = percentK(num, rg);
}

float smoothed(double sum, int found)
{
    const float v = found > 0 ? static_cast<float>(sum / found) : 0.0f;
    return v == 0.0f ? 0.01f : v;
}

// Mean of the last three values other than 0 at or before bar i, as far back as element 0.
float lastThree(const float* series, int i)
{
    double sum = 0.0;
    int found = 0;
    for (int j = i; j >= 0 && found < 3; --j) {
        if (series[j] == 0.0f) continue;
        sum += series[j];
        ++found;
    }
    return smoothed(sum, found);
}

// Mean of the values other than 0 among bars i-2..i (no element before 0 is read).
float fixedThree(const float* series, int i)
{
    double sum = 0.0;
    int found = 0;
    for (int j = std::max(i - 2, 0); j <= i; ++j) {
        if (series[j] == 0.0f) continue;
        sum += series[j];
        ++found;
    }
    return smoothed(sum, found);
}

// The fixed window of fixedWindow when every bar 1..last has a close (and in mode 1 a high and
// a low): every bar counts and gets %K, so there are no tests.
template <bool hochTief>
void fixedWindowGerade(const float* close, const float* high, const float* low, float* numerator, float* range,
                       int last, int n, float* k)
{
    float mx = 0.0f;
    float mn = 9e23f;
    const auto take = [&](int j) {
        mx = std::max(mx, close[j]);
        mn = std::min(mn, close[j]);
        if (hochTief) {
            mx = std::max(mx, high[j]);
            mn = std::min(mn, low[j]);
        }
    };
    for (int i = n; i <= last; ++i) {
        bool recompute = i == n;
        if (!recompute) {
            const int leaving = i - n;
            recompute = close[leaving] == mx || close[leaving] == mn;
            if (hochTief && !recompute) recompute = high[leaving] == mx || low[leaving] == mn;
        }
        if (recompute) {
            mx = 0.0f;
            mn = 9e23f;
            for (int j = i - n + 1; j <= i; ++j) take(j);
        } else {
            take(i);
        }
        schreibeK(close, mx, mn, numerator, range, k, i);
    }
}

// Fixed window i-n+1..i with running extremes; %K goes into k at bars with a close.
void fixedWindow(int mode, const float* close, const float* high, const float* low, float* numerator,
                 float* range, int last, int n, float* k, bool leavingLowMustHaveData)
{
    float mx = 0.0f;
    float mn = 9e23f;
    auto take = [&](int j) {
        if (close[j] != 0.0f) {
            mx = std::max(mx, close[j]);
            mn = std::min(mn, close[j]);
        }
        if (mode == 1) {
            if (high[j] != 0.0f) mx = std::max(mx, high[j]);
            if (low[j] != 0.0f) mn = std::min(mn, low[j]);
        }
    };
    if (ind_schritt::ohneLuecke(close, 1, last) &&
        (mode != 1 || (ind_schritt::ohneLuecke(high, 1, last) && ind_schritt::ohneLuecke(low, 1, last))) &&
        ind_schritt::ausgabenGetrennt(last, {numerator, range, k}, {close, high, low})) {
        if (mode == 1) fixedWindowGerade<true>(close, high, low, numerator, range, last, n, k);
        else fixedWindowGerade<false>(close, high, low, numerator, range, last, n, k);
        return;
    }
    for (int i = n; i <= last; ++i) {
        bool recompute = i == n;
        if (!recompute) {
            const int leaving = i - n;
            recompute = close[leaving] == mx || close[leaving] == mn;
            if (mode == 1 && !recompute)
                recompute = high[leaving] == mx ||
                            (low[leaving] == mn && (!leavingLowMustHaveData || low[leaving] != 0.0f));
        }
        if (recompute) {
            mx = 0.0f;
            mn = 9e23f;
            for (int j = i - n + 1; j <= i; ++j) take(j);
        } else {
            take(i);
        }
        if (close[i] == 0.0f) continue;
        schreibeK(close, mx, mn, numerator, range, k, i);
    }
}

// The smoothing of the fixed-window versions over bars von..bis (all with a close, von >= 2),
// as fixedThree: a value of 0 adds +0 to a sum that is never -0, so it stays as it was, and
// the loop has no jumps. series and smooth are apart.
void fixedThreeAb(const float* series, float* smooth, int von, int bis)
{
    for (int i = von; i <= bis; ++i) {
        const float a = series[i - 2], b = series[i - 1], c = series[i];
        const int found = (a != 0.0f) + (b != 0.0f) + (c != 0.0f);
        double sum = 0.0;
        sum += a != 0.0f ? a : 0.0f;
        sum += b != 0.0f ? b : 0.0f;
        sum += c != 0.0f ? c : 0.0f;
        const float w = static_cast<float>(sum / (found > 0 ? found : 1));
        const float v = found > 0 ? w : 0.0f;
        smooth[i] = v == 0.0f ? 0.01f : v;
    }
}

// %D over bars von..bis (all with a close) from k, as lastThree: where a bar and the two
// before it have values, their mean without a search, in a loop that vectorises; the bars
// where one of the three is 0 search afterwards. k and d are apart.
void lastThreeAb(const float* k, float* d, int von, int bis)
{
    // The first two bars reach back before von, where k is usually 0: they search at once, so
    // that the bars after them need no second look.
    const int suche = von + 2 <= bis + 1 ? von + 2 : bis + 1;
    for (int i = von; i < suche; ++i) d[i] = lastThree(k, i);
    von = suche;
    int32_t luecke = 0;
    for (int i = von; i <= bis; ++i) {
        const float a = k[i], b = k[i - 1], c = k[i - 2];
        luecke |= (a == 0.0f) | (b == 0.0f) | (c == 0.0f);
        double sum = 0.0;
        sum += a;
        sum += b;
        sum += c;
        const float v = static_cast<float>(sum / 3);
        d[i] = v == 0.0f ? 0.01f : v;
    }
    if (luecke == 0) return;
    for (int i = von; i <= bis; ++i)
        if (k[i] == 0.0f || k[i - 1] == 0.0f || k[i - 2] == 0.0f) d[i] = lastThree(k, i);
}

// The main pass of streal from bar p on when every bar from s has a close: the window is the
// n bars up to i, the leaving bar i - n.
template <bool hochTief>
void strealGerade(const float* close, const float* high, const float* low, float* numerator, float* range,
                  float* k, int p, int last, int n, float mx, float mn)
{
    const auto take = [&](int j) {
        if (close[j] > mx) mx = close[j];
        if (close[j] < mn) mn = close[j];
        if (hochTief) {
            if (high[j] > mx) mx = high[j];
            if (low[j] > 0.0f && low[j] < mn) mn = low[j];
        }
    };
    for (int i = p; i <= last; ++i) {
        const int leaving = i - n;
        bool recompute = close[leaving] == mx || close[leaving] == mn;
        if (hochTief && !recompute) recompute = high[leaving] == mx || low[leaving] == mn;
        if (recompute) {
            mx = -9999999.0f;
            mn = 9999999.0f;
            for (int j = leaving + 1; j <= i; ++j) take(j);
        } else {
            take(i);
        }
        schreibeK(close, mx, mn, numerator, range, k, i);
    }
}

constexpr int kLangesFenster = 1024;

// strealGerade where every close from the window of bar p on lies in (0, 9999999) and n is at most
// kLangesFenster: the running extremes are then the window's extremes, which come from blocks of
// n bars (the extremes from a bar to the end of the previous block, with those from the start of
// the bar's own block), so a leaving extreme costs no search.
template <bool hochTief>
void strealBloecke(const float* close, const float* high, const float* low, float* numerator, float* range,
                   float* k, int p, int last, int n)
{
    float tailMax[kLangesFenster], tailMin[kLangesFenster];
    // The extremes of consecutive bars are gathered, and %K of a batch of bars is taken side by
    // side, with the same steps as schreibeK.
    constexpr int kStapel = 256;
    float stapelMax[kStapel], stapelMin[kStapel];
    int stapelVon = p, stapel = 0;
    const auto leeren = [&] {
        const float* c = close + stapelVon;
        float* nu = numerator + stapelVon;
        float* ra = range + stapelVon;
        float* kk = k + stapelVon;
        for (int t = 0; t < stapel; ++t) {
            const double num = static_cast<double>(c[t]) - stapelMin[t];
            const double rg = static_cast<double>(stapelMax[t]) - stapelMin[t];
            nu[t] = static_cast<float>(num);
            ra[t] = static_cast<float>(rg);
            const float v = static_cast<float>(num / rg * 100.0);
            kk[t] = rg == 0.0 ? 0.0f : v == 0.0f ? 0.1f : v;
        }
        stapelVon += stapel;
        stapel = 0;
    };
    const auto schreibe = [&](float mx, float mn) {
        stapelMax[stapel] = mx;
        stapelMin[stapel] = mn;
        if (++stapel == kStapel) leeren();
    };
    // The running extremes take one max or min instruction a value: a low of 0 or less (or
    // NaN) becomes +inf first, which never lowers the minimum, outside the chain.
    const auto nimm = [&](int j, float& mx, float& mn) {
        const float c = close[j];
        mx = ind_schritt::groesser(c, mx);
        mn = ind_schritt::kleiner(c, mn);
        if (hochTief) {
            const float h = high[j], l = low[j];
            mx = ind_schritt::groesser(h, mx);
            mn = ind_schritt::kleiner(l > 0.0f ? l : HUGE_VALF, mn);
        }
    };
    const auto tails = [&](int von) {
        float mx = -9999999.0f, mn = 9999999.0f;
        for (int t = n - 1; t >= 0; --t) {
            nimm(von + t, mx, mn);
            tailMax[t] = mx;
            tailMin[t] = mn;
        }
    };
    tails(p - n + 1);
    schreibe(tailMax[0], tailMin[0]);
    for (int von = p + 1; von <= last; von += n) {
        float mx = -9999999.0f, mn = 9999999.0f;
        const int voll = von + n - 1;
        const int bis = voll - 1 < last ? voll - 1 : last;
        for (int i = von; i <= bis; ++i) {
            nimm(i, mx, mn);
            const int t = i - von + 1;
            schreibe(tailMax[t] > mx ? tailMax[t] : mx, tailMin[t] < mn ? tailMin[t] : mn);
        }
        if (voll > last) break;
        nimm(voll, mx, mn);
        schreibe(mx, mn);
        if (voll < last) tails(von);
    }
    leeren();
}

inline bool inBloecken(const float* close, int von, int last, int n)
{
    if (n > kLangesFenster) return false;
    int32_t aussen = 0;
    for (int i = von; i <= last; ++i) aussen |= !(close[i] > 0.0f && close[i] < 9999999.0f);
    return aussen == 0;
}

}  // namespace ind_stoch

QVX6_VEKTOR void streal_l(int32_t mode, const float* close, const float* high, const float* low, float* numerator,
            float* range, int32_t start, int32_t last, int32_t n, int32_t smoothing, float* k, float* d,
            float* slowd)
{
    // A period below 1 has no window.
    if (n < 1 || int64_t{start} + n - 1 >= last) return;
    int s = 0;
    for (int i = start; i <= last; ++i) {
        k[i] = 0.0f;
        if (close[i] != 0.0f) {
            s = i;
            break;
        }
    }
    if (s == 0) return;
    float mx = -100000000.0f;
    float mn = 100000000.0f;
    auto take = [&](int j) {
        if (close[j] > mx) mx = close[j];
        if (close[j] < mn) mn = close[j];
        if (mode == 1) {
            if (high[j] > mx) mx = high[j];
            if (low[j] > 0.0f && low[j] < mn) mn = low[j];
        }
    };
    auto write = [&](int i) { ind_stoch::schreibeK(close, mx, mn, numerator, range, k, i); };
    int seen = 0;
    int p = 0;
    for (int i = s; i <= last; ++i) {
        k[i] = 0.0f;
        if (close[i] == 0.0f) continue;
        if (++seen > n) {
            p = i;
            break;
        }
        take(i);
        if (seen == n) write(i);
    }
    if (p == 0) return;
    // A close at every bar from s and the series apart: no gap tests, %D without searches.
    if (p == s + n && ind_schritt::ohneLuecke(close, p, int{last}) &&
        ind_schritt::ausgabenGetrennt(last, {numerator, range, k, d, slowd}, {close, high, low})) {
        const bool bloecke = ind_stoch::inBloecken(close, p - n + 1, last, n);
        if (mode == 1 && bloecke) ind_stoch::strealBloecke<true>(close, high, low, numerator, range, k, p, last, n);
        else if (bloecke) ind_stoch::strealBloecke<false>(close, high, low, numerator, range, k, p, last, n);
        else if (mode == 1) ind_stoch::strealGerade<true>(close, high, low, numerator, range, k, p, last, n, mx, mn);
        else ind_stoch::strealGerade<false>(close, high, low, numerator, range, k, p, last, n, mx, mn);
        if (smoothing >= 1) ind_stoch::lastThreeAb(k, d, p, last);
        if (smoothing >= 2) ind_stoch::lastThreeAb(d, slowd, p, last);
        return;
    }
    int oldest = s;
    for (int i = p; i <= last; ++i) {
        if (close[i] == 0.0f) continue;
        const int leaving = oldest;
        do ++oldest;
        while (close[oldest] == 0.0f);
        bool recompute = close[leaving] == mx || close[leaving] == mn;
        if (mode == 1 && !recompute) recompute = high[leaving] == mx || low[leaving] == mn;
        if (recompute) {
            mx = -9999999.0f;
            mn = 9999999.0f;
            for (int j = oldest; j <= i; ++j)
                if (close[j] != 0.0f) take(j);
        } else {
            take(i);
        }
        write(i);
    }
    if (smoothing >= 1)
        for (int i = p; i <= last; ++i)
            if (close[i] != 0.0f) d[i] = ind_stoch::lastThree(k, i);
    if (smoothing >= 2)
        for (int i = p; i <= last; ++i)
            if (close[i] != 0.0f) slowd[i] = ind_stoch::lastThree(d, i);
}

void streal(int16_t mode, const float* close, const float* high, const float* low, float* numerator, float* range, int16_t start, int16_t last, int16_t n, int16_t smoothing, float* k, float* d, float* slowd)
{
    streal_l(mode, close, high, low, numerator, range, start, last, n, smoothing, k, d, slowd);
}

void strealalt(int16_t mode, const float* close, const float* high, const float* low, float* numerator,
               float* range, int32_t, int16_t last, int16_t n, int16_t smoothing, float* k, float* d,
               float* slowd)
{
    if (n < 1) return;
    ind_stoch::fixedWindow(mode, close, high, low, numerator, range, last, n, k, true);
    // A close at every bar and the series apart: the smoothing without tests.
    if (n >= 2 && ind_schritt::ohneLuecke(close, int{n}, int{last}) &&
        ind_schritt::ausgabenGetrennt(last, {d, slowd}, {close, k})) {
        if (smoothing >= 1) ind_stoch::fixedThreeAb(k, d, n, last);
        if (smoothing >= 2) ind_stoch::fixedThreeAb(d, slowd, n, last);
        return;
    }
    if (smoothing >= 1)
        for (int i = n; i <= last; ++i)
            if (close[i] != 0.0f) d[i] = ind_stoch::fixedThree(k, i);
    if (smoothing >= 2)
        for (int i = n; i <= last; ++i)
            if (close[i] != 0.0f) slowd[i] = ind_stoch::fixedThree(d, i);
}

void stochastik(int16_t mode, const float* close, const float* high, const float* low, float* first,
                float* second, float* numerator, float* range, int32_t, int16_t last, int16_t n, int16_t levels,
                float* work)
{
    // The rows hold bars 0..3000 and the outputs need rows levels and levels+1: a call
    // outside that would run past the work area, so it writes nothing.
    if (n < 1 || levels < 0 || last > 3000) return;
    auto row = [&](int r) { return work + r * ind_stoch::kRowLength; };
    ind_stoch::fixedWindow(mode, close, high, low, numerator, range, last, n, row(0), false);
    for (int r = 0; r <= levels; ++r) {
        const float* from = row(r);
        float* to = row(r + 1);
        for (int i = n; i <= last; ++i)
            if (close[i] != 0.0f) to[i] = ind_stoch::fixedThree(from, i);
    }
    const float* a = row(levels);
    const float* b = row(levels + 1);
    for (int i = 1; i <= last; ++i) {
        first[i] = a[i];
        second[i] = b[i];
    }
}
