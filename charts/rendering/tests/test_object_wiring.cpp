// A chart painted with the drawing objects' own painter and table behind the paint hooks: a
// stored line shows on the picture and in the focus chart's pick list, the one-bar system lines
// land in the table once, and the stop-line pair stored before is removed before the new one.
#include "charts/rendering/tests/render_fixture.h"

#include <gtest/gtest.h>

#include "alarms/grafik_tabelle.h"
#include "alarms/object_hooks.h"
#include "alarms/object_painter.h"
#include "charts/chart_formulas.h"
#include "charts/rendering/object_wiring.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/hit_test.h"
#include "data/quotes/quote_records.h"

namespace {

using platform::surface::PrimitiveKind;
using tix::GrafikTabelle;

class ObjektWegTest : public vxtest::VollchartTest {
protected:
    void SetUp() override
    {
        VollchartTest::SetUp();
        tix::ResetGrafikTabelle();
        tix::ResetGrafikHooks();
        tix::ResetGEZeigen();
        tix::ResetHitTest();
        tix::RegistriereZeichenobjektHooks();
        Kurse();
        c().Name = "DAX";
        tix::IntervallTabelle[1][static_cast<std::size_t>(wp)].Zeiger = 17;
        c().ErsterSlot = 17;
        tix::AktChart[0] = 1;
    }
    void TearDown() override
    {
        tix::ResetGrafikTabelle();
        tix::ResetGrafikHooks();
        tix::ResetGEZeigen();
        tix::ResetHitTest();
        VollchartTest::TearDown();
    }
    // The lines of the colour from column 3 at 105 to column 10 at 110 painted so far.
    int linien(int32_t farbe) const
    {
        int z = 0;
        for (const auto& p : bild->Of(PrimitiveKind::Line))
            if (p.stroke.color == static_cast<platform::surface::Color>(farbe) && p.user.size() == 2 && p.user[0].x == 3 &&
                p.user[0].y == 105 && p.user[1].x == 10 && p.user[1].y == 110)
                ++z;
        return z;
    }
    static int32_t anzahl(const std::string& endung)
    {
        int32_t z = 0;
        for (int32_t i = 1; i <= tix::GeAnzahl; ++i) {
            const std::string& t = GrafikTabelle[static_cast<std::size_t>(i)].Text;
            if (t.size() >= endung.size() && t.compare(t.size() - endung.size(), endung.size(), endung) == 0) ++z;
        }
        return z;
    }
};

TEST_F(ObjektWegTest, AStoredLineIsPaintedByTheChartAndPickable)
{
    constexpr int32_t farbe = 0x123456;
    const double t1 = kMontag + 11.5 / 24.0, t2 = kMontag + 1 + 10.5 / 24.0;
    tix::Ge_add(0, farbe, 0, 0, 0, 1, wp, 1, t1, 105, t2, 110, "", "DAX", 1, 60, 1, 0);
    Male(0);
    EXPECT_EQ(linien(farbe), 1);
    EXPECT_EQ(tix::AuswahlZahl, 1);
    EXPECT_EQ(tix::AuswahlIndex[1], 1);
    EXPECT_EQ(tix::AuswahlChart, 1);
    EXPECT_GT(tix::AuswahlPixelX, 0);

    // "Linien und Texte" off: the chart paints no object.
    tix::LinienTexteAus = -1;
    Male(0);
    tix::LinienTexteAus = 0;
    EXPECT_EQ(linien(farbe), 1);
}

TEST_F(ObjektWegTest, SystemBarLinesLandInTheTableOnce)
{
    for (int32_t i = 1; i <= 100; ++i) Tickzeit(i, kMontag + i / 24.0);
    c().HSystemAktiv = 1;
    tix::SystemFormeln[1][1] = "LOEW";
    Male(0);
    const int32_t nach = tix::GeAnzahl;
    EXPECT_EQ(nach, 100);  // one per visible bar
    const tix::GrafikSatz& g = GrafikTabelle[1];
    EXPECT_EQ(g.Schluessel, "DAX");
    EXPECT_EQ(g.Typ, 1);
    EXPECT_EQ(g.Farbe, 255);
    EXPECT_EQ(g.Text.rfind("LO:1 ", 0), 0u);
    EXPECT_TRUE(tix::paint_hooks::ObjektMitText(1, "LO:", g.TickZeit1));
    EXPECT_FALSE(tix::paint_hooks::ObjektMitText(1, "XY:", g.TickZeit1));
    // Read again, the system's lines already stored are not added twice.
    tix::SystemFormeln[1][1] = "LOEW";
    Male(0);
    EXPECT_EQ(tix::GeAnzahl, nach);
}

TEST_F(ObjektWegTest, TheStopPairStoredBeforeIsRemoved)
{
    tix::Ge_add(0, 0, 0, 0, 0, 1, wp, 3, kMontag, 101, kMontag, 102, "101S:H", "DAX", 1, 60, 1, 0);
    tix::Ge_add(0, 0, 0, 0, 0, 1, wp, 3, kMontag, 99, kMontag, 100, "99_S:L", "DAX", 1, 60, 1, 0);
    tix::Ge_add(0, 0, 0, 0, 0, 1, wp, 3, kMontag, 99, kMontag, 100, "Stop S:H", "SAP", 1, 60, 1, 0);
    tix::Ge_add(0, 0, 0, 0, 0, 1, wp, 1, kMontag, 99, kMontag, 100, "Trend S:H", "DAX", 1, 60, 1, 0);
    c().Schalter[2] = 1;
    Male(0);
    EXPECT_EQ(tix::GeAnzahl, 2);
    EXPECT_EQ(GrafikTabelle[1].Text, "Stop S:H");
    EXPECT_EQ(GrafikTabelle[2].Text, "Trend S:H");
    EXPECT_EQ(anzahl("_S:L"), 0);
}

}  // namespace
