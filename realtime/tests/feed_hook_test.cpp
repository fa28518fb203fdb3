// The hook on the main window: the feed adapter's messages and blocks reach haupt_wndproc on
// the bus and go on to the main window's own handler; the "XX" mode lets only its list through.
#include "realtime/tests/feed_bus_fixture.h"

#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "data/securities/wp_satz.h"
#include "formats/puffer_satz.h"
#include "data/quotes/quote_row.h"

#include <algorithm>

namespace {

using feedtest::Aufzeichner;
using feedtest::hm::WM_COPYDATA;
namespace hm = formats::HaplMeldung;

// Sends messages and blocks from a recorder window in the adapter's place to the main window and
// checks both ends: the globals and log lines the hook leaves, and what the recorder haupt gets
// behind it. SetUp only adds the adapter's window to the base class's bus, so a test that needs
// the hook sets it itself. Sende returns with the answer, so its effects can be checked on the
// next line, while a request the hook posts back to the adapter arrives only after Pumpe.
class FeedHookTest : public feedtest::FeedBusTest {
protected:
    Aufzeichner adapter;
    feedtest::wm::Handle adapterHandle = 0;
    void SetUp() override
    {
        FeedBusTest::SetUp();
        // The bus keeps working with this recorder until the base TearDown unregisters the window,
        // which Fenster has noted for it; that happens before the member is destroyed.
        adapterHandle = Fenster(hm::kAdapterCaption, &adapter, "qvhapl32");
    }
    int32_t Sende(uint32_t msg, int32_t w = 0, int32_t l = 0)
    {
        return bus->send(hauptHandle, adapterHandle, msg, w, l, 5000).result;
    }
};

TEST_F(FeedHookTest, AdapterMessagesSetTheStateAndReachTheMainWindowsHandler)
{
    tix::hook_setzen();
    EXPECT_EQ(tix::Gehookt, -1);
    // The recorder answers 0 unless told otherwise, so a 7 coming back can only be the answer of
    // the handler behind the hook.
    haupt.antwort = 7;

    EXPECT_EQ(Sende(hm::WM_QVHAPL_QUITTUNG), 7);  // the result is the main window's own
    EXPECT_EQ(tix::GL_QVHAPLQUIT, 1);              // also with no start waiting for it
    EXPECT_TRUE(HatZeile("HAPL quittiert"));

    // The clock stands still between pumps. Moving it on a minute first keeps the heartbeat's
    // stamp from matching the time at which the test began.
    core::clock::Advance(60000);
    Sende(hm::WM_QVHEARTBEAT);
    EXPECT_DOUBLE_EQ(tix::LetzteKursZeit, core::clock::Now());

    // The window is entered by hand so that the 0 afterwards shows that the end message cleared
    // it.
    tix::HaplFenster = adapterHandle;
    Sende(hm::WM_QVHAPL_ENDE);
    EXPECT_EQ(tix::HaplFenster, 0u);

    Sende(hm::WM_QVTEST);
    EXPECT_TRUE(HatZeile("WM_QVTEST"));
    // Acknowledgement, heartbeat, end and test, in sending order: the hook acts on a message and
    // still passes it on exactly once.
    ASSERT_EQ(haupt.nummern(), (std::vector<uint32_t>{1296, 1297, 1284, 1285}));

    // Unhooked, the main window's handler gets the messages alone.
    tix::hook_loesen();
    EXPECT_EQ(tix::Gehookt, 0);
    // The acknowledgement above left a 1 here; without the reset the next check could not tell
    // whether the hook was still at work.
    tix::GL_QVHAPLQUIT = 0;
    Sende(hm::WM_QVHAPL_QUITTUNG);
    EXPECT_EQ(tix::GL_QVHAPLQUIT, 0);
    EXPECT_EQ(haupt.nachrichten.size(), 5u);
}

TEST_F(FeedHookTest, SettingTwiceKeepsTheFirstHandlerAndUnhookingWithoutHookChangesNothing)
{
    tix::hook_loesen();
    EXPECT_EQ(tix::Gehookt, 0);
    tix::hook_setzen();
    tix::hook_setzen();
    Sende(hm::WM_QVTEST);
    // Once to the hook, once to the main window: no loop through the hook itself.
    EXPECT_EQ(haupt.nachrichten.size(), 1u);
    // One call undoes both sets: the acknowledgement that follows leaves the flag at 0 and reaches
    // the recorder directly, as its second message.
    tix::hook_loesen();
    tix::GL_QVHAPLQUIT = 0;
    Sende(hm::WM_QVHAPL_QUITTUNG);
    EXPECT_EQ(tix::GL_QVHAPLQUIT, 0);
    EXPECT_EQ(haupt.nachrichten.size(), 2u);
}

TEST_F(FeedHookTest, XXModeLetsItsListThroughAndLeavesGehooktFalse)
{
    struct Fall {
        std::string zeile;
        bool xx;
    };
    // The two letters count anywhere in the command line but only as capitals: "ABCXXDEF" and "XX"
    // switch the mode on, "xx DEMO" does not.
    for (const Fall& f : {Fall{"ABCXXDEF", true}, Fall{"XX", true}, Fall{"xx DEMO", false}}) {
        SCOPED_TRACE(f.zeile);
        tix::Kommandozeile = f.zeile;
        // The recorder serves all three passes, so the messages of the pass before must go first.
        haupt.nachrichten.clear();
        tix::hook_setzen();
        // Gehookt stays 0 in this mode although the hook is in place and handles the
        // acknowledgement below, so a 0 does not prove that the window is unhooked.
        EXPECT_EQ(tix::Gehookt, f.xx ? 0 : -1);
        tix::GL_QVHAPLQUIT = 0;
        Sende(hm::WM_QVHAPL_QUITTUNG);
        EXPECT_EQ(tix::GL_QVHAPLQUIT, 1);
        // A message outside the list still reaches the main window's handler.
        Sende(1300);
        EXPECT_EQ(haupt.nummern(), (std::vector<uint32_t>{1296, 1300}));
        // Unhooking has to work in this mode too, where Gehookt was 0 all along; the
        // acknowledgement sent next shows that the hook is really gone.
        tix::hook_loesen();
        EXPECT_EQ(tix::Gehookt, 0);
        tix::GL_QVHAPLQUIT = 0;
        Sende(hm::WM_QVHAPL_QUITTUNG);
        EXPECT_EQ(tix::GL_QVHAPLQUIT, 0);
    }
}

TEST_F(FeedHookTest, LookWindowprocLogsEveryMessage)
{
    tix::LookWindowproc = 1;
    // haupt_wndproc is called directly here, since no hook is set in this test.
    tix::haupt_wndproc(hauptHandle, WM_COPYDATA, 0, 9);
    tix::haupt_wndproc(hauptHandle, 1300, -4, 12);
    EXPECT_TRUE(HatZeile("MSG= 74 0 9"));
    // A number of zero or more brings a leading blank and a negative one its minus sign in that
    // place, so 1300, -4 and 12 join to " 1300-4 12".
    EXPECT_TRUE(HatZeile("MSG= 1300-4 12"));
}

TEST_F(FeedHookTest, WakeupAsksTheAdapterAndLogsThePost)
{
    tix::hook_setzen();
    Sende(hm::WM_QVWAKEUP);
    EXPECT_TRUE(HatZeile("WM_QVWAKEUP->REQUEST 0"));  // no adapter known yet
    tix::HaplFenster = adapterHandle;
    Sende(hm::WM_QVWAKEUP);
    EXPECT_TRUE(HatZeile("WM_QVWAKEUP->REQUEST 1"));
    EXPECT_TRUE(HatZeile(core::Str(int32_t(adapterHandle))));
    EXPECT_TRUE(HatZeile(" 0"));
    // The request is posted, not sent, so it needs pumped events to arrive. Only one comes, as the
    // first wake-up had no window to post to.
    Pumpe();
    EXPECT_EQ(adapter.nummern(), (std::vector<uint32_t>{hm::WM_QVREQUEST}));
}

TEST_F(FeedHookTest, RemoteCommandsActOnlyWhileTheOrderModuleIsOpen)
{
    tix::hook_setzen();
    std::vector<std::string> aktionen;
    tix::feed_hooks::TraderDisconnect = [&] { aktionen.push_back("disconnect"); };
    tix::feed_hooks::TraderConnect = [&] { aktionen.push_back("connect"); };
    tix::feed_hooks::TraderQvtrans = [&] { aktionen.push_back("qvtrans"); };
    for (uint32_t m : {1292u, 1293u, 1294u}) Sende(m);
    // While the module is closed the commands are still logged, but none of the three callbacks
    // runs.
    EXPECT_TRUE(aktionen.empty());
    EXPECT_TRUE(HatZeile("empf Remote-Befehl Kelvaron Reco"));
    EXPECT_TRUE(HatZeile("empf Remote-Befehl Kelvaron Qvtrans"));
    tix::OrderModulGeoeffnet = 1;
    for (uint32_t m : {1292u, 1293u, 1294u}) Sende(m);
    EXPECT_EQ(aktionen, (std::vector<std::string>{"disconnect", "connect", "qvtrans"}));
}

TEST_F(FeedHookTest, QuoteBlocksGoToTheIntakeAndOtherKindsChangeNothing)
{
    const int16_t s = NeuesWertpapier("BASF");
    tix::WPTabelle[s].BisTicker = "BAS.ETR";
    tix::Datenquelle = 0;
    tix::schreib_tickerlisten();
    // Writing the ticker lists is what gives the security its feed index, so it has to come before
    // a quote block can find row s.
    ASSERT_EQ(tix::FeedIndexWP[1], s);
    tix::hook_setzen();

    formats::PufferSatz p;
    p.Letzter = 123.5f;
    p.Volumen = 100;
    p.Tradevolumen = 100;
    p.AenderungA = formats::kAenderungHandel;
    const auto bytes = formats::PackPufferSatz(p);
    const std::string block(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    // Kind 8 and unknown kinds: no state of the main program changes, the block goes on.
    EXPECT_TRUE(bus->sendCopyData(hauptHandle, adapterHandle, hm::KopieDurchreichen, 65537, block, 5000).ok);
    EXPECT_TRUE(bus->sendCopyData(hauptHandle, adapterHandle, 3, 65537, block, 5000).ok);
    // The two blocks above reached the main window's handler but left the kept copy, the message
    // counter and the quote row at their starting values.
    EXPECT_EQ(tix::HaplKopie.cbData, 0u);
    EXPECT_EQ(tix::HaplNachrichten, 0);
    EXPECT_EQ(tix::KurszeilenTabelle[s].Last, 0.0f);
    EXPECT_EQ(haupt.kopien.size(), 2u);

    EXPECT_TRUE(bus->sendCopyData(hauptHandle, adapterHandle, hm::KopieKurse, 65537, block, 5000).ok);
    EXPECT_EQ(tix::HaplKopie.dwData, 65537u);
    EXPECT_EQ(tix::HaplKopie.cbData, 48u);
    EXPECT_EQ(tix::HaplNachrichten, 1);
    // 123.5 has an exact float value, so it can be compared for equality after packing and
    // unpacking.
    EXPECT_EQ(tix::KurszeilenTabelle[s].Last, 123.5f);
    EXPECT_EQ(haupt.kopien.size(), 3u);
}

TEST_F(FeedHookTest, MessagesAndCommandsOfTheDataServerArriveThroughTheHook)
{
    tix::hook_setzen();
    std::vector<std::string> liste, label, befehle;
    bool gezeigt = false;
    // The callback returns no widget; the text must be listed and kept all the same.
    tix::feed_hooks::Messages1Zeigen = [&]() -> QWidget* {
        gezeigt = true;
        return nullptr;
    };
    tix::feed_hooks::Messages1AddMessage = [&](const std::string& t, const std::string&, int16_t) { liste.push_back(t); };
    tix::feed_hooks::Messages1Label4 = [&](const std::string& t) { label.push_back(t); };
    tix::feed_hooks::AlarmKlang = [&](int16_t, int16_t k) { befehle.push_back("beep" + std::to_string(k)); };
    // The literal is split because a hex escape takes every hex digit that follows: unsplit, the
    // "A" of "Aserver" would become part of the escape. The X after the second mark is no hex
    // digit and needs no split.
    const std::string nachricht = "\xA7" "Aserver\xA7XHallo";
    EXPECT_TRUE(bus->sendCopyData(hauptHandle, adapterHandle, hm::KopieNachricht, 0, nachricht + '\0', 5000).ok);
    EXPECT_TRUE(gezeigt);
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0], "\u00A7Aserver\u00A7XHallo");
    EXPECT_EQ(tix::LetzteMeldung, "Message von server:\r\nHallo");
    EXPECT_EQ(bus->sendCopyData(hauptHandle, adapterHandle, hm::KopieFernbefehl, 0, "BEEP3", 5000).ok, true);
    EXPECT_EQ(befehle, (std::vector<std::string>{"beep3"}));
}

}  // namespace
