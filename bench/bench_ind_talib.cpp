// The indicator library against TA-Lib-shaped references (bench/talib_shaped.cpp, built with
// TA-Lib's best flags here) on the same 32767-bar float series: every iteration runs the
// library's routine and then the reference, each timed alone, so the two take turns on the
// shared machine. Counters: ns per bar of each and their ratio (library / reference); with
// --benchmark_repetitions the median of the ratio is the figure to read.
#include "libs/indicators/averages.h"
#include "libs/indicators/oscillators.h"
#include "libs/indicators/parabolic.h"
#include "libs/indicators/statistics.h"
#include "libs/indicators/stochastic.h"
#include "libs/indicators/trend.h"

#include <benchmark/benchmark.h>

#include "bench/bench_series.h"
#include "bench/talib_shaped.h"

#include <chrono>
#include <vector>

namespace bench_talib {

// Buffers, calls and the per-bar counters all use this one length, so changing it here is enough.
constexpr int kBars = 32767;

struct Daten {
    // Initialised before the constructor body, which reads it to form the typical price.
    bench_series::Kurse in = bench_series::Zufallskurse(kBars, 31, 0.01f, 10.0f, 0.01f);
    // typisch is input for CCI; f1 to f9 are outputs and work arrays of the library, indexed from
    // bar 1 like the prices.
    std::vector<float> typisch, f1, f2, f3, f4, f5, f6, f7, f8, f9;
    // d1 and d2 take the references' double outputs; arbeit is extra room for the references that
    // need it.
    std::vector<double> d1, d2, arbeit;
    Daten()
    {
        typisch.assign(kBars + 2, 0.0f);
        for (int i = 1; i <= kBars; ++i) typisch[i] = (in.high[i] + in.close[i] + in.low[i]) / 3.0f;
        for (auto* v : {&f1, &f2, &f3, &f4, &f5, &f6, &f7, &f8, &f9}) v->assign(kBars + 2, 0.0f);
        d1.assign(kBars + 2, 0.0);
        d2.assign(kBars + 2, 0.0);
        // Three series of full length in one block, handed to trix and stoch.
        arbeit.assign(3 * (kBars + 2), 0.0);
    }
};

// Built on the first call and then shared by all pairs, so the library and the reference read the
// same prices. The output arrays are shared as well and are not cleared between pairs.
Daten& daten()
{
    static Daten d;
    return d;
}

// Runs the two callables in turn and keeps its own sums. The time the framework itself prints
// covers both together, so the counters are what separates them.
template <class Bib, class Ref>
void paar(benchmark::State& state, Bib bib, Ref ref)
{
    // Fetched before the loop, so that building the series falls outside the timed part.
    Daten& d = daten();
    using Uhr = std::chrono::steady_clock;
    double tBib = 0, tRef = 0;
    for (auto _ : state) {
        const auto a = Uhr::now();
        bib(d);
        // Makes the compiler treat memory as read and changed here, so the stores of the routine
        // are neither dropped nor moved past the next clock reading.
        benchmark::ClobberMemory();
        // Ends the library's span and starts the reference's, so nothing lies untimed between
        // them.
        const auto b = Uhr::now();
        ref(d);
        benchmark::ClobberMemory();
        const auto c = Uhr::now();
        tBib += std::chrono::duration<double, std::nano>(b - a).count();
        tRef += std::chrono::duration<double, std::nano>(c - b).count();
    }
    // Taken after the loop, when the iteration count is final, and in double so that the product
    // with kBars cannot overflow an int.
    const double bars = double(state.iterations()) * kBars;
    state.counters["lib_ns_bar"] = tBib / bars;
    state.counters["ref_ns_bar"] = tRef / bars;
    // A ratio of the summed times, not a mean of ratios: 2 ms against 4 ms gives 0.5, the library
    // taking half the time.
    state.counters["ratio"] = tBib / tRef;
}

// Pastes both statements into lambdas without captures, so they can use d, kBars and the accessors
// below. A comma outside parentheses would split the macro argument; the closing semicolon comes
// from the place of use.
#define PAAR(name, bib, ref)                                                                                   \
    void name(benchmark::State& state)                                                                         \
    {                                                                                                          \
        paar(state, [](Daten& d) { bib; }, [](Daten& d) { ref; });                                             \
    }                                                                                                          \
    BENCHMARK(name)

const float* C() { return daten().in.close.data(); }
// The same buffer as C() without const, for the routines that take a writable close.
float* Cw() { return daten().in.close.data(); }
float* H() { return daten().in.high.data(); }
float* L() { return daten().in.low.data(); }
float* V() { return daten().in.volume.data(); }

PAAR(BM_vs_EMA14, meanexpo_l(C(), d.f1.data(), kBars, 2.0f / 15.0f, 1), talib_form::ema(C(), d.d1.data(), kBars, 14));
PAAR(BM_vs_SMA20, meanextra_l(C(), d.f1.data(), kBars, 20, 1), talib_form::sma(C(), d.d1.data(), kBars, 20));
PAAR(BM_vs_WMA10, meanarithmetisch_l(C(), d.f1.data(), kBars, 10, 0), talib_form::wma(C(), d.d1.data(), kBars, 10));
PAAR(BM_vs_RSI14, rsiwilder_l(C(), d.f1.data(), kBars, 14, 1), talib_form::rsi(C(), d.d1.data(), kBars, 14));
PAAR(BM_vs_MOM10, momentum_l(C(), d.f1.data(), kBars, 10, 0, 1), talib_form::mom(C(), d.d1.data(), kBars, 10));
PAAR(BM_vs_ROC10, momentum_l(C(), d.f1.data(), kBars, 10, 2, 1), talib_form::roc(C(), d.d1.data(), kBars, 10));
PAAR(BM_vs_STDDEV20, stab_l(Cw(), d.f1.data(), kBars, 20), talib_form::stddev(C(), d.d1.data(), kBars, 20));
// Two separate declarations, because "float mn, mx" would be cut at its comma by the macro.
PAAR(BM_vs_OBV, float mn; float mx; onbalancevolume_l(V(), Cw(), d.f1.data(), kBars, 1, &mn, &mx),
     talib_form::obv(C(), V(), d.d1.data(), kBars));
PAAR(BM_vs_TRIX15, trix_l(C(), d.f2.data(), d.f3.data(), d.f1.data(), 15, kBars, 1),
     talib_form::trix(C(), d.d1.data(), d.arbeit.data(), kBars, 15));
// Start value and step are 0.02 on both sides; the cap 0.2 is passed to the reference alone.
PAAR(BM_vs_SAR, meanparabolic2_l(Cw(), H(), L(), d.f1.data(), d.f2.data(), kBars, 2, 0.02f, 0),
     talib_form::sar(H(), L(), d.d1.data(), kBars, 0.02, 0.2));
// The library gets the ready typical price, the reference high, low and close; keep this in mind
// when reading the ratio.
PAAR(BM_vs_CCI20, cci_l(d.typisch.data(), d.f1.data(), d.f2.data(), kBars, 20, 1),
     talib_form::cci(H(), L(), C(), d.d1.data(), kBars, 20));
PAAR(BM_vs_WILLR14, percentrCHL_l(C(), H(), L(), d.f1.data(), kBars, 14),
     talib_form::willr(H(), L(), C(), d.d1.data(), kBars, 14));
// Two statements form the library side, as adx_l works on f4 to f6 from the call before. Both are
// timed against the single reference call.
PAAR(BM_vs_ADX14,
     plusminusdm_l(Cw(), H(), L(), d.f1.data(), d.f2.data(), d.f3.data(), d.f4.data(), d.f5.data(), d.f6.data(), 14,
                   kBars);
     adx_l(d.f4.data(), d.f5.data(), d.f6.data(), d.f7.data(), d.f8.data(), d.f9.data(), d.f1.data(), d.f2.data(), 2,
           14, kBars),
     talib_form::adx(H(), L(), C(), d.d1.data(), kBars, 14));
// The reference fills two series, d1 and d2, and works in arbeit.
PAAR(BM_vs_STOCH14,
     streal_l(1, C(), H(), L(), d.f1.data(), d.f2.data(), 1, kBars, 14, 2, d.f3.data(), d.f4.data(), d.f5.data()),
     talib_form::stoch(H(), L(), C(), d.d1.data(), d.d2.data(), d.arbeit.data(), kBars, 14));
PAAR(BM_vs_AD, accdist_l(Cw(), H(), L(), V(), d.f1.data(), kBars, 1),
     talib_form::ad(H(), L(), C(), V(), d.d1.data(), kBars));
PAAR(BM_vs_ADOSC, chaikin_l(Cw(), H(), L(), V(), d.f1.data(), d.f2.data(), d.f3.data(), 3, 10, kBars, 1),
     talib_form::adosc(H(), L(), C(), V(), d.d1.data(), kBars, 3, 10));
// The library takes the period before the bar count, the reference after it.
PAAR(BM_vs_LINEARREG14, lineareregressionfeld_l(Cw(), d.f1.data(), 14, kBars),
     talib_form::linearreg(C(), d.d1.data(), kBars, 14));
PAAR(BM_vs_TRANGE, truerangeohne_l(Cw(), H(), L(), d.f1.data(), kBars, 1),
     talib_form::trange(H(), L(), C(), d.d1.data(), kBars));

}  // namespace bench_talib
