// The drawing surface every painter draws through, with the semantics of a picture box and of
// the printer object: a user scale, a current position, Line/PSet/Circle/Print, draw modes, pens,
// fills and fonts. Coordinates are user units unless a name says Pixel; colours are Windows colour
// values 0x00BBGGRR. Back-ends: ImageSurface (screen), PrinterSurface (paper, PDF),
// RecordingSurface (tests). A new surface has the picture box defaults (scale in twips, black on
// white, copy pen, width 1, solid, fill transparent, transparent text).
#pragma once
#include "platform/surface/pixel_point.h"

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace platform::surface {

using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b)
{
    return static_cast<Color>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(Color c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(Color c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(Color c) { return static_cast<int>((c >> 16) & 0xFF); }

// Values as the old picture box numbers them, so stored settings map one to one.
enum class ScaleMode : int { User = 0, Twip = 1, Point = 2, Pixel = 3, Character = 4, Inch = 5,
                             Millimeter = 6, Centimeter = 7 };
enum class DrawMode : int { Blackness = 1, NotMergePen = 2, MaskNotPen = 3, NotCopyPen = 4,
                            MaskPenNot = 5, Invert = 6, XorPen = 7, NotMaskPen = 8, MaskPen = 9,
                            NotXorPen = 10, Nop = 11, MergeNotPen = 12, CopyPen = 13,
                            MergePenNot = 14, MergePen = 15, Whiteness = 16 };
enum class DrawStyle : int { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4,
                             Transparent = 5, InsideSolid = 6 };
enum class FillStyle : int { Solid = 0, Transparent = 1, HorizontalLine = 2, VerticalLine = 3,
                             UpwardDiagonal = 4, DownwardDiagonal = 5, Cross = 6,
                             DiagonalCross = 7 };
// Line's forms: a line, the box "B" (outline, filled by FillColor/FillStyle) and "BF" (filled
// with the line colour).
enum class LineForm { Line, Box, BoxFilled };

struct Font {
    std::string name = "MS Sans Serif";
    double size = 8.25;  // points
    bool bold = false;
    bool italic = false;
};

// The pen and fill a back-end draws with (pixel units; style already reduced as the old graphics
// layer does: patterned styles only at width 1).
struct Stroke {
    Color color = 0;
    int width = 1;
    DrawStyle style = DrawStyle::Solid;
    DrawMode mode = DrawMode::CopyPen;
};
struct Fill {
    Color color = 0;
    FillStyle style = FillStyle::Transparent;
    DrawMode mode = DrawMode::CopyPen;
};
struct PointF {
    double x = 0;
    double y = 0;
};

// A corner of a gradient fill, as the old graphics layer's gradient fill takes it: a device dot and
// 16-bit colour channels holding the colour byte in their upper 8 bits (255 is 0xFF00).
struct GradientVertex {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::uint16_t red = 0, green = 0, blue = 0, alpha = 0;
};
// Rectangles whose colours run linearly across x or across y, or triangles shaded over their
// area.
enum class GradientMode : int { RectH = 0, RectV = 1, Triangle = 2 };

// Circle's angles when a full circle is meant.
inline constexpr double kNoAngle = std::numeric_limits<double>::quiet_NaN();

class Surface {
public:
    virtual ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Drawing area in device dots, and dots per inch (the screen uses 96: 15 twips a pixel).
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    virtual double DotsPerInch() const = 0;

    // User scale. Setting a fixed mode puts the origin at the top left and derives the size from
    // the device; setting any of Left/Top/Width/Height (or Scale) switches to ScaleMode::User.
    ScaleMode GetScaleMode() const { return mode_; }
    void SetScaleMode(ScaleMode mode);
    double ScaleLeft() const;
    double ScaleTop() const;
    double ScaleWidth() const;
    double ScaleHeight() const;
    void SetScaleLeft(double v);
    void SetScaleTop(double v);
    void SetScaleWidth(double v);
    void SetScaleHeight(double v);
    // Scale (x1, y1)-(x2, y2): the top-left corner gets (x1, y1), the bottom-right (x2, y2).
    void Scale(double x1, double y1, double x2, double y2);
    // Scale without arguments: back to twips.
    void Scale();
    // Conversions between the user scale and device dots (fractional).
    double ToPixelX(double x) const;
    double ToPixelY(double y) const;
    double ToUserX(double px) const;
    double ToUserY(double py) const;
    // A horizontal or vertical length from one unit to another (ScaleMode::User = this scale).
    double ScaleX(double width, ScaleMode from, ScaleMode to) const;
    double ScaleY(double height, ScaleMode from, ScaleMode to) const;

    double CurrentX() const { return curX_; }
    double CurrentY() const { return curY_; }
    void SetCurrentX(double x) { curX_ = x; }
    void SetCurrentY(double y) { curY_ = y; }

    // Line (x1, y1)-(x2, y2)[, colour][, B|BF]; leaves the current position at (x2, y2).
    void Line(double x1, double y1, double x2, double y2, LineForm form = LineForm::Line);
    void Line(double x1, double y1, double x2, double y2, Color color,
              LineForm form = LineForm::Line);
    // Line -(x2, y2): from the current position.
    void LineTo(double x2, double y2, LineForm form = LineForm::Line);
    void LineTo(double x2, double y2, Color color, LineForm form = LineForm::Line);
    // A dot of DrawWidth at (x, y); the current position moves there.
    void PSet(double x, double y);
    void PSet(double x, double y, Color color);
    // Circle, arc or pie: radius in horizontal user units; angles in radians, a negative angle
    // also draws the radius to that end (pie); aspect = vertical / horizontal radius.
    void Circle(double x, double y, double radius);
    void Circle(double x, double y, double radius, Color color, double start = kNoAngle,
                double end = kNoAngle, double aspect = 1.0);
    // Print: text with its top-left at the current position; then the current position goes to
    // the start of the next line, or with newline = false to the end of the text.
    void Print(std::string_view text, bool newline = true);
    // Clears to BackColor; the current position becomes (0, 0).
    void Cls();

    Color ForeColor() const { return fore_; }
    void SetForeColor(Color c) { fore_ = c; }
    Color BackColor() const { return back_; }
    void SetBackColor(Color c) { back_ = c; }
    Color FillColor() const { return fillColor_; }
    void SetFillColor(Color c) { fillColor_ = c; }
    platform::surface::FillStyle GetFillStyle() const { return fillStyle_; }
    void SetFillStyle(platform::surface::FillStyle s) { fillStyle_ = s; }
    platform::surface::DrawMode GetDrawMode() const { return drawMode_; }
    void SetDrawMode(platform::surface::DrawMode m) { drawMode_ = m; }
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int w) { drawWidth_ = w < 1 ? 1 : w; }
    platform::surface::DrawStyle GetDrawStyle() const { return drawStyle_; }
    void SetDrawStyle(platform::surface::DrawStyle s) { drawStyle_ = s; }
    // Text is drawn without its background when true (the default).
    bool FontTransparent() const { return fontTransparent_; }
    void SetFontTransparent(bool t) { fontTransparent_ = t; }
    // While held, the drawing calls move the current position as always but put nothing on the
    // device: for a picture that is certain to be drawn again on top, dot for dot, later.
    bool DrawingHeld() const { return held_; }
    void SetDrawingHeld(bool held) { held_ = held; }

    const platform::surface::Font& GetFont() const { return font_; }
    void SetFont(const platform::surface::Font& f) { font_ = f; }
    const std::string& FontName() const { return font_.name; }
    void SetFontName(std::string_view name) { font_.name = std::string(name); }
    double FontSize() const { return font_.size; }
    void SetFontSize(double points) { font_.size = points; }
    bool FontBold() const { return font_.bold; }
    void SetFontBold(bool b) { font_.bold = b; }
    bool FontItalic() const { return font_.italic; }
    void SetFontItalic(bool b) { font_.italic = b; }
    // Width and height of a text in the current font, in user units (absolute values).
    double TextWidth(std::string_view text) const;
    double TextHeight(std::string_view text) const;

    // Device-level drawing as on the window's device context: integer dots, the user scale is
    // bypassed. The pen is ForeColor/DrawWidth/DrawStyle/DrawMode; the current position is the
    // same as CurrentX/CurrentY. PixelTextOut leaves the current position where it is.
    void PixelMoveTo(int x, int y);
    void PixelLineTo(int x, int y);
    void PixelPolyline(const PixelPoint* points, int count);
    // A closed polygon through the dots, filled in the brush colour by the winding rule (a dot
    // inside when the outline winds around it at all) and outlined with the pen.
    void PixelPolygon(const PixelPoint* points, int count, Color brush);
    void PixelTextOut(int x, int y, std::string_view text);
    // Gradient fills: the mesh holds pairs of vertex indices (upper left, lower right) for the
    // rectangle modes, triples for triangles; indices outside the vertices are skipped. The draw
    // mode is not applied (the fill always copies).
    void PixelGradient(const GradientVertex* vertices, int count, const std::uint32_t* mesh, int meshCount,
                       GradientMode mode);

protected:
    Surface() = default;

    // Back-end primitives in device dots.
    virtual void drawLine(PointF a, PointF b, const Stroke& stroke) = 0;
    virtual void drawPolyline(const PixelPoint* points, int count, const Stroke& stroke) = 0;
    // A closed polygon filled by the winding rule and outlined with stroke (unless Transparent).
    virtual void drawPolygon(const PixelPoint* points, int count, const Stroke& stroke, const Fill& fill) = 0;
    // A rectangle between two corners: outlined with stroke (unless Transparent), filled with fill.
    virtual void drawBox(PointF a, PointF b, const Stroke& stroke, const Fill& fill) = 0;
    virtual void drawPoint(PointF p, const Stroke& stroke) = 0;
    // Ellipse, arc or pie around centre with radii rx/ry; angles in radians (NaN = full).
    virtual void drawEllipse(PointF centre, double rx, double ry, double start, double end,
                             const Stroke& stroke, const Fill& fill) = 0;
    // Text with its top-left at p; background is drawn unless FontTransparent.
    virtual void drawText(PointF p, std::string_view text, const platform::surface::Font& font,
                          Color color, bool transparent, Color background) = 0;
    virtual void clear(Color color) = 0;
    // One rectangle (two vertices) or triangle (three) of a gradient fill.
    virtual void drawGradient(const GradientVertex* corners, int count, GradientMode mode) = 0;
    // Text extent in device dots.
    virtual PointF measureText(std::string_view text,
                               const platform::surface::Font& font) const = 0;

    // The pen in use, as the back-ends receive it.
    Stroke currentStroke(Color color) const;

private:
    double unitsPerInch(ScaleMode m, bool vertical) const;
    // A user coordinate in device dots along one axis.
    static double toPixel(double v, double origin, int dots, double extent) { return (v - origin) * dots / extent; }
    void freezeUserScale();
    void box(double x1, double y1, double x2, double y2, Color color, LineForm form);

    ScaleMode mode_ = ScaleMode::Twip;
    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;  // used in ScaleMode::User
    double curX_ = 0, curY_ = 0;
    Color fore_ = 0x000000;
    Color back_ = 0xFFFFFF;
    Color fillColor_ = 0x000000;
    platform::surface::FillStyle fillStyle_ = platform::surface::FillStyle::Transparent;
    platform::surface::DrawMode drawMode_ = platform::surface::DrawMode::CopyPen;
    int drawWidth_ = 1;
    platform::surface::DrawStyle drawStyle_ = platform::surface::DrawStyle::Solid;
    bool fontTransparent_ = true;
    bool held_ = false;
    platform::surface::Font font_;
};

}  // namespace platform::surface
