// The alarm road on its hot paths, each beside a plain reference in the same run:
// - KurslimitPruefen per call on the no-alarm path over 1000 securities, against a plain
//   compare loop over the same limits;
// - AlarmAusloesen kind 4 with an unchanged signal whose line is the last of a 200-line alarm
//   list, protocol off and
//   on (alarmpro.txt is opened, appended and closed per call);
// - systemsignal_alarme on 8190 bars with a signal in the middle of the chart;
// - the grid optimiser: 8000 combinations on 50,000 bars (items = combinations), and the
//   longest gap between two event yields.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "alarms/alarm_list.h"
#include "alarms/alarm_outputs.h"
#include "alarms/alarm_raise.h"
#include "alarms/alarm_sounds.h"
#include "alarms/grid_optimiser.h"
#include "alarms/price_limits.h"
#include "alarms/system_signals.h"
#include "alarms/testing/recording_outputs.h"
#include "charts/chart_record.h"
#include "charts/trading_system.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "formulas/formula_host.h"
#include "data/quotes/quote_row.h"
#include "realtime/tick_intake.h"

namespace {

// Uses a test fixture outside the test runner: the constructor and destructor call SetUp and
// TearDown themselves, so each benchmark gets its folder and tables for as long as the object
// lives.
class AlarmOrdner : public vxtest::QuoteFolderTest {
public:
    AlarmOrdner()
    {
        SetUp();
        wp = NeuesWertpapier("DAX");
        tix::DimensioniereWPTabellen(1001);
        tix::WPAnzahl[0] = 1000;
        tix::DimensioniereLimits(1001);
        tix::DimensioniereKurszeilen(1001);
        // The upper limits run from 110 to 116 and the lower ones from 86 to 90. The benchmark
        // prices 100 and 100.5 lie between them, so no alarm is raised.
        for (int s = 1; s <= 1000; ++s) tix::LimitTabelle[static_cast<size_t>(s)] = {110.0f + s % 7, 90.0f - s % 5, 1};
        aufnahme.Install();
    }
    ~AlarmOrdner() override
    {
        // Runs while the recorder member still exists, and before the lists and the folder are
        // taken down.
        aufnahme.Remove();
        tix::ResetAlarmliste();
        tix::ResetChartFenster();
        TearDown();
    }
    int16_t wp = 0;
    vxtest::AlarmAufnahme aufnahme;

private:
    // The test base class declares this pure virtual; the empty body only makes the class
    // constructible.
    void TestBody() override {}
};

void BM_KurslimitPruefen(benchmark::State& state)
{
    AlarmOrdner o;
    float preis = 100;
    for (auto _ : state) {
        for (int16_t s = 1; s <= 1000; ++s) tix::KurslimitPruefen(s, preis);
        // Alternates between two prices inside the limits, so that consecutive passes differ but
        // stay on the no-alarm path.
        preis = preis == 100 ? 100.5f : 100;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_KurslimitPruefen);

void BM_KurslimitVergleich(benchmark::State& state)
{
    AlarmOrdner o;
    float preis = 100;
    int treffer = 0;
    for (auto _ : state) {
        for (std::size_t s = 1; s <= 1000; ++s) {
            const tix::LimitSatz& l = tix::LimitTabelle[s];
            // An upper limit of 0 means none is set. The lower one needs no such test, as no
            // positive price is below 0.
            treffer += l.AlarmAn == 1 && ((preis > l.Zielkurs && l.Zielkurs > 0) || preis < l.Stopkurs);
        }
        benchmark::DoNotOptimize(treffer);
        preis = preis == 100 ? 100.5f : 100;
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_KurslimitVergleich);

void BM_AlarmAusloesenArt4(benchmark::State& state)
{
    AlarmOrdner o;
    tix::AlarmprotokollAn = static_cast<int16_t>(state.range(0));
    tix::LinienalarmOffen = 1;
    for (int i = 0; i < 199; ++i) tix::AlarmListe.push_back({". " + std::to_string(i) + " K" + std::to_string(i) + "_1 Zeile", '.', i});
    auto& c = tix::ChartFenster[2];
    c.WP = o.wp;
    c.IntervallMinuten = 60;
    c.Kuerzel = "TRND";
    tix::Systemsignale[2].HsScharf = 1;
    float preis = 0, wert = 1;
    std::string text = "L";
    // This first, untimed call enters the chart's line. The timed calls repeat it with the same
    // values and so meet an unchanged signal.
    tix::AlarmAusloesen(4, 2, preis, wert, text);
    // The chart's line at the bottom: the search passes the 199 others.
    std::rotate(tix::AlarmListe.begin(), tix::AlarmListe.begin() + 1, tix::AlarmListe.end());
    for (auto _ : state) tix::AlarmAusloesen(4, 2, preis, wert, text);
    state.SetLabel(tix::AlarmprotokollAn ? "Protokoll an" : "Protokoll aus");
    // Both switches are global and are put back for the benchmarks that follow.
    tix::AlarmprotokollAn = 0;
    tix::LinienalarmOffen = 0;
}
BENCHMARK(BM_AlarmAusloesenArt4)->Arg(0)->Arg(1);

void BM_SystemsignalAlarme(benchmark::State& state)
{
    AlarmOrdner o;
    constexpr int n = 8190;
    auto& c = tix::ChartFenster[3];
    c.WP = o.wp;
    c.Intervall = 1;
    c.Anzahl = n;
    c.ErsterSlot = 1;
    formulas::ReihenSpeicher signale(4, n + 1), preis(1, n + 1);
    for (int j = 1; j <= n; ++j) preis[1][j] = 100.0f + static_cast<float>(j % 50);
    // Spreads 21 signals over the four series in turn: bar 100 goes to series 1, bar 500 to 2, bar
    // 900 to 3, bar 1300 to 4 and bar 1700 to 1 again.
    for (int j = 100; j <= n; j += 400) signale[1 + (j / 400) % 4][j] = 1;
    signale[1][4000] = 1;
    for (auto _ : state) {
        // This field outlasts the call in a global record; clearing it gives each pass the same
        // starting state.
        tix::Systemsignale[3].HsStopBis = 0;
        tix::systemsignal_alarme(3, signale, preis);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SystemsignalAlarme);

void BM_RasterOptimierer(benchmark::State& state)
{
    AlarmOrdner o;
    tix::RoFenster = 1;
    tix::RasterOptimierer opt;
    opt.preise.assign(50001, 0);
    float x = 4000;
    uint32_t z = 12345;
    for (int i = 1; i <= 50000; ++i) {
        // A fixed seed and unsigned wrap-around make the same price path in every run, so results
        // stay comparable.
        z = z * 1103515245u + 12345u;
        // Each step lies between -5 and +5 in halves. The first z is 3554416254; its upper 16 bits
        // are 54236, the remainder 14, the step +2 and the price 4002.
        x += static_cast<float>(static_cast<int>((z >> 16) % 21) - 10) * 0.5f;
        opt.preise[static_cast<size_t>(i)] = x;
    }
    tix::RoLauf lauf;
    lauf.minimum = 0;
    lauf.P = {2, 40, 2};   // 20
    lauf.G = {5, 100, 5};  // 20
    lauf.S = {5, 100, 5};  // 20
    lauf.grundlinie = [] { return std::string("4000"); };
    double groessteLuecke = 0;
    auto letzte = std::chrono::steady_clock::now();
    // Called by the optimiser while it works; the time between two calls is how long the program
    // would go without handling events.
    lauf.zwischendurch = [&] {
        const auto jetzt = std::chrono::steady_clock::now();
        groessteLuecke = std::max(groessteLuecke, std::chrono::duration<double, std::milli>(jetzt - letzte).count());
        letzte = jetzt;
    };
    for (auto _ : state) {
        // Restarts the clock, so that time spent between two runs does not count as a gap.
        letzte = std::chrono::steady_clock::now();
        opt.Berechnung(lauf);
    }
    // 20 * 20 * 20 combinations from the three ranges above; a change to a range has to be carried
    // over here.
    state.SetItemsProcessed(state.iterations() * 8000);
    // The longest gap over both runs, in milliseconds, not an average.
    state.counters["luecke_ms"] = groessteLuecke;
}
BENCHMARK(BM_RasterOptimierer)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
