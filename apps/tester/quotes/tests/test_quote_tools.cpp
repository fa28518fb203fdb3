/*
 * Exercises the tools that change quote files on disk: splitting, merging, macro writing, gap and
 * jump search, price adjustment and the record editor. The tests write source files, run a tool
 * and compare the resulting bytes, record counts and messages; the later loads and the editor go
 * through the model m. Refusals show up in m.MakroLog for TeileKursdatei and in hinweise for the
 * workshop and merge functions. Several steps work on files left by the step before, so their
 * order within a test must be kept.
 */
#include "apps/tester/quotes/price_jumps.h"
#include "apps/tester/quotes/quote_loading.h"
#include "apps/tester/quotes/record_editor.h"
#include "apps/tester/quotes/split_merge.h"
#include "apps/tester/quotes/tests/quote_fixture.h"
#include "apps/tester/quotes/workshop.h"
#include "core/boxes.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using trevtest::Bar;
using trevtest::BarDatei;

// Bar k of day d (01..) at hh:mm, close k.
Bar qt_bar(int k, const std::string& ddmmyy, const std::string& hhmm) { return {ddmmyy + hhmm + "00", float(k), 1, 1, 1}; }

// Bar k has close k, so a record can be recognised by its value after a split or an edit.
std::vector<Bar> qt_reihe(int n)
{
    std::vector<Bar> bars;
    for (int k = 1; k <= n; ++k) bars.push_back(qt_bar(k, "0201" + std::string("05"), (k < 10 ? "090" : "09") + std::to_string(k % 60)));
    return bars;
}

class QuoteToolsTest : public trevtest::QuoteTest {
protected:
    trev::Fortschrittsbild bild;
    // The header takes the first 60 bytes, as much as one bar record.
    std::string kopf(const std::string& datei) { return readFile(datei).substr(0, 60); }
    // Counts records from the file size, less one for the header. Adding 30 before the division
    // rounds to the nearest whole record, so a few extra bytes do no harm: the 62 bytes of an
    // empty part give 92 / 60 = 1, minus 1 = 0 records.
    int64_t saetze(const std::string& datei) { return (static_cast<int64_t>(readFile(datei).size()) + 30) / 60 - 1; }
};

TEST_F(QuoteToolsTest, SplitByRecordNumberAndByDate)
{
    struct Case {
        std::string teilung;
        int64_t teil1, teil2;
    };
    // The number after # is how many records go to part 1. Text that is no number and negative
    // numbers act like #0, which sends everything to part 2.
    const Case cases[] = {{"#25", 25, 75}, {"#100", 100, 0}, {"#0", 0, 100}, {"#X", 0, 100}, {"#-5", 0, 100}};
    for (const auto& c : cases) {
        writeFile("DAX.X5", BarDatei(qt_reihe(100)));
        trev::TeileKursdatei(m, "DAX.X5", "A.X5", "B.X5", c.teilung, 0, bild);
        EXPECT_EQ(saetze("A.X5"), c.teil1) << c.teilung;
        EXPECT_EQ(saetze("B.X5"), c.teil2) << c.teilung;
        EXPECT_EQ(readFile("DAX.X5"), BarDatei(qt_reihe(100))) << c.teilung;  // the source stays
    }
    // The targets' headers carry their first and last times; an empty part keeps the header line.
    writeFile("DAX.X5", BarDatei(qt_reihe(100)));
    trev::TeileKursdatei(m, "DAX.X5", "A.X5", "B.X5", "#100", 0, bild);
    const auto alle = qt_reihe(100);
    // The header has the first time at offset 13 and the last one directly after it, 12 characters
    // each: here 020105090100 and 020105094000.
    EXPECT_EQ(kopf("A.X5").substr(13, 24), alle[0].zeit + alle[99].zeit);
    EXPECT_EQ(readFile("B.X5").size(), 62u);

    // #1001 on 100 records: the message, the source keeps its name.
    m.MakroLog.clear();
    // 101 is one more than the file has. The second target is the source itself, so a refusal that
    // came after writing had begun would show as a changed DAX.X5.
    trev::TeileKursdatei(m, "DAX.X5", "A.X5", "DAX.X5", "#101", 0, bild);
    EXPECT_EQ(m.MakroLog, std::vector<std::string>{"Fehler:Fehlerhafte Stellenangabe !"});
    EXPECT_EQ(readFile("DAX.X5"), BarDatei(alle));
}

// The bars are compared with the split time by the minute, and the first later one ends part 1 for
// good. With 17:30 the bar at 17:30:45 still belongs to part 1 and the one at 17:31 opens part 2.
// The last bar is a day older but follows it there.
TEST_F(QuoteToolsTest, SplitAtADateIgnoresSecondsAndSendsEverythingAfterTheFirstLaterBar)
{
    const std::vector<Bar> bars = {qt_bar(1, "311205", "0000"), {"311205173045", 2, 1, 1, 1}, qt_bar(3, "311205", "1731"),
                                   qt_bar(4, "301205", "1000")};  // out of order: still part 2
    writeFile("DAX.X5", BarDatei(bars));
    trev::TeileKursdatei(m, "DAX.X5", "A.X5", "B.X5", "3112051730", 0, bild);
    // The first 60 bytes are left out of the comparison because the headers of the parts carry
    // times of their own.
    EXPECT_EQ(readFile("A.X5").substr(60), BarDatei({bars[0], bars[1]}).substr(60));
    EXPECT_EQ(readFile("B.X5").substr(60), BarDatei({bars[2], bars[3]}).substr(60));
    // A date without a time means midnight, so just the bar at 00:00 is not later and part 1 has
    // one record.
    trev::TeileKursdatei(m, "DAX.X5", "A.X5", "B.X5", "311205", 0, bild);
    EXPECT_EQ(saetze("A.X5"), 1);

    // A target equal to the source replaces it; the delete flag removes a source otherwise.
    trev::TeileKursdatei(m, "DAX.X5", "ALT.X5", "DAX.X5", "311205", 1, bild);
    EXPECT_EQ(saetze("DAX.X5"), 3);
    EXPECT_EQ(saetze("ALT.X5"), 1);
    // An empty name for part 1 is accepted. The source is no target this time, so the flag 1
    // deletes it, which the next call needs for its message about the missing file.
    trev::TeileKursdatei(m, "DAX.X5", "", "NEU.X5", "311205", 1, bild);
    EXPECT_FALSE(std::filesystem::exists(folder() + "DAX.X5"));
    m.MakroLog.clear();
    trev::TeileKursdatei(m, "DAX.X5", "A.X5", "B.X5", "311205", 0, bild);
    EXPECT_EQ(m.MakroLog, std::vector<std::string>{"Datei DAX.X5 existiert nicht!"});
    for (const auto& e : std::filesystem::directory_iterator(folder()))
        EXPECT_EQ(e.path().extension(), ".X5") << e.path();  // no temporary file left
}

// Equal times are settled in two ways. Within one source the first bar stays, so bar 2 at 09:10 is
// kept and bar 3 is not. Between the sources the second wins, so at 09:30 bar 22 replaces bar 4.
TEST_F(QuoteToolsTest, MergeInTimeOrderWithTheSecondSourceWinningEqualTimes)
{
    const std::vector<Bar> a = {qt_bar(1, "010705", "0900"), qt_bar(2, "010705", "0910"), qt_bar(3, "010705", "0910"),
                                qt_bar(4, "010705", "0930")};
    const std::vector<Bar> b = {qt_bar(21, "010705", "0905"), qt_bar(22, "010705", "0930"), qt_bar(23, "010705", "0940")};
    writeFile("A.X5", BarDatei(a));
    writeFile("B.X5", BarDatei(b));
    ASSERT_TRUE(trev::MischeKursdateien("A.X5", "B.X5", "M.X5"));
    EXPECT_EQ(readFile("M.X5"), BarDatei({a[0], b[0], a[1], b[1], b[2]}));

    // Quelle1 may be the target; an existing other target stays untouched.
    writeFile("X.X5", "bleibt");
    EXPECT_FALSE(trev::MischeKursdateien("A.X5", "B.X5", "X.X5"));
    EXPECT_EQ(readFile("X.X5"), "bleibt");
    EXPECT_TRUE(trev::MischeKursdateien("A.X5", "B.X5", "A.X5"));
    EXPECT_EQ(readFile("A.X5"), readFile("M.X5"));

    // The same bars under another name in the header: the check goes by the header, and the
    // refusal must come before N.X5 is created.
    writeFile("C.X5", BarDatei(b, "BASF         020105090000311205173000  5"));
    EXPECT_FALSE(trev::MischeKursdateien("A.X5", "C.X5", "N.X5"));
    EXPECT_FALSE(trev::MischeKursdateien("A.X5", "A.X5", "N.X5"));
    EXPECT_EQ(hinweise[1], "Unterschiedliche Wertpapiere oder Zeitintervalle !");
    EXPECT_EQ(hinweise[2], "Bitte beide Dateinamen sinnvoll und unterschiedlich eintragen !");
    EXPECT_FALSE(std::filesystem::exists(folder() + "N.X5"));
}

// The entries have the form "name folder", and the macro writers turn them into full paths. The
// name filter ignores case and matches inside a name, so "dax" also finds MDAX.X1, while the type
// filter "X" leaves out DAX.Y5.
TEST_F(QuoteToolsTest, WorkshopMacrosAndFilters)
{
    const std::vector<std::string> eintraege = {"DAX.X5 C:\\KURSE\\", "DAX2.X10", "MDAX.X1", "DAX.Y5", "DAX.T10", "DAX.BIC"};
    EXPECT_EQ(trev::WerkstattEintraege(eintraege).size(), 4u);
    std::vector<std::string> gewaehlt;
    for (const auto& e : trev::WerkstattEintraege(eintraege))
        if (trev::WerkstattFilter(e, "dax", "X")) gewaehlt.push_back(e);
    EXPECT_EQ(gewaehlt, (std::vector<std::string>{"DAX.X5 C:\\KURSE\\", "DAX2.X10", "MDAX.X1"}));

    // In the two name patterns * stands for the source's base name, so "*_alt" gives DAX_alt.X5
    // and a plain "*" gives the source itself. The last argument becomes the 0 or 1 at the end of
    // each macro line.
    ASSERT_TRUE(trev::SchreibSplitMakro("splitfile.mak", {eintraege[0], "BUND.X5"}, "010101", "*_alt", "*", false));
    EXPECT_EQ(readFile("splitfile.mak"),
              "SPLITFILE(C:\\KURSE\\DAX.X5,C:\\KURSE\\DAX_alt.X5,C:\\KURSE\\DAX.X5,010101, 0)\r\n"
              "SPLITFILE(BUND.X5,BUND_alt.X5,BUND.X5,010101, 0)\r\n");
    // Folder and extension are carried over from the source and just the base name is built from
    // the pattern. An empty pattern gives an empty name, which marks a part that is not wanted.
    EXPECT_EQ(trev::SplitName("C:\\KURSE\\DAX.X5", "alt_*"), "C:\\KURSE\\alt_DAX.X5");
    EXPECT_EQ(trev::SplitName("C:\\KURSE\\DAX.X5", ""), "");
    EXPECT_EQ(trev::SplitName("DAX.X5", "NEU"), "NEU.X5");
    // Four digits are neither a full TTMMJJ date nor a record number with #, so the call fails
    // with a notice.
    EXPECT_FALSE(trev::SchreibSplitMakro("x.mak", {"A.X5"}, "3112", "*", "*", true));
    EXPECT_TRUE(trev::SchreibSplitMakro("x.mak", {"A.X5"}, "#500", "", "*", true));
    EXPECT_EQ(readFile("x.mak"), "SPLITFILE(A.X5,,A.X5,#500, 1)\r\n");
    trev::SchreibLoeschMakro("killfile.mak", {eintraege[0]});
    EXPECT_EQ(readFile("killfile.mak"), "KILLFILE(C:\\KURSE\\DAX.X5)\r\n");
    // Three notices for five writer and name steps: the two successful split macros and the
    // rejected date. Writing the delete macro adds none.
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Makro wurde erstellt", "Datum überprüfen ! TTMMJJ", "Makro wurde erstellt"}));
}

TEST_F(QuoteToolsTest, GapsAndTheSplitButton)
{
    // Friday 07.01.2005 to Monday 10.01.2005 is 3 days; to Tuesday 4.
    writeFile("DAX.X5", BarDatei({qt_bar(1, "060105", "1730"), qt_bar(2, "070105", "1730"), qt_bar(3, "100105", "1730"),
                                  qt_bar(4, "140105", "1730")}));
    // The limit itself is not yet a gap: with 3, the weekend of 3 days passes and the 4 days from
    // the 10th to the 14th are reported, with both times and the length.
    EXPECT_EQ(trev::SucheKursbrueche("DAX.X5", 3), std::vector<std::string>{"100105173000 140105173000 # 4"});
    // The bars run from 06.01. to 14.01., so the dates shown here come from the header; the number
    // of bars is counted separately.
    EXPECT_EQ(trev::WerkstattDateiinfo("DAX.X5"), "020105-311205 Kurse: 4");

    // The two target names differ in case alone and count as the same file.
    trev::WerkstattTeilen(m, "DAX.X5", "DAX.X5", "dax.x5", "070105", bild);
    trev::WerkstattTeilen(m, "DAX.X5", "A.X5", "B.X5", "", bild);
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Bitte immer 2 unterschiedliche Dateinamen eingeben !", "Kein Datum angegeben !"}));
    // This local counter hides the fixture's member of the same name, and the hook refers to the
    // local one.
    int fragen = 0;
    tix::SetFrageHook([&](const std::string&, int32_t, int16_t) {
        ++fragen;
        return tix::kAntwortNein;
    });
    // An empty name for part 1 would lose those bars, so one question is asked first, and the
    // answer no must leave no B.X5 behind.
    trev::WerkstattTeilen(m, "DAX.X5", "", "b.x5", "070105", bild);
    EXPECT_EQ(fragen, 1);
    EXPECT_FALSE(std::filesystem::exists(folder() + "B.X5"));
    tix::SetFrageHook([&](const std::string&, int32_t, int16_t) { return tix::kAntwortJa; });
    trev::WerkstattTeilen(m, "DAX.X5", "", "b.x5", "070105", bild);
    tix::SetFrageHook({});
    // The split is at midnight of 07.01.: the bar of 06.01. falls to the unnamed part, the other
    // three go to B.X5.
    EXPECT_EQ(saetze("B.X5"), 3);
}

// The closes step by 20, 80 and 5, so with a limit of 50 just the step from bar 2 to bar 3, across
// the change of day, is listed. Its factor is 4100 / 4020 = 1.0199.
TEST_F(QuoteToolsTest, PriceJumpsAreFoundAndAdjusted)
{
    std::vector<Bar> bars = {qt_bar(0, "300605", "1000"), qt_bar(0, "300605", "1010"), qt_bar(0, "010705", "1000"),
                             qt_bar(0, "010705", "1010")};
    const float closes[] = {4000, 4020, 4100, 4105};
    // The high is set to the close as well, so that the adjustment can be checked on a second
    // price column.
    for (int i = 0; i < 4; ++i) bars[static_cast<size_t>(i)].c = closes[i], bars[static_cast<size_t>(i)].h = closes[i];
    bars[0].v = 77;
    writeFile("DAX.X5", BarDatei(bars));
    trev::Sprungsuche s;
    ASSERT_TRUE(trev::SucheKursspruenge("DAX.X5", trev::SprungZiel("DAX.X5"), 50, s));
    ASSERT_EQ(s.liste.size(), 1u);
    EXPECT_EQ(s.liste[0], " 2 300605      -010705  80 # 1.0199");
    EXPECT_EQ(trev::SprungZiel("DAX.X5"), "DAX.y5");
    EXPECT_FALSE(trev::SucheKursspruenge("DAX.X5", "DAX.X5", 50, s));

    // The factor comes from the text of the list entry: 1.02 is given here instead of the 1.0199
    // found. It applies to the bars up to number 2, while bars 3 and 4 keep their prices.
    ASSERT_TRUE(trev::AdjustiereKurse("DAX.X5", "DAX.y5", {" 2 300605      -010705  80 # 1.02"}));
    trev::LadeKursdatei(m, "DAX.Y5");
    EXPECT_FLOAT_EQ(m.kurse.feld(1, 1), 4000 * 1.02f);
    EXPECT_FLOAT_EQ(m.kurse.feld(2, 2), 4020 * 1.02f);
    EXPECT_EQ(m.kurse.feld(1, 4), 77);  // the volume stays
    EXPECT_EQ(m.kurse.feld(3, 1), 4100);
    EXPECT_EQ(m.kurse.feld(4, 1), 4105);

    const std::vector<std::string> liste = {" 100 a", " 130 b", " 400 c"};
    // The click distance depends on how close the entries lie: a smallest gap of 30 gives 10, and
    // a gap of 5 gives 5.
    EXPECT_EQ(trev::Klickabstand(liste), 10);
    // 108.7 lies 8.7 from the entry at 100 and hits it, while 250 is 120 away from its nearest
    // entry and gives -1.
    EXPECT_EQ(trev::SprungUnterKlick(liste, 108.7, 10), 0);
    EXPECT_EQ(trev::SprungUnterKlick(liste, 250, 10), -1);
    EXPECT_EQ(trev::Klickabstand({" 100 a", " 105 b"}), 5);
}

TEST_F(QuoteToolsTest, TheRecordEditorWritesOnlyWhatItShowsAndRemovesRanges)
{
    writeFile("DAX.X5", BarDatei(qt_reihe(30)));
    trev::LadeKursdatei(m, "DAX.X5");
    trev::Kurseditor e(m);
    // With 30 bars and ten to a page this goes to the last page, which begins at bar 21; the call
    // with 5 then goes back one page, to 11.
    e.Blaettern(3);
    EXPECT_EQ(e.ZeigeSeite().front().substr(0, 8), "21      ");
    e.Blaettern(5);
    EXPECT_EQ(e.ErsteZeile, 11);
    e.ErsteZeileSetzen("0");
    EXPECT_EQ(e.ErsteZeile, 1);
    // The row index counts from 0 on the page shown, so row 4 is bar 5 because the page starts at
    // bar 1. A different first line would direct the edit to another record.
    e.Waehle(4);  // bar 5
    EXPECT_EQ(e.Wertboxen[1], " 5");
    e.Wertboxen[1] = "4010";
    e.Zeitbox = "020105093000";
    // The edit is marked as changed by hand, and it is written when the selection moves on with
    // Waehle(0), not by filling the boxes.
    e.Geaendert = 1;
    e.Waehle(0);
    // Bar 5 starts at byte 300: 60 for the header and four records of 60 before it.
    const auto roh = readFile("DAX.X5").substr(60 * 5, 60);
    EXPECT_EQ(roh.substr(0, 12), "020105093000");
    formats::BarSatz60 satz = formats::UnpackBarSatz60(std::vector<uint8_t>(roh.begin(), roh.end()));
    EXPECT_EQ(satz.Feld[0], 4010);
    EXPECT_EQ(satz.Feld[1], 1);
    EXPECT_EQ(m.kurse.feld(5, 1), 4010);

    // The negative low is set in the loaded data alone; the search returns the number of the first
    // bar it objects to, 7.
    m.kurse.setzeFeld(7, 3, -1);
    EXPECT_EQ(e.SucheFehlerhafteSaetze(), 7);
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) { return tix::kAntwortJa; });
    e.VonText = "10";
    e.BisText = "19";
    EXPECT_TRUE(e.EntferneSaetze());
    // The range is cut to the records that exist, so -5 to 1 removes record 1 alone: 30 - 10 - 1 =
    // 19 records are left.
    e.VonText = "-5";
    e.BisText = "1";
    EXPECT_TRUE(e.EntferneSaetze());  // the header stays whatever the range says
    tix::SetFrageHook({});
    EXPECT_EQ(m.Timer1Auftrag, 2);
    EXPECT_EQ(readFile("DAX.X5").substr(0, 60), BarDatei({}).substr(0, 60));
    EXPECT_EQ(saetze("DAX.X5"), 19);
}

// Saving an edit must change just the loaded columns in the file. With the letters "C" alone, the
// high of bar 2 is not in memory and would read as the close 7; writing that back would destroy
// the 8 in the file, and bid and ask likewise.
TEST_F(QuoteToolsTest, TheRecordEditorKeepsBidAndAskOfBFilesItDidNotLoad)
{
    writeFile("DAX.B5", trevtest::TickDatei({{5, 6, 4, 1, 1, 4.5f, 5.5f}, {7, 8, 6, 2, 2, 6.5f, 7.5f}}, 32));
    m.AktSystem.Feldbuchstaben = "C";
    trev::LadeKursdatei(m, "DAX.B5");
    trev::Kurseditor e(m);
    e.Waehle(1);
    e.Wertboxen[1] = "70";
    e.Geaendert = 1;
    e.Waehle(0);
    // Record 2 starts at byte 160: 32 for record 1, after 128 bytes that come before the first
    // record.
    const auto roh = readFile("DAX.B5").substr(32 * 5, 32);
    const auto t = formats::UnpackTickBlockBidAskSatz(std::vector<uint8_t>(roh.begin(), roh.end()));
    EXPECT_EQ(t.Block.Kurs, 70);
    EXPECT_EQ(t.Block.Hoch, 8);  // not loaded: the file's value
    EXPECT_EQ(t.Bid, 6.5f);
    EXPECT_EQ(t.Ask, 7.5f);
}

}  // namespace
