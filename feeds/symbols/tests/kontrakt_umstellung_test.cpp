// The contract roll: the month rule per feed, the list of equal tickers, the refusals and the
// roll of the ticked securities only, with the field width of the feed.
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/symbols/kontrakt_umstellung.h"
#include "feeds/testing/modal_closer.h"

namespace {

class KontraktTest : public vxtest::QuoteFolderTest {
protected:
    std::vector<std::string> meldungen, hinweise;
    feedtest::ModalSchliesser schliesser;
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        // AbrufInit and Datenquelle are global, so the fixture sets the first before each test and
        // puts the second back to 0 afterwards.
        tix::AbrufInit = 0;
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    }
    void TearDown() override
    {
        tix::SetHinweisHook(nullptr);
        tix::Datenquelle = 0;
        QuoteFolderTest::TearDown();
    }
    // Tests set Datenquelle before they make a form, and they take a new form for each feed.
    std::unique_ptr<tix::KontraktUmstellungLogik> Form()
    {
        auto f = std::make_unique<tix::KontraktUmstellungLogik>();
        f->Meldung = [this](const std::string& t) { meldungen.push_back(t); };
        return f;
    }
    static tix::WPSatz& W(int16_t wp) { return tix::WPTabelle[static_cast<size_t>(wp)]; }
};

TEST_F(KontraktTest, MonthRuleAndProposalPerFeed)
{
    struct Fall {
        const char *alt, *neu;
    };
    // The last two characters are the month. 03, 06, 09 and 12 move on by a quarter, with 12 going
    // round to 03; a month such as 07 and texts too short for a month come back unchanged.
    for (const Fall f : {Fall{"FDAX  12", "FDAX  03"}, Fall{"FGBL09", "FGBL12"}, Fall{"X03", "X06"},
                         Fall{"Y06", "Y09"}, Fall{"ES07", "ES07"}, Fall{"A", "A"}, Fall{"", ""}})
        EXPECT_EQ(tix::NaechsterKontrakt(f.alt), f.neu) << f.alt;

    const int16_t a = NeuesWertpapier("A");
    W(a).BisTicker = "FDAX 12   ";
    W(a).TenforeTicker = "FDX";
    W(a).LorbaneTicker = "FDAX07";
    struct Feed {
        int16_t dq;
        const char *alt, *vorschlag;
    };
    // Feed 0 works on BisTicker, 1 on TenforeTicker and 4 on LorbaneTicker. 12 is proposed as 03,
    // the Tenfore symbol gets no proposal, and FDAX07 has no quarter month and so proposes itself.
    for (const Feed f : {Feed{0, "FDAX 12", "FDAX 03"}, Feed{1, "FDX", ""}, Feed{2, "", ""}, Feed{4, "FDAX07", "FDAX07"}}) {
        tix::Datenquelle = f.dq;
        auto k = Form();
        // A leftover text, so that an empty proposal proves the field was cleared and not merely
        // left alone.
        k->NeuerTicker = "vorher";
        k->Gewaehlt(0);
        EXPECT_EQ(k->AlterTicker, f.alt) << f.dq;
        EXPECT_EQ(k->NeuerTicker, f.vorschlag) << f.dq;
    }
    // Unchanged proposal and empty proposal are refused with their messages.
    tix::Datenquelle = 4;
    auto k = Form();
    // FDAX07 proposes itself, so rolling without an edit would change nothing and has to be
    // refused.
    k->Gewaehlt(0);
    EXPECT_FALSE(k->Umstellen());
    tix::Datenquelle = 1;
    auto t = Form();
    t->Gewaehlt(0);
    EXPECT_FALSE(t->Umstellen());
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0], "Altes und neues Symbol sind gleich. Bitte sinnvollen Wert für das neue Abrufsymbol eintragen !");
    EXPECT_EQ(meldungen[1], "Bitte sinnvollen Wert für das neue Abrufsymbol eintragen !");
    EXPECT_EQ(W(a).LorbaneTicker, "FDAX07");
}

TEST_F(KontraktTest, OnlyTickedSecuritiesWithTheSameTickerAreRolled)
{
    tix::Datenquelle = 0;
    for (const char* n : {"A", "B", "C", "D"}) NeuesWertpapier(n);
    W(1).BisTicker = W(2).BisTicker = W(4).BisTicker = "FGBL 09";
    // Differs from the others in letter case alone and must neither be listed with them nor be
    // rolled.
    W(3).BisTicker = "fgbl 09";
    auto k = Form();
    ASSERT_EQ(k->Liste1.size(), 4u);
    k->Gewaehlt(1);
    ASSERT_EQ(k->Liste2.size(), 3u) << "letter case counts";
    EXPECT_EQ(k->Knopftext, " 3 ausgewählte Instrumente umstellen!");
    EXPECT_EQ(k->NeuerTicker, "FGBL 12");
    k->Liste2[1].angehakt = false;  // security 2
    // Has to follow a change of the ticks, as it brings the number in the button text up to date:
    // three ticked less one gives 2.
    k->HakenGeaendert();
    EXPECT_EQ(k->Knopftext, " 2 ausgewählte Instrumente umstellen!");
    EXPECT_TRUE(k->Umstellen());
    EXPECT_EQ(W(1).BisTicker, "FGBL 12");
    EXPECT_EQ(W(2).BisTicker, "FGBL 09");
    EXPECT_EQ(W(4).BisTicker, "FGBL 12");
    EXPECT_EQ(W(3).BisTicker, "fgbl 09");
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back(), "Es wurden  2 Instrumente umgestellt!");

    // Nothing ticked: the notice, nothing written.
    auto leer = Form();
    leer->Gewaehlt(0);
    for (auto& e : leer->Liste2) e.angehakt = false;
    // Neither empty nor equal to the old ticker, so the two other refusals are ruled out and the
    // missing ticks alone stop the roll.
    leer->NeuerTicker = "NEU";
    EXPECT_FALSE(leer->Umstellen());
    EXPECT_EQ(hinweise.back(), "Bitte die gewünschten Instrumente anhaken !");

    // A Tenfore symbol is cut to its eight characters.
    tix::Datenquelle = 1;
    auto t = Form();
    t->Gewaehlt(2);
    // Ten characters, of which the field takes the first eight.
    t->NeuerTicker = "ABCDEFGHIJ";
    EXPECT_TRUE(t->Umstellen());
    EXPECT_EQ(W(3).TenforeTicker, "ABCDEFGH");

    // No feed: every security matches, none gets a ticker, all are counted.
    tix::Datenquelle = 3;
    // The form is made under a feed that has no ticker field, so the old ticker is empty for all
    // four securities.
    auto ohne = Form();
    ohne->Gewaehlt(0);
    EXPECT_EQ(ohne->Liste2.size(), 4u);
    EXPECT_EQ(ohne->AlterTicker, "");
    ohne->NeuerTicker = "X";
    EXPECT_TRUE(ohne->Umstellen());
    EXPECT_EQ(hinweise.back(), "Es wurden  4 Instrumente umgestellt!");
}

}  // namespace
