/*
 * Feeds TraderLogik with the words and blocks of a trading server and checks what they change: the
 * global tables Orders, Executions and Handelsmodule, the form's lists and texts, and the
 * protocol. A single line goes through an, which splits it into fields and passes them to
 * verarbeiten; blocks of records go to pelmoraBlock directly. What was logged is read back through
 * protokoll and imProtokoll. The tables are global and count from 1, so tests that need an order
 * set up row 1 with hauptorder first.
 */
#include "orders/engine/order_records.h"
#include "orders/engine/trader.h"
#include "orders/form/tests/form_fixture.h"
#include "orders/form/trader_logic.h"

#include "formats/qvtrans_link.h"

#include "core/program_globals.h"
#include "core/runtime/clock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using formtest::FormTest;

class DispatchTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        tix::OrderModulGeoeffnet = 1;
        // The module table gets its rows before TraderLogik is built; hauptorder later writes to
        // row 1 of it.
        tix::DimensioniereHandelsmodule(2);
        logik = std::make_unique<tix::TraderLogik>();
    }
    void TearDown() override
    {
        logik.reset();
        FormTest::TearDown();
    }
    void an(const std::string& zeile) { logik->verarbeiten(formats::QvTrans::TeileFelder(zeile, 200)); }
    std::vector<std::string> protokoll() const
    {
        std::vector<std::string> t;
        // Drops the time stamp up to the first blank; without a blank npos + 1 wraps to 0 and the
        // text stays whole.
        for (const auto& z : logik->protokoll().List1.zeilen()) t.push_back(z.substr(z.find(' ') + 1));
        return t;
    }
    bool imProtokoll(const std::string& t) const
    {
        // A repeated text folds into "n.mal " + text.
        for (const auto& z : protokoll())
            if (z == t || (z.size() > t.size() && z.compare(z.size() - t.size() - 5, 5, ".mal ") == 0 &&
                           z.compare(z.size() - t.size(), t.size(), t) == 0))
                return true;
        return false;
    }
    // Main order 1 of module 1 with broker id 5, placed.
    void hauptorder()
    {
        tix::Trader& t = logik->trader();
        t.inc_orders();
        tix::OrderSatz& o = tix::Orders[1];
        tix::SetzeOrderID(1, 5);
        o.Typ = 2;
        o.HMNr = 1;
        o.Status = 1;
        o.Quantity = 1;
        o.PermID = "P5";
        // Order and module point at each other: HMNr names the module and OrdNr the order, so both
        // sides must be set.
        tix::Handelsmodule[1].OrdNr = 1;
        tix::Handelsmodule[1].Status = 1;
    }
    std::unique_ptr<tix::TraderLogik> logik;
};

TEST_F(DispatchTest, AChangedOrderWithANumberBeyondItsFieldIsNamedAndNotSent)
{
    struct Fall {
        const char* menge;
        const char* kurs;
        const char* hinweis;  // the start of the one notice; empty: sent
    };
    const Fall faelle[] = {
        {"1e40", "100", "Kontrakte 1e40"},
        {"-1e40", "100", "Kontrakte -1e40"},
        {"2", "1e39", "LmtPrice 1e39"},
        {"2", "abc", "LmtPrice abc"},
        {"1,5", "100", "Kontrakte 1,5 ist keine ganze Zahl"},
        {"", "100", "Kontrakte ist leer"},
        {"2", "", "LmtPrice ist leer"},
        {"2", "101,5", ""},  // a decimal comma: 101.5
    };
    for (const Fall& c : faelle) {
        // Each round puts quantity 1, price 99 and the change mark 0 back, so a value from the
        // round before cannot pass as this round's result.
        hauptorder();
        tix::Orders[1].LmtPrice = 99;
        tix::Orders[1].Geaendert = 0;
        hinweise.clear();
        logik->OrderZeile = [] { return 1; };
        logik->Text4 = c.menge;
        // These fields hold a valid 0, so that a notice can come just from the quantity or the
        // price.
        logik->Text5 = logik->Text9 = logik->Text11 = "0";
        logik->Text8 = c.kurs;
        logik->Command10_Click();
        const tix::OrderSatz& o = tix::Orders[1];
        if (*c.hinweis == 0) {
            EXPECT_TRUE(hinweise.empty()) << c.kurs;
            EXPECT_EQ(o.Quantity, 2);
            EXPECT_FLOAT_EQ(o.LmtPrice, 101.5);
            EXPECT_EQ(logik->Text8, " 101.5");
            EXPECT_EQ(o.Geaendert, -1);
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u) << c.menge << " " << c.kurs;
        EXPECT_EQ(hinweise[0].rfind(c.hinweis, 0), 0u) << hinweise[0];
        // One bad field holds back both: with 2 and 1e39 the quantity is fine but stays 1 too.
        // 1e39 is past the largest float, about 3.4e38.
        EXPECT_EQ(o.Quantity, 1) << c.menge;
        EXPECT_FLOAT_EQ(o.LmtPrice, 99) << c.kurs;
        EXPECT_EQ(o.Geaendert, 0) << c.kurs;
        EXPECT_EQ(logik->Text8, " 99") << c.kurs;  // the fields show the order in force
    }
}

TEST_F(DispatchTest, EachWordReachesItsHandler)
{
    core::clock::Advance(500);
    an("hb");
    EXPECT_EQ(logik->link().ZeitLetzterHB(), static_cast<int64_t>(core::clock::TickCount64()));
    an("STATUS; 1");
    EXPECT_EQ(logik->StatusText, "Verbindung OK");

    // An own next id of 150 is above the reported 100 and stays; 20 is below it and becomes 99,
    // one under the reported id.
    tix::NaechsteOrderID = 150;
    an("NEXTVALIDID; 100");
    EXPECT_EQ(tix::NaechsteOrderID, 150);
    EXPECT_EQ(logik->Label5Text, " 150");
    EXPECT_TRUE(imProtokoll("übermittelte ValidID musste korrigiert werden!"));
    tix::NaechsteOrderID = 20;
    an("NEXTVALIDID; 100");
    EXPECT_EQ(tix::NaechsteOrderID, 99);
    EXPECT_TRUE(imProtokoll("NextValidId: 100"));

    // The same error number 135 is passed over for order id 0 and written to the protocol for id
    // 7.
    an("ERRMSG;  0; 135;Can't find order with id =:0");
    const auto zeilen = protokoll();
    EXPECT_FALSE(std::any_of(zeilen.begin(), zeilen.end(), [](const std::string& z) { return z.rfind("F: ID=", 0) == 0; }));
    an("ERRMSG;  7; 135;Can't find order with id = 7");
    EXPECT_TRUE(imProtokoll("F: ID= 7 135 Can't find order with id = 7"));

    // The word and f2 to f19 make 19 fields. The list has 19 rows too, but the last one is a
    // blank: row 17 holds f18, and f19 does not follow it.
    std::string exec = "EXECDETAILS";
    for (int i = 2; i <= 19; ++i) exec += ";f" + std::to_string(i);
    an(exec);
    ASSERT_EQ(logik->L_Exec.count(), 19);
    EXPECT_EQ(logik->L_Exec.item(0), "EXECDETAILS");
    EXPECT_EQ(logik->L_Exec.item(17), "f18");
    EXPECT_EQ(logik->L_Exec.item(18), " ");

    // A second report for the same contract adds a row instead of replacing the first.
    an("UPDATEPORTFOLIO;ES;FUT;202403;0;;USD;ESH4;-2;5123.25;-10246.5");
    an("UPDATEPORTFOLIO;ES;FUT;202403;0;;USD;ESH4;2;5123.25;10246.5");
    EXPECT_EQ(logik->L_Portfolio.zeilen(),
              (std::vector<std::string>{"ES FUT 202403  0  -2  5123.25 -10246.5", "ES FUT 202403  0   2  5123.25  10246.5"}));
    an("UPDATEACCOUNTVALUE;NetLiquidation;100000;EUR");
    an("MANAGEDACCOUNTS;U1,U2");
    EXPECT_EQ(logik->L_Account.zeilen(), (std::vector<std::string>{"Managed Accounts", "U1", "U2"}));

    for (const char* still : {"OPENORDER3;1", "TICKPRICE; 1; 4; 5000", "RECEIVEFA;1;x", "UPDATEACCOUNTTIME;12:00"})
        an(still);
    an("XYZ;1");
    EXPECT_EQ(protokoll().back(), "?XYZ");

    // Status reports go to the engine: an unknown id becomes an execution.
    an("ORDERSTATUS; 77;Filled; 2; 0; 5000");
    ASSERT_EQ(tix::ExecutionZahl, 1);
    EXPECT_EQ(tix::Executions[1].OrderID, 77);
}

TEST_F(DispatchTest, TheSimulationServersWordsUpdateOrdersAndLists)
{
    hauptorder();
    an("@OI; 5;PERM-1");
    EXPECT_EQ(tix::Orders[1].PermID, "PERM-1");
    EXPECT_EQ(tix::OrderGridNeu, -1);
    an("@OI; 9;PERM-9");  // no such order: only the redraw marks
    EXPECT_EQ(tix::Orders[1].PermID, "PERM-1");

    std::string block;
    for (int i = 1; i <= 120; ++i) block += (i > 1 ? "\n" : "") + std::string("x;PERM-1;x;3;x;E") + std::to_string(i) +
                                            ";093015;" + (i % 2 ? "BUY" : "SELL") + ";3;5123.5";
    // Room for 50 has to grow to 150 for the 120 records. Odd records buy and even ones sell, so
    // Filled is 3 in row 1 and -3 in row 2. PERM-1 was given to the order by @OI above; a record
    // that carries it gets OrderID 1, not the broker id 5.
    tix::ExecutionMax = 50;
    logik->pelmoraBlock("@SAE", block);
    EXPECT_EQ(tix::ExecutionZahl, 120);
    EXPECT_EQ(tix::ExecutionMax, 150);
    EXPECT_EQ(tix::Executions[1].Filled, 3);
    EXPECT_EQ(tix::Executions[2].Filled, -3);
    EXPECT_EQ(tix::Executions[120].PermID, "E120");
    EXPECT_EQ(tix::Executions[1].OrderID, 1);
    EXPECT_EQ(tix::Executions[1].WPRef, 3);
    EXPECT_EQ(tix::Executions[1].Time, "093015");
    EXPECT_FLOAT_EQ(tix::Executions[1].Price, 5123.5f);
    // A new block replaces the table, so the count falls from 120 to 1; a PermID that no order has
    // gives OrderID 0.
    logik->pelmoraBlock("@SAE", "x;UNBEKANNT;x;1;x;E;1;BUY;1;1");
    EXPECT_EQ(tix::ExecutionZahl, 1);
    EXPECT_EQ(tix::Executions[1].OrderID, 0);

    logik->pelmoraBlock("@IL", "DAX;Dax Future;1\nES;S&P;2");
    EXPECT_EQ(tix::PelmoraInstrumentZahl, 2);
    EXPECT_EQ(logik->L_Portfolio.zeilen(),
              (std::vector<std::string>{"WP 1:DAX / Dax Future / 1", "WP 2:ES / S&P / 2"}));
    logik->pelmoraBlock("@OR", "Order abgelehnt");
    an("@ER; 17;kein Geld");
    EXPECT_TRUE(imProtokoll("Order abgelehnt"));
    EXPECT_TRUE(imProtokoll("Err # 17:kein Geld"));

    an("@SUK;1;2;3;4;5;6;7");
    ASSERT_EQ(logik->L_Account.count(), 7);
    EXPECT_EQ(logik->L_Account.item(0), "Portfolio Open: 1");
    EXPECT_EQ(logik->L_Account.item(6), "Platz heute   :7");

    logik->pelmoraBlock("@SAE", "x;PERM-1;x;1;x;E;1;BUY;1;1");
    // The execution gets id 5 by hand so that @OC has both an order and an execution to rename to
    // 8. Afterwards no order has id 5, and the second @OC ends in the protocol.
    tix::Executions[1].OrderID = 5;
    an("@OC; 5; 8");
    EXPECT_EQ(tix::Orders[1].OrderID, 8);
    EXPECT_EQ(tix::Executions[1].OrderID, 8);
    an("@OC; 5; 9");
    EXPECT_TRUE(imProtokoll("OrderIdChange: unbek.Id 5-> 9"));

    // A state number becomes the broker's word: 5 cancels the main order, 9 stays as it is.
    an("@OS; 8; 9; 0; 1; 0");
    EXPECT_NE(tix::Orders[1].Status, 5);
    an("@OS; 8; 5; 0; 1; 0");
    EXPECT_EQ(tix::Orders[1].Status, 5);
}

TEST_F(DispatchTest, AccountAndExecutionRequestsGoOnlyWhileTheModuleIsOpen)
{
    tix::PelmoraModus = 1;
    logik->L_Account.add("alt");
    logik->Command2_Click();
    EXPECT_EQ(logik->L_Account.count(), 0);
    EXPECT_TRUE(imProtokoll(" >OUT:@KV_RA"));
    // The closed case runs first: once a request has been logged, its absence could not be shown.
    tix::OrderModulGeoeffnet = 0;
    logik->Command5_Click();
    EXPECT_FALSE(imProtokoll(" >OUT:@KV_REX"));
    tix::OrderModulGeoeffnet = 1;
    logik->Command5_Click();
    EXPECT_TRUE(imProtokoll(" >OUT:@KV_REX"));
}

}  // namespace
