#include "apps/tester/backtest/backtest_results.h"

#include "apps/tester/frame/utilities.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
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

// Bars von..bis (a multiple of four) four at a time, entered with the last drawdown shallow:
// writes the total equity and takes the figures when they come out as bar by bar, else
// leaves z and returns false (the caller takes the block bar by bar). Below a positive peak
// the peak before each bar is the running maximum, at least the peak before the block. No
// drawdown of the block may come near the deep threshold: then the last one stays shallow, and
// each is the difference of two floats within a factor of two, exact in float (and in double,
// where bar by bar takes it). The sum of the block's drawdowns is the same in any order when
// every term and the sum before are multiples of the block's finest unit (that of the
// smallest total or the peak, terms being differences of them) and the sum stays below 2^53 of
// it: then every partial sum is exact (a total of 0 makes the unit too fine). A block that
// misses any of this or holds NaN goes to the bar loop.
// Built for the baseline and for AVX2 (its three-operand forms spare the register copies); no
// product meets a sum here, so no variant can fuse one.
__attribute__((target_clones("default", "arch=x86-64-v3"))) bool dd_block(Drawdownstand& z, const float* lang,
                                                                         const float* kurz, float* gesamt,
                                                                         int32_t von, int32_t bis)
{
    const float s0 = static_cast<float>(z.spitze);
    // A drawdown under the peak before the block x threshold x (1 - 2^-20) stays under the
    // threshold below every peak of the block, by more than the rounding of its float
    // difference and of the quotient's test.
    const float grenze = static_cast<float>(s0 * kDrawdownSchwelle * (1 - 0x1p-20));
    if (!(s0 > 0 && s0 <= 3.4028234663852886e38f)) {
        for (int32_t b = von; b <= bis; ++b) gesamt[b] = lang[b] + kurz[b];
        return false;
    }
    const __m128 betrag = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
    __m128 spitze = _mm_set1_ps(s0), kleinste = spitze, groesste = _mm_setzero_ps(), nan = groesste;
    __m128d summe0 = _mm_setzero_pd(), summe1 = summe0;
    for (int32_t b = von; b <= bis; b += 4) {
        // A block that will go to the bar loop goes there at once, with the totals it lacks.
        if ((b - von) % 32 == 0 && _mm_movemask_ps(_mm_cmplt_ps(groesste, _mm_set1_ps(grenze))) != 0xf) {
            for (int32_t i = b; i <= bis; ++i) gesamt[i] = lang[i] + kurz[i];
            return false;
        }
        const __m128 g = _mm_add_ps(_mm_loadu_ps(lang + b), _mm_loadu_ps(kurz + b));
        _mm_storeu_ps(gesamt + b, g);
        nan = _mm_or_ps(nan, _mm_cmpunord_ps(g, g));
        kleinste = _mm_min_ps(kleinste, _mm_and_ps(g, betrag));
        // The running peak: m_i over the peak before and bars 0..i; vorher_i the peak before bar i.
        __m128 m = _mm_max_ps(g, _mm_move_ss(_mm_shuffle_ps(g, g, _MM_SHUFFLE(2, 1, 0, 0)), spitze));
        m = _mm_max_ps(_mm_max_ps(m, _mm_movelh_ps(spitze, m)), spitze);
        const __m128 vorher = _mm_move_ss(_mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 1, 0, 0)), spitze);
        spitze = _mm_shuffle_ps(m, m, _MM_SHUFFLE(3, 3, 3, 3));
        const __m128 d = _mm_and_ps(_mm_cmpge_ps(vorher, g), _mm_sub_ps(vorher, g));
        groesste = _mm_max_ps(d, groesste);
        summe0 = _mm_add_pd(summe0, _mm_cvtps_pd(d));
        summe1 = _mm_add_pd(summe1, _mm_cvtps_pd(_mm_movehl_ps(d, d)));
    }
    if (_mm_movemask_ps(nan) != 0 || _mm_movemask_ps(_mm_cmplt_ps(groesste, _mm_set1_ps(grenze))) != 0xf) return false;
    alignas(16) double v[2];
    _mm_store_pd(v, _mm_add_pd(summe0, summe1));
    const double block = v[0] + v[1];
    alignas(16) float k[4];
    _mm_store_ps(k, kleinste);
    const float kleinster = std::min(std::min(k[0], k[1]), std::min(k[2], k[3]));
    uint32_t bits;
    std::memcpy(&bits, &kleinster, sizeof bits);
    const double einheit = std::ldexp(1.0, std::max(static_cast<int>(bits >> 23 & 0xff), 1) - 150);
    const double u = z.summe != 0 ? std::min(einheit, dd_tiefstesBit(z.summe)) : einheit;
    if (!(z.summe + block < 0x1p53 * u * (1 - 0x1p-30))) return false;
    _mm_store_ss(k, spitze);
    z.spitze = k[0];
    z.summe += block;
    _mm_store_ps(k, groesste);
    z.maximum = std::max(z.maximum, static_cast<double>(std::max(std::max(k[0], k[1]), std::max(k[2], k[3]))));
    return true;
}
#endif

}  // namespace

void Drawdowns(Backtestdaten& bt, int32_t n, ErgebnisSatz& e)
{
    const float* lang = bt.KapitalLong.spalte(0);
    const float* kurz = bt.KapitalShort.spalte(0);
    float* gesamt = bt.KapitalGesamt.spalte(0);
    Drawdownstand z;
    int32_t b = 1;
#if defined(__SSE2__)
    constexpr int32_t kBlock = 512;
    // While the last drawdown was deep, the next ones mostly are too: those blocks go bar by bar.
    for (; b + kBlock - 1 <= n; b += kBlock) {
        if (z.tiefer) {
            for (int32_t i = b; i < b + kBlock; ++i) gesamt[i] = lang[i] + kurz[i];
        } else if (dd_block(z, lang, kurz, gesamt, b, b + kBlock - 1)) {
            continue;
        }
        dd_barweise(z, gesamt, b, b + kBlock - 1);
    }
#endif
    for (int32_t i = b; i <= n; ++i) gesamt[i] = lang[i] + kurz[i];
    dd_barweise(z, gesamt, b, n);
    e.DrawdownProBar = static_cast<float>(z.summe / n);
    e.MaxDrawdown = static_cast<float>(z.maximum);
    e.TiefeDrawdowns = z.tief;
    e.MittlererTieferDrawdown = static_cast<float>(z.tiefSumme / std::max(1, z.tief));
}

}  // namespace trev
