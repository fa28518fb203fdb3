#include "apps/utilities/setup/einrichtung_fenster.h"

#include "core/form_placement.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace util {

namespace {
// Places in pixels at 15 twips a pixel.
constexpr int kBreite = 298;
constexpr int kKnopfHoehe = 41;
constexpr int kListeHoehe = 121;
}  // namespace

Einrichtungsfenster::Einrichtungsfenster(bool austausch, QWidget* parent) : QWidget(parent)
{
    setWindowTitle("VELTRAX Init");
    knopf_ = new QPushButton("Installieren !", this);
    status_ = new QLabel(this);
    liste_ = new QListWidget(this);
    liste_->setVisible(austausch);
    passeBreiteAn(kBreite);
    tix::center(this);
}

void Einrichtungsfenster::passeBreiteAn(int breite)
{
    // The status line is as tall as its font asks.
    const int zeile = std::max(19, status_->sizeHint().height() + 2);
    knopf_->setGeometry(0, 0, breite - 1, kKnopfHoehe);
    status_->setGeometry(0, kKnopfHoehe, breite - 3, zeile);
    liste_->setGeometry(0, kKnopfHoehe + zeile, breite, kListeHoehe);
    setFixedSize(breite, kKnopfHoehe + zeile + (liste_->isVisibleTo(this) ? kListeHoehe + 6 : 0));
}

void Einrichtungsfenster::Zeige(const std::string& text)
{
    const QString t = QString::fromStdString(text);
    liste_->addItem(t);
    status_->setText(t);
    const int braucht = QFontMetrics(status_->font()).horizontalAdvance(t) + 2 * status_->margin() + 8;
    if (braucht > status_->width()) {
        const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        const int hoechstens = s ? s->availableGeometry().width() : braucht + 3;
        const QRect vorher = frameGeometry();
        passeBreiteAn(std::min(braucht + 3, hoechstens));
        // Wider about its middle, still on the screen.
        int links = vorher.center().x() - frameGeometry().width() / 2;
        if (s) links = std::clamp(links, s->availableGeometry().left(), std::max(s->availableGeometry().left(), s->availableGeometry().right() - frameGeometry().width()));
        move(links, y());
    }
    status_->repaint();
}

void Einrichtungsfenster::Installiert()
{
    knopf_->setText("installiere ...");
    knopf_->setEnabled(false);
    knopf_->repaint();
}

}  // namespace util
