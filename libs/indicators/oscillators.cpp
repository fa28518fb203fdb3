#include "libs/indicators/oscillators.h"
#include "libs/indicators/vector_units.h"

#include <cfloat>
#include <cmath>
#include <cstring>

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

// Short windows with a close at every bar, a block of bars at a time: each bar's own extremes
// (the close, and high and low where not 0, with -FLT_MAX and FLT_MAX as the running pass starts
// from), then the windows' extremes by doubling (windows of 2, 4, 8 ... bars, the last two
// overlapping to n), then the positions, every step side by side over the block. The bars'
// extremes are never NaN or 0, so the maximum of a window is the same float in any order.
constexpr int kShortWindow = 64;
constexpr int kShortBlock = 512;

template <bool withHighLow, RangeKind kind>
void rangePositionShort(const float* close, const float* high, const float* low, float* result, int count, int n)
{
    float hi[2][kShortBlock + kShortWindow], lo[2][kShortBlock + kShortWindow];
    for (int i = 1; i < n; ++i) result[i] = 0.0f;
    for (int von = n; von <= count; von += kShortBlock) {
        const int bis = von + kShortBlock - 1 < count ? von + kShortBlock - 1 : count;
        const int first = von - n + 1, length = bis - first + 1;
        float* a = hi[0];
        float* b = lo[0];
#pragma omp simd
        for (int k = 0; k < length; ++k) {
            const int j = first + k;
            const float c = close[j];
            float mx = c > -FLT_MAX ? c : -FLT_MAX, mn = c < FLT_MAX ? c : FLT_MAX;
            if constexpr (withHighLow) {
                const float h = high[j] != 0.0f ? high[j] : c, l = low[j] != 0.0f ? low[j] : c;
                mx = h > mx ? h : mx;
                mn = l < mn ? l : mn;
            }
            a[k] = mx;
            b[k] = mn;
        }
        // a[k] and b[k] hold the extremes of the w bars up to bar first + k (from k = w - 1).
        int w = 1, seite = 0;
        for (; 2 * w <= n; w *= 2, seite ^= 1) {
            float* a2 = hi[seite ^ 1];
            float* b2 = lo[seite ^ 1];
#pragma omp simd
            for (int k = 2 * w - 1; k < length; ++k) {
                a2[k] = a[k] > a[k - w] ? a[k] : a[k - w];
                b2[k] = b[k] < b[k - w] ? b[k] : b[k - w];
            }
            a = a2;
            b = b2;
        }
        const int rest = n - w;
#pragma omp simd
        for (int k = n - 1; k < length; ++k) {
            const float mx = a[k] > a[k - rest] ? a[k] : a[k - rest];
            const float mn = b[k] < b[k - rest] ? b[k] : b[k - rest];
            result[first + k] = rangeValue<kind>(close[first + k], mx, mn);
        }
    }
}

// A close at every bar: the window is bars i-n+1..i. Its extremes, which the running pass keeps
// as max(-FLT_MAX, window) and min(FLT_MAX, window), come from blocks of n bars: the extremes
// from a bar to the end of the previous block (kept on the stack) together with those from the
// start of the bar's own block, so every bar costs the same whatever leaves the window.
template <bool withHighLow, RangeKind kind>
void rangePositionBlocks(const float* close, const float* high, const float* low, float* result, int count, int n)
{
    if (n <= kShortWindow) return rangePositionShort<withHighLow, kind>(close, high, low, result, count, n);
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

// The change of trix's third average against two bars before, as momentum's straight loop of
// mode 1 takes it.
inline float aenderung2(double x, double r)
{
    const float v = static_cast<float>((x - r) / r * 100.0);
    return v == 0.0f ? 0.0001f : v;
}

enum class Ketten { Nichts, Schnitte, MitAenderung };

// The three averages of trix in one pass, where each of them would take the straight chain of
// meanexpo: a source without gaps from its first value, the work rows 0 before it, no average
// that meets an exact 0, separate arrays. Each chain takes the same steps as its own pass, but
// the three run side by side in the lanes of one vector (one multiply for a * x of all three,
// one for b * e, one add), the second kSchraeg bars behind the first and the third as far
// behind the second, so that each bar's lanes find what they read done. The first average
// waits in work1 until the second has read it. Nichts (nothing certain written) where a
// condition fails; the caller then takes the three passes.
// With a result row apart from the others, the change of the third average (momentum of mode 1
// over two bars) comes in the same pass, eight bars at a time between the chain's steps:
// MitAenderung where it is momentum's. It is written only once bars c + 1 and c + 2 of all
// three averages are known not 0: momentum of the third average then writes every bar from
// c + 2 on whatever comes later, so where the caller still needs momentum (a 0 met later) it
// overwrites all this wrote.
inline Ketten dreiKetten(const float* source, float* work1, float* work2, float* result, int32_t count, float alpha,
                         int32_t start)
{
    if (start < 1 || start > count || alpha == 1.0f) return Ketten::Nichts;
    int32_t c = start;
    while (c <= count && source[c] == 0.0f) ++c;
    if (c > count || !ohneLuecke(source, c + 1, count) ||
        !ind_schritt::alleGetrennt(count, {source, work1, work2}))
        return Ketten::Nichts;
    for (int32_t i = start; i < c; ++i)
        if (work1[i] != 0.0f || work2[i] != 0.0f) return Ketten::Nichts;
    // Momentum writes nothing on a series of two bars or less from start.
    if (result && !(int64_t{start} + 1 < count && ind_schritt::alleGetrennt(count, {source, work1, work2, result})))
        result = nullptr;
    const double a = alpha;
    const double b = 1.0 - a;
    // Each chain carries its value in double as meanexpo's does and reads the stored (rounded)
    // value of the chain before it, as its own pass would.
    double e1 = source[c], e2 = e1, e3 = e1;
    work1[c] = source[c];
    work2[c] = source[c];
    uint32_t null = 0, null3 = 0;
    // The change of bars von..bis of the third average (done up to bis) as momentum's straight
    // loop gives it, and whether one of them is 0; naechste is the first bar not yet given.
    int32_t naechste = c + 2;
    const auto aenderungen = [&](int32_t von, int32_t bis) {
        uint32_t z = 0;
#pragma omp simd reduction(| : z)
        for (int32_t l = von; l <= bis; ++l) {
            const float x = work1[l];
            z |= x == 0.0f;
            result[l] = aenderung2(x, work1[l - 2]);
        }
        null3 |= z;
    };
    const auto null0 = [](float f) { return uint32_t((std::bit_cast<uint32_t>(f) & 0x7fffffffu) == 0); };
    const auto erste = [&](int32_t i) { work1[i] = static_cast<float>(e1 = a * source[i] + b * e1); };
    const auto zweite = [&](int32_t j) {
        const float f1 = work1[j];
        null |= null0(f1);
        work2[j] = static_cast<float>(e2 = a * f1 + b * e2);
    };
    const auto dritte = [&](int32_t l) {
        const float f2 = work2[l];
        null |= null0(f2);
        work1[l] = static_cast<float>(e3 = a * f2 + b * e3);
    };
    constexpr int32_t kSchraeg = 16;
    const int32_t voll = c + 2 * kSchraeg;
    int32_t i = c + 1;
    for (; i <= count && i <= voll; ++i) {
        erste(i);
        if (i - kSchraeg > c) zweite(i - kSchraeg);
    }
    if (i <= count) {
        using V4f = float __attribute__((vector_size(16)));
        using V4d = double __attribute__((vector_size(32)));
        using V4i = int32_t __attribute__((vector_size(16)));
        const V4d av = {a, a, a, 0}, bv = {b, b, b, 0};
        V4d e = {e1, e2, e3, 0};
        V4i nullen = {};
        // Bar k of the first average, j of the second, l of the third.
        const auto schritt = [&](int32_t k) {
            const int32_t j = k - kSchraeg, l = j - kSchraeg;
            const V4f x = {source[k], work1[j], work2[l], 1.0f};
            nullen |= x == 0.0f;
            e = av * __builtin_convertvector(x, V4d) + bv * e;
            const V4f f = __builtin_convertvector(e, V4f);
            work1[k] = f[0];
            work2[j] = f[1];
            work1[l] = f[2];
        };
        // Each bar's three inputs wait side by side in a ring of slots, so that one load
        // converts them: slot k holds source[k], the first average of k - kSchraeg and the
        // second of k - 2 * kSchraeg; bar k fills slot k + kSchraeg. The first and second
        // averages are tested for 0 where they are made (or put into the ring).
        constexpr int32_t kRing = 2 * kSchraeg;
        alignas(16) float ring[4 * kRing] = {};
        const auto platz = [&](int32_t k) { return ring + 4 * (k & (kRing - 1)); };
        for (int32_t k = i; k < i + kSchraeg && k <= count; ++k) {
            float* p = platz(k);
            p[0] = source[k];
            p[1] = work1[k - kSchraeg];
            p[2] = work2[k - 2 * kSchraeg];
            null |= null0(p[1]) | null0(p[2]);
        }
        V4i gemacht = {};
        const auto ringSchritt = [&](int32_t k) {
            const float* p = platz(k);
            e = av * V4d{p[0], p[1], p[2], p[3]} + bv * e;
            const V4f f = __builtin_convertvector(e, V4f);
            gemacht |= f == 0.0f;
            // The slot kSchraeg bars on, in one store: a load made of several stores would wait
            // until they, and every store before them, reach the cache. Lane 3 (0 in e) stays 0.
            V4f g = __builtin_shufflevector(f, f, 3, 0, 1, 3);
            g[0] = source[k + kSchraeg];
            std::memcpy(platz(k + kSchraeg), &g, sizeof g);
            work1[k] = f[0];
            work2[k - kSchraeg] = f[1];
            work1[k - 2 * kSchraeg] = f[2];
        };
        // The change of eight bars of the third average, done kVerzug bars before: between the
        // chain's steps it takes units the chain leaves idle (one division per four bars).
        using V8f = float __attribute__((vector_size(32)));
        using V8i = int32_t __attribute__((vector_size(32)));
        V8i nullen8 = {};
        const auto aenderung8 = [&](int32_t l) {
            const float* x = work1 + l;
            const float* r = x - 2;
            V8f xf;
            std::memcpy(&xf, x, sizeof xf);
            nullen8 |= xf == 0.0f;
            const V4d r0 = V4d{r[0], r[1], r[2], r[3]}, r1 = V4d{r[4], r[5], r[6], r[7]};
            const V4d q0 = (V4d{x[0], x[1], x[2], x[3]} - r0) / r0 * 100.0;
            const V4d q1 = (V4d{x[4], x[5], x[6], x[7]} - r1) / r1 * 100.0;
            const V8f v = {float(q0[0]), float(q0[1]), float(q0[2]), float(q0[3]),
                           float(q1[0]), float(q1[1]), float(q1[2]), float(q1[3])};
            const V8f w = v == 0.0f ? V8f{} + 0.0001f : v;
            std::memcpy(result + l, &w, sizeof w);
        };
        constexpr int32_t kVerzug = 16;
        // The change is written only once bars c + 1 and c + 2 of all three averages are
        // known not 0.
        bool frei = false;
        for (; i + kSchraeg + 7 <= count; i += 8) {
            for (int32_t u = 0; u < 8; ++u) ringSchritt(i + u);
            if (!result) continue;
            // The third average is done up to bar i + 7 - 2 * kSchraeg.
            const int32_t fertig = i + 7 - 2 * kSchraeg;
            if (!frei) {
                if (fertig < c + 2) continue;
                frei = (null | uint32_t(nullen[1] | nullen[2] | gemacht[0] | gemacht[1])) == 0 &&
                       ohneLuecke(work1, c + 1, c + 2);
                if (!frei) {
                    result = nullptr;
                    continue;
                }
            }
            if (naechste + 7 + kVerzug <= fertig) {
                aenderung8(naechste);
                naechste += 8;
            }
        }
        for (; i <= count; ++i) schritt(i);
        e1 = e[0];
        e2 = e[1];
        e3 = e[2];
        for (int32_t k = 0; k < 8; ++k) null3 |= uint32_t(nullen8[k]);
        null |= uint32_t(nullen[1] | nullen[2] | gemacht[0] | gemacht[1]);
    }
    for (int32_t j = std::max(c, count - kSchraeg) + 1; j <= count; ++j) zweite(j);
    for (int32_t l = std::max(c, count - 2 * kSchraeg) + 1; l <= count; ++l) dritte(l);
    if (null != 0) return Ketten::Nichts;
    if (!result || !ohneLuecke(work1, c + 1, std::min(c + 2, count))) return Ketten::Schnitte;
    aenderungen(naechste, count);
    return null3 == 0 ? Ketten::MitAenderung : Ketten::Schnitte;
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
        int i = s + n;
#if defined(__GNUC__)
        // Eight bars a step, each double vector built from its four floats: one conversion from
        // memory each (GCC 12 takes a loaded float vector into doubles in two halves).
        using V4d = double __attribute__((vector_size(32)));
        using V8f = float __attribute__((vector_size(32)));
        using V8i = int32_t __attribute__((vector_size(32)));
        V8i nullen = {};
        const auto teile = [&](int j, V4d& q0, V4d& q1) {
            const float* x = source + j;
            const float* r = x - n;
            V8f xf;
            std::memcpy(&xf, x, 32);
            nullen |= xf == 0.0f;
            q0 = V4d{x[0], x[1], x[2], x[3]} / V4d{r[0], r[1], r[2], r[3]};
            q1 = V4d{x[4], x[5], x[6], x[7]} / V4d{r[4], r[5], r[6], r[7]};
        };
        const auto speichere = [&](int j, const V4d& q0, const V4d& q1) {
            const V4d m0 = q0 * 100.0 - 100.0, m1 = q1 * 100.0 - 100.0;
            const V8f v = {float(m0[0]), float(m0[1]), float(m0[2]), float(m0[3]),
                           float(m1[0]), float(m1[1]), float(m1[2]), float(m1[3])};
            const V8f w = v == 0.0f ? V8f{} + 0.0001f : v;
            std::memcpy(result + j, &w, 32);
        };
        // Each step divides the next sixteen bars before it finishes the sixteen before, so that
        // fewer steps wait behind the divisions; the last bars come in steps of eight, the last
        // of which ends at count and may write bars again with the same values (the result lies
        // apart from the source).
        const int erster = i;
        if (i + 15 <= count) {
            V4d a0, a1, a2, a3;
            teile(i, a0, a1);
            teile(i + 8, a2, a3);
            for (; i + 31 <= count; i += 16) {
                V4d b0, b1, b2, b3;
                teile(i + 16, b0, b1);
                teile(i + 24, b2, b3);
                speichere(i, a0, a1);
                speichere(i + 8, a2, a3);
                a0 = b0, a1 = b1, a2 = b2, a3 = b3;
            }
            speichere(i, a0, a1);
            speichere(i + 8, a2, a3);
            i += 16;
        }
        if (i + 7 <= count) {
            V4d a0, a1, a2, a3;
            teile(i, a0, a1);
            teile(count - 7, a2, a3);
            speichere(i, a0, a1);
            speichere(count - 7, a2, a3);
            i = count + 1;
        } else if (i <= count && count - 7 >= erster) {
            V4d a0, a1;
            teile(count - 7, a0, a1);
            speichere(count - 7, a0, a1);
            i = count + 1;
        }
        for (int k = 0; k < 8; ++k) luecke |= nullen[k];
#endif
        for (; i <= count; ++i) {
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
    const ind_osc::Ketten k = ind_osc::dreiKetten(source, work1, work2, result, count, alpha, start);
    if (k == ind_osc::Ketten::MitAenderung) return;
    if (k == ind_osc::Ketten::Nichts) {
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
