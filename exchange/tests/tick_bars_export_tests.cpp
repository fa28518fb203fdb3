// Bars built from a tick buffer: bar ends on the offset grid, the blocks of a length list, the
// day range, the buffer's order and start, and the field-letter help.
#include <string>
#include <vector>

#include "core/boxes.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "exchange/tests/exchange_test_support.h"
#include "exchange/tick_bars_export.h"

using namespace exchangetest;

namespace {

// Feeds small hand-made tick buffers to ExportAusTicks and compares the written text file line by
// line. Ticks lie from position 1 on, with an empty element at 0, and a call passes their number,
// the start position, the length list, the grid offset in minutes and the first and last day. Name
// and length list are passed by reference and come back changed, so a test has to refill the list
// before it exports again. The last test covers the help text for the field letters, caught
// through the notice hook.
class TickBarsExportTest : public ExchangeTest {
protected:
    void TearDown() override
    {
        // The hook writes into a local string of the test that set it, so it must not outlive that
        // test.
        tix::SetHinweisHook(nullptr);
        ExchangeTest::TearDown();
    }
    static tix::TickSatz Tick(int tag, int h, int mi, int s, float kurs, float vol = 1)
    {
        return {kurs, vol, Zeit(2024, 3, tag, h, mi, s)};
    }
};

TEST_F(TickBarsExportTest, BarsEndOnTheOffsetGridAndATickOnABoundaryClosesThatBar)
{
    // BisTicker and LorbaneTicker go into the '@ line of the header; BisTransTicker must not show
    // up there.
    const int16_t wp = NeuesWertpapier("BASF");
    tix::WPTabelle[wp].BisTicker = "BAS.F";
    tix::WPTabelle[wp].LorbaneTicker = "XX:BAS";
    tix::WPTabelle[wp].BisTransTicker = "nicht im Kopf";
    // With an offset of 540 minutes the grid starts at 09:00. The tick at 09:00:00 closes the bar
    // 090000 alone; those at 09:00:01, 09:15 and 09:30:00 form 093000 with close 12, high 12, low
    // 9, volume 2 + 3 + 4 = 9 and, in the last field, the first price 11.
    const std::vector<tix::TickSatz> puffer = {
        {}, Tick(5, 9, 0, 0, 10, 1), Tick(5, 9, 0, 1, 11, 2), Tick(5, 9, 15, 0, 9, 3), Tick(5, 9, 30, 0, 12, 4),
        Tick(5, 10, 0, 0, 0, 5),  // a price of 0 counts
        Tick(5, 9, 10, 0, 7, 1),  // earlier than the open bar: it closes that bar
    };
    std::string name = " BASF ", liste = "30";
    const float tag = static_cast<float>(Zeit(2024, 3, 5));
    tix::ExportAusTicks(nullptr, 6, 0, name, liste, 540, tag, tag, "t.asc", puffer, 0, wp);
    // The name comes back without its blanks and the list used up.
    EXPECT_EQ(name, "BASF");
    EXPECT_EQ(liste, "");
    EXPECT_EQ(Zeilen("t.asc"), (std::vector<std::string>{
                                   "QV-ZENT-EXPORTDATEI SDTCHLVM", "MIN= 30 ", "'erzeugt aus Tickdaten",
                                   "'@BAS.F;;;;XX:BAS",
                                   "BASF;050324;090000; 10; 10; 10; 1; 10",
                                   ";;093000; 12; 12; 9; 9; 11",
                                   ";;100000; 0; 0; 0; 5; 0",
                                   ";;093000; 7; 7; 7; 1; 7",
                               }));
}

TEST_F(TickBarsExportTest, EachLengthOfTheListGivesABlockFromTheOldestTickOn)
{
    // The oldest tick is at position 3 (start 2); the tick of the next day lies outside the range.
    const std::vector<tix::TickSatz> puffer = {{}, Tick(5, 9, 2, 0, 2), Tick(5, 9, 3, 0, 3), Tick(5, 9, 1, 0, 1),
                                               Tick(6, 9, 0, 0, 9)};
    // The old line has to survive, because the call below passes 1 for appending.
    writeFile("t.asc", "alt\r\n");
    // The entries x and 0 yield no block, so three blocks remain.
    std::string name = "BASF", liste = "1/x/5/0/15";
    const float tag = static_cast<float>(Zeit(2024, 3, 5));
    // With start 2 the ticks are read in the order 3, 4, 1, 2, giving the prices 1, 2, 3 once the
    // next day's tick is dropped. Security 0 leaves out the '@ line.
    tix::ExportAusTicks(nullptr, 4, 2, name, liste, 0, tag, tag, "t.asc", puffer, 1, 0);
    const std::vector<std::string> kopf = {"QV-ZENT-EXPORTDATEI SDTCHLVM", "MIN=", "'erzeugt aus Tickdaten"};
    auto block = [&](const std::string& minuten, std::vector<std::string> daten) {
        std::vector<std::string> b = {kopf[0], "MIN= " + minuten + " ", kopf[2]};
        b.insert(b.end(), daten.begin(), daten.end());
        return b;
    };
    // Bars carry the end of their grid interval, not the time of their last tick: the last one at
    // 09:03 ends up in 090500 and 091500.
    std::vector<std::string> erwartet = {"alt"};
    for (const auto& b : {block("1", {"BASF;050324;090100; 1; 1; 1; 1; 1", ";;090200; 2; 2; 2; 1; 2",
                                      ";;090300; 3; 3; 3; 1; 3"}),
                          block("5", {"BASF;050324;090500; 3; 3; 1; 3; 1"}),
                          block("15", {"BASF;050324;091500; 3; 3; 1; 3; 1"})})
        erwartet.insert(erwartet.end(), b.begin(), b.end());
    EXPECT_EQ(Zeilen("t.asc"), erwartet);

    // A length above 30000 is cut; a buffer without ticks in the range gives the header alone.
    liste = "99999";
    // Five days later the buffer holds no tick, yet the header is written.
    tix::ExportAusTicks(nullptr, 4, 0, name, liste, 0, tag + 5, tag + 5, "u.asc", puffer, 0, 0);
    EXPECT_EQ(Zeilen("u.asc"), block("30000", {}));
}

TEST_F(TickBarsExportTest, TheLetterHelpListsEveryLetter)
{
    std::string gezeigt;
    tix::SetHinweisHook([&](const std::string& t) { gezeigt = t; });
    BoxenSchliessen zu;
    tix::buchstaben_hilfe();
    EXPECT_EQ(gezeigt, tix::BuchstabenHilfeText());
    std::vector<std::string> zeilen;
    // Splits at each CR LF and keeps what follows the last one, so a trailing line break would
    // show up as a thirteenth, empty line.
    for (std::size_t ab = 0;;) {
        const std::size_t e = gezeigt.find("\r\n", ab);
        zeilen.push_back(gezeigt.substr(ab, e == std::string::npos ? std::string::npos : e - ab));
        if (e == std::string::npos) break;
        ab = e + 2;
    }
    // Stops the test here if lines are lacking, since fixed indexes are read next.
    ASSERT_EQ(zeilen.size(), 12u);
    EXPECT_EQ(zeilen[0], "Folgende Buchstaben können verwendet werden:");
    EXPECT_EQ(zeilen[6], "M Median = Mittelkurs umsatzgewichtet");
    EXPECT_EQ(zeilen[11], "1-5      = 1.-5.Gleitender Durchschnitt");
}

}  // namespace
