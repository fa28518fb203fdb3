// Whole charts with the date axis, line painter and pane scale in place: an intraday and a
// daily chart of a fixture security in pictures, and four charts on one 2 x 2 PDF sheet (all
// saved under shots/ of the build folder to look at).
#include "core/testing/build_path.h"
#include "charts/palettes/palette_table.h"
#include "charts/rendering/pane_painters.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/print_layout.h"
#include "charts/rendering/tests/render_fixture.h"
#include "charts/windows/chart_windows.h"
#include "core/print_start_files.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "platform/surface/image_surface.h"
#include "platform/surface/printer_surface.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrinter>

#include <cmath>

namespace {

namespace sf = platform::surface;

class GanzerChartTest : public vxtest::VollchartTest {
protected:
    void SetUp() override
    {
        VollchartTest::SetUp();
        tix::RegistriereMaler();
        for (int i = 1; i <= 100; ++i) {
            const float k = 100 + 8 * std::sin(i / 9.0f) + i * 0.1f;
            Kurs(i, k, k + 1.5f, k - 1.5f, k - 0.5f);
            P(4, i) = i % 7 == 0 ? 5000.0f : 800.0f;
        }
        const std::pair<int, int32_t> farben[] = {{1, 0x0000C0}, {18, 0xFFFFFF}, {19, 0xD0D0D0}, {20, 0xE8E0D8}, {24, 0x808080},
                                                  {39, 0x000000}, {42, 0x00C0FF}, {43, 0x004080}, {55, 0xC0F0C0}, {82, 0xB0A090}};
        for (const auto& [e, f] : farben) tix::Paletten[1][static_cast<std::size_t>(e)] = f;
        tix::WPSatz& w = tix::WPTabelle[static_cast<std::size_t>(wp)];
        w.KreisFaktor = 6;
        w.SkalaVon = 4000;
        w.SkalaBis = 1000;
        slot(1).Darstellung = 13;
        tix::TurboCharts = -1;
        tix::SenkrechteLinien = -1;
        QDir().mkpath(ordner);
    }
    void TearDown() override
    {
        tix::TurboCharts = tix::SenkrechteLinien = 0;
        tix::DruckLaeuft = 0;
        tix::DruckRaster = {1, 1};
        tix::DruckZaehler = 0;
        VollchartTest::TearDown();
    }
    void Bild(const QString& name)
    {
        sf::ImageSurface s(900, 450);
        s.SetBackColor(0xFFFFFF);
        s.Cls();
        ziel.bild = &s;
        ziel.loeschen = [&] { s.Cls(); };
        Male(0);
        ASSERT_TRUE(s.Image().save(ordner + "/" + name));
        // The axis band is filled and labelled: some dots of the bottom rows are not white.
        int farbig = 0;
        for (int x = 0; x < 900; x += 3)
            if (s.PixelColor(x, 440) != 0xFFFFFF) ++farbig;
        EXPECT_GT(farbig, 100);
        ziel.bild = bild.get();
    }
    const QString ordner = QString::fromStdString(vx::ImBuild(VX_SHOT_DIR));
};

TEST_F(GanzerChartTest, IntradayAndDailyChartPictures)
{
    Bild("intraday.png");
    vxtest::Geometrie g;
    g.minuten[1] = 480;
    g.tage[1] = 400;
    c().WP = NeuesWertpapier("TAG", g);
    tix::WPTabelle[static_cast<std::size_t>(c().WP)] .KreisFaktor = 6;
    Bild("taeglich.png");
}

TEST_F(GanzerChartTest, FourChartsOnOneSheet)
{
    const QString pdf = ordner + "/blatt_2x2.pdf";
    QFile::remove(pdf);
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    sf::PrinterSurface papier(p);
    tix::paint_hooks::Printerscale = [&](float x1, float y1, float x2, float y2, int16_t r) { tix::Printerscale(papier, x1, y1, x2, y2, r); };
    tix::DruckRaster = {2, 2};
    ziel.drucker = &papier;
    tix::DruckLaeuft = 1;
    for (int16_t k = 1; k <= 4; ++k) {
        tix::DruckZaehler = k;
        c().AnzeigeVon = 1 + (k - 1) * 10;
        bild->ClearRecord();
        Male(0);
        EXPECT_FALSE(bild->Primitives().empty());
    }
    tix::DruckLaeuft = 0;
    ziel.drucker = nullptr;
    EXPECT_TRUE(papier.EndDoc());
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.read(4), QByteArray("%PDF"));

    // The same sheet as a picture (an A4 page at 96 dots per inch).
    sf::ImageSurface blatt(794, 1123);
    blatt.SetBackColor(0xFFFFFF);
    blatt.Cls();
    tix::paint_hooks::Printerscale = [&](float x1, float y1, float x2, float y2, int16_t r) { tix::Printerscale(blatt, x1, y1, x2, y2, r); };
    ziel.drucker = &blatt;
    tix::DruckLaeuft = 1;
    for (int16_t k = 1; k <= 4; ++k) {
        tix::DruckZaehler = k;
        c().AnzeigeVon = 1 + (k - 1) * 10;
        Male(0);
    }
    tix::DruckLaeuft = 0;
    ziel.drucker = nullptr;
    ASSERT_TRUE(blatt.Image().save(ordner + "/blatt_2x2.png"));
    // Chart 1 lies in the lower left quarter and chart 4 in the upper right one: both hold ink.
    const auto tinte = [&](int x0, int y0) {
        int n = 0;
        for (int y = y0; y < y0 + 500; y += 5)
            for (int x = x0; x < x0 + 380; x += 5)
                if (blatt.PixelColor(x, y) != 0xFFFFFF) ++n;
        return n;
    };
    EXPECT_GT(tinte(20, 620), 100);
    EXPECT_GT(tinte(430, 40), 100);
}

}  // namespace
