// The screen setup: a full save (the 22,153-line file through its line table, the arrangement
// and 30 chart settings files) beside writing the same bytes of the setup file in one buffered
// pass; the setup file alone through the table; reading and binding 30 windows among 5,000
// securities.
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/setup_hooks.h"
#include "charts/setups/setup_registration.h"
#include "charts/windows/chart_windows.h"
#include "core/runtime/file_system.h"
#include "core/startup_tables.h"
#include "data/securities/wp_satz.h"

#include "bench/bench_app.h"
#include "bench/bench_folder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Fills every chart window and its first 20 indicator slots with fixed values. Securities are
// numbered upwards from wpBasis: with 5, window 1 gets 5 and window 3 gets 7. Callers that pass 0
// overwrite WP afterwards, since window 2 would otherwise point at security 1.
void bsFenster(int16_t wpBasis)
{
    for (int16_t w = 1; w <= tix::kChartFensterMax; ++w) {
        tix::ChartSatz& c = tix::ChartFenster[static_cast<std::size_t>(w)];
        c.WP = static_cast<int16_t>(wpBasis + w - 1);
        c.Intervall = 1;
        c.Name = tix::FesterText("W" + std::to_string(w), 24);
        c.Kurzname = tix::FesterText("W" + std::to_string(w), 8);
        c.Palette = "DEFAULT ";
        for (int s = 1; s <= 20; ++s) {
            tix::IndikatorSatz& x = tix::Indikatoren[static_cast<std::size_t>(w)][static_cast<std::size_t>(s)];
            x.Darstellung = 1;
            // Spreads the slots over positions 1, 2, 0 in turn.
            x.Position = static_cast<int16_t>(s % 3);
            x.Dicke = 1;
            x.Param1 = 14.5f;
            x.Kurztext = "Slot    ";
        }
    }
}

void BM_SetupSpeichernGanz(benchmark::State& state)
{
    bench_app::Sicherstellen();
    bench_folder::Ordner o;
    vxtest::Geometrie g;
    int16_t erstes = 0;
    for (int w = 1; w <= 30; ++w) {
        const int16_t wp = o.neu("W" + std::to_string(w), g);
        // Only the first number is kept, because bsFenster counts on from it. This relies on the
        // 30 securities getting consecutive numbers, and on 30 covering kChartFensterMax.
        if (w == 1) erstes = wp;
    }
    tix::RegistriereBildschirmSetups();
    bsFenster(erstes);
    tix::AktSetup = 0;
    for (auto _ : state) tix::schreib_qvboot();
    // Windows and indicator slots are globals shared by the benchmarks here, so each one resets
    // them when it ends.
    tix::ResetChartFenster();
    tix::ResetIndikatoren();
}
BENCHMARK(BM_SetupSpeichernGanz)->Unit(benchmark::kMillisecond);

void BM_SetupDateiDurchTabelle(benchmark::State& state)
{
    bench_folder::Ordner o;
    bsFenster(0);
    // Takes the securities away again, so that the save runs with no window bound to one.
    for (int16_t w = 1; w <= tix::kChartFensterMax; ++w) tix::ChartFenster[static_cast<std::size_t>(w)].WP = 0;
    tix::AktSetup = 0;
    for (auto _ : state) tix::schreib_qvboot();
    tix::ResetChartFenster();
    tix::ResetIndikatoren();
}
BENCHMARK(BM_SetupDateiDurchTabelle)->Unit(benchmark::kMillisecond);

void BM_SetupDateiEinPass(benchmark::State& state)
{
    bench_folder::Ordner o;
    bsFenster(0);
    for (int16_t w = 1; w <= tix::kChartFensterMax; ++w) tix::ChartFenster[static_cast<std::size_t>(w)].WP = 0;
    tix::AktSetup = 0;
    // One untimed save creates the file whose bytes are read next; the loop then measures nothing
    // but writing those bytes back.
    tix::schreib_qvboot();
    const auto bytes = core::fs::ReadBytes("qvbootX1.dat");
    const std::string text(bytes->begin(), bytes->end());
    for (auto _ : state) core::fs::ReplaceFile("qvbootX1.dat", text);
    tix::ResetChartFenster();
    tix::ResetIndikatoren();
}
BENCHMARK(BM_SetupDateiEinPass)->Unit(benchmark::kMillisecond);

void BM_SetupLesenBinden5000(benchmark::State& state)
{
    bench_folder::Ordner o;
    // Sized above 5000 because the entries run from 1 to 5000 and the tables are indexed directly
    // by that number.
    tix::DimensioniereWPTabellen(5100);
    tix::WPAnzahl[0] = 5000;
    for (int i = 1; i <= 5000; ++i) {
        tix::WPTabelle[static_cast<std::size_t>(i)].Ticker = "T" + std::to_string(i);
        tix::WPTicker[static_cast<std::size_t>(i)] = "T" + std::to_string(i);
        tix::WPOrdner[static_cast<std::size_t>(i)] = o.pfad("T" + std::to_string(i));
    }
    bsFenster(0);
    for (int16_t w = 1; w <= tix::kChartFensterMax; ++w) {
        tix::ChartSatz& c = tix::ChartFenster[static_cast<std::size_t>(w)];
        c.WP = 0;
        // Replaces the names set by bsFenster: window 1 looks for T4971 and window 30 for T5000,
        // the last entry. The names must be in place before the save, since the loop reads them
        // back from the file.
        c.Name = tix::FesterText("T" + std::to_string(4970 + w), 24);  // found near the end
    }
    tix::AktSetup = 0;
    tix::schreib_qvboot();
    for (auto _ : state) {
        // Clears the bindings of the previous iteration, so that each read has to find all the
        // securities anew.
        for (int16_t w = 1; w <= tix::kChartFensterMax; ++w) tix::ChartFenster[static_cast<std::size_t>(w)].WP = 0;
        tix::Holqvboot(0);
    }
    // Shows whether the binding worked: window 30 is named T5000, which stands at index 5000, so
    // the counter should read 5000, while 0 means nothing was bound.
    state.counters["gebunden"] = tix::ChartFenster[30].WP;
    tix::ResetChartFenster();
    tix::ResetIndikatoren();
    tix::WPAnzahl[0] = 0;
}
BENCHMARK(BM_SetupLesenBinden5000)->Unit(benchmark::kMillisecond);

}  // namespace
