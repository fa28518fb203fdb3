#include "libs/indicators/formula_ops.h"
#include "libs/indicators/vector_units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ind_formula {

template <typename Op>
inline void elementwise(const float* a, const float* b, float* result, int32_t count, Op op)
{
    for (int i = 1; i <= count; ++i) result[i] = op(static_cast<double>(a[i]), static_cast<double>(b[i]));
}

inline float truth(bool v) { return v ? -1.0f : 0.0f; }

// Comparisons on the stored floats: widening both sides to double keeps their order and
// equality, so the truth values are the same and the loop runs at full vector width.
template <typename Op>
inline void compare(const float* a, const float* b, float* result, int32_t count, Op op)
{
    for (int i = 1; i <= count; ++i) result[i] = truth(op(a[i], b[i]));
}

// Truncation toward zero; values outside the 64-bit range (and NaN) become the processor's
// "integer indefinite" instead of undefined behaviour.
inline int64_t truncToInt64(float x)
{
#if defined(__x86_64__)
    return _mm_cvttss_si64(_mm_set_ss(x));  // gives the indefinite value by itself
#else
    constexpr float limit = 9223372036854775808.0f;  // 2^63
    if (!(x > -limit && x < limit)) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(x);
#endif
}

// Whether the result row is one of the operands or lies apart from it (bars 1..count).
inline bool getrenntOderGleich(const float* r, const float* q, int32_t count)
{
    return r == q || r + count < q || q + count < r;
}

template <typename Op>
inline void bitwise(const float* a, const float* b, float* result, int32_t count, Op op)
{
    // Blocks whose values all lie below 2^31 in magnitude (truth values mostly) take the 32-bit
    // truncation side by side: a value of that range truncates to the same integer either way,
    // the bits of the 64-bit result are the sign extension of the 32-bit one, and both convert
    // back to the same float. NaN and larger values go the 64-bit way.
    constexpr int kBlock = 16;
    constexpr uint32_t grenze = 0x4f000000u;  // the bits of 2^31; NaN's magnitude bits lie above
    int i = 1;
    if (getrenntOderGleich(result, a, count) && getrenntOderGleich(result, b, count)) {
        for (; i + kBlock - 1 <= count; i += kBlock) {
            uint32_t groesste = 0;
            for (int k = 0; k < kBlock; ++k) {
                uint32_t x, y;
                std::memcpy(&x, a + i + k, 4);
                std::memcpy(&y, b + i + k, 4);
                groesste = std::max(groesste, std::max(x & 0x7fffffffu, y & 0x7fffffffu));
            }
            if (groesste >= grenze) {
                for (int k = 0; k < kBlock; ++k)
                    result[i + k] = static_cast<float>(op(truncToInt64(a[i + k]), truncToInt64(b[i + k])));
                continue;
            }
            for (int k = 0; k < kBlock; ++k)
                result[i + k] = static_cast<float>(op(static_cast<int32_t>(a[i + k]), static_cast<int32_t>(b[i + k])));
        }
    }
    for (; i <= count; ++i)
        result[i] = static_cast<float>(op(truncToInt64(a[i]), truncToInt64(b[i])));
}

// Shifted values keep their raw 4 bytes: rows may carry integer words (e.g. halves of a date).
inline void copyRaw(float* to, const float* from) { std::memcpy(to, from, sizeof(float)); }

// The bar with data just before bar t, or 0 when there is none.
inline int previousWithData(const float* series, int t)
{
    for (int k = t - 1; k >= 1; --k)
        if (series[k] != 0.0f) return k;
    return 0;
}

inline int nextWithData(const float* series, int t, int count)
{
    for (int k = t + 1; k <= count; ++k)
        if (series[k] != 0.0f) return k;
    return count + 1;
}

}  // namespace ind_formula

QVX6_VEKTOR void t_plus_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::elementwise(a, b, result, count, [](double x, double y) { return static_cast<float>(x + y); });
}

void t_plus(const float* a, const float* b, float* result, int16_t count)
{
    t_plus_l(a, b, result, count);
}

QVX6_VEKTOR void t_minus_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::elementwise(a, b, result, count, [](double x, double y) { return static_cast<float>(x - y); });
}

void t_minus(const float* a, const float* b, float* result, int16_t count)
{
    t_minus_l(a, b, result, count);
}

QVX6_VEKTOR void t_mal_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::elementwise(a, b, result, count, [](double x, double y) { return static_cast<float>(x * y); });
}

void t_mal(const float* a, const float* b, float* result, int16_t count)
{
    t_mal_l(a, b, result, count);
}

QVX6_VEKTOR void t_teil_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::elementwise(a, b, result, count,
                             [](double x, double y) { return y == 0.0 ? 0.0f : static_cast<float>(x / y); });
}

void t_teil(const float* a, const float* b, float* result, int16_t count)
{
    t_teil_l(a, b, result, count);
}

QVX6_VEKTOR void t_gleich_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::compare(a, b, result, count, [](float x, float y) { return x == y; });
}

void t_gleich(const float* a, const float* b, float* result, int16_t count)
{
    t_gleich_l(a, b, result, count);
}

QVX6_VEKTOR void t_ungleich_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::compare(a, b, result, count, [](float x, float y) { return x != y; });
}

void t_ungleich(const float* a, const float* b, float* result, int16_t count)
{
    t_ungleich_l(a, b, result, count);
}

QVX6_VEKTOR void t_kleiner_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::compare(a, b, result, count, [](float x, float y) { return x < y; });
}

void t_kleiner(const float* a, const float* b, float* result, int16_t count)
{
    t_kleiner_l(a, b, result, count);
}

QVX6_VEKTOR void t_kleinergleich_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::compare(a, b, result, count, [](float x, float y) { return x <= y; });
}

void t_kleinergleich(const float* a, const float* b, float* result, int16_t count)
{
    t_kleinergleich_l(a, b, result, count);
}

QVX6_VEKTOR void t_groesser_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::compare(a, b, result, count, [](float x, float y) { return x > y; });
}

void t_groesser(const float* a, const float* b, float* result, int16_t count)
{
    t_groesser_l(a, b, result, count);
}

QVX6_VEKTOR void t_groessergleich_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::compare(a, b, result, count, [](float x, float y) { return x >= y; });
}

void t_groessergleich(const float* a, const float* b, float* result, int16_t count)
{
    t_groessergleich_l(a, b, result, count);
}

QVX6_VEKTOR void t_and_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::bitwise(a, b, result, count, [](auto x, auto y) { return x & y; });
}

void t_and(const float* a, const float* b, float* result, int16_t count)
{
    t_and_l(a, b, result, count);
}

QVX6_VEKTOR void t_or_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::bitwise(a, b, result, count, [](auto x, auto y) { return x | y; });
}

void t_or(const float* a, const float* b, float* result, int16_t count)
{
    t_or_l(a, b, result, count);
}

QVX6_VEKTOR void t_xor_l(const float* a, const float* b, float* result, int32_t count)
{
    ind_formula::bitwise(a, b, result, count, [](auto x, auto y) { return x ^ y; });
}

void t_xor(const float* a, const float* b, float* result, int16_t count)
{
    t_xor_l(a, b, result, count);
}

QVX6_VEKTOR void t_crossup_l(const float* a, const float* b, float* result, int32_t count, int32_t hold)
{
    if (count < 1) return;
    result[1] = 0.0f;
    bool above = a[1] > b[1];
    int counter = 0;  // wider than 16 bits so a long quiet stretch cannot wrap into a mark
    for (int i = 2; i <= count; ++i) {
        if (above) {
            // A gap in a (0) is not a fall below b.
            if (a[i] < b[i] && a[i] != 0.0f) above = false;
            --counter;
        } else if (a[i] > b[i] && b[i] != 0.0f) {
            above = true;
            counter = hold;
        } else {
            --counter;
        }
        result[i] = counter >= 1 ? -1.0f : 0.0f;
    }
}

void t_crossup(const float* a, const float* b, float* result, int16_t count, int16_t hold)
{
    t_crossup_l(a, b, result, count, hold);
}

QVX6_VEKTOR void t_crossdown_l(const float* a, const float* b, float* result, int32_t count, int32_t hold)
{
    if (count < 1) return;
    result[1] = 0.0f;
    bool below = a[1] < b[1];
    int counter = 0;
    for (int i = 2; i <= count; ++i) {
        if (below) {
            if (b[i] < a[i] && b[i] != 0.0f) below = false;
            --counter;
        } else if (a[i] < b[i] && a[i] != 0.0f) {
            below = true;
            counter = hold;
        } else {
            --counter;
        }
        result[i] = counter >= 1 ? -1.0f : 0.0f;
    }
}

void t_crossdown(const float* a, const float* b, float* result, int16_t count, int16_t hold)
{
    t_crossdown_l(a, b, result, count, hold);
}

QVX6_VEKTOR void seit_l(const float* source, const float* condition, float* result, int32_t count)
{
    int run = 0;
    for (int i = 1; i <= count; ++i) {
        if (source[i] == 0.0f) {
            result[i] = 0.0f;  // a gap neither extends nor breaks the run
        } else if (condition[i] != 0.0f) {
            ++run;
            result[i] = static_cast<float>(run);
        } else {
            result[i] = 0.0f;
            run = 0;
        }
    }
}

void seit(const float* source, const float* condition, float* result, int16_t count)
{
    seit_l(source, condition, result, count);
}

QVX6_VEKTOR void refcopy_l(const float* reference, const float* source, float* result, int32_t last, int32_t n)
{
    int newest = 0;
    for (int i = last; i >= 1; --i) {
        result[i] = 0.0f;
        if (reference[i] != 0.0f) {
            newest = i;
            break;
        }
    }
    // A negative distance has no bars to look back over.
    if (newest == 0 || n < 0) return;

    int target = newest;
    for (int k = 0; k < n; ++k) {
        target = ind_formula::previousWithData(reference, target);
        if (target == 0) return;
    }
    ind_formula::copyRaw(&result[newest], &source[target]);

    for (int i = newest - 1; i >= 1; --i) {
        if (reference[i] != 0.0f) {
            target = ind_formula::previousWithData(reference, target);
            if (target == 0) return;
        }
        ind_formula::copyRaw(&result[i], &source[target]);
    }
}

void refcopy(const float* reference, const float* source, float* result, int16_t last, int16_t n)
{
    refcopy_l(reference, source, result, last, n);
}

QVX6_VEKTOR void xef_l(const float* source, const float* reference, float* result, int32_t count, int32_t n)
{
    if (n >= 0) {
        if (n >= count) return;
        int seen = 0;    // bars with reference data so far
        int target = 0;  // the bar n bars with data behind the current one
        for (int i = 1; i <= count; ++i) {
            if (reference[i] == 0.0f) {
                if (seen > 0) result[i] = 0.0f;
                continue;
            }
            ++seen;
            if (seen == 1) target = i;
            if (seen <= n) continue;
            if (seen > n + 1) target = ind_formula::nextWithData(reference, target, count);
            ind_formula::copyRaw(&result[i], &source[target]);
        }
        return;
    }

    const int64_t ahead = -static_cast<int64_t>(n);
    if (ahead >= count) return;
    int seen = 0;
    int target = 0;
    for (int i = count; i >= 1; --i) {
        if (reference[i] == 0.0f) {
            result[i] = 0.0f;
            continue;
        }
        ++seen;
        if (seen == 1) target = i;
        if (seen <= ahead) {
            result[i] = 0.0f;
            continue;
        }
        if (seen > ahead + 1) target = ind_formula::previousWithData(reference, target);
        ind_formula::copyRaw(&result[i], &source[target]);
    }
}

void xef(const float* source, const float* reference, float* result, int16_t count, int16_t n)
{
    xef_l(source, reference, result, count, n);
}

QVX6_VEKTOR void linearisiere_l(const float* source, float* result, int32_t count, int32_t gap)
{
    if (count < 1) return;
    if (result != source) std::memmove(&result[1], &source[1], sizeof(float) * static_cast<size_t>(count));

    int i = 1;
    while (i <= count && source[i] == 0.0f) ++i;
    while (i <= count) {
        int l = i;  // the last value before the next run of zeros
        while (l + 1 <= count && source[l + 1] != 0.0f) ++l;
        int r = l + 1;
        while (r <= count && source[r] == 0.0f) ++r;
        if (r > count) return;  // zeros after the last value stay
        if (r - l < gap) {
            const double sl = source[l];
            const double sr = source[r];
            for (int j = l + 1; j < r; ++j)
                result[j] = static_cast<float>(sl + (j - l) * (sr - sl) / (r - l));
        }
        i = r;
    }
}

void linearisiere(const float* source, float* result, int16_t count, int16_t gap)
{
    linearisiere_l(source, result, count, gap);
}
