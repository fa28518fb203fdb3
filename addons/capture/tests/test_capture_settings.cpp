/*
 * Checks the capture settings and the printer font against real files in a test folder. The round
 * trips fill the globals, save them, compare the bytes written, empty the globals and load again,
 * so that what is found afterwards must come from the file. The damage tests feed a table of
 * broken files through a reload function and collect the notices raised on the way. The tests
 * share global tables, which the fixture resets only for the capture settings; the others are set
 * and cleared by the tests that use them.
 */
#include <gtest/gtest.h>

#include "addons/capture/capture_settings.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

namespace {

using namespace tix;

// The job table and the record are program-wide globals, so without this reset one test would see
// the values another left behind. The base class is set up first.
class CaptureTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        CaptureTabelle = {};
        CapturePara = {};
    }
};

TEST_F(CaptureTest, IniLinesByteForByteAndReadBack)
{
    NamenFestlegen();
    // Entry 2 is C1, and 3 combines the original (1) with the header strip (2).
    CaptureTabelle[2].Varianten = 3;
    // A quote inside a header is written as it stands and removed with the enclosing quotes on
    // reading.
    CaptureTabelle[5].Header = "Tages\"chart";
    // The semicolon is also the separator, so this header is split into two parts when the line is
    // read.
    CaptureTabelle[6].Header = "a;b";
    CaptureTabelle[7].Breite = -4;
    SaveCaptureData();
    const std::string ini = readFile("QvCapture.ini");
    // The 24 characters cover the whole first line of 19, line end included, and the name that
    // opens the second. Numbers that are not negative carry a leading blank.
    EXPECT_EQ(ini.substr(0, 24), "\"AW1\";\"\"; 0; 0; 0\r\n\"AW2\"");
    EXPECT_NE(ini.find("\r\n\"C1\";\"\"; 0; 0; 3\r\n"), std::string::npos);
    // The minus sign takes the place of that blank. Entry 7 is named C6, since the C names start
    // at entry 2.
    EXPECT_NE(ini.find("\r\n\"C6\";\"\";-4; 0; 0\r\n"), std::string::npos);
    // All 41 entries are written, including the four that have no name.
    EXPECT_EQ(std::count(ini.begin(), ini.end(), '\n'), 41);
    CaptureTabelle = {};
    LoadCaptureData();
    EXPECT_EQ(CaptureTabelle[31].Basisname, "C30");
    EXPECT_EQ(CaptureTabelle[36].Basisname, "WS5");
    // NamenFestlegen gives no name beyond entry 36, so this one is still empty from SetUp.
    EXPECT_EQ(CaptureTabelle[37].Basisname, "");
    EXPECT_EQ(CaptureTabelle[2].Varianten, 3);
    EXPECT_EQ(CaptureTabelle[7].Breite, -4);
    EXPECT_EQ(CaptureTabelle[5].Header, "Tageschart");  // the quote is lost
    EXPECT_EQ(CaptureTabelle[6].Header, "a");            // the rest shifts on
    // The part after the semicolon lands where the width is expected; it is no number, so the
    // width in force, 0 after the reset, stays.
    EXPECT_EQ(CaptureTabelle[6].Breite, 0);
}

TEST_F(CaptureTest, ParameterRecordOfSixtyEightBytes)
{
    CaptureParaSatz p;
    p.EchterFenstertext = 1;
    p.HeaderPrefix = "KOPF";
    p.Rahmenbreite = 4;
    p.Leistenhoehe = 28;
    p.Zeichensatz = "Arial";
    p.Schriftgroesse = 9.75f;
    p.Fett = -1;
    p.Hintergrund = 0x00FFFF;
    p.Textfarbe = 0xFF0000;
    p.ObenWeg = 28;
    p.UntenWeg = p.LinksWeg = p.RechtsWeg = 4;
    p.AusschnittPrefix = "K";
    p.JpegQualitaet = 85;
    std::array<uint8_t, kCaptureParaBytes> b{};
    PackCaptureParaSatz(p, b);
    // The prefix starts at byte 6, after three 16-bit values.
    EXPECT_EQ(std::string(b.begin() + 6, b.begin() + 9), "KOP");  // cut to 3
    // The 16-bit fields start at odd offsets from here on because the three-byte prefix is
    // followed by no padding. The low byte comes first, so small values show up in the byte
    // checked.
    EXPECT_EQ(b[9], 4);
    EXPECT_EQ(b[11], 28);
    // Text shorter than its field is filled with blanks up to the full 20 characters.
    EXPECT_EQ(std::string(b.begin() + 13, b.begin() + 33), "Arial               ");
    // Fett is -1, which sets both of its bytes to 0xFF. They follow the four bytes of the font
    // size at 33 to 36.
    EXPECT_EQ(b[37], 0xFF);
    EXPECT_EQ(b[38], 0xFF);
    EXPECT_EQ(b[47], 28);
    EXPECT_EQ(std::string(b.begin() + 63, b.begin() + 66), "K  ");
    EXPECT_EQ(b[66], 85);
    CapturePara = p;
    SaveCaptureData();
    EXPECT_EQ(readFile("QvCapture.in2").size(), kCaptureParaBytes);
    CapturePara = {};
    LoadCaptureData();
    EXPECT_EQ(CapturePara.JpegQualitaet, 85);
    EXPECT_FLOAT_EQ(CapturePara.Schriftgroesse, 9.75f);
    EXPECT_EQ(CapturePara.ObenWeg, 28);
    // The stored prefix is the cut one, so the fourth letter does not come back.
    EXPECT_EQ(CapturePara.HeaderPrefix, "KOP");
}

// The job table on each kind of damage: a width no field can hold keeps the one in force and
// the file is named once; 41 jobs of the longest names are read whole without a word.
TEST_F(CaptureTest, DamagedIniNamedOnceAndValuesKept)
{
    std::string breit;
    // Each line is 2034 bytes long, 83394 for all 41, which stays below the reader's limit of 41 *
    // 2096 = 85936. The widths and heights are the two ends of the 32-bit range.
    for (int i = 0; i < kCaptureJobs; ++i)
        breit += "\"" + std::string(1000, 'n') + "\";\"" + std::string(1000, 'h') + "\";-2147483648; 2147483647; 7\r\n";
    std::vector<std::string> hinweise;
    // The hook refers to the local vector, so it has to be taken out again before the test ends.
    SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const auto lies = [] {
        NamenFestlegen();
        // A width other than 0 tells a value that was kept apart from one that was read as
        // missing.
        CaptureTabelle[1].Breite = 640;
        LoadCaptureData();
    };
    // The last member of each row is text expected in the notice; nullptr marks a file that must
    // load without one. The 200000 characters of the last row exceed the limit of 85936 bytes.
    vxtest::PruefeLeseschaeden(folder() + kCaptureIni, {
        {"as written", "\"AW1\";\"\"; 0; 0; 0\r\n\"AW2\";\"Kopf\"; 800; 600; 3\r\n", nullptr},
        {"41 jobs of the longest names", breit, nullptr},
        {"INF as a width", "\"AW1\";\"\"; 0; 0; 0\r\n\"AW2\";\"\";INF; 0; 0\r\n", "Zeile 2: INF"},
        {"a height past its field", "\"AW1\";\"\"; 0; 1e40; 0\r\n", "Zeile 1: 1e40 ist zu groß"},
        {"letters as variants", "\"AW1\";\"\"; 0; 0;abc\r\n", "Zeile 1: abc"},
        {"a control character", "\"A\x01W1\";\"\"; 0; 0; 0\r\n", "Steuerzeichen"},
        {"cut inside a line", "\"AW1\";\"\"; 0; 0; 0\r\n\"AW", "gekürzt"},
        {"grown past its 41 lines", std::string(200000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    // One file mixes three cases: a good line, a line with a single bad number, and a line refused
    // as a whole.
    writeFile(kCaptureIni, "\"AW1\";\"\"; 0; 0; 0\r\n\"AW2\";\"Kopf\";NaN; 480; 3\r\n\"C\x01\";\"\"; 1; 1; 1\r\n");
    ResetDateiMeldungen();
    lies();
    EXPECT_EQ(CaptureTabelle[1].Breite, 640);  // the width in force
    EXPECT_EQ(CaptureTabelle[1].Hoehe, 480);   // the values after it are taken
    EXPECT_EQ(CaptureTabelle[1].Header, "Kopf");
    EXPECT_EQ(CaptureTabelle[2].Basisname, "C1");  // the line with a control character keeps the job
    writeFile(kCaptureIni, breit);
    lies();
    EXPECT_EQ(CaptureTabelle[40].Header, std::string(1000, 'h'));
    // The last entry proves that reading went through to the end of the file and that the lowest
    // 32-bit value fits.
    EXPECT_EQ(CaptureTabelle[40].Breite, -2147483648);
    SetHinweisHook({});
}

TEST_F(CaptureTest, MissingFilesAndSelectionBits)
{
    // A value other than the default shows that the record was left alone and not reset.
    CapturePara.JpegQualitaet = 7;
    LoadCaptureData();
    EXPECT_EQ(CaptureTabelle[0].Basisname, "");
    EXPECT_EQ(CapturePara.JpegQualitaet, 7);  // no QvCapture.in2: the record stays
    const double a = CaptureAuswahlAus({0, 2, 36});
    // 2^36 is 68719476736; the highest entry lies beyond 32 bits, and the sum must still be exact.
    EXPECT_DOUBLE_EQ(a, 1 + 4 + 68719476736.0);
    EXPECT_EQ(CaptureAuswahlEintraege(a), (std::vector<int>{0, 2, 36}));
    EXPECT_EQ(CaptureAuswahlEintraege(68719476736.0), std::vector<int>{36});
}

}  // namespace

#include "addons/capture/printer_font.h"
#include "charts/chart_record.h"
#include "core/program_globals.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"

namespace {

TEST_F(CaptureTest, PrinterIniRoundTripAndChartTitle)
{
    // The printer file is looked up under Basispfad, unlike the capture files, which are opened by
    // their bare names.
    tix::Basispfad = folder();
    tix::DruckFontName = "Courier New";
    tix::DruckFontGroesse = 10;
    tix::DruckFontKursiv = 0;
    tix::DruckFontFett = -1;
    tix::PrinterSaveFont();
    EXPECT_EQ(readFile("printer.ini"), "Courier New\r\n 10\r\n 0\r\n-1\r\n");
    tix::DruckFontName.clear();
    tix::DruckFontGroesse = tix::DruckFontFett = 0;
    tix::PrinterLoadFont();
    EXPECT_EQ(tix::DruckFontName, "Courier New");
    EXPECT_EQ(tix::DruckFontGroesse, 10);
    EXPECT_EQ(tix::DruckFontFett, -1);

    // Size 2 makes index 1 valid in the security and interval tables, which DruckTitel checks
    // before reading.
    tix::DimensioniereWPTabellen(2);
    tix::DimensioniereKurstabellen(2);
    tix::WPTabelle[1].Bezeichnung = "MUSTER AG";
    tix::IntervallTabelle[1][1].IntervallMinuten = 5;
    tix::ChartFenster[3].WP = 1;
    tix::ChartFenster[3].Intervall = 1;
    EXPECT_EQ(tix::DruckTitel(3), "3:MUSTER AG            5-Min. ");
    // The fixture does not reset the chart windows, so the test puts this one back itself.
    tix::ChartFenster[3] = tix::ChartSatz{};
}

// The printer's font file on each kind of damage: named once and kept aside; the longest name
// is read whole, to the last number.
TEST_F(CaptureTest, DamagedPrinterIniNamedOnceAndTheLongestNameReadWhole)
{
    tix::Basispfad = folder();
    // The text is 1015 bytes long, within the reader's limit of 1026 + 96 = 1122, while the row
    // with 5000 characters goes past it.
    const std::string lang = std::string(1000, 'C') + "\r\n 10\r\n 0\r\n-1\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const auto lies = [] {
        // Cleared before each load, so that a -1 found afterwards was read from the last line of
        // the file.
        tix::DruckFontFett = 0;
        tix::PrinterLoadFont();
    };
    vxtest::PruefeLeseschaeden(folder() + "printer.ini", {
        {"as written", "Courier New\r\n 10\r\n 0\r\n-1\r\n", nullptr},
        {"the longest name", lang, nullptr},
        {"INF as the size", "Courier New\r\nINF\r\n 0\r\n-1\r\n", "Zeile 2: INF"},
        {"a size past its field", "Courier New\r\n 1e40\r\n 0\r\n-1\r\n", "Zeile 2: 1e40 ist zu groß"},
        {"letters as bold", "Courier New\r\n 10\r\n 0\r\nabc\r\n", "Zeile 4: abc"},
        {"a name with a control character", "Cour\x01ier\r\n 10\r\n 0\r\n-1\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", "Courier New\r\n 10\r\n 0\r\n-1", "gekürzt"},
        {"grown past its four lines", std::string(5000, 'x') + "\r\n", "größer, als sie sein kann"},
        {"a decimal comma in the italic line", "Courier New\r\n 10\r\n 1,5\r\n-1\r\n", "Zeile 3: 1,5 ist keine Zahl"},
    }, lies, hinweise);
    writeFile("printer.ini", lang);
    lies();
    EXPECT_EQ(tix::DruckFontName, std::string(1000, 'C'));
    EXPECT_EQ(tix::DruckFontFett, -1);
    tix::SetHinweisHook({});
}

}  // namespace
