// A fixture chart painted offscreen into a picture and into a PDF page (saved under shots/ of
// the build folder to look at), and an update paint that touches only its band and the value axis.
#include "core/testing/build_path.h"
#include "charts/palettes/palette_table.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/tests/render_fixture.h"
#include "charts/trading_system.h"
#include "core/settings_globals.h"
#include "platform/surface/image_surface.h"
#include "platform/surface/printer_surface.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace {

namespace sf = platform::surface;

// Paints a chart of a hundred wavy quotes through real image and PDF surfaces, then checks on the
// recording surface where an update paint draws. SetUp adds long entries at bars 12, 47 and 83 and
// short entries at 30 and 66, whose marks the picture test samples. Palette, system and mark
// widths are globals; the widths and factors go back to their defaults in TearDown. A test
// redirects the paint by pointing ziel at its own surface before calling Male.
class OffscreenTest : public vxtest::VollchartTest {
protected:
    void SetUp() override
    {
        VollchartTest::SetUp();
        for (int i = 1; i <= 100; ++i) {
            const float k = 100 + 8 * std::sin(i / 9.0f) + i * 0.1f;
            Kurs(i, k, k + 1.5f, k - 1.5f, k - 0.5f);
        }
        tix::Paletten[1][18] = 0xF0F0F0;
        tix::Paletten[1][19] = 0xC0C0C0;
        c().HSystemAktiv = 1;
        tix::SystemFormeln[1][1] = "LOEW";  // the signal rows below stay as set
        tix::SystemSignaleDicke = tix::SignaleLSDicke = 1;
        tix::VollchartFaktor1 = 8;
        tix::VollchartFaktor2 = 1;
        for (int i : {12, 47, 83}) reihen().Systemreihe3[1][static_cast<std::size_t>(i)] = 1;
        for (int i : {30, 66}) reihen().Systemreihe3[3][static_cast<std::size_t>(i)] = 1;
        // Saving into a folder that does not exist fails, so it is created first.
        QDir().mkpath(ordner);
    }
    void TearDown() override
    {
        tix::SystemSignaleDicke = tix::SignaleLSDicke = 0;
        tix::VollchartFaktor1 = tix::VollchartFaktor2 = 1;
        VollchartTest::TearDown();
    }
    const QString ordner = QString::fromStdString(vx::ImBuild(VX_SHOT_DIR));
};

TEST_F(OffscreenTest, AChartInAPictureAndOnAPdfPage)
{
    sf::ImageSurface bildschirm(800, 400);
    bildschirm.SetBackColor(0xF0F0F0);
    ziel.bild = &bildschirm;
    ziel.loeschen = [&] { bildschirm.Cls(); };
    Male(0);
    const QImage& bild = bildschirm.Image();
    ASSERT_TRUE(bild.save(ordner + "/vollchart.png"));
    // The long entry at bar 12 is a blue dot on its close.
    const int x = static_cast<int>(bildschirm.ToPixelX(12.8));
    const int y = static_cast<int>(bildschirm.ToPixelY(P(1, 12)));
    EXPECT_EQ(bildschirm.PixelColor(x, y), 16711680u);

    const QString pdf = ordner + "/vollchart.pdf";
    // Without this, a file left by an earlier run could satisfy the header check below.
    QFile::remove(pdf);
    {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        sf::PrinterSurface papier(p);
        papier.Scale(-5, 130, 110, 80);
        ziel.drucker = &papier;
        tix::DruckLaeuft = 1;
        Male(0);
        tix::DruckLaeuft = 0;
        // The pointer is taken back before papier leaves its scope, so ziel never refers to a
        // destroyed surface. The block also ends the printer before the file is read.
        ziel.drucker = nullptr;
        EXPECT_TRUE(papier.EndDoc());
    }
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(4), QByteArray("%PDF"));
}

TEST_F(OffscreenTest, AnUpdatePaintAfterANewBarDrawsOnlyInsideItsBandAndTheAxisStrip)
{
    c().HSystemAktiv = 0;
    tix::WaagerechteLinien = 1;
    // Reports a usable range for each pane asked about, so no axis mark is skipped for lack of a
    // scale.
    tix::paint_hooks::checkskala = [](int16_t, int16_t, tix::ChartZiel&, int16_t& skip, int16_t, int16_t) { skip = 0; };
    for (int i = 91; i <= 100; ++i) P(1, i) = P(2, i) = P(3, i) = 0;
    c().LetzterBalken = 90;
    Male(0);
    // One horizontal line at 104 and two vertical ones. The one at 60 lies between strip and band,
    // so painting it would fail the check below, while the one at 90 is inside the band.
    tix::AchsenMarkenZahl[1] = 3;
    tix::AchsenMarken[1][1] = {1, 0, 104.0f, 0};
    tix::AchsenMarken[1][2] = {0, 1, 60.0f, 0x0000FF};
    tix::AchsenMarken[1][3] = {0, 1, 90.0f, 0x0000FF};
    Kurs(91, 104);
    c().LetzterBalken = 91;
    bild->ClearRecord();
    Male(1);
    ASSERT_FALSE(bild->Primitives().empty());
    // Beside the band only the value-axis strip is painted anew, left of the first bar.
    const double links = bild->ToPixelX(89) - 24, rechts = bild->ToPixelX(96) + 24, leiste = bild->ToPixelX(c().AnzeigeVon);
    int inLeiste = 0;
    for (const auto& p : bild->Primitives()) {
        // A primitive passes only if its points lie together in the band or together in the strip;
        // one that stretches from the strip into the band fails.
        const bool imBand = std::all_of(p.pixel.begin(), p.pixel.end(), [&](const auto& q) { return q.x >= links && q.x <= rechts; });
        const bool amRand = std::all_of(p.pixel.begin(), p.pixel.end(), [&](const auto& q) { return q.x <= leiste + 0.5; });
        EXPECT_TRUE(imBand || amRand) << static_cast<int>(p.kind) << " at " << p.pixel.front().x;
        if (!imBand) ++inLeiste;
    }
    EXPECT_GT(inLeiste, 0) << "the strip was not painted anew";
    tix::WaagerechteLinien = 0;
}

}  // namespace
