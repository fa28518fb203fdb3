// The screen back-end: a surface on a QImage (32-bit RGB, 96 dots per inch) that the window
// shows. Image() finishes the pending painting; drawing afterwards goes on on the same picture.
#pragma once
#include "platform/surface/painter_surface.h"

#include <memory>

class QImage;

namespace platform::surface {

class ImageSurface : public PainterSurface {
public:
    // A picture of width x height dots, cleared to the back colour (white).
    ImageSurface(int width, int height);
    ~ImageSurface() override;

    int PixelWidth() const override;
    int PixelHeight() const override;
    double DotsPerInch() const override { return 96.0; }

    // A new size; the picture is cleared to BackColor (the scale keeps its values).
    void Resize(int width, int height);
    // The picture as drawn so far.
    const QImage& Image();
    // Copies a picture onto the surface with its top left corner at dot (x, y), as a picture
    // box's PaintPicture does.
    void DrawImage(int x, int y, const QImage& bild);
    // The colour of one dot as a Windows colour value (0 outside the picture).
    Color PixelColor(int x, int y);

protected:
    QPainter* activePainter() override;
    QPaintDevice* metricsDevice() const override;
    bool supportsRasterOps() const override { return true; }
    bool gathersLines() const override { return true; }
    void clear(Color color) override;

private:
    void endPainting();

    std::unique_ptr<QImage> image_;
    // The picture's size, asked for by every conversion to dots.
    int width_ = 1, height_ = 1;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace platform::surface
