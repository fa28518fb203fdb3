// The b.i.s DDE link against a stand-in data server on a private bus: connect, hot-link blocks
// into the buffer library, the watchdog's relinks and the deferred actions.
#include "apps/feedadapter/tests/bis_link_fixture.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/events.h"
#include "core/runtime/runtime_error.h"
#include "platform/dde/dde.h"
#include "platform/winmsg/bus.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace dde = platform::dde;
namespace wm = platform::winmsg;

class BisDdeLinkTest : public haplt::BisLinkTest {
protected:
    std::unique_ptr<dde::Server> server;

    void TearDown() override
    {
        link.reset();
        server.reset();
        BisLinkTest::TearDown();
    }
    // The stand-in for the vendor's data server.
    void serverStarten()
    {
        server = std::make_unique<dde::Server>(*bus, "WBSERVER");
        ASSERT_TRUE(server->available());
        server->addItem("DECODER", "DECODERNO", "4711");
        server->addItem("HAPL", "BLHAPL", "");
    }
    static bool pumpeBis(const std::function<bool()>& bedingung, int ms = 2000)
    {
        const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        for (;;) {
            core::PumpEvents();
            if (bedingung()) return true;
            if (std::chrono::steady_clock::now() > ende) return false;
        }
    }
    static void uhr(int jahr, int monat, int tag, int h, int m, int s)
    {
        core::clock::SetFixed(core::DateSerial(jahr, monat, tag) + core::TimeSerial(h, m, s), 1000000);
    }
    int zaehle(const std::string& zeile) const
    {
        int n = 0;
        for (const auto& z : prot.zeilen()) n += z == zeile ? 1 : 0;
        return n;
    }
    bool hatLink() const { return server && server->adviseCount("HAPL", "BLHAPL") == 1; }
};

TEST_F(BisDdeLinkTest, ConnectReadsDecoderNumberAndHotLinkFeedsTheLibrary)
{
    serverStarten();
    link->command1Click();
    EXPECT_TRUE(hatZeile("LINK initialisieren"));
    EXPECT_TRUE(hatZeile("Decodernummer4711"));
    EXPECT_EQ(link->Label2.linkMode(), dde::LinkMode::None) << "the decoder number is read once";
    EXPECT_EQ(link->BLHapl.linkMode(), dde::LinkMode::Automatic);
    EXPECT_TRUE(hatLink());
    EXPECT_TRUE(link->command4Sichtbar);
    EXPECT_FALSE(link->command1Sichtbar);
    EXPECT_TRUE(link->timer1Aktiv());
    EXPECT_EQ(link->timer1Intervall(), 15000);
    EXPECT_EQ(adapter.KeineDaten, 1);
    EXPECT_TRUE(lib.bloecke.empty()) << "the empty first value is no block";

    // Each change of the server's item is one block; its last two characters are not decoded.
    ASSERT_TRUE(server->setItem("HAPL", "BLHAPL", "0A1B2C3D4E"));
    ASSERT_TRUE(pumpeBis([&] { return lib.bloecke.size() == 1; }));
    EXPECT_EQ(lib.bloecke[0], "0A1B2C3D");
    EXPECT_EQ(adapter.KeineDaten, 0);
    adapter.Anforderungen = 1;  // the main program waits: the block goes on to the hand-over
    ASSERT_TRUE(server->setItem("HAPL", "BLHAPL", "ABC"));
    ASSERT_TRUE(pumpeBis([&] { return lib.bloecke.size() == 2; }));
    EXPECT_EQ(lib.bloecke[1], std::string("AB"));
    EXPECT_EQ(adapter.Nachschub, 1);
    EXPECT_EQ(adapter.Bloecke, 2);
    EXPECT_EQ(link->BLHapl.Caption, "ABC");
}

TEST_F(BisDdeLinkTest, NoServerOnAWeekdayLogsEachFailingStepAndRelinksEveryTick)
{
    uhr(2024, 3, 4, 10, 0, 0);  // Monday
    link->command1Click();
    const std::string kein = core::errorText(282);
    EXPECT_EQ(zaehle("!WBSERVER Lies Decodernummer" + kein), 1);
    EXPECT_EQ(zaehle("Topic WBSERVER|HAPL" + kein), 1);
    EXPECT_TRUE(hatZeile("Decodernummer"));
    EXPECT_TRUE(link->command4Sichtbar) << "a failed link still ends like a made one";
    EXPECT_TRUE(link->timer1Aktiv());

    for (int i = 1; i <= 2; ++i) {
        link->timer1Tick();
        EXPECT_EQ(link->Relinks, i);
        EXPECT_EQ(zaehle("10:00:00NoData - Relink"), i);
        EXPECT_EQ(zaehle("LINK initialisieren"), i + 1);
        EXPECT_EQ(adapter.KeineDaten, 1);
    }
}

TEST_F(BisDdeLinkTest, WatchdogRelinksOnlyOnWeekdaysFromEightToTwentyTwo)
{
    struct Fall {
        int tag, h, m, s;
        bool relink;
    } faelle[] = {
        {5, 10, 0, 0, true},     // Tuesday
        {8, 8, 0, 0, true},      // Friday, first second
        {8, 22, 59, 59, true},   // Friday, last second
        {5, 7, 59, 59, false},
        {5, 23, 0, 0, false},
        {9, 12, 0, 0, false},    // Saturday
        {10, 12, 0, 0, false},   // Sunday
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "day " << f.tag << " " << f.h << ":" << f.m);
        uhr(2024, 3, f.tag, f.h, f.m, f.s);
        prot.leeren();
        const int vorher = link->Relinks;
        adapter.KeineDaten = 1;
        link->timer1Tick();
        EXPECT_EQ(prot.zeilen().empty() ? "" : prot.zeilen().front(), hapl::Zeittext() + "NoData - Relink");
        EXPECT_EQ(link->Relinks - vorher, f.relink ? 1 : 0);
        EXPECT_EQ(hatZeile("LINK initialisieren"), f.relink);
        EXPECT_EQ(adapter.KeineDaten, 1);
    }
}

TEST_F(BisDdeLinkTest, WatchdogRelinksAfterTheServerWentAwayAndCameBack)
{
    serverStarten();
    link->command1Click();
    ASSERT_TRUE(hatLink());

    // A block within the period: no relink.
    ASSERT_TRUE(server->setItem("HAPL", "BLHAPL", "1111"));
    ASSERT_TRUE(pumpeBis([&] { return lib.bloecke.size() == 1; }));
    prot.leeren();
    link->timer1Tick();
    EXPECT_EQ(link->Relinks, 0);
    EXPECT_TRUE(prot.zeilen().empty());

    // The server ends: the link is gone and the next tick's relink fails.
    server.reset();
    ASSERT_TRUE(pumpeBis([&] { return link->BLHapl.linkMode() == dde::LinkMode::None; }));
    link->timer1Tick();
    EXPECT_EQ(link->Relinks, 1);
    EXPECT_EQ(zaehleEnde(core::errorText(282)), 2);

    // Back again: the next tick links, and its new blocks reach the library; the value it
    // held before is not handed on a second time.
    serverStarten();
    server->setItem("HAPL", "BLHAPL", "1111");
    link->timer1Tick();
    EXPECT_EQ(link->Relinks, 2);
    EXPECT_TRUE(hatLink());
    EXPECT_TRUE(hatZeile("Decodernummer4711"));
    ASSERT_TRUE(server->setItem("HAPL", "BLHAPL", "2222"));
    ASSERT_TRUE(pumpeBis([&] { return lib.bloecke.size() == 2; }));
    EXPECT_EQ(lib.bloecke[1], "22");
    EXPECT_EQ(adapter.Bloecke, 2);
}

TEST_F(BisDdeLinkTest, OperatorUnlinkIsUndoneByTheNextWatchdogTick)
{
    uhr(2024, 3, 5, 12, 0, 0);
    serverStarten();
    link->command1Click();
    ASSERT_TRUE(hatLink());
    link->command4Click();
    EXPECT_TRUE(link->command1Sichtbar);
    EXPECT_FALSE(link->command4Sichtbar);
    EXPECT_EQ(link->BLHapl.linkMode(), dde::LinkMode::None);
    ASSERT_TRUE(pumpeBis([&] { return server->adviseCount("HAPL", "BLHAPL") == 0; }));
    EXPECT_TRUE(link->timer1Aktiv()) << "the watchdog stays on";
    link->timer1Tick();
    EXPECT_EQ(link->Relinks, 1);
    EXPECT_TRUE(hatLink());
    EXPECT_TRUE(link->command4Sichtbar);

    // The end of the adapter drops the data link through its hook.
    ASSERT_TRUE(adapter.ddeLinkAus);
    adapter.ddeLinkAus();
    EXPECT_EQ(link->BLHapl.linkMode(), dde::LinkMode::None);
}

TEST_F(BisDdeLinkTest, DeferredActionsConnectAndUnlinkAroundAReinitialisation)
{
    serverStarten();
    adapter.TimerAktion = hapl::kAktionVerbinden;
    adapter.timer2Tick();
    EXPECT_EQ(link->command1Caption, "&DDE-Link anschalten");
    EXPECT_TRUE(hatLink());

    // Reinitialisation by the main program: unlink, feed start, connect, in this order.
    std::vector<std::string> folge;
    adapter.feedStart = [&] {
        folge.push_back(link->BLHapl.linkMode() == dde::LinkMode::None ? "feed ohne Link" : "feed mit Link");
    };
    prot.leeren();
    adapter.nachricht(formats::HaplMeldung::WM_QVRELOAD, 0, 0);
    ASSERT_EQ(folge, std::vector<std::string>{"feed ohne Link"});
    EXPECT_TRUE(hatLink());
    EXPECT_EQ(link->BLHapl.linkMode(), dde::LinkMode::Automatic);
    EXPECT_EQ(zaehle("LINK initialisieren"), 1);

    adapter.TimerAktion = hapl::kAktionTrennen;
    adapter.timer2Tick();
    EXPECT_EQ(link->BLHapl.linkMode(), dde::LinkMode::None);
    EXPECT_TRUE(link->command1Sichtbar);
    adapter.TimerAktion = 7;  // unknown actions do nothing
    adapter.timer2Tick();
    EXPECT_EQ(link->BLHapl.linkMode(), dde::LinkMode::None);
}

TEST_F(BisDdeLinkTest, OtherFeedKindsRerunTheFeedStartWithoutWatchdog)
{
    adapter.Feedart = hapl::kFeedDatenserver;
    int starts = 0;
    adapter.feedStart = [&] {
        ++starts;
        core::raiseError(core::err::DateiNichtGefunden);
    };
    link->command1Click();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(hatZeile(core::errorText(53))) << "an error of the feed start is logged";
    EXPECT_FALSE(hatZeile("LINK initialisieren"));
    EXPECT_FALSE(link->timer1Aktiv());
    EXPECT_TRUE(link->command1Sichtbar);
}

TEST_F(BisDdeLinkTest, CollectorLinkHandsItsLinesToTheIntake)
{
    adapter.Feedart = hapl::kFeedTenfore;
    dde::Server kollektor(*bus, "QVCOLL32");
    kollektor.addItem("SRCV1", "SRI1", "");
    ASSERT_TRUE(adapter.kollektorLink);
    adapter.kollektorLink();
    EXPECT_EQ(kollektor.adviseCount("SRCV1", "SRI1"), 1);
    ASSERT_TRUE(kollektor.setItem("SRCV1", "SRI1", "1#12.5"));
    ASSERT_TRUE(pumpeBis([&] { return adapter.Bloecke == 1; }));
    EXPECT_EQ(adapter.KeineDaten, 0);
    EXPECT_TRUE(lib.bloecke.empty()) << "collector lines are no buffer blocks";

    link->check1Click(true);
    EXPECT_TRUE(link->blhaplSichtbar);
    EXPECT_EQ(link->Sichtbar, 1);
}

}  // namespace
