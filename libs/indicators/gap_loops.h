// The bar-by-bar loops of the averages, the momentum and the CCI: every bar is tested for a gap
// (0 = no data) and the windows skip the gaps. The routines take them whenever a series has a
// gap in the bars they read; on gap-free series they take straight loops with the same float
// and double steps in the same order, so both give the same bytes. Internal to the library.
#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ind_schritt {

// c ? a : b taken on the bits. For conditions that fall at random (up or down, a mark or a
// value) the compiler turns ?: into a branch that misses at every other bar.
inline float waehle(bool c, float a, float b)
{
    const uint32_t m = 0u - uint32_t(c);
    return std::bit_cast<float>((std::bit_cast<uint32_t>(a) & m) | (std::bit_cast<uint32_t>(b) & ~m));
}
inline double waehle(bool c, double a, double b)
{
    const uint64_t m = 0u - uint64_t(c);
    return std::bit_cast<double>((std::bit_cast<uint64_t>(a) & m) | (std::bit_cast<uint64_t>(b) & ~m));
}

// x > m ? x : m and x < m ? x : m, as the one instruction that takes exactly that choice
// (the compiler would otherwise move the floats to integer registers and back at every step).
inline float groesser(float x, float m)
{
#if defined(__x86_64__)
    return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(x), _mm_set_ss(m)));
#else
    return x > m ? x : m;
#endif
}
inline float kleiner(float x, float m)
{
#if defined(__x86_64__)
    return _mm_cvtss_f32(_mm_min_ss(_mm_set_ss(x), _mm_set_ss(m)));
#else
    return x < m ? x : m;
#endif
}

// 2^e for -1022 <= e <= 1023, from its bits.
inline double zweiHoch(int e)
{
    return std::bit_cast<double>(uint64_t(e + 1023) << 52);
}

// The exponent of the finest power of two a finite double is a multiple of (2000 for 0).
inline int einheitExponent(double v)
{
    if (v == 0) return 2000;
    const uint64_t u = std::bit_cast<uint64_t>(v);
    const int e = int(u >> 52) & 0x7ff;
    uint64_t m = u & ((uint64_t{1} << 52) - 1);
    int ex = -1074;
    if (e != 0) {
        m |= uint64_t{1} << 52;
        ex = e - 1075;
    }
    return ex + std::countr_zero(m);
}

// Exact window sums. A running window sum in double (add the bar entering, take off the bar
// leaving) is exact while every partial sum is a multiple of the finest unit among its values
// and below 2^53 of it; then any order of the additions gives the same bits. exakterBlock tells
// whether that holds for the block of bars von..bis going on from the running sum: every value
// of source[von - n .. bis] has data (or is the mark, taken as 0) and is finite, and the running
// sum plus twice n + 4 of the largest value stays below 2^52 of the finest unit. zahl1 > 0 bounds
// a weight every value is multiplied by (a bar number), 1 for plain sums.
struct BlockUmfang {
    uint32_t emin, emax;     // exponent fields of the values with data, marks left out
    bool brauchbar;          // no gap, no infinity or NaN
    bool markiert = false;   // a value is the mark
};
// From the smallest and largest magnitude of the values as bits (NaN above infinity), where
// there are no marks; the exponents count only where brauchbar holds.
inline BlockUmfang ausBetraegen(int32_t amin, int32_t amax)
{
    return {std::max(uint32_t(amin) >> 23, 1u), uint32_t(amax) >> 23, amin != 0 && amax < 0x7f800000};
}
inline BlockUmfang blockUmfang(const float* source, int32_t von, int32_t bis, float marke = 0.0f)
{
    if (marke == 0.0f) {
        int32_t amin = INT32_MAX, amax = 0;
        for (int32_t i = von; i <= bis; ++i) {
            const int32_t b = int32_t(std::bit_cast<uint32_t>(source[i]) & 0x7fffffffu);
            amin = std::min(amin, b);
            amax = std::max(amax, b);
        }
        return ausBetraegen(amin, amax);
    }
    uint32_t emin = 255, emax = 0, luecke = 0, marken = 0;
    // The mark's bits, or bits no value with data has (0 is a gap).
    const uint32_t m = marke != 0.0f ? std::bit_cast<uint32_t>(marke) : 0u;
    for (int32_t i = von; i <= bis; ++i) {
        uint32_t u;
        std::memcpy(&u, &source[i], 4);
        const uint32_t markiert = 0u - uint32_t(u == m);
        const uint32_t e = (u >> 23) & 0xffu;
        luecke |= (u & 0x7fffffffu) == 0;
        marken |= markiert;
        // A subnormal value is a multiple of the unit of exponent field 1; a mark adds nothing.
        emin = std::min(emin, std::max(e, 1u) | markiert);
        emax = std::max(emax, e & ~markiert);
    }
    return {emin, emax, luecke == 0 && emax != 255, marke != 0.0f && marken != 0};
}
inline bool exaktImUmfang(const BlockUmfang& b, double summe, int32_t n, double zahl1 = 1)
{
    if (!b.brauchbar || !std::isfinite(summe)) return false;
    // |y| < 2^(emax - 126); each y is a multiple of 2^(emin - 150).
    const int g = std::min(int(b.emin) - 150, einheitExponent(summe));
    // Units below 2^-970 would take the bound out of the doubles' normal range.
    if (g < -970) return false;
    return std::fabs(summe) + 2.0 * (n + 4) * zahl1 * zweiHoch(int(b.emax) - 126) <= zweiHoch(g + 52);
}
inline bool exakterBlock(const float* source, int32_t von, int32_t bis, int32_t n, double summe, double zahl1 = 1,
                         float marke = 0.0f)
{
    return exaktImUmfang(blockUmfang(source, von - n, bis, marke), summe, n, zahl1);
}

// Where exakterBlock holds: the change of the window sum at each bar of von..bis (the value
// entering less the value leaving, marked values as 0), exact.
inline void exakteDifferenzen(const float* source, int32_t von, int32_t bis, int32_t n, double* d, float marke = 0.0f)
{
    const auto wert = [&](int32_t i) {
        const float v = source[i];
        return marke != 0.0f && v == marke ? 0.0 : double(v);
    };
    for (int32_t t = 0; t <= bis - von; ++t) d[t] = wert(von + t) - wert(von + t - n);
}

using V4d = double __attribute__((vector_size(32)));
using V4l = int64_t __attribute__((vector_size(32)));
// Four exact changes v into the four running sums going on from s (all four lanes alike), which
// moves on to the last of them.
inline void vierSummen(V4d& v, V4d& s)
{
    const V4d null = {};
    v += __builtin_shufflevector(null, v, 0, 4, 5, 6);
    v += __builtin_shufflevector(null, v, 0, 1, 4, 5);
    const V4d w = s + v;
    s += __builtin_shufflevector(v, v, 3, 3, 3, 3);
    v = w;
}

// The running sums of exact changes, in place, going on from a; several chains side by side.
// Exact sums may be added in any order: four bars a step, each vector of four changes summed
// within itself first, so that each chain waits for one add every four bars.
template <int K>
inline void laufendeSummen(int32_t breite, double* const (&d)[K], double (&a)[K])
{
    V4d s[K];
    for (int k = 0; k < K; ++k) s[k] = V4d{} + a[k];
    int32_t t = 0;
    for (; t + 4 <= breite; t += 4)
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            V4d v;
            std::memcpy(&v, d[k] + t, 32);
            vierSummen(v, s[k]);
            std::memcpy(d[k] + t, &v, 32);
        }
    for (int k = 0; k < K; ++k) {
        double x = s[k][0];
        for (int32_t u = t; u < breite; ++u) d[k][u] = x += d[k][u];
        a[k] = x;
    }
}

// The window sums of bars von..bis into summen[0..bis - von] from the running sum (the window
// ending at von - 1), where exakterBlock holds; marked values count as 0.
inline void exakteSummen(const float* source, int32_t von, int32_t bis, int32_t n, double& summe, double* summen,
                         float marke = 0.0f)
{
    exakteDifferenzen(source, von, bis, n, summen, marke);
    double* const d[1] = {summen};
    double a[1] = {summe};
    laufendeSummen<1>(bis - von + 1, d, a);
    summe = a[0];
}

// True when none of source[von..bis] is 0 (or -0): the bars a straight loop reads have data.
// Tested on the bits, so the scan runs in wide registers.
template <typename I>
inline bool ohneLuecke(const float* source, I von, I bis)
{
    uint32_t luecke = 0;
    for (I i = von; i <= bis; ++i) {
        uint32_t u;
        std::memcpy(&u, &source[i], 4);
        luecke |= (u & 0x7fffffffu) == 0;
    }
    return luecke == 0;
}

// The simple average of the last n bars with data, the bars given block by block in order from
// the first bar on: a bar without data (0) gets 0 and leaves the window as it is, and the first
// value is at the n-th bar with data. The same steps as simple. Where a block's windows have no
// gap and their sums are exact (exakterBlock), the sums come from running differences and the
// divisions run side by side.
class Schnitt {
public:
    static constexpr int32_t kBlock = 512;

    Schnitt(const float* source, float* target, int32_t n) : source_(source), target_(target), n_(n) {}

    // Bars von..bis, at most kBlock of them, the next after the bars so far.
    void weiter(int32_t von, int32_t bis)
    {
        const float* s = source_;
        const int32_t n = n_;
        int32_t i = von;
        for (; genommen_ < n && i <= bis; ++i) {
            if (s[i] == 0.0f) continue;
            if (genommen_ == 0) aeltester_ = i;
            summe_ += s[i];
            if (++genommen_ == n) target_[i] = static_cast<float>(summe_ / n);
        }
        if (i > bis) return;
        // The window before bar i is bars i - n .. i - 1 when the oldest is i - n and no bar of
        // them has a gap.
        if (aeltester_ == i - n && ohneLuecke(s, i - n, bis)) {
            if (!exakterBlock(s, i, bis, n, summe_)) {
                for (; i <= bis; ++i) {
                    summe_ += s[i];
                    summe_ -= s[i - n];
                    target_[i] = static_cast<float>(summe_ / n);
                }
            } else {
                const int32_t von2 = i;
                exakteSummen(s, von2, bis, n, summe_, summen_);
                for (int32_t u = 0; u <= bis - von2; ++u) target_[von2 + u] = static_cast<float>(summen_[u] / n);
            }
            aeltester_ = bis - n + 1;
            return;
        }
        for (; i <= bis; ++i) {
            const float x = s[i];
            if (x == 0.0f) {
                target_[i] = 0.0f;
                continue;
            }
            summe_ += x;
            summe_ -= s[aeltester_];
            do ++aeltester_;
            while (s[aeltester_] == 0.0f);
            target_[i] = static_cast<float>(summe_ / n);
        }
    }

private:
    const float* source_;
    float* target_;
    int32_t n_;
    int32_t genommen_ = 0;   // bars with data so far, up to n
    int32_t aeltester_ = 0;  // the oldest bar of the window
    double summe_ = 0.0;
    double summen_[kBlock];
};

// True when every one of source[von..bis] is greater than 0 (so not NaN).
template <typename I>
inline bool alleUeber0(const float* source, I von, I bis)
{
    int32_t nein = 0;
    for (I i = von; i <= bis; ++i) nein |= !(source[i] > 0.0f);
    return nein == 0;
}

// True when elements 0..na of a and 0..nb of b (4 bytes each) share no byte: a straight loop
// may then read and write them in any order within a bar. The same array overlaps itself.
inline bool getrennt(const void* a, long na, const void* b, long nb)
{
    const auto x = reinterpret_cast<uintptr_t>(a), y = reinterpret_cast<uintptr_t>(b);
    const auto bytes = [](long n) { return static_cast<uintptr_t>(n < 0 ? 0 : n) * 4 + 4; };
    return x + bytes(na) <= y || y + bytes(nb) <= x;
}
inline bool getrennt(const void* a, const void* b, long count) { return getrennt(a, count, b, count); }

// True when no two of the series (elements 0..count each) overlap.
inline bool alleGetrennt(long count, std::initializer_list<const void*> reihen)
{
    for (auto a = reihen.begin(); a != reihen.end(); ++a)
        for (auto b = a + 1; b != reihen.end(); ++b)
            if (!getrennt(*a, *b, count)) return false;
    return true;
}

// True when the outputs overlap neither each other nor any input; inputs may share arrays.
inline bool ausgabenGetrennt(long count, std::initializer_list<const void*> ausgaben,
                             std::initializer_list<const void*> eingaben)
{
    if (!alleGetrennt(count, ausgaben)) return false;
    for (const void* a : ausgaben)
        for (const void* e : eingaben)
            if (!getrennt(a, e, count)) return false;
    return true;
}

template <typename I>
inline void expoChain(const float* source, float* target, I count, float alpha, I start)
{
    if (start > count) return;
    if (alpha == 1.0f) {
        for (I i = start; i <= count; ++i) target[i] = source[i];
        return;
    }
    I c = start;
    while (c <= count && source[c] == 0.0f) ++c;
    if (c > count) c = start;
    target[c] = source[c];
    // The chain carries its value in double and rounds only where it stores a bar: a rounding
    // per bar would put two conversions into the step every next bar waits on.
    double previous = source[c];
    const double a = alpha;
    const double b = 1.0 - a;
    for (I i = c + 1; i <= count; ++i) {
        if (source[i] == 0.0f) {
            target[i] = 0.0f;
            continue;
        }
        previous = a * source[i] + b * previous;
        target[i] = static_cast<float>(previous);
    }
}

// A stored float as it leaves the formula engine: NaN and infinity as +0.
inline float endlichOder0(float x)
{
    uint32_t b;
    std::memcpy(&b, &x, sizeof b);
    b &= (b & 0x7f800000u) == 0x7f800000u ? 0u : ~0u;
    std::memcpy(&x, &b, sizeof b);
    return x;
}

// Two chains of expoChain from bar 1 over the same count side by side (each waits on its own
// step alone, so two take the time of one): each target gets 0 before its first bar with data
// and the values expoChain gives, NaN and infinity stored as 0. Without a second source only
// the first chain runs; outputs that overlap an input or each other run one after the other.
template <typename I>
inline void expoChainPaar(const float* s1, float* t1, float alpha1, const float* s2, float* t2, float alpha2,
                          I count)
{
    const auto einzeln = [count](const float* s, float* t, float alpha) {
        for (I i = 1; i <= count && s[i] == 0.0f; ++i) t[i] = 0.0f;
        expoChain(s, t, count, alpha, I{1});
        for (I i = 1; i <= count; ++i) t[i] = endlichOder0(t[i]);
    };
    if (!s2 || alpha1 == 1.0f || alpha2 == 1.0f || !ausgabenGetrennt(long(count), {t1, t2}, {s1, s2})) {
        einzeln(s1, t1, alpha1);
        if (s2) einzeln(s2, t2, alpha2);
        return;
    }
    if (count < 1) return;
    // Each chain's first bar with data (bar 1 when it has none, as expoChain takes it).
    const auto erster = [count](const float* s, float* t) {
        I c = 1;
        while (c <= count && s[c] == 0.0f) t[c++] = 0.0f;
        if (c > count) c = 1;
        t[c] = endlichOder0(s[c]);
        return c;
    };
    const I c1 = erster(s1, t1), c2 = erster(s2, t2);
    double v1 = s1[c1], v2 = s2[c2];
    const double a1 = alpha1, b1 = 1.0 - a1, a2 = alpha2, b2 = 1.0 - a2;
    const auto schritt = [](const float* s, float* t, double a, double b, double& v, I i) {
        if (s[i] == 0.0f) {
            t[i] = 0.0f;
            return;
        }
        v = a * s[i] + b * v;
        t[i] = endlichOder0(static_cast<float>(v));
    };
    // The chain that starts first runs alone up to the other's start.
    I i = std::min(c1, c2) + 1;
    for (; i <= std::max(c1, c2) && i <= count; ++i) {
        if (c1 < c2) schritt(s1, t1, a1, b1, v1, i);
        else schritt(s2, t2, a2, b2, v2, i);
    }
#if defined(__SSE2__)
    // Four bars a step with data in both: both chains in the two lanes of one vector (the same
    // products and sums in double), the four bars' floats of each stored side by side.
    __m128d v = _mm_set_pd(v2, v1);
    const __m128d a = _mm_set_pd(a2, a1), b = _mm_set_pd(b2, b1);
    const __m128 null = _mm_setzero_ps();
    const __m128i exponent = _mm_set1_epi32(0x7f800000);
    const auto endlich4 = [exponent](__m128 f) {
        const __m128i bits = _mm_castps_si128(f);
        return _mm_castsi128_ps(_mm_andnot_si128(_mm_cmpeq_epi32(_mm_and_si128(bits, exponent), exponent), bits));
    };
    for (; i + 3 <= count; i += 4) {
        const __m128 x1 = _mm_loadu_ps(s1 + i), x2 = _mm_loadu_ps(s2 + i);
        if (_mm_movemask_ps(_mm_or_ps(_mm_cmpeq_ps(x1, null), _mm_cmpeq_ps(x2, null))) != 0) {
            // A bar without data: the four bars one by one.
            double w[2];
            _mm_storeu_pd(w, v);
            for (I k = i; k < i + 4; ++k) {
                schritt(s1, t1, a1, b1, w[0], k);
                schritt(s2, t2, a2, b2, w[1], k);
            }
            v = _mm_loadu_pd(w);
            continue;
        }
        const __m128 lo = _mm_unpacklo_ps(x1, x2), hi = _mm_unpackhi_ps(x1, x2);
        const __m128d q0 = _mm_mul_pd(a, _mm_cvtps_pd(lo)), q1 = _mm_mul_pd(a, _mm_cvtps_pd(_mm_movehl_ps(lo, lo)));
        const __m128d q2 = _mm_mul_pd(a, _mm_cvtps_pd(hi)), q3 = _mm_mul_pd(a, _mm_cvtps_pd(_mm_movehl_ps(hi, hi)));
        const __m128d r0 = v = _mm_add_pd(q0, _mm_mul_pd(b, v));
        const __m128d r1 = v = _mm_add_pd(q1, _mm_mul_pd(b, v));
        const __m128d r2 = v = _mm_add_pd(q2, _mm_mul_pd(b, v));
        const __m128d r3 = v = _mm_add_pd(q3, _mm_mul_pd(b, v));
        const __m128 f01 = _mm_movelh_ps(_mm_cvtpd_ps(r0), _mm_cvtpd_ps(r1));
        const __m128 f23 = _mm_movelh_ps(_mm_cvtpd_ps(r2), _mm_cvtpd_ps(r3));
        _mm_storeu_ps(t1 + i, endlich4(_mm_shuffle_ps(f01, f23, _MM_SHUFFLE(2, 0, 2, 0))));
        _mm_storeu_ps(t2 + i, endlich4(_mm_shuffle_ps(f01, f23, _MM_SHUFFLE(3, 1, 3, 1))));
    }
    double w[2];
    _mm_storeu_pd(w, v);
    v1 = w[0];
    v2 = w[1];
#endif
    for (; i <= count; ++i) {
        schritt(s1, t1, a1, b1, v1, i);
        schritt(s2, t2, a2, b2, v2, i);
    }
}

template <typename I>
inline void weighted(const float* source, float* target, I count, I n)
{
    I last = count;
    while (last >= 1 && source[last] == 0.0f) {
        target[last] = 0.0f;
        --last;
    }
    // A period below 1 has no weights; dividing by the empty weight sum would write NaN.
    if (n < 1 || last < n) return;
    const double divisor = static_cast<double>(n) * (static_cast<double>(n) + 1.0) / 2.0;
    // Downwards, so that a call with target == source only reads bars not yet overwritten.
    for (I i = last; i >= n; --i) {
        double sum = 0.0;
        double weight = static_cast<double>(n);
        for (I j = i; j >= 1 && weight > 0.0; --j) {
            if (source[j] == 0.0f) continue;
            sum += weight * source[j];
            weight -= 1.0;
        }
        target[i] = weight == 0.0 ? static_cast<float>(sum / divisor) : 0.0f;
    }
}

template <typename I>
inline void simple(const float* source, float* target, I count, I n, I start)
{
    if (n < 2) {
        for (I i = start; i <= count; ++i) target[i] = source[i];
        return;
    }
    if (start + n - 2 >= count) return;
    double sum = 0.0;
    I taken = 0;
    I p = start;
    for (; p <= count; ++p) {
        if (source[p] == 0.0f) continue;
        sum += source[p];
        if (++taken == n) break;
    }
    if (taken < n) return;
    target[p] = static_cast<float>(sum / n);
    I oldest = start;  // oldest bar with data inside the window
    while (source[oldest] == 0.0f) ++oldest;
    for (I i = p + 1; i <= count; ++i) {
        if (source[i] == 0.0f) {
            target[i] = 0.0f;
            continue;
        }
        sum += source[i];
        sum -= source[oldest];
        do ++oldest;
        while (source[oldest] == 0.0f);
        target[i] = static_cast<float>(sum / n);
    }
}

inline int firstWithData(const float* source, int from, int to)
{
    for (int i = from; i <= to; ++i)
        if (source[i] != 0.0f) return i;
    return 0;
}

inline void momentum(const float* source, float* result, int32_t count, int32_t n, int32_t mode, int32_t start)
{
    // A period below 1 has no earlier value to compare with.
    if (n < 1 || int64_t{start} + n - 1 >= count) return;
    const int s = firstWithData(source, start, count);
    if (s == 0) return;
    int seen = 0;
    int ref = s;
    for (int i = s; i <= count; ++i) {
        const float x = source[i];
        if (x == 0.0f) {
            result[i] = 0.0f;
            continue;
        }
        if (++seen <= n) continue;
        const double r = source[ref];
        double m;
        if (mode == 0) m = x - r;
        else if (mode == 1) m = (x - r) / r * 100.0;
        else m = x / r * 100.0 - 100.0;
        const float v = static_cast<float>(m);
        result[i] = v == 0.0f ? 0.0001f : v;
        do ++ref;
        while (source[ref] == 0.0f);
    }
}

inline void cci(const float* source, float* result, float* average, int32_t last, int32_t n, int32_t start)
{
    // The average divides by n.
    if (n < 1 || !(int64_t{start} + n - 2 < last && start <= last)) return;
    double sum = 0.0;
    int seen = 0;
    int p = 0;
    for (int i = start; i <= last; ++i) {
        result[i] = 0.0f;
        average[i] = 0.0f;
        if (source[i] == 0.0f) continue;
        sum += source[i];
        if (++seen == n) {
            p = i;
            break;
        }
    }
    if (p == 0) return;
    int oldest = firstWithData(source, start, p);
    for (int i = p; i <= last; ++i) {
        const float x = source[i];
        if (x == 0.0f) {
            average[i] = 0.0f;
            result[i] = 0.0f;
            continue;
        }
        if (i > p) {
            sum += x;
            sum -= source[oldest];
            do ++oldest;
            while (source[oldest] == 0.0f);
        }
        const float a = static_cast<float>(sum / n);
        average[i] = a;
        double md = 0.0;
        int taken = 0;
        for (int j = i; j >= 1 && taken < n; --j) {
            if (source[j] == 0.0f) continue;
            md += std::fabs(static_cast<double>(source[j]) - a);
            ++taken;
        }
        md /= n;
        result[i] = md == 0.0 ? 0.0f : static_cast<float>((x - a) / (0.015 * md));
    }
    for (int i = last; i >= 1 && source[i] == 0.0f; --i) result[i] = 0.0f;
}

// The average of meanextraohne: marked bars (999999) fill a window slot but add nothing.
inline void ohneMarken(const float* source, float* target, int32_t count, int32_t start, int32_t n)
{
    constexpr float kMarked = 999999.0f;
    if (n < 1 || int64_t{start} + n - 2 >= count) return;
    double sum = 0.0;
    int marked = 0;
    int taken = 0;
    int p = start;
    auto enter = [&](float v) {
        if (v == kMarked) ++marked;
        else sum += v;
    };
    auto value = [&]() { return marked >= n ? 0.0f : static_cast<float>(sum / (n - marked)); };
    for (; p <= count; ++p) {
        if (source[p] == 0.0f) continue;
        enter(source[p]);
        if (++taken == n) break;
    }
    if (taken < n) return;
    target[p] = value();
    int oldest = start;
    while (source[oldest] == 0.0f) ++oldest;
    // The marks of a movement series fall at random, so a branch on them would miss at every
    // other bar; there a mark adds 0.0 instead, which leaves the sum as it was (it never becomes
    // -0.0). A series with few marks keeps the branches, which then cost less than the selects.
    auto fenster = [&](auto zufall) {
        for (int i = p + 1; i <= count; ++i) {
            const float neu = source[i];
            if (neu == 0.0f) {
                target[i] = 0.0f;
                continue;
            }
            const float alt = source[oldest];
            if constexpr (decltype(zufall)::value) {
                const bool neuMarke = neu == kMarked, altMarke = alt == kMarked;
                marked += neuMarke;
                sum += waehle(neuMarke, 0.0, double(neu));
                marked -= altMarke;
                sum -= waehle(altMarke, 0.0, double(alt));
            } else {
                enter(neu);
                if (alt == kMarked) --marked;
                else sum -= alt;
            }
            do ++oldest;
            while (source[oldest] == 0.0f);
            target[i] = value();
        }
    };
    int32_t marken = 0;
    for (int i = p + 1; i <= count; ++i) marken += source[i] == kMarked;
    if (marken > (count - p) / 16) fenster(std::true_type{});
    else fenster(std::false_type{});
}

}  // namespace ind_schritt
