// The chart settings dialog's first opening with 5,000 securities: the load event's lists with
// the security rows of "Wertpapier:" and, on the first visit of "Vergleichswerte", the same rows
// again, beside building the same rows into a plain list; and the form that shows both lists.
// A replay tick (one bar revealed and the chart built) on a view of 5,000 one-minute bars with
// eight indicators. The small graph's refill beside the info window.
#include "bench/bench_app.h"
#include "bench/bench_folder.h"
#include "charts/settings/einstell_form.h"
#include "charts/settings/einstell_logik.h"
#include "charts/settings/replay.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/lists/mini_graph.h"
#include "platform/graph/graph_widget.h"

#include <QChart>
#include <QComboBox>
#include <QLineSeries>
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

void bcWertpapiere(int n)
{
    tix::WPTabelle.assign(static_cast<size_t>(n) + 1, tix::WPSatz{});
    for (int s = 1; s <= n; ++s) {
        tix::WPTabelle[static_cast<size_t>(s)].Ticker = "T" + std::to_string(s);
        tix::WPTabelle[static_cast<size_t>(s)].Bezeichnung = "Wertpapier " + std::to_string(s);
    }
    tix::WPAnzahl[0] = tix::WPAnzahl[1] = static_cast<int16_t>(n);
}

void BM_EinstellErstesOeffnen(benchmark::State& state)
{
    bench_folder::Ordner ordner;
    bcWertpapiere(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tix::EinstellDialog d;
        d.Laden();
        d.TabWechsel(4);
        benchmark::DoNotOptimize(d.zeilen["Combo16"].size());
    }
}
BENCHMARK(BM_EinstellErstesOeffnen)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EinstellZeilenInListe(benchmark::State& state)
{
    bench_folder::Ordner ordner;
    const int n = static_cast<int>(state.range(0));
    bcWertpapiere(n);
    for (auto _ : state) {
        std::vector<std::string> a, b;
        for (int s = 1; s <= n; ++s) a.push_back(tix::zonen_zeile(static_cast<int16_t>(s), 0, 0));
        b = a;
        benchmark::DoNotOptimize(b.size());
    }
}
BENCHMARK(BM_EinstellZeilenInListe)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_EinstellFormErstesOeffnen(benchmark::State& state)
{
    bench_app::Sicherstellen();
    bench_folder::Ordner ordner;
    bcWertpapiere(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto* f = new tix::c_einstell;
        f->Ereignis([&] { f->logik.Laden(); });
        f->Ereignis([&] { f->logik.TabWechsel(4); });
        benchmark::DoNotOptimize(f->combo("Combo16")->count());
        delete f;
    }
}
BENCHMARK(BM_EinstellFormErstesOeffnen)->Arg(5000)->Unit(benchmark::kMillisecond);

// Chart window 1 far back in a long ring: 5,000 bars in view, eight indicator slots on.
void bcReplayChart(bench_folder::Ordner& ordner)
{
    tix::ResetChartFenster();
    tix::ResetChartWindows();
    const int16_t wp = bench_folder::BarRing(ordner);
    tix::DimensioniereWPChart();
    int16_t iv = 1;
    tix::DefChart(wp, 1, iv);
    tix::ChartSatz& c = tix::ChartFenster[1];
    c.SichtBalken = 95000;
    c.FreiRechts = -90000;
    c.SichtBalkenVorgabe = 5000;
    c.FreiRechtsVorgabe = 15;
    for (std::size_t s = 13; s <= 20; ++s) {
        tix::IndikatorSatz& x = tix::Indikatoren[1][s];
        x.Darstellung = 1;
        x.IndTyp = static_cast<int16_t>(s - 12);
        x.Position = 1;
        x.Param1 = 10;
        x.GlaettEinheiten = 5;
    }
    tix::ZeichneChart(1);
}

void BM_ReplayTick(benchmark::State& state)
{
    bench_app::Sicherstellen();
    bench_folder::Ordner ordner;
    bcReplayChart(ordner);
    tix::simulation_hooks::Zeichnen = [](int16_t n) { tix::GLMC(n); };
    tix::SimulationLogik l;
    l.Text2 = "10";
    for (auto _ : state) l.Tick();
    tix::simulation_hooks::Zeichnen = nullptr;
    state.counters["positionen"] = static_cast<double>(tix::ChartFenster[1].Anzahl);
    tix::ResetChartWindows();
    tix::ResetChartFenster();
}
BENCHMARK(BM_ReplayTick)->Unit(benchmark::kMillisecond);


}  // namespace

// The small graph's refill of 1000 bars of interval 3 (read from the ring, described and shown
// by the result graph), beside handing the same 3 x 1000 points straight to three line series.
void BM_KleineGrafikNeu(benchmark::State& state)
{
    bench_app::Sicherstellen();
    bench_folder::Ordner ordner;
    vxtest::Geometrie g;
    g.minuten[3] = 60;
    g.tage[3] = 150;
    const int16_t wp = ordner.neu("MINI", g);
    platform::graph::GraphWidget w;
    w.resize(600, 300);
    for (auto _ : state) w.Zeige(tix::minichart_fuellen(wp, tix::minichart_laden(wp, 3, 201, 1000), 3, 1000));
}
BENCHMARK(BM_KleineGrafikNeu)->Unit(benchmark::kMillisecond);

void BM_KleineGrafikDirekt(benchmark::State& state)
{
    bench_app::Sicherstellen();
    QChart chart;
    std::array<QLineSeries*, 3> reihen{};
    for (auto*& r : reihen) chart.addSeries(r = new QLineSeries);
    QList<QPointF> punkte;
    for (int i = 1; i <= 1000; ++i) punkte.append(QPointF(i, 100 + i % 7));
    for (auto _ : state)
        for (auto* r : reihen) r->replace(punkte);
}
BENCHMARK(BM_KleineGrafikDirekt)->Unit(benchmark::kMillisecond);
