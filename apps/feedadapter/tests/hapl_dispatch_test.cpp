// The adapter's window procedure: private messages, copy-data kinds and their sizes, reload.
#include "apps/feedadapter/tests/hapl_test_helfer.h"

#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"

#include <cstring>

namespace haplt {
namespace {

namespace hm = formats::HaplMeldung;

// Feeds `nachricht` and `kopierdaten` directly, without a real window, and reads the outcome from
// the adapter's tables, the log in `prot` and the copies and posts recorded in `weg`. The tables
// are set up for five securities, so 1 to 5 are the valid numbers. The feed kind starts as the
// data server; tests about decoded b.i.s blocks switch it themselves.
class DispatchTest : public AdapterTest {
protected:
    void SetUp() override
    {
        AdapterTest::SetUp();
        adapter.Feedart = hapl::kFeedDatenserver;
        adapter.dimensioniere(5);
        adapter.Itemanzahl = 5;
    }
    // Puts the number into the first four bytes and leaves the rest zero. A payload shorter than
    // four bytes gets no number, so the copy cannot write past the end of the string.
    static std::string mitNr(std::size_t groesse, int32_t s)
    {
        std::string b(groesse, '\0');
        if (groesse >= 4) std::memcpy(b.data(), &s, 4);
        return b;
    }
};

TEST_F(DispatchTest, PayloadOfTheWrongSizeIsDroppedWithALogLine)
{
    // Market depth has to be on here: with it off, `TiefeAktiv` stays 0 even for a payload of the
    // right size, and the check after the loop would prove nothing.
    adapter.MitMarkttiefe = 1;
    struct Fall {
        int32_t wParam;
        std::size_t groesse;
    };
    // The sizes lie directly beside the accepted ones: 172 for depth, 12 for high/low, 257 as the
    // largest block. High/low is also tried with 20 bytes, the length of the stored record once
    // the 8-byte time follows the 12 received bytes.
    const Fall faelle[] = {{hm::KopieItem, 39}, {hm::KopieItem, 41}, {hm::KopieTiefe, 171}, {hm::KopieTiefe, 173},
                           {hm::KopieHiLo, 11},  {hm::KopieHiLo, 20},  {hm::KopieBlock, 0},   {hm::KopieBlock, 258}};
    for (const Fall& f : faelle) {
        prot.leeren();
        // Security 2 is valid, so the size alone can be the reason for the refusal.
        adapter.kopierdaten(f.wParam, 0, mitNr(f.groesse, 2));
        ASSERT_EQ(prot.zeilen().size(), 1u) << f.wParam << "/" << f.groesse;
        EXPECT_EQ(prot.zeilen()[0], "F:WM_COPYDATA" + core::Str(f.wParam) + " Länge" + core::Str(int32_t(f.groesse)));
    }
    EXPECT_EQ(adapter.TiefeAktiv, 0);
    EXPECT_EQ(adapter.HiLoAktiv, 0);
    EXPECT_EQ(adapter.Warteanzahl[2], 0);
    // Refused blocks are not counted either, so the block of 257 bytes below brings the count to
    // exactly 1.
    EXPECT_EQ(adapter.Bloecke, 0);
    // The largest block that fits still goes through.
    adapter.kopierdaten(hm::KopieBlock, 0, std::string(257, 'A'));
    EXPECT_EQ(adapter.Bloecke, 1);
}

TEST_F(DispatchTest, SecurityNumberOutsideTheTablesIsDroppedWithALogLine)
{
    adapter.MitMarkttiefe = 1;
    // 0 and 6 are the neighbours of the valid range 1 to 5; -1 and 100000 lie far outside it.
    for (int32_t s : {0, 6, -1, 100000}) {
        prot.leeren();
        // 172 and 12 are the right sizes, so both payloads pass the size check and fail on the
        // number.
        adapter.kopierdaten(hm::KopieTiefe, 0, mitNr(172, s));
        EXPECT_EQ(prot.zeilen().back(), "F:mt_speichern Nr" + core::Str(s));
        adapter.kopierdaten(hm::KopieHiLo, 0, mitNr(12, s));
        EXPECT_EQ(prot.zeilen().back(), "F:hilo_speichern Nr" + core::Str(s));
    }
    for (auto g : adapter.TiefeGeaendert) EXPECT_EQ(g, 0);
    for (auto g : adapter.HiLoGeaendert) EXPECT_EQ(g, 0);
}

TEST_F(DispatchTest, DepthArraysAreSetUpOnlyWithMarketDepthOnAndLoggedOnce)
{
    adapter.kopierdaten(hm::KopieTiefe, 0, mitNr(172, 2));
    EXPECT_EQ(adapter.TiefeAktiv, 0);
    EXPECT_FALSE(hatZeile("Init Markttiefe"));
    // The switch is thrown by message here, not by setting `MitMarkttiefe`, so that the label is
    // covered as well.
    adapter.nachricht(hm::WM_QVHAPL_MD, 0, 0);
    EXPECT_EQ(adapter.label5, "mit Markttiefe");
    adapter.kopierdaten(hm::KopieTiefe, 0, mitNr(172, 2));
    // The second payload finds the arrays already there: it must mark security 3 as changed
    // without a second "Init Markttiefe" line.
    adapter.kopierdaten(hm::KopieTiefe, 0, mitNr(172, 3));
    EXPECT_EQ(adapter.TiefeAktiv, 1);
    EXPECT_EQ(zaehleEnde("Init Markttiefe"), 1);
    EXPECT_EQ(adapter.TiefeGeaendert[3], 1);
    adapter.nachricht(hm::WM_QVHAPL_NOMD, 0, 0);
    EXPECT_EQ(adapter.MitMarkttiefe, 0);
    EXPECT_EQ(adapter.label5, "keine Markttiefe");
    EXPECT_EQ(zaehleEnde("rec WM_QVHAPL_NOMD"), 1);
}

TEST_F(DispatchTest, FirstHighLowLogsInitWhateverTheDepthSwitch)
{
    // `MitMarkttiefe` is left untouched, because high/low records do not depend on it.
    adapter.kopierdaten(hm::KopieHiLo, 0, mitNr(12, 1));
    adapter.kopierdaten(hm::KopieHiLo, 0, mitNr(12, 2));
    EXPECT_EQ(zaehleEnde("Init HighLow"), 1);
    EXPECT_EQ(adapter.HiLoGeaendert[2], 1);
    double zeit = 0;
    // The stored record is the 12 received bytes followed by the time of receipt as a double. It
    // is copied out because offset 12 need not be aligned for a double.
    std::memcpy(&zeit, adapter.HiLoSaetze[2].data() + 12, 8);
    EXPECT_DOUBLE_EQ(zeit, kNow);
}

TEST_F(DispatchTest, TextsAreForwardedToTheMainProgramWithTheirOwnKind)
{
    // The length 6 keeps the closing zero byte, which must arrive at the main program unchanged;
    // without the length the string would end after five characters.
    adapter.kopierdaten(hm::KopieDurchreichen, 0, std::string("Hallo\0", 6));
    adapter.kopierdaten(hm::KopieNachricht, 0, "Kurs");
    adapter.kopierdaten(hm::KopieFernbefehl, 0, "BEFEHL");
    ASSERT_EQ(weg.kopien.size(), 3u);
    // Literal numbers are compared instead of the `hm` names, so a change in the outgoing kinds
    // shows up here.
    EXPECT_EQ(weg.kopien[0].wParam, 8);
    EXPECT_EQ(weg.kopien[0].bytes, std::string("Hallo\0", 6));
    EXPECT_EQ(weg.kopien[1].wParam, 5);
    EXPECT_EQ(weg.kopien[2].wParam, 10);
    EXPECT_EQ(weg.kopien[2].an, 77u);
    EXPECT_TRUE(hatZeile("MSG->VELTRAX 6"));
    EXPECT_TRUE(hatZeile("Hallo"));
    EXPECT_TRUE(hatZeile("MULTI->VELTRAX 6"));
}

TEST_F(DispatchTest, TextForTheDataServerGoesToTheDataClient)
{
    std::vector<std::string> an;
    adapter.datenSendeMessage = [&](const std::string& t) { an.push_back(t); };
    // The literal is split because a hex escape takes in every hex digit that follows, and "e" is
    // one. The ten bytes are five for "/MSG=" and five for the word.
    adapter.kopierdaten(hm::KopieAnDatenserver, 1, std::string("/MSG=Gr\xFC\xDF" "e\0", 10));
    adapter.kopierdaten(hm::KopieAnDatenserver2, 1, "X");
    ASSERT_EQ(an.size(), 2u);
    EXPECT_EQ(an[0], "/MSG=Grüße");  // Windows-1252 bytes read as text
    EXPECT_TRUE(hatZeile("MSG->QVDATEN 10"));
    EXPECT_TRUE(weg.kopien.empty());
}

TEST_F(DispatchTest, BlockWithZeroSecondByteGivesEmptyText)
{
    // Blocks reach the library on the b.i.s feed; on the data-server feed `lib.bloecke` would be
    // empty whatever the text.
    adapter.Feedart = hapl::kFeedBis;
    prot.traceAn = true;
    adapter.kopierdaten(hm::KopieBlock, 0, std::string("\x01\0ABCD", 6));
    EXPECT_EQ(adapter.Bloecke, 1);
    EXPECT_TRUE(lib.bloecke.empty());  // an empty text is not decoded
    EXPECT_EQ(prot.tracetext, "D");
}

// "&sichtbar" shows the last item's security or a block the adapter does not decode; the trace
// shows its marks every second block, but not while the window is minimised.
TEST_F(DispatchTest, LabelFourShowsItemsBlocksAndTheTraceWhileAsked)
{
    int16_t sichtbar = 0;
    // The adapter reads the switch through this pointer, so assigning to the local variable below
    // takes effect at once.
    adapter.Sichtbar = &sichtbar;
    std::vector<std::string> gezeigt;
    adapter.label4Zeigen = [&](const std::string& t) { gezeigt.push_back(t); };
    adapter.WpAnzahl = 5;
    adapter.Anzeigeliste[2] = "BMW Xetra";
    item(2, 10.5f);
    EXPECT_TRUE(gezeigt.empty());
    sichtbar = 1;
    item(2, 10.6f);
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0], "BMW Xetra");
    EXPECT_EQ(adapter.label4, "BMW Xetra");

    // Split so that "ABCD" is not read as part of the hex escape. The leading byte does not belong
    // to the text shown.
    const std::string block("\x01" "ABCD");
    adapter.kopierdaten(hm::KopieBlock, 0, block);
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[1], "ABCD");
    adapter.Feedart = hapl::kFeedBis;
    sichtbar = 0;
    adapter.kopierdaten(hm::KopieBlock, 0, block);
    EXPECT_EQ(gezeigt.size(), 2u) << "decoded blocks are not shown";

    prot.traceAn = true;
    const int32_t vorher = adapter.Bloecke;
    // With `sichtbar` at 0 the trace alone writes to the label. Four blocks in a row always hold
    // two even counts, so the two earlier texts become four wherever the block counter stood.
    for (int i = 0; i < 4; ++i) adapter.kopierdaten(hm::KopieBlock, 0, block);
    EXPECT_EQ(adapter.Bloecke, vorher + 4);
    EXPECT_EQ(gezeigt.size(), 4u);
    EXPECT_EQ(gezeigt.back(), prot.tracetext);
    adapter.Abgelegt = 1;
    for (int i = 0; i < 4; ++i) adapter.kopierdaten(hm::KopieBlock, 0, block);
    EXPECT_EQ(gezeigt.size(), 4u);
}

TEST_F(DispatchTest, RequestMessagesLogAndCount)
{
    prot.traceAn = true;
    adapter.nachricht(hm::WM_QVREQUEST, 0, 0);
    adapter.nachricht(hm::WM_QVREQUEST, 0, 0);
    EXPECT_EQ(adapter.Anforderungen, 2);
    EXPECT_EQ(zaehleEnde("rec WM_QVREQUEST"), 2);
    EXPECT_TRUE(hatZeile("10:00:00rec WM_QVREQUEST"));
    // Each request leaves its running number in the trace.
    EXPECT_EQ(prot.tracetext, "R1?R2?");
    adapter.nachricht(hm::WM_QVUNREQUEST, 0, 0);
    // One message takes the count from 2 straight to 0; it does not count down by one.
    EXPECT_EQ(adapter.Anforderungen, 0);
    EXPECT_TRUE(hatZeile("10:00:00rec WM_QVUNREQUEST"));
}

TEST_F(DispatchTest, HeartbeatIsRelayedToTheMainProgram)
{
    // The values 5 and 6 are not passed on: the relayed message carries 0 as `wParam`.
    adapter.nachricht(hm::WM_QVHEARTBEAT, 5, 6);
    ASSERT_EQ(weg.posts.size(), 1u);
    EXPECT_EQ(weg.posts[0].an, 77u);
    EXPECT_EQ(weg.posts[0].msg, 1297u);
    EXPECT_EQ(weg.posts[0].wParam, 0);
    EXPECT_TRUE(hatZeile("sende WM_QVHEARTBEAT"));
}

TEST_F(DispatchTest, OnlyLoggedMessages)
{
    adapter.nachricht(1315, 3, -4);
    adapter.nachricht(1330, 0, 0);
    adapter.nachricht(1331, 0, 0);
    adapter.nachricht(1332, 0, 0);
    // The whole log is compared, so an additional line would fail too. A number without a minus
    // sign has a blank in its place, hence the two blanks before 3 and none before -4.
    EXPECT_EQ(prot.zeilen(), (std::vector<std::string>{"rec DATA  3-4", "10:00:00rec WM_QVDATEN_INITDONE",
                                                        "10:00:00rec WM_QVDATEN_STOPDONE",
                                                        "10:00:00rec WM_QVDATEN_HELLO"}));
}

TEST_F(DispatchTest, UnhookedWindowIgnoresEverything)
{
    adapter.hook_aus();
    adapter.nachricht(hm::WM_QVREQUEST, 0, 0);
    adapter.kopierdaten(hm::KopieNachricht, 0, "x");
    EXPECT_EQ(adapter.Anforderungen, 0);
    EXPECT_TRUE(weg.kopien.empty());
}

TEST_F(DispatchTest, ShutdownRunsFromTheTimer)
{
    bool timer = false, ende = false;
    adapter.timer2Starten = [&] { timer = true; };
    adapter.programmEnde = [&] { ende = true; };
    // Both handles differ from the main program's 77, so the checks can tell who receives the post
    // and whose handle it carries.
    adapter.KollektorHandle = 55;
    adapter.EigenHandle = 9;
    adapter.nachricht(hm::WM_QVSHUTDOWN, 0, 0);
    // The message only notes the action and starts the timer. The farewell to the collector, the
    // unhooking and the program end wait for the tick, which the test triggers by hand.
    EXPECT_TRUE(timer);
    EXPECT_FALSE(ende);
    EXPECT_EQ(adapter.TimerAktion, hapl::kAktionBeenden);
    EXPECT_TRUE(hatZeile("10:00:00WM_QVSHUTDOWN"));
    adapter.timer2Tick();
    EXPECT_TRUE(ende);
    EXPECT_TRUE(hatZeile("10:00:00qvcoll32 exit"));
    ASSERT_EQ(weg.posts.size(), 1u);
    EXPECT_EQ(weg.posts[0].an, 55u);
    EXPECT_EQ(weg.posts[0].msg, 1313u);
    EXPECT_EQ(weg.posts[0].wParam, 9);
    EXPECT_EQ(adapter.Eingehakt, 0);
}

// Records the order of the steps in `ablauf`. The feed start adds the number of posts sent by
// then, so "feed:1" proves that the message to the main program went out before it.
class ReloadTest : public DispatchTest {
protected:
    std::vector<std::string> ablauf;
    void SetUp() override
    {
        DispatchTest::SetUp();
        adapter.feedStart = [&] { ablauf.push_back("feed:" + std::to_string(weg.posts.size())); };
        adapter.ddeAktion = [&](int16_t a) { ablauf.push_back("dde" + std::to_string(a)); };
    }
};

TEST_F(ReloadTest, ReloadsAtMostOncePer500ms)
{
    adapter.nachricht(hm::WM_QVRELOAD, 0, 0);
    // 300 ms is inside the 500 ms gate. A reload refused for this reason does not move the gate:
    // the third one comes only 300 ms after it and is still taken, since 600 ms have passed since
    // the first.
    core::clock::Advance(300);
    adapter.nachricht(hm::WM_QVRELOAD, 0, 0);
    EXPECT_EQ(zaehleEnde("rec WM_QVRELOAD"), 1);
    // 1296 goes out before the feed start runs.
    ASSERT_EQ(weg.posts.size(), 1u);
    EXPECT_EQ(weg.posts[0].msg, 1296u);
    EXPECT_EQ(ablauf, (std::vector<std::string>{"dde3", "feed:1"}));
    // Feed kind 3: no reconnect and no "OK".
    EXPECT_FALSE(hatZeile("OK"));
    EXPECT_TRUE(hatZeile("10:00:00Handle QVC: 77"));
    EXPECT_TRUE(hatZeile("10:00:00INIT auf Wunsch VELTRAX"));
    core::clock::Advance(300);  // 600 ms after the first
    adapter.nachricht(hm::WM_QVRELOAD, 0, 0);
    EXPECT_EQ(zaehleEnde("rec WM_QVRELOAD"), 2);
}

TEST_F(ReloadTest, BisFeedReconnectsAfterTheFeedStart)
{
    adapter.Feedart = hapl::kFeedBis;
    adapter.nachricht(hm::WM_QVRELOAD, 0, 0);
    // Action 3 comes before the feed start and action 1 after it; "OK" closes the log once both
    // are done.
    EXPECT_EQ(ablauf, (std::vector<std::string>{"dde3", "feed:1", "dde1"}));
    EXPECT_EQ(prot.zeilen().back(), "OK");
    EXPECT_EQ(adapter.lade.ladenBelegt, 0);
}

TEST_F(ReloadTest, ReloadArrivingDuringAReloadIsIgnoredButMovesTheGate)
{
    int innen = 0;
    adapter.feedStart = [&] {
        // Only the first run sends the nested message, so a reload that did get through would
        // raise `innen` to 2 instead of recursing without end.
        if (innen++ == 0) {
            // 600 ms opens the time gate, which leaves the busy flag as the only thing that can
            // stop the nested reload.
            core::clock::Advance(600);
            adapter.nachricht(hm::WM_QVRELOAD, 0, 0);  // re-entered while busy
        }
    };
    adapter.nachricht(hm::WM_QVRELOAD, 0, 0);
    EXPECT_EQ(innen, 1);
    EXPECT_EQ(zaehleEnde("rec WM_QVRELOAD"), 1);
    // The ignored reload moved the gate to 600 ms, so this one at 900 ms is too early. Measured
    // from the first reload it would have been taken and logged a second time.
    core::clock::Advance(300);  // 900 ms after the first, 300 after the ignored one
    adapter.nachricht(hm::WM_QVRELOAD, 0, 0);
    EXPECT_EQ(zaehleEnde("rec WM_QVRELOAD"), 1);
}

TEST_F(ReloadTest, ErrorInsideAReloadClearsTheBusyFlag)
{
    // The error must not leave `nachricht`, and the flag must be cleared on this way out too, or
    // every later reload would count as nested.
    adapter.feedStart = [] { core::raiseError(5); };
    adapter.nachricht(hm::WM_QVRELOAD, 0, 0);
    EXPECT_EQ(adapter.lade.ladenBelegt, 0);
    // Past the time gate, so that only a flag left set could keep the second reload from running.
    core::clock::Advance(600);
    adapter.feedStart = [&] { ablauf.push_back("zweiter"); };
    adapter.nachricht(hm::WM_QVRELOAD, 0, 0);
    EXPECT_EQ(ablauf.back(), "zweiter");
}

}  // namespace
}  // namespace haplt
