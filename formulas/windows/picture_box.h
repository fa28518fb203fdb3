// A picture box of the indicator windows: a widget that shows a drawing surface of its own
// size, redrawn by its owner's painter whenever Qt asks for a paint, and passes mouse moves
// and clicks on.
#pragma once
#include <QWidget>

#include <functional>
#include <memory>

namespace platform::surface {
class ImageSurface;
}

namespace tix {

class Bildfeld : public QWidget {
    Q_OBJECT
public:
    explicit Bildfeld(QWidget* parent = nullptr);
    ~Bildfeld() override;
    platform::surface::ImageSurface& Bild();

    std::function<void()> malen;  // the Paint event's drawing
    std::function<void(double x, double y)> mausBewegt;  // in the surface's scale
    std::function<void()> geklickt;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    std::unique_ptr<platform::surface::ImageSurface> bild_;
};

}  // namespace tix
