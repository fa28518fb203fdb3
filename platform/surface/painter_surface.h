// What the screen and the paper back-ends share: the surface's primitives carried out with a
// QPainter on a paint device. Not for direct use; see ImageSurface and PrinterSurface.
#pragma once
#include "platform/surface/surface.h"

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace platform::surface {

class PainterSurface : public Surface {
public:
    ~PainterSurface() override;

protected:
    PainterSurface();

    // The painter to draw with (begun on the device), or nullptr when the device cannot paint.
    virtual QPainter* activePainter() = 0;
    // The device whose resolution the fonts are measured for.
    virtual QPaintDevice* metricsDevice() const = 0;
    // Whether the device carries out raster operations (paper and PDF do not: they draw those
    // modes as the plain pen).
    virtual bool supportsRasterOps() const = 0;
    // Whether solid one-dot lines in copy mode may be gathered and drawn together (the lines
    // are drawn before any other primitive and before the painter ends).
    virtual bool gathersLines() const { return false; }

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

    // A back-end calls this before its painter ends: gathered lines are drawn, and no pen is
    // taken as still selected.
    void forgetPainterState();
    // Drops the gathered lines undrawn, for a back-end about to cover the whole picture.
    void dropGatheredLines();

private:
    // Sets the composition for a draw mode; false when nothing is to be drawn.
    bool applyMode(QPainter& p, DrawMode mode) const;
    // Selects the pen and mode of a line unless they are still selected from the last line
    // (bar charts draw thousands of lines with one pen); false when nothing is to be drawn.
    bool selectLinePen(QPainter& p, const Stroke& stroke);

    // The painter with the gathered lines drawn, for every primitive but a gathered line.
    QPainter* painterInOrder();
    void drawGatheredLines();

    bool penValid_ = false;
    Stroke pen_;
    // Whether lines in pen_ gather (valid with penValid_): the per-line path then skips the
    // painter and pen checks.
    bool gathering_ = false;
    // What paints repeat and is costly to build each time: the last font with its metrics, its
    // measured and laid-out texts, the rectangle gradients, and the lines waiting for one
    // drawLines call (all in pen_).
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

}  // namespace platform::surface
