#include "realtime/broker_quotes.h"

#include "platform/broker/sim_broker.h"

#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"

#include "core/runtime/runtime_error.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>
#include <filesystem>

#include "core/boxes.h"
#include "core/testing/reader_damage.h"

namespace {

using tix::TWSSatz;

class BrokerKurse : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        altWP = tix::WPTabelle;
        altFeed = tix::FeedIndexWP;
        altAnzahl[0] = tix::WPAnzahl[0];
        altAnzahl[1] = tix::WPAnzahl[1];
        tix::WPTabelle.assign(4, tix::WPSatz{});
        tix::FeedIndexWP.assign(4, 0);
        tix::WPAnzahl[0] = tix::WPAnzahl[1] = 3;
        const char* ticker[4] = {"", "ES_FUT", "NQ_FUT", "FDAX"};
        for (int i = 1; i <= 3; ++i) {
            tix::WPTabelle[static_cast<size_t>(i)].Ticker = std::string(ticker[i]) + std::string(24 - std::string(ticker[i]).size(), ' ');
            tix::WPTabelle[static_cast<size_t>(i)].Optionen = 0x40;
            tix::FeedIndexWP[static_cast<size_t>(i)] = static_cast<int16_t>(-i);
        }
        broker.connect("", 7496, 1);
        k = std::make_unique<tix::TwsKursLogik>(broker, folder());
        k->Protokoll = [this](const std::string& t) { prot.push_back(t); };
        k->Uebergeben = [this](const TWSSatz& s, int16_t f) { raus.push_back({s, f}); };
        k->Neuabo = [this] { ++neuabos; };
        k->Uhr = [this] { return uhr; };
    }
    void TearDown() override
    {
        tix::WPTabelle = altWP;
        tix::FeedIndexWP = altFeed;
        tix::WPAnzahl[0] = altAnzahl[0];
        tix::WPAnzahl[1] = altAnzahl[1];
        ProgramFolderTest::TearDown();
    }
    std::vector<tix::WPSatz> altWP;
    std::vector<int16_t> altFeed;
    int16_t altAnzahl[2] = {};
    platform::broker::SimBroker broker;
    std::unique_ptr<tix::TwsKursLogik> k;
    std::vector<std::string> prot;
    std::vector<std::pair<TWSSatz, int16_t>> raus;
    int neuabos = 0;
    uint32_t uhr = 10000;
};

TEST_F(BrokerKurse, DefaultFileAndMatching)
{
    // NQ_FUT is not flagged: never subscribed although the file lists it.
    tix::WPTabelle[2].Optionen = 0;
    k->KurseAn();
    EXPECT_EQ(readFile("TWS_WP.dat").substr(0, 38), "ES , FUT, GLOBEX, 200303, 0,,,ES_FUT\r\n");
    ASSERT_EQ(k->symbole.size(), 4u);
    EXPECT_EQ(k->symbole[1].symbol, "NQ");
    EXPECT_EQ(k->symbole[1].exchange, "GLOBEX");
    ASSERT_EQ(k->aktiv.size(), 1u);
    EXPECT_EQ(k->aktiv[0].symbol, "ES");
    EXPECT_EQ(k->aktiv[0].id, 1);
    EXPECT_EQ(k->feedIndex, std::vector<int16_t>{1});
    EXPECT_NE(std::find(prot.begin(), prot.end(), "Anzahl Wertpapiere:  4"), prot.end());
    EXPECT_NE(std::find(prot.begin(), prot.end(), "OK ES_FUT        "), prot.end());
    EXPECT_NE(std::find(prot.begin(), prot.end(), "???FDAX          "), prot.end());
    EXPECT_NE(std::find(prot.begin(), prot.end(), "Req: 1\tES\tGLOBEX\t200303\t0\t0\t0\t0\t0\t0\t0"), prot.end());
}

// The broker's securities file on each kind of damage: a strike no contract has keeps 0, the other
// securities are read, a record cut short is dropped, and the file is named once and kept aside.
TEST_F(BrokerKurse, TheSecuritiesFileNamesEachDamageAndReadsTheOtherRecords)
{
    k->KurseAn();
    const std::string vorgabe = readFile("TWS_WP.dat");
    std::filesystem::remove(folder() + "TWS_WP.dat");
    const std::string es = "ES,FUT,GLOBEX,200303,0,,,ES_FUT\r\n";
    std::string viele;
    for (int i = 0; i < 5000; ++i) viele += "S" + std::to_string(i) + ",OPT,GLOBEX,200303,4500.5,C,USD,S" + std::to_string(i) + "\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(folder() + "tws_wp.dat", {
        {"the file the program writes", vorgabe, nullptr},
        {"five thousand securities", viele, nullptr},
        {"a strike INF", es + "NQ,OPT,GLOBEX,200303,INF,C,USD,NQ_FUT\r\n", "Zeile 2: INF"},
        {"a strike 1e40", es + "NQ,OPT,GLOBEX,200303,1e40,C,USD,NQ_FUT\r\n", "Zeile 2: 1e40 ist zu groß"},
        {"a control character", es + "N\x01Q,OPT,GLOBEX,200303,0,C,USD,NQ_FUT\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"a record cut inside a line", es + "NQ,OPT,GLOB", "gekürzt"},
        {"a record cut short at a line's end", es + "NQ,OPT\r\n", "sie endet nach Zeile 2 vor dem Ende ihres Inhalts"},
        {"grown past any list", std::string(6000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] {
        k->KurseAn();
        std::filesystem::remove(folder() + "TWS_WP.dat");  // the defaults written where nothing could be read
    }, hinweise);
    tix::SetHinweisHook({});
    writeFile("tws_wp.dat", es + "NQ,OPT,GLOBEX,200303,1e40,C,USD,NQ_FUT\r\n" + es);
    k->KurseAn();
    ASSERT_EQ(k->symbole.size(), 3u);
    EXPECT_EQ(k->symbole[1].strike, 0);
    EXPECT_EQ(k->symbole[1].ticker, "NQ_FUT");
    EXPECT_EQ(k->symbole[2].symbol, "ES");
    writeFile("tws_wp.dat", viele);
    k->KurseAn();
    EXPECT_EQ(k->symbole.size(), 5000u);
}

TEST_F(BrokerKurse, QuotesAreCollectedAndHandedOver)
{
    writeFile("tws_wp.dat", "ES,FUT,GLOBEX,200303,0,,,ES_FUT\r\nNQ,FUT,GLOBEX,200303,0,,,NQ_FUT\r\n");
    k->KurseAn();
    ASSERT_EQ(k->aktiv.size(), 2u);
    // Bid, ask and last, then the last size: handed over at the size event.
    k->tickPrice(1, 1, 99.5);
    k->tickPrice(1, 2, 100.5);
    k->tickPrice(1, 4, 100);
    k->tickSize(1, 5, 3);
    ASSERT_EQ(raus.size(), 1u);
    EXPECT_FLOAT_EQ(raus[0].first.last, 100);
    EXPECT_FLOAT_EQ(raus[0].first.bid, 99.5f);
    EXPECT_FLOAT_EQ(raus[0].first.lastSize, 3);
    EXPECT_FLOAT_EQ(raus[0].first.volumen, 3);
    EXPECT_EQ(raus[0].second, 1);
    EXPECT_FLOAT_EQ(k->aktiv[0].lastSize, 0);
    // Another size type only makes it pending; an event of id 2 hands it over.
    k->tickSize(1, 0, 7);
    EXPECT_EQ(k->offeneId, 1);
    k->tickPrice(2, 1, 15000);
    ASSERT_EQ(raus.size(), 2u);
    EXPECT_EQ(raus[1].first.bidSize, 7);
    // id 2 has only a bid: Timer2 does not send it; Timer1 does after more than a second.
    uhr += 800;
    k->Timer2(uhr);
    EXPECT_EQ(raus.size(), 2u);
    uhr += 201;
    k->Timer1(uhr);
    ASSERT_EQ(raus.size(), 3u);
    EXPECT_EQ(raus[2].second, 2);
    // A last price without a size: sent by Timer2 after more than 700 ms, size 1, volume + 1.
    k->tickPrice(1, 4, 101);
    uhr += 700;
    k->Timer2(uhr);
    EXPECT_EQ(raus.size(), 3u);
    uhr += 1;
    k->Timer2(uhr);
    ASSERT_EQ(raus.size(), 4u);
    EXPECT_FLOAT_EQ(raus[3].first.lastSize, 1);
    EXPECT_FLOAT_EQ(raus[3].first.volumen, 4);
    EXPECT_EQ(k->offeneId, 0);
}

TEST_F(BrokerKurse, IdsOutsideTheListResubscribe)
{
    writeFile("tws_wp.dat", "ES,FUT,GLOBEX,200303,0,,,ES_FUT\r\n");
    k->KurseAn();
    for (int32_t id : {0, -1, 2}) k->tickPrice(id, 4, 1);
    k->tickSize(5, 5, 1);
    EXPECT_EQ(neuabos, 4);
    EXPECT_TRUE(raus.empty());
    EXPECT_EQ(prot.back(), "TS:WP-Index zu groß ! 5s= 1");
}

TEST_F(BrokerKurse, AnErrorSwitchesTheDebugLinesOnForFiveSeconds)
{
    std::vector<std::string> dbg;
    int wechsel = 0;
    k->Debug = [&](const std::string& t) { dbg.push_back(t); };
    k->DebugGeaendert = [&] { ++wechsel; };
    k->KurseAn();
    k->errMsg(-1, 2104, "Market data farm connection is OK");
    EXPECT_EQ(dbg, std::vector<std::string>{"Fehler:-1 2104 Market data farm connection is OK"});
    EXPECT_TRUE(k->debug);
    EXPECT_EQ(wechsel, 1);
    // Event lines now reach the debug list.
    k->tickPrice(1, 4, 4711.25);
    EXPECT_EQ(dbg.back(), "TPrice1  1 last 4711.25");
    // A second error inside the window neither restarts it nor switches again.
    uhr += 3000;
    k->errMsg(1, 200, "No security definition");
    EXPECT_EQ(wechsel, 1);
    uhr += 2000;
    k->Timer1(uhr);
    EXPECT_TRUE(k->debug);
    uhr += 1;
    k->Timer1(uhr);
    EXPECT_FALSE(k->debug);
    EXPECT_FALSE(k->fehlerFenster);
    EXPECT_EQ(wechsel, 2);
    // With the lines switched on by the user an error leaves them on for good.
    k->debug = true;
    k->errMsg(-1, 504, "Not connected");
    uhr += 10000;
    k->Timer1(uhr);
    EXPECT_TRUE(k->debug);
    EXPECT_EQ(wechsel, 2);
}

TEST_F(BrokerKurse, AFailingHandOverIsLoggedWithItsPrefixAndTheEventGoesOn)
{
    k->KurseAn();
    k->Uebergeben = [](const TWSSatz&, int16_t) { core::raiseError(core::err::Ueberlauf); };
    k->tickPrice(1, 4, 100.5);
    k->tickSize(1, 5, 3);
    EXPECT_EQ(prot.back(), "KV:" + core::errorText(core::err::Ueberlauf));
    // The size event still finished: nothing is pending, the volume counted.
    EXPECT_EQ(k->offeneId, 0);
    EXPECT_FLOAT_EQ(k->aktiv[0].volumen, 3);
}

}  // namespace
