#include "formulas/library_calls.h"

#include "core/runtime/number_text.h"

#include <algorithm>
#include <cmath>

#include "core/runtime/date_serial.h"
#include "core/runtime/runtime_error.h"
#include "formulas/formula_host.h"

namespace formulas {

namespace {

using F16 = int16_t;
constexpr int32_t kStueck = 32767;  // the most bars one 16-bit call covers

}  // namespace

template <class F>
F* Kursfeldaufruf::fn(Nr nr, const char* name)
{
    if (!fns_[nr]) fns_[nr] = host_.Routine(name);
    return reinterpret_cast<F*>(fns_[nr]);
}

int16_t Kursfeldaufruf::kurz(int32_t n)
{
    if (n > kStueck || n < -32768) core::raiseError(core::err::Ueberlauf);
    return static_cast<int16_t>(n);
}

bool Kursfeldaufruf::breit() const { return host_.BreiteZaehler(); }

void Kursfeldaufruf::kcopy2(const float* q, float* z, int32_t n)
{
    auto* f = fn<void(const float*, float*, F16)>(kKcopy2, "kcopy2");
    if (!breit()) return f(q, z, kurz(n));
    for (int32_t ab = 0; ab < n; ab += kStueck) f(q + ab, z + ab, F16(std::min(kStueck, n - ab)));
}

void Kursfeldaufruf::vcopy(float* z, float wert, int32_t n)
{
    auto* f = fn<void(float*, float, F16)>(kVcopy, "vcopy");
    if (!breit()) return f(z, wert, kurz(n));
    for (int32_t ab = 0; ab < n; ab += kStueck) f(z + ab, wert, F16(std::min(kStueck, n - ab)));
}

void Kursfeldaufruf::t_op(Op op, const float* a, const float* b, float* r, int32_t n)
{
    static constexpr const char* namen[] = {"t_plus", "t_minus", "t_mal", "t_teil", "t_and", "t_or", "t_xor",
                                            "t_gleich", "t_ungleich", "t_groesser", "t_kleiner",
                                            "t_groessergleich", "t_kleinergleich"};
    const int i = static_cast<int>(op);
    auto* f = fn<void(const float*, const float*, float*, F16)>(Nr(kPlus + i), namen[i]);
    if (!breit()) return f(a, b, r, kurz(n));
    // Element-wise: each piece starts one element before its first bar, as the library expects.
    for (int32_t ab = 0; ab < n; ab += kStueck) f(a + ab, b + ab, r + ab, F16(std::min(kStueck, n - ab)));
}

void Kursfeldaufruf::t_crossdown(const float* a, const float* b, float* r, int32_t n, int16_t halten)
{
    fn<void(const float*, const float*, float*, F16, F16)>(kCrossdown, "t_crossdown")(a, b, r, kurz(n), halten);
}

void Kursfeldaufruf::seit(const float* werte, const float* bedingung, float* r, int32_t n)
{
    fn<void(const float*, const float*, float*, F16)>(kSeit, "seit")(werte, bedingung, r, kurz(n));
}

void Kursfeldaufruf::refcopy(const float* referenz, const float* q, float* r, int32_t n, int16_t k)
{
    fn<void(const float*, const float*, float*, F16, F16)>(kRefcopy, "refcopy")(referenz, q, r, kurz(n), k);
}

void Kursfeldaufruf::xef(const float* q, const float* referenz, float* r, int32_t n, int16_t k)
{
    fn<void(const float*, const float*, float*, F16, F16)>(kXef, "xef")(q, referenz, r, kurz(n), k);
}

void Kursfeldaufruf::linearisiere(const float* q, float* r, int32_t n, int32_t luecke)
{
    fn<void(const float*, float*, F16, F16)>(kLinearisiere, "linearisiere")(q, r, kurz(n), kurz(luecke));
}

void Kursfeldaufruf::meanextra(const float* q, float* r, int32_t n, int32_t periode, int32_t start)
{
    if (breit() && n > kStueck)
        return fn<void(const float*, float*, int32_t, int32_t, int32_t)>(kMeanextraL, "meanextra_l")(q, r, n, periode,
                                                                                                     start);
    fn<void(const float*, float*, F16, F16, F16)>(kMeanextra, "meanextra")(q, r, kurz(n), kurz(periode), kurz(start));
}

void Kursfeldaufruf::meanexpo(const float* q, float* r, int32_t n, float faktor, int32_t start)
{
    if (breit() && n > kStueck)
        return fn<void(const float*, float*, int32_t, float, int32_t)>(kMeanexpoL, "meanexpo_l")(q, r, n, faktor,
                                                                                                 start);
    fn<void(const float*, float*, F16, float, F16)>(kMeanexpo, "meanexpo")(q, r, kurz(n), faktor, kurz(start));
}

void Kursfeldaufruf::meanarithmetisch(const float* q, float* r, int32_t n, int32_t periode)
{
    if (breit() && n > kStueck)
        return fn<void(const float*, float*, int32_t, int32_t, int32_t)>(kMeanarithL, "meanarithmetisch_l")(
            q, r, n, periode, 1);
    fn<void(const float*, float*, F16, F16, int32_t)>(kMeanarith, "meanarithmetisch")(q, r, kurz(n), kurz(periode), 1);
}

void Kursfeldaufruf::vtmov(const float* preis, const float* volumen, float* r, int16_t periode, int16_t start,
                           int32_t n)
{
    fn<void(const float*, const float*, float*, F16, F16, F16)>(kVtmov, "vtmov")(preis, volumen, r, periode, start,
                                                                                 kurz(n));
}

void Kursfeldaufruf::stab(float* q, float* r, int32_t n, int16_t periode)
{
    fn<void(float*, float*, F16, F16)>(kStab, "stab")(q, r, kurz(n), periode);
}

void Kursfeldaufruf::momentum(const float* q, float* r, int32_t n, int16_t periode, int16_t modus, int16_t start)
{
    fn<void(const float*, float*, F16, F16, F16, F16)>(kMomentum, "momentum")(q, r, kurz(n), periode, modus, start);
}

void Kursfeldaufruf::overbought(const float* q, float* r, int32_t n, int16_t periode, int16_t start)
{
    fn<void(const float*, float*, F16, F16, F16)>(kOverbought, "overbought")(q, r, kurz(n), periode, start);
}

void Kursfeldaufruf::rsiwilder(const float* q, float* r, int32_t n, int16_t periode, int16_t start)
{
    fn<void(const float*, float*, F16, F16, F16)>(kRsiwilder, "rsiwilder")(q, r, kurz(n), periode, start);
}

void Kursfeldaufruf::percentr2(const float* q, float* r, int32_t n, int16_t periode)
{
    fn<void(const float*, float*, F16, F16)>(kPercentr2, "percentr2")(q, r, kurz(n), periode);
}

void Kursfeldaufruf::percentrCHL(const float* c, const float* h, const float* l, float* r, int32_t n,
                                 int16_t periode)
{
    fn<void(const float*, const float*, const float*, float*, F16, F16)>(kPercentrCHL, "percentrCHL")(c, h, l, r,
                                                                                                     kurz(n), periode);
}

void Kursfeldaufruf::lineareregressionfeld(float* q, float* r, int16_t periode, int32_t n)
{
    fn<void(float*, float*, F16, F16)>(kRegfeld, "lineareregressionfeld")(q, r, periode, kurz(n));
}

void Kursfeldaufruf::coppock(const float* q, float* r, int32_t n, int16_t abstand, int16_t nurletzter, int16_t start)
{
    fn<void(const float*, float*, F16, F16, F16, F16)>(kCoppock, "coppock")(q, r, kurz(n), abstand, nurletzter, start);
}

void Kursfeldaufruf::trix(const float* q, float* w1, float* w2, float* r, int16_t periode, int32_t n, int16_t start)
{
    fn<void(const float*, float*, float*, float*, F16, F16, F16)>(kTrix, "trix")(q, w1, w2, r, periode, kurz(n),
                                                                                 start);
}

void Kursfeldaufruf::cci(const float* q, float* r, float* mittel, int32_t n, int16_t periode, int16_t start)
{
    fn<void(const float*, float*, float*, F16, F16, F16)>(kCci, "cci")(q, r, mittel, kurz(n), periode, start);
}

void Kursfeldaufruf::vola(int32_t n, int16_t periode, float x, int16_t p, float* q, float* r)
{
    fn<void(F16, F16, float, F16, float*, float*)>(kVola, "vola")(kurz(n), periode, x, p, q, r);
}

void Kursfeldaufruf::volatilchl(int32_t n, int16_t periode, int16_t p, float* c, float* h, float* l, float* r)
{
    fn<void(F16, F16, F16, float*, float*, float*, float*)>(kVolatilchl, "volatilchl")(kurz(n), periode, p, c, h, l,
                                                                                      r);
}

void Kursfeldaufruf::accdist(float* c, float* h, float* l, float* v, float* r, int32_t n, int16_t start)
{
    fn<void(float*, float*, float*, float*, float*, F16, F16)>(kAccdist, "accdist")(c, h, l, v, r, kurz(n), start);
}

void Kursfeldaufruf::chaikin(float* c, float* h, float* l, float* v, float* r, float* w1, float* w2, int16_t a,
                             int16_t b, int32_t n, int16_t start)
{
    fn<void(float*, float*, float*, float*, float*, float*, float*, F16, F16, F16, F16)>(kChaikin, "chaikin")(
        c, h, l, v, r, w1, w2, a, b, kurz(n), start);
}

void Kursfeldaufruf::onbalancevolume(float* v, float* c, float* r, int32_t n, int16_t modus, float* mini, float* maxi)
{
    fn<void(float*, float*, float*, F16, F16, float*, float*)>(kObv, "onbalancevolume")(v, c, r, kurz(n), modus, mini,
                                                                                      maxi);
}

void Kursfeldaufruf::plusminusdm(float* c, float* h, float* l, float* pdm, float* mdm, float* tr, float* spdm,
                                 float* smdm, float* str, int16_t periode, int32_t n)
{
    fn<void(float*, float*, float*, float*, float*, float*, float*, float*, float*, F16, F16)>(
        kPlusminusdm, "plusminusdm")(c, h, l, pdm, mdm, tr, spdm, smdm, str, periode, kurz(n));
}

void Kursfeldaufruf::adx(float* spdm, float* smdm, float* str, float* dip, float* dim, float* dx, float* adxl,
                         float* adxr, int16_t modus, int16_t periode, int32_t n)
{
    fn<void(float*, float*, float*, float*, float*, float*, float*, float*, F16, F16, F16)>(kAdx, "adx")(
        spdm, smdm, str, dip, dim, dx, adxl, adxr, modus, periode, kurz(n));
}

void Kursfeldaufruf::truerangeohne(float* c, float* h, float* l, float* r, int32_t n, int16_t vorschluss)
{
    fn<void(float*, float*, float*, float*, F16, F16)>(kTrueRangeOhne, "truerangeohne")(c, h, l, r, kurz(n),
                                                                                       vorschluss);
}

void Kursfeldaufruf::ease(float* c, float* h, float* l, float* v, float* r, float* roh, int32_t n, int16_t fenster,
                          int16_t x, int16_t expo)
{
    fn<void(float*, float*, float*, float*, float*, float*, F16, F16, F16, F16)>(kEase, "ease")(
        c, h, l, v, r, roh, kurz(n), fenster, x, expo);
}

void Kursfeldaufruf::meanphase(float* q, float* schnell, float* band, float* zustand, int16_t start, int32_t n,
                               int16_t b, int16_t m, float auf, float ab)
{
    fn<void(float*, float*, float*, float*, F16, F16, int32_t, F16, F16, float, float)>(kMeanphase, "meanphase")(
        q, schnell, band, zustand, start, kurz(n), 0, b, m, auf, ab);
}

void Kursfeldaufruf::meanparabolic(float* q, float* stop, float* zustand, int32_t n, int16_t periode, float af)
{
    fn<void(float*, float*, float*, F16, F16, float)>(kMeanparabolic, "meanparabolic")(q, stop, zustand, kurz(n),
                                                                                      periode, af);
}

void Kursfeldaufruf::meanparabolic2(float* c, float* h, float* l, float* stop, float* zustand, int32_t n,
                                    int16_t periode, float af, int16_t modus)
{
    fn<void(float*, float*, float*, float*, float*, F16, F16, float, F16)>(kMeanparabolic2, "meanparabolic2")(
        c, h, l, stop, zustand, kurz(n), periode, af, modus);
}

void Kursfeldaufruf::streal(int16_t modus, const float* c, const float* h, const float* l, float* zaehler,
                            float* spanne, int16_t erster, int32_t letzter, int16_t periode, int16_t stufe, float* k,
                            float* d, float* sd)
{
    fn<void(F16, const float*, const float*, const float*, float*, float*, F16, F16, F16, F16, float*, float*,
            float*)>(kStreal, "streal")(modus, c, h, l, zaehler, spanne, erster, kurz(letzter), periode, stufe, k, d,
                                        sd);
}

// ---- host basics ----

void ReihenSpeicher::Dimensioniere(int zeilen, int32_t laenge)
{
    daten_.assign(static_cast<size_t>(zeilen) * static_cast<size_t>(laenge), 0.0f);
    zeiger_.assign(static_cast<size_t>(zeilen) + 1, nullptr);
    for (int r = 1; r <= zeilen; ++r) zeiger_[r] = daten_.data() + static_cast<size_t>(r - 1) * laenge;
    sicht_ = Reihen{zeiger_.data(), static_cast<int16_t>(zeilen), laenge};
}

FormelHost::FormelHost() = default;
FormelHost::~FormelHost() = default;

Kursfeldaufruf& FormelHost::Aufrufe()
{
    if (!aufrufe_) aufrufe_ = std::make_unique<Kursfeldaufruf>(*this);
    return *aufrufe_;
}

float FormelHost::LogWert(float x) const { return core::log_skala(x); }

int FormelHost::Wochentag(int16_t fenster, int32_t b)
{
    const double d = BarDatum(fenster, b);
    if (d == 0) return 0;
    return core::Weekday(d);
}

float ema_faktor(float n)
{
    if (n == -1.0f) return 1.0f;
    return static_cast<float>(2.0 / (static_cast<double>(n) + 1.0));
}

}  // namespace formulas
