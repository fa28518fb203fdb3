// The feed sources. The TCP quote server's distribution: quote lines per second sent to 1, 10 and 100 logged-in
// clients over a socket layer that only keeps the bytes. The reference frames the same line and
// hands it to the same layer once per client in a plain loop, so the ratio is what the server's
// per-line work (socket walk, login checks, protocol) adds.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/bench_app.h"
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
#include "core/protocol_log.h"
#include "core/runtime/file_system.h"
#include "feeds/transfer/trans_anfragen.h"
#include "feeds/transfer/trans_antworten.h"
#include "feeds/transfer/trans_prot.h"
#include "feeds/transfer/trans_zeit.h"
#include "platform/vendor/trans_link.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Times two feed paths without a network: quote lines going out through KursServer, and transfer
// replies coming in through Trans_check. ServerBenchOrdner gives both a program folder and, when
// destroyed, resets the shared tix state before TearDown. The fake sockets and the fake source are
// handed over by unique_ptr, while the benchmark keeps a raw pointer to empty the sent bytes or to
// arm the next block. That pointer is good only as long as the new owner keeps the object.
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
    using ProgramFolderTest::folder;

private:
    // The fixture is created as a plain object here, so the inherited test body has nothing to
    // run.
    void TestBody() override {}
};

const std::string kZeile = "-12; 101.25;0; 1500; 0.05; 10; 0.05; 20";

void leeren(feedtest::FakeSockets& f)
{
    // The sockets and their states stay; only the bytes go. Otherwise the buffers would grow with
    // each line sent, and the delivery check would see old bytes.
    for (auto& [idx, s] : f.socks) s.gesendet.clear();
}

void BM_KursServerZeilen(benchmark::State& state)
{
    const auto n = static_cast<int>(state.range(0));
    bench_app::Sicherstellen();
    ServerBenchOrdner o;
    tix::ResetStartFiles();
    tix::ResetServerLines();
    o.writeFile("LorServer.uid", "kunde\r\n");
    // User name and password must match the login text that each client sends below.
    tix::SchreibServerZugang({"", core::PasswortHash("geheim", 1000)});
    tix::TCPKursServerAn = 1;
    auto k = std::make_unique<feedtest::FakeSockets>();
    feedtest::FakeSockets* kurse = k.get();
    tix::KursServer& server = tix::TcpServerLaden(std::move(k), std::make_unique<feedtest::FakeSockets>());
    server.C_verbinden_Click();
    for (int i = 0; i < n; ++i) {
        kurse->Anfrage("10.0." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1));
        // The login goes to the index of the latest connection, so it has to follow its own
        // request before the next client is added.
        kurse->Daten(kurse->letzterIdx, formats::KursportRahmen("kunde:geheim/NMD=0"));
    }
    // The password checks come back as events.
    while (server.PruefungenOffen() > 0) QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    core::clock::Advance(4000);
    server.DDEKURS_Change(kZeile);
    // Dropping the bytes of the logins and the first line lets the check below prove that each
    // socket received the second line.
    leeren(*kurse);
    server.DDEKURS_Change(kZeile);
    for (const auto& [idx, s] : kurse->socks)
        if (s.gesendet.empty()) {
            state.SkipWithError("a client got no line");
            return;
        }
    leeren(*kurse);
    // Emptying the buffers is timed here and in the reference alike, so that cost falls on both
    // sides.
    for (auto _ : state) {
        server.DDEKURS_Change(kZeile);
        leeren(*kurse);
    }
    // Counts deliveries, not quote lines: with 100 clients one iteration counts as 100 items.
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

// ---- the b.i.s transfer link: data replies of a full 66,000-byte block (2,748 records)
// decoded into their target, records per second. Ticks as records go into the temporary tick
// file; interval bars become lines of the ASCII quote file.
namespace {

class EinBlock final : public platform::vendor::TransQuelle {
public:
    std::vector<uint8_t> block;
    bool da = false;
    // Hands out the block once each time da is set, then returns 0 until it is set again. A block
    // longer than kap is cut to kap bytes, and the rest is not delivered later.
    int32_t TransLesen(int32_t, uint8_t* p, int32_t kap) override
    {
        if (!da) return 0;
        da = false;
        const auto n = std::min<size_t>(block.size(), static_cast<size_t>(kap));
        std::memcpy(p, block.data(), n);
        return static_cast<int32_t>(n);
    }
};

std::vector<uint8_t> TransDatenblock(int32_t nr)
{
    // Only whole records fit behind the 25 header bytes: for 66,000 bytes, 65,975 / 24 gives 2748
    // records, and the block becomes 65,977 bytes long.
    const int32_t n = (tix::kTransAntwortGroesse - 25) / 24;
    std::vector<uint8_t> b(25 + 24 * static_cast<size_t>(n));
    // Writes the low byte first whatever the host's byte order: the count 2748, hex 0ABC, is
    // stored as BC 0A.
    const auto le = [&b](size_t o, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[o + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    le(6, static_cast<uint32_t>(nr), 4);
    le(10, 19, 2);
    le(23, static_cast<uint32_t>(n), 2);
    const uint32_t t0 = static_cast<uint32_t>(tix::Trans_Machdatum(2024, 3, 4, 9, 0, 0));
    for (int32_t i = 0; i < n; ++i) {
        const size_t o = 25 + 24 * static_cast<size_t>(i);
        le(o, t0 + static_cast<uint32_t>(i), 4);
        const float f[5] = {100.0f + 0.01f * static_cast<float>(i % 100), 1, static_cast<float>(i + 1), 101, 99};
        for (int k = 0; k < 5; ++k) {
            uint32_t u;
            // Takes over the float's bit pattern; a cast would convert the value instead and turn
            // 100.01 into 100.
            std::memcpy(&u, &f[k], 4);
            le(o + 4 + 4 * static_cast<size_t>(k), u, 4);
        }
    }
    return b;
}

void BM_TransDatenantwort(benchmark::State& state)
{
    ServerBenchOrdner ordner;
    auto q = std::make_unique<EinBlock>();
    EinBlock* quelle = q.get();
    platform::vendor::SetzeTransQuelle(std::move(q));
    tix::ResetTransLink();
    const bool saetze = state.range(0) == 0;
    const int32_t k = tix::Trans_NeueDatenAnfrage();
    // The number k goes into the block and also serves as index and AnfrageNr of the request
    // below; all three have to stay the same.
    quelle->block = TransDatenblock(k);
    tix::ProtListe liste;
    int64_t records = 0;
    for (auto _ : state) {
        tix::TransDatenAnfrageSatz& d = tix::TransDatenAnfragen[static_cast<size_t>(k)];
        // Rebuilding the request in each iteration gives every reply the same starting state, free
        // of what the previous one left in it.
        d = {};
        d.AnfrageNr = k;
        d.Aktiv = 1;
        d.Art = saetze ? "0" : "1";
        d.Intervall = saetze ? "0" : "15";
        d.Tickanzahl = 1 << 30;
        d.Datei = ordner.folder() + (saetze ? "B0.qvt" : "B15.asc");
        d.Symbol = "B";
        // Without the removal, lines from an earlier iteration could still be in the quote file
        // when the next reply arrives. The removal is part of the timed work.
        if (!saetze) core::fs::Remove(d.Datei);
        quelle->da = true;
        tix::Trans_check(liste);
        // Uses the same formula as TransDatenblock, so a change to the block layout has to be made
        // in both places.
        records += (tix::kTransAntwortGroesse - 25) / 24;
    }
    state.counters["records/s"] = benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
    tix::ResetTransLink();
    tix::ResetTransProtokoll();
    platform::vendor::SetzeTransQuelle(nullptr);
}
BENCHMARK(BM_TransDatenantwort)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
