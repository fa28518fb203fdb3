/*
 * Builds the loader's small window from two text lines and a painted bar. Texts and shares are
 * repainted within the call itself, so they show even while the caller is too busy to return to
 * the event loop.
 */
#include "apps/utilities/loader/lader_fenster.h"

#include "apps/utilities/fensterbreite.h"
#include "core/form_placement.h"

#include <QLabel>
#include <QPainter>

namespace util {

// The copy's progress: red over yellow.
class Balken : public QWidget {
public:
    using QWidget::QWidget;
    double anteil = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(255, 255, 0));
        // Drawn over the yellow from the left, cut to whole pixels: 0.5 of 259 pixels gives 129.
        p.fillRect(QRect(0, 0, static_cast<int>(width() * anteil), height()), QColor(255, 0, 0));
    }
};

namespace {

QLabel* zeile(QWidget* w, int y, int h)
{
    auto* l = new QLabel(w);
    // The full width puts the line at the window's right edge, where Verbreitere finds the
    // controls it has to widen.
    l->setGeometry(0, y, w->width(), h);
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    return l;
}

}  // namespace

Laderfenster::Laderfenster(QWidget* parent) : QWidget(parent)
{
    // 3885 x 915 twips at 15 twips a pixel.
    setWindowTitle("QVLOADER");
    setFixedSize(259, 61);
    setObjectName("lader");
    setStyleSheet("#lader { background: #ffc080 } #lader > QLabel { font-weight: bold }");
    phase_ = zeile(this, 6, 22);
    status_ = zeile(this, 30, 19);
    balken_ = new Balken(this);
    balken_->setGeometry(0, 48, width(), 10);
    tix::center(this);
}

void Laderfenster::Phase(const std::string& text) { ZeigeGanz(phase_, QString::fromStdString(text)); }

void Laderfenster::Status(const std::string& text) { ZeigeGanz(status_, QString::fromStdString(text)); }

void Laderfenster::Fortschritt(double anteil)
{
    balken_->anteil = anteil;
    balken_->repaint();
}

}  // namespace util
