/*
 * Drives the simulated broker in-process on a hand-advanced clock and compares its callbacks,
 * written as short texts, with expected lists. A call on the broker only queues its events; a
 * separate delivery step passes them to the recorder, which the test then empties, so each check
 * sees just what one action caused. The script tests write small files to the temp folder and
 * check which price points are read and what the reader reports about the rest.
 */
#include "platform/broker/sim_broker.h"

#include "core/runtime/number_text.h"
#include <cstdio>
#include <functional>

#include <gtest/gtest.h>

#include "core/runtime/read_report.h"

namespace {

namespace B = platform::broker;

// Writes each event as a short text.
struct Mitschrift : B::Ereignisse {
    std::vector<std::string> e;
    void connectionClosed() override { e.push_back("closed"); }
    void errMsg(int32_t id, int32_t c, const std::string& m) override { e.push_back("err " + std::to_string(id) + " " + std::to_string(c) + " " + m); }
    // core::Str puts a blank before a non-negative number, so no separator is added here: side BOT
    // and price 100 give "BOT 100".
    void execDetails(const B::ExecDetails& x) override { e.push_back("exec " + std::to_string(x.id) + " " + x.side + core::Str(x.price)); }
    void managedAccounts(const std::string& a) override { e.push_back("accounts " + a); }
    void nextValidId(int32_t id) override { e.push_back("next " + std::to_string(id)); }
    void openOrder1(const B::OpenOrder1&) override {}
    void openOrder2(const B::OpenOrder2&) override {}
    void openOrder3(const B::OpenOrder3& o) override { e.push_back("open " + std::to_string(o.id)); }
    void orderStatus(const B::OrderStatus& s) override
    {
        // The average price is written only for Filled, so expectations for the other states stay
        // free of a number.
        e.push_back("status " + std::to_string(s.id) + " " + s.status + (s.status == "Filled" ? core::Str(s.avgFillPrice) : ""));
    }
    void permId(int32_t id, int32_t) override { e.push_back("perm " + std::to_string(id)); }
    void receiveFA(int32_t, const std::string& x) override { e.push_back("fa " + x); }
    void tickPrice(int32_t id, int32_t t, double p) override { e.push_back("tick " + std::to_string(id) + " " + std::to_string(t) + core::Str(p)); }
    void tickSize(int32_t, int32_t, int32_t) override {}
    void updateAccountTime(const std::string&) override {}
    void updateAccountValue(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void updatePortfolio(const B::Portfolio& p) override { e.push_back("pos " + p.symbol + " " + std::to_string(p.Position)); }
    std::vector<std::string> neu()
    {
        auto r = std::move(e);
        // A moved-from vector is valid but its content is unspecified; clear() makes sure the next
        // round starts empty.
        e.clear();
        return r;
    }
};

using V = std::vector<std::string>;

// The constructor body runs after all members exist, so the recorder's address can be handed to
// sim although m is declared below it.
struct SimTest : ::testing::Test {
    SimTest() { sim.setzeEreignisse(&m); }
    // Returns the events of one action. The recorder must be empty beforehand: leftovers from an
    // earlier delivery fail the check below and would show up in the result.
    V nach(const std::function<void()>& f)
    {
        f();
        EXPECT_TRUE(m.e.empty());  // nothing is delivered inside the call
        sim.ausliefern();
        return m.neu();
    }
    B::Kontrakt es{"ES", "FUT", "202603", 0, "", "GLOBEX", "USD"};
    const std::string leer[6];
    void order(int id, const char* act, const char* typ, double lmt, double aux)
    {
        // The quantity is fixed at 1, which the position check at the end of the fill test relies
        // on.
        sim.placeOrder(id, act, 1, es, typ, lmt, aux, leer);
    }
    B::SimBroker sim;
    Mitschrift m;
};

TEST_F(SimTest, BeforeConnectEveryCallAnswers504)
{
    EXPECT_EQ(nach([&] { sim.reqIds(1); }), V{"err -1 504 Not connected"});
    EXPECT_EQ(nach([&] { order(7, "BUY", "MKT", 0, 0); }), V{"err 7 504 Not connected"});
    EXPECT_EQ(nach([&] { sim.cancelOrder(3); }), V{"err 3 504 Not connected"});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(nach([&] { sim.connect("", 7496, 1); }), (V{"next 1", "err -1 2104 Market data farm connection is OK:simfarm"}));
    EXPECT_EQ(nach([&] { sim.disconnect(); }), V{"closed"});
}

TEST_F(SimTest, OrdersFillWhenTheScriptedPriceReachesThem)
{
    sim.connect("", 7496, 1);
    sim.setzeSkript({{0, "ES", 100}, {100, "ES", 103}, {200, "ES", 108}, {300, "ES", 95}});
    // Applies the point at 0 ms, so the market stands at 100 before the first order; its events
    // are then thrown away.
    sim.takt(0);
    sim.ausliefern();
    m.neu();
    EXPECT_EQ(nach([&] { sim.reqMktData(9, es); }), V{"tick 9 4 100"});
    EXPECT_EQ(nach([&] { order(1, "BUY", "MKT", 0, 0); }),
              (V{"status 1 PreSubmitted", "perm 1", "status 1 Submitted", "exec 1 BOT 100", "status 1 Filled 100"}));
    order(2, "BUY", "STP", 0, 105);  // a buy stop above the market
    order(3, "SELL", "LMT", 107, 0);
    // At 100 none of the three is reached: the buy stop needs 105, the sell limit 107 and the sell
    // stop a fall to 96.
    order(4, "SELL", "STP", 0, 96);
    sim.ausliefern();
    m.neu();
    EXPECT_EQ(nach([&] { sim.takt(150); }), V{"tick 9 4 103"});
    // The point at 200 ms jumps to 108. The stop fills at the market price 108, not at its 105,
    // while the limit fills at its own 107.
    EXPECT_EQ(nach([&] { sim.takt(250); }), (V{"tick 9 4 108", "exec 2 BOT 108", "status 2 Filled 108", "exec 3 SLD 107", "status 3 Filled 107"}));
    EXPECT_EQ(nach([&] { sim.cancelOrder(4); }), V{"status 4 Cancelled"});
    EXPECT_EQ(nach([&] { sim.cancelOrder(4); }), V{"err 4 135 Can't find order with id = 4"});
    EXPECT_EQ(nach([&] { sim.cancelOrder(0); }), V{"err 0 135 Can't find order with id = 0"});
    EXPECT_EQ(nach([&] { sim.reqIds(1); }), V{"next 5"});
    // 95 is below the stop of order 4, but that order was cancelled, so only the tick comes.
    EXPECT_EQ(nach([&] { sim.takt(400); }), V{"tick 9 4 95"});
    // Two buys and one sell of 1 each leave 1. Only the last event is compared.
    EXPECT_EQ(nach([&] { sim.reqAccountUpdates(true, ""); }).back(), "pos ES 1");
}

TEST_F(SimTest, ScriptFileIsRead)
{
    const std::string pfad = ::testing::TempDir() + "sim_skript.txt";
    {
        FILE* f = std::fopen(pfad.c_str(), "wb");
        std::fputs("' a comment\r\n0;ES;4711.5\r\n250 ; FDAX ; 18000;3\r\nkaputt\r\n", f);
        std::fclose(f);
    }
    const auto s = B::LiesSkript(pfad);
    // ASSERT rather than EXPECT, because s[1] is read next. The comment line and "kaputt" yield no
    // point, and blanks around fields are dropped.
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].ms, 250);
    EXPECT_EQ(s[1].symbol, "FDAX");
    EXPECT_DOUBLE_EQ(s[1].preis, 18000);
    EXPECT_EQ(s[1].groesse, 3);
    std::remove(pfad.c_str());
}

// A script on each kind of damage: a point whose numbers no field can hold is passed over, and
// the account handed to the program names what is wrong; a day of points reads whole.
TEST_F(SimTest, ScriptPointsThatCannotBeReadAreCounted)
{
    const std::string pfad = ::testing::TempDir() + "sim_skript2.txt";
    std::string tag;
    // 864000 points 100 ms apart cover 24 hours. A line has at most 25 bytes, so the text stays
    // under the size limit checked below.
    for (int i = 0; i < 864000; ++i) tag += std::to_string(i * 100) + ";FDAX;18000.5;3\r\n";
    const struct {
        const char* fall;
        std::string inhalt;
        std::size_t punkte;
        // nullptr means the report's text must be empty; otherwise it is a part the text must
        // contain.
        const char* befund;
    } faelle[] = {
        {"as written", "0;ES;4711.5\r\n250;FDAX;18000;3\r\n", 2, nullptr},
        {"a day of points", tag, 864000, nullptr},
        {"INF as a price", "0;ES;INF\r\n250;FDAX;18000;3\r\n", 1, "Zeile 1: INF"},
        {"a time past its field", "1e40;ES;4711.5\r\n", 0, "Zeile 1: 1e40 ist zu groß"},
        {"a size of letters", "0;ES;4711.5;abc\r\n", 0, "Zeile 1: abc"},
        {"a control character", "0;E\x01S;4711.5\r\n", 0, "Steuerzeichen"},
        {"grown past a day of points", std::string(56000000, 'x') + "\r\n", 0, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        {
            FILE* d = std::fopen(pfad.c_str(), "wb");
            std::fwrite(f.inhalt.data(), 1, f.inhalt.size(), d);
            std::fclose(d);
        }
        // Both are fresh for each case, so a result cannot carry over from the case before.
        std::string befund;
        bool zuGross = false;
        const auto s = B::LiesSkript(pfad, [&](const core::Lesebericht& l) {
            befund = l.Befund();
            zuGross = l.Leser().tooLarge();
        });
        EXPECT_EQ(s.size(), f.punkte);
        if (f.befund) {
            EXPECT_NE(befund.find(f.befund), std::string::npos) << befund;
        } else {
            EXPECT_EQ(befund, "");
        }
        // The limit is 64 bytes for each of 864000 points, 55296000 in all. The 56000002-byte case
        // exceeds it: no points, an empty text, and only this flag tells of it.
        EXPECT_EQ(zuGross, f.inhalt.size() > 864000 * 64);
    }
    std::remove(pfad.c_str());
}

}  // namespace
