// One client poll of a server folder with 2000 securities where 0, 10 or 100 quote rows moved,
// beside a plain read of the counter file, which is the least a poll has to do.
#include "core/runtime/file_system.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWP = 2000;

struct BmServer {
    std::filesystem::path ordner;
    std::string zaehler;
    BmServer()
    {
        ordner = std::filesystem::temp_directory_path() / ("vx-bench-client-" + std::to_string(::getpid()));
        std::filesystem::create_directories(ordner);
        zaehler.assign(3 * kWP, '\x01');
        std::string kurse(tix::kKurszeileBytes * kWP, '\0');
        core::fs::ReplaceFile((ordner / "QVM.rel").string(), kurse);
        // Pointer records of kind 0: the first poll reads them and takes nothing.
        core::fs::ReplaceFile((ordner / "QVP.rel").string(), std::string(tix::kZeigerSatzBytes * kWP, '\0'));
        core::fs::ReplaceFile((ordner / "QVS.rel").string(), zaehler);
        tix::WPTabelle.assign(kWP + 1, tix::WPSatz{});
        tix::KurszeilenTabelle.assign(kWP + 1, tix::KurszeileSatz{});
        tix::WPAnzahl[0] = tix::WPAnzahl[1] = kWP;
        tix::ResetServerExchange();
        tix::ServerOrdner = ordner.string() + "/";
        tix::ClientAbgleich();
    }
    ~BmServer()
    {
        tix::ResetServerExchange();
        tix::ServerOrdner.clear();
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
    // Moves the quote-row counters of the first m securities.
    void bewege(int m)
    {
        for (int s = 0; s < m; ++s) {
            char& c = zaehler[static_cast<size_t>(3 * s)];
            c = static_cast<char>(static_cast<uint8_t>(c) >= 255 ? 1 : static_cast<uint8_t>(c) + 1);
        }
        core::fs::ReplaceFile((ordner / "QVS.rel").string(), zaehler);
    }
};

void BM_ClientAbgleich(benchmark::State& state)
{
    BmServer server;
    const int m = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        if (m > 0) server.bewege(m);
        state.ResumeTiming();
        const auto e = tix::ClientAbgleich();
        benchmark::DoNotOptimize(e.kurszeilen.size());
    }
}

void BM_ClientAbgleichReferenz(benchmark::State& state)
{
    BmServer server;
    const std::string pfad = (server.ordner / "QVS.rel").string();
    std::string alt = server.zaehler;
    for (auto _ : state) {
        const auto bytes = core::fs::ReadBytes(pfad);
        benchmark::DoNotOptimize(bytes && *bytes != alt);
    }
}

}  // namespace

BENCHMARK(BM_ClientAbgleich)->Arg(0)->Arg(10)->Arg(100);
BENCHMARK(BM_ClientAbgleichReferenz);
