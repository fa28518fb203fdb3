// The list windows' and the depth window's hot paths: one flash round over 2000 grid rows of
// which 50 flash, against a round that repaints every row; the search over 5000 securities that
// ends in stage 3; and the depth graphic at 100 columns and 10 levels on the screen surface
// against the same circles drawn straight with QPainter.
#include "bench/bench_app.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/lists/list_logic.h"
#include "platform/surface/image_surface.h"
#include "realtime/depth/depth_logic.h"
#include "realtime/market_depth.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

namespace {

// An in-memory grid for BlinkRunde, kept in flat row-major vectors: cell (g, c) sits at g * 20 +
// c, so row 41, column 3 is element 823. A column must stay within 0 to 19, as 20 would address
// the next row. Nothing is drawn, so painting stays out of the figures.
class blGitter : public tix::BlinkGitter {
public:
    explicit blGitter(int zeilen) : text(static_cast<size_t>(zeilen) * 20, "x"), wort(static_cast<size_t>(zeilen), 0),
                                    farbe(static_cast<size_t>(zeilen) * 20, 0) {}
    int Zeilen() const override { return static_cast<int>(wort.size()); }
    int Spalten() const override { return 20; }
    std::string Zelle(int g, int c) const override { return text[static_cast<size_t>(g) * 20 + static_cast<size_t>(c)]; }
    void SetzeZelle(int g, int c, const std::string& t) override { text[static_cast<size_t>(g) * 20 + static_cast<size_t>(c)] = t; }
    int32_t Zeilenwert(int g) const override { return wort[static_cast<size_t>(g)]; }
    void SetzeZeilenwert(int g, int32_t w) override { wort[static_cast<size_t>(g)] = w; }
    void Hintergrund(int g, int c1, int c2, int32_t f) override
    {
        for (int c = c1; c <= c2; ++c) farbe[static_cast<size_t>(g) * 20 + static_cast<size_t>(c)] = f;
    }
    void Neuzeichnen(bool) override {}
    std::vector<std::string> text;
    // One value per row, not per cell; the flash bench seeds it directly instead of going through
    // SetzeZeilenwert.
    std::vector<int32_t> wort;
    std::vector<int32_t> farbe;
};

void BM_FlashRound_2000Rows_50Flashing(benchmark::State& state)
{
    blGitter g(2001);
    // Marks every 40th row from 1 to 1961 (1 + 49 * 40) and leaves row 0 alone. This is done once
    // before the timing, so a later round starts from the row values the previous one left.
    for (int i = 0; i < 50; ++i) g.wort[static_cast<size_t>(1 + i * 40)] = 1000;
    for (auto _ : state) {
        tix::BlinkRunde(g, 1500, 0xFFFFFF, 0x00FF00, 0x0000FF, 0);
        benchmark::DoNotOptimize(g.farbe.data());
    }
}
BENCHMARK(BM_FlashRound_2000Rows_50Flashing);

// The reference: every row's cells repainted each round.
void BM_FlashRound_2000Rows_AllRepainted(benchmark::State& state)
{
    blGitter g(2001);
    for (auto _ : state) {
        // r % 40 == 1 picks the same 50 rows that the flash bench marks. Columns 1 to 19 of 2000
        // rows make 38000 cell writes per round.
        for (int r = 1; r < g.Zeilen(); ++r) g.Hintergrund(r, 1, 19, r % 40 == 1 ? 0x00FF00 : 0xFFFFFF);
        benchmark::DoNotOptimize(g.farbe.data());
    }
}
BENCHMARK(BM_FlashRound_2000Rows_AllRepainted);

void BM_Search_5000Securities_Stage3(benchmark::State& state)
{
    const int n = 5000;
    // Securities count from 1, so the tables get n + 1 entries and entry 0 stays blank.
    tix::WPTabelle.assign(static_cast<size_t>(n) + 1, tix::WPSatz{});
    tix::WPOrdner.assign(static_cast<size_t>(n) + 1, "");
    std::vector<std::string> zeilen(static_cast<size_t>(n) + 1);
    std::vector<int16_t> reihe(static_cast<size_t>(n) + 1);
    for (int s = 1; s <= n; ++s) {
        tix::WPTabelle[static_cast<size_t>(s)].Ticker = "TCK" + std::to_string(s);
        tix::WPTabelle[static_cast<size_t>(s)].Bezeichnung = "Wertpapier " + std::to_string(s);
        tix::WPOrdner[static_cast<size_t>(s)] = "/daten/ordner" + std::to_string(s);
        zeilen[static_cast<size_t>(s)] = "\t\t\t\tTCK" + std::to_string(s) + "\t 123.45\t 1000\t";
        reihe[static_cast<size_t>(s)] = static_cast<int16_t>(s);
    }
    // Set after the loop, which would otherwise overwrite it. The search text occurs in no ticker,
    // folder or row text, only in this name and in different case, so a hit depends on a name
    // comparison that ignores case.
    tix::WPTabelle[4999].Bezeichnung = "Gesuchte AG";
    for (auto _ : state) benchmark::DoNotOptimize(tix::SucheZeile("GESUCHTE", zeilen, 2500, static_cast<int16_t>(n), reihe));
}
BENCHMARK(BM_Search_5000Securities_Stage3);

// Fills slots 1 to 100 of ring 1 so that both depth benches draw the same data. Index 0 stays
// blank in rings and slots, and MTZeiger names slot 100, the last one filled.
void blRing()
{
    bench_app::Sicherstellen();
    tix::MTRing.assign(2, std::vector<formats::MTiefeSatz>(101));
    tix::MTZeiger.assign(2, 100);
    for (int p = 1; p <= 100; ++p) {
        formats::MTiefeSatz& r = tix::MTRing[1][static_cast<size_t>(p)];
        for (int j = 0; j < 10; ++j) {
            // Prices shift in quarter steps over a cycle of nine slots, and each level lies 1.0
            // further out. Bids run from 91.0 to 102.0, asks from 100.5 to 111.5.
            r.GeldKurs[static_cast<size_t>(j)] = 100.0f + static_cast<float>(p % 9) * 0.25f - static_cast<float>(j);
            r.BriefKurs[static_cast<size_t>(j)] = 100.5f + static_cast<float>(p % 9) * 0.25f + static_cast<float>(j);
            // Sizes run from 101 to 1100 here and from 91 to 1000 on the ask side; none is zero,
            // so the reference can take their logarithm.
            r.GeldStueck[static_cast<size_t>(j)] = 100 * (j + 1) + p;
            r.BriefStueck[static_cast<size_t>(j)] = 90 * (j + 1) + p;
        }
    }
}

void BM_DepthGraphic_100Columns_10Levels(benchmark::State& state)
{
    blRing();
    platform::surface::ImageSurface bild(800, 240);
    for (auto _ : state) {
        tix::MTGrafik(bild, 1, 10, 10, 100);
        benchmark::DoNotOptimize(bild.Image().constBits());
    }
}
BENCHMARK(BM_DepthGraphic_100Columns_10Levels);

// The reference: the same 2000 circles with QPainter on a QImage, the scale worked out by hand.
void BM_DepthGraphic_StraightQPainter(benchmark::State& state)
{
    blRing();
    QImage bild(800, 240, QImage::Format_RGB32);
    for (auto _ : state) {
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing, false);
        // 110 column widths leave ten free on the right, and 24 price units over 240 pixels give
        // 10 pixels each: 111.5 lies at y = 5 and 91.0 at y = 210. New prices in blRing need a new
        // scale here.
        const double sx = 800.0 / 110.0, y0 = 112.0, sy = 240.0 / 24.0;
        for (int i = 1; i <= 100; ++i) {
            const formats::MTiefeSatz& r = tix::MTRing[1][static_cast<size_t>(i)];
            for (int j = 0; j < 10; ++j)
                for (const auto& [k, st] : {std::pair{r.BriefKurs[static_cast<size_t>(j)], r.BriefStueck[static_cast<size_t>(j)]},
                                            std::pair{r.GeldKurs[static_cast<size_t>(j)], r.GeldStueck[static_cast<size_t>(j)]}}) {
                    // The radius grows with the logarithm of the size: 100 gives 0.2 of a column,
                    // about 1.5 pixels, and 1000 gives 0.3, about 2.2.
                    const double rad = std::log10(static_cast<double>(st)) / 10.0 * sx;
                    // Larger sizes are darker: 1100 gives grey 23, while 91 gives 257, which the
                    // clamp brings back to 255.
                    const int g = std::clamp(static_cast<int>((1200 - st) * 255 / 1100), 0, 255);
                    p.setBrush(QColor(g, g, g));
                    p.drawEllipse(QPointF(i * sx, (y0 - k) * sy), rad, rad);
                }
        }
        // Ends the painting before the pixels are handed to DoNotOptimize.
        p.end();
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(BM_DepthGraphic_StraightQPainter);

}  // namespace
