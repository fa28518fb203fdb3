/*
 * Exercises the palette functions end to end: each file test writes palette files into the test's
 * program folder, loads them into a slot of the global table and reads entries back, so file
 * lookup, DEFAULT fallback and colour repair are checked together. Later tests cover the screen
 * setup, lookups outside the table and the file dialog, which is answered through a hook. Slots
 * are zeroed before each test, while window records and the program colour table are shared state
 * that the tests set themselves.
 */
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "core/skins.h"
#include "core/testing/program_folder_test.h"

#include <cstring>
#include <string>

namespace {

// A palette file's bytes with the given entries set (all others 0).
std::string palettenDatei(std::initializer_list<std::pair<int, int32_t>> werte)
{
    // Entry e sits at byte e * 4, so entry 130 fills bytes 520 to 523. The memcpy writes the
    // machine's own byte order, which matches the file's only on a little-endian machine.
    std::string b(tix::kPalettenSatzBytes, '\0');
    for (auto [e, v] : werte) std::memcpy(&b[static_cast<std::size_t>(e) * 4], &v, 4);
    return b;
}

class PalettenTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetPaletten();
    }
};

// The lower-case name is looked up as SETUP3.PAL, is missing, and sends the load on to DEFAULT.
TEST_F(PalettenTest, AMissingPaletteFallsBackToDefaultAndMissingColoursAreRepaired)
{
    writeFile("DEFAULT.PAL", palettenDatei({{1, 0x0000FF}, {18, 8355711}, {63, 123}}));
    tix::Ladepalette("setup3", 4);
    EXPECT_EQ(tix::palettenfarbe(4, 1), 0x0000FF);
    EXPECT_EQ(tix::palettenfarbe(4, 18), 10526880);  // grey 127 comes back as grey 160
    EXPECT_EQ(tix::palettenfarbe(4, 63), 123);       // one candle colour set: both kept
    EXPECT_EQ(tix::palettenfarbe(4, 64), 0);
    EXPECT_EQ(tix::palettenfarbe(4, 65), 0);  // marker colours missing: black on white
    EXPECT_EQ(tix::palettenfarbe(4, 66), 16777215);
    EXPECT_EQ(tix::palettenfarbe(4, 82), 16777215);  // no black gradient under black labels
    EXPECT_EQ(tix::palettenfarbe(4, 89), 0);         // the ruler's label: white on black
    EXPECT_EQ(tix::palettenfarbe(4, 90), 16777215);
    // A pair is repaired only if both of its entries are 0, so entry 89 being set leaves 90 at 0.
    writeFile("DEFAULT.PAL", palettenDatei({{82, 0x00FF00}, {89, 0x00FFFF}}));
    tix::Ladepalette("DEFAULT", 4);
    EXPECT_EQ(tix::palettenfarbe(4, 82), 0x00FF00);  // colours of their own are kept
    EXPECT_EQ(tix::palettenfarbe(4, 89), 0x00FFFF);
    EXPECT_EQ(tix::palettenfarbe(4, 90), 0);
}

// A missing file is no error, hence the empty log; the repairs still run on the zeroed entries.
TEST_F(PalettenTest, WithoutAnyFileTheSlotKeepsItsColoursAndOnlyTheRepairsApply)
{
    tix::Paletten[2][18] = 0x123456;
    tix::Ladepalette("DEFAULT", 2);
    EXPECT_EQ(tix::palettenfarbe(2, 18), 0x123456);
    EXPECT_EQ(tix::palettenfarbe(2, 63), 65280);
    EXPECT_EQ(tix::palettenfarbe(2, 64), 255);
    EXPECT_TRUE(logLines().empty());
}

// The values 1000 to 1130 are all non-zero with an empty high byte, so neither the damage check
// nor a repair alters them and both slots can be compared whole.
TEST_F(PalettenTest, AWrittenSlotReadsBackWholeWhateverTheCaseOfTheName)
{
    for (int e = 0; e < tix::kPalettenEintraege; ++e) tix::Paletten[4][static_cast<std::size_t>(e)] = 1000 + e;
    tix::palette_schreiben("setup1", 4);
    const std::string bytes = readFile("SETUP1.pal");
    ASSERT_EQ(bytes.size(), tix::kPalettenSatzBytes);
    int32_t erster = 0, letzter = 0;
    std::memcpy(&erster, bytes.data(), 4);
    std::memcpy(&letzter, bytes.data() + 520, 4);
    EXPECT_EQ(erster, 1000);
    EXPECT_EQ(letzter, 1130);
    tix::Ladepalette("Setup1.pal", 7);
    EXPECT_EQ(tix::Paletten[7], tix::Paletten[4]);
}

// The copy from the colour table starts at entry 1, so whatever slot 0 holds in entry 0 goes into
// the file.
TEST_F(PalettenTest, TheColourTableIsWrittenThroughSlotZero)
{
    tix::Farbtabelle[18] = 0xABCDEF;
    tix::Paletten[0][0] = 77;
    tix::farbtabelle_als_palette("DEFAULT");
    tix::Ladepalette("DEFAULT", 9);
    EXPECT_EQ(tix::palettenfarbe(9, 18), 0xABCDEF);
    EXPECT_EQ(tix::palettenfarbe(9, 0), 77);  // entry 0 of slot 0 kept its value
}

TEST_F(PalettenTest, TheScreenSetupNamesEmptyPalettesAndLoadsEveryWindow)
{
    tix::ResetChartFenster();
    // One non-zero colour is enough for the table to be written; an all-zero one would be skipped.
    tix::Farbtabelle[18] = 0xFFFFFF;
    tix::ChartFenster[2].Palette = std::string(8, '\0');  // never written
    tix::ChartFenster[3].Palette = "BLAU    ";
    writeFile("BLAU.PAL", palettenDatei({{18, 0xFF0000}}));
    writeFile("DEFAULT.PAL", palettenDatei({{18, 0x00FF00}}));  // kept as it is
    tix::paletten_vorbereiten(3);
    EXPECT_EQ(tix::ChartFenster[1].Palette, "SETUP3  ");
    EXPECT_EQ(tix::ChartFenster[2].Palette, "SETUP3  ");
    EXPECT_EQ(tix::ChartFenster[3].Palette, "BLAU    ");
    EXPECT_EQ(readFile("SETUP3.pal").size(), tix::kPalettenSatzBytes);
    EXPECT_EQ(tix::palettenfarbe(1, 18), 0xFFFFFF);
    EXPECT_EQ(tix::palettenfarbe(30, 18), 0xFFFFFF);
    EXPECT_EQ(tix::palettenfarbe(3, 18), 0xFF0000);
    // Changing the table between the two calls shows whether the file was rewritten.
    tix::Farbtabelle[18] = 0x123456;
    tix::paletten_vorbereiten(3);  // the setup's file exists now: it is not written again
    EXPECT_EQ(tix::palettenfarbe(1, 18), 0xFFFFFF);
    tix::ResetChartFenster();
}

TEST_F(PalettenTest, ALookupOutsideTheTableIsASubscriptError)
{
    for (auto [fenster, element] : {std::pair<int16_t, int16_t>{31, 1}, {0, 131}, {-1, 0}, {1, -1}}) {
        try {
            tix::palettenfarbe(fenster, element);
            ADD_FAILURE() << fenster << "/" << element;
        } catch (const core::RuntimeError& e) {
            EXPECT_EQ(e.number(), core::err::Index);
        }
    }
}

// The slot lookup raises in the load step and again in the repair step, so only the first log line
// is compared.
TEST_F(PalettenTest, AWindowOutsideTheTableIsLoggedAndTheLoadGoesOn)
{
    writeFile("DEFAULT.PAL", palettenDatei({{1, 5}}));
    tix::Ladepalette("DEFAULT", 31);
    ASSERT_FALSE(logLines().empty());
    EXPECT_EQ(logLines().front(), "10:00:00 F:Ladepalette Index außerhalb des gültigen Bereichs");
}

}  // namespace

#include "core/file_helpers.h"

#include <filesystem>

namespace {

// A file picked in another folder is loaded at once, but the window keeps only the first eight
// letters of its name: the next load looks for that name in the program folder.
TEST_F(PalettenTest, APickedPaletteIsLoadedFromWhereItLiesUnderItsShortName)
{
    tix::ResetChartFenster();
    std::filesystem::create_directories(folder() + "woanders");
    writeFile("woanders/BlauPalette.pal", palettenDatei({{18, 0xFF0000}}));
    writeFile("DEFAULT.PAL", palettenDatei({{18, 0x00FF00}}));
    tix::ChartFenster[4].Palette = "SETUP1  ";
    std::string vorgabe;
    std::string antwort = folder() + "woanders/BlauPalette.pal";
    tix::SetDateiDialogHook([&](const std::string& titel, const std::string&, const std::string& filter, int16_t) {
        vorgabe = titel + "|" + filter;
        return antwort;
    });
    EXPECT_TRUE(tix::palette_waehlen(4));
    EXPECT_EQ(vorgabe, "Farbpalette Laden|Farbpaletten|*.pal");
    EXPECT_EQ(tix::ChartFenster[4].Palette, "BLAUPALE");
    EXPECT_EQ(tix::palettenfarbe(4, 18), 0xFF0000);
    tix::Ladepalette(tix::ChartFenster[4].Palette, 4);
    EXPECT_EQ(tix::palettenfarbe(4, 18), 0x00FF00);
    // An empty path is a cancelled dialog and returns before the window's name is touched.
    antwort.clear();
    EXPECT_FALSE(tix::palette_waehlen(4));
    EXPECT_EQ(tix::ChartFenster[4].Palette, "BLAUPALE");
    // The hook refers to locals of this test and must be cleared before they go out of scope.
    tix::SetDateiDialogHook({});
    tix::ResetChartFenster();
}

}  // namespace
