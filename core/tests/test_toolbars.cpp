#include "core/toolbars.h"

#include "core/boxes.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"
#include "formats/toolbar_datei.h"

#include <QBuffer>
#include <filesystem>
#include <QImage>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

class ToolbarsTest : public vxtest::ProgramFolderTest {
protected:
    void writeBmp(const std::string& name, int width, int height)
    {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "BMP");
        writeFile(name, bytes.toStdString());
    }
};

TEST_F(ToolbarsTest, MakroFileWritesPairsInKeyOrderAndReadsBack)
{
    tix::FunktionsTasten[244] = 19;  // Shift+F5
    tix::FunktionsTasten[116] = 18;  // F5
    tix::FunktionsTasten[20] = -3;   // no function: not written
    tix::SchreibMakros();
    EXPECT_EQ(readFile("makro.dat"), " 116\r\n 18\r\n 244\r\n 19\r\n");

    tix::ResetToolbars();
    tix::LadeMakros();
    EXPECT_EQ(tix::FunktionsTasten[116], 18);
    EXPECT_EQ(tix::FunktionsTasten[244], 19);
    EXPECT_EQ(tix::FunktionsTasten[20], 0);

    tix::ResetToolbars();
    tix::SchreibMakros();
    EXPECT_EQ(readFile("makro.dat"), "");
}

TEST_F(ToolbarsTest, MakroPairOutsideTheTableIsSkippedWhole)
{
    writeFile("MAKRO.DAT", " 300\r\n 5\r\n 112\r\n 7\r\n-1\r\n 9\r\n");
    tix::LadeMakros();
    EXPECT_EQ(tix::FunktionsTasten[112], 7);
    EXPECT_EQ(tix::FunktionsTasten[5], 0);
    EXPECT_EQ(tix::FunktionsTasten[9], 0);

    tix::ResetToolbars();
    tix::LadeMakros();  // still there; a missing file changes nothing
    std::filesystem::remove(folder() + "MAKRO.DAT");
    tix::FunktionsTasten[1] = 4;
    tix::LadeMakros();
    EXPECT_EQ(tix::FunktionsTasten[1], 4);
}

// The key file on each kind of damage: the pair that cannot be read is passed over, the file is
// named once and kept aside; every key of the table given a function is read whole, and a file
// grown past the 256 pairs its format holds is not read.
TEST_F(ToolbarsTest, TheMakroFileNamesItsDamageAndIsBoundByItsPairs)
{
    std::string alle;
    for (int taste = 0; taste <= 255; ++taste) alle += " " + std::to_string(taste) + "   \r\n-32768   \r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(folder() + "makro.dat", {
        {"two pairs", " 116\r\n 18\r\n 244\r\n 19\r\n", nullptr},
        {"every key", alle, nullptr},
        {"a function too large", " 116\r\n 40000\r\n 244\r\n 19\r\n", "Zeile 2: 40000 ist zu groß (höchstens 32767)"},
        {"a control character after a key", " 116\x01\r\n 18\r\n 244\r\n 19\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"half a pair", " 116\r\n 18\r\n 244\r\n", "vor dem Ende ihres Inhalts"},
        {"grown past its pairs", alle + std::string(8192, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        tix::ResetToolbars();
        tix::LadeMakros();
    }, hinweise);
    tix::ResetToolbars();
    writeFile("makro.dat", alle);
    tix::LadeMakros();
    for (int taste = 0; taste <= 255; ++taste) EXPECT_EQ(tix::FunktionsTasten[static_cast<std::size_t>(taste)], -32768) << taste;
    writeFile("makro.dat", " 116\r\n 40000\r\n 244\r\n 19\r\n");
    tix::ResetToolbars();
    tix::LadeMakros();
    EXPECT_EQ(tix::FunktionsTasten[116], 0);
    EXPECT_EQ(tix::FunktionsTasten[244], 19);
    tix::SetHinweisHook(nullptr);
}

// The bars, the icons' functions and their texts on each kind of damage, each bounded by its
// format: every place, icon and text at its longest is read whole, a file grown past them is not.
TEST_F(ToolbarsTest, TheToolbarFilesNameTheirDamageAndAreBoundByTheirFormat)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string bar = " 51\r\n";
    for (int i = 0; i < formats::kToolbarPlaetze; ++i) bar += std::string(900, ' ') + "130\r\n";
    vxtest::PruefeLeseschaeden(folder() + "RTOOL1.def", {
        {"two buttons", " 2\r\n 12\r\n 0\r\n", nullptr},
        {"every place at its longest", bar, nullptr},
        {"an icon too large", " 2\r\n 99999\r\n 4\r\n", "99999 ist zu groß"},
        {"a control character", " 2\r\n 1\x02\r\n 4\r\n", "Steuerzeichen"},
        {"grown past every place", bar + std::string(formats::kToolbarDefinitionBytes, '1') + "\r\n", "größer, als sie sein kann"},
        // One icon a line: a decimal comma is that line's damage and moves no icon after it.
        {"a decimal comma", " 2\r\n 1,5\r\n 4\r\n", "Zeile 2: 1,5 ist keine Zahl"},
    }, [] {
        tix::ResetToolbars();
        tix::Ladetools();
    }, hinweise);
    tix::ResetToolbars();
    writeFile("RTOOL1.def", " 2\r\n 1,5\r\n 4\r\n");
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarBefehle[1][2], 4);
    tix::ResetToolbars();
    writeFile("RTOOL1.def", bar);
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarBefehle[1][51], 130);
    std::filesystem::remove(folder() + "RTOOL1.def");

    std::string tasten;
    for (int icon = 0; icon <= 140; ++icon) tasten += std::to_string(icon) + ",-32768 '" + std::string(900, 'k') + "\r\n";
    vxtest::PruefeLeseschaeden(folder() + "RTKEY.dat", {
        {"two pairs", "12,7 'Chart\r\n13\r\n25\r\n", nullptr},
        {"every icon with a long comment", tasten, nullptr},
        {"an icon outside the palette", "12,7\r\n141,3\r\n", "Symbol"},
        {"a function too large", "12,40000\r\n", "Funktion"},
        {"half a pair", "12,7\r\n13\r\n", "vor dem Ende ihres Inhalts"},
        {"a function with a decimal comma", "12,7,5 'Chart\r\n", "Funktion 7,5"},
        {"a function with no icon", ",7 'Chart\r\n", "die Nummer des Symbols fehlt"},
        {"grown past every icon", tasten + std::string(2 * 141 * formats::kToolbarZeileBytes, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        tix::ResetToolbars();
        tix::Ladetools();
    }, hinweise);
    tix::ResetToolbars();
    writeFile("RTKEY.dat", tasten);
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarTasten[140], -32768);
    std::filesystem::remove(folder() + "RTKEY.dat");

    std::string texte = "140\r\n";
    for (int icon = 1; icon <= 140; ++icon) texte += std::string(1000, 't') + std::to_string(icon) + "\r\n";
    vxtest::PruefeLeseschaeden(folder() + "RTOOL.txt", {
        {"two texts", "2\r\nChart\r\nZoom\r\n", nullptr},
        {"every icon's text at its longest", texte, nullptr},
        {"a control character", "2\r\nCh\x01rt\r\nZoom\r\n", "Steuerzeichen"},
        {"a count past any number", "1e400\r\nChart\r\nZoom\r\n", "Zeile 1: 1e400"},
        {"a count of letters", "zwei\r\nChart\r\nZoom\r\n", "Zeile 1: zwei"},
        // The count stands alone on its line: a decimal comma there moves no text, an emptied
        // count lost its number.
        {"a count with a decimal comma", "1,5\r\nChart\r\nZoom\r\n", "Zeile 1: 1,5 ist keine Zahl"},
        {"an emptied count", "\r\nChart\r\nZoom\r\n", "Zeile 1: eine Zahl fehlt"},
        {"grown past every icon's text", texte + std::string(formats::ToolbarTexteBytes(140), 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        tix::ResetToolbars();
        tix::Ladetools();
    }, hinweise);
    tix::ResetToolbars();
    writeFile("RTOOL.txt", texte);
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarTexte[140], std::string(1000, 't') + "140");
    // A count that is no number leaves the texts after it where they belong.
    for (const char* zahl : {"1e400", "1,5", ""}) {
        writeFile("RTOOL.txt", std::string(zahl) + "\r\nChart\r\nZoom\r\n");
        tix::ResetToolbars();
        tix::Ladetools();
        EXPECT_EQ(tix::ToolbarTexte[0], "") << zahl;
        EXPECT_EQ(tix::ToolbarTexte[1], "Chart") << zahl;
        EXPECT_EQ(tix::ToolbarTexte[2], "Zoom") << zahl;
    }
    tix::SetHinweisHook(nullptr);
}

TEST_F(ToolbarsTest, KeyFileGivesEachIconItsFunction)
{
    writeFile("rtkey.dat",
              "12,7 'Chart einstellen, mit Komma\r\n"
              "13\r\n"
              "25 'auf zwei Zeilen\r\n"
              "200,5\r\n"
              "14,\"8\"\r\n"
              "15,'nur Kommentar\r\n");
    tix::ToolbarTasten[15] = 3;
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarTasten[12], 7);
    EXPECT_EQ(tix::ToolbarTasten[13], 25);
    EXPECT_EQ(tix::ToolbarTasten[14], 8);
    EXPECT_EQ(tix::ToolbarTasten[15], 0);
}

TEST_F(ToolbarsTest, TextsAndButtonListsFillTheirTables)
{
    writeFile("RTOOL.txt", "3\r\nChart 1\r\n\"Drucken, schnell\"\r\nZoom\r\n");
    writeFile("RTOOL1.def", "3\r\n12\r\n0\r\n14\r\n");
    writeFile("rtool2.DEF", "1\r\n99999\r\n");
    tix::ToolbarBefehle[2][1] = 6;
    tix::ToolbarTexte[4] = "bleibt";
    int shown = 0;
    tix::ToolbarAnzeigen = [&] { ++shown; };
    tix::Ladetools();

    EXPECT_EQ(tix::ToolbarTexte[0], "");
    EXPECT_EQ(tix::ToolbarTexte[1], "Chart 1");
    EXPECT_EQ(tix::ToolbarTexte[2], "Drucken, schnell");
    EXPECT_EQ(tix::ToolbarTexte[3], "Zoom");
    EXPECT_EQ(tix::ToolbarTexte[4], "bleibt");
    EXPECT_EQ(tix::ToolbarBefehle[1][0], 3);
    EXPECT_EQ(tix::ToolbarBefehle[1][1], 12);
    EXPECT_EQ(tix::ToolbarBefehle[1][3], 14);
    EXPECT_EQ(tix::ToolbarBefehle[2][0], 1);
    EXPECT_EQ(tix::ToolbarBefehle[2][1], 6);  // beyond 16 bits: left as it was
    EXPECT_EQ(shown, 1);
}

TEST_F(ToolbarsTest, DefinitionsTheEditorWritesReadBackWithEveryButton)
{
    // A bar with an icon on its 51st place is written with 51 buttons; the main program shows
    // them all. An empty bar is written as the count 1 and one gap.
    std::vector<int16_t> oben(formats::kToolbarPlaetze, 0);
    oben[0] = 3;
    oben[7] = 12;
    oben[50] = 130;
    formats::SchreibToolbarDefinition(folder() + "Rtool1.def", oben);
    formats::SchreibToolbarDefinition(folder() + "Rtool2.def", std::vector<int16_t>(formats::kToolbarPlaetze, 0));
    EXPECT_EQ(readFile("Rtool2.def"), " 1\r\n 0\r\n");
    // A text with an unquoted comma is cut there: the rest is the next icon's text.
    writeFile("RTOOL.txt", "2\r\nChart\r\nDrucken, schnell\r\n");
    tix::ToolbarBefehle[2][2] = 8;
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarBefehle[1][0], 51);
    EXPECT_EQ(tix::ToolbarBefehle[1][1], 3);
    EXPECT_EQ(tix::ToolbarBefehle[1][8], 12);
    EXPECT_EQ(tix::ToolbarBefehle[1][51], 130);
    EXPECT_EQ(tix::ToolbarBefehle[2][0], 1);
    EXPECT_EQ(tix::ToolbarBefehle[2][1], 0);
    EXPECT_EQ(tix::ToolbarBefehle[2][2], 8);  // not in the file: kept
    EXPECT_EQ(tix::ToolbarTexte[2], "Drucken");
    EXPECT_EQ(tix::ToolbarTexte[3], "schnell");
}

TEST_F(ToolbarsTest, LargeButtonsWithoutLargeFilesKeepTheSmallSet)
{
    writeBmp("RTOOL1.bmp", 40, 20);
    writeBmp("RTOOL2.bmp", 30, 20);
    writeFile("RTOOL1.def", "1\r\n5\r\n");
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarBild(0).width(), 40);
    EXPECT_EQ(tix::ToolbarBild(1).width(), 30);
    EXPECT_EQ(tix::ToolbarBereichHoehe(), 310);
    EXPECT_EQ(tix::UhrzeitHoehe(), 300);

    tix::ToolbarGross = -1;
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarBild(0).width(), 40);
    EXPECT_EQ(tix::ToolbarBefehle[1][1], 5);
    EXPECT_EQ(tix::ToolbarBereichHoehe(), 310);

    writeBmp("XRTOOL1.BMP", 60, 30);
    writeFile("XRTOOL1.def", "1\r\n9\r\n");
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarBild(0).width(), 60);
    EXPECT_EQ(tix::ToolbarBild(1).width(), 30);
    EXPECT_EQ(tix::ToolbarBefehle[1][1], 9);
    EXPECT_EQ(tix::ToolbarBereichHoehe(), 460);
    EXPECT_EQ(tix::UhrzeitHoehe(), 450);
}

// A toolbar picture as large as its area can show at four times the screen's resolution is
// shown; one grown past that is named once, kept aside and not read.
TEST_F(ToolbarsTest, AToolbarPictureIsBoundByItsArea)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    writeBmp("RTOOL1.bmp", 6667, 123);
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarBild(0).width(), 6667);
    EXPECT_TRUE(hinweise.empty());

    writeBmp("RTOOL2.bmp", 6667, 200);
    tix::Ladetools();
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("RTOOL2.bmp (Bild der Symbolleiste 2) ist mit"), std::string::npos) << hinweise[0];
    EXPECT_NE(hinweise[0].find("größer, als sie sein kann"), std::string::npos) << hinweise[0];
    EXPECT_TRUE(tix::ToolbarBild(1).isNull());
    EXPECT_FALSE(std::filesystem::exists(folder() + "RTOOL2.bmp"));
    tix::SetHinweisHook({});
}

}  // namespace
