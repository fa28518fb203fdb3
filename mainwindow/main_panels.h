// The main window's panel controls: a toolbar strip (its picture on a drawing surface, so the
// pressed frame inverts what is drawn), the ticker-tape strip and a label that reports clicks.
// Mouse and key events go to the callbacks the window sets.
#pragma once
#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QImage;

namespace platform::surface {
class ImageSurface;
}

namespace tix {

class ToolbarStreifen : public QWidget {
public:
    explicit ToolbarStreifen(QWidget* parent = nullptr);
    ~ToolbarStreifen() override;
    // The strip's picture (cleared to the panel colour where the picture ends).
    void SetzeBild(const QImage& bild);
    // Inverts the pressed frame of the button at position p of size s.
    void Rahmen(int16_t p, int16_t s);
    platform::surface::ImageSurface& Flaeche() { return *flaeche_; }

    // 0 press, 1 move, 2 release.
    std::function<void(int art, Qt::MouseButton knopf, int x)> maus;
    std::function<void(int taste, Qt::KeyboardModifiers shift)> taste;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::unique_ptr<platform::surface::ImageSurface> flaeche_;
};

class LaufbandStreifen : public QWidget {
public:
    explicit LaufbandStreifen(QWidget* parent = nullptr);
    // What the next paint shows.
    void Zeige(int32_t hintergrund, int32_t textfarbe, int32_t versatz, const std::string& zeile);
    int32_t TextBreite(const std::string& text) const;
    std::function<void()> klick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int32_t hintergrund_ = 0xFFFFFF;
    int32_t textfarbe_ = 0;
    int32_t versatz_ = 0;
    QString zeile_;
};

class KlickLabel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> klick;
    std::function<void()> doppelklick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace tix
