// The chart panels' painters on the picture back-end (1200 x 600): Line&Bar of 10000 bars on
// the general path against the library fast path, candles of 10000 bars with and without
// shading, a value axis at its 1000-label cap, point & figure columns of 10000 bars with a box
// of a thousandth of the range, and a full info panel checking 20 patterns; against the same
// 10000 candles drawn with plain QPainter calls on a QImage of the same size.
#include "core/testing/build_path.h"
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_state.h"
#include "charts/windows/chart_windows.h"
#include "core/indicator_library.h"
#include "core/program_exit.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/securities/combinations_file.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/image_surface.h"

#include "bench/bench_app.h"
#include "bench/bench_folder.h"
#include "data/quotes/tick_ring.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

namespace sf = platform::surface;

// PanelBench sets up chart 1, its price rows and a picture, partly in the tix globals and partly
// in its own members, and its destructor undoes some of that. The painter benchmarks build one
// before the loop, adjust scale, visible range and switches, then paint the same scene over and
// over. Reading the picture's bits after each pass keeps the drawing from being optimised away.
// The tick chart benchmark works on a ring file in its own bench folder instead. The bar count
// sizes the rows and also feeds the items-per-second figures, so both follow when it changes.
constexpr int32_t kBalken = 10000;

// The target points at the picture inside the same object, so an instance must stay where it was
// built. The unique_ptr rules out copying and the declared destructor suppresses the implicit
// move; keep it that way.
struct PanelBench {
    PanelBench() : bild(1200, 600)
    {
        bench_app::Sicherstellen();
        tix::MainInit();
        tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_BENCH_LIB_DIR));
        tix::ResetChartFenster();
        tix::ResetPaintState();
        tix::ResetChartPanels();
        tix::WPTabelle.assign(3, tix::WPSatz{});
        tix::WPTabelle[1].Ticker = "DAX";
        tix::KurszeilenTabelle.assign(3, tix::KurszeileSatz{});
        tix::ChartSatz& c = tix::ChartFenster[1];
        c.WP = 1;
        c.Anzahl = c.AnzeigeBis = c.LetzterBalken = kBalken;
        c.AnzeigeVon = 1;
        c.Infofenster = -1;
        // Bars count from 1, so the rows need one element more than there are bars; element 0 is
        // not filled here.
        r.PreisReihe.dimensioniere(kBalken + 1);
        r.ZusatzReihe.dimensioniere(kBalken + 1);
        for (int z = 1; z <= 8; ++z) r.Arbeitsreihe1[static_cast<std::size_t>(z)].assign(kBalken + 2, 0.0f);
        auto& P = r.PreisReihe.Reihe;
        for (int32_t i = 1; i <= kBalken; ++i) {
            // A wave of 10 around 100 with a slow rise: the close runs from about 90 near bar 236
            // to nearly 120 near bar 9817.
            const float k = 100 + 10 * std::sin(i / 50.0f) + 0.001f * i;
            const auto u = static_cast<std::size_t>(i);
            P[1][u] = k;
            P[2][u] = k + 1;
            P[3][u] = k - 1;
            P[4][u] = 1000;
            // Row 5 is the open. It stays within 0.5 of the close, thus inside the high and low at
            // 1 above and below, and the cosine changes sign about every 9 bars, which gives both
            // rising and falling candles.
            P[5][u] = k - 0.5f * std::cos(i / 3.0f);
            r.ZusatzReihe.Reihe[1][u] = k - 1;
        }
        tix::Paletten[1][63] = sf::Rgb(0, 160, 0);
        tix::Paletten[1][64] = sf::Rgb(200, 0, 0);
        felder = std::make_unique<tix::ChartFelder>(r);
        ziel.bild = &bild;
        // The same 80 as the lower edge of the scale set next; the two have to agree.
        tix::SkalaUnten[1] = 80;
        // The right edge is one past the last bar, because bar i takes the room from i to i + 1.
        // With 10000 bars each gets about 0.12 pixels.
        bild.Scale(0, 120, kBalken + 1, 80);
    }
    ~PanelBench()
    {
        // The line and candle benchmarks set these switches and leave it to this destructor to
        // clear them.
        tix::TurboCharts = tix::OhneSchatten = 0;
        felder.reset();
        tix::ResetChartPanels();
        tix::ResetChartFenster();
    }
    sf::ImageSurface bild;
    tix::ChartReihenSatz r;
    std::unique_ptr<tix::ChartFelder> felder;
    tix::ChartZiel ziel;
};

void BM_Panels_LineAndBar(benchmark::State& state)
{
    PanelBench b;
    const tix::SerienFeld& p = b.felder->preis;
    const tix::SerienFeld& z = b.felder->zusatz;
    tix::TurboCharts = state.range(0);
    for (auto _ : state) {
        // Declared inside the loop, so that each pass hands the painter the same starting value.
        int16_t gruppe = 9;
        tix::kurve_zeichnen(1, b.ziel, p, 1, p, 2, z, 1, 0, 0x800000, gruppe, 0, 1);
        benchmark::DoNotOptimize(b.bild.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kBalken);
    state.SetLabel(state.range(0) ? "fast path" : "general path");
}
BENCHMARK(BM_Panels_LineAndBar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Panels_Candles(benchmark::State& state)
{
    PanelBench b;
    const tix::SerienFeld& p = b.felder->preis;
    // Shading needs 10 pixels a bar: 100 bars on the picture, with (1) and without (0) it;
    // 2 is all 10000 bars unshaded.
    const bool schatten = state.range(0) == 1;
    // Arguments 0 and 1 both take 100 bars, so their times differ by the shading alone.
    const int32_t n = state.range(0) == 2 ? kBalken : 100;
    // 1200 pixels over 101 units give about 11.9 pixels a bar, enough for shading. The visible
    // range below must follow the same n.
    b.bild.Scale(0, 120, n + 1, 80);
    tix::ChartFenster[1].AnzeigeBis = n;
    // The switch is inverted: 1 turns shading off.
    tix::OhneSchatten = schatten ? 0 : 1;
    for (auto _ : state) {
        int16_t gruppe = 1;
        tix::kurve_zeichnen(1, b.ziel, p, 1, p, 2, p, 3, 0, 0x800000, gruppe, 2, 1);
        benchmark::DoNotOptimize(b.bild.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.SetLabel(schatten ? "100 bars shaded" : n == 100 ? "100 bars plain" : "10000 bars plain");
}
BENCHMARK(BM_Panels_Candles)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The reference: the same candles (body and two wicks) drawn with QPainter on a QImage.
void BM_Panels_CandlesQPainterReference(benchmark::State& state)
{
    PanelBench b;
    QImage bild(1200, 600, QImage::Format_RGB32);
    const auto& P = b.r.PreisReihe.Reihe;
    // The same mapping as the fixture's scale: 600 pixels over the 40 units from 120 down to 80
    // are 15 pixels a unit.
    const double sx = 1200.0 / (kBalken + 1), sy = 600.0 / 40;
    for (auto _ : state) {
        // The painter is opened and ended within each pass, so its set-up is part of the measured
        // time.
        QPainter q(&bild);
        for (int32_t i = 1; i <= kBalken; ++i) {
            const auto u = static_cast<std::size_t>(i);
            const double o = (120 - P[5][u]) * sy, c = (120 - P[1][u]) * sy;
            q.setPen(QColor(0, 0, 128));
            q.drawLine(QPointF((i + 0.5) * sx, (120 - P[2][u]) * sy), QPointF((i + 0.5) * sx, std::min(o, c)));
            q.drawLine(QPointF((i + 0.5) * sx, std::max(o, c)), QPointF((i + 0.5) * sx, (120 - P[3][u]) * sy));
            // Pixel heights grow downwards, so o <= c means the open is at or above the close. An
            // open of 100.5 and a close of 100 give 292.5 and 300, which is a falling bar in red.
            q.setBrush(o <= c ? QColor(200, 0, 0) : QColor(0, 160, 0));
            q.drawRect(QRectF((i + 0.1) * sx, std::min(o, c), 0.8 * sx, std::fabs(c - o)));
        }
        q.end();
        benchmark::DoNotOptimize(bild.constBits());
    }
    state.SetItemsProcessed(state.iterations() * kBalken);
}
BENCHMARK(BM_Panels_CandlesQPainterReference)->Unit(benchmark::kMillisecond);

void BM_Panels_ValueAxisAtItsCap(benchmark::State& state)
{
    PanelBench b;
    tix::WaagerechteLinien = 1;
    tix::Indikatoren[1][13].Zusatzwerte[3] = 0.001f;  // 40 / 0.001 labels: stopped at 1000
    b.bild.Scale(-8, 120, kBalken + 1, 80);
    for (auto _ : state) {
        // Puts the mark count back, so that each pass starts from the same state.
        tix::AchsenMarkenZahl[1] = 0;
        tix::yskala(1, -8, 0, b.ziel, 1, 80, 120, 13, 0, 1, 0, 0);
        benchmark::DoNotOptimize(b.bild.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    // The fixture's destructor does not touch this switch, so it is cleared here.
    tix::WaagerechteLinien = 0;
}
BENCHMARK(BM_Panels_ValueAxisAtItsCap)->Unit(benchmark::kMillisecond);

void BM_Panels_PointAndFigure(benchmark::State& state)
{
    PanelBench b;
    const tix::SerienFeld& p = b.felder->preis;
    float kaestchen = -(120.0f - 80.0f) / 1000;
    b.bild.Scale(0, 120, 1e6, 80);  // wide enough that the columns never reach the edge
    for (auto _ : state) {
        int16_t umkehr = 3;
        tix::punktfigur_zeichnen(1, 1, b.ziel, p, 1, 0, 0, kaestchen, umkehr, 0);
        benchmark::DoNotOptimize(b.bild.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * kBalken);
}
BENCHMARK(BM_Panels_PointAndFigure)->Unit(benchmark::kMillisecond);

void BM_Panels_InfoPanelWith20Patterns(benchmark::State& state)
{
    PanelBench b;
    tix::ChartFenster[1].InfoFelder = 0x3FFFF;
    tix::ZeichenUeber = "X";
    tix::ZeichenUnter = "O";
    tix::ZeichenGroesser = "G";
    tix::ZeichenKleiner = "K";
    for (auto& g : tix::GDWerte) g.assign(3, tix::GDWertSatz{});
    for (std::size_t i = 1; i <= 20; ++i) {
        // Each pattern has 21 places, all question marks but one. The X moves with i, from place 1
        // to place 20 counted from 0, so no two patterns are alike.
        tix::MusterTabelle[i] = {std::string(21, '?').replace(i % 21, 1, "X"), "Muster erfuellt", "Muster nicht erfuellt", 0, 0, "DAX", ""};
        tix::MusterAktiv[i] = 1;
    }
    tix::AbrufInit = -1;
    sf::ImageSurface tafel(150, 600);
    tix::InfoTafel t;
    t.bild = &tafel;
    float letzter = 100;
    for (auto _ : state) {
        // The last price moves on every pass, 100.01 and then about 100.02, so the panel does not
        // repaint an unchanged quote.
        tix::KurszeilenTabelle[1].Last = letzter += 0.01f;
        tix::Pic1paint(t, 1);
        benchmark::DoNotOptimize(tafel.Image().constBits());
    }
    // One item is a whole panel, not a single pattern.
    state.SetItemsProcessed(state.iterations());
    // The call switch and the patterns are globals outside the fixture's clean-up, so they are
    // cleared by hand.
    tix::AbrufInit = 0;
    tix::MusterAktiv.fill(0);
    for (auto& m : tix::MusterTabelle) m = tix::MusterSatz{};
}
BENCHMARK(BM_Panels_InfoPanelWith20Patterns)->Unit(benchmark::kMicrosecond);

// The mini tick chart's reading of 1000 points over 500 trades from a ring of 5000, one record
// at a time (1) against runs of the ring file (0).
void BM_Panels_MiniTickChartReads(benchmark::State& state)
{
    bench_folder::Ordner o;
    vxtest::Geometrie g;
    g.tickKapazitaet = 5000;
    const int16_t wp = o.neu("TICKS", g);
    // 6000 trades go into a ring of 5000, so it has wrapped and the last 1000 have replaced the
    // oldest. The times rise by 0.00001 a trade and keep the order strict.
    for (int i = 0; i < 6000; ++i)
        tix::schreib_trade2(wp, tix::TickSatz{100.0f + static_cast<float>(i % 17) * 0.25f, static_cast<float>(i % 40), 45348.0 + i / 1e5});
    const bool einzeln = state.range(0) != 0;
    for (auto _ : state) {
        int32_t T = 1000, W = 500;
        tix::XChartReihen r;
        benchmark::DoNotOptimize(tix::xchart_rechnen(wp, T, W, 2, r, einzeln));
    }
    // The records of one pass: 1000 points plus 500 trades plus one.
    state.SetItemsProcessed(state.iterations() * 1501);
    state.SetLabel(einzeln ? "one by one" : "in runs");
}
BENCHMARK(BM_Panels_MiniTickChartReads)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
