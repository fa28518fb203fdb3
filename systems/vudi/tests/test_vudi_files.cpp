/*
 * Checks how vudi stores its data: binary parameter records and day-line records, the text
 * parameter file, text line files, the cache built from a pivot source, and the logic of the line
 * editor. The file tests work in a program folder prepared by the fixture, write through one
 * function, and then compare raw bytes or read back through its counterpart. Line tables pass
 * through the globals tix::PivotLinien and tix::PivotLinienAnzahl, and user messages are caught by
 * a hook in place of a dialog. Days are integer serials throughout, so day ranges are plain
 * integer arithmetic.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "addons/pivots/pivot_lines.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/record_file.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"
#include "systems/vudi/vudi_linien.h"
#include "systems/vudi/vudi_paradatei.h"
#include "systems/vudi/vudi_linieneditor.h"
#include "systems/vudi/vudi_records.h"

namespace {

using namespace vudi;

// Shared setup for the tests that touch files or global state. Messages raised through tix land in
// hinweise, so a test can check both their text and their number; the vector starts empty for each
// test because gtest builds a new fixture object every time.
class VudiDateien : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base setup has to run first, since folder() is used on the next line to create the
        // directory for the line files.
        ProgramFolderTest::SetUp();
        std::filesystem::create_directories(folder() + "Userdata/Vudi");
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        PivotQuelle = nullptr;
    }
    void TearDown() override
    {
        // The hook captured this, so it must be removed before the fixture object is destroyed;
        // otherwise a later message would write into a dead vector. PivotQuelle is global too, and
        // a lambda left in it could hold references to locals of a finished test.
        tix::SetHinweisHook(nullptr);
        PivotQuelle = nullptr;
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> hinweise;
};

// Narrows the serial to the 32-bit form in which the records store a day. Adding 1 to the result
// gives the next calendar day, which the range tests rely on.
int32_t Tag(int y, int m, int d) { return static_cast<int32_t>(core::DateSerial(y, m, d)); }

// Pins the 230-byte layout by absolute offset, so moving a field in the writer fails here even if
// the reader was moved along with it. A pure write-and-read test would miss that, because both
// sides would still agree.
TEST_F(VudiDateien, ParameterSetKeepsItsDiskBytesAndFieldPlaces)
{
    PLSatz s;
    s.E.Trades = 7;
    s.E.Gewinn = 12.5f;
    s.E.MaxDrawdown = -3;
    s.System = 3;
    s.WPNr = 12;
    s.P[1] = 2;
    s.P[25] = 17.5f;
    s.VonDatum = "010203";
    s.BisDatum = "280203";
    s.SatzNr = 41;
    s.Gueltig = -1;
    s.P26 = 50;
    s.P27 = 1.5f;
    s.TSFix = 1;
    s.LinienDatei = "AL_LINES.LIN";
    std::array<uint8_t, kPLSatzLaenge> b{};
    Schreibe(s, b);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 168, 6), "010203");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 174, 6), "280203");
    int32_t nr = 0;
    // The numbers are copied out with memcpy because a byte array carries no alignment guarantee
    // for wider types, and reading it through a cast pointer would be undefined behaviour.
    std::memcpy(&nr, b.data() + 180, 4);
    EXPECT_EQ(nr, 41);
    int16_t sys = 0;
    std::memcpy(&sys, b.data() + 54, 2);
    EXPECT_EQ(sys, 3);
    // The file name fills a fixed field of 30 bytes at offset 200, padded with spaces rather than
    // zeros; 200 + 30 is exactly the record length.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()) + 200, 30), "AL_LINES.LIN                  ");

    // Record numbers start at 1: writing record 1 into a new file gives 230 bytes, with no gap
    // before it.
    SchreibSatzInDatei("PL_Satz1.dat", 1, s);
    const std::string disk = readFile("PL_Satz1.dat");
    ASSERT_EQ(disk.size(), 230u);
    EXPECT_EQ(std::memcmp(disk.data(), b.data(), 230), 0);
    PLSatz z = LiesSatzAusDatei("PL_Satz1.dat", 1);
    // The record that was read is serialised again and compared as bytes, which covers the fields
    // that have no check of their own here.
    std::array<uint8_t, kPLSatzLaenge> b2{};
    Schreibe(z, b2);
    EXPECT_EQ(b, b2);
    // Param(n) hides where a parameter is stored: 25 comes from the array P, while 27 comes from
    // the separate field P27.
    EXPECT_EQ(z.Param(25), 17.5f);
    EXPECT_EQ(z.Param(27), 1.5f);
    // A record past the end reads as zeros.
    EXPECT_EQ(LiesSatzAusDatei("PL_Satz1.dat", 5).E.Trades, 0);
}

// The window's parameter file on each kind of damage: a line that cannot be read keeps its field
// and moves none of the 95 lines after it; the file is named once and kept aside as it was.
TEST_F(VudiDateien, ParameterFileNamesEachDamageAndReadsTheLinesAfterIt)
{
    PLParaDaten d;
    d.System = 2;
    d.WPNr = 12;
    d.LinienQuelle = 1;
    d.KursQuelle = 2;
    d.VonText = "010203";
    d.Beschreibung = std::string(1000, 'b');
    d.Raster[0] = {"1", "9", "1"};
    d.Stunden = {"9", "17"};
    d.Manuell = 1;
    d.LinienDatei = "AL_LINES.LIN";
    ASSERT_TRUE(SchreibParaDatei("PL_Para1.dat", d));
    const std::string gut = readFile("PL_Para1.dat");
    const auto mitZeile = [&](int nr, const std::string& zeile) {
        std::string t = gut;
        std::size_t a = 0;
        for (int i = 1; i < nr; ++i) a = t.find("\r\n", a) + 2;
        return t.replace(a, t.find("\r\n", a) - a, zeile);
    };
    PLParaDaten g;
    // Each case holds a name, the file content and the text expected in the message; nullptr
    // stands for the undamaged file, where no message is due. Line numbers in the messages count
    // from 1, as in mitZeile.
    vxtest::PruefeLeseschaeden(folder() + "PL_Para1.dat", {
        {"as written, with a description of a thousand characters", gut, nullptr},
        {"the system INF", mitZeile(1, "INF"), "Zeile 1: INF"},
        {"the security 1e40", mitZeile(2, "1e40=DAX"), "Zeile 2: 1e40=DAX ist zu groß"},
        {"the line source letters", mitZeile(3, "abc"), "Zeile 3: abc"},
        {"a control character in the description", mitZeile(62, "a\x02 b"), "Zeile 62: der Text enthält Steuerzeichen"},
        {"the check box -1e39", mitZeile(94, "-1e39"), "Zeile 94: -1e39"},
        {"cut inside the last line", gut.substr(0, gut.size() - 4), "gekürzt"},
        {"grown past its 95 lines", gut + std::string(100000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] {
        // Starts from defaults for each case: an unreadable line keeps the field's old value, so
        // without the reset a value from the previous case would remain.
        g = PLParaDaten{};
        LiesParaDatei("PL_Para1.dat", g);
    }, hinweise);
    // The security that cannot be read keeps the one in force; the lines after it are read.
    writeFile("PL_Para1.dat", mitZeile(2, "1e40=DAX"));
    PLParaDaten h;
    // 5 differs from the 12 in the good file and from a zero default, so finding it afterwards
    // proves that the old value was kept. The symbol after the equals sign is dropped together
    // with the unreadable number, hence mitSymbol stays false.
    h.WPNr = 5;
    ParaWertpapier wp;
    wp.nr = 5;
    ASSERT_TRUE(LiesParaDatei("PL_Para1.dat", h, &wp));
    EXPECT_EQ(h.WPNr, 5);
    EXPECT_EQ(wp.nr, 5);
    EXPECT_FALSE(wp.mitSymbol);
    EXPECT_EQ(h.System, 2);
    EXPECT_EQ(h.LinienQuelle, 1);
    EXPECT_EQ(h.Beschreibung, d.Beschreibung);
    EXPECT_EQ(h.Stunden, d.Stunden);
    EXPECT_EQ(h.Manuell, 1);
    EXPECT_EQ(h.LinienDatei, "AL_LINES.LIN");
}

TEST_F(VudiDateien, DayLineRecordIs28BytesAndCacheNamesUseShortNumbers)
{
    PLLinienSatz s;
    s.Tag = 38061;
    // Places 1 to 5 hold the lines and place 0 is stored as well: 4 bytes for the day plus 6
    // floats make 28. Werte[5] therefore sits at 4 + 5 * 4 = 24, the offset read below.
    s.Werte = {0, 4510.25f, 4490, 4471.5f, 4528.75f, 4547};
    std::array<uint8_t, kPLLinienLaenge> b{};
    Schreibe(s, b);
    int32_t tag = 0;
    float r2 = 0;
    std::memcpy(&tag, b.data(), 4);
    std::memcpy(&r2, b.data() + 24, 4);
    EXPECT_EQ(tag, 38061);
    EXPECT_EQ(r2, 4547.0f);
    EXPECT_EQ(LiesPLLinienSatz(b).Werte[3], 4471.5f);
    // A whole float appears in the name without decimals, and 0.5 keeps its leading zero. The line
    // files differ here: they write the same value as ".5".
    EXPECT_EQ(LinienCacheDatei(3, 1, 5), "PL_Lines_3_1_5.rel");
    EXPECT_EQ(LinienCacheDatei(3, 0.5f, 10), "PL_Lines_3_0.5_10.rel");
    EXPECT_EQ(ResultDatei(12), "PL_Result12.dat");
    EXPECT_EQ(SatzDatei(2, 7), "PL_Satz2_7.dat");
    EXPECT_EQ(ParaDatei(2), "PL_Para2.dat");
}

TEST_F(VudiDateien, LineReaderTakesEverySeparatorAndBothYearForms)
{
    // An empty field between two semicolons counts as 0 and does not shift the fields after it. A
    // two-digit year is given its century by the reader: 06 becomes 2006, 45 becomes 1945. An
    // unreadable date yields day 0, yet the numbers behind it are still read.
    struct Fall {
        const char* zeile;
        int32_t tag;
        std::array<float, 6> werte;
    } faelle[] = {
        {"05.01.2006,4100.5 4080 4050;4120;4150", Tag(2006, 1, 5), {0, 4100.5f, 4080, 4050, 4120, 4150}},
        {"05.01.2006;;4080;4050;4120;4150", Tag(2006, 1, 5), {0, 0, 4080, 4050, 4120, 4150}},
        {"5.1.06;1;2;3;4;5", Tag(2006, 1, 5), {0, 1, 2, 3, 4, 5}},
        {"5.1.45;1;2;3;4;5", Tag(1945, 1, 5), {0, 1, 2, 3, 4, 5}},
        {"14.03.05;4510.25;4490", Tag(2005, 3, 14), {0, 4510.25f, 4490, 0, 0, 0}},  // missing fields are 0
        {"keinDatum;1", 0, {0, 1, 0, 0, 0, 0}},
    };
    for (const auto& f : faelle) {
        PLLinienSatz s = LiesLinienZeile(f.zeile);
        EXPECT_EQ(s.Tag, f.tag) << f.zeile;
        EXPECT_EQ(s.Werte, f.werte) << f.zeile;
    }
    PLLinienSatz s;
    s.Tag = Tag(2006, 1, 2);
    s.Werte = {0, 0.5f, 4100, -0.25f, 4528.75f, 0};
    // The writer leaves out Werte[0] and the zero before a decimal point, also after a minus sign,
    // so -0.25 becomes "-.25".
    EXPECT_EQ(LinienZeile(s), "02.01.2006;.5;4100;-.25;4528.75;0");
}

TEST_F(VudiDateien, NewFileHoldsEveryWeekdayAndCommentsVanishOnSave)
{
    // Both end dates belong to the range, and weekends are left out: 01.01.2006 is a Sunday, so
    // the file starts on the 2nd, and the closing Monday is the 261st day.
    NeueLiniendatei("Userdata/Vudi/AL_LINES.LIN", Tag(2006, 1, 1), Tag(2007, 1, 1));
    bool ok = false;
    auto tage = LiesLiniendatei("Userdata/Vudi/AL_LINES.LIN", ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(tage.size(), 261u);  // 52 weeks of 2006 and Monday 01.01.2007
    EXPECT_EQ(tage.front().Tag, Tag(2006, 1, 2));
    EXPECT_EQ(tage.back().Tag, Tag(2007, 1, 1));
    EXPECT_EQ(readFile("Userdata/Vudi/AL_LINES.LIN").substr(0, 28), "02.01.2006;0;0;0;0;0\r\n03.01.");

    writeFile("Userdata/Vudi/K.LIN", "'Kommentar\r\n02.01.2006;1;2;3;4;5\r\n");
    tage = LiesLiniendatei("Userdata/Vudi/K.LIN", ok);
    ASSERT_EQ(tage.size(), 1u);
    SchreibLiniendatei("Userdata/Vudi/K.LIN", tage);
    EXPECT_EQ(readFile("Userdata/Vudi/K.LIN"), "02.01.2006;1;2;3;4;5\r\n");

    std::array<float, 6> l{0, 100, 0, 0, 0, 110};
    MittlereLinienFuellen(l);
    EXPECT_FLOAT_EQ(l[4], 107.5f);
    EXPECT_FLOAT_EQ(l[3], 105);
    EXPECT_FLOAT_EQ(l[2], 102.5f);
}

// A line file on each kind of damage, read by the editor and by the manual lines alike: a line
// that is no day is passed over and the file named once; lines for two centuries are read whole.
TEST_F(VudiDateien, LineFilesNameEachDamageAndPassTheBadLineOver)
{
    const std::string gut = "'Kommentar\r\n02.01.2006;1;2;3;4;5\r\n03.01.2006;.5;4100;-.25;4528.75;0\r\n";
    std::string viele;
    // The end date is exclusive, so the last day written is 30.12.2099, as checked at the end of
    // the test. Weekday 1 is Sunday and 7 is Saturday. The result is over 52,000 lines, about 3
    // million characters, which must still pass the size limit that the 9-million case exceeds.
    for (int32_t t = Tag(1900, 1, 1); t < Tag(2099, 12, 31); ++t)
        if (core::Weekday(t) != 1 && core::Weekday(t) != 7)
            viele += tix::DatumPunkt(t) + ";-4528.755;4528.755;4528.755;4528.755;4528.755\r\n";
    // Comment lines count towards the reported line number: the good text has three lines
    // including its comment, so an appended bad line is number 4.
    const std::vector<vxtest::Leseschaden> faelle = {
        {"two days and a comment", gut, nullptr},
        {"every weekday of two centuries", viele, nullptr},
        {"INF", gut + "04.01.2006;INF;1;1;1;1\r\n", "Zeile 4: INF"},
        {"1e40", gut + "04.01.2006;1;1e40;1;1;1\r\n", "Zeile 4: 1e40 ist zu groß"},
        {"letters", "04.01.2006;1;abc;1;1;1\r\n" + gut, "Zeile 1: abc"},
        {"a line without a date", gut + "keinDatum;1\r\n", "Zeile 4: keinDatum ist kein Datum"},
        {"cut inside a line", gut + "04.01.2006;1;", "gekürzt"},
        {"grown past its format", std::string(9000000, 'x') + "\r\n", "größer, als sie sein kann"},
    };
    bool ok = false;
    std::vector<PLLinienSatz> tage;
    vxtest::PruefeLeseschaeden(folder() + "Userdata/Vudi/D.LIN", faelle,
                               [&] { tage = LiesLiniendatei("Userdata/Vudi/D.LIN", ok); }, hinweise);
    vxtest::PruefeLeseschaeden(folder() + "Userdata/Vudi/D.LIN", faelle,
                               [&] { GetManuelleLinien("Userdata/Vudi/D.LIN", Tag(2006, 1, 2), Tag(2006, 1, 4)); }, hinweise);
    // The bad line is passed over, the others are taken; a long file arrives whole.
    writeFile("Userdata/Vudi/D.LIN", gut + "04.01.2006;INF;1;1;1;1\r\n05.01.2006;7;0;0;0;0\r\n");
    tix::ResetDateiMeldungen();
    tage = LiesLiniendatei("Userdata/Vudi/D.LIN", ok);
    ASSERT_EQ(tage.size(), 3u);
    EXPECT_EQ(tage[2].Tag, Tag(2006, 1, 5));
    EXPECT_EQ(tage[1].Werte[4], 4528.75f);
    // The range covers three days, but the unreadable 4th was passed over, so the table holds two
    // lines, the 3rd and the 5th.
    GetManuelleLinien("Userdata/Vudi/D.LIN", Tag(2006, 1, 3), Tag(2006, 1, 5));
    EXPECT_EQ(tix::PivotLinienAnzahl, 2);
    writeFile("Userdata/Vudi/D.LIN", viele);
    tage = LiesLiniendatei("Userdata/Vudi/D.LIN", ok);
    EXPECT_GT(tage.size(), 52000u);
    EXPECT_EQ(tage.back().Tag, Tag(2099, 12, 30));
    hinweise.clear();
}

TEST_F(VudiDateien, ManualLinesTakeExactlyTheRangeNewestFirst)
{
    writeFile("Userdata/Vudi/M.LIN",
              "02.01.2006;1;0;0;0;0\r\n03.01.2006;2;0;0;0;0\r\n04.01.2006;3;0;0;0;0\r\n05.01.2006;4;0;0;0;0\r\n");
    auto genommen = GetManuelleLinien("Userdata/Vudi/M.LIN", Tag(2006, 1, 3), Tag(2006, 1, 4));
    ASSERT_EQ(genommen.size(), 2u);
    ASSERT_EQ(tix::PivotLinienAnzahl, 2);
    // The table counts from 1: index 1 is the newest day of the range and PivotLinienAnzahl is
    // also the last valid index. Index 0 is not a day.
    EXPECT_EQ(tix::PivotLinien[1].Tag, Tag(2006, 1, 4));
    EXPECT_EQ(tix::PivotLinien[2].Werte[1], 2.0f);

    // A missing file empties the table and says so.
    QTimer schliessen;
    // A modal window would run its own event loop and block the test. The timer must therefore be
    // started before the call; it repeats every 5 ms and closes whichever modal window is active
    // at that moment.
    QObject::connect(&schliessen, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    schliessen.start(5);
    GetManuelleLinien("Userdata/Vudi/FEHLT.LIN", Tag(2006, 1, 3), Tag(2006, 1, 4));
    EXPECT_EQ(tix::PivotLinienAnzahl, 0);
    // One message in total also shows that the successful read above raised none.
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Die Datei Userdata/Vudi/FEHLT.LIN gibt es nicht !");
}

TEST_F(VudiDateien, CacheBuildWritesOneFilePerPairAndSkipsDaysBeforeTheFirst)
{
    const int32_t erster = Tag(2006, 1, 3);
    int aufrufe = 0;
    // Stands in for the real pivot calculation and follows the contract the builder relies on: a
    // placeholder at index 0, then days newest first, and a count without the placeholder. It
    // delivers one day before the first on purpose. The first value encodes its arguments, so kind
    // 2 with 10 days gives 2 * 100 + 10 = 210.
    PivotQuelle = [&](int16_t, int16_t tage, int16_t, int16_t art, int32_t letzter, int16_t, float, float) {
        ++aufrufe;
        tix::PivotLinien.assign(1, {});
        for (int32_t t = letzter; t >= erster - 1; --t) {
            PLLinienSatz s;
            s.Tag = t;
            s.Werte = {0, static_cast<float>(art * 100 + tage), 1, 2, 3, 4};
            tix::PivotLinien.push_back(s);
        }
        tix::PivotLinienAnzahl = static_cast<int32_t>(tix::PivotLinien.size()) - 1;
    };
    LinienAuftrag a;
    a.fenster = 3;
    a.ersterTag = erster;
    a.vonTag = erster;
    a.bisTag = erster + 2;
    a.artVon = 1, a.artBis = 2, a.artSchritt = 1;
    a.paraVon = 5, a.paraBis = 10, a.paraSchritt = 5;
    // Two kinds (1, 2) times two parameters (5, 10) give four pairs, hence four calls of the
    // source, four tables and, for each pair, a binary .rel file plus a text .LIN export.
    auto tabelle = BaueLinienCache(a);
    EXPECT_EQ(aufrufe, 4);
    for (const char* n : {"PL_Lines_3_1_5", "PL_Lines_3_1_10", "PL_Lines_3_2_5", "PL_Lines_3_2_10"}) {
        EXPECT_EQ(readFile(std::string(n) + ".rel").size(), 3u * 28u) << n;  // the day before is left out
        EXPECT_FALSE(readFile(std::string("Userdata/Vudi/") + n + ".LIN").empty()) << n;
    }
    EXPECT_EQ(tabelle.size(), 4u);
    PLLinienSatz t = LiesCacheTag("PL_Lines_3_2_10.rel", erster, erster + 1);
    EXPECT_EQ(t.Tag, erster + 1);
    EXPECT_EQ(t.Werte[1], 210.0f);
    // A day before the start or past the end of the cache comes back as a record with day 0, so
    // callers can test Tag to see whether the day was found.
    EXPECT_EQ(LiesCacheTag("PL_Lines_3_2_10.rel", erster, erster - 1).Tag, 0);
    EXPECT_EQ(LiesCacheTag("PL_Lines_3_2_10.rel", erster, erster + 9).Tag, 0);
    // The export holds the days oldest first and reads back into the same range newest first.
    auto zurueck = GetManuelleLinien("Userdata/Vudi/PL_Lines_3_2_10.LIN", erster, erster + 2);
    ASSERT_EQ(tix::PivotLinienAnzahl, 3);
    EXPECT_EQ(tix::PivotLinien[1].Tag, erster + 2);
    // The returned vector keeps the oldest day first, while the global table filled by the same
    // call starts with the newest.
    EXPECT_EQ(zurueck.front().Tag, erster);
}

TEST_F(VudiDateien, CacheBuildWithoutTheLineFolderLogsAndGoesOn)
{
    // Removes the target folder of the text export. The binary cache lies directly in the program
    // folder, so it can still be written, and the failed export shows up only as a log entry.
    std::filesystem::remove_all(folder() + "Userdata");
    PivotQuelle = [](int16_t, int16_t, int16_t, int16_t, int32_t letzter, int16_t, float, float) {
        tix::PivotLinien.assign(2, {});
        tix::PivotLinien[1].Tag = letzter;
        tix::PivotLinienAnzahl = 1;
    };
    LinienAuftrag a;
    // One day and default ranges give a single pair, so the cache file holds exactly one record of
    // 28 bytes; the defaults also produce the 1_0_0 in its name.
    a.ersterTag = a.vonTag = a.bisTag = Tag(2006, 1, 3);
    BaueLinienCache(a);
    EXPECT_EQ(readFile("PL_Lines_1_0_0.rel").size(), 28u);
    const auto log = logLines();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& z) { return z.find("F:BaueLinienCache") != std::string::npos; }));
}

// Drawdown is the lowest distance of the running profit from its high, kept as a negative number.
// The high starts at 0, so a loss on the first day already counts: -4 - 0 = -4.
TEST(VudiErgebnis, AccumulationKeepsHighAndDrawdown)
{
    PLErgebnis summe;
    PLErgebnis tag;
    tag.Gewinn = -4;
    tag.Trades = 2;
    summe = ErgebnisAddieren(tag, summe);
    EXPECT_EQ(summe.Hoechststand, 0);
    EXPECT_EQ(summe.MaxDrawdown, -4);
    tag.Gewinn = 10;
    summe = ErgebnisAddieren(tag, summe);
    EXPECT_EQ(summe.Gewinn, 6);
    EXPECT_EQ(summe.Hoechststand, 6);
    EXPECT_EQ(summe.MaxDrawdown, -4);
    // The total falls from 6 to -1 while the high stays at 6, so the distance is -7 and replaces
    // the earlier -4. Trades simply add up, 2 on each of three days.
    tag.Gewinn = -7;
    summe = ErgebnisAddieren(tag, summe);
    EXPECT_EQ(summe.MaxDrawdown, -7);
    EXPECT_EQ(summe.Trades, 6);
}

TEST(VudiRaster, ParameterFileListAndGridButtons)
{
    int wahl = -1;
    // The own names are the plain one plus the suffixes _1 to _50. Because the plain name takes
    // index 0, the index returned in wahl equals the suffix: 3 for PL_Para7_3.dat.
    auto l = ParaDateiListe(7, {"PL_Para3.dat", "PL_Para7_2.dat"}, "PL_Para7_3.dat", wahl);
    ASSERT_EQ(l.size(), 52u);  // 51 own names and the other window's file, once
    EXPECT_EQ(l[0], "PL_Para7.dat");
    EXPECT_EQ(l[1], "PL_Para7_1.dat");
    EXPECT_EQ(l[51], "PL_Para3.dat");
    EXPECT_EQ(wahl, 3);
    // A remembered name not in the list goes first and is chosen; an empty one keeps the first.
    l = ParaDateiListe(7, {}, "meine.dat", wahl);
    EXPECT_EQ(l[0], "meine.dat");
    EXPECT_EQ(wahl, 0);
    l = ParaDateiListe(7, {}, "", wahl);
    EXPECT_EQ(l[0], "PL_Para7.dat");
    EXPECT_EQ(SatzDateiListe(4).back(), "PL_Satz4_50.dat");

    PLParaDaten d;
    for (int k = 0; k < 27; ++k)
        d.Raster[static_cast<std::size_t>(k)] = {"x" + std::to_string(k), "9", "2"};
    // A grid row holds from, to and step as text. This button copies from into to and leaves the
    // step alone, so even "x5", which is no number, goes across.
    RasterVonGleichBis(d);
    EXPECT_EQ(d.Raster[5][1], "x5");  // copied unchecked
    EXPECT_EQ(d.Raster[5][2], "2");
    RasterReset(d);
    // After the reset from equals to in all 27 rows, so each parameter has a single value; rows 9
    // and 12 to 15, counted from 0, have their own starting values.
    for (int k = 0; k < 27; ++k) {
        const auto& r = d.Raster[static_cast<std::size_t>(k)];
        if (k >= 12 && k <= 15)
            EXPECT_EQ(r, (std::array<std::string, 3>{"3", "3", "1"})) << k;
        else if (k == 9)
            EXPECT_EQ(r, (std::array<std::string, 3>{"23", "23", "1"}));
        else
            EXPECT_EQ(r, (std::array<std::string, 3>{"1", "1", "1"})) << k;
    }
}

TEST_F(VudiDateien, LineEditorChoosesEditsSavesAndCreates)
{
    writeFile("Userdata/Vudi/A.LIN", "'Kommentar\r\n02.01.2006;1;2;3;4;5\r\n03.01.2006;6;7;8;9;10\r\n");
    LinienEditorLogik e;
    std::vector<std::string> fragen;
    bool antwort = false;
    e.Hinweis = [this](const std::string& t) { hinweise.push_back(t); };
    // antwort is captured by reference, so setting it later in the test changes how the next
    // questions are answered.
    e.Frage = [&](const std::string& t) {
        fragen.push_back(t);
        return antwort;
    };
    e.fill();
    ASSERT_EQ(e.Dateien, std::vector<std::string>{"A.LIN"});
    e.Waehle("A.LIN");
    ASSERT_EQ(e.Tage.size(), 2u);
    EXPECT_EQ(e.Aktuell, 0);
    // The edit boxes count from 0, while the values of a day count from 1: box 0 shows Werte[1]. A
    // non-negative number is shown with a leading space.
    EXPECT_EQ(e.Werte[0], " 1");
    // Edit the first day, copy it, insert into the second: both take the values.
    e.Werte[0] = ".5";
    e.Kopieren();
    e.TagWaehlen(1);
    EXPECT_FLOAT_EQ(e.Tage[0].Werte[1], 0.5f);
    // The buffer now holds .5, 2, 3, 4 and an empty text. Inserted over 6, 7, 8, 9, 10, it gives
    // .5, 2, 3, 4, 10, the second line of the file saved below.
    e.Puffer[4] = "";  // an empty buffer text leaves its box
    e.Einfuegen();
    EXPECT_FLOAT_EQ(e.Tage[1].Werte[1], 0.5f);
    EXPECT_FLOAT_EQ(e.Tage[1].Werte[5], 10);
    // Enter past the last day saves (comments gone) and reloads.
    e.NachS2();
    EXPECT_EQ(hinweise.back(), "Daten gesichert!");
    EXPECT_EQ(e.Geladen, "A.LIN");
    EXPECT_EQ(readFile("Userdata/Vudi/A.LIN"), "02.01.2006;.5;2;3;4;5\r\n03.01.2006;.5;2;3;4;10\r\n");
    // "NEU" over the loaded file asks; no keeps the file, yes writes empty days and loads them.
    e.Neu("A.LIN", "02.01.2006", "09.01.2006");
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Achtung!! Sie löschen dabei die bestehende Datei A.LIN\r\n Wollen Sie wirklich fortfahren?");
    EXPECT_EQ(e.Tage.size(), 2u);
    antwort = true;
    e.Neu("A.LIN", "02.01.2006", "09.01.2006");
    EXPECT_EQ(e.Tage.size(), 6u);  // Monday to Friday and the next Monday
    EXPECT_EQ(e.Liste()[0], "02.01.2006;0;0;0;0;0");
    // "Speichern als:" appends ".LIN"; "&L" deletes after the question.
    e.SpeichernAls("KOPIE");
    EXPECT_EQ(e.Geladen, "KOPIE.LIN");
    EXPECT_TRUE(std::filesystem::exists(folder() + "Userdata/Vudi/KOPIE.LIN"));
    // The answer is still yes from the step before, so the file is deleted, and the editor goes
    // back to the remaining file A.LIN.
    e.Loeschen("KOPIE.LIN");
    EXPECT_FALSE(std::filesystem::exists(folder() + "Userdata/Vudi/KOPIE.LIN"));
    EXPECT_EQ(e.Geladen, "A.LIN");
    // A missing file says so and loads nothing.
    EXPECT_FALSE(e.LiesFile("FEHLT.LIN"));
    EXPECT_EQ(hinweise.back(), "Die Datei FEHLT.LIN gibt es nicht !");
    // The failed read also gives up the file loaded before: A.LIN was open until then, and
    // afterwards nothing counts as open.
    EXPECT_FALSE(e.Geoeffnet());
}

}  // namespace
