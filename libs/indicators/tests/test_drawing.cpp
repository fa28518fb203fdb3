// The chart drawing routines on a recording surface: which lines, polylines and texts they draw
// for small series, in device dots and in the surface's user scale, and that they give the
// surface its pen back.
#include "libs/indicators/drawing.h"
#include "platform/surface/image_surface.h"
#include "platform/surface/recording_surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace platform::surface;

// 200 x 100 dots; user x = 10 + dot / 2, user y = dot / 2.
struct DrawingTest : ::testing::Test {
    RecordingSurface s{200, 100};
    const Color kPrevColor = Rgb(1, 2, 3);
    const int32_t kCol = 0x00FF8040;

    void SetUp() override
    {
        s.Scale(10, 0, 110, 50);
        s.SetForeColor(kPrevColor);
        s.SetDrawWidth(2);
        s.SetDrawStyle(DrawStyle::Dot);
    }
    void ExpectPenBack()
    {
        EXPECT_EQ(s.ForeColor(), kPrevColor);
        EXPECT_EQ(s.DrawWidth(), 2);
        EXPECT_EQ(s.GetDrawStyle(), DrawStyle::Dot);
    }
};

struct DrSeg {
    int xa, ya, xb, yb;      // dots
    double uxa, uya, uxb, uyb;  // user scale
};

void drExpectLines(const RecordingSurface& s, const std::vector<DrSeg>& want, int32_t col, int width)
{
    const auto lines = s.Of(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const Primitive& p = lines[i];
        EXPECT_DOUBLE_EQ(p.pixel[0].x, want[i].xa);
        EXPECT_DOUBLE_EQ(p.pixel[0].y, want[i].ya);
        EXPECT_DOUBLE_EQ(p.pixel[1].x, want[i].xb);
        EXPECT_DOUBLE_EQ(p.pixel[1].y, want[i].yb);
        EXPECT_DOUBLE_EQ(p.user[0].x, want[i].uxa);
        EXPECT_DOUBLE_EQ(p.user[0].y, want[i].uya);
        EXPECT_DOUBLE_EQ(p.user[1].x, want[i].uxb);
        EXPECT_DOUBLE_EQ(p.user[1].y, want[i].uyb);
        EXPECT_EQ(p.stroke.color, static_cast<Color>(col));
        EXPECT_EQ(p.stroke.width, width);
        EXPECT_EQ(p.stroke.style, DrawStyle::Solid);
    }
}

// Box: bars 0.5..10.5 over 200 dots (20 a bar), values 90..110 over 100 dots (5 a unit).
constexpr float kDrX1 = 0.5f, kDrX2 = 10.5f, kDrY1 = 110.0f, kDrY2 = 90.0f, kDrPx = 200.0f, kDrPy = 100.0f;

TEST_F(DrawingTest, LineChartJoinsTheDrawableValues)
{
    // Bar 2 has no data, bar 3 lies on the top edge, bar 5 below the bottom edge.
    const float q[] = {7, 100, 0, 110, 95, 89, 105.5f};
    tpoint a[8];
    for (tpoint& p : a) p = {-1, -1};
    tlinechart2(&s, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, kCol, 3, q, 1, 6, 0, a);

    // x = trunc(20 * (i - 0.5)), y = trunc(100 - 5 * (v - 90)); the first point comes twice.
    const int want[][3] = {{10, 50, 15}, {10, 50, 15}, {70, 75, 45}, {110, 22, 65}};
    const auto polys = s.Of(PrimitiveKind::Polyline);
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0].pixel.size(), 4u);
    const double userY[] = {25, 25, 37.5, 11};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(a[k].x, want[k][0]);
        EXPECT_EQ(a[k].y, want[k][1]);
        EXPECT_DOUBLE_EQ(polys[0].pixel[k].x, want[k][0]);
        EXPECT_DOUBLE_EQ(polys[0].pixel[k].y, want[k][1]);
        EXPECT_DOUBLE_EQ(polys[0].user[k].x, want[k][2]);
        EXPECT_DOUBLE_EQ(polys[0].user[k].y, userY[k]);
    }
    EXPECT_EQ(a[4].x, -1);  // nothing past the last point
    EXPECT_EQ(q[0], 7.0f);
    EXPECT_EQ(polys[0].stroke.color, static_cast<Color>(kCol));
    EXPECT_EQ(polys[0].stroke.width, 3);
    EXPECT_EQ(polys[0].stroke.style, DrawStyle::Solid);
    ExpectPenBack();

    // tlinechart is the same line with a pen one dot wide; tlinechart3 draws it piecewise.
    s.ClearRecord();
    tlinechart(&s, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, kCol, q, 1, 6, 0, a);
    ASSERT_EQ(s.Primitives().size(), 1u);
    EXPECT_EQ(s.Primitives()[0].stroke.width, 1);
    s.ClearRecord();
    tlinechart3(&s, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, kCol, 2, q, 1, 6, 0);
    drExpectLines(s, {{10, 50, 10, 50, 15, 25, 15, 25}, {10, 50, 70, 75, 15, 25, 45, 37.5},
                    {70, 75, 110, 22, 45, 37.5, 65, 11}}, kCol, 2);
    ExpectPenBack();
}

TEST_F(DrawingTest, LineChartWithoutDrawableValuesDrawsNothing)
{
    const float q[] = {0, 0, 110, 90, 120, 0};
    tpoint a[7];
    for (tpoint& p : a) p = {-5, -6};
    tlinechart2(&s, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, kCol, 1, q, 1, 5, 0, a);
    tlinechart3(&s, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, kCol, 1, q, 1, 5, 0);
    EXPECT_TRUE(s.Primitives().empty());
    for (const tpoint& p : a) EXPECT_EQ(p.x, -5);
    ExpectPenBack();
}

TEST_F(DrawingTest, ThinLineTakesEveryStepthBar)
{
    // bis 2000 over 500 dots: every 4th bar from the first drawable one.
    std::vector<float> q(2001, 100.0f);
    q[1] = 0;  // the line starts at bar 2
    std::vector<tpoint> a(2002);
    tlinechart2(&s, 0, 2000, kDrY1, kDrY2, 500, kDrPy, kCol, 1, q.data(), 1, 2000, 1, a.data());
    const auto polys = s.Of(PrimitiveKind::Polyline);
    ASSERT_EQ(polys.size(), 1u);
    // Bars 2, 6, ..., 1998 (500 of them) after point 0.
    ASSERT_EQ(polys[0].pixel.size(), 501u);
    EXPECT_EQ(a[1].x, 0);    // trunc(0.25 * 2)
    EXPECT_EQ(a[2].x, 1);    // bar 6
    EXPECT_EQ(a[3].x, 2);    // bar 10
    EXPECT_EQ(a[500].x, 499);  // bar 1998
    s.ClearRecord();
    tlinechart2(&s, 0, 2000, kDrY1, kDrY2, 500, kDrPy, kCol, 1, q.data(), 1, 2000, 0, a.data());
    EXPECT_EQ(s.Of(PrimitiveKind::Polyline)[0].pixel.size(), 2000u);  // bars 2..2000 and point 0
}

TEST_F(DrawingTest, BarChartDrawsFromTheBaseOfElementZero)
{
    struct Case {
        float base;
        std::vector<DrSeg> lines;
    };
    // ybase = trunc(100 + (90 - q[0]) * 5); bar 1 at x 10 up to value 100 (y 50), bar 3 at x 50
    // up to 108 (y 10); bar 2 has no data and bar 4 lies on the top edge.
    const Case cases[] = {
        {92.0f, {{10, 90, 10, 50, 15, 45, 15, 25}, {50, 90, 50, 10, 35, 45, 35, 5}}},
        // No base value below a positive bottom edge: bars rise from 3 dots above the bottom.
        {0.0f, {{10, 97, 10, 50, 15, 48.5, 15, 25}, {50, 97, 50, 10, 35, 48.5, 35, 5}}},
        // A base above the box stays where it is.
        {120.0f, {{10, -50, 10, 50, 15, -25, 15, 25}, {50, -50, 50, 10, 35, -25, 35, 5}}},
        // A base exactly on the bottom edge draws nothing.
        {90.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        s.ClearRecord();
        const float q[] = {c.base, 100, 0, 108, 110};
        tbarchart2(&s, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, kCol, 4, q, 1, 4);
        drExpectLines(s, c.lines, kCol, 4);
        ExpectPenBack();
    }
    s.ClearRecord();
    const float q[] = {92, 100, 0, 108, 110};
    tbarchart(&s, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, kCol, q, 3, 4);
    drExpectLines(s, {{50, 90, 50, 10, 35, 45, 35, 5}}, kCol, 1);
}

TEST_F(DrawingTest, LineAndBarIsALineUntilTheFirstBarWithARange)
{
    // Tick = trunc(20 * 0.9) = 18. Line points sit one bar to the right: trunc(20 * (i + 0.5)).
    const float c[] = {0, 100, 0, 102, 104, 101, 105};
    const float h[] = {0, 100, 0, 102, 106, 101, 112};
    const float l[] = {0, 100, 0, 102, 98, 101, 100};
    tlineandbar2(&s, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, kCol, 2, c, h, l, 1, 6, 0);
    drExpectLines(s,
                {
                    {30, 50, 30, 50, 25, 25, 25, 25},      // bar 1 starts the line
                    {30, 50, 70, 40, 25, 25, 45, 20},      // bar 3 (bar 2 has no data)
                    {70, 30, 88, 30, 45, 15, 54, 15},      // bar 4 ends line mode: close tick
                    {70, 20, 70, 60, 45, 10, 45, 30},      // and high-low
                    {90, 45, 108, 45, 55, 22.5, 64, 22.5},  // bar 5 is a bar now, range or not
                    {90, 45, 90, 45, 55, 22.5, 55, 22.5},
                    {110, 25, 128, 25, 65, 12.5, 74, 12.5},  // bar 6: high above the box, tick only
                },
                kCol, 2);
    ExpectPenBack();
    s.ClearRecord();
    tlineandbar(&s, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, kCol, c, h, l, 4, 4, 0);
    drExpectLines(s, {{70, 30, 88, 30, 45, 15, 54, 15}, {70, 20, 70, 60, 45, 10, 45, 30}}, kCol, 1);
}

TEST_F(DrawingTest, LineAndBarGroupsBarsPerDot)
{
    // Bars 0..40 over 10 dots: groups of 4, xscale 0.25, tick 1; bars 4 and 8 carry the groups.
    const float c[] = {0, 100, 101, 102, 101, 0, 0, 0, 108, 103};
    const float h[] = {0, 101, 103, 0, 102, 0, 0, 0, 0, 109};
    const float l[] = {0, 99, 0, 97, 100, 0, 0, 0, 0, 91};
    tlineandbar2(&s, 0, 40, kDrY1, kDrY2, 10, kDrPy, kCol, 1, c, h, l, 1, 9, -1);
    drExpectLines(s,
                {
                    {1, 45, 0, 45, 10.5, 22.5, 10, 22.5},  // close tick of bar 4 to the left
                    {1, 35, 1, 65, 10.5, 17.5, 10.5, 32.5},  // high 103 .. low 97 of bars 1..4
                    {2, 10, 1, 10, 11, 5, 10.5, 5},       // bars 5..8 have no high or low
                },
                kCol, 1);
    ExpectPenBack();
}

TEST_F(DrawingTest, TestFiguresAndTexts)
{
    tpoint a[5] = {{3, 4}, {0, 0}, {0, 0}, {0, 0}, {-1, -1}};
    tx(&s, 1, 2, 3, 4, 0, 0, kCol, 7, nullptr, 2, 4, 0, a);
    const auto polys = s.Of(PrimitiveKind::Polyline);
    ASSERT_EQ(polys.size(), 1u);
    ASSERT_EQ(polys[0].pixel.size(), 4u);
    EXPECT_DOUBLE_EQ(polys[0].pixel[0].x, 3);
    EXPECT_DOUBLE_EQ(polys[0].user[0].x, 11.5);
    EXPECT_DOUBLE_EQ(polys[0].user[0].y, 2);
    EXPECT_DOUBLE_EQ(polys[0].pixel[3].y, 4);
    EXPECT_EQ(a[1].x, 2);
    EXPECT_EQ(a[3].y, 4);
    EXPECT_EQ(a[4].x, -1);
    EXPECT_EQ(polys[0].stroke.width, 2);
    ExpectPenBack();

    s.ClearRecord();
    draw(&s, 4, 6, 40, 60, kCol);
    drExpectLines(s, {{4, 6, 40, 60, 12, 3, 30, 30}}, kCol, 1);

    // text2 draws from wherever the position was left: here the end of the line above.
    s.ClearRecord();
    text(&s, 20, 30, 25);
    text(&s, 20, 30, 0);
    text2(&s, 40, 20, 3);
    const auto texts = s.Of(PrimitiveKind::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "12345678901234567890");
    EXPECT_DOUBLE_EQ(texts[0].user[0].x, 20);
    EXPECT_DOUBLE_EQ(texts[0].user[0].y, 15);
    EXPECT_EQ(texts[1].text, "121");
    EXPECT_DOUBLE_EQ(texts[1].user[0].x, 30);
    EXPECT_DOUBLE_EQ(texts[1].user[0].y, 10);
    const auto lines = s.Of(PrimitiveKind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].pixel[0].x, 40);
    EXPECT_DOUBLE_EQ(lines[0].pixel[0].y, 60);
    EXPECT_DOUBLE_EQ(lines[0].user[1].x, 30);
    EXPECT_DOUBLE_EQ(lines[0].user[1].y, 10);
    EXPECT_EQ(lines[0].stroke.color, kPrevColor);  // the surface's own pen
    EXPECT_EQ(s.Of(PrimitiveKind::Text).size(), 2u);
    text2(&s, 1, 2, 12);
    EXPECT_EQ(s.Of(PrimitiveKind::Text)[2].text, "12121212");
}

TEST_F(DrawingTest, EmptyBoxesAndRangesDrawNothing)
{
    const float q[] = {92, 100, 101, 102};
    tpoint a[6];
    struct Box {
        float x1, x2, y1, y2, px, py;
        int16_t von, bis;
    };
    const Box boxes[] = {
        {1, 1, kDrY1, kDrY2, kDrPx, kDrPy, 1, 3},   // x1 = x2
        {kDrX1, kDrX2, 95, 95, kDrPx, kDrPy, 1, 3},  // y1 = y2
        {kDrX1, kDrX2, kDrY1, kDrY2, 0, kDrPy, 1, 3},  // no width
        {kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, 0, 1, 3},  // no height
        {kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, 3, 2},  // reversed range
        {kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, -1, 2},  // before element 0
    };
    for (const Box& b : boxes) {
        tlinechart2(&s, b.x1, b.x2, b.y1, b.y2, b.px, b.py, kCol, 1, q, b.von, b.bis, 0, a);
        tlinechart3(&s, b.x1, b.x2, b.y1, b.y2, b.px, b.py, kCol, 1, q, b.von, b.bis, 0);
        tbarchart2(&s, b.x1, b.x2, b.y1, b.y2, b.px, b.py, kCol, 1, q, b.von, b.bis);
        tlineandbar2(&s, b.x1, b.x2, b.y1, b.y2, b.px, b.py, kCol, 1, q, q, q, b.von, b.bis, 0);
    }
    tx(&s, 1, 1, 3, 4, 0, 0, kCol, 1, q, 1, 3, 0, a);
    tlinechart2(nullptr, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, kCol, 1, q, 1, 3, 0, a);
    EXPECT_TRUE(s.Primitives().empty());
    ExpectPenBack();
}

TEST(DrawingImage, LineChartColoursTheImage)
{
    ImageSurface img(200, 100);
    const float q[] = {0, 100, 100, 100};
    tpoint a[5];
    tlinechart2(&img, kDrX1, kDrX2, kDrY1, kDrY2, kDrPx, kDrPy, 0x0000FF, 1, q, 1, 3, 0, a);
    // y = 50 from x 10 to x 50.
    EXPECT_EQ(img.PixelColor(30, 50), Rgb(255, 0, 0));
    EXPECT_EQ(img.PixelColor(30, 40), Rgb(255, 255, 255));
}

}  // namespace
