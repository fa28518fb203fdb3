// The test back-end: a surface that draws nothing and keeps the list of primitives drawn, each
// with its user and device coordinates and the attributes in force. Its text metrics are fixed so
// tests can compute them by hand: an em is size * dpi / 72 dots, a character 0.6 em wide, a line
// 1.2 em high.
#pragma once
#include "platform/surface/surface.h"

#include <string>
#include <vector>

namespace platform::surface {

enum class PrimitiveKind { Line, Polyline, Box, Point, Ellipse, Text, Clear, Gradient, Polygon };

struct Primitive {
    PrimitiveKind kind = PrimitiveKind::Line;
    // Line: the two ends; Polyline: every point; Box: the two corners; Point, Text: the point
    // (a text's top-left); Ellipse: the centre; Clear: none; Gradient: its corners; Polygon:
    // its corners (fill.color the brush).
    std::vector<PointF> user;
    std::vector<PointF> pixel;
    Stroke stroke;   // a text's colour is stroke.color
    Fill fill;       // Clear: fill.color is the colour cleared to
    double rx = 0, ry = 0;  // ellipse radii in dots
    double start = kNoAngle, end = kNoAngle;
    std::string text;
    platform::surface::Font font;
    bool transparent = true;
    Color background = 0;
    // Gradient: the corners with their channels, and the mode.
    std::vector<GradientVertex> vertices;
    GradientMode gradient = GradientMode::RectH;
};

class RecordingSurface : public Surface {
public:
    RecordingSurface(int width, int height, double dotsPerInch = 96.0);

    int PixelWidth() const override { return width_; }
    int PixelHeight() const override { return height_; }
    double DotsPerInch() const override { return dpi_; }

    const std::vector<Primitive>& Primitives() const { return prims_; }
    // Only the primitives of one kind, in drawing order.
    std::vector<Primitive> Of(PrimitiveKind kind) const;
    void ClearRecord() { prims_.clear(); }

protected:
    void drawLine(PointF a, PointF b, const Stroke& stroke) override;
    void drawPolyline(const PixelPoint* points, int count, const Stroke& stroke) override;
    void drawPolygon(const PixelPoint* points, int count, const Stroke& stroke, const Fill& fill) override;
    void drawBox(PointF a, PointF b, const Stroke& stroke, const Fill& fill) override;
    void drawPoint(PointF p, const Stroke& stroke) override;
    void drawEllipse(PointF centre, double rx, double ry, double start, double end,
                     const Stroke& stroke, const Fill& fill) override;
    void drawText(PointF p, std::string_view text, const platform::surface::Font& font,
                  Color color, bool transparent, Color background) override;
    void clear(Color color) override;
    void drawGradient(const GradientVertex* corners, int count, GradientMode mode) override;
    PointF measureText(std::string_view text,
                       const platform::surface::Font& font) const override;

private:
    Primitive& add(PrimitiveKind kind, std::initializer_list<PointF> pixels);

    int width_;
    int height_;
    double dpi_;
    std::vector<Primitive> prims_;
};

}  // namespace platform::surface
