// The link import into a stock folder: the parameter file's reading rules, date texts, the
// field letters and their substitutions, the symbol searches of the key modes, "+" days,
// previous closes, days outside the series, and the waiting list of the link window.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>
#include <string>
#include <vector>

#include "core/runtime/clock.h"
#include "core/testing/reader_damage.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/quotes/stockfolders/tests/stock_fixture.h"
#include "exchange/link_import.h"
#include "exchange/link_window.h"

using namespace sftest;

namespace {

// The fixture computes offsets in the price file with this number, so it must equal the day count
// in the folder's header, which oeffne sets from it.
constexpr int kTage = 20;

// A test writes the reading rules with par and a price file with datei, runs the import and then
// reads the folder's files straight from disk. The import's stored result is therefore what gets
// checked.
class LinkImportTest : public StockFolderTest {
protected:
    void SetUp() override
    {
        StockFolderTest::SetUp();
        // The reading rules are a global that the last import leaves filled, so they are emptied
        // before a test.
        tix::LinkParameter = {};
    }
    // The standard folder (day 1 = Monday 2024-02-26, 20 days) opened.
    void oeffne(const std::vector<Aktie>* aktien = nullptr, const std::vector<Key>* keys = nullptr, int16_t o1 = 0,
                int16_t o2 = 0)
    {
        Kopf k;
        k.tage = kTage;
        if (aktien) k.anzahl = static_cast<int16_t>(aktien->size());
        std::string pfad = aktien ? Ordner("AO1", k, *aktien, 10, keys ? *keys : std::vector<Key>{})
                                  : Standardordner("AO1", k);
        // The key file is written again to carry the order codes o1 and o2. This has to happen
        // before the folder is opened.
        if (keys) writeFile("AO1/KEY/ALLE.KEY", KeyDatei(*keys, o1, o2));
        ASSERT_EQ(tix::Aktienordner_oeffnen(pfad), 0);
    }
    // The series lie one after another as four-byte floats, kTage per series, and both series and
    // day count from 1. Series 7, day 5 starts at byte 4 * (20 * 6 + 4) = 496.
    float kurs(int reihe, int tag) const
    {
        const std::string b = readFile("AO1/kurs.dat");
        float v = 0;
        std::memcpy(&v, b.data() + 4 * (kTage * (reihe - 1) + tag - 1), 4);
        return v;
    }
    // Reads the last day from the stock's record of 205 bytes; for stock 2 the two bytes start at
    // 205 + 106 = 311.
    int16_t letzterTag(int nr) const
    {
        const std::string b = readFile("AO1/aktien2.dat");
        int16_t v = 0;
        std::memcpy(&v, b.data() + 205 * (nr - 1) + 106, 2);
        return v;
    }
    // The price that belongs to the last day, a float further on in the same record.
    float letzterKurs(int nr) const
    {
        const std::string b = readFile("AO1/aktien2.dat");
        float v = 0;
        std::memcpy(&v, b.data() + 205 * (nr - 1) + 122, 4);
        return v;
    }
    // Writes the eight values in the order in which they are read: description, letters,
    // separator, reserve, key mode, date order, comma as blank, second reserve. The separator is
    // quoted because a bare semicolon would begin a comment. The type is the extension of the
    // price files that these rules apply to.
    void par(const std::string& typ, const std::string& felder, const std::string& trenner, int modus, int folge = 0,
             int komma = 0)
    {
        writeFile(typ + ".par", "\"Test\"\r\n" + felder + "\r\n\"" + trenner + "\"\r\n0\r\n" + std::to_string(modus) +
                                    "\r\n" + std::to_string(folge) + "\r\n" + std::to_string(komma) + "\r\n0\r\n");
    }
    std::string datei(const std::string& name, const std::string& inhalt)
    {
        writeFile(name, inhalt);
        return folder() + name;
    }
    QLabel label;
};

TEST_F(LinkImportTest, DateTextsBecomeDayMonthYear)
{
    // The first number gives the order of the parts: 0 has the day first, 1 the month and 2 the
    // year, so 12/31/02 under 1 becomes 311202. Parts of one digit get a leading zero, surrounding
    // blanks are dropped, and a plus sign passes through unchanged.
    const struct {
        int16_t folge;
        const char* text;
        const char* ergebnis;
    } faelle[] = {
        {0, "1/2/03", "010203"},  {1, "12/31/02", "311202"}, {1, "123102", "311202"},
        {2, "030201", "010203"},  {0, " 010203 ", "010203"}, {2, "03/2/1", "210203"},
        {0, "+", "+"},
    };
    for (const auto& f : faelle) {
        std::string d = f.text;
        tix::link_datum(f.folge, d);
        EXPECT_EQ(d, f.ergebnis) << f.folge << " " << f.text;
    }
}

TEST_F(LinkImportTest, TheParameterFileSkipsCommentsButTakesAQuotedSemicolon)
{
    // An apostrophe ends a value, both behind the letters and behind the number 1, while a line
    // that begins with a semicolon is skipped whole.
    writeFile("A.par", "\"Format A\"\r\n; Feldfolge\r\nSDCOHLV'Felder\r\n\";\"\r\n7\r\n; Modus\r\n1 'Kennummer\r\n2.5\r\n");
    tix::lies_linkparameter("A");
    EXPECT_EQ(tix::LinkParameter.Beschreibung, "Format A");
    EXPECT_EQ(tix::LinkParameter.Felder, "SDCOHLV");
    EXPECT_EQ(tix::LinkParameter.Trenner, ";");
    EXPECT_EQ(tix::LinkParameter.Reserve, 7);
    EXPECT_EQ(tix::LinkParameter.KeyModus, 1);
    EXPECT_EQ(tix::LinkParameter.Datumsfolge, 2) << "2.5 rounds to the even 2";
    // The file ends early: the rest reads as 0.
    EXPECT_EQ(tix::LinkParameter.KommaAlsBlank, 0);
    EXPECT_EQ(tix::LinkParameter.Reserve2, 0);

    // A separator written behind "@" keeps its ";"; a comment before it is skipped.
    writeFile("B.par", "Format B\r\nDC\r\n; Trenner\r\n@;\r\n0\r\n3\r\n-1.5\r\n1\r\n2.25\r\n");
    tix::lies_linkparameter("B");
    EXPECT_EQ(tix::LinkParameter.Trenner, ";");
    EXPECT_EQ(tix::LinkParameter.KeyModus, 3);
    // Halves go to the even number below zero as well, so -1.5 becomes -2.
    EXPECT_EQ(tix::LinkParameter.Datumsfolge, -2);
    EXPECT_EQ(tix::LinkParameter.KommaAlsBlank, 1);
    EXPECT_FLOAT_EQ(tix::LinkParameter.Reserve2, 2.25f);

    tix::lies_linkparameter("FEHLT");
    // A type without a file empties the rules instead of leaving those of B in force.
    EXPECT_TRUE(tix::LinkParameter.Felder.empty());
    EXPECT_EQ(hinweise_.back(), "Es gibt keine Parameterdatei FEHLT.par");
}

// The parameter file, the user's price file and the waiting list on each kind of damage: named
// once, a price line that cannot be read passed over and the lines after it taken; long
// legitimate files read whole without a word.
TEST_F(LinkImportTest, TheLinkFilesNameEachDamageOnce)
{
    vxtest::PruefeLeseschaeden(folder() + "A.par", {
        {"a parameter file", "\"Test\"\r\nSDC\r\n\";\"\r\n0\r\n1\r\n0\r\n0\r\n0\r\n", nullptr},
        {"1e39 as the key mode", "\"Test\"\r\nSDC\r\n\";\"\r\n0\r\n1e39\r\n0\r\n0\r\n0\r\n", "Zeile 5: 1e39 ist zu groß"},
        {"letters as the date order", "\"Test\"\r\nSDC\r\n\";\"\r\n0\r\n1\r\nabc\r\n", "Zeile 6: abc ist keine Zahl"},
        {"grown past eight values", std::string(5000, ';') + "\r\n", "größer, als sie sein kann"},
    }, [&] { tix::lies_linkparameter("A"); }, hinweise_);

    oeffne();
    par("ASC", "SDC", ";", 0);
    std::string lang;
    // All lines hit the same stock and day with rising prices. The last one wins, so a stored
    // 20000 shows further down that the long file was read to its end.
    for (int i = 1; i <= 20000; ++i) lang += "515100;010324;" + std::to_string(i) + "\r\n";
    const std::string pfad = folder() + "KURSE.ASC";
    // Several unreadable lines in one file still give one message, which names the first and
    // counts the others, as in the case with INF and the long number.
    vxtest::PruefeLeseschaeden(pfad, {
        {"a line", "515100;010324;11\r\n", nullptr},
        {"twenty thousand lines", lang, nullptr},
        {"a close of 1e39", "515100;010324;1e39\r\n575200;010324;21\r\n", "Zeile 1: 1e39 ist zu groß"},
        {"INF and 400 nines", "515100;010324;INF\r\n575200;010324;" + std::string(400, '9') + "\r\n", "Zeile 1: INF ist keine Zahl (und 1 weitere Zeile)"},
        {"NUL bytes", "515100;010324;11\r\n" + std::string(100000, '\0'), "Zeile 2: der Text enthält Steuerzeichen"},
        {"one endless line", std::string(std::size_t{1} << 20, '5') + "\r\n", "länger, als eine Kurszeile sein kann"},
    }, [&] { tix::LinkImport(pfad, &label, 0); }, hinweise_);
    // Stores a 7 first. The file with 1e39 for the same stock and day must leave it alone, while
    // its second line still brings the 21 into series 7.
    writeFile("KURSE.ASC", "515100;010324;7\r\n");
    tix::LinkImport(pfad, &label, 0);
    writeFile("KURSE.ASC", "515100;010324;1e39\r\n575200;010324;21\r\n");
    tix::LinkImport(pfad, &label, 0);
    EXPECT_FLOAT_EQ(kurs(1, 5), 7.0f);
    EXPECT_FLOAT_EQ(kurs(7, 5), 21.0f);
    writeFile("KURSE.ASC", lang);
    tix::LinkImport(pfad, &label, 0);
    EXPECT_FLOAT_EQ(kurs(1, 5), 20000.0f);

    const std::string liste = tix::AktienordnerPfad + "/linkme";
    std::string hundert;
    for (int i = 0; i < 100; ++i) hundert += "VERWEIS" + std::to_string(i) + std::string(200, 'x') + ".LNK\r\n";
    vxtest::PruefeLeseschaeden(liste, {
        {"a link", "VERWEIS.LNK\r\n", nullptr},
        {"a hundred long links", hundert, nullptr},
        {"control characters", std::string("VER\x01WEIS.LNK\r\nB.LNK\r\n"), "Zeile 1: der Text enthält Steuerzeichen"},
        {"grown past a hundred paths", std::string(70000, 'a') + "\r\n", "größer, als sie sein kann"},
    }, [&] { tix::Einlinken(liste, &label, nullptr); }, hinweise_);
    // The unreadable entry disappears from the list, while the link behind it is kept for later.
    writeFile("AO1/linkme", std::string("VER\x01WEIS.LNK\r\nB.LNK\r\n"));
    tix::Einlinken(liste, &label, nullptr);
    EXPECT_EQ(readFile("AO1/linkme"), "B.LNK\r\n");
}

TEST_F(LinkImportTest, LinesOfManyStocksFillTheSeriesAndTheRecords)
{
    oeffne();
    par("ASC", "SDCOHLV", ";", 0);
    // The apostrophe line and the blank line are passed over, and the unknown symbol 999999 has no
    // effect. The line of 27 February goes back to day 2 after later days were written, which is
    // allowed for the series but must not turn back the stock's last day.
    const std::string pfad = datei("KURSE.ASC",
                                   "' Kurse vom Freitag\r\n"
                                   "\r\n"
                                   "515100;010324;11;10;12;9;1000\r\n"
                                   "575200;010324;21;;;;0\r\n"
                                   "723610;+;31\r\n"
                                   "999999;010324;5;5;5;5;5\r\n"
                                   "515100;270224;8;;;;\r\n"
                                   "515100;010324;11.5;;;;\r\n");
    tix::LinkImport(pfad, &label, 0);
    // BASF: close 1, open 5, high 2, low 3, volume 4; 1 March is day 5.
    EXPECT_FLOAT_EQ(kurs(1, 5), 11.5f) << "a later line of the same day overwrites";
    EXPECT_FLOAT_EQ(kurs(5, 5), 11.5f) << "open from the close";
    EXPECT_FLOAT_EQ(kurs(2, 5), 11.5f) << "high from the open";
    EXPECT_FLOAT_EQ(kurs(3, 5), 11.5f) << "low from the high";
    EXPECT_FLOAT_EQ(kurs(4, 5), 1000.0f) << "an empty volume leaves the stored one";
    EXPECT_FLOAT_EQ(kurs(1, 2), 8.0f);
    EXPECT_EQ(letzterTag(1), 5) << "an earlier day leaves the record";
    EXPECT_FLOAT_EQ(letzterKurs(1), 11.0f) << "a later line of the day is not newer than the last day";
    // Bayer: close 7, high 8, low 9, no open series; volume 0 writes nothing.
    EXPECT_FLOAT_EQ(kurs(7, 5), 21.0f);
    // Without an open series the close stands in, first for the high and then for the low.
    EXPECT_FLOAT_EQ(kurs(8, 5), 21.0f);
    EXPECT_FLOAT_EQ(kurs(9, 5), 21.0f);
    // Siemens: "+" is the trading day after the previous line's day.
    EXPECT_FLOAT_EQ(kurs(10, 6), 31.0f);
    // Wert is the price the fixture put there, so equality means the import did not touch the
    // place.
    EXPECT_FLOAT_EQ(kurs(10, 5), Wert(10, 5));
    // Day 5 is Friday 1 March, so the next trading day is Monday 4 March, day 6.
    EXPECT_EQ(letzterTag(3), 6);
    // Untouched neighbours.
    EXPECT_FLOAT_EQ(kurs(1, 4), Wert(1, 4));
    EXPECT_FLOAT_EQ(kurs(6, 5), Wert(6, 5));
    EXPECT_EQ(label.text().left(5).toStdString(), "Zeit:");
}

TEST_F(LinkImportTest, PlusDaysSkippedFieldsAndCommasAsBlanks)
{
    oeffne();
    // X skips the second field; commas count as blanks, so blank mode splits the line.
    par("TXT", "SXDC", " ", 0, 0, 1);
    // The first line sets day 5, and the two plus lines move on to days 6 and 7; the semicolons of
    // the third line split it too. A plus does not replace the remembered date text, so the 010324
    // in the last line counts as unchanged and stays on day 7, where 4 overwrites 3.
    const std::string pfad = datei("K.TXT",
                                   "515100, Kasse,  010324, 1\r\n"
                                   "515100,x,+,2\r\n"
                                   "515100;x;+;3\r\n"
                                   "515100 x 010324 4\r\n");
    tix::LinkImport(pfad, nullptr, 0);
    EXPECT_FLOAT_EQ(kurs(1, 5), 1.0f);
    EXPECT_FLOAT_EQ(kurs(1, 6), 2.0f);
    EXPECT_FLOAT_EQ(kurs(1, 7), 4.0f) << "the text equal to the last date keeps the day";
    EXPECT_EQ(letzterTag(1), 7);
    // Only a newer day updates the record. The last line falls on day 7 again, so the 3 of the
    // line before remains.
    EXPECT_FLOAT_EQ(letzterKurs(1), 3.0f);
}

TEST_F(LinkImportTest, WithoutASymbolFieldTheFileNameNamesTheStock)
{
    oeffne();
    // Key mode 1: the securities number (short code) of the key file.
    par("BI1", "DCY", ",", 1, 1);
    // The part of the file name before the dot is looked up as the short code and leads to the
    // second stock. With the month first, 03/04/24 is 4 March, day 6, so the third field goes to
    // day 5 as the close before it.
    tix::LinkImport(datei("BAY.BI1", "03/04/24,22,20\r\n03/05/24,23\r\n"), nullptr, 0);
    EXPECT_FLOAT_EQ(kurs(7, 6), 22.0f);
    EXPECT_FLOAT_EQ(kurs(7, 7), 23.0f);
    EXPECT_FLOAT_EQ(kurs(7, 5), 20.0f) << "Y is the close of the day before";
    EXPECT_EQ(letzterTag(2), 7);
    EXPECT_FLOAT_EQ(letzterKurs(2), 23.0f);

    // An unknown file name ends the import at its first line.
    tix::LinkImport(datei("XYZ.BI1", "03/04/24,99\r\n"), nullptr, 0);
    // Nothing may have reached day 6 from the unknown file: series 7 still has the 22 of the
    // import before, the others their original prices.
    for (int r = 1; r <= 10; ++r) EXPECT_FLOAT_EQ(kurs(r, 6), r == 7 ? 22.0f : Wert(r, 6)) << r;

    // A first line with an empty symbol falls back to the file name for the whole file.
    par("BI2", "SDC", ",", 1, 1);
    // The symbol BAS in the second line no longer counts, because the empty one in the first line
    // has already tied the file to SIE. The 31 therefore goes to series 10 and not to series 1.
    tix::LinkImport(datei("SIE.BI2", ",03/04/24,30\r\nBAS,03/05/24,31\r\n"), nullptr, 0);
    EXPECT_FLOAT_EQ(kurs(10, 6), 30.0f);
    EXPECT_FLOAT_EQ(kurs(10, 7), 31.0f);
    EXPECT_FLOAT_EQ(kurs(1, 7), Wert(1, 7));
}

TEST_F(LinkImportTest, AnOrderedKeyTableIsBisected)
{
    const std::vector<Aktie> aktien = {{"A", "", "", 1}, {"B", "", "", 2}, {"C", "", "", 3},
                                       {"D", "", "", 4}, {"E", "", "", 5}, {"F", "", "", 6},
                                       {"G", "", "", 7}, {"H", "", "", 8}};
    // Ordered by number; 300 and 300A share a number.
    const std::vector<Key> keys = {{1, "100", "", ""},  {2, "200", "", ""},  {3, "300", "", ""},
                                   {4, "300A", "", ""}, {5, "400", "", ""},  {6, "500", "", ""},
                                   {7, "600", "", ""},  {8, "700", "", ""}};
    // The last argument marks the key table as ordered by number, which is what lets the import
    // search it by halving.
    oeffne(&aktien, &keys, 0, 2);
    par("ASC", "SDC", ";", 0);
    // The lines jump between both ends of the table. 450 falls between two keys and 800 lies
    // behind the last, so neither finds a stock, and 300 and 300A have to be told apart by their
    // text.
    tix::LinkImport(datei("K.ASC",
                          "700;010324;8\r\n"
                          "100;010324;1\r\n"
                          "300A;010324;4\r\n"
                          "450;010324;9\r\n"
                          "800;010324;9\r\n"
                          "500;010324;6\r\n"
                          "300;010324;3\r\n"),
                    nullptr, 0);
    // A found line carries the stock's own number as its price. Stocks 2, 5 and 7 have no line in
    // the file and keep their prices.
    for (int r = 1; r <= 8; ++r) EXPECT_FLOAT_EQ(kurs(r, 5), r == 2 || r == 5 || r == 7 ? Wert(r, 5) : static_cast<float>(r)) << r;
}

TEST_F(LinkImportTest, ASymbolNoNumberCanHoldFindsNoKeyAndTheImportGoesOn)
{
    const std::vector<Aktie> aktien = {{"A", "", "", 1}, {"B", "", "", 2}, {"C", "", "", 3},
                                       {"D", "", "", 4}, {"E", "", "", 5}, {"F", "", "", 6},
                                       {"G", "", "", 7}, {"H", "", "", 8}};
    const std::vector<Key> keys = {{1, "100", "", ""}, {2, "200", "", ""}, {3, "300", "", ""},
                                   {4, "400", "", ""}, {5, "500", "", ""}, {6, "600", "", ""},
                                   {7, "700", "", ""}, {8, "800", "", ""}};
    oeffne(&aktien, &keys, 0, 2);
    par("ASC", "SDC", ";", 0);
    // 1e400 is beyond the range of a double, while 1e40 and its negative fit a double but not a
    // float. None of the three may throw or match a key, and the two lines after them must still
    // be imported.
    EXPECT_NO_THROW(tix::LinkImport(datei("K.ASC",
                                          "1e400;010324;9\r\n"
                                          "1e40;010324;9\r\n"
                                          "-1e40;010324;9\r\n"
                                          "200;010324;2\r\n"
                                          "700;010324;7\r\n"),
                                    nullptr, 0));
    for (int r = 1; r <= 8; ++r) EXPECT_FLOAT_EQ(kurs(r, 5), r == 2 || r == 7 ? static_cast<float>(r) : Wert(r, 5)) << r;
}

TEST_F(LinkImportTest, KeyModeThreeComparesTheNamesRightAligned)
{
    // Twelve blanks in front bring Bayer AG to 20 characters, so this name is stored right-aligned
    // and the other is not.
    const std::vector<Aktie> aktien = {{"BASF AG", "", "", 1}, {"            Bayer AG", "", "", 2}};
    oeffne(&aktien);
    par("N", "SDC", ";", 3);
    tix::LinkImport(datei("K.N", "BASF AG;010324;1\r\nBayer AG;010324;2\r\n"), nullptr, 0);
    EXPECT_FLOAT_EQ(kurs(1, 5), Wert(1, 5)) << "a left-aligned name is not found";
    EXPECT_FLOAT_EQ(kurs(2, 5), 2.0f);
}

TEST_F(LinkImportTest, DaysOutsideTheSeriesAndLettersBeyondTheNinthFieldWriteNothing)
{
    oeffne();
    // The ninth letter is still read, a tenth is not.
    par("ASC", "SDYXXXXXOC", ";", 0);
    tix::LinkImport(datei("K.ASC", "575200;260224;5\r\n515100;260224;;x;x;x;x;x;7;8\r\n"), nullptr, 0);
    // 26 February is day 1, so the close before it would be day 0. By the file's layout, series 7,
    // day 0 is value 20 * 6 - 1 = 119, the same place as series 6, day 20.
    EXPECT_FLOAT_EQ(kurs(6, kTage), Wert(6, kTage)) << "Y for day 0 would land in the series before";
    EXPECT_FLOAT_EQ(kurs(5, 1), 7.0f) << "the open is the ninth field";
    EXPECT_FLOAT_EQ(kurs(1, 1), Wert(1, 1)) << "the close letter stands beyond the array";
    EXPECT_EQ(letzterTag(1), 0);
}

TEST_F(LinkImportTest, AFileTypeWithoutParameterFileIsRefused)
{
    oeffne();
    // The extension picks the parameter file, and no XYZ.par has been written. The message names
    // both the type and the full path.
    tix::LinkImport(datei("KURSE.XYZ", "515100;010324;1\r\n"), nullptr, 0);
    EXPECT_EQ(hinweise_.back(), "Die Dateiform XYZ (Datei:" + folder() + "KURSE.XYZ) kann von der vorliegenden "
                                "Programmversion nicht eingelesen werden!");
    EXPECT_FLOAT_EQ(kurs(1, 5), Wert(1, 5));
}

TEST_F(LinkImportTest, TheWaitingListImportsItsFilesAndKeepsTheLinks)
{
    par("ASC", "SDC", ";", 0);
    // No stock folder open yet: the file is kept for a later import.
    const std::string frueh = datei("FRUEH.ASC", "515100;010324;1\r\n");
    // The reading rules exist already, so the closed folder is the only reason for refusing. The
    // price file must survive, since an import that succeeds deletes it.
    tix::Einlinken(frueh, &label, nullptr);
    EXPECT_EQ(hinweise_.back(), "Es ist kein Aktienordner geöffnet!");
    EXPECT_FALSE(readFile("FRUEH.ASC").empty());

    oeffne();
    const std::string a = datei("A.ASC", "515100;010324;1\r\n");
    const std::string b = datei("B.ASC", "575200;010324;2\r\n");
    // The list mixes two price files with a link. The files are imported in the order of the list
    // and reported to the callback one by one; the link is neither reported nor imported and is
    // all that remains in the list.
    writeFile("AO1/linkme", a + "\r\nVERWEIS.LNK\r\n" + b + "\r\n");
    std::vector<std::string> gezeigt;
    tix::Einlinken(tix::AktienordnerPfad + "/linkme", &label, [&](const std::string& t) { gezeigt.push_back(t); });
    EXPECT_EQ(gezeigt, (std::vector<std::string>{a, b}));
    EXPECT_FLOAT_EQ(kurs(1, 5), 1.0f);
    EXPECT_FLOAT_EQ(kurs(7, 5), 2.0f);
    EXPECT_TRUE(readFile("A.ASC").empty());
    EXPECT_TRUE(readFile("B.ASC").empty());
    EXPECT_EQ(readFile("AO1/linkme"), "VERWEIS.LNK\r\n");

    // One file named in the field is imported and deleted.
    const std::string c = datei("C.ASC", "723610;010324;3\r\n");
    // A path that is not the waiting list is taken as a price file itself and needs no entry in
    // linkme.
    tix::Einlinken(c, &label, nullptr);
    EXPECT_FLOAT_EQ(kurs(10, 5), 3.0f);
    EXPECT_TRUE(readFile("C.ASC").empty());
}

TEST_F(LinkImportTest, TheWindowTakesTheWaitingListAtOnceAndCloses)
{
    oeffne();
    par("ASC", "SDC", ";", 0);
    const std::string a = datei("A.ASC", "515100;010324;1\r\n");
    writeFile("AO1/linkme", a + "\r\n");
    tix::ZeigLinken();
    // Looks the window up again at each call instead of keeping a pointer, which could dangle once
    // the window has closed. The cast gives both returns the same type, as the lambda needs.
    const auto fenster = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "linken" && w->isVisible()) return w;
        return static_cast<QWidget*>(nullptr);
    };
    // This has to be checked before events are processed, because the window works through the
    // list and closes by itself once the event loop runs.
    ASSERT_NE(fenster(), nullptr);
    EXPECT_EQ(fenster()->windowTitle().toStdString(), "LINKEN");
    // Gives the window at most five seconds, so a window that stays open fails the test instead of
    // hanging it. The unsigned difference stays right even when the tick counter wraps past zero.
    const uint32_t start = core::clock::TickCount();
    while (fenster() && core::clock::TickCount() - start < 5000) QApplication::processEvents();
    EXPECT_EQ(fenster(), nullptr);
    EXPECT_FLOAT_EQ(kurs(1, 5), 1.0f);
    // The list held only the one price file and no link, so nothing is left in it.
    EXPECT_TRUE(readFile("AO1/linkme").empty());
}

}  // namespace
