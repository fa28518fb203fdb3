// Whole-chart paints of 1000, 5000 and 30000 bars with 0, 4 and 8 active indicator slots on the
// picture back-end: full and update-only paints, and their parts (series preparation, pane
// ranges) alone, against the same close series drawn as one QPainter polyline on a QImage of
// the same size.
#include "core/testing/build_path.h"
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/vollchart.h"
#include "charts/rendering/vollchart_run.h"
#include "charts/windows/chart_windows.h"
#include "core/indicator_library.h"
#include "core/startup_tables.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/image_surface.h"

#include "bench/bench_app.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Window 1 with n bars of one security and that many indicator slots from 13 on, of common types.
struct BenchVcChart {
    BenchVcChart(int32_t n, int indikatoren) : bild(1200, 600)
    {
        bench_app::Sicherstellen();
        tix::MainInit();
        tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_BENCH_LIB_DIR));
        tix::ResetChartFenster();
        tix::ResetIndikatoren();
        tix::ResetPaintState();
        tix::WPTabelle.assign(3, tix::WPSatz{});
        tix::KurszeilenTabelle.assign(3, tix::KurszeileSatz{});
        tix::ChartSatz& c = tix::ChartFenster[1];
        c.WP = 1;
        c.Anzahl = c.AnzeigeBis = c.LetzterBalken = n;
        c.AnzeigeVon = 1;
        c.Intervall = 1;
        r.PreisReihe.dimensioniere(n + 1);
        r.ZusatzReihe.dimensioniere(n + 1);
        for (int z = 1; z <= 8; ++z) {
            r.Arbeitsreihe1[static_cast<std::size_t>(z)].assign(static_cast<std::size_t>(n) + 2, 0.0f);
            r.Arbeitsreihe2[static_cast<std::size_t>(z)].assign(static_cast<std::size_t>(n) + 2, 0.0f);
        }
        for (int32_t i = 1; i <= n; ++i) {
            const float k = 100 + 10 * std::sin(i / 50.0f) + 0.001f * i;
            auto& P = r.PreisReihe.Reihe;
            P[1][static_cast<std::size_t>(i)] = k;
            P[2][static_cast<std::size_t>(i)] = k + 1;
            P[3][static_cast<std::size_t>(i)] = k - 1;
            P[4][static_cast<std::size_t>(i)] = 1000;
            P[5][static_cast<std::size_t>(i)] = k - 0.5f;
        }
        tix::Indikatoren[1][1].Darstellung = 1;
        // Moving averages, RSI, momentum, stochastics: the types a chart carries most.
        const int16_t typen[8] = {0, 1, 3, 10, 0, 8, 29, 2};
        for (int k = 0; k < indikatoren; ++k) {
            tix::IndikatorSatz& s = tix::Indikatoren[1][static_cast<std::size_t>(13 + k)];
            s.Darstellung = 1;
            s.Position = static_cast<int16_t>(k % 2 == 0 ? 0 : 1);
            s.IndTyp = typen[k];
            s.Quelle1 = 1;
            s.GlaettEinheiten = 1;
            s.GlaettTyp = 1;
            s.Param1 = 14;
            s.Param2 = 3;
            s.Param3 = 3;
        }
        ziel.bild = &bild;
        ziel.loeschen = [this] { bild.Cls(); };
        tix::Vollchart(1, ziel, r, tix::Indikatoren, 0);  // the ranges settle
    }
    ~BenchVcChart()
    {
        tix::ResetChartFenster();
        tix::ResetIndikatoren();
        tix::WPTabelle.clear();
        tix::KurszeilenTabelle.clear();
    }
    tix::ChartReihenSatz r;
    platform::surface::ImageSurface bild;
    tix::ChartZiel ziel;
};

// A whole paint; the third argument 1 paints only the update band.
void BM_VollchartPaint(benchmark::State& state)
{
    BenchVcChart b(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)));
    const auto nurUpdate = static_cast<int16_t>(state.range(2));
    for (auto _ : state) {
        tix::Vollchart(1, b.ziel, b.r, tix::Indikatoren, nurUpdate);
        benchmark::DoNotOptimize(b.bild.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One phase alone: the series preparation or the pane ranges.
void BM_VollchartPhase(benchmark::State& state, void (*phase)(tix::VollchartLauf&))
{
    BenchVcChart b(static_cast<int32_t>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        tix::VollchartLauf l(1, b.ziel, b.r, tix::Indikatoren, 0);
        phase(l);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The reference: the close series as one polyline on a picture of the same size.
void BM_VollchartReferencePolyline(benchmark::State& state)
{
    bench_app::Sicherstellen();
    const auto n = static_cast<int32_t>(state.range(0));
    QImage bild(1200, 600, QImage::Format_RGB32);
    QPolygonF linie(n);
    for (int32_t i = 0; i < n; ++i) {
        const double k = 100 + 10 * std::sin((i + 1) / 50.0) + 0.001 * (i + 1);
        linie[i] = QPointF(1200.0 * i / n, 600 - (k - 85) * 20);
    }
    for (auto _ : state) {
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.drawPolyline(linie);
        p.end();
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_VollchartPaint)->ArgsProduct({{1000, 5000, 30000}, {0, 4, 8}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VollchartPhase, series, tix::reihen_vorbereiten)
    ->ArgsProduct({{1000, 5000, 30000}, {0, 4, 8}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_VollchartPhase, ranges, tix::wertebereiche)
    ->ArgsProduct({{1000, 5000, 30000}, {0, 4, 8}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VollchartReferencePolyline)->Arg(1000)->Arg(5000)->Arg(30000)->Unit(benchmark::kMicrosecond);
