// Moving averages, range oscillators, momentum, RSI and stochastic of the indicator library per
// bar (1000, 10000 and 32767 bars; stochastik's work rows end at bar 3000), each beside a plain
// loop giving the same result on gap-free input (the averages and the momentum with the same
// float and double steps). The worst cases are rising series (an extreme
// leaves the window at every bar) and the per-bar O(n) routines with a long period.
#include "libs/indicators/averages.h"
#include "libs/indicators/oscillators.h"
#include "libs/indicators/stochastic.h"

#include <benchmark/benchmark.h>

#include "bench/bench_series.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace bench_osc {

// Length of the input and of every output row, so no Arg may exceed it.
constexpr int kMaxBars = 32767;
constexpr int kPeriod = 14;
// Makes the plain loops, which go over the whole window again at each bar, about 14 times as
// expensive as kPeriod does.
constexpr int kLongPeriod = 200;

using Input = bench_series::Kurse;

// Built at the first call and then shared. run() calls it ahead of its loop, so building it is not
// timed.
const Input& input()
{
    static const Input in = bench_series::Zufallskurse(kMaxBars, 29, 0.0f, 10.0f, 0.01f);
    return in;
}

// Output and scratch rows for one benchmark run, reused by all its iterations. Each plain loop
// writes from its first full window on, so the bars before that stay 0. The work row starts empty
// because only BM_stochastik needs it.
struct Out {
    std::vector<float> a, b, c, d, e, f, g;
    std::vector<float> work;
    Out()
    {
        for (auto* v : {&a, &b, &c, &d, &e, &f, &g}) v->assign(kMaxBars + 2, 0.0f);
    }
};

template <typename Fn>
void run(benchmark::State& state, Fn fn)
{
    const int bars = static_cast<int>(state.range(0));
    const Input& in = input();
    Out out;
    for (auto _ : state) {
        fn(in, out, bars);
        benchmark::DoNotOptimize(out.a.data());
        benchmark::ClobberMemory();
    }
    // Time per iteration divided by bars, in nanoseconds. Comparable between bar counts: a value
    // that rises with the count shows a cost per bar that is not constant.
    state.counters["ns_per_bar"] =
        benchmark::Counter(bars * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- plain loops (gap-free input) ----

void plainEma(const float* s, float* t, int bars, double a) { bench_series::PlainEma(s, t, bars, a); }

void plainSma(const float* s, float* t, int bars, int n)
{
    // The first full window ends at bar n. The sum is formed anew for each bar, so the cost is
    // bars * n, but no rounding error is carried along.
    for (int i = n; i <= bars; ++i) {
        double sum = 0;
        for (int j = i - n + 1; j <= i; ++j) sum += s[j];
        t[i] = static_cast<float>(sum / n);
    }
}

void plainWma(const float* s, float* t, int bars, int n)
{
    // Sum of the weights 1 to n, 105 for a period of 14.
    const double div = n * (n + 1) / 2.0;
    for (int i = n; i <= bars; ++i) {
        double sum = 0;
        // The newest bar has weight n and the oldest 1. Example: values 1, 2, 3 with n = 3 give (3
        // * 3 + 2 * 2 + 1 * 1) / 6 = 2.33.
        for (int j = 0; j < n; ++j) sum += (n - j) * static_cast<double>(s[i - j]);
        t[i] = static_cast<float>(sum / div);
    }
}

// Position of the close within the range of the last n bars, in percent. With h or l null, that
// side of the range comes from the close alone. fromHigh measures down from the highest value
// instead of up from the lowest.
void plainRange(const float* c, const float* h, const float* l, float* t, int bars, int n, bool fromHigh)
{
    for (int i = n; i <= bars; ++i) {
        float mx = c[i], mn = c[i];
        for (int j = i - n + 1; j <= i; ++j) {
            mx = std::max(mx, h ? std::max(c[j], h[j]) : c[j]);
            mn = std::min(mn, l ? std::min(c[j], l[j]) : c[j]);
        }
        // Close 12 in a range of 10 to 15 gives 2 / 5 * 100 = 40. A flat window would divide by 0
        // and is set to 0 first.
        const double v = mx == mn ? 0.0 : (fromHigh ? mx - c[i] : c[i] - mn) / double(mx - mn) * 100;
        // A computed 0 becomes 0.001, so it can be told from the 0 of bars that have no result.
        t[i] = v == 0 ? 0.001f : static_cast<float>(v);
    }
}

// Percent momentum with the library's steps: float bars taken to double, a result of 0 marked.
void plainMomentum(const float* s, float* t, int bars, int n)
{
    // Starts at n + 1, the first bar with a bar n places before it. Example: 110 after 100 gives
    // 10. The earlier bar is the divisor, so it must not be a gap.
    for (int i = n + 1; i <= bars; ++i) {
        const double r = s[i - n];
        const float v = static_cast<float>((s[i] - r) / r * 100.0);
        t[i] = v == 0.0f ? 0.0001f : v;
    }
}

void plainCci(const float* s, float* t, float* avg, int bars, int n)
{
    for (int i = n; i <= bars; ++i) {
        double mean = 0, md = 0;
        for (int j = i - n + 1; j <= i; ++j) mean += s[j];
        mean /= n;
        // Needs a second pass, because the deviations are measured from the finished mean of this
        // window. For that reason no running sum can replace it, and the cost stays at n per bar.
        for (int j = i - n + 1; j <= i; ++j) md += std::fabs(s[j] - mean);
        md /= n;
        avg[i] = static_cast<float>(mean);
        // Example with n = 3 and values 1, 2, 3: mean 2, mean deviation 2 / 3, result 1 / (0.015 *
        // 0.667) = 100. A flat window has deviation 0 and gives 0.
        t[i] = md == 0 ? 0.0f : static_cast<float>((s[i] - mean) / (0.015 * md));
    }
}

void plainWilder(const float* s, float* t, int bars, int n)
{
    double up = 0, down = 0;
    // The start values are the plain averages of the first n rises and falls, which lie at bars 2
    // to n + 1. The smoothing below carries them on, so every later result depends on them.
    for (int i = 2; i <= n + 1; ++i) {
        const double m = s[i] - s[i - 1];
        (m > 0 ? up : down) += std::fabs(m) / n;
    }
    for (int i = n + 2; i <= bars; ++i) {
        const double m = s[i] - s[i - 1];
        // The old average counts n - 1 times and the new change once. Both averages are updated at
        // every bar; the side without a move gets 0 and so shrinks.
        up = (up * (n - 1) + std::max(m, 0.0)) / n;
        down = (down * (n - 1) + std::max(-m, 0.0)) / n;
        // Average rise 2 and average fall 1 give 100 - 100 / 3 = 66.7.
        t[i] = static_cast<float>(100 - 100 / (1 + up / down));
    }
}

void plainRingRsi(const float* s, float* t, int bars, int n)
{
    // No smoothing over the past here: rises and falls are summed over the last n changes only, so
    // an old move drops out completely after n bars.
    for (int i = n + 2; i <= bars; ++i) {
        double g = 0, l = 0;
        for (int j = i - n + 1; j <= i; ++j) {
            const double m = s[j] - s[j - 1];
            (m > 0 ? g : l) += std::fabs(m);
        }
        // Rises of 3 and falls of 1 give 75. Practically no falls gives 100 directly, which also
        // covers a flat window, where g + l would be 0.
        t[i] = static_cast<float>(l <= 0.00001 ? 100 : 100 * g / (g + l));
    }
}

// %K over the close, high and low of the last n bars, then %D and slow %D over three bars.
void plainStochastic(const Input& in, const float* close, Out& o, int bars, int n)
{
    for (int i = n; i <= bars; ++i) {
        float mx = close[i], mn = close[i];
        for (int j = i - n + 1; j <= i; ++j) {
            mx = std::max({mx, close[j], in.high[j]});
            mn = std::min({mn, close[j], in.low[j]});
        }
        // Keeps the two parts of the quotient in rows of their own: close above the lowest value,
        // and the whole range.
        o.a[i] = close[i] - mn;
        o.b[i] = mx - mn;
        // A range of 0 gives 0; otherwise %K is at least 0.1, so a close right at the low is still
        // different from a window without a range.
        o.c[i] = o.b[i] == 0 ? 0.0f : static_cast<float>(std::max(0.1, double(o.a[i]) / o.b[i] * 100));
    }
    // Each average needs three finished values of the row before it, so the first results move on
    // by two bars each time: 14, 16 and 18 for a period of 14. The loops must run in this order.
    for (int i = n + 2; i <= bars; ++i) o.d[i] = (o.c[i] + o.c[i - 1] + o.c[i - 2]) / 3;
    for (int i = n + 4; i <= bars; ++i) o.e[i] = (o.d[i] + o.d[i - 1] + o.d[i - 2]) / 3;
}

// The body is variadic because commas outside parentheses, as in "double w = 0, v = 0", would
// otherwise split it into several arguments. It can use in, o and bars, but the lambda captures
// nothing, so periods and factors have to be constants at namespace scope.
#define BENCH_OSC(name, ...)                                                                                  \
    void name(benchmark::State& state)                                                                         \
    {                                                                                                          \
        run(state, [](const Input& in, Out& o, int bars) { __VA_ARGS__; });                                    \
    }                                                                                                          \
    BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(kMaxBars)

// 2 / 15 = 0.133 for a period of 14.
const float kAlpha = 2.0f / (kPeriod + 1);

BENCH_OSC(BM_meanexpo, meanexpo(in.close.data(), o.a.data(), bars, kAlpha, 1));
BENCH_OSC(BM_meanexpo_l, meanexpo_l(in.close.data(), o.a.data(), bars, kAlpha, 1));
BENCH_OSC(BM_plain_ema, plainEma(in.close.data(), o.a.data(), bars, kAlpha));
BENCH_OSC(BM_meanarithmetisch, meanarithmetisch(in.close.data(), o.a.data(), bars, kPeriod, 0));
BENCH_OSC(BM_meanarithmetisch_l, meanarithmetisch_l(in.close.data(), o.a.data(), bars, kPeriod, 0));
BENCH_OSC(BM_plain_wma, plainWma(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_OSC(BM_meanarithmetisch_n200, meanarithmetisch(in.close.data(), o.a.data(), bars, kLongPeriod, 0));
BENCH_OSC(BM_plain_wma_n200, plainWma(in.close.data(), o.a.data(), bars, kLongPeriod));
BENCH_OSC(BM_meanextra, meanextra(in.close.data(), o.a.data(), bars, kPeriod, 1));
BENCH_OSC(BM_meanextra_l, meanextra_l(in.close.data(), o.a.data(), bars, kPeriod, 1));
BENCH_OSC(BM_plain_sma, plainSma(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_OSC(BM_vtmov, vtmov(in.close.data(), in.volume.data(), o.a.data(), kPeriod, 1, bars));
// Average weighted by volume, with each weight capped at 500 so that single large volumes do not
// dominate. Example: closes 10 and 12 with volumes 200 and 800 give (200 * 10 + 500 * 12) / 700 =
// 11.43.
BENCH_OSC(BM_plain_vtmov, for (int i = kPeriod + 1; i <= bars; ++i) {
    double w = 0, v = 0;
    for (int j = i - kPeriod + 1; j <= i; ++j) {
        const double wj = std::min(in.volume[j], 500.0f);
        w += wj;
        v += wj * in.close[j];
    }
    o.a[i] = static_cast<float>(v / w);
});
BENCH_OSC(BM_meanlang, meanlang(in.close.data(), o.a.data(), bars, 5));
// Each block of 5 bars gives its first value other than 0.
BENCH_OSC(BM_plain_meanlang, for (int b = 1; (b - 1) * 5 + 1 <= bars; ++b) {
    float v = 0;
    for (int i = (b - 1) * 5 + 1; i <= b * 5 && i <= bars; ++i)
        if (in.close[i] != 0) {
            v = in.close[i];
            break;
        }
    o.a[b] = v;
});

BENCH_OSC(BM_percentr2, percentr2(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_OSC(BM_percentr, percentr(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_OSC(BM_percentr2ori, percentr2ori(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_OSC(BM_plain_percentr, plainRange(in.close.data(), nullptr, nullptr, o.a.data(), bars, kPeriod, false));
BENCH_OSC(BM_percentr2_rising, percentr2(in.linie.data(), o.a.data(), bars, kPeriod));
BENCH_OSC(BM_percentr2_rising_n200, percentr2(in.linie.data(), o.a.data(), bars, kLongPeriod));
BENCH_OSC(BM_plain_percentr_rising_n200,
          plainRange(in.linie.data(), nullptr, nullptr, o.a.data(), bars, kLongPeriod, false));
BENCH_OSC(BM_percentrCHL, percentrCHL(in.close.data(), in.high.data(), in.low.data(), o.a.data(), bars, kPeriod));
BENCH_OSC(BM_plain_percentrCHL,
          plainRange(in.close.data(), in.high.data(), in.low.data(), o.a.data(), bars, kPeriod, false));
BENCH_OSC(BM_overbought, overbought(in.close.data(), o.a.data(), bars, kPeriod, 1));
BENCH_OSC(BM_momentum, momentum(in.close.data(), o.a.data(), bars, kPeriod, 1, 1));
BENCH_OSC(BM_plain_momentum, plainMomentum(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_OSC(BM_trix, trix(in.close.data(), o.b.data(), o.c.data(), o.a.data(), kPeriod, bars, 1));
// Three averages in a row, then the change over two bars. Row b is used twice: the third average
// may overwrite the first because the second is already complete in c. The momentum therefore has
// to come last.
BENCH_OSC(BM_plain_trix, {
    plainEma(in.close.data(), o.b.data(), bars, kAlpha);
    plainEma(o.b.data(), o.c.data(), bars, kAlpha);
    plainEma(o.c.data(), o.b.data(), bars, kAlpha);
    plainMomentum(o.b.data(), o.a.data(), bars, 2);
});
BENCH_OSC(BM_coppock, coppock(in.close.data(), o.a.data(), bars, 3, 0, 1));
// Ten closes, each 3 bars apart, with weights 10 for the newest down to 1; their sum is 55. The
// oldest lies 27 bars back, so bar 31 reads bars 31, 28 and so on down to 4.
BENCH_OSC(BM_plain_coppock, for (int i = 31; i <= bars; ++i) {
    double sum = 0;
    for (int j = 0; j <= 9; ++j) sum += (10 - j) * static_cast<double>(in.close[i - 3 * j]);
    const float v = static_cast<float>(sum / 55);
    o.a[i] = v == 0.0f ? 0.0001f : v;
});
BENCH_OSC(BM_cci, cci(in.close.data(), o.a.data(), o.b.data(), bars, kPeriod, 1));
BENCH_OSC(BM_plain_cci, plainCci(in.close.data(), o.a.data(), o.b.data(), bars, kPeriod));
BENCH_OSC(BM_cci_n200, cci(in.close.data(), o.a.data(), o.b.data(), bars, kLongPeriod, 1));
BENCH_OSC(BM_plain_cci_n200, plainCci(in.close.data(), o.a.data(), o.b.data(), bars, kLongPeriod));
BENCH_OSC(BM_rsiwilder, rsiwilder(in.close.data(), o.a.data(), bars, kPeriod, 1));
BENCH_OSC(BM_plain_rsiwilder, plainWilder(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_OSC(BM_rsiwilder2, rsiwilder2(in.close.data(), o.a.data(), bars, kPeriod, 1));
BENCH_OSC(BM_plain_rsiwilder2, plainRingRsi(in.close.data(), o.a.data(), bars, kPeriod));

BENCH_OSC(BM_streal, streal(1, in.close.data(), in.high.data(), in.low.data(), o.a.data(), o.b.data(), 1, bars,
                            kPeriod, 2, o.c.data(), o.d.data(), o.e.data()));
BENCH_OSC(BM_streal_rising_n200, streal(0, in.linie.data(), in.high.data(), in.low.data(), o.a.data(), o.b.data(),
                                        1, bars, kLongPeriod, 2, o.c.data(), o.d.data(), o.e.data()));
BENCH_OSC(BM_strealalt, strealalt(1, in.close.data(), in.high.data(), in.low.data(), o.a.data(), o.b.data(), 0,
                                  bars, kPeriod, 2, o.c.data(), o.d.data(), o.e.data()));
BENCH_OSC(BM_plain_stochastic, plainStochastic(in, in.close.data(), o, bars, kPeriod));
// Only the close is replaced by the rising series; high and low remain the usual input rows, just
// as in BM_streal_rising_n200, so both see the same ranges.
BENCH_OSC(BM_plain_stochastic_rising_n200, plainStochastic(in, in.linie.data(), o, bars, kLongPeriod));

void BM_stochastik(benchmark::State& state)
{
    run(state, [](const Input& in, Out& o, int bars) {
        // Room for three rows with slots 0 to 3000. It is allocated in the first iteration only
        // and used again by all later ones.
        if (o.work.empty()) o.work.assign(3 * 3001, 0.0f);
        stochastik(1, in.close.data(), in.high.data(), in.low.data(), o.f.data(), o.g.data(), o.a.data(), o.b.data(),
                   0, bars, kPeriod, 1, o.work.data());
    });
}
// Registered by hand and not through BENCH_OSC, whose larger bar counts would not fit the work
// rows.
BENCHMARK(BM_stochastik)->Arg(1000)->Arg(3000);

}  // namespace bench_osc
