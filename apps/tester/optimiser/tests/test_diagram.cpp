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
