#include "libs/indicators/qvx6_32.h"
#include "libs/indicators/vector_units.h"
#include "libs/indicators/gap_loops.h"

#include <cmath>
#include <cstring>

namespace ind_copies {
// Float-to-integer truncation toward zero; values outside 32 bits saturate instead of being
// undefined, NaN gives 0.
inline int32_t Trunc32(double v)
{
    // Branch-free clamp so the plot loops stay vectorisable.
    v = v == v ? v : 0.0;
    v = v < -2147483648.0 ? -2147483648.0 : v;
    v = v > 2147483647.0 ? 2147483647.0 : v;
    return static_cast<int32_t>(v);
}

// True when v truncates to a 32-bit integer without saturating (false for NaN).
inline bool InInt32(double v)
{
    return std::fabs(v) < 2147483648.0;
}
}  // namespace ind_copies

void kcopy(const float* source, float* target, int16_t count)
{
    if (!source || !target) return;
    // Apart arrays as one block; otherwise element by element through raw bits, so an
    // overlapping target sees values already copied.
    if (count > 0 && ind_schritt::getrennt(source, target, count)) {
        std::memcpy(target + 1, source + 1, static_cast<size_t>(count) * sizeof(float));
        return;
    }
    for (int i = 1; i <= count; ++i) std::memcpy(&target[i], &source[i], sizeof(float));
}

QVX6_VEKTOR void kcopy2_l(const float* source, float* target, int32_t count)
{
    if (!source || !target || count <= 0) return;
    std::memmove(target + 1, source + 1, static_cast<size_t>(count) * sizeof(float));
}

void kcopy2(const float* source, float* target, int16_t count)
{
    kcopy2_l(source, target, count);
}

QVX6_VEKTOR void vcopy_l(float* target, float value, int32_t count)
{
    if (!target) return;
    for (int i = 1; i <= count; ++i) std::memcpy(&target[i], &value, sizeof(float));
}

void vcopy(float* target, float value, int16_t count)
{
    vcopy_l(target, value, count);
}

void mov(const void* source, void* target, int16_t bytes)
{
    if (!source || !target || bytes <= 0) return;
    std::memmove(target, source, static_cast<size_t>(bytes));
}

void mov2(const void* source, void* target, int16_t bytes)
{
    mov(source, target, bytes);
}

void movl(const void* source, void* target, int32_t bytes)
{
    if (!source || !target || bytes <= 0) return;
    std::memmove(target, source, static_cast<size_t>(bytes));
}

int16_t cvi(const void* buffer)
{
    int16_t v = 0;
    if (buffer) std::memcpy(&v, buffer, sizeof v);
    return v;
}

int32_t cvl(const void* buffer)
{
    int32_t v = 0;
    if (buffer) std::memcpy(&v, buffer, sizeof v);
    return v;
}

float cvs(const void* buffer)
{
    float v = 0;
    if (buffer) std::memcpy(&v, buffer, sizeof v);
    return v;
}

void mki(void* buffer, int16_t value)
{
    if (buffer) std::memcpy(buffer, &value, sizeof value);
}

void mkl(void* buffer, int32_t value)
{
    if (buffer) std::memcpy(buffer, &value, sizeof value);
}

void mks(void* buffer, float value)
{
    if (buffer) std::memcpy(buffer, &value, sizeof value);
}

void dbltosingle(const void* value8, float* low, float* high)
{
    if (!value8 || !low || !high) return;
    const auto* b = static_cast<const unsigned char*>(value8);
    std::memcpy(low, b, 4);
    std::memcpy(high, b + 4, 4);
}

void singletodbl(void* value8, const float* low, const float* high)
{
    if (!value8 || !low || !high) return;
    auto* b = static_cast<unsigned char*>(value8);
    std::memcpy(b, low, 4);
    std::memcpy(b + 4, high, 4);
}

void singletoint(const float* source, int16_t count, float ymin, float ymax, float xmin, float xmax, int32_t* points)
{
    if (!source || !points || count <= 0) return;
    const double dx = static_cast<double>(xmax) - xmin;
    const double dy = static_cast<double>(ymax) - ymin;
    if (dx == 0.0 || dy == 0.0) return;
    const auto x = [&](int i) { return (i - static_cast<double>(xmin)) * 30000.0 / dx; };
    const auto y = [&](float v) { return 30000.0 - (static_cast<double>(v) - ymin) * 30000.0 / dy; };
    // Every step of x and y is rounded monotonically, so the points of the first and last bar
    // and of the lowest and highest value bound all others: inside the 32-bit range there (nearly
    // always) no point needs a clamp. The arrays are apart, so the bars are independent.
    if (ind_schritt::getrennt(points, 2 * long(count) + 1, source, count)) {
        float lo = source[1], hi = source[1];
        int32_t nan = 0;
#pragma omp simd reduction(min : lo) reduction(max : hi) reduction(| : nan)
        for (int i = 1; i <= count; ++i) {
            const float v = source[i];
            lo = v < lo ? v : lo;
            hi = v > hi ? v : hi;
            nan |= v != v;
        }
        using ind_copies::InInt32;
        if (nan == 0 && InInt32(x(1)) && InInt32(x(count)) && InInt32(y(lo)) && InInt32(y(hi))) {
#pragma omp simd
            for (int i = 1; i <= count; ++i) {
                points[2 * i] = static_cast<int32_t>(x(i));
                points[2 * i + 1] = static_cast<int32_t>(y(source[i]));
            }
            return;
        }
    }
    for (int i = 1; i <= count; ++i) {
        points[2 * i] = ind_copies::Trunc32(x(i));
        points[2 * i + 1] = ind_copies::Trunc32(y(source[i]));
    }
}

void singletoint2(const float* source, int16_t count, int16_t xfactor, int16_t yfactor, int32_t* points)
{
    if (!source || !points || count <= 0) return;
    if (ind_schritt::getrennt(points, 2 * long(count) + 1, source, count)) {
        // Below a float no larger than 2^31 / |yfactor| every product (exact in double) lies
        // inside the 32-bit range and needs no clamp. The loop converts each value clamped to
        // the float just under that bound, so no conversion leaves the range; when a value had
        // to be clamped (or was NaN) all points are written again with the saturating clamp.
        const double grenzeGenau = 2147483648.0 / std::abs(int{yfactor});
        float grenze = static_cast<float>(grenzeGenau);
        if (double(grenze) > grenzeGenau) grenze = std::nextafter(grenze, 0.0f);
        const float oben = std::nextafter(grenze, 0.0f), unten = -oben;
        int32_t geklemmt = 0;
        int32_t x = xfactor;  // i * xfactor, at most 32767 * 32767
#pragma GCC ivdep
        for (int i = 1; i <= count; ++i) {
            const float v = source[i];
            float w = v > unten ? v : unten;
            w = w < oben ? w : oben;
            geklemmt |= w != v ? -1 : 0;
            points[2 * i] = x;
            points[2 * i + 1] = static_cast<int32_t>(static_cast<double>(yfactor) * w);
            x += xfactor;
        }
        if (geklemmt == 0) return;
    }
    for (int i = 1; i <= count; ++i) {
        points[2 * i] = static_cast<int32_t>(i) * xfactor;
        points[2 * i + 1] = ind_copies::Trunc32(static_cast<double>(yfactor) * source[i]);
    }
}

void max_s(float a, float b, float* result)
{
    if (result) *result = a > b ? a : b;
}

void min_s(float a, float b, float* result)
{
    if (result) *result = a < b ? a : b;
}

void max_i(int16_t a, int16_t b, int16_t* result)
{
    if (result) *result = a > b ? a : b;
}

void min_i(int16_t a, int16_t b, int16_t* result)
{
    if (result) *result = a < b ? a : b;
}

void mima(const float* source, int16_t first, int16_t last, float* minimum, float* maximum)
{
    if (!minimum || !maximum) return;
    float lo = 999999.0f;
    float hi = -999999.0f;
    bool found = false;
    const int von = first < 0 ? 0 : first;
    const int bis = last < 0 ? 0 : last;
    if (source) {
        for (int i = von; i <= bis; ++i) {
            const float v = source[i];
            if (v == 0.0f) continue;
            found = true;
            if (v > hi) hi = v;
            if (v < lo) lo = v;
        }
    }
    *minimum = found ? lo : 0.0f;
    *maximum = found ? hi : 0.0f;
}

void checkhilo(const float* close, float* high, float* low, float* other, int16_t count)
{
    if (!close || !high || !low || !other) return;
    for (int i = 1; i <= count; ++i) {
        if (high[i] == 0.0f) high[i] = close[i];
        if (low[i] == 0.0f) low[i] = close[i];
        if (other[i] == 0.0f) other[i] = close[i];
    }
}
