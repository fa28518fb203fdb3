// Pane value ranges with their hysteresis, the pixel-grid snapping, the chart's coordinates and
// the printed title.
#include "charts/rendering/pixel_grid.h"
#include "charts/rendering/tests/render_fixture.h"
#include "charts/rendering/value_ranges.h"
#include "charts/rendering/vollchart_run.h"
#include "core/print_start_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/quotes/stockfolders/stock_folder.h"

#include <gmock/gmock.h>

namespace {

// Tests here either call a range function directly on a ChartFelder built from the fixture's rows,
// or run a whole paint with Male(0) and read the result from SkalaVon and SkalaBis. In the direct
// calls the low/high pair is both input and output: it goes in as the range before and comes back
// as the new one, with a flag of -1 for changed and 0 for unchanged.
class RangeTest : public vxtest::VollchartTest {
protected:
    // Visible closes from `von` to `bis` in steps over bars 1..100.
    void Reihe(float von, float bis)
    {
        // Bar 1 gets `von` and bar 100 gets `bis`, so the row's minimum and maximum are the two
        // arguments.
        for (int i = 1; i <= 100; ++i) P(1, i) = von + (bis - von) * (i - 1) / 99.0f;
    }
};

TEST_F(RangeTest, OneRowWithHysteresis)
{
    // A fresh range adds 15% of the span at each end: 100..200 gives 85..215. A pair that still
    // encloses the values without too much room is kept, which is the hysteresis. With excess room
    // at the top only, the low stays and the high becomes 90 + 1.1 * (200 - 90) = 211; with excess
    // at both ends the margins are 10%, giving 90..210. Equal values first get a span of 1, so 150
    // becomes 150..151 before the margins.
    struct Fall {
        const char* name;
        float mn, mx, tief, hoch;   // visible values, pair before
        float tiefNeu, hochNeu;
        int16_t geaendert;
    } faelle[] = {
        {"new window", 100, 200, 0, 0, 85, 215, -1},
        {"inside the band", 100, 200, 90, 210, 90, 210, 0},
        {"leaves the band", 100, 200, 104, 210, 85, 215, -1},
        {"room at the top only", 100, 200, 90, 260, 90, 90 + 1.1f * 110, -1},
        {"room at the bottom only", 100, 200, 40, 210, 85, 215, -1},
        {"room at both ends", 100, 200, 40, 260, 90, 210, -1},
        {"all values equal", 150, 150, 0, 0, 150 - 0.15f, 151 + 0.15f, -1},
    };
    for (const Fall& f : faelle) {
        Reihe(f.mn, f.mx);
        float tief = f.tief, hoch = f.hoch;
        // The flag starts at 5, a value no case expects, so a call that left it unwritten would
        // fail.
        int16_t g = 5;
        tix::ChartFelder felder(reihen());
        tix::reihe_minmax(c(), felder.preis, 1, tief, hoch, g);
        EXPECT_FLOAT_EQ(tief, f.tiefNeu) << f.name;
        EXPECT_FLOAT_EQ(hoch, f.hochNeu) << f.name;
        EXPECT_EQ(g, f.geaendert) << f.name;
    }
    // No value: 0/0, unchanged.
    for (int i = 1; i <= 100; ++i) P(1, i) = 0;
    tix::ChartFelder felder(reihen());
    float tief = 10, hoch = 20;
    int16_t g = 5;
    // With nothing but zeros in the row, the old pair 10/20 is dropped for 0/0, yet the flag
    // reports no change.
    tix::reihe_minmax(c(), felder.preis, 1, tief, hoch, g);
    EXPECT_EQ(tief, 0);
    EXPECT_EQ(hoch, 0);
    EXPECT_EQ(g, 0);
}

TEST_F(RangeTest, APricePaneTakesHighsAndLowsAndWidensForTheCloses)
{
    Kurse();
    P(1, 50) = 300;  // a close above every high
    tix::ChartFelder f(reihen());
    float tief = 0, hoch = 0;
    int16_t g = 0;
    // Rows 1, 2 and 3 are passed as close, high and low. The closes now run from 101 to 300, a
    // span of 199 with a margin of 29.85, so the expected range is 71.15 to 329.85.
    tix::kurs_bereich(tief, hoch, g, c(), f.preis, 1, f.preis, 2, f.preis, 3);
    EXPECT_EQ(g, -1);
    // The closes' own range with 15% margins reaches beyond the highs' range.
    EXPECT_FLOAT_EQ(hoch, 300 + 0.15f * (300 - 101));
    EXPECT_FLOAT_EQ(tief, 101 - 0.15f * (300 - 101));
    // The same values again: unchanged.
    tix::kurs_bereich(tief, hoch, g, c(), f.preis, 1, f.preis, 2, f.preis, 3);
    // The flag still holds -1 from the first call, so the 0 shows that it is rewritten and that
    // the fresh pair lies within its own hysteresis band.
    EXPECT_EQ(g, 0);
}

TEST_F(RangeTest, NegativeLowsOnlyForSpreadsAndProfitCurves)
{
    // The lows run from -5.9 to 4 and the highs from -3.9 to 6, so the raw range crosses zero.
    for (int i = 1; i <= 100; ++i) Kurs(i, -5.0f + i * 0.1f, -4.0f + i * 0.1f, -6.0f + i * 0.1f);
    for (int16_t art : {int16_t(1), int16_t(4), int16_t(36)}) {
        tix::WPTabelle[static_cast<std::size_t>(wp)].Boersenplatz = art;
        tix::ChartFelder f(reihen());
        float tief = 0, hoch = 0;
        int16_t g = 0;
        tix::kurs_bereich(tief, hoch, g, c(), f.preis, 1, f.preis, 2, f.preis, 3);
        if (art == 1) {
            // For an ordinary price the negative low is replaced by a fiftieth of the high, which
            // keeps the range positive. The values 4 and 36 keep the negative low.
            EXPECT_FLOAT_EQ(tief, hoch / 50);
        } else {
            EXPECT_LT(tief, 0) << art;
        }
    }
}

TEST_F(RangeTest, AVolumeBarPaneThatChangedLittleDoesNotCountAsChanged)
{
    for (int i = 1; i <= 100; ++i) P(4, i) = static_cast<float>(i);
    tix::ChartFelder f(reihen());
    // The values 1..100 take the range -13.85..114.85.
    struct Fall {
        float tief, hoch;
        int16_t art;
        int16_t geaendert;
    } faelle[] = {
        {0, 110, 3, 0},    // the top grew
        {0, 115.5f, 3, 0}, // shrank by less than 1%
        {0, 130, 3, -1},   // shrank by more
        {0, 110, 1, -1},   // not a bar pane
    };
    for (const Fall& k : faelle) {
        float tief = k.tief, hoch = k.hoch;
        int16_t g = 0;
        tix::volumen_bereich(tief, hoch, g, c(), f.preis, 4, k.art);
        EXPECT_EQ(g, k.geaendert) << k.hoch << "/" << k.art;
        // Bar panes start at zero, so the computed low of -13.85 is replaced by 0.
        if (k.art == 3) {
            EXPECT_EQ(tief, 0);
        }
    }
    // A low between 0 and 3 becomes 0.
    for (int i = 1; i <= 100; ++i) P(4, i) = 2 + i * 0.01f;
    tix::ChartFelder g2(reihen());
    float tief = 0, hoch = 0;
    int16_t g = 0;
    // The values run from 2.01 to 3, so a margin of 15% would put the low near 1.86. Kind 1 shows
    // that this pull to zero is not limited to bar panes.
    tix::volumen_bereich(tief, hoch, g, c(), g2.preis, 4, 1);
    EXPECT_EQ(tief, 0);
}

TEST_F(RangeTest, AnIndicatorSharesTheMainRangeUnlessItLiesApartInALowerPane)
{
    c().SkalaVon = 90;
    c().SkalaBis = 210;
    // `eigen` says whether the indicator gets its own range instead of the main 90..210. Position
    // 0 is the main pane. A lower pane alone is not enough: the average at 95..205 fits the prices
    // and shares their range, while values of 1..3 lie far from them and do not.
    struct Fall {
        const char* name;
        float von, bis;
        int16_t typ, position;
        bool eigen;
    } faelle[] = {
        {"average in a lower pane", 95, 205, 0, 1, false},
        {"oscillator with its fixed range", 20, 80, 1, 1, true},
        {"oscillator in the main pane", 20, 80, 1, 0, false},
        {"values apart from the prices", 1, 3, 3, 2, true},
    };
    for (const Fall& k : faelle) {
        for (int i = 1; i <= 100; ++i) E(1, i) = k.von + (k.bis - k.von) * i / 100.0f;
        tix::IndikatorSatz s;
        s.IndTyp = k.typ;
        s.Position = k.position;
        tix::ChartFelder f(reihen());
        float tief = 0, hoch = 0;
        int16_t g = 0;
        tix::indikator_bereich(tief, hoch, g, c(), f.ergebnis, 1, s, 13);
        EXPECT_EQ(tief == 90 && hoch == 210, !k.eigen) << k.name;
        // The fixed range does not come from the values: they end at 80, but the high is 100.01.
        if (k.typ == 1 && k.eigen) {
            EXPECT_FLOAT_EQ(hoch, 100.01f) << k.name;
        }
    }
}

TEST_F(RangeTest, AFixedSpanRecentresWhenTheLastPriceLeavesItsMiddleHalf)
{
    Kurse();
    // This extra value of slot 1 sets the fixed span of 10. For the pair 95..105 the middle half
    // is 97.5..102.5, and both of its ends still count as inside.
    slot(1).Zusatzwerte[4] = 10;
    c().SkalaVon = 95;
    c().SkalaBis = 105;
    for (float kurs : {100.0f, 97.5f, 102.5f}) {
        c().LetzterKurs = kurs;
        geloescht = 0;
        Male(0);
        EXPECT_EQ(c().SkalaVon, 95) << kurs;
        EXPECT_EQ(c().SkalaBis, 105) << kurs;
        EXPECT_EQ(geloescht, 0) << kurs;
    }
    // Just past the middle half, the pair is centred on the price: 103 - 5 and 103 + 5. The
    // surface is cleared once for the new range.
    c().LetzterKurs = 103;
    Male(0);
    EXPECT_EQ(c().SkalaVon, 98);
    EXPECT_EQ(c().SkalaBis, 108);
    EXPECT_EQ(geloescht, 1);
    // Scaled by hand: the pair stays whatever the price does.
    c().Handskalierung = -1;
    c().LetzterKurs = 200;
    Male(0);
    EXPECT_EQ(c().SkalaVon, 98);
}

TEST_F(RangeTest, ASpreadTakesItsMainRangeFromTheFirstComponentShown)
{
    tix::WPTabelle[static_cast<std::size_t>(wp)].Boersenplatz = 4;
    for (int i = 1; i <= 100; ++i) {
        Kurs(i, 10);             // component 1 in rows 1..3
        P(5, i) = 20;            // component 2: close, high (price row 6), low (second row 1)
        P(6, i) = 21;
        Z(1, i) = 19;
        Z(3, i) = 30;            // component 3: second rows 3..5
        Z(4, i) = 31;
        Z(5, i) = 29;
    }
    // Each case lists the active slots and the close of the component that must set the range.
    // Slots 1, 5 and 9 together follow component 1, while slot 6, a high row, is enough to select
    // component 2.
    struct Fall {
        std::vector<int> aktiv;
        float mitte;
    } faelle[] = {{{1, 5, 9}, 10}, {{6, 9}, 20}, {{10}, 30}};
    for (const Fall& f : faelle) {
        for (int k = 1; k <= 20; ++k) slot(k).Darstellung = 0;
        for (int k : f.aktiv) slot(k).Darstellung = 1;
        // Zeroing the pairs lets each case start as a new window; otherwise the range of the case
        // before could influence the result.
        c().SkalaVon = c().SkalaBis = 0;
        c().Zoom5Von = c().Zoom5Bis = c().Zoom20Von = c().Zoom20Bis = 0;
        Male(0);
        EXPECT_LT(c().SkalaVon, f.mitte) << f.mitte;
        EXPECT_GT(c().SkalaBis, f.mitte) << f.mitte;
        // The components lie 10 apart, so a low within 3 of the expected close rules out a range
        // that also takes in a lower component.
        EXPECT_GT(c().SkalaVon, f.mitte - 3) << f.mitte;
    }
}

TEST_F(RangeTest, SnappingToThePixelGrid)
{
    platform::surface::RecordingSurface s(480, 100);
    s.Scale(0, 10, 480, 0);  // one unit a pixel
    float a = 0, b = 0;
    // The start is rounded down and the end up to multiples of 24 pixels, so the single point 50
    // becomes the cell 48..72. With an origin of 10 the lines fall on 10, 34 and 58, and the same
    // point gives 34..58.
    tix::raster_ausrichten(s, 0, 50, 50, a, b, 24);
    EXPECT_FLOAT_EQ(a, 48);
    EXPECT_FLOAT_EQ(b, 72);
    tix::raster_ausrichten(s, 0, 48, 72, a, b, 24);  // on grid lines: they stay
    EXPECT_FLOAT_EQ(a, 48);
    EXPECT_FLOAT_EQ(b, 72);
    tix::raster_ausrichten(s, 10, 50, 50, a, b, 24);  // the grid starts 10 pixels in
    EXPECT_FLOAT_EQ(a, 34);
    EXPECT_FLOAT_EQ(b, 58);
    // Snapping must leave the surface's user scale as it was, because later drawing relies on it.
    // The height is negative since the values run from 10 at the top to 0 at the bottom.
    EXPECT_EQ(s.GetScaleMode(), platform::surface::ScaleMode::User);
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), 0);
    EXPECT_DOUBLE_EQ(s.ScaleTop(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 480);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -10);
}

TEST_F(RangeTest, CoordinatesMarginsAndThinning)
{
    Kurse();
    // 800 pixels = 12000 twips; 100 bars, one margin unit of 600 twips on the left.
    Male(0);
    // One margin unit expressed in bars: the 100 bars share the 11400 twips left beside the
    // margin, so 600 twips are about 5.26 bars. The right edge is 101 because bar 100 takes up the
    // space from 100 to 101.
    const double u = 600.0 * 100 / (12000 - 600);
    EXPECT_NEAR(bild->ScaleLeft(), 1 - u, 1e-4);
    EXPECT_NEAR(bild->ScaleLeft() + bild->ScaleWidth(), 101, 1e-4);
    // Right scale, an extra margin of 2 and the volume analysis: six units on the right.
    c().Schalter[1] = 1;
    c().Zusatzrand = 2;
    c().Volumenanalyse.An = 3;
    Male(0);
    // One unit on the left and six on the right leave 7800 twips for the bars, so a unit grows to
    // about 7.69 bars.
    const double u6 = 600.0 * 100 / (12000 - 7 * 600);
    EXPECT_NEAR(bild->ScaleLeft(), 1 - u6, 1e-4);
    EXPECT_NEAR(bild->ScaleLeft() + bild->ScaleWidth(), 101 + 6 * u6, 1e-3);
    EXPECT_DOUBLE_EQ(bild->ScaleTop(), c().SkalaBis);
}

TEST_F(RangeTest, TheThinningStepRoundsHalvesToEvenAndIsOneOnPaper)
{
    // The step is the rounded quotient of the width in bars and three quarters of the pixels. For
    // 2000 bars on 667 pixels that is about 2126.6 / 500.25 = 4.25, so 4. For 50 bars on 800
    // pixels it is about 0.09, which is raised to 1.
    struct Fall {
        int32_t bars;
        int pixel;
        int16_t schritt;
    } faelle[] = {{2000, 667, 4}, {1000, 800, 2}, {3000, 400, 11}, {50, 800, 1}};
    for (const Fall& f : faelle) {
        tix::ChartFenster[1].AnzeigeVon = 1;
        tix::ChartFenster[1].AnzeigeBis = f.bars;
        platform::surface::RecordingSurface s(f.pixel, 300);
        tix::ChartZiel z;
        z.bild = &s;
        tix::VollchartLauf l(1, z, reihen(), tix::Indikatoren, 0);
        ASSERT_TRUE(tix::randeinheit(l));
        tix::koordinaten_setzen(l);
        EXPECT_EQ(l.ausduennung, f.schritt) << f.bars << " bars on " << f.pixel << " px (" << (l.u + f.bars - 1) / (f.pixel * 0.75) << ")";
        tix::DruckLaeuft = 1;
        tix::koordinaten_setzen(l);
        EXPECT_EQ(l.ausduennung, 1);
        // The print flag is global, so it is reset here; left set, it would force a step of 1 on
        // the next screen case.
        tix::DruckLaeuft = 0;
    }
}

TEST_F(RangeTest, AFlatPriceRangeIsWidenedUpwards)
{
    for (int i = 1; i <= 100; ++i) Kurs(i, 100, 100, 100);
    tix::ChartZiel z;
    z.bild = bild.get();
    c().SkalaVon = 100;
    c().SkalaBis = 100.0004f;
    tix::VollchartLauf l(1, z, reihen(), tix::Indikatoren, 0);
    ASSERT_TRUE(tix::randeinheit(l));
    tix::koordinaten_setzen(l);
    // The span of 0.0004 is too small to scale by, so 0.001 is added to the high while the low
    // stays put. The chart's stored pair itself is changed, and the log records it.
    EXPECT_FLOAT_EQ(c().SkalaBis, 100.0004f + 0.001f);
    EXPECT_EQ(c().SkalaVon, 100);
    EXPECT_THAT(logLines(), ::testing::Contains(::testing::HasSubstr("zu kleine Skala")));
}

TEST_F(RangeTest, PrintedTitles)
{
    c().IntervallMinuten = 5;
    tix::RingZustand(1, wp).IntervallMinuten = 5;
    // The second trailing blank is where the compression part would stand. A negative compression
    // prints as a multiplier of the interval, a positive one as a tick count in place of the
    // minutes.
    EXPECT_EQ(tix::DruckTitel(c()), "DAX 5-Min.  ");
    c().Verdichtung = -3;
    EXPECT_EQ(tix::DruckTitel(c()), "DAX 5-Min. * 3 ");
    c().Verdichtung = 100;
    EXPECT_EQ(tix::DruckTitel(c()), "DAX Ticks: 100 ");
    tix::WPTabelle[static_cast<std::size_t>(wp)].Art = -3;
    tix::OrdnerWertpapiere.resize(3);
    // For this kind the name comes from the folder entry at OrdnerWPIndex. Its padding is trimmed
    // to one blank and no interval follows.
    tix::OrdnerWertpapiere[2].Name = "Muenchener Rueck            ";
    c().OrdnerWPIndex = 2;
    EXPECT_EQ(tix::DruckTitel(c()), "Muenchener Rueck ");
}

TEST_F(RangeTest, ThePrintedTitleShrinksToTheChartsWidthAndSitsAboveItsTopEdge)
{
    Kurse();
    tix::WPTabelle[static_cast<std::size_t>(wp)].Bezeichnung = "Ein sehr langer Name";
    drucker = std::make_unique<platform::surface::RecordingSurface>(600, 1000, 600);
    // The target holds a plain pointer; the fixture's `drucker` keeps ownership and must outlive
    // the paint.
    ziel.drucker = drucker.get();
    tix::DruckRaster = {2, 4};
    c().AnzeigeVon = 91;  // ten bars
    // The page scale spans just 12 bars, so the long title cannot keep its normal font size.
    drucker->Scale(90, 250, 102, 90);
    tix::DruckLaeuft = 1;
    Male(0);
    tix::DruckLaeuft = 0;
    EXPECT_EQ(drucker->FontName(), "Arial");
    EXPECT_LT(drucker->FontSize(), 8);
    EXPECT_GE(drucker->FontSize(), 1);
    const auto texte = drucker->Of(platform::surface::PrimitiveKind::Text);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].text, "Ein sehr langer Name 60-Min.  ");
    const auto boxen = drucker->Of(platform::surface::PrimitiveKind::Box);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_DOUBLE_EQ(boxen[0].user[0].y, c().SkalaBis);
    EXPECT_GT(boxen[0].user[1].y, c().SkalaBis);  // the band lies above the chart
    // A screen paint prints nothing.
    drucker->ClearRecord();
    ziel.drucker = nullptr;
    Male(0);
    EXPECT_TRUE(drucker->Primitives().empty());
}

}  // namespace
