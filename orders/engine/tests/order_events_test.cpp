// The broker's answers: status reports of main orders, ids without order, permanent ids, the
// bracket children, cancels and broker errors.
#include "engine_fixture.h"

#include "core/program_globals.h"
#include "core/runtime/clock.h"

namespace ordertest {
namespace {

using namespace tix;

class OrderEventTest : public EngineTest {
protected:
    // Module 1 with a bracket (target 10 points, stop 5 points, each for the whole fill) and a
    // market buy of menge contracts sent as order 1 with id 1.
    HandelsmodulSatz& mitHauptorder(int menge = 2, int16_t autoStop = 0)
    {
        HandelsmodulSatz& h = modul(1);
        h.Varianten[1].MaxKonLong = static_cast<int16_t>(menge);
        h.Varianten[1].AutoStop = autoStop;
        h.Varianten[1].GM1 = 10;
        h.Varianten[1].SL1 = 5;
        spiele({sig("O=L;L=100")});
        neuGesendet();
        return h;
    }
};

TEST_F(OrderEventTest, BatchPricesOfAMainOrder)
{
    HandelsmodulSatz& h = mitHauptorder(3);
    spiele({bridge("ORDERSTATUS; 1;Submitted; 0; 3; 0")});
    EXPECT_EQ(Orders[1].Status, 2);
    EXPECT_EQ(h.Status, 2);
    EXPECT_EQ(h.IstKon, 0);
    EXPECT_EQ(h.ErsteFillZeit, 0);

    spiele({bridge("ORDERSTATUS; 1;Submitted; 2; 1; 100.25")});
    const int64_t ersterFill = h.ErsteFillZeit;
    EXPECT_EQ(ersterFill, static_cast<int64_t>(core::clock::TickCount64()));
    EXPECT_FLOAT_EQ(Orders[1].Price, 100.25f);
    EXPECT_EQ(h.IstKon, 2);

    core::clock::Advance(500);
    spiele({bridge("ORDERSTATUS; 1;Filled; 3; 0; 100.5")});
    EXPECT_FLOAT_EQ(Orders[1].Price, 101);
    EXPECT_FLOAT_EQ(Orders[1].AvgPrice, 100.5f);
    EXPECT_EQ(Orders[1].Filled, 3);
    EXPECT_EQ(h.IstKon, 3);
    EXPECT_EQ(h.ErsteFillZeit, ersterFill);
    EXPECT_EQ(Orders[1].Status, 3);
    EXPECT_EQ(h.Status, 3);
    EXPECT_EQ(OrderGridNeu, -1);
    EXPECT_EQ(h.Geaendert, -1);
}

TEST_F(OrderEventTest, MainOrderReports)
{
    struct Fall {
        const char* name;
        std::function<void(HandelsmodulSatz&, OrderSatz&)> vorher;
        std::vector<std::string> zeilen;  // bridge lines
        int16_t orderStatus, modulStatus, istKon;
        float preis;
        std::vector<std::string> protokoll;
    };
    const auto nichts = [](HandelsmodulSatz&, OrderSatz&) {};
    const std::vector<Fall> faelle = {
        {"a fill count going back is not booked", nichts,
         {"ORDERSTATUS; 1;Submitted; 2; 0; 100", "ORDERSTATUS; 1;Submitted; 1; 1; 100"}, 2, 2, 2, 100,
         {"!Filled läuft rückwärts! - ignoriert (-1)"}},
        {"a sell books minus", [](HandelsmodulSatz&, OrderSatz& o) { o.BuySell = "SELL"; },
         {"ORDERSTATUS; 1;Filled; 2; 0; 100"}, 3, 3, -2, 100, {}},
        {"an implausible price is only reported", [](HandelsmodulSatz&, OrderSatz&) {},
         {"ORDERSTATUS; 1;Submitted; 1; 1; 101.5"}, 2, 2, 1, 101.5f,
         {"Kurs  101.5 vermutlich falsch !! -> 100"}},
        {"a zero price is booked with its warning and gets no child",
         [](HandelsmodulSatz& h, OrderSatz&) { h.Varianten[1].AutoStop = 3; }, {"ORDERSTATUS; 1;Filled; 2; 0; 0"}, 3, 3,
         2, 0, {"! Lastprice Null ??? -> 0", "Mo1 keine Child-Orders ohne Fillpreis"}},
        {"a second cancel report", nichts, {"ORDERSTATUS; 1;Cancelled; 0; 2; 0", "ORDERSTATUS; 1;ApiCancelled; 0; 2; 0"},
         5, 5, 0, 0, {"!Doppelte Cancel-Meldung - unterdrückt"}},
        {"the broker's pending-submit word changes nothing", nichts, {"ORDERSTATUS; 1;PendingSubmit; 0; 2; 0"}, 0, 1, 0, 0,
         {}},
        {"the simulation's pending submit", nichts, {"ORDERSTATUS; 1;pending submit; 0; 2; 0"}, 2, 2, 0, 0, {}},
        {"a submitted report after the fill", nichts,
         {"ORDERSTATUS; 1;Filled; 2; 0; 100", "ORDERSTATUS; 1;Submitted; 2; 0; 100"}, 3, 3, 2, 100, {}},
        {"a submitted report after the cancel request", [](HandelsmodulSatz& h, OrderSatz& o) { o.Status = h.Status = 4; },
         {"ORDERSTATUS; 1;Submitted; 0; 2; 0"}, 4, 4, 0, 0, {}},
        {"a late report of an earlier main order", [](HandelsmodulSatz& h, OrderSatz&) { h.OrdNr = 7; },
         {"ORDERSTATUS; 1;Filled; 2; 0; 100"}, 3, 1, 2, 100, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        HandelsmodulSatz& h = mitHauptorder();
        Orders[1].SignalPreis = 100;
        f.vorher(h, Orders[1]);
        for (const auto& z : f.zeilen) antwort(z);
        EXPECT_EQ(Orders[1].Status, f.orderStatus);
        EXPECT_EQ(h.Status, f.modulStatus);
        EXPECT_EQ(h.IstKon, f.istKon);
        EXPECT_FLOAT_EQ(Orders[1].Price, f.preis);
        EXPECT_TRUE(protokollFolge(f.protokoll)) << protokollText();
        EXPECT_TRUE(neuGesendet().empty()) << "no child here";
        if (f.name == std::string("a late report of an earlier main order")) {
            EXPECT_EQ(h.ErsteFillZeit, 0);
        }
    }
}

TEST_F(OrderEventTest, IdsWithoutOrderAddOneExecutionPerFilledCount)
{
    NaechsteOrderID = 20;
    antwort("ORDERSTATUS; 4711;Submitted; 0; 2; 0");
    antwort("ORDERSTATUS; 4711;Submitted; 0; 2; 0");
    EXPECT_EQ(ExecutionZahl, 1);
    EXPECT_EQ(Executions[1].OrderID, 4711);
    EXPECT_EQ(Executions[1].OrderNr, 0);
    EXPECT_EQ(NaechsteOrderID, 4711);
    EXPECT_EQ(f_->anzeige.label5, " 4711");
    EXPECT_EQ(protokoll().anzahl("Orderstatus unbek.Orderid 4711"), 2);
    antwort("ORDERSTATUS; 4711;Filled; 2; 0; 99.5");
    EXPECT_EQ(ExecutionZahl, 2);
    EXPECT_EQ(Executions[2].Filled, 2);
    EXPECT_FLOAT_EQ(Executions[2].Price, 99.5f);
    EXPECT_EQ(ExecGridNeu, -1);
    antwort("ORDERSTATUS; 12;Filled; 1; 0; 5");
    EXPECT_EQ(NaechsteOrderID, 4711) << "a lower id does not lower the counter";

    antwort("PERMID; 4711;P-1");
    EXPECT_EQ(Executions[1].PermID, "");
    EXPECT_EQ(Executions[2].PermID, "P-1") << "only the newest execution of the id";
}

TEST_F(OrderEventTest, PermanentIdsGoToOrderAndNewestExecution)
{
    mitHauptorder();
    antwort("PERMID; 1;998877");
    EXPECT_EQ(Orders[1].PermID, "998877");
    EXPECT_EQ(trader().SucheOrderPermid("998877"), 1);
    EXPECT_EQ(trader().SucheOrderPermid("99887"), 0);
    OrderGridNeu = 0;
    antwort("PERMID; 55;x");
    EXPECT_EQ(OrderGridNeu, -1);
    EXPECT_EQ(ExecGridNeu, 0);
}

// A bought position of two with its profit target (order 2, id 2) and stop loss (order 3, id 3).
class BracketTest : public OrderEventTest {
protected:
    HandelsmodulSatz& klammer(int menge = 2)
    {
        HandelsmodulSatz& h = mitHauptorder(menge, 3);
        antwort("ORDERSTATUS; 1;Filled; " + std::to_string(menge) + "; 0; 100");
        EXPECT_EQ(neuGesendet(), (std::vector<std::string>{placeorder(2, "SELL", menge, "LMT", " 110", " 0"),
                                                            placeorder(3, "SELL", menge, "STP", " 0", " 95")}));
        return h;
    }
};

TEST_F(BracketTest, TargetFilledCancelsTheStopAndHandsTheModuleBack)
{
    HandelsmodulSatz& h = klammer();
    antwort("ORDERSTATUS; 2;Filled; 2; 0; 105");
    EXPECT_FLOAT_EQ(Orders[2].Price, 105);
    EXPECT_EQ(h.IstKon, 0);
    EXPECT_TRUE(protokollFolge({"Cancel Mainorder  1=2 da Child newfilled..",
                                "Order ist bereits erledigt - kein erneutes Cancel 1",
                                "Cancel Sisterorder da Child newfilled.."}))
        << protokollText();
    EXPECT_EQ(neuGesendet(), std::vector<std::string>{"CANCELORDER; 3"});
    EXPECT_EQ(Orders[2].SisNr, 0) << "the stop had no fills of its own";
    EXPECT_EQ(Orders[2].Status, 3);
    EXPECT_EQ(Orders[1].ChildCt, 1);

    h.Status = 1;  // the module shows its own state until the last child is done
    antwort("ORDERSTATUS; 3;Cancelled; 0; 2; 0");
    EXPECT_EQ(Orders[3].Status, 5);
    EXPECT_EQ(Orders[1].ChildCt, 0);
    EXPECT_EQ(h.Status, 3);

    antwort("ORDERSTATUS; 3;Cancelled; 0; 2; 0");
    EXPECT_TRUE(protokoll().enthaelt("!Doppelte Cancel-Meldung - unterdrückt"));
    EXPECT_EQ(Orders[1].ChildCt, 0);
}

TEST_F(BracketTest, ANewMainOrderKeepsTheModuleFromTheOldChildren)
{
    HandelsmodulSatz& h = klammer();
    antwort("ORDERSTATUS; 2;Filled; 2; 0; 105");
    h.OrdNr = 9;
    antwort("ORDERSTATUS; 3;Cancelled; 0; 2; 0");
    EXPECT_TRUE(protokoll().enthaelt("Neue Order bereits erteilt - daher kein Rückbezug.."));
}

TEST_F(BracketTest, ChildReports)
{
    struct Fall {
        const char* name;
        std::vector<std::string> zeilen;
        int16_t stopStatus, istKon;
        std::vector<std::string> frames;
        std::vector<std::string> protokoll;
    };
    const std::vector<Fall> faelle = {
        {"a partial fill books and cancels", {"ORDERSTATUS; 3;Submitted; 1; 1; 95"}, 1, 1, {"CANCELORDER; 2"}, {}},
        {"a fill count going back is refused",
         {"ORDERSTATUS; 3;Submitted; 1; 1; 95", "ORDERSTATUS; 3;Submitted; 0; 2; 95"}, 1, 1, {"CANCELORDER; 2"},
         {"!Filled läuft rückwärts! - ignoriert (-1)"}},
        {"pending submit written apart is unknown", {"ORDERSTATUS; 3;PENDING SUBMIT; 0; 2; 0"}, 0, 2, {},
         {"unbek.Befehl:PENDING SUBMIT"}},
        {"the broker's pending-submit word", {"ORDERSTATUS; 3;PendingSubmit; 0; 2; 0"}, 1, 2, {}, {}},
        {"a pending report after the cancel", {"ORDERSTATUS; 3;Cancelled; 0; 2; 0", "ORDERSTATUS; 3;Submitted; 0; 2; 0"},
         5, 2, {}, {"Order ist bereits gecancelled - nun pending cancel!!"}},
        {"filled after cancelled", {"ORDERSTATUS; 3;Cancelled; 0; 2; 0", "ORDERSTATUS; 3;Filled; 0; 2; 0"}, 3, 2, {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        HandelsmodulSatz& h = klammer();
        for (const auto& z : f.zeilen) antwort(z);
        EXPECT_EQ(Orders[3].Status, f.stopStatus);
        EXPECT_EQ(h.IstKon, f.istKon);
        EXPECT_EQ(neuGesendet(), f.frames);
        EXPECT_TRUE(protokollFolge(f.protokoll)) << protokollText();
    }
    // Filled after cancelled: counted out once only.
    EXPECT_EQ(Orders[1].ChildCt, 1);
}

TEST_F(BracketTest, BothChildrenPartlyFilledQueueAReplacementThatNeverOpensAPosition)
{
    HandelsmodulSatz& h = klammer(2);
    antwort("ORDERSTATUS; 3;Submitted; 1; 1; 95");
    EXPECT_EQ(Orders[3].SisNr, 0) << "the target had no fills yet";
    antwort("ORDERSTATUS; 2;PendingCancel; 1; 1; 110");
    ASSERT_EQ(OrderZahl, 4);
    const OrderSatz& todo = Orders[4];
    EXPECT_EQ(todo.Typ, 5);
    EXPECT_EQ(todo.Quantity, 1);
    EXPECT_EQ(todo.Status, 0);
    EXPECT_EQ(todo.Time, "0");
    EXPECT_EQ(todo.OTyp, "STP");
    EXPECT_EQ(Orders[3].ToDo, 4);
    EXPECT_EQ(trader().SucheOrderId(3), 3) << "the copy behind its sister is never found";
    EXPECT_EQ(h.IstKon, 0);
    neuGesendet();

    antwort("ORDERSTATUS; 3;Cancelled; 1; 1; 95");
    EXPECT_TRUE(neuGesendet().empty()) << "a flat module gets no stop of its own";
    EXPECT_EQ(Orders[4].Status, 5);
    EXPECT_TRUE(protokoll().enthaelt("Mo1 td->CO entfällt - keine offene Position"));
}

TEST_F(BracketTest, AReplacementIsPromotedOnceForTheOpenPosition)
{
    HandelsmodulSatz& h = klammer(4);
    antwort("ORDERSTATUS; 3;Submitted; 1; 3; 95");  // stop sells 1: long 3
    antwort("ORDERSTATUS; 2;PendingCancel; 1; 3; 110");  // target sells 1: long 2
    ASSERT_EQ(Orders[3].ToDo, 4);
    EXPECT_EQ(Orders[4].Quantity, 3);
    antwort("ORDERSTATUS; 2;PendingCancel; 2; 2; 110");  // target sells 1 more: long 1
    EXPECT_EQ(Orders[4].Status, 5) << "the earlier copy is dropped";
    EXPECT_EQ(Orders[3].ToDo, 5);
    EXPECT_EQ(h.IstKon, 1);
    neuGesendet();

    NaechsteOrderID = 40;
    antwort("ORDERSTATUS; 3;Cancelled; 1; 3; 95");
    EXPECT_EQ(neuGesendet(), std::vector<std::string>{placeorder(41, "SELL", 1, "STP", " 0", " 95")});
    EXPECT_TRUE(protokoll().enthaelt("Mo1 td->CO"));
    EXPECT_EQ(Orders[5].Typ, 3);
    EXPECT_EQ(Orders[5].OrderID, 41);
    EXPECT_EQ(trader().SucheOrderId(41), 5);
    EXPECT_EQ(Orders[3].Status, 5);
    EXPECT_EQ(Orders[1].ChildCt, 2) << "the promoted order takes the stop's place";

    antwort("ORDERSTATUS; 3;Cancelled; 1; 3; 95");
    EXPECT_TRUE(neuGesendet().empty()) << "no second placement";
    EXPECT_EQ(NaechsteOrderID, 41);
}

TEST_F(OrderEventTest, Cancels)
{
    struct Fall {
        const char* name;
        std::function<void(Trader&)> aktion;
        std::vector<std::string> frames;
        std::vector<std::string> protokoll;
        int16_t status1, modulStatus;
        int16_t todo;  // status of the to-do copy, -1 = none made
    };
    const auto kinder = [this] {
        // Two children of main order 1 (orders 2 and 3) and a to-do copy (order 4).
        for (int i = 2; i <= 4; ++i) {
            trader().inc_orders();
            Orders[i].Typ = i == 4 ? 5 : 3;
            Orders[i].MainNr = 1;
            Orders[i].HMNr = 1;
            SetzeOrderID(i, i);
        }
        Orders[1].ChildCt = 2;
    };
    const std::vector<Fall> faelle = {
        {"an order in progress", [](Trader& t) { t.cancelorder(1); }, {"CANCELORDER; 1"}, {}, 4, 4, -1},
        {"a filled order", [](Trader& t) {
             Orders[1].Status = 3;
             t.cancelorder(1);
         }, {}, {"Order ist bereits erledigt - kein erneutes Cancel 1"}, 3, 1, -1},
        {"a test order", [](Trader& t) {
             Orders[1].Test = 1;
             t.cancelorder(1);
         }, {}, {"Test - Cancel Order wird simuliert!"}, 4, 4, -1},
        {"main order 0", [](Trader& t) { t.CancelMainOrder(0); }, {}, {"ignoriert - kein Cancel von Order 0"}, 0, 1, -1},
        {"a working main order with children", [&](Trader& t) {
             kinder();
             t.CancelMainOrder(1);
         }, {"CANCELORDER; 1", "CANCELORDER; 2", "CANCELORDER; 3"},
         {"CancelMainOrder nr/id/st= 1 1 0", "CancelMainOrder -> Cancelchildorders  1=1",
          "CancelChildOrders zu MainNr= 1=1 Child= 2", "ChildOrder 4 ToDo wird auch gecancelled.."}, 4, 4, 5},
        {"a filled main order cancels only its children", [&](Trader& t) {
             kinder();
             Orders[1].Status = 3;
             Orders[3].Status = 4;
             t.CancelMainOrder(1);
         }, {"CANCELORDER; 2"},
         {"(MainOrder nr/st= 1 3)", "ChildOrder 3 soll gecancelled werden ist aber schon 'to cancel' 3"}, 3, 1, 5},
        {"a main order already to cancel leaves its children", [&](Trader& t) {
             kinder();
             Orders[1].Status = 4;
             t.CancelMainOrder(1);
         }, {}, {"Order  1 soll gecancelled werden ist aber schon 'to cancel'"}, 4, 1, 0},
        {"the short command cancels", [](Trader& t) { t.Do_BackOrder("O=1;T=2"); }, {"CANCELORDER; 1"}, {}, 4, 4, -1},
        {"the short command changes the prices", [](Trader& t) { t.Do_BackOrder("O=1;T=1;L=5432.5;A=0"); },
         {placeorder(1, "BUY", 2, "MKT", " 5432.5", " 0")}, {}, 0, 1, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        HandelsmodulSatz& h = mitHauptorder();
        f.aktion(trader());
        EXPECT_EQ(neuGesendet(), f.frames);
        EXPECT_TRUE(protokollFolge(f.protokoll)) << protokollText();
        EXPECT_EQ(Orders[1].Status, f.status1);
        EXPECT_EQ(h.Status, f.modulStatus);
        if (f.todo >= 0) {
            EXPECT_EQ(Orders[4].Status, f.todo) << "a waiting copy is dropped without a message";
        }
    }
}

TEST_F(OrderEventTest, SimulationCancelsByKnownIdOnly)
{
    mitHauptorder();
    PelmoraModus = 1;
    trader().methode_cancelorder(99);
    trader().methode_cancelorder(1);
    OrderModulGeoeffnet = 0;
    trader().methode_cancelorder(1);
    EXPECT_EQ(neuGesendet(), std::vector<std::string>{"@CO; 1"});
}

TEST_F(OrderEventTest, BrokerErrors)
{
    struct Fall {
        const char* name;
        int16_t statusVorher;
        std::string zeile;
        int16_t statusNachher;
        std::vector<std::string> protokoll;
        int16_t acf;
    };
    const std::vector<Fall> faelle = {
        {"110 ends a submitted order", 2, "ERRMSG;  1;110;Preis", 5, {}, -1},
        {"110 about a filled order", 3, "ERRMSG;  1;110;Preis", 3, {"nicht nochmal canceln Order  1"}, -1},
        {"110 about no order", 2, "ERRMSG;  99;110;Preis", 2, {"Order mit ERRMSG nicht gefunden  99"}, -1},
        {"504 about no order is silent", 2, "ERRMSG;  99;504;nicht verbunden", 2, {}, -1},
        {"399 is not handled", 2, "ERRMSG;  1;399;Hinweis", 2, {}, -1},
        {"202 clears the next action", 2, "ERRMSG;  1;202;storniert", 5, {}, 0},
        {"135 ends a cancel waiting for its answer", 4, "ERRMSG;  1;135;keine Order", 5, {}, -1},
        {"135 leaves a working order", 2, "ERRMSG;  1;135;keine Order", 2, {}, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TearDown();
        SetUp();
        HandelsmodulSatz& h = mitHauptorder();
        Orders[1].Status = h.Status = f.statusVorher;
        h.ActionCancelFlag = -1;
        const size_t zeilen = protokoll().zeilen.size();
        antwort(f.zeile);
        EXPECT_EQ(Orders[1].Status, f.statusNachher);
        EXPECT_EQ(h.ActionCancelFlag, f.acf);
        EXPECT_TRUE(protokollFolge(f.protokoll)) << protokollText();
        if (f.protokoll.empty() && f.statusNachher == f.statusVorher) {
            EXPECT_EQ(protokoll().zeilen.size(), zeilen) << "nothing written";
        }
    }
}

TEST_F(OrderEventTest, OrderMarksAreRemovedByOrderNumber)
{
    OrderMarke a;
    a.Schluessel = "FDAX";
    a.OrderNr = 3;
    a.Zeit1 = 45356.25;
    f_->chart.Ge_add(a);
    OrderMarke b = a;
    b.TickAnker = 1;
    b.Zeit1 = 1234.6;
    f_->chart.Ge_add(b);
    OrderMarke c = a;
    c.OrderNr = 4;
    f_->chart.Ge_add(c);
    double zeit = -1;
    int32_t position = -1;
    trader().ge_OrderNummerWeg(5, zeit, position);
    EXPECT_EQ(zeit, -1);
    EXPECT_EQ(position, -1) << "no mark: both stay";
    trader().ge_OrderNummerWeg(3, zeit, position);
    EXPECT_DOUBLE_EQ(zeit, 45356.25);
    EXPECT_EQ(position, 1235);
    EXPECT_EQ(f_->chart.Objekt(1).Schluessel, "-");
    EXPECT_EQ(f_->chart.Objekt(2).Schluessel, "-");
    EXPECT_EQ(f_->chart.Objekt(3).Schluessel, "FDAX");
}

}  // namespace
}  // namespace ordertest
