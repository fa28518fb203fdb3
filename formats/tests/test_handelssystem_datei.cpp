/*
 * Tests the text file of a trading system, in which the position of a line alone decides its
 * meaning: three quoted texts, sixteen formulas, chart types, short code, then four stop values
 * for each of seven kinds on two sides. The tests compare a written file line by line, read it
 * back, and then read short, damaged and oversized files into an already filled record. The shared
 * rule is that whatever the file does not validly supply keeps the value the record had before.
 */
#include "formats/handelssystem_datei.h"

#include "core/runtime/read_report.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

namespace {

using formats::Handelssystemdatei;

class HandelssystemdateiTest : public vxtest::ProgramFolderTest {
protected:
    // Record used as written data and as prefilled target. It mixes the awkward cases: inner
    // quotes, a comma, leading blanks, empty formulas, a negative flag and a large number.
    static Handelssystemdatei sample()
    {
        Handelssystemdatei hs;
        hs.Kopfzeile = "O1 O2 Gewinn";
        hs.Ergebniszeile = "20 .5 1234";
        hs.Kommentar = "Test \"mit\" Zeichen, Komma";
        for (int i = 1; i <= 16; ++i) hs.Formeln[i] = "";
        hs.Formeln[1] = "MA(C,20)+0.5";
        hs.Formeln[12] = "  RSI(C,14)";
        hs.Formeln[13] = "I1>C";
        hs.Formeln[16] = "I1<C, I2>0";
        // Shorter than its twelve-character line; it is written padded with blanks and comes back
        // with them.
        hs.Chartarten = "12D";
        hs.Kuerzel = "TRND";
        // Indexed by side and kind, with the values in file order ON, PZ, P1, P2.
        hs.Stops[1][1] = {-1, 0, 2.5f, 0};
        hs.Stops[1][7] = {1, 1, 22.3f, -1};
        hs.Stops[2][6] = {-1, 0, 9.3f, 17.45f};
        hs.Stops[2][7] = {0, 0, 0, 1e7f};
        return hs;
    }
};

TEST_F(HandelssystemdateiTest, GoldenFileLineByLine)
{
    formats::SchreibHandelssystemdatei("TRNDDAX3.H1", sample());

    std::string expected;
    auto line = [&](const std::string& s) { expected += s + "\r\n"; };
    line("\"O1 O2 Gewinn\"");
    line("\"20 .5 1234\"");
    line("\"Test \"mit\" Zeichen, Komma\"");
    // Formulas are written without quotes, so their commas and leading blanks reach the file
    // unchanged.
    line("MA(C,20)+0.5");
    // Empty formulas keep their lines; dropping one would shift every later value to another
    // meaning.
    for (int i = 2; i <= 11; ++i) line("");
    line("  RSI(C,14)");
    line("I1>C");
    line("");
    line("");
    line("I1<C, I2>0");
    line("12D         ");
    line("TRND");
    // side 1: kind 1 on with 2.5 points, kinds 2..6 empty, kind 7 in percent
    for (const char* v : {"-1", " 0", " 2.5", " 0"}) line(v);
    for (int k = 2; k <= 6; ++k)
        for (int j = 0; j < 4; ++j) line(" 0");
    for (const char* v : {" 1", " 1", " 22.3", "-1"}) line(v);
    // side 2: kind 6 with the trading time, kind 7 with a large value in exponent form
    for (int k = 1; k <= 5; ++k)
        for (int j = 0; j < 4; ++j) line(" 0");
    for (const char* v : {"-1", " 0", " 9.3", " 17.45"}) line(v);
    for (const char* v : {" 0", " 0", " 0", " 1E+07"}) line(v);

    EXPECT_EQ(readFile("TRNDDAX3.H1"), expected);
    // 3 texts + 16 formulas + 2 codes + 2 * 7 * 4 stop values = 77 lines.
    EXPECT_EQ(formats::HSystemZeilen(sample()).size(), 77u);
}

TEST_F(HandelssystemdateiTest, WriteThenReadGivesTheRecordBack)
{
    const Handelssystemdatei written = sample();
    formats::SchreibHandelssystemdatei("sys.h2", written);
    Handelssystemdatei read;
    // Read under another letter case than it was written, so the name lookup must ignore case.
    const auto got = formats::LiesHandelssystemdatei("SYS.H2", read);

    EXPECT_TRUE(got.datei);
    EXPECT_EQ(got.formeln, 16);
    EXPECT_TRUE(got.chartarten);
    EXPECT_TRUE(got.kuerzel);
    EXPECT_EQ(got.stopWerte, 56);
    EXPECT_EQ(read.Kopfzeile, written.Kopfzeile);
    EXPECT_EQ(read.Ergebniszeile, written.Ergebniszeile);
    EXPECT_EQ(read.Formeln, written.Formeln);
    EXPECT_EQ(read.Chartarten, "12D         ");
    EXPECT_EQ(read.Kuerzel, "TRND");
    EXPECT_EQ(read.Stops, written.Stops);
    // Nothing in a quoted line is escaped, so a comment with quotes ends at its first inner quote.
    EXPECT_EQ(read.Kommentar, "Test ");
}

TEST_F(HandelssystemdateiTest, EditorFileEndsAfterShortCodeAndKeepsStops)
{
    std::string text = "\"Kopf\"\r\n\"\"\r\n\"Kommentar\"\r\n";
    for (int i = 1; i <= 16; ++i) text += "F" + std::to_string(i) + "\r\n";
    text += "123456789ABC\r\nABCD\r\n";
    writeFile("edit.h1", text);

    Handelssystemdatei hs = sample();
    const auto got = formats::LiesHandelssystemdatei("edit.h1", hs);
    EXPECT_EQ(got.formeln, 16);
    EXPECT_TRUE(got.kuerzel);
    EXPECT_EQ(got.stopWerte, 0);
    EXPECT_EQ(hs.Formeln[16], "F16");
    EXPECT_EQ(hs.Chartarten, "123456789ABC");
    EXPECT_EQ(hs.Kuerzel, "ABCD");
    // With no stop lines to read, the stops already in the record survive.
    EXPECT_EQ(hs.Stops, sample().Stops);
}

TEST_F(HandelssystemdateiTest, ShortOrDamagedFilesLeaveTheRest)
{
    // Five formula lines only.
    writeFile("short.h1", "\"a\"\r\n\"b\"\r\n\"c\"\r\nX1\r\nX2\r\nX3\r\nX4\r\nX5\r\n");
    Handelssystemdatei hs = sample();
    auto got = formats::LiesHandelssystemdatei("short.h1", hs);
    EXPECT_EQ(got.formeln, 5);
    EXPECT_FALSE(got.kuerzel);
    EXPECT_EQ(hs.Formeln[5], "X5");
    // Formulas past the fifth keep what sample() put there.
    EXPECT_EQ(hs.Formeln[13], "I1>C");
    EXPECT_EQ(hs.Kuerzel, "TRND");

    // A stop value that is no number, and one beyond 16 bits, leave their cells' fields.
    auto lines = formats::HSystemZeilen(sample());
    lines[21] = "abc";     // side 1 kind 1 ON
    lines[22] = " 70000";  // side 1 kind 1 PZ
    lines[23] = " 3.25";   // side 1 kind 1 P1
    std::string bad;
    // Joined with a bare line feed, so the reader must also accept lines without a carriage
    // return.
    for (const auto& l : lines) bad += l + "\n";
    writeFile("bad.h1", bad);
    Handelssystemdatei target;
    // 5 and 6 differ from what the sample writes here, so they can only remain if the bad lines
    // were refused.
    target.Stops[1][1] = {5, 6, 0, 0};
    got = formats::LiesHandelssystemdatei("bad.h1", target);
    // Counts the lines taken, not the usable values: the two bad ones are included.
    EXPECT_EQ(got.stopWerte, 56);
    EXPECT_EQ(target.Stops[1][1], (formats::HSStopZelle{5, 6, 3.25f, 0}));
    EXPECT_EQ(target.Stops[2][6], sample().Stops[2][6]);

    Handelssystemdatei none = sample();
    EXPECT_FALSE(formats::LiesHandelssystemdatei("missing.h1", none).datei);
    EXPECT_EQ(none.Kuerzel, "TRND");
}

// The account of the file names each kind of damage with its first line; a file of the longest
// formulas is read whole without damage, and one grown past the format is not read at all.
TEST_F(HandelssystemdateiTest, TheAccountNamesEachDamageAndTheLongestFileIsReadWhole)
{
    // Sample file with one line replaced. zeile counts from 0 while the findings count from 1, so
    // mit(23, ...) is reported as "Zeile 24".
    const auto mit = [](std::size_t zeile, const std::string& text) {
        auto lines = formats::HSystemZeilen(HandelssystemdateiTest::sample());
        lines[zeile] = text;
        std::string b;
        for (const auto& l : lines) b += l + "\r\n";
        return b;
    };
    auto lang = formats::HSystemZeilen(sample());
    // The head, result line and comment are typed into fields as long as a formula's.
    for (int i = 0; i < 3; ++i) lang[static_cast<std::size_t>(i)] = core::TextWriter::Quoted(std::string(32767, 'K'));
    for (int i = 3; i < 19; ++i) lang[static_cast<std::size_t>(i)] = std::string(32767, 'F');
    std::string langText;
    for (const auto& l : lang) langText += l + "\r\n";
    // The cut case removes the last three bytes, the digit and its line end, leaving a last line
    // of one blank. 1e39 is a valid number but lies beyond the range of a float.
    const struct {
        const char* fall;
        std::string inhalt;
        const char* befund;  // nullptr: no damage
    } faelle[] = {
        {"the sample", mit(21, " 0"), nullptr},
        {"three texts and sixteen formulas of the longest form", langText, nullptr},
        {"1e39 as a P1", mit(23, " 1e39"), "Zeile 24: 1e39 ist zu groß"},
        {"INF as a P2", mit(24, "INF"), "Zeile 25: INF"},
        {"an ON past 16 bits", mit(21, " 70000"), "Zeile 22: 70000 ist zu groß"},
        {"control characters in a formula", mit(5, std::string("MA(C,\x01 20)")), "Zeile 6: der Text enthält Steuerzeichen"},
        {"cut inside a line", mit(76, " 1").substr(0, mit(76, " 1").size() - 3), "gekürzt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        writeFile("dmg.h1", f.inhalt);
        core::Lesebericht l(folder() + "dmg.h1", formats::kHSDateiBytes, core::Lesebericht::Einteilung::Zeilen);
        Handelssystemdatei hs = sample();
        const auto got = formats::LiesHandelssystemdatei(l, hs);
        // Damage in single lines does not reject the file; the reader goes on and reports it.
        EXPECT_TRUE(got.datei);
        if (!f.befund) {
            EXPECT_FALSE(l.Beschaedigt()) << l.Befund();
            EXPECT_EQ(got.stopWerte, 56);
            continue;
        }
        EXPECT_TRUE(l.Beschaedigt());
        EXPECT_NE(l.Befund().find(f.befund), std::string::npos) << l.Befund();
        // The bad value keeps the record's own.
        EXPECT_EQ(hs.Stops[1][1].P1, 2.5f);
        // Line index 5 is the third formula (index 3 is the first). The sample leaves it empty, so
        // the text with the control character must not show up here.
        EXPECT_EQ(hs.Formeln[3], sample().Formeln[3]);
    }
    // The added 70000 blanks push the longest valid file over kHSDateiBytes.
    writeFile("dmg.h1", langText + std::string(70000, ' ') + "\r\n");
    core::Lesebericht l(folder() + "dmg.h1", formats::kHSDateiBytes, core::Lesebericht::Einteilung::Zeilen);
    Handelssystemdatei hs = sample();
    EXPECT_FALSE(formats::LiesHandelssystemdatei(l, hs).datei);
    EXPECT_TRUE(l.Leser().tooLarge());
    // A refused file must leave the record as it was.
    EXPECT_EQ(hs.Kuerzel, "TRND");
}

}  // namespace
