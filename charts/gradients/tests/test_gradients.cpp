// The gradient fills on a recording surface: which rectangles and triangles reach the surface
// with which corner channels, for every mode and for relative sections of a larger gradient.
#include "charts/gradients/gradient_fill.h"

#include "platform/surface/image_surface.h"
#include "platform/surface/recording_surface.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::surface;
using tix::PunktSatz;
using tix::Verlaufspunkte;

constexpr int32_t kSchwarz = 0, kWeiss = 0xFFFFFF, kRot = 0x0000FF;

Verlaufspunkte punkte(float x1, float y1, float x2, float y2) { return {PunktSatz{}, PunktSatz{x1, y1}, PunktSatz{x2, y2}}; }

// A 200 x 100 surface scaled (0, 0)-(20, 10): one unit is ten pixels.
struct Flaeche : ::testing::Test {
    RecordingSurface s{200, 100};
    void SetUp() override { s.Scale(0, 0, 20, 10); }
    std::vector<Primitive> fuellungen() const { return s.Of(PrimitiveKind::Gradient); }
};

TEST_F(Flaeche, LinearModesTakeTheCornersColoursFromTheirRelativePlaces)
{
    tix::verlauf_flaeche(s, 2, 1, 12, 6, kSchwarz, kRot, 0, punkte(0, 0, 1, 1));
    auto f = fuellungen();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].gradient, GradientMode::RectV);
    EXPECT_EQ(f[0].vertices[0].x, 20);
    EXPECT_EQ(f[0].vertices[0].y, 10);
    EXPECT_EQ(f[0].vertices[1].x, 120);
    EXPECT_EQ(f[0].vertices[1].y, 60);
    EXPECT_EQ(f[0].vertices[0].red, 0);
    EXPECT_EQ(f[0].vertices[1].red, 0xFF00);
    EXPECT_EQ(f[0].vertices[1].green, 0);
    EXPECT_EQ(f[0].vertices[1].blue, 0);
    EXPECT_EQ(f[0].vertices[1].alpha, 0);

    // 63.75 rounds to 64, 191.25 to 191, and 127.5 to the even 128.
    s.ClearRecord();
    tix::verlauf_flaeche(s, 0, 0, 10, 10, kSchwarz, kWeiss, 2, punkte(0.25f, 0, 0.75f, 0));
    tix::verlauf_flaeche(s, 0, 0, 10, 10, kSchwarz, kWeiss, 2, punkte(0.5f, 0, 0.5f, 0));
    f = fuellungen();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].gradient, GradientMode::RectH);
    EXPECT_EQ(f[0].vertices[0].green, 0x4000);
    EXPECT_EQ(f[0].vertices[1].blue, 0xBF00);
    EXPECT_EQ(f[1].vertices[0].red, 0x8000);
}

TEST_F(Flaeche, SymmetricModesSplitAtTheCentreLine)
{
    struct Fall {
        float y1, y2;
        std::size_t fuellungen;
        int rot[4];  // red byte of each vertex, fill by fill
    };
    // Colour 1 black, colour 2 red: S1 runs 0 -> 255 over 0..0.5, S2 255 -> 0 over 0.5..1.
    const Fall faelle[] = {
        {0, 1, 2, {0, 255, 255, 0}},
        {0.1f, 0.4f, 1, {51, 204}},
        {0.6f, 0.9f, 1, {204, 51}},
    };
    for (const Fall& fall : faelle) {
        s.ClearRecord();
        tix::verlauf_flaeche(s, 0, 0, 10, 10, kSchwarz, kRot, 1, punkte(0, fall.y1, 0, fall.y2));
        const auto f = fuellungen();
        ASSERT_EQ(f.size(), fall.fuellungen) << fall.y1;
        for (std::size_t i = 0; i < f.size(); ++i) {
            EXPECT_EQ(f[i].gradient, GradientMode::RectV);
            EXPECT_EQ(f[i].vertices[0].red >> 8, fall.rot[2 * i]) << fall.y1 << " fill " << i;
            EXPECT_EQ(f[i].vertices[1].red >> 8, fall.rot[2 * i + 1]) << fall.y1 << " fill " << i;
        }
    }
    // Relative 0..1: the two halves meet at the rectangle's middle (y 50 of 0..100).
    s.ClearRecord();
    tix::verlauf_flaeche(s, 0, 0, 10, 10, kSchwarz, kRot, 1, punkte(0, 0, 0, 1));
    const auto f = fuellungen();
    EXPECT_EQ(f[0].vertices[0].y, 0);
    EXPECT_EQ(f[0].vertices[1].y, 50);
    EXPECT_EQ(f[0].vertices[1].x, 100);
    EXPECT_EQ(f[1].vertices[0].y, 50);
    EXPECT_EQ(f[1].vertices[0].x, 0);
    EXPECT_EQ(f[1].vertices[1].y, 100);
}

TEST_F(Flaeche, SymmetricEdgeCasesAndModesThatPaintNothing)
{
    // Equal places along x: the split lies on corner 1 and each part has a single colour.
    tix::verlauf_flaeche(s, 2, 0, 12, 10, kSchwarz, kRot, 3, punkte(0.5f, 0, 0.5f, 1));
    auto f = fuellungen();
    ASSERT_EQ(f.size(), 2u);
    EXPECT_EQ(f[0].gradient, GradientMode::RectH);
    EXPECT_EQ(f[0].vertices[1].x, 120);
    EXPECT_EQ(f[1].vertices[0].x, 20);
    for (const auto& t : f) {
        EXPECT_EQ(t.vertices[0].red, 0xFF00);
        EXPECT_EQ(t.vertices[1].red, 0xFF00);
    }
    // Element 1 = (1, 0), element 2 = (0, 1): above the centre on one side, below on the other.
    s.ClearRecord();
    tix::verlauf_flaeche(s, 0, 0, 10, 10, kSchwarz, kRot, 3, punkte(1, 0, 0, 1));
    for (int16_t modus : {5, -1}) tix::verlauf_flaeche(s, 0, 0, 10, 10, kSchwarz, kRot, modus, punkte(0, 0, 1, 1));
    for (int16_t modus : {0, 1, 3, 4}) tix::verlauf_horizontal(s, 0, 0, 10, 10, kSchwarz, kRot, modus, punkte(0, 0, 1, 1));
    EXPECT_TRUE(fuellungen().empty());
}

TEST_F(Flaeche, SwappedRelativePointsKeepTheCornersAndOutOfRangeChannelsAreNotStored)
{
    // Element 1 below element 2: each corner keeps the colour of its own element's place.
    tix::verlauf_flaeche(s, 0, 0, 10, 10, kSchwarz, kWeiss, 0, punkte(0, 1, 0, 0));
    auto f = fuellungen();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].vertices[0].x, 0);
    EXPECT_EQ(f[0].vertices[0].red, 0xFF00);
    EXPECT_EQ(f[0].vertices[1].red, 0);
    // Place 2 gives 510 for every channel: not stored, the channel stays 0.
    s.ClearRecord();
    tix::verlauf_flaeche(s, 0, 0, 10, 10, kSchwarz, kWeiss, 2, punkte(0, 0, 2, 0));
    f = fuellungen();
    EXPECT_EQ(f[0].vertices[1].red, 0);
    EXPECT_EQ(f[0].vertices[1].blue, 0);
}

TEST_F(Flaeche, FourCornersAreFourTrianglesAndTheScaleStaysAsItWas)
{
    s.Scale(0, 10, 20, 0);  // y grows upwards
    tix::verlauf_flaeche(s, 2, 8, 12, 3, kRot, kWeiss, 4, punkte(0, 0, 1, 1));
    const auto f = fuellungen();
    ASSERT_EQ(f.size(), 4u);
    for (const auto& t : f) EXPECT_EQ(t.gradient, GradientMode::Triangle);
    // Triangle (0, 1, 2): corner 1 at pixel (20, 20), the corner right of it, corner 2.
    EXPECT_EQ(f[0].vertices[0].x, 20);
    EXPECT_EQ(f[0].vertices[0].y, 20);
    EXPECT_EQ(f[0].vertices[1].x, 120);
    EXPECT_EQ(f[0].vertices[1].y, 20);
    EXPECT_EQ(f[0].vertices[2].y, 70);
    EXPECT_EQ(f[0].vertices[0].red, 0xFF00);
    EXPECT_EQ(f[0].vertices[1].green, 0xFF00);  // the fourth corner in colour 2
    EXPECT_EQ(f[0].vertices[2].green, 0xFF00);
    // Triangle (1, 2, 3) ends in the corner below corner 1, in colour 1.
    EXPECT_EQ(f[3].vertices[2].x, 20);
    EXPECT_EQ(f[3].vertices[2].y, 70);
    EXPECT_EQ(f[3].vertices[2].green, 0);
    EXPECT_EQ(s.GetScaleMode(), ScaleMode::User);
    EXPECT_DOUBLE_EQ(s.ScaleTop(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -10);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 20);
}

TEST(Verlaufsflaechen, TwipsStayTwipsInValueAndSystemColoursTurnIntoRgb)
{
    RecordingSurface s(200, 100);
    ASSERT_EQ(s.GetScaleMode(), ScaleMode::Twip);
    const double breite = s.ScaleWidth();
    tix::verlauf_flaeche(s, 0, 0, 1500, 750, kSchwarz, kWeiss, 0, punkte(0, 0, 1, 1));
    const auto f = s.Of(PrimitiveKind::Gradient);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].vertices[1].x, 100);
    EXPECT_EQ(f[0].vertices[1].y, 50);
    EXPECT_EQ(s.GetScaleMode(), ScaleMode::User);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), breite);

    EXPECT_EQ(tix::oleFarbe(0x123456), 0x123456);
    EXPECT_EQ(tix::oleFarbe(0x7F123456), 0x7F123456);
    const int32_t knopf = tix::oleFarbe(static_cast<int32_t>(0x8000000F));
    EXPECT_EQ(knopf & 0xFF000000, 0);
    EXPECT_EQ(tix::oleFarbe(static_cast<int32_t>(0x80000005)) & 0xFF000000, 0);
}

TEST(Verlaufsflaechen, PixelFillsRunAcrossThePicture)
{
    ImageSurface bild(100, 100);
    bild.Scale(0, 0, 100, 100);
    tix::verlauf_vertikal(bild, kSchwarz, kWeiss);
    EXPECT_LT(RedOf(bild.PixelColor(50, 2)), 20);
    EXPECT_GT(RedOf(bild.PixelColor(50, 97)), 235);
    tix::verlauf_horizontal(bild, 0, 0, 100, 40, kRot, kSchwarz, 2, punkte(0, 0, 1, 1));
    EXPECT_GT(RedOf(bild.PixelColor(2, 20)), 235);
    EXPECT_LT(RedOf(bild.PixelColor(97, 20)), 20);
    EXPECT_GT(RedOf(bild.PixelColor(50, 97)), 235);  // below the horizontal fill: still the vertical one
}

}  // namespace
