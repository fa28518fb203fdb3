// The curve painter: ranges, the library fast path and its group figure, the Line&Bar polyline,
// carried and real opens, volume widths, ball radii, log panes and the clean-up.
#include "charts/panels/tests/panel_fixture.h"

#include "charts/rendering/paint_state.h"
#include "core/protocol_log.h"
#include "core/settings_globals.h"
#include "formulas/formula_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

namespace sf = platform::surface;
using vxtest::PanelTest;

// Runs the curve painter over a hundred made-up bars and judges it by the primitives left on a
// recording surface. SetUp fills the price rows and sets a linear pane from 50 to 150. A test then
// changes bars, scale or settings, calls the painter through one helper and reads back lines,
// boxes or ellipses. The painter also changes shared state, namely the group figure passed by
// reference and the chart's KurveMerker. Tests that paint twice on one surface and count or index
// the result clear the record in between.
class CurveTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        // Closes run 101 to 106 and then 100, so highs and lows stay well inside the pane. Row 5,
        // the opens, equals the closes, which the painter takes as having no real opens.
        for (int i = 1; i <= 100; ++i) {
            P(1, i) = 100 + static_cast<float>(i % 7);
            P(2, i) = P(1, i) + 2;
            P(3, i) = P(1, i) - 2;
            P(4, i) = 1000;
            P(5, i) = P(1, i);
        }
        tix::SkalaUnten[1] = 50;
        Skala(0, 101, 150, 50);
    }
    void Kurve(int16_t stil, int16_t nurUpdate = 0, int16_t gruppe = 1)
    {
        // The painter writes its group figure back through the reference, so the member holds the
        // result after the call.
        gruppeDanach = gruppe;
        tix::kurve_zeichnen(1, ziel, preis(), 1, preis(), 2, preis(), 3, nurUpdate, 0x0000FF, gruppeDanach, stil, 1);
    }
    // Close marks: horizontal lines 0.8 bars long.
    std::vector<double> Schlussmarken() const
    {
        std::vector<double> x;
        // A mark counts only if it is level and 0.8 wide in user units. Bars drawn by the fast
        // path do not show up here, which is how the group test tells the two paths apart.
        for (const auto& p : bild->Of(sf::PrimitiveKind::Line))
            if (std::fabs(p.user[1].x - p.user[0].x - 0.8) < 1e-9 && p.user[0].y == p.user[1].y) x.push_back(p.user[0].x);
        return x;
    }
    int16_t gruppeDanach = 0;
};

TEST_F(CurveTest, UpdateModePaintsTheNewestBars)
{
    // With LetzterBalken at 5 the marks may reach x = 6, one bar further, and no later bar of the
    // hundred may be repainted.
    c().LetzterBalken = 5;
    Kurve(0, 1);
    const auto x = Schlussmarken();
    ASSERT_FALSE(x.empty());
    EXPECT_EQ(x.front(), 1.0);
    EXPECT_EQ(*std::max_element(x.begin(), x.end()), 6.0);
}

TEST_F(CurveTest, LineAndBarIsAPolylineUntilTheFirstRange)
{
    // High and low equal to the close leave the bars without a range, which keeps the painter in
    // polyline mode until bar 30 gets a high one point above its close.
    for (int i = 1; i <= 100; ++i) P(2, i) = P(3, i) = P(1, i);
    P(1, 4) = 0;   // bridged
    P(1, 5) = 20;  // below the pane: bridged
    P(2, 30) = P(1, 30) + 1;
    Kurve(0);
    const auto punkte = bild->Of(sf::PrimitiveKind::Point);
    ASSERT_EQ(punkte.size(), 1u);
    EXPECT_EQ(punkte[0].user[0].x, 1.0);
    int polylinie = 0, senkrecht = 0;
    double letztesX = 0;
    for (const auto& p : bild->Of(sf::PrimitiveKind::Line)) {
        // The shape tells the lines apart: equal x is a bar's range, a width of 0.8 is a close
        // mark, and the rest are polyline segments. Bars 1 to 3 and 6 to 29 are 27 points, hence
        // 26 segments.
        if (p.user[0].x == p.user[1].x) {
            ++senkrecht;
            EXPECT_GE(p.user[0].x, 30.0);
        } else if (std::fabs(p.user[1].x - p.user[0].x - 0.8) > 1e-9) {
            ++polylinie;
            letztesX = p.user[1].x;
        }
    }
    EXPECT_EQ(polylinie, 26);  // 1 -> 2 -> 3 -> 6 -> ... -> 29
    EXPECT_EQ(letztesX, 29.0);
    EXPECT_EQ(senkrecht, 71);  // bar 30 and every later bar, zero-length ones included
}

TEST_F(CurveTest, TheFastPathTakesProductsUpTo16380AndResetsSmallGroups)
{
    tix::TurboCharts = 1;
    formulas::ReihenSpeicher lang(6, 5600);
    for (int i = 1; i < 5600; ++i) {
        lang[1][i] = 100;
        lang[2][i] = 101;
        lang[3][i] = 99;
    }
    Skala(0, 5600, 150, 50);
    c().AnzeigeVon = 1;
    // The limit applies to bars times group: 5460 * 3 = 16380 still takes the fast path, 5461 * 3
    // = 16383 does not.
    for (int32_t bis : {5460, 5461}) {
        bild->ClearRecord();
        c().AnzeigeBis = bis;
        int16_t g = 3;
        tix::kurve_zeichnen(1, ziel, lang, 1, lang, 2, lang, 3, 0, 0xFF, g, 0, 1);
        const bool schnell = Schlussmarken().size() == 1;  // only the final close mark in user units
        EXPECT_EQ(schnell, bis == 5460) << bis;
        EXPECT_EQ(g, bis == 5460 ? 0 : 3);
    }
    c().AnzeigeBis = 100;
    // Over 100 bars a group of 7 comes back unchanged, while the 3 above was set to 0.
    Kurve(0, 0, 7);
    EXPECT_EQ(gruppeDanach, 7);
    tix::TurboCharts = 0;
}

TEST_F(CurveTest, OpensAreCarriedUntilRealOpensAppear)
{
    wp().OpenStattMedian = 1;
    c().KurveMerker = 0;
    Kurve(2);
    // First bar: flat body at its own close; bar 2 opens at bar 1's close.
    const auto kaesten = bild->Of(sf::PrimitiveKind::Box);
    ASSERT_GE(kaesten.size(), 2u);
    EXPECT_DOUBLE_EQ(kaesten[0].user[0].y, P(1, 1));
    EXPECT_DOUBLE_EQ(kaesten[0].user[1].y, P(1, 1));
    EXPECT_DOUBLE_EQ(kaesten[1].user[0].y, P(1, 1));
    EXPECT_DOUBLE_EQ(kaesten[1].user[1].y, P(1, 2));
    EXPECT_EQ(c().KurveMerker, 0);
    // Bar 40 closes at 105 and bar 41 at 106. A carried open would start box 41 at 105; the real
    // one starts it at 106.5.
    P(5, 40) = P(1, 40) - 0.5f;  // a real open
    P(5, 41) = P(1, 41) + 0.5f;
    bild->ClearRecord();
    Kurve(2);
    EXPECT_EQ(c().KurveMerker, 1);
    const auto b = bild->Of(sf::PrimitiveKind::Box);
    EXPECT_DOUBLE_EQ(b[40].user[0].y, P(5, 41));
}

TEST_F(CurveTest, VolumeWidthsFromOneAndAHalfPixelsToTheWidthFactor)
{
    wp().SkalaVon = 10;
    wp().SkalaBis = 10;  // equal bounds: a range of 1, no division by zero
    wp().KreisFaktor = 100;
    Kurve(5);
    auto breite = [](const sf::Primitive& p) { return std::fabs(p.pixel[1].x - p.pixel[0].x); };
    auto kaesten = bild->Of(sf::PrimitiveKind::Box);
    ASSERT_FALSE(kaesten.empty());
    EXPECT_NEAR(breite(kaesten[0]), 3.0, 1e-6);
    // The volume of 1000 is now the upper bound, so the box gets its full width. That width is
    // measured in bars, the smallest one above in pixels.
    wp().SkalaVon = 1;
    wp().SkalaBis = 1000;
    bild->ClearRecord();
    Kurve(5);
    kaesten = bild->Of(sf::PrimitiveKind::Box);
    EXPECT_NEAR(kaesten[0].user[1].x - kaesten[0].user[0].x, 1.0, 1e-6);  // half a bar each side at 100 %
}

TEST_F(CurveTest, FallingBallsHaveTwiceTheRadius)
{
    wp().SkalaVon = 1;
    wp().SkalaBis = 1000;
    wp().KreisFaktor = 100;
    // The bars share one volume, so only the direction can make the radii differ. Bar 1 has no
    // earlier close and stays out of the comparison.
    P(1, 1) = 100;
    P(1, 2) = 104;  // rising (opens at 100)
    P(1, 3) = 101;  // falling (opens at 104)
    c().AnzeigeBis = 3;
    Kurve(7);
    const auto kreise = bild->Of(sf::PrimitiveKind::Ellipse);
    ASSERT_EQ(kreise.size(), 3u);
    EXPECT_NEAR(kreise[2].rx, 2 * kreise[1].rx, 1e-6);
}

TEST_F(CurveTest, LogPanesShowCandlesAndTheirLimitsAreChecked)
{
    c().LogSkala = 1;
    // A log pane takes its limits as base-10 logarithms, and the boxes are placed the same way:
    // the close of 102 at bar 2 lies at about 2.0086.
    tix::SkalaUnten[1] = std::log10(50.0f);
    Skala(0, 101, std::log10(150.0), std::log10(50.0));
    Kurve(4);
    EXPECT_TRUE(bild->Of(sf::PrimitiveKind::Ellipse).empty());
    const auto kaesten = bild->Of(sf::PrimitiveKind::Box);
    ASSERT_FALSE(kaesten.empty());
    EXPECT_NEAR(kaesten[1].user[1].y, std::log10(P(1, 2)), 1e-5);
    bild->ClearRecord();
    // A top of 30 would mean a price of 10 to the power 30. The painter must draw nothing and
    // still leave line width and fill style at their defaults.
    Skala(0, 101, 30, 1);
    Kurve(2, 0, 1);
    EXPECT_TRUE(bild->Primitives().empty());
    EXPECT_EQ(bild->DrawWidth(), 1);
    EXPECT_EQ(bild->GetFillStyle(), sf::FillStyle::Transparent);
}

TEST_F(CurveTest, ThePrinterGetsTheSameBarsAndACandleForTheBall)
{
    wp().SkalaVon = 1;
    wp().SkalaBis = 1000;
    Drucken();
    // Black and white printing must turn the curve's colour 0x0000FF into 0 on paper. The switch
    // is global, so it is put back at the end.
    tix::SchwarzWeissDruck = 1;
    Kurve(7);
    EXPECT_EQ(drucker->Of(sf::PrimitiveKind::Box).size(), bild->Of(sf::PrimitiveKind::Ellipse).size());
    EXPECT_EQ(drucker->Of(sf::PrimitiveKind::Box)[0].stroke.color, 0u);
    EXPECT_EQ(drucker->DrawWidth(), 1);
    tix::SchwarzWeissDruck = 0;
}

}  // namespace
