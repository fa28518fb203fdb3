/*
 * Gathers the changed last prices of the adapter's securities into one tape string and draws it as
 * coloured text in a frameless window. A timer calls tick every 500 ms: sammeln takes in the
 * changes, then drucken splits the tape into pieces that stay in stuecke until paintEvent draws
 * them. laden must run before the first tick, as it sizes the table of earlier prices that decides
 * the colours.
 */
#include "apps/feedadapter/hapl_band.h"

#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace hapl {

void Tickerband::laden()
{
    core::IgnoreErrors([&] { adapter_.wp_tabelle_holen(); });
    vorher.clear();
    // Follows the table call because WpAnzahl gives the size: 3 securities need 4 slots, as index
    // 0 is unused. Slots start at 0, so a first price above 0 counts as rising.
    if (adapter_.Feedart == kFeedBis) vorher.assign(std::size_t(std::max<int16_t>(adapter_.WpAnzahl, 0)) + 1, 0.0f);
}

bool Tickerband::sammeln()
{
    bool geaendert = false;
    for (int16_t k = 1; k <= adapter_.WpAnzahl; ++k) {
        core::IgnoreErrors([&] {
            if (std::size_t(k) >= adapter_.Puffersaetze.size()) return;
            formats::PufferSatz& p = adapter_.Puffersaetze[std::size_t(k)];
            if (adapter_.Feedart == kFeedBis && adapter_.bibliothek) p = adapter_.bibliothek->getpuffer(k);
            if (p.AenderungA == 0) return;
            // Clearing the mark and writing the record back keeps the next tick from fetching the
            // same change again and repeating it on the tape.
            p.AenderungA = 0;
            if (adapter_.bibliothek) adapter_.bibliothek->putpuffer(p, k);
            geaendert = true;
            const float preis = p.Letzter;
            // Holds for a security without a slot in vorher. With one, 10 then 10.5 gives rising,
            // 10.5 again unchanged, and 10.25 falling.
            char code = kBandSteigend;
            if (std::size_t(k) < vorher.size()) {
                const float alt = vorher[std::size_t(k)];
                code = preis > alt ? kBandSteigend : (preis != alt ? kBandFallend : kBandGleich);
                vorher[std::size_t(k)] = preis;
            }
            // The keys from the library are padded with zero characters, which would split a segment.
            std::string ticker = std::size_t(k) < adapter_.Tickerliste.size() ? adapter_.Tickerliste[std::size_t(k)] : "";
            ticker = core::RTrim(ticker.substr(0, ticker.find('\0')));
            // Later numbers go in front of earlier ones, so of several changes in one tick the
            // highest k stands first.
            band = std::string(1, '\0') + code + ticker + core::Str(preis) + band;
        });
    }
    return geaendert;
}

std::vector<Tickerband::Stueck> Tickerband::drucken(int16_t c)
{
    std::vector<Stueck> r;
    int breite = 0;
    std::string zuletzt;
    std::size_t pos = 0;
    while (pos < band.size() && breite <= c) {
        // The code itself may be Chr(0) (falling), so the next segment is searched after it.
        const std::size_t ende = std::min(band.find('\0', pos + 2), band.size());
        // A segment cut short by the previous repaint may have lost its code.
        if (ende - pos >= 2) {
            const char code = band[pos + 1];
            const std::string text = band.substr(pos + 2, ende - pos - 2);
            // An unchanged entry shrinks to the short mark only when its text equals the newer
            // entry just before it: two unchanged "X 5" in a row give " X 5" and " =".
            if (text != zuletzt || code != kBandGleich) {
                r.push_back({code, " " + text});
                breite += int(text.size()) + 1;
            } else {
                r.push_back({code, " ="});
                breite += 2;
            }
            zuletzt = text;
        }
        pos = ende;
    }
    // Drops the oldest entries, which stand at the end, so the tape does not grow with every
    // change.
    if (c >= 0 && band.size() > std::size_t(c)) band.resize(std::size_t(c));
    return r;
}

// ---- the window ----

BandFenster::BandFenster(Adapter& adapter) : logik(adapter)
{
    setWindowTitle("Tickerband");
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    timer1_ = new QTimer(this);
    timer1_->setInterval(500);
    connect(timer1_, &QTimer::timeout, this, [this] { tick(); });

    offen = true;
    logik.laden();
    QFont schrift("Courierxxx");
    schrift.setStyleHint(QFont::TypeWriter);
    schrift.setBold(false);
    schrift.setPointSize(9);
    setFont(schrift);
    const QFontMetrics fm(schrift);
    const QScreen* bildschirm = QGuiApplication::primaryScreen();
    const int breite = bildschirm ? bildschirm->geometry().width() : 1024;
    setGeometry(0, 20, breite, fm.height());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
    // The width of '8' stands for every character; the floor of 1 prevents a division by zero.
    // 1024 pixels at 7 each give 146.
    zeichen = int16_t(std::lround(double(breite) / std::max(1, fm.horizontalAdvance('8'))));
    timer1_->start();
}

BandFenster::~BandFenster() = default;

void BandFenster::tick(bool neuZeichnen)
{
    const bool geaendert = logik.sammeln();
    if (geaendert || neuZeichnen) {
        // Repaints by the system reuse these pieces, because drucken also shortens the tape.
        stuecke = logik.drucken(zeichen);
        update();
    }
}

void BandFenster::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    tick(true);
}

void BandFenster::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QFontMetrics fm(font());
    int x = 0;
    for (const auto& s : stuecke) {
        const QColor farbe = s.code == kBandFallend ? QColor(255, 0, 0)
                           : s.code == kBandSteigend ? QColor(0, 127, 0)
                                                     : QColor(0, 0, 255);
        p.setPen(farbe);
        const QString text = QString::fromStdString(s.text);
        p.drawText(x, fm.ascent(), text);
        x += fm.horizontalAdvance(text);
    }
}

void BandFenster::mousePressEvent(QMouseEvent* e)
{
    mausY_ = int(e->position().y());
    setCursor(Qt::CrossCursor);
}

void BandFenster::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        timer1_->stop();
        close();
        return;
    }
    // Moves the window vertically only: pressed at 5 and released at 45, it goes down 40 pixels.
    move(x(), y() + int(e->position().y()) - mausY_);
    unsetCursor();
}

void BandFenster::closeEvent(QCloseEvent* e)
{
    timer1_->stop();
    offen = false;
    e->accept();
}

}  // namespace hapl
