#include "mainwindow/main_panels.h"

#include "mainwindow/toolbar_logic.h"
#include "platform/surface/image_surface.h"

#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace tix {

namespace {

QColor mpFarbe(int32_t f) { return QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF); }

}  // namespace

ToolbarStreifen::ToolbarStreifen(QWidget* parent)
    : QWidget(parent), flaeche_(std::make_unique<platform::surface::ImageSurface>(1, 1))
{
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    flaeche_->SetScaleMode(platform::surface::ScaleMode::Pixel);
}

ToolbarStreifen::~ToolbarStreifen() = default;

void ToolbarStreifen::SetzeBild(const QImage& bild)
{
    const int w = std::max(1, bild.width());
    const int h = std::max(1, bild.height());
    flaeche_->SetBackColor(0xC0C0C0);
    flaeche_->Resize(w, h);
    flaeche_->SetScaleMode(platform::surface::ScaleMode::Pixel);
    if (!bild.isNull()) flaeche_->DrawImage(0, 0, bild);
    setFixedHeight(bild.isNull() ? 0 : h);
    update();
}

void ToolbarStreifen::Rahmen(int16_t p, int16_t s)
{
    knopf_rahmen(*flaeche_, p, s);
    update();
}

void ToolbarStreifen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.drawImage(0, 0, flaeche_->Image());
}

void ToolbarStreifen::mousePressEvent(QMouseEvent* e)
{
    if (maus) maus(0, e->button(), static_cast<int>(e->position().x()));
}

void ToolbarStreifen::mouseMoveEvent(QMouseEvent* e)
{
    if (maus) maus(1, Qt::NoButton, static_cast<int>(e->position().x()));
}

void ToolbarStreifen::mouseReleaseEvent(QMouseEvent* e)
{
    if (maus) maus(2, e->button(), static_cast<int>(e->position().x()));
}

void ToolbarStreifen::keyPressEvent(QKeyEvent* e)
{
    if (taste) taste(e->key(), e->modifiers());
}

LaufbandStreifen::LaufbandStreifen(QWidget* parent) : QWidget(parent) {}

void LaufbandStreifen::Zeige(int32_t hintergrund, int32_t textfarbe, int32_t versatz, const std::string& zeile)
{
    hintergrund_ = hintergrund;
    textfarbe_ = textfarbe;
    versatz_ = versatz;
    zeile_ = QString::fromStdString(zeile);
    update();
}

int32_t LaufbandStreifen::TextBreite(const std::string& text) const
{
    return fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

void LaufbandStreifen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), mpFarbe(hintergrund_));
    p.setPen(mpFarbe(textfarbe_));
    p.drawText(QRect(versatz_, 0, width() - versatz_, height()), Qt::AlignLeft | Qt::AlignVCenter, zeile_);
}

void LaufbandStreifen::mousePressEvent(QMouseEvent*)
{
    if (klick) klick();
}

void KlickLabel::mousePressEvent(QMouseEvent* e)
{
    if (klick) klick();
    QLabel::mousePressEvent(e);
}

void KlickLabel::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (doppelklick) doppelklick();
    QLabel::mouseDoubleClickEvent(e);
}

}  // namespace tix
