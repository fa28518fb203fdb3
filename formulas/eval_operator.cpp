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

using Op = Kursfeldaufruf::Op;

// The library operator of codes 1..4 and 7..15.
Op BibliothekOp(int16_t code)
{
    static constexpr Op bibliothek[] = {Op::plus, Op::minus, Op::mal, Op::teil};
    static constexpr Op logisch[] = {Op::und, Op::oder, Op::xoder, Op::gleich, Op::groesser, Op::kleiner,
                                     Op::ungleich, Op::groessergleich, Op::kleinergleich};
    return code <= 4 ? bibliothek[code - 1] : logisch[code - 7];
}

// x / c is x * (1 / c) to the last bit where 1 / c is exact (c a power of two whose reciprocal
// is a float): both are x / c rounded once. A product costs a fraction of a division.
Op Guenstiger(Op op, Glied& rechts)
{
    if (op != Op::teil || rechts.reihe) return op;
    int exponent = 0;
    const float kehrwert = 1.0f / rechts.wert;
    if (std::fabs(std::frexp(rechts.wert, &exponent)) != 0.5f || !std::isfinite(kehrwert)) return op;
    rechts.wert = kehrwert;
    return Op::mal;
}

// Operators run a block of bars at a time; a constant operand comes from a short row of its
// value, so that its row is not spread over every bar, and per bar it is the same call.
constexpr int32_t kBlock = 1024;

class Quelle {
public:
    Quelle(const Glied& g, std::vector<float>& block) : reihe_(g.reihe), block_(block.data())
    {
        if (!reihe_) std::fill(block.begin() + 1, block.end(), g.wert);
    }
    // The row from bar ab + 1 on.
    const float* ab(int32_t ab) const { return reihe_ ? reihe_ + ab : block_; }
    const float* reihe() const { return reihe_; }

private:
    const float* reihe_;
    const float* block_;
};

std::vector<float>& Block(int i)
{
    thread_local std::vector<float> bloecke[4] = {std::vector<float>(kBlock + 1), std::vector<float>(kBlock + 1),
                                                  std::vector<float>(kBlock + 1), std::vector<float>(kBlock + 1)};
    return bloecke[i];
}

// A library operator with one constant operand.
void MitKonstante(Lauf& l, int16_t code, int16_t ar, int16_t br, int16_t rr)
{
    Glied a = GliedAus(l, ar), b = GliedAus(l, br);
    const Op op = Guenstiger(BibliothekOp(code), b);
    const Quelle qa(a, Block(0)), qb(b, Block(1));
    float* r = l.Ergebnis(rr, qa.reihe(), qb.reihe());
    for (int32_t ab = 0; ab < l.n; ab += kBlock)
        l.lib.t_op(op, qa.ab(ab), qb.ab(ab), r + ab, std::min(kBlock, l.n - ab));
}

}  // namespace

bool Verkettbar(int16_t code) { return (code >= 1 && code <= 4) || (code >= 7 && code <= 15); }

Glied GliedAus(Lauf& l, int16_t r)
{
    if (l.Konstante(r)) return {nullptr, l.w.Element0(r)};
    return {l.w.Lesen(r), 0.0f};
}

void FormelOperatorKette(Lauf& l, const Verkettet& erst, Glied c, bool cLinks, int16_t code2, int16_t rr)
{
    // The first operator's values of a block stay in a short row that the second reads at
    // once, so the bars are read and written once.
    Glied a = erst.a, b = erst.b;
    const Op op1 = Guenstiger(BibliothekOp(erst.code), b);
    const Op op2 = cLinks ? BibliothekOp(code2) : Guenstiger(BibliothekOp(code2), c);
    const Quelle qa(a, Block(0)), qb(b, Block(1)), qc(c, Block(2));
    float* r = l.Ergebnis(rr, qa.reihe(), qb.reihe(), qc.reihe());
    // Sums, differences, products and quotients may overflow; truth values and bits are finite.
    const bool pruefen1 = erst.code <= 4, pruefen2 = code2 <= 4;
    float* v = Block(3).data();
    for (int32_t ab = 0; ab < l.n; ab += kBlock) {
        const int32_t k = std::min(kBlock, l.n - ab);
        l.lib.t_op(op1, qa.ab(ab), qb.ab(ab), v, k);
        if (pruefen1) nurEndlich(v + 1, k - 1);
        if (cLinks) l.lib.t_op(op2, qc.ab(ab), v, r + ab, k);
        else l.lib.t_op(op2, v, qc.ab(ab), r + ab, k);
        if (pruefen2) nurEndlich(r + ab + 1, k - 1);
    }
    l.endlich = true;
}

void FormelOperator(Lauf& l, int16_t ar, int16_t br, int16_t rr, int16_t code)
{
    if (l.Konstante(ar) != l.Konstante(br) && Verkettbar(code)) return MitKonstante(l, code, ar, br, rr);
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
    if (bibliothekOp) return l.lib.t_op(BibliothekOp(code), a, b, r, n);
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
