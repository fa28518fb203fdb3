/*
 * Checks the program's logs as they show in their lists and in Tix32.Log. Padd fills list 1 with
 * bare text, while Padd2 fills list 2 and Padd3 list 3 with stamped lines; once the file log is
 * started, Padd2 and Padd3 write there too. The expected stamps begin at 10:00:00 and move only
 * when a test advances the clock. A test that reads the file has to call startFileLog before it
 * logs.
 */
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/testing/program_folder_test.h"

#include <string>
#include <vector>

namespace {

using tix::Padd;
using tix::Padd2;
using tix::Padd3;
using tix::ProtokollListe;
using tix::ProtZustand;
using Lines = std::vector<std::string>;

class ProtocolLogTest : public vxtest::ProgramFolderTest {
protected:
    // With ProtokollAn at 0 the lists take no lines, so it is switched on before a test body runs.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ProtokollAn = 1;
    }
    void startFileLog()
    {
        // LogAufDisk has to be set before LogStarten; a test that leaves this helper out finds no
        // text in Tix32.Log.
        tix::LogAufDisk = -1;
        tix::LogStarten();
    }
    std::string logFile() { return readFile("Tix32.Log"); }
    static void second() { core::clock::Advance(1000); }
};

TEST(AussenText, OutsideTextIsCutOnACharacterBoundaryWithAMark)
{
    const std::string kurz(tix::kAussenTextMax, 'a');
    EXPECT_EQ(tix::AussenText(kurz), kurz);
    // The mark comes on top of the limit, so a cut text is longer than kAussenTextMax.
    EXPECT_EQ(tix::AussenText(std::string(1 << 20, 'b')), std::string(tix::kAussenTextMax, 'b') + " ... (gekürzt)");
    // An umlaut across the limit is not split.
    const std::string umlaut = std::string(tix::kAussenTextMax - 1, 'c') + "ü" + "dd";
    // The first of the two bytes of "ü" would just fit. The whole character goes, and the kept
    // text is one byte short of the limit.
    EXPECT_EQ(tix::AussenText(umlaut), std::string(tix::kAussenTextMax - 1, 'c') + " ... (gekürzt)");
    // A sender cannot end the line and write one of its own, nor hide text behind NULs or escapes.
    EXPECT_EQ(tix::AussenText("kunde\r\nPadd2:12:00:00 USER ADMIN = OK"), "kunde??Padd2:12:00:00 USER ADMIN = OK");
    // The length 9 is given because the NUL would otherwise end the literal after "a". Control
    // bytes turn into one '?' each; the printable "[2J" stays.
    EXPECT_EQ(tix::AussenText(std::string("a\0\tb\x1b[2J\x7f", 9)), "a??b?[2J?");
    EXPECT_EQ(tix::AussenText(std::string(300, '\0')), std::string(tix::kAussenTextMax, '?') + " ... (gekürzt)");
    EXPECT_EQ(tix::AussenText("Größe äöü"), "Größe äöü");
}

TEST_F(ProtocolLogTest, RepeatedTextsBecomeOneDittoLineWithCount)
{
    Padd2("Feed weg");
    second();
    Padd2("Feed weg");
    // A repeat shows as its time and a quote mark; the count appears from the second repeat on.
    EXPECT_EQ(logLines(), (Lines{"10:00:00 Feed weg", "10:00:01\""}));
    second();
    Padd2("Feed weg");
    // The ditto line is rewritten in place with the latest time, so a long run takes two lines.
    EXPECT_EQ(logLines(), (Lines{"10:00:00 Feed weg", "10:00:02\" 2"}));
    second();
    Padd2("Feed weg");
    EXPECT_EQ(logLines(), (Lines{"10:00:00 Feed weg", "10:00:03\" 3"}));
    second();
    Padd2("anders");
    Padd2("Feed weg");
    // Another text ends the run, so the same words are then written out in full again.
    EXPECT_EQ(logLines(), (Lines{"10:00:00 Feed weg", "10:00:03\" 3", "10:00:04 anders", "10:00:04 Feed weg"}));
    // Zeilen2 counts the lines in the list, not the six calls.
    EXPECT_EQ(ProtZustand.Zeilen2, 4);
}

TEST_F(ProtocolLogTest, FileGetsFirstOfARunOnlyAndAlsoWithTheWindowOff)
{
    startFileLog();
    // For Padd2 this stops the list but not the file.
    tix::ProtokollAn = 0;
    Padd2("a");
    Padd2("a");
    Padd2("b");
    Padd2("a");
    EXPECT_EQ(logFile(), "Padd2:10:00:00 a\r\nPadd2:10:00:00 b\r\nPadd2:10:00:00 a\r\n");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ProtocolLogTest, FileLogOffWritesNothing)
{
    Padd2("a");
    EXPECT_EQ(logFile(), "");
    EXPECT_EQ(logLines(), Lines{"10:00:00 a"});
}

TEST_F(ProtocolLogTest, LoadStatisticsLinesAndTheirFileLines)
{
    startFileLog();
    Padd3("CPU 5%");
    Padd3("CPU 5%");
    // List 3 has no ditto lines and no blank after the stamp. The file does leave out the repeat.
    EXPECT_EQ(ProtokollListe(3).lines(), (Lines{"10:00:00CPU 5%", "10:00:00CPU 5%"}));
    EXPECT_EQ(ProtokollListe(3).selectedIndex(), 1);
    EXPECT_EQ(logFile(), "Padd3:10:00:00 CPU 5%\r\n");

    tix::ProtokollAn = 0;
    // A new text, so its absence from the file comes from ProtokollAn and not from the check for
    // repeats. Here Padd3 differs from Padd2.
    Padd3("still");
    EXPECT_EQ(logFile(), "Padd3:10:00:00 CPU 5%\r\n");
    EXPECT_EQ(ProtokollListe(3).count(), 2);
}

TEST_F(ProtocolLogTest, SaveClearsTheProgramLogAndStaysAsOnlyLine)
{
    Padd2("eins");
    Padd2("zwei");
    Padd2("SAVE");
    EXPECT_EQ(logLines(), Lines{"10:00:00 SAVE"});
    EXPECT_EQ(ProtZustand.Zeilen2, 1);
    Padd2("save");  // exact case only
    EXPECT_EQ(logLines().size(), 2u);
}

TEST_F(ProtocolLogTest, ProgramLogOverflowKeepsTheOverflowingLine)
{
    // The texts must differ, or they would shrink to one ditto line and never reach 32000.
    for (int i = 1; i <= 32000; ++i) Padd2("Zeile " + std::to_string(i));
    EXPECT_EQ(ProtokollListe(2).count(), 32000);
    Padd2("Zeile 32001");
    EXPECT_EQ(logLines(), Lines{"10:00:00 Zeile 32001"});
    EXPECT_EQ(ProtZustand.Zeilen2, 1);
}

TEST_F(ProtocolLogTest, TickProtocolOverflowLeavesTheListEmpty)
{
    for (int i = 1; i <= 32000; ++i) Padd("t" + std::to_string(i));
    EXPECT_EQ(ProtokollListe(1).count(), 32000);
    // Unlike Padd2, which empties the full list and then adds the new line, Padd loses the line
    // that overflows.
    Padd("t32001");
    EXPECT_EQ(ProtokollListe(1).count(), 0);
    EXPECT_EQ(ProtZustand.Zeilen1, 0);
    Padd("danach");
    EXPECT_EQ(ProtokollListe(1).lines(), Lines{"danach"});
}

TEST_F(ProtocolLogTest, TickProtocolResynchronisesAfterTheUserClearedIt)
{
    for (int i = 0; i < 5; ++i) Padd("x");
    ProtokollListe(1).clear();  // the window's "&Löschen"
    // Two seconds outlast the scroll throttle, so "neu" is also selected.
    second();
    second();
    Padd("neu");
    EXPECT_EQ(ProtokollListe(1).lines(), Lines{"neu"});
    EXPECT_EQ(ProtZustand.Zeilen1, 1);
    EXPECT_EQ(ProtokollListe(1).selectedIndex(), 0);
}

TEST_F(ProtocolLogTest, ScrollingIsThrottled)
{
    // The first Padd2 takes its scroll stamp and does not scroll; the first Padd scrolls.
    Padd2("a");
    EXPECT_EQ(ProtokollListe(2).selectedIndex(), -1);
    Padd("t");
    EXPECT_EQ(ProtokollListe(1).selectedIndex(), 0);

    core::clock::Advance(400);
    Padd2("b");
    EXPECT_EQ(ProtokollListe(2).selectedIndex(), -1);
    core::clock::Advance(200);
    // 600 ms after the first stamp, but only 200 ms after "b": a line that did not scroll leaves
    // the stamp as it was.
    Padd2("c");
    EXPECT_EQ(ProtokollListe(2).selectedIndex(), 2);

    core::clock::Advance(900);  // 1500 ms after the first Padd
    Padd("u");
    EXPECT_EQ(ProtokollListe(1).selectedIndex(), 1);
    core::clock::Advance(200);
    Padd("v");
    EXPECT_EQ(ProtokollListe(1).selectedIndex(), 1);
    core::clock::Advance(900);
    Padd("w");
    EXPECT_EQ(ProtokollListe(1).selectedIndex(), 3);
}

TEST_F(ProtocolLogTest, ScrollThrottleSurvivesTheTickCounterWrapping)
{
    // The counter starts 256 ms before the wrap and stands at 344 after 600 ms. Modulo 2^32 the
    // gap is still 600, so "b" scrolls.
    core::clock::SetFixed(kNow, 0xFFFFFF00u);
    Padd2("a");
    core::clock::Advance(600);  // the counter wraps past zero here
    Padd2("b");
    EXPECT_EQ(ProtokollListe(2).selectedIndex(), 1);
}

TEST_F(ProtocolLogTest, ProtocolListsSaveToProgramFolderFiles)
{
    Padd2("eins");
    Padd2("zwei");
    // The 1 ends up in the file name; the lines come from list 2.
    const std::string path = tix::MachProtlist(1);
    EXPECT_EQ(path, folder() + "proto1.txt");
    EXPECT_EQ(readFile("proto1.txt"), "10:00:00 eins\r\n10:00:00 zwei\r\n");
}

TEST_F(ProtocolLogTest, DirectLinesAndUmlautsReachTheFileInWindows1252)
{
    startFileLog();
    // LogDirekt adds neither a name nor a stamp, just the line end.
    tix::LogDirekt("hol_boot10:00:00");
    Padd2("Lösche x");
    EXPECT_EQ(logFile(), "hol_boot10:00:00\r\nPadd2:10:00:00 L\xF6sche x\r\n");
}

}  // namespace
