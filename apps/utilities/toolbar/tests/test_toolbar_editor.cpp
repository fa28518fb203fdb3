// The toolbar editor's model: drops, rows, Reset and saving, the files checked with a reader of
// their own and with the main program's.
#include "apps/utilities/toolbar/toolbar_editor.h"
#include "core/runtime/read_report.h"
#include "core/testing/program_folder_test.h"
#include "core/toolbars.h"
#include "formats/toolbar_datei.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Toolbareditor : public vxtest::ProgramFolderTest {
protected:
    // A palette of 13 rows, each cell filled with a colour that names its icon number.
    static QColor Farbe(int icon) { return QColor(icon, 255 - icon, (icon * 7) % 256); }
    void Palette(const std::string& name, int zelle)
    {
        QImage p(10 * zelle, 13 * zelle, QImage::Format_RGB32);
        for (int k = 1; k <= 130; ++k)
            for (int y = 0; y < zelle; ++y)
                for (int x = 0; x < zelle; ++x)
                    p.setPixelColor(((k - 1) % 10) * zelle + x, ((k - 1) / 10) * zelle + y, Farbe(k));
        ASSERT_TRUE(p.save(QString::fromStdString(folder() + name), "BMP"));
    }
    // Width and height from the BMP header, and the pixel at x, y of a bottom-up 24 or 32-bit file.
    struct Bmp {
        int breite = 0, hoehe = 0;
        std::string bytes;
        QColor pixel(int x, int y) const
        {
            auto u32 = [&](size_t o) { uint32_t v; std::memcpy(&v, bytes.data() + o, 4); return v; };
            uint16_t bits;
            std::memcpy(&bits, bytes.data() + 28, 2);
            const size_t start = u32(10);
            const int bpp = bits / 8;
            const size_t zeile = (static_cast<size_t>(breite) * bpp + 3) / 4 * 4;
            const size_t o = start + static_cast<size_t>(hoehe - 1 - y) * zeile + static_cast<size_t>(x) * bpp;
            return QColor(static_cast<uint8_t>(bytes[o + 2]), static_cast<uint8_t>(bytes[o + 1]), static_cast<uint8_t>(bytes[o]));
        }
    };
    Bmp LiesBmp(const std::string& name) const
    {
        Bmp b;
        b.bytes = readFile(name);
        if (b.bytes.size() < 54 || b.bytes.compare(0, 2, "BM") != 0) return b;
        int32_t w, h;
        std::memcpy(&w, b.bytes.data() + 18, 4);
        std::memcpy(&h, b.bytes.data() + 22, 4);
        b.breite = w;
        b.hoehe = h;
        return b;
    }
};

TEST_F(Toolbareditor, DropsOverwriteOrInsertAndTheDeleteFieldFollowsTheLastPress)
{
    util::Toolbareditor e("R0");
    for (int i = 0; i <= 50; ++i) e.plaetze[0][static_cast<size_t>(i)] = static_cast<int16_t>(i + 1);
    // Right-drag of icon 23 (column 2, row 2) onto place 3: 4.. move right, place 50's icon lost.
    e.NimmIcon(2 * 20 + 5, 2 * 20 + 5, false);
    e.Ablegen(0, 3 * 20 + 1);
    EXPECT_EQ(e.plaetze[0][3], 23);
    EXPECT_EQ(e.plaetze[0][4], 4);
    EXPECT_EQ(e.plaetze[0][50], 50);
    // The delete field after a right-drag inserts a gap; after a left-drag it blanks the place.
    e.NimmLeer();
    e.Ablegen(0, 0);
    EXPECT_EQ(e.plaetze[0][0], 0);
    EXPECT_EQ(e.plaetze[0][1], 1);
    e.NimmIcon(0, 0, true);
    e.NimmLeer();
    e.Ablegen(0, 20);
    EXPECT_EQ(e.plaetze[0][1], 0);
    EXPECT_EQ(e.plaetze[0][2], 2);
    // Outside the places nothing happens.
    const auto vorher = e.plaetze[0];
    e.NimmIcon(0, 0, true);
    e.Ablegen(0, 51 * 20);
    EXPECT_EQ(e.plaetze[0], vorher);
    // A whole row dropped at place 44 fills 44..50 with its first seven icons.
    e.NimmZeile(3 * 20 + 2, true);
    e.Ablegen(1, 44 * 20);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(e.plaetze[1][static_cast<size_t>(44 + i)], 31 + i);
    EXPECT_EQ(e.plaetze[1][43], 0);
}

// The texts file's count and the definitions go through the reader's account: a count no
// field can hold shows no text, and what could not be read is reported for the start to name.
TEST_F(Toolbareditor, TextsAndDefinitionsTheReaderRefusesAreReported)
{
    const struct {
        const char* zaehler;
        const char* erstes;  // the first text shown
        bool befund;
    } faelle[] = {{"2", "Eins", false}, {"1e40", "", true}, {"-1e40", "", true}, {"abc", "", true},
                  // A digit right after the count's comma is a decimal comma, damage of the count;
                  // any other text after it is the first text, as the list form has it.
                  {"1,5", "", true}, {"2,\"Null\"", "Null", false}, {"2,Null", "Null", false},
                  {"-3", "", false}, {"500", "Eins", false}};
    for (const auto& f : faelle) {
        writeFile("Rtool.txt", std::string(f.zaehler) + "\r\nEins\r\nZwei\r\n");
        writeFile("Rtool1.def", "2\r\n1e40\r\n5\r\n");
        util::Toolbareditor e("");
        e.Laden();
        SCOPED_TRACE(f.zaehler);
        EXPECT_EQ(e.texte[0], f.erstes);
        EXPECT_EQ(e.plaetze[0][1], 5);
        ASSERT_EQ(e.lesebefunde.size(), f.befund ? 2u : 1u);
        EXPECT_EQ(e.lesebefunde[0].first, "Rtool1.def");
        EXPECT_EQ(e.lesebefunde[0].second.rfind("Zeile 2: 1e40 ist zu groß", 0), 0u) << e.lesebefunde[0].second;
        if (f.befund) {
            EXPECT_EQ(e.lesebefunde[1].first, "Rtool.txt");
        }
    }
}

TEST_F(Toolbareditor, LargeResetAndSaveWriteDefinitionsAndPicturesTheMainProgramReads)
{
    Palette("XRtool.bmp", 30);
    writeFile("XRtool.txt", "3\r\nEins\r\n\"Zwei, drei\"\r\nVier\r\n");
    writeFile("XRtool2.def", "2\r\n0\r\n0\r\n");
    util::Toolbareditor e("R1");
    ASSERT_EQ(e.satz.praefix, "XR");
    e.Laden();
    ASSERT_FALSE(e.palette.isNull());
    EXPECT_EQ(e.Erklaerung(35, 5), "Zwei, drei");
    EXPECT_EQ(e.Erklaerung(200 * 30, 5), "Zwei, drei");  // outside: kept
    e.plaetze[0][50] = 99;
    e.Reset();
    EXPECT_EQ(e.plaetze[0][0], 11);   // row 2
    EXPECT_EQ(e.plaetze[0][49], 70);  // row 7's last
    EXPECT_EQ(e.plaetze[1][0], 71);   // row 8
    EXPECT_EQ(e.plaetze[1][40], 121); // row 13
    EXPECT_EQ(e.plaetze[0][50], 99);  // Reset leaves place 50
    e.Sichern();

    const Bmp oben = LiesBmp("XRtool1.bmp");
    EXPECT_EQ(oben.breite, 51 * 30);
    EXPECT_EQ(oben.hoehe, 30);
    const Bmp unten = LiesBmp("XRtool2.bmp");
    EXPECT_EQ(unten.breite, 50 * 30);
    ASSERT_EQ(unten.hoehe, 30);
    EXPECT_EQ(oben.pixel(5, 5), Farbe(11));
    EXPECT_EQ(oben.pixel(50 * 30 + 10, 20), Farbe(99));
    EXPECT_EQ(unten.pixel(40 * 30 + 29, 29), Farbe(121));

    // The main program's reader takes all 51 buttons of the large set.
    tix::ResetToolbars();
    tix::ToolbarGross = -1;
    tix::Ladetools();
    EXPECT_EQ(tix::ToolbarBefehle[1][0], 51);
    EXPECT_EQ(tix::ToolbarBefehle[1][1], 11);
    EXPECT_EQ(tix::ToolbarBefehle[1][51], 99);
    EXPECT_EQ(tix::ToolbarBefehle[2][1], 71);
    EXPECT_EQ(tix::ToolbarBild(0).width(), 51 * 30);
    EXPECT_EQ(tix::ToolbarTexte[2], "Zwei, drei");
    tix::ResetToolbars();

    // Read back by the editor: 50 places of the upper bar, place 50 left empty.
    util::Toolbareditor zurueck("R1");
    zurueck.Laden();
    EXPECT_EQ(zurueck.gelesen[0], 50);
    EXPECT_EQ(zurueck.plaetze[0][49], 70);
    EXPECT_EQ(zurueck.plaetze[0][50], 0);
}

// An older palette of four rows still loads: Reset's rows below them leave gaps, not
// numbers of icons the palette does not have.
TEST_F(Toolbareditor, ResetOnAShortPaletteGivesOnlyIconsItHas)
{
    QImage p(200, 80, QImage::Format_RGB32);
    p.fill(Qt::gray);
    ASSERT_TRUE(p.save(QString::fromStdString(folder() + "Rtool.bmp"), "BMP"));
    util::Toolbareditor e("R0");
    e.Laden();
    e.plaetze[1][50] = 7;
    e.Reset();
    std::vector<int16_t> oben(51, 0), unten(51, 0);
    for (int i = 0; i < 10; ++i) {
        oben[static_cast<size_t>(i)] = static_cast<int16_t>(11 + i);       // row 2
        oben[static_cast<size_t>(10 + i)] = static_cast<int16_t>(31 + i);  // row 4
    }
    unten[50] = 7;  // place 50 keeps what it holds
    EXPECT_EQ(e.plaetze[0], oben);
    EXPECT_EQ(e.plaetze[1], unten);
    e.Sichern();
    core::Lesebericht definition("Rtool1.def", formats::kToolbarDefinitionBytes);
    EXPECT_EQ(formats::LiesToolbarZahlen(definition, 52).size(), 21u);
}

TEST_F(Toolbareditor, AnEmptyBarIsSavedAsOneGapOneCellWide)
{
    util::Toolbareditor e("x7");
    EXPECT_EQ(e.satz.praefix, "X7");
    e.Laden();
    EXPECT_EQ(e.gelesen[0], 0);
    e.Sichern();
    EXPECT_EQ(readFile("X7tool1.def"), " 1\r\n 0\r\n");
    const Bmp b = LiesBmp("X7tool1.bmp");
    EXPECT_EQ(b.breite, 20);
    EXPECT_EQ(b.hoehe, 20);
}

}  // namespace
