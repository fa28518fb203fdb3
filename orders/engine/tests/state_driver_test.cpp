// The state driver on a set clock: action time-outs, unconfirmed cancels, the limit after the
// first fill, the autoclose hour, the 100 ms tick, and the positions kept over a restart.
#include "engine_fixture.h"

#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/testing/reader_damage.h"
#include "core/runtime/clock.h"
#include "core/runtime/text_file.h"

namespace ordertest {
namespace {

using namespace tix;

// Adds to the engine fixture a module whose first variant gets a chosen list of actions. The tests
// then play signals, bridge messages and clock steps and compare the frames sent, the protocol and
// the tables.
class StateDriverTest : public EngineTest {
protected:
    // Module 1 with the actions given as (type, seconds, points) for variant A.
    HandelsmodulSatz& mitAktionen(const std::vector<Aktion>& aktionen)
    {
        HandelsmodulSatz& h = modul(1);
        // Actions count from 1, as variants do, so the first list entry goes to element 1 and
        // element 0 is left alone.
        int a = 1;
        for (const Aktion& x : aktionen) h.Varianten[1].Aktionen[static_cast<size_t>(a++)] = x;
        return h;
    }
};

TEST_F(StateDriverTest, UnconfirmedCancels)
{
    // verschickt says whether the order really went out; it decides between repeating the cancel
    // and striking the order.
    struct Fall {
        const char* name;
        std::function<void()> vorher;
        std::string signal;
        bool verschickt;
    };
    const std::vector<Fall> faelle = {
        {"an order the broker received waits and is cancelled again", [] {}, "O=L;L=100", true},
        {"an order that never went out is struck", [this] { f_->link.nimmtAn = false; }, "O=L;L=100", false},
        {"a test order is struck", [] {}, "O=L;L=100;D=1", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case needs empty order tables and a fresh clock, so the fixture is torn down and
        // set up again inside the loop. The same pair recurs in the other table tests; references
        // such as h must be taken after it.
        TearDown();
        SetUp();
        HandelsmodulSatz& h = modul(1);
        f.vorher();
        spiele({sig(f.signal)});
        // The link takes commands again before the cancel, so an empty list of frames later means
        // that the engine sent none, not that the link refused them.
        f_->link.nimmtAn = true;
        ASSERT_EQ(Orders[1].Verschickt, f.verschickt ? 1 : 0);
        trader().cancelorder(1);
        // Takes the placement and the first cancel out of the list, so that later checks see only
        // what the waiting time causes.
        neuGesendet();
        spiele({uhr(10000)});
        EXPECT_EQ(Orders[1].Status, 4) << "10000 ms are not enough";
        EXPECT_TRUE(neuGesendet().empty());
        // The limit is exceeded only by more than 10 s: 10000 ms leave the cancel waiting, 10001
        // ms trigger the repeat or the strike.
        spiele({uhr(1)});
        if (f.verschickt) {
            EXPECT_EQ(Orders[1].Status, 4);
            EXPECT_EQ(h.Status, 4) << "the module waits for the broker";
            EXPECT_EQ(neuGesendet(), std::vector<std::string>{"CANCELORDER; 1"});
            EXPECT_TRUE(protokoll().enthaelt("Order 1nach 10 sec nicht gecancelled -> Cancel wird wiederholt!"));
            // The waiting time starts anew with the repeat, so the next CANCELORDER is due 10001
            // ms after it.
            spiele({uhr(10000), uhr(1)});
            EXPECT_EQ(neuGesendet(), std::vector<std::string>{"CANCELORDER; 1"}) << "every 10 s";
            // The broker's confirmation ends the repeats: another 20 s, twice the limit, send
            // nothing.
            spiele({bridge("ORDERSTATUS; 1;Cancelled; 0; 2; 0"), uhr(20000)});
            EXPECT_TRUE(neuGesendet().empty());
        } else {
            EXPECT_TRUE(protokoll().enthaelt("Order 1nach 10 sec nicht gecancelled -> streichen!"));
            EXPECT_TRUE(neuGesendet().empty());
        }
        EXPECT_EQ(Orders[1].Status, 5);
        EXPECT_EQ(h.Status, 5);
    }
}

// A time-out only asks for the cancel; until the broker answers, the order can still fill.
// Starting the market order of action 2 in that gap could buy the 2 contracts twice, so the driver
// has to hold it back.
TEST_F(StateDriverTest, ALateFillCannotMeetTheNextActionsOrder)
{
    // In an action, type 1 places a limit order and type 0 a market order; the second number is
    // the seconds it may run, the third the points added to the signal price.
    HandelsmodulSatz& h = mitAktionen({{1, 5, 0}, {0, 30, 0}});
    spiele({sig("O=L;L=100"), uhr(5001)});
    // The flag marks a cancel that the driver itself requested because an action ran out, and the
    // next action is still to come.
    EXPECT_EQ(h.ActionCancelFlag, -1);
    EXPECT_EQ(neuGesendet(), (std::vector<std::string>{placeorder(1, "BUY", 2, "LMT", " 100", " 0"), "CANCELORDER; 1"}));
    // Two steps of 11 s each pass the 10 s limit for unconfirmed cancels, so repeats fall due, but
    // still no new order may appear.
    spiele({uhr(11000), uhr(11000)});
    EXPECT_EQ(OrderZahl, 1) << "no second action while the cancel is unconfirmed";
    spiele({bridge("ORDERSTATUS; 1;Filled; 2; 0; 100")});
    EXPECT_EQ(h.IstKon, 2);
    // One more pass of the driver after the fill, since a successor would be started there and not
    // by the status message.
    spiele({uhr(100)});
    EXPECT_EQ(OrderZahl, 1) << "the fill ended the signal";
}

TEST_F(StateDriverTest, ActionTimeouts)
{
    struct Fall {
        const char* name;
        // A vector, not an initializer list: a list's array would end with the table's line.
        std::vector<Aktion> aktionen;
        std::vector<Schritt> schritte;
        // All frames sent in the case, in order; gesendet() is compared whole, so one extra frame
        // fails the case.
        std::vector<std::string> frames;
        std::vector<std::string> zeilen;
        int16_t action, status;
    };
    // Points count from the signal price and not from the previous action: a buy at 100 with 0.5
    // and then 2 points goes to 100.5 and then 102, a sell to 99.5 and then 98. A change of limit
    // sends PLACEORDER again under the same order number; a switch to a market order needs a
    // confirmed cancel and takes a new number.
    const std::vector<Fall> faelle = {
        {"a limit after a limit changes the order in place",
         {{1, 5, 0.5f}, {1, 5, 2}},
         {sig("O=L;L=100"), uhr(5000), uhr(1)},
         {placeorder(1, "BUY", 2, "LMT", " 100.5", " 0"), placeorder(1, "BUY", 2, "LMT", " 102", " 0")},
         {"Zeitablauf M 1 5.001.sec", "Ändere Mainorder  1 da Action 1-Zeitablauf..", "Mo1 chg O"}, 2, 1},
        {"the next action counts from the change",
         {{1, 5, 0.5f}, {1, 5, 2}, {1, 5, 3}},
         {sig("O=S;L=100"), uhr(5001), uhr(5000), uhr(1)},
         {placeorder(1, "SELL", 2, "LMT", " 99.5", " 0"), placeorder(1, "SELL", 2, "LMT", " 98", " 0"),
          placeorder(1, "SELL", 2, "LMT", " 97", " 0")},
         {}, 3, 1},
        {"a limit before a market order is cancelled, then the next action starts",
         {{1, 5, 0}, {0, 30, 0}},
         {sig("O=L;L=100"), uhr(5001), bridge("ORDERSTATUS; 1;Cancelled; 0; 2; 0"), uhr(100)},
         {placeorder(1, "BUY", 2, "LMT", " 100", " 0"), "CANCELORDER; 1", placeorder(2, "BUY", 2, "MKT", " 0", " 0")},
         {"Cancel Mainorder  1=1 da Action 1-Zeitablauf..", "neue Action für Modul 1anwerfen...->Action= 2"}, 2, 1},
        {"the third action ends the signal",
         {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}},
         {sig("O=L;L=100"), uhr(1), uhr(1), uhr(1), bridge("ORDERSTATUS; 1;Cancelled; 0; 2; 0"), uhr(100)},
         {placeorder(1, "BUY", 2, "LMT", " 100", " 0"), placeorder(1, "BUY", 2, "LMT", " 101", " 0"),
          placeorder(1, "BUY", 2, "LMT", " 102", " 0"), "CANCELORDER; 1"},
         {"Die dritte Action wird gecancelled - das wars..."}, 0, 5},
        {"a market order that runs out starts nothing",
         {{0, 5, 0}, {1, 5, 0}},
         {sig("O=L;L=100"), uhr(5001), bridge("ORDERSTATUS; 1;Cancelled; 0; 2; 0"), uhr(100)},
         {placeorder(1, "BUY", 2, "MKT", " 0", " 0"), "CANCELORDER; 1"},
         {"Cancel Mainorder  1=1 da Action 1-Zeitablauf.."}, 1, 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        // The actions must be in the module before the signal is played, because the first order
        // already takes its type and points from them.
        HandelsmodulSatz& h = mitAktionen(f.aktionen);
        spiele(f.schritte);
        EXPECT_EQ(gesendet(), f.frames);
        EXPECT_TRUE(protokollFolge(f.zeilen)) << protokollText();
        EXPECT_EQ(h.Action, f.action);
        EXPECT_EQ(h.Status, f.status);
    }
}

TEST_F(StateDriverTest, ChildrenOfACancelledActionHangOnItsSuccessor)
{
    // Order 1 is the main order, 2 and 3 become its children, and the successor gets number 4.
    HandelsmodulSatz& h = mitAktionen({{1, 5, 0}, {1, 30, 0}});
    h.Varianten[1].AutoStop = 3;
    h.Varianten[1].GM1 = 10;
    h.Varianten[1].SL1 = 5;
    // One of 2 contracts fills. That creates the two child orders for the filled part while the
    // main order still waits for the other one.
    spiele({sig("O=L;L=100"), bridge("ORDERSTATUS; 1;Submitted; 1; 1; 100")});
    ASSERT_EQ(Orders[1].ChildCt, 2);
    // The cancel of action 1 was asked for by the driver; the broker confirms it.
    h.ActionCancelFlag = -1;
    // Module and order must both stand at 5, cancelled, for the driver to start action 2; here the
    // states are set directly instead of through a broker message.
    h.Status = Orders[1].Status = 5;
    spiele({uhr(100)});
    ASSERT_EQ(h.OrdNr, 4);
    EXPECT_EQ(Orders[4].ChildCt, 2);
    EXPECT_EQ(Orders[2].MainNr, 4);
    EXPECT_EQ(Orders[3].MainNr, 4);
    EXPECT_TRUE(protokollFolge({"Childorder 2 neu zugewiesen", "Childorder 3 neu zugewiesen"})) << protokollText();
    // The new main order asks only for the open rest: 2 wanted less 1 filled gives 1.
    EXPECT_EQ(neuGesendet().back(), placeorder(4, "BUY", 1, "LMT", " 100", " 0"));
}

TEST_F(StateDriverTest, TheLimitAfterTheFirstFill)
{
    const struct {
        int16_t gm2;
        std::string zeile;
        std::string frame;
    } faelle[] = {
        {1, "Zeitablauf nach 1.Fill! -> Modul 1 Auto-glattgestellt", "CANCELORDER; 1"},
        {0, "Zeitablauf nach 1.Fill! -> Modul 1  Auto-cancelled", "CANCELORDER; 1"},
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.zeile);
        TearDown();
        SetUp();
        // The action itself may run 60 s, so only the limit after the first fill can expire in
        // this test.
        HandelsmodulSatz& h = mitAktionen({{0, 60, 0}});
        // SL2 holds the seconds allowed after the first fill, and a GM2 other than 0 chooses
        // closing the position over merely cancelling the rest.
        h.Varianten[1].SL2 = 5;
        h.Varianten[1].GM2 = c.gm2;
        spiele({sig("O=L;L=100"), bridge("ORDERSTATUS; 1;Submitted; 1; 1; 100"), uhr(5400)});
        EXPECT_FALSE(protokoll().enthaelt(c.zeile)) << "5.4 s rounds to 5";
        // The total is now 5.6 s, which rounds to 6 and exceeds 5.
        spiele({uhr(200)});
        EXPECT_TRUE(protokoll().enthaelt(c.zeile)) << protokollText();
        EXPECT_EQ(neuGesendet().back(), c.frame);
        // The closing order waits in NextOrder while the cancel of the rest is unconfirmed (Status
        // 4); without GM2 nothing is queued.
        EXPECT_EQ(h.NextOrder, c.gm2 ? "O=XLM;L=0" : "");
        EXPECT_EQ(h.Status, 4);
    }
}

TEST_F(StateDriverTest, AutocloseHourClosesOnceAndRearmsWhenFlat)
{
    // The hour itself must already trigger the close, and so must a first pass well after it.
    for (double stunde : {20.0, 21.5}) {
        SCOPED_TRACE(stunde);
        TearDown();
        SetUp();
        HandelsmodulSatz& h = modul(1);
        h.AutoC = 20;
        h.Tbis = 20;
        // An open long position of 2 is entered by hand, so the close has to be a sell of 2.
        h.IstKon = 2;
        h.Status = 3;
        // The clock value counts days, so the hour goes in as a fraction: 21.5 / 24 is about 0.896
        // of the day.
        core::clock::SetFixed(45356.0 + stunde / 24, 1000000);
        spiele({uhr(0)});
        EXPECT_TRUE(protokollFolge({"Autoclose M= 1", "!Autoclose bei Modul  1TradeID=DAX", "Neue Order: O=XLM;L=0",
                                    "Schachtelung!"}))
            << protokollText();
        // The mark stops later passes in the same hour from closing again while the sell is still
        // unfilled.
        EXPECT_EQ(h.AutocloseErfolgt, 1);
        spiele({uhr(100)});
        EXPECT_EQ(gesendet(), std::vector<std::string>{placeorder(1, "SELL", 2, "MKT", " 0", " 0")});
        spiele({uhr(100)});
        EXPECT_EQ(gesendet().size(), 1u) << "once";
        // The fill brings the position to 0, and only then is the mark cleared for the next close.
        spiele({bridge("ORDERSTATUS; 1;Filled; 2; 0; 100"), uhr(100)});
        EXPECT_EQ(h.IstKon, 0);
        EXPECT_EQ(h.AutocloseErfolgt, 0);
    }
}

TEST_F(StateDriverTest, TimeOutsRunAcrossTheWrapOfThe32BitCount)
{
    // The millisecond count starts 4096 before the 32-bit wrap. After 4999 ms it stands at 903, so
    // a plain comparison of the raw values would go wrong; the difference must be taken so that
    // the wrap cancels out.
    core::clock::SetFixed(vxtest::ProgramFolderTest::kNow, 0xFFFFF000u);
    HandelsmodulSatz& h = mitAktionen({{1, 5, 0}, {1, 5, 1}});
    spiele({sig("O=L;L=100"), uhr(4999)});
    EXPECT_EQ(h.Action, 1);
    spiele({uhr(2)});
    EXPECT_EQ(h.Action, 2) << "the 32-bit count wrapped in between";
}

TEST_F(StateDriverTest, TheTickRefreshesLampsClockAndDay)
{
    // The last send is set to the current tick count, so the connection counts as active at the
    // first tick.
    f_->link.letztesSenden = static_cast<int64_t>(core::clock::TickCount64());
    trader().Timer1_Timer();
    EXPECT_EQ(f_->anzeige.lzeit, "10:00:00");
    EXPECT_EQ(f_->protokoll.tage, std::vector<std::string>{"KV050324.prt"});
    EXPECT_EQ(f_->anzeige.lampen[0], 65280);
    EXPECT_EQ(f_->anzeige.lampen[1], 65280);
    EXPECT_EQ(f_->anzeige.lampen[2], 8421504);
    f_->link.verbunden = false;
    // The lamp state is renewed over many ticks, but its protocol line may appear only when the
    // state changes.
    for (int i = 0; i < 20; ++i) trader().Timer1_Timer();
    EXPECT_EQ(f_->anzeige.lampen[0], 255);
    EXPECT_EQ(protokoll().anzahl("Connection Lampe -> rot"), 1) << "once per change";
    // One day further on the clock, the next tick must open a protocol with the new day in its
    // name.
    core::clock::SetFixed(45357.0, 1000000);
    trader().Timer1_Timer();
    EXPECT_EQ(f_->protokoll.tage.back(), "KV060324.prt");
}

TEST_F(StateDriverTest, DebugTraceEveryTenthCall)
{
    trader().DebugSchalter = 1;
    mitAktionen({{1, 60, 0}});
    spiele({sig("O=L;L=100")});
    // Moves the clock without a pass of the loop. It then stands still, so both trace lines show
    // the same 12.5 s.
    core::clock::Advance(12500);
    // Any 20 calls in a row contain exactly two tenth calls, wherever the counter stood after the
    // signal.
    for (int i = 0; i < 20; ++i) trader().MainLoop();
    EXPECT_EQ(protokoll().anzahl("M 1 A 1 Zeit: 12.5"), 2);
}

// The positions file on each kind of damage: a module's line that cannot be read restores
// nothing, the other lines are restored, and the file is named once and kept aside.
TEST_F(StateDriverTest, DamagedPositionsFileNamedOnce)
{
    // One line holds module number, TradeID, ID, position, trade number, variant and autoclose
    // mark; the file's first line holds the count of such lines.
    const std::string zeile = " 1 ,\"DAX\",\"FDAX\", 0 , 0 , 0 , 0 \r\n";
    std::string viele = " 5000 \r\n";
    // About 10 MB of valid lines: the size check must not reject a large file that matches its
    // count.
    for (int i = 0; i < 5000; ++i)
        viele += " 9 ,\"" + std::string(1000, 't') + "\",\"" + std::string(1000, 'i') + "\", 0 , 0 , 0 , 0 \r\n";
    // The third value is text the notice must contain; nullptr means the file must be read without
    // one.
    vxtest::PruefeLeseschaeden(folder() + "hmodule3.pos", {
        {"as written", " 1 \r\n" + zeile, nullptr},
        {"five thousand modules of the longest names", viele, nullptr},
        {"a count of letters", "abc\r\n" + zeile, "Zeile 1: abc"},
        {"a position past its field", " 1 \r\n 1 ,\"DAX\",\"FDAX\", 1e40 , 0 , 0 , 0 \r\n", "Zeile 2: 1e40 ist zu groß"},
        {"NaN", " 1 \r\n 1 ,\"DAX\",\"FDAX\", 0 ,NaN, 0 , 0 \r\n", "Zeile 2: NaN"},
        {"a name with a control character", " 1 \r\n 1 ,\"D\x01X\",\"FDAX\", 0 , 0 , 0 , 0 \r\n", "Steuerzeichen"},
        {"a count that promises more", " 2 \r\n" + zeile, "vor dem Ende ihres Inhalts"},
        {"cut inside a line", " 1 \r\n 1 ,\"DAX\",\"FD", "gekürzt"},
        {"grown past its count", " 1 \r\n" + std::string(9000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [this] { trader().LiesPositionen(); }, hinweise_);
    modul(1);
    modul(2).TradeID = "ES";
    writeFile("hmodule3.pos", " 2 \r\n 1 ,\"DAX\",\"FDAX\", 1e40 , 1 , 1 , 0 \r\n 2 ,\"ES\",\"FDAX\",-1 , 3 , 2 , 1 \r\n");
    // A damaged file is named only once, so the record of notices is cleared before the same name
    // is read again.
    tix::ResetDateiMeldungen();
    trader().LiesPositionen();
    EXPECT_EQ(Handelsmodule[1].IstKon, 0);
    EXPECT_EQ(Handelsmodule[2].IstKon, -1);
    EXPECT_EQ(Handelsmodule[2].IstVariante, 2);
}

TEST_F(StateDriverTest, PositionsSurviveARestart)
{
    HandelsmodulSatz& h = modul(1);
    modul(2).TradeID = "ES";
    // Called even though nothing was saved yet: positions are written at each change only after
    // this first read.
    trader().LiesPositionen();
    spiele({sig("O=L;L=100"), bridge("ORDERSTATUS; 1;Filled; 2; 0; 100")});
    const std::string datei = readFile("hmodule3.pos");
    ASSERT_FALSE(datei.empty()) << "written at the change";
    EXPECT_NE(datei.find(" 1 ,\"DAX\",\"FDAX\", 2 , 1 , 1 , 0 "), std::string::npos) << datei;

    // The program starts again: the modules load without their positions.
    TearDown();
    SetUp();
    modul(1);
    modul(2).TradeID = "ES2";  // changed in the editor meanwhile
    // Keeps the count line the engine wrote, up to and including its line end, and puts own lines
    // for both modules below it. Module 2 gets an open position whose TradeID no longer fits.
    writeFile("hmodule3.pos", datei.substr(0, datei.find("\r\n") + 2) + " 1 ,\"DAX\",\"FDAX\", 2 , 1 , 1 , 0 \r\n" +
                                  " 2 ,\"ES\",\"FDAX\",-1 , 3 , 2 , 1 \r\n");
    trader().LiesPositionen();
    EXPECT_EQ(Handelsmodule[1].IstKon, 2);
    EXPECT_EQ(Handelsmodule[1].TNr, 1);
    EXPECT_EQ(Handelsmodule[1].IstVariante, 1);
    EXPECT_EQ(Handelsmodule[2].IstKon, 0) << "TradeID no longer matches";
    EXPECT_TRUE(protokoll().enthaelt("Offene Position von Modul 1 DAX wiederhergestellt: 2 Kontrakte"));
    EXPECT_TRUE(protokoll().enthaelt("Position von Modul 2 ES/FDAX (-1) nicht übernommen - Modul geändert! Bitte prüfen!"));

    // A long signal does not add to the restored position: it is a null order.
    spiele({sig("O=L;L=100")});
    EXPECT_TRUE(gesendet().empty());
    // The exit signal shows that the restored position is in use: a long of 2 is closed by a
    // market sell of 2.
    spiele({sig("O=XL;L=100")});
    EXPECT_EQ(gesendet(), std::vector<std::string>{placeorder(1, "SELL", 2, "MKT", " 0", " 0")});
    (void)h;
}

}  // namespace
}  // namespace ordertest
