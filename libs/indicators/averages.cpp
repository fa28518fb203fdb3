#include "libs/indicators/averages.h"
#include "libs/indicators/vector_units.h"

#include "libs/indicators/gap_loops.h"

#include <cstdint>
#include <cstring>

namespace ind_avg {

using ind_schritt::ohneLuecke;

template <typename I>
void weighted(const float* source, float* target, I count, I n)
{
    if (n < 1 || count < n || source[count] == 0.0f || !ohneLuecke(source, I{1}, count))
        return ind_schritt::weighted(source, target, count, n);
    const double divisor = static_cast<double>(n) * (static_cast<double>(n) + 1.0) / 2.0;
    if (ind_schritt::getrennt(target, source, long(count))) {
        // Separate arrays: a block of bars at a time, adding term k of every bar's sum before
        // term k + 1. Each bar still adds its terms in the same order, but the bars of a block
        // are independent, so the adds run side by side in vector registers.
        constexpr I kBlock = 256;
        double summe[kBlock];
        // Sixteen bars at a time keep their sums in registers (four vectors of four bars).
        using V4d = double __attribute__((vector_size(32)));
        // Four bars from x, as floats or as the doubles they were taken into (an out-parameter:
        // a vector return would change the ABI of the baseline build).
        const auto lade = [](const auto* x, V4d& v) {
            if constexpr (sizeof(*x) == 4) {
                // Built from the four floats: one conversion from memory, where GCC 12 turns a
                // conversion of a loaded float vector into two halves put together.
                v = V4d{x[0], x[1], x[2], x[3]};
            } else {
                std::memcpy(&v, x, 32);
            }
        };
        // The sums of sixteen bars, the first of them at bars[0]; term k reads bars - k.
        const auto gruppe = [&](const auto* bars, I b) {
            V4d g0 = {}, g1 = {}, g2 = {}, g3 = {};
            double weight = static_cast<double>(n);
            for (I k = 0; k < n; ++k) {
                const auto* x = bars - k;
                V4d v0, v1, v2, v3;
                lade(x, v0);
                lade(x + 4, v1);
                lade(x + 8, v2);
                lade(x + 12, v3);
                g0 += weight * v0;
                g1 += weight * v1;
                g2 += weight * v2;
                g3 += weight * v3;
                weight -= 1.0;
            }
            std::memcpy(summe + b, &g0, 32);
            std::memcpy(summe + b + 4, &g1, 32);
            std::memcpy(summe + b + 8, &g2, 32);
            std::memcpy(summe + b + 12, &g3, 32);
        };
        // Windows up to kLang bars take a block's values into double once (each is read n
        // times).
        constexpr I kLang = 256;
        double xd[kBlock + kLang];
        for (I anfang = n; anfang <= count; anfang += kBlock) {
            const I laenge = count - anfang + 1 < kBlock ? count - anfang + 1 : kBlock;
            I b = 0;
            if (n <= kLang && laenge >= 16) {
                // xd[t] is bar anfang - n + 1 + t.
                const float* x0 = source + anfang - n + 1;
                for (I t = 0; t < laenge + n - 1; ++t) xd[t] = x0[t];
                for (; b + 16 <= laenge; b += 16) gruppe(xd + (n - 1) + b, b);
            }
            for (; b + 16 <= laenge; b += 16) gruppe(source + anfang + b, b);
            if (b < laenge) {
                for (I u = b; u < laenge; ++u) summe[u] = 0.0;
                double weight = static_cast<double>(n);
                for (I k = 0; k < n; ++k) {
                    const float* bars = source + anfang - k;
                    for (I u = b; u < laenge; ++u) summe[u] += weight * bars[u];
                    weight -= 1.0;
                }
            }
            for (I u = 0; u < laenge; ++u) target[anfang + u] = static_cast<float>(summe[u] / divisor);
        }
        return;
    }
    // Downwards, as the bar-by-bar loop, so that target == source still reads unwritten bars.
    for (I i = count; i >= n; --i) {
        double sum = 0.0;
        double weight = static_cast<double>(n);
        for (I j = i; j > i - n; --j) {
            sum += weight * source[j];
            weight -= 1.0;
        }
        target[i] = static_cast<float>(sum / divisor);
    }
}

template <typename I>
void simple(const float* source, float* target, I count, I n, I start)
{
    // The bar-by-bar loop tests bars again after writing; an output over its input takes it.
    if (n < 2 || start < 1 || start + n - 2 >= count || !ind_schritt::getrennt(target, source, long(count)))
        return ind_schritt::simple(source, target, count, n, start);
    // Block by block in order, each block's windows side by side where they have no gap.
    ind_schritt::Schnitt m(source, target, int32_t(n));
    for (I von = start; von <= count; von += ind_schritt::Schnitt::kBlock)
        m.weiter(int32_t(von), int32_t(std::min<I>(count, von + ind_schritt::Schnitt::kBlock - 1)));
}

}  // namespace ind_avg

void meanexpo(const float* source, float* target, int16_t count, float alpha, int16_t start)
{
    meanexpo_l(source, target, count, alpha, start);
}

QVX6_VEKTOR void meanexpo_l(const float* source, float* target, int32_t count, float alpha, int32_t start)
{
    // The bar-by-bar chain at full speed: the chain's own step is what every bar waits on, the
    // test for a bar without data runs beside it.
    ind_schritt::expoChain<int64_t>(source, target, count, alpha, start);
}

QVX6_VEKTOR void meanexpo2_l(const float* source1, float* target1, float alpha1, const float* source2,
                             float* target2, float alpha2, int32_t count)
{
    ind_schritt::expoChainPaar<int64_t>(source1, target1, alpha1, source2, target2, alpha2, count);
}

void meanarithmetisch(const float* source, float* target, int16_t count, int16_t n, int32_t unused)
{
    meanarithmetisch_l(source, target, count, n, unused);
}

QVX6_VEKTOR void meanarithmetisch_l(const float* source, float* target, int32_t count, int32_t n, int32_t)
{
    ind_avg::weighted<int64_t>(source, target, count, n);
}

void meanextra(const float* source, float* target, int16_t count, int16_t n, int16_t start)
{
    meanextra_l(source, target, count, n, start);
}

QVX6_VEKTOR void meanextra_l(const float* source, float* target, int32_t count, int32_t n, int32_t start)
{
    ind_avg::simple<int64_t>(source, target, count, n, start);
}

QVX6_VEKTOR void vtmov_l(const float* price, const float* volume, float* target, int32_t n, int32_t start, int32_t last)
{
    // A period below 1 would take bars after i out of the window (reads past last).
    if (n < 1 || int64_t{start} + n - 1 > last) return;
    double weights = 0.0;
    double values = 0.0;
    auto weightOf = [&](int i) { return volume[i] < 500.0f ? static_cast<double>(volume[i]) : 500.0; };
    auto has = [&](int i) { return price[i] != 0.0f && volume[i] != 0.0f; };
    for (int i = start; i <= start + n - 1; ++i) {
        target[i] = 0.0f;
        if (!has(i)) continue;
        weights += weightOf(i);
        values += static_cast<double>(price[i]) * weightOf(i);
    }
    // A price and a volume at every bar, outputs apart from inputs: the same sums in the same
    // order without a test per bar, the cap taken as a select (a volume around 500 would
    // mislead a jump at random).
    if (start >= 1 && ind_schritt::getrennt(target, price, last) && ind_schritt::getrennt(target, volume, last) &&
        ind_schritt::ohneLuecke(price, int{start}, int{last}) && ind_schritt::ohneLuecke(volume, int{start}, int{last})) {
        const auto gewicht = [volume](int i) {
            const float v = volume[i], cap = 500.0f;
            uint32_t bv, bc;
            std::memcpy(&bv, &v, 4);
            std::memcpy(&bc, &cap, 4);
            const uint32_t unter = 0u - static_cast<uint32_t>(v < cap);
            const uint32_t b = (bv & unter) | (bc & ~unter);
            float w;
            std::memcpy(&w, &b, 4);
            return static_cast<double>(w);
        };
        for (int i = start + n; i <= last; ++i) {
            const double wi = gewicht(i), wl = gewicht(i - n);
            weights += wi;
            values += static_cast<double>(price[i]) * wi;
            weights -= wl;
            values -= static_cast<double>(price[i - n]) * wl;
            if (weights > 0.0) target[i] = static_cast<float>(values / weights);
        }
        return;
    }
    for (int i = start + n; i <= last; ++i) {
        if (has(i)) {
            weights += weightOf(i);
            values += static_cast<double>(price[i]) * weightOf(i);
        }
        const int leaving = i - n;
        if (has(leaving)) {
            weights -= weightOf(leaving);
            values -= static_cast<double>(price[leaving]) * weightOf(leaving);
        }
        if (!has(i)) target[i] = 0.0f;
        else if (weights > 0.0) target[i] = static_cast<float>(values / weights);
    }
}

void vtmov(const float* price, const float* volume, float* target, int16_t n, int16_t start, int16_t last)
{
    vtmov_l(price, volume, target, n, start, last);
}

void meanlang(const float* source, float* target, int16_t count, int16_t k)
{
    if (k < 1) return;
    int b = 1;
    int first = 1;
    // Where the first bar of every block before count has data, those bars are the blocks;
    // otherwise the blocks are searched one by one below, from the first.
    if (count >= 2 && ind_schritt::getrennt(target, source, long(count))) {
        const int bloecke = (count - 2 + k) / k;
        uint32_t luecke = 0;
        for (int j = 0; j < bloecke; ++j) {
            const float x = source[j * k + 1];
            target[j + 1] = x;
            uint32_t u;
            std::memcpy(&u, &x, 4);
            luecke |= (u & 0x7fffffffu) == 0;
        }
        if (luecke == 0) {
            b = bloecke + 1;
            first = bloecke * k + 1;
        }
    }
    for (;; ++b, first += k) {
        float value = 0.0f;
        for (int i = first; i <= first + k - 1 && i <= count; ++i) {
            if (source[i] != 0.0f) {
                value = source[i];
                break;
            }
        }
        target[b] = value;
        if (first >= count) break;
    }
}

void meanextraohne(const float* source, float* target, int32_t count, int32_t start, int32_t n)
{
    ind_schritt::ohneMarken(source, target, count, start, n);
}
