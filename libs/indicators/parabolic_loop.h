// The parabolic stop's running state and its bar-by-bar loop, which tests every bar for a price;
// the library's straight loop on series with a price at every bar gives the same bytes.
// Internal to the library.
#pragma once
#include <cstdint>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace ind_parabolic {
struct Lauf {
    bool aufwaerts;
    float ep;    // extreme point of the running trend
    float a;     // acceleration
    float prev;  // previous stop
};

// The first stop at bar p, the state 0 before it.
inline void beginne(Lauf& l, float* stop, float* state, int p, bool aufwaerts, float mn, float mx, float af)
{
    l.aufwaerts = aufwaerts;
    float start = aufwaerts ? mn : mx;
    l.ep = aufwaerts ? mx : mn;
    for (int i = 1; i <= p; ++i) state[i] = 0;
    if (start < -1) start = 0;
    stop[p] = start;
    l.prev = start;
    l.a = af;
}

// Reversal test on the stop just computed at bar i; a reversal bar carries the old extreme.
inline void umkehr(Lauf& l, float* stop, float* state, int i, float x, float af)
{
    const float berechnet = stop[i];
    if (l.aufwaerts ? x <= berechnet : berechnet <= x) {
        state[i] = l.aufwaerts ? -2.0f : 2.0f;
        l.aufwaerts = !l.aufwaerts;
        l.a = af;
        stop[i] = l.ep;
        l.prev = l.ep;
        l.ep = berechnet;
    } else {
        l.prev = berechnet;
    }
}

// The reversal test of a straight loop whose state stays in registers, the steps as in umkehr:
// s is the stop just computed at bar i, x the price it is tested against.
inline void umkehrGerade(bool& auf, float& ep, float& a, float& prev, float* stop, float* state, int i, float x,
                         float s, float af)
{
    float st = auf ? 1.0f : -1.0f;
    if (auf ? x <= s : s <= x) {
        st = auf ? -2.0f : 2.0f;
        auf = !auf;
        a = af;
        stop[i] = ep;
        prev = ep;
        ep = s;
    } else {
        stop[i] = s;
        prev = s;
    }
    state[i] = st;
}

// A new extreme comes at random, and a jump there would miss: with x the bar's price for the
// trend, ep becomes x where x goes beyond it, and the acceleration after the bar is returned
// (af more, at most 0.2, where x went beyond ep). The choices stay in the vector registers, as
// the selects on bits would move the floats to integer registers and back in the chain of ep.
inline float neuesExtrem(bool aufwaerts, float x, float& ep, float a, float af)
{
#if defined(__x86_64__)
    const __m128 xv = _mm_set_ss(x), ev = _mm_set_ss(ep), av = _mm_set_ss(a);
    const __m128 neu = aufwaerts ? _mm_cmplt_ss(ev, xv) : _mm_cmplt_ss(xv, ev);
    // x > ep ? x : ep and x < ep ? x : ep; 0.2 < s ? 0.2 : s. A float sum is the double sum rounded.
    ep = _mm_cvtss_f32(aufwaerts ? _mm_max_ss(xv, ev) : _mm_min_ss(xv, ev));
    const __m128 schneller = _mm_min_ss(_mm_set_ss(0.2f), _mm_add_ss(av, _mm_set_ss(af)));
    return _mm_cvtss_f32(_mm_or_ps(_mm_and_ps(neu, schneller), _mm_andnot_ps(neu, av)));
#else
    const bool neu = aufwaerts ? x > ep : x < ep;
    if (neu) ep = x;
    float schneller = float(double(a) + af);
    schneller = schneller > 0.2f ? 0.2f : schneller;
    return neu ? schneller : a;
#endif
}

inline float naechsterStop(const Lauf& l, float ziel)
{
    return float(double(l.prev) + double(l.a) * (double(ziel) - l.prev));
}
}  // namespace ind_parabolic

namespace ind_parabolic {

// The first n bars with a price give the first stop at bar p (returned; 0 = none): their
// stops 0, the state 0 up to p, the start of the run in l.
inline int ersterStop(const float* source, float* stop, float* state, int32_t count, int32_t n, float af, Lauf& l)
{
    double summe = 0;
    float mx = -999999.0f, mn = 999999.0f;
    int gefunden = 0, p = 0;
    for (int i = 1; i <= count && gefunden < n; ++i) {
        stop[i] = 0;
        const float x = source[i];
        if (!(x > 0)) continue;
        summe += x;
        if (x > mx) mx = x;
        if (x < mn) mn = x;
        if (++gefunden == n) p = i;
    }
    if (p != 0) beginne(l, stop, state, p, source[p] > summe / n, mn, mx, af);
    return p;
}

// The bars after p one by one; a bar without a price keeps its stop and state.
inline void schritte(const float* source, float* stop, float* state, int32_t count, float af, Lauf& l, int p)
{
    for (int i = p + 1; i <= count; ++i) {
        const float x = source[i];
        if (!(x > 0.00001f)) continue;
        stop[i] = naechsterStop(l, x);
        state[i] = l.aufwaerts ? 1.0f : -1.0f;
        if (l.aufwaerts ? x > l.ep : x < l.ep) {
            l.ep = x;
            l.a = float(double(l.a) + af);
        }
        umkehr(l, stop, state, i, x, af);
    }
}

}  // namespace ind_parabolic

namespace ind_schritt {

inline void meanparabolic(float* source, float* stop, float* state, int32_t count, int32_t n, float af)
{
    if (!(n < count) || n < 1) return;
    ind_parabolic::Lauf l{};
    const int p = ind_parabolic::ersterStop(source, stop, state, count, n, af, l);
    if (p != 0) ind_parabolic::schritte(source, stop, state, count, af, l, p);
}

}  // namespace ind_schritt
