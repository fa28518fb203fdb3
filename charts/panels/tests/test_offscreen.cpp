// A fixture chart drawn by the panels alone: candles with their value axis, a volume pane, a
// point & figure slot and the info panel, into a picture and onto a PDF page at the same time
// (saved under shots/ of the build folder to look at).
#include "core/testing/build_path.h"
#include "charts/palettes/palette_table.h"
#include "charts/panels/tests/panel_fixture.h"
#include "charts/rendering/paint_state.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/image_surface.h"
#include "platform/surface/printer_surface.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace sf = platform::surface;
using vxtest::PanelTest;

class PanelOffscreenTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        for (int i = 1; i <= 100; ++i) {
            const float k = 100 + 8 * std::sin(i / 9.0f) + i * 0.1f;
            P(1, i) = k;
            P(2, i) = k + 1.5f;
            P(3, i) = k - 1.5f;
            P(4, i) = 1000 + 800 * std::fabs(std::sin(i / 5.0f));
            P(5, i) = k - 0.7f * std::cos(i / 2.0f);
        }
        wp().OpenStattMedian = 1;
        c().KurveMerker = 1;
        auto& pal = tix::Paletten[1];
        pal[18] = 0xFFFFFF;
        pal[19] = 0xD0D0D0;
        pal[20] = 0xE0E0E0;
        pal[82] = 0xA0A0A0;
        pal[21] = sf::Rgb(255, 255, 225);
        pal[51] = 0;
        pal[63] = sf::Rgb(0, 160, 0);
        pal[64] = sf::Rgb(200, 0, 0);
        pal[65] = sf::Rgb(0, 0, 128);
        pal[66] = 0xFFFFFF;
        pal[85] = sf::Rgb(0, 128, 0);
        pal[86] = sf::Rgb(200, 0, 0);
        for (int k = 7; k <= 17; ++k) pal[static_cast<std::size_t>(k)] = sf::Rgb(40 * (k - 6), 0, 200);
        tix::WaagerechteLinien = 1;
        tix::KurszeilenTabelle[static_cast<std::size_t>(wpn)] = {P(1, 100), 0, 20, 51234, 0, 300, P(1, 100) - 0.05f, P(1, 100) + 0.05f,
                                                                 0, 40, 60, P(5, 1), 112, 91, 1, 0, "++-", 0};
        wp().Vortagsclose = 105;
        tix::Zeichenmodi[1] = "Zoom";
        tix::ZModus = 1;
        c().Infofenster = -1;
        c().InfoFelder = 0;
        tix::ZeichenUeber = "X";
        tix::ZeichenUnter = "O";
        tix::ZeichenGroesser = "G";
        tix::ZeichenKleiner = "K";
        for (auto& g : tix::GDWerte) g.assign(tix::WPTabelle.size(), tix::GDWertSatz{});
        QDir().mkpath(ordner);
    }
    // The pane ymin..ymax in the band oben..unten (fractions of the height) of both surfaces,
    // with a value strip of 8 bars on the left.
    void Pane(sf::Surface& s, double oben, double unten, double ymin, double ymax, double xvon = -8, double xbis = 101)
    {
        const double h = (ymax - ymin) / (unten - oben);
        s.Scale(xvon, ymax + oben * h, xbis, ymax + oben * h - h);
    }
    void Male(sf::Surface& bild, sf::Surface* papier)
    {
        ziel.bild = &bild;
        ziel.drucker = papier;
        tix::DruckLaeuft = papier ? 1 : 0;
        auto beide = [&](double o, double u, double a, double b, double xv = -8, double xb = 101) {
            Pane(bild, o, u, a, b, xv, xb);
            if (papier) Pane(*papier, o, u, a, b, xv, xb);
        };
        beide(0.02, 0.55, 88, 122);
        tix::SkalaUnten[1] = 88;
        // The pane covers part of the picture: the label distance is scaled to its share.
        tix::yskala(1, -8, 0, ziel, 0.53f, 88, 122, 1, 0, 0, 0, 0);
        int16_t gruppe = 1;
        tix::kurve_zeichnen(1, ziel, preis(), 1, preis(), 2, preis(), 3, 0, 0x800000, gruppe, 2, 1);
        beide(0.58, 0.75, 0, 2000);
        tix::SkalaUnten[1] = 0;
        tix::yskala(1, -8, 0, ziel, 0.17f, 0, 2000, 4, 0x800000, 1, 0, 1);
        tix::balken_zeichnen(1, ziel, preis(), 4, 0, 0x804000, 0, 0, 2000, 2);
        beide(0.78, 0.98, 88, 122, -8, 60);
        float kaestchen = -1;
        int16_t umkehr = 3;
        tix::punktfigur_zeichnen(1, 1, ziel, preis(), 1, 0, 0, kaestchen, umkehr, 0);
        tix::DruckLaeuft = 0;
    }
    const QString ordner = QString::fromStdString(vx::ImBuild(VX_SHOT_DIR));
};

TEST_F(PanelOffscreenTest, CandlesVolumePointAndFigureAndTheInfoPanel)
{
    sf::ImageSurface bild(1000, 640);
    bild.SetBackColor(0xFFFFFF);
    bild.Cls();
    sf::ImageSurface tafel(150, 640);
    tix::InfoTafel t;
    t.bild = &tafel;
    tafel.Scale(0, 0, 150, 40);
    tix::Pic1paint(t, 1);

    const QString pdf = ordner + "/chartpanels.pdf";
    QFile::remove(pdf);
    {
        QPrinter drucker(QPrinter::HighResolution);
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(pdf);
        drucker.setPageOrientation(QPageLayout::Landscape);
        sf::PrinterSurface papier(drucker);
        Male(bild, &papier);
        EXPECT_TRUE(papier.EndDoc());
    }
    QImage gesamt(1150, 640, QImage::Format_RGB32);
    gesamt.fill(Qt::white);
    {
        QPainter p(&gesamt);
        p.drawImage(0, 0, tafel.Image());
        p.drawImage(150, 0, bild.Image());
    }
    ASSERT_TRUE(gesamt.save(ordner + "/chartpanels.png"));
    EXPECT_GT(QFile(pdf).size(), 1000);
    // The falling and rising candle colours and the panel's background are all in the picture.
    int gruen = 0, rot = 0;
    const QImage& b = bild.Image();
    for (int y = 0; y < 350; ++y)
        for (int x = 100; x < 1000; ++x) {
            const QRgb c = b.pixel(x, y);
            if (qGreen(c) > 120 && qRed(c) < 60 && qBlue(c) < 60) ++gruen;
            if (qRed(c) > 150 && qGreen(c) < 60 && qBlue(c) < 60) ++rot;
        }
    EXPECT_GT(gruen, 200);
    EXPECT_GT(rot, 200);
    EXPECT_EQ(tafel.PixelColor(140, 630), sf::Rgb(255, 255, 225));
    // The P&F slot left its state and marker.
    EXPECT_NE(tix::PunktFigurStatus[1].Richtung, 0);
    EXPECT_NE(tix::PunktFigurMarkeWert[1], 0.0f);
}

}  // namespace
