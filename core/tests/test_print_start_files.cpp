/*
 * Checks the files read at the start for printing: drucker.ini with margins and chart grid, the
 * fax texts, and the chart set names. The readers put their results into globals of tix, so each
 * test first sets known values there, writes a file, calls the reader and compares what was
 * replaced and what was kept. The fixture resets these globals before and after each test. Log
 * lines and hints are checked as well, since some refused or corrected input shows only there.
 */
#include "core/print_start_files.h"
#include "core/boxes.h"
#include "core/protocol_log.h"
#include "core/startup_tables.h"
#include "core/runtime/clock.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <array>
#include <string>
#include <vector>

namespace {

class PrintStartFilesTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetPrintStartFiles();
        // Four values that differ from the defaults and the corrections in the tables below, so a
        // margin that was kept can be told from one that was set.
        tix::DruckRand = {0.1f, 0.13f, 0.15f, 0.07f};
    }
    void TearDown() override
    {
        tix::ResetPrintStartFiles();
        tix::ResetStartupTables();
        ProgramFolderTest::TearDown();
    }
    bool logHas(const std::string& text) const
    {
        // The first nine characters of a log line stand before the message and are skipped. The
        // length is tested first because substr throws when the start lies past the end.
        for (const auto& l : logLines())
            if (l.size() > 9 && l.substr(9) == text) return true;
        return false;
    }
};

TEST_F(PrintStartFilesTest, DruckerIniRules)
{
    struct Fall {
        const char* inhalt;
        std::array<float, 4> raender;
        bool korrigiert;
        std::array<int16_t, 2> raster;
    };
    const std::vector<Fall> faelle = {
        {"0.1\r\n0.9\r\n0.1\r\n0.9\r\n", {0.1f, 0.1f, 0.1f, 0.1f}, false, {1, 1}},
        {"0\r\n1\r\n0\r\n1\r\n", {0.1f, 0.1f, 0.1f, 0.1f}, false, {1, 1}},
        {"0.6\r\n0.5\r\n0.1\r\n0.9\r\n", {0.1f, 0.2f, 0.3f, 0.4f}, true, {1, 1}},
        {"0.1\r\n0.9\r\n0.5\r\n0.4\r\n", {0.1f, 0.2f, 0.3f, 0.4f}, true, {1, 1}},
        {" .2 \r\n .7\r\n.05\r\n.95\r\n 2\r\n 3\r\n", {0.2f, 0.3f, 0.05f, 0.05f}, false, {2, 3}},
    };
    for (const auto& f : faelle) {
        // The log is emptied for each row; otherwise the correction logged by one row would be
        // found again in the next.
        tix::ResetProtokoll();
        tix::ProtokollAn = 1;
        // No row expects 4 by 4, so a grid that the reader leaves alone is noticed.
        tix::DruckRaster = {4, 4};
        writeFile("drucker.ini", f.inhalt);
        tix::HolDrucker();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(tix::DruckRand[i], f.raender[i], 1e-6) << f.inhalt << i;
        EXPECT_EQ(logHas("Unsinnige Druckeinstellungen korrigiert"), f.korrigiert) << f.inhalt;
        EXPECT_EQ(tix::DruckRaster, f.raster) << f.inhalt;
    }
}

TEST_F(PrintStartFilesTest, NoDruckerIniZeroesMarginsKeepsGrid)
{
    tix::DruckRaster = {2, 5};
    tix::HolDrucker();
    // A missing file is not the same as missing lines: the margins become 0, while the grid is
    // left as it was and does not fall to 1 by 1.
    EXPECT_EQ(tix::DruckRand, (std::array<float, 4>{0, 0, 0, 0}));
    EXPECT_EQ(tix::DruckRaster, (std::array<int16_t, 2>{2, 5}));
}

TEST_F(PrintStartFilesTest, FaxTexteFromShortFileKeepRest)
{
    for (auto& t : tix::FaxTexte) t = "alt";
    // The literal is split because the hex escape would otherwise take the following e as a
    // further digit. The single byte DF has to arrive as ß in UTF-8, the comma does not end the
    // text, and a bare line feed ends a line as well.
    writeFile("FaxText.TXT", "Firma, Stra\xDF" "e\r\nZeile 2\nZeile 3\r\n");
    tix::HolFaxTexte();
    EXPECT_EQ(tix::FaxTexte[0], "Firma, Straße");
    EXPECT_EQ(tix::FaxTexte[1], "Zeile 2");
    EXPECT_EQ(tix::FaxTexte[2], "Zeile 3");
    for (int i = 3; i < 9; ++i) EXPECT_EQ(tix::FaxTexte[i], "alt");
}

// The print area and the fax texts on each kind of damage: a value that cannot be read keeps the
// one in force and the file is named once and kept aside; each line at its longest is read whole,
// a file grown past its lines is not read.
TEST_F(PrintStartFilesTest, ThePrintFilesNameTheirDamageAndAreBoundByTheirLines)
{
    std::vector<std::string> hinweise;
    // The hook holds a reference to the local list, so it must be taken out again before the test
    // returns.
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const std::string blanks(58, ' ');
    // Each value stands behind 58 blanks or more, which the reader must skip without taking the
    // file for one that has grown too large.
    const std::string lang = blanks + "0.2\r\n" + blanks + "0.7\r\n" + blanks + "0.1\r\n" + blanks + "0.8\r\n" + blanks +
                             " 2\r\n" + blanks + " 3\r\n";
    // The third field is the text expected about the damage; nullptr marks content that is in
    // order. A grid cell must lie between 1 and 10, both included.
    vxtest::PruefeLeseschaeden(folder() + "drucker.ini", {
        {"four margins", "0.1\r\n0.9\r\n0.1\r\n0.9\r\n", nullptr},
        {"every line at its longest", lang, nullptr},
        {"a margin no number can hold", "1e39\r\n0.9\r\n0.1\r\n0.9\r\n", "Zeile 1: 1e39 ist zu groß"},
        {"a margin off the page", "-0.2\r\n0.9\r\n0.1\r\n0.9\r\n", "Zeile 1: -0.2 ist zu klein"},
        {"an edge past the page", "0.1\r\n1.5\r\n0.1\r\n0.9\r\n", "Zeile 2: 1.5 ist zu groß (höchstens 1)"},
        {"a margin that is none", "0.1\r\nNaN\r\n0.1\r\n0.9\r\n", "Zeile 2"},
        {"a grid too large", "0.1\r\n0.9\r\n0.1\r\n0.9\r\n 40000\r\n 2\r\n", "Zeile 5: 40000 ist zu groß"},
        {"no charts across", "0.1\r\n0.9\r\n0.1\r\n0.9\r\n 0\r\n 2\r\n", "Zeile 5: 0 ist zu klein (mindestens 1)"},
        {"charts down below one", "0.1\r\n0.9\r\n0.1\r\n0.9\r\n 2\r\n-3\r\n", "Zeile 6: -3 ist zu klein (mindestens 1)"},
        {"more charts across than a sheet shows", "0.1\r\n0.9\r\n0.1\r\n0.9\r\n 11\r\n 2\r\n", "Zeile 5: 11 ist zu groß (höchstens 10)"},
        {"the largest grid", "0.1\r\n0.9\r\n0.1\r\n0.9\r\n 10\r\n 10\r\n", nullptr},
        {"a control character", "0.1\r\n0.9\x01\r\n0.1\r\n0.9\r\n", "Steuerzeichen"},
        {"two margins only", "0.1\r\n0.9\r\n", "vor dem Ende ihres Inhalts"},
        {"charts across without charts down", "0.1\r\n0.9\r\n0.1\r\n0.9\r\n 2\r\n", "vor dem Ende ihres Inhalts"},
        {"grown past its six lines", lang + std::string(400, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        // Put back before each read, so that no row starts from the margins of the one before.
        tix::DruckRand = {0.1f, 0.13f, 0.15f, 0.07f};
        tix::HolDrucker();
    }, hinweise);
    // A refused value keeps the margin in force; the values after it are read.
    writeFile("drucker.ini", "0.2\r\n0.9\r\n1e39\r\n0.8\r\n 40000\r\n 3\r\n");
    tix::DruckRand = {0.1f, 0.13f, 0.15f, 0.07f};
    tix::DruckRaster = {2, 2};
    tix::HolDrucker();
    // Each value is judged alone. The third line is refused and keeps 0.15, yet the fourth is
    // still read and gives 1 - 0.8 = 0.2. In the grid 40000 is refused and keeps 2, while the 3 is
    // taken.
    EXPECT_NEAR(tix::DruckRand[0], 0.2f, 1e-6);
    EXPECT_NEAR(tix::DruckRand[1], 0.1f, 1e-6);
    EXPECT_NEAR(tix::DruckRand[2], 0.15f, 1e-6);
    EXPECT_NEAR(tix::DruckRand[3], 0.2f, 1e-6);
    EXPECT_EQ(tix::DruckRaster, (std::array<int16_t, 2>{2, 3}));
    // A grid of no or negative cells would stop the print or lay it off the sheet: the grid in force stays.
    writeFile("drucker.ini", "0.1\r\n0.9\r\n0.1\r\n0.9\r\n 0\r\n-1\r\n");
    tix::HolDrucker();
    // A refused grid keeps the last one in force, here 2 by 3; the 1 by 1 applies only when the
    // lines are absent.
    EXPECT_EQ(tix::DruckRaster, (std::array<int16_t, 2>{2, 3}));
    writeFile("drucker.ini", lang);
    tix::HolDrucker();
    EXPECT_EQ(tix::DruckRaster, (std::array<int16_t, 2>{2, 3}));

    std::string texte;
    // Each line has 1000 equal letters, a different letter per line, so a text that was cut or put
    // in the wrong place shows. The ending after the comma proves that the line is read to its
    // end.
    for (int i = 0; i < 9; ++i) texte += std::string(1000, 'a' + i) + ", Ende\r\n";
    vxtest::PruefeLeseschaeden(folder() + "faxtext.txt", {
        {"three lines", "Firma\r\nZeile 2\r\nZeile 3\r\n", nullptr},
        {"nine long lines", texte, nullptr},
        {"a control character", "Firma\r\nZei\x02le 2\r\nZeile 3\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"grown past its nine lines", texte + std::string(9 * 1026, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        for (auto& t : tix::FaxTexte) t = "alt";
        tix::HolFaxTexte();
    }, hinweise);
    writeFile("faxtext.txt", "Firma\r\nZei\x02le 2\r\nZeile 3\r\n");
    for (auto& t : tix::FaxTexte) t = "alt";
    tix::HolFaxTexte();
    // Only the damaged line keeps its old text; the line after it is read into its own place and
    // does not move up.
    EXPECT_EQ(tix::FaxTexte[1], "alt");
    EXPECT_EQ(tix::FaxTexte[2], "Zeile 3");
    writeFile("faxtext.txt", texte);
    tix::HolFaxTexte();
    EXPECT_EQ(tix::FaxTexte[8], std::string(1000, 'i') + ", Ende");
    tix::SetHinweisHook(nullptr);
}

TEST_F(PrintStartFilesTest, ChartsetNamesAndElapsedLog)
{
    tix::lies_setname = [](int16_t n) {
        core::clock::Advance(1);
        return n == 7 ? std::string("DAX, Intraday") : std::string();
    };
    tix::HolChartsetnames();
    EXPECT_EQ(tix::ChartsetNamen[7], "DAX, Intraday");
    EXPECT_EQ(tix::ChartsetNamen[50], "");
    EXPECT_TRUE(logHas("Setnames 50"));
}

}  // namespace
