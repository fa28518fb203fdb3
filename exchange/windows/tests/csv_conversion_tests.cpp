/*
 * Converts small price files written to a temporary folder and compares the resulting ASC or QVT
 * files with the expected content. CsvFixture supplies the converter's services as lambdas that
 * record imports, error texts and ticker questions. The number after the path selects the column
 * layout, the next one shifts the time in hours, and the last argument turns the ticker question
 * on. The file name matters too: what follows its "-" gives the interval, and "-0" leads to a tick
 * file instead of text.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <array>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/date_serial.h"
#include "core/testing/reader_damage.h"
#include "exchange/windows/csv_conversion.h"
#include "formats/qvt_satz.h"

namespace {

struct CsvFixture : ::testing::Test {
    QTemporaryDir tmp;
    std::vector<std::string> importiert, fehler, gefragt;
    // Differs from the tickers in the file names, so output holding it shows that the answer was
    // used.
    std::string antwort = "ANTWORT";

    std::string Pfad(const std::string& n) { return tmp.path().toStdString() + "/" + n; }
    std::string Schreibe(const std::string& n, const std::string& inhalt)
    {
        std::ofstream(Pfad(n), std::ios::binary) << inhalt;
        return Pfad(n);
    }
    static std::string Lies(const std::string& p)
    {
        std::ifstream f(p, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    // Each call builds a fresh converter, so no interval word is carried over from an earlier
    // conversion. The lambdas point to the fixture, not to the local d.
    tix::CsvUmwandler Umwandler()
    {
        tix::CsvDienste d;
        d.importieren = [this](const std::string& f) { importiert.push_back(f); };
        d.fehler = [this](const std::string& t) { fehler.push_back(t); };
        d.tickerFragen = [this](const std::string& v) {
            gefragt.push_back(v);
            return antwort;
        };
        return tix::CsvUmwandler(d);
    }
    // The last header line repeats the source path as the converter received it, so callers must
    // pass the same spelling.
    std::string Kopf(const std::string& min, const std::string& quelle)
    {
        return "QV-ZENT-EXPORTDATEI SDTCHLOV\r\n" + min + "\r\n'CSV->ASC\r\n'aus " + quelle + "\r\n";
    }
};

TEST_F(CsvFixture, CsvIntradayLinesGetTheirMinuteShiftAndOffset)
{
    struct Fall {
        std::string datei, zeile;
        double offset;
        // With "-5" the time moves on by the interval: 0930 becomes 093500, and 1055 carries into
        // 110000. An offset of 1 adds an hour, giving 103500. Without "-" nothing is shifted, and
        // a daily line gets 000000.
        std::string min, daten;
    } faelle[] = {
        {"FDAX-5.CSV", "01/31/2003,0930,4012.5,4020,4010,4011,120", 0, "MIN=5",
         "FDAX;310103;093500;4012.5;4020;4010;4011;120"},
        {"FDAX-5.CSV", "01/31/2003,1055,1,2,3,4,5", 0, "MIN=5", "FDAX;310103;110000;1;2;3;4;5"},
        {"FDAX-5.CSV", "01/31/2003,0930,1,2,3,4,5", 1, "MIN=5", "FDAX;310103;103500;1;2;3;4;5"},
        {"FDAX.CSV", "01/31/03,0930,1,2,3,4,5", 0, "MIN=", "FDAX;310103;093000;1;2;3;4;5"},
        {"FDAX-D.CSV", "1/5/2003,7,8,9,10,11", 0, "MIN=DAILY", "FDAX;050103;000000;7;8;9;10;11"},
        // Past midnight the time carries into the next day.
        {"FDAX-60.CSV", "01/31/2003,2330,1,2,3,4,5", 0, "MIN=60", "FDAX;010203;003000;1;2;3;4;5"},
    };
    for (const auto& f : faelle) {
        importiert.clear();
        const std::string quelle = Schreibe(f.datei, f.zeile + "\r\n");
        Umwandler().Umwandeln(quelle, 0, f.offset, false);
        // The output lies beside its source; only the letters after the last dot change.
        const std::string ziel = quelle.substr(0, quelle.rfind('.') + 1) + "ASC";
        ASSERT_EQ(importiert, std::vector<std::string>{ziel}) << f.datei;
        EXPECT_EQ(Lies(ziel), Kopf(f.min, quelle) + f.daten + "\r\n") << f.zeile;
    }
    EXPECT_TRUE(fehler.empty());
}

TEST_F(CsvFixture, DailyLayoutsMapTheirColumnsAndSkipMarkers)
{
    // Layout 1 reads close, volume, high, low, open and writes close, high, low, open, volume, so
    // 1;2;3;4;5 turns into 1;3;4;5;2. Marker, heading and blank lines give no output, and only the
    // first data line carries the ticker.
    const std::string quelle = Schreibe("DAX.TXT",
                                        "HISTORY\r\nBEGIN\r\nDatum;C;V;H;L;O\r\n\r\n31.01.2003;4011,5;1200;4020;4000;4005\r\n"
                                        "3.2.03;1;2;3;4;5\r\nEND\r\n");
    Umwandler().Umwandeln(quelle, 1, 0, false);
    EXPECT_EQ(Lies(Pfad("DAX.ASC")), Kopf("MIN=DAILY", quelle) +
                                         "DAX;310103;000000;4011.5;4020;4000;4005;1200\r\n"
                                         ";030203;000000;1;3;4;5;2\r\n");

    // Layout 5 reads close, open, high, low, volume. The decimal commas inside the quotes must
    // become points before the line is split at its commas.
    const std::string bis = Schreibe("B.TXT", "\"30.01.2003\",\"1\",\"2\",\"3\",\"4\",\"5\"\r\n"
                                              "\"31.01.2003\",\"4011,5\",\"4000,0\",\"4020,0\",\"3990,5\",\"1200\"\r\n");
    Umwandler().Umwandeln(bis, 5, 0, false);
    EXPECT_EQ(Lies(Pfad("B.ASC")), Kopf("MIN=DAILY", bis) + "B;300103;000000;1;3;4;2;5\r\n"
                                                            ";310103;000000;4011.5;4020.0;3990.5;4000.0;1200\r\n");

    // Layout 4 is separated by blanks and reads open, high, low, close, volume, so the close 4
    // comes out first.
    const std::string ohlc = Schreibe("O.TXT", "31.01.2003 1 2 3 4 5\r\n");
    Umwandler().Umwandeln(ohlc, 4, 0, false);
    EXPECT_EQ(Lies(Pfad("O.ASC")), Kopf("MIN=DAILY", ohlc) + "O;310103;000000;4;2;3;1;5\r\n");
    EXPECT_EQ(importiert.size(), 3u);
}

TEST_F(CsvFixture, TickFileStartsItsSectionAndIsReplacedWhole)
{
    // The middle line has price 0 and gives no record: two leading records plus two ticks make the
    // four expected below.
    const std::string lang = "01/31/2003,0930,10,0,0,0,5\r\n01/31/2003,0931,0,0,0,0,5\r\n01/31/2003,2359,11,0,0,0,6\r\n";
    const std::string quelle = Schreibe("FDAX-0.CSV", lang);
    Umwandler().Umwandeln(quelle, 0, 1, false);
    std::string b = Lies(Pfad("FDAX-0.QVT"));
    ASSERT_EQ(b.size(), 4 * formats::kQvtSatzBytes);
    // Reads from b by reference, so it decodes the second file too once b is reassigned. The size
    // checks before its uses keep the index within the data.
    auto satz = [&](size_t i) {
        return formats::UnpackQvtSatz(std::span<const uint8_t>(
            reinterpret_cast<const uint8_t*>(b.data()) + i * formats::kQvtSatzBytes, formats::kQvtSatzBytes));
    };
    EXPECT_EQ(satz(0).Kurs, 0.0f);
    // The second record holds the name rather than a price; ticks start at index 2.
    EXPECT_EQ(b.substr(24, 24), formats::QvtNamensSatz("FDAX"));
    EXPECT_EQ(satz(2).Kurs, 10.0f);
    EXPECT_EQ(satz(2).Volumen, 5.0f);
    EXPECT_DOUBLE_EQ(satz(2).Datum, core::DateSerial(2003, 1, 31) + core::TimeSerial(10, 30, 0));
    // 23:59 plus one hour lands on the next day.
    EXPECT_DOUBLE_EQ(satz(3).Datum, core::DateSerial(2003, 2, 1) + core::TimeSerial(0, 59, 0));

    Schreibe("FDAX-0.CSV", "01/31/03,0930,10,0,0,0,5\r\n");
    Umwandler().Umwandeln(quelle, 0, 0, false);
    b = Lies(Pfad("FDAX-0.QVT"));
    // Two leading records and one tick; appending to the old file would have left more.
    ASSERT_EQ(b.size(), 3 * formats::kQvtSatzBytes);
    EXPECT_DOUBLE_EQ(satz(2).Datum, core::DateSerial(2003, 1, 31) + core::TimeSerial(9, 30, 0));
}

TEST_F(CsvFixture, FormatErrorsKeepWhatWasWrittenAndTheRunGoesOn)
{
    // Sixteen fields, where a daily line of this layout has six.
    const std::string sechzehn = "31.01.2003;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15";
    struct Fall {
        std::string datei, inhalt;
        int16_t typ;
    } faelle[] = {
        {"K-5.CSV", "Datum,Zeit,C,H,L,O,V\r\n", 0},
        {"L-5.CSV", "01/31/2003,0930,1,2,3,4,5\r\n\r\n01/31/2003,0935,1,2,3,4,5\r\n", 0},
        {"M.TXT", "30.01.2003;1;2;3;4;5\r\n" + sechzehn + "\r\n", 1},
    };
    for (const auto& f : faelle) {
        importiert.clear();
        fehler.clear();
        const std::string quelle = Schreibe(f.datei, f.inhalt);
        // The good file follows the broken one in the list, written in the layout of the case, and
        // proves that the run goes on.
        Schreibe("N.TXT", f.typ == 0 ? "01/30/2003,0930,1,2,3,4,5\r\n" : "30.01.2003;1;2;3;4;5\r\n");
        Umwandler().Umwandeln(tmp.path().toStdString() + " " + f.datei + " N.TXT", f.typ, 0, false);
        EXPECT_EQ(fehler, std::vector<std::string>{"Es ist ein Fehler aufgetreten - vermutliches falsches Dateiformat!"})
            << f.datei;
        // Only the good file of the list goes to the import; the broken one's output stays.
        EXPECT_EQ(importiert, std::vector<std::string>{Pfad("N.ASC")}) << f.datei;
        // rfind with position 0 tests whether the text starts with the header.
        EXPECT_EQ(Lies(Pfad(f.datei.substr(0, f.datei.find('.') + 1) + "ASC")).rfind("QV-ZENT-EXPORTDATEI", 0), 0u);
    }
    // M.ASC is still there from the last case: the row before the broken one had already been
    // written.
    EXPECT_NE(Lies(Pfad("M.ASC")).find("M;300103;000000;1;3;4;5;2\r\n"), std::string::npos);
}

// The user's CSV file on each kind of damage: a line with control characters, past its
// longest form or with a value no price can be is named once and not converted, the lines
// after it are; a long file is converted whole without a word.
TEST_F(CsvFixture, ALineThatCannotBeReadIsNamedOnceAndNotConverted)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string lang;
    // The close counts up, so finding 29999 in the output later shows that the last line was
    // reached.
    for (int i = 0; i < 30000; ++i) lang += "30.01.2003;" + std::to_string(i) + ";2;3;4;5\r\n";
    const std::string quelle = Pfad("D.TXT");
    vxtest::PruefeLeseschaeden(quelle, {
        {"a day", "30.01.2003;1;2;3;4;5\r\n", nullptr},
        {"thirty thousand days", lang, nullptr},
        {"a close of 1e39", "30.01.2003;1e39;2;3;4;5\r\n31.01.2003;1;2;3;4;5\r\n", "Zeile 1: 1e39 ist zu groß"},
        {"INF", "30.01.2003;1;2;INF;4;5\r\n", "Zeile 1: INF ist keine Zahl"},
        {"NUL bytes", "30.01.2003;1;2;3;4;5\r\n" + std::string(100000, '\0'), "Zeile 2: der Text enthält Steuerzeichen"},
        {"one endless line", std::string(std::size_t{1} << 20, '1') + "\r\n", "länger, als eine Kurszeile sein kann"},
    }, [&] { Umwandler().Umwandeln(quelle, 1, 0, false); }, hinweise);
    // The first close is too large and its line is left out; the second line must still arrive.
    Schreibe("D.TXT", "30.01.2003;1e39;2;3;4;5\r\n31.01.2003;1;2;3;4;5\r\n");
    Umwandler().Umwandeln(quelle, 1, 0, false);
    const std::string asc = Lies(Pfad("D.ASC"));
    EXPECT_EQ(asc.find("1e39"), std::string::npos);
    EXPECT_NE(asc.find(";310103;000000;"), std::string::npos);
    Schreibe("D.TXT", lang);
    Umwandler().Umwandeln(quelle, 1, 0, false);
    EXPECT_NE(Lies(Pfad("D.ASC")).find(";300103;000000;29999;"), std::string::npos);
    // A tick file's price is read through the guard too.
    Schreibe("T-0.CSV", "01/31/2003,0930,1e39,0,0,0,5\r\n01/31/2003,0931,10,0,0,0,5\r\n");
    hinweise.clear();
    // A damaged file is named only once, so both the list and the memory of reported files are
    // cleared before counting again.
    tix::ResetDateiMeldungen();
    Umwandler().Umwandeln(Pfad("T-0.CSV"), 0, 0, false);
    // Two leading records and the one readable tick; the line with 1e39 leaves no record.
    EXPECT_EQ(Lies(Pfad("T-0.QVT")).size(), 3 * formats::kQvtSatzBytes);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("1e39 ist zu groß"), std::string::npos) << hinweise[0];
    // The hook refers to the local list and must not stay set after the test.
    tix::SetHinweisHook({});
}

TEST_F(CsvFixture, FileListsAndTheTickerQuestion)
{
    Schreibe("A-5.CSV", "01/31/2003,0930,1,2,3,4,5\r\n");
    Schreibe("A-1.CSV", "01/31/2003,0930,1,2,3,4,5\r\n");
    Schreibe("B.CSV", "01/31/2003,0930,1,2,3,4,5\r\n");
    const std::string ordner = tmp.path().toStdString();
    // One converter serves both calls, since the interval word kept from file to file is part of
    // what is checked.
    auto u = Umwandler();
    // The list starts with the folder, then names separated by blanks. The missing file and the
    // name without a dot are passed over.
    u.Umwandeln(ordner + " A-5.CSV FEHLT.CSV A-1.CSV B.CSV OHNEPUNKT", 0, 0, true);
    EXPECT_EQ(importiert, (std::vector<std::string>{Pfad("A-5.ASC"), Pfad("A-1.ASC"), Pfad("B.ASC")}));
    // A-5 and A-1 share the ticker "A", which is asked for once.
    EXPECT_EQ(gefragt, (std::vector<std::string>{"A", "B"}));
    // The 10 extra characters are "ANTWORT;31": the answer, the separator and the day.
    EXPECT_EQ(Lies(Pfad("A-1.ASC")).substr(0, 10 + Kopf("MIN=1", ordner + "/A-1.CSV").size()),
              Kopf("MIN=1", ordner + "/A-1.CSV") + "ANTWORT;31");
    // B holds no "-": its interval word stays that of the file before.
    EXPECT_NE(Lies(Pfad("B.ASC")).find("MIN=1\r\n"), std::string::npos);

    importiert.clear();
    // The other list form: full paths separated by semicolons.
    u.Umwandeln(Pfad("A-5.CSV") + ";" + Pfad("B.CSV"), 0, 0, false);
    EXPECT_EQ(importiert, (std::vector<std::string>{Pfad("A-5.ASC"), Pfad("B.ASC")}));
    EXPECT_EQ(tix::CsvDateiliste("C:\\KURSE A.CSV B.CSV"),
              (std::vector<std::string>{"C:\\KURSE/A.CSV", "C:\\KURSE/B.CSV"}));
    EXPECT_TRUE(tix::CsvDateiliste("").empty());
}

TEST(CsvBisFilter, CommasInsideQuotesOnly)
{
    // A quoted comma becomes a point even between letters, the quotes are dropped, and commas
    // outside them still separate.
    EXPECT_EQ(tix::BisNachQv("\"4011,5\",\"a,b\",3,4"), "4011.5,a.b,3,4");
    EXPECT_EQ(tix::BisNachQv("no quotes,here"), "no quotes,here");
}

}  // namespace
