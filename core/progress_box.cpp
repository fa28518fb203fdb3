/*
 * Draws a horizontal progress bar and limits how often it repaints. leeren and balken store the
 * new state and call neuMalen, which paints at once or leaves it to a single-shot timer.
 * paintEvent draws whatever is stored by then, so states in between may never be seen. skala only
 * stores the range, which shows at the next paint.
 */
#include "core/progress_box.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace tix {

namespace {

constexpr int64_t fb_AbstandMs = 100;

int64_t fb_jetztMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Fortschrittsfeld::Fortschrittsfeld(QWidget* parent) : QWidget(parent)
{
    setMinimumHeight(12);
    nachzug_ = new QTimer(this);
    nachzug_->setSingleShot(true);
    connect(nachzug_, &QTimer::timeout, this, [this] {
        // The delayed paint restarts the pause too, so calls right after it are held back again.
        zuletztMs_ = fb_jetztMs();
        update();
    });
}

void Fortschrittsfeld::skala(double links, double rechts)
{
    links_ = links;
    rechts_ = rechts;
}

void Fortschrittsfeld::leeren(const QColor& grund)
{
    if (grund.isValid()) grund_ = grund;
    leer_ = true;
    von_ = bis_ = 0;
    neuMalen();
}

void Fortschrittsfeld::balken(double von, double bis, const QColor& farbe)
{
    von_ = von;
    bis_ = bis;
    farbe_ = farbe;
    leer_ = false;
    ++striche_;
    neuMalen();
}

double Fortschrittsfeld::anteil() const
{
    // An empty or reversed scale counts as no progress, which also keeps the division below from a
    // zero divisor.
    if (leer_ || rechts_ <= links_) return 0;
    return std::clamp((bis_ - links_) / (rechts_ - links_), 0.0, 1.0);
}

void Fortschrittsfeld::neuMalen()
{
    // The run holds the window thread: a due paint happens now, a held-back one when the pause
    // is over and the events run again.
    const int64_t jetzt = fb_jetztMs();
    if (zuletztMs_ < 0 || jetzt - zuletztMs_ >= fb_AbstandMs) {
        nachzug_->stop();
        zuletztMs_ = jetzt;
        if (isVisible()) repaint();
        return;
    }
    // With the last paint at 1000, a call at 1030 starts a 70 ms timer; one at 1060 leaves it
    // running, so steady calls cannot postpone the paint.
    if (!nachzug_->isActive()) nachzug_->start(static_cast<int>(fb_AbstandMs - (jetzt - zuletztMs_)));
}

void Fortschrittsfeld::paintEvent(QPaintEvent*)
{
    ++gemalt_;
    QPainter p(this);
    p.fillRect(rect(), grund_.isValid() ? grund_ : palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (leer_ || rechts_ <= links_) return;
    const double f = width() / (rechts_ - links_);
    // On a scale of 0 to 50 and 200 pixels, a bar from 20 to 10 fills pixels 40 to 80: either
    // order of the ends works.
    const double a = std::clamp((std::min(von_, bis_) - links_) * f, 0.0, double(width()));
    const double b = std::clamp((std::max(von_, bis_) - links_) * f, 0.0, double(width()));
    p.fillRect(QRectF(a, 1, std::max(1.0, b - a), height() - 2), farbe_);
}

}  // namespace tix
