#include <algorithm>
#include <vector>

#include "core/runtime/number_text.h"
#include "formulas/evaluators.h"
#include "formulas/scratch_series.h"

namespace formulas {

namespace {

// A queue of bar numbers in a ring of fixed size (never more than `platz` entries at once).
class Ring {
public:
    explicit Ring(int32_t platz) : bars_(static_cast<size_t>(platz)) {}
    bool leer() const { return anzahl_ == 0; }
    int32_t groesse() const { return anzahl_; }
    int32_t vorn() const { return bars_[kopf_]; }
    int32_t hinten() const { return bars_[stelle(anzahl_ - 1)]; }
    void anhaengen(int32_t b) { bars_[stelle(anzahl_++)] = b; }
    void hintenWeg() { --anzahl_; }
    void vornWeg()
    {
        kopf_ = stelle(1);
        --anzahl_;
    }

private:
    size_t stelle(int32_t k) const
    {
        const size_t i = kopf_ + static_cast<size_t>(k);
        return i >= bars_.size() ? i - bars_.size() : i;
    }
    std::vector<int32_t> bars_;
    size_t kopf_ = 0;
    int32_t anzahl_ = 0;
};

// LLV (hoch false) and HHV: the lowest (highest) of the last n data values up to each bar,
// from bar n on. A window of data bars kept as a monotonic queue gives the same values as
// walking back over the bars, in one pass.
template <bool hoch>
void extremaRichtung(const float* s, float* r, int32_t n, int32_t periode)
{
    constexpr float start = hoch ? -999999.0f : 999999.0f;
    // A window of `periode` data bars holds at most periode + 1 of them between push and pop.
    const int32_t platz = periode > 0 ? periode + 1 : n + 1;
    Ring fenster(platz);  // candidate bars, values strictly monotonic
    Ring daten(platz);    // the data bars of the window, oldest first
    auto besser = [](float x, float y) { return hoch ? x > y : x < y; };
    for (int32_t j = 1; j <= n; ++j) {
        if (s[j] != 0) {
            daten.anhaengen(j);
            while (!fenster.leer() && !besser(s[fenster.hinten()], s[j])) fenster.hintenWeg();
            fenster.anhaengen(j);
            if (periode > 0 && daten.groesse() > periode) {
                if (fenster.vorn() == daten.vorn()) fenster.vornWeg();
                daten.vornWeg();
            }
        }
        if (j < periode) continue;
        const float wert = fenster.leer() ? start : s[fenster.vorn()];
        r[j] = besser(wert, start) ? wert : 0.0f;
    }
}

// The same for a short period over a row with a value at every bar (no 0, no NaN): the
// window is the last `periode` bars, and the extreme of so few is taken directly.
template <bool hoch>
bool extremaOhneLuecke(const float* s, float* r, int32_t n, int32_t periode)
{
    if (periode < 1 || periode > 32) return false;
    bool luecke = false;
    for (int32_t j = 1; j <= n; ++j) luecke |= !(s[j] != 0 && s[j] == s[j]);
    if (luecke) return false;
    // Without 0 and NaN the extreme does not depend on the order of the comparisons: one
    // vectorised pass per distance.
    constexpr float start = hoch ? -999999.0f : 999999.0f;
    std::copy(s + periode, s + n + 1, r + periode);
    for (int32_t k = 1; k < periode; ++k)
        for (int32_t j = periode; j <= n; ++j) {
            const float x = s[j - k];
            r[j] = (hoch ? x > r[j] : x < r[j]) ? x : r[j];
        }
    for (int32_t j = periode; j <= n; ++j) r[j] = (hoch ? r[j] > start : r[j] < start) ? r[j] : 0.0f;
    return true;
}

void extrema(const float* s, float* r, int32_t n, int32_t periode, bool hoch)
{
    if (hoch ? extremaOhneLuecke<true>(s, r, n, periode) : extremaOhneLuecke<false>(s, r, n, periode)) return;
    if (hoch) extremaRichtung<true>(s, r, n, periode);
    else extremaRichtung<false>(s, r, n, periode);
}

// SUM: the sum of the last n data values up to each bar with data, never reaching back before
// the first positive bar; added from the newest bar back, in single precision.
void summe(const float* s, float* r, int32_t n, int32_t periode)
{
    if (periode == 0) periode = 1;
    int32_t f = 1;
    while (f <= n && !(s[f] > 0)) ++f;
    if (f > n) return;
    for (int32_t j = periode; j <= n; ++j) {
        if (s[j] == 0) continue;
        float sum = 0;
        int32_t gezaehlt = 0;
        for (int32_t k = j; k >= f; --k) {
            if (s[k] == 0) continue;
            sum += s[k];
            if (++gezaehlt >= periode) break;
        }
        r[j] = sum;
    }
}

}  // namespace

void FormelPeriode(Lauf& l, int16_t sr, int16_t pr, int16_t rr, int16_t code)
{
    l.w.Ausbreiten(sr);
    // HHV and LLV only read their series: a loaded row is read at its source.
    const bool nurLesen = code == 10 || code == 11;
    const float* quelle = nurLesen ? l.w.Lesen(sr) : nullptr;
    float* s = nurLesen ? nullptr : l.Z(sr);
    float* r = l.Z(rr);
    const int32_t n = l.n;
    const bool verschiebung = code == 1 && l.host.RRNachBalken();
    int32_t periode = verschiebung ? 0 : Naechste(l.Skalar(pr));
    periode = std::min(periode, n);
    if (code == 1 && periode < 0) periode = 0;
    const auto p16 = static_cast<int16_t>(periode);
    switch (code) {
    case 1:
        if (l.host.RRNachBalken()) {
            // A plain shift by bars: the count is 32-bit, cut to 0 .. n.
            const double w = core::RoundHalfEven(l.Skalar(pr));
            const int32_t k = w <= 0 ? 0 : w >= n ? n : static_cast<int32_t>(w);
            for (int32_t i = k + 1; i <= n; ++i) r[i] = s[i - k];
        } else {
            // The close as reference, as REF takes it.
            Hilfsreihen hilf(n + 2);
            float* schluss = hilf.neu();
            if (const float* c = l.aufruf.A.Zeile(1)) {
                const int64_t ab = l.aufruf.erster;
                for (int32_t i = 1; i <= n && ab + i - 1 < l.aufruf.A.laenge; ++i) schluss[i] = c[ab + i - 1];
            }
            l.lib.refcopy(schluss, s, r, n, p16);
        }
        break;
    case 2:
    case 3:
    case 4: l.lib.momentum(s, r, n, p16, static_cast<int16_t>(code - 2), 1); break;
    case 5: l.lib.overbought(s, r, n, std::max<int16_t>(1, p16), 1); break;
    case 6:
    case 13: l.lib.rsiwilder(s, r, n, p16, 1); break;
    case 7: l.lib.stab(s, r, n, p16); break;
    case 8:
        for (int32_t j = std::max(1, periode + 1); j <= n; ++j) r[j] = s[j];
        break;
    case 9: l.lib.percentr2(s, r, n, p16); break;
    case 10:
    case 11:
        if (periode >= 0) extrema(quelle, r, n, periode, code == 11);
        break;
    case 12:
        if (periode >= 0) summe(s, r, n, periode);
        break;
    case 14: {
        Hilfsreihen hilf(n + 2);
        l.lib.cci(s, r, hilf.neu(), n, std::max<int16_t>(1, p16), 1);
        break;
    }
    case 15: {
        const float* maske = l.Z(pr);
        for (int32_t j = 1; j <= n; ++j) r[j] = maske[j] == 0 ? 0.0f : s[j];
        break;
    }
    case 16: {
        Hilfsreihen hilf(n + 2);
        float* w1 = hilf.neu();
        l.lib.trix(s, w1, hilf.neu(), r, p16, n, 1);
        break;
    }
    case 17: l.lib.lineareregressionfeld(s, r, p16, n); break;
    default: break;
    }
}

}  // namespace formulas
