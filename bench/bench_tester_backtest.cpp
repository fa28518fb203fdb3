// The tester's backtest: one RechneSystem of a two-average system (MOV 5 and MOV 20, long on the
// fast one above the slow one, short below) on 10^4 .. 10^7 bars, split into reading the
// system, tokenizing its texts, evaluating its formulas and conditions, the bar loop (the same
// run with its signals already in price fields, so the conditions only read a field) and the
// drawdown; beside a plain loop that computes the same averages, signals, trades, equity and
// drawdown. Then the tester's own formula words per bar on 10^6 bars.
#include "bench/bench_pairs.h"
#include "bench/bench_tester.h"
#include "apps/tester/backtest/backtest_engine.h"
#include "apps/tester/backtest/backtest_results.h"
#include "apps/tester/frame/indicator_binding.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/formula_scan.h"
#include "apps/tester/systems/system_store.h"
#include "core/runtime/date_serial.h"
#include "formulas/formula_tokenizer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace benchtester;

// The engine's order over all bars of the tester's prices, results into the given matrices.
trev::FormelAuftrag bb_auftrag(BbTester& t, int32_t n, trev::Kursmatrix& f1, trev::Kursmatrix& f2, trev::Kursmatrix& bed)
{
    trev::FormelAuftrag a;
    a.kurse = &t.m.kurse.KursMatrix;
    a.kurse2 = &t.m.kurse.KursMatrix2;
    a.formeln1 = &f1;
    a.formeln2 = &f2;
    a.bedingungen = &bed;
    for (size_t f = 1; f <= 6; ++f) a.kursSpalten[f] = t.m.kurse.KursSpalte[f], a.kursSpalten[f + 6] = 0;
    a.formelSpalten = {0, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    a.erster = 1;
    a.anzahl = n;
    a.kursfelder = 21;
    a.zeiten = &t.m.kurse;
    return a;
}

void bb_bereiche(benchmark::internal::Benchmark* b)
{
    b->Arg(10000)->Arg(100000)->Arg(1000000)->Arg(10000000);
    b->Unit(benchmark::kMillisecond);
}

// signalfelder false: the whole run; true: the same run with its signals in price fields, so
// what is left is the bar loop (and four field reads).
void BM_Backtest(benchmark::State& state, bool signalfelder)
{
    BbTester& t = bb_tester(static_cast<int32_t>(state.range(0)), signalfelder);
    trev::ErgebnisSatz e;
    // A first run outside the timing: it touches the result matrices' fresh pages.
    trev::RechneSystem(t.m, t.n, 0, nullptr, nullptr, e, 0, 0);
    for (auto _ : state) {
        trev::RechneSystem(t.m, t.n, 0, nullptr, nullptr, e, 0, 0);
        benchmark::DoNotOptimize(e);
    }
    state.counters["Trades"] = t.m.TradeAnzahl;
    state.counters["Arbeitszeilen"] = t.m.Arbeitssystem.Vorlauf;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK_CAPTURE(BM_Backtest, Ganz, false)->Apply(bb_bereiche);
BENCHMARK_CAPTURE(BM_Backtest, Barschleife, true)->Apply(bb_bereiche);
// The same run on 64 bars: what a run costs besides its bars (reading the system, preparing the
// formulas and columns, the results), in microseconds.
BENCHMARK_CAPTURE(BM_Backtest, Kurz, false)->Arg(64)->Unit(benchmark::kMicrosecond);

// Reading the system file again, as every run does first.
void BM_BacktestSystemLesen(benchmark::State& state)
{
    BbTester& t = bb_tester(10000, false);
    for (auto _ : state) {
        trev::LiesSystem(t.m, "", 1, t.m.AktSystem, true);
        benchmark::DoNotOptimize(t.m.AktSystem.Name);
    }
}
BENCHMARK(BM_BacktestSystemLesen);

// Tokenizing the two formulas and four conditions.
void BM_BacktestZerlegen(benchmark::State& state)
{
    const std::vector<std::string> texte{"MOV(C,5,1)", "MOV(C,20,1)", "I1>I2", "I1<I2", "I1<I2", "I1>I2"};
    std::string kette;
    for (auto _ : state) {
        for (const auto& t : texte) {
            std::string f = t;
            formulas::FormelZerlegen(f, kette);
            benchmark::DoNotOptimize(kette);
        }
    }
}
BENCHMARK(BM_BacktestZerlegen);

// The six evaluations of a run through the tester's engine, on the layout the run uses.
void BM_BacktestAuswerten(benchmark::State& state)
{
    const auto n = static_cast<int32_t>(state.range(0));
    BbTester& t = bb_tester(n, false);
    trev::Kursmatrix f1, f2, bed;
    f1.dimensioniere(n, 2);
    f2.dimensioniere(n, 1);
    bed.dimensioniere(n, 4);
    trev::FormelAuftrag a = bb_auftrag(t, n, f1, f2, bed);
    const std::vector<std::pair<std::string, int>> auftraege{{"MOV(C,5,1)", 1}, {"MOV(C,20,1)", 2}, {"I1>I2", 1},
                                                             {"I1<I2", 2},      {"I1<I2", 3},       {"I1>I2", 4}};
    trev::FormelRechner& r = *t.n.formeln;
    auto alle = [&] {
        for (size_t i = 0; i < auftraege.size(); ++i) {
            a.text = auftraege[i].first;
            a.ziel = i < 2 ? &f1 : &bed;
            a.spalte = auftraege[i].second;
            r.FormelRechnen(a);
        }
    };
    alle();
    for (auto _ : state) {
        alle();
        benchmark::DoNotOptimize(bed.at(n, 4));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BacktestAuswerten)->Apply(bb_bereiche);

void BM_BacktestDrawdown(benchmark::State& state)
{
    const auto n = static_cast<int32_t>(state.range(0));
    BbTester& t = bb_tester(n, true);
    trev::ErgebnisSatz e;
    trev::RechneSystem(t.m, t.n, 0, nullptr, nullptr, e, 0, 0);
    for (auto _ : state) {
        trev::Drawdowns(t.m.bt, n, e);
        benchmark::DoNotOptimize(e);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BacktestDrawdown)->Apply(bb_bereiche);

void BM_BacktestSchlichteSchleife(benchmark::State& state)
{
    const auto n = static_cast<int32_t>(state.range(0));
    const BbKurse k = bb_kurse(n);
    BbSchlicht r(n);
    for (auto _ : state) {
        r.rechne(k, n);
        benchmark::DoNotOptimize(r.e);
    }
    // The same figures as the tester's run, or the comparison means nothing.
    BbTester& t = bb_tester(n, false);
    trev::ErgebnisSatz e;
    trev::RechneSystem(t.m, t.n, 0, nullptr, nullptr, e, 0, 0);
    const bool gleich = e.GV == r.e.GV && e.Trades == r.e.Trades && e.MaxDrawdown == r.e.MaxDrawdown &&
                        e.DrawdownProBar == r.e.DrawdownProBar && e.TiefeDrawdowns == r.e.TiefeDrawdowns &&
                        e.MittlererTieferDrawdown == r.e.MittlererTieferDrawdown &&
                        e.PositiveTrades == r.e.PositiveTrades && e.NegativeTrades == r.e.NegativeTrades;
    if (!gleich) state.SkipWithError("the plain loop's figures differ from the tester's");
    state.counters["Trades"] = r.e.Trades[1] + r.e.Trades[2];
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BacktestSchlichteSchleife)->Apply(bb_bereiche);

// The whole run beside the plain loop of the rule, taking turns in one benchmark: the time is
// the run's, the counters give the medians of both and their ratio; the figures must agree.
void BM_BacktestGegenSchleife(benchmark::State& state)
{
    const auto n = static_cast<int32_t>(state.range(0));
    BbTester& t = bb_tester(n, false);
    const BbKurse k = bb_kurse(n);
    BbSchlicht r(n);
    trev::ErgebnisSatz e;
    trev::RechneSystem(t.m, t.n, 0, nullptr, nullptr, e, 0, 0);
    r.rechne(k, n);
    bench_pairs::Wechsel w;
    for (auto _ : state) {
        state.SetIterationTime(w.Runde(
            [&] {
                trev::RechneSystem(t.m, t.n, 0, nullptr, nullptr, e, 0, 0);
                benchmark::DoNotOptimize(e);
            },
            [&] {
                r.rechne(k, n);
                benchmark::DoNotOptimize(r.e);
            }));
    }
    w.Melden(state, "ms", 1e3);
    const bool gleich = e.GV == r.e.GV && e.Trades == r.e.Trades && e.MaxDrawdown == r.e.MaxDrawdown &&
                        e.DrawdownProBar == r.e.DrawdownProBar && e.TiefeDrawdowns == r.e.TiefeDrawdowns &&
                        e.MittlererTieferDrawdown == r.e.MittlererTieferDrawdown &&
                        e.PositiveTrades == r.e.PositiveTrades && e.NegativeTrades == r.e.NegativeTrades;
    if (!gleich) state.SkipWithError("the plain loop's figures differ from the tester's");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BacktestGegenSchleife)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The tester's formula words, one evaluation each over 10^6 bars.
void BM_BacktestFormelwort(benchmark::State& state)
{
    static const char* const kWorte[] = {"CUMVOLP(C,V,20)", "CUMVOLM(C,V,20)", "VMOV(C,V,20)", "PIVOT(C,H,L,1,2)", "REF(C,5)"};
    const int32_t n = 1000000;
    BbTester& t = bb_tester(n, true);
    trev::Kursmatrix ziel;
    ziel.dimensioniere(n, 1);
    trev::FormelAuftrag a = bb_auftrag(t, n, ziel, ziel, ziel);
    a.text = kWorte[state.range(0)];
    a.ziel = &ziel;
    a.spalte = 1;
    state.SetLabel(a.text);
    for (auto _ : state) {
        t.n.formeln->FormelRechnen(a);
        benchmark::DoNotOptimize(ziel.at(n, 1));
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BacktestFormelwort)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

}  // namespace
