/*
 * Checks the readers for tick and ASCII files and the conversion of time texts into day numbers.
 * The tick tests choose through m.AktSystem.Feldbuchstaben which columns are stored, load a
 * generated file and read the columns back, including those that were not stored. The ASCII tests
 * build text files from kopf() and zeile() and check the bars taken, the notices given and the
 * .kom copy written beside the file. Both go through trev::LadeKursdatei, whereas ZeitWert and
 * ZeitWertSchnell are called directly.
 */
#include "apps/tester/quotes/price_model.h"
#include "apps/tester/quotes/quote_loading.h"
#include "apps/tester/quotes/quote_readers.h"
#include "apps/tester/quotes/tests/quote_fixture.h"
#include "core/boxes.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include "apps/tester/frame/utilities.h"

namespace {

using trevtest::Tick;
using trevtest::TickDatei;

class TickReaderTest : public trevtest::QuoteTest {};

// The result is the smallest of a few fixed sets that covers the letters asked for. H and L bring
// in C and M, so "HL" gives CHLM; adding V gives CHLVM, and B needs the full CHLVMBA. No letters
// mean C, blanks are skipped, and the 1, which no tick set covers, gives an empty result.
TEST_F(TickReaderTest, TheFieldSetCoversTheSystemsLetters)
{
    struct Case {
        const char* quellfelder;
        const char* satz;
    };
    const Case cases[] = {{"C", "C"},      {"", "C"},           {"CV", "CV"},   {"HL", "CHLM"},  {"CHV", "CHLVM"},
                          {"CB", "CHLVMBA"}, {"C1", ""},         {"  CM  ", "CHLM"}};
    for (const auto& c : cases) EXPECT_EQ(trev::TickFeldsatz(c.quellfelder), c.satz) << c.quellfelder;
}

TEST_F(TickReaderTest, OnlyTheFieldsOfTheSetAreStoredTheOthersReadAsTheClose)
{
    writeFile("DAX.TIC", TickDatei({{100, 0, 0, 5, 45000.25}, {101, 0, 0, 6, 45000.5}}, 16));
    m.AktSystem.Feldbuchstaben = "C";
    trev::LadeKursdatei(m, "DAX.TIC");
    const auto& k = m.kurse;
    EXPECT_EQ(k.GeladeneFelder, "C");
    // One column is stored, yet feld() still takes the usual column numbers: column 4 returns the
    // close 101 and not the 6 that the file has as volume.
    EXPECT_EQ(k.KursMatrix.spalten(), 1);
    EXPECT_EQ(k.feld(2, 1), 101);
    EXPECT_EQ(k.feld(2, 4), 101);  // V reads as the close
    EXPECT_EQ(k.BarZeiten[2], 45000.5);
    EXPECT_EQ(k.Felderliste, " C H L V M");
    EXPECT_EQ(k.Dateifelder, "CHLVM");
    EXPECT_TRUE(k.KursdateiKopf.empty());

    m.AktSystem.Feldbuchstaben = "CV";
    trev::LadeKursdatei(m, "DAX.TIC");
    // Now V is stored as the second of two columns but is still read as column 4. Column 2, the
    // high, is not stored and gives the close.
    EXPECT_EQ(m.kurse.KursMatrix.spalten(), 2);
    EXPECT_EQ(m.kurse.feld(2, 4), 6);
    EXPECT_EQ(m.kurse.feld(2, 2), 101);
}

// The records hold no opening price, so column 5 is filled from the bar before: 100 for bar 2 and
// 101 for bar 3. Bar 1 has none before it and gets 0.
TEST_F(TickReaderTest, TheOpeningPriceOfBlockRecordsIsTheCloseBefore)
{
    writeFile("DAX.T5", TickDatei({{100, 102, 98, 1, 1}, {101, 103, 99, 2, 2}, {99, 101, 97, 3, 3}}, 24));
    m.AktSystem.Feldbuchstaben = "CHLVM";
    trev::LadeKursdatei(m, "DAX.T5");
    const auto& k = m.kurse;
    ASSERT_EQ(k.AnzahlBars, 3);
    EXPECT_EQ(k.feld(1, 5), 0);
    EXPECT_EQ(k.feld(2, 5), 100);
    EXPECT_EQ(k.feld(3, 5), 101);
    EXPECT_EQ(k.feld(3, 2), 101);
    EXPECT_EQ(k.feld(3, 3), 97);
    EXPECT_EQ(k.feld(3, 4), 3);
    EXPECT_EQ(k.BarZeitText(3), trev::ZeitText(3));
}

TEST_F(TickReaderTest, CompressedTicks)
{
    m.AktSystem.Feldbuchstaben = "CHLVMBA";
    m.MakroKompression = 3;
    writeFile("DAX.TIC", TickDatei({{5, 0, 0, 1, 1}, {7, 0, 0, 2, 2}, {6, 0, 0, 3, 3}, {4, 0, 0, 4, 4}}, 16));
    trev::LadeKursdatei(m, "DAX.TIC");
    const auto& k = m.kurse;
    EXPECT_EQ(k.AnzahlBars, 1);  // 4 / 3 rounds to 1; the short run is kept in the matrix
    // Ticks 5, 7 and 6 make one bar: close 6 from the last, high 7, low 5, volume 1 + 2 + 3 = 6,
    // and in column 5 the first price, 5. The fourth tick is a run by itself with 4 in all five
    // columns.
    const float bar1[] = {6, 7, 5, 6, 5};
    const float bar2[] = {4, 4, 4, 4, 4};
    for (int f = 1; f <= 5; ++f) {
        EXPECT_EQ(k.feld(1, f), bar1[f - 1]) << f;
        EXPECT_EQ(k.feld(2, f), bar2[f - 1]) << f;
    }
    // A compressed bar carries the time of the last tick in its run.
    EXPECT_EQ(k.BarZeiten[1], 3);

    // B files take bid and ask from the run's last record; T lows of 0 never count.
    writeFile("DAX.B5", TickDatei({{5, 6, 0, 1, 1, 4.5f, 5.5f}, {7, 8, 0, 1, 2, 6.5f, 7.5f}}, 32));
    m.MakroKompression = 2;
    trev::LadeKursdatei(m, "DAX.B5");
    EXPECT_EQ(m.kurse.feld(1, 6), 6.5f);
    EXPECT_EQ(m.kurse.feld(1, 7), 7.5f);
    // Both lows in the run are 0 and are skipped, so the starting value of the minimum search is
    // what remains.
    EXPECT_EQ(m.kurse.feld(1, 3), 999999.0f);
    EXPECT_EQ(m.kurse.feld(1, 2), 8);
    EXPECT_EQ(m.kurse.feld(1, 5), 5);
}

TEST_F(TickReaderTest, LongFilesAskHowManyOfTheNewestRecordsToRead)
{
    std::vector<Tick> ticks(300000);
    // The close equals the record number, which lets the checks tell which record became which
    // bar. Values up to 300000 are exact in a float.
    for (size_t i = 0; i < ticks.size(); ++i) ticks[i] = {float(i + 1), 0, 0, 1, double(i + 1)};
    writeFile("DAX.TIC", TickDatei(ticks, 16));
    m.einst.KompressionVerwenden = 1;
    antworten = {"1000"};
    trev::LadeKursdatei(m, "DAX.TIC");
    ASSERT_EQ(fragen.size(), 1u);  // no compression question at setting 1
    EXPECT_EQ(fragen[0], "\r\nWieviele Datensätze sollen gelesen werden? ");
    // The newest 1000 of 300000 records begin at 300000 - 1000 + 1 = 299001, and that record
    // becomes bar 1.
    EXPECT_EQ(m.kurse.ErsterSatz, 299001);
    EXPECT_EQ(m.kurse.AnzahlBars, 1000);
    EXPECT_EQ(m.kurse.feld(1, 1), 299001);

    // A reload by the program asks nothing and reads the same records.
    m.Neuladen = -1;
    trev::LadeKursdatei(m, "DAX.TIC");
    EXPECT_EQ(fragen.size(), 1u);
    EXPECT_EQ(m.kurse.ErsterSatz, 299001);
    m.Neuladen = 0;

    // A macro reads its bar count of the newest records.
    m.MakroZeilen[0] = 1;
    m.MakroBarAnzahl = 5000;
    trev::LadeKursdatei(m, "DAX.TIC");
    EXPECT_EQ(m.kurse.AnzahlBars, 5000);
    EXPECT_EQ(m.kurse.feld(5000, 1), 300000);
}

class AsciiReaderTest : public trevtest::QuoteTest {
protected:
    static std::string kopf() { return "QV-ZENT-EXPORTDATEI SDTCHLVMBA12345\r\n"; }
    // Gives one data line with name, date, time and twelve values counting up from basis, in the
    // order of the letters in kopf(). With basis 100, C is 100, the eighth value is 107 and the
    // last is 111. Name and date may be left empty.
    static std::string zeile(const std::string& name, const std::string& datum, const std::string& zeit, int basis)
    {
        std::string z = name + ";" + datum + ";" + zeit;
        for (int i = 0; i < 12; ++i) z += ";" + std::to_string(basis + i);
        return z + "\r\n";
    }
};

// The comment line and the repeated MIN=5 are passed over, and the line with the new name DAX2
// ends the reading. The two bars before it stay and are written to the copy.
TEST_F(AsciiReaderTest, LoadsTheLinesAndWritesTheKomCopy)
{
    writeFile("DAX.ASC", kopf() + "'Kommentar\r\nMIN=5\r\n" + zeile("DAX", "020105", "090000", 100) +
                             zeile("", "", "090500", 200) + "MIN=5\r\n" + "DAX2;;091000;1.5;2\r\n");
    trev::LadeKursdatei(m, "DAX.ASC");
    hinweise.clear();
    const auto& k = m.kurse;
    ASSERT_EQ(k.AnzahlBars, 2);
    EXPECT_EQ(m.Wertpapiername, "DAX");
    EXPECT_EQ(k.Dateityp, trev::kTypAsc);
    EXPECT_EQ(k.BarZeitText(2), "020105090500");  // the empty date repeats the date before
    EXPECT_EQ(k.feld(2, 1), 200);
    EXPECT_EQ(k.feld(2, 12), 211);

    // The copy starts with 60 zero bytes where a bar file has its header, followed by the bars as
    // ordinary 60-byte records.
    std::string kom(60, '\0');
    for (int i = 1; i <= 2; ++i) {
        trevtest::Bar b{k.BarZeitText(i), float(i * 100), float(i * 100 + 1), float(i * 100 + 2), float(i * 100 + 3),
                        float(i * 100 + 3)};
        kom += trevtest::BarBytes(b);
    }
    EXPECT_EQ(readFile("DAX.kom"), kom);
}

TEST_F(AsciiReaderTest, StopsAndRefusals)
{
    struct Case {
        std::string inhalt;
        int32_t bars;
        const char* meldung;
    };
    const std::string z1 = zeile("DAX", "020105", "090000", 100);
    // Two kinds of outcome: a wrong first line refuses the whole file, with 0 bars, while a later
    // fault ends or skips. A new interval or a new name keeps the bars before it, and a line
    // without a name is left out while the next one is still taken.
    const Case cases[] = {
        {"QV-ZENT-EXPORTDATEI SDTCV\r\n" + z1, 0, "vorerst nur das komplette Dateiformat möglich !"},
        {"FALSCH\r\n" + z1, 0, "Inkorrektes Dateiformat"},
        {kopf() + "MIN=5\r\n" + z1 + "MIN=15\r\n" + zeile("", "", "090500", 1), 1,
         "es folgen andere Minuten... - breche hier ab"},
        {kopf() + z1 + zeile("BASF", "", "090500", 1), 1, "Neue Aktie in der Datei - nicht erlaubt !"},
        {kopf() + zeile("", "020105", "085500", 1) + z1, 1, "?? Name fehlt"},
    };
    for (const auto& c : cases) {
        // A refused file leaves the earlier bars in place, so without this reset the cases
        // expecting 0 would see the count of a former load.
        m.kurse.AnzahlBars = 0;
        hinweise.clear();
        writeFile("X.ASC", c.inhalt);
        trev::LadeKursdatei(m, "X.ASC");
        EXPECT_EQ(m.kurse.AnzahlBars, c.bars) << c.meldung;
        ASSERT_FALSE(hinweise.empty()) << c.meldung;
        EXPECT_EQ(hinweise[0], c.meldung);
        // The closing error notice must appear exactly when no bar was taken; a partly read file
        // gives just its own message.
        EXPECT_EQ(hinweise.back() == "Fehler beim Lesen der Kursdatei !", c.bars == 0) << c.meldung;
    }
    // A refused file keeps the bars loaded before.
    writeFile("GUT.ASC", kopf() + z1);
    trev::LadeKursdatei(m, "GUT.ASC");
    writeFile("X.ASC", "FALSCH\r\n");
    trev::LadeKursdatei(m, "X.ASC");
    EXPECT_EQ(m.kurse.AnzahlBars, 1);
    EXPECT_EQ(m.kurse.KurseGeladen, 0);
}

// The user's ASCII file on each kind of damage: a bar with a value no price field can hold or a
// line with control characters is named once with the file and not taken; the bars shown are
// those taken; a long file is read without a word.
TEST_F(AsciiReaderTest, DamagedBarsAreNamedAndNotTaken)
{
    const std::string z1 = zeile("DAX", "020105", "090000", 100);
    const std::string z2 = zeile("", "", "090500", 200);
    const std::string z3 = zeile("", "", "091000", 300);
    std::string lang = kopf() + "MIN=5\r\n" + z1;
    for (int i = 0; i < 30000; ++i) lang += zeile("", "", "091000", i);
    std::string inf = z2;
    inf.replace(inf.find(";203"), 4, ";INF");
    std::string gross = z2;
    gross.replace(gross.find(";207"), 4, ";1e40");
    std::string steuer = z2;
    // The literal is split because a hex escape takes in all hex digits that follow: unsplit, the
    // digits 500 would become part of the escape. The new text is six characters long like the old
    // one, so the line keeps its length.
    steuer.replace(steuer.find("090500"), 6, "09\x01" "500");
    std::vector<std::string> notizen;
    // The hook refers to the local notizen, so it has to be taken out again before the test ends.
    tix::SetHinweisHook([&](const std::string& t) { notizen.push_back(t); });
    vxtest::PruefeLeseschaeden(folder() + "X.ASC", {
        {"three bars", kopf() + z1 + z2 + z3, nullptr},
        {"thirty thousand bars", lang, nullptr},
        {"a close INF", kopf() + z1 + inf + z3, "Zeile 3: INF"},
        {"a volume 1e40", kopf() + z1 + gross + z3, "Zeile 3: 1e40 ist zu groß"},
        {"a control character", kopf() + z1 + steuer + z3, "Zeile 3: der Text enthält Steuerzeichen"},
    }, [&] { trev::LadeKursdatei(m, "X.ASC"); }, notizen);
    tix::SetHinweisHook({});
    writeFile("X.ASC", kopf() + z1 + inf + z3);
    trev::LadeKursdatei(m, "X.ASC");
    // The damaged line is left out without a gap: bar 2 is the third data line, with close 300.
    ASSERT_EQ(m.kurse.AnzahlBars, 2);
    EXPECT_EQ(m.kurse.feld(2, 1), 300);
    EXPECT_TRUE(std::isfinite(m.kurse.feld(2, 1)));
    writeFile("X.ASC", lang);
    trev::LadeKursdatei(m, "X.ASC");
    // The file has 30001 data lines, and the reading stops at the limit.
    EXPECT_EQ(m.kurse.AnzahlBars, trev::kAsciiZeilenLimit);
}

// The second line ends after seven values. Columns 1 to 7 are its own, and from column 8 on the
// values of the line before remain, here 100 + 7 = 107.
TEST_F(AsciiReaderTest, ShortLinesKeepTheFieldsOfTheLineBefore)
{
    writeFile("DAX.ASC", kopf() + zeile("DAX", "020105", "090000", 100) + ";;090500;1;2;3;4;5;6;7\r\n");
    trev::LadeKursdatei(m, "DAX.ASC");
    ASSERT_EQ(m.kurse.AnzahlBars, 2);
    EXPECT_EQ(m.kurse.feld(2, 7), 7);
    EXPECT_EQ(m.kurse.feld(2, 8), 107);  // G1 from the line before
}

TEST(ZeitWert, RollsOverAsTheCalendarDoes)
{
    using namespace std::chrono;
    // Counts days from 30.12.1899, the zero point of OLE date values. Month and day are added as
    // offsets to January and to the first of the month, so values out of range roll over: day 0 of
    // January 2005 is 31.12.2004, month 13 is January 2006, and 31.02.1999 is 03.03.1999.
    auto tage = [](int j, int mon, int tag) {
        const year_month ym = year(j) / January + months(mon - 1);
        const sys_days d = sys_days(ym / 1) + days(tag - 1);
        return double((d - sys_days(year(1899) / December / 30)).count());
    };
    struct Case {
        const char* text;
        double tage;
    };
    // The last two rows fix how a two-digit year is read: 30 is 1930 and 29 is 2029.
    const Case cases[] = {
        {"020105093000", tage(2005, 1, 2)}, {"000105000000", tage(2005, 1, 0)}, {"011305000000", tage(2005, 13, 1)},
        {"010005000000", tage(2005, 0, 1)}, {"290200000000", tage(2000, 2, 29)}, {"310299000000", tage(1999, 2, 31)},
        {"010130000000", tage(1930, 1, 1)}, {"311229000000", tage(2029, 12, 31)},
    };
    for (const auto& c : cases) EXPECT_EQ(std::floor(trev::ZeitWert(c.text)), c.tage) << c.text;
    EXPECT_DOUBLE_EQ(trev::ZeitWert("020105093045"), tage(2005, 1, 2) + 9.5 / 24 + 45 / 86400.0);
    // The fast version leaves out the seconds: 09:30:45 counts as 09:30, that is 9.5 / 24 of a
    // day.
    EXPECT_DOUBLE_EQ(trev::ZeitWertSchnell("020105093045"), tage(2005, 1, 2) + 9.5 / 24);
    EXPECT_DOUBLE_EQ(trev::ZeitWertSchnell("030105000000"), tage(2005, 1, 3));  // the cache follows the date
}

}  // namespace
