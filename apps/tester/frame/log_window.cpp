/*
 * Paints a progress bar by hand and lists the model's protocol lines. The bar's setters store
 * their values and repaint, and paintEvent draws from them; neu() refills the list from the model.
 */
#include "apps/tester/frame/log_window.h"

#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace trev {

QColor Farbe(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

Fortschrittsbalken::Fortschrittsbalken(QWidget* parent) : QWidget(parent) { hide(); }

void Fortschrittsbalken::zeigen(double breite)
{
    // paintEvent divides by breite_, so zero or a negative width becomes 1.
    breite_ = breite > 0 ? breite : 1;
    bis_ = 0;
    text_.clear();
    show();
    // repaint() draws at once, so progress shows even while a long read keeps the event loop
    // waiting.
    repaint();
}

void Fortschrittsbalken::balken(double bis, int32_t farbe)
{
    bis_ = bis;
    farbe_ = farbe;
    repaint();
}

void Fortschrittsbalken::text(const std::string& text)
{
    text_ = QString::fromStdString(text);
    repaint();
}

void Fortschrittsbalken::verbergen()
{
    bis_ = 0;
    hide();
}

void Fortschrittsbalken::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // With breite_ 200 and bis_ 50 a quarter is filled; beyond 200 the bar stays full.
    p.fillRect(QRectF(0, 0, width() * std::min(1.0, bis_ / breite_), height()), Farbe(farbe_));
    if (!text_.isEmpty()) p.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, text_);
}

Protokollfenster::Protokollfenster(const TesterModel& m, QWidget* parent) : QWidget(parent), m_(m)
{
    setObjectName("protokol");
    setWindowTitle("Protokoll");
    List1 = new QListWidget(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(List1);
    neu();
}

void Protokollfenster::neu()
{
    List1->clear();
    for (const auto& z : m_.Protokollzeilen) List1->addItem(QString::fromStdString(z));
    List1->scrollToBottom();
}

}  // namespace trev
