/*
 * Turns each drawing call into one Primitive appended to a list in call order, instead of painting
 * it. The coordinates arrive in device dots; they are kept as they are and also converted back
 * through ToUserX and ToUserY, so the user coordinates follow the scale in force at the time of
 * the call. Calls with point arrays start from a primitive without points and append their own.
 */
#include "platform/surface/recording_surface.h"

namespace platform::surface {

RecordingSurface::RecordingSurface(int width, int height, double dotsPerInch)
    : width_(width), height_(height), dpi_(dotsPerInch)
{
}

// Copies the matching primitives, so the result outlasts ClearRecord and further drawing, unlike
// the reference that Primitives() returns.
std::vector<Primitive> RecordingSurface::Of(PrimitiveKind kind) const
{
    std::vector<Primitive> out;
    for (const Primitive& p : prims_)
        if (p.kind == kind) out.push_back(p);
    return out;
}

// The returned reference points into prims_ and holds only until the next primitive is added or
// the record is cleared, so callers fill in the remaining fields at once.
Primitive& RecordingSurface::add(PrimitiveKind kind, std::initializer_list<PointF> pixels)
{
    Primitive& p = prims_.emplace_back();
    p.kind = kind;
    for (const PointF& px : pixels) {
        p.pixel.push_back(px);
        p.user.push_back({ToUserX(px.x), ToUserY(px.y)});
    }
    return p;
}

void RecordingSurface::drawLine(PointF a, PointF b, const Stroke& stroke)
{
    add(PrimitiveKind::Line, {a, b}).stroke = stroke;
}

void RecordingSurface::drawPolyline(const PixelPoint* points, int count, const Stroke& stroke)
{
    Primitive& p = add(PrimitiveKind::Polyline, {});
    p.stroke = stroke;
    for (int i = 0; i < count; ++i) {
        const PointF px{double(points[i].x), double(points[i].y)};
        p.pixel.push_back(px);
        p.user.push_back({ToUserX(px.x), ToUserY(px.y)});
    }
}

void RecordingSurface::drawPolygon(const PixelPoint* points, int count, const Stroke& stroke, const Fill& fill)
{
    Primitive& p = add(PrimitiveKind::Polygon, {});
    p.stroke = stroke;
    p.fill = fill;
    for (int i = 0; i < count; ++i) {
        const PointF px{double(points[i].x), double(points[i].y)};
        p.pixel.push_back(px);
        p.user.push_back({ToUserX(px.x), ToUserY(px.y)});
    }
}

void RecordingSurface::drawBox(PointF a, PointF b, const Stroke& stroke, const Fill& fill)
{
    Primitive& p = add(PrimitiveKind::Box, {a, b});
    p.stroke = stroke;
    p.fill = fill;
}

void RecordingSurface::drawPoint(PointF pt, const Stroke& stroke)
{
    add(PrimitiveKind::Point, {pt}).stroke = stroke;
}

void RecordingSurface::drawEllipse(PointF centre, double rx, double ry, double start, double end,
                                   const Stroke& stroke, const Fill& fill)
{
    Primitive& p = add(PrimitiveKind::Ellipse, {centre});
    p.rx = rx;
    p.ry = ry;
    p.start = start;
    p.end = end;
    p.stroke = stroke;
    p.fill = fill;
}

void RecordingSurface::drawText(PointF pt, std::string_view text,
                                const platform::surface::Font& font, Color color,
                                bool transparent, Color background)
{
    Primitive& p = add(PrimitiveKind::Text, {pt});
    // Copied because the view does not own its characters.
    p.text = std::string(text);
    p.font = font;
    p.stroke.color = color;
    p.transparent = transparent;
    p.background = background;
}

void RecordingSurface::clear(Color color)
{
    add(PrimitiveKind::Clear, {}).fill.color = color;
}

// Of the font only the size counts. Size 9 at 96 dots per inch gives an em of 12, and "Tür" is 4
// bytes in UTF-8 but 3 characters, so it measures 21.6 by 14.4 dots. The height is that of one
// line, even for an empty text or one with line breaks.
PointF RecordingSurface::measureText(std::string_view text,
                                     const platform::surface::Font& font) const
{
    int chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;  // count characters, not UTF-8 bytes
    const double em = font.size * dpi_ / 72.0;
    return {chars * em * 0.6, em * 1.2};
}

void RecordingSurface::drawGradient(const GradientVertex* corners, int count, GradientMode mode)
{
    Primitive& p = add(PrimitiveKind::Gradient, {});
    p.gradient = mode;
    for (int i = 0; i < count; ++i) {
        const PointF px{double(corners[i].x), double(corners[i].y)};
        p.pixel.push_back(px);
        p.user.push_back({ToUserX(px.x), ToUserY(px.y)});
        p.vertices.push_back(corners[i]);
    }
}

}  // namespace platform::surface
