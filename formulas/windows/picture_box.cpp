/*
 * Runs the owner's malen to draw into the image and then copies that image to the widget, so
 * changed data shows once update() is called.
 */
#include "formulas/windows/picture_box.h"

#include "platform/surface/image_surface.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace tix {

Bildfeld::Bildfeld(QWidget* parent) : QWidget(parent), bild_(std::make_unique<platform::surface::ImageSurface>(1, 1))
{
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
}

Bildfeld::~Bildfeld() = default;

platform::surface::ImageSurface& Bildfeld::Bild() { return *bild_; }

void Bildfeld::paintEvent(QPaintEvent*)
{
    if (malen) malen();
    QPainter p(this);
    p.drawImage(0, 0, bild_->Image());
}

void Bildfeld::resizeEvent(QResizeEvent*) { bild_->Resize(std::max(1, width()), std::max(1, height())); }

void Bildfeld::mouseMoveEvent(QMouseEvent* e)
{
    if (!mausBewegt) return;
    const auto& b = *bild_;
    // On a scale from -5 to 28 over 330 pixels, pixel 100 gives -5 + 100 / 330 * 33 = 5.
    const double x = b.ScaleLeft() + e->position().x() / std::max(1, b.PixelWidth()) * b.ScaleWidth();
    const double y = b.ScaleTop() + e->position().y() / std::max(1, b.PixelHeight()) * b.ScaleHeight();
    mausBewegt(x, y);
}

void Bildfeld::mousePressEvent(QMouseEvent*)
{
    if (geklickt) geklickt();
}

}  // namespace tix
