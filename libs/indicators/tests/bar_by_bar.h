// Today's bar-by-bar loops of the routines that have straight loops, as they stood before,
// for the byte comparison in test_fast_loops.cpp and the formula words over long series (tests
// only; the library keeps its own). Counts are 32-bit.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "libs/indicators/gap_loops.h"
#include "libs/indicators/parabolic_loop.h"

namespace alt {

// Bars 1..count are copied and element 0 stays as it is; memcpy moves the bit pattern, so the
// copies compare equal byte for byte.
inline void kcopy(const float* source, float* target, int32_t count)
{
    if (!source || !target) return;
    for (int i = 1; i <= count; ++i) std::memcpy(&target[i], &source[i], sizeof(float));
}

namespace ind_trend {
// A missing high or low takes the bar's close, in the caller's series.
inline void ergaenzeHochTief(float* close, float* high, float* low, int count)
{
    // Runs before the ranges are taken. A bar whose close is 0 as well keeps its zeros, so callers
    // still have to test the close.
    for (int i = 1; i <= count; ++i) {
        if (high[i] == 0) high[i] = close[i];
        if (low[i] == 0) low[i] = close[i];
    }
}

// Bars count from 1, which leaves 0 free to mean that no bar has a close.
inline int ersterKurs(const float* close, int count)
{
    for (int i = 1; i <= count; ++i)
        if (close[i] != 0) return i;
    return 0;
}

inline double groessteSpanne(double a, double b, double c)
{
    double m = a > b ? a : b;
    return m > c ? m : c;
}
}  // namespace ind_trend

// Running volume sum: types 1 and 3 add or subtract the whole volume by the sign of the price
// change, other types add volume times change. With closes 10 and 8 and volumes 500 and 200, the
// second bar gives 500 - 200 = 300 in type 1 and 500 - 400 = 100 otherwise.
inline void onbalancevolume(float* volume, float* close, float* result, int32_t count, int32_t type, float* minimum,
                     float* maximum)
{
    *minimum = 999999.0f;
    *maximum = -999999.0f;
    int s = 1;
    while (s <= count && !(close[s] > 0)) ++s;
    // Without a close above 0 nothing is written to result, and minimum stays above maximum, by
    // which a caller can tell the empty case.
    if (s > count) return;
    float summe = 0;
    float vorher = 0;  // nearest earlier close above 0; 0 while there is none
    for (int i = s; i <= count; ++i) {
        if (close[i] > 0 && volume[i] > 0) {
            // The first usable bar has no earlier close; the change of 1 lets its full volume
            // start the sum in both branches.
            const double aenderung = vorher > 0 ? double(close[i]) - vorher : 1.0;
            if (type == 1 || type == 3) {
                if (aenderung > 0) summe = float(double(summe) + volume[i]);
                else if (aenderung < 0) summe = float(double(summe) - volume[i]);
            } else {
                summe = float(summe + volume[i] * aenderung);
            }
            result[i] = summe;
            if (summe > *maximum) *maximum = summe;
            if (summe < *minimum) *minimum = summe;
        } else {
            result[i] = 0;
        }
        // Moves on even when the bar has no volume, so the next change is measured from the
        // nearest priced bar and not from the last bar that was summed.
        if (close[i] > 0) vorher = close[i];
    }
}

// Both output arrays are added to and not cleared here, so repeated calls over several series
// build up one count; the caller sets the starting values. An unchanged price counts as -1, like a
// fall.
inline void adva(float* source, float* advance, float* total, int32_t n, int32_t last)
{
    if (n < 0) return;  // would compare with bars after last
    // Starting at n + 1 keeps source[i - n] at bar 1 or later.
    for (int i = n + 1 < 1 ? 1 : n + 1; i <= last; ++i) {
        if (!(source[i] > 0 && source[i - n] > 0)) continue;
        total[i] += 1.0f;
        advance[i] += source[i] > source[i - n] ? 1.0f : -1.0f;
    }
}

inline void truerangeohne(float* close, float* high, float* low, float* truerange, int32_t count, int32_t previousclose)
{
    ind_trend::ergaenzeHochTief(close, high, low, count);
    const int g = ind_trend::ersterKurs(close, count);
    if (g == 0) return;
    // The first bar with a close just supplies the previous close; its own truerange entry is not
    // written.
    double pc = close[g];
    for (int i = g + 1; i <= count; ++i) {
        if (close[i] == 0) {
            truerange[i] = 0;
            continue;
        }
        const double h = high[i], l = low[i];
        if (previousclose == 0) {
            truerange[i] = float(h - l);
        } else {
            // Gaps count through the previous close: with pc 10, high 12 and low 11 the spans are
            // 1, 2 and 1, so the result is 2.
            truerange[i] = float(ind_trend::groessteSpanne(h - l, std::fabs(h - pc), std::fabs(l - pc)));
            // Bars without a close have left the loop body by now, so pc holds the last real close
            // across any gap.
            pc = close[i];
        }
    }
}

// The true range part of truerange (its average follows through the library's meanextraohne).
inline void truerangeSpannen(float* close, float* high, float* low, float* truerange, int32_t count)
{
    ind_trend::ergaenzeHochTief(close, high, low, count);
    const int g = ind_trend::ersterKurs(close, count);
    // With no close at all g is 0 and the loop starts at bar 1, so every bar gets 0, whereas
    // truerangeohne returns without writing.
    for (int i = g + 1; i <= count; ++i) {
        if (close[i] == 0) {
            truerange[i] = 0;
            continue;
        }
        const double h = high[i], l = low[i], c = close[i];
        truerange[i] = float(ind_trend::groessteSpanne(std::fabs(h - l), std::fabs(h - c), std::fabs(l - c)));
    }
}

// Builds raw from the shift of the bar midpoint across w bars, scaled by the price range and
// divided by the volume, then smooths raw into result. Both raw and result need room for last
// bars.
inline void ease(float* close, float* high, float* low, float* volume, float* result, float* raw, int32_t last,
          int32_t w, int32_t x, int32_t exponential)
{
    if (w < 1) return;  // the window would reach past bar i
    // Bar w is zeroed here too, but the loop below writes it again as the first full window.
    for (int i = 1; i <= w && i <= last; ++i) raw[i] = 0;
    for (int i = w; i <= last; ++i) {
        if (close[i] == 0) {
            raw[i] = 0;
            continue;
        }
        double mneu = 0, malt = 0, v = 0, hh = -999999.0, ll = 999999.0;
        bool neuester = true;
        // Walking backwards makes the first usable bar the newest midpoint, while malt is
        // overwritten until it holds the oldest one.
        for (int j = i; j >= i - w + 1; --j) {
            // Writes into the caller's series, and replaces both high and low even if just one of
            // them is missing.
            if ((high[j] == 0 || low[j] == 0) && close[j] != 0) high[j] = low[j] = close[j];
            if (high[j] == 0 || low[j] == 0) continue;
            const double mitte = (double(high[j]) + low[j]) / 2.0;
            if (neuester) mneu = mitte;
            neuester = false;
            malt = mitte;
            v += volume[j];
            if (high[j] > hh) hh = high[j];
            if (low[j] < ll) ll = low[j];
        }
        // With hh 12, ll 8, midpoints 11 and 9 and volume 4 this gives 4 * 2 / 4 = 2. Without
        // volume or a usable bar the value is 0, which also avoids the division by 0.
        raw[i] = (mneu != 0 && malt != 0 && v > 0) ? float((hh - ll) * (mneu - malt) / v) : 0.0f;
    }
    // x is the smoothing length in both cases; for the exponential chain it becomes the factor 2 /
    // (x + 1), so 9 gives 0.2.
    if (exponential == 0) ind_schritt::simple<int32_t>(raw, result, last, x, 1);
    else ind_schritt::expoChain<int32_t>(raw, result, last, float(2.0 / (x + 1.0)), 1);
}

inline void tagesschwankung(float* source, float* result, int32_t first, int32_t last)
{
    // Each difference needs the bar before it, so the entry at first itself is not written; with
    // first at 0 or below, bar 1 reads source[0].
    for (int i = first + 1 < 1 ? 1 : first + 1; i <= last; ++i)
        result[i] = (source[i] > 0.00001f && source[i - 1] > 0.00001f) ? source[i] - source[i - 1] : 0.0f;
}

inline void tbi(float* source, float* base, float* result, int32_t last, int32_t start)
{
    // Where base is 0 the old result stays, in contrast to vergleich, which writes 0 there.
    for (int i = start < 1 ? 1 : start; i <= last; ++i)
        if (base[i] != 0) result[i] = source[i] / base[i];
}

// Ratio of two series, rescaled so that it is 1 at normbar or at the nearest bar that can stand in
// for it.
inline void vergleich(float* source, float* base, float* result, int32_t last, int32_t start, int32_t normbar)
{
    const int von = start < 1 ? 1 : start;
    for (int i = von; i <= last; ++i) result[i] = base[i] != 0 ? source[i] / base[i] : 0.0f;
    float v = 0;
    // Looks for a ratio other than 0 from normbar backwards, and just if that fails from normbar
    // forwards. Ratios 0, 2, 0, 4 with normbar 3 give v = 2 and become 0, 1, 0, 2.
    for (int i = normbar < last ? normbar : last; i >= 1 && v == 0; --i) v = result[i];
    for (int i = normbar < 1 ? 1 : normbar; i <= last && v == 0; ++i) v = result[i];
    if (v != 0)
        for (int i = von; i <= last; ++i) result[i] /= v;
    // Element 0 is no bar; it hands the divisor back, and 0 there means that no ratio was found
    // and nothing was rescaled.
    result[0] = v;
}

// Condenses each block of k bars to its first value other than 0, or to 0 for an empty block;
// nothing is averaged.
inline void meanlang(const float* source, float* target, int32_t count, int32_t k)
{
    if (k < 1) return;
    for (int b = 1;; ++b) {
        const int first = (b - 1) * k + 1;
        float value = 0.0f;
        for (int i = first; i <= first + k - 1 && i <= count; ++i) {
            if (source[i] != 0.0f) {
                value = source[i];
                break;
            }
        }
        target[b] = value;
        // The test comes after the write and looks at the block's first bar, so target can get one
        // block past the series: with count 12 and k 5 the blocks start at 1, 6, 11 and 16, and
        // target[4] is written as 0.
        if (first >= count) break;
    }
}

// Weighted mean of ten values spaced k bars apart, with weight 10 for the current bar down to 1
// for the one 9 * k bars back.
inline void coppock(const float* source, float* result, int32_t count, int32_t k, int32_t lastonly, int32_t start)
{
    // Spacings below 1 would reach bars after the current one (past the series end).
    if (k < 1 || count < 1) return;
    // c becomes the last bar with a value; the empty bars after it get 0. The search stops at bar
    // 1, so c stays a valid index.
    int c = count;
    while (source[c] <= 0.00001f && c >= 2) {
        result[c] = 0.0f;
        --c;
    }
    const int i0 = lastonly != 0 ? c : start + 10 * k;
    // The oldest term of bar i0 lies at i0 - 9 * k and must be bar 1 or later. With k 1 and i0 9
    // that would be element 0, so the bars are zeroed; i0 10 is the first that passes.
    if (9 * k >= i0) {
        for (int i = i0; i <= c; ++i) result[i] = 0.0f;
        return;
    }
    // A start near the end puts i0 past count; the zeros stop at count, not past the series.
    for (int i = start; i <= i0 - 1 && i <= count; ++i) result[i] = 0.0f;
    for (int i = i0; i <= c; ++i) {
        double sum = 0.0;
        int weights = 0;
        for (int j = 0; j <= 9; ++j) {
            const double term = (10 - j) * static_cast<double>(source[i - j * k]);
            // A missing value adds neither term nor weight, and the missing weight is what the
            // check after the loop notices.
            if (std::fabs(term) <= 0.00001) continue;
            sum += term;
            weights += 10 - j;
        }
        // 55 is 10 + 9 + ... + 1, so a single missing term rejects the bar instead of giving a
        // mean over fewer values.
        if (weights != 55) {
            result[i] = 0.0f;
            continue;
        }
        const float v = static_cast<float>(sum / 55.0);
        // 0 marks a bar without a result, so a true 0 is moved to 0.0001 to stay distinguishable.
        result[i] = v == 0.0f ? 0.0001f : v;
    }
}

namespace ind_stat {
// Root of the mean squared distance from mittel, divided by the number of values found and not by
// one less. Zeros are gaps; the caller must have formed mittel over the same values.
inline float streuung(const float* source, int von, int bis, double mittel)
{
    double q = 0;
    int k = 0;
    for (int j = von; j <= bis; ++j) {
        if (source[j] == 0) continue;
        const double d = source[j] - mittel;
        q += d * d;
        ++k;
    }
    return k > 0 ? float(std::sqrt(q / k)) : 0.0f;
}
}  // namespace ind_stat

// Spread over a fixed window of bars, where gaps reduce the number of values; stab instead reaches
// further back until it has per values.
inline void stabalt(float* source, float* result, int32_t count, int32_t n)
{
    const int per = n > 200 ? 200 : n;
    if (!(per < count) || per < 1) return;
    for (int i = 1; i <= per; ++i) result[i] = 0;
    // The first value is at per + 1, although bar per would already have a full window; bar per
    // was set to 0 above.
    for (int j = per + 1; j <= count; ++j) {
        double s = 0;
        int k = 0;
        for (int i = j - per + 1; i <= j; ++i)
            if (source[i] != 0) {
                s += source[i];
                ++k;
            }
        // A bar without its own value still gets a spread if others in its window have one. A
        // window with no value at all leaves result[j] as it was.
        if (k > 0) result[j] = ind_stat::streuung(source, j - per + 1, j, s / k);
    }
    // Clears the empty run at the series end, which the loop above may have filled from older
    // bars.
    for (int i = count; i >= 1 && source[i] == 0; --i) result[i] = 0;
}

inline void stab(float* source, float* result, int32_t count, int32_t n)
{
    int per = n > 200 ? 200 : n;
    if (!(per < count && count > 0) || per < 1) return;
    double summe = 0;
    // alt is the oldest bar in the window and p the bar that completes the first one; summe covers
    // the values from alt to the current bar.
    int gesehen = 0, p = 0, alt = 0;
    for (int i = 1; i <= count; ++i) {
        result[i] = 0;
        if (source[i] == 0) continue;
        if (alt == 0) alt = i;
        summe += source[i];
        if (++gesehen == per) {
            p = i;
            break;
        }
    }
    // With fewer than per values the loop has run to the end and already set every bar to 0.
    if (p == 0) return;
    result[p] = ind_stat::streuung(source, alt, p, summe / per);
    for (int i = p + 1; i <= count; ++i) {
        if (source[i] == 0) {
            result[i] = 0;
            continue;
        }
        // The leaving value must be subtracted before alt moves. The search for the next value
        // ends at bar i at the latest, since source[i] is not 0, which also holds for per 1.
        summe -= source[alt];
        do ++alt;
        while (source[alt] == 0);
        summe += source[i];
        // Only the sum slides; the squared distances are taken anew over alt..i, because each of
        // them changes with the mean.
        result[i] = ind_stat::streuung(source, alt, i, summe / per);
    }
}

inline void accdist(float* close, float* high, float* low, float* volume, float* result, int32_t count, int32_t start)
{
    double summe = 0;
    for (int i = start < 1 ? 1 : start; i <= count; ++i) {
        const double h = high[i], l = low[i], c = close[i];
        // A bar without a range has no position for its close. It is passed over before the sum,
        // and its result entry stays as it was.
        if (h - l == 0) continue;
        // The weight runs from -1 with the close at the low to 1 at the high: high 12, low 8 and
        // close 11 give (3 - 1) / 4 = 0.5, so a volume of 200 adds 100.
        summe += ((c - l) - (h - c)) / (h - l) * volume[i];
        result[i] = float(summe);
    }
}

// Wilder's RSI as every bar took it before: the moves' side by a jump, the index at once.
inline float rsiFloored(double gains, double losses)
{
    double r = 100.0;
    // Nearly no losses would make the ratio huge or undefined, so the index stays at 100.
    // Otherwise gains 3 and losses 1 give 3 / 4 * 100 = 75.
    if (!(losses <= 0.00001)) {
        const double rs = gains / losses;
        r = rs / (rs + 1.0) * 100.0;
    }
    const float v = static_cast<float>(r);
    return v == 0.0f ? 0.0001f : v;
}

// Sums the first n moves between priced bars for the first index at p, then lets both sums decay
// by one nth per bar before adding the new move.
inline void rsiwilder(const float* source, float* result, int32_t count, int32_t n, int32_t start)
{
    // n moves need n + 1 bars, so start + n may be at most count; the 64-bit sum keeps a large
    // start from overflowing.
    if (n < 1 || int64_t{start} + n - 1 >= count) return;
    int s = start;
    while (s <= count && !(source[s] > 0.0f)) ++s;
    if (s > count) return;
    double gains = 0.0;
    double losses = 0.0;
    double previous = source[s];
    int moves = 0;
    int p = 0;
    for (int i = s + 1; i <= count; ++i) {
        if (!(source[i] > 0.0f)) continue;
        result[i] = 0.0f;
        const double move = source[i] - previous;
        if (move > 0.0) gains += move;
        else losses -= move;
        previous = source[i];
        if (++moves == n) {
            p = i;
            break;
        }
    }
    if (p == 0) return;
    // Differs from rsiFloored on purpose of the result: without losses the first index is 100000 /
    // 100001 * 100, just under 100, and an index of 0 is not lifted to 0.0001.
    const double rs = losses <= 0.00001 ? 100000.0 : gains / losses;
    result[p] = static_cast<float>(rs / (rs + 1.0) * 100.0);
    // The sums stand for n times the average, so multiplying by 1 - 1 / n and adding the whole
    // move equals the usual averaging step; the common n cancels in the ratio.
    const double f = 1.0 - 1.0 / n;
    for (int i = p + 1; i <= count; ++i) {
        if (!(source[i] > 0.0f)) {
            result[i] = 0.0f;
            continue;
        }
        const double move = source[i] - previous;
        previous = source[i];
        gains *= f;
        losses *= f;
        if (move > 0.0) gains += move;
        else losses -= move;
        result[i] = rsiFloored(gains, losses);
    }
}


// The window regression as every bar took it before: the sums of the window move on by one
// bar, removing the bar that leaves and adding the bar that enters.
struct RegSummen {
    // Sums of a least squares line over the points now in the window; add with sign -1 takes out a
    // point, which must have the same x and y as when it went in.
    double k = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    void add(double x, double y, double sign = 1)
    {
        k += sign;
        sx += sign * x;
        sy += sign * y;
        sxx += sign * x * x;
        syy += sign * y * y;
        sxy += sign * x * y;
    }
    double steigung() const
    {
        // The denominator is 0 when there are fewer than two different x, for example with one bar
        // in the window; the line is then flat.
        const double nenner = k * sxx - sx * sx;
        return nenner != 0 ? (k * sxy - sx * sy) / nenner : 0.0;
    }
    double achse(double b) const { return k > 0 ? (sy - b * sx) / k : 0.0; }
};

// Writes the end point of the regression line over the last n bars, with the bar number as x.
// Values 1, 2, 4 at bars 1 to 3 give slope 1.5 and intercept -0.667, so bar 3 gets about 3.833.
inline void lineareregressionfeld(float* source, float* result, int32_t n, int32_t last)
{
    if (!(n < last) || n < 1) return;
    RegSummen sum;
    for (int i = 1; i <= n; ++i) {
        result[i] = 0;
        if (source[i] != 0) sum.add(i, source[i]);
    }
    double b = sum.steigung();
    result[n] = float(n * b + sum.achse(b));
    for (int i = n + 1; i <= last; ++i) {
        // The leaving bar goes out before the test for an empty current bar; otherwise the window
        // would keep old points whenever it crosses a gap.
        if (source[i - n] != 0) sum.add(i - n, source[i - n], -1);
        if (source[i] == 0) {
            result[i] = 0;
            continue;
        }
        sum.add(i, source[i]);
        b = sum.steigung();
        result[i] = float(i * b + sum.achse(b));
    }
}

namespace ind_copies {
// Float-to-integer truncation toward zero; values outside 32 bits saturate instead of being
// undefined, NaN gives 0.
inline int32_t Trunc32(double v)
{
    // Branch-free clamp so the plot loops stay vectorisable.
    v = v == v ? v : 0.0;
    // NaN has to be replaced before this, because both comparisons are false for it and it would
    // reach the cast.
    v = v < -2147483648.0 ? -2147483648.0 : v;
    v = v > 2147483647.0 ? 2147483647.0 : v;
    return static_cast<int32_t>(v);
}
}  // namespace ind_copies

// Maps bars and values to a grid of 30000 by 30000, stored as x, y pairs from points[2] on, so
// points needs 2 * count + 2 elements. A span of 0 in either direction writes nothing.
inline void singletoint(const float* source, int32_t count, float ymin, float ymax, float xmin, float xmax, int32_t* points)
{
    if (!source || !points || count <= 0) return;
    const double dx = static_cast<double>(xmax) - xmin;
    const double dy = static_cast<double>(ymax) - ymin;
    if (dx == 0.0 || dy == 0.0) return;
    for (int i = 1; i <= count; ++i) {
        points[2 * i] = ind_copies::Trunc32((i - static_cast<double>(xmin)) * 30000.0 / dx);
        // The y axis is turned over: ymin lands at 30000 and ymax at 0. With ymin 10 and ymax 20 a
        // value of 18 gives 30000 - 24000 = 6000.
        points[2 * i + 1] = ind_copies::Trunc32(30000.0 - (static_cast<double>(source[i]) - ymin) * 30000.0 / dy);
    }
}

inline void singletoint2(const float* source, int32_t count, int32_t xfactor, int32_t yfactor, int32_t* points)
{
    if (!source || !points || count <= 0) return;
    for (int i = 1; i <= count; ++i) {
        // Plain 32-bit arithmetic without the clamp used for y, so count * xfactor has to fit into
        // int32_t.
        points[2 * i] = static_cast<int32_t>(i) * xfactor;
        points[2 * i + 1] = ind_copies::Trunc32(static_cast<double>(yfactor) * source[i]);
    }
}

namespace ind_stoch {

// Element 0 plus bars 1 to 3000; stochastik rejects a larger last because it would run into the
// next row.
constexpr std::ptrdiff_t kRowLength = 3001;

inline float percentK(double numerator, double range)
{
    if (range == 0.0) return 0.0f;
    const float v = static_cast<float>(numerator / range * 100.0);
    // The smoothing skips zeros as missing bars, so a real %K of 0, a close at the window's low,
    // must become 0.1 to be counted.
    return v == 0.0f ? 0.1f : v;
}

inline float smoothed(double sum, int found)
{
    const float v = found > 0 ? static_cast<float>(sum / found) : 0.0f;
    // The same reason one level up: a further smoothing has to count this bar. An average over no
    // values also ends up as 0.01.
    return v == 0.0f ? 0.01f : v;
}

// Mean of the last three values other than 0 at or before bar i, as far back as element 0.
inline float lastThree(const float* series, int i)
{
    double sum = 0.0;
    int found = 0;
    // Gaps are stepped over, so the three values can lie many bars apart; entries the caller holds
    // before the first computed bar count too if they are not 0.
    for (int j = i; j >= 0 && found < 3; --j) {
        if (series[j] == 0.0f) continue;
        sum += series[j];
        ++found;
    }
    return smoothed(sum, found);
}

// Mean of the values other than 0 among bars i-2..i (no element before 0 is read).
inline float fixedThree(const float* series, int i)
{
    double sum = 0.0;
    int found = 0;
    // Looks at three bars, not three values: a gap among them leaves an average of two or one.
    for (int j = std::max(i - 2, 0); j <= i; ++j) {
        if (series[j] == 0.0f) continue;
        sum += series[j];
        ++found;
    }
    return smoothed(sum, found);
}

// Fixed window i-n+1..i with running extremes; %K goes into k at bars with a close.
inline void fixedWindow(int mode, const float* close, const float* high, const float* low, float* numerator,
                 float* range, int last, int n, float* k, bool leavingLowMustHaveData)
{
    // Starting at 0 and a huge number suits positive prices, and lets the first real price replace
    // both.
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
    for (int i = n; i <= last; ++i) {
        bool recompute = i == n;
        if (!recompute) {
            const int leaving = i - n;
            // The extremes can shrink only when the bar that held one leaves, so the full rescan
            // of n bars is needed just then; otherwise taking in bar i is enough.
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
        // Tested after take, so in mode 1 the high and low of a bar without a close still widen
        // the window for later bars.
        if (close[i] == 0.0f) continue;
        // Both differences stay in double for percentK, and the stored floats are rounded copies.
        // Close 11 in a window from 8 to 12 gives 3, 4 and %K 75.
        const double num = static_cast<double>(close[i]) - mn;
        const double rg = static_cast<double>(mx) - mn;
        numerator[i] = static_cast<float>(num);
        range[i] = static_cast<float>(rg);
        k[i] = percentK(num, rg);
    }
}

}  // namespace ind_stoch

inline void streal(int32_t mode, const float* close, const float* high, const float* low, float* numerator,
            float* range, int32_t start, int32_t last, int32_t n, int32_t smoothing, float* k, float* d,
            float* slowd)
{
    // A period below 1 has no window.
    if (n < 1 || start + n - 1 >= last) return;
    // Finds the first bar with a close, clearing k on the way; 0 stands for none.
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
    auto write = [&](int i) {
        const double num = static_cast<double>(close[i]) - mn;
        const double rg = static_cast<double>(mx) - mn;
        numerator[i] = static_cast<float>(num);
        range[i] = static_cast<float>(rg);
        k[i] = ind_stoch::percentK(num, rg);
    };
    // Collects the first n closes. The n-th bar gets the first %K, and p is the next bar with a
    // close, where the window starts to slide.
    int seen = 0;
    int p = 0;
    for (int i = s; i <= last; ++i) {
        // Up to p, k is cleared even at bars without a close, so that lastThree passes over them;
        // after p such a bar keeps its k.
        k[i] = 0.0f;
        if (close[i] == 0.0f) continue;
        if (++seen > n) {
            p = i;
            break;
        }
        take(i);
        if (seen == n) write(i);
    }
    // With exactly n closes the one %K has been written, but no smoothed value follows.
    if (p == 0) return;
    int oldest = s;
    for (int i = p; i <= last; ++i) {
        if (close[i] == 0.0f) continue;
        const int leaving = oldest;
        // Stops at bar i at the latest, whose close is known not to be 0, so the window has n
        // closes again once bar i is taken.
        do ++oldest;
        while (close[oldest] == 0.0f);
        bool recompute = close[leaving] == mx || close[leaving] == mn;
        if (mode == 1 && !recompute) recompute = high[leaving] == mx || low[leaving] == mn;
        if (recompute) {
            // Prices must stay below 9999999, otherwise mn would keep this start value after a
            // rescan.
            mx = -9999999.0f;
            mn = 9999999.0f;
            for (int j = oldest; j <= i; ++j)
                if (close[j] != 0.0f) take(j);
        } else {
            take(i);
        }
        write(i);
    }
    // Runs after all of %K is written. At p k holds two values from this call, so the search for a
    // third goes back to element 0.
    if (smoothing >= 1)
        for (int i = p; i <= last; ++i)
            if (close[i] != 0.0f) d[i] = ind_stoch::lastThree(k, i);
    // Reads d of the loop above, so it has to come second, and smoothing 2 implies smoothing 1.
    if (smoothing >= 2)
        for (int i = p; i <= last; ++i)
            if (close[i] != 0.0f) slowd[i] = ind_stoch::lastThree(d, i);
}

inline void strealalt(int32_t mode, const float* close, const float* high, const float* low, float* numerator,
               float* range, int32_t, int32_t last, int32_t n, int32_t smoothing, float* k, float* d,
               float* slowd)
{
    if (n < 1) return;
    ind_stoch::fixedWindow(mode, close, high, low, numerator, range, last, n, k, true);
    // fixedWindow does not write k before bar n or at bars without a close, so fixedThree takes
    // the caller's entries there unless they are 0.
    if (smoothing >= 1)
        for (int i = n; i <= last; ++i)
            if (close[i] != 0.0f) d[i] = ind_stoch::fixedThree(k, i);
    if (smoothing >= 2)
        for (int i = n; i <= last; ++i)
            if (close[i] != 0.0f) slowd[i] = ind_stoch::fixedThree(d, i);
}

inline void stochastik(int32_t mode, const float* close, const float* high, const float* low, float* first,
                float* second, float* numerator, float* range, int32_t, int32_t last, int32_t n, int32_t levels,
                float* work)
{
    // The rows hold bars 0..3000 and the outputs need rows levels and levels+1: a call
    // outside that would run past the work area, so it writes nothing.
    if (n < 1 || levels < 0 || last > 3000) return;
    auto row = [&](int r) { return work + r * ind_stoch::kRowLength; };
    ind_stoch::fixedWindow(mode, close, high, low, numerator, range, last, n, row(0), false);
    // Runs up to and including levels, so the last pass fills row levels + 1. Levels 3 uses rows 0
    // to 4, which is 15005 floats.
    for (int r = 0; r <= levels; ++r) {
        const float* from = row(r);
        float* to = row(r + 1);
        for (int i = n; i <= last; ++i)
            if (close[i] != 0.0f) to[i] = ind_stoch::fixedThree(from, i);
    }
    const float* a = row(levels);
    const float* b = row(levels + 1);
    // Copies every bar from 1 on, also those before n and those without a close, where the rows
    // still hold what the caller put into work.
    for (int i = 1; i <= last; ++i) {
        first[i] = a[i];
        second[i] = b[i];
    }
}

// Takes the start direction and extremes from the first n closes above 0, then carries the stop
// forward bar by bar in the state l.
inline void meanparabolic2(float* close, float* high, float* low, float* stop, float* state, int32_t count, int32_t n,
                    float af, int32_t mode)
{
    if (!(n < count) || n < 1) return;
    double summe = 0;
    float mx = -999999.0f, mn = 999999.0f;
    int gefunden = 0, p = 0;
    for (int i = 1; i <= count && gefunden < n; ++i) {
        stop[i] = 0;
        const float x = close[i];
        if (!(x > 0)) continue;
        summe += x;
        if (x > mx) mx = x;
        if (high[i] > mx) mx = high[i];
        if (x < mn) mn = x;
        if (low[i] != 0 && low[i] < mn) mn = low[i];
        if (++gefunden == n) p = i;
    }
    if (p == 0) return;
    ind_parabolic::Lauf l{};
    // The direction is up if the close at p lies above the mean of those n closes; the extremes
    // include the highs and lows of the same bars.
    ind_parabolic::beginne(l, stop, state, p, close[p] > summe / n, mn, mx, af);
    for (int i = p + 1; i <= count; ++i) {
        float x = close[i];
        // In an upward run the high can set a new extreme, in a downward run the low; a missing
        // low of 0 must not count as one.
        if (l.aufwaerts) {
            if (high[i] > x) x = high[i];
        } else if (low[i] < x && low[i] != 0) {
            x = low[i];
        }
        const bool neu = l.aufwaerts ? x > l.ep : (x < l.ep && x != 0);
        if (neu) l.ep = x;
        if (!(x > 0.00001f)) continue;
        // Comes before the increase of l.a, so the bar that sets a new extreme still passes the
        // old factor on.
        stop[i] = ind_parabolic::naechsterStop(l, mode == 0 ? l.ep : x);
        if (neu) {
            // Each new extreme adds af up to the cap of 0.2; with af 0.02 that takes at most ten
            // steps.
            l.a = float(double(l.a) + af);
            if (l.a > 0.2f) l.a = 0.2f;
        }
        state[i] = l.aufwaerts ? 1.0f : -1.0f;
        ind_parabolic::umkehr(l, stop, state, i, x, af);
    }
}

namespace ind_osc {
// Side from which the close is measured: close 11 in a range from 8 to 12 gives 75 FromLow and 25
// FromHigh.
enum class RangeKind { FromLow, FromHigh };

// The range oscillators' one pass: running extremes, recomputed when the leaving bar held one.
inline void rangePosition(const float* close, const float* high, const float* low, float* result, int count, int n,
                          RangeKind kind)
{
    if (!(0 < n && n < count)) return;
    int p = 0;
    int seen = 0;
    for (int i = 1; i <= count; ++i) {
        result[i] = 0.0f;
        // The count goes up just at bars with a close, so p is the bar with the n-th close and the
        // bars before it get 0.
        if (close[i] != 0.0f && ++seen == n) {
            p = i;
            break;
        }
    }
    if (p == 0) return;
    int oldest = 1;
    while (close[oldest] == 0.0f) ++oldest;
    float mx = -std::numeric_limits<float>::max();
    float mn = std::numeric_limits<float>::max();
    auto take = [&](int j) {
        if (close[j] > mx) mx = close[j];
        if (close[j] < mn) mn = close[j];
        // high and low may be null, as percentr2 and percentr2ori pass them; the window then
        // consists of closes alone.
        if (high && high[j] != 0.0f && high[j] > mx) mx = high[j];
        if (low && low[j] != 0.0f && low[j] < mn) mn = low[j];
    };
    auto recompute = [&](int to) {
        mx = -std::numeric_limits<float>::max();
        mn = std::numeric_limits<float>::max();
        for (int j = oldest; j <= to; ++j)
            if (close[j] != 0.0f) take(j);
    };
    // Sets the extremes for bar p, so the loop below must not slide the window at i == p.
    recompute(p);
    for (int i = p; i <= count; ++i) {
        const float x = close[i];
        if (x == 0.0f) {
            result[i] = 0.0f;
            continue;
        }
        if (i > p) {
            const int leaving = oldest;
            do ++oldest;
            while (close[oldest] == 0.0f);
            const bool wasExtreme = close[leaving] == mx || close[leaving] == mn ||
                                    (high && high[leaving] == mx) || (low && low[leaving] == mn);
            // A rescan already covers bar i, so take is needed just in the other case.
            if (wasExtreme) recompute(i);
            else take(i);
        }
        // A flat window has no position and would divide by 0; it gets 0, the same as a bar
        // without a close.
        if (mx == mn) {
            result[i] = 0.0f;
            continue;
        }
        const double span = static_cast<double>(mx) - mn;
        const double r = kind == RangeKind::FromLow ? (static_cast<double>(x) - mn) / span * 100.0
                                                    : (static_cast<double>(mx) - x) / span * 100.0;
        const float v = static_cast<float>(r);
        // Keeps a true 0 apart from those two cases.
        result[i] = v == 0.0f ? 0.001f : v;
    }
}
}  // namespace ind_osc

inline void percentr2(const float* source, float* result, int32_t count, int32_t n)
{
    ind_osc::rangePosition(source, nullptr, nullptr, result, count, n, ind_osc::RangeKind::FromLow);
}

inline void percentr2ori(const float* source, float* result, int32_t count, int32_t n)
{
    ind_osc::rangePosition(source, nullptr, nullptr, result, count, n, ind_osc::RangeKind::FromHigh);
}

inline void percentrCHL(const float* close, const float* high, const float* low, float* result, int32_t count,
                        int32_t n)
{
    ind_osc::rangePosition(close, high, low, result, count, n, ind_osc::RangeKind::FromLow);
}

// Average price over the last n bars, weighted by volume.
inline void vtmov(const float* price, const float* volume, float* target, int32_t n, int32_t start, int32_t last)
{
    if (n < 1 || start + n - 1 > last) return;
    double weights = 0.0;
    double values = 0.0;
    // Caps a bar's weight at 500 so that one huge volume cannot dominate: prices 10 and 20 with
    // volumes 2000 and 100 give (5000 + 2000) / 600 = 11.67.
    auto weightOf = [&](int i) { return volume[i] < 500.0f ? static_cast<double>(volume[i]) : 500.0; };
    auto has = [&](int i) { return price[i] != 0.0f && volume[i] != 0.0f; };
    for (int i = start; i <= start + n - 1; ++i) {
        // The first n bars just fill the sums and get 0; the first average is at start + n.
        target[i] = 0.0f;
        if (!has(i)) continue;
        weights += weightOf(i);
        values += static_cast<double>(price[i]) * weightOf(i);
    }
    for (int i = start + n; i <= last; ++i) {
        if (has(i)) {
            weights += weightOf(i);
            values += static_cast<double>(price[i]) * weightOf(i);
        }
        const int leaving = i - n;
        // Uses the same test and the same capped weight as on entry, otherwise the sums would
        // drift.
        if (has(leaving)) {
            weights -= weightOf(leaving);
            values -= static_cast<double>(price[leaving]) * weightOf(leaving);
        }
        if (!has(i)) target[i] = 0.0f;
        else if (weights > 0.0) target[i] = static_cast<float>(values / weights);
    }
}

// The average without the other side's marks, with a branch per mark entering and leaving.
inline void meanextraohne(const float* source, float* target, int32_t count, int32_t start, int32_t n)
{
    // Must equal the mark that plusminusdm writes. The number is exact in float, so comparing with
    // == is reliable.
    constexpr float kMarked = 999999.0f;
    if (n < 1 || start + n - 2 >= count) return;
    double sum = 0.0;
    int marked = 0;
    int taken = 0;
    int p = start;
    auto enter = [&](float v) {
        if (v == kMarked) ++marked;
        else sum += v;
    };
    // Marked bars fill a place in the window but not in the divisor: 2, mark, 4, mark with n 4
    // gives 6 / 2 = 3. A window of marks alone gives 0.
    auto value = [&]() { return marked >= n ? 0.0f : static_cast<float>(sum / (n - marked)); };
    for (; p <= count; ++p) {
        if (source[p] == 0.0f) continue;
        enter(source[p]);
        if (++taken == n) break;
    }
    // With too few values nothing is written to target; otherwise the entries before p stay as
    // they were.
    if (taken < n) return;
    target[p] = value();
    int oldest = start;
    while (source[oldest] == 0.0f) ++oldest;
    for (int i = p + 1; i <= count; ++i) {
        if (source[i] == 0.0f) {
            target[i] = 0.0f;
            continue;
        }
        enter(source[i]);
        // A mark was counted and not summed on entry, so it must leave by the same way.
        if (source[oldest] == kMarked) --marked;
        else sum -= source[oldest];
        do ++oldest;
        while (source[oldest] == 0.0f);
        target[i] = value();
    }
}

inline void plusminusdm(float* close, float* high, float* low, float* plusdm, float* minusdm, float* truerange,
                        float* splusdm, float* sminusdm, float* struerange, int32_t n, int32_t count)
{
    // Says that the bar belongs to the other direction; 0 would not do, because meanextraohne
    // treats it as a missing bar and would reach further back.
    constexpr float kAndereSeite = 999999.0f;
    ind_trend::ergaenzeHochTief(close, high, low, count);
    int g = ind_trend::ersterKurs(close, count);
    // Without any close the loop below is empty, but the three averages still run over what the
    // arrays hold.
    if (g == 0) g = count;
    // Last bar with a close, so moves and true range are measured across gaps. Entries up to the
    // first such bar are not written here, and the averages read them from bar 1 on.
    int vor = g;
    for (int i = g + 1; i <= count; ++i) {
        if (close[i] == 0) {
            plusdm[i] = minusdm[i] = truerange[i] = 0;
            continue;
        }
        double auf = double(high[i]) - high[vor];
        double ab = double(low[vor]) - low[i];
        if (auf < 0) auf = 0;
        if (ab < 0) ab = 0;
        // Only the larger move counts. Previous high 12 and low 10, now 15 and 9, give 3 up
        // against 1 down: plusdm gets 3 and minusdm the mark. Equal moves above 0 go to minusdm,
        // and a bar without either move is marked on both sides.
        if (auf > ab) {
            plusdm[i] = float(auf);
            minusdm[i] = kAndereSeite;
        } else {
            plusdm[i] = kAndereSeite;
            minusdm[i] = ab == 0 ? kAndereSeite : float(ab);
        }
        const double h = high[i], l = low[i], pc = close[vor];
        truerange[i] = float(ind_trend::groessteSpanne(std::fabs(h - l), std::fabs(h - pc), std::fabs(l - pc)));
        vor = i;
    }
    meanextraohne(plusdm, splusdm, count, 1, n);
    meanextraohne(minusdm, sminusdm, count, 1, n);
    meanextraohne(truerange, struerange, count, 1, n);
}

// DI, DX and ADXR bar by bar, the average of DX skipping its bars of 0 (mode 2 and up).
inline void adx(float* splusdm, float* sminusdm, float* struerange, float* diplus, float* diminus, float* dx,
                float* adxline, float* adxr, int32_t mode, int32_t n, int32_t count)
{
    for (int i = 1; i <= count; ++i) {
        const double tr = struerange[i];
        // Smoothed moves of 3 and 1 with a smoothed range of 4 give 75 and 25, and dx becomes 50 /
        // 100 * 100 = 50.
        diplus[i] = tr == 0 ? 0.0f : float(splusdm[i] / tr * 100.0);
        diminus[i] = tr == 0 ? 0.0f : float(sminusdm[i] / tr * 100.0);
        const double teiler = std::fabs(double(diminus[i])) + diplus[i];
        dx[i] = teiler == 0 ? 0.0f : float(std::fabs(double(diplus[i]) - diminus[i]) / teiler * 100.0);
    }
    if (mode >= 2) ind_schritt::simple<int64_t>(dx, adxline, count, n, 1);
    if (n < 0) return;
    if (mode >= 3)
        for (int i = 1; i <= n - 1 && i <= count; ++i) adxr[i] = 0;
    // Averages adxline with its value n bars earlier; at i = n that is adxline[0]. The loop does
    // not depend on mode, so adxline and adxr must be valid arrays even below mode 2.
    for (int i = n < 1 ? 1 : n; i <= count; ++i)
        adxr[i] = dx[i] == 0 ? 0.0f : float((double(adxline[i]) + adxline[i - n]) / 2.0);
}

}  // namespace alt
