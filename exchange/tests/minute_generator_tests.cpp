// The minute generator: the downloaded file through the Import window, the longer lengths of
// securities sharing a ticker rebuilt into minutes.asc and imported, the file name's range.
#include <algorithm>
#include <string>
#include <vector>

#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"
#include "exchange/ascii_import.h"
#include "exchange/minute_generator.h"
#include "exchange/tests/exchange_test_support.h"

using namespace exchangetest;

namespace {

// The Import window as the generator sees it: it records its calls and imports Text1.
class FakeImport final : public tix::ImportFensterSteuerung {
public:
    bool Normalzustand() const override { return true; }
    void Sichtbar(bool an) override { sichtbar = an; }
    void Platzieren(int o, int l) override { platz = {o, l}; }
    void SetzeText1(const std::string& t) override { text1 = t; }
    void Command2_Click() override
    {
        importiert.push_back(text1);
        float faktor = 0;
        tix::AsciiImport(text1, "CVHLM12345BA", nullptr, 0, 0, 0, faktor);
    }
    std::string text1;
    bool sichtbar = false;
    std::pair<int, int> platz{};
    std::vector<std::string> importiert;
};

class MinuteGeneratorTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        tix::ImportFensterHolen = [this] { return &fenster; };
    }
    void TearDown() override
    {
        tix::ImportFensterHolen = nullptr;
        ExchangeTest::TearDown();
    }
    int16_t Wp(const std::string& ordner, const std::string& ticker, float m1, float m2, float m3)
    {
        vxtest::Geometrie g;
        g.minuten[1] = m1;
        g.minuten[2] = m2;
        g.minuten[3] = m3;
        const int16_t wp = NeuesWertpapier(ordner, g);
        tix::WPTabelle[wp].Ticker = ticker;
        return wp;
    }
    // One-minute bars 09:01..09:15 of the 26th and 27th February, close = the minute (day 2: + 100).
    void Minutendatei(const std::string& name, const std::string& ticker = "DAX")
    {
        std::string text = "QV-ZENT-EXPORTDATEI SDTCVMHL\r\nMIN= 1 \r\n'\r\n";
        for (int tag = 0; tag < 2; ++tag)
            for (int m = 1; m <= 15; ++m) {
                const std::string c = std::to_string(m + 100 * tag);
                text += ticker + ";" + (tag == 0 ? "260224" : "270224") + ";09" + (m < 10 ? "0" : "") + std::to_string(m) +
                        "00;" + c + ";1;" + c + ";" + c + ";" + c + "\r\n";
            }
        writeFile(name, text);
    }
    FakeImport fenster;
    tix::MinutenFenster aufrufer{nullptr, nullptr, 100, 50, 300};
};

// A has one-minute bars, B five and fifteen minutes of the same ticker: B is filled from A's
// bars rebuilt; a file of eight date digits covers its day.
TEST_F(MinuteGeneratorTest, LongerLengthsOfTheSameTickerAreBuiltFromTheImportedMinutes)
{
    const int16_t a = Wp("A", "DAX", 1, 1, 1);
    const int16_t b = Wp("B", "DAX", 5, 15, 15);
    Minutendatei("20240226.asc");
    tix::minutenimport(folder() + "20240226.asc", aufrufer);
    EXPECT_EQ(fenster.importiert, (std::vector<std::string>{folder() + "20240226.asc", "minutes.asc"}));
    EXPECT_EQ(fenster.platz, (std::pair<int, int>{100, 350}));
    EXPECT_TRUE(fenster.sichtbar);
    EXPECT_EQ(LiesBar(a, 1, 15).Last, 15.0f);
    // Five-minute bars of the first day only: 09:05, 09:10, 09:15.
    EXPECT_EQ(BelegteSlots(b, 1), (std::vector<int32_t>{1, 2, 3}));
    const tix::KursSatz k = LiesBar(b, 1, 2);
    EXPECT_EQ(k.Last, 10.0f);
    EXPECT_EQ(k.High, 10.0f);
    EXPECT_EQ(k.Low, 6.0f);
    EXPECT_EQ(k.Open, 6.0f);
    EXPECT_EQ(BelegteSlots(b, 2), (std::vector<int32_t>{1}));
    EXPECT_EQ(BelegteSlots(b, 3), (std::vector<int32_t>{1}));
    EXPECT_EQ(LiesBar(b, 3, 1).Low, 1.0f);
    const std::string dax = "DAX" + std::string(21, ' ');
    EXPECT_TRUE(LogEnthaelt(dax + "erzeuge " + dax + " M= 5 aus 1"));
    EXPECT_TRUE(LogEnthaelt(dax + "erzeuge " + dax + " M= 15 aus 1"));
    // Each length once, although A's three intervals all received the minutes.
    const auto z = Zeilen("minutes.asc");
    EXPECT_EQ(std::count(z.begin(), z.end(), "QV-ZENT-EXPORTDATEI SDTCVMHL"), 2);
    EXPECT_EQ(z[1], "MIN= 5 ");
    EXPECT_EQ(z[2], "'neu erzeugt aus  1 ");
}

TEST_F(MinuteGeneratorTest, TheFileNameGivesTheDaysOfTheRange)
{
    const struct {
        const char* name;
        std::vector<int32_t> belegt;  // B's five-minute slots afterwards
    } faelle[] = {
        {"20240226.asc", {1, 2, 3}},
        {"20240226_2.asc", {1, 2, 3, 97, 98, 99}},
        {"20240227_1.asc", {97, 98, 99}},
        {"20240226_-4.asc", {1, 2, 3}},
        {"20240226_0.asc", {}},
    };
    for (const auto& f : faelle) {
        tix::ResetWertpapiere();
        tix::ResetKurstabellen();
        Wp(std::string("A") + f.name, "DAX", 1, 1, 1);
        const int16_t b = Wp(std::string("B") + f.name, "DAX", 5, 15, 15);
        Minutendatei(f.name);
        tix::minutenimport(folder() + f.name, aufrufer);
        EXPECT_EQ(BelegteSlots(b, 1), f.belegt) << f.name;
    }
}

TEST_F(MinuteGeneratorTest, LengthsThatAreNoMultipleOfAnImportedOneAreNotProduced)
{
    // With the own data server the Lorbane ticker groups the securities. Only five-minute data
    // reach C and D; for C's ticker 1 is shorter and 7 no multiple; D's blank ticker never
    // produces, although its 10 would be a multiple.
    tix::Datenquelle = 4;
    const int16_t c = Wp("C", "DAX", 5, 1, 7);
    tix::WPTabelle[c].LorbaneTicker = "XX:DAX";
    const int16_t d = Wp("D", "DAX", 5, 10, 10);
    writeFile("20240226.asc", "QV-ZENT-EXPORTDATEI SDTC\r\nMIN= 5 \r\nDAX;260224;090500;5\r\n;260224;091000;6\r\n");
    writeFile("minutes.asc", "alt");
    tix::minutenimport("20240226.asc", aufrufer);
    tix::Datenquelle = 0;
    EXPECT_EQ(BelegteSlots(c, 1), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(BelegteSlots(d, 1), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(BelegteSlots(d, 2).empty());
    // Nothing was produced: an old minutes.asc is neither imported again nor kept.
    EXPECT_EQ(fenster.importiert, (std::vector<std::string>{"20240226.asc"}));
    EXPECT_FALSE(core::fs::Exists("minutes.asc"));
}

TEST_F(MinuteGeneratorTest, TheLengthListIsSortedByValueWithoutRepeats)
{
    const struct {
        const char* liste;
        const char* sortiert;
    } faelle[] = {{" 5; 1; 15; 5;", " 1; 5; 15"}, {" 7;", " 7"}, {"", ""}, {" 60; 5; 60; 60;", " 5; 60"}};
    for (const auto& f : faelle) EXPECT_EQ(tix::Minutenliste(f.liste), f.sortiert) << f.liste;
}

}  // namespace
