// The surface's rules seen through the recording back-end: user scale and its conversions, the
// current position, Line's box forms, pens, Circle, Print and the device-level calls.
#include "platform/surface/recording_surface.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace platform::surface;

// At 96 dots per inch one dot is 1440 / 96 = 15 twips, so the 200 by 100 device measures 3000 by
// 1500 twips and twip 1500 falls on dot 100.
TEST(SurfaceScale, DefaultIsTwipsAtFifteenPerDot)
{
    RecordingSurface s(200, 100);
    EXPECT_EQ(s.GetScaleMode(), ScaleMode::Twip);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 3000.0);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 1500.0);
    EXPECT_DOUBLE_EQ(s.ToPixelX(1500.0), 100.0);
    EXPECT_DOUBLE_EQ(s.ToPixelY(150.0), 10.0);
    // Whole dots stay whole: no drift from the unit conversion.
    for (int px = 0; px <= 200; ++px) EXPECT_EQ(s.ToPixelX(px * 15.0), double(px));
    s.SetScaleMode(ScaleMode::Pixel);
    // Compared exactly instead of with a tolerance, so a conversion that is off by even the last
    // bit fails here.
    for (int px = 0; px <= 200; ++px) EXPECT_EQ(s.ToPixelX(px), double(px));
}

TEST(SurfaceScale, FixedModesDeriveTheExtentFromTheDevice)
{
    struct Case {
        ScaleMode mode;
        double width, height;
    };
    // Points are 1/72 inch, so 200 dots give 200 * 72 / 96 = 150. A character cell is 120 twips
    // wide and 240 high, so the same device is 25 cells wide but only 6.25 high.
    const Case cases[] = {
        {ScaleMode::Pixel, 200.0, 100.0},
        {ScaleMode::Point, 150.0, 75.0},
        {ScaleMode::Inch, 200.0 / 96.0, 100.0 / 96.0},
        {ScaleMode::Millimeter, 200.0 / 96.0 * 25.4, 100.0 / 96.0 * 25.4},
        {ScaleMode::Centimeter, 200.0 / 96.0 * 2.54, 100.0 / 96.0 * 2.54},
        {ScaleMode::Character, 3000.0 / 120.0, 1500.0 / 240.0},
    };
    for (const Case& c : cases) {
        RecordingSurface s(200, 100);
        s.SetScaleMode(c.mode);
        // Adds the number of the mode to a failure message, since the checks below are the same
        // for each case.
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_DOUBLE_EQ(s.ScaleLeft(), 0.0);
        EXPECT_DOUBLE_EQ(s.ScaleTop(), 0.0);
        EXPECT_NEAR(s.ScaleWidth(), c.width, 1e-9);
        EXPECT_NEAR(s.ScaleHeight(), c.height, 1e-9);
        // Whatever the unit, the full width has to land on the device's right edge at dot 200. The
        // tolerance allows for units such as 25.4 mm per inch that binary fractions cannot hold
        // exactly.
        EXPECT_NEAR(s.ToPixelX(s.ScaleWidth()), 200.0, 1e-9);
    }
}

// The first pair given to Scale is the top left corner and the second the bottom right one. The
// extents are signed differences, 110 - 10 = 100 across and -50 - 50 = -100 down, and the negative
// height is what turns the y axis upwards.
TEST(SurfaceScale, UserScaleMapsCornersAndConvertsBothWays)
{
    RecordingSurface s(200, 100);
    // x 10..110 left to right, y +50 at the top down to -50 at the bottom (as a price chart).
    s.Scale(10, 50, 110, -50);
    EXPECT_EQ(s.GetScaleMode(), ScaleMode::User);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 100.0);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), -100.0);
    // For 35, 25 the dots are (35 - 10) * 200 / 100 = 50 and (25 - 50) * 100 / -100 = 25. The last
    // row lies outside the device: conversion does not clip, so it yields negative dots and still
    // converts back.
    const double pts[][4] = {  // user x, user y, pixel x, pixel y
        {10, 50, 0, 0}, {110, -50, 200, 100}, {60, 0, 100, 50}, {35, 25, 50, 25}, {-40, 100, -100, -50}};
    for (const auto& p : pts) {
        EXPECT_DOUBLE_EQ(s.ToPixelX(p[0]), p[2]);
        EXPECT_DOUBLE_EQ(s.ToPixelY(p[1]), p[3]);
        EXPECT_DOUBLE_EQ(s.ToUserX(p[2]), p[0]);
        EXPECT_DOUBLE_EQ(s.ToUserY(p[3]), p[1]);
    }
    // A horizontal length in this scale: 100 user units are 200 dots, 3000 twips.
    EXPECT_DOUBLE_EQ(s.ScaleX(100, ScaleMode::User, ScaleMode::Pixel), 200.0);
    // ScaleX and ScaleY convert lengths, not positions, so the scale's origin plays no part: 100
    // units are 200 dots here, while the position 100 would be dot 180. The sign of the height
    // still counts, which makes -100 units a positive 100 dots downwards.
    EXPECT_DOUBLE_EQ(s.ScaleX(100, ScaleMode::User, ScaleMode::Twip), 3000.0);
    EXPECT_DOUBLE_EQ(s.ScaleY(-100, ScaleMode::User, ScaleMode::Pixel), 100.0);
    EXPECT_DOUBLE_EQ(s.ScaleX(1, ScaleMode::Inch, ScaleMode::Millimeter), 25.4);
    // Scale without arguments drops the user scale and returns to twips with the origin at 0.
    s.Scale();
    EXPECT_EQ(s.GetScaleMode(), ScaleMode::Twip);
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), 0.0);
}

// Changing one value switches the mode to User but keeps the extent of the mode before it, here
// 200 by 100 from Pixel. With the left edge at -20, user x 0 sits (0 + 20) * 200 / 200 = 20 dots
// from the edge.
TEST(SurfaceScale, SettingOneValueKeepsTheOthersOfTheFixedMode)
{
    RecordingSurface s(200, 100);
    s.SetScaleMode(ScaleMode::Pixel);
    s.SetScaleLeft(-20);
    EXPECT_EQ(s.GetScaleMode(), ScaleMode::User);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 200.0);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 100.0);
    EXPECT_DOUBLE_EQ(s.ToPixelX(0), 20.0);
    s.SetScaleHeight(-10);
    EXPECT_DOUBLE_EQ(s.ScaleTop(), 0.0);
    // The new height of -10 spreads over 100 dots from top 0, so -5 lies at (-5 - 0) * 100 / -10 =
    // 50.
    EXPECT_DOUBLE_EQ(s.ToPixelY(-5), 50.0);
}

// The mapping from units to dots divides by the extent, so a zero width or height has no meaning.
// It is refused whether it is set directly or follows from two equal corner values.
TEST(SurfaceScale, ZeroExtentIsRefused)
{
    RecordingSurface s(200, 100);
    EXPECT_THROW(s.SetScaleWidth(0), std::invalid_argument);
    EXPECT_THROW(s.Scale(5, 0, 5, 10), std::invalid_argument);
    EXPECT_THROW(s.Scale(0, 3, 10, 3), std::invalid_argument);
    // The refused calls must leave the scale as it was, so the arguments have to be checked before
    // any of the state changes.
    EXPECT_EQ(s.GetScaleMode(), ScaleMode::Twip);
}

// Both calls leave the current position at their end point in user units, and LineTo takes its
// start from there. The second line therefore runs from 20, 15 without being told so.
TEST(SurfaceLine, LineAndLineToMoveTheCurrentPosition)
{
    RecordingSurface s(200, 100);
    s.Scale(0, 0, 100, 50);  // 2 dots per unit both ways
    s.SetForeColor(Rgb(255, 0, 0));
    s.Line(10, 5, 20, 15);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 20.0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 15.0);
    s.LineTo(30, 10, Rgb(0, 0, 255));
    // An ASSERT, because the indexing below would read past the end of the list if a primitive
    // were missing.
    ASSERT_EQ(s.Primitives().size(), 2u);
    const Primitive& a = s.Primitives()[0];
    EXPECT_EQ(a.kind, PrimitiveKind::Line);
    // Each primitive keeps its points twice, as dots and as user units: user 10, 5 is dot 20, 10
    // at 2 dots per unit.
    EXPECT_DOUBLE_EQ(a.pixel[0].x, 20.0);
    EXPECT_DOUBLE_EQ(a.pixel[0].y, 10.0);
    EXPECT_DOUBLE_EQ(a.pixel[1].x, 40.0);
    EXPECT_DOUBLE_EQ(a.pixel[1].y, 30.0);
    EXPECT_DOUBLE_EQ(a.user[1].x, 20.0);
    EXPECT_EQ(a.stroke.color, Rgb(255, 0, 0));
    const Primitive& b = s.Primitives()[1];
    EXPECT_DOUBLE_EQ(b.user[0].x, 20.0);
    EXPECT_DOUBLE_EQ(b.user[0].y, 15.0);
    EXPECT_DOUBLE_EQ(b.user[1].x, 30.0);
    EXPECT_EQ(b.stroke.color, Rgb(0, 0, 255));
    EXPECT_EQ(s.ForeColor(), Rgb(255, 0, 0));  // an explicit colour does not change ForeColor
}

// A Box is filled with the current FillStyle and FillColor. A BoxFilled ignores both and is filled
// solid in the colour of its outline, which is why the third box is 9, 9, 9 although Cross and
// green are still set.
TEST(SurfaceLine, BoxFormsTakeTheirFill)
{
    RecordingSurface s(200, 100);
    s.SetScaleMode(ScaleMode::Pixel);
    s.SetFillColor(Rgb(0, 255, 0));
    s.Line(1, 2, 11, 12, Rgb(9, 9, 9), LineForm::Box);  // fill style still transparent
    s.SetFillStyle(FillStyle::Cross);
    s.Line(1, 2, 11, 12, Rgb(9, 9, 9), LineForm::Box);
    s.SetDrawMode(DrawMode::Invert);
    s.Line(1, 2, 11, 12, Rgb(9, 9, 9), LineForm::BoxFilled);
    const auto boxes = s.Of(PrimitiveKind::Box);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].fill.style, FillStyle::Transparent);
    EXPECT_EQ(boxes[1].fill.style, FillStyle::Cross);
    EXPECT_EQ(boxes[1].fill.color, Rgb(0, 255, 0));
    EXPECT_EQ(boxes[2].fill.style, FillStyle::Solid);
    EXPECT_EQ(boxes[2].fill.color, Rgb(9, 9, 9));
    // The draw mode applies to the inside of the box as well as to its outline.
    EXPECT_EQ(boxes[2].fill.mode, DrawMode::Invert);
    EXPECT_EQ(boxes[2].stroke.mode, DrawMode::Invert);
    EXPECT_DOUBLE_EQ(boxes[2].pixel[1].y, 12.0);
    // A box moves the current position to its second corner, just as a plain line does.
    EXPECT_DOUBLE_EQ(s.CurrentX(), 11.0);
}

// A dotted pen is recorded as Solid once the width is 3, while a transparent pen stays transparent
// at that width. DrawStyle itself is not asked here, only the pen that reaches the device.
TEST(SurfaceLine, PatternedPensOnlyAtWidthOne)
{
    RecordingSurface s(50, 50);
    s.SetDrawStyle(DrawStyle::Dot);
    s.Line(0, 0, 10, 10);
    s.SetDrawWidth(3);
    s.Line(0, 0, 10, 10);
    s.SetDrawStyle(DrawStyle::Transparent);
    s.Line(0, 0, 10, 10);
    // A width below one is raised to 1 and not refused.
    s.SetDrawWidth(0);
    const auto& p = s.Primitives();
    EXPECT_EQ(p[0].stroke.style, DrawStyle::Dot);
    EXPECT_EQ(p[1].stroke.style, DrawStyle::Solid);
    EXPECT_EQ(p[1].stroke.width, 3);
    EXPECT_EQ(p[2].stroke.style, DrawStyle::Transparent);
    EXPECT_EQ(s.DrawWidth(), 1);
}

// The radius counts in horizontal units, so 10 becomes 20 dots. An aspect of 0.5 shrinks the
// vertical radius to 20 * 0.5 = 10, and an aspect of 2 keeps it at 20 and shrinks the horizontal
// one to 20 / 2 = 10.
TEST(SurfaceCircle, RadiusInHorizontalUnitsAndAspect)
{
    RecordingSurface s(200, 100);
    s.Scale(0, 0, 100, 50);
    s.Circle(50, 25, 10);
    s.Circle(50, 25, 10, 0, kNoAngle, kNoAngle, 0.5);
    s.Circle(50, 25, 10, 0, -0.5, -1.5, 2.0);
    const auto e = s.Of(PrimitiveKind::Ellipse);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_DOUBLE_EQ(e[0].pixel[0].x, 100.0);
    EXPECT_DOUBLE_EQ(e[0].pixel[0].y, 50.0);
    EXPECT_DOUBLE_EQ(e[0].rx, 20.0);
    EXPECT_DOUBLE_EQ(e[0].ry, 20.0);
    EXPECT_DOUBLE_EQ(e[1].rx, 20.0);
    EXPECT_DOUBLE_EQ(e[1].ry, 10.0);
    EXPECT_DOUBLE_EQ(e[2].rx, 10.0);  // above 1 the radius is the vertical one
    EXPECT_DOUBLE_EQ(e[2].ry, 20.0);
    // A negative angle reaches the back-end with its sign. The position ends at the centre of the
    // circle, not at a point on its edge.
    EXPECT_DOUBLE_EQ(e[2].start, -0.5);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 50.0);
}

TEST(SurfaceText, PrintAdvancesByTheFixedMetrics)
{
    RecordingSurface s(400, 300);
    s.Scale(0, 100, 200, -50);  // 2 dots per unit across, y grows upwards
    s.SetFontSize(9);           // em = 12 dots: character 7.2 dots, line 14.4 dots
    s.SetCurrentX(10);
    s.SetCurrentY(80);
    EXPECT_DOUBLE_EQ(s.TextWidth("Kurs"), 4 * 7.2 / 2);
    EXPECT_DOUBLE_EQ(s.TextHeight("Kurs"), 14.4 / 2);
    EXPECT_DOUBLE_EQ(s.TextWidth("Größe"), 5 * 7.2 / 2);  // characters, not bytes
    // With false the line is not ended: x advances by 4 * 7.2 / 2 = 14.4 units and y stays.
    s.Print("Kurs", false);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 10 + 14.4);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 80.0);
    // Without the second argument the line is ended, so x returns to the left edge and y moves on
    // by one line height.
    s.Print("Öl");
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0.0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 80 - 7.2);  // next line is further down, i.e. lower y
    const auto t = s.Of(PrimitiveKind::Text);
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "Kurs");
    EXPECT_DOUBLE_EQ(t[0].pixel[0].x, 20.0);
    // User y 80 lies 20 units below the top at 100, hence dot 40.
    EXPECT_DOUBLE_EQ(t[0].pixel[0].y, 40.0);
    EXPECT_EQ(t[1].text, "Öl");
    // The second text starts where the first one stopped, at 10 + 14.4.
    EXPECT_NEAR(t[1].user[0].x, 24.4, 1e-9);
    EXPECT_DOUBLE_EQ(t[1].font.size, 9.0);
}

TEST(SurfaceText, MetricsGrowWithTheFontSize)
{
    RecordingSurface s(100, 100);
    // w and h carry the results of the size before, so each step must be strictly larger. Starting
    // at 0 also demands a positive result for the smallest size.
    double w = 0, h = 0;
    for (double size : {6.0, 8.25, 10.0, 14.0, 24.0}) {
        s.SetFontSize(size);
        EXPECT_GT(s.TextWidth("12345"), w);
        EXPECT_GT(s.TextHeight("12345"), h);
        w = s.TextWidth("12345");
        h = s.TextHeight("12345");
    }
}

// The Pixel calls take dots and ignore the user scale, but they read and write the same current
// position. Moving to dot 10, 20 at 2 dots per unit therefore reads back as 5, 10.
TEST(SurfaceDevice, PixelCallsBypassTheScaleAndShareThePosition)
{
    RecordingSurface s(200, 100);
    s.Scale(0, 0, 100, 50);
    s.PixelMoveTo(10, 20);
    EXPECT_DOUBLE_EQ(s.CurrentX(), 5.0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 10.0);
    s.PixelLineTo(30, 40);
    s.PixelTextOut(7, 8, "12");
    // This is still the end of PixelLineTo, dot 30 / 2.
    EXPECT_DOUBLE_EQ(s.CurrentX(), 15.0);  // text output leaves the position
    const PixelPoint pts[] = {{1, 2}, {3, 4}, {5, 6}};
    s.PixelPolyline(pts, 3);
    s.PixelPolyline(pts, 1);  // a single point is no line
    const auto& p = s.Primitives();
    // Neither the move nor the polyline of one point records anything, which leaves the line, the
    // text and the polyline.
    ASSERT_EQ(p.size(), 3u);
    EXPECT_DOUBLE_EQ(p[0].pixel[0].x, 10.0);
    EXPECT_DOUBLE_EQ(p[0].pixel[1].y, 40.0);
    EXPECT_DOUBLE_EQ(p[0].user[1].y, 20.0);
    EXPECT_EQ(p[1].kind, PrimitiveKind::Text);
    // Points given in dots are also recorded in user units, here 7 / 2.
    EXPECT_DOUBLE_EQ(p[1].user[0].x, 3.5);
    EXPECT_EQ(p[2].kind, PrimitiveKind::Polyline);
    ASSERT_EQ(p[2].pixel.size(), 3u);
    EXPECT_DOUBLE_EQ(p[2].user[2].x, 2.5);
    EXPECT_DOUBLE_EQ(p[2].user[2].y, 3.0);
}

// Clearing is recorded as a primitive of its own whose fill carries the BackColor in force at the
// time of the call.
TEST(SurfaceDevice, ClsClearsToBackColorAndHomesThePosition)
{
    RecordingSurface s(20, 20);
    s.SetBackColor(Rgb(1, 2, 3));
    s.SetCurrentX(5);
    s.SetCurrentY(6);
    s.Cls();
    ASSERT_EQ(s.Primitives().size(), 1u);
    EXPECT_EQ(s.Primitives()[0].kind, PrimitiveKind::Clear);
    EXPECT_EQ(s.Primitives()[0].fill.color, Rgb(1, 2, 3));
    EXPECT_DOUBLE_EQ(s.CurrentX(), 0.0);
    EXPECT_DOUBLE_EQ(s.CurrentY(), 0.0);
}

TEST(SurfaceGradients, EachRectangleOrTriangleIsOnePrimitiveAndBadIndicesAreSkipped)
{
    RecordingSurface s(100, 100);
    const GradientVertex v[3] = {{1, 2, 0xFF00, 0, 0, 0}, {30, 40, 0, 0x4000, 0, 0}, {5, 60, 0, 0, 0xBF00, 0}};
    // Rectangles take two indices each: 0 and 1, 1 and 2, 0 and 7. There are only three vertices,
    // so the last pair is left out while the two before it are still drawn.
    const std::uint32_t paare[6] = {0, 1, 1, 2, 0, 7};
    s.PixelGradient(v, 3, paare, 3, GradientMode::RectV);
    const auto g = s.Of(PrimitiveKind::Gradient);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_EQ(g[0].gradient, GradientMode::RectV);
    ASSERT_EQ(g[0].vertices.size(), 2u);
    EXPECT_EQ(g[0].vertices[1].green, 0x4000);
    EXPECT_EQ(g[1].vertices[1].blue, 0xBF00);
    // Each primitive holds copies of just its own corners, so the second one begins with vertex 1
    // at x 30.
    EXPECT_DOUBLE_EQ(g[1].pixel[0].x, 30.0);
    // A triangle takes three indices, so the same list form with a count of 1 describes one shape
    // with three corners.
    const std::uint32_t dreieck[3] = {0, 1, 2};
    s.PixelGradient(v, 3, dreieck, 1, GradientMode::Triangle);
    EXPECT_EQ(s.Of(PrimitiveKind::Gradient).back().vertices.size(), 3u);
}

TEST(SurfaceHeld, HeldDrawingPutsNothingOnTheDeviceAndMovesThePositionAsDrawingDoes)
{
    // Runs the same calls on both surfaces, so that they differ only in whether drawing is held.
    const auto zeichnen = [](Surface& s) {
        s.Line(10, 5, 20, 15);
        s.LineTo(30, 10, LineForm::BoxFilled);
        s.PSet(40, 20);
        s.Circle(50, 25, 3);
        s.Print("12", false);
        s.PixelLineTo(30, 40);
        const PixelPoint pts[] = {{1, 2}, {3, 4}};
        s.PixelPolyline(pts, 2);
        // Two corners are enough for a polygon to be recorded.
        s.PixelPolygon(pts, 2, Rgb(1, 2, 3));
        s.PixelTextOut(7, 8, "12");
        const GradientVertex v[2] = {{1, 2, 0xFF00, 0, 0, 0}, {30, 40, 0, 0x4000, 0, 0}};
        const std::uint32_t paar[2] = {0, 1};
        s.PixelGradient(v, 2, paar, 1, GradientMode::RectH);
        s.Line(3, 4, 5, 6);
    };
    RecordingSurface frei(200, 100), gehalten(200, 100);
    // Both need the same scale, or their positions could not be compared in user units.
    for (RecordingSurface* s : {&frei, &gehalten}) s->Scale(0, 0, 100, 50);
    gehalten.SetDrawingHeld(true);
    zeichnen(frei);
    zeichnen(gehalten);
    // One primitive for each of the eleven drawing calls.
    EXPECT_EQ(frei.Primitives().size(), 11u);
    EXPECT_TRUE(gehalten.Primitives().empty());
    EXPECT_DOUBLE_EQ(gehalten.CurrentX(), frei.CurrentX());
    EXPECT_DOUBLE_EQ(gehalten.CurrentY(), frei.CurrentY());
    // While drawing is held, Cls records no Clear either but still homes the position.
    gehalten.Cls();
    EXPECT_TRUE(gehalten.Primitives().empty());
    EXPECT_DOUBLE_EQ(gehalten.CurrentX(), 0.0);
    gehalten.SetDrawingHeld(false);
    gehalten.Line(1, 1, 2, 2);
    // Only the new line appears: calls made while drawing was held are dropped, not replayed on
    // release.
    EXPECT_EQ(gehalten.Primitives().size(), 1u);
}

}  // namespace

// The colour argument is the brush, which is solid whatever FillStyle says, while the pen comes
// from ForeColor and DrawWidth.
TEST(RecordingSurfacePolygon, KeepsCornersBrushAndPen)
{
    RecordingSurface s(100, 100);
    s.SetForeColor(Rgb(1, 2, 3));
    s.SetDrawWidth(2);
    const PixelPoint p[] = {{1, 1}, {50, 1}, {50, 50}};
    s.PixelPolygon(p, 3, Rgb(9, 8, 7));
    s.PixelPolygon(p, 0, 0);  // nothing to draw
    const auto polys = s.Of(PrimitiveKind::Polygon);
    ASSERT_EQ(polys.size(), 1u);
    EXPECT_EQ(polys[0].pixel.size(), 3u);
    EXPECT_EQ(polys[0].pixel[2].x, 50);
    EXPECT_EQ(polys[0].fill.color, Rgb(9, 8, 7));
    EXPECT_EQ(polys[0].fill.style, FillStyle::Solid);
    EXPECT_EQ(polys[0].stroke.color, Rgb(1, 2, 3));
    EXPECT_EQ(polys[0].stroke.width, 2);
}
