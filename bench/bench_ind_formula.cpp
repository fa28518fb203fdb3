// Formula operators of the indicator library per bar (1000, 10000 and 32767 bars), each beside
// the same result written as a plain loop, so the ratio can be read from one run. The input
// rows are prices with about 5 % gaps (0) and a reference row with about 10 % gaps.
#include "libs/indicators/formula_ops.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Largest count that fits the int16_t parameter casts below; it also fixes the length of every
// row.
constexpr int kBenchFoMaxBars = 32767;

// Input shared by all operators, with bar i in slot i. Rows a and b are two price walks, truth is
// a condition row of -1 and 0, and ref decides which bars count when a distance is measured.
struct BenchFoRows {
    std::vector<float> a, b, truth, ref;
};

const BenchFoRows& benchFoRows()
{
    static const BenchFoRows rows = [] {
        BenchFoRows r;
        std::mt19937 gen(17);
        std::uniform_real_distribution<float> step(-1.0f, 1.0f);
        std::bernoulli_distribution gap(0.05), refGap(0.10), cond(0.6);
        const size_t n = kBenchFoMaxBars + 2;
        r.a.assign(n, 0.0f);
        r.b.assign(n, 0.0f);
        r.truth.assign(n, 0.0f);
        r.ref.assign(n, 0.0f);
        float pa = 100.0f, pb = 100.0f;
        // The order of the draws is part of the data: one generator feeds every row, so an added
        // or moved draw changes all values after it.
        for (int i = 1; i <= kBenchFoMaxBars; ++i) {
            pa += step(gen);
            pb += 0.5f * step(gen);
            r.a[i] = gap(gen) ? 0.0f : pa;
            r.b[i] = gap(gen) ? 0.0f : pb;
            // True is -1 and false is 0, the same coding the comparison operators below write.
            r.truth[i] = cond(gen) ? -1.0f : 0.0f;
            // Takes its price from the same walk as a but draws its gaps separately, so a bar can
            // be missing in one row and present in the other.
            r.ref[i] = refGap(gen) ? 0.0f : pa;
        }
        return r;
    }();
    return rows;
}

void benchFoPerBar(benchmark::State& state, int bars)
{
    // Inverted rate: time per iteration / bars, in nanoseconds. A pass over 32767 bars in 65.5 µs
    // reads as about 2.
    state.counters["ns_per_bar"] =
        benchmark::Counter(bars * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Fn>
void benchFoRun(benchmark::State& state, Fn fn)
{
    const int bars = static_cast<int>(state.range(0));
    // One output row serves all iterations and starts at 0. A routine that skips a bar leaves the
    // value of the previous pass there, which is the same value because the input never changes.
    std::vector<float> out(kBenchFoMaxBars + 2, 0.0f);
    for (auto _ : state) {
        fn(out.data(), bars);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    benchFoPerBar(state, bars);
}

#define BENCH_FO(name, ...)                                                     \
    void name(benchmark::State& state) { benchFoRun(state, __VA_ARGS__); }      \
    BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(kBenchFoMaxBars)

// Element-wise operators against the one-line loop.
#define BENCH_FO_BINARY(routine, expr)                                                                  \
    BENCH_FO(BM_FoLib_##routine, [](float* r, int n) {                                                  \
        const auto& d = benchFoRows();                                                                  \
        routine(d.a.data(), d.b.data(), r, static_cast<int16_t>(n));                                    \
    });                                                                                                 \
    BENCH_FO(BM_FoPlain_##routine, [](float* r, int n) {                                                \
        const auto& d = benchFoRows();                                                                  \
        const float* a = d.a.data();                                                                    \
        const float* b = d.b.data();                                                                    \
        for (int i = 1; i <= n; ++i) r[i] = (expr);                                                     \
    })

// Each line yields two benchmarks, here BM_FoLib_t_plus and BM_FoPlain_t_plus. The expression is
// pasted into the plain loop and must use the names a, b and i that the macro declares there.
BENCH_FO_BINARY(t_plus, a[i] + b[i]);
BENCH_FO_BINARY(t_minus, a[i] - b[i]);
BENCH_FO_BINARY(t_mal, a[i] * b[i]);
// A gap in the divisor gives 0 instead of infinity or NaN.
BENCH_FO_BINARY(t_teil, b[i] == 0.0f ? 0.0f : a[i] / b[i]);
BENCH_FO_BINARY(t_gleich, a[i] == b[i] ? -1.0f : 0.0f);
BENCH_FO_BINARY(t_ungleich, a[i] != b[i] ? -1.0f : 0.0f);
BENCH_FO_BINARY(t_kleiner, a[i] < b[i] ? -1.0f : 0.0f);
BENCH_FO_BINARY(t_kleinergleich, a[i] <= b[i] ? -1.0f : 0.0f);
BENCH_FO_BINARY(t_groesser, a[i] > b[i] ? -1.0f : 0.0f);
BENCH_FO_BINARY(t_groessergleich, a[i] >= b[i] ? -1.0f : 0.0f);
// The bit operators work on whole numbers with the fraction cut off: 6.9 and 3.2 give 6 & 3 = 2,
// with "or" 7 and with "xor" 5. The coding -1 has all bits set, so the same operators also combine
// truth rows correctly.
BENCH_FO_BINARY(t_and, static_cast<float>(static_cast<int64_t>(a[i]) & static_cast<int64_t>(b[i])));
BENCH_FO_BINARY(t_or, static_cast<float>(static_cast<int64_t>(a[i]) | static_cast<int64_t>(b[i])));
BENCH_FO_BINARY(t_xor, static_cast<float>(static_cast<int64_t>(a[i]) ^ static_cast<int64_t>(b[i])));

// Crossings: the plain form keeps a flag and the bar of the last crossing.
BENCH_FO(BM_FoLib_t_crossup, [](float* r, int n) {
    const auto& d = benchFoRows();
    t_crossup(d.a.data(), d.b.data(), r, static_cast<int16_t>(n), 3);
});
BENCH_FO(BM_FoPlain_t_crossup, [](float* r, int n) {
    const auto& d = benchFoRows();
    const float* a = d.a.data();
    const float* b = d.b.data();
    // The state is taken from bar 1, so a series that starts above the other is not reported as a
    // crossing.
    bool above = a[1] > b[1];
    // Far enough back that i - crossedAt stays above 3 until a first crossing is found.
    int crossedAt = -1000000;
    r[1] = 0.0f;
    for (int i = 2; i <= n; ++i) {
        // A gap in b would put a above it without any crossing, hence the test for 0. Below, a gap
        // in a is likewise not taken as a fall. Equal values change nothing.
        if (!above && a[i] > b[i] && b[i] != 0.0f) {
            above = true;
            crossedAt = i;
        } else if (above && a[i] < b[i] && a[i] != 0.0f) {
            above = false;
        }
        // A crossing marks its own bar and the next two: one at bar 10 sets bars 10, 11 and 12 to
        // -1.
        r[i] = i - crossedAt < 3 ? -1.0f : 0.0f;
    }
});
BENCH_FO(BM_FoLib_t_crossdown, [](float* r, int n) {
    const auto& d = benchFoRows();
    t_crossdown(d.a.data(), d.b.data(), r, static_cast<int16_t>(n), 3);
});
BENCH_FO(BM_FoPlain_t_crossdown, [](float* r, int n) {
    const auto& d = benchFoRows();
    const float* a = d.a.data();
    const float* b = d.b.data();
    // Mirror image of t_crossup: the flag now means a is below b, and the two gap tests swap
    // places, since here a gap in a would fake the crossing and a gap in b the return.
    bool below = a[1] < b[1];
    int crossedAt = -1000000;
    r[1] = 0.0f;
    for (int i = 2; i <= n; ++i) {
        if (!below && a[i] < b[i] && a[i] != 0.0f) {
            below = true;
            crossedAt = i;
        } else if (below && b[i] < a[i] && b[i] != 0.0f) {
            below = false;
        }
        r[i] = i - crossedAt < 3 ? -1.0f : 0.0f;
    }
});

// seit: the plain form counts back over the run at every bar.
BENCH_FO(BM_FoLib_seit, [](float* r, int n) {
    const auto& d = benchFoRows();
    seit(d.a.data(), d.truth.data(), r, static_cast<int16_t>(n));
});
BENCH_FO(BM_FoPlain_seit, [](float* r, int n) {
    const auto& d = benchFoRows();
    const float* s = d.a.data();
    const float* c = d.truth.data();
    for (int i = 1; i <= n; ++i) {
        int run = 0;
        // A bar without a price or with a false condition gets 0 and skips the count.
        if (s[i] != 0.0f && c[i] != 0.0f)
            for (int k = i; k >= 1; --k) {
                // Gaps in the price neither count nor end the run; only a false condition on a
                // priced bar ends it. Example: prices 5, 0, 6, 7 with conditions -1, 0, -1, -1
                // give 3 at bar 4, because bar 2 is passed over.
                if (s[k] == 0.0f) continue;
                if (c[k] == 0.0f) break;
                ++run;
            }
        r[i] = static_cast<float>(run);
    }
});

// refcopy and xef with a distance of 5: the plain forms count the distance back at every bar.
constexpr int kBenchFoDistance = 5;

BENCH_FO(BM_FoLib_refcopy, [](float* r, int n) {
    const auto& d = benchFoRows();
    refcopy(d.ref.data(), d.a.data(), r, static_cast<int16_t>(n), kBenchFoDistance);
});
BENCH_FO(BM_FoPlain_refcopy, [](float* r, int n) {
    const auto& d = benchFoRows();
    const float* ref = d.ref.data();
    const float* s = d.a.data();
    int i = n;
    // Bars after the last reference value have nothing to refer to and get 0. This loop also stops
    // at a bar with a reference value, which is what keeps the search to the right below from
    // running off the row.
    for (; i >= 1 && ref[i] == 0.0f; --i) r[i] = 0.0f;
    for (; i >= 1; --i) {
        // A bar in a reference gap first moves right to the next bar with a reference, then goes
        // back five reference bars. With a single gap at bar 8, bar 10 steps over 9, 7, 6, 5 to 4
        // and takes s[4]; bar 8 starts from 9 and takes s[3].
        int j = i;
        while (ref[j] == 0.0f) ++j;
        for (int k = 0; k < kBenchFoDistance && j >= 1; ++k)
            do --j; while (j >= 1 && ref[j] == 0.0f);
        // If this bar has too few reference bars before it, every earlier one has too few as well,
        // so the scan ends. Those bars keep the 0 from the start of the output row.
        if (j < 1) break;
        r[i] = s[j];
    }
});

BENCH_FO(BM_FoLib_xef_back, [](float* r, int n) {
    const auto& d = benchFoRows();
    xef(d.a.data(), d.ref.data(), r, static_cast<int16_t>(n), kBenchFoDistance);
});
BENCH_FO(BM_FoPlain_xef_back, [](float* r, int n) {
    const auto& d = benchFoRows();
    const float* ref = d.ref.data();
    const float* s = d.a.data();
    for (int i = 1; i <= n; ++i) {
        // Unlike refcopy, a bar in a reference gap gets 0 and does not borrow its neighbour's
        // place.
        if (ref[i] == 0.0f) {
            r[i] = 0.0f;
            continue;
        }
        int j = i;
        for (int k = 0; k < kBenchFoDistance && j >= 1; ++k)
            do --j; while (j >= 1 && ref[j] == 0.0f);
        // The distance counts bars with a reference, not calendar positions. Bars with fewer than
        // five of them before it are not written and keep their starting 0.
        if (j >= 1) r[i] = s[j];
    }
});

BENCH_FO(BM_FoLib_xef_ahead, [](float* r, int n) {
    const auto& d = benchFoRows();
    xef(d.a.data(), d.ref.data(), r, static_cast<int16_t>(n), -kBenchFoDistance);
});
BENCH_FO(BM_FoPlain_xef_ahead, [](float* r, int n) {
    const auto& d = benchFoRows();
    const float* ref = d.ref.data();
    const float* s = d.a.data();
    for (int i = 1; i <= n; ++i) {
        // Set first, so that gaps in the reference and the last bars, which have fewer than five
        // reference bars ahead, end up as 0.
        r[i] = 0.0f;
        if (ref[i] == 0.0f) continue;
        int j = i;
        for (int k = 0; k < kBenchFoDistance && j <= n; ++k)
            do ++j; while (j <= n && ref[j] == 0.0f);
        if (j <= n) r[i] = s[j];
    }
});

// linearisiere over the price row, whose gaps are mostly single bars: the plain form looks
// for the values on both sides of every missing bar.
BENCH_FO(BM_FoLib_linearisiere, [](float* r, int n) {
    const auto& d = benchFoRows();
    linearisiere(d.a.data(), r, static_cast<int16_t>(n), 4);
});
BENCH_FO(BM_FoPlain_linearisiere, [](float* r, int n) {
    const auto& d = benchFoRows();
    const float* s = d.a.data();
    for (int i = 1; i <= n; ++i) {
        r[i] = s[i];
        if (s[i] != 0.0f) continue;
        // Nearest priced bars to the left and right. A gap touching the start or end of the row
        // runs to l = 0 or h = n + 1 and stays 0, as there is no second point for a line.
        int l = i - 1, h = i + 1;
        while (l >= 1 && s[l] == 0.0f) --l;
        while (h <= n && s[h] == 0.0f) ++h;
        // A span below 4 means at most two missing bars in a row. Example: 10 at bar 3 and 13 at
        // bar 6 give 11 and 12 for bars 4 and 5; with three bars missing the span is 4 and they
        // stay 0.
        if (l >= 1 && h <= n && h - l < 4)
            r[i] = static_cast<float>(s[l] + (i - l) * (static_cast<double>(s[h]) - s[l]) / (h - l));
    }
});

}  // namespace
