#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/runtime/number_text.h"
#include "formulas/evaluators.h"

namespace formulas {

namespace {

// A to a 32-bit integer to the nearest, halves to even; false outside the range (that bar
// gives 0).
bool ganz32(float x, int32_t& v)
{
    const double r = core::RoundHalfEven(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
    v = static_cast<int32_t>(r);
    return true;
}

}  // namespace

float* Lauf::Ergebnis(int16_t r, const float* a, const float* b, const float* c)
{
    auto getrennt = [&](const float* q) {
        if (!q) return true;
        const auto x = reinterpret_cast<std::uintptr_t>(q), z = reinterpret_cast<std::uintptr_t>(ziel);
        const std::uintptr_t laenge = sizeof(float) * (static_cast<std::uintptr_t>(n) + 2);
        return x + laenge <= z || z + laenge <= x;
    };
    if (ziel && getrennt(a) && getrennt(b) && getrennt(c)) {
        imZiel = true;
        return ziel;
    }
    return w.Ueberschreiben(r);
}

namespace {

// A library operator with one constant operand: the constant comes from a short block of its
// value, so that its row is not spread over every bar; per bar the same call as on the row.
void MitKonstante(Lauf& l, Kursfeldaufruf::Op op, int16_t ar, int16_t br, int16_t rr)
{
    constexpr int32_t kBlock = 1024;
    thread_local std::vector<float> block(kBlock + 1);
    const bool links = l.Konstante(ar);
    std::fill(block.begin() + 1, block.end(), l.w.Element0(links ? ar : br));
    const float* reihe = l.w.Lesen(links ? br : ar);
    float* r = l.Ergebnis(rr, reihe);
    for (int32_t ab = 0; ab < l.n; ab += kBlock) {
        const int32_t k = std::min(kBlock, l.n - ab);
        if (links) l.lib.t_op(op, block.data(), reihe + ab, r + ab, k);
        else l.lib.t_op(op, reihe + ab, block.data(), r + ab, k);
    }
}

}  // namespace

void FormelOperator(Lauf& l, int16_t ar, int16_t br, int16_t rr, int16_t code)
{
    using Op = Kursfeldaufruf::Op;
    static constexpr Op bibliothek[] = {Op::plus, Op::minus, Op::mal, Op::teil};
    static constexpr Op logisch[] = {Op::und, Op::oder, Op::xoder, Op::gleich, Op::groesser, Op::kleiner,
                                     Op::ungleich, Op::groessergleich, Op::kleinergleich};
    if (l.Konstante(ar) != l.Konstante(br)) {
        if (code >= 1 && code <= 4) return MitKonstante(l, bibliothek[code - 1], ar, br, rr);
        if (code >= 7 && code <= 15) return MitKonstante(l, logisch[code - 7], ar, br, rr);
    }
    l.w.Ausbreiten(ar);
    l.w.Ausbreiten(br);
    // DUMP reads element 0 of its operands.
    const float* a = code == 22 ? l.Z(ar) : l.w.Lesen(ar);
    const float* b = code == 22 ? l.Z(br) : l.w.Lesen(br);
    // These codes write every bar, so their row is not cleared first.
    const bool jederBalken = (code >= 1 && code <= 17) || code == 19;
    const bool bibliothekOp = (code >= 1 && code <= 4) || (code >= 7 && code <= 15);
    float* r = bibliothekOp ? l.Ergebnis(rr, a, b) : jederBalken ? l.w.Ueberschreiben(rr) : l.Z(rr);
    const int32_t n = l.n;
    if (code >= 1 && code <= 4) return l.lib.t_op(bibliothek[code - 1], a, b, r, n);
    if (code >= 7 && code <= 15) return l.lib.t_op(logisch[code - 7], a, b, r, n);
    switch (code) {
    case 5:
    case 16:
        for (int32_t i = 1; i <= n; ++i) r[i] = b[i] > a[i] ? b[i] : a[i];
        break;
    case 6:
        for (int32_t i = 1; i <= n; ++i) r[i] = (b[i] != 0 && (b[i] < a[i] || a[i] == 0)) ? b[i] : a[i];
        break;
    case 17:
        for (int32_t i = 1; i <= n; ++i) r[i] = (a[i] == 0 || (b[i] != 0 && b[i] < a[i])) ? b[i] : a[i];
        break;
    case 18:
    case 20:
    case 21:
        for (int32_t i = 1; i <= n; ++i) {
            int32_t x, y;
            if (!ganz32(a[i], x) || !ganz32(b[i], y)) continue;
            if (code == 18) {
                if (y == 0) continue;
                r[i] = static_cast<float>(y == -1 ? 0 : x % y);
            } else {
                r[i] = static_cast<float>(code == 20 ? ~(x ^ y) : (~x | y));
            }
        }
        break;
    case 19:
        for (int32_t i = 1; i <= n; ++i) r[i] = Einzel(std::pow(static_cast<double>(a[i]), static_cast<double>(b[i])));
        break;
    case 22: {
        // The tester converts to 32 bits; the cell indexes are capped at 10 and 18 either way.
        const double da = core::RoundHalfEven(a[0]), db = core::RoundHalfEven(b[0]);
        const double grenze = l.Breit() ? 2147483647.0 : 32767.0;
        if (std::fabs(da) > grenze || std::fabs(db) > grenze) break;
        const float wert = l.host.Bereich(static_cast<int>(std::min(10.0, da)), static_cast<int>(std::min(18.0, db)));
        std::fill(r + 1, r + 1 + n, wert);
        break;
    }
    default: break;
    }
}

void FormelWenn(Lauf& l, int16_t cr, int16_t tr, int16_t er, int16_t rr, int16_t code)
{
    l.w.Ausbreiten(cr);
    l.w.Ausbreiten(tr);
    l.w.Ausbreiten(er);
    if (code != 1) return;
    const float* c = l.w.Lesen(cr);
    const float* t = l.w.Lesen(tr);
    const float* e = l.w.Lesen(er);
    float* r = l.Ergebnis(rr, c, t, e);
    for (int32_t i = 1; i <= l.n; ++i) r[i] = c[i] != 0 ? t[i] : e[i];
}

}  // namespace formulas
