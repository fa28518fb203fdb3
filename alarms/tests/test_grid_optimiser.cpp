// The grid optimiser on hand-computed paths: trailing and fixed stop, an open position at the
// end, totals beyond the range the key text orders, the minimum, refused ranges, the result
// lines and the objects of a drawing run.
#include <gtest/gtest.h>

#include "alarms/grafik_tabelle.h"
#include "alarms/grid_optimiser.h"
#include "charts/chart_record.h"
#include "data/testing/quote_folder_test.h"

namespace {

class Optimierer : public vxtest::QuoteFolderTest {
protected:
    tix::RasterOptimierer o;
    tix::RoLauf lauf;
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetChartFenster();
        tix::ResetGrafikTabelle();
        tix::RoFenster = 1;
        lauf.minimum = 0;
        lauf.grundlinie = [] { return std::string("95"); };
    }
    void TearDown() override
    {
        tix::ResetChartFenster();
        tix::ResetGrafikTabelle();
        QuoteFolderTest::TearDown();
    }
    void kurse(std::initializer_list<float> k)
    {
        o.preise = {0};
        o.preise.insert(o.preise.end(), k);
    }
    static tix::RoBereich eins(float v) { return {v, v, 1}; }
};

TEST_F(Optimierer, TrailingAndFixedStop)
{
    // Long at 100 (B 95 + P 5), up to 110 without the target 120; S = 5.
    kurse({100, 105, 110, 108, 105, 104});
    lauf.P = eins(5);
    lauf.G = eins(20);
    lauf.S = eins(5);
    lauf.trailing = true;
    o.Berechnung(lauf);
    ASSERT_EQ(o.sichtbar.size(), 1u);
    EXPECT_EQ(o.ergebnisse[0].summe, 5);  // stopped at 105, the first bar at or below 110 - 5
    EXPECT_EQ(o.sichtbar[0], "5       = 5, 20, 5");
    const auto& r = tix::ChartFenster[1].RasterParameter;
    // The base line fell back to 95: 104 opens the next long, still open at the end.
    EXPECT_EQ(r.RoStatus, 1);
    EXPECT_EQ(r.RoHoch, 104);
    EXPECT_EQ(tix::ChartFenster[1].RasterAktiv, -1);
    EXPECT_EQ(r.RoTrailing, 1);

    // With a fixed stop it waits for B - S = 95: still long at the end, valued at 104.
    lauf.trailing = false;
    o.Berechnung(lauf);
    EXPECT_EQ(o.ergebnisse[0].summe, 4);
    EXPECT_EQ(r.RoStatus, 1);
    EXPECT_EQ(r.RoStopbasis, 110);
    EXPECT_EQ(r.RoHoch, 110);
    EXPECT_EQ(r.RoTief, 999999);
    EXPECT_EQ(r.RoGrundlinie, 100);
}

TEST_F(Optimierer, OrderedByTheNumericTotal)
{
    kurse({100, 60000, 0, 50});
    lauf.grundlinie = [] { return std::string("99 Punkte"); };
    lauf.P = {1, 2, 1};
    lauf.G = eins(1000);
    lauf.S = eins(1);
    o.Berechnung(lauf);
    // P 1: long at 100, target at 60000 (+59900), then short... P 2: long at 60000, stopped at 50.
    ASSERT_EQ(o.ergebnisse.size(), 2u);
    EXPECT_GT(o.ergebnisse[0].summe, 50000);
    EXPECT_EQ(o.ergebnisse[0].P, 1);
    EXPECT_LT(o.ergebnisse[1].summe, -50000);
    EXPECT_EQ(o.sichtbar[0].substr(0, 9), "59900   =");
    EXPECT_EQ(tix::RasterOptimierer::ErgebnisZeile(12.5f, 5, 10, 3), "50012.5= 5, 10, 3");
    EXPECT_EQ(tix::RasterOptimierer::SichtbareZeile("50012.5= 5, 10, 3"), "12.5    = 5, 10, 3");

    // A total exactly at the minimum is not listed.
    lauf.minimum = o.ergebnisse[0].summe;
    o.Berechnung(lauf);
    EXPECT_TRUE(o.sichtbar.empty());
}

TEST_F(Optimierer, RangesThatNeverEndAreRefused)
{
    std::string fehler;
    lauf.P = {1, 5, 0};
    EXPECT_FALSE(tix::RasterOptimierer::Pruefen(lauf, fehler));
    EXPECT_FALSE(fehler.empty());
    lauf.P = {1, 5, -1};
    EXPECT_FALSE(tix::RasterOptimierer::Pruefen(lauf, fehler));
    lauf.P = {6, 5, 0};  // from above to: no pass at all
    EXPECT_TRUE(tix::RasterOptimierer::Pruefen(lauf, fehler));
    lauf.periode = 0;
    EXPECT_FALSE(tix::RasterOptimierer::Pruefen(lauf, fehler));
}

TEST_F(Optimierer, ShortSideAndTheObjectsOfADrawingRun)
{
    kurse({90, 80, 70, 95});
    lauf.suche = false;
    lauf.zeichnen = true;
    lauf.P = eins(5);
    lauf.G = eins(20);
    lauf.S = eins(10);
    tix::Ge_add(0, 0, 0, 0, 0, 1, 0, 1, 1, 1, 2, 2, "RO:alt", "", 1, 0, 1, 0);
    o.Berechnung(lauf);
    // Short at 90 (B 95 - 5), target B - G = 70 at 70: +20; 95 opens a long (B 70 + 5); the end label.
    std::vector<std::string> texte;
    for (int32_t i = 1; i <= tix::GeAnzahl; ++i) texte.push_back(tix::GrafikTabelle[static_cast<size_t>(i)].Text);
    EXPECT_EQ(texte, (std::vector<std::string>{"RO:S 90", "'RO:", "'RO:", "'RO:", "RO:XS+20", "'RO:", "'RO:", "'RO:",
                                               "RO:L 95", "'RO:", "'RO:", "'RO:", "RO:20      = 5, 20, 10"}));
    EXPECT_EQ(tix::GrafikTabelle[5].Typ, 1);
    EXPECT_EQ(tix::GrafikTabelle[6].Farbe, -1);  // colour 0 is the type's default
    EXPECT_EQ(tix::GrafikTabelle[7].Farbe, 16711680);
    EXPECT_EQ(tix::GrafikTabelle[8].Wert1, 100);  // B + S, drawn before the base line moves
    EXPECT_TRUE(o.sichtbar.empty());  // a single run lists nothing
}

}  // namespace
