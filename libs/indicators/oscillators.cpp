#include "libs/indicators/oscillators.h"
#include "libs/indicators/vector_units.h"

#include <cfloat>
#include <cmath>

#include "libs/indicators/averages.h"
#include "libs/indicators/gap_loops.h"

namespace ind_osc {

enum class RangeKind { FromLow, FromHigh };

inline void widen(float& mx, float& mn, float v)
{
    if (v > mx) mx = v;
    if (v < mn) mn = v;
}

// The position of x in the window's range; an exact 0 is floored so that it is not read as a gap.
template <RangeKind kind>
inline float rangeValue(float x, float mx, float mn)
{
    if (mx == mn) return 0.0f;
    const double span = static_cast<double>(mx) - mn;
    const double r = kind == RangeKind::FromLow ? (static_cast<double>(x) - mn) / span * 100.0
                                                : (static_cast<double>(mx) - x) / span * 100.0;
    const float v = static_cast<float>(r);
    return v == 0.0f ? 0.001f : v;
}

// max and min that never take a NaN from the left side (its comparison fails), as the
// bar-by-bar pass never takes one.
inline float maxOf(float v, float m) { return ind_schritt::groesser(v, m); }
inline float minOf(float v, float m) { return ind_schritt::kleiner(v, m); }

// One bar into running extremes: its close, and its high and low where they are not 0 (a 0
// stands in as the close, which is taken anyway).
template <bool withHighLow>
inline void takeBar(const float* close, const float* high, const float* low, int j, float& mx, float& mn)
{
    const float c = close[j];
    mx = maxOf(c, mx);
    mn = minOf(c, mn);
    if constexpr (withHighLow) {
        const float h = high[j], l = low[j];
        mx = maxOf(h != 0.0f ? h : c, mx);
        mn = minOf(l != 0.0f ? l : c, mn);
    }
}

constexpr int kLongestBlockWindow = 1024;

// A close at every bar: the window is bars i-n+1..i. Its extremes, which the running pass keeps
// as max(-FLT_MAX, window) and min(FLT_MAX, window), come from blocks of n bars: the extremes
// from a bar to the end of the previous block (kept on the stack) together with those from the
// start of the bar's own block, so every bar costs the same whatever leaves the window.
template <bool withHighLow, RangeKind kind>
void rangePositionBlocks(const float* close, const float* high, const float* low, float* result, int count, int n)
{
    float tailMax[kLongestBlockWindow], tailMin[kLongestBlockWindow];
    const auto tails = [&](int from) {
        float mx = -FLT_MAX, mn = FLT_MAX;
        for (int t = n - 1; t >= 0; --t) {
            takeBar<withHighLow>(close, high, low, from + t, mx, mn);
            tailMax[t] = mx;
            tailMin[t] = mn;
        }
    };
    for (int i = 1; i < n; ++i) result[i] = 0.0f;
    tails(1);
    result[n] = rangeValue<kind>(close[n], tailMax[0], tailMin[0]);
    for (int from = n + 1; from <= count; from += n) {
        float mx = -FLT_MAX, mn = FLT_MAX;
        const int full = from + n - 1;
        const int to = full - 1 < count ? full - 1 : count;
        for (int i = from; i <= to; ++i) {
            takeBar<withHighLow>(close, high, low, i, mx, mn);
            const int t = i - from + 1;
            result[i] = rangeValue<kind>(close[i], maxOf(tailMax[t], mx), minOf(tailMin[t], mn));
        }
        if (full > count) break;
        // The last bar of a whole block has the block itself as its window.
        takeBar<withHighLow>(close, high, low, full, mx, mn);
        result[full] = rangeValue<kind>(close[full], mx, mn);
        if (full < count) tails(from);
    }
}

// The range oscillators share one pass: the window is the last n bars with a close; the
// extremes run and are recomputed only when the bar that leaves held one of them.
void rangePosition(const float* close, const float* high, const float* low, float* result, int count, int n,
                   RangeKind kind)
{
    if (!(0 < n && n < count)) return;
    // A close at every bar and a result apart from the inputs: the window extremes by blocks.
    using ind_schritt::getrennt;
    if (n <= kLongestBlockWindow && ind_schritt::ohneLuecke(close, 1, count) && getrennt(result, close, count) &&
        (!high || getrennt(result, high, count)) && (!low || getrennt(result, low, count))) {
        if (high && low && kind == RangeKind::FromLow)
            return rangePositionBlocks<true, RangeKind::FromLow>(close, high, low, result, count, n);
        if (!high && !low && kind == RangeKind::FromLow)
            return rangePositionBlocks<false, RangeKind::FromLow>(close, high, low, result, count, n);
        if (!high && !low) return rangePositionBlocks<false, RangeKind::FromHigh>(close, high, low, result, count, n);
    }
    int p = 0;
    int seen = 0;
    for (int i = 1; i <= count; ++i) {
        result[i] = 0.0f;
        if (close[i] != 0.0f && ++seen == n) {
            p = i;
            break;
        }
    }
    if (p == 0) return;
    int oldest = 1;
    while (close[oldest] == 0.0f) ++oldest;
    float mx = -FLT_MAX;
    float mn = FLT_MAX;
    auto take = [&](int j) {
        ind_osc::widen(mx, mn, close[j]);
        if (high && high[j] != 0.0f && high[j] > mx) mx = high[j];
        if (low && low[j] != 0.0f && low[j] < mn) mn = low[j];
    };
    auto recompute = [&](int to) {
        mx = -FLT_MAX;
        mn = FLT_MAX;
        for (int j = oldest; j <= to; ++j)
            if (close[j] != 0.0f) take(j);
    };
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
            if (wasExtreme) recompute(i);
            else take(i);
        }
        result[i] = kind == RangeKind::FromLow ? rangeValue<RangeKind::FromLow>(x, mx, mn)
                                               : rangeValue<RangeKind::FromHigh>(x, mx, mn);
    }
}

using ind_schritt::firstWithData;

using ind_schritt::ohneLuecke;

// The three averages of trix in one pass, where each of them would take the straight chain of
// meanexpo: a source without gaps from its first value, the work rows 0 before it, no average
// that meets an exact 0, separate arrays. Each chain takes the same steps as its own pass, but
// the three run side by side instead of one after the other. False (nothing certain written)
// where a condition fails; the caller then takes the three passes.
inline bool dreiKetten(const float* source, float* work1, float* work2, int32_t count, float alpha, int32_t start)
{
    if (start < 1 || start > count || alpha == 1.0f) return false;
    int32_t c = start;
    while (c <= count && source[c] == 0.0f) ++c;
    if (c > count || !ohneLuecke(source, c + 1, count) ||
        !ind_schritt::alleGetrennt(count, {source, work1, work2}))
        return false;
    for (int32_t i = start; i < c; ++i)
        if (work1[i] != 0.0f || work2[i] != 0.0f) return false;
    const double a = alpha;
    const double b = 1.0 - a;
    // Each chain carries its value in double as meanexpo's does and reads the stored (rounded)
    // value of the chain before it, as its own pass would.
    double e1 = source[c], e2 = e1, e3 = e1;
    work1[c] = source[c];
    work2[c] = source[c];
    uint32_t null = 0;
    for (int32_t i = c + 1; i <= count; ++i) {
        e1 = a * source[i] + b * e1;
        const float f1 = static_cast<float>(e1);
        e2 = a * f1 + b * e2;
        const float f2 = static_cast<float>(e2);
        e3 = a * f2 + b * e3;
        null |= ((std::bit_cast<uint32_t>(f1) & 0x7fffffffu) == 0) | ((std::bit_cast<uint32_t>(f2) & 0x7fffffffu) == 0);
        work2[i] = f2;
        work1[i] = static_cast<float>(e3);
    }
    return null == 0;
}

}  // namespace ind_osc

QVX6_VEKTOR void percentr2_l(const float* source, float* result, int32_t count, int32_t n)
{
    ind_osc::rangePosition(source, nullptr, nullptr, result, count, n, ind_osc::RangeKind::FromLow);
}

void percentr2(const float* source, float* result, int16_t count, int16_t n)
{
    percentr2_l(source, result, count, n);
}

QVX6_VEKTOR void percentr_l(const float* source, float* result, int32_t count, int32_t n)
{
    percentr2(source, result, count, n);
}

void percentr(const float* source, float* result, int16_t count, int16_t n)
{
    percentr_l(source, result, count, n);
}

QVX6_VEKTOR void percentr2ori_l(const float* source, float* result, int32_t count, int32_t n)
{
    ind_osc::rangePosition(source, nullptr, nullptr, result, count, n, ind_osc::RangeKind::FromHigh);
}

void percentr2ori(const float* source, float* result, int16_t count, int16_t n)
{
    percentr2ori_l(source, result, count, n);
}

QVX6_VEKTOR void percentrCHL_l(const float* close, const float* high, const float* low, float* result, int32_t count,
                 int32_t n)
{
    ind_osc::rangePosition(close, high, low, result, count, n, ind_osc::RangeKind::FromLow);
}

void percentrCHL(const float* close, const float* high, const float* low, float* result, int16_t count, int16_t n)
{
    percentrCHL_l(close, high, low, result, count, n);
}

QVX6_VEKTOR void overbought_l(const float* source, float* result, int32_t count, int32_t n, int32_t start)
{
    // Without a window there is no range to measure; n below 1 would divide sentinels.
    if (n < 1 || int64_t{start} + n - 1 >= count) return;
    const int s = ind_osc::firstWithData(source, start, count);
    if (s == 0) return;
    float mx = -100000000.0f;
    float mn = 100000000.0f;
    int seen = 0;
    int oldest = s;
    for (int i = s; i <= count; ++i) {
        const float x = source[i];
        if (x == 0.0f) {
            result[i] = 0.0f;
            continue;
        }
        if (++seen <= n) {
            ind_osc::widen(mx, mn, x);
            continue;
        }
        const float leaving = source[oldest];
        do ++oldest;
        while (source[oldest] == 0.0f);
        if (leaving == mx || leaving == mn) {
            mx = -9999999.0f;
            mn = 9999999.0f;
            for (int j = oldest; j <= i; ++j)
                if (source[j] != 0.0f) ind_osc::widen(mx, mn, source[j]);
        } else {
            ind_osc::widen(mx, mn, x);
        }
        const float v = mx == mn ? 0.0f
                                 : static_cast<float>((static_cast<double>(x) - mn) /
                                                      (static_cast<double>(mx) - mn) * 100.0);
        result[i] = v == 0.0f ? 0.000011f : v;
    }
}

void overbought(const float* source, float* result, int16_t count, int16_t n, int16_t start)
{
    overbought_l(source, result, count, n, start);
}

QVX6_VEKTOR void momentum_l(const float* source, float* result, int32_t count, int32_t n, int32_t mode, int32_t start)
{
    if (n < 1 || int64_t{start} + n - 1 >= count) return;
    const int s = ind_osc::firstWithData(source, start, count);
    if (s == 0) return;
    // The bar-by-bar loop reads earlier bars again after writing; an output over its input takes
    // it. Where the first n + 1 bars from s have data, the bar-by-bar loop writes every bar from
    // s + n on: the straight loop below writes them in the same pass that looks for a gap, and a
    // gap hands the whole series to the bar-by-bar loop, which writes them all again.
    if (!ind_schritt::getrennt(result, source, count) ||
        !ind_osc::ohneLuecke<int>(source, s, std::min(s + n, int(count))))
        return ind_schritt::momentum(source, result, count, n, mode, start);
    // The reference of bar i is bar i - n, in loops the compiler can vectorise.
    const auto floor = [](double m) {
        const float v = static_cast<float>(m);
        return v == 0.0f ? 0.0001f : v;
    };
    int32_t luecke = 0;
    if (mode == 0) {
        // In float, eight bars a step: the difference of two floats rounded once to float is the
        // double difference rounded to float.
        for (int i = s + n; i <= count; ++i) {
            const float x = source[i], v = x - source[i - n];
            luecke |= x == 0.0f;
            result[i] = v == 0.0f ? 0.0001f : v;
        }
    } else if (mode == 1) {
        for (int i = s + n; i <= count; ++i) {
            const float x = source[i];
            const double r = source[i - n];
            luecke |= x == 0.0f;
            result[i] = floor((x - r) / r * 100.0);
        }
    } else {
        for (int i = s + n; i <= count; ++i) {
            const float x = source[i];
            const double r = source[i - n];
            luecke |= x == 0.0f;
            result[i] = floor(x / r * 100.0 - 100.0);
        }
    }
    if (luecke != 0) ind_schritt::momentum(source, result, count, n, mode, start);
}

void momentum(const float* source, float* result, int16_t count, int16_t n, int16_t mode, int16_t start)
{
    momentum_l(source, result, count, n, mode, start);
}

QVX6_VEKTOR void trix_l(const float* source, float* work1, float* work2, float* result, int32_t n, int32_t count,
          int32_t start)
{
    // alpha = 2 / (n + 1) is meaningless (or infinite) for periods below 1.
    if (n < 1) return;
    const float alpha = static_cast<float>(2.0 / (n + 1.0));
    if (!ind_osc::dreiKetten(source, work1, work2, count, alpha, start)) {
        meanexpo_l(source, work1, count, alpha, start);
        meanexpo_l(work1, work2, count, alpha, start);
        meanexpo_l(work2, work1, count, alpha, start);
    }
    momentum_l(work1, result, count, 2, 1, start);
}

void trix(const float* source, float* work1, float* work2, float* result, int16_t n, int16_t count, int16_t start)
{
    trix_l(source, work1, work2, result, n, count, start);
}

QVX6_VEKTOR void coppock_l(const float* source, float* result, int32_t count, int32_t k, int32_t lastonly, int32_t start)
{
    // Spacings below 1 would reach bars after the current one (past the series end).
    if (k < 1 || count < 1) return;
    int c = count;
    while (source[c] <= 0.00001f && c >= 2) {
        result[c] = 0.0f;
        --c;
    }
    const int64_t erster = lastonly != 0 ? c : int64_t{start} + 10 * int64_t{k};
    if (9 * int64_t{k} >= erster) {
        for (int64_t i = erster; i <= c; ++i) result[i] = 0.0f;
        return;
    }
    // A start near the end puts i0 past count; the zeros stop at count, not past the series.
    for (int i = start; i <= erster - 1 && i <= count; ++i) result[i] = 0.0f;
    if (erster > c) return;
    const int i0 = static_cast<int>(erster);
    // Every bar the terms read above 0.00001 in magnitude (so every weighted term too): all ten
    // terms count, the same sum in the same order, without tests.
    if (ind_schritt::getrennt(source, result, count)) {
        // |x| > 0.00001 in double is |x| > the float below 0.00001 in float, four bars a step.
        float schwelle = 0.00001f;
        if (static_cast<double>(schwelle) >= 0.00001) schwelle = std::nextafter(schwelle, 0.0f);
        int32_t klein = 0;
        for (int j = i0 - 9 * k; j <= c; ++j) klein |= !(std::fabs(source[j]) > schwelle);
        if (klein == 0) {
            for (int i = i0; i <= c; ++i) {
                const float* x = source + i;
                double sum = 0.0;
                sum += 10.0 * x[0];
                sum += 9.0 * x[-k];
                sum += 8.0 * x[-2 * k];
                sum += 7.0 * x[-3 * k];
                sum += 6.0 * x[-4 * k];
                sum += 5.0 * x[-5 * k];
                sum += 4.0 * x[-6 * k];
                sum += 3.0 * x[-7 * k];
                sum += 2.0 * x[-8 * k];
                sum += 1.0 * x[-9 * k];
                const float v = static_cast<float>(sum / 55.0);
                result[i] = v == 0.0f ? 0.0001f : v;
            }
            return;
        }
    }
    for (int i = i0; i <= c; ++i) {
        double sum = 0.0;
        int weights = 0;
        for (int j = 0; j <= 9; ++j) {
            const double term = (10 - j) * static_cast<double>(source[i - j * k]);
            if (std::fabs(term) <= 0.00001) continue;
            sum += term;
            weights += 10 - j;
        }
        if (weights != 55) {
            result[i] = 0.0f;
            continue;
        }
        const float v = static_cast<float>(sum / 55.0);
        result[i] = v == 0.0f ? 0.0001f : v;
    }
}

void coppock(const float* source, float* result, int16_t count, int16_t k, int16_t lastonly, int16_t start)
{
    coppock_l(source, result, count, k, lastonly, start);
}

QVX6_VEKTOR void cci_l(const float* source, float* result, float* average, int32_t last, int32_t n, int32_t start)
{
    if (n < 1 || !(int64_t{start} + n - 2 < last && start <= last)) return;
    if (start < 1 || result == source || average == source || !ind_osc::ohneLuecke<int>(source, start, last))
        return ind_schritt::cci(source, result, average, last, n, start);
    const int p = start + n - 1;
    double sum = 0.0;
    for (int i = start; i <= p; ++i) {
        result[i] = 0.0f;
        average[i] = 0.0f;
        sum += source[i];
    }
    // Outputs apart from the source: per block of bars the averages first, then the deviations
    // one window step at a time over the whole block (each bar adds its terms newest first, as
    // below), so the bars' sums run side by side.
    if (ind_schritt::ausgabenGetrennt(last, {result, average}, {source})) {
        constexpr int kBlock = 256;
        double md[kBlock];
        for (int von = p; von <= last; von += kBlock) {
            const int m = last - von + 1 < kBlock ? last - von + 1 : kBlock;
            for (int t = 0; t < m; ++t) {
                const int i = von + t;
                if (i > p) {
                    sum += source[i];
                    sum -= source[i - n];
                }
                average[i] = static_cast<float>(sum / n);
                md[t] = 0.0;
            }
            const float* a = average + von;
            for (int k = 0; k < n; ++k) {
                const float* x = source + von - k;
                for (int t = 0; t < m; ++t) md[t] += std::fabs(static_cast<double>(x[t]) - a[t]);
            }
            for (int t = 0; t < m; ++t) {
                const double d = md[t] / n;
                result[von + t] = d == 0.0 ? 0.0f : static_cast<float>((source[von + t] - a[t]) / (0.015 * d));
            }
        }
        return;
    }
    for (int i = p; i <= last; ++i) {
        const float x = source[i];
        if (i > p) {
            sum += x;
            sum -= source[i - n];
        }
        const float a = static_cast<float>(sum / n);
        average[i] = a;
        double md = 0.0;
        for (int j = i; j > i - n; --j) md += std::fabs(static_cast<double>(source[j]) - a);
        md /= n;
        result[i] = md == 0.0 ? 0.0f : static_cast<float>((x - a) / (0.015 * md));
    }
}

void cci(const float* source, float* result, float* average, int16_t last, int16_t n, int16_t start)
{
    cci_l(source, result, average, last, n, start);
}

namespace ind_osc {

double rsiOf(double gains, double losses)
{
    if (losses <= 0.00001) return 100.0;
    const double rs = gains / losses;
    return rs / (rs + 1.0) * 100.0;
}

float rsiFloored(double gains, double losses)
{
    const float v = static_cast<float>(rsiOf(gains, losses));
    return v == 0.0f ? 0.0001f : v;
}

}  // namespace ind_osc

QVX6_VEKTOR void rsiwilder_l(const float* source, float* result, int32_t count, int32_t n, int32_t start)
{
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
    const double rs = losses <= 0.00001 ? 100000.0 : gains / losses;
    result[p] = static_cast<float>(rs / (rs + 1.0) * 100.0);
    const double f = 1.0 - 1.0 / n;
    const auto schritt = [&](int i) {
        if (!(source[i] > 0.0f)) {
            result[i] = 0.0f;
            return;
        }
        const double move = source[i] - previous;
        previous = source[i];
        gains *= f;
        losses *= f;
        if (move > 0.0) gains += move;
        else losses -= move;
        result[i] = ind_osc::rsiFloored(gains, losses);
    };
    // With the result apart from the source, blocks whose bars all have a value take the moves
    // side by side, the two chains with the move's side as a select (adding +0 to the other
    // sum, which is never -0, leaves it as it was), then the index of every bar side by side.
    if (!ind_schritt::getrennt(result, source, count)) {
        for (int i = p + 1; i <= count; ++i) schritt(i);
        return;
    }
    constexpr int kBlock = 512;
    double g[kBlock], l[kBlock];
    for (int a = p + 1; a <= count; a += kBlock) {
        const int b = std::min(int(count), a + kBlock - 1), breite = b - a + 1;
        if (!ind_schritt::alleUeber0(source, a, b)) {
            for (int i = a; i <= b; ++i) schritt(i);
            continue;
        }
        g[0] = source[a] - previous;
        for (int u = 1; u < breite; ++u) g[u] = source[a + u] - double(source[a + u - 1]);
        previous = source[b];
        for (int u = 0; u < breite; ++u) {
            const double move = g[u];
            gains *= f;
            losses *= f;
            gains += ind_schritt::waehle(move > 0.0, move, 0.0);
            losses -= ind_schritt::waehle(move > 0.0, 0.0, move);
            g[u] = gains;
            l[u] = losses;
        }
        for (int u = 0; u < breite; ++u) {
            const double rs = g[u] / l[u];
            const float v = static_cast<float>(l[u] <= 0.00001 ? 100.0 : rs / (rs + 1.0) * 100.0);
            result[a + u] = v == 0.0f ? 0.0001f : v;
        }
    }
}

void rsiwilder(const float* source, float* result, int16_t count, int16_t n, int16_t start)
{
    rsiwilder_l(source, result, count, n, start);
}

QVX6_VEKTOR void rsiwilder2_l(const float* source, float* result, int32_t count, int32_t n, int32_t start)
{
    // The ring holds at most 250 moves; a longer period would run past it.
    constexpr int kRingSlots = 250;
    if (n < 1 || n > kRingSlots || int64_t{start} + n - 1 >= count) return;
    auto has = [&](int i) { return i >= 0 && source[i] > 0.00001f; };
    // The previous value of bar i skips one bar without data.
    auto previousOf = [&](int i) { return i - 1 >= 0 && source[i - 1] >= 0.00001f ? i - 1 : i - 2; };
    double ring[kRingSlots + 1] = {};
    int slot = 0;
    double gains = 0.0;
    double losses = 0.0;
    auto add = [&](double move) {
        if (move > 0.0) gains += move;
        else losses -= move;
    };
    auto remove = [&](double move) {
        if (move > 0.0) gains -= move;
        else losses += move;
    };
    for (int i = start + 1; i <= start + n; ++i) {
        const int prev = previousOf(i);
        if (!has(i) || !has(prev)) continue;
        slot = slot % n + 1;
        ring[slot] = static_cast<double>(source[i]) - source[prev];
        add(ring[slot]);
    }
    for (int i = start + n + 1; i <= count; ++i) {
        const int prev = previousOf(i);
        if (!has(i) || !has(prev)) {
            result[i] = 0.0f;
            continue;
        }
        slot = slot % n + 1;
        remove(ring[slot]);
        ring[slot] = static_cast<double>(source[i]) - source[prev];
        add(ring[slot]);
        result[i] = ind_osc::rsiFloored(gains, losses);
    }
}

void rsiwilder2(const float* source, float* result, int16_t count, int16_t n, int16_t start)
{
    rsiwilder2_l(source, result, count, n, start);
}
