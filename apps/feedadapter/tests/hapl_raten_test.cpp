// The block intake's statistics: the status line every tenth block, the rate history that wraps
// after 1000 entries and keeps its maximum, and nothing of it while the window is minimised.
#include "apps/feedadapter/puffer_ansicht.h"
#include "apps/feedadapter/tests/hapl_test_helfer.h"
#include "core/runtime/clock.h"

namespace {

// A library whose decoder counts the test sets.
class ZaehlBibliothek : public haplt::SpeicherBibliothek {
public:
    int32_t found = 0, seen = 0;
    void holfound(int32_t& f, int32_t& s) override { f = found, s = seen; }
};

class HaplRatenTest : public haplt::AdapterTest {
protected:
    ZaehlBibliothek zl;
    std::vector<std::string> label3;
    int32_t relinks = 3;
    void SetUp() override
    {
        AdapterTest::SetUp();
        adapter.bibliothek = &zl;
        adapter.Feedart = hapl::kFeedBis;
        adapter.StartTick = core::clock::TickCount();
        adapter.Relinks = &relinks;
        adapter.label3 = [this](const std::string& t) { label3.push_back(t); };
    }
    void bloecke(int n)
    {
        for (int i = 0; i < n; ++i) adapter.bloecke_verarbeiten("0800FF106F0221393080xx");
    }
};

TEST_F(HaplRatenTest, EveryTenthBlockShowsTheStatusLineAndMarksTheRate)
{
    zl.found = 7, zl.seen = 100;
    adapter.Gesendet = 4, adapter.Nachschub = 2, adapter.Sendezeit = 6;
    adapter.TiefeGespeichert = 5, adapter.TiefeGesendet = 1;
    core::clock::Advance(4000);
    bloecke(9);
    EXPECT_TRUE(label3.empty());
    adapter.Dekodierzeit = 123;
    bloecke(1);
    ASSERT_EQ(label3.size(), 1u);
    EXPECT_EQ(label3[0], "Blöcke: 10 S: 4 RR: 2 Zeit: 123[ 6] von: 4000 3 Treffer: 7 von: 100( 3)MT R/S= 5 1");
    // The first mark only notes the time and the count.
    EXPECT_EQ(adapter.raten.RatenAnzahl, 0);
    EXPECT_EQ(adapter.lade.ratenGesehen, 100);
    EXPECT_DOUBLE_EQ(adapter.lade.ratenMarke, 36004.0);

    core::clock::Advance(2000);
    zl.seen = 400;
    bloecke(10);
    ASSERT_EQ(label3.size(), 2u);
    EXPECT_EQ(adapter.raten.RatenPos, 1);
    EXPECT_EQ(adapter.raten.RatenAnzahl, 1);
    EXPECT_FLOAT_EQ(adapter.raten.Ratenring[1], 150.0f);
    EXPECT_EQ(adapter.raten.Ratenzeiten[1], "10:00:06");
    EXPECT_FLOAT_EQ(adapter.raten.RatenMax, 150.0f);
    EXPECT_EQ(adapter.lade.ratenGesehen, 400);

    // Ten blocks within the same moment add no rate.
    bloecke(10);
    EXPECT_EQ(adapter.raten.RatenAnzahl, 1);
}

TEST_F(HaplRatenTest, MinimisedWindowKeepsCountingButShowsAndMarksNothing)
{
    adapter.Abgelegt = 1;
    adapter.Anforderungen = 1;
    core::clock::Advance(1000);
    bloecke(20);
    EXPECT_TRUE(label3.empty());
    EXPECT_EQ(adapter.lade.ratenMarke, 0.0);
    EXPECT_EQ(adapter.Bloecke, 20);
    EXPECT_EQ(adapter.Nachschub, 20) << "the hand-over still runs";
    adapter.Abgelegt = 2;  // maximised counts as shown
    bloecke(10);
    EXPECT_EQ(label3.size(), 1u);
}

TEST_F(HaplRatenTest, HistoryWrapsAfterThousandEntriesKeepsItsMaximumAndTheChartShowsTheNewest)
{
    hapl::Ratenverlauf r;
    double marke = 0;
    int32_t gesehen = 0, seen = 0;
    double jetzt = 36000;
    hapl::RatenMarke(r, marke, gesehen, jetzt, seen, "10:00:00");
    EXPECT_EQ(r.RatenAnzahl, 0);
    // A peak of 900 per second first, then 1001 marks of 1..1001 per second, one second apart.
    seen += 900, jetzt += 1;
    hapl::RatenMarke(r, marke, gesehen, jetzt, seen, "peak");
    for (int i = 1; i <= 1001; ++i) {
        seen += i, jetzt += 1;
        std::string zeit = "t";
        zeit += std::to_string(i);
        hapl::RatenMarke(r, marke, gesehen, jetzt, seen, zeit);
    }
    EXPECT_EQ(r.RatenAnzahl, 1000);
    EXPECT_EQ(r.RatenPos, 2) << "1002 entries: positions 1..1000, then 1 and 2";
    EXPECT_FLOAT_EQ(r.Ratenring[1], 1000.0f);
    EXPECT_EQ(r.Ratenzeiten[1], "t1000");
    EXPECT_FLOAT_EQ(r.Ratenring[2], 1001.0f);
    EXPECT_FLOAT_EQ(r.Ratenring[3], 2.0f);
    EXPECT_FLOAT_EQ(r.RatenMax, 1001.0f);
    EXPECT_EQ(r.Ratenzeiten[0], "") << "position 0 stays unused";

    // The viewer's chart: the newest rate at the right edge, the oldest kept one at the left.
    hapl::PufferAnsicht ansicht(adapter);
    const auto balken = ansicht.diagramm(r);
    ASSERT_EQ(balken.size(), 1000u);
    EXPECT_EQ(balken.front().x, 1000);
    EXPECT_FLOAT_EQ(balken.front().rate, 1001.0f);
    EXPECT_EQ(balken.back().x, 1);
    EXPECT_FLOAT_EQ(balken.back().rate, 2.0f);

    // A lower rate later leaves the maximum, even after the peak's slot was overwritten.
    hapl::Ratenverlauf p;
    marke = 0, gesehen = 0, seen = 0, jetzt = 100;
    hapl::RatenMarke(p, marke, gesehen, jetzt, seen, "a");
    seen += 5000, jetzt += 2;
    hapl::RatenMarke(p, marke, gesehen, jetzt, seen, "peak");
    for (int i = 0; i < 1000; ++i) {
        seen += 10, jetzt += 1;
        hapl::RatenMarke(p, marke, gesehen, jetzt, seen, "b");
    }
    EXPECT_FLOAT_EQ(p.Ratenring[1], 10.0f);
    EXPECT_FLOAT_EQ(p.RatenMax, 2500.0f);
}

TEST_F(HaplRatenTest, MarkAfterMidnightStartsAFreshCount)
{
    hapl::Ratenverlauf r;
    double marke = 0;
    int32_t gesehen = 1000;
    hapl::RatenMarke(r, marke, gesehen, 86399, 1000, "23:59:59");
    hapl::RatenMarke(r, marke, gesehen, 86399.5, 1010, "23:59:59");
    EXPECT_FLOAT_EQ(r.Ratenring[1], 20.0f);
    // The clock went back to the new day: no rate, and the count starts again there.
    hapl::RatenMarke(r, marke, gesehen, 0.5, 5000, "00:00:00");
    EXPECT_EQ(r.RatenAnzahl, 1);
    hapl::RatenMarke(r, marke, gesehen, 1.5, 5010, "00:00:01");
    EXPECT_FLOAT_EQ(r.Ratenring[2], 10.0f);
    EXPECT_FLOAT_EQ(r.RatenMax, 20.0f);
}

TEST(HaplRatenText, ShareOfDecodingTimeHasOneDecimalAndNoTimeGivesZero)
{
    hapl::BlockZaehler z;
    z.Bloecke = 20, z.Dekodierzeit = 1237, z.vergangen = 10000;
    EXPECT_NE(hapl::BlockStatistikText(z).find(" von: 10000 12.3 Treffer:"), std::string::npos);
    z.vergangen = 0;
    EXPECT_NE(hapl::BlockStatistikText(z).find(" von: 0 0 Treffer:"), std::string::npos);
}

}  // namespace
