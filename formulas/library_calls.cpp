/*
 * Gives typed access to the indicator routines: a wrapper names a slot, a routine name and an
 * argument list, fn() looks the address up through the host, and the call goes straight on to the
 * library. The function type written in a wrapper fixes argument order and width, so it has to
 * agree with the routine. Further down, ReihenSpeicher lays out blocks of rows counted from 1,
 * FormelHost answers for logs and weekdays, and ema_faktor turns a period into a smoothing factor.
 */
#include "formulas/library_calls.h"

#include "core/runtime/number_text.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/date_serial.h"
#include "core/runtime/runtime_error.h"
#include "formulas/formula_host.h"

namespace formulas {

namespace {

using I32 = int32_t;

}  // namespace

// The slot alone decides whether a lookup happens, so nr and name must stay paired: once a slot is
// filled, the name is ignored. A null from Routine leaves the slot empty, and the next call asks
// the host again. The cast checks nothing; F is the caller's promise about the real signature.
template <class F>
F* Kursfeldaufruf::fn(Nr nr, const char* name)
{
    if (!fns_[nr]) fns_[nr] = host_.Routine(name);
    return reinterpret_cast<F*>(fns_[nr]);
}

void Kursfeldaufruf::kcopy2(const float* q, float* z, int32_t n)
{
    fn<void(const float*, float*, I32)>(kKcopy2, "kcopy2_l")(q, z, n);
}

void Kursfeldaufruf::vcopy(float* z, float wert, int32_t n)
{
    fn<void(float*, float, I32)>(kVcopy, "vcopy_l")(z, wert, n);
}

void Kursfeldaufruf::t_op(Op op, const float* a, const float* b, float* r, int32_t n)
{
    static constexpr const char* namen[] = {"t_plus_l", "t_minus_l", "t_mal_l", "t_teil_l", "t_and_l", "t_or_l",
                                            "t_xor_l", "t_gleich_l", "t_ungleich_l", "t_groesser_l", "t_kleiner_l",
                                            "t_groessergleich_l", "t_kleinergleich_l"};
    // i is both the index into namen and the distance from kPlus, so Op, namen and the run kPlus
    // to kKleinerGleich must keep one order. Op::teil is 3, giving "t_teil_l" and slot 2 + 3 = 5,
    // kTeil.
    const int i = static_cast<int>(op);
    fn<void(const float*, const float*, float*, I32)>(Nr(kPlus + i), namen[i])(a, b, r, n);
}

void Kursfeldaufruf::t_crossdown(const float* a, const float* b, float* r, int32_t n, int16_t halten)
{
    // halten arrives as int16_t, and the I32 in the function type widens it before the call; other
    // 16-bit arguments are passed on the same way.
    fn<void(const float*, const float*, float*, I32, I32)>(kCrossdown, "t_crossdown_l")(a, b, r, n, halten);
}

void Kursfeldaufruf::seit(const float* werte, const float* bedingung, float* r, int32_t n)
{
    fn<void(const float*, const float*, float*, I32)>(kSeit, "seit_l")(werte, bedingung, r, n);
}

void Kursfeldaufruf::refcopy(const float* referenz, const float* q, float* r, int32_t n, int16_t k)
{
    fn<void(const float*, const float*, float*, I32, I32)>(kRefcopy, "refcopy_l")(referenz, q, r, n, k);
}

void Kursfeldaufruf::xef(const float* q, const float* referenz, float* r, int32_t n, int16_t k)
{
    // The two inputs come in the reverse order of refcopy, and as both are const float* the
    // compiler accepts a swap.
    fn<void(const float*, const float*, float*, I32, I32)>(kXef, "xef_l")(q, referenz, r, n, k);
}

void Kursfeldaufruf::linearisiere(const float* q, float* r, int32_t n, int32_t luecke)
{
    fn<void(const float*, float*, I32, I32)>(kLinearisiere, "linearisiere_l")(q, r, n, luecke);
}

void Kursfeldaufruf::meanextra(const float* q, float* r, int32_t n, int32_t periode, int32_t start)
{
    fn<void(const float*, float*, I32, I32, I32)>(kMeanextra, "meanextra_l")(q, r, n, periode, start);
}

void Kursfeldaufruf::meanexpo(const float* q, float* r, int32_t n, float faktor, int32_t start)
{
    fn<void(const float*, float*, I32, float, I32)>(kMeanexpo, "meanexpo_l")(q, r, n, faktor, start);
}

// Returns the routine instead of calling it, so a caller can run it repeatedly without another
// slot check.
Kursfeldaufruf::Meanexpo2* Kursfeldaufruf::meanexpo2() { return fn<Meanexpo2>(kMeanexpo2, "meanexpo2_l"); }

void Kursfeldaufruf::meanarithmetisch(const float* q, float* r, int32_t n, int32_t periode)
{
    // The last argument is fixed at 1 and callers cannot change it; meanextra passes its start in
    // that position.
    fn<void(const float*, float*, I32, I32, I32)>(kMeanarith, "meanarithmetisch_l")(q, r, n, periode, 1);
}

void Kursfeldaufruf::vtmov(const float* preis, const float* volumen, float* r, int16_t periode, int16_t start,
                           int32_t n)
{
    // n comes last here, after periode and start, whereas meanextra takes it before them. All
    // three are I32, so a mix-up would compile.
    fn<void(const float*, const float*, float*, I32, I32, I32)>(kVtmov, "vtmov_l")(preis, volumen, r, periode, start,
                                                                                   n);
}

void Kursfeldaufruf::stab(float* q, float* r, int32_t n, int16_t periode)
{
    fn<void(float*, float*, I32, I32)>(kStab, "stab_l")(q, r, n, periode);
}

void Kursfeldaufruf::momentum(const float* q, float* r, int32_t n, int16_t periode, int16_t modus, int16_t start)
{
    fn<void(const float*, float*, I32, I32, I32, I32)>(kMomentum, "momentum_l")(q, r, n, periode, modus, start);
}

void Kursfeldaufruf::overbought(const float* q, float* r, int32_t n, int16_t periode, int16_t start)
{
    fn<void(const float*, float*, I32, I32, I32)>(kOverbought, "overbought_l")(q, r, n, periode, start);
}

void Kursfeldaufruf::rsiwilder(const float* q, float* r, int32_t n, int16_t periode, int16_t start)
{
    fn<void(const float*, float*, I32, I32, I32)>(kRsiwilder, "rsiwilder_l")(q, r, n, periode, start);
}

void Kursfeldaufruf::percentr2(const float* q, float* r, int32_t n, int16_t periode)
{
    fn<void(const float*, float*, I32, I32)>(kPercentr2, "percentr2_l")(q, r, n, periode);
}

void Kursfeldaufruf::percentrCHL(const float* c, const float* h, const float* l, float* r, int32_t n,
                                 int16_t periode)
{
    fn<void(const float*, const float*, const float*, float*, I32, I32)>(kPercentrCHL, "percentrCHL_l")(c, h, l, r, n,
                                                                                                       periode);
}

void Kursfeldaufruf::lineareregressionfeld(float* q, float* r, int16_t periode, int32_t n)
{
    fn<void(float*, float*, I32, I32)>(kRegfeld, "lineareregressionfeld_l")(q, r, periode, n);
}

void Kursfeldaufruf::coppock(const float* q, float* r, int32_t n, int16_t abstand, int16_t nurletzter, int16_t start)
{
    fn<void(const float*, float*, I32, I32, I32, I32)>(kCoppock, "coppock_l")(q, r, n, abstand, nurletzter, start);
}

void Kursfeldaufruf::trix(const float* q, float* w1, float* w2, float* r, int16_t periode, int32_t n, int16_t start)
{
    fn<void(const float*, float*, float*, float*, I32, I32, I32)>(kTrix, "trix_l")(q, w1, w2, r, periode, n, start);
}

void Kursfeldaufruf::cci(const float* q, float* r, float* mittel, int32_t n, int16_t periode, int16_t start)
{
    fn<void(const float*, float*, float*, I32, I32, I32)>(kCci, "cci_l")(q, r, mittel, n, periode, start);
}

void Kursfeldaufruf::vola(int32_t n, int16_t periode, float x, int16_t p, float* q, float* r)
{
    fn<void(I32, I32, float, I32, float*, float*)>(kVola, "vola_l")(n, periode, x, p, q, r);
}

void Kursfeldaufruf::volatilchl(int32_t n, int16_t periode, int16_t p, float* c, float* h, float* l, float* r)
{
    fn<void(I32, I32, I32, float*, float*, float*, float*)>(kVolatilchl, "volatilchl_l")(n, periode, p, c, h, l, r);
}

void Kursfeldaufruf::accdist(float* c, float* h, float* l, float* v, float* r, int32_t n, int16_t start)
{
    fn<void(float*, float*, float*, float*, float*, I32, I32)>(kAccdist, "accdist_l")(c, h, l, v, r, n, start);
}

void Kursfeldaufruf::chaikin(float* c, float* h, float* l, float* v, float* r, float* w1, float* w2, int16_t a,
                             int16_t b, int32_t n, int16_t start)
{
    fn<void(float*, float*, float*, float*, float*, float*, float*, I32, I32, I32, I32)>(kChaikin, "chaikin_l")(
        c, h, l, v, r, w1, w2, a, b, n, start);
}

void Kursfeldaufruf::onbalancevolume(float* v, float* c, float* r, int32_t n, int16_t modus, float* mini, float* maxi)
{
    fn<void(float*, float*, float*, I32, I32, float*, float*)>(kObv, "onbalancevolume_l")(v, c, r, n, modus, mini,
                                                                                          maxi);
}

void Kursfeldaufruf::plusminusdm(float* c, float* h, float* l, float* pdm, float* mdm, float* tr, float* spdm,
                                 float* smdm, float* str, int16_t periode, int32_t n)
{
    // Nine series of one type stand in a row, so only position tells them apart. spdm, smdm and
    // str return in this order as the first arguments of adx.
    fn<void(float*, float*, float*, float*, float*, float*, float*, float*, float*, I32, I32)>(
        kPlusminusdm, "plusminusdm_l")(c, h, l, pdm, mdm, tr, spdm, smdm, str, periode, n);
}

void Kursfeldaufruf::adx(float* spdm, float* smdm, float* str, float* dip, float* dim, float* dx, float* adxl,
                         float* adxr, int16_t modus, int16_t periode, int32_t n)
{
    fn<void(float*, float*, float*, float*, float*, float*, float*, float*, I32, I32, I32)>(kAdx, "adx_l")(
        spdm, smdm, str, dip, dim, dx, adxl, adxr, modus, periode, n);
}

void Kursfeldaufruf::truerangeohne(float* c, float* h, float* l, float* r, int32_t n, int16_t vorschluss)
{
    fn<void(float*, float*, float*, float*, I32, I32)>(kTrueRangeOhne, "truerangeohne_l")(c, h, l, r, n, vorschluss);
}

void Kursfeldaufruf::ease(float* c, float* h, float* l, float* v, float* r, float* roh, int32_t n, int16_t fenster,
                          int16_t x, int16_t expo)
{
    fn<void(float*, float*, float*, float*, float*, float*, I32, I32, I32, I32)>(kEase, "ease_l")(
        c, h, l, v, r, roh, n, fenster, x, expo);
}

void Kursfeldaufruf::meanphase(float* q, float* schnell, float* band, float* zustand, int16_t start, int32_t n,
                               int16_t b, int16_t m, float auf, float ab)
{
    // The 0 between n and b fills a parameter that this wrapper does not offer to callers; taking
    // it out of type and call would shift everything from b on by one place.
    fn<void(float*, float*, float*, float*, I32, I32, int32_t, I32, I32, float, float)>(kMeanphase, "meanphase_l")(
        q, schnell, band, zustand, start, n, 0, b, m, auf, ab);
}

void Kursfeldaufruf::meanparabolic(float* q, float* stop, float* zustand, int32_t n, int16_t periode, float af)
{
    fn<void(float*, float*, float*, I32, I32, float)>(kMeanparabolic, "meanparabolic_l")(q, stop, zustand, n, periode,
                                                                                        af);
}

void Kursfeldaufruf::meanparabolic2(float* c, float* h, float* l, float* stop, float* zustand, int32_t n,
                                    int16_t periode, float af, int16_t modus)
{
    fn<void(float*, float*, float*, float*, float*, I32, I32, float, I32)>(kMeanparabolic2, "meanparabolic2_l")(
        c, h, l, stop, zustand, n, periode, af, modus);
}

void Kursfeldaufruf::streal(int16_t modus, const float* c, const float* h, const float* l, float* zaehler,
                            float* spanne, int16_t erster, int32_t letzter, int16_t periode, int16_t stufe, float* k,
                            float* d, float* sd)
{
    // modus leads here, not last as in meanparabolic2. letzter is an int32_t but erster an
    // int16_t, so a series may end beyond bar 32767 but not start there.
    fn<void(I32, const float*, const float*, const float*, float*, float*, I32, I32, I32, I32, float*, float*,
            float*)>(kStreal, "streal_l")(modus, c, h, l, zaehler, spanne, erster, letzter, periode, stufe, k, d, sd);
}

// ---- host basics ----

void ReihenSpeicher::Dimensioniere(int zeilen, int32_t laenge)
{
    // All rows share one zeroed block. The factors are widened to size_t first so that the product
    // is not formed in int; six rows of 302 elements give 1812 floats.
    daten_.assign(static_cast<size_t>(zeilen) * static_cast<size_t>(laenge), 0.0f);
    // One entry more than there are rows: entry 0 stays null and row numbers run from 1. With no
    // rows the table is just that null entry.
    zeiger_.assign(static_cast<size_t>(zeilen) + 1, nullptr);
    // Pointers are taken only after assign, which may move the block. With length 302, row 1
    // starts at 0 and row 6 at 5 * 302 = 1510.
    for (int r = 1; r <= zeilen; ++r) zeiger_[r] = daten_.data() + static_cast<size_t>(r - 1) * laenge;
    // The view refers to zeiger_, so views and row pointers taken before another Dimensioniere
    // call must not be used after it.
    sicht_ = Reihen{zeiger_.data(), static_cast<int16_t>(zeilen), laenge};
}

FormelHost::FormelHost() = default;
FormelHost::~FormelHost() = default;

float FormelHost::LogWert(float x) const { return core::log_skala(x); }

int FormelHost::Wochentag(int16_t fenster, int32_t b)
{
    const double d = BarDatum(fenster, b);
    // 0 stands for a bar without a date, as TesterHost returns for an index outside BarDaten, so
    // no weekday is computed from it.
    if (d == 0) return 0;
    return core::Weekday(d);
}

float ema_faktor(float n)
{
    // -1 would divide by zero below; the factor 1 makes an average equal to its input, so nothing
    // is smoothed.
    if (n == -1.0f) return 1.0f;
    // The division runs in double and is rounded to float once: a period of 3 gives 0.5, 7 gives
    // 0.25.
    return static_cast<float>(2.0 / (static_cast<double>(n) + 1.0));
}

}  // namespace formulas
