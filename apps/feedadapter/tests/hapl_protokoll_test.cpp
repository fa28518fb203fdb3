// The adapter's common routines: trace, program start, the Tenfore code table.
#include "apps/feedadapter/tests/hapl_test_helfer.h"
#include "core/boxes.h"
#include "core/testing/reader_damage.h"

#include <chrono>

namespace haplt {
namespace {

using ProtokollTest = vxtest::ProgramFolderTest;

TEST_F(ProtokollTest, TraceFlushesOneLineAfter101Marks)
{
    hapl::Protokoll p;
    std::vector<std::string> datei;
    p.tracedatei = [&](const std::string& z) { datei.push_back(z); };
    // A mark made while tracing is off is dropped, not kept for later: the line written below
    // starts with R, not X.
    p.trace("X");
    EXPECT_TRUE(p.tracetext.empty());  // tracing off
    p.traceAn = true;
    for (int i = 0; i < 100; ++i) p.trace(i == 0 ? "R" : "S");
    EXPECT_TRUE(datei.empty());
    p.trace("?");
    ASSERT_EQ(datei.size(), 1u);
    // One R, 99 S and the question mark are the 101 marks; the one that triggers the flush belongs
    // to the line.
    EXPECT_EQ(datei[0], "10:00:00 R" + std::string(99, 'S') + "?");
    EXPECT_TRUE(p.tracetext.empty());
    // The count must go back with the text, or the next line would be written too early.
    EXPECT_EQ(p.tracezahl, 0);
}

TEST_F(ProtokollTest, ProtocolListStartsAgainWhenFull)
{
    hapl::Protokoll p;
    for (std::size_t i = 0; i < hapl::Protokoll::kMaxZeilen; ++i) p.zeile("x");
    // The line that no longer fits empties the whole list and becomes its first entry; the older
    // lines are lost.
    p.zeile("neu");
    EXPECT_EQ(p.zeilen(), std::vector<std::string>{"neu"});
}

TEST_F(ProtokollTest, MissingProgramIsReportedOncePerCommandLine)
{
    hapl::Programmstarter s;
    std::vector<std::string> meldungen;
    s.meldung = [&](const std::string& m) { meldungen.push_back(m); };
    EXPECT_EQ(s.programm_starten("qvcoll32 /x"), 0);
    EXPECT_EQ(s.programm_starten("qvcoll32 /x"), 0);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Die Datei qvcoll32 /x gibt es nicht !\r\nZentick-Verzeichnis: " + folder());
    // Another command line in between makes the first one count as new again, so three messages:
    // only the latest missing command line is remembered.
    s.programm_starten("qvtfc");
    s.programm_starten("qvcoll32 /x");
    EXPECT_EQ(meldungen.size(), 3u);
}

TEST_F(ProtokollTest, ProgramStartsInItsOwnFolderWithArgumentsNotAShellLine)
{
    // The file has to exist or the starter reports it missing; it is never run, because starten is
    // replaced below.
    writeFile("tools/qvtfc", "#!/bin/sh\n");
    hapl::Programmstarter s;
    std::string programm, ordner;
    std::vector<std::string> args;
    s.starten = [&](const std::string& p, const std::vector<std::string>& a, const std::string& o) {
        programm = p, args = a, ordner = o;
        return int64_t(123);
    };
    // Spaces alone separate arguments. The double and trailing ones give no empty argument, and
    // the semicolon stays an ordinary character in the first.
    EXPECT_EQ(s.programm_starten("tools/qvtfc eins;rm  zwei   "), 123);
    EXPECT_EQ(programm, folder() + "tools/qvtfc");
    EXPECT_EQ(ordner, folder() + "tools/");
    EXPECT_EQ(args, (std::vector<std::string>{"eins;rm", "zwei"}));
}

TEST(HaplLetztePosition, Cases)
{
    // Positions count from 1 and 0 means not found: the last backslash is the fourth of five
    // characters.
    EXPECT_EQ(hapl::letzte_position("a\\b\\c", "\\"), 4);
    EXPECT_EQ(hapl::letzte_position("abc", "x"), 0);
    EXPECT_EQ(hapl::letzte_position("ab", "abc"), 0);
    EXPECT_EQ(hapl::letzte_position("abab", "ab"), 3);
}

TEST_F(ProtokollTest, TenforeCodesAreLookedUpFromTheHexStartOfTheTicker)
{
    hapl::Protokoll p;
    hapl::TfcTabelle t;
    // There is no file yet, which gives 1 and leaves no line in the protocol, as the exact list
    // below shows.
    EXPECT_EQ(t.tfc_tabelle_lesen(p), 1);
    std::string text;
    for (int i = 1; i <= 150; ++i) text += std::to_string(i * 1000) + "," + std::to_string(i) + "\r\n";
    // Codes are signed 16-bit values of the ticker's first four hex digits: 12AB is 4779 and FFFF
    // is -1.
    text += "4779,7\r\n-1,8\r\n";
    writeFile("qvtfc.dat", text);
    EXPECT_EQ(t.tfc_tabelle_lesen(p), 0);
    EXPECT_EQ(t.eintraege.size(), 152u);  // grows past the first hundred
    EXPECT_EQ(p.zeilen(), (std::vector<std::string>{"Open qvtfc.dat", "Close qvtfc.dat 152"}));

    // Entry 0 is empty because securities count from 1. ABCD has no code in the table and gets 0,
    // yet the result stays 0.
    const std::vector<std::string> ticker = {"", "12AB1234", "FFFF0000", "ABCD", "3E8G0000"};
    std::vector<int16_t> nummer;
    EXPECT_EQ(t.tfc_zuordnen(ticker, nummer), 0);
    EXPECT_EQ(nummer, (std::vector<int16_t>{0, 7, 8, 0, 1}));  // 3E8 = 1000; G ends the number
    // 7777 is 30583, which the table does not hold, and here the result is 1.
    EXPECT_EQ(t.tfc_zuordnen({"", "77770000"}, nummer), 1);
}

// The code table on each kind of damage: a line whose code or number no field can hold, or that
// is no pair, is passed over and the file named once and kept aside; a full table is read whole.
TEST_F(ProtokollTest, TheCodeTableNamesEachDamageAndReadsTheOtherPairs)
{
    std::string voll;
    // Covers each signed 16-bit code once, -32768 to 32767, which makes 65536 lines.
    for (int i = 0; i < 65536; ++i) voll += std::to_string(i - 32768) + "," + std::to_string(i) + "\r\n";
    hapl::Protokoll p;
    hapl::TfcTabelle t;
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& h) { hinweise.push_back(h); });
    vxtest::PruefeLeseschaeden(folder() + "qvtfc.dat", {
        {"two pairs and an empty line", "1000,1\r\n\r\n-1,8\r\n", nullptr},
        {"a full table", voll, nullptr},
        {"a code 1e40", "1000,1\r\n1e40,2\r\n3000,3\r\n", "Zeile 2: 1e40 ist zu groß"},
        {"a number in letters", "1000,1\r\n2000,abc\r\n", "Zeile 2: abc"},
        {"no pair", "1000,1\r\n2000\r\n", "Zeile 2: kein Paar aus Code und Nummer"},
        {"a control character", "1000,1\r\n20\x01" "00,2\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"grown past its lines", std::string(65536 * 32 + 1, '1'), "größer, als sie sein kann"},
    }, [&] { t.tfc_tabelle_lesen(p); }, hinweise);
    // The hook refers to the local list hinweise and must be gone before that list is.
    tix::SetHinweisHook({});
    writeFile("qvtfc.dat", "1000,1\r\n1e40,2\r\n3000,3\r\n");
    EXPECT_EQ(t.tfc_tabelle_lesen(p), 0);
    EXPECT_EQ(t.eintraege, (std::vector<std::pair<int32_t, int32_t>>{{1000, 1}, {3000, 3}}));
    // A new read replaces the table: the two pairs from before are not added to the 65536.
    writeFile("qvtfc.dat", voll);
    t.tfc_tabelle_lesen(p);
    EXPECT_EQ(t.eintraege.size(), 65536u);
}

TEST(HaplWarteTick, NegativeCountReturnsAtOnce)
{
    const auto t0 = std::chrono::steady_clock::now();
    // A negative count must not turn into a huge unsigned wait; the 5 ms only leave room for a
    // slow machine.
    hapl::warte_tick(-1);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(5));
}

}  // namespace
}  // namespace haplt
