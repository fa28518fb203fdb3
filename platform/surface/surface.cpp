/*
 * Maps user coordinates to device dots and hands each primitive to the back-end's draw functions
 * with the attributes in force. In the fixed scale modes the extent is computed from the device
 * size and resolution on every call; in the user scale it is the stored left, top, width and
 * height. The current position is kept in user units, and it moves even while held_ suppresses the
 * drawing. Of the functions that take dots, PixelMoveTo and PixelLineTo share that position and
 * the others leave it alone.
 */
#include "platform/surface/surface.h"

#include <cmath>
#include <stdexcept>

namespace platform::surface {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2, so the step from dot to dot is the
// same on both sides of zero.
double surfaceRoundDot(double v) { return std::floor(v + 0.5); }

// Negative extents pass, as they reverse an axis. Callers check before they change the scale, so a
// throw leaves the old one in force.
void surfaceCheckExtent(double v)
{
    // A zero extent would make every conversion divide by zero.
    if (v == 0.0 || !std::isfinite(v)) throw std::invalid_argument("Ungültiger Eigenschaftswert");
}

}  // namespace

Surface::~Surface() = default;

// ---- scale ----

double Surface::unitsPerInch(ScaleMode m, bool vertical) const
{
    switch (m) {
    case ScaleMode::Twip: return kTwipsPerInch;
    case ScaleMode::Point: return 72.0;
    case ScaleMode::Pixel: return DotsPerInch();
    // A character cell is 120 twips wide and 240 twips high.
    case ScaleMode::Character: return vertical ? kTwipsPerInch / 240.0 : kTwipsPerInch / 120.0;
    case ScaleMode::Inch: return 1.0;
    case ScaleMode::Millimeter: return 25.4;
    case ScaleMode::Centimeter: return 2.54;
    case ScaleMode::User: break;
    }
    // The user scale: units per inch follow from the extent over the device size.
    const double inches = (vertical ? PixelHeight() : PixelWidth()) / DotsPerInch();
    if (inches == 0.0) return 1.0;
    // An extent of 200 over 960 dots at 96 dots per inch is 200 / 10 = 20 units per inch. A
    // reversed axis gives a negative number.
    return (vertical ? height_ : width_) / inches;
}

void Surface::SetScaleMode(ScaleMode mode)
{
    if (mode == ScaleMode::User) {
        // Starts the user scale from the extent now in force instead of from stored values of an
        // earlier one.
        freezeUserScale();
        return;
    }
    mode_ = mode;
}

double Surface::ScaleLeft() const { return mode_ == ScaleMode::User ? left_ : 0.0; }
double Surface::ScaleTop() const { return mode_ == ScaleMode::User ? top_ : 0.0; }

double Surface::ScaleWidth() const
{
    if (mode_ == ScaleMode::User) return width_;
    if (mode_ == ScaleMode::Pixel) return PixelWidth();
    // Multiplying first keeps whole results (twips at 96 dots per inch) exact.
    return PixelWidth() * unitsPerInch(mode_, false) / DotsPerInch();
}

double Surface::ScaleHeight() const
{
    if (mode_ == ScaleMode::User) return height_;
    if (mode_ == ScaleMode::Pixel) return PixelHeight();
    return PixelHeight() * unitsPerInch(mode_, true) / DotsPerInch();
}

void Surface::freezeUserScale()
{
    if (mode_ == ScaleMode::User) return;
    // The getters must run while mode_ is still the old mode; once it is User they return the
    // stored fields themselves.
    left_ = ScaleLeft();
    top_ = ScaleTop();
    width_ = ScaleWidth();
    height_ = ScaleHeight();
    // A device without size yields an extent of 0, which the conversions could not divide by.
    if (width_ == 0.0) width_ = 1.0;
    if (height_ == 0.0) height_ = 1.0;
    mode_ = ScaleMode::User;
}

void Surface::SetScaleLeft(double v)
{
    freezeUserScale();
    left_ = v;
}

void Surface::SetScaleTop(double v)
{
    freezeUserScale();
    top_ = v;
}

void Surface::SetScaleWidth(double v)
{
    surfaceCheckExtent(v);
    freezeUserScale();
    width_ = v;
}

void Surface::SetScaleHeight(double v)
{
    surfaceCheckExtent(v);
    freezeUserScale();
    height_ = v;
}

void Surface::Scale(double x1, double y1, double x2, double y2)
{
    // Both extents are checked before anything is assigned. y2 below y1 makes the y axis point up:
    // Scale(0, 100, 100, 0) stores top 100 and height -100, so user y 100 is the top edge and 0
    // the bottom edge.
    surfaceCheckExtent(x2 - x1);
    surfaceCheckExtent(y2 - y1);
    mode_ = ScaleMode::User;
    left_ = x1;
    top_ = y1;
    width_ = x2 - x1;
    height_ = y2 - y1;
}

void Surface::Scale() { mode_ = ScaleMode::Twip; }

double Surface::ToPixelX(double x) const { return toPixel(x, ScaleLeft(), PixelWidth(), ScaleWidth()); }
double Surface::ToPixelY(double y) const { return toPixel(y, ScaleTop(), PixelHeight(), ScaleHeight()); }

double Surface::ToUserX(double px) const
{
    const int w = PixelWidth();
    return ScaleLeft() + (w == 0 ? 0.0 : px * ScaleWidth() / w);
}

double Surface::ToUserY(double py) const
{
    const int h = PixelHeight();
    return ScaleTop() + (h == 0 ? 0.0 : py * ScaleHeight() / h);
}

double Surface::ScaleX(double width, ScaleMode from, ScaleMode to) const
{
    // Converts a length by way of inches, without the scale's origin: 720 twips / 1440 * 2.54 =
    // 1.27 centimetres.
    return width / unitsPerInch(from, false) * unitsPerInch(to, false);
}

double Surface::ScaleY(double height, ScaleMode from, ScaleMode to) const
{
    return height / unitsPerInch(from, true) * unitsPerInch(to, true);
}

// ---- pens ----

Stroke Surface::currentStroke(Color color) const
{
    Stroke s;
    s.color = color;
    s.width = drawWidth_;
    s.mode = drawMode_;
    s.style = drawStyle_;
    // Patterned pens exist only one dot wide; wider ones are drawn solid.
    if (s.style == DrawStyle::InsideSolid) s.style = DrawStyle::Solid;
    // Transparent is kept at any width, so a wide pen that draws no outline does not turn into a
    // visible one.
    if (s.width > 1 && s.style != DrawStyle::Transparent) s.style = DrawStyle::Solid;
    return s;
}

// ---- user-scale drawing ----

void Surface::box(double x1, double y1, double x2, double y2, Color color, LineForm form)
{
    if (held_) {
        curX_ = x2;
        curY_ = y2;
        return;
    }
    // The scale and the device size fetched once for both corners: charts draw a line per bar.
    const double links = ScaleLeft(), oben = ScaleTop(), breite = ScaleWidth(), hoehe = ScaleHeight();
    const int w = PixelWidth(), h = PixelHeight();
    const PointF a{toPixel(x1, links, w, breite), toPixel(y1, oben, h, hoehe)};
    const PointF b{toPixel(x2, links, w, breite), toPixel(y2, oben, h, hoehe)};
    const Stroke stroke = currentStroke(color);
    if (form == LineForm::Line) {
        drawLine(a, b, stroke);
    } else {
        Fill fill;
        fill.mode = drawMode_;
        // BoxFilled paints its inside solid in the line colour and ignores the surface's fill
        // settings; the other box form uses them.
        if (form == LineForm::BoxFilled) {
            fill.color = color;
            fill.style = FillStyle::Solid;
        } else {
            fill.color = fillColor_;
            fill.style = fillStyle_;
        }
        drawBox(a, b, stroke, fill);
    }
    curX_ = x2;
    curY_ = y2;
}

void Surface::Line(double x1, double y1, double x2, double y2, LineForm form)
{
    box(x1, y1, x2, y2, fore_, form);
}

void Surface::Line(double x1, double y1, double x2, double y2, Color color, LineForm form)
{
    box(x1, y1, x2, y2, color, form);
}

void Surface::LineTo(double x2, double y2, LineForm form) { box(curX_, curY_, x2, y2, fore_, form); }

void Surface::LineTo(double x2, double y2, Color color, LineForm form)
{
    box(curX_, curY_, x2, y2, color, form);
}

void Surface::PSet(double x, double y) { PSet(x, y, fore_); }

void Surface::PSet(double x, double y, Color color)
{
    if (!held_) drawPoint({ToPixelX(x), ToPixelY(y)}, currentStroke(color));
    curX_ = x;
    curY_ = y;
}

void Surface::Circle(double x, double y, double radius) { Circle(x, y, radius, fore_); }

void Surface::Circle(double x, double y, double radius, Color color, double start, double end,
                     double aspect)
{
    // The radius counts in horizontal user units, so only the width scale applies. The absolute
    // value covers a reversed x axis as well as a negative radius.
    const double r = std::fabs(radius * PixelWidth() / ScaleWidth());
    double rx = r, ry = r * std::fabs(aspect);
    // With an aspect above 1 the radius is the vertical one.
    if (std::fabs(aspect) > 1.0) {
        // With r = 100 dots, aspect 2 gives rx 50 and ry 100, while aspect 0.5 gives rx 100 and ry
        // 50; the longer radius is always r.
        ry = r;
        rx = r / std::fabs(aspect);
    }
    Fill fill{fillColor_, fillStyle_, drawMode_};
    if (!held_) drawEllipse({ToPixelX(x), ToPixelY(y)}, rx, ry, start, end, currentStroke(color), fill);
    curX_ = x;
    curY_ = y;
}

// ---- text ----

void Surface::Print(std::string_view text, bool newline)
{
    if (!held_) drawText({ToPixelX(curX_), ToPixelY(curY_)}, text, font_, fore_, fontTransparent_, back_);
    if (newline) {
        // The next line starts at the left edge of the scale, not below the start of this text.
        curX_ = ScaleLeft();
        // TextHeight is never negative, so where y grows upwards it has to be subtracted for the
        // position to move down the page.
        curY_ += ScaleHeight() < 0 ? -TextHeight(text) : TextHeight(text);
    } else {
        curX_ += ScaleWidth() < 0 ? -TextWidth(text) : TextWidth(text);
    }
}

double Surface::TextWidth(std::string_view text) const
{
    const int w = PixelWidth();
    if (w == 0) return 0.0;
    // The absolute value gives a size even on a reversed axis; Print adds the direction itself.
    return std::fabs(measureText(text, font_).x * ScaleWidth() / w);
}

double Surface::TextHeight(std::string_view text) const
{
    const int h = PixelHeight();
    if (h == 0) return 0.0;
    return std::fabs(measureText(text, font_).y * ScaleHeight() / h);
}

void Surface::Cls()
{
    if (!held_) clear(back_);
    curX_ = 0;
    curY_ = 0;
}

// ---- device-level drawing ----

void Surface::PixelMoveTo(int x, int y)
{
    // Kept in user units, so a change of scale before the next PixelLineTo also shifts the dot
    // where that line starts.
    curX_ = ToUserX(x);
    curY_ = ToUserY(y);
}

void Surface::PixelLineTo(int x, int y)
{
    if (!held_) {
        // The position has been through user units and can come back as 99.9999 instead of 100;
        // rounding restores the whole dot, so joined lines meet.
        const PointF a{surfaceRoundDot(ToPixelX(curX_)), surfaceRoundDot(ToPixelY(curY_))};
        drawLine(a, {double(x), double(y)}, currentStroke(fore_));
    }
    PixelMoveTo(x, y);
}

void Surface::PixelPolyline(const PixelPoint* points, int count)
{
    if (held_ || points == nullptr || count < 2) return;
    drawPolyline(points, count, currentStroke(fore_));
}

void Surface::PixelPolygon(const PixelPoint* points, int count, Color brush)
{
    if (held_ || points == nullptr || count < 1) return;
    Fill f;
    f.color = brush;
    f.style = FillStyle::Solid;
    f.mode = drawMode_;
    drawPolygon(points, count, currentStroke(fore_), f);
}

void Surface::PixelGradient(const GradientVertex* vertices, int count, const std::uint32_t* mesh, int meshCount,
                            GradientMode mode)
{
    if (held_ || vertices == nullptr || mesh == nullptr) return;
    // mesh holds n corner indices per shape: for triangles, shape 1 reads entries 3 to 5.
    const int n = mode == GradientMode::Triangle ? 3 : 2;
    for (int m = 0; m < meshCount; ++m) {
        GradientVertex ecken[3];
        bool gueltig = true;
        for (int k = 0; k < n; ++k) {
            const std::uint32_t i = mesh[m * n + k];
            if (i >= static_cast<std::uint32_t>(count)) gueltig = false;
            else ecken[k] = vertices[i];
        }
        // One index outside the vertices drops the whole shape, and the remaining shapes are still
        // drawn.
        if (gueltig) drawGradient(ecken, n, mode);
    }
}

void Surface::PixelTextOut(int x, int y, std::string_view text)
{
    if (!held_) drawText({double(x), double(y)}, text, font_, fore_, fontTransparent_, back_);
}

}  // namespace platform::surface
