/*
 * Exercises the reader and writer of the combinations file spread2.dat, and the writer of the
 * pattern file muster.dat, in the program folder of the test. The tests fill the global tables,
 * save, wipe or spoil entries, read back and compare. The tables link securities by index while
 * the file names them by exchange and ticker, so most checks turn on that translation. A full
 * group has eight lines: the combination, three legs and four numbers, of which the first two
 * reach Faktor1 and Faktor2.
 */
#include "data/securities/combinations_file.h"

#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_exit.h"
#include "core/testing/reader_damage.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "core/startup_tables.h"
#include "data/quotes/last_prices.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

class CombinationsFileTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetCombinationsFile();
    }
    void TearDown() override
    {
        // The hook is a global that RegistriereKombinationen fills; left set, it would still be
        // installed when the next test starts.
        tix::hooks::schreib_muster = nullptr;
        tix::ResetCombinationsFile();
        QuoteFolderTest::TearDown();
    }
    // Returns the table index, which the tests store as a leg number. The spread table is sized
    // again after each new entry, so SpreadTabelle can be indexed with that number at once. An art
    // of 2 makes the entry a combination.
    int16_t wp(const std::string& ticker, int16_t boerse, int16_t art = 1)
    {
        vxtest::Geometrie g;
        g.art = art;
        const int16_t nr = NeuesWertpapier(ticker, g);
        tix::WPTabelle[static_cast<std::size_t>(nr)].Boersenplatz = boerse;
        tix::DimensioniereSpreads(tix::WPAnzahl[1]);
        return nr;
    }
    tix::WPSatz& satz(int16_t nr) { return tix::WPTabelle[static_cast<std::size_t>(nr)]; }
    // Nothing separates exchange and ticker, and the exchange may have one digit or two. Only the
    // fixed 24 characters at the end tell them apart: exchange 4 with 1KOMBI gives "41KOMBI",
    // which would be misread by taking all leading digits as the exchange.
    static std::string ref(const std::string& boerse, std::string ticker)
    {
        ticker.resize(24, ' ');
        return boerse + ticker + "\r\n";
    }
};

TEST_F(CombinationsFileTest, CombinationIsWrittenByTickerAndFoundAgainAfterRenumbering)
{
    const int16_t a = wp("LEG1", 12);
    const int16_t b = wp("LEG2", 12);
    const int16_t k = wp("1KOMBI", 4, 2);
    satz(k).Bein1 = a;
    satz(k).Bein2 = b;
    // The third value, 7, is not stored: the last two numbers of the group come out as 0.
    tix::SpreadTabelle[static_cast<std::size_t>(k)] = {1.0f, 0.0f, 7.0f};
    tix::save_spreads();
    EXPECT_EQ(readFile("spread2.dat"),
              ref("4", "1KOMBI") + ref("12", "LEG1") + ref("12", "LEG2") + ref("0", "") + " 1\r\n 0\r\n 0\r\n 0\r\n");

    // The legs' numbers are lost; the file brings them back.
    satz(k).Bein1 = satz(k).Bein2 = 0;
    // A stale third leg must not survive: the blank reference with exchange 0 in the file stands
    // for no leg and sets Bein3 back to 0.
    satz(k).Bein3 = 5;
    tix::SpreadTabelle[static_cast<std::size_t>(k)] = {};
    tix::lies_spreads();
    EXPECT_EQ(satz(k).Bein1, a);
    EXPECT_EQ(satz(k).Bein2, b);
    EXPECT_EQ(satz(k).Bein3, 0);
    EXPECT_EQ(tix::SpreadTabelle[static_cast<std::size_t>(k)].Faktor1, 1.0f);
    EXPECT_EQ(tix::SpreadTabelle[static_cast<std::size_t>(k)].Faktor2, 0.0f);
    EXPECT_EQ(satz(k).Art, 2);
}

TEST_F(CombinationsFileTest, ThreeLegsAndFractionalFactorsComeBackExactly)
{
    const int16_t a = wp("A", 1);
    const int16_t b = wp("B", 1);
    const int16_t c = wp("C", 1);
    const int16_t k = wp("K3", 4, 2);
    satz(k).Bein1 = a;
    satz(k).Bein2 = b;
    satz(k).Bein3 = c;
    tix::SpreadTabelle[static_cast<std::size_t>(k)] = {0.5f, -0.25f, 0};
    tix::save_spreads();
    // Numbers are written with a blank in the place of a plus sign and without a zero before the
    // decimal point.
    EXPECT_NE(readFile("spread2.dat").find(" .5\r\n-.25\r\n"), std::string::npos);
    satz(k).Bein3 = 0;
    tix::SpreadTabelle[static_cast<std::size_t>(k)] = {};
    tix::lies_spreads();
    EXPECT_EQ(satz(k).Bein3, c);
    EXPECT_EQ(tix::SpreadTabelle[static_cast<std::size_t>(k)].Faktor1, 0.5f);
    EXPECT_EQ(tix::SpreadTabelle[static_cast<std::size_t>(k)].Faktor2, -0.25f);
}

TEST_F(CombinationsFileTest, MissingLegStopsTheCombinationAndTheNextSaveDropsIt)
{
    const int16_t a = wp("A", 1);
    const int16_t k = wp("K", 4, 2);
    satz(k).Bein1 = a;
    // WEG names no security of this run. One leg that cannot be resolved is enough to set Art from
    // 2 to 0, and an entry with Art 0 is not written by the next save.
    writeFile("spread2.dat", ref("4", "K") + ref("1", "A") + ref("1", "WEG") + ref("0", "") + " 1\r\n 1\r\n 0\r\n 0\r\n");
    tix::lies_spreads();
    EXPECT_EQ(satz(k).Art, 0);
    EXPECT_EQ(satz(k).Bein1, a);  // the legs are left as they were
    tix::save_spreads();
    EXPECT_EQ(readFile("spread2.dat"), "");
    // Dropping the group touches spread2.dat only; the combination's own folder keeps its quotes.
    EXPECT_TRUE(core::fs::IsFile(folder() + "K/kurs1.rel"));
}

TEST_F(CombinationsFileTest, UnknownCombinationChangesNothingAndAShortLastGroupIsUsedAsFarAsItGoes)
{
    const int16_t a = wp("A", 1);
    const int16_t b = wp("B", 1);
    const int16_t k = wp("K", 4, 2);
    // 3 and 4 occur nowhere in the file, so a factor that was left alone can be told from one that
    // was read.
    tix::SpreadTabelle[static_cast<std::size_t>(k)] = {3.0f, 4.0f, 0};
    writeFile("spread2.dat", ref("4", "NIX") + ref("1", "A") + ref("1", "B") + ref("0", "") + " 9\r\n 9\r\n 0\r\n 0\r\n" +
                                 ref("4", "K") + ref("1", "A") + ref("1", "B") + ref("0", "") + " 2\r\n");
    tix::lies_spreads();
    EXPECT_EQ(satz(k).Bein1, a);
    EXPECT_EQ(satz(k).Bein2, b);
    EXPECT_EQ(satz(k).Bein3, 0);
    // The missing sixth line leaves the second factor unchanged.
    EXPECT_EQ(tix::SpreadTabelle[static_cast<std::size_t>(k)].Faktor1, 2.0f);
    EXPECT_EQ(tix::SpreadTabelle[static_cast<std::size_t>(k)].Faktor2, 4.0f);
}

// The combinations' file on each kind of damage: named once and kept aside; twenty thousand
// groups of combinations not held this run are passed over and the last one read.
TEST_F(CombinationsFileTest, DamagedFileNamedOnceAndALongOneReadWhole)
{
    wp("A", 1);
    wp("B", 1);
    const int16_t k = wp("K", 4, 2);
    // One group takes 124 bytes: four references of 27 and four numbers of 4. Cutting 3 bytes, as
    // a case below does, leaves the last line as a single blank without its line end.
    const std::string gruppe = ref("4", "K") + ref("1", "A") + ref("1", "B") + ref("0", "") + " 2\r\n 3\r\n 0\r\n 0\r\n";
    std::string lang;
    // 20000 groups of 124 bytes make about 2.5 MB, which must still pass the size check that
    // refuses the 15 MB case below.
    for (int i = 0; i < 20000; ++i) lang += ref("4", "FREMD" + std::to_string(i)) + ref("1", "A") + ref("1", "B") + ref("0", "") + " 9\r\n 9\r\n 0\r\n 0\r\n";
    lang += gruppe;
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // The factors are zeroed before each read, so a value from the case before cannot pass as
    // freshly read.
    const auto lies = [&] {
        tix::SpreadTabelle[static_cast<std::size_t>(k)] = {};
        tix::lies_spreads();
    };
    // A case with nullptr is a whole file; the others give a piece of the text the notice must
    // contain. 1e40 is a valid number but exceeds the largest float, about 3.4e38, so it is
    // refused like INF.
    vxtest::PruefeLeseschaeden(folder() + "spread2.dat", {
        {"as written", gruppe, nullptr},
        {"twenty thousand groups", lang, nullptr},
        {"INF as a factor", ref("4", "K") + ref("1", "A") + ref("1", "B") + ref("0", "") + " INF\r\n 3\r\n 0\r\n 0\r\n", "Zeile 5: INF"},
        {"a factor past its field", ref("4", "K") + ref("1", "A") + ref("1", "B") + ref("0", "") + " 2\r\n 1e40\r\n 0\r\n 0\r\n", "Zeile 6: 1e40 ist zu groß"},
        {"letters as the exchange", ref("x", "K") + ref("1", "A") + ref("1", "B") + ref("0", "") + " 2\r\n 3\r\n 0\r\n 0\r\n", "keine Börse vor dem Ticker"},
        {"a ticker with a control character", ref("4", "K\x01") + ref("1", "A") + ref("1", "B") + ref("0", "") + " 2\r\n 3\r\n 0\r\n 0\r\n", "Steuerzeichen"},
        {"cut inside a line", gruppe.substr(0, gruppe.size() - 3), "gekürzt"},
        {"grown past what its securities can hold", std::string(15 * 1024 * 1024, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    // The foreign groups carry the factor 9, so a 3 here proves that the reader got to the last
    // group and did not apply an earlier one.
    writeFile("spread2.dat", lang);
    lies();
    EXPECT_EQ(tix::SpreadTabelle[static_cast<std::size_t>(k)].Faktor2, 3.0f);
    // The hook refers to the local list of notices and must be released before that list goes out
    // of scope.
    tix::SetHinweisHook({});
}

TEST_F(CombinationsFileTest, FileWithoutCombinationsIsEmptyAndAMissingFileChangesNothing)
{
    wp("A", 1);
    tix::lies_spreads();
    EXPECT_EQ(tix::WPTabelle[1].Art, 1);
    // Installs both hooks, through which the two files are written below without naming the
    // functions.
    tix::RegistriereKombinationen();
    ASSERT_TRUE(tix::hooks::save_spreads);
    tix::hooks::save_spreads();
    EXPECT_TRUE(core::fs::IsFile(folder() + "spread2.dat"));
    EXPECT_EQ(readFile("spread2.dat"), "");
    ASSERT_TRUE(tix::hooks::schreib_muster);
    tix::hooks::schreib_muster();
    EXPECT_EQ(core::ReadLines(folder() + "muster.dat").size(), 160u);
}

TEST_F(CombinationsFileTest, PatternFileHoldsSevenLinesPerSetUpThenTheNames)
{
    // Slots count from 1: set-up i fills the seven lines from index 7*(i-1), and its name stands
    // at 140+(i-1). Twenty set-ups give 20*7+20 = 160 lines.
    tix::MusterTabelle[1] = {"1??0", "steigt, klar", "fällt", 3, -1, "DAX", "Erster"};
    tix::MusterTabelle[20].Name = "Letzter";
    tix::MusterAktiv[1] = 1;
    tix::schreib_muster();
    const std::vector<std::string> z = core::ReadLines("muster.dat");
    ASSERT_EQ(z.size(), 160u);
    EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + 8),
              (std::vector<std::string>{"1??0", "steigt, klar", "fällt", "3", "-1", "DAX", "1", ""}));
    EXPECT_EQ(z[140], "Erster");
    EXPECT_EQ(z[159], "Letzter");
    // Index 13 is 7*1+6, the active flag of set-up 2, which is written as 0 even though the set-up
    // is empty.
    EXPECT_EQ(z[13], "0");
}

}  // namespace
