/*
 * Checks how HolYBereiche loads the split of the chart panes: number 0 fills YSkalenVorgabe from
 * yskalaN.dat, the numbers 1 to 3 used here fill YSkalen from yskala1.dat to yskala3.dat. A
 * missing or unusable file is written anew with the default text, while a single bad number costs
 * only its own value and raises a notice. The tests write a file, load it and compare tables, file
 * text and notices. Both tables are globals, so they are reset around each test and before a
 * repeated load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_globals.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/testing/reader_damage.h"
#include "data/quotes/pane_split.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::YSkalen;
using tix::YSkalenVorgabe;

// In both tables row r uses its first r + 1 panes, each with a top edge (Oben) and a height
// (Hoehe) on a scale of 0 to 100. Ten rows make 55 panes and so 110 numbers in a file.
class PaneSplitTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::SetzeProgrammordner();
        tix::ResetYSkalen();
    }
    void TearDown() override
    {
        // The reset comes before the base teardown, the reverse of SetUp, so that no split is
        // carried into the next test.
        tix::ResetYSkalen();
        QuoteFolderTest::TearDown();
    }
    static std::string vorgabeDatei()
    {
        std::string s;
        for (const auto& z : tix::YBereicheVorgabeZeilen()) s += z + "\r\n";
        return s;
    }
    // Takes the table as a parameter because the same defaults are expected in YSkalenVorgabe
    // after load 0 and in YSkalen after a fallback. Row 9 is checked in full: each top is the
    // previous top plus its height (0 + 50 = 50, 50 + 10 = 60) and the last pane ends at 95 + 5 =
    // 100.
    static void erwarteVorgabe(const tix::YBereichTabelle& t)
    {
        const float oben9[10] = {0, 50, 60, 65, 70, 75, 80, 85, 90, 95};
        const float hoehe9[10] = {50, 10, 5, 5, 5, 5, 5, 5, 5, 5};
        for (int p = 0; p < 10; ++p) {
            EXPECT_EQ(t[9][p].Oben, oben9[p]) << p;
            EXPECT_EQ(t[9][p].Hoehe, hoehe9[p]) << p;
        }
        EXPECT_EQ(t[0][0].Hoehe, 100.0f);
        EXPECT_EQ(t[1][1].Oben, 70.0f);
        EXPECT_EQ(t[1][1].Hoehe, 30.0f);
        EXPECT_EQ(t[3][1].Hoehe, 16.0f);
        EXPECT_EQ(t[4][4].Oben, 87.0f);
        EXPECT_EQ(t[4][4].Hoehe, 13.0f);
    }
};

TEST_F(PaneSplitTest, MissingDefaultsFileIsWrittenInPrintZonesAndLoaded)
{
    tix::HolYBereiche(0);
    const std::string text = readFile("yskalaN.dat");
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), " 0             100 \r\n");
    // Row 2 as three pairs of top and height. A number has a blank on both sides and is padded to
    // 14 columns, so " 50 " gets ten more blanks and twelve lie between the digits of two
    // neighbours.
    const std::string zeile3 = " 0             50            50            25            75            25 \r\n";
    EXPECT_NE(text.find("\r\n" + zeile3), std::string::npos);
    EXPECT_EQ(text, vorgabeDatei());
    erwarteVorgabe(YSkalenVorgabe);
    // Load 0 leaves the setup table alone; it still has the zero from the reset.
    EXPECT_EQ(YSkalen[1][1].Hoehe, 0.0f);
}

// Rows that a setup split keep their split; rows left without one take the default row.
TEST_F(PaneSplitTest, RowsWithoutASplitTakeTheDefaults)
{
    tix::HolYBereiche(0);
    // 60/40 differs from the default 70/30 of row 1, so a row that was overwritten would show.
    tix::YSkalen[1][0] = {0, 60};
    tix::YSkalen[1][1] = {60, 40};
    tix::YSkalen[0][0] = {0, 100};
    tix::YSkalen[3][2] = {40, 10};  // a row with a single height set counts as split
    tix::YSkalenVorgabeWoUngeteilt();
    EXPECT_EQ(tix::YSkalen[1][0].Hoehe, 60.0f);
    EXPECT_EQ(tix::YSkalen[1][1].Oben, 60.0f);
    EXPECT_EQ(tix::YSkalen[1][1].Hoehe, 40.0f);
    EXPECT_EQ(tix::YSkalen[3][2].Hoehe, 10.0f);
    // A row is kept or replaced as a whole: the zero panes beside the one set height are not
    // filled in.
    EXPECT_EQ(tix::YSkalen[3][0].Hoehe, 0.0f);
    for (std::size_t r : {2u, 4u, 9u})
        for (std::size_t p = 0; p <= r; ++p) {
            EXPECT_EQ(tix::YSkalen[r][p].Oben, YSkalenVorgabe[r][p].Oben) << r << "," << p;
            EXPECT_EQ(tix::YSkalen[r][p].Hoehe, YSkalenVorgabe[r][p].Hoehe) << r << "," << p;
        }
    erwarteVorgabe(YSkalenVorgabe);
}

TEST_F(PaneSplitTest, UnusableFileIsReplacedByDefaults)
{
    // None of the three texts comes near the 110 numbers needed: four numbers, an empty file, and
    // blanks followed by a word.
    for (const std::string& inhalt : {std::string("1 2 3 4\r\n"), std::string(),
                                      std::string(108, ' ') + "\r\n" + "abc"}) {
        std::string s;
        writeFile("yskala2.dat", inhalt);
        tix::ResetYSkalen();
        tix::HolYBereiche(2);
        EXPECT_EQ(readFile("yskala2.dat"), vorgabeDatei());
        erwarteVorgabe(YSkalen);
    }
    // Row 9 begins with two zero heights.
    std::string s;
    // This file has all 110 numbers, so its count cannot be the reason for the replacement; only
    // panes 0 and 1 of row 9 differ from the "1 2" pairs.
    for (int r = 0; r < 10; ++r) {
        for (int p = 0; p <= r; ++p) s += r == 9 && p < 2 ? "5 0 " : "1 2 ";
        s += "\r\n";
    }
    writeFile("yskala2.dat", s);
    tix::HolYBereiche(2);
    EXPECT_EQ(readFile("yskala2.dat"), vorgabeDatei());
}

// A number no pane can hold keeps the pane's value, moves none of the numbers after it and names
// the file once; the file is kept aside as it was.
TEST_F(PaneSplitTest, ANumberNoPaneCanHoldKeepsItsValueAndIsNamed)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    tix::HolYBereiche(0);
    // A copy of the clean defaults, needed because the passes below overwrite the table itself.
    const tix::YBereichTabelle vorgabe = YSkalenVorgabe;
    // Not a number, both infinities, a value beyond the range of float, values on either side of 0
    // to 100, and a control character.
    for (const char* wert : {"nan", "INF", "-INF", "1e39", "-5", "101", "\x01"}) {
        SCOPED_TRACE(wert);
        std::string s = vorgabeDatei();
        // Row 0 ends in 100, so the first match is the end of row 1.
        const std::size_t hoehe11 = s.find("30 \r\n");  // the second pane's height of row 1
        s.replace(hoehe11, 2, wert);
        writeFile("yskalaN.dat", s);
        tix::ResetYSkalen();
        // 33 is neither the 0 of the reset nor the default 30, so finding it afterwards proves
        // that the old value was kept.
        YSkalenVorgabe[1][1].Hoehe = 33;
        hinweise.clear();
        // Notices are given once per file, so this memory is cleared to let each value raise its
        // own.
        tix::ResetDateiMeldungen();
        tix::HolYBereiche(0);
        EXPECT_EQ(YSkalenVorgabe[1][1].Hoehe, 33.0f);
        // Every other pane as the file has it: nothing moved.
        for (std::size_t r = 0; r < 10; ++r)
            for (std::size_t p = 0; p <= r; ++p) {
                if (r == 1 && p == 1) continue;
                EXPECT_EQ(YSkalenVorgabe[r][p].Oben, vorgabe[r][p].Oben) << r << "/" << p;
                EXPECT_EQ(YSkalenVorgabe[r][p].Hoehe, vorgabe[r][p].Hoehe) << r << "/" << p;
            }
        ASSERT_EQ(hinweise.size(), 1u);
        EXPECT_NE(hinweise[0].find("yskalaN.dat (Aufteilung der Chartfenster) ist beschädigt: Zeile 2:"), std::string::npos) << hinweise[0];
        EXPECT_EQ(readFile("yskalaN.dat.verworfen"), s);
        std::filesystem::remove(folder() + "yskalaN.dat.verworfen");
    }
    // The defaults file as written gives no notice.
    std::filesystem::remove(folder() + "yskalaN.dat");
    hinweise.clear();
    // The first load writes the missing file, the second reads what was written.
    tix::HolYBereiche(0);
    tix::HolYBereiche(0);
    // front() is evaluated only if the check fails, so it is not called on an empty list.
    EXPECT_TRUE(hinweise.empty()) << hinweise.front();
    tix::SetHinweisHook({});
}

// The split is bounded by its values at their longest: every value padded as far as its form
// allows is read whole, a file grown past every value is named once and not read.
TEST_F(PaneSplitTest, TheSplitIsBoundByItsValuesAtTheirLongest)
{
    std::string eigen = vorgabeDatei();
    eigen.replace(eigen.find("30 \r\n"), 2, "29");  // the second pane's height of row 1
    std::string lang, wort;
    // Puts 21 blanks before each number. A blank or line end closes the number collected so far,
    // and a line feed also ends the output line.
    for (char c : eigen) {
        if (c != ' ' && c != '\r' && c != '\n') wort += c;
        else if (!wort.empty()) lang += std::string(21, ' ') + wort, wort.clear();
        if (c == '\n') lang += "\r\n";
    }
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // The last case adds 110 * 25 = 2750 blanks to a valid text, so its size alone brings the
    // notice.
    vxtest::PruefeLeseschaeden(folder() + "yskalaN.dat", {
        {"the defaults as written", vorgabeDatei(), nullptr},
        {"every value at its longest", lang, nullptr},
        {"a height no pane can take", "0 100\r\n0 70 70 1e39\r\n", "Zeile 2: 1e39"},
        {"grown past every value", vorgabeDatei() + std::string(110 * 25, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        tix::ResetYSkalen();
        tix::HolYBereiche(0);
    }, hinweise);
    writeFile("yskalaN.dat", lang);
    tix::ResetYSkalen();
    tix::HolYBereiche(0);
    // 29 can come only from the padded file: the reset gives 0 and the defaults 30.
    EXPECT_EQ(YSkalenVorgabe[1][1].Hoehe, 29.0f);
    EXPECT_EQ(YSkalenVorgabe[9][9].Oben, 95.0f);
    tix::SetHinweisHook({});
}

TEST_F(PaneSplitTest, NumbersMaySpreadOverCommasAndOtherLineBreaks)
{
    std::string s;
    int k = 0;
    for (const auto& z : tix::YBereicheVorgabeZeilen()) {
        std::string zahl;
        // The added blank closes the last number of a line.
        for (char c : z + " ") {
            if (c != ' ') zahl += c;
            else if (!zahl.empty()) {
                // Every third number ends a line, so the text starts "0,100,0", then "70,70,30",
                // and the first pair of row 1 lies across a line break.
                s += zahl + (++k % 3 == 0 ? "\n" : ",");
                zahl.clear();
            }
        }
    }
    s.replace(0, 1, "0");
    writeFile("yskala3.dat", s);
    tix::HolYBereiche(0);
    YSkalenVorgabe[2][1].Hoehe = 77;  // an edit that the setup load must leave alone
    tix::HolYBereiche(3);
    EXPECT_EQ(readFile("yskala3.dat"), s);  // usable: kept as it is
    erwarteVorgabe(YSkalen);
    EXPECT_EQ(YSkalenVorgabe[2][1].Hoehe, 77.0f);
}

TEST_F(PaneSplitTest, OwnSplitIsLoadedIntoTheSetupTable)
{
    std::string s;
    for (int r = 0; r < 10; ++r) {
        // The values name their place: row 4, pane 2 gets 42 and 3, so a shift by a single number
        // would show.
        for (int p = 0; p <= r; ++p) s += core::Str(static_cast<int32_t>(r * 10 + p)) + " " + core::Str(static_cast<int32_t>(p + 1)) + " ";
        s += "\r\n";
    }
    writeFile("yskala1.dat", s);
    tix::HolYBereiche(1);
    EXPECT_EQ(YSkalen[9][9].Oben, 99.0f);
    EXPECT_EQ(YSkalen[9][9].Hoehe, 10.0f);
    EXPECT_EQ(YSkalen[4][2].Oben, 42.0f);
    EXPECT_EQ(YSkalen[4][2].Hoehe, 3.0f);
    EXPECT_EQ(YSkalen[4][5].Hoehe, 0.0f);  // beyond the row's panes nothing is read
    EXPECT_EQ(YSkalenVorgabe[9][0].Hoehe, 0.0f);
}

}  // namespace
