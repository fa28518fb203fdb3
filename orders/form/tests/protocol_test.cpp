#include "orders/form/order_protocol.h"
#include "orders/form/tests/form_fixture.h"

#include "core/runtime/clock.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using formtest::FormTest;

class ProtocolTest : public FormTest {
protected:
    // Half a millisecond past the full second, so the millisecond stamp reads :0.
    void SetUp() override
    {
        FormTest::SetUp();
        core::clock::SetFixed(kNow + 0.5 / 86400000, 1000000);
    }
    // The lines without their time stamps (everything up to the first blank after it).
    static std::string text(const std::string& zeile) { return zeile.substr(zeile.find(' ') + 1); }
    tix::TraderProtokollListe p;
};

TEST_F(ProtocolTest, EqualTextsFoldIntoOneLineAndTheFileGetsEveryTenth)
{
    for (int i = 0; i < 11; ++i) p.warning("Achtung keine Heartbeats von QVTRANS !!");
    ASSERT_EQ(p.List1.count(), 1);
    const std::string z = p.List1.item(0);
    EXPECT_EQ(z.substr(z.find(' ')), " 2.mal Achtung keine Heartbeats von QVTRANS !!");
    const auto datei = zeilen("KV050324.prt");
    ASSERT_EQ(datei.size(), 2u);
    EXPECT_EQ(datei[0], "10:00:00:0 Achtung keine Heartbeats von QVTRANS !!");
    EXPECT_EQ(datei[1], "10:00:00:0 10.mal Achtung keine Heartbeats von QVTRANS !!");
    EXPECT_EQ(p.LWarn, "10:00:00:0 Achtung keine Heartbeats von QVTRANS !!");
    EXPECT_EQ(p.LWarnTip, "Achtung keine Heartbeats von QVTRANS !!");

    // Alternating texts never fold; the silent calls leave no trace.
    for (const char* t : {"A", "B", "A"}) p.l2add(t);
    p.l3add("C");
    p.l6add("D");
    p.l4add("E");
    ASSERT_EQ(p.List1.count(), 5);
    EXPECT_EQ(text(p.List1.item(1)), "A");
    EXPECT_EQ(text(p.List1.item(3)), "A");
    EXPECT_EQ(text(p.List1.item(4)), "E");
    EXPECT_EQ(zeilen("KV050324.prt").size(), 6u);
}

TEST_F(ProtocolTest, SavingWritesTheBlockAndLeavesTheMarkLine)
{
    int zumEnde = 0;
    p.ZumEnde = [&] { ++zumEnde; };
    for (const char* t : {"eins", "zwei", "drei"}) p.l2add(t);
    EXPECT_EQ(zumEnde, 3);
    p.Command29_Click();
    ASSERT_EQ(p.List1.count(), 1);
    EXPECT_EQ(p.List1.item(0), "Protokoll gesichert um 10:00:00");
    // The second save leaves the mark line out of the block.
    p.Anhalten = 1;
    p.l2add("vier");
    EXPECT_EQ(zumEnde, 3);
    p.Timer2_Timer();
    const auto kv = zeilen("Kelvaron.prt");
    const std::vector<std::string> erwartet = {"03-05-202410:00:00", "10:00:00:0 eins", "10:00:00:0 zwei",
                                               "10:00:00:0 drei",    "",                "03-05-202410:00:00",
                                               "10:00:00:0 vier",    ""};
    EXPECT_EQ(kv, erwartet);

    // An equal text after a save folds into the mark line.
    p.l2add("vier");
    EXPECT_EQ(p.List1.item(0).substr(p.List1.item(0).find(' ')), " 2.mal vier");
}

TEST_F(ProtocolTest, TheDailyFileFollowsTheClockAndWritesTheStartLines)
{
    p.StartZeilen(100000);
    core::clock::SetFixed(kNow + 14.0 / 24 - 1.0 / 86400 + 0.5 / 86400000, 2000000);  // 2024-03-05 23:59:59
    p.l2add("vor Mitternacht");
    core::clock::Advance(2000);
    p.l2add("nach Mitternacht");
    EXPECT_EQ(zeilen("KV050324.prt"),
              (std::vector<std::string>{"Start Protokoll03-05-2024", "V: 100000", "23:59:59:0 vor Mitternacht"}));
    EXPECT_EQ(zeilen("KV060324.prt"), (std::vector<std::string>{"00:00:01:0 nach Mitternacht"}));
    EXPECT_EQ(p.TagesProtDatei, "KV060324.prt");

    // Opened per line instead of kept open: the same lines.
    p.DateiOffenHalten = false;
    p.l2add("einzeln");
    EXPECT_EQ(zeilen("KV060324.prt").back(), "00:00:01:0 einzeln");
}

TEST_F(ProtocolTest, AnUnwritableDailyFileSavesAndEmptiesTheList)
{
    std::filesystem::create_directory(folder() + "KV050324.prt");
    tix::AuswertungOffen = 1;
    p.l2add("erste");
    EXPECT_EQ(tix::ProtokollNeu, 1);
    EXPECT_EQ(p.List1.count(), 0);
    EXPECT_EQ(zeilen("Kelvaron.prt"), (std::vector<std::string>{"03-05-202410:00:00", "10:00:00:0 erste", ""}));
    p.Protokolliere("zweite");
    EXPECT_EQ(zeilen("Kelvaron.prt").size(), 6u);
}

}  // namespace

namespace {

// Only the ids the form sent count: a status line about another program's order does not raise
// the next id, and numbers no order id can be are left out.
TEST_F(ProtocolTest, TheHighestSentOrderIdOfTheDaysFile)
{
    EXPECT_EQ(tix::HoechsteGesendeteOrderId("KV010199.prt"), 0);  // no file
    writeFile("KV040324.prt", "Start Protokoll03-04-2024\r\n"
                              "10:00:00:1  >OUT:PLACEORDER; 7;BUY; 1;DAX;FUT;202403; 0;;DTB;EUR;MKT; 0; 0;;;;;;\r\n"
                              "10:00:00:2  >OUT:PLACEORDER; 12;SELL; 1;DAX;FUT;202403; 0;;DTB;EUR;LMT; 1; 0;;;;;;\r\n"
                              "10:00:00:3  >OUT:PLACEORDER; 9;BUY; 1;DAX;FUT;202403; 0;;DTB;EUR;MKT; 0; 0;;;;;;\r\n"
                              "10:00:00:4 < IN:ORDERSTATUS; 4711;Submitted; 0; 1; 0; 1; 0\r\n"
                              "10:00:00:5 < IN:PLACEORDER; 900\r\n"
                              "10:00:00:6  >OUT:PLACEORDER; 3000000000;BUY; 1\r\n"
                              "10:00:00:7  >OUT:PLACEORDER;-5;BUY; 1\r\n"
                              "10:00:00:8  >OUT:CANCELORDER; 50\r\n");
    EXPECT_EQ(tix::HoechsteGesendeteOrderId("KV040324.prt"), 12);
    // A day's file far past any day (sparse here) is named once, kept aside and gives no id.
    writeFile("KV050324.prt", "");
    std::filesystem::resize_file(folder() + "KV050324.prt", std::uintmax_t{120} << 20);
    hinweise.clear();
    EXPECT_EQ(tix::HoechsteGesendeteOrderId("KV050324.prt"), 0);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("größer, als sie sein kann"), std::string::npos) << hinweise[0];
    EXPECT_TRUE(std::filesystem::exists(folder() + "KV050324.prt.verworfen"));
    struct Fall {
        const char* zeile;
        int32_t id;
    } faelle[] = {{" >OUT:PLACEORDER; 17;BUY", 17}, {"PLACEORDER;17", 17},      {" >OUT:PLACEORDER; x;BUY", 0},
                  {" >OUT:PLACEORDER; 0;BUY", 0},   {"PLACEORDER", 0},          {" >OUT:CANCELORDER; 17", 0},
                  {"PLACEORDER; 2147483647", 2147483647}, {"PLACEORDER; 2147483648", 0},
                  {"PLACEORDER; INF;BUY", 0},       {"PLACEORDER; nan;BUY", 0}, {"PLACEORDER; 1e40;BUY", 0},
                  {"PLACEORDER;;BUY", 0}};
    for (const Fall& f : faelle) EXPECT_EQ(tix::PlaceOrderId(f.zeile), f.id) << f.zeile;
}

}  // namespace
