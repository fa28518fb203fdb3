// The quote intake on its hot path: quotes per second through tick_empfang into the live rows,
// the bars in progress and the tick rings (and, in server mode, QVM.rel, QVP.rel and QVS.rel),
// for 100 and 1000 securities in round robin, as single 48-byte blocks and as runs of ten; and
// the rings kept open against opened per tick, round by round in one run.
// Every run builds its securities in a temporary program folder with the test fixture's builder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "core/program_exit.h"
#include "core/runtime/file_system.h"
#include "core/program_globals.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/quotes/bar_state.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "formats/puffer_satz.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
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

// The intake's set-up for one run: anzahl securities fed in round robin with blocks of lauf
// records, in server mode or not; quote() hands the next block to tick_empfang.
class IntakeLauf {
public:
    IntakeLauf(int anzahl, size_t lauf, bool server) : lauf_(lauf), volumen_(static_cast<size_t>(anzahl), 0.0f)
    {
        tix::ResetIntakeGlobals();
        tix::ResetTickIntake();
        tix::Datenquelle = 4;
        tix::AlleTicksMerken = 1;
        tix::HaplProtDatei = 0;
        tix::DimensioniereWPTabellen(static_cast<int16_t>(anzahl + 10));
        tix::DimensioniereFeedIndex(static_cast<int16_t>(anzahl + 10));
        for (int i = 0; i < anzahl; ++i) {
            const int16_t wp = ordner_.neu("WP" + std::to_string(i));
            tix::FeedIndexWP[static_cast<size_t>(i + 1)] = wp;
            tix::BisAlias[static_cast<size_t>(wp)] = static_cast<int16_t>(i + 1);
            wps_.push_back(wp);
        }
        tix::ServerModus = server ? 1 : 0;
        if (tix::ServerModus) tix::ClientStatusNeu();
        bytes_.resize(lauf * formats::kPufferSatzGroesse);
    }

    void quote()
    {
        const size_t k = i_++ % wps_.size();
        for (size_t r = 0; r < lauf_; ++r) {
            formats::PufferSatz p;
            volumen_[k] += 10.0f;
            p.Volumen = volumen_[k];
            p.Letzter = 100.0f + static_cast<float>((i_ + r) % 50) * 0.25f;
            p.Geld = p.Letzter - 0.25f;
            p.Brief = p.Letzter + 0.25f;
            formats::PackPufferSatz(p, std::span<uint8_t>(bytes_).subspan(r * formats::kPufferSatzGroesse));
        }
        tix::KopieBlock block;
        block.dwData = 0x10000u + static_cast<uint32_t>(k + 1);
        block.cbData = static_cast<uint32_t>(bytes_.size());
        block.daten = bytes_;
        tix::tick_empfang(&block);
    }

    // A run that stored nothing measured the wrong path.
    const char* fehler() const
    {
        if (tix::WPTabelle[static_cast<size_t>(wps_.front())].TickZeiger == 0) return "no tick stored";
        if (tix::ServerModus && !core::fs::Exists("QVM.rel")) return "no server row written";
        return nullptr;
    }

    size_t anzahl() const { return wps_.size(); }
    const std::vector<int16_t>& wertpapiere() const { return wps_; }

private:
    IntakeBenchOrdner ordner_;
    size_t lauf_;
    std::vector<int16_t> wps_;
    std::vector<float> volumen_;
    std::vector<uint8_t> bytes_;
    size_t i_ = 0;
};

// range(0) securities, range(1) records per block (1 or 10), range(2) server mode, range(3) the
// retrieval running (the intake then keeps the tick rings open) or not.
void BM_tick_empfang(benchmark::State& state)
{
    const auto lauf = static_cast<size_t>(state.range(1));
    IntakeLauf l(static_cast<int>(state.range(0)), lauf, state.range(2) != 0);
    tix::AbrufInit = state.range(3) ? -1 : 0;
    for (auto _ : state) l.quote();
    tix::AbrufInit = 0;
    if (const char* f = l.fehler()) state.SkipWithError(f);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(lauf));
    state.counters["quotes/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * static_cast<int64_t>(lauf)), benchmark::Counter::kIsRate);
}

double Median(std::vector<double> v)
{
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// One timed round: an untimed block to every security first, then the seconds of the next
// gemessen blocks.
double ZeitDerRunde(IntakeLauf& l, size_t gemessen)
{
    for (size_t n = 0; n < l.anzahl(); ++n) l.quote();
    const auto t0 = std::chrono::steady_clock::now();
    for (size_t n = 0; n < gemessen; ++n) l.quote();
    const std::chrono::duration<double> dt = std::chrono::steady_clock::now() - t0;
    return dt.count();
}

// Both paths in one run, so that the machine's load meets them alike: each iteration is a round
// with the rings kept open (the retrieval running) followed by a round with the rings opened per
// tick, on the same securities and quotes. A round first hands one untimed block to every
// security (the kept rings open then, or close), then times the next blocks. The counters are
// the medians over the iterations of each path's time per quote and of the ratio of the two
// rounds of an iteration (opened / kept), and the time per record of a plain pwrite loop into the
// same rings, measured after them. range(0) securities, range(1) records per block.
void BM_tick_empfang_wechselnd(benchmark::State& state)
{
    const auto lauf = static_cast<size_t>(state.range(1));
    IntakeLauf l(static_cast<int>(state.range(0)), lauf, false);
    const size_t gemessen = std::max<size_t>(5000, 5 * l.anzahl());
    const auto runde = [&](int16_t abruf) {
        tix::AbrufInit = abruf;
        return ZeitDerRunde(l, gemessen);
    };
    // The floor beside them: the same number of 16-byte records written plainly with pwrite into
    // the same rings at their pointers, one descriptor per ring opened before the run.
    std::vector<int> fds;
    for (int16_t wp : l.wertpapiere())
        fds.push_back(::open(core::fs::Resolve(tix::TickDateiName(wp)).c_str(), O_RDWR | O_CLOEXEC));
    bool pwriteFehler = false;
    const auto pwriteRunde = [&] {
        std::array<uint8_t, tix::kTickSatzBytes> rec{};
        tix::PackTickSatz(tix::TickSatz{100.0f, 10.0f, 45348.4}, rec);
        const auto t0 = std::chrono::steady_clock::now();
        for (size_t n = 0; n < gemessen * lauf; ++n) {
            const size_t k = n % fds.size();
            tix::WPSatz& w = tix::WPTabelle[static_cast<size_t>(l.wertpapiere()[k])];
            w.TickZeiger = w.TickZeiger % w.TickKapazitaet + 1;
            pwriteFehler |= ::pwrite(fds[k], rec.data(), rec.size(), static_cast<off_t>(w.TickZeiger - 1) * 16) != 16;
        }
        const std::chrono::duration<double> dt = std::chrono::steady_clock::now() - t0;
        return dt.count();
    };
    std::vector<double> gehalten, geoeffnet, verhaeltnis, schlicht;
    for (auto _ : state) {
        const double a = runde(-1);
        const double b = runde(0);
        const double c = pwriteRunde();
        state.SetIterationTime(a + b);
        const double quotes = static_cast<double>(gemessen * lauf);
        gehalten.push_back(a * 1e9 / quotes);
        geoeffnet.push_back(b * 1e9 / quotes);
        verhaeltnis.push_back(b / a);
        schlicht.push_back(c * 1e9 / quotes);
    }
    for (int fd : fds) ::close(fd);
    tix::AbrufInit = 0;
    tix::SchliesseTickRinge();
    if (pwriteFehler) state.SkipWithError("pwrite failed");
    if (const char* f = l.fehler()) state.SkipWithError(f);
    state.counters["kept_ns/quote"] = Median(gehalten);
    state.counters["opened_ns/quote"] = Median(geoeffnet);
    state.counters["opened/kept"] = Median(verhaeltnis);
    state.counters["pwrite_ns/record"] = Median(schlicht);
}

// The note of the bars' state (laufbalk.dat) that follows every intake call, against the same
// calls with the note skipped (the file closed, as NotiereBalkenStand then writes nothing), in
// one run: each iteration is a round with the note followed by one without, on the same
// securities and quotes, while the retrieval runs. The counters are the medians of each path's
// time per intake call, of the note's share (with - without) per call, and of the ratio of the
// two rounds. range(0) securities, range(1) records per block.
void BM_tick_empfang_balkenstand(benchmark::State& state)
{
    const auto lauf = static_cast<size_t>(state.range(1));
    IntakeLauf l(static_cast<int>(state.range(0)), lauf, false);
    tix::AbrufInit = -1;
    const size_t gemessen = std::max<size_t>(5000, 5 * l.anzahl());
    bool geschrieben = false;
    const auto runde = [&](bool notiert) {
        if (notiert) tix::BalkenStandStarten();
        else tix::BalkenStandBeenden();
        const double sekunden = ZeitDerRunde(l, gemessen);
        if (notiert) geschrieben = core::fs::Exists(tix::BalkenStandPfad());
        return sekunden;
    };
    std::vector<double> mit, ohne, anteil, verhaeltnis;
    for (auto _ : state) {
        const double a = runde(true);
        const double b = runde(false);
        state.SetIterationTime(a + b);
        const auto aufrufe = static_cast<double>(gemessen);
        mit.push_back(a * 1e9 / aufrufe);
        ohne.push_back(b * 1e9 / aufrufe);
        anteil.push_back((a - b) * 1e9 / aufrufe);
        verhaeltnis.push_back(a / b);
    }
    tix::BalkenStandBeenden();
    tix::AbrufInit = 0;
    tix::SchliesseTickRinge();
    if (!geschrieben) state.SkipWithError("laufbalk.dat was not written");
    if (const char* f = l.fehler()) state.SkipWithError(f);
    state.counters["with_ns/call"] = Median(mit);
    state.counters["without_ns/call"] = Median(ohne);
    state.counters["note_ns/call"] = Median(anteil);
    state.counters["with/without"] = Median(verhaeltnis);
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
// The two-path benches: 1000 and 100 securities with single blocks, 1000 with runs of ten.
void ZweiWegeArgs(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"securities", "run"})->Args({1000, 1})->Args({100, 1})->Args({1000, 10});
    b->Iterations(9)->UseManualTime()->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_tick_empfang_wechselnd)->Apply(ZweiWegeArgs);
BENCHMARK(BM_tick_empfang_balkenstand)->Apply(ZweiWegeArgs);
