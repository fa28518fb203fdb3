#include "apps/tester/optimiser/diagram.h"
#include "platform/surface/recording_surface.h"

#include <gtest/gtest.h>

namespace {

using platform::surface::PrimitiveKind;

trev::Diagrammdaten Daten(const std::vector<trev::OptiPunktSatz>& p, float xlo, float xhi, float ylo, float yhi, float s1, float s2)
{
    trev::Diagrammdaten d;
    d.punkte = &p;
    d.anzahl = static_cast<int32_t>(p.size()) - 1;
    d.bereich[1][1] = xlo;
    d.bereich[2][1] = xhi;
    d.bereich[1][2] = ylo;
    d.bereich[2][2] = yhi;
    d.raster[1] = s1;
    d.raster[2] = s2;
    return d;
}

trev::OptiPunktSatz Punkt(float o1, float o2, float netto, float o3 = 0)
{
    trev::OptiPunktSatz p;
    p.O = {o1, o2, o3, 0};
    p.Netto = netto;
    return p;
}

TEST(Diagramm, CirclesByProfitAndTheCasesWithoutDrawing)
{
    const std::vector<trev::OptiPunktSatz> punkte = {{}, Punkt(1, 1, 100), Punkt(2, 1, -50), Punkt(3, 2, 0)};
    platform::surface::RecordingSurface s(400, 300);
    ASSERT_TRUE(trev::ZeichneDiagramm(s, Daten(punkte, 1, 3, 1, 2, 2, 1), 1));
    const auto kreise = s.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(kreise.size(), 3u);
    EXPECT_EQ(kreise[0].fill.color, 0xFF00u);  // profit: green
    EXPECT_EQ(kreise[1].fill.color, 0xFFu);    // loss: red
    EXPECT_EQ(kreise[2].fill.color, 0xFFu);    // zero: red, radius 0
    EXPECT_NEAR(kreise[1].rx * 2, kreise[0].rx, 1e-6);
    EXPECT_EQ(kreise[2].rx, 0);
    // Tick texts: 3 on the x axis (1, 2, 3), 2 on the y axis; no O3 labels without its steps.
    EXPECT_EQ(s.Of(PrimitiveKind::Text).size(), 5u);
    EXPECT_EQ(s.Of(PrimitiveKind::Ellipse)[0].stroke.mode, platform::surface::DrawMode::MaskPen);

    // O1 not varied: nothing at all.
    platform::surface::RecordingSurface leer(400, 300);
    EXPECT_FALSE(trev::ZeichneDiagramm(leer, Daten(punkte, 2, 2, 1, 2, 0, 1), 1));
    EXPECT_TRUE(leer.Primitives().empty());

    // All profits 0: axes and ticks only; a circle factor of 0 shrinks every circle to its dot.
    const std::vector<trev::OptiPunktSatz> null = {{}, Punkt(1, 1, 0), Punkt(2, 1, 0)};
    platform::surface::RecordingSurface achsen(400, 300);
    trev::ZeichneDiagramm(achsen, Daten(null, 1, 2, 1, 1, 1, 0), 1);
    EXPECT_TRUE(achsen.Of(PrimitiveKind::Ellipse).empty());
    EXPECT_FALSE(achsen.Of(PrimitiveKind::Line).empty());
    platform::surface::RecordingSurface klein(400, 300);
    trev::ZeichneDiagramm(klein, Daten(punkte, 1, 3, 1, 2, 2, 1), 0);
    for (const auto& k : klein.Of(PrimitiveKind::Ellipse)) EXPECT_EQ(k.rx, 0);

    // O3 stepped: its value to the right of each circle.
    std::vector<trev::OptiPunktSatz> drei = {{}, Punkt(1, 1, 10, 7), Punkt(2, 2, 20, 8)};
    auto d = Daten(drei, 1, 2, 1, 2, 1, 1);
    d.raster[3] = 1;
    platform::surface::RecordingSurface mit(400, 300);
    trev::ZeichneDiagramm(mit, d, 1);
    const auto texte = mit.Of(PrimitiveKind::Text);
    ASSERT_GE(texte.size(), 2u);
    EXPECT_EQ(texte[texte.size() - 2].text, " 7");
    EXPECT_EQ(texte.back().text, " 8");
}

}  // namespace

#include "platform/surface/image_surface.h"

#include <QImage>

#include <cstdlib>

namespace {

// The diagram of a 5 x 4 grid drawn as the window draws it; saved for a look when asked.
TEST(Diagramm, AGridOfResultsOnAnImage)
{
    std::vector<trev::OptiPunktSatz> punkte(1);
    for (int a = 1; a <= 5; ++a)
        for (int b = 10; b <= 40; b += 10) punkte.push_back(Punkt(float(a), float(b), float((a - 2) * b), 0));
    platform::surface::ImageSurface bild(490, 380);
    bild.SetBackColor(0xFFFFFF);
    bild.SetForeColor(0);
    bild.Cls();
    ASSERT_TRUE(trev::ZeichneDiagramm(bild, Daten(punkte, 1, 5, 10, 40, 4, 3), 1));
    const QImage& img = bild.Image();
    // Green circles where a profit was made, red where not.
    int gruen = 0, rot = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            gruen += qGreen(p) > 200 && qRed(p) < 50 && qBlue(p) < 50;
            rot += qRed(p) > 200 && qGreen(p) < 50 && qBlue(p) < 50;
        }
    EXPECT_GT(gruen, 100);
    EXPECT_GT(rot, 100);
    if (const char* ziel = std::getenv("TREV_DIAGRAMM_BILD")) img.save(ziel);
}

}  // namespace
