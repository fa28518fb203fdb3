// The indicator library against the real TA-Lib and Tulip Indicators, both built from their C
// sources at -O3 -march=native by bench/fetch_references.sh. First every routine and both
// references run on the same series and their values are compared; then each routine is timed
// beside them at 2000, 32767 and 1000000 bars, the three taking turns in every repetition, and
// the medians are printed with the ratio to the faster reference.
// Aufruf: bench_ind_reference [Wiederholungen] [Balken ...]   (VX_ROUTINEN=NAME,... times only these)
#include "libs/indicators/averages.h"
#include "libs/indicators/oscillators.h"
#include "libs/indicators/parabolic.h"
#include "libs/indicators/statistics.h"
#include "libs/indicators/stochastic.h"
#include "libs/indicators/trend.h"

#include "bench/bench_series.h"

extern "C" {
#include <indicators.h>
#include <ta_libc.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// One series in the library's layout (bars 1..n) and as the references take it (from 0).
struct Daten {
    int n = 0;
    bench_series::Kurse in;
    // Typical price per bar, rounded to float. It is formed once here, so the CCI lambda only
    // passes it on and its time does not include forming it.
    std::vector<float> typisch;
    // Zero-based double copies of close, high, low and volume for Tulip, which takes double input;
    // the TA_S_ functions of TA-Lib read the float series directly.
    std::vector<double> c, h, l, v;
    // Outputs and work arrays of the library routines, shared by the whole table: a result lasts
    // until the next routine writes to the same array.
    std::vector<float> f[9];
    // TA-Lib writes its first output to r[0] and Tulip to r[1]; r[2] takes a second output of
    // either, which is not compared.
    std::vector<double> r[3];
    explicit Daten(int bars) : n(bars), in(bench_series::Zufallskurse(bars, 31, 0.01f, 10.0f, 0.01f))
    {
        // Length n + 2 keeps index n valid behind the unused element 0 and leaves one spare
        // element after the last bar.
        typisch.assign(n + 2, 0.0f);
        for (int i = 1; i <= n; ++i) typisch[i] = (in.high[i] + in.close[i] + in.low[i]) / 3.0f;
        for (auto* d : {&c, &h, &l, &v}) d->assign(n, 0.0);
        // Shifts by one: bar 1 of the library becomes element 0, bar n becomes element n - 1.
        for (int i = 0; i < n; ++i) {
            c[i] = in.close[i + 1];
            h[i] = in.high[i + 1];
            l[i] = in.low[i + 1];
            v[i] = in.volume[i + 1];
        }
        for (auto& x : f) x.assign(n + 2, 0.0f);
        for (auto& x : r) x.assign(n + 2, 0.0);
    }
    // These four point at the unused element 0, because the library counts bars from 1; they are
    // writable, as some routines take their input that way.
    float* C() { return in.close.data(); }
    float* H() { return in.high.data(); }
    float* L() { return in.low.data(); }
    float* V() { return in.volume.data(); }
    // These four skip element 0, so that index 0 of TA-Lib is bar 1. Mixing them up with C() to
    // V() would shift a series by one bar without any error.
    const float* c1() const { return in.close.data() + 1; }
    const float* h1() const { return in.high.data() + 1; }
    const float* l1() const { return in.low.data() + 1; }
    const float* v1() const { return in.volume.data() + 1; }
};

// A reference's output: the series and the bar (1-based) of its first element.
struct Ausgabe {
    // Points into Daten::r and owns nothing, so it must be read before the next reference run
    // overwrites the buffer.
    const double* werte = nullptr;
    int ersterBar = 0;
    int anzahl = 0;
};

// One row of the table: the same indicator as three callables over one Daten. The lambdas capture
// nothing, so a row can be copied and used with series of different length.
struct Paar {
    const char* name;
    // Why the values may differ beyond float rounding, printed when they do.
    const char* grund;
    // Returns the array that holds the result, with bar 1 at index 1. That need not be f[0]:
    // STOCH14 returns f[3].
    std::function<const float*(Daten&)> bib;
    std::function<Ausgabe(Daten&)> talib;
    std::function<Ausgabe(Daten&)> tulip;
    // The references' values in the library's scale: value * faktor + plus.
    double faktorTa = 1, plusTa = 0, faktorTi = 1, plusTi = 0;
};

// TA-Lib over all bars: its first output belongs to bar beg + 1.
Ausgabe ta(TA_RetCode rc, int beg, int nb, const double* out)
{
    // A failed call ends the program, since the output buffer would hold values of an earlier
    // routine and the comparison would mean nothing.
    if (rc != TA_SUCCESS) {
        std::fprintf(stderr, "TA-Lib meldet Fehler %d\n", int(rc));
        std::exit(1);
    }
    // beg is the zero-based input index of the first output. SMA20 needs 20 closes, so beg is 19
    // and out[0] belongs to bar 20.
    return {out, beg + 1, nb};
}

// Tulip over all bars: its first output belongs to bar start + 1.
Ausgabe ti(int rc, int start, int size, const double* out)
{
    if (rc != TI_OKAY) {
        std::fprintf(stderr, "Tulip meldet Fehler %d\n", rc);
        std::exit(1);
    }
    // Tulip reports no count, so it follows from the start offset: 32767 bars and a start of 19
    // give 32748 values from bar 20 on. For a series shorter than the start the count is not
    // positive and vergleiche() runs no step.
    return {out, start + 1, size - start};
}

// Lets several options travel as one macro argument: the arguments are split before COMMA is
// expanded, so 0.02 COMMA 0.2 arrives as opts and becomes the two elements of o. A real comma
// would push the second option into the input list.
#define COMMA ,
// Wraps a TA-Lib function with one output. The variable arguments are its inputs followed by its
// options, in the order of its signature; the index range 0 to n - 1 is inclusive.
#define TA1(fn, ...)                                                                                           \
    [](Daten& d) {                                                                                             \
        int beg = 0, nb = 0;                                                                                   \
        const TA_RetCode rc = fn(0, d.n - 1, __VA_ARGS__, &beg, &nb, d.r[0].data());                          \
        return ta(rc, beg, nb, d.r[0].data());                                                                 \
    }
// Wraps a Tulip function with options. The start offset is asked with the same options as the run,
// so the two cannot drift apart. Two output pointers are passed because ti_stoch writes two
// series; the first is the one handed on.
#define TI(fn, opts, ...)                                                                                      \
    [](Daten& d) {                                                                                             \
        const double o[] = {opts};                                                                             \
        const double* e[] = {__VA_ARGS__};                                                                     \
        double* a[] = {d.r[1].data(), d.r[2].data()};                                                          \
        return ti(fn(d.n, e, o, a), fn##_start(o), d.n, d.r[1].data());                                        \
    }
// As TI for functions without options, which get a null option pointer; an empty opts would not
// form a valid array.
#define TI0(fn, ...)                                                                                           \
    [](Daten& d) {                                                                                             \
        const double* e[] = {__VA_ARGS__};                                                                     \
        double* a[] = {d.r[1].data()};                                                                         \
        return ti(fn(d.n, e, nullptr, a), fn##_start(nullptr), d.n, d.r[1].data());                           \
    }

// Builds the table that both the value check and the timing walk through. The names also serve as
// keys for VX_ROUTINEN, so they must stay unique and free of commas.
std::vector<Paar> paare()
{
    std::vector<Paar> p;
    // The library takes the smoothing factor, the references the period: 2 / (14 + 1) = 2 / 15.
    // Changing the period means changing all three places.
    p.push_back({"EMA14", "TA-Lib setzt den Anfang auf den einfachen Schnitt der ersten 14 Werte, die Bibliothek und Tulip auf den ersten Wert; der Unterschied klingt ab",
                 [](Daten& d) { meanexpo_l(d.C(), d.f[0].data(), d.n, 2.0f / 15.0f, 1); return d.f[0].data(); },
                 TA1(TA_S_EMA, d.c1(), 14), TI(ti_ema, 14, d.c.data())});
    p.push_back({"SMA20", "",
                 [](Daten& d) { meanextra_l(d.C(), d.f[0].data(), d.n, 20, 1); return d.f[0].data(); },
                 TA1(TA_S_SMA, d.c1(), 20), TI(ti_sma, 20, d.c.data())});
    p.push_back({"WMA10", "",
                 [](Daten& d) { meanarithmetisch_l(d.C(), d.f[0].data(), d.n, 10, 0); return d.f[0].data(); },
                 TA1(TA_S_WMA, d.c1(), 10), TI(ti_wma, 10, d.c.data())});
    p.push_back({"RSI14", "TA-Lib und Tulip glätten Gewinn und Verlust ab dem 15. Balken, die Bibliothek ab dem ersten; der Unterschied klingt ab",
                 [](Daten& d) { rsiwilder_l(d.C(), d.f[0].data(), d.n, 14, 1); return d.f[0].data(); },
                 TA1(TA_S_RSI, d.c1(), 14), TI(ti_rsi, 14, d.c.data())});
    p.push_back({"MOM10", "",
                 [](Daten& d) { momentum_l(d.C(), d.f[0].data(), d.n, 10, 0, 1); return d.f[0].data(); },
                 TA1(TA_S_MOM, d.c1(), 10), TI(ti_mom, 10, d.c.data())});
    // TA-Lib gives the rate of change in percent, Tulip as a fraction, hence the Tulip factor 100:
    // a rise from 50 to 52 is 4 in the one and 0.04 * 100 = 4 in the other.
    p.push_back({"ROC10", "",
                 [](Daten& d) { momentum_l(d.C(), d.f[0].data(), d.n, 10, 2, 1); return d.f[0].data(); },
                 TA1(TA_S_ROC, d.c1(), 10), TI(ti_roc, 10, d.c.data()), 1, 0, 100, 0});
    p.push_back({"STDDEV20", "",
                 [](Daten& d) { stab_l(d.C(), d.f[0].data(), d.n, 20); return d.f[0].data(); },
                 TA1(TA_S_STDDEV, d.c1(), 20, 1.0), TI(ti_stddev, 20, d.c.data())});
    p.push_back({"OBV", "Tulip beginnt die Summe mit 0, die Bibliothek und TA-Lib mit dem Volumen des ersten Balkens",
                 [](Daten& d) {
                     // The routine hands back two values through these pointers; they are not read
                     // here.
                     float mn, mx;
                     onbalancevolume_l(d.V(), d.C(), d.f[0].data(), d.n, 1, &mn, &mx);
                     return d.f[0].data();
                 },
                 TA1(TA_S_OBV, d.c1(), d.v1()), TI0(ti_obv, d.c.data(), d.v.data())});
    p.push_back({"TRIX15", "die Bibliothek misst die Änderung gegen zwei Balken vorher, TA-Lib und Tulip gegen einen; TA-Lib setzt zudem jede Stufe auf einen einfachen Schnitt",
                 [](Daten& d) {
                     // The result is the third array, f[0]; f[1] and f[2] are further arrays the
                     // routine needs.
                     trix_l(d.C(), d.f[1].data(), d.f[2].data(), d.f[0].data(), 15, d.n, 1);
                     return d.f[0].data();
                 },
                 TA1(TA_S_TRIX, d.c1(), 15), TI(ti_trix, 15, d.c.data())});
    p.push_back({"SAR", "die Bibliothek nimmt die Anfangsrichtung aus dem Schnitt der Schlusskurse, begrenzt den Stopp nicht auf Tief und Hoch der Vorbalken und rechnet in float; TA-Lib und Tulip begrenzen ihn, so kehrt die Linie an anderen Balken um",
                 [](Daten& d) {
                     meanparabolic2_l(d.C(), d.H(), d.L(), d.f[0].data(), d.f[1].data(), d.n, 2, 0.02f, 0);
                     return d.f[0].data();
                 },
                 TA1(TA_S_SAR, d.h1(), d.l1(), 0.02, 0.2), TI(ti_psar, 0.02 COMMA 0.2, d.h.data(), d.l.data())});
    p.push_back({"CCI20", "die Bibliothek erhält den typischen Preis als float-Reihe (der Aufrufer rundet (H+L+C)/3 auf float); die Teilung durch eine kleine mittlere Abweichung vergrößert diese Rundung",
                 [](Daten& d) {
                     cci_l(d.typisch.data(), d.f[0].data(), d.f[1].data(), d.n, 20, 1);
                     return d.f[0].data();
                 },
                 TA1(TA_S_CCI, d.h1(), d.l1(), d.c1(), 20), TI(ti_cci, 20, d.h.data(), d.l.data(), d.c.data())});
    // The references run from -100 to 0, the library from 0 to 100, so 100 is added to both: -30
    // becomes 70.
    p.push_back({"WILLR14", "",
                 [](Daten& d) { percentrCHL_l(d.C(), d.H(), d.L(), d.f[0].data(), d.n, 14); return d.f[0].data(); },
                 TA1(TA_S_WILLR, d.h1(), d.l1(), d.c1(), 14), TI(ti_willr, 14, d.h.data(), d.l.data(), d.c.data()), 1, 100, 1, 100});
    p.push_back({"ADX14", "die Bibliothek mittelt DM, TR und DX einfach, TA-Lib und Tulip nach Wilder",
                 [](Daten& d) {
                     plusminusdm_l(d.C(), d.H(), d.L(), d.f[0].data(), d.f[1].data(), d.f[2].data(), d.f[3].data(),
                                   d.f[4].data(), d.f[5].data(), 14, d.n);
                     // Must follow plusminusdm_l, whose arrays f[3] to f[5] it is given as input.
                     // f[0] and f[1] are reused for the new results, so what the first call left
                     // there is gone, and the time of this row covers both calls.
                     adx_l(d.f[3].data(), d.f[4].data(), d.f[5].data(), d.f[6].data(), d.f[7].data(), d.f[8].data(),
                           d.f[0].data(), d.f[1].data(), 2, 14, d.n);
                     return d.f[0].data();
                 },
                 TA1(TA_S_ADX, d.h1(), d.l1(), d.c1(), 14), TI(ti_adx, 14, d.h.data(), d.l.data(), d.c.data())});
    p.push_back({"STOCH14", "",
                 [](Daten& d) {
                     streal_l(1, d.C(), d.H(), d.L(), d.f[0].data(), d.f[1].data(), 1, d.n, 14, 2, d.f[2].data(),
                              d.f[3].data(), d.f[4].data());
                     return d.f[3].data();
                 },
                 [](Daten& d) {
                     // Written out because TA_S_STOCH has two output arrays and TA1 passes one.
                     // The slow %K in r[0] is compared; the slow %D goes to r[2] and is dropped.
                     int beg = 0, nb = 0;
                     const TA_RetCode rc = TA_S_STOCH(0, d.n - 1, d.h1(), d.l1(), d.c1(), 14, 3, TA_MAType_SMA, 3,
                                                      TA_MAType_SMA, &beg, &nb, d.r[0].data(), d.r[2].data());
                     return ta(rc, beg, nb, d.r[0].data());
                 },
                 TI(ti_stoch, 14 COMMA 3 COMMA 3, d.h.data(), d.l.data(), d.c.data())});
    p.push_back({"AD", "",
                 [](Daten& d) { accdist_l(d.C(), d.H(), d.L(), d.V(), d.f[0].data(), d.n, 1); return d.f[0].data(); },
                 TA1(TA_S_AD, d.h1(), d.l1(), d.c1(), d.v1()),
                 TI0(ti_ad, d.h.data(), d.l.data(), d.c.data(), d.v.data())});
    p.push_back({"ADOSC3_10", "TA-Lib und Tulip setzen beide Durchschnitte auf den ersten A/D-Wert, die Bibliothek auf 0; der Unterschied klingt ab",
                 [](Daten& d) {
                     chaikin_l(d.C(), d.H(), d.L(), d.V(), d.f[0].data(), d.f[1].data(), d.f[2].data(), 3, 10, d.n, 1);
                     return d.f[0].data();
                 },
                 TA1(TA_S_ADOSC, d.h1(), d.l1(), d.c1(), d.v1(), 3, 10),
                 TI(ti_adosc, 3 COMMA 10, d.h.data(), d.l.data(), d.c.data(), d.v.data())});
    // Here the period comes before the bar count, unlike most of the calls above; both are int, so
    // a swap would compile.
    p.push_back({"LINEARREG14", "",
                 [](Daten& d) { lineareregressionfeld_l(d.C(), d.f[0].data(), 14, d.n); return d.f[0].data(); },
                 TA1(TA_S_LINEARREG, d.c1(), 14), TI(ti_linreg, 14, d.c.data())});
    p.push_back({"TRANGE", "Tulip gibt am ersten Balken, der keinen vorigen Schluss hat, H-L aus; die Bibliothek lässt ihn unberührt",
                 [](Daten& d) { truerangeohne_l(d.C(), d.H(), d.L(), d.f[0].data(), d.n, 1); return d.f[0].data(); },
                 TA1(TA_S_TRANGE, d.h1(), d.l1(), d.c1()), TI0(ti_tr, d.h.data(), d.l.data(), d.c.data())});
    return p;
}

// Largest difference between the library and a reference over the bars both give, relative
// to the largest reference value there; over all such bars and from bar 1000 on.
struct Abstand {
    double alle = 0, spaeter = 0;
    int balken = 0;
};

// Works in two passes: the first finds the largest reference value after scaling, the second
// divides the differences by it. With a largest value of 200 a difference of 0.001 counts as 5e-6,
// which is below kRundung.
Abstand vergleiche(const float* bib, const Ausgabe& ref, int n, double faktor, double plus)
{
    Abstand a;
    double groesst = 0;
    for (int k = 0; k < ref.anzahl; ++k) groesst = std::max(groesst, std::fabs(ref.werte[k] * faktor + plus));
    // A reference that is zero throughout, or has no values, would divide by zero; with 1 the
    // difference is taken as it is.
    if (groesst == 0) groesst = 1;
    for (int k = 0; k < ref.anzahl; ++k) {
        const int bar = ref.ersterBar + k;
        if (bar > n) break;
        const double d = std::fabs(double(bib[bar]) - (ref.werte[k] * faktor + plus)) / groesst;
        a.alle = std::max(a.alle, d);
        // Separates start effects from lasting differences. In EMA14 a different start shrinks by
        // 13/15 per bar and is far below float precision by bar 1000, while a different formula
        // still shows here.
        if (bar >= 1000) a.spaeter = std::max(a.spaeter, d);
        ++a.balken;
    }
    return a;
}

// Float rounding of values stored as float, with the sums of a float chain: a few units in
// the last place of the series' largest value.
constexpr double kRundung = 1e-5;

void pruefe(std::vector<Paar>& paare, int n)
{
    Daten d(n);
    std::printf("Wertevergleich auf %d Balken (größte Abweichung relativ zum größten Referenzwert; alle Balken / ab Balken 1000)\n", n);
    int abweichend = 0;
    for (auto& p : paare) {
        std::vector<float> bib;
        // Fresh outputs, so that no bar keeps what the routine before wrote.
        for (auto& x : d.f) std::fill(x.begin(), x.end(), 0.0f);
        {
            const float* b = p.bib(d);
            // Copies elements 0 to n, so that bib[bar] keeps the library's bar numbers and stays
            // valid whatever is written to d.f afterwards.
            bib.assign(b, b + n + 1);
        }
        const Abstand t = vergleiche(bib.data(), p.talib(d), n, p.faktorTa, p.plusTa);
        const Abstand u = vergleiche(bib.data(), p.tulip(d), n, p.faktorTi, p.plusTi);
        // Judged over all bars, so a row whose difference fades after the start still counts as
        // deviating; the second figure printed shows that it faded. The count is a report and does
        // not change the exit code.
        const bool aus = t.alle > kRundung || u.alle > kRundung;
        abweichend += aus;
        std::printf("  %-12s TA-Lib %.2e / %.2e   Tulip %.2e / %.2e%s%s\n", p.name, t.alle, t.spaeter, u.alle, u.spaeter,
                    aus ? "   weicht ab: " : "", aus ? p.grund : "");
    }
    std::printf("%d Routinen weichen über die float-Rundung hinaus ab\n\n", abweichend);
}

using Uhr = std::chrono::steady_clock;

double median(std::vector<double> v)
{
    // Sorts its own copy. An odd count gives the middle sample, 15 samples the eighth; an even
    // count gives the upper of the two middle ones, and no samples give 0.
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

void miss(std::vector<Paar>& paare, int n, int wiederholungen)
{
    Daten d(n);
    // Each sample runs long enough (about 0.3 ms) that the clock's granularity does not count.
    const int innen = std::max(1, 300000 / (n * 4));
    for (auto& p : paare) {
        std::vector<double> tb, tt, tu;
        // Times innen runs of one callable and returns nanoseconds per bar, so figures of
        // different lengths can be compared. The call through std::function is included in all
        // three alike.
        auto zeit = [&](auto&& f) {
            const auto a = Uhr::now();
            for (int k = 0; k < innen; ++k) f(d);
            return std::chrono::duration<double, std::nano>(Uhr::now() - a).count() / (double(innen) * n);
        };
        // Fresh outputs as in the value check: what the routine before left in a bar the routine
        // reads but does not write (bar 1 of the directional movement) would choose its path.
        for (auto& x : d.f) std::fill(x.begin(), x.end(), 0.0f);
        // One run of each to warm the caches and the branch history.
        p.bib(d), p.talib(d), p.tulip(d);
        // Taking turns spreads a slow phase of the machine over all three instead of charging it
        // to one.
        for (int w = 0; w < wiederholungen; ++w) {
            tb.push_back(zeit(p.bib));
            tt.push_back(zeit(p.talib));
            tu.push_back(zeit(p.tulip));
        }
        const double b = median(tb), t = median(tt), u = median(tu);
        // A ratio below 1 means the library is faster than both: 0.4 against 1.0 and 0.8 gives 0.4
        // / 0.8 = 0.50.
        std::printf("IND %-12s %8d Balken  Bibliothek %7.3f ns/Balken  TA-Lib %7.3f  Tulip %7.3f  Verhältnis %5.2f\n",
                    p.name, n, b, t, u, b / std::min(t, u));
        std::fflush(stdout);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (TA_Initialize() != TA_SUCCESS) return 1;
    // atoi gives 0 for text that is no number; the shorter lengths then take no samples.
    const int wiederholungen = argc > 1 ? std::atoi(argv[1]) : 15;
    std::vector<int> laengen;
    for (int i = 2; i < argc; ++i) laengen.push_back(std::atoi(argv[i]));
    if (laengen.empty()) laengen = {2000, 32767, 1000000};
    auto alle = paare();
    // A copy, because the selection below shrinks p while the value check still needs the full
    // table.
    auto p = alle;
    // VX_ROUTINEN=EMA14,SAR times only these (the value check covers all).
    if (const char* nur = std::getenv("VX_ROUTINEN")) {
        // Commas at both ends let a name match as a whole: AD is found in ",AD,SAR," but not in
        // ",ADX14,". Blanks around a name prevent the match, and a list without a hit times
        // nothing.
        const std::string liste = std::string(",") + nur + ",";
        std::vector<Paar> auswahl;
        for (auto& x : p)
            if (liste.find(std::string(",") + x.name + ",") != std::string::npos) auswahl.push_back(x);
        p.swap(auswahl);
    }
    pruefe(alle, 32767);
    // Long series get a third of the repetitions, 15 / 3 = 5, but at least 3, so that the median
    // can still drop an outlier.
    for (int n : laengen) miss(p, n, n >= 1000000 ? std::max(3, wiederholungen / 3) : wiederholungen);
    TA_Shutdown();
    return 0;
}
