// Quote storage on its hot paths, each beside a plain reference in the same run:
// - ticks appended with schreib_trade2 (+ schreib_bidask), ring files kept open by a running
//   retrieval or opened per call, for 100 and 1000 securities in round robin, against a plain
//   pwrite loop to one open descriptor per file;
// - Lieskurs of 2000, 10000 and 100000 one-minute bars, against one read of the same bytes;
// - suche_tick on a ring of 1 000 000 ticks (full and half filled), against the same binary
//   search through a file kept open;
// - BarZeit and SucheBar per call on a ring of 100 320 one-minute slots, against the plain
//   arithmetic of the same grid (checked equal before timing).
// Every run builds its securities in a temporary program folder with the test fixture's builder.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "charts/chart_record.h"
#include "core/program_exit.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "data/quotes/daily_roll.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "core/trading_calendar.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "bench/bench_folder.h"

namespace {

using BenchOrdner = bench_folder::Ordner;

constexpr double kBenchTag = 45348.0;  // Monday 2024-02-26, the fixture's ring base

std::vector<int16_t> benchWertpapiere(BenchOrdner& o, int anzahl, int16_t bidAsk)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = 1000;
    g.bidAsk = bidAsk;
    std::vector<int16_t> wps;
    for (int i = 0; i < anzahl; ++i) wps.push_back(o.neu("WP" + std::to_string(i), g));
    return wps;
}

// ---- ticks appended

// What the intake does per tick: schreib_trade2, and schreib_bidask at the new pointer; with
// the retrieval running (the ring files kept open) or not (opened per call).
void BM_schreib_trade2(benchmark::State& state, int16_t bidAsk, int16_t abruf)
{
    BenchOrdner o;
    const auto wps = benchWertpapiere(o, static_cast<int>(state.range(0)), bidAsk);
    tix::TickSatz t{100.25f, 10.0f, kBenchTag + 0.4};
    const tix::BidAskSatz ba{100.0f, 100.5f, t.Datum};
    tix::AbrufInit = abruf;
    size_t i = 0;
    for (auto _ : state) {
        const int16_t wp = wps[i++ % wps.size()];
        t.Datum += 1.0 / 86400;
        tix::schreib_trade2(wp, t);
        if (bidAsk) tix::schreib_bidask(wp, tix::WPTabelle[static_cast<size_t>(wp)].TickZeiger, ba);
    }
    tix::AbrufInit = 0;
    tix::SchliesseTickRinge();
    state.SetItemsProcessed(state.iterations());
}

// Reference: the same 16-byte records at the same pointers with pwrite, one descriptor per file
// opened before the run.
void BM_ticks_plain_pwrite(benchmark::State& state, int16_t bidAsk)
{
    BenchOrdner o;
    const auto wps = benchWertpapiere(o, static_cast<int>(state.range(0)), bidAsk);
    std::vector<int> ticks, bidasks;
    for (int16_t wp : wps) {
        ticks.push_back(::open(core::fs::Resolve(tix::TickDateiName(wp)).c_str(), O_RDWR | O_CLOEXEC));
        if (bidAsk) bidasks.push_back(::open(core::fs::Resolve(tix::BidAskDateiName(wp)).c_str(), O_RDWR | O_CLOEXEC));
    }
    tix::TickSatz t{100.25f, 10.0f, kBenchTag + 0.4};
    const tix::BidAskSatz ba{100.0f, 100.5f, t.Datum};
    std::array<uint8_t, tix::kTickSatzBytes> rec{}, baRec{};
    tix::PackBidAskSatz(ba, baRec);
    size_t i = 0;
    bool fehler = false;
    for (auto _ : state) {
        const size_t n = i++ % wps.size();
        tix::WPSatz& s = tix::WPTabelle[static_cast<size_t>(wps[n])];
        t.Datum += 1.0 / 86400;
        s.TickZeiger = s.TickZeiger % s.TickKapazitaet + 1;
        tix::PackTickSatz(t, rec);
        const off_t at = static_cast<off_t>(s.TickZeiger - 1) * 16;
        fehler |= ::pwrite(ticks[n], rec.data(), rec.size(), at) != 16;
        if (bidAsk) fehler |= ::pwrite(bidasks[n], baRec.data(), baRec.size(), at) != 16;
    }
    for (int fd : ticks) ::close(fd);
    for (int fd : bidasks) ::close(fd);
    if (fehler) state.SkipWithError("pwrite failed");
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_schreib_trade2, kept_open, int16_t{0}, int16_t{-1})->ArgName("securities")->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(BM_schreib_trade2, per_call, int16_t{0}, int16_t{0})->ArgName("securities")->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(BM_ticks_plain_pwrite, last, int16_t{0})->ArgName("securities")->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(BM_schreib_trade2, bidask_kept_open, int16_t{1}, int16_t{-1})->ArgName("securities")->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(BM_schreib_trade2, bidask_per_call, int16_t{1}, int16_t{0})->ArgName("securities")->Arg(100)->Arg(1000);
BENCHMARK_CAPTURE(BM_ticks_plain_pwrite, bidask, int16_t{1})->ArgName("securities")->Arg(100)->Arg(1000);

// ---- Lieskurs

using bench_folder::BarRing;

void BM_Lieskurs(benchmark::State& state)
{
    BenchOrdner o;
    const int16_t wp = BarRing(o);
    const auto bars = static_cast<int32_t>(state.range(0));
    tix::Reihenblock a, b;
    a.dimensioniere(bars);
    b.dimensioniere(bars);
    for (auto _ : state) {
        int32_t start = 1, bis = bars;
        tix::Lieskurs(0, tix::ChartOrdnerQuelle(0), wp, 1, start, bis, 1, a, b, 0, 0, tix::TickZeitpuffer);
        benchmark::DoNotOptimize(a.Reihe[1].data());
    }
    if (a.Reihe[1][static_cast<size_t>(bars)] == 0) state.SkipWithError("Lieskurs filled nothing");
    state.SetItemsProcessed(state.iterations() * bars);
}

// Reference: the same bytes read in one block and spread into the same twelve series.
void BM_Lieskurs_block_reads(benchmark::State& state)
{
    BenchOrdner o;
    const int16_t wp = BarRing(o);
    const auto bars = static_cast<int32_t>(state.range(0));
    tix::Reihenblock a, b;
    a.dimensioniere(bars);
    b.dimensioniere(bars);
    std::vector<uint8_t> block(static_cast<size_t>(bars) * tix::kKursSatzBytes);
    for (auto _ : state) {
        core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes, core::RecordFile::Mode::Read);
        f.readRun(1, block);
        for (int32_t i = 1; i <= bars; ++i) {
            const tix::KursSatz k = tix::UnpackKursSatz(std::span<const uint8_t>(block).subspan(static_cast<size_t>(i - 1) * tix::kKursSatzBytes, tix::kKursSatzBytes));
            const auto n = static_cast<size_t>(i);
            a.Reihe[1][n] = k.Last;
            a.Reihe[2][n] = k.High != 0 ? k.High : k.Last;
            a.Reihe[3][n] = k.Low != 0 ? k.Low : k.Last;
            a.Reihe[4][n] = k.IntVol;
            a.Reihe[5][n] = k.Open;
            a.Reihe[6][n] = k.Bid;
            b.Reihe[1][n] = k.Ask;
            b.Reihe[2][n] = k.G1;
            b.Reihe[3][n] = k.G2;
            b.Reihe[4][n] = k.G3;
            b.Reihe[5][n] = k.G4;
            b.Reihe[6][n] = k.G5;
        }
        benchmark::DoNotOptimize(a.Reihe[1].data());
    }
    state.SetItemsProcessed(state.iterations() * bars);
}

BENCHMARK(BM_Lieskurs)->ArgName("bars")->Arg(2000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Lieskurs_block_reads)->ArgName("bars")->Arg(2000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// ---- suche_tick

constexpr int32_t kBenchRing = 1000000;

// A ring of 1M slots: full (wrapped, newest at 600000) or half filled (records 1..500000).
// Ticks are one second apart; returns the security and its first and last tick time.
int16_t benchTickRing(BenchOrdner& o, bool voll, double& erster, double& letzter)
{
    vxtest::Geometrie g;
    g.tickKapazitaet = kBenchRing;
    const int16_t wp = o.neu("TICKS", g);
    const int32_t zeiger = voll ? 600000 : 500000;
    const int32_t anzahl = voll ? kBenchRing : zeiger;
    std::string bytes(static_cast<size_t>(kBenchRing) * tix::kTickSatzBytes, '\0');
    erster = kBenchTag + 0.375;
    for (int32_t alter = 0; alter < anzahl; ++alter) {
        const int32_t satz = tix::TickSatzVonAlter(alter, zeiger, kBenchRing);
        const tix::TickSatz t{100.0f, 1.0f, erster + static_cast<double>(anzahl - 1 - alter) / 86400.0};
        tix::PackTickSatz(t, std::span<uint8_t>(reinterpret_cast<uint8_t*>(bytes.data()) + static_cast<size_t>(satz - 1) * tix::kTickSatzBytes, tix::kTickSatzBytes));
    }
    letzter = erster + static_cast<double>(anzahl - 1) / 86400.0;
    core::fs::ReplaceFile(tix::TickDateiName(wp), bytes);
    tix::WPTabelle[static_cast<size_t>(wp)].TickZeiger = zeiger;
    return wp;
}

std::vector<double> benchSuchzeiten(double erster, double letzter)
{
    std::mt19937_64 gen(3);
    std::uniform_real_distribution<double> z(erster, letzter);
    std::vector<double> v(4096);
    for (double& x : v) x = z(gen);
    return v;
}

void BM_suche_tick(benchmark::State& state, bool voll)
{
    BenchOrdner o;
    double erster = 0, letzter = 0;
    const int16_t wp = benchTickRing(o, voll, erster, letzter);
    const auto zeiten = benchSuchzeiten(erster, letzter);
    size_t i = 0, gefunden = 0;
    for (auto _ : state) {
        int32_t satz = 0;
        tix::TickSatz t;
        tix::suche_tick(wp, zeiten[i++ % zeiten.size()], 1, satz, t);
        gefunden += satz != 0;
    }
    if (gefunden != static_cast<size_t>(state.iterations())) state.SkipWithError("suche_tick found no tick");
    state.SetItemsProcessed(state.iterations());
}

// Reference: the last tick at or before the time by a binary search over ages, file kept open.
void BM_suche_tick_file_kept_open(benchmark::State& state, bool voll)
{
    BenchOrdner o;
    double erster = 0, letzter = 0;
    const int16_t wp = benchTickRing(o, voll, erster, letzter);
    const auto zeiten = benchSuchzeiten(erster, letzter);
    const tix::WPSatz& s = tix::WPTabelle[static_cast<size_t>(wp)];
    const int32_t cap = s.TickKapazitaet;
    core::RecordFile f(tix::TickDateiName(wp), tix::kTickSatzBytes, core::RecordFile::Mode::Read);
    std::array<uint8_t, tix::kTickSatzBytes> rec{};
    auto datum = [&](int32_t alter) {
        f.read(tix::TickSatzVonAlter(alter, s.TickZeiger, cap), rec);
        return tix::UnpackTickSatz(rec).Datum;
    };
    size_t i = 0;
    for (auto _ : state) {
        const double zeit = zeiten[i++ % zeiten.size()];
        // Written ticks are the ages 0..anzahl-1; an empty oldest slot means a partly filled ring.
        int32_t anzahl = cap;
        if (datum(cap - 1) == 0) {
            int32_t a = 0, e = cap - 1;
            while (a < e) {
                const int32_t mid = a + (e - a) / 2;
                if (datum(mid) == 0) e = mid;
                else a = mid + 1;
            }
            anzahl = a;
        }
        int32_t lo = 0, hi = anzahl;  // positions from the oldest
        while (lo < hi) {
            const int32_t mid = lo + (hi - lo) / 2;
            if (datum(anzahl - 1 - mid) > zeit) hi = mid;
            else lo = mid + 1;
        }
        benchmark::DoNotOptimize(lo);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_suche_tick, full_ring, true);
BENCHMARK_CAPTURE(BM_suche_tick_file_kept_open, full_ring, true);
BENCHMARK_CAPTURE(BM_suche_tick, half_filled, false);
BENCHMARK_CAPTURE(BM_suche_tick_file_kept_open, half_filled, false);

// ---- BarZeit and SucheBar

// Interval 1 of 100 320 one-minute slots, ring pointer moved so that slot numbers wrap.
int16_t benchZeitraster(BenchOrdner& o)
{
    vxtest::Geometrie g;
    g.minuten[1] = 1;
    g.tage[1] = 209;
    const int16_t wp = o.neu("GRID", g);
    tix::IntervallTabelle[1][static_cast<size_t>(wp)].Zeiger = 4711;
    return wp;
}

// The same grid the plain way: bar end of relative slot r without zones.
double benchBarEnde(const tix::IntervallSatz& iv, int32_t r)
{
    const int32_t b = iv.BarsJeTag;
    const int32_t tage = (r - 1) / b;
    const int32_t j = (r - 1) % b + 1;
    double t = iv.Basis + 7.0 * (tage / 5) + tage % 5 + j * static_cast<double>(iv.IntervallMinuten) / 1440.0;
    if (core::Weekday(t) % 7 < iv.BasisWochentag % 7) t += 2;
    return t;
}

void BM_BarZeit(benchmark::State& state)
{
    BenchOrdner o;
    const int16_t wp = benchZeitraster(o);
    const tix::IntervallSatz& iv = tix::IntervallTabelle[1][static_cast<size_t>(wp)];
    int abweichend = 0;
    for (int32_t n = 1; n <= iv.Kapazitaet; ++n)
        if (std::fabs(tix::BarZeit(n, 1, wp) - benchBarEnde(iv, tix::RelativerSlot(n, iv.Kapazitaet, iv.Zeiger))) > 1e-7) ++abweichend;
    int32_t n = 0;
    for (auto _ : state) {
        if (++n > iv.Kapazitaet) n = 1;
        benchmark::DoNotOptimize(tix::BarZeit(n, 1, wp));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["slots_differing_from_reference"] = abweichend;
}

void BM_BarZeit_plain(benchmark::State& state)
{
    BenchOrdner o;
    const int16_t wp = benchZeitraster(o);
    const tix::IntervallSatz& iv = tix::IntervallTabelle[1][static_cast<size_t>(wp)];
    int32_t n = 0;
    for (auto _ : state) {
        if (++n > iv.Kapazitaet) n = 1;
        benchmark::DoNotOptimize(benchBarEnde(iv, tix::RelativerSlot(n, iv.Kapazitaet, iv.Zeiger)));
    }
    state.SetItemsProcessed(state.iterations());
}

// Times inside the ring's bars (a quarter minute before each bar's end), shuffled.
std::vector<double> benchBarZeiten(int16_t wp)
{
    const tix::IntervallSatz& iv = tix::IntervallTabelle[1][static_cast<size_t>(wp)];
    std::vector<double> v;
    for (int32_t r = 1; r <= iv.Kapazitaet; r += 7) v.push_back(benchBarEnde(iv, r) - 0.25 / 1440.0);
    std::shuffle(v.begin(), v.end(), std::mt19937(5));
    return v;
}

// The plain inverse of the grid for a weekday time inside the session: trading days since the
// base day, then the bar of the minute.
int32_t benchSucheBarPlain(const tix::IntervallSatz& iv, int start, double t)
{
    const double tag = std::floor(t);
    const auto kal = static_cast<int32_t>(tag - std::floor(iv.Basis));
    const int32_t handelstage = kal / 7 * 5 + kal % 7;
    const double minute = std::ceil((t - tag) * 1440.0 - 1e-6) - start;
    const auto r = static_cast<int32_t>(handelstage * iv.BarsJeTag + std::ceil(minute / iv.IntervallMinuten));
    return tix::PhysischerSatz(r, iv.Kapazitaet, iv.Zeiger);
}

void BM_SucheBar(benchmark::State& state)
{
    BenchOrdner o;
    const int16_t wp = benchZeitraster(o);
    const auto zeiten = benchBarZeiten(wp);
    const tix::IntervallSatz& iv = tix::IntervallTabelle[1][static_cast<size_t>(wp)];
    const int start = tix::WPTabelle[static_cast<size_t>(wp)].StartMinuten;
    int abweichend = 0;
    for (double t : zeiten)
        if (tix::SucheBar(t, 1, wp) != benchSucheBarPlain(iv, start, t)) ++abweichend;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(tix::SucheBar(zeiten[i++ % zeiten.size()], 1, wp));
    state.SetItemsProcessed(state.iterations());
    state.counters["times_differing_from_reference"] = abweichend;
}

void BM_SucheBar_plain(benchmark::State& state)
{
    BenchOrdner o;
    const int16_t wp = benchZeitraster(o);
    const auto zeiten = benchBarZeiten(wp);
    const tix::IntervallSatz& iv = tix::IntervallTabelle[1][static_cast<size_t>(wp)];
    const int start = tix::WPTabelle[static_cast<size_t>(wp)].StartMinuten;
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(benchSucheBarPlain(iv, start, zeiten[i++ % zeiten.size()]));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_BarZeit);
BENCHMARK(BM_BarZeit_plain);
BENCHMARK(BM_SucheBar);
BENCHMARK(BM_SucheBar_plain);


// ---- the daily roll

// range(0) securities of one-minute bars (480 a day, 20 days): each roll clears its oldest day.
// Against the same zero bytes written with one pwrite per security's day.
std::vector<int16_t> benchRollRinge(BenchOrdner& o, int anzahl)
{
    vxtest::Geometrie g;
    g.minuten[1] = 1;
    g.tage[1] = 20;
    g.tickKapazitaet = 100;
    std::vector<int16_t> wps;
    for (int i = 0; i < anzahl; ++i) wps.push_back(o.neu("ROLL" + std::to_string(i), g));
    return wps;
}

void BM_Checkpointer_day(benchmark::State& state)
{
    BenchOrdner o;
    const auto wps = benchRollRinge(o, static_cast<int>(state.range(0)));
    tix::ServerModus = 2;  // no master records written: the clearing alone
    std::vector<tix::IntervallSatz> vorher;
    for (int16_t wp : wps) vorher.push_back(tix::IntervallTabelle[1][static_cast<size_t>(wp)]);
    for (auto _ : state) {
        state.PauseTiming();
        for (size_t i = 0; i < wps.size(); ++i) {
            const auto w = static_cast<size_t>(wps[i]);
            tix::IntervallTabelle[1][w] = vorher[i];
            // The first bar of the day after the ring's newest day: one day to clear.
            const double neuester = tix::PlusBoersentage(std::floor(vorher[i].Basis), static_cast<int16_t>(core::Weekday(std::floor(vorher[i].Basis))), 19);
            tix::NaechsteZeit[1][w] = tix::PlusBoersentage(neuester, static_cast<int16_t>(core::Weekday(neuester)), 1) + 541.0 / 1440.0;
        }
        state.ResumeTiming();
        for (int16_t wp : wps) tix::Checkpointer(wp, 1, nullptr, 0);
    }
    if (tix::IntervallTabelle[1][static_cast<size_t>(wps.front())].Zeiger == vorher.front().Zeiger)
        state.SkipWithError("nothing rolled");
    tix::ServerModus = 0;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(wps.size()));
}

void BM_roll_plain_pwrite(benchmark::State& state)
{
    BenchOrdner o;
    const auto wps = benchRollRinge(o, static_cast<int>(state.range(0)));
    const std::vector<uint8_t> leer(480 * tix::kKursSatzBytes, 0);
    for (auto _ : state)
        for (int16_t wp : wps) {
            const int fd = ::open(core::fs::Resolve(tix::KursDateiName(wp, 1)).c_str(), O_RDWR | O_CLOEXEC);
            const off_t at = static_cast<off_t>(tix::IntervallTabelle[1][static_cast<size_t>(wp)].Zeiger - 1) * 48;
            if (::pwrite(fd, leer.data(), leer.size(), at) != static_cast<ssize_t>(leer.size())) state.SkipWithError("pwrite");
            ::close(fd);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(wps.size()));
}

BENCHMARK(BM_Checkpointer_day)->ArgName("securities")->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_roll_plain_pwrite)->ArgName("securities")->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
