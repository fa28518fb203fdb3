#include "libs/indicators/qvx6_32.h"
#include "libs/indicators/vector_units.h"
#include "libs/indicators/parabolic.h"
#include "libs/indicators/parabolic_loop.h"
#include "libs/indicators/gap_loops.h"

#include <type_traits>

QVX6_VEKTOR void meanparabolic_l(float* source, float* stop, float* state, int32_t count, int32_t n, float af)
{
    if (!(n < count) || n < 1) return;
    // Overlapping outputs go the bar-by-bar way.
    if (stop == source || state == source || stop == state)
        return ind_schritt::meanparabolic(source, stop, state, count, n, af);
    ind_parabolic::Lauf l{};
    const int p = ind_parabolic::ersterStop(source, stop, state, count, n, af, l);
    if (p == 0) return;
    bool alleKurse = true;
    for (int i = p + 1; alleKurse && i <= count; ++i) alleKurse = source[i] > 0.00001f;
    if (!alleKurse) return ind_parabolic::schritte(source, stop, state, count, af, l, p);
    // A price at every bar: the state stays in registers, each step as in the bar-by-bar loop.
    bool auf = l.aufwaerts;
    float ep = l.ep, a = l.a, prev = l.prev;
    for (int i = p + 1; i <= count; ++i) {
        const float x = source[i];
        const float s = static_cast<float>(double(prev) + double(a) * (double(x) - prev));
        if (auf ? x > ep : x < ep) {
            ep = x;
            a = static_cast<float>(double(a) + af);
        }
        ind_parabolic::umkehrGerade(auf, ep, a, prev, stop, state, i, x, s, af);
    }
}

void meanparabolic(float* source, float* stop, float* state, int16_t count, int16_t n, float af)
{
    meanparabolic_l(source, stop, state, count, n, af);
}

QVX6_VEKTOR void meanparabolic2_l(float* close, float* high, float* low, float* stop, float* state, int32_t count, int32_t n,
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
    ind_parabolic::beginne(l, stop, state, p, close[p] > summe / n, mn, mx, af);
    int i = p + 1;
    // While close and low are above 0.00001 the bar always counts and a low always may replace
    // the close: the state stays in registers, each step as below. Outputs apart from inputs.
    if (ind_schritt::ausgabenGetrennt(count, {stop, state}, {close, high, low})) {
        // One loop per mode, so that the step's target is no test per bar.
        const auto gerade = [&](auto zumExtrem) {
            bool auf = l.aufwaerts;
            float ep = l.ep, a = l.a, prev = l.prev;
            for (; i <= count; ++i) {
                const float c = close[i], h = high[i], tief = low[i];
                if (!(c > 0.00001f && tief > 0.00001f)) break;
                const float x = auf ? (h > c ? h : c) : (tief < c ? tief : c);
                // The new extreme and the acceleration after it; the stop takes the one before.
                const float schneller = ind_parabolic::neuesExtrem(auf, x, ep, a, af);
                const float s = float(double(prev) + double(a) * (double(zumExtrem ? ep : x) - prev));
                a = schneller;
                ind_parabolic::umkehrGerade(auf, ep, a, prev, stop, state, i, x, s, af);
            }
            l.aufwaerts = auf;
            l.ep = ep;
            l.a = a;
            l.prev = prev;
        };
        if (mode == 0) gerade(std::true_type{});
        else gerade(std::false_type{});
    }
    for (; i <= count; ++i) {
        float x = close[i];
        if (l.aufwaerts) {
            if (high[i] > x) x = high[i];
        } else if (low[i] < x && low[i] != 0) {
            x = low[i];
        }
        const bool neu = l.aufwaerts ? x > l.ep : (x < l.ep && x != 0);
        if (neu) l.ep = x;
        if (!(x > 0.00001f)) continue;
        stop[i] = ind_parabolic::naechsterStop(l, mode == 0 ? l.ep : x);
        if (neu) {
            l.a = float(double(l.a) + af);
            if (l.a > 0.2f) l.a = 0.2f;
        }
        state[i] = l.aufwaerts ? 1.0f : -1.0f;
        ind_parabolic::umkehr(l, stop, state, i, x, af);
    }
}

void meanparabolic2(float* close, float* high, float* low, float* stop, float* state, int16_t count, int16_t n, float af, int16_t mode)
{
    meanparabolic2_l(close, high, low, stop, state, count, n, af, mode);
}
