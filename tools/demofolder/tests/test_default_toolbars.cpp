// A fresh program folder brings both toolbars: the main program loads buttons, pictures, texts
// and functions from the files written, the palette holds every row the toolbar editor lays out,
// and a folder that has its own toolbars keeps them.
#include "tools/demofolder/default_toolbars.h"

#include "apps/utilities/toolbar/toolbar_editor.h"
#include "core/makro.h"
#include "core/testing/program_folder_test.h"
#include "core/runtime/file_system.h"
#include "core/toolbars.h"
#include "formats/toolbar_datei.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

class StandardToolbarsTest : public vxtest::ProgramFolderTest {
protected:
    // The small and the large buttons: the editor's word, the palette, the cell and the main
    // program's ToolbarGross.
    struct Satz {
        const char* wort;
        const char* palette;
        int zelle;
        int16_t gross;
    };
    static constexpr Satz kSaetze[] = {{"R0", "Rtool.bmp", 20, 0}, {"R1", "XRtool.bmp", 30, -1}};
    // Icon k's cell of a palette of z-pixel cells, ten a row.
    static QImage Zelle(const QImage& palette, int k, int z = 20) { return palette.copy(((k - 1) % 10) * z, ((k - 1) / 10) * z, z, z); }
    // Pixels inside the button's edge that differ from the colour most of them have: the
    // pictogram on the button's face.
    static int Gezeichnet(const QImage& zelle)
    {
        const int rand = zelle.width() / 10;
        std::map<QRgb, int> farben;
        for (int y = rand; y < zelle.height() - rand; ++y)
            for (int x = rand; x < zelle.width() - rand; ++x) ++farben[zelle.pixel(x, y)];
        int alle = 0, meiste = 0;
        for (const auto& [farbe, n] : farben) {
            alle += n;
            meiste = std::max(meiste, n);
        }
        return alle - meiste;
    }
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetToolbars();
    }
    void TearDown() override
    {
        tix::ResetToolbars();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(StandardToolbarsTest, TheMainProgramLoadsBothBarsWithTheirFunctions)
{
    demo::SchreibeStandardToolbars();
    tix::Ladetools();
    for (int bar : {1, 2}) {
        SCOPED_TRACE(bar);
        const int16_t n = tix::ToolbarBefehle[static_cast<std::size_t>(bar)][0];
        ASSERT_GT(n, 5);
        const QImage& bild = tix::ToolbarBild(bar - 1);
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.width(), n * 20);
        EXPECT_EQ(bild.height(), 20);
        // Every button runs a function and has its tooltip.
        for (int i = 1; i <= n; ++i) {
            const int16_t icon = tix::ToolbarBefehle[static_cast<std::size_t>(bar)][static_cast<std::size_t>(i)];
            if (icon == 0) continue;
            EXPECT_GE(tix::ToolbarTasten[static_cast<std::size_t>(icon)], 1) << icon;
            EXPECT_FALSE(tix::ToolbarTexte[static_cast<std::size_t>(icon)].empty()) << icon;
        }
    }
    // The first button of the upper bar is the zoom mode (function 29), the lower bar begins
    // with "Fenster anordnen" (37).
    EXPECT_EQ(tix::ToolbarTasten[static_cast<std::size_t>(tix::ToolbarBefehle[1][1])], 29);
    EXPECT_EQ(tix::ToolbarTexte[static_cast<std::size_t>(tix::ToolbarBefehle[1][1])], "Modus:Zoom");
    EXPECT_EQ(tix::ToolbarTasten[static_cast<std::size_t>(tix::ToolbarBefehle[2][1])], 37);
    EXPECT_EQ(tix::ToolbarTexte[static_cast<std::size_t>(tix::ToolbarBefehle[2][1])], "Fenster anordnen");
    // The palette the toolbar editor composes from: ten icons a row.
    QImage palette;
    ASSERT_TRUE(palette.load(QString::fromStdString(folder() + "Rtool.bmp")));
    EXPECT_EQ(palette.width(), 200);
}

// The palettes shipped, small and large, have the 13 rows the editor offers: every icon a
// pictogram of its own, its text the name of the function its button runs, no function twice.
TEST_F(StandardToolbarsTest, ThePaletteHasThirteenRowsOfDistinctIconsEachNamedForItsFunction)
{
    demo::SchreibeStandardToolbars();
    for (const Satz& s : kSaetze) {
        SCOPED_TRACE(s.palette);
        const int z = s.zelle;
        QImage palette;
        ASSERT_TRUE(palette.load(QString::fromStdString(folder() + s.palette)));
        palette = palette.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(palette.width(), 10 * z);
        ASSERT_GE(palette.height(), 13 * z);
        std::vector<QImage> zellen;
        for (int k = 1; k <= 130; ++k) {
            zellen.push_back(Zelle(palette, k, z));
            EXPECT_GE(Gezeichnet(zellen.back()), 12) << "icon " << k << " is empty";
            for (int j = 1; j < k; ++j) EXPECT_FALSE(zellen[static_cast<size_t>(j - 1)] == zellen.back()) << "icons " << j << " and " << k << " look alike";
        }

        tix::ToolbarGross = s.gross;
        tix::Ladetools();
        const auto& namen = tix::MakroLogik::Funktionsnamen();
        std::set<int16_t> funktionen;
        for (int k = 1; k <= 130; ++k) {
            const int16_t f = tix::ToolbarTasten[static_cast<size_t>(k)];
            ASSERT_GE(f, 1) << "icon " << k;
            ASSERT_LE(f, static_cast<int>(namen.size())) << "icon " << k;
            EXPECT_EQ(tix::ToolbarTexte[static_cast<size_t>(k)], namen[static_cast<size_t>(f - 1)]) << "icon " << k;
            EXPECT_TRUE(funktionen.insert(f).second) << "function " << f << " twice, icon " << k;
        }
    }
}

// Reset in the toolbar editor on a fresh folder fills every place 0..49 of both bars with an icon
// whose picture it shows; the folder's own bars are that layout, and once saved the main program
// has 50 buttons a bar, each with its picture, function and text: for the small buttons and for
// the large ones.
TEST_F(StandardToolbarsTest, ResetOnTheShippedPaletteGivesFullBarsTheMainProgramShows)
{
    demo::SchreibeStandardToolbars();
    for (const Satz& s : kSaetze) {
        SCOPED_TRACE(s.wort);
        const int z = s.zelle;
        util::Toolbareditor e(s.wort);
        e.Laden();
        const std::array<std::vector<int16_t>, 2> geliefert = e.plaetze;
        e.Reset();
        EXPECT_EQ(e.plaetze, geliefert) << "the folder's bars are the default layout";
        const QImage palette = e.palette.convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(palette.width(), 10 * z);
        for (int b = 0; b < 2; ++b) {
            const QImage bild = e.Bild(b).convertToFormat(QImage::Format_RGB32);
            for (int i = 0; i < 50; ++i) {
                SCOPED_TRACE("bar " + std::to_string(b) + " place " + std::to_string(i));
                const int16_t k = e.plaetze[static_cast<size_t>(b)][static_cast<size_t>(i)];
                ASSERT_GE(k, 1);
                ASSERT_LE(k, palette.height() / z * 10);
                EXPECT_EQ(bild.copy(i * z, 0, z, z), Zelle(palette, k, z));
                EXPECT_GE(Gezeichnet(Zelle(palette, k, z)), 12);
            }
        }
        e.plaetze[0][0] = 0;  // a change, then Reset again, then saved
        e.Reset();
        e.Sichern();

        tix::ToolbarGross = s.gross;
        tix::Ladetools();
        for (int bar : {1, 2}) {
            SCOPED_TRACE(bar);
            ASSERT_EQ(tix::ToolbarBefehle[static_cast<size_t>(bar)][0], 50);
            const QImage bild = tix::ToolbarBild(bar - 1).convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(bild.width(), 50 * z);
            ASSERT_EQ(bild.height(), z);
            for (int i = 1; i <= 50; ++i) {
                const int16_t k = tix::ToolbarBefehle[static_cast<size_t>(bar)][static_cast<size_t>(i)];
                EXPECT_EQ(k, e.plaetze[static_cast<size_t>(bar - 1)][static_cast<size_t>(i - 1)]);
                EXPECT_GE(tix::ToolbarTasten[static_cast<size_t>(k)], 1) << k;
                EXPECT_FALSE(tix::ToolbarTexte[static_cast<size_t>(k)].empty()) << k;
                EXPECT_EQ(bild.copy((i - 1) * z, 0, z, z), Zelle(palette, k, z)) << "button " << i;
            }
        }
    }
}

TEST_F(StandardToolbarsTest, AFolderWithItsOwnToolbarsKeepsThem)
{
    writeFile("RTOOL1.def", " 1\r\n 7\r\n");
    demo::SchreibeStandardToolbars();
    EXPECT_EQ(readFile("RTOOL1.def"), " 1\r\n 7\r\n");
    EXPECT_FALSE(core::fs::IsFile(folder() + "RTKEY.dat"));
    // The large buttons' set is told by its own files.
    EXPECT_TRUE(core::fs::IsFile(folder() + "XRTKEY.dat"));
}

}  // namespace
