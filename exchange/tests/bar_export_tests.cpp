/*
 * Runs the bar export on small ring files and compares the written text line by line. The fixture
 * puts three bars into interval 1 of a new security; a test then changes settings, bars or the
 * security's record, exports and reads the lines back with Zeilen. Tests that need their own
 * range, or want to see the changed end time or letters, call KursExport directly instead of going
 * through the Export helper. The export settings are globals, so the tests rely on the base
 * fixture to reset them. With the program header and no given name, four lines precede the data,
 * so the first bar stands at index 4.
 */
#include <string>
#include <vector>

#include "core/runtime/file_system.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/folder_reader.h"
#include "exchange/ascii_quote_file.h"
#include "exchange/bar_export.h"
#include "exchange/export_settings.h"
#include "exchange/progress_picture.h"
#include "exchange/tests/exchange_test_support.h"

using namespace exchangetest;

namespace {

// Ring geometry of the default fixture security: interval 1 has 60-minute bars 09:00-17:00 on
// Monday 26.02.2024 to Friday 01.03.2024 (slots 1..40), interval 3 one daily bar (10 slots).
class BarExportTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        wp = NeuesWertpapier("AAA");
        // With eight hourly bars a day, slots 1 and 2 end Monday 10:00 and 11:00, and slot 9 is
        // the first bar of Tuesday, ending 10:00. The other slots stay empty and must give no
        // line, so a full export has three data lines.
        SchreibeBar(wp, 1, 1, Bar(12.5f, 100, 13, 11, 12.25f, 12.75f, 12, 1, 2, 3, 4, 5));
        SchreibeBar(wp, 1, 2, Bar(13, 50, 13.5f, 12.5f, 0, 0, 12.5f));
        SchreibeBar(wp, 1, 9, Bar(14, 10, 14, 14));
    }

    // Exports interval iv of the whole week into "out.asc".
    int16_t Export(std::string buchstaben, int16_t iv = 1, int16_t neu = 0, const std::string& nameStatt = "",
                   int16_t anhaengen = 0, const std::string& datei = "out.asc")
    {
        // KursExport changes the end time and the letters in the caller's variables, so both are
        // local copies here. The result starts at 99, a value no test expects, so a call that
        // never sets it is noticed.
        double bis = Zeit(2024, 3, 2);
        int16_t ergebnis = 99;
        tix::KursExport(anhaengen, Zeit(2024, 2, 26), bis, wp, iv, buchstaben, datei, nullptr, "Test", nullptr,
                        ergebnis, neu, nameStatt);
        return ergebnis;
    }

    int16_t wp = 0;
};

TEST_F(BarExportTest, AllFieldsWithProgramHeaderLeaveOutRepeatedNameAndDate)
{
    std::string buchstaben = "*";
    double bis = Zeit(2024, 3, 2);
    int16_t ergebnis = 99;
    tix::KursExport(0, Zeit(2024, 2, 26), bis, wp, 1, buchstaben, "out.asc", nullptr, "Test", nullptr, ergebnis, 0, "");
    EXPECT_EQ(ergebnis, 0);
    // The star is replaced in the caller's variable by the full letter list, and that list also
    // goes into the first header line.
    EXPECT_EQ(buchstaben, "SDTCVMHLBA12345mhl");
    // An end at midnight is moved back one second, from 2 March 00:00:00 to 1 March 23:59:59.
    EXPECT_DOUBLE_EQ(bis, Zeit(2024, 3, 1, 23, 59, 59));
    // The second bar shares name and date with the first, so both fields are empty; the third has
    // a new date and leaves out only the name. The header lists 18 letters, but in this form a
    // data line ends after the field of letter 5: m, h and l add none.
    const std::vector<std::string> erwartet = {
        "QV-ZENT-EXPORTDATEI SDTCVMHLBA12345mhl",
        "MIN= 60 ",
        "'Test",
        "'@;;;;;",
        "AAA;260224;100000;12.5;100;12;13;11;12.25;12.75;1;2;3;4;5",
        ";;110000;13;50;12.5;13.5;12.5;0;0;0;0;0;0;0",
        ";270224;100000;14;10;0;14;14;0;0;0;0;0;0;0",
    };
    EXPECT_EQ(Zeilen("out.asc"), erwartet);
    // Zeilen returns the same list whether or not the file ends with CR LF, so the final line end
    // is checked separately.
    EXPECT_EQ(readFile("out.asc").substr(readFile("out.asc").size() - 2), "\r\n");
    EXPECT_TRUE(LogEnthaelt("Export sec: 0 0"));
}

TEST_F(BarExportTest, PerLetterLinesFollowTheLetters)
{
    struct Fall {
        std::string buchstaben, ersteZeile;
    };
    // For the first bar the letters m, h and l give -.5, .5 and 1.5: open 12 minus close 12.5,
    // high 13 minus close 12.5, and close 12.5 minus low 11. Unlike the star form, this form does
    // write them.
    const std::vector<Fall> faelle = {
        {"DTC", ";260224;100000;12.5"},        // begins with the separator
        {"TDC", "100000;260224;12.5"},         // T first: no separator before it
        {"SDTCC", "AAA;260224;100000;12.5"},   // a repeated letter gives one field, at its last place
        {"SDTOM", "AAA;260224;100000;12"},     // O is M
        {"SDTmhl", "AAA;260224;100000;-.5;.5;1.5"},
        {"SXDTC", "AAA;260224;100000;12.5"},   // unknown letters write nothing
        {"CSDT", ";12.5AAA;260224;100000"},    // S has no separator of its own
    };
    for (const auto& f : faelle) {
        ASSERT_EQ(Export(f.buchstaben), 0) << f.buchstaben;
        const auto z = Zeilen("out.asc");
        ASSERT_GE(z.size(), 5u) << f.buchstaben;
        EXPECT_EQ(z[0], "QV-ZENT-EXPORTDATEI " + f.buchstaben);
        EXPECT_EQ(z[4], f.ersteZeile) << f.buchstaben;
    }
}

TEST_F(BarExportTest, SecondLineOfPerLetterFormStartsWithEmptyName)
{
    ASSERT_EQ(Export("SDTC"), 0);
    const auto z = Zeilen("out.asc");
    ASSERT_EQ(z.size(), 7u);
    // S adds neither name nor separator, D only its separator, and T its separator and the time,
    // which makes two semicolons before 110000. In the next line the date is new, so one semicolon
    // is left.
    EXPECT_EQ(z[5], ";;110000;13");
    EXPECT_EQ(z[6], ";270224;100000;14");
}

TEST_F(BarExportTest, SeparatorDateAndTimeFormatsWithoutOptimisation)
{
    // The numbers are the codes of AscTrennzeichen, AscDatum and AscZeit: comma, four-digit year
    // first, time with colons. Without the optimisation the second line repeats name and date.
    tix::ExportTrennzeichen = 1;
    tix::ExportDatumsformat = 3;
    tix::ExportZeitformat = 1;
    tix::ExportKeineOptimierung = 1;
    ASSERT_EQ(Export("SDTC"), 0);
    const auto z = Zeilen("out.asc");
    ASSERT_EQ(z.size(), 7u);
    EXPECT_EQ(z[4], "AAA,20240226,10:00:00,12.5");
    EXPECT_EQ(z[5], "AAA,20240226,11:00:00,13");
}

TEST_F(BarExportTest, TagLineHasNoTagForMButDataLinesKeepItsField)
{
    tix::ExportHeaderart = 1;
    ASSERT_EQ(Export("SDTCVMHL"), 0);
    const auto z = Zeilen("out.asc");
    // This header is a single line, so three bars make four lines. Eight letters give seven tags,
    // because AscTag returns an empty text for M, while the open of 12 still stands between volume
    // and high.
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[0], "<STOCK>;<DATE>;<TIME>;<CLOSE>;<VOLUME>;<HIGH>;<LOW>");
    EXPECT_EQ(z[1], "AAA;260224;100000;12.5;100;12;13;11");
}

TEST_F(BarExportTest, NoHeaderGivesDataLinesOnly)
{
    tix::ExportHeaderart = 2;
    tix::ExportTrennzeichen = 3;
    ASSERT_EQ(Export("SDTC"), 0);
    const auto z = Zeilen("out.asc");
    ASSERT_EQ(z.size(), 3u);
    // The literal is split after the control byte because a hexadecimal escape takes in all hex
    // digits that follow; written in one piece, the digits of the date would become part of it.
    EXPECT_EQ(z[0], "AAA\x08" "260224\x08" "100000\x08" "12.5");
}

TEST_F(BarExportTest, HighAndLowAreRepairedAndCounted)
{
    // The high of 10 lies below the close of 12 and the low of 13 above it. Both are set to 12 in
    // the output, and the last number of the log line counts them as two repairs.
    SchreibeBar(wp, 1, 2, Bar(12, 1, 10, 13));
    ASSERT_EQ(Export("SDTCHL"), 0);
    const auto z = Zeilen("out.asc");
    ASSERT_GE(z.size(), 6u);
    EXPECT_EQ(z[5], ";;110000;12;12;12");
    EXPECT_TRUE(LogEnthaelt("Export sec: 0 2"));
}

TEST_F(BarExportTest, EmptyBarsWriteOnlyTheHeader)
{
    // These are the only slots the fixture filled, so the ring is now empty. The export still
    // succeeds and writes its four header lines.
    for (int32_t s : {1, 2, 9}) SchreibeBar(wp, 1, s, tix::KursSatz{});
    ASSERT_EQ(Export("*"), 0);
    EXPECT_EQ(Zeilen("out.asc").size(), 4u);
}

TEST_F(BarExportTest, WholeDateEndsBeforeThatMidnight)
{
    std::string b = "SDTC";
    double bis = Zeit(2024, 2, 27);
    int16_t ergebnis = 99;
    tix::KursExport(0, Zeit(2024, 2, 26), bis, wp, 1, b, "out.asc", nullptr, "", nullptr, ergebnis, 0, "");
    EXPECT_EQ(ergebnis, 0);
    // The end moves back to Monday 23:59:59, so the Tuesday bar in slot 9 falls out and two data
    // lines follow the header.
    EXPECT_DOUBLE_EQ(bis, Zeit(2024, 2, 26, 23, 59, 59));
    const auto z = Zeilen("out.asc");
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[5], ";;110000;13");
}

TEST_F(BarExportTest, BisInsideABarDropsThatBar)
{
    std::string b = "SDTC";
    double bis = Zeit(2024, 2, 26, 11, 30);
    int16_t ergebnis = 99;
    SchreibeBar(wp, 1, 3, Bar(15, 1, 15, 15));
    // The start of 9:30 lies inside the bar that ends at 10:00, and that bar is still written:
    // what counts is where a bar ends.
    tix::KursExport(0, Zeit(2024, 2, 26, 9, 30), bis, wp, 1, b, "out.asc", nullptr, "", nullptr, ergebnis, 0, "");
    // The bar ending 12:00 contains 11:30 but ends after it; it stays out.
    const auto z = Zeilen("out.asc");
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[4], "AAA;260224;100000;12.5");
    EXPECT_EQ(z[5], ";;110000;13");
}

TEST_F(BarExportTest, WrongTimesAndRangeBeforeTheRingWriteNoFile)
{
    std::string b = "*";
    int16_t ergebnis = 0;
    double bis = Zeit(2024, 2, 26);
    tix::KursExport(0, Zeit(2024, 2, 27), bis, wp, 1, b, "x.asc", nullptr, "", nullptr, ergebnis, 0, "");
    EXPECT_EQ(ergebnis, -2);
    EXPECT_TRUE(LogEnthaelt("Datenexport falsche Zeiten"));
    // Start and end are in order this time, so the first check passes. The range is over before
    // the ring's first day, 26 February, which gives a result of its own.
    bis = Zeit(2024, 2, 10);
    tix::KursExport(0, Zeit(2024, 2, 1), bis, wp, 1, b, "x.asc", nullptr, "", nullptr, ergebnis, 0, "");
    EXPECT_EQ(ergebnis, -3);
    EXPECT_FALSE(core::fs::Exists("x.asc"));
}

TEST_F(BarExportTest, RangeAcrossTheRingEndIsReadAcrossTheWrap)
{
    // Oldest bar in record 5: record 40 ends Friday 13:00, record 1 Friday 14:00.
    tix::IntervallTabelle[1][wp].Zeiger = 5;
    for (int32_t s : {1, 2, 9}) SchreibeBar(wp, 1, s, tix::KursSatz{});
    SchreibeBar(wp, 1, 40, Bar(21, 1, 21, 21));
    SchreibeBar(wp, 1, 1, Bar(22, 1, 22, 22));
    // Record 5 is now the oldest bar, Monday 10:00. It lies outside the range, so its 23 would
    // show up in the output if the reading started at the wrong place.
    SchreibeBar(wp, 1, 5, Bar(23, 1, 23, 23));
    std::string b = "SDTC";
    double bis = Zeit(2024, 3, 1, 14, 0, 30);
    int16_t ergebnis = 99;
    tix::KursExport(0, Zeit(2024, 3, 1, 12, 30), bis, wp, 1, b, "out.asc", nullptr, "", nullptr, ergebnis, 0, "");
    EXPECT_EQ(ergebnis, 0);
    const auto z = Zeilen("out.asc");
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[4], "AAA;010324;130000;21");
    EXPECT_EQ(z[5], ";;140000;22");
}

TEST_F(BarExportTest, RebuildGroupsConsecutiveSlotsAndDropsEmptyGroups)
{
    for (int32_t s : {1, 2, 9}) SchreibeBar(wp, 1, s, tix::KursSatz{});
    // Slots 1+2 stay empty; 3+4 make the first bar; 5 alone is an unfinished group at the end.
    SchreibeBar(wp, 1, 3, Bar(10, 5, 11, 9, 1, 2, 9.5f, 7));
    // The new bar takes its open of 9.5 from slot 3, the highest high of 12 and the lowest low of
    // 9 from both, and close, bid, ask and the first extra field from slot 4, whose end of 13:00
    // is also its time.
    SchreibeBar(wp, 1, 4, Bar(10.5f, 7, 12, 9.5f, 3, 4, 10, 8));
    // Slot 39 ends Friday 16:00, exactly at the end of the range. It opens a group whose second
    // slot lies beyond it, so its 30 must not appear.
    SchreibeBar(wp, 1, 39, Bar(30, 1, 30, 30));
    std::string b = "*";
    double bis = Zeit(2024, 3, 1, 16, 0);
    int16_t ergebnis = 99;
    tix::KursExport(0, Zeit(2024, 2, 26), bis, wp, 1, b, "out.asc", nullptr, "", nullptr, ergebnis, 120, "");
    EXPECT_EQ(ergebnis, 0);
    const std::vector<std::string> erwartet = {
        "QV-ZENT-EXPORTDATEI SDTCVMHLBA12345mhl",
        "MIN= 120 ",
        "'neu erzeugt aus  60 ",
        "'@;;;;;",
        // Exchange code 0: the volume field carries the new bar length. The name is written
        // although the group before it was dropped.
        "AAA;260224;130000;10.5;120;9.5;12;9;3;4;8;0;0;0;0",
    };
    EXPECT_EQ(Zeilen("out.asc"), erwartet);
}

TEST_F(BarExportTest, RebuildPerLetterRemovesOneLeadingSeparatorAndSumsVolumeOnExchangesOneAndThree)
{
    tix::WPTabelle[wp].Boersenplatz = 3;
    ASSERT_EQ(Export("DTCV", 1, 120), 0);
    const auto z = Zeilen("out.asc");
    ASSERT_EQ(z.size(), 6u);
    // Slots 1 and 2 sum to a volume of 100 + 50 = 150. The second group takes its time of 11:00
    // from the empty slot 10, but close and volume from slot 9.
    EXPECT_EQ(z[4], "260224;110000;13;150");
    EXPECT_EQ(z[5], "270224;110000;14;10");
}

TEST_F(BarExportTest, DailyRebuildOfFineBarsClosesAGroupOneSlotShortAtABlockEnd)
{
    vxtest::Geometrie g;
    // The day starts at 6:00 and has 1010 one-minute bars, so two days fill 2020 slots. Slot 1000
    // ends 1000 minutes after 6:00, at 22:40; slot 2000 is the 990th of the second day and ends at
    // 22:30.
    g.startMinuten = 360;
    g.dauerMinuten = 1010;
    g.minuten[1] = 1;
    g.tage[1] = 2;
    const int16_t fein = NeuesWertpapier("FEIN", g);
    tix::WPTabelle[fein].Boersenplatz = 1;
    std::string bytes;
    // The prices of a bar equal its slot number and its volume is 1, so the output shows which
    // slots went into a group: low 1001, close 2000 and volume 1000 mean slots 1001 to 2000.
    for (int32_t s = 1; s <= 2020; ++s) {
        std::array<uint8_t, tix::kKursSatzBytes> b{};
        tix::PackKursSatz(Bar(static_cast<float>(s), 1, static_cast<float>(s), static_cast<float>(s)), b);
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
    core::fs::ReplaceFile(tix::KursDateiName(fein, 1), bytes);
    std::string b = "SDTCVHL";
    double bis = Zeit(2024, 2, 28);
    int16_t ergebnis = 99;
    tix::KursExport(0, Zeit(2024, 2, 26), bis, fein, 1, b, "out.asc", nullptr, "", nullptr, ergebnis, 1001, "");
    EXPECT_EQ(ergebnis, 0);
    const auto z = Zeilen("out.asc");
    // Groups of 1001 slots end early at slots 1000 and 2000; slots 2001..2020 stay unwritten.
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[1], "MIN= 1001 ");
    EXPECT_EQ(z[4], "FEIN;260224;224000;1000;1000;1000;1");
    EXPECT_EQ(z[5], ";270224;223000;2000;1000;2000;1001");
}

TEST_F(BarExportTest, AppendingAddsASecondBlockAndNameStattReplacesTheTickerLine)
{
    ASSERT_EQ(Export("SDTC"), 0);
    ASSERT_EQ(Export("SDTC", 3, 0, "NEU  ", 1), 0);
    const auto z = Zeilen("out.asc");
    // The first block has four header lines and three bars. The second has only three header
    // lines: the daily ring is empty, and a given name leaves out the ticker line.
    ASSERT_EQ(z.size(), 7u + 3u + 0u);
    EXPECT_EQ(z[7], "QV-ZENT-EXPORTDATEI SDTC");
    EXPECT_EQ(z[8], "MIN=DAILY");
    EXPECT_EQ(z[9], "'Test");
}

TEST_F(BarExportTest, DailyBlockCarriesTheGivenName)
{
    SchreibeBar(wp, 3, 2, Bar(50, 1, 51, 49));
    ASSERT_EQ(Export("SDTC", 3, 0, "NEU  "), 0);
    const auto z = Zeilen("out.asc");
    ASSERT_EQ(z.size(), 4u);
    EXPECT_EQ(z[1], "MIN=DAILY");
    // Slot 2 of the daily ring is Tuesday, and its bar carries the day's end of 17:00. The given
    // name loses its trailing blanks.
    EXPECT_EQ(z[3], "NEU;270224;170000;50");
}

TEST_F(BarExportTest, FeedTickersGoIntoTheTickerLine)
{
    tix::WPSatz& s = tix::WPTabelle[wp];
    s.BisTicker = "BIS1   ";
    s.TenforeTicker = "TF";
    s.SatQuoteTicker = "SQ";
    s.LorbaneTicker = "LOR ";
    s.BisTransTicker = "BT";
    ASSERT_EQ(Export("SDTC"), 0);
    // The six places of the ticker line are fixed: the fourth is not filled here and stays empty
    // between its separators. Trailing blanks of a ticker are cut.
    EXPECT_EQ(Zeilen("out.asc")[3], "'@BIS1;TF;SQ;;LOR;BT");
}

// A new security's master record starts with every text field NUL: read back from stamm33.dat,
// its unused ticker fields are empty texts, and no NUL or other control byte reaches the file.
TEST_F(BarExportTest, UnassignedTickerFieldsOfTheMasterRecordWriteNoControlBytes)
{
    tix::WPSatz& s = tix::WPTabelle[wp];
    s.BisTicker = "A:TESTX";
    s.TenforeTicker = std::string(8, '\0');
    s.SatQuoteTicker = std::string(21, '\0');
    s.LorbaneTicker = std::string(14, '\0');
    s.BisTransTicker = "B:TESTX" + std::string(13, '\0');
    tix::schreib_ordner(wp);
    // Shows that the stored record really contains NUL bytes; without them the check of the
    // exported text would prove nothing.
    ASSERT_NE(readFile("AAA/stamm33.dat").find(std::string(8, '\0')), std::string::npos);
    tix::LiesOrdner(wp);
    ASSERT_EQ(Export("SDTC"), 0);
    const std::string text = readFile("out.asc");
    for (const char c : text)
        EXPECT_TRUE(static_cast<unsigned char>(c) >= 32 || c == '\r' || c == '\n') << "byte " << int(c);
    // The empty code of the vendor field is padded with zeros, as a blank one always was.
    EXPECT_EQ(Zeilen("out.asc")[3], "'@A:TESTX;00000000;;;;B:TESTX");
}

TEST_F(BarExportTest, AFileThatCannotBeWrittenIsNotReportedAsDone)
{
    const int16_t ergebnis = Export("*", 1, 0, "", 0, "fehlt/out.asc");
    EXPECT_EQ(ergebnis, -1);
    EXPECT_NE(tix::ExportFehlercode, 0);
    EXPECT_FALSE(core::fs::Exists("fehlt/out.asc"));
}

// Records the drawing calls instead of painting: the end value of a bar goes into one of two lists
// by colour, blue for slots read and black for bars written.
class Aufzeichnung : public tix::Fortschrittsbild {
public:
    void Leeren() override { ++leeren; }
    void Skala(double l, double r) override { links = l, rechts = r; }
    void Balken(double, double bis, Farbe f) override { (f == Farbe::Blau ? blau : schwarz).push_back(bis); }
    int leeren = 0;
    double links = 0, rechts = 0;
    std::vector<double> blau, schwarz;
};

TEST_F(BarExportTest, ProgressIsDrawnEveryTenSlotsReadAndEveryFiftyWritten)
{
    Aufzeichnung bild;
    std::string b = "*";
    double bis = Zeit(2024, 3, 2);
    int16_t ergebnis = 99;
    tix::KursExport(0, Zeit(2024, 2, 26), bis, wp, 1, b, "out.asc", &bild, "", nullptr, ergebnis, 0, "");
    EXPECT_EQ(bild.links, 1);
    EXPECT_EQ(bild.rechts, 40);
    EXPECT_EQ(bild.blau, (std::vector<double>{10, 20, 30, 40}));
    // Only three bars are written, fewer than the fifty that one black step takes.
    EXPECT_TRUE(bild.schwarz.empty());
    EXPECT_GE(bild.leeren, 2);
}

TEST_F(BarExportTest, GetMinutenExportFindsTheSecurityByNameAndMinutesInAnyCase)
{
    // A return of 0 means that nothing was exported. Here no interval has 15-minute bars; in the
    // next call AA is only the beginning of a name, and the whole name must match.
    EXPECT_EQ(tix::GetMinutenExport(1, "AAA", "260224", "020324", 15, "dde.asc", ""), 0);
    EXPECT_EQ(tix::GetMinutenExport(1, "AA", "260224", "020324", 60, "dde.asc", ""), 0);
    EXPECT_FALSE(core::fs::Exists("dde.asc"));
    EXPECT_EQ(tix::GetMinutenExport(1, "aaa", "260224", "020324", 60, "dde.asc", "XYZ"), wp);
    const auto z = Zeilen("dde.asc");
    // The given name leaves out the ticker line, so three header lines and three bars follow one
    // another.
    ASSERT_EQ(z.size(), 6u);
    EXPECT_EQ(z[1], "MIN= 60 ");
    EXPECT_EQ(z[2], "'");
    EXPECT_EQ(z[3], "XYZ;260224;100000;12.5;100;12;13;11;12.25;12.75;1;2;3;4;5");
}

}  // namespace
