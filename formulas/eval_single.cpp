/*
 * Computes the words that read a single operand row, and supplies the rounding and range helpers
 * that other evaluators call too. FormelEinstellig sends the codes that depend on one value
 * through wertVon bar by bar; codes that need neighbouring bars, dates or the whole row have their
 * own branches. FormelSeit lines up a close row with the run and passes it to the library. The
 * random state outlives a run, so a result of code 14 depends on the calls before it.
 */
#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "formulas/evaluators.h"
#include "formulas/scratch_series.h"

namespace formulas {

int16_t Naechste(float x) { return core::CInt(x); }

int32_t Balken(float x) { return core::CLng(x); }

int16_t Boden(float x)
{
    const double f = std::floor(static_cast<double>(x));
    // The negated test also catches NaN, so the cast below only sees values that fit; -2.5 gives
    // -3.
    if (!(f >= -32768.0 && f <= 32767.0)) core::raiseError(core::err::Ueberlauf);
    return static_cast<int16_t>(f);
}

float Einzel(double x)
{
    if (!std::isfinite(x) || std::fabs(x) > FLT_MAX) return 0.0f;
    return static_cast<float>(x);
}

namespace {

// The formulas' random generator: a 24-bit linear congruence, program-wide.
uint32_t zufallsKeim = 0x50000;

float Zufall(float arg)
{
    if (arg < 0) {
        uint32_t bits;
        std::memcpy(&bits, &arg, 4);
        // A negative argument reseeds from its own bits, the top byte added to the low 24: -1
        // (0xBF800000) gives 0x8000BF, so the same argument restarts the same sequence.
        zufallsKeim = ((bits & 0xFFFFFFu) + (bits >> 24)) & 0xFFFFFFu;
    }
    // An argument of 0 skips the step and repeats the last number. The product may wrap at 32
    // bits, which leaves the low 24 bits kept here unchanged.
    if (arg != 0) zufallsKeim = (zufallsKeim * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    return static_cast<float>(zufallsKeim) / 16777216.0f;
}

float wertVon(int16_t code, float x)
{
    const double d = x;
    switch (code) {
    case 1: return std::fabs(x);
    case 2: return Einzel(std::sin(d));
    case 3: return Einzel(std::cos(d));
    case 4: return x > 0 ? Einzel(std::sqrt(d)) : 0.0f;
    case 5: return Einzel(std::floor(d));
    case 6: return FracWert(x);
    case 7: return x > 0 ? Einzel(std::log(d)) : 0.0f;
    case 8: return x > 0 ? Einzel(std::log(d) / std::log(10.0)) : 0.0f;
    case 9: return Einzel(std::exp(d));
    case 13: return -x;
    case 14: return Zufall(x);
    case 15: {
        const double r = core::RoundHalfEven(d);
        if (!(r >= -2147483648.0 && r <= 2147483647.0)) return 0.0f;
        return static_cast<float>(~static_cast<int32_t>(r));
    }
    case 16: return Einzel(std::tan(d));
    case 17: return Einzel(std::atan(d));
    case 18: return Einzel(std::trunc(d));
    case 19: return x != 0 ? -1.0f : 0.0f;
    default: return 0.0f;
    }
}

// Fills the empty ends with the nearest value before the library call: 0 0 5 0 7 0 becomes 5 5 5 0
// 7 7. This changes x itself. A row without a value before its last bar is left alone.
void glaetten(Lauf& l, float* x, float* r)
{
    const int32_t n = l.n;
    int32_t f = 1;
    while (f <= n && x[f] == 0) ++f;
    if (f >= n) return;
    for (int32_t i = 1; i <= f; ++i) x[i] = x[f];
    if (x[n] == 0) {
        int32_t g = n;
        while (g > 1 && x[g] == 0) --g;
        for (int32_t i = g; i <= n; ++i) x[i] = x[g];
    }
    l.lib.linearisiere(x, r, n, n);
}

}  // namespace

void FormelEinstellig(Lauf& l, int16_t xr, int16_t rr, int16_t code)
{
    l.w.Ausbreiten(xr);
    float* x = l.Z(xr);
    float* r = l.Z(rr);
    const int32_t n = l.n;
    if ((code >= 1 && code <= 9) || (code >= 13 && code <= 19)) {
        for (int32_t i = 1; i <= n; ++i) r[i] = wertVon(code, x[i]);
        return;
    }
    switch (code) {
    case 20: glaetten(l, x, r); break;
    case 21: l.host.SetzeWert(SetzName, x, n); break;
    case 22:
        for (int32_t i = 1; i <= n; ++i) {
            float v = x[i - 1];
            // A gap before the bar falls back to the bar's own value: for 4 0 6, bar 2 gives 0 and
            // bar 3 gives 6.
            if (v == 0) v = x[i];
            r[i] = x[i] == 0 ? 0.0f : v;
        }
        break;
    case 23: {
        double tag = 0;
        float v = 0;
        for (int32_t i = 1; i <= n; ++i) {
            // The floor drops the time of day, so v changes only at the first bar of another day
            // and is held until the next.
            const double d = std::floor(l.host.BarDatum(l.aufruf.fenster, i + l.aufruf.erster - 1));
            if (d != tag) {
                tag = d;
                v = x[i];
            }
            r[i] = v;
        }
        break;
    }
    default: break;
    }
}

void FormelSeit(Lauf& l, int16_t xr, int16_t rr, int16_t code)
{
    l.w.Ausbreiten(xr);
    if (code != 1) return;
    // The close of the run's bars, bounded by what block A holds.
    Hilfsreihen hilf(l.n + 2);
    float* schluss = hilf.neu();
    if (const float* c = l.aufruf.A.Zeile(1)) {
        const int64_t ab = l.aufruf.erster;
        for (int32_t i = 1; i <= l.n && ab + i - 1 < l.aufruf.A.laenge; ++i) schluss[i] = c[ab + i - 1];
    }
    l.lib.seit(schluss, l.Z(xr), l.Z(rr), l.n);
}

}  // namespace formulas
