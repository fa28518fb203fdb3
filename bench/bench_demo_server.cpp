// The demo quote server's passes into the tick rings: one pass makes 100 random-walk quotes per
// security and hands them to the intake as one run, for 1 and 100 securities. The reference
// hands the same number of ready records to tick_mehrere directly, so the ratio is what making
// the quotes and driving the pass adds.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/start_files.h"
#include "core/settings_globals.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/demo/demo_server.h"
#include "formats/puffer_satz.h"
#include "intake/intake_globals.h"
#include "realtime/tick_intake.h"

namespace {

class DemoBenchOrdner : public vxtest::QuoteFolderTest {
public:
    explicit DemoBenchOrdner(int anzahl)
    {
        SetUp();
        tix::ResetIntakeGlobals();
        tix::ResetTickIntake();
        tix::AbrufInit = 0;
        tix::TCPKursServerAn = 0;
        tix::DDEServerAn = 0;
        tix::DimensioniereWPTabellen(static_cast<int16_t>(anzahl + 10));
        vxtest::Geometrie g;
        g.tickKapazitaet = 100000;
        for (int i = 0; i < anzahl; ++i) NeuesWertpapier("WP" + std::to_string(i), g);
    }
    ~DemoBenchOrdner() override
    {
        tix::ResetIntakeGlobals();
        tix::ResetTickIntake();
        TearDown();
    }

private:
    void TestBody() override {}
};

void BM_DemoDurchlauf(benchmark::State& state)
{
    const auto anzahl = static_cast<int>(state.range(0));
    DemoBenchOrdner o(anzahl);
    tix::DemoServer d;
    d.MitDatei = false;
    d.KurseJeLauf = "100";
    d.OffsetVon = "1";
    d.OffsetBis = std::to_string(anzahl);
    d.StartStop();
    for (auto _ : state) d.Timer1();
    state.SetItemsProcessed(state.iterations() * 100 * anzahl);
}
BENCHMARK(BM_DemoDurchlauf)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_DemoReferenzTickMehrere(benchmark::State& state)
{
    const auto anzahl = static_cast<int>(state.range(0));
    DemoBenchOrdner o(anzahl);
    std::vector<formats::PufferSatz> lauf(101);
    for (int j = 1; j <= 100; ++j) {
        lauf[static_cast<size_t>(j)].Letzter = 1000.0f + static_cast<float>(j) / 100.0f;
        lauf[static_cast<size_t>(j)].Volumen = static_cast<float>(j * 10);
    }
    for (auto _ : state)
        for (int16_t s = 1; s <= anzahl; ++s) tix::tick_mehrere(lauf, 100, s);
    state.SetItemsProcessed(state.iterations() * 100 * anzahl);
}
BENCHMARK(BM_DemoReferenzTickMehrere)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
