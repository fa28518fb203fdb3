// The formula engine per bar: four chart formulas through FormelRechnen at 8190 bars (main
// program's host, 16-bit counts) and at 1,000,000 bars (tester host, 32-bit counts), each beside
// a plain loop computing the same series; tokenizing with and without the chain cache; one
// Indices pass of eight mixed slots at 8190 bars beside the same library calls made directly;
// HHV of period 200 beside a walk-back loop and a stand-alone monotonic deque; eight formula
// words at 100,000 bars timed beside their plain loops in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/testing/build_path.h"
#include "bench/bench_pairs.h"
#include "bench/bench_series.h"
#include "core/indicator_library.h"
#include "core/startup_tables.h"
#include "formulas/formula_engine.h"
#include "formulas/formula_tokenizer.h"
#include "formulas/indicators/chart_host.h"
#include "formulas/indicators/indices.h"
#include "formulas/library_calls.h"
#include "formulas/testing/tester_host.h"

namespace {

// The function-local static loads the library at the first call and keeps it until the process
// ends, so repeated benchmark entries don't load it again.
tix::Bibliothek& bfBib4()
{
    static tix::Bibliothek b("libqvx4_32.so", vx::ImBuild(VX_BENCH_LIB_DIR));
    return b;
}

// Besides returning the host, this sets global library state: the search folder, the field count
// and the field mapping. Each call writes the same values, so it can be repeated, and the slot
// benchmarks call it just for these settings.
tix::ChartFormelHost& bfChart()
{
    tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_BENCH_LIB_DIR));
    tix::Kursfelder = 10;
    // Identity mapping: field e maps to itself for 0 to 12, so the rows filled below are found
    // under their own numbers.
    for (auto& t : tix::KursfeldZuordnung)
        for (int e = 0; e <= 12; ++e) t[e] = static_cast<int16_t>(e);
    return tix::ChartHost();
}

// The entry points come from bfBib4, which is loaded when the host first asks for a name.
formulas::TesterHost& bfTester()
{
    static formulas::TesterHost h([](const char* n) { return bfBib4().Einsprung(n); });
    return h;
}

// Prices in block A and the result row of block I for n bars.
struct BfLauf {
    // Bars count from 1 in these blocks, so n + 2 columns hold bars 1 to n with one to spare. The
    // block leer stands in for the inputs these formulas don't use.
    formulas::ReihenSpeicher A, I, leer;
    formulas::FormelAufruf aufruf;
    bench_series::Kurse k;
    explicit BfLauf(int n) : k(bench_series::Zufallskurse(n, 5, 0.2f, 0, 0))
    {
        A.Dimensioniere(6, n + 2);
        I.Dimensioniere(6, n + 2);
        leer.Dimensioniere(6, 2);
        // Row 1 is the close, 2 the high, 3 the low and 4 the volume; the formula letters C, H and
        // L depend on this order. Rows 5 and 6 are not filled.
        for (int b = 1; b <= n; ++b) A[1][b] = k.close[b], A[2][b] = k.high[b], A[3][b] = k.low[b], A[4][b] = k.volume[b];
        aufruf.A = A;
        aufruf.B = leer;
        aufruf.I = I;
        // Results land in row 1 of block I, which is where the benchmarks read and compare them.
        aufruf.zeileI = 1;
        aufruf.J = leer;
        aufruf.K = leer;
        aufruf.X = leer;
        aufruf.Y = leer;
        aufruf.Z = leer;
        aufruf.anzahl = n;
    }
};

// The benchmark argument is the index into this list, and the switch in BM_Schleife uses the same
// numbers. Reordering the entries means reordering its cases, and BM_Zerlegen takes entry 2.
const char* const kBfFormeln[] = {"MOV(C,20,0)-MOV(C,50,0)", "C>HHV(H,10)",
                                  "IF(CROSSUP(MOV(C,5,0),MOV(C,20,0),1),C,0)", "1-MACD(C,12,26,9)"};

// The benchmark library enters this function several times while it looks for an iteration count.
// The price blocks are therefore kept in a static list keyed by bar count, and making them stays
// outside the timed loop.
void BM_FormelRechnen(benchmark::State& state, formulas::FormelHost& (*host)(), int n)
{
    // The unique_ptr keeps each BfLauf at its address when the vector grows, so the block objects
    // its call was set up with don't move.
    static std::vector<std::unique_ptr<BfLauf>> laeufe;
    BfLauf* lauf = nullptr;
    for (auto& l : laeufe)
        if (l->aufruf.anzahl == n) lauf = l.get();
    if (!lauf) laeufe.push_back(std::make_unique<BfLauf>(n)), lauf = laeufe.back().get();
    lauf->aufruf.formel = kBfFormeln[state.range(0)];
    formulas::FormelHost& h = host();
    for (auto _ : state) {
        formulas::FormelRechnen(h, lauf->aufruf);
        benchmark::DoNotOptimize(lauf->I[1][n]);
    }
    // Items are bars, so the reported rate is bars per second and can be compared between 8190 and
    // 1,000,000 bars.
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel(kBfFormeln[state.range(0)]);
}

// These wrappers are needed because a pointer to a function returning a derived reference doesn't
// convert to one returning FormelHost&.
formulas::FormelHost& bfChartHost() { return bfChart(); }
formulas::FormelHost& bfTesterHost() { return bfTester(); }

// The same four series written as plain loops over gap-free bars.
void bfSma(const std::vector<float>& c, std::vector<float>& r, int n, int p)
{
    // A running sum makes the cost independent of p. With p = 3 and closes 1, 2, 3, 4, bar 3 gives
    // 6 / 3 = 2 and bar 4 gives (10 - 1) / 3 = 3; bars 1 and 2 stay 0. The sum is in double to
    // keep rounding errors from the adding and subtracting small.
    double s = 0;
    for (int i = 1; i <= n; ++i) {
        s += c[i];
        if (i > p) s -= c[i - p];
        r[i] = i >= p ? float(s / p) : 0.0f;
    }
}
void bfEma(const std::vector<float>& c, std::vector<float>& r, int n, float a)
{
    // The chain starts at the first value, so n must be at least 1. It works in float and treats a
    // 0 like any other value, unlike bfEmaKette.
    r[1] = c[1];
    for (int i = 2; i <= n; ++i) r[i] = (1 - a) * r[i - 1] + a * c[i];
}

void BM_Schleife(benchmark::State& state, int n)
{
    static std::vector<std::unique_ptr<BfLauf>> laeufe;
    BfLauf* lauf = nullptr;
    for (auto& l : laeufe)
        if (l->aufruf.anzahl == n) lauf = l.get();
    if (!lauf) laeufe.push_back(std::make_unique<BfLauf>(n)), lauf = laeufe.back().get();
    const auto& c = lauf->k.close;
    const auto& h = lauf->k.high;
    // The work rows are allocated once per entry, outside the timing, and have n + 2 elements
    // because the loops count from 1.
    std::vector<float> a(n + 2), b(n + 2), r(n + 2), d(n + 2);
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            bfSma(c, a, n, 20), bfSma(c, b, n, 50);
            for (int i = 1; i <= n; ++i) r[i] = a[i] - b[i];
            break;
        case 1:
            for (int i = 1; i <= n; ++i) {
                float m = h[i];
                // The window is the current bar and the nine before it, cut off at bar 1. True is
                // -1, as in the formula language, and bars 1 to 9 give 0.
                for (int j = std::max(1, i - 9); j < i; ++j) m = std::max(m, h[j]);
                r[i] = i >= 10 && c[i] > m ? -1.0f : 0.0f;
            }
            break;
        case 2: {
            bfSma(c, a, n, 5), bfSma(c, b, n, 20);
            // The state ueber remembers which line was last on top, and equal values leave it as
            // it is. Differences of -1, 0, 1 report a crossing at the third bar, while 1, 0, 1
            // report none, because only a fall below resets it.
            bool ueber = a[1] > b[1];
            for (int i = 2; i <= n; ++i) {
                const bool neu = !ueber && a[i] > b[i];
                if (ueber && a[i] < b[i]) ueber = false;
                if (neu) ueber = true;
                r[i] = neu ? c[i] : 0.0f;
            }
            break;
        }
        case 3:
            // The factors are 2 / (period + 1): 2/13 for 12, 2/27 for 26 and 0.2 for the signal
            // line of 9.
            bfEma(c, a, n, 2.0f / 13), bfEma(c, b, n, 2.0f / 27);
            for (int i = 1; i <= n; ++i) d[i] = a[i] - b[i];
            bfEma(d, r, n, 0.2f);
            // Here r still holds the signal line and is overwritten in place; this works because
            // bar i reads no other bar of r.
            for (int i = 1; i <= n; ++i) r[i] = 1 - (d[i] - r[i]);
            break;
        }
        benchmark::DoNotOptimize(r[n]);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel(kBfFormeln[state.range(0)]);
}

// Both benchmarks run over arguments 0 to 3, the four entries of kBfFormeln, so equal arguments in
// the two rows of output belong together.
BENCHMARK_CAPTURE(BM_FormelRechnen, chart_8190, bfChartHost, 8190)->DenseRange(0, 3);
BENCHMARK_CAPTURE(BM_Schleife, plain_8190, 8190)->DenseRange(0, 3);
BENCHMARK_CAPTURE(BM_FormelRechnen, tester_1e6, bfTesterHost, 1000000)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Schleife, plain_1e6, 1000000)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Formula words at 100,000 bars through the tester's engine beside a plain loop of the same
// arithmetic, both timed in the same iteration; the counters give the two times in µs, their
// ratio and whether the two results agree bit for bit.
void bfKleiner(const std::vector<float>& c, const std::vector<float>& a, std::vector<float>& r, int n)
{
    // The result is -1 where c is above a and 0 otherwise, equality included. Where the average is
    // still 0 for lack of bars, a positive close therefore gives -1.
    for (int i = 1; i <= n; ++i) r[i] = c[i] > a[i] ? -1.0f : 0.0f;
}

// The exponential chain as the library runs it: from the first bar with data, bars without
// data giving 0, the chain in double and each bar stored as float.
void bfEmaKette(const float* s, float* t, int n, float alpha)
{
    // Clears n + 2 elements, so the target must have that many. Skipped bars keep this 0.
    std::fill(t, t + n + 2, 0.0f);
    int c = 1;
    while (c <= n && s[c] == 0) ++c;
    // If no bar has data, the search runs past n and the start falls back to bar 1; the loop then
    // skips the remaining bars and the whole row stays 0.
    if (c > n) c = 1;
    t[c] = s[c];
    double vorher = s[c];
    const double a = alpha;
    for (int i = c + 1; i <= n; ++i) {
        // A gap leaves the chain value untouched. With input 0, 10, 0, 20 and alpha 0.5 the output
        // is 0, 10, 0, 15.
        if (s[i] == 0) continue;
        // The chain continues from the double, not from the stored float; reading t[i - 1] back
        // would round at each bar and could break the bit-for-bit match.
        vorher = a * s[i] + (1.0 - a) * vorher;
        t[i] = static_cast<float>(vorher);
    }
}

// Pairs a formula with the loop that must reproduce it. The rows a and b are scratch space and r
// takes the result; the caller supplies them with n + 2 elements, and bars count from 1.
struct BfPaar {
    const char* formel;
    void (*schleife)(const bench_series::Kurse& k, std::vector<float>& a, std::vector<float>& b,
                     std::vector<float>& r, int n);
};

const BfPaar kBfPaare[] = {
    {"C>MOV(C,20,0)",
     [](const bench_series::Kurse& k, std::vector<float>& a, std::vector<float>&, std::vector<float>& r, int n) {
         bfSma(k.close, a, n, 20);
         bfKleiner(k.close, a, r, n);
     }},
    {"MOV(C,20,0)-MOV(C,50,0)",
     [](const bench_series::Kurse& k, std::vector<float>& a, std::vector<float>& b, std::vector<float>& r, int n) {
         bfSma(k.close, a, n, 20), bfSma(k.close, b, n, 50);
         // The subtraction runs in double and is rounded to float once.
         for (int i = 1; i <= n; ++i) r[i] = static_cast<float>(double(a[i]) - double(b[i]));
     }},
    {"MOV(C,20,1)",
     [](const bench_series::Kurse& k, std::vector<float>&, std::vector<float>&, std::vector<float>& r, int n) {
         bench_series::PlainEma(k.close.data(), r.data(), n, float(2.0 / 21.0));
     }},
    {"(H+L)/2",
     [](const bench_series::Kurse& k, std::vector<float>&, std::vector<float>&, std::vector<float>& r, int n) {
         for (int i = 1; i <= n; ++i)
             r[i] = static_cast<float>(double(static_cast<float>(double(k.high[i]) + double(k.low[i]))) / 2.0);
     }},
    {"C>(H*0.99)",
     [](const bench_series::Kurse& k, std::vector<float>&, std::vector<float>&, std::vector<float>& r, int n) {
         for (int i = 1; i <= n; ++i) {
             // The constant is the float 0.99 widened to double, about 0.9900000095. Writing the
             // double 0.99 instead would move some products to a neighbouring float.
             const float g = static_cast<float>(double(k.high[i]) * double(0.99f));
             r[i] = k.close[i] > g ? -1.0f : 0.0f;
         }
     }},
    {"1-MACD(C,12,26,9)",
     [](const bench_series::Kurse& k, std::vector<float>& a, std::vector<float>& b, std::vector<float>& r, int n) {
         // The two extra rows keep their memory between calls, so the timed loop pays for
         // allocation just at the first call on a thread or when n grows.
         thread_local std::vector<float> d, e;
         d.resize(n + 2), e.resize(n + 2);
         bfEmaKette(k.close.data(), a.data(), n, 2.0f / 13), bfEmaKette(k.close.data(), b.data(), n, 2.0f / 27);
         // Both chains start at the same bar with the same value, so the difference there is 0.
         // The next call takes that as a bar without data, and the signal line starts at the first
         // difference that isn't 0.
         for (int i = 1; i <= n; ++i) d[i] = a[i] - b[i];
         bfEmaKette(d.data(), e.data(), n, 0.2f);
         for (int i = 1; i <= n; ++i) r[i] = static_cast<float>(1.0 - double(d[i] - e[i]));
     }},
    {"C>HHV(H,10)",
     [](const bench_series::Kurse& k, std::vector<float>&, std::vector<float>&, std::vector<float>& r, int n) {
         for (int i = 1; i <= n; ++i) {
             // Until ten bars exist the high counts as 0, so a positive close gives -1 there.
             float m = 0;
             if (i >= 10) {
                 m = k.high[i];
                 for (int j = i - 9; j < i; ++j) m = std::max(m, k.high[j]);
             }
             r[i] = k.close[i] > m ? -1.0f : 0.0f;
         }
     }},
    {"IF(C>MOV(C,50,0),H,L)",
     [](const bench_series::Kurse& k, std::vector<float>& a, std::vector<float>&, std::vector<float>& r, int n) {
         bfSma(k.close, a, n, 50);
         // For the first 49 bars the average is 0, so a positive close selects the high.
         for (int i = 1; i <= n; ++i) r[i] = k.close[i] > a[i] ? k.high[i] : k.low[i];
     }},
};

// The price block is static and shared by the pairs; just the formula text changes between
// entries. In each iteration the engine runs first and the loop second, with one clock reading
// between them serving both.
void BM_FormelGegenSchleife(benchmark::State& state)
{
    constexpr int n = 100000;
    static BfLauf lauf(n);
    const BfPaar& paar = kBfPaare[state.range(0)];
    lauf.aufruf.formel = paar.formel;
    formulas::FormelHost& h = bfTesterHost();
    std::vector<float> a(n + 2), b(n + 2), r(n + 2);
    double formel = 0, schleife = 0;
    using Uhr = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = Uhr::now();
        formulas::FormelRechnen(h, lauf.aufruf);
        benchmark::DoNotOptimize(lauf.I[1][n]);
        const auto t1 = Uhr::now();
        paar.schleife(lauf.k, a, b, r, n);
        benchmark::DoNotOptimize(r[n]);
        const auto t2 = Uhr::now();
        formel += std::chrono::duration<double, std::micro>(t1 - t0).count();
        schleife += std::chrono::duration<double, std::micro>(t2 - t1).count();
    }
    const double it = static_cast<double>(state.iterations());
    state.counters["projekt_us"] = formel / it;
    state.counters["schleife_us"] = schleife / it;
    // Above 1 the formula is slower than the loop; 2 means it takes twice the time.
    state.counters["verhaeltnis"] = schleife > 0 ? formel / schleife : 0;
    // The comparison starts at bar 1 and covers the results of the last iteration. Being bytewise,
    // it also tells 0.0 from -0.0. A difference is reported here but doesn't fail the benchmark.
    state.counters["identisch"] = std::memcmp(lauf.I[1] + 1, r.data() + 1, sizeof(float) * n) == 0 ? 1 : 0;
    state.SetLabel(paar.formel);
}
// The upper bound follows the table's size, so a new pair is measured without a change here.
BENCHMARK(BM_FormelGegenSchleife)->DenseRange(0, std::size(kBfPaare) - 1);

// The formula of a typical entry condition at 10,000 to 1,000,000 bars through either host,
// beside the plain C loop that computes it in one pass with the library's arithmetic (the sums
// and the RSI in double, each value stored as float), taking turns with it; the result must be
// the same bit for bit.
void bfTrendUndRsi(const float* c, float* r, int n)
{
    constexpr int mov = 20, rsi = 14;
    const double f = 1.0 - 1.0 / rsi;
    double summe = 0, gewinne = 0, verluste = 0, vorher = c[1];
    // Bar 1 is handled apart because it has no previous close. Average and RSI both count as 0
    // there, so the condition comes down to a positive close.
    r[1] = c[1] > 0.0f ? -1.0f : 0.0f;
    summe = c[1];
    for (int i = 2; i <= n; ++i) {
        summe += c[i];
        if (i > mov) summe -= c[i - mov];
        const float m = i >= mov ? static_cast<float>(summe / mov) : 0.0f;
        const double bewegung = c[i] - vorher;
        vorher = c[i];
        // Up to bar 15 the 14 moves simply add up. From bar 16 the sums shrink by 13/14 before the
        // new move is added; this is Wilder's smoothing kept as sums, whose ratio equals that of
        // the averages.
        if (i > rsi + 1) gewinne *= f, verluste *= f;
        if (bewegung > 0.0) gewinne += bewegung;
        else verluste -= bewegung;
        float wert = 0.0f;
        // Bar 15 is the first with 14 moves. Without losses it gives 100000 / 100001 * 100, about
        // 99.999, while later bars give exactly 100, so the two branches can't be merged. With
        // gains of 30 and losses of 10 the ratio is 3 and the RSI 75.
        if (i == rsi + 1) {
            const double rs = verluste <= 0.00001 ? 100000.0 : gewinne / verluste;
            wert = static_cast<float>(rs / (rs + 1.0) * 100.0);
        } else if (i > rsi + 1) {
            wert = verluste <= 0.00001 ? 100.0f : static_cast<float>(gewinne / verluste / (gewinne / verluste + 1.0) * 100.0);
            if (wert == 0.0f) wert = 0.0001f;
        }
        // Before bar 15 the RSI is 0 and counts as below 30, so the close alone decides there.
        r[i] = c[i] > m && wert < 30.0f ? -1.0f : 0.0f;
    }
}

void BM_TrendUndRsi(benchmark::State& state, formulas::FormelHost& (*host)())
{
    const int n = static_cast<int>(state.range(0));
    // Made anew at each entry and released afterwards, so the large blocks don't stay in memory;
    // the cost falls outside the timed loop.
    BfLauf lauf(n);
    lauf.aufruf.formel = "(C>MOV(C,20,0)) AND (RSI(C,14)<30)";
    formulas::FormelHost& h = host();
    std::vector<float> r(static_cast<size_t>(n) + 2);
    bench_pairs::Wechsel w;
    for (auto _ : state) {
        w.Runde(
            [&] {
                formulas::FormelRechnen(h, lauf.aufruf);
                benchmark::DoNotOptimize(lauf.I[1][n]);
            },
            [&] {
                bfTrendUndRsi(lauf.k.close.data(), r.data(), n);
                benchmark::DoNotOptimize(r[static_cast<size_t>(n)]);
            });
    }
    w.Melden(state, "us", 1e6);
    state.counters["identisch"] = std::memcmp(lauf.I[1] + 1, r.data() + 1, sizeof(float) * n) == 0 ? 1 : 0;
    // A mismatch fails the run, since times for two different results can't be compared.
    if (state.counters["identisch"] == 0) state.SkipWithError("the plain loop's result differs from the formula's");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK_CAPTURE(BM_TrendUndRsi, tester, bfTesterHost)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TrendUndRsi, chart, bfChartHost)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_Zerlegen(benchmark::State& state)
{
    const std::string f = kBfFormeln[2];
    std::string kette;
    for (auto _ : state) {
        if (state.range(0) == 0) {
            // The tokenizer gets a fresh copy each time so that f stays unchanged; the copying is
            // part of the measured time.
            std::string kopie = f;
            formulas::FormelZerlegen(kopie, kette);
        } else {
            formulas::Formelkette(f, kette);
        }
        benchmark::DoNotOptimize(kette.data());
    }
    state.SetLabel(state.range(0) == 0 ? "tokenize" : "cached chain");
}
BENCHMARK(BM_Zerlegen)->Arg(0)->Arg(1);

// Eight slots: moving average, RSI, MACD, stochastic, Bollinger, CCI, ADX and Keltner.
struct BfSlots {
    static constexpr int n = 8190;
    formulas::ReihenSpeicher preise{6, n + 2}, ind{8, n + 2}, ind2{8, n + 2};
    tix::IndikatorTabelle tabelle{};
    BfSlots()
    {
        const auto k = bench_series::Zufallskurse(n, 9, 0.2f, 0, 0);
        for (int b = 1; b <= n; ++b)
            preise[1][b] = k.close[b], preise[2][b] = k.high[b], preise[3][b] = k.low[b], preise[4][b] = k.volume[b];
        // The three settings run in parallel: entry i describes slot 13 + i, in the order named
        // above the struct.
        const int16_t typen[8] = {0, 1, 8, 10, 28, 30, 38, 55};
        const float p1[8] = {0, 14, 26, 14, 20, 20, 14, 20};
        for (int i = 0; i < 8; ++i) {
            tix::IndikatorSatz& s = tabelle[1][13 + i];
            s.Darstellung = 1;
            s.IndTyp = typen[i];
            // The moving average takes its length of 20 from here, while the other slots have
            // theirs in Param1.
            s.GlaettEinheiten = i == 0 ? 20 : 1;
            s.GlaettTyp = 1;
            s.Param1 = p1[i];
            // The MACD gets 26, 12 and 9 as its three parameters. For Bollinger and Keltner the 2
            // is the band width, matching the factor 2 in the direct calls below.
            s.Param2 = typen[i] == 8 ? 12 : 2;
            s.Param3 = 9;
        }
    }
};

// A tester host that looks names up in tix::Qvx6 and reports narrow counts and 8190 bars for any
// security. The search folder must be set first, which is why its users begin with bfChart().
class BfFenster : public formulas::TesterHost {
public:
    BfFenster() : TesterHost([](const char* name) { return tix::Qvx6.Einsprung(name); }) {}
    bool BreiteZaehler() const override { return false; }
    int32_t Balkenanzahl(int16_t) const override { return BfSlots::n; }
};

void BM_IndicesAchtSlots(benchmark::State& state)
{
    bfChart();
    static BfSlots s;
    static BfFenster host;
    for (auto _ : state) {
        // Table positions 13 to 20 go to result rows 1 to 8, hence p - 12.
        for (int16_t p = 13; p <= 20; ++p) tix::Indices(host, 1, p, s.tabelle, s.ind, s.ind2, p - 12, s.preise, 1);
        benchmark::DoNotOptimize(s.ind[8][BfSlots::n]);
    }
    state.SetItemsProcessed(state.iterations() * BfSlots::n);
}
BENCHMARK(BM_IndicesAchtSlots);

// The same eight computations as direct library calls on prepared rows.
void BM_BibliothekAchtSlots(benchmark::State& state)
{
    bfChart();
    static BfSlots s;
    static BfFenster host;
    auto& lib = host.Aufrufe();
    constexpr int n = BfSlots::n;
    // Scratch rows shared by the eight computations. Several overwrite what an earlier one left,
    // so the order of the calls matters: the MACD difference, for example, must be taken before
    // h[0] and h[1] are reused for the bands.
    std::vector<float> h[8];
    for (auto& v : h) v.assign(n + 3, 0.0f);
    for (auto _ : state) {
        float *c = s.preise[1], *hi = s.preise[2], *lo = s.preise[3];
        lib.meanextra(c, s.ind[1], n, 20, 1);
        lib.rsiwilder(c, s.ind[2], n, 14, 1);
        lib.meanexpo(c, h[0].data(), n, 2.0f / 27, 1);
        lib.meanexpo(c, h[1].data(), n, 2.0f / 13, 1);
        for (int b = 1; b <= n; ++b) s.ind[3][b] = h[0][b] - h[1][b];
        lib.meanexpo(s.ind[3], s.ind2[3], n, 0.2f, 1);
        lib.streal(1, c, hi, lo, h[2].data(), h[3].data(), 1, n, 14, 1, s.ind[4], s.ind2[4], h[4].data());
        lib.stab(c, h[0].data(), n, 20);
        lib.meanextra(c, h[1].data(), n, 20, 1);
        // The upper band goes to ind and the lower to ind2, two deviations either side of the
        // average.
        for (int b = 1; b <= n; ++b) s.ind[5][b] = h[1][b] + 2 * h[0][b], s.ind2[5][b] = h[1][b] - 2 * h[0][b];
        lib.cci(c, s.ind[6], h[0].data(), n, 20, 1);
        // The rows still hold values from the averages and the stochastic, so they are cleared
        // before the directional movement is computed. This is part of the measured time.
        for (int i = 1; i <= 6; ++i) std::fill(h[i].begin(), h[i].end(), 0.0f);
        lib.plusminusdm(c, hi, lo, h[1].data(), h[2].data(), h[3].data(), h[4].data(), h[5].data(), h[6].data(), 14, n);
        lib.adx(h[4].data(), h[5].data(), h[6].data(), h[1].data(), h[2].data(), h[3].data(), s.ind[7], h[0].data(), 2,
                14, n);
        lib.truerangeohne(c, hi, lo, h[1].data(), n, 0);
        lib.meanextra(h[1].data(), h[2].data(), n, 20, 1);
        lib.meanextra(c, h[3].data(), n, 20, 1);
        for (int b = 1; b <= n; ++b) s.ind[8][b] = h[3][b] + 2 * h[2][b], s.ind2[8][b] = h[3][b] - 2 * h[2][b];
        benchmark::DoNotOptimize(s.ind[8][n]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BibliothekAchtSlots);

// HHV(C,200) at 8190 bars with about one bar in ten without data.
struct BfHhv {
    static constexpr int n = 8190, p = 200;
    std::vector<float> c = std::vector<float>(n + 2, 0.0f), r = std::vector<float>(n + 2, 0.0f);
    BfHhv()
    {
        const auto k = bench_series::Zufallskurse(n, 11, 0.2f, 0, 0);
        // Bars 3, 13, 23 and so on are set to 0, which means no data; that is 819 of the 8190.
        for (int b = 1; b <= n; ++b) c[b] = (b % 10 == 3) ? 0.0f : k.close[b];
    }
};

void BM_HhvFormel(benchmark::State& state)
{
    static BfLauf lauf(BfHhv::n);
    static BfHhv d;
    // Replaces the closes by the series with gaps, so the three HHV benchmarks work on the same
    // input.
    for (int b = 1; b <= BfHhv::n; ++b) lauf.A[1][b] = d.c[b];
    lauf.aufruf.formel = "HHV(C,200)";
    formulas::FormelHost& h = bfChart();
    for (auto _ : state) {
        formulas::FormelRechnen(h, lauf.aufruf);
        benchmark::DoNotOptimize(lauf.I[1][BfHhv::n]);
    }
    state.SetItemsProcessed(state.iterations() * BfHhv::n);
}
BENCHMARK(BM_HhvFormel);

void BM_HhvRueckwaerts(benchmark::State& state)
{
    static BfHhv d;
    for (auto _ : state) {
        for (int j = BfHhv::p; j <= BfHhv::n; ++j) {
            float hoch = -999999.0f;
            // k counts bars with data, so a full window reaches back about 222 bars. For early
            // bars the walk ends at bar 1 instead: bar 200 has just 180 values behind it.
            for (int b = j, k = 0; b >= 1 && k < BfHhv::p; --b) {
                if (d.c[b] == 0) continue;
                ++k;
                if (d.c[b] > hoch) hoch = d.c[b];
            }
            d.r[j] = hoch;
        }
        benchmark::DoNotOptimize(d.r[BfHhv::n]);
    }
    state.SetItemsProcessed(state.iterations() * BfHhv::n);
}
BENCHMARK(BM_HhvRueckwaerts);

void BM_HhvDeque(benchmark::State& state)
{
    static BfHhv d;
    for (auto _ : state) {
        // daten holds the last 200 bars with data, and q those of them that can still become the
        // maximum, their closes falling from front to back. The front of q is thus the current
        // high. After closes 5, 3, 4 it holds the bars of 5 and 4. A bar enters and leaves each
        // queue at most once, so the cost doesn't grow with the period.
        std::deque<int> q, daten;
        for (int j = 1; j <= BfHhv::n; ++j) {
            if (d.c[j] != 0) {
                daten.push_back(j);
                while (!q.empty() && d.c[q.back()] <= d.c[j]) q.pop_back();
                q.push_back(j);
                if (int(daten.size()) > BfHhv::p) {
                    // The bar that leaves the window must also leave q if it is the front; the
                    // check has to come before daten drops it.
                    if (q.front() == daten.front()) q.pop_front();
                    daten.pop_front();
                }
            }
            // q can't be empty here, since 180 bars have had data by bar 200 and the newest of
            // them is in q.
            if (j >= BfHhv::p) d.r[j] = d.c[q.front()];
        }
        benchmark::DoNotOptimize(d.r[BfHhv::n]);
    }
    state.SetItemsProcessed(state.iterations() * BfHhv::n);
}
BENCHMARK(BM_HhvDeque);

}  // namespace
