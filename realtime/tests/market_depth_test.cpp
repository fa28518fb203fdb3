// The depth intake: the depth list from the feed-index tables, the ring per depth number, the
// depth windows' redraws and the day's depth file.
#include "realtime/market_depth.h"

#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "realtime/server_lines.h"

#include <string>
#include <vector>

namespace {

using formats::MTiefeSatz;

// Four securities on three feed entries cover the cases the depth list must tell apart: AAA alone
// on its entry with depth and export, BBB and CCC sharing one, DDD without depth. Tests call
// mt_liste again after changing the option flags, because depth numbers are only given out there.
class MarketDepthTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetIntakeGlobals();
        tix::ResetMarkttiefe();
        tix::ResetServerLines();
        a = NeuesWertpapier("AAA");
        b = NeuesWertpapier("BBB");
        c = NeuesWertpapier("CCC");  // same vendor ticker as BBB
        d = NeuesWertpapier("DDD");
        // Needs the securities to exist already, as their count sets the size, and must come
        // before the entries below are filled.
        tix::DimensioniereFeedIndex(tix::WPAnzahl[1]);
        // Feed 1: AAA; feed 2: BBB and CCC; feed 3: DDD.
        tix::FeedIndexWP[1] = a;
        // The negative sign marks an entry that several securities share; the number itself is the
        // first of them. CCC carries the matching sign in its own alias.
        tix::FeedIndexWP[2] = static_cast<int16_t>(-b);
        tix::FeedIndexWP[3] = d;
        tix::BisAlias[a] = 1;
        tix::BisAlias[b] = 2;
        tix::BisAlias[c] = -2;
        tix::BisAlias[d] = 3;
        tix::WPTabelle[a].Optionen = tix::kOptionMarkttiefe | tix::kOptionMTExport;
        // Only CCC asks for depth on the shared entry; BBB has no flag, so the list must find BBB
        // through the entry.
        tix::WPTabelle[c].Optionen = tix::kOptionMarkttiefe;
        // Runs last because it reads the flags and feed tables set above.
        tix::mt_liste();
    }
    void TearDown() override
    {
        tix::ResetMarkttiefe();
        tix::ResetIntakeGlobals();
        tix::ResetServerLines();
        // Cleared by hand since a failed ASSERT in the DDE test would leave it on for the tests
        // that follow.
        tix::DDEServerAn = 0;
        QuoteFolderTest::TearDown();
    }

    // Hands a depth record of the feed index to the intake as tick_empfang leaves it.
    static void Empfange(int32_t feed, float marke, uint32_t dwData = 1)
    {
        MTiefeSatz m;
        m.Nr = feed;
        m.GeldKurs[0] = marke;
        m.GeldStueck[0] = 1;
        m.Zeit = core::clock::Now();
        const formats::MTiefeBytes bytes = formats::PackMTiefeSatz(m);
        tix::HaplKopie.dwData = dwData;
        tix::HaplKopie.cbData = static_cast<uint32_t>(bytes.size());
        tix::HaplKopie.daten.assign(bytes.begin(), bytes.end());
        tix::mt_empfang();
    }

    std::string DateiVon(int16_t wp, const std::string& ttmmjj) const
    {
        return tix::WPOrdner[wp] + "_" + ttmmjj + ".mti";
    }

    int16_t a = 0, b = 0, c = 0, d = 0;
};

TEST_F(MarketDepthTest, ListGivesSharedFeedEntriesToTheirFirstSecurity)
{
    EXPECT_EQ(tix::MTAnzahl, 2);
    EXPECT_EQ(tix::MTNrVon(a), 1);
    EXPECT_EQ(tix::MTNrVon(b), 2) << "BBB receives the depth of the entry CCC asked for";
    EXPECT_EQ(tix::MTNrVon(c), 0);
    EXPECT_EQ(tix::MTNrVon(d), 0);
    EXPECT_EQ(tix::MTWPNr[1], a);
    EXPECT_EQ(tix::MTWPNr[2], b);

    // Both of the shared entry flagged: still one depth number; tables sized by the flags.
    tix::WPTabelle[b].Optionen = tix::kOptionMarkttiefe;
    tix::mt_liste();
    EXPECT_EQ(tix::MTAnzahl, 2);
    // Three flags (AAA, BBB, CCC) plus the unused index 0 give 4, although only two depth numbers
    // are in use.
    EXPECT_EQ(tix::MTRing.size(), 4u);
    EXPECT_EQ(tix::MTNrVon(b), 2);
    EXPECT_EQ(tix::MTNrVon(c), 0);

    for (int16_t wp : {a, b, c}) tix::WPTabelle[wp].Optionen = 0;
    tix::mt_liste();
    EXPECT_EQ(tix::MTAnzahl, 0);
    for (int16_t wp : {a, b, c, d}) EXPECT_EQ(tix::MTNrVon(wp), 0);
}

TEST_F(MarketDepthTest, RecordsGoIntoTheRingOfTheirDepthNumberAndWrapAfterHundred)
{
    Empfange(2, 1.0f);
    ASSERT_EQ(tix::MTZeiger[2], 1);
    EXPECT_EQ(tix::MTRing[2][1].Nr, b) << "the ring keeps the security number, not the feed index";
    EXPECT_EQ(tix::MTRing[2][1].GeldKurs[0], 1.0f);
    EXPECT_EQ(tix::MTZeiger[1], 0);

    // With record 1 already stored, marks 2 to 100 fill slots 2 to 100, and 101 wraps to slot 1,
    // leaving mark 2 as the oldest.
    for (int i = 2; i <= 101; ++i) Empfange(2, static_cast<float>(i));
    EXPECT_EQ(tix::MTZeiger[2], 1);
    EXPECT_EQ(tix::MTRing[2][1].GeldKurs[0], 101.0f);
    EXPECT_EQ(tix::MTRing[2][2].GeldKurs[0], 2.0f);
    EXPECT_EQ(tix::MTRing[2][100].GeldKurs[0], 100.0f);

    // A rebuild empties the rings.
    tix::mt_liste();
    EXPECT_EQ(tix::MTZeiger[2], 0);
    EXPECT_EQ(tix::MTRing[2][1], MTiefeSatz{});
}

// AAA has a ring, a window and the export flag, so a block wrongly taken as depth would show up in
// one of the three checks.
TEST_F(MarketDepthTest, OtherBlockKindsOnlyStampTheEnd)
{
    core::clock::Advance(250);
    tix::LetztesTickEnde = 0;
    int gezeigt = 0;
    tix::mt_hooks::zeig = [&](int16_t) { ++gezeigt; };
    tix::MTFensterAnzahl = 1;
    tix::MTFensterNr[1] = 1;
    Empfange(1, 5.0f, 0);
    EXPECT_EQ(tix::MTZeiger[1], 0);
    EXPECT_EQ(gezeigt, 0);
    EXPECT_FALSE(core::fs::Exists(DateiVon(a, "050324")));
    EXPECT_EQ(tix::LetztesTickEnde, core::clock::TickCount());
}

TEST_F(MarketDepthTest, WindowsShowingTheDepthNumberRedrawInSlotOrder)
{
    std::vector<int16_t> gezeigt;
    tix::mt_hooks::zeig = [&](int16_t w) { gezeigt.push_back(w); };
    tix::MTFensterAnzahl = 3;
    tix::MTFensterNr = {0, 2, 1, 2, 2, 0};  // slot 4 lies beyond the slots used
    Empfange(2, 1.0f);
    // Slots 1 and 3 show depth number 2; slot 2 shows number 1.
    EXPECT_EQ(gezeigt, (std::vector<int16_t>{1, 3}));
}

TEST_F(MarketDepthTest, DdeLineAlsoForSecuritiesWithoutDepthNumber)
{
    std::vector<std::string> zeilen;
    tix::server_hooks::DDEKURSMT = [&](const std::string& z) { zeilen.push_back(z); };
    tix::DDETickerArt = 1;
    tix::DDEServerAn = 1;
    Empfange(3, 7.5f);
    ASSERT_EQ(zeilen.size(), 1u);
    // rfind from position 0 tests only the start of the line, so the remaining fields are left
    // open.
    EXPECT_EQ(zeilen[0].rfind("DDD; 0; 0; 7.5; 1;", 0), 0u) << zeilen[0];
    EXPECT_EQ(tix::MTZeiger[1] + tix::MTZeiger[2], 0) << "nothing is stored";

    tix::DDEServerAn = 0;
    Empfange(1, 7.5f);
    EXPECT_EQ(zeilen.size(), 1u);
}

TEST_F(MarketDepthTest, ExportFlagWritesTheDayFileAndContinuesAnExistingOne)
{
    // An earlier run of the day left two records.
    const std::string datei = DateiVon(a, "050324");
    {
        core::RecordFile f(datei, formats::kMTiefeSatzGroesse);
        MTiefeSatz alt;
        alt.Nr = 77;
        f.write(2, formats::PackMTiefeSatz(alt));
    }
    Empfange(1, 11.0f);
    // The date changes between the two records, yet the second must still go into the file of the
    // first day.
    core::clock::SetFixed(vxtest::ProgramFolderTest::kNow + 0.6, 2000000);  // past midnight
    Empfange(1, 12.0f);
    Empfange(2, 13.0f);  // BBB has no export flag
    EXPECT_EQ(tix::WPTabelle[a].MtDateiname, datei);
    EXPECT_FALSE(core::fs::Exists(DateiVon(a, "060324")));
    core::RecordFile f(datei, formats::kMTiefeSatzGroesse, core::RecordFile::Mode::Read);
    ASSERT_EQ(f.count(), 4);
    const MTiefeSatz r3 = formats::UnpackMTiefeSatz(f.read(3));
    const MTiefeSatz r4 = formats::UnpackMTiefeSatz(f.read(4));
    EXPECT_EQ(r3.Nr, a);
    EXPECT_EQ(r3.GeldKurs[0], 11.0f);
    EXPECT_EQ(r4.GeldKurs[0], 12.0f);
    // The earlier run's record must survive the appending.
    EXPECT_EQ(formats::UnpackMTiefeSatz(f.read(2)).Nr, 77);
    EXPECT_FALSE(core::fs::Exists(DateiVon(b, "050324")));
}

TEST_F(MarketDepthTest, FeedIndexOutsideTheTableEndsTheHandling)
{
    core::clock::Advance(10);
    tix::LetztesTickEnde = 0;
    EXPECT_THROW(Empfange(5000, 1.0f), core::RuntimeError);
    // The end is stamped even though the exception leaves the intake, and neither ring has moved.
    EXPECT_EQ(tix::LetztesTickEnde, core::clock::TickCount());
    EXPECT_EQ(tix::MTZeiger[1] + tix::MTZeiger[2], 0);
}

}  // namespace
