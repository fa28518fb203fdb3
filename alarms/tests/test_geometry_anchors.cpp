// Clipping of lines and rectangles to the chart box, the log and linear prices of objects, and
// the anchors of objects on bar, merged-bar and tick charts of a ring whose pointer lies inside
// the file, with the re-anchoring of anchors beyond the newest bar and the day-end column.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "alarms/anchor_mapping.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/object_geometry.h"
#include "charts/chart_record.h"
#include "core/runtime/date_serial.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::ClipFeld;

TEST(Clipping, LinesAgainstTheBox)
{
    struct Fall {
        const char* was;
        float x1, y1, x2, y2;
        int16_t verlaengern;
        int16_t n;
        float p1x, p1y, p2x, p2y;
    };
    const Fall faelle[] = {
        {"wholly right, extended", 12, 1, 15, 5, 1, 0, 0, 0, 0, 0},
        {"wholly left", -5, 1, -2, 3, 0, 0, 0, 0, 0, 0},
        {"wholly left, extended", -5, 1, -2, 3, 1, 2, 0, 1 + 10.0f / 3, 8.5f, 10},
        {"from inside to the right", 2, 2, 20, 8, 0, 2, 2, 2, 10, 2 + 6 * 8.0f / 18},
        {"horizontal inside", 2, 5, 7, 5, 0, 2, 2, 5, 7, 5},
        {"extended from inside", 2, 2, 4, 4, 1, 2, 2, 2, 10, 10},
        {"vertical from below", 4, -3, 4, 6, 0, 2, 4, 0, 4, 6},
        {"vertical drawn downwards", 4, 6, 4, -3, 0, 2, 4, 0, 4, 6},
        {"a point inside", 3, 3, 3, 3, 0, 2, 3, 3, 3, 3},
        {"a point outside", 13, 3, 13, 3, 0, 0, 0, 0, 0, 0},
        {"ends left of the box, steep", 3, -20, 4, 20, 0, 2, 3.5f, 0, 3.75f, 10},
    };
    for (const Fall& f : faelle) {
        ClipFeld p{};
        int16_t n = -1;
        float x1 = f.x1, y1 = f.y1, x2 = f.x2, y2 = f.y2;
        tix::ClipLinie(0, 0, 10, 10, x1, y1, x2, y2, p, n, f.verlaengern);
        ASSERT_EQ(n, f.n) << f.was;
        if (n != 2) continue;
        EXPECT_FLOAT_EQ(p[1].x, f.p1x) << f.was;
        EXPECT_FLOAT_EQ(p[1].y, f.p1y) << f.was;
        EXPECT_FLOAT_EQ(p[2].x, f.p2x) << f.was;
        EXPECT_FLOAT_EQ(p[2].y, f.p2y) << f.was;
    }
}

TEST(Clipping, Rectangles)
{
    struct Fall {
        float x1, y1, x2, y2;
        int16_t n;
        float p1x, p1y, p2x, p2y;
    };
    const Fall faelle[] = {
        {10, 2, 14, 5, 0, 0, 0, 0, 0},  // touches the right edge only
        {-4, 2, 0, 5, 0, 0, 0, 0, 0},
        {5, 5, 15, 15, 2, 5, 5, 10, 10},
        {5, 15, 8, 2, 2, 5, 2, 8, 10},
        {2, 10, 4, 12, 0, 0, 0, 0, 0},
    };
    for (const Fall& f : faelle) {
        ClipFeld p{};
        int16_t n = -1;
        tix::ClipRechteck(0, 0, 10, 10, f.x1, f.y1, f.x2, f.y2, p, n);
        ASSERT_EQ(n, f.n) << f.x1 << " " << f.y1;
        if (n != 2) continue;
        EXPECT_EQ(p[1].x, f.p1x);
        EXPECT_EQ(p[1].y, f.p1y);
        EXPECT_EQ(p[2].x, f.p2x);
        EXPECT_EQ(p[2].y, f.p2y);
    }
}

TEST(Clipping, LogAndLinearPrices)
{
    struct Fall {
        int16_t logModus, chart;
        float w1, w2;
        int16_t ergebnis;
        float e1, e2;
    };
    const Fall faelle[] = {
        {1, 0, 12, 1, -1, 12, 1},  // 12 is no stored logarithm
        {1, 0, 2, 1, 0, 100, 10},
        {0, 1, 0, 100, 0, 0, 2},
        {0, 1, 1000, -5, 0, 3, 0},
        {1, 1, 2, 3, 0, 2, 3},
        {0, 0, 2, 3, 0, 2, 3},
    };
    for (const Fall& f : faelle) {
        tix::GrafikSatz g;
        g.LogModus = f.logModus;
        g.Wert1 = f.w1;
        g.Wert2 = f.w2;
        int16_t e = 7;
        tix::LogLinUmrechnen(g, f.chart, e);
        EXPECT_EQ(e, f.ergebnis) << f.w1;
        EXPECT_FLOAT_EQ(g.Wert1, f.e1) << f.w1;
        EXPECT_FLOAT_EQ(g.Wert2, f.e2) << f.w1;
        EXPECT_EQ(g.LogModus, f.logModus);
    }
}

// A security whose hour bars (8 a day, 5 days: 40 slots) have their oldest slot at record 17;
// chart window 1 shows them from the oldest slot on.
class Anker : public vxtest::QuoteFolderTest {
protected:
    int16_t wp = 0;
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetChartFenster();
        wp = NeuesWertpapier("DAX");
        tix::IntervallTabelle[1][wp].Zeiger = 17;
        tix::ChartSatz& c = tix::ChartFenster[1];
        c.WP = wp;
        c.Intervall = 1;
        c.ErsterSlot = 17;
    }
    void TearDown() override
    {
        tix::ResetChartFenster();
        QuoteFolderTest::TearDown();
    }
    static double zeit(int tag, int stunde, int minute = 0) { return kMontag + tag + stunde / 24.0 + minute / 1440.0; }
    tix::GrafikSatz objekt(double z1, float w1, double z2, float w2)
    {
        tix::GrafikSatz g;
        g.Zeit1 = z1, g.Wert1 = w1, g.Zeit2 = z2, g.Wert2 = w2, g.Intervall = 1;
        return g;
    }
};

TEST_F(Anker, BarColumnsCountFromTheChartsFirstPosition)
{
    const tix::AnkerBezug a = tix::AnkerBezugSetzen(1);
    ASSERT_TRUE(a.gueltig);
    EXPECT_EQ(a.zeiger, 16);  // the newest slot, before the oldest
    EXPECT_DOUBLE_EQ(a.tNeu, zeit(4, 17));
    EXPECT_FLOAT_EQ(a.xJetzt, 40);  // the clock stands after the ring's last bar
    struct Fall {
        double z1, z2;
        float x1, x2;
    };
    const Fall faelle[] = {
        {zeit(0, 11, 30), zeit(1, 10, 30), 3, 10},
        {zeit(0, 9, 30), zeit(0, 9, 30), 1, 1},
        {zeit(-3, 15, 30), zeit(0, 12, 30), -1, 4},  // before the stored bars: its virtual slot
        {zeit(0, 10), zeit(0, 17, 30), 1, 9},        // after the session: the next day's first bar
    };
    for (const Fall& f : faelle) {
        float x1, y1, x2, y2;
        ASSERT_TRUE(tix::AnkerAbbilden(a, objekt(f.z1, 100, f.z2, 110), x1, y1, x2, y2));
        EXPECT_FLOAT_EQ(x1, f.x1);
        EXPECT_FLOAT_EQ(x2, f.x2);
        EXPECT_FLOAT_EQ(y1, 100);
        EXPECT_FLOAT_EQ(y2, 110);
    }
}

TEST_F(Anker, MergedBarsPutThreeSlotsIntoOneColumn)
{
    tix::ChartFenster[1].Verdichtung = -3;
    const tix::AnkerBezug a = tix::AnkerBezugSetzen(1);
    float x1, y1, x2, y2;
    ASSERT_TRUE(tix::AnkerAbbilden(a, objekt(zeit(0, 9, 30), 1, zeit(0, 12, 30), 2), x1, y1, x2, y2));
    EXPECT_NEAR(x1, 1 + 2.0 / 3, 1e-5);
    EXPECT_NEAR(x2 - x1, 1, 1e-5);
}

TEST_F(Anker, AnAnchorBeyondTheNewestBarIsExtrapolatedThreeDaysPastIt)
{
    const tix::AnkerBezug a = tix::AnkerBezugSetzen(1);
    float x1, y1, x2, y2;
    // One price unit per bar: 100 in the first bar, 143 in the 44th (next Monday, 12:00-13:00).
    ASSERT_TRUE(tix::AnkerAbbilden(a, objekt(zeit(0, 9, 30), 100, zeit(7, 13), 143), x1, y1, x2, y2));
    EXPECT_FLOAT_EQ(x1, 1);
    EXPECT_FLOAT_EQ(x2, 48);  // three days after Friday's last bar: Monday's last
    EXPECT_FLOAT_EQ(y2, 147);
    // Both anchors in one bar of interval 3 (one bar a day): not drawn.
    EXPECT_FALSE(tix::AnkerAbbilden(a, objekt(zeit(7, 10, 30), 1, zeit(7, 12, 30), 2), x1, y1, x2, y2));
}

TEST_F(Anker, TheDayEndLineEndsAtTheNextDaysFirstBar)
{
    const tix::AnkerBezug a = tix::AnkerBezugSetzen(1);
    float x = 0;
    tix::GrafikSatz g = objekt(zeit(1, 10), 1, zeit(1, 14), 1);
    ASSERT_TRUE(tix::TagesendeSpalte(a, g, x));
    EXPECT_FLOAT_EQ(x, 17);
}

TEST_F(Anker, AnUnsetRingPlacesNothing)
{
    tix::IntervallTabelle[1][wp].Basis = 0;
    const tix::AnkerBezug a = tix::AnkerBezugSetzen(1);
    float x1, y1, x2, y2;
    EXPECT_FALSE(tix::AnkerAbbilden(a, objekt(zeit(0, 11), 1, zeit(0, 12), 2), x1, y1, x2, y2));
}

TEST_F(Anker, TickChartsCountGroupsOfTicksAndWrap)
{
    tix::WPTabelle[wp].TickKapazitaet = 100;
    tix::WPTabelle[wp].TickZeiger = 60;
    tix::ChartFenster[1].Verdichtung = 5;
    tix::ChartFenster[1].ErsterSlot = 71;
    const tix::AnkerBezug a = tix::AnkerBezugSetzen(1);
    ASSERT_EQ(a.art, tix::ChartArt::Tick);
    float x1, y1, x2, y2;
    tix::GrafikSatz g = objekt(71, 1, 76, 2);
    ASSERT_TRUE(tix::AnkerAbbilden(a, g, x1, y1, x2, y2));
    EXPECT_FLOAT_EQ(x2 - x1, 1);  // five ticks right of the start slot: one column
    g = objekt(55, 1, 62, 2);     // the ring wrapped between the anchors
    ASSERT_TRUE(tix::AnkerAbbilden(a, g, x1, y1, x2, y2));
    EXPECT_GT(x2, x1);
    EXPECT_FLOAT_EQ(a.xJetzt, static_cast<float>((100 + 1 - 12 + 5) / 5.0));  // the newest tick
}

}  // namespace
