/*
 * Repairs of bad prices run here against ring files in a test folder. The fixture creates one
 * security with 40 bar slots and 100 tick slots; the tests write records by number, counted from
 * 1, run FehlerSuchen for bars or KorrekturTrades for ticks, and read the same records back. The
 * report lines and counters of FehlerkorrekturLogik are checked beside the records. Checkpoint and
 * tick pointer live in global tables, so they are set by hand before a run.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "datawindows/quotetools/error_correction.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "ring_records.h"

using namespace tix;

namespace {

class KorrekturTest : public vxtest::QuoteFolderTest {
protected:
    int16_t wp = 0;
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        vxtest::Geometrie g;
        g.bidAsk = 1;
        g.tickKapazitaet = 100;
        wp = NeuesWertpapier("A", g);  // interval 1: capacity 40
        IntervallTabelle[1][size_t(wp)].Checkpoint = kMontag + 4;
    }
    void Bar(int32_t r, KursSatz k) { vxtest::SchreibeBar(wp, r, k); }
    KursSatz Bar(int32_t r) { return vxtest::LiesBar(wp, r); }
    // The arguments run last, high, low, bid, ask, open, then volume. G1 is 3 in any bar built
    // here, far from the prices, so a repair that also touched the averages would show.
    static KursSatz B(float last, float high, float low, float bid, float ask, float open, float vol = 10)
    {
        KursSatz k;
        k.Last = last, k.High = high, k.Low = low, k.Bid = bid, k.Ask = ask, k.Open = open, k.IntVol = vol;
        k.G1 = 3;
        return k;
    }
    FehlerkorrekturLogik Logik(float unten, float oben)
    {
        FehlerkorrekturLogik l;
        // The initializer takes the upper bound before the lower one, the reverse of this helper's
        // parameters. The two zeros leave the time range unset, and the tests show that bars at
        // both ends of the ring are then still examined.
        l.a = {1, wp, oben, unten, 0, 0};
        return l;
    }
    void Tick(const std::string& pfad, int32_t r, float a, float b, double t) { vxtest::SchreibeTick(pfad, r, a, b, t); }
    std::tuple<float, float, double> TickWerte(const std::string& pfad, int32_t r) { return vxtest::LiesTick(pfad, r); }
};

TEST_F(KorrekturTest, BarRules)
{
    const KursSatz gut = B(100, 101, 99, 100, 100, 100);
    // Good bars fill the whole ring first, because a repair may draw on the bars before and after.
    // The faults then go to separate slots with a good bar between them, except for 14 and 15,
    // which are meant to touch.
    for (int r = 1; r <= 40; ++r) Bar(r, gut);
    Bar(2, B(0, 110, 100, 100, 110, 105));       // no last, others good: the middle
    Bar(4, B(0, 110, 100, 0, 110, 105));         // no last, bid missing: cleared
    Bar(6, B(100, 0, 99, 99, 101, 100));         // high missing: completed, counted only
    Bar(8, B(100, 101, 99, 99, 99, 100));        // ask below last: raised
    Bar(10, B(100, 101, 99, 99, 101, 5000));     // open out of range: no line
    // Bars 11 and 13 are both the good bar, so their mean gives last 100, high 101 and open 100.
    // The volume of 7 differs from the usual 10 to prove that it is kept and not averaged.
    Bar(12, B(5000, 5000, 5000, 5000, 5000, 5000, 7));  // one bad last between good ones
    Bar(14, B(5000, 5000, 5000, 5000, 5000, 5000));     // two in a row: both cleared
    Bar(15, B(5000, 5000, 5000, 5000, 5000, 5000));
    Bar(18, B(100, 101, 99, 100, 100, 100, -4));  // negative volume
    Bar(20, KursSatz{});                           // an empty slot stays
    Bar(1, B(150, 150, 150, 150, 150, 150));       // border of the band is good
    auto l = Logik(50, 150);
    std::string meldung;
    ASSERT_TRUE(l.FehlerSuchen(meldung));
    EXPECT_FLOAT_EQ(Bar(2).Last, 105);
    EXPECT_TRUE(Bar(4).leer());
    EXPECT_FLOAT_EQ(Bar(6).High, 100);
    EXPECT_FLOAT_EQ(Bar(8).Ask, 100);
    EXPECT_FLOAT_EQ(Bar(10).Open, 100);
    const KursSatz k12 = Bar(12);
    EXPECT_FLOAT_EQ(k12.Last, 100);
    EXPECT_FLOAT_EQ(k12.High, 101);
    EXPECT_FLOAT_EQ(k12.Open, 100);
    EXPECT_FLOAT_EQ(k12.IntVol, 7);  // volume and averages stay
    EXPECT_FLOAT_EQ(k12.G1, 3);
    EXPECT_TRUE(Bar(14).leer());
    EXPECT_TRUE(Bar(15).leer());
    EXPECT_FLOAT_EQ(Bar(18).IntVol, 0);
    EXPECT_TRUE(Bar(20).leer());
    EXPECT_FLOAT_EQ(Bar(1).Last, 150);
    // The three are bars 4, 14 and 15, the ones cleared. Bar 12 was also out of the band but could
    // be rebuilt, so it does not count as removed.
    EXPECT_EQ(l.FehlerAnzahl, 3);
    // The numbers after the text are the record, then last, low and high: bar 2 reads 105, 100,
    // 110. The volume line carries the old value, -4, not the 0 that replaced it.
    const std::vector<std::string> erwartet{"Aut.korrigiert  2  105 100 110", "Aut.gelöscht  4  0 100 110",
                                            "Aut.Umsatzkorrektur  18 -4"};
    for (const auto& s : erwartet) EXPECT_NE(std::find(l.liste.begin(), l.liste.end(), s), l.liste.end()) << s << ::testing::PrintToString(l.liste);
    EXPECT_EQ(std::count_if(l.liste.begin(), l.liste.end(), [](const std::string& s) { return s.find(" 10 ") != std::string::npos; }), 0);
    EXPECT_EQ(l.liste.back(), "Entfernte Kurse:  3");
    EXPECT_NE(std::find(l.liste.begin(), l.liste.end(), "Aut.korrigiert  2 mal fehlt HiLoBidAsk"), l.liste.end());
}

TEST_F(KorrekturTest, NeighboursWrapAroundTheRingAndBadRangesAreRefused)
{
    for (int r = 1; r <= 40; ++r) Bar(r, B(100, 101, 99, 100, 100, 100));
    Bar(1, B(5000, 5000, 5000, 5000, 5000, 5000));
    Bar(40, B(120, 121, 119, 120, 120, 120));
    auto l = Logik(50, 150);
    std::string meldung;
    ASSERT_TRUE(l.FehlerSuchen(meldung));
    // Slot 40 precedes slot 1 in a ring of 40, so the mean is (120 + 100) / 2 = 110. A search that
    // stopped at the file's start would not find the 120.
    EXPECT_FLOAT_EQ(Bar(1).Last, 110);  // record 40 and record 2
    auto z = Logik(50, 150);
    z.a.Von = kMontag + 2;
    z.a.Bis = kMontag + 1;
    // The bytes are taken after the successful run and before the two refused ones, so the
    // comparison at the end covers both refusals.
    const std::string vorher = *core::fs::ReadBytes(KursDateiName(wp, 1));
    EXPECT_FALSE(z.FehlerSuchen(meldung));
    EXPECT_EQ(meldung, "Zeiten überprüfen !");
    // This range is in order but starts 30 days on, far past the checkpoint at day 4, so it is
    // refused for a different reason than the reversed one.
    z.a.Von = kMontag + 30;
    z.a.Bis = kMontag + 31;
    EXPECT_FALSE(z.FehlerSuchen(meldung));
    EXPECT_EQ(meldung, "Kein passender Zeitbereich");
    EXPECT_EQ(*core::fs::ReadBytes(KursDateiName(wp, 1)), vorher);
}

TEST_F(KorrekturTest, TickRules)
{
    const std::string re2 = TickDateiName(wp), bi2 = BidAskDateiName(wp);
    const double t = kMontag + 0.5;
    const float kurse[] = {100, 5000, 102, 5000, 5000, 104, 106, 0};
    // Ticks lie one minute apart, 1/1440 of a day, which puts the newest, record 8, at t + 7/1440.
    // Record 3 is then rewritten a full day later to break that order.
    for (int i = 0; i < 8; ++i) Tick(re2, i + 1, kurse[i], 3, t + i / 1440.0);
    Tick(re2, 3, 102, 3, t + 1);  // later than the newest: clamped
    for (int i = 0; i < 6; ++i) Tick(bi2, i + 1, 99, i == 2 ? 0 : 101, t + i / 1440.0);
    // The pointer names record 8 as the newest tick. Its price of 0 has no later neighbour to
    // average with, so it takes the 106 of record 7.
    WPTabelle[size_t(wp)].TickZeiger = 8;
    auto l = Logik(50, 150);
    l.KorrekturTrades(kMontag + 3);
    EXPECT_FLOAT_EQ(std::get<0>(TickWerte(re2, 2)), 101);    // mean of its neighbours
    EXPECT_EQ(std::get<0>(TickWerte(re2, 4)), 0.0f);          // next to a bad one: removed
    EXPECT_EQ(std::get<1>(TickWerte(re2, 4)), 1.0f);
    EXPECT_EQ(std::get<0>(TickWerte(re2, 5)), 0.0f);
    EXPECT_EQ(std::get<0>(TickWerte(re2, 8)), 106.0f);        // the newest: a copy of the one before
    EXPECT_DOUBLE_EQ(std::get<2>(TickWerte(re2, 3)), t + 7 / 1440.0);  // the newest tick's time
    EXPECT_FLOAT_EQ(std::get<1>(TickWerte(bi2, 3)), 101);     // the ask from its neighbours
    // Empty slots of a ring that has not wrapped stay empty.
    EXPECT_EQ(TickWerte(re2, 20), std::make_tuple(0.0f, 0.0f, 0.0));
    EXPECT_EQ(l.tickEntfernt, 3);
}

// Normbereich is static and needs no security on disk, hence the plain test without the fixture.
// It returns texts, not numbers; the first pair, 0.5 and 50000, is also what the correction window
// shows for security A.
TEST(KorrekturBand, DefaultsByTheSecuritysLine)
{
    struct Fall {
        const char* zeile;
        const char* u;
        const char* o;
    } faelle[] = {{" 1 Siemens", "0.5", "50000"}, {" 2 Bund-Future", "50", "150"}, {" 3 DAX BOBL", "1000", "7000"},
                  {" 4 demu", "50", "500"}};
    for (const auto& f : faelle) {
        std::string u, o;
        FehlerkorrekturLogik::Normbereich(f.zeile, u, o);
        EXPECT_EQ(u, f.u) << f.zeile;
        EXPECT_EQ(o, f.o) << f.zeile;
    }
}

}  // namespace

namespace {

TEST_F(KorrekturTest, TheSecurityIsFrozenOnlyWhileItsRingsAreRewritten)
{
    WPTabelle[size_t(wp)].Art = 1;
    for (int r = 1; r <= 40; ++r) Bar(r, B(100, 101, 99, 100, 100, 100));
    auto l = Logik(50, 150);
    std::string meldung;
    ASSERT_TRUE(l.FehlerSuchen(meldung));
    l.KorrekturTrades(kMontag + 3);
    // Art is compared after the bar pass and the tick pass together, so a run that left the
    // security in another state would fail here.
    EXPECT_EQ(WPTabelle[size_t(wp)].Art, 1);
}

}  // namespace
