/*
 * Pins down the exact results of the tester's text, number, sorting and file helpers, largely with
 * tables of inputs and expected outputs. The floor and the rounding built on it are held against
 * std::floor bit by bit, and both sort functions get the same keys so that their orders can be
 * compared. The sorts work on positions from 1 and carry an index table along when a flag is set.
 * Messages are caught by a hook that is removed right after the call, and the file checks run in
 * the fixture's program folder.
 */
#include "apps/tester/frame/sort_routines.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/system_satz.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>
#include <limits>
#include <cstring>
#include <cmath>

namespace {

TEST(TesterTexte, PriceAndNumberTextsKeepTheirWidths)
{
    struct Case {
        std::string got, want;
    };
    // KursText aims at six characters: decimals shrink as the number grows, -123456 loses its last
    // digit, and 2000000 gets a star before its first six digits. The other helpers shorten in
    // different ways. Zahl5 keeps the first five digits of 1234567, Zahl7 the last seven of
    // 123456789; Text3Stellen8 cuts 1.23456 to 1.234, while Text2Stellen8 turns 2.999 into 3.
    const Case cases[] = {
        {trev::KursText(5.25f), "5.2500"},       {trev::KursText(-12.5f), "-12.50"},
        {trev::KursText(1234.5f), "1234.5"},     {trev::KursText(123456.0f), "123456"},
        {trev::KursText(2000000.0f), "*200000"}, {trev::KursText(-123456.0f), "-12345"},
        {trev::KursTextVorn(5.25f), "5.25  "},   {trev::KursTextD(5.25), "5.2500"},
        {trev::KursTextD(1234.5), "1234.5"},     {trev::KursText(0.0f), "0.0000"},
        {trev::SingleText(0.5f), "0.5"},         {trev::SingleText(-0.25f), "-0.25"},
        {trev::LongText(0), "0"},                {trev::LongText(-7), "-7"},
        {trev::Text2Stellen6(3.14159f), "3.14  "}, {trev::Text2Stellen8(2.999f), "3       "}, {trev::Text2Stellen8(2.99f), "2.99    "},
        {trev::Text3Stellen8(1.23456f), "1.234   "}, {trev::Text5Stellen(1.234567), " 1.23456"},
        {trev::WertText8(1.5f), " 1.5    "},     {trev::WertText8(-1.5f), "-1.5"},
        {trev::WertText8(0.0f), "0"},            {trev::WertText8(-0.0000126f), "-0.000013"},
        {trev::Zahl5(42), "42   "},              {trev::Zahl5(1234567), "12345"},
        {trev::Zahl7(42), "     42"},            {trev::Zahl7(-42), "    -42"},
        {trev::Zahl7(123456789), "3456789"},     {trev::ZeitKurz("020105093000"), "020105 09:30"},
        {trev::Auffuellen("ABC", 5), "ABC  "},   {trev::Auffuellen("ABCDEFG", 5), "ABCDE"},
        {trev::TextNachZahl("  7 Zwei Worte"), "Zwei Worte"}, {trev::TextNachZahl("Wort 7"), "Wort 7"},
        {trev::TextNachZahl("12"), "12"},
        {trev::ZeitText(core::DateSerial(2003, 3, 15) + core::TimeSerial(9, 5, 7)), "150303090507"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
    // The fourth decimal is cut rather than rounded to the nearest: 2.71828 times 10000 plus 0.1
    // is 27182.9, and its floor 27182 gives 2.7182.
    EXPECT_EQ(trev::Runde4(2.71828), 2.7182);
    EXPECT_EQ(trev::FuehrendeZahl("   12 unbelegt"), 12.0f);
    EXPECT_EQ(trev::FuehrendeZahl(""), 0.0f);
    // Positions count from 1, and 0 means not found. An empty search text gives the length plus
    // one, so 4 for abc.
    EXPECT_EQ(trev::LetztePosition("a\\b\\c", "\\"), 4);
    EXPECT_EQ(trev::LetztePosition("abc", ""), 4);
    EXPECT_EQ(trev::LetztePosition("ab", "abc"), 0);
}

// The floor without a jump gives std::floor's bits: whole values as they are (-0 stays -0), both
// signs, halves, the ends of the fast range and beyond it, the smallest doubles, NaN and
// infinity; and the rounding to four decimals built on it.
TEST(TesterZahlen, TheFloorGivesTheBitsOfStdFloor)
{
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> werte = {0.0,   -0.0,   1.0,     -1.0,    0.5,     -0.5,    2.999999, -2.000001,
                                 1e15 + 0.5, -1e15 - 0.5, 4.4e15 + 1, -4.4e15 - 1, 4.5e15, -4.5e15, 0x1p52 - 0.5,
                                 -0x1p52 + 0.5, 0x1p53,  5e-324, -5e-324, 1e300, -1e300, inf, -inf,
                                 std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed gives the same 2000 numbers in every run. The top 53 bits make a fraction
    // from -0.5 to just below 0.5, scaled by 2^-8 up to 2^55, so the values run from small
    // fractions to beyond 2^52, where a double has no fractional part.
    uint64_t z = 88172645463325252ull;
    for (int i = 0; i < 2000; ++i) {
        z ^= z << 13, z ^= z >> 7, z ^= z << 17;
        werte.push_back((static_cast<double>(z >> 11) * 0x1p-53 - 0.5) * std::ldexp(1.0, static_cast<int>(z % 64) - 8));
    }
    for (const double x : werte) {
        const double ist = trev::Boden(x), soll = std::floor(x);
        // The bytes are compared because == would take -0 for 0 and would never match a NaN.
        EXPECT_EQ(0, std::memcmp(&ist, &soll, sizeof ist)) << x;
        const double r = trev::Runde4(x), rs = std::floor(x * 10000.0 + 0.1) / 10000.0;
        EXPECT_EQ(0, std::memcmp(&r, &rs, sizeof r)) << x;
    }
}

TEST(TesterTexte, CombinationsCountThePassesOfAFloatLoop)
{
    trev::SystemSatz s;
    EXPECT_EQ(trev::AnzahlKombinationen(s), 1);
    // This range has 10 passes and the next one 3, at 5, 5.5 and 6, hence 30. The system without
    // any range counted as 1 above.
    s.OptiVon[1] = 1, s.OptiBis[1] = 10, s.OptiSchritt[1] = 1;
    s.OptiVon[2] = 5, s.OptiBis[2] = 6, s.OptiSchritt[2] = 0.5;
    EXPECT_EQ(trev::AnzahlKombinationen(s), 30);
    s.OptiVon[3] = 0, s.OptiBis[3] = 100, s.OptiSchritt[3] = 1;  // a from-value of 0 leaves it out
    EXPECT_EQ(trev::AnzahlKombinationen(s), 30);
    trev::SystemSatz z;
    z.OptiVon[1] = 0.1, z.OptiBis[1] = 1, z.OptiSchritt[1] = 0.1;
    EXPECT_EQ(trev::AnzahlKombinationen(z), 9);  // the 32-bit sum of ten steps lies beyond 1
    // Products beyond 32 bits are counted in 64.
    trev::SystemSatz g;
    for (int k = 1; k <= 4; ++k) g.OptiVon[k] = 1, g.OptiBis[k] = 1000, g.OptiSchritt[k] = 1;
    EXPECT_EQ(trev::AnzahlKombinationen(g), 1000000000000LL);
}

// The value of art selects the order: 1 text ascending, 2 text descending, 3 number ascending, 4
// number descending.
struct SortFall {
    int16_t art;
    std::vector<std::string> keys, want;
};

TEST(TesterSortieren, BothFamiliesKeepTheKeyOrder)
{
    // Numeric order goes by the leading number, so ABC counts as 0 and comes before 1ABC. Keys of
    // equal value are ordered by their text, 5 before 5.0 ascending and the reverse descending. As
    // text, 10 comes before 9.
    const SortFall faelle[] = {
        {1, {"9", "10", "A", "a"}, {"10", "9", "A", "a"}},
        {3, {"9", "10", "2.5"}, {"2.5", "9", "10"}},
        {4, {"9", "10", "2.5"}, {"10", "9", "2.5"}},
        {3, {"1ABC", "ABC"}, {"ABC", "1ABC"}},
        {3, {"5.0", "5"}, {"5", "5.0"}},
        {4, {"5", "5.0"}, {"5.0", "5"}},
        {2, {"b", "a", "c"}, {"c", "b", "a"}},
        {3, {"12.34", "12.34", "1"}, {"1", "12.34", "12.34"}},
    };
    for (const auto& f : faelle) {
        // Entry 0 is only a filler, since the range sorted is 1 to n; the results are read at i +
        // 1.
        std::vector<std::string> keys{""};
        keys.insert(keys.end(), f.keys.begin(), f.keys.end());
        std::vector<int32_t> index(keys.size());
        // Each entry starts as its own position, so after sorting it tells where the key now
        // standing there came from.
        for (size_t i = 0; i < index.size(); ++i) index[i] = static_cast<int32_t>(i);
        auto kurz = keys;
        auto kurzIndex = index;
        trev::Sortiere(1, static_cast<int32_t>(f.keys.size()), kurz, f.art, 1, kurzIndex);
        auto lang = keys;
        auto langIndex = index;
        trev::SortiereGeschuetzt(1, static_cast<int32_t>(f.keys.size()), lang, f.art, 1, langIndex);
        for (size_t i = 0; i < f.want.size(); ++i) {
            EXPECT_EQ(kurz[i + 1], f.want[i]) << f.art;
            // The protected sort leaves its keys filled with blanks to 100 characters; the other
            // one leaves them as given.
            EXPECT_EQ(lang[i + 1], trev::Auffuellen(f.want[i], 100)) << f.art;
            // The index table follows the keys.
            EXPECT_EQ(keys[static_cast<size_t>(kurzIndex[i + 1])], kurz[i + 1]);
            EXPECT_EQ(trev::Auffuellen(keys[static_cast<size_t>(langIndex[i + 1])], 100), lang[i + 1]);
        }
    }
}

TEST(TesterSortieren, DeepPartitionsFinishAndTheIndexStaysWithoutTheFlag)
{
    // Keys already in order and all equal ones nest deep; the protected sort has no depth limit.
    std::vector<std::string> keys{""};
    // Every seventh key is 7, which puts 714 equal keys among otherwise rising numbers.
    for (int i = 1; i <= 5000; ++i) keys.push_back(std::to_string(i % 7 == 0 ? 7 : i));
    std::vector<int32_t> index(keys.size(), 0);
    std::vector<std::string> meldungen;
    trev::SetMeldungHook([&](const std::string& t) { meldungen.push_back(t); });
    // The flag 0 keeps the sort away from the index table, so its zeros must still be there
    // afterwards.
    trev::SortiereGeschuetzt(1, 5000, keys, 3, 0, index);
    trev::SetMeldungHook({});
    EXPECT_TRUE(meldungen.empty());
    for (size_t i = 2; i < keys.size(); ++i) EXPECT_LE(core::Val(keys[i - 1]), core::Val(keys[i]));
    for (int32_t v : index) EXPECT_EQ(v, 0);
}

TEST(TesterSortieren, AFailingRunIsRepeatedThreeTimes)
{
    // A key number beyond the double range makes every run fail.
    std::vector<std::string> keys{"", "1E999", "2", "1"};
    std::vector<int32_t> index(4);
    std::vector<std::string> meldungen;
    trev::SetMeldungHook([&](const std::string& t) { meldungen.push_back(t); });
    trev::SortiereGeschuetzt(1, 3, keys, 3, 0, index);
    trev::SetMeldungHook({});
    // Comparing the whole list also fixes the end: one message for each failed run, then the
    // closing one, and no fourth attempt.
    EXPECT_EQ(meldungen, (std::vector<std::string>{"SORT-Problem  1", "SORT-Problem  2", "SORT-Problem  3", "Sort-Problem 0"}));
}

class ExistiertTest : public vxtest::ProgramFolderTest {};

TEST_F(ExistiertTest, FilesPatternsAndFolders)
{
    writeFile("DAX.X5", "x");
    std::filesystem::create_directories(folder() + "leer");
    // The result is -1 for a match, 0 for none and -2 for an existing folder in which *.* finds
    // nothing. Upper and lower case match each other, and a folder name ending in a backslash
    // gives 0.
    EXPECT_EQ(trev::Existiert("dax.x5"), -1);
    EXPECT_EQ(trev::Existiert("*.X5"), -1);
    EXPECT_EQ(trev::Existiert(""), 0);
    EXPECT_EQ(trev::Existiert("leer\\"), 0);
    EXPECT_EQ(trev::Existiert("leer\\*.*"), -2);
    EXPECT_EQ(trev::Existiert("fehlt\\*.*"), 0);
    writeFile("leer/a.mak", "");
    writeFile("leer/b.mak", "");
    writeFile("leer/c.txt", "");
    // The pattern has to remove both .mak files and leave c.txt in place.
    trev::LoescheDatei("leer\\*.mak");
    EXPECT_EQ(trev::Existiert("leer\\*.mak"), 0);
    EXPECT_EQ(trev::Existiert("leer\\c.txt"), -1);
}

}  // namespace
