// The series a paint computes: the dispatch by indicator type, formulas and signal lines, the
// trading system's rows and marks, and the special series the chart computes itself.
#include "charts/chart_formulas.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/extra_series.h"
#include "charts/rendering/tests/render_fixture.h"
#include "charts/trading_system.h"

#include <gmock/gmock.h>

#include <cmath>

namespace {

class SeriesTest : public vxtest::VollchartTest {
protected:
    void SetUp() override
    {
        VollchartTest::SetUp();
        Kurse();
    }
    // Slot k active with the type.
    tix::IndikatorSatz& Indikator(int k, int16_t typ)
    {
        tix::IndikatorSatz& s = slot(k);
        s.Darstellung = 1;
        s.IndTyp = typ;
        s.Position = 1;
        return s;
    }
};

TEST_F(SeriesTest, EachTypeGoesToItsComputation)
{
    std::vector<std::pair<int16_t, int16_t>> bidask;  // slot, row
    tix::paint_hooks::bidask_pivot_reihen = [&](int16_t, int16_t s, tix::IndikatorTabelle&, const tix::SerienFeld&,
                                                const tix::SerienFeld&, int16_t r, const tix::SerienFeld&, const tix::SerienFeld&) {
        bidask.emplace_back(s, r);
    };
    Indikator(13, 7);
    Indikator(14, 47);
    Indikator(15, 58);
    tix::IndikatorSatz& ma = Indikator(16, 0);  // a moving average through the dispatcher
    ma.Quelle1 = 1;
    ma.GlaettEinheiten = 1;
    ma.Param1 = 1;
    ma.GlaettTyp = 1;
    Indikator(17, 31);   // the trading system's rows come from the system pass
    Indikator(18, 91);   // nothing computes this type here
    E(2, 50) = E(3, 50) = 77;
    E(5, 50) = E(6, 50) = 77;
    slot(19).IndTyp = 0;  // inactive: its row stays
    E(7, 50) = 77;
    Male(0);
    EXPECT_THAT(bidask, ::testing::ElementsAre(std::pair<int16_t, int16_t>{13, 1}, std::pair<int16_t, int16_t>{14, 2},
                                               std::pair<int16_t, int16_t>{15, 3}));
    EXPECT_FLOAT_EQ(E(4, 50), 150.0f);  // an average of period 1 is the close
    EXPECT_EQ(E(5, 50), 77);
    EXPECT_EQ(E(6, 50), 77);
    EXPECT_EQ(E(7, 50), 77);
}

// The slot computes the formula the editor wrote, not its title.
TEST_F(SeriesTest, AUserFormulaAndItsExponentialSignalLine)
{
    tix::IndikatorSatz& s = Indikator(13, 14 + 2);  // "Formel 3"
    tix::ChartFormelText[1][3] = "C*2";
    tix::ChartFormelName[1][3] = "Doppelt";
    s.Signallinie = 9;
    s.GlaettTyp = 2;
    Male(0);
    EXPECT_FLOAT_EQ(E(1, 10), 220.0f);
    // The signal line is the exponential average with the factor 2 / (9 + 1).
    double ema = E(1, 1);
    for (int i = 2; i <= 40; ++i) ema = 0.8 * ema + 0.2 * E(1, i);
    EXPECT_NEAR(S(1, 40), ema, 1e-3);
}

TEST_F(SeriesTest, AComparisonValueSlotShowsItsSourceRow)
{
    tix::ChartReihenSatz& r = reihen();
    r.VergleichsquellenZahl = 2;
    r.VergleichsWerte.assign(3, std::vector<float>(102, 0.0f));
    for (int i = 1; i <= 100; ++i) r.VergleichsWerte[2][static_cast<std::size_t>(i)] = 10.0f + i;
    Indikator(20, 68 + 1);  // "Vergleichswert 2"
    Male(0);
    EXPECT_FLOAT_EQ(E(8, 30), 40.0f);
}

TEST_F(SeriesTest, ThePriceRowsGetTheirSmoothingLines)
{
    slot(2).Signallinie = 4;
    slot(2).GlaettTyp = 1;
    slot(3).Signallinie = 0;
    S(3, 50) = 5;
    Male(0);
    // The simple average of the highs 98..101 + 1 at bar 50.
    EXPECT_FLOAT_EQ(S(2, 50), (148 + 149 + 150 + 151) / 4.0f);
    EXPECT_EQ(S(3, 50), 5);
}

TEST_F(SeriesTest, TheTradingSystemShowsTheLinesItsAssignmentNames)
{
    c().HSystemAktiv = 1;
    auto& zeilen = tix::SystemFormeln[1];
    for (int i = 1; i <= 16; ++i) zeilen[static_cast<std::size_t>(i)] = "C+" + std::to_string(i);
    c().SystemZuordnung = "B1G0X12345";  // 9th and 10th characters are beyond the 8 slots
    Indikator(13, 31);
    Indikator(14, 31);
    Indikator(15, 31);
    Indikator(16, 31);   // "0" names no line
    Indikator(17, 0);    // not a trading-system slot: keeps its own row
    Indikator(17, 0).Darstellung = 0;
    E(4, 20) = 5;
    E(5, 20) = 5;
    int alarme = 0;
    tix::paint_hooks::systemsignal_alarme = [&](int16_t, const tix::SerienFeld&, const tix::SerienFeld&, const tix::SerienFeld&) { ++alarme; };
    Male(0);
    EXPECT_FLOAT_EQ(E(1, 20), 120 + 11.0f);  // "B": line 11, rows B 5
    EXPECT_FLOAT_EQ(E(2, 20), 120 + 1.0f);
    EXPECT_FLOAT_EQ(E(3, 20), 120 + 16.0f);  // "G": line 16, the fourth signal row
    EXPECT_EQ(E(4, 20), 5);
    EXPECT_EQ(E(5, 20), 5);
    EXPECT_EQ(alarme, 1);
}

TEST_F(SeriesTest, LoewStoresOneMarkPerVisibleBarOnceAndNotAgainAfterAReload)
{
    c().HSystemAktiv = 1;
    c().AnzeigeVon = 51;
    c().Name = tix::FesterText("Alt", 24);
    tix::SystemFormeln[1][1] = "LOEW 3";
    std::vector<tix::NeuesObjekt> tabelle;
    for (int32_t i = 51; i <= 100; ++i) Tickzeit(i, 45000.0 + i / 1440.0);
    tix::paint_hooks::GeAnzahl = [&] { return static_cast<int32_t>(tabelle.size()); };
    tix::paint_hooks::Ge_add = [&](tix::NeuesObjekt& o) {
        o.Schluessel = "DAX";
        tabelle.push_back(o);
    };
    tix::paint_hooks::ObjektMitText = [&](int16_t, const std::string& anfang, double anker) {
        for (const auto& o : tabelle)
            if (o.Text.rfind(anfang, 0) == 0 && o.Anker1 == anker) return true;
        return false;
    };
    Male(0);
    ASSERT_EQ(tabelle.size(), 50u);
    EXPECT_EQ(tabelle[0].Text, "LO:1 51");
    EXPECT_EQ(tabelle[49].Text, "LO:50 100");
    EXPECT_EQ(tabelle[0].Typ, 1);
    EXPECT_EQ(tabelle[0].Farbe, 255);
    EXPECT_FLOAT_EQ(tabelle[0].Kurs2, tabelle[0].Kurs1 + 5);
    EXPECT_DOUBLE_EQ(tabelle[0].Zeit1, 52.0);  // bar 51 at ring slot 1
    EXPECT_EQ(tix::SystemFormeln[1][1], "XLOEW");
    EXPECT_EQ(c().Name, tix::FesterText("DAX", 24));
    Male(0);
    EXPECT_EQ(tabelle.size(), 50u);  // "XLOEW" is a formula now
    tix::SystemFormeln[1][1] = "LOEW 3";  // the system file read again
    Male(0);
    EXPECT_EQ(tabelle.size(), 50u);
}

TEST_F(SeriesTest, SpreadIsADifferenceWhereBothSourcesHaveData)
{
    tix::IndikatorSatz& s = Indikator(13, 5);
    s.Quelle1 = 1;
    s.Quelle2 = 7;
    for (int i = 1; i <= 100; ++i) Z(1, i) = 100.5f;
    Z(1, 30) = 0;
    E(1, 30) = 9;
    Male(0);
    EXPECT_FLOAT_EQ(E(1, 40), 140 - 100.5f);
    EXPECT_EQ(E(1, 30), 9);
}

TEST_F(SeriesTest, TickRatesOfATickChart)
{
    c().Verdichtung = 1;
    for (int i = 1; i <= 100; ++i) Tickzeit(i, 45356.4 + (i * 5.0 / 9.0) / 1440.0);  // 10 bars span 5 minutes
    for (int i = 1; i <= 100; ++i) P(1, i) = i % 2 == 0 ? 100.0f : 101.0f;  // alternating up and down
    struct Fall {
        int16_t typ;
        float erwartet;
    } faelle[] = {{59, 2.0f}, {60, 2000.0f}, {61, 1.0f}, {63, 1.0f}, {65, 5.0f}};
    for (const Fall& f : faelle) {
        tix::IndikatorSatz& s = Indikator(13, f.typ);
        s.Param2 = 10;
        E(1, 50) = 0;
        Male(0);
        EXPECT_NEAR(E(1, 50), f.erwartet, 1e-3 * f.erwartet) << f.typ;
        EXPECT_EQ(E(1, 5), 0) << f.typ;
    }
    // The same slot on an ordinary chart leaves its row.
    c().Verdichtung = 0;
    E(1, 50) = 7;
    Male(0);
    EXPECT_EQ(E(1, 50), 7);
}

TEST_F(SeriesTest, CandlePotentialTable)
{
    struct Fall {
        const char* name;
        int richtung;  // of bars 41..50: 1 rising, -1 falling, 0 doji, 2 mixed
        float erwartet;
    } faelle[] = {{"rising", 1, 5.0f}, {"falling", -1, -5.0f}, {"doji", 0, 5.0f},
                  {"mixed", 2, static_cast<float>(std::log10(5.0 * 9 / (5 * 4)))}};
    for (const Fall& f : faelle) {
        for (int i = 1; i <= 100; ++i) {
            const float o = f.richtung == 1 ? 99 : f.richtung == -1 ? 101 : f.richtung == 0 ? 100 : (i % 2 ? 99 : 101);
            // Mixed: rising candles span 3 (range^2 9), falling ones 2 (range^2 4).
            const float spanne = f.richtung == 2 ? (i % 2 ? 3.0f : 2.0f) : 2.0f;
            Kurs(i, 100, 100 + spanne / 2, 100 - spanne / 2, o);
        }
        Indikator(13, 66).Param2 = 10;
        Male(0);
        EXPECT_NEAR(E(1, 50), f.erwartet, 1e-5) << f.name;
    }
}

TEST_F(SeriesTest, BidAskRangeFromTheAveragedPrices)
{
    for (int i = 1; i <= 100; ++i) {
        P(6, i) = 100;
        Z(1, i) = 102;
    }
    struct Fall {
        float schluss;
        float erwartet;
    } faelle[] = {{100, 0}, {102, 100}, {101, 50}};
    for (const Fall& f : faelle) {
        for (int i = 1; i <= 100; ++i) P(1, i) = f.schluss;
        tix::IndikatorSatz& s = Indikator(13, 46);
        s.GlaettTyp = 1;
        s.Param1 = 3;
        Male(0);
        EXPECT_FLOAT_EQ(E(1, 60), f.erwartet) << f.schluss;
    }
    Z(1, 60) = 100;  // ask = bid on a bar
    Indikator(13, 46).Param1 = 1;
    Male(0);
    EXPECT_EQ(E(1, 60), 0);
    // Without a smoothing kind the range is 0 but the signal line is still computed.
    tix::IndikatorSatz& s = Indikator(13, 46);
    s.GlaettTyp = 0;
    s.Signallinie = 3;
    S(1, 60) = 9;
    Male(0);
    EXPECT_EQ(E(1, 60), 0);
    EXPECT_EQ(S(1, 60), 0);
}

TEST(SmoothingKinds, OnlyTheThreeKindsSmooth)
{
    std::vector<float> q{0, 1, 2, 3}, z(4, 7.0f);
    EXPECT_FALSE(tix::glaetten(0, 2, q.data(), z.data(), 3));
    EXPECT_FALSE(tix::glaetten(4, 2, q.data(), z.data(), 3));
    EXPECT_EQ(z[3], 7.0f);
}

}  // namespace
