// The line painter on the recording surface: drawable range, gaps, log limit, update range,
// printed dash styles, the fast line's areas, the Line&Circle marks and the pivot numbers.
#include "charts/palettes/palette_table.h"
#include "charts/rendering/pane_painters.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/tests/render_fixture.h"
#include "charts/windows/chart_windows.h"
#include "core/settings_globals.h"
#include "formulas/formula_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace platform::surface;

// The tests fill three value stores, call the painter directly through Male and read back the
// recorded primitives. A Point marks the start of a line and a Line each further step, so counting
// points counts the separate pieces. A value's row in the store decides its role, and its bar
// number plus an offset gives the x position, so most expected positions can be worked out by
// hand. The painter also reads global settings, which SetUp and TearDown return to neutral values
// around each test.
class LinieTest : public vxtest::VollchartTest {
protected:
    void SetUp() override
    {
        VollchartTest::SetUp();
        // Gives each entry a colour of its own, so a colour check also proves which entry was
        // used: entry 56 becomes 0x380003.
        for (int e = 0; e < tix::kPalettenEintraege; ++e) tix::Paletten[1][static_cast<std::size_t>(e)] = 0x010000 * e + 3;
        // Bars up to 600 are used below, so the stores must be longer than the 100 bars of the
        // simple cases.
        speicher.Dimensioniere(8, 702);
        zweit.Dimensioniere(8, 702);
        hilfs.Dimensioniere(8, 702);
        // The order is left, top, right, bottom: values from 0 to 200 run upwards, and bar 100
        // with the full offset of 1 still lies on the right edge at 101.
        bild->Scale(0, 200, 101, 0);
        tix::SkalaUnten[1] = 0;
        tix::TurboCharts = 0;
        tix::LinienPosition = 0;
        tix::AnzeigeCharttyp = 0;
    }
    void TearDown() override
    {
        tix::TurboCharts = tix::LinienStricheln = tix::LinienPosition = tix::AnzeigeCharttyp = 0;
        tix::DruckLaeuft = 0;
        VollchartTest::TearDown();
    }
    // With the defaults this draws the plain line of slot 1 in colour 0xAA. M selects the pivot
    // and phase variants, K the circles.
    void Male(int16_t P = 0, int16_t M = 0, int16_t K = 0, int16_t update = 0, int16_t schritt = 1, int16_t slotNr = 1)
    {
        tix::preis_zeichnen(P, 1, slotNr, ziel, speicher.Sicht(), zweit.Sicht(), hilfs.Sicht(), 1, update, 0x0000AA, schritt, M, 0, K, 1);
    }
    // Row 1 holds the line itself, 2 and 3 the high and low for the pivots, 4 the circle sizes and
    // 6 the bid.
    float& A(int zeile, int32_t i) { return speicher[zeile][i]; }
    Color farbe(int e) const { return static_cast<Color>(tix::Paletten[1][static_cast<std::size_t>(e)]); }
    // zweit supplies the second price for the circle colours; hilfs holds the pivots, the phase
    // signs or the second line of a band.
    formulas::ReihenSpeicher speicher, zweit, hilfs;
};

// The offset inside the bar is 1 for setting 0, a half for 1 and none for 2. Type 16 stays in the
// middle even with setting 2, so bar 1 starts at 1.5 there.
TEST_F(LinieTest, PointsLieInTheirBarsByTheSetting)
{
    for (int32_t i = 1; i <= 100; ++i) A(1, i) = 100;
    const struct {
        int16_t pos, art;
        double f;
    } faelle[] = {{0, 1, 1.0}, {1, 1, 0.5}, {2, 1, 0.0}, {2, 16, 0.5}};
    for (const auto& f : faelle) {
        bild->ClearRecord();
        tix::LinienPosition = f.pos;
        slot(1).Darstellung = f.art;
        Male();
        const auto punkte = bild->Of(PrimitiveKind::Point);
        ASSERT_FALSE(punkte.empty());
        EXPECT_NEAR(punkte.back().user[0].x, 1 + f.f, 1e-6) << f.pos << " " << f.art;
    }
}

TEST_F(LinieTest, AGapOfTwoHundredBarsStartsANewLine)
{
    c().AnzeigeBis = 600;
    const auto neueStarts = [&] { return bild->Of(PrimitiveKind::Point).size(); };
    // 199 skipped bars are bridged; the 200th starts a new line.
    for (int luecke : {199, 200}) {
        bild->ClearRecord();
        for (int32_t i = 1; i <= 600; ++i) A(1, i) = 0;
        for (int32_t i = 1; i <= 5; ++i) A(1, i) = 100;
        // With a gap of 199 the line resumes at bar 205, so bars 6 to 204 are skipped; with 200 it
        // resumes at 206.
        for (int32_t i = 6 + luecke; i <= 10 + luecke; ++i) A(1, i) = 100;
        Male();
        EXPECT_EQ(neueStarts(), luecke == 199 ? 1u : 2u) << luecke;
    }
    // Many short gaps never add up to a break.
    bild->ClearRecord();
    // Values stand at bars 1, 11 and so on up to 591: 60 values joined by 59 lines. The skipped
    // bars total far more than 200, so the count must start afresh at each value.
    for (int32_t i = 1; i <= 600; ++i) A(1, i) = i % 10 == 1 ? 100.0f : 0.0f;
    Male();
    EXPECT_EQ(neueStarts(), 1u);
    EXPECT_EQ(bild->Of(PrimitiveKind::Line).size(), 59u);
}

TEST_F(LinieTest, LogPaneAboveTenToTheTwentyIsNotDrawn)
{
    c().LogSkala = 1;
    // The limit in the notes below is the top of the scale plus this 0.5: 20.5 gives 21, 19.5
    // gives 20.
    tix::SkalaUnten[1] = 0.5;
    for (int32_t i = 1; i <= 100; ++i) A(1, i) = 100;
    bild->Scale(0, 20.5, 101, -29.5);  // upper limit 21
    Male(0, 0, 0, 0, 1);
    EXPECT_TRUE(bild->Primitives().empty());
    EXPECT_EQ(bild->DrawWidth(), 1);
    const auto log = logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& z) { return z.find("Log-Fehler") != std::string::npos; }));
    bild->Scale(0, 19.5, 101, -30.5);  // exactly 20
    Male();
    EXPECT_FALSE(bild->Of(PrimitiveKind::Line).empty());
}

// An update starts ten bars before the newest one: 50 gives bar 40, drawn at 41, and the line ends
// at 51. With an offset in the slot it runs on to the last displayed bar, 100. For newest bar 5
// the start would be negative and is held at bar 1.
TEST_F(LinieTest, UpdateRangeEndsAtTheNewestBarUnlessOffset)
{
    for (int32_t i = 1; i <= 100; ++i) A(1, i) = 100.0f + i;
    c().LetzterBalken = 50;
    Male(0, 0, 0, 1);
    auto linien = bild->Of(PrimitiveKind::Line);
    ASSERT_FALSE(linien.empty());
    EXPECT_NEAR(bild->Of(PrimitiveKind::Point).front().user[0].x, 41, 1e-6);  // bar 40 + f
    EXPECT_NEAR(linien.back().user[1].x, 51, 1e-6);
    bild->ClearRecord();
    slot(1).Versatz = 3;
    Male(0, 0, 0, 1);
    EXPECT_NEAR(bild->Of(PrimitiveKind::Line).back().user[1].x, 101, 1e-6);
    bild->ClearRecord();
    c().LetzterBalken = 5;
    slot(1).Versatz = 0;
    Male(0, 0, 0, 1);
    EXPECT_NEAR(bild->Of(PrimitiveKind::Point).front().user[0].x, 2, 1e-6);  // from bar 1
}

TEST_F(LinieTest, NothingDrawableLeavesOnlyThePenReset)
{
    // A width other than 1 is needed here, or the reset could not be seen.
    bild->SetDrawWidth(4);
    Male();
    EXPECT_TRUE(bild->Primitives().empty());
    EXPECT_EQ(bild->DrawWidth(), 1);
    // Below zero the start lands behind the last bar with its value 0.
    tix::SkalaUnten[1] = -1;
    Male();
    const auto p = bild->Of(PrimitiveKind::Point);
    ASSERT_EQ(p.size(), 1u);
    // The start is bar 101, one past the last, plus the offset of 1. No bar is left to draw a line
    // to.
    EXPECT_NEAR(p[0].user[0].x, 102, 1e-6);
    EXPECT_TRUE(bild->Of(PrimitiveKind::Line).empty());
}

// Druckstrichart moves on by one with each printed line and survives the call, so the sixth line
// is back at style 0. The printer itself is left on solid, so that later drawing is not dashed.
TEST_F(LinieTest, PrintedLinesCycleThroughTheDashStyles)
{
    drucker = std::make_unique<RecordingSurface>(1000, 800, 300);
    // The painter draws on this surface while printing, so it needs the same scale as the picture.
    drucker->Scale(0, 200, 101, 0);
    ziel.drucker = drucker.get();
    tix::DruckLaeuft = 1;
    tix::LinienStricheln = -1;
    tix::Druckstrichart = 0;
    for (int32_t i = 1; i <= 100; ++i) A(1, i) = 100;
    std::vector<int> stile;
    for (int k = 0; k < 6; ++k) {
        drucker->ClearRecord();
        Male();
        const auto l = drucker->Of(PrimitiveKind::Line);
        ASSERT_FALSE(l.empty());
        stile.push_back(static_cast<int>(l.front().stroke.style));
    }
    EXPECT_EQ(stile, (std::vector<int>{0, 1, 2, 3, 4, 0}));
    EXPECT_EQ(drucker->GetDrawStyle(), DrawStyle::Solid);
}

// The base is 0 where the scale contains it, otherwise the lower end. From -10 to -2 the area
// therefore closes at -10, not at the nearer -2.
TEST_F(LinieTest, AreaClosesAtZeroOrTheLowerEnd)
{
    tix::TurboCharts = -1;
    slot(1).Darstellung = 15;
    const struct {
        float von, bis, wert, basis;
    } faelle[] = {{-5, 10, 4, 0}, {2, 10, 4, 2}, {-10, -2, -5, -10}};
    for (const auto& f : faelle) {
        bild->ClearRecord();
        bild->Scale(0, f.bis, 101, f.von);
        tix::SkalaVon = f.von;
        tix::SkalaBis = f.bis;
        // Surface scale, global limits and pane bottom must agree, since the base is worked out
        // from the limits but drawn through the surface.
        tix::SkalaUnten[1] = f.von;
        for (int32_t i = 1; i <= 100; ++i) A(1, i) = f.wert;
        Male();
        const auto poly = bild->Of(PrimitiveKind::Polygon);
        ASSERT_EQ(poly.size(), 1u) << f.von;
        EXPECT_EQ(poly[0].fill.color, farbe(56));
        const auto yb = std::lround(bild->ToPixelY(f.basis));
        // The last two corners of the polygon lie on the base line, below the two ends of the
        // curve.
        EXPECT_EQ(poly[0].pixel.back().y, yb) << f.von;
        EXPECT_EQ(poly[0].pixel[poly[0].pixel.size() - 2].y, yb);
        const auto linien = bild->Of(PrimitiveKind::Polyline);
        ASSERT_EQ(linien.size(), 2u);
        EXPECT_EQ(linien[0].stroke.color, farbe(56));
        EXPECT_EQ(linien[1].stroke.color, farbe(60));
    }
}

// Pass 1 fills nothing; its line must be kept until pass 2, which fills the area between both. The
// calls therefore depend on their order.
TEST_F(LinieTest, BandBetweenTwoLinesInThreePasses)
{
    tix::TurboCharts = -1;
    slot(13).Darstellung = 15;
    for (int32_t i = 1; i <= 100; ++i) {
        A(1, i) = 150;
        hilfs[1][i] = 50;
    }
    tix::preis_zeichnen(1, 1, 13, ziel, speicher.Sicht(), zweit.Sicht(), hilfs.Sicht(), 1, 0, 0xAA, 1, 0, 0, 0, 1);
    EXPECT_TRUE(bild->Of(PrimitiveKind::Polygon).empty());
    // The second line lies in row 1 of hilfs, so that store takes the first place here.
    tix::preis_zeichnen(2, 1, 13, ziel, hilfs.Sicht(), hilfs.Sicht(), hilfs.Sicht(), 1, 0, 0xBB, 1, 0, 0, 0, 1);
    const auto poly = bild->Of(PrimitiveKind::Polygon);
    ASSERT_EQ(poly.size(), 1u);
    // Along the second line (99 points and its start twice less one) and back along the first.
    EXPECT_EQ(poly[0].pixel.size(), 200u);
    EXPECT_EQ(poly[0].fill.color, farbe(56));
    EXPECT_EQ(bild->Of(PrimitiveKind::Polyline).back().stroke.color, 0xBBu);
}

// Bars whose row 4 exceeds SkalaBis become corners: 1000 is above 500, 100 is not. Bars 20 to 80
// give 61 points on the line, and the three corners close the area.
TEST_F(LinieTest, LineAndCircleAreaAlongTheChord)
{
    tix::TurboCharts = -1;
    slot(1).Darstellung = 13;
    tix::WPTabelle[static_cast<std::size_t>(wp)].SkalaBis = 500;
    tix::WPTabelle[static_cast<std::size_t>(wp)].KreisFaktor = 10;
    for (int32_t i = 1; i <= 100; ++i) {
        A(1, i) = 100;
        A(4, i) = (i == 20 || i == 50 || i == 80) ? 1000.0f : 100.0f;
    }
    Male(0, 0, 3, 0, 5);
    const auto poly = bild->Of(PrimitiveKind::Polygon);
    ASSERT_EQ(poly.size(), 1u);
    EXPECT_EQ(poly[0].fill.color, farbe(55));
    EXPECT_EQ(poly[0].pixel.size(), 61u + 3u);  // the line from corner 20 to 80, then the corners back
    // The fast line drew one point per bar although the step was 5, and so do the circles.
    EXPECT_EQ(bild->Of(PrimitiveKind::Ellipse).size(), 99u);
    bild->ClearRecord();
    // Only the corner at bar 20 remains, and one corner encloses no area.
    A(4, 50) = A(4, 80) = 100;
    Male(0, 0, 3, 0, 5);
    EXPECT_TRUE(bild->Of(PrimitiveKind::Polygon).empty());
}

// Size follows row 4 against SkalaVon and stops at full size, so 2000 counts like 1000 and 500
// gives half the radius. The colour compares the price of 100 with the middle of the two quotes:
// 99 and 100 give 99.5, so the price is above and the circle green; 101 and 102 give 101.5 and
// red; 99 and 101 give exactly 100 and black.
TEST_F(LinieTest, DynamicCirclesBySizeAndPriceAgainstTheMiddle)
{
    tix::WPSatz& w = tix::WPTabelle[static_cast<std::size_t>(wp)];
    w.KreisFaktor = 10;
    w.SkalaVon = 1000;
    for (int32_t i = 1; i <= 5; ++i) A(1, i) = 100;
    c().AnzeigeBis = 5;
    A(4, 2) = 2000;  // full size
    A(4, 3) = 500;   // half size
    A(4, 4) = 0;     // one bar
    A(6, 2) = 99;    // bid below the price: green
    zweit[1][2] = 100;
    A(6, 3) = 101;   // red
    zweit[1][3] = 102;
    A(6, 4) = 99;    // on the middle: black
    zweit[1][4] = 101;
    Male(0, 0, 2);
    const auto k = bild->Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(k.size(), 4u);  // bars 2..5, the start bar has none
    EXPECT_EQ(k[0].fill.color, 65280u);
    EXPECT_EQ(k[1].fill.color, 255u);
    EXPECT_EQ(k[2].fill.color, 0u);
    EXPECT_NEAR(k[1].rx / k[0].rx, 0.5, 1e-6);
    EXPECT_NEAR(k[2].rx, bild->ScaleX(1, ScaleMode::User, ScaleMode::Pixel), 1e-6);
    EXPECT_EQ(k[0].stroke.color, farbe(43));
    // The circles need a solid fill; the style must be transparent again for whatever is drawn
    // next.
    EXPECT_EQ(bild->GetFillStyle(), FillStyle::Transparent);
}

TEST_F(LinieTest, PivotNumbersAndPullbackLine)
{
    for (int32_t i = 1; i <= 100; ++i) {
        A(1, i) = 105;
        A(2, i) = 110;
        A(3, i) = 100;
    }
    // One number carries two strengths: the whole part 3 is the high's, the decimals .0041 give
    // the low's 4. Both texts come from this single bar.
    hilfs[1][100] = 3.0041f;
    hilfs[1][60] = 0.0001f;  // a low of strength 0: nothing
    Male(0, 2);
    auto t = bild->Of(PrimitiveKind::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "3");
    EXPECT_EQ(t[0].stroke.color, 16711680u);
    EXPECT_EQ(t[1].text, "4");
    EXPECT_EQ(t[1].stroke.color, 255u);
    const auto punkte = bild->Of(PrimitiveKind::Point);
    EXPECT_NEAR(punkte.back().user[0].y, 100, 1e-6);  // the red dot at the low
    bild->ClearRecord();
    // The old pivots must go, since a pullback line depends on the pivot before it.
    hilfs[1][100] = 0;
    hilfs[1][60] = 0;
    hilfs[1][40] = 1.0f;
    hilfs[1][46] = 0.0011f;  // stored as a single just below 0.0011: still strength 1
    Male(0, 3);
    const auto l = bild->Of(PrimitiveKind::Line);
    ASSERT_EQ(l.size(), 1u);  // the first pivot draws none
    EXPECT_NEAR(l[0].user[0].x, 47, 1e-6);
    // The line is as long as the distance between the pivots: 46 less 40 is 6 bars, from 47 to 53.
    EXPECT_NEAR(l[0].user[1].x, 53, 1e-6);
    EXPECT_NEAR(l[0].user[0].y, 105, 1e-4);
    EXPECT_EQ(l[0].stroke.style, DrawStyle::Dot);
    EXPECT_EQ(l[0].stroke.color, 255u);
}

// A change of sign starts a new piece, since one piece has one colour. With FixFarben the break at
// bar 11 stays, but the colour passed in is used for it.
TEST_F(LinieTest, PhaseLineChangesColourWithTheSign)
{
    for (int32_t i = 1; i <= 20; ++i) {
        A(1, i) = 100;
        hilfs[1][i] = i <= 10 ? 2.0f : -1.0f;
    }
    c().AnzeigeBis = 20;
    Male(0, -1);
    const auto p = bild->Of(PrimitiveKind::Point);
    ASSERT_EQ(p.size(), 2u);  // the start and the change at bar 11
    EXPECT_EQ(p[1].stroke.color, farbe(62));
    bild->ClearRecord();
    tix::FixFarben = -1;
    Male(0, -1);
    EXPECT_EQ(bild->Of(PrimitiveKind::Point).size(), 2u);
    EXPECT_EQ(bild->Of(PrimitiveKind::Point)[1].stroke.color, 0xAAu);
    // TearDown does not cover this setting, so the test puts it back itself.
    tix::FixFarben = 0;
}

}  // namespace
