// Start-up and shut-down of the adapter: command-line words, captions, the search for the main
// program's window, the acknowledgement, and the three ways to end.
#include "apps/feedadapter/tests/hapl_test_helfer.h"

namespace haplt {
namespace {

namespace hm = formats::HaplMeldung;

TEST(HaplKommandozeile, FeedWordsLastMatchWins)
{
    struct Fall {
        const char* zeile;
        int16_t feedart, mitPuffer, demo;
        bool sofort, xx;
    };
    const Fall faelle[] = {
        {"", 0, -1, 0, true, false},
        {"BIS2", 0, -1, 0, true, false},
        {"bis2", 0, -1, 0, false, false},  // words any case, the whole line case-sensitive
        {"BIS", 0, 0, 0, false, false},
        {"TENFORE", 1, -1, 0, false, false},
        {"TENFORE BIS", 0, 0, 0, false, false},
        {"LORBANE", 3, -1, 0, false, false},
        {"ombrix", 3, -1, 0, false, false},
        {"KZRW", 3, -1, 0, false, false},
        {"LORBANE DEMO", 0, -1, 1, false, false},
        {"DEMO 25", 0, -1, 1, false, false},
        {"BTRANS", 4, -1, 0, false, false},
        {"SATQUOTE", 2, -1, 0, false, false},
        {"BIS XX", 0, 0, 0, false, true},
        {"BIS xx", 0, 0, 0, false, false},
    };
    for (const Fall& f : faelle) {
        const hapl::Startwahl w = hapl::WerteKommandozeileAus(f.zeile);
        EXPECT_EQ(w.feedart, f.feedart) << f.zeile;
        EXPECT_EQ(w.mitPuffer, f.mitPuffer) << f.zeile;
        EXPECT_EQ(w.demoStart, f.demo) << f.zeile;
        EXPECT_EQ(w.sofortVerbinden, f.sofort) << f.zeile;
        EXPECT_EQ(w.xx, f.xx) << f.zeile;
    }
}

class StartTest : public AdapterTest {
protected:
    std::vector<std::string> ablauf;
    void SetUp() override
    {
        AdapterTest::SetUp();
        adapter.hook_aus();
        adapter.HauptHandle = 0;
        adapter.feedStart = [&] { ablauf.push_back("feed"); };
        adapter.timer2Starten = [&] { ablauf.push_back("timer2"); };
        adapter.demoStarten = [&] { ablauf.push_back("demo"); };
        adapter.programmEnde = [&] { ablauf.push_back("ende"); };
    }
    void lade(const std::string& zeile) { adapter.formLoad(zeile, "qvhapl32", "05.03.2024 09:00:00", 42); }
};

TEST_F(StartTest, FindsTheMainProgramHooksInAndAcknowledges)
{
    lade("BIS2");
    EXPECT_EQ(prot.zeilen(), (std::vector<std::string>{"10:00:00Handle QVH: 42", "10:00:00Handle QVC: 77",
                                                        "H O O K"}));
    EXPECT_EQ(adapter.HauptHandle, 77u);
    EXPECT_EQ(adapter.Eingehakt, 1);
    ASSERT_EQ(weg.posts.size(), 1u);
    EXPECT_EQ(weg.posts[0].an, 77u);
    EXPECT_EQ(weg.posts[0].msg, 1296u);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"feed", "timer2"}));
    EXPECT_EQ(adapter.TimerAktion, hapl::kAktionVerbinden);
    EXPECT_EQ(adapter.label4, "qvhapl32 Version 1.0 Rev.:0 Datum:05.03.2024 09:00:00 DLL: 5.22");
    EXPECT_EQ(adapter.frameBisCaption, "b.i.s -1");
    EXPECT_EQ(adapter.frame2Caption, "DDE-Link b.i.s");
    EXPECT_TRUE(adapter.frameBisSichtbar);
    EXPECT_EQ(adapter.Abgelegt, 1);
}

TEST_F(StartTest, WithoutTheMainProgramSearchesTwelveTimesAndSendsNoAcknowledgement)
{
    weg.fenster.clear();
    lade("LORBANE");
    EXPECT_EQ(weg.suchen, 12);
    EXPECT_EQ(zaehleEnde("Handle QVC: 0"), 12);
    EXPECT_TRUE(weg.posts.empty());
    EXPECT_EQ(adapter.Eingehakt, 1);  // the adapter stays up
    EXPECT_EQ(adapter.frame2Caption, "Link KZRW");
    EXPECT_TRUE(adapter.frameSatQuoteSichtbar);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"feed"}));
}

TEST_F(StartTest, BisWordAloneAndXxWindow)
{
    lade("BIS XX");
    EXPECT_EQ(adapter.MitPuffer, 0);
    EXPECT_EQ(adapter.frameBisCaption, "b.i.s  0");
    EXPECT_EQ(adapter.Abgelegt, 0);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"feed"}));  // no automatic connect
}

TEST_F(StartTest, DemoServerRunsWithDemoWordOrDemoFile)
{
    lade("DEMO 5");
    EXPECT_EQ(ablauf.front(), "demo");
    ablauf.clear();
    writeFile("qvdemo.dem", "");
    hapl::Adapter zweiter(weg, prot);
    zweiter.demoStarten = [&] { ablauf.push_back("demo"); };
    zweiter.formLoad("BIS2", "qvhapl32", "", 43);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"demo"}));
}

TEST_F(StartTest, MissingLibraryIsLoggedAndTheStartGoesOn)
{
    adapter.bibliothek = nullptr;
    lade("TENFORE");
    ASSERT_FALSE(prot.zeilen().empty());
    EXPECT_EQ(prot.zeilen()[0].rfind("!Formload", 0), 0u) << prot.zeilen()[0];
    EXPECT_EQ(adapter.frame2Caption, "DDE-Link Tenfore");
    EXPECT_EQ(adapter.Eingehakt, 1);
}

TEST_F(StartTest, ButtonEndTellsTheCollectorButNotTheMainProgram)
{
    bool datenEntladen = false;
    adapter.datenEntladen = [&] { datenEntladen = true; };
    lade("LORBANE");
    weg.posts.clear();
    adapter.KollektorHandle = 31;
    adapter.beendenKnopf();
    EXPECT_TRUE(datenEntladen);
    EXPECT_EQ(adapter.AdapterEndet, 1);
    EXPECT_EQ(prot.zeilen().back(), "10:00:00qvcoll32 exit");
    ASSERT_EQ(weg.posts.size(), 1u);
    EXPECT_EQ(weg.posts[0].msg, 1313u);
    EXPECT_EQ(weg.posts[0].wParam, 42);
    EXPECT_EQ(ablauf.back(), "ende");
}

TEST_F(StartTest, WindowClosedBySystemTellsTheMainProgram)
{
    bool demoLief = true;
    adapter.demoEntladen = [&] { return demoLief; };
    lade("BIS2");
    weg.posts.clear();
    adapter.beendenUnload();
    ASSERT_EQ(weg.posts.size(), 2u);
    EXPECT_EQ(weg.posts[0].an, 77u);
    EXPECT_EQ(weg.posts[0].msg, 1284u);
    EXPECT_EQ(weg.posts[1].msg, 1313u);
    EXPECT_EQ(prot.zeilen().back(), "10:00:00unload demo");
    EXPECT_EQ(adapter.Eingehakt, 0);
    EXPECT_EQ(ablauf.back(), "ende");
}

}  // namespace
}  // namespace haplt
