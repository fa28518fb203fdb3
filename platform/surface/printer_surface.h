// The paper back-end: a surface on a QPrinter (a printer or a PDF file, as the caller set it
// up; the caller owns the printer and keeps it alive). The printer's resolution is the dot
// size. Raster draw modes (invert, xor ...) have no meaning on paper and draw as the plain pen.
#pragma once
#include "platform/surface/painter_surface.h"

#include <memory>

class QPrinter;

namespace platform::surface {

class PrinterSurface : public PainterSurface {
public:
    explicit PrinterSurface(QPrinter& printer);
    ~PrinterSurface() override;  // ends the document

    int PixelWidth() const override;
    int PixelHeight() const override;
    double DotsPerInch() const override;

    // Ends the current page; the next primitive goes on a new one. Current position to (0, 0).
    void NewPage();
    // Ends the document (sends it to the printer or finishes the file). False when the printer
    // could not be opened at all.
    bool EndDoc();
    // Whether the current document has begun (a primitive was drawn since the last EndDoc).
    bool Begun() const { return painter_ != nullptr; }

protected:
    QPainter* activePainter() override;
    QPaintDevice* metricsDevice() const override;
    bool supportsRasterOps() const override { return false; }

private:
    QPrinter& printer_;
    std::unique_ptr<QPainter> painter_;
    bool failed_ = false;
};

}  // namespace platform::surface
