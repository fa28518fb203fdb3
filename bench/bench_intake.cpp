// The quote intake on its hot path: quotes per second through tick_empfang into the live rows,
// the bars in progress and the tick rings (and, in server mode, QVM.rel, QVP.rel and QVS.rel),
// for 100 and 1000 securities in round robin, as single 48-byte blocks and as runs of ten.
// Every run builds its securities in a temporary program folder with the test fixture's builder.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/program_exit.h"
#include "core/runtime/file_system.h"
#include "core/program_globals.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/quotes/server_exchange.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "formats/puffer_satz.h"
#include "intake/intake_globals.h"
#include "intake/quote_row.h"
#include "realtime/tick_intake.h"
#include "realtime/tick_protocol.h"

namespace {

class IntakeBenchOrdner : public vxtest::QuoteFolderTest {
public:
    IntakeBenchOrdner() { SetUp(); }
    ~IntakeBenchOrdner() override
    {
        tix::ServerModus = 0;
        tix::ResetServerExchange();
        tix::ResetIntakeGlobals();
        tix::ResetTickIntake();
        tix::ResetTickprotokoll();
        TearDown();
    }
    int16_t neu(const std::string& name) { return NeuesWertpapier(name); }

private:
    void TestBody() override {}
};

// range(0) securities, range(1) records per block (1 or 10), range(2) server mode, range(3) the
// retrieval running (the intake then keeps the tick rings open) or not.
void BM_tick_empfang(benchmark::State& state)
{
    IntakeBenchOrdner o;
    const auto anzahl = static_cast<int>(state.range(0));
    const auto lauf = static_cast<size_t>(state.range(1));
    tix::ResetIntakeGlobals();
    tix::ResetTickIntake();
    tix::Datenquelle = 4;
    tix::AlleTicksMerken = 1;
    tix::AbrufInit = state.range(3) ? -1 : 0;
    tix::HaplProtDatei = 0;
    tix::DimensioniereWPTabellen(static_cast<int16_t>(anzahl + 10));
    tix::DimensioniereFeedIndex(static_cast<int16_t>(anzahl + 10));
    std::vector<int16_t> wps;
    for (int i = 0; i < anzahl; ++i) {
        const int16_t wp = o.neu("WP" + std::to_string(i));
        tix::FeedIndexWP[static_cast<size_t>(i + 1)] = wp;
        tix::BisAlias[static_cast<size_t>(wp)] = static_cast<int16_t>(i + 1);
        wps.push_back(wp);
    }
    tix::ServerModus = state.range(2) ? 1 : 0;
    if (tix::ServerModus) tix::ClientStatusNeu();

    std::vector<float> volumen(static_cast<size_t>(anzahl), 0.0f);
    std::vector<uint8_t> bytes(lauf * formats::kPufferSatzGroesse);
    size_t i = 0;
    for (auto _ : state) {
        const size_t k = i++ % wps.size();
        for (size_t r = 0; r < lauf; ++r) {
            formats::PufferSatz p;
            volumen[k] += 10.0f;
            p.Volumen = volumen[k];
            p.Letzter = 100.0f + static_cast<float>((i + r) % 50) * 0.25f;
            p.Geld = p.Letzter - 0.25f;
            p.Brief = p.Letzter + 0.25f;
            formats::PackPufferSatz(p, std::span<uint8_t>(bytes).subspan(r * formats::kPufferSatzGroesse));
        }
        tix::KopieBlock block;
        block.dwData = 0x10000u + static_cast<uint32_t>(k + 1);
        block.cbData = static_cast<uint32_t>(bytes.size());
        block.daten = bytes;
        tix::tick_empfang(&block);
    }
    tix::AbrufInit = 0;
    // A run that stored nothing measured the wrong path.
    if (tix::WPTabelle[static_cast<size_t>(wps.front())].TickZeiger == 0) state.SkipWithError("no tick stored");
    if (tix::ServerModus && !core::fs::Exists("QVM.rel")) state.SkipWithError("no server row written");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lauf));
    state.counters["quotes/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * static_cast<int64_t>(lauf)), benchmark::Counter::kIsRate);
}

void IntakeArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"securities", "run", "server", "retrieval"});
    for (int abruf : {1, 0})
        for (int server : {0, 1})
            for (int lauf : {1, 10})
                for (int anzahl : {100, 1000}) b->Args({anzahl, lauf, server, abruf});
}

}  // namespace

BENCHMARK(BM_tick_empfang)->Apply(IntakeArgs);
