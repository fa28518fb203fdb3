#include "apps/tester/backtest/backtest_results.h"

#include "apps/tester/frame/utilities.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace trev {

std::string StopText(int16_t gruende, int16_t modus)
{
    static const char* kKurz[] = {"VK", "PT", "MM", "BE", "TR", "IN", "OV", "CX"};
    static const char* kLang[] = {"Close",    "Profit Take", "Money Management", "Breakeven",
                                  "Trailing", "Inactivity",  "Overnight",        "Close Last Open Position"};
    std::string t;
    for (int i = 0; i < 8; ++i)
        if (gruende & (1 << i)) t += std::string("/") + (modus == 1 ? kKurz[i] : kLang[i]);
    return t.empty() ? t : t.substr(1);
}

void Passstatistik::exit(double r)
{
    Ergebnis += r;
    if (r >= 0) {
        ++Gewinner;
        LaengsterVerlustlauf = std::max(LaengsterVerlustlauf, LaufVerlust);
        LaufVerlust = 0;
        ++LaufGewinn;
        Gewinnsumme += r;
        if (r > GroessterGewinn) GroessterGewinn = r;
    } else {
        ++Verlierer;
        LaengsterGewinnlauf = std::max(LaengsterGewinnlauf, LaufGewinn);
        LaufGewinn = 0;
        ++LaufVerlust;
        Verlustsumme += r;
        if (r < GroessterVerlust) GroessterVerlust = r;
    }
    ++Trades;
}

double Rundenkommission(double einheiten, double ausstieg, float kommission, int16_t prozent)
{
    if (prozent == 0) return std::fabs(einheiten) * kommission;
    return std::fabs(einheiten) * ausstieg * kommission / 100.0;
}

std::string Einstiegszeile(int seite, int32_t bar, const std::string& zeit, double kurs)
{
    return std::string(seite == 1 ? "LONG   " : "SHORT  ") + "\t" + Zahl7(bar) + " " + zeit + " " + KursTextD(kurs);
}

std::string Ausstiegszeile(int seite, int32_t bar, const std::string& zeit, double kurs, double einstieg,
                           int16_t gruende)
{
    const double d = seite == 1 ? 1.0 : -1.0;
    return std::string(seite == 1 ? "XLONG " : "XSHORT") + "\t" + Zahl7(bar) + " " + zeit + " " + KursTextD(kurs) +
           " " + KursText(static_cast<float>(d * (kurs - einstieg))) + "\t" + StopText(gruende, 2);
}

void Passabschluss(const Passstatistik& p, int seite, double schluss, const std::string& zustand, int16_t gruende,
                   bool listeVoll, Listenziel* liste, ErgebnisSatz& e)
{
    double verhaeltnis = 0;
    if (liste) {
        if (listeVoll) liste->zeile("weitere Zeilen ab dieser Stelle wurden aus Speichermangel gelöscht....");
        liste->zeile("aktueller Kurs: " + Text5Stellen(schluss) + " Status: " + zustand);
        if (gruende != 0) liste->zeile("Aktivierte Stops: " + StopText(gruende, 0));
        liste->zeile("Trades:" + core::Str(p.Trades) + " G/V incl.Com:" + Text5Stellen(p.Ergebnis - p.Kommission) +
                     " Comissions:" + Text5Stellen(p.Kommission));
        liste->zeile("Positiv:" + core::Str(p.Gewinner) + " Consec:" + core::Str(p.LaengsterGewinnlauf) +
                     " Prof.:" + Text5Stellen(p.Gewinnsumme) + " Max.Profit:" + Text5Stellen(p.GroessterGewinn));
        liste->zeile("Negativ:" + core::Str(p.Verlierer) + " Consec:" + core::Str(p.LaengsterVerlustlauf) +
                     " Prof.:" + Text5Stellen(p.Verlustsumme) + " Max.Verlust:" + Text5Stellen(p.GroessterVerlust));
        if (p.Gewinner > 0 && p.Verlierer > 0) {
            verhaeltnis = (p.Gewinnsumme / p.Gewinner) / (p.Verlustsumme / p.Verlierer);
            liste->zeile("Avg Win/Avg Loss:" + Text5Stellen(verhaeltnis));
        }
        liste->zeile("");
    }
    const auto s = static_cast<size_t>(seite);
    e.PositiveTrades += static_cast<float>(p.Gewinner);
    e.NegativeTrades += static_cast<float>(p.Verlierer);
    e.GV[s] = static_cast<float>(p.Ergebnis);
    e.Kommission[s] = static_cast<float>(p.Kommission);
    e.Trades[s] = p.Trades;
    e.AvgWinLoss[s] = core::CInt(verhaeltnis);
}

void Gesamtzeilen(const ErgebnisSatz& e, Listenziel& liste)
{
    const double v = e.NegativeTrades != 0 ? double(e.PositiveTrades) / e.NegativeTrades : 0.0;
    liste.zeile("Gesamtergebnis LONG/SHORT");
    liste.zeile("Trades gesamt: " + Text5Stellen(double(e.Trades[1]) + e.Trades[2]));
    liste.zeile("Pos/Neg : " + Text5Stellen(e.PositiveTrades) + "/" + Text5Stellen(e.NegativeTrades) +
                " V=" + Text2Stellen6(static_cast<float>(v)));
    liste.zeile("Comissions g.: " + Text5Stellen(double(e.Kommission[1]) + e.Kommission[2]));
    liste.zeile("G/V gesamt   : " +
                Text5Stellen(double(e.GV[1]) + e.GV[2] - (double(e.Kommission[1]) + e.Kommission[2])));
    liste.zeile("Avg Win/Loss : " + Text5Stellen(double(e.AvgWinLoss[1]) + e.AvgWinLoss[2]));
}

void SpalteNullen(float* r, int32_t n)
{
    constexpr int32_t kBlock = 1024;
    for (int32_t ab = 0; ab < n; ab += kBlock) {
        const int32_t k = std::min(kBlock, n - ab);
        uint32_t bits = 0;
        int32_t i = 0;
#if defined(__SSE2__)
        __m128i v = _mm_setzero_si128();
        for (; i + 8 <= k; i += 8)
            v = _mm_or_si128(v, _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r + ab + i)),
                                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(r + ab + i + 4))));
        bits = _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) != 0xffff;
#endif
        for (; i < k; ++i) {
            uint32_t b;
            std::memcpy(&b, r + ab + i, sizeof b);
            bits |= b;
        }
        if (bits != 0) std::fill(r + ab, r + ab + k, 0.0f);
    }
}

namespace {

// The drawdown figures while the bars pass: the peak so far, the sums, the largest drawdown, the
// deep ones and whether the last drawdown below a peak other than 0 was deeper than the
// threshold (the quotient rounded, as the ratio the figures always took).
struct Drawdownstand {
    double spitze = -999999, maximum = 0, tiefSumme = 0, summe = 0;
    int32_t tief = 0;
    bool tiefer = false;
};

constexpr double kDrawdownSchwelle = 0.2;
// A fresh state to copy from: clang leaves a constructor unemitted whose only call is in a
// function built in several target variants (dd_block), while a plain copy needs none.
constexpr Drawdownstand kDdAnfang{};

// Bars von..bis of the total equity (written already) one by one.
void dd_barweise(Drawdownstand& z, const float* gesamt, int32_t von, int32_t bis)
{
    for (int32_t b = von; b <= bis; ++b) {
        const float g = gesamt[b];
        if (z.spitze >= g) {
            const double dd = z.spitze - g;
            z.summe += dd;
            if (z.spitze != 0) z.tiefer = dd / z.spitze > kDrawdownSchwelle;
            if (dd > z.maximum) z.maximum = dd;
            if (z.tiefer) {
                ++z.tief;
                z.tiefSumme += dd;
            }
        } else {
            z.spitze = g;
        }
    }
}

#if defined(__SSE2__)
// The value of the lowest set bit of a finite double other than 0.
double dd_tiefstesBit(double x)
{
    uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    const int e = static_cast<int>(b >> 52 & 0x7ff);
    uint64_t m = b & ((uint64_t{1} << 52) - 1);
    if (e != 0) m |= uint64_t{1} << 52;
    return std::ldexp(1.0, std::max(e, 1) - 1075 + __builtin_ctzll(m));
}

// What dd_block carries from step to step through the steps of eight bars below.
struct DdStand {
    __m128 spitze, kleinste, nan, tiefster, belegt;
    __m128d summe0, summe1;
    bool tiefer;
};

// From bar b on, steps of eight bars up to bis whose drawdowns are all clearly shallow (the
// first branch of dd_block's step, for eight bars at once with AVX2, without FMA): the same
// totals, peaks and differences, the sums in another order (which the block's exactness check
// makes the same). Returns the first bar of the step it did not take.
__attribute__((target("avx2"))) int32_t dd_flach8(DdStand& z, const float* lang, const float* kurz, float* gesamt,
                                                  const float* nullen, int32_t b, int32_t bis, float flachFaktor)
{
    constexpr float kGroesste = 3.4028234663852886e38f;
    const __m256 null = _mm256_setzero_ps(), groesste = _mm256_set1_ps(kGroesste);
    const __m256 betrag = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff)), flach = _mm256_set1_ps(flachFaktor);
    const __m256i eins = _mm256_set_epi32(6, 5, 4, 3, 2, 1, 0, 0), drei = _mm256_set1_epi32(3);
    const __m256i sieben = _mm256_set1_epi32(7);
    __m256 spitze = _mm256_broadcastss_ps(z.spitze), kleinste = groesste, nan = null, tiefster = null, belegt = null;
    __m256d summe0 = _mm256_setzero_pd(), summe1 = summe0;
    bool tiefer = z.tiefer;
    for (; b + 7 <= bis; b += 8) {
        const __m256 g = _mm256_add_ps(_mm256_loadu_ps(lang + b), _mm256_loadu_ps(kurz + b));
        // The running peak as in the step of four: within each half first, then the first
        // half's maximum into the second, then the peak before.
        __m256 t = _mm256_max_ps(g, _mm256_shuffle_ps(g, g, _MM_SHUFFLE(2, 1, 0, 0)));
        t = _mm256_max_ps(t, _mm256_shuffle_ps(t, t, _MM_SHUFFLE(1, 0, 1, 0)));
        t = _mm256_blend_ps(t, _mm256_max_ps(t, _mm256_permutevar8x32_ps(t, drei)), 0xf0);
        const __m256 m = _mm256_max_ps(t, spitze);
        const __m256 vorher = _mm256_blend_ps(_mm256_permutevar8x32_ps(m, eins), spitze, 0x01);
        const __m256 unten = _mm256_cmp_ps(vorher, g, _CMP_GE_OS);
        const __m256 d = _mm256_and_ps(unten, _mm256_sub_ps(vorher, g));
        const __m256 flacher = _mm256_cmp_ps(d, _mm256_mul_ps(vorher, flach), _CMP_LT_OS);
        // The step not taken is stored by the step of four, which reads its bars again (the
        // total may lie over the LONG equity).
        if (_mm256_movemask_ps(_mm256_andnot_ps(flacher, unten)) != 0) break;
        _mm256_storeu_ps(gesamt + b, g);
        spitze = _mm256_max_ps(_mm256_permutevar8x32_ps(t, sieben), spitze);
        if (nullen) belegt = _mm256_or_ps(belegt, _mm256_loadu_ps(nullen + b));
        nan = _mm256_or_ps(nan, _mm256_cmp_ps(g, g, _CMP_UNORD_Q));
        const __m256 a = _mm256_and_ps(g, betrag);
        const __m256 ohneNull = _mm256_or_ps(a, _mm256_and_ps(_mm256_cmp_ps(a, null, _CMP_EQ_OQ), groesste));
        kleinste = _mm256_min_ps(kleinste, ohneNull);
        tiefster = _mm256_max_ps(d, tiefster);
        summe0 = _mm256_add_pd(summe0, _mm256_cvtps_pd(_mm256_castps256_ps128(d)));
        summe1 = _mm256_add_pd(summe1, _mm256_cvtps_pd(_mm256_extractf128_ps(d, 1)));
        tiefer = tiefer && _mm256_movemask_ps(unten) == 0;
    }
#define DD_HAELFTEN(x) _mm256_castps256_ps128(x), _mm256_extractf128_ps(x, 1)
    z.spitze = _mm256_castps256_ps128(spitze);
    z.kleinste = _mm_min_ps(z.kleinste, _mm_min_ps(DD_HAELFTEN(kleinste)));
    z.nan = _mm_or_ps(z.nan, _mm_or_ps(DD_HAELFTEN(nan)));
    z.tiefster = _mm_max_ps(z.tiefster, _mm_max_ps(DD_HAELFTEN(tiefster)));
    z.belegt = _mm_or_ps(z.belegt, _mm_or_ps(DD_HAELFTEN(belegt)));
#undef DD_HAELFTEN
    const __m256d summe = _mm256_add_pd(summe0, summe1);
    z.summe0 = _mm_add_pd(z.summe0, _mm256_castpd256_pd128(summe));
    z.summe1 = _mm_add_pd(z.summe1, _mm256_extractf128_pd(summe, 1));
    z.tiefer = tiefer;
    return b;
}

// Bars von..bis (a multiple of four) four at a time: writes the total equity and takes the
// figures as bar by bar gives them, else leaves z and returns false (the caller takes the
// block bar by bar). The peak before each bar is the running maximum. Four bars whose
// drawdowns are all clearly shallower than the threshold below a positive peak leave the last
// one shallow, and each such drawdown is the difference of two floats within a factor of two,
// exact in float (and in double, where bar by bar takes it). Four bars with a deeper drawdown
// take theirs in double and decide each against the threshold by bounds 2^-40 apart around
// peak x threshold (beyond the roundings of the product and of the quotient's test); a
// drawdown between the bounds or below a peak of 0 (which keeps the depth before it) sends
// its four bars one by one. The sums of the block's drawdowns and deep drawdowns are the same
// in any order when every term and the sum before are multiples of the block's finest unit
// (that of the smallest total or peak other than 0, terms being differences of them) and the
// sum stays below 2^53 of it: then every partial sum is exact. A block that misses this or
// holds NaN goes to the bar loop.
// Built for the baseline and for AVX2 (its three-operand forms spare the register copies); no
// product meets a sum here, so no variant can fuse one.
// With nullen, the OR of the bits of nullen[von..bis] goes into belegt on the way.
__attribute__((target_clones("default", "arch=x86-64-v3"))) bool dd_block(Drawdownstand& z, const float* lang,
                                                                         const float* kurz, float* gesamt,
                                                                         int32_t von, int32_t bis,
                                                                         const float* nullen, bool& belegt)
{
    constexpr float kGroesste = 3.4028234663852886e38f;
    const float s0 = static_cast<float>(z.spitze);
    __m128 belegtBits = _mm_setzero_ps();
    if (!(std::fabs(s0) <= kGroesste)) {
        for (int32_t b = von; b <= bis; ++b) gesamt[b] = lang[b] + kurz[b];
        if (nullen)
            for (int32_t b = von; b <= bis; b += 4) belegtBits = _mm_or_ps(belegtBits, _mm_loadu_ps(nullen + b));
        belegt = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_castps_si128(belegtBits), _mm_setzero_si128())) != 0xffff;
        return false;
    }
    const __m128 null = _mm_setzero_ps(), groesste = _mm_set1_ps(kGroesste);
    const __m128 betrag = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    // A float drawdown under peak x threshold x (1 - 2^-20) (rounded in float) is shallower
    // than the threshold by more than its own rounding and that of the quotient's test.
    const __m128 flach = _mm_set1_ps(static_cast<float>(kDrawdownSchwelle * (1 - 0x1p-20)));
    const __m128d ueber = _mm_set1_pd(kDrawdownSchwelle * (1 + 0x1p-40)), unter = _mm_set1_pd(kDrawdownSchwelle * (1 - 0x1p-40));
    const __m128d nullD = _mm_setzero_pd();
    __m128 spitze = _mm_set1_ps(s0), kleinste = _mm_set1_ps(s0 != 0 ? std::fabs(s0) : kGroesste);
    __m128 nan = null, tiefster = null;
    __m128d summe0 = nullD, summe1 = nullD, tief0 = nullD, tief1 = nullD, maxD = nullD;
    int32_t tiefe = 0;
    // The bars taken one by one: their sums apart, to be joined with the others.
    Drawdownstand einzeln = kDdAnfang;
    einzeln.summe = einzeln.tiefSumme = 0;
    einzeln.tiefer = z.tiefer;
    static const bool acht = __builtin_cpu_supports("avx2");
    // After a step of eight it could not take, the next tries come 64 bars later.
    int32_t achtAb = acht ? von : bis + 1;
    for (int32_t b = von; b <= bis; b += 4) {
        if (b >= achtAb && ((b - von) & 7) == 0) {
            DdStand st{spitze, kleinste, nan, tiefster, belegtBits, summe0, summe1, einzeln.tiefer};
            const int32_t weiter = dd_flach8(st, lang, kurz, gesamt, nullen, b, bis, _mm_cvtss_f32(flach));
            spitze = st.spitze, kleinste = st.kleinste, nan = st.nan, tiefster = st.tiefster, belegtBits = st.belegt;
            summe0 = st.summe0, summe1 = st.summe1, einzeln.tiefer = st.tiefer;
            if (weiter == b) achtAb = b + 64;
            if ((b = weiter) > bis) break;
        }
        const __m128 g = _mm_add_ps(_mm_loadu_ps(lang + b), _mm_loadu_ps(kurz + b));
        _mm_storeu_ps(gesamt + b, g);
        if (nullen) belegtBits = _mm_or_ps(belegtBits, _mm_loadu_ps(nullen + b));
        nan = _mm_or_ps(nan, _mm_cmpunord_ps(g, g));
        const __m128 a = _mm_and_ps(g, betrag);
        kleinste = _mm_min_ps(kleinste, _mm_or_ps(a, _mm_and_ps(_mm_cmpeq_ps(a, null), groesste)));
        // The running peak: m_i over the peak before and bars 0..i; vorher_i the peak before bar i.
        // The maxima of the four bars alone come first, so that the peak carried from step to
        // step waits on one maximum (a maximum selects: only the sign of a peak of 0 may differ,
        // which no figure reads).
        const __m128 davor = spitze;
        __m128 t = _mm_max_ps(g, _mm_shuffle_ps(g, g, _MM_SHUFFLE(2, 1, 0, 0)));
        t = _mm_max_ps(t, _mm_movelh_ps(t, t));
        const __m128 m = _mm_max_ps(t, spitze);
        const __m128 vorher = _mm_move_ss(_mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 1, 0, 0)), spitze);
        spitze = _mm_max_ps(_mm_shuffle_ps(t, t, _MM_SHUFFLE(3, 3, 3, 3)), spitze);
        const __m128 unten = _mm_cmpge_ps(vorher, g);
        const int um = _mm_movemask_ps(unten);
        const __m128 d = _mm_and_ps(unten, _mm_sub_ps(vorher, g));
        if (_mm_movemask_ps(_mm_andnot_ps(_mm_cmplt_ps(d, _mm_mul_ps(vorher, flach)), unten)) == 0) {
            tiefster = _mm_max_ps(d, tiefster);
            summe0 = _mm_add_pd(summe0, _mm_cvtps_pd(d));
            summe1 = _mm_add_pd(summe1, _mm_cvtps_pd(_mm_movehl_ps(d, d)));
            einzeln.tiefer = einzeln.tiefer && um == 0;
            continue;
        }
        const __m128d p0 = _mm_cvtps_pd(vorher), p1 = _mm_cvtps_pd(_mm_movehl_ps(vorher, vorher));
        const __m128d u0 = _mm_castps_pd(_mm_unpacklo_ps(unten, unten)), u1 = _mm_castps_pd(_mm_unpackhi_ps(unten, unten));
        const __m128d d0 = _mm_and_pd(u0, _mm_sub_pd(p0, _mm_cvtps_pd(g)));
        const __m128d d1 = _mm_and_pd(u1, _mm_sub_pd(p1, _mm_cvtps_pd(_mm_movehl_ps(g, g))));
        // Deep for sure below a positive peak; shallow for sure below a positive peak or below a
        // negative one (the quotient is not above 0).
        const int ja = _mm_movemask_pd(_mm_and_pd(_mm_cmpgt_pd(p0, nullD), _mm_cmpgt_pd(d0, _mm_mul_pd(p0, ueber)))) |
                       _mm_movemask_pd(_mm_and_pd(_mm_cmpgt_pd(p1, nullD), _mm_cmpgt_pd(d1, _mm_mul_pd(p1, ueber)))) << 2;
        const int nein = _mm_movemask_pd(_mm_or_pd(_mm_cmplt_pd(p0, nullD), _mm_and_pd(_mm_cmpgt_pd(p0, nullD), _mm_cmplt_pd(d0, _mm_mul_pd(p0, unter))))) |
                         _mm_movemask_pd(_mm_or_pd(_mm_cmplt_pd(p1, nullD), _mm_and_pd(_mm_cmpgt_pd(p1, nullD), _mm_cmplt_pd(d1, _mm_mul_pd(p1, unter))))) << 2;
        if ((um & ~(ja | nein)) != 0) {
            einzeln.spitze = _mm_cvtss_f32(davor);
            dd_barweise(einzeln, gesamt, b, b + 3);
            continue;
        }
        const int tief = ja & um;
        tiefe += (0x4332322132212110ull >> (4 * tief)) & 0xf;
        summe0 = _mm_add_pd(summe0, d0);
        summe1 = _mm_add_pd(summe1, d1);
        maxD = _mm_max_pd(d0, _mm_max_pd(d1, maxD));
        const __m128d t0 = _mm_castsi128_pd(_mm_set_epi64x(-int64_t{tief >> 1 & 1}, -int64_t{tief & 1}));
        const __m128d t1 = _mm_castsi128_pd(_mm_set_epi64x(-int64_t{tief >> 3 & 1}, -int64_t{tief >> 2 & 1}));
        tief0 = _mm_add_pd(tief0, _mm_and_pd(t0, d0));
        tief1 = _mm_add_pd(tief1, _mm_and_pd(t1, d1));
        einzeln.tiefer = (tief >> (31 - __builtin_clz(static_cast<unsigned>(um))) & 1) != 0;
    }
    belegt = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_castps_si128(belegtBits), _mm_setzero_si128())) != 0xffff;
    if (_mm_movemask_ps(nan) != 0) return false;
    alignas(16) double v[2];
    _mm_store_pd(v, _mm_add_pd(summe0, summe1));
    const double block = v[0] + v[1] + einzeln.summe;
    _mm_store_pd(v, _mm_add_pd(tief0, tief1));
    const double blockTief = v[0] + v[1] + einzeln.tiefSumme;
    alignas(16) float k[4];
    _mm_store_ps(k, kleinste);
    const float kleinster = std::min(std::min(k[0], k[1]), std::min(k[2], k[3]));
    uint32_t bits;
    std::memcpy(&bits, &kleinster, sizeof bits);
    const double einheit = std::ldexp(1.0, std::max(static_cast<int>(bits >> 23 & 0xff), 1) - 150);
    auto exakt = [einheit](double vorher, double dazu) {
        const double u = vorher != 0 ? std::min(einheit, dd_tiefstesBit(vorher)) : einheit;
        return vorher + dazu < 0x1p53 * u * (1 - 0x1p-30);
    };
    if (!exakt(z.summe, block) || !exakt(z.tiefSumme, blockTief)) return false;
    z.spitze = _mm_cvtss_f32(spitze);
    z.summe += block;
    z.tiefSumme += blockTief;
    _mm_store_ps(k, tiefster);
    _mm_store_pd(v, maxD);
    z.maximum = std::max({z.maximum, einzeln.maximum, v[0], v[1],
                          static_cast<double>(std::max(std::max(k[0], k[1]), std::max(k[2], k[3])))});
    z.tief += einzeln.tief + tiefe;
    z.tiefer = einzeln.tiefer;
    return true;
}
#endif

}  // namespace

void Drawdowns(Backtestdaten& bt, int32_t n, ErgebnisSatz& e, float* nullen)
{
    const float* lang = bt.KapitalLong.spalte(0);
    const float* kurz = bt.KapitalShort.spalte(0);
    // Each bar's total is written after its two equities are read.
    float* gesamt = bt.NurErgebnisse ? bt.KapitalLong.spalte(0) : bt.KapitalGesamt.spalte(0);
    Drawdownstand z;
    int32_t b = 1;
#if defined(__SSE2__)
    constexpr int32_t kBlock = 512;
    for (; b + kBlock - 1 <= n; b += kBlock) {
        bool belegt = false;
        if (!dd_block(z, lang, kurz, gesamt, b, b + kBlock - 1, nullen, belegt)) dd_barweise(z, gesamt, b, b + kBlock - 1);
        if (belegt) std::fill(nullen + b, nullen + b + kBlock, 0.0f);
    }
#endif
    if (nullen && b <= n) SpalteNullen(nullen + b, n - b + 1);
    for (int32_t i = b; i <= n; ++i) gesamt[i] = lang[i] + kurz[i];
    dd_barweise(z, gesamt, b, n);
    e.DrawdownProBar = static_cast<float>(z.summe / n);
    e.MaxDrawdown = static_cast<float>(z.maximum);
    e.TiefeDrawdowns = z.tief;
    e.MittlererTieferDrawdown = static_cast<float>(z.tiefSumme / std::max(1, z.tief));
}

}  // namespace trev
