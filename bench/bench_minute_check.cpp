// The one-second timer's whole-minute pass of the minute check over all securities:
// - every security's one-minute bar is due: each gets its bar written into its ring slot
//   (kurs1.rel opened, written, closed), its next end time and a new bar in progress;
// - nothing is due: the cost of the pass itself (the three-second pass of the combinations
//   walks the same loop).
// The securities are built in a temporary program folder with the test fixture's builder.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/program_exit.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/time_grid.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "realtime/minute_check.h"

namespace {

class MinutenOrdner : public vxtest::QuoteFolderTest {
public:
    MinutenOrdner() { SetUp(); }
    ~MinutenOrdner() override { TearDown(); }
    int16_t neu(const std::string& name, const vxtest::Geometrie& g) { return NeuesWertpapier(name, g); }

private:
    void TestBody() override {}
};

constexpr double kTag = 45356.0;  // Tuesday 2024-03-05
constexpr double kMinute = 1.0 / 1440.0;
const double kStart = kTag + 10.0 / 24.0 + 30.0 / 86400.0;  // 10:00:30

// Bars of 1, 5 and 60 minutes over two days from Monday, a small tick ring.
std::vector<int16_t> mc_bench_wertpapiere(MinutenOrdner& o, int anzahl)
{
    tix::ServerModus = 0;
    tix::AlleTicksMerken = 0;
    tix::ResetIntakeGlobals();
    tix::ResetMinutenTakt();
    vxtest::Geometrie g;
    g.minuten[1] = 1;
    g.minuten[2] = 5;
    g.minuten[3] = 60;
    g.tage[1] = g.tage[2] = g.tage[3] = 2;
    g.tickKapazitaet = 100;
    g.basisTag = kTag - 1;
    core::clock::SetFixed(kStart, 1000000);
    std::vector<int16_t> wps;
    for (int i = 0; i < anzahl; ++i) {
        const int16_t wp = o.neu("WP" + std::to_string(i), g);
        for (int16_t k = 1; k <= 3; ++k) {
            tix::nexttime(k, wp);
            tix::AktBalken[k][wp] = tix::AktBalkenSatz{101, 99, 0, 0, 100, 500, 0};
        }
        tix::KurszeilenTabelle[wp].Last = 100.5f;
        tix::KurszeilenTabelle[wp].GVol = 1000;
        wps.push_back(wp);
    }
    return wps;
}

// One whole-minute pass with every security's one-minute bar due.
void BM_minutecheck_pass_bars_due(benchmark::State& state)
{
    MinutenOrdner o;
    const auto wps = mc_bench_wertpapiere(o, static_cast<int>(state.range(0)));
    const double ende = tix::NaechsteZeit[1][wps.front()];
    int64_t bars = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int16_t wp : wps) tix::NaechsteZeit[1][wp] = ende;
        core::clock::SetFixed(ende + 0.5 / 86400.0, 1000000);
        tix::ResetMinutenTakt();
        state.ResumeTiming();
        tix::MinutenTakt(core::clock::Now());
        bars += static_cast<int64_t>(wps.size());
    }
    // Every bar was closed into its slot and the end times moved one minute on.
    tix::KursSatz bar;
    tix::lies_kurs(wps.back(), 1, tix::SucheBar(ende, 1, wps.back()), bar);
    if (bar.Last != 100.5f || tix::NaechsteZeit[1][wps.back()] < ende + 0.5 * kMinute)
        state.SkipWithError("bars were not closed");
    state.SetItemsProcessed(bars);
    state.counters["securities"] = static_cast<double>(wps.size());
}

// The same pass when no end time has passed.
void BM_minutecheck_pass_nothing_due(benchmark::State& state)
{
    MinutenOrdner o;
    const auto wps = mc_bench_wertpapiere(o, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tix::ResetMinutenTakt();
        tix::MinutenTakt(kStart);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(wps.size()));
}

}  // namespace

BENCHMARK(BM_minutecheck_pass_bars_due)->ArgName("securities")->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_minutecheck_pass_nothing_due)->ArgName("securities")->Arg(1000)->Unit(benchmark::kMicrosecond);
