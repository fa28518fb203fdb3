#include "apps/tester/backtest/backtest_engine.h"

#include "apps/tester/backtest/formula_host.h"
#include "apps/tester/frame/indicator_binding.h"
#include "core/runtime/runtime_error.h"

#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/formula_scan.h"
#include "apps/tester/systems/system_file.h"
#include "apps/tester/systems/system_store.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace trev {

namespace {

constexpr int32_t kNichtScharf = 9999;

#if defined(__SSE2__)
// Eight bars a step with AVX2 (without FMA, so no product and sum are fused); returns the
// first bar of the step that holds a signal, or the first bar not taken.
__attribute__((target("avx2"))) int32_t ruhigeSchritte8(const float* signal, const float* schluss, float* kapital,
                                                        int32_t b, int32_t n, double kasse, double stueck)
{
    const __m256 null = _mm256_setzero_ps();
    const __m256d k = _mm256_set1_pd(kasse), s = _mm256_set1_pd(stueck);
    for (; b + 7 <= n; b += 8) {
        const __m128 c0 = _mm_loadu_ps(schluss + b), c1 = _mm_loadu_ps(schluss + b + 4);
        const __m128 f0 = _mm256_cvtpd_ps(_mm256_add_pd(k, _mm256_mul_pd(s, _mm256_cvtps_pd(c0))));
        const __m128 f1 = _mm256_cvtpd_ps(_mm256_add_pd(k, _mm256_mul_pd(s, _mm256_cvtps_pd(c1))));
        _mm256_storeu_ps(kapital + b, _mm256_insertf128_ps(_mm256_castps128_ps256(f0), f1, 1));
        if (const int mit = _mm256_movemask_ps(_mm256_cmp_ps(_mm256_loadu_ps(signal + b), null, _CMP_NEQ_UQ)); mit != 0)
            return b + __builtin_ctz(static_cast<unsigned>(mit));
    }
    return b;
}
#endif

// Quiet bars four (with AVX2 eight) at a time from bar b on up to the first bar with a signal:
// equity[i] = kasse + stueck x close[i], the same products and sums in double as bar by bar,
// each rounded once to float. The bars of the step that holds the signal are written whole too
// (the bars from the signal on are written again by the steps that take them). Returns the
// first bar not taken as quiet; the caller takes the last bars before n bar by bar.
int32_t ruhigeSchritte(const float* signal, const float* schluss, float* kapital, int32_t b, int32_t n, double kasse,
                       double stueck)
{
#if defined(__SSE2__)
    static const bool acht = __builtin_cpu_supports("avx2");
    if (acht) {
        // At a signal, or at the last bars that do not fill a step of eight (no bar before them
        // holds one).
        b = ruhigeSchritte8(signal, schluss, kapital, b, n, kasse, stueck);
        if (b <= n && signal[b] != 0) return b;
    }
    const __m128 null = _mm_setzero_ps();
    const __m128d k = _mm_set1_pd(kasse), s = _mm_set1_pd(stueck);
    for (; b + 3 <= n; b += 4) {
        const __m128 c = _mm_loadu_ps(schluss + b);
        const __m128d tief = _mm_add_pd(k, _mm_mul_pd(s, _mm_cvtps_pd(c)));
        const __m128d hoch = _mm_add_pd(k, _mm_mul_pd(s, _mm_cvtps_pd(_mm_movehl_ps(c, c))));
        _mm_storeu_ps(kapital + b, _mm_movelh_ps(_mm_cvtpd_ps(tief), _mm_cvtpd_ps(hoch)));
        // != is true for NaN too, as a bar's own test signal[b] != 0 is.
        if (const int mit = _mm_movemask_ps(_mm_cmpneq_ps(_mm_loadu_ps(signal + b), null)); mit != 0)
            return b + __builtin_ctz(static_cast<unsigned>(mit));
    }
#endif
    return b;
}

// A price field as a series from bar 0 (nullptr: the file lacks it, every value 0).
const float* be_feld(const KursModell& k, int f)
{
    if (f >= 1 && f <= 6) {
        const int s = k.KursSpalte[static_cast<size_t>(f)];
        return s > 0 && s <= k.KursMatrix.spalten() ? k.KursMatrix.spalte(s) : nullptr;
    }
    if (f >= 7 && f <= 12) {
        const int s = k.KursSpalte2[static_cast<size_t>(f - 6)];
        return s > 0 && s <= k.KursMatrix2.spalten() ? k.KursMatrix2.spalte(s) : nullptr;
    }
    return nullptr;
}

// n floats copied from q to z; a long column past the caches: nothing in the run reads the copy
// (the passes read its source).
void be_kopieren(const float* q, float* z, int32_t n)
{
    int32_t i = 0;
#if defined(__SSE2__)
    if (n >= kStromAb) {
        for (; i < n && (reinterpret_cast<uintptr_t>(z + i) & 15) != 0; ++i) z[i] = q[i];
        for (; i + 16 <= n; i += 16) {
            _mm_stream_ps(z + i, _mm_loadu_ps(q + i));
            _mm_stream_ps(z + i + 4, _mm_loadu_ps(q + i + 4));
            _mm_stream_ps(z + i + 8, _mm_loadu_ps(q + i + 8));
            _mm_stream_ps(z + i + 12, _mm_loadu_ps(q + i + 12));
        }
        _mm_sfence();
    }
#endif
    std::copy(q + i, q + n, z + i);
}

// The trade list after a run: entries 0..TradeKapazitaet, those past the run's last trade empty.
void TradelisteAbschliessen(TesterModel& m)
{
    std::vector<TradeSatz>& l = m.bt.TradeListe;
    const auto ende = static_cast<size_t>(m.bt.TradeKapazitaet) + 1;
    if (l.size() < ende) l.resize(ende);
    const auto ab = static_cast<size_t>(std::max<int32_t>(0, m.TradeAnzahl)) + 1;
    if (ab < ende) std::fill(l.begin() + static_cast<std::ptrdiff_t>(ab), l.begin() + static_cast<std::ptrdiff_t>(ende), TradeSatz{});
    l.resize(ende);
}

// The field number of a letter by its two-character slot in Felderliste; 0 when absent.
int be_slot(const std::string& felderliste, const std::string& buchstabe)
{
    const auto p = felderliste.find(" " + buchstabe);
    return p == std::string::npos ? 0 : static_cast<int>(p) / 2 + 1;
}

class Lauf {
public:
    // bedingung[i]: the condition column that holds condition i's series (a repeated
    // condition's is a copy of the first one's, which the passes read in its place).
    Lauf(TesterModel& m, const KursModell& k, Listenziel* liste, ErgebnisSatz& e, const std::array<int, 5>& bedingung)
        : m_(m), k_(k), s_(m.Arbeitssystem), liste_(liste), e_(e), bedingung_(bedingung)
    {
    }
    void Passe();

private:
    struct Pass {
        int seite = 1;
        double d = 1;
        int basis = 0;
        int32_t verzoegerung = 0;
        const float* ausf = nullptr;
        int zustand = 0;
        double einheiten = 0, kasse = 0, einstieg = 0;
        Passstatistik stat;
        // Taken once a pass: the side's stops (the formulas have set them by now), its entry
        // and exit conditions and its equity column.
        const std::array<StopSatz, 11>* stops = nullptr;
        const float *rein = nullptr, *raus = nullptr;
        float* kapital = nullptr;
        bool hochTief = false;  // a stop of this side tests high and low
    };

    static float wert(const float* r, int32_t a) { return r ? r[a] : 0.0f; }
    const StopSatz& stop(int art) const { return (*p_.stops)[static_cast<size_t>(art)]; }
    // The daily trade limit of a side: on with a number of trades above 0.
    bool limitAktiv(int seite) const
    {
        const StopSatz& l = s_.Stops[static_cast<size_t>(seite)][kStopTradesJeTag];
        return l.ON != 0 && l.P1 > 0;
    }
    bool neuerTag(int32_t a) const;
    float tageszeit(int32_t a) const;
    bool handelszeit(int32_t a) const;
    bool overnight(int32_t a) const;
    void pass(int seite);
    int32_t ruhigeBars(int32_t b);
    void bar(int32_t b);
    void einsteigen(int32_t a, double kurs);
    void stopsSetzen();
    void ausstiegsregeln(int32_t b, int32_t a);
    void treffer(int16_t bit);
    void ausfuehren(int32_t a);
    void buche(int art, int32_t bar, double kurs, double ergebnis, int16_t gruende);

    TesterModel& m_;
    const KursModell& k_;
    const SystemSatz& s_;
    Listenziel* liste_;
    ErgebnisSatz& e_;
    std::array<int, 5> bedingung_;
    Pass p_;
    const float *C_ = nullptr, *H_ = nullptr, *L_ = nullptr;
    std::array<const float*, 5> bed_{};
    std::array<const float*, 3> ausfFeld_{};
    std::array<int, 3> ausfNummer_{};
    int32_t n_ = 0, von_ = 0, tagesTrades_ = 0, zeilen_ = 3;
    // The count of a day's trade records is read by the daily limit alone, so the days are only
    // told apart when a side has one (the count runs on from the LONG pass into the SHORT pass).
    bool tageZaehlen_ = false;
    // No exit stop on this side: a position without its exit signal changes nothing.
    bool ohneStops_ = false;
    double schluss_ = 0;
    // Exit state of Part of the stop rules: kept across trades and passes, only overwritten.
    int32_t austrittCountdown_ = kNichtScharf, eintrittCountdown_ = 0, buchungsbar_ = 0;
    int austrittsfeld_ = 0;
    double austrittsniveau_ = 0;
    int16_t gruende_ = 0;
    // Stop levels of the open position.
    double pt_ = 0, mm_ = 0, beAktivierung_ = 0, beStop_ = 0, trExtrem_ = 0, trNiveau_ = 0, in_ = 0;
    int16_t beAktiv_ = 0, inScharf_ = 0;
    int32_t inCountdown_ = 0;
};

bool Lauf::neuerTag(int32_t a) const
{
    if (a <= 1) return true;
    if (k_.ZeitenNumerisch == 1)
        return Boden(k_.BarZeiten[static_cast<size_t>(a)]) != Boden(k_.BarZeiten[static_cast<size_t>(a - 1)]);
    return k_.ZeitTexte[static_cast<size_t>(a)].compare(0, 6, k_.ZeitTexte[static_cast<size_t>(a - 1)], 0, 6) != 0;
}

float Lauf::tageszeit(int32_t a) const
{
    if (k_.ZeitenNumerisch == 1) {
        const double t = k_.BarZeiten[static_cast<size_t>(a)];
        return static_cast<float>(t - Boden(t));
    }
    if (k_.LkoGeladen != 0) return 0.0f;
    const std::string& t = k_.ZeitTexte[static_cast<size_t>(a)];
    if (t.size() < 10) return 0.0f;
    return static_cast<float>(core::Val(t.substr(6, 2)) / 24.0 + core::Val(t.substr(8, 2)) / 1440.0);
}

bool Lauf::handelszeit(int32_t a) const
{
    if (stop(kStopTT).ON == 0) return true;
    const float t = tageszeit(a);
    const auto& z = s_.StopZeiten[static_cast<size_t>(p_.seite)];
    return z[kZeitStart] <= t && t <= z[kZeitEnde];
}

bool Lauf::overnight(int32_t a) const
{
    if (a + 2 > k_.AnzahlBars) return true;
    const auto i = static_cast<size_t>(a);
    if (k_.ZeitenNumerisch == 1) {
        const auto& z = k_.BarZeiten;
        if (Boden(z[i + 1]) != Boden(z[i + 2])) return true;
        return static_cast<float>(z[i] - Boden(z[i])) >= s_.StopZeiten[static_cast<size_t>(p_.seite)][kZeitOvernight];
    }
    const auto& t = k_.ZeitTexte;
    if (t[i + 1].compare(0, 6, t[i + 2], 0, 6) != 0) return true;
    if (t[i].size() < 10) return false;
    const double hhmm = core::Val(t[i].substr(6, 2)) + core::Val(t[i].substr(8, 2)) / 100.0;
    return static_cast<float>(hhmm) >= stop(kStopOV).P1;
}

void Lauf::buche(int art, int32_t bar, double kurs, double ergebnis, int16_t gruende)
{
    Backtestdaten& bt = m_.bt;
    const int32_t i = ++m_.TradeAnzahl;
    if (static_cast<size_t>(i) >= bt.TradeListe.size()) bt.TradeListe.resize(static_cast<size_t>(i) + 1);
    bt.TradeListe[static_cast<size_t>(i)] = {static_cast<int16_t>(art), bar, static_cast<float>(kurs),
                                              static_cast<float>(ergebnis), gruende};
    if (m_.TradeAnzahl >= bt.TradeKapazitaet) {
        bt.TradeKapazitaet += 100;
        // The list of the run before may be longer already: what it holds past this run's trades
        // is cleared when the run ends.
        if (bt.TradeListe.size() < static_cast<size_t>(bt.TradeKapazitaet) + 1)
            bt.TradeListe.resize(static_cast<size_t>(bt.TradeKapazitaet) + 1);
    }
    ++tagesTrades_;
}

void Lauf::einsteigen(int32_t a, double kurs)
{
    p_.zustand = 2;
    eintrittCountdown_ = 0;
    austrittCountdown_ = kNichtScharf;
    gruende_ = 0;
    const AusfuehrungSatz& x = s_.Ausfuehrung[static_cast<size_t>(p_.seite)];
    if (x.Slippage != 0) {
        if (x.SlippageInProzent == 0) kurs = kurs + p_.d * x.Slippage;
        else kurs = (p_.d * x.Slippage / 100.0 + 1.0) * kurs;
    }
    p_.einstieg = kurs;
    buche(p_.seite == 1 ? 1 : 3, a, kurs, 0, 0);
    if (liste_ && zeilen_ < kListenGrenze) {
        liste_->zeile(Einstiegszeile(p_.seite, a, k_.BarZeitText(a), kurs));
        ++zeilen_;
    }
    p_.einheiten += 1;
    p_.kasse -= p_.d * kurs;
    stopsSetzen();
}

void Lauf::stopsSetzen()
{
    const double E = p_.einstieg, d = p_.d;
    auto niveau = [&](const StopSatz& st, double richtung) {
        return st.PZ == 0 ? E + richtung * st.P1 : (richtung * st.P1 / 100.0 + 1.0) * E;
    };
    if (const StopSatz& st = stop(kStopPT); st.ON) pt_ = niveau(st, d);
    if (const StopSatz& st = stop(kStopMM); st.ON) mm_ = niveau(st, -d);
    if (const StopSatz& st = stop(kStopBE); st.ON) {
        beAktiv_ = 0;
        beAktivierung_ = niveau(st, d);
        beStop_ = beAktivierung_;
    }
    if (stop(kStopTR).ON) {
        trExtrem_ = p_.seite == 1 ? 0 : 999999;
        trNiveau_ = 0;
    }
    if (const StopSatz& st = stop(kStopIN); st.ON) {
        inCountdown_ = core::CLng(st.P2);
        inScharf_ = 1;
        in_ = niveau(st, d);
    }
}

void Lauf::treffer(int16_t bit)
{
    p_.zustand = 3;
    austrittsfeld_ = ausfNummer_[static_cast<size_t>(p_.seite)];
    gruende_ = static_cast<int16_t>(gruende_ | bit);
    austrittCountdown_ = std::min(austrittCountdown_, p_.verzoegerung);
}

void Lauf::ausfuehren(int32_t a)
{
    p_.zustand = 0;
    const float* feld = austrittsfeld_ == ausfNummer_[static_cast<size_t>(p_.seite)] ? p_.ausf : be_feld(k_, austrittsfeld_);
    double kurs = austrittsfeld_ == 0 ? austrittsniveau_ : Runde4(wert(feld, a));
    int32_t bar = a;
    // An overnight exit that falls on the next morning is booked on the last bar of the day before
    // (only then: an exit on the same day stays on the bar it was executed on).
    if (gruende_ == kGrundOV && a > 1 && neuerTag(a) &&
        tageszeit(a) < s_.StopZeiten[static_cast<size_t>(p_.seite)][kZeitOvernight]) {
        bar = a - 1;
        kurs = wert(feld, a - 1);
    }
    buchungsbar_ = bar;
    const double d = p_.d;
    buche(p_.seite == 1 ? 2 : 4, bar, kurs, d * (kurs - p_.einstieg), gruende_);
    const double kom = Rundenkommission(p_.einheiten, kurs, m_.Kommission, m_.KommissionInProzent);
    p_.stat.Kommission = Runde4(p_.stat.Kommission + kom);
    p_.kasse = Runde4(p_.kasse - kom);
    p_.einheiten -= 1;
    p_.kasse += d * kurs;
    p_.stat.exit(Runde4(d * (kurs - p_.einstieg)));
    if (liste_ && zeilen_ < kListenGrenze) {
        liste_->zeile(Ausstiegszeile(p_.seite, bar, k_.BarZeitText(bar), kurs, p_.einstieg, gruende_));
        ++zeilen_;
    }
}

void Lauf::ausstiegsregeln(int32_t b, int32_t a)
{
    const bool lang = p_.seite == 1;
    // High and low only for the stops that test them: most bars of a run skip this step, so
    // reading them where nothing needs them would wait on memory.
    const float H = p_.hochTief ? wert(H_, a) : 0.0f, L = p_.hochTief ? wert(L_, a) : 0.0f;
    // 1: the profit target, reached only when the whole bar lies beyond it.
    if (p_.zustand == 2 && stop(kStopPT).ON && (lang ? L >= pt_ : H <= pt_)) {
        p_.zustand = 3;
        austrittCountdown_ = 0;
        austrittsfeld_ = 0;
        austrittsniveau_ = pt_;
        gruende_ = static_cast<int16_t>(gruende_ | kGrundPT);
    }
    // 2: a pending exit whose countdown has run out.
    if (p_.zustand == 3 && austrittCountdown_ <= 0) {
        ausfuehren(a);
        return;
    }
    if (stop(kStopMM).ON && (lang ? L <= mm_ : H >= mm_)) treffer(kGrundMM);
    if (stop(kStopBE).ON) {
        if (!beAktiv_ && (lang ? H >= beAktivierung_ : L <= beAktivierung_)) beAktiv_ = 1;
        if (beAktiv_ && (lang ? L <= beStop_ : H >= beStop_)) treffer(kGrundBE);
    }
    if (const StopSatz& st = stop(kStopTR); st.ON) {
        if (trNiveau_ != 0 && (lang ? L <= trNiveau_ : H >= trNiveau_)) {
            treffer(kGrundTR);
        } else if (lang ? H > trExtrem_ : L < trExtrem_) {
            trExtrem_ = lang ? H : L;
            if (st.P2 != 0) {
                if (lang) trExtrem_ = std::max(trExtrem_, p_.einstieg + st.P2);
                else trExtrem_ = std::min(trExtrem_, p_.einstieg - st.P2);
            }
            const double x = lang ? H : L;
            trNiveau_ = st.PZ == 0 ? x - p_.d * st.P1 : (1.0 - p_.d * st.P1 / 100.0) * x;
        }
    }
    if (stop(kStopIN).ON && inScharf_ == 1) {
        if (lang ? H >= in_ : L <= in_) inScharf_ = 0;
        else if (inCountdown_ == 0) treffer(kGrundIN);
    }
    if (stop(kStopOV).ON && overnight(a)) treffer(kGrundOV);
    if (p_.raus[b] != 0) treffer(kGrundVK);
    if (p_.zustand == 3 && austrittCountdown_ == 0) ausfuehren(a);
}

void Lauf::bar(int32_t b)
{
    const int32_t a = von_ + b - 1;
    if (!liste_ && m_.einst.Multitasking != 0 && b % 100 == 0) core::PumpEvents();
    buchungsbar_ = a;
    if (tageZaehlen_ && neuerTag(a)) tagesTrades_ = 0;
    schluss_ = wert(C_, a);
    const StopSatz& limit = stop(kStopTradesJeTag);
    const bool gesperrt = limit.ON != 0 && limit.P1 > 0 && tagesTrades_ >= 2.0 * limit.P1;
    if (!gesperrt) {
        --eintrittCountdown_;
        if (austrittCountdown_ != kNichtScharf) --austrittCountdown_;
        if (inCountdown_ > 0) --inCountdown_;
        if (p_.zustand == 0 && p_.rein[b] != 0 && handelszeit(a)) {
            p_.zustand = 1;
            eintrittCountdown_ = p_.verzoegerung;
        }
        if (p_.zustand == 1 && eintrittCountdown_ <= 0) {
            const float kurs = wert(p_.ausf, a);
            if (kurs != 0) einsteigen(a, Runde4(kurs));
        } else if (p_.zustand == 2 || p_.zustand == 3) {
            ausstiegsregeln(b, a);
        }
    }
    p_.kapital[b] = static_cast<float>(p_.kasse + p_.d * p_.einheiten * schluss_);
}

// From bar b on, the bars that are flat without an entry signal, or in the market without stops
// and without an exit signal: each only books its equity, the countdowns run down as in the
// full step. Returns the first bar that needs the full step.
int32_t Lauf::ruhigeBars(int32_t b)
{
    const float* signal = p_.zustand == 0 ? p_.rein : p_.zustand == 2 && ohneStops_ ? p_.raus : nullptr;
    if (!signal) return b;
    const int32_t erster = b;
    const double kasse = p_.kasse, stueck = p_.d * p_.einheiten;
    float* kapital = p_.kapital;
    if (C_) {
        const float* c = C_ + von_ - 1;
        b = ruhigeSchritte(signal, c, kapital, b, n_, kasse, stueck);
        for (; b <= n_ && signal[b] == 0; ++b) kapital[b] = static_cast<float>(kasse + stueck * c[b]);
    } else {
        for (; b <= n_ && signal[b] == 0; ++b) kapital[b] = static_cast<float>(kasse + stueck * 0.0);
    }
    const int32_t n = b - erster;
    if (n == 0) return b;
    eintrittCountdown_ -= n;
    if (austrittCountdown_ != kNichtScharf) austrittCountdown_ -= n;
    if (inCountdown_ > 0) inCountdown_ = std::max(0, inCountdown_ - n);
    buchungsbar_ = von_ + b - 2;
    schluss_ = wert(C_, buchungsbar_);
    return b;
}

void Lauf::pass(int seite)
{
    Verschnaufen(m_);
    p_ = Pass{};
    p_.seite = seite;
    p_.d = seite == 1 ? 1 : -1;
    p_.basis = seite == 1 ? 0 : 2;
    p_.verzoegerung = std::max<int32_t>(0, s_.Ausfuehrung[static_cast<size_t>(seite)].Verzoegerung);
    p_.ausf = ausfFeld_[static_cast<size_t>(seite)];
    p_.stops = &s_.Stops[static_cast<size_t>(seite)];
    p_.rein = bed_[static_cast<size_t>(p_.basis + 1)];
    p_.raus = bed_[static_cast<size_t>(p_.basis + 2)];
    p_.kapital = (seite == 1 ? m_.bt.KapitalLong : m_.bt.KapitalShort).spalte(0);
    for (int art : {kStopPT, kStopMM, kStopBE, kStopTR, kStopIN}) p_.hochTief = p_.hochTief || stop(art).ON != 0;
    ohneStops_ = !p_.hochTief && stop(kStopOV).ON == 0;
    // Without a daily limit and without event processing, bars that change nothing but the
    // countdowns and the equity go through a tight loop.
    const bool ruhig = !tageZaehlen_ && (liste_ || m_.einst.Multitasking == 0);
    for (int32_t b = std::max<int32_t>(1, s_.MinTageWert); b <= n_; ++b) {
        if (ruhig && (b = ruhigeBars(b)) > n_) break;
        bar(b);
    }
    // A position still open after the last bar is closed on it (its equity step does not run).
    if (m_.einst.OffenePositionEinrechnen != 0 && (p_.zustand == 2 || p_.zustand == 3)) {
        austrittCountdown_ = 0;
        gruende_ = kGrundCX;
        austrittsfeld_ = ausfNummer_[static_cast<size_t>(seite)];
        p_.zustand = 3;
        ausfuehren(m_.BisBar);
    }
    const std::string zustand = m_.Positionsnamen[static_cast<size_t>(p_.zustand + (seite == 2 ? 4 : 0))];
    Passabschluss(p_.stat, seite, schluss_, zustand, gruende_, zeilen_ >= kListenGrenze, liste_, e_);
}

void Lauf::Passe()
{
    n_ = m_.BisBar - m_.VonBar + 1;
    von_ = m_.VonBar;
    for (int seite = 1; seite <= 2; ++seite) {
        const std::string& buchstabe = s_.Ausfuehrung[static_cast<size_t>(seite)].Ausfuehrungskurs;
        const int f = std::max(1, be_slot(k_.Felderliste, buchstabe.empty() ? std::string("?") : buchstabe.substr(0, 1)));
        ausfNummer_[static_cast<size_t>(seite)] = f;
        ausfFeld_[static_cast<size_t>(seite)] = be_feld(k_, f);
    }
    C_ = be_feld(k_, be_slot(k_.Felderliste, "C"));
    H_ = be_feld(k_, be_slot(k_.Felderliste, "H"));
    L_ = be_feld(k_, be_slot(k_.Felderliste, "L"));
    for (size_t i = 1; i <= 4; ++i) bed_[i] = m_.bt.BedingungMatrix.spalte(bedingung_[i]);
    tageZaehlen_ = limitAktiv(1) || limitAktiv(2);
    for (int seite = 1; seite <= 2; ++seite) pass(seite);
}

// Formula i of the run: switched off with "'#" unless marked ones are kept, else cut at its
// first apostrophe.
std::string be_formel(const std::string& f, int16_t behalteMarkierte)
{
    if (behalteMarkierte == 0 && f.find("'#") != std::string::npos) return {};
    const auto a = f.find('\'');
    if (a == std::string::npos) return f;
    std::string t = f.substr(0, a);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Whether a text holds an I or a K, in either case (as toupper tells them: of the plain
// characters only i and k can become one, so toupper is asked only for those and the others).
struct Liest {
    bool i = false, k = false;
};
Liest be_liest(const std::string& t)
{
    Liest l;
    for (const char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        const int g = c == 'i' || c == 'k' || c >= 0x80 ? std::toupper(c) : c;
        l.i = l.i || g == 'I';
        l.k = l.k || g == 'K';
    }
    return l;
}

// A condition whose run gives the same series each time in a run: it reads no condition series
// (they change while the conditions are computed) and draws no random numbers; a text with a K,
// RND, SET or DUMP anywhere is taken as one that might.
bool be_wiederholbar(const std::string& text)
{
    std::string t = text;
    for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return t.find('K') == std::string::npos && t.find("RND") == std::string::npos && t.find("SET") == std::string::npos &&
           t.find("DUMP") == std::string::npos;
}

// Without the indicator library every formula and condition of the real engine yields 0 and the
// run trades nothing; the user is told once per program run instead of seeing empty results.
void be_bibliothekPruefen(const TesterModel& m, const Nachbarn& n)
{
    static bool gemeldet = false;
    if (gemeldet || Qvx4.Geladen() || !dynamic_cast<const TesterFormelRechner*>(n.formeln)) return;
    try {
        Qvx4.Einsprung("vcopy");
        return;
    } catch (const core::RuntimeError&) {
    }
    gemeldet = true;
    const std::string text = "Die Indikatorbibliothek " + std::string(kIndikatorDatei) +
                             " wurde nicht gefunden: Formeln und Bedingungen ergeben 0, der Test macht keine Trades.";
    std::fprintf(stderr, "trev32: %s\n", text.c_str());
    if (!m.MakroLaeuft()) Meldung(text);
}

// Notices and log lines caught during a run, shown in their order; each text only once when
// the run was refused.
void be_zeigen(const Meldungsfang::Liste& eintraege, bool einmal)
{
    for (size_t i = 0; i < eintraege.size(); ++i) {
        if (einmal && std::find(eintraege.begin(), eintraege.begin() + static_cast<std::ptrdiff_t>(i), eintraege[i]) !=
                          eintraege.begin() + static_cast<std::ptrdiff_t>(i))
            continue;
        Meldungsfang::zeige(eintraege[i]);
    }
}

}  // namespace

bool SystemVorbereiten(TesterModel& m, int16_t nurLaden, int16_t& zeilen)
{
    LiesSystem(m, "", m.SystemNr, m.AktSystem, true);
    m.Arbeitssystem = m.AktSystem;
    if (m.StopsetAktiv == 1) UebernimmStops(m.GeladenesStopset, m.Arbeitssystem);
    if (nurLaden == 1) return false;
    SystemSatz& s = m.Arbeitssystem;
    if (m.einst.Seitenwahl & 1) s.Bedingungen[1] = s.Bedingungen[2] = "0";
    if (m.einst.Seitenwahl & 2) s.Bedingungen[3] = s.Bedingungen[4] = "0";
    if (s.Vorlauf != 0) {
        zeilen = static_cast<int16_t>(s.Vorlauf + 1);
    } else {
        zeilen = FormelKursfelder(s);
        s.Vorlauf = zeilen;
    }
    zeilen = std::clamp<int16_t>(zeilen, 1, 50);
    return m.SystemNr >= 1 && m.kurse.KurseGeladen != 0 && m.BisBar - m.VonBar + 1 >= 1;
}

void PruefeBibliothek(const TesterModel& m, const Nachbarn& n) { be_bibliothekPruefen(m, n); }

void BacktestRechnen(TesterModel& m, const KursModell& kurse, FormelRechner& rechner, int16_t zeilen,
                     ChartFenster* chart, Listenziel* liste, ErgebnisSatz& ergebnis, int16_t behalteMarkierte)
{
    SystemSatz& s = m.Arbeitssystem;
    const int32_t anzahl = m.BisBar - m.VonBar + 1;

    Backtestdaten& bt = m.bt;
    // The program's engine writes every bar of each column it computes, so the series need not
    // be cleared first, unless a text may read a column before this run has computed it (a
    // formula reading I.., any text reading K..; a word such as MIN counts as such a read).
    const bool eigeneMaschine = dynamic_cast<TesterFormelRechner*>(&rechner) != nullptr;
    bool formelnLesen = !eigeneMaschine, bedingungenLesen = !eigeneMaschine;
    for (int i = 1; i <= 12; ++i) {
        const Liest l = be_liest(s.Formeln[static_cast<size_t>(i)]);
        formelnLesen = formelnLesen || l.i || l.k;
        bedingungenLesen = bedingungenLesen || l.k;
    }
    // A condition reading I.. may read a formula this run leaves out (see below).
    bool bedingungLiestFormel = false;
    for (int i = 1; i <= 4; ++i) {
        const Liest l = be_liest(s.Bedingungen[static_cast<size_t>(i)]);
        bedingungenLesen = bedingungenLesen || l.k;
        bedingungLiestFormel = bedingungLiestFormel || l.i;
    }
    // A model that only gives results: after a run nothing reads its series, and the passes
    // read a repeated condition's source column.
    const bool nurErgebnisse = bt.NurErgebnisse;
    // Columns 1.. of the series all 0; column 0 holds no series and nothing ever writes it, so a
    // matrix of the same shape as in the run before keeps it.
    auto leer = [anzahl](Kursmatrix& matrix, int spalten, bool loeschen) {
        matrix.umformen(anzahl, spalten);
        if (loeschen) std::fill(matrix.spalte(1), matrix.spalte(1) + static_cast<size_t>(spalten) * (anzahl + 1), 0.0f);
    };
    auto spalten = [&](int ab, std::array<int16_t, 7>& spalte, Kursmatrix& matrix) {
        int16_t k = 0;
        for (int i = 1; i <= 6; ++i)
            spalte[static_cast<size_t>(i)] = s.Formeln[static_cast<size_t>(ab + i)].empty() ? int16_t{1} : ++k;
        leer(matrix, std::max<int16_t>(1, k), formelnLesen);
    };
    spalten(0, bt.FormelSpalte1, m.FormelMatrix1);
    spalten(6, bt.FormelSpalte2, m.FormelMatrix2);
    bt.BedingungSpalte = {0, 1, 2, 3, 4};
    leer(bt.BedingungMatrix, 4, bedingungenLesen);
    // The columns this run wrote; the others of a matrix not cleared are cleared at the end of
    // the computations, also when a step raises. Without event processing nothing but this run
    // touches the matrices until it ends: one such column then waits for the drawdown's pass,
    // which reads it beside its own steps.
    const bool aufschieben = m.einst.Multitasking == 0;
    std::array<std::array<bool, 7>, 3> geschrieben{};
    bool nachgeholt = false;
    Kursmatrix* spaeteMatrix = nullptr;
    int spaeteSpalte = 0;
    auto nachholen = [&](bool warten) {
        if (std::exchange(nachgeholt, true)) return;
        Kursmatrix* matrizen[3] = {&m.FormelMatrix1, &m.FormelMatrix2, &bt.BedingungMatrix};
        const bool geleert[3] = {formelnLesen, formelnLesen, bedingungenLesen};
        for (size_t i = 0; i < 3; ++i)
            for (int c = 1; c <= std::min(6, matrizen[i]->spalten()); ++c) {
                if (geleert[i] || geschrieben[i][static_cast<size_t>(c)]) continue;
                if (warten && !spaeteMatrix) {
                    spaeteMatrix = matrizen[i];
                    spaeteSpalte = c;
                } else {
                    SpalteNullen(matrizen[i]->spalte(c) + 1, anzahl);
                }
            }
    };
    // The waiting column, taken at once where the matrix still has the run's shape.
    auto spaeteSpalteNehmen = [&]() -> float* {
        Kursmatrix* k = std::exchange(spaeteMatrix, nullptr);
        return k && k->obereBar() == anzahl && k->spalten() >= spaeteSpalte ? k->spalte(spaeteSpalte) : nullptr;
    };
    // The trade list ends as 201 empty entries would give it, grown by 100 at a time; the
    // entries the run books are written anyway, so only those past its last trade are cleared,
    // at the end, also when a step raises.
    bt.TradeKapazitaet = 200;
    if (bt.TradeListe.size() < 201) bt.TradeListe.resize(201);
    bt.TradeListe[0] = TradeSatz{};
    m.TradeAnzahl = 0;
    struct TradesAbschliessen {
        TesterModel& m;
        bool fertig = false;
        void operator()()
        {
            if (!std::exchange(fertig, true)) TradelisteAbschliessen(m);
        }
        ~TradesAbschliessen() { (*this)(); }
    } tradesAbschliessen{m};

    FormelAuftrag a;
    a.kurse = &kurse.KursMatrix;
    a.kurse2 = &kurse.KursMatrix2;
    a.formeln1 = &m.FormelMatrix1;
    a.formeln2 = &m.FormelMatrix2;
    a.bedingungen = &bt.BedingungMatrix;
    for (size_t f = 1; f <= 6; ++f) {
        a.kursSpalten[f] = kurse.KursSpalte[f];
        a.kursSpalten[f + 6] = kurse.KursSpalte2[f];
        a.formelSpalten[f] = bt.FormelSpalte1[f];
        a.formelSpalten[f + 6] = bt.FormelSpalte2[f];
    }
    a.erster = m.VonBar;
    a.anzahl = anzahl;
    a.kursfelder = zeilen;
    a.parameter = bt.OptiWerte;
    a.stopziel = &s;
    a.zeiten = &kurse;
    bt.Feldnutzung.clear();
    a.reihennamen = kTesterReihen;
    bt.Reihennamen = a.reihennamen;
    // A text the engine refuses leaves its series 0: every notice of the system is shown, then
    // the run ends without a result, since what it would give is not the system's.
    bool abgewiesen = false;
    a.abgewiesen = &abgewiesen;
    // Also when a step raises, so that no column keeps what a run before left.
    struct Nachholen {
        decltype(nachholen)& f;
        decltype(spaeteSpalteNehmen)& spaet;
        int32_t n;
        ~Nachholen()
        {
            f(false);
            if (float* r = spaet()) SpalteNullen(r + 1, n);
        }
    } nachholenAmEnde{nachholen, spaeteSpalteNehmen, anzahl};
    // No formula reads another's series: the engine may compute several side by side.
    a.nebeneinander = !formelnLesen;
    try {
        for (int i = 1; i <= 12; ++i) {
            Verschnaufen(m);
            const std::string f = be_formel(s.Formeln[static_cast<size_t>(i)], behalteMarkierte);
            if (f.empty()) continue;
            a.text = f;
            a.ziel = i <= 6 ? &m.FormelMatrix1 : &m.FormelMatrix2;
            a.spalte = i <= 6 ? bt.FormelSpalte1[static_cast<size_t>(i)] : bt.FormelSpalte2[static_cast<size_t>(i - 6)];
            a.zielGeleert = formelnLesen;
            rechner.FormelRechnen(a);
            geschrieben[i <= 6 ? 0 : 1][static_cast<size_t>(a.spalte)] = true;
        }
    } catch (...) {
        rechner.NebeneinanderAbschliessen();
        throw;
    }
    rechner.NebeneinanderAbschliessen();
    a.nebeneinander = false;
    // A condition reading the series of a formula this run leaves out (switched off with "'#",
    // or only a comment) reads 0, as in the run's fresh series, not what a run before left there.
    // A model that only gives results never writes such a column.
    if (!formelnLesen && !nurErgebnisse && bedingungLiestFormel) {
        Kursmatrix* matrizen[2] = {&m.FormelMatrix1, &m.FormelMatrix2};
        for (size_t i = 0; i < 2; ++i)
            for (int c = 1; c <= std::min(6, matrizen[i]->spalten()); ++c)
                if (!std::exchange(geschrieben[i][static_cast<size_t>(c)], true)) SpalteNullen(matrizen[i]->spalte(c) + 1, anzahl);
    }
    a.reihennamen = kTesterReihenMitK;
    bt.Reihennamen = a.reihennamen;
    static const char* kFehlt[] = {"", "Keine Gleichung für Go Long!", "Keine Gleichung für Exit Long!",
                                   "Keine Gleichung für Go Short!", "Keine Gleichung für Exit Short!"};
    // A condition equal to one before it (EXIT LONG and GO SHORT of a system that reverses) is
    // that one's column again, with its notices and log lines.
    struct Gerechnet {
        const std::string* text;
        int spalte;
        Meldungsfang::Liste meldungen;
    };
    // At most the four conditions, kept beside the run instead of on the heap.
    std::array<Gerechnet, 4> gerechnet{};
    size_t gerechnetAnzahl = 0;
    std::array<int, 5> bedingung{0, 1, 2, 3, 4};
    for (int i = 1; i <= 4; ++i) {
        Verschnaufen(m);
        const std::string& c = s.Bedingungen[static_cast<size_t>(i)];
        if (c.empty()) {
            if (!m.MakroLaeuft()) Meldung(kFehlt[i]);
            continue;
        }
        const auto bisher = gerechnet.begin() + static_cast<std::ptrdiff_t>(gerechnetAnzahl);
        const auto gleich = std::find_if(gerechnet.begin(), bisher, [&](const Gerechnet& g) { return *g.text == c; });
        if (gleich != bisher) {
            // Without a later text reading K.., only a reader after the run needs the copy.
            if (!nurErgebnisse || bedingungenLesen) {
                const float* q = bt.BedingungMatrix.spalte(gleich->spalte);
                be_kopieren(q + 1, bt.BedingungMatrix.spalte(i) + 1, anzahl);
            }
            bedingung[static_cast<size_t>(i)] = gleich->spalte;
            geschrieben[2][static_cast<size_t>(i)] = true;
            for (const auto& e : gleich->meldungen) Meldungsfang::zeige(e);
            continue;
        }
        a.text = c;
        a.ziel = &bt.BedingungMatrix;
        a.spalte = i;
        a.zielGeleert = bedingungenLesen;
        if (!be_wiederholbar(c)) {
            rechner.FormelRechnen(a);
            geschrieben[2][static_cast<size_t>(i)] = true;
            continue;
        }
        Gerechnet g{&c, i, {}};
        {
            Meldungsfang fang;
            try {
                rechner.FormelRechnen(a);
            } catch (...) {
                g.meldungen = std::move(fang.eintraege);
                for (const auto& e : g.meldungen) Meldungsfang::zeige(e);
                throw;
            }
            g.meldungen = std::move(fang.eintraege);
        }
        geschrieben[2][static_cast<size_t>(i)] = true;
        for (const auto& e : g.meldungen) Meldungsfang::zeige(e);
        gerechnet[gerechnetAnzahl++] = std::move(g);
    }
    if (abgewiesen) {
        ergebnis = ErgebnisSatz{};
        m.ErgebnisGueltig = 0;
        throw SystemAbgewiesen();
    }
    // In a model that only gives results, no run of its system writes the columns a run leaves
    // out (a copy not made counts as written), so they keep the 0 the model was made with;
    // only a run that raises may leave one half written, and clears it at its end.
    if (!nurErgebnisse) nachholen(aufschieben);

    if (liste) {
        liste->beginnen();
        for (int i = 0; i < 3; ++i) liste->zeile("");
    }
    // Both passes write the equity of every bar from Min.Tage on, the drawdowns the total of bar
    // 1 on: only the bars before them are cleared.
    const int32_t ab = std::min(std::max<int32_t>(1, s.MinTageWert), anzahl + 1);
    // A model that only gives results takes the total over the LONG equity (see Drawdowns).
    for (Kursmatrix* k : {&bt.KapitalLong, &bt.KapitalShort}) {
        k->umformen(anzahl, 0);
        std::fill(k->spalte(0), k->spalte(0) + ab, 0.0f);
    }
    if (!nurErgebnisse) {
        bt.KapitalGesamt.umformen(anzahl, 0);
        bt.KapitalGesamt.at(0, 0) = 0;
    }
    ergebnis = ErgebnisSatz{};
    Lauf lauf(m, kurse, liste, ergebnis, bedingung);
    lauf.Passe();
    tradesAbschliessen();
    if (liste) {
        Gesamtzeilen(ergebnis, *liste);
        liste->fertig();
    }
    Verschnaufen(m);
    Drawdowns(bt, anzahl, ergebnis, spaeteSpalteNehmen());
    if (nurErgebnisse) nachgeholt = true;
    m.ErgebnisGueltig = -1;
    m.ErgebnisImChart = 1;
    Verschnaufen(m);
    if (chart) {
        chart->fadenkreuzLoeschen();
        chart->zeichne(m.VonBar, anzahl, m.ErgebnisImChart);
    }
}

void RechneSystem(TesterModel& m, Nachbarn& n, int16_t flags, ChartFenster* chart, Listenziel* liste,
                  ErgebnisSatz& ergebnis, int16_t behalteMarkierte, int16_t nurLaden)
{
    // The flag falls again also when a step raises an error.
    struct Laeuft {
        int16_t& flag;
        explicit Laeuft(int16_t& f) : flag(f) { flag = 1; }
        ~Laeuft() { flag = 0; }
    } laeuft(m.BacktestLaeuft);
    Verschnaufen(m);
    const Sanduhr sanduhr;
    if (!(flags & 1)) chart = nullptr;
    if (!(flags & 4)) liste = nullptr;
    int16_t zeilen = 0;
    // Reading the system, counting its work rows and the run each tell a refused text: such a
    // system's notices are told once each, the others in their order as they came.
    Meldungsfang::Liste meldungen;
    bool abgewiesen = false;
    try {
        const Meldungsfang fang;
        struct Behalten {
            const Meldungsfang& fang;
            Meldungsfang::Liste& ziel;
            ~Behalten() { ziel = fang.eintraege; }
        } behalten{fang, meldungen};
        try {
            if (SystemVorbereiten(m, nurLaden, zeilen)) {
                be_bibliothekPruefen(m, n);
                BacktestRechnen(m, m.kurse, *n.formeln, zeilen, chart, liste, ergebnis, behalteMarkierte);
            }
        } catch (const SystemAbgewiesen&) {
            abgewiesen = true;
            throw;
        }
    } catch (...) {
        be_zeigen(meldungen, abgewiesen);
        throw;
    }
    be_zeigen(meldungen, false);
}

ErgebnisSatz RechneParametersatz(TesterModel& m, Nachbarn& n, const std::array<float, 13>& werte, int32_t minTage,
                                 int16_t flags, ChartFenster* chart, Listenziel* liste, int16_t behalteMarkierte)
{
    m.bt.OptiWerte = werte;
    m.AktSystem.MinTageWert = minTage;
    RechneSystem(m, n, flags, chart, liste, m.bt.Ergebnisse[1], behalteMarkierte, 0);
    return m.bt.Ergebnisse[1];
}

}  // namespace trev
