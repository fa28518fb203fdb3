// The indicator library routines the formula engine and the dispatcher call, resolved by name
// through the host on first use and kept. Series are float* to element 0, data from element 1.
// Counts are 32-bit: every call goes to the routine's _l form, whose counts, periods and starts
// are 32-bit, so a series of any length the programs hold is computed in one call.
#pragma once
#include <array>
#include <cstdint>

namespace formulas {

class FormelHost;

class Kursfeldaufruf {
public:
    explicit Kursfeldaufruf(FormelHost& host) : host_(host) {}

    // Copies and fills.
    void kcopy2(const float* q, float* z, int32_t n);
    void vcopy(float* z, float wert, int32_t n);

    // Element-wise operators (result[i] from a[i], b[i], i = 1..n).
    enum class Op { plus, minus, mal, teil, und, oder, xoder, gleich, ungleich, groesser, kleiner,
                    groessergleich, kleinergleich };
    void t_op(Op op, const float* a, const float* b, float* r, int32_t n);
    void t_crossdown(const float* a, const float* b, float* r, int32_t n, int16_t halten);
    void seit(const float* werte, const float* bedingung, float* r, int32_t n);
    void refcopy(const float* referenz, const float* q, float* r, int32_t n, int16_t k);
    void xef(const float* q, const float* referenz, float* r, int32_t n, int16_t k);
    void linearisiere(const float* q, float* r, int32_t n, int32_t luecke);

    // Averages.
    void meanextra(const float* q, float* r, int32_t n, int32_t periode, int32_t start);
    void meanexpo(const float* q, float* r, int32_t n, float faktor, int32_t start);
    // Two chains of meanexpo from bar 1 side by side into targets that hold NaN and infinity as
    // 0 (q2 nullptr: the first alone), as the routine the library gives for it.
    using Meanexpo2 = void(const float* q1, float* r1, float f1, const float* q2, float* r2, float f2, int32_t n);
    Meanexpo2* meanexpo2();
    void meanarithmetisch(const float* q, float* r, int32_t n, int32_t periode);
    void vtmov(const float* preis, const float* volumen, float* r, int16_t periode, int16_t start, int32_t n);

    // Oscillators and statistics.
    void stab(float* q, float* r, int32_t n, int16_t periode);
    void momentum(const float* q, float* r, int32_t n, int16_t periode, int16_t modus, int16_t start);
    void overbought(const float* q, float* r, int32_t n, int16_t periode, int16_t start);
    void rsiwilder(const float* q, float* r, int32_t n, int16_t periode, int16_t start);
    void percentr2(const float* q, float* r, int32_t n, int16_t periode);
    void percentrCHL(const float* c, const float* h, const float* l, float* r, int32_t n, int16_t periode);
    void lineareregressionfeld(float* q, float* r, int16_t periode, int32_t n);
    void coppock(const float* q, float* r, int32_t n, int16_t abstand, int16_t nurletzter, int16_t start);
    void trix(const float* q, float* w1, float* w2, float* r, int16_t periode, int32_t n, int16_t start);
    void cci(const float* q, float* r, float* mittel, int32_t n, int16_t periode, int16_t start);
    void vola(int32_t n, int16_t periode, float x, int16_t p, float* q, float* r);
    void volatilchl(int32_t n, int16_t periode, int16_t p, float* c, float* h, float* l, float* r);

    // Trend and volume.
    void accdist(float* c, float* h, float* l, float* v, float* r, int32_t n, int16_t start);
    void chaikin(float* c, float* h, float* l, float* v, float* r, float* w1, float* w2, int16_t a, int16_t b,
                 int32_t n, int16_t start);
    void onbalancevolume(float* v, float* c, float* r, int32_t n, int16_t modus, float* mini, float* maxi);
    void plusminusdm(float* c, float* h, float* l, float* pdm, float* mdm, float* tr, float* spdm, float* smdm,
                     float* str, int16_t periode, int32_t n);
    void adx(float* spdm, float* smdm, float* str, float* dip, float* dim, float* dx, float* adxl, float* adxr,
             int16_t modus, int16_t periode, int32_t n);
    void truerangeohne(float* c, float* h, float* l, float* r, int32_t n, int16_t vorschluss);
    void ease(float* c, float* h, float* l, float* v, float* r, float* roh, int32_t n, int16_t fenster,
              int16_t x, int16_t expo);
    void meanphase(float* q, float* schnell, float* band, float* zustand, int16_t start, int32_t n,
                   int16_t b, int16_t m, float auf, float ab);
    void meanparabolic(float* q, float* stop, float* zustand, int32_t n, int16_t periode, float af);
    void meanparabolic2(float* c, float* h, float* l, float* stop, float* zustand, int32_t n, int16_t periode,
                        float af, int16_t modus);
    void streal(int16_t modus, const float* c, const float* h, const float* l, float* zaehler, float* spanne,
                int16_t erster, int32_t letzter, int16_t periode, int16_t stufe, float* k, float* d, float* sd);

private:
    enum Nr : int {
        kKcopy2, kVcopy, kPlus, kMinus, kMal, kTeil, kAnd, kOr, kXor, kGleich, kUngleich, kGroesser,
        kKleiner, kGroesserGleich, kKleinerGleich, kCrossdown, kSeit, kRefcopy, kXef, kLinearisiere,
        kMeanextra, kMeanexpo, kMeanexpo2, kMeanarith, kVtmov, kStab,
        kMomentum, kOverbought, kRsiwilder, kPercentr2, kPercentrCHL, kRegfeld, kCoppock, kTrix, kCci,
        kVola, kVolatilchl, kAccdist, kChaikin, kObv, kPlusminusdm, kAdx, kTrueRangeOhne, kEase,
        kMeanphase, kMeanparabolic, kMeanparabolic2, kStreal, kAnzahl
    };
    template <class F>
    F* fn(Nr nr, const char* name);

    FormelHost& host_;
    std::array<void*, kAnzahl> fns_{};
};

}  // namespace formulas
