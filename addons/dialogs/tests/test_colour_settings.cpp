// The colour settings: the 99 display elements in four columns of 28 rows; colours and palettes
// of the active chart window.
#include "addons/dialogs/colour_settings.h"

#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "core/farbwahl2.h"
#include "core/file_helpers.h"
#include "core/input_boxes.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"
#include "core/testing/program_folder_test.h"

#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Checks how a cell maps to an element number, and that the cells after the last element give 0.
TEST(Farbwahl2, ListsTheNinetyNineElementsColumnByColumn)
{
    const auto& n = tix::FarbNamen();
    tix::farbwahl2 f;
    EXPECT_EQ(f.windowTitle(), "Farbeinstellungen");
    struct Zelle {
        int zeile, spalte, element;
    };
    // The element is column * 28 + row + 1, so row 14 of column 3 is 84 + 14 + 1 = 99. The names
    // are indexed by the same number, counted from 1.
    for (const Zelle z : {Zelle{0, 0, 1}, Zelle{27, 0, 28}, Zelle{0, 1, 29}, Zelle{14, 3, 99}}) {
        f.Liste->setCurrentCell(z.zeile, z.spalte);
        EXPECT_EQ(f.Gewaehlt(), z.element);
        EXPECT_EQ(f.Liste->item(z.zeile, z.spalte)->text().toStdString(), n[std::size_t(z.element)]);
    }
    f.Liste->setCurrentCell(15, 3);  // beyond element 99
    EXPECT_EQ(f.Gewaehlt(), 0);
}

// Windows 2 and 5 share the palette BLAU, window 3 has ROT; window 2 is the active chart.
class FarbwahlTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base class comes first; the tables are then reset so that no palette or chart from
        // another test shows through.
        ProgramFolderTest::SetUp();
        tix::ResetChartFenster();
        tix::ResetPaletten();
        for (int16_t w = 1; w <= tix::kChartFensterMax; ++w) {
            // Palette names are padded with blanks to eight characters. The windows not named
            // below share SETUP1 and so stay outside the BLAU group.
            name(w) = "SETUP1  ";
            // Set to 1 so that a later 0 shows that the code under test has touched the chart.
            tix::ChartFenster[static_cast<std::size_t>(w)].Bauart = 1;
        }
        name(2) = name(5) = "BLAU    ";
        name(3) = "ROT     ";
        // Entry 18 differs between BLAU, ROT and the colour table, so a colour read back tells
        // which of them it came from.
        tix::Paletten[2][18] = tix::Paletten[5][18] = 0xFF0000;
        tix::Paletten[3][18] = 0x0000FF;
        tix::Farbtabelle[18] = 0x808080;
        // Stands in for the file dialog: it records title and filter and answers with wahl, where
        // an empty string means cancelled.
        tix::SetDateiDialogHook([this](const std::string& titel, const std::string&, const std::string& filter, int16_t) {
            dialoge.push_back(titel + "|" + filter);
            return wahl;
        });
    }
    void TearDown() override
    {
        // The hook holds this fixture's pointer, and the input hook of one test holds references
        // to its locals, so neither may outlive the test.
        tix::SetDateiDialogHook({});
        tix::SetEingabeHook({});
        tix::AktChart[0] = 0;
        tix::ResetChartFenster();
        tix::ResetPaletten();
        ProgramFolderTest::TearDown();
    }
    static std::string& name(int16_t w) { return tix::ChartFenster[static_cast<std::size_t>(w)].Palette; }
    // Entry e of a palette file of the program folder; -1 when the file is missing.
    int32_t ausDatei(const std::string& datei, int e) const
    {
        const std::string b = readFile(datei);
        // A file of the wrong size also gives -1, so a plain colour as result proves a complete
        // palette record.
        if (b.size() != tix::kPalettenSatzBytes) return -1;
        // Entries are four bytes each, so entry 18 starts at byte 72; paletteDatei writes with the
        // same offset.
        int32_t v = 0;
        std::memcpy(&v, b.data() + e * 4, 4);
        return v;
    }
    void paletteDatei(const std::string& pfad, int e, int32_t farbe) const
    {
        // Every entry except e is 0 in the file.
        std::string b(tix::kPalettenSatzBytes, '\0');
        std::memcpy(&b[static_cast<std::size_t>(e) * 4], &farbe, 4);
        std::ofstream(pfad, std::ios::binary) << b;
    }
    std::vector<std::string> dialoge;
    std::string wahl;
};

// A change is written to the colour table and the window's own palette at once, while Schliessen
// copies it to the windows with the same palette name and saves the file.
TEST_F(FarbwahlTest, AChangedColourReachesTheColourTableAndOnClosingEveryWindowOfThePalette)
{
    tix::FarbwahlLogik l(2);
    EXPECT_EQ(l.Farbe(18), 0xFF0000);  // the window's own colour, not the table's
    l.SetzeFarbe(18, 0x00FF00);
    EXPECT_EQ(tix::Farbtabelle[18], 0x00FF00);
    EXPECT_EQ(tix::Paletten[2][18], 0x00FF00);
    EXPECT_EQ(tix::Paletten[5][18], 0xFF0000);  // shared only on closing
    l.Schliessen();
    EXPECT_EQ(tix::Paletten[5][18], 0x00FF00);
    EXPECT_EQ(tix::Paletten[3][18], 0x0000FF);  // another palette keeps its colours
    EXPECT_EQ(ausDatei("BLAU.pal", 18), 0x00FF00);
    // No file is written for a palette that was not edited.
    EXPECT_EQ(ausDatei("ROT.pal", 18), -1);
    // Windows 1, 3 and 30 use other palettes, yet closing resets their Bauart too.
    for (int16_t w : {1, 2, 3, 30}) EXPECT_EQ(tix::ChartFenster[static_cast<std::size_t>(w)].Bauart, 0) << w;
}

// With window 0 there is no palette to save or load, so the three palette calls return false and
// closing changes neither charts nor files.
TEST_F(FarbwahlTest, WithoutAnActiveChartOnlyTheColourTableIsEdited)
{
    tix::FarbwahlLogik l(0);
    EXPECT_EQ(l.Farbe(18), 0x808080);
    l.SetzeFarbe(18, 0x00FF00);
    EXPECT_EQ(tix::Farbtabelle[18], 0x00FF00);
    EXPECT_EQ(tix::Paletten[2][18], 0xFF0000);
    // A valid answer is ready, so the false results and the empty dialoge show that the file
    // dialog is not even opened.
    wahl = folder() + "BLAU.pal";
    EXPECT_FALSE(l.PaletteSpeichernAls());
    EXPECT_FALSE(l.NeuePaletteLaden());
    EXPECT_FALSE(l.PaletteFuerAlleLaden());
    l.Schliessen();
    EXPECT_TRUE(dialoge.empty());
    EXPECT_EQ(ausDatei("BLAU.pal", 18), -1);
    EXPECT_EQ(tix::ChartFenster[1].Bauart, 1);
}

TEST_F(FarbwahlTest, SavingAsTakesTheFirstEightLettersInUpperCase)
{
    std::vector<std::string> fragen;
    std::string antwort = "gruenlich9";
    // Captures by reference, so clearing antwort further down changes what the next question gets.
    // The recorded default shows that the name is offered without its padding.
    tix::SetEingabeHook([&](const std::string& prompt, const std::string&, const std::string& vorgabe) {
        fragen.push_back(prompt + "|" + vorgabe);
        return antwort;
    });
    tix::FarbwahlLogik l(2);
    EXPECT_TRUE(l.PaletteSpeichernAls());
    EXPECT_EQ(fragen, std::vector<std::string>{"Wie soll die Palette heißen (( Buchstaben))|BLAU"});
    // "gruenlich9" has ten characters; the first eight in upper case remain.
    EXPECT_EQ(name(2), "GRUENLIC");
    EXPECT_EQ(ausDatei("GRUENLIC.pal", 18), 0xFF0000);
    // Only window 2 moves to the new name; window 5 shared the old palette and stays with it.
    EXPECT_EQ(name(5), "BLAU    ");
    // Cancelled: nothing changes.
    antwort.clear();
    EXPECT_FALSE(l.PaletteSpeichernAls());
    EXPECT_EQ(name(2), "GRUENLIC");
}

TEST_F(FarbwahlTest, APickedPaletteIsLoadedForTheWindowOrForAll)
{
    std::filesystem::create_directories(folder() + "paletten");
    // The files lie in a subfolder and have mixed-case names, while the windows take the bare name
    // in upper case, padded to eight.
    paletteDatei(folder() + "paletten/Gruen.pal", 18, 0x00FF00);
    paletteDatei(folder() + "paletten/Grau.pal", 18, 0x404040);
    tix::FarbwahlLogik l(2);
    wahl = folder() + "paletten/Gruen.pal";
    EXPECT_TRUE(l.NeuePaletteLaden());
    EXPECT_EQ(dialoge, std::vector<std::string>{"Farbpalette Laden|Farbpaletten|*.pal"});
    EXPECT_EQ(name(2), "GRUEN   ");
    EXPECT_EQ(tix::Paletten[2][18], 0x00FF00);
    EXPECT_EQ(tix::Paletten[5][18], 0xFF0000);  // the others keep theirs
    EXPECT_EQ(tix::ChartFenster[1].Bauart, 0);  // every chart is redrawn

    wahl = folder() + "paletten/Grau.pal";
    EXPECT_TRUE(l.PaletteFuerAlleLaden());
    for (int16_t w = 1; w <= tix::kChartFensterMax; ++w) {
        EXPECT_EQ(name(w), "GRAU    ") << w;
        EXPECT_EQ(tix::Paletten[static_cast<std::size_t>(w)][18], 0x404040) << w;
    }
    // Read from the program folder itself, so loading for all windows also saves a copy there,
    // apart from the picked file.
    EXPECT_EQ(ausDatei("GRAU.pal", 18), 0x404040);
    // A cancelled choice leaves every window as it is.
    wahl.clear();
    // Makes window 2 differ from the rest: had the cancelled call still copied its palette, window
    // 7 would now hold 1.
    tix::Paletten[2][18] = 1;
    EXPECT_FALSE(l.PaletteFuerAlleLaden());
    EXPECT_EQ(tix::Paletten[7][18], 0x404040);
}

// One window object is shown twice, which proves that the active chart is read at each showing and
// not at construction.
TEST_F(FarbwahlTest, TheWindowEditsTheChartActiveWhenItOpensAndSharesItOnClosing)
{
    tix::AktChart[0] = 0;
    tix::farbwahl2 f;
    f.show();
    // Without an active chart the palette buttons are disabled; Command2 still closes the window.
    EXPECT_FALSE(f.Command3->isEnabled());
    EXPECT_FALSE(f.Command5->isEnabled());
    f.Command2->click();
    EXPECT_FALSE(f.isVisible());

    tix::AktChart[0] = 2;
    f.show();
    EXPECT_EQ(f.Logik().Fenster(), 2);
    EXPECT_TRUE(f.Command4->isEnabled());
    EXPECT_EQ(f.Command3->text(), "&Palette speichern als...");
    EXPECT_EQ(f.Command4->text(), "&Neue Palette laden");
    EXPECT_EQ(f.Command5->text(), "& ... laden für ALLE Charts");
    tix::Paletten[2][18] = 0x00FF00;  // as a colour chosen in the window
    // Leaving by reject shares and saves the palette as well, so no way of closing needs a
    // separate confirmation.
    f.reject();
    EXPECT_EQ(tix::Paletten[5][18], 0x00FF00);
    EXPECT_EQ(ausDatei("BLAU.pal", 18), 0x00FF00);
}

}  // namespace
