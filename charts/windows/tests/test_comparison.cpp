#include "charts/chart_record.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/comparison_values.h"
#include "charts/windows/tests/chart_fixture.h"
#include "charts/windows/visible_range.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using tix::ChartFenster;
using tix::ChartReihen;

class ComparisonTest : public vxtest::ChartFensterTest {
protected:
    int zeilenMit(const std::string& anfang) const
    {
        const auto log = logLines();
        return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const std::string& z) {
            return z.compare(9, anfang.size(), anfang) == 0;
        }));
    }
};

TEST_F(ComparisonTest, DefinitionTextsBecomeSourcesAndNames)
{
    const int16_t abc = Wertpapier("ABC");
    Wertpapier("XYZ");
    struct Fall {
        std::string text;
        std::vector<tix::VergleichSatz> quellen;
        std::vector<std::string> namen;  // 1..8
    };
    const std::string v = "Vergleichswert";
    const Fall faelle[] = {
        {"ABC;1;15;CHL", {{abc, 1, 15, 1}, {abc, 1, 15, 3}, {abc, 1, 15, 4}},
         {"ABC/ 15-Min/C", "ABC/ 15-Min/H", "ABC/ 15-Min/L", v + " 4", v + " 5", v + " 6", v + " 7", v + " 8"}},
        {"ABC;0;60;C", {{abc, 0, 60, 1}}, {"ABC/ 60-Min/C", v + " 2", v + " 3", v + " 4", v + " 5", v + " 6", v + " 7", v + " 8"}},
        {"abc;1;15;c,ABC;1;15;x5", {{abc, 1, 15, 12}},
         {"ABC/ 15-Min/5", v + " 2", v + " 3", v + " 4", v + " 5", v + " 6", v + " 7", v + " 8"}},
        {"ABC;1;15;CVHLBAO12", {}, {"ABC/ 15-Min/C", "ABC/ 15-Min/V", "ABC/ 15-Min/H", "ABC/ 15-Min/L", "ABC/ 15-Min/B",
                                    "ABC/ 15-Min/A", "ABC/ 15-Min/O", "ABC/ 15-Min/1"}},
    };
    for (const Fall& f : faelle) {
        ChartFenster[12].Vergleichswerte = f.text;
        tix::addiv(12);
        const tix::ChartReihenSatz& r = ChartReihen[12];
        if (!f.quellen.empty()) {
            ASSERT_EQ(r.VergleichsquellenZahl, static_cast<int16_t>(f.quellen.size())) << f.text;
            for (std::size_t i = 0; i < f.quellen.size(); ++i) EXPECT_EQ(r.Vergleichsquellen[i + 1], f.quellen[i]) << f.text;
        }
        EXPECT_GE(r.Vergleichsquellen.size(), static_cast<std::size_t>(r.VergleichsquellenZahl) + 2);
        for (int i = 1; i <= 8; ++i) EXPECT_EQ(tix::VergleichswertNamen[static_cast<std::size_t>(i)], f.namen[static_cast<std::size_t>(i - 1)]) << f.text;
    }
    // Nine letters: nine sources, the ninth without a name.
    EXPECT_EQ(ChartReihen[12].VergleichsquellenZahl, 9);
    EXPECT_EQ(ChartReihen[12].Vergleichsquellen[9].Feld, 9);
    // A text without ";" empties the list and leaves the names.
    ChartFenster[12].Vergleichswerte = "ABC";
    tix::addiv(12);
    EXPECT_EQ(ChartReihen[12].VergleichsquellenZahl, 0);
    EXPECT_EQ(tix::VergleichswertNamen[8], "ABC/ 15-Min/1");
}

TEST_F(ComparisonTest, SourceValuesFollowTheChartsSlotTimes)
{
    tix::Entwicklermodus[0] = -1;
    const int16_t haupt = Wertpapier("MAIN", 10);
    const int16_t quelle = Wertpapier("SRC", 10);
    const int32_t jetzt = tix::SucheBar(core::clock::Now(), 1, quelle);
    for (int32_t s = 1; s < jetzt; ++s) Balken(quelle, 1, s, 1000.0f + static_cast<float>(s), 2000.0f + static_cast<float>(s));
    const auto q = static_cast<std::size_t>(quelle);
    tix::KurszeilenTabelle[q].Last = 777;
    tix::AktBalken[1][q] = {778, 776, 0, 0, 775, 0, 0};
    int16_t iv = 1;
    tix::DefChart(haupt, 1, iv);
    ChartFenster[1].Vergleichswerte = "SRC;1;15;CH";
    tix::addiv(1);
    for (const auto& [sicht, lebend] : std::vector<std::pair<int32_t, bool>>{{185, true}, {186, false}}) {
        ChartFenster[1].SichtBalken = sicht;
        ChartFenster[1].FreiRechts = 15;
        tix::chartbereich_setzen(1, 0);
        const int32_t N = ChartFenster[1].Anzahl;
        ASSERT_EQ(N, sicht + 15);
        tix::ChartReihenSatz& r = ChartReihen[1];
        r.VergleichsWerte.assign(3, std::vector<float>(static_cast<std::size_t>(N) + 2, 0.0f));
        const int rVorher = zeilenMit("R:");
        tix::KursAbgleich(1, r, 1, 0);
        // Two fields of one source: its bar file is read once.
        EXPECT_EQ(zeilenMit("R:") - rVorher, 1);
        const int32_t p = jetzt - ChartFenster[1].ErsterSlot + 1;
        EXPECT_FLOAT_EQ(r.VergleichsWerte[1][1], 1000.0f + static_cast<float>(ChartFenster[1].ErsterSlot));
        EXPECT_FLOAT_EQ(r.VergleichsWerte[2][static_cast<std::size_t>(p - 1)], 2000.0f + static_cast<float>(jetzt - 1));
        // The record path fills the bar in progress from the live quote, the block path not.
        EXPECT_FLOAT_EQ(r.VergleichsWerte[1][static_cast<std::size_t>(p)], lebend ? 777.0f : 0.0f) << N;
        EXPECT_FLOAT_EQ(r.VergleichsWerte[2][static_cast<std::size_t>(p)], lebend ? 778.0f : 0.0f) << N;
    }
    EXPECT_GE(zeilenMit("KursAbgleich für"), 2);
}

TEST_F(ComparisonTest, TickSourcesTakeTheTickAtOrBeforeTheSlotAndNoneWithoutOverlap)
{
    const int16_t haupt = Wertpapier("MAIN", 5, 1000);
    const int16_t quelle = Wertpapier("SRC", 5, 1000);
    const double t0 = 45355.0 + 9.0 / 24;
    Ticks(quelle, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19}, t0, 1);  // one a minute
    ChartFenster[2].WP = haupt;
    ChartFenster[2].Anzahl = 4;
    tix::ChartReihenSatz& r = ChartReihen[2];
    r.PreisReihe.dimensioniere(5);
    r.ZusatzReihe.dimensioniere(5);
    const double zeiten[5] = {0, t0 + 2.0 / 1440, t0 + 4.5 / 1440, t0 + 6.0 / 1440, t0 + 7.2 / 1440};
    for (int i = 1; i <= 4; ++i) tix::DatumInHaelften(zeiten[i], r.ZusatzReihe.Reihe[5][static_cast<std::size_t>(i)], r.ZusatzReihe.Reihe[6][static_cast<std::size_t>(i)]);
    r.Vergleichsquellen.assign(3, {});
    r.Vergleichsquellen[1] = {quelle, 1, 0, 1};
    r.VergleichsquellenZahl = 1;
    r.VergleichsWerte.assign(2, std::vector<float>(6, 0.0f));
    tix::KursAbgleich(2, r, 1, 1);
    EXPECT_EQ(r.VergleichsWerte[1], (std::vector<float>{0, 12, 14, 16, 17, 0}));

    // The source's ticks all lie after the chart's slots.
    Ticks(quelle, {50, 51}, t0 + 1, 1);
    r.VergleichsWerte.assign(2, std::vector<float>(6, 0.0f));
    tix::KursAbgleich(2, r, 1, 1);
    EXPECT_EQ(r.VergleichsWerte[1], std::vector<float>(6, 0.0f));
    EXPECT_EQ(zeilenMit("keine Übereinstimmung Tickbereich"), 1);
}

TEST_F(ComparisonTest, PastDaysSpreadTheirPricedBarsOverTheDay)
{
    tix::VerteilenLuecken = -1;
    const int16_t wp = Wertpapier("MAIN", 5);
    // Yesterday's first four slots: prices in the first and the last.
    const int32_t gestern = 97;  // Monday's first slot
    ChartFenster[3].WP = wp;
    ChartFenster[3].Intervall = 1;
    ChartFenster[3].ErsterSlot = gestern;
    ChartFenster[3].Anzahl = 32 + 4;  // the whole day and four slots of today
    tix::ChartReihenSatz& r = ChartReihen[3];
    r.PreisReihe.dimensioniere(37);
    r.ZusatzReihe.dimensioniere(37);
    auto& P = r.PreisReihe.Reihe;
    P[1][1] = 10;
    P[2][1] = 11;
    P[1][20] = 20;
    P[1][33] = 30;  // today: stays
    tix::Verteilen(3, r);
    // Two priced bars over 32 slots: step 33 / 2 = 16.5, to slots 1 and 17.
    EXPECT_FLOAT_EQ(P[1][1], 10);
    EXPECT_FLOAT_EQ(P[2][1], 11);
    EXPECT_FLOAT_EQ(P[1][17], 20);
    EXPECT_FLOAT_EQ(P[1][20], 0);
    EXPECT_FLOAT_EQ(P[1][33], 30);

    // A single bar goes to the day's first slot; switched off or on a tick chart nothing moves.
    P[1][17] = 0;
    P[1][1] = 0;
    P[1][9] = 40;
    tix::Verteilen(3, r);
    EXPECT_FLOAT_EQ(P[1][1], 40);
    EXPECT_FLOAT_EQ(P[1][9], 0);
    P[1][1] = 0;
    P[1][9] = 40;
    tix::VerteilenLuecken = 0;
    tix::Verteilen(3, r);
    EXPECT_FLOAT_EQ(P[1][9], 40);
    tix::VerteilenLuecken = -1;
    ChartFenster[3].Verdichtung = 5;
    tix::Verteilen(3, r);
    EXPECT_FLOAT_EQ(P[1][9], 40);
    // A range that starts today is left alone.
    ChartFenster[3].Verdichtung = 0;
    ChartFenster[3].ErsterSlot = 129;
    P[1][2] = 50;
    tix::Verteilen(3, r);
    EXPECT_FLOAT_EQ(P[1][2], 50);
}

// Far into a long range the positions need more digits than a float keeps after the point: a
// past day of one-minute bars with every slot priced stays as loaded, and one with a gap spreads
// its bars within its own slots.
TEST_F(ComparisonTest, LongRangesSpreadEveryDayWithinItsOwnSlots)
{
    tix::VerteilenLuecken = -1;
    vxtest::Geometrie g;
    g.minuten[1] = 1;
    g.tage[1] = 140;
    double tag = 45356.0;
    for (int32_t n = 1; n < g.tage[1]; ++n) {
        tag -= 1;
        while (static_cast<int64_t>(tag) % 7 <= 1) tag -= 1;
    }
    g.basisTag = tag;
    const int16_t wp = NeuesWertpapier("LONG", g);
    tix::DimensioniereWPChart();
    ChartFenster[3].WP = wp;
    ChartFenster[3].Intervall = 1;
    ChartFenster[3].ErsterSlot = 1;
    ChartFenster[3].Anzahl = 138 * 480;  // up to the day before yesterday
    tix::ChartReihenSatz& r = ChartReihen[3];
    r.PreisReihe.dimensioniere(ChartFenster[3].Anzahl + 1);
    r.ZusatzReihe.dimensioniere(ChartFenster[3].Anzahl + 1);
    auto& P = r.PreisReihe.Reihe;
    struct Tag {
        int32_t start;  // the day's first position, beyond 65536
        int32_t luecke; // position without a price, 0 = none
    };
    for (const Tag t : {Tag{136 * 480 + 1, 0}, Tag{137 * 480 + 1, 137 * 480 + 480}}) {
        for (int32_t i = t.start; i < t.start + 480; ++i)
            if (i != t.luecke) P[1][static_cast<std::size_t>(i)] = static_cast<float>(i);
    }
    tix::Verteilen(3, r);
    // The full day: every bar in its slot, none moved into the next day's first slot.
    for (int32_t i = 136 * 480 + 1; i <= 137 * 480; ++i) ASSERT_FLOAT_EQ(P[1][static_cast<std::size_t>(i)], static_cast<float>(i)) << i;
    // The day with a gap at its end: 479 bars over 480 slots, step 481 / 479; the last bar ends
    // the day and the slot left empty lies inside it.
    int32_t leer = 0;
    float vorher = 0;
    for (int32_t i = 137 * 480 + 1; i <= 138 * 480; ++i) {
        const float v = P[1][static_cast<std::size_t>(i)];
        if (v == 0) {
            ++leer;
            continue;
        }
        EXPECT_GT(v, vorher) << i;
        vorher = v;
    }
    EXPECT_EQ(leer, 1);
    EXPECT_FLOAT_EQ(P[1][static_cast<std::size_t>(138 * 480)], static_cast<float>(138 * 480 - 1));
}

}  // namespace
