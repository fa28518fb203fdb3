// The TCP quote server's distribution: quote lines per second sent to 1, 10 and 100 logged-in
// clients over a socket layer that only keeps the bytes. The reference frames the same line and
// hands it to the same layer once per client in a plain loop, so the ratio is what the server's
// per-line work (socket walk, login checks, protocol) adds.
#include <benchmark/benchmark.h>

#include <string>

#include "core/runtime/clock.h"
#include "core/runtime/password_hash.h"
#include "core/start_files.h"
#include "core/testing/program_folder_test.h"
#include "data/securities/wp_satz.h"
#include "feeds/tcpserver/kurs_server.h"
#include "feeds/tcpserver/server_settings.h"
#include "feeds/tcpserver/tcp_server_start.h"
#include "feeds/tcpserver/tests/fake_sockets.h"
#include "formats/quote_port.h"
#include "realtime/server_lines.h"

namespace {

class ServerBenchOrdner : public vxtest::ProgramFolderTest {
public:
    ServerBenchOrdner() { SetUp(); }
    ~ServerBenchOrdner() override
    {
        tix::ResetTcpServer();
        tix::ResetServerLines();
        tix::ResetStartFiles();
        tix::ResetWertpapiere();
        TearDown();
    }
    using ProgramFolderTest::writeFile;

private:
    void TestBody() override {}
};

const std::string kZeile = "-12; 101.25;0; 1500; 0.05; 10; 0.05; 20";

void leeren(feedtest::FakeSockets& f)
{
    for (auto& [idx, s] : f.socks) s.gesendet.clear();
}

void BM_KursServerZeilen(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    ServerBenchOrdner o;
    tix::ResetStartFiles();
    tix::ResetServerLines();
    o.writeFile("LorServer.uid", "kunde\r\n");
    tix::SchreibServerZugang({"", core::PasswortHash("geheim", 1000)});
    tix::TCPKursServerAn = 1;
    auto k = std::make_unique<feedtest::FakeSockets>();
    feedtest::FakeSockets* kurse = k.get();
    tix::KursServer& server = tix::TcpServerLaden(std::move(k), std::make_unique<feedtest::FakeSockets>());
    server.C_verbinden_Click();
    for (int i = 0; i < n; ++i) {
        kurse->Anfrage("10.0." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1));
        kurse->Daten(kurse->letzterIdx, formats::KursportRahmen("kunde:geheim/NMD=0"));
    }
    core::clock::Advance(4000);
    server.DDEKURS_Change(kZeile);
    leeren(*kurse);
    server.DDEKURS_Change(kZeile);
    for (const auto& [idx, s] : kurse->socks)
        if (s.gesendet.empty()) {
            state.SkipWithError("a client got no line");
            return;
        }
    leeren(*kurse);
    for (auto _ : state) {
        server.DDEKURS_Change(kZeile);
        leeren(*kurse);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["clients"] = n;
}
BENCHMARK(BM_KursServerZeilen)->Arg(1)->Arg(10)->Arg(100);

void BM_KursServerReferenz(benchmark::State& state)
{
    const auto n = static_cast<int16_t>(state.range(0));
    feedtest::FakeSockets f;
    for (int16_t i = 1; i <= n; ++i) f.socks[i].zustand = tix::sock::Verbunden;
    for (auto _ : state) {
        const std::string rahmen = formats::KursportRahmen(kZeile);
        for (int16_t i = 1; i <= n; ++i) f.Senden(i, rahmen);
        leeren(f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_KursServerReferenz)->Arg(1)->Arg(10)->Arg(100);

}  // namespace
