/*
 * Pins down small text helpers for replacing, cutting, splitting, reading numbers and limiting
 * values, mostly through tables of inputs and expected results. The splitting helpers put their
 * first piece at index 1 and hand back the count through a reference, but differ in how they treat
 * the array's other elements. The tests are independent of each other. One of them needs a running
 * QApplication and creates it if none exists yet.
 */
#include "core/runtime/runtime_error.h"
#include "core/text_helpers.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::literals;

namespace {

// After each replacement the search starts over, so a replacement can complete a new match:
// "a----b" becomes "a---b", then "a--b", then "a-b". A replacement that holds the searched text
// would never finish this way, so such a text comes back unchanged, as it does for an empty
// search.
TEST(TextHelpersReplace, ErsetzeSearchesAgainFromTheStart)
{
    const struct {
        std::string text, such, ersatz, result;
    } cases[] = {
        {"aaa", "aa", "a", "a"},
        {"a----b", "--", "-", "a-b"},
        {"a.b.c", ".", "", "abc"},
        {"xyz", "y", "AyB", "xyz"},  // replacement holds the searched text
        {"xyz", "", "q", "xyz"},
        {"abab", "ba", "c", "acb"},
    };
    for (const auto& c : cases) EXPECT_EQ(tix::Ersetze(c.text, c.such, c.ersatz), c.result) << c.text;
}

// What a replacement produces is not searched again: in "aaa" the first "aa" becomes "a" and the
// last "a" is merely kept, giving "aa". A replacement holding the searched text still changes
// nothing, although a single pass would end.
TEST(TextHelpersReplace, ErsetzeAlleIsOnePass)
{
    EXPECT_EQ(tix::ErsetzeAlle("aaa", "aa", "a"), "aa");
    EXPECT_EQ(tix::ErsetzeAlle("a;b;c;", ";", " "), "a b c ");
    EXPECT_EQ(tix::ErsetzeAlle("ab", "b", "bb"), "ab");
    EXPECT_EQ(tix::ErsetzeAlle("ab", "", "x"), "ab");
    EXPECT_EQ(tix::Entferne("a-b--c", "-"), "abc");
}

TEST(TextHelpersReplace, BlanksAndFormulaTexts)
{
    // The s suffix keeps the whole literal; as a plain C string it would end at the NUL.
    EXPECT_EQ(tix::OhneLeer("a b\0c\r\nd "s), "abcd");
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"  a   b  ", "a b"}, {"x - y", "x -y"}, {"a  -   b", "a -b"}, {"", ""}, {"   ", ""}, {"-  x", "-x"},
    };
    // Runs of blanks shrink to one and outer blanks go. The blank after a minus goes too while the
    // one before it stays, so "x - y" becomes "x -y".
    for (const auto& c : cases) EXPECT_EQ(tix::OhneDoppelBlank(c.text), c.result) << c.text;
}

TEST(TextHelpersNumbers, NumberAtTheStart)
{
    EXPECT_FLOAT_EQ(tix::ValVorn("  12.5 abc"), 12.5f);
    EXPECT_FLOAT_EQ(tix::ValVorn("3E2xyz"), 300.0f);
    EXPECT_FLOAT_EQ(tix::ValVorn("-1.5"), -1.5f);
    // The number ends at the blank; the digits behind it are not joined on to make 15.
    EXPECT_FLOAT_EQ(tix::ValVorn("1 5"), 1.0f);
    EXPECT_EQ(tix::ValVorn(""), 0.0f);
    EXPECT_EQ(tix::ValVorn("abc"), 0.0f);
    // The word the number is read from, for readers that pass it to the number guard.
    EXPECT_EQ(tix::ErstesWort("  12.5 abc"), "12.5");
    EXPECT_EQ(tix::ErstesWort("   "), "");
    EXPECT_EQ(tix::ErstesWort("1e40"), "1e40");

    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(tix::LValVorn("2.5"), 2);
    EXPECT_EQ(tix::LValVorn("3.5"), 4);
    EXPECT_EQ(tix::LValVorn("-2.5"), -2);
    EXPECT_EQ(tix::LValVorn(" 20240305 x"), 20240305);  // beyond a single's 24 bits
    // 1E10 does not fit 32 bits, so it raises an error instead of wrapping round.
    EXPECT_THROW(tix::LValVorn("1E10"), core::RuntimeError);

    const struct {
        const char* text;
        int32_t value;
        int16_t laenge;
    } len[] = {
        {"  123 abc", 123, 3}, {" 12.7", 13, 2}, {"-2.5xyz", -2, 2}, {"007 x", 7, 3}, {"", 0, 1},
    };
    // The length covers the whole-number part as written, with sign and leading zeros but without
    // leading blanks or decimals: "007" gives 3, and "-2.5xyz" gives 2 for "-2". An empty text
    // gives 1, not 0.
    for (const auto& c : len) {
        int16_t laenge = -1;
        EXPECT_EQ(tix::LValVornLen(c.text, laenge), c.value) << c.text;
        EXPECT_EQ(laenge, c.laenge) << c.text;
    }

    EXPECT_EQ(tix::ZweiStellen(5), "05");
    EXPECT_EQ(tix::ZweiStellen(0), "00");
    EXPECT_EQ(tix::ZweiStellen(99), "99");
}

TEST(TextHelpersCutting, NulLastPositionLetters)
{
    EXPECT_EQ(tix::BisNull("abc"), "abc");
    EXPECT_EQ(tix::BisNull("ab\0cd"s), "ab");
    EXPECT_EQ(tix::BisNull("\0ab"s), "");

    // Positions count from 1, which leaves 0 free to mean not found.
    EXPECT_EQ(tix::LetztePos("a.b.c.d", "."), 6);
    EXPECT_EQ(tix::LetztePos("abab", "ab"), 3);
    EXPECT_EQ(tix::LetztePos("abc", "x"), 0);
    EXPECT_EQ(tix::LetztePos("ab", "abc"), 0);

    EXPECT_EQ(tix::Buchstabenteil("abc12.dat"), "abc");
    EXPECT_EQ(tix::Buchstabenteil("DAX99"), "DAX");
    // Only the digits at the end of the name go, together with the extension; the 1 inside stays.
    EXPECT_EQ(tix::Buchstabenteil("a1b2.kur"), "a1b");
    EXPECT_EQ(tix::Buchstabenteil("12.dat"), "");
}

// The array is rebuilt with limit + 1 elements, index 0 left empty: a limit of 5 turns eight old
// elements into six.
TEST(TextHelpersSplit, TeileMakesTheArrayAnew)
{
    std::vector<std::string> teile{"alt", "alt", "alt", "alt", "alt", "alt", "alt", "alt"};
    int16_t anzahl = 0;
    tix::Teile("a;b;c", teile, 5, ";", anzahl);
    EXPECT_EQ(anzahl, 3);
    EXPECT_EQ(teile, (std::vector<std::string>{"", "a", "b", "c", "", ""}));

    tix::Teile("a;;b;", teile, 5, ";", anzahl);  // empty middle piece, no empty last piece
    EXPECT_EQ(anzahl, 3);
    EXPECT_EQ(teile[2], "");
    EXPECT_EQ(teile[3], "b");

    // With more pieces than the limit, the extra ones are dropped and the count exceeds the limit,
    // so a caller must not use it as an index bound unchecked.
    tix::Teile("a;b;c", teile, 1, ";", anzahl);
    EXPECT_GT(anzahl, 1);
    EXPECT_EQ(teile, (std::vector<std::string>{"", "a"}));

    tix::Teile("x<>yy<>z", teile, 3, "<>", anzahl);
    EXPECT_EQ(anzahl, 3);
    EXPECT_EQ(teile[2], "yy");

    tix::Teile("", teile, 2, ";", anzahl);
    EXPECT_EQ(anzahl, 0);
}

// Each character of the separator text cuts on its own. Index 0 keeps its content, and the array
// grows when needed but does not shrink.
TEST(TextHelpersSplit, ZerlegeZeichenCutsAtEverySeparatorCharacter)
{
    std::vector<std::string> teile{"null"};
    int32_t anzahl = 0;
    tix::ZerlegeZeichen("a,b;c", teile, anzahl, ",;");
    EXPECT_EQ(anzahl, 3);
    EXPECT_EQ(teile, (std::vector<std::string>{"null", "a", "b", "c"}));

    // Unlike with Teile, a separator at the end yields an empty last piece, hence 4.
    tix::ZerlegeZeichen("a,,b,", teile, anzahl, ",");
    EXPECT_EQ(anzahl, 4);
    EXPECT_EQ(teile, (std::vector<std::string>{"null", "a", "", "b", ""}));

    std::vector<std::string> gross(10, "x");
    tix::ZerlegeZeichen("p;q", gross, anzahl, ";");
    EXPECT_EQ(anzahl, 2);
    EXPECT_EQ(gross.size(), 10u);
    EXPECT_EQ(gross[3], "x");  // elements behind the pieces stay

    // Separators count only below position 30000.
    std::string lang(30010, 'a');
    lang[29997] = ',';  // position 29998
    lang[30000] = ',';  // position 30001
    tix::ZerlegeZeichen(lang, teile, anzahl, ",");
    EXPECT_EQ(anzahl, 2);
    // The second piece runs from position 29999 to 30010, 12 characters, and still holds the comma
    // at 30001.
    EXPECT_EQ(teile[2].size(), 30010u - 29998u);
}

// Outer blanks of the line go before it is cut, those around inner separators stay. With a blank
// as separator, a run of them cuts once. A longer separator is found whole but only its first
// character is skipped, so "1<>2" leaves ">2".
TEST(TextHelpersSplit, ZerlegeTrimsTheLineNotItsFieldsAndClearsUpToTheFillLimit)
{
    const struct {
        std::string text, trenner;
        int16_t anzahl;
        std::vector<std::string> felder;  // indices 1..5 afterwards
    } cases[] = {
        {"", ";", 1, {"", "", "", "", ""}},
        {"   ", ";", 1, {"", "", "", "", ""}},
        {"a;;b", ";", 3, {"a", "", "b", "", ""}},
        {"a;b;", ";", 3, {"a", "b", "", "", ""}},
        {";a", ";", 2, {"", "a", "", "", ""}},
        {"  a ; b  ", ";", 2, {"a ", " b", "", "", ""}},
        {"  eins   zwei  ", " ", 2, {"eins", "zwei", "", "", ""}},
        {"a\tb c", " ", 2, {"a\tb", "c", "", "", ""}},
        {"1<>2<>3", "<>", 3, {"1", ">2", ">3", "", ""}},
        {"1,2,3", ",", 3, {"1", "2", "3", "", ""}},
    };
    for (const auto& c : cases) {
        // Seven elements for a limit of 5 leave one on each side of the filled range to show any
        // write outside it.
        std::vector<std::string> felder(7, "alt");
        int16_t anzahl = -1;
        tix::Zerlege(c.text, felder, 5, c.trenner, anzahl);
        EXPECT_EQ(anzahl, c.anzahl) << c.text;
        EXPECT_EQ(felder[0], "alt") << "index 0 is never touched";
        EXPECT_EQ(std::vector<std::string>(felder.begin() + 1, felder.begin() + 6), c.felder) << c.text;
        EXPECT_EQ(felder[6], "alt") << "beyond the fill limit stays: " << c.text;
    }
}

// Here the limit of 20 exceeds the array. Fields 10 to 12 are counted but not stored, and the
// array does not grow, so the count may lie beyond the last valid index.
TEST(TextHelpersSplit, ZerlegeCountsFieldsBeyondTheArray)
{
    std::vector<std::string> felder(10);  // indices 0..9
    int16_t anzahl = 0;
    tix::Zerlege("1,2,3,4,5,6,7,8,9,10,11,12", felder, 20, ",", anzahl);
    EXPECT_EQ(anzahl, 12);
    EXPECT_EQ(felder[9], "9");
    EXPECT_EQ(felder.size(), 10u);
}

// Semicolons and commas become blanks, and a TAB pads its column to width minus one: at width 4,
// "x" is filled to three characters before "yy". At width 0 the TAB stays.
TEST(TextHelpersLayout, UmbruchBuildsColumnsOfWidthMinusOne)
{
    const struct {
        const char* text;
        int16_t breite;
        const char* result;
    } cases[] = {
        {"a;b,c", 10, "a b c"},
        {"x\tyy", 4, "x  yy"},
        {"ab\tc\tdef", 4, "ab c  def"},
        {"abcdefghij", 4, "abcdefghij"},
        {"abcdef\tx", 4, "abcdef x"},  // a TAB beyond the width waits for the next chunk
        {"a\tb\r\nc\td\r\n", 3, "a b\r\nc d\r\n"},
        {"a;\tb", 0, "a \tb"},
    };
    for (const auto& c : cases) EXPECT_EQ(tix::Umbruch(c.text, c.breite), c.result) << c.text;
}

// A maximum of 0 means no upper limit, so 0.5 passes with 0.25 and 0. Text without a number counts
// as 0, which is why "abc" yields the minimum 1. The result has a leading blank in place of a plus
// sign; no value means the text may stay.
TEST(TextHelpersLimits, GrenzenGivesTheViolatedLimit)
{
    const struct {
        const char* text;
        float minimum, maximum;
        const char* result;  // nullptr: no change
    } cases[] = {
        {"5", 10, 0, " 10"},    {"50", 0, 20, " 20"},     {"15", 10, 20, nullptr}, {"-5", -2, 0, "-2"},
        {"0", 0, 0, nullptr},   {"abc", 1, 0, " 1"},      {"1e999", 0, 100, " 100"}, {"-1e999", 2, 0, " 2"},
        {"0.5", 0.25f, 0, nullptr}, {"2.5", 0, 2.25f, " 2.25"},
    };
    for (const auto& c : cases) {
        const auto r = tix::Grenzen(c.text, c.minimum, c.maximum);
        if (c.result) {
            ASSERT_TRUE(r.has_value()) << c.text;
            EXPECT_EQ(*r, c.result) << c.text;
        } else {
            EXPECT_FALSE(r.has_value()) << c.text;
        }
    }
}

TEST(TextHelpersLimits, GrenzenWritesIntoTheTextBox)
{
    if (!QApplication::instance()) {
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so both
        // must outlast this block.
        static int argc = 1;
        static char name[] = "core_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);  // lives for the rest of the test program
    }
    QLineEdit feld;
    feld.setText("3");
    tix::Grenzen(&feld, 5, 10);
    EXPECT_EQ(feld.text().toStdString(), " 5");
    feld.setText("7");
    tix::Grenzen(&feld, 5, 10);
    EXPECT_EQ(feld.text().toStdString(), "7");
}

}  // namespace

#include "core/runtime/text_trim.h"

TEST(TextTrim, OnlyBlanksAreTrimmed)
{
    EXPECT_EQ(core::RTrim("  ab c  "), "  ab c");
    EXPECT_EQ(core::Trim("  ab c  "), "ab c");
    EXPECT_EQ(core::RTrim("   "), "");
    EXPECT_EQ(core::Trim(""), "");
    // Tabs and NUL padding of record fields are not blanks to these two.
    EXPECT_EQ(core::RTrim(std::string("ab\t", 3)), "ab\t");
    // The blank before the last NUL stays, because the NUL, not the blank, ends the text. The
    // explicit length of 5 is needed to get the NULs into the string.
    EXPECT_EQ(core::Trim(std::string("\0ab \0", 5)), std::string("\0ab \0", 5));
}
