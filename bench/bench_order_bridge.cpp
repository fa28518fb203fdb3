// The order bridge and the trade modules: event lines per second through sendevent (log file
// off and on), one 1 MB arrival of 10k frames, one trade module price step with 5000 ticks read
// and drawn on the recording surface, and 50 modules stepping at 50 ticks each.
#include "apps/orderbridge/bridge_core.h"
#include "orders/trademodules/tick_chart.h"
#include "orders/trademodules/trade_module_engine.h"
#include "platform/broker/sim_broker.h"
#include "platform/surface/recording_surface.h"

#include "formats/qvtrans_link.h"

#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

namespace Q = formats::QvTrans;

// Takes the place of the network: it reports a standing connection, adds up the bytes sent and
// keeps the last text, from which Bank reads the bridge's part of the handshake.
struct ZaehlSockel : bridge::Sockel {
    size_t bytes = 0;
    std::string letzter;
    int zustand() const override { return bridge::Verbunden; }
    void lauschen(uint16_t, bool) override {}
    void schliessen() override {}
    void senden(const std::string& b) override
    {
        bytes += b.size();
        letzter = b;
    }
    std::string lokaleAdresse() const override { return "127.0.0.1"; }
};

// A started bridge with its handshake done, in a temporary folder of its own. The socket and the
// broker are declared before the bridge that is built on them, so they outlive it.
struct Bank {
    std::string ordner;
    ZaehlSockel sockel;
    platform::broker::SimBroker broker;
    std::unique_ptr<bridge::Bruecke> b;
    Bank()
    {
        // The closing slash is needed because file names are appended directly. The folder name is
        // fixed, so only one Bank may exist at a time.
        ordner = (std::filesystem::temp_directory_path() / "vx_bench_bridge").string() + "/";
        std::filesystem::create_directories(ordner);
        b = std::make_unique<bridge::Bruecke>(sockel, broker, ordner);
        b->start();
        const auto key = Q::LiesSchluessel(ordner + "qvtrans.key");
        b->verbindungsAnfrage("127.0.0.1", 1);
        // Must follow the connection request directly, as the socket keeps only the last text: the
        // 32 characters from offset 9 are the value that the answer below has to contain.
        const std::string nB = sockel.letzter.substr(9, 32);
        b->datenEingang(Q::Rahmen(Q::UserAntwort(*key, "USER", nB, Q::Nonce())));
    }
    ~Bank()
    {
        // The bridge goes first, so that it no longer exists when its folder is deleted.
        b.reset();
        std::filesystem::remove_all(ordner);
    }
};

void BM_BridgeEventLines(benchmark::State& state)
{
    Bank bank;
    // Set after the handshake; the argument 0 runs without the log file, 1 with it.
    bank.b->logDatei = state.range(0) != 0;
    platform::broker::OrderStatus s{17, "Filled", 2, 0, 4711.25, 1000017, 0, 4711.25, 1};
    for (auto _ : state) bank.b->orderStatus(s);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BridgeEventLines)->Arg(0)->Arg(1);

void BM_BridgeArrival1MB(benchmark::State& state)
{
    Bank bank;
    std::string roh;
    // The text has 12 + 90 = 102 characters, so 10,000 of them make 1,020,000 bytes before
    // framing. They arrive in one call, which leaves the splitting to the bridge.
    const std::string rahmen = Q::Rahmen("REQMKTDEPTH;" + std::string(90, 'x'));
    for (int i = 0; i < 10000; ++i) roh += rahmen;
    for (auto _ : state) bank.b->datenEingang(roh);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(roh.size()));
}
BENCHMARK(BM_BridgeArrival1MB)->Unit(benchmark::kMillisecond);

std::vector<float> ticks(size_t n)
{
    std::vector<float> t(n);
    // A sawtooth in quarter steps: 100.0 at i = 0, 109.0 at i = 36, and 100.0 again at i = 37.
    for (size_t i = 0; i < n; ++i) t[i] = 100.0f + static_cast<float>(i % 37) * 0.25f;
    return t;
}

void BM_TradeModulUpdate5000(benchmark::State& state)
{
    // Every update sees the same noon. The clock is shared by the whole program, so the system
    // clock is put back at the end.
    core::clock::SetFixed(core::DateSerial(2026, 12, 15) + core::TimeSerial(12, 0, 0), 1);
    tix::TradeModulEngine m(1);
    const auto t = ticks(5000);
    platform::surface::RecordingSurface s(400, 200);
    // Returns a copy, so each read includes copying the 5000 ticks.
    m.LiesTicks = [&](int16_t, int32_t) { return t; };
    m.Darstellung = [&] {
        // Without this the record would carry over the drawings of earlier updates.
        s.ClearRecord();
        tix::Darstellung(s, m);
    };
    m.Senden = [] {};
    m.p.TrailAn = 1;
    m.p.Stopsystem = 1;
    m.Kurs = 100;
    m.Machwas("L/XS");
    for (auto _ : state) m.Update();
    core::clock::UseSystem();
}
BENCHMARK(BM_TradeModulUpdate5000)->Unit(benchmark::kMicrosecond);

void BM_FiftyModules(benchmark::State& state)
{
    core::clock::SetFixed(core::DateSerial(2026, 12, 15) + core::TimeSerial(12, 0, 0), 1);
    std::vector<std::unique_ptr<tix::TradeModulEngine>> module;
    const auto t = ticks(100);
    float preis = 100;
    for (int16_t n = 1; n <= 50; ++n) {
        auto m = std::make_unique<tix::TradeModulEngine>(n);
        // preis is captured by reference: changing it once gives all modules a new last tick on
        // their next update, while the 99 older ticks stay the same.
        m->LiesTicks = [&](int16_t, int32_t) {
            auto r = t;
            r.back() = preis;
            return r;
        };
        m->Senden = [] {};
        m->p.TrailAn = m->p.GewinnAn = 1;
        m->p.Stopsystem = 1;
        m->Kurs = 100;
        m->Machwas("L/XS");
        module.push_back(std::move(m));
    }
    // One second of the market: 50 ticks, each seen by all 50 modules.
    for (auto _ : state)
        for (int i = 0; i < 50; ++i) {
            // Prices climb from 100.0 to 103.0 in half steps and start again every seventh tick.
            // One iteration makes 50 x 50 = 2500 updates.
            preis = 100.0f + static_cast<float>(i % 7) * 0.5f;
            for (auto& m : module) m->Update();
        }
    core::clock::UseSystem();
}
BENCHMARK(BM_FiftyModules)->Unit(benchmark::kMillisecond);

}  // namespace
