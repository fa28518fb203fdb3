// The tester's optimiser: one pass of 1,000 combinations (fast average 2..11, slow 15..114) on
// 10^5 bars over the real backtest, on one thread (with the share of the pass spent outside the
// backtest runs) and on every core, beside the plain loop of the same rule on as many threads;
// sorting a list of 32,000 lines by each of its ten keys; loading that list with its points.
#include "bench/bench_pairs.h"
#include "bench/bench_tester.h"
#include "apps/tester/optimiser/optimiser.h"
#include "apps/tester/optimiser/parallel_backtests.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <time.h>

namespace {

using namespace benchtester;

// The two-average system with its periods as O1 and O2 and their ranges.
void bo_optisystem(BbTester& t, float vonLangsam)
{
    trev::SystemSatz s = t.m.AktSystem;
    trev::LiesSystem(t.m, "", 1, s, true);
    s.Formeln[1] = "MOV(C,O1,1)";
    s.Formeln[2] = "MOV(C,O2,1)";
    s.OptiVon[1] = 2;
    s.OptiBis[1] = 11;
    s.OptiSchritt[1] = 1;
    s.OptiVon[2] = vonLangsam;
    s.OptiBis[2] = vonLangsam + 99;
    s.OptiSchritt[2] = 1;
    s.Logdatei = "";
    trev::SchreibSystem(t.m, 0, 1, s);
    t.m.AktSystem = s;
    t.m.Kursliste.text = "KURS.X01 .";
    // The bars hold every field the system reads.
    t.m.kurse.GeladeneFelder = t.m.AktSystem.Feldbuchstaben;
}

// kerne 1: every backtest on this thread, with the share of the pass spent outside them;
// 0: one worker per core.
void BM_OptimiererLauf(benchmark::State& state, int kerne)
{
    BbTester t(100000, false);
    bo_optisystem(t, 15);
    double imBacktest = 0, gesamt = 0;
    int werker = 0;
    for (auto _ : state) {
        trev::Optimierer opt(t.m, t.n);
        opt.Kerne = kerne;
        if (kerne == 1) {
            opt.backtest = [&](const std::array<float, 13>& w, int32_t minTage, int16_t flags, int16_t markiert) {
                const auto a = std::chrono::steady_clock::now();
                const trev::ErgebnisSatz e =
                    trev::RechneParametersatz(t.m, t.n, w, minTage, flags, t.n.chart, t.n.liste, markiert);
                imBacktest += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
                return e;
            };
        }
        const auto a = std::chrono::steady_clock::now();
        opt.Lauf(0);
        gesamt += std::chrono::duration<double>(std::chrono::steady_clock::now() - a).count();
        werker = opt.KerneImLauf;
        benchmark::DoNotOptimize(opt.Liste.size());
        state.counters["Zeilen"] = static_cast<double>(opt.Liste.size());
    }
    state.counters["Kombinationen/s"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    if (kerne == 1) state.counters["Anteil ausserhalb"] = gesamt > 0 ? 1.0 - imBacktest / gesamt : 0;
    state.counters["Werker"] = werker;
}
BENCHMARK_CAPTURE(BM_OptimiererLauf, EinThread, 1)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_OptimiererLauf, AlleKerne, 0)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The 1,000 combinations of the plain loop of the rule on the given number of threads, each
// taking the next combination.
void bo_schleifen(const BbKurse& k, int32_t n, int threads, std::vector<trev::ErgebnisSatz>& ergebnisse)
{
    std::atomic<int> naechste{0};
    auto arbeite = [&] {
        BbSchlicht r(n);
        for (int c; (c = naechste++) < 1000;) {
            r.rechne(k, n, 2 + c / 100, 15 + c % 100);
            ergebnisse[static_cast<size_t>(c)] = r.e;
        }
    };
    std::vector<std::thread> neben;
    for (int i = 1; i < threads; ++i) neben.emplace_back(arbeite);
    arbeite();
    for (auto& w : neben) w.join();
    benchmark::DoNotOptimize(ergebnisse.data());
}

// The reference: the same 1,000 combinations of the plain loop of the rule, on one thread or
// on as many threads as the optimiser has workers, each taking the next combination.
void BM_OptimiererSchlicht(benchmark::State& state, bool alleKerne)
{
    const int32_t n = 100000;
    const BbKurse k = bb_kurse(n);
    const int threads = alleKerne ? trev::Rechenkerne() : 1;
    std::vector<trev::ErgebnisSatz> ergebnisse(1000);
    // The rule with the optimiser's first and last pair of periods gives the tester's figures.
    {
        BbTester t(n, false);
        bo_optisystem(t, 15);
        BbSchlicht r(n);
        for (const auto& [schnell, langsam] : {std::pair{2, 15}, std::pair{11, 114}}) {
            std::array<float, 13> w{};
            w[1] = static_cast<float>(schnell);
            w[2] = static_cast<float>(langsam);
            const trev::ErgebnisSatz e = trev::RechneParametersatz(t.m, t.n, w, 20);
            r.rechne(k, n, schnell, langsam);
            if (e.GV != r.e.GV || e.Trades != r.e.Trades || e.MaxDrawdown != r.e.MaxDrawdown ||
                e.MittlererTieferDrawdown != r.e.MittlererTieferDrawdown || e.PositiveTrades != r.e.PositiveTrades)
                state.SkipWithError("the plain loop's figures differ from the tester's");
        }
    }
    for (auto _ : state) bo_schleifen(k, n, threads, ergebnisse);
    state.counters["Kombinationen/s"] =
        benchmark::Counter(1000.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["Werker"] = threads;
}
BENCHMARK_CAPTURE(BM_OptimiererSchlicht, EinThread, false)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_OptimiererSchlicht, AlleKerne, true)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// One pass of the optimiser beside its 1,000 plain loops, taking turns in one benchmark, on one
// thread, on two, four or six workers or on every core (the plain loops on as many threads as
// the optimiser has workers): the counters give the medians of both, their ratio, the workers
// and the CPU seconds of both.
void BM_OptimiererGegenSchleifen(benchmark::State& state, int kerne)
{
    const int32_t n = 100000;
    BbTester t(n, false);
    bo_optisystem(t, 15);
    const BbKurse k = bb_kurse(n);
    std::vector<trev::ErgebnisSatz> ergebnisse(1000);
    int werker = 1;
    auto schleifen = [&](int threads) { bo_schleifen(k, n, threads, ergebnisse); };
    // The CPU seconds of the whole process beside the wall time: their ratio to one thread's
    // shows what the threads cost more when they run together (caches, memory, locks),
    // whatever else the machine runs.
    auto cpu = [] {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    std::vector<double> cpuProjekt, cpuReferenz;
    bench_pairs::Wechsel w;
    for (auto _ : state) {
        trev::Optimierer opt(t.m, t.n);
        opt.Kerne = kerne;
        state.SetIterationTime(w.Runde(
            [&] {
                const double a = cpu();
                opt.Lauf(0);
                cpuProjekt.push_back(cpu() - a);
                werker = std::max(1, static_cast<int>(opt.KerneImLauf));
                benchmark::DoNotOptimize(opt.Liste.size());
            },
            [&] {
                const double a = cpu();
                schleifen(werker);
                cpuReferenz.push_back(cpu() - a);
            }));
    }
    w.Melden(state, "s", 1);
    state.counters["Werker"] = werker;
    state.counters["projekt_cpu_s"] = bench_pairs::Median(cpuProjekt);
    state.counters["referenz_cpu_s"] = bench_pairs::Median(cpuReferenz);
}
BENCHMARK_CAPTURE(BM_OptimiererGegenSchleifen, EinThread, 1)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_OptimiererGegenSchleifen, AlleKerne, 0)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_OptimiererGegenSchleifen, ZweiKerne, 2)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_OptimiererGegenSchleifen, VierKerne, 4)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_OptimiererGegenSchleifen, SechsKerne, 6)->Iterations(3)->UseManualTime()->Unit(benchmark::kSecond);

// A list of 31,900 lines (319 x 100 combinations, just below the list's limit of 32,000 with its
// headings) from a scripted backtest, as the run formats it.
trev::Optimierer& bo_liste(BbTester& t)
{
    static trev::Optimierer opt = [&] {
        trev::Optimierer o(t.m, t.n);
        trev::SystemSatz s = t.m.AktSystem;
        s.OptiBis[1] = 320;
        s.OptiVon[2] = 1;
        s.OptiBis[2] = 100;
        t.m.AktSystem = s;
        trev::SchreibSystem(t.m, 0, 1, s);
        static uint32_t z = 12345;
        o.backtest = [](const std::array<float, 13>&, int32_t, int16_t, int16_t) {
            trev::ErgebnisSatz e;
            z = z * 1103515245u + 12345u;
            // Gains above the default filter, so every combination makes a line.
            e.GV[1] = static_cast<float>(z % 20000) / 10.0F + 1.0F;
            e.GV[2] = static_cast<float>((z >> 8) % 10000) / 10.0F;
            e.Trades[1] = static_cast<int32_t>(z % 97) + 1;
            e.Trades[2] = static_cast<int32_t>((z >> 4) % 89) + 1;
            e.MaxDrawdown = static_cast<float>((z >> 3) % 5000) / 10.0F;
            e.PositiveTrades = static_cast<float>(z % 50);
            e.NegativeTrades = static_cast<float>((z >> 5) % 50);
            return e;
        };
        o.Lauf(0);
        return o;
    }();
    return opt;
}

BbTester& bo_kleiner_tester()
{
    static BbTester t(1000, false);
    static const bool eingerichtet = (bo_optisystem(t, 15), true);
    (void)eingerichtet;
    return t;
}

void BM_OptimiererSortieren(benchmark::State& state)
{
    trev::Optimierer& opt = bo_liste(bo_kleiner_tester());
    const std::vector<std::string> ungeordnet = opt.Liste;
    for (auto _ : state) {
        state.PauseTiming();
        opt.Liste = ungeordnet;
        opt.Sortierschluessel = static_cast<int16_t>(state.range(0) - 1);
        state.ResumeTiming();
        opt.Sortiere();
        benchmark::DoNotOptimize(opt.Liste.data());
    }
    opt.Liste = ungeordnet;
    state.SetLabel(opt.SortCaption);
    state.counters["Zeilen"] = static_cast<double>(ungeordnet.size()) - 2;
}
BENCHMARK(BM_OptimiererSortieren)->DenseRange(0, 9)->Unit(benchmark::kMillisecond);

void BM_OptimiererLaden(benchmark::State& state)
{
    trev::Optimierer& opt = bo_liste(bo_kleiner_tester());
    opt.Sichere();
    for (auto _ : state) {
        opt.Lade();
        benchmark::DoNotOptimize(opt.OptiPunkte.data());
    }
    state.counters["Punkte"] = opt.OptiPunktZahl;
}
BENCHMARK(BM_OptimiererLaden)->Unit(benchmark::kMillisecond);

}  // namespace
