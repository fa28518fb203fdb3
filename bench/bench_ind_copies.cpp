// Series copies and range utilities of the indicator library per bar (1000, 10000 and 32767
// bars), each beside a plain loop giving the same result. Input: prices with about 5 % gaps (0).
#include "libs/indicators/copies.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Bar counts reach the library through static_cast<int16_t>, so this is the highest count that
// still fits; 32768 would not. It also sizes the rows, so raising it breaks the casts before it
// breaks the buffers.
constexpr int kBenchCpMaxBars = 32767;

const std::vector<float>& benchCpPrices()
{
    // Built on the first call and shared by all benchmarks after that. The seed is fixed, so the
    // library routine and its plain loop work on identical bars.
    static const std::vector<float> rows = [] {
        // Bars are numbered from 1, so slot 0 and the slot after the last bar stay 0 as padding.
        std::vector<float> r(kBenchCpMaxBars + 2, 0.0f);
        std::mt19937 gen(23);
        std::uniform_real_distribution<float> step(-1.0f, 1.0f);
        std::bernoulli_distribution gap(0.05);
        float p = 100.0f;
        for (int i = 1; i <= kBenchCpMaxBars; ++i) {
            // The walk moves on even when the bar becomes a gap, so the price after a gap
            // continues from the hidden value and not from 0.
            p += step(gen);
            r[i] = gap(gen) ? 0.0f : p;
        }
        return r;
    }();
    return rows;
}

// The counter's rate is bars * 1e-9 * iterations / seconds, and kInvert turns it over into
// nanoseconds per bar. Example: 1000 bars in 2 µs give 1e-6 / 2e-6 = 0.5, inverted 2 ns per bar.
void benchCpPerBar(benchmark::State& state, int bars)
{
    state.counters["ns_per_bar"] =
        benchmark::Counter(bars * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename Fn>
void benchCpSeries(benchmark::State& state, Fn fn)
{
    // Input and output are fetched before the loop, so the timed part holds just the call of fn
    // and the two barriers.
    const int bars = static_cast<int>(state.range(0));
    const auto& src = benchCpPrices();
    std::vector<float> out(kBenchCpMaxBars + 2, 0.0f);
    for (auto _ : state) {
        fn(src.data(), out.data(), bars);
        // Without these two barriers the compiler could drop the plain loops, because nothing
        // reads the output afterwards.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    benchCpPerBar(state, bars);
}

template <typename Fn>
void benchCpPoints(benchmark::State& state, Fn fn)
{
    const int bars = static_cast<int>(state.range(0));
    const auto& src = benchCpPrices();
    // Each bar takes two values, x at 2 * i and y at 2 * i + 1. The last bar writes slot 65535,
    // inside the 65538 allocated.
    std::vector<int32_t> pts(2 * (kBenchCpMaxBars + 2), 0);
    for (auto _ : state) {
        fn(src.data(), pts.data(), bars);
        benchmark::DoNotOptimize(pts.data());
        benchmark::ClobberMemory();
    }
    benchCpPerBar(state, bars);
}

void BM_cp_kcopy(benchmark::State& s)
{
    benchCpSeries(s, [](const float* a, float* o, int n) { kcopy(a, o, static_cast<int16_t>(n)); });
}
void BM_cp_kcopy2(benchmark::State& s)
{
    benchCpSeries(s, [](const float* a, float* o, int n) { kcopy2(a, o, static_cast<int16_t>(n)); });
}
void BM_cp_copy_plain(benchmark::State& s)
{
    benchCpSeries(s, [](const float* a, float* o, int n) {
        for (int i = 1; i <= n; ++i) o[i] = a[i];
    });
}
void BM_cp_vcopy(benchmark::State& s)
{
    benchCpSeries(s, [](const float*, float* o, int n) { vcopy(o, 1.5f, static_cast<int16_t>(n)); });
}
void BM_cp_vcopy_plain(benchmark::State& s)
{
    benchCpSeries(s, [](const float*, float* o, int n) {
        for (int i = 1; i <= n; ++i) o[i] = 1.5f;
    });
}
void BM_cp_checkhilo(benchmark::State& s)
{
    // High, low and the other series are the zero-gapped prices, refilled from the close each time.
    benchCpSeries(s, [](const float* a, float* o, int n) {
        // Static, so the two rows are allocated once and not in every timed iteration.
        static std::vector<float> hi(kBenchCpMaxBars + 2), lo(kBenchCpMaxBars + 2);
        for (int i = 1; i <= n; ++i) hi[i] = lo[i] = o[i] = (i % 20 == 0) ? 0.0f : a[i];
        checkhilo(a, hi.data(), lo.data(), o, static_cast<int16_t>(n));
    });
}
void BM_cp_checkhilo_plain(benchmark::State& s)
{
    benchCpSeries(s, [](const float* a, float* o, int n) {
        static std::vector<float> hi(kBenchCpMaxBars + 2), lo(kBenchCpMaxBars + 2);
        // The plain loop fills the zeros in place, so they have to be put back before each pass;
        // otherwise later iterations would find far fewer to replace. Bars 20, 40, 60 and so on
        // are zeroed on top of the gaps already in the close. The library variant above pays for
        // the same refill, which keeps the two times comparable.
        for (int i = 1; i <= n; ++i) hi[i] = lo[i] = o[i] = (i % 20 == 0) ? 0.0f : a[i];
        for (int i = 1; i <= n; ++i) {
            // Where the close is a gap too, the value stays 0.
            if (hi[i] == 0) hi[i] = a[i];
            if (lo[i] == 0) lo[i] = a[i];
            if (o[i] == 0) o[i] = a[i];
        }
    });
}
void BM_cp_mima(benchmark::State& s)
{
    benchCpSeries(s, [](const float* a, float* o, int n) { mima(a, 1, static_cast<int16_t>(n), &o[0], &o[1]); });
}
void BM_cp_mima_plain(benchmark::State& s)
{
    benchCpSeries(s, [](const float* a, float* o, int n) {
        // Start values outside the range of the prices, so the first bar that is not a gap
        // replaces both. If every bar is a gap, the flag makes the result 0 and 0 instead of these
        // limits.
        float lo = 999999.0f, hi = -999999.0f;
        bool any = false;
        for (int i = 1; i <= n; ++i) {
            if (a[i] == 0) continue;
            any = true;
            if (a[i] > hi) hi = a[i];
            if (a[i] < lo) lo = a[i];
        }
        o[0] = any ? lo : 0;
        o[1] = any ? hi : 0;
    });
}
void BM_cp_singletoint(benchmark::State& s)
{
    benchCpPoints(s, [](const float* a, int32_t* p, int n) {
        singletoint(a, static_cast<int16_t>(n), 50.0f, 150.0f, 0.0f, static_cast<float>(n + 1), p);
    });
}
void BM_cp_singletoint_plain(benchmark::State& s)
{
    benchCpPoints(s, [](const float* a, int32_t* p, int n) {
        const double dx = n + 1.0, dy = 100.0;
        for (int i = 1; i <= n; ++i) {
            // Scales the box of 0 to n + 1 bars and prices 50 to 150 onto 30000 x 30000 units with
            // y pointing down. With n = 1000, bar 500 at price 100 gives x = 14985 (14985.01 cut)
            // and y = 30000 - 50 * 300 = 15000. Gaps are not skipped: a 0 lands at y = 45000,
            // below the box.
            p[2 * i] = static_cast<int32_t>(i * 30000.0 / dx);
            p[2 * i + 1] = static_cast<int32_t>(30000.0 - (a[i] - 50.0) * 30000.0 / dy);
        }
    });
}
void BM_cp_singletoint2(benchmark::State& s)
{
    benchCpPoints(s, [](const float* a, int32_t* p, int n) { singletoint2(a, static_cast<int16_t>(n), 3, 100, p); });
}
void BM_cp_singletoint2_plain(benchmark::State& s)
{
    benchCpPoints(s, [](const float* a, int32_t* p, int n) {
        for (int i = 1; i <= n; ++i) {
            // Fixed factors instead of a box: bar 7 at price 100.5 becomes the pair 21, 10050.
            p[2 * i] = i * 3;
            p[2 * i + 1] = static_cast<int32_t>(100.0 * a[i]);
        }
    });
}

}  // namespace

// An Arg above kBenchCpMaxBars would read and write past the rows, which have that fixed size.
#define BENCH_CP(fn) BENCHMARK(fn)->Arg(1000)->Arg(10000)->Arg(kBenchCpMaxBars)
BENCH_CP(BM_cp_kcopy);
BENCH_CP(BM_cp_kcopy2);
BENCH_CP(BM_cp_copy_plain);
BENCH_CP(BM_cp_vcopy);
BENCH_CP(BM_cp_vcopy_plain);
BENCH_CP(BM_cp_checkhilo);
BENCH_CP(BM_cp_checkhilo_plain);
BENCH_CP(BM_cp_mima);
BENCH_CP(BM_cp_mima_plain);
BENCH_CP(BM_cp_singletoint);
BENCH_CP(BM_cp_singletoint_plain);
BENCH_CP(BM_cp_singletoint2);
BENCH_CP(BM_cp_singletoint2_plain);
