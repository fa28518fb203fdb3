#include "platform/surface/image_surface.h"

#include <QColor>
#include <QImage>
#include <QPainter>

namespace platform::surface {

namespace {

// 96 dots per inch, the screen's 15 twips per dot.
constexpr int kImageDotsPerMeter = 3780;

std::unique_ptr<QImage> isNewImage(int width, int height, Color back)
{
    auto img = std::make_unique<QImage>(width < 1 ? 1 : width, height < 1 ? 1 : height,
                                        QImage::Format_RGB32);
    img->setDotsPerMeterX(kImageDotsPerMeter);
    img->setDotsPerMeterY(kImageDotsPerMeter);
    img->fill(QColor(RedOf(back), GreenOf(back), BlueOf(back)));
    return img;
}

}  // namespace

ImageSurface::ImageSurface(int width, int height) : image_(isNewImage(width, height, BackColor()))
{
    width_ = image_->width();
    height_ = image_->height();
}

ImageSurface::~ImageSurface() { endPainting(); }

int ImageSurface::PixelWidth() const { return width_; }
int ImageSurface::PixelHeight() const { return height_; }

void ImageSurface::Resize(int width, int height)
{
    endPainting();
    image_ = isNewImage(width, height, BackColor());
    width_ = image_->width();
    height_ = image_->height();
}

const QImage& ImageSurface::Image()
{
    endPainting();
    return *image_;
}

void ImageSurface::DrawImage(int x, int y, const QImage& bild)
{
    endPainting();
    QPainter p(image_.get());
    p.drawImage(x, y, bild);
}

Color ImageSurface::PixelColor(int x, int y)
{
    endPainting();
    if (!image_->valid(x, y)) return 0;
    const QRgb c = image_->pixel(x, y);
    return Rgb(qRed(c), qGreen(c), qBlue(c));
}

QPainter* ImageSurface::activePainter()
{
    // One painter stays open across primitives: opening one per line would dominate the cost.
    if (!painter_) {
        painter_ = std::make_unique<QPainter>(image_.get());
        if (!painter_->isActive()) {
            painter_.reset();
            return nullptr;
        }
    }
    return painter_.get();
}

void ImageSurface::clear(Color color)
{
    // The picture filled directly: a painter's fill of the whole picture hands its rows to Qt's
    // worker threads and waits for them, which costs more than the fill. Lines still gathered
    // would be covered by the fill, so they are not drawn at all.
    dropGatheredLines();
    endPainting();
    image_->fill(QColor(RedOf(color), GreenOf(color), BlueOf(color)));
}

QPaintDevice* ImageSurface::metricsDevice() const { return image_.get(); }

void ImageSurface::endPainting()
{
    forgetPainterState();
    if (painter_) {
        painter_->end();
        painter_.reset();
    }
}

}  // namespace platform::surface
