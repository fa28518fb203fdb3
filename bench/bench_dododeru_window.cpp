// The wave stop window's optimiser per combination with its record read and write (one record
// at a time as the optimiser does it, and buffered for comparison), the filter with "keine
// Dubletten" over 32,000 records, and one real-time step ("Gesamt WS") restarting 30 changes
// back on a day of 50,000 ticks.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/bench_folder.h"
#include "core/runtime/clock.h"
#include "core/runtime/record_file.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "systems/dododeru/dododeru.h"
#include "systems/dododeru/dododeru_optimiser.h"
#include "systems/dododeru/dododeru_realtime.h"
#include "systems/dododeru/wa_opti.h"

namespace {

// A day counts as 1, so a time of day is added as a fraction: 10.0 / 24.0 is 10:00 and one second
// is 1 / 86400.
constexpr double kTag = 45348.0;  // Monday 2024-02-26

// A day of ticks as a random walk from 10:00, one a second.
int16_t Tickring(bench_folder::Ordner& o, int32_t n)
{
    vxtest::Geometrie g;
    // The capacity is 1,000 above the ticks written here, which leaves room for ticks the
    // real-time step appends.
    g.tickKapazitaet = n + 1000;
    const int16_t wp = o.neu("DAX", g);
    std::vector<tix::TickSatz> t(static_cast<std::size_t>(n));
    float k = 5000;
    uint32_t z = 4711;
    for (int32_t i = 0; i < n; ++i) {
        z = z * 1103515245u + 12345u;
        // The fixed seed and the wrapping unsigned product give the same walk on every run. The
        // remainder is 0 to 20, so a step lies between -5 and +5 in halves: a remainder of 13 adds
        // 1.5.
        k += (static_cast<float>((z >> 16) % 21) - 10.0f) * 0.5f;
        t[static_cast<std::size_t>(i)] = {};
        t[static_cast<std::size_t>(i)].Kurs = k, t[static_cast<std::size_t>(i)].Volumen = 1;
        // With 50,000 ticks the last one falls at 23:53:19, still on kTag; above 50,400 ticks the
        // series would run into the next day.
        t[static_cast<std::size_t>(i)].Datum = kTag + 10.0 / 24.0 + i / 86400.0;
    }
    for (std::size_t i = 0; i < t.size(); i += 100)
        tix::schreib_trade2block(wp, static_cast<int16_t>(std::min<std::size_t>(100, t.size() - i)),
                                 std::span<const tix::TickSatz>(t).subspan(i, std::min<std::size_t>(100, t.size() - i)));
    return wp;
}

// Arg: 0 one record per combination (read, update, write), 1 the whole file in one buffer.
void BM_DododeruOptiSaetze(benchmark::State& state)
{
    bench_folder::Ordner o;
    constexpr int32_t n = 4096;
    std::array<float, 6> e{0, 5, -3, 2, 0, 1};
    std::array<float, 17> werte{};
    {
        // This block fills the file with n zeroed records and ends its handle before the file is
        // opened again below.
        core::RecordFile f(o.pfad("WAOpti2.dat"), tix::WaOptiSatz::kGroesse);
        std::vector<uint8_t> b(tix::WaOptiSatz::kGroesse * n, 0);
        f.writeRun(1, b);
    }
    core::RecordFile f(o.pfad("WAOpti2.dat"), tix::WaOptiSatz::kGroesse);
    std::vector<uint8_t> b(tix::WaOptiSatz::kGroesse), alle(tix::WaOptiSatz::kGroesse * n);
    // The file is not reset between passes, so a later pass updates the records the one before it
    // wrote. Both branches do the same work on a record and differ in file access: 4,096 reads and
    // writes against one of each.
    for (auto _ : state) {
        if (state.range(0) == 0) {
            for (int32_t r = 1; r <= n; ++r) {
                f.read(r, b);
                tix::WaOptiSatz s = tix::WaOptiSatz::Lies(b);
                s.Aktualisiere(werte, e, e, 0);
                s.Schreib(b);
                f.write(r, b);
            }
        } else {
            f.readRun(1, alle);
            for (int32_t r = 0; r < n; ++r) {
                // The span is a view into alle, so Schreib changes the buffer in place and
                // writeRun can store it whole. Here r counts from 0, while the file's records
                // count from 1.
                auto teil = std::span<uint8_t>(alle).subspan(static_cast<std::size_t>(r) * tix::WaOptiSatz::kGroesse, tix::WaOptiSatz::kGroesse);
                tix::WaOptiSatz s = tix::WaOptiSatz::Lies(teil);
                s.Aktualisiere(werte, e, e, 0);
                s.Schreib(teil);
            }
            f.writeRun(1, alle);
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DododeruOptiSaetze)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Combinations per second of a coarse run with the window's own run on a day of 2,000 ticks.
void BM_DododeruOptiKombinationen(benchmark::State& state)
{
    bench_folder::Ordner o;
    const int16_t wp = Tickring(o, 2000);
    tix::Dododeru w;
    tix::DododeruOptimierer opt(w);
    w.LaderEinrichten();
    w.Bereich.WPNr = wp, w.Bereich.TicksProBar = 1;
    w.SetzeTyp(0);
    w.Steuerung.tvon[0] = "1", w.Steuerung.tbis[0] = "8";
    w.Steuerung.tvon[1] = "5", w.Steuerung.tbis[1] = "20";
    // Both fields name the day of kTag as day, month and year. They have to move with it, since
    // the ticks lie on that day.
    w.Steuerung.Text11 = w.Steuerung.Text12 = "260224";
    w.SetzeOptiSatz(0);
    for (auto _ : state) opt.Rechnen(0);
    // The bounds 1 to 8 and 5 to 20 make 8 x 16 = 128 combinations in steps of one. The product is
    // written by hand, so it has to follow a change of the bounds.
    state.SetItemsProcessed(state.iterations() * 8 * 16);
    state.counters["Saetze"] = static_cast<double>(core::RecordFile("WAOpti0_0.dat", tix::WaOptiSatz::kGroesse).count());
    state.counters["Werte"] = w.Anzahl;
}
BENCHMARK(BM_DododeruOptiKombinationen)->Unit(benchmark::kMillisecond);

void BM_DododeruFilterOhneDubletten(benchmark::State& state)
{
    bench_folder::Ordner o;
    {
        core::RecordFile f("WAOpti0_0.dat", tix::WaOptiSatz::kGroesse);
        std::vector<uint8_t> alle(tix::WaOptiSatz::kGroesse * 32000);
        for (int32_t r = 0; r < 32000; ++r) {
            tix::WaOptiSatz s;
            s.Werte[0] = static_cast<float>(r);
            // The pair repeats every 997 x 7 = 6,979 records, so records 0 and 6,979 agree in it
            // but differ in Werte[0].
            s.Normal[1] = {static_cast<float>(r % 997), static_cast<int16_t>(r % 7), 0, 0};
            s.Schreib(std::span<uint8_t>(alle).subspan(static_cast<std::size_t>(r) * tix::WaOptiSatz::kGroesse, tix::WaOptiSatz::kGroesse));
        }
        f.writeRun(1, alle);
    }
    tix::Dododeru w;
    tix::DododeruOptimierer opt(w);
    // An empty handler, so a message raised while filtering does nothing in the timed loop.
    opt.Meldung = [](const std::string&) {};
    w.OptiDatei = "WAOpti0_0.dat";
    for (auto _ : state) {
        opt.Filtern(0);
        benchmark::DoNotOptimize(opt.List4[0].size());
    }
    state.counters["Zeilen"] = static_cast<double>(opt.List4[0].size());
}
BENCHMARK(BM_DododeruFilterOhneDubletten)->Unit(benchmark::kMillisecond);

// One step with a new tick: restart 30 position changes back, partial reload, run, signal test.
void BM_DododeruEchtzeitSchritt(benchmark::State& state)
{
    bench_folder::Ordner o;
    const int16_t wp = Tickring(o, 50000);
    core::clock::SetFixed(kTag + 0.9, 1000);
    tix::Dododeru w;
    tix::DododeruEchtzeit rt(w);
    w.LaderEinrichten();
    tix::SystemBereich = {};
    tix::SystemBereich.WPNr = wp, tix::SystemBereich.TicksProBar = 1, tix::SystemBereich.TickVon = 1;
    tix::SystemBereich.TickBis = 50000;
    w.SetzeTyp(0);
    rt.Start();
    std::array<float, 17> p{};
    p[0] = 5, p[1] = 10;
    rt.Combo4Waehlen(tix::Dododeru::ErgebnisText(0, p, 0, 0));
    rt.RealtimeKlick();
    float k = 5000;
    for (auto _ : state) {
        // Making and storing the new tick is kept out of the time, which covers Work alone.
        state.PauseTiming();
        tix::TickSatz t;
        k += 0.5f;
        t.Kurs = k, t.Volumen = 1, t.Datum = core::clock::Now();
        tix::schreib_trade2(wp, t);
        state.ResumeTiming();
        rt.Work();
    }
    // The fixed clock is program-wide, so it is released here for the benchmarks that run
    // afterwards.
    core::clock::UseSystem();
}
BENCHMARK(BM_DododeruEchtzeitSchritt)->Unit(benchmark::kMillisecond);

}  // namespace
