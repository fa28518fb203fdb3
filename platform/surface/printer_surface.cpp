/*
 * Opens a print job the first time a painter is asked for and keeps it open across pages until
 * EndDoc or the destructor closes it.
 */
#include "platform/surface/printer_surface.h"

#include <QPainter>
#include <QPrinter>

namespace platform::surface {

PrinterSurface::PrinterSurface(QPrinter& printer) : printer_(printer) {}

PrinterSurface::~PrinterSurface() { EndDoc(); }

int PrinterSurface::PixelWidth() const { return printer_.width(); }
int PrinterSurface::PixelHeight() const { return printer_.height(); }
double PrinterSurface::DotsPerInch() const { return printer_.resolution(); }

QPainter* PrinterSurface::activePainter()
{
    // The document starts with its first primitive, as a print job did on the old printer.
    if (!painter_ && !failed_) {
        auto p = std::make_unique<QPainter>();
        if (!p->begin(&printer_)) {
            // Remembered so that later primitives do not try to begin again; EndDoc reports the
            // failure once and clears it, so the next document gets a new attempt.
            failed_ = true;
            return nullptr;
        }
        painter_ = std::move(p);
    }
    return painter_.get();
}

QPaintDevice* PrinterSurface::metricsDevice() const { return &printer_; }

void PrinterSurface::NewPage()
{
    if (activePainter()) {
        printer_.newPage();
        forgetPainterState();
    }
    SetCurrentX(0);
    SetCurrentY(0);
}

bool PrinterSurface::EndDoc()
{
    // Has to come before the painter ends; the next document gets a new QPainter, on which no pen
    // is selected yet.
    forgetPainterState();
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
    const bool ok = !failed_;
    failed_ = false;
    return ok;
}

}  // namespace platform::surface
