// The double-smoothed stochastic DSS(x,21,7) at 8190 and 1,000,000 bars through the tester's
// host: the helpers (short windows scanned, long ones through a monotonic queue) against the
// same stochastic written as one loop that scans each window for both extremes at once (results
// checked equal before timing).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/testing/build_path.h"
#include "bench/bench_series.h"
#include "core/indicator_library.h"
#include "formulas/array_helpers.h"
#include "formulas/formula_host.h"
#include "formulas/library_calls.h"
#include "formulas/testing/tester_host.h"

namespace {

formulas::TesterHost& bdHost()
{
    // Static, so the library is set up once, at the first call, and shared by later runs. b has to
    // come before h, whose lookup uses it; destruction runs in reverse, so h also goes first.
    static tix::Bibliothek b("libqvx4_32.so", vx::ImBuild(VX_BENCH_LIB_DIR));
    static formulas::TesterHost h([](const char* n) { return b.Einsprung(n); });
    return h;
}

// One smoothed stochastic stage with every window scanned afresh.
void bdStufe(formulas::Kursfeldaufruf& lib, const std::vector<float>& x, std::vector<float>& r, int32_t letzter,
             int32_t n, int32_t s)
{
    std::vector<float> k(x.size(), 0.0f);
    // Values start at index 1, so the first full window ends at n: for n = 21 it covers 1 to 21.
    // Earlier entries of k stay 0.
    for (int32_t i = n; i <= letzter; ++i) {
        float lo = 999999.0f, hi = -999999.0f;
        for (int32_t j = i - n + 1; j <= i; ++j) {
            const float v = x[static_cast<size_t>(j)];
            if (v == 0) continue;
            if (v < lo) lo = v;
            if (v > hi) hi = v;
        }
        const float d = hi - lo;
        const float xi = x[static_cast<size_t>(i)];
        // k stays 0 for a missing value (0), for a window without values, where lo is still at its
        // start, and for a flat window, which would divide by zero. Otherwise lo 90, hi 110 and xi
        // 105 give 0.75.
        if (xi == 0 || lo == 999999.0f || d == 0) continue;
        k[static_cast<size_t>(i)] = (xi - lo) / d;
        // A value at the window's low gives a true 0, which would read as missing, so it becomes a
        // tiny positive number.
        if (k[static_cast<size_t>(i)] == 0) k[static_cast<size_t>(i)] = 0.000001f;
    }
    lib.meanexpo(k.data(), r.data(), letzter, formulas::ema_faktor(static_cast<float>(s)), 1);
    for (int32_t i = 1; i <= letzter; ++i) r[static_cast<size_t>(i)] *= 100.0f;
}

void bdScan(formulas::Kursfeldaufruf& lib, const std::vector<float>& x, std::vector<float>& ziel, int32_t letzter)
{
    std::vector<float> a(x.size(), 0.0f);
    bdStufe(lib, x, a, letzter, 21, 7);
    // The second stage reads the first one's percent values; their factor of 100 cancels in its
    // quotient.
    bdStufe(lib, a, ziel, letzter, 21, 7);
}

void BM_DSS(benchmark::State& state, bool helfer)
{
    const auto n = static_cast<int32_t>(state.range(0));
    const bench_series::Kurse k = bench_series::Zufallskurse(n, 5, 0.2f, 0, 0);
    formulas::Kursfeldaufruf& lib = bdHost().Aufrufe();
    std::vector<float> ziel(static_cast<size_t>(n) + 1, 0.0f), ref(ziel);
    formulas::dss_c(lib, k.close.data(), ziel.data(), 1, n, 21, 7);
    bdScan(lib, k.close, ref, n);
    // Both variants compare before the timed loop, so a mismatch ends either one with an error and
    // no timing. The tolerance is absolute, on values scaled by 100.
    for (int32_t i = 1; i <= n; ++i)
        if (std::fabs(ziel[static_cast<size_t>(i)] - ref[static_cast<size_t>(i)]) > 1e-3f) {
            state.SkipWithError("DSS differs from the scanned reference");
            return;
        }
    for (auto _ : state) {
        if (helfer) formulas::dss_c(lib, k.close.data(), ziel.data(), 1, n, 21, 7);
        else bdScan(lib, k.close, ziel, n);
        benchmark::DoNotOptimize(ziel[static_cast<size_t>(n)]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK_CAPTURE(BM_DSS, helpers, true)->Arg(8190)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DSS, scan, false)->Arg(8190)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace
