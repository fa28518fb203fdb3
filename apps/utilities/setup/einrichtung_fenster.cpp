/*
 * Lays out a fixed-size window by hand and feeds each reported text to both the list and the
 * status line. The list exists in either mode and is merely hidden outside exchange mode, so
 * callers need no distinction.
 */
#include "apps/utilities/setup/einrichtung_fenster.h"

#include "apps/utilities/fensterbreite.h"
#include "core/form_placement.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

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
    // The status line is as tall as its font asks.
    const int zeile = std::max(19, status_->sizeHint().height() + 2);
    knopf_->setGeometry(0, 0, kBreite - 1, kKnopfHoehe);
    status_->setGeometry(0, kKnopfHoehe, kBreite - 3, zeile);
    liste_->setGeometry(0, kKnopfHoehe + zeile, kBreite, kListeHoehe);
    // With a status line of 19 pixels the height is 41 + 19 = 60, in exchange mode 60 + 121 + 6 =
    // 187. The size must stand before the window is centred.
    setFixedSize(kBreite, kKnopfHoehe + zeile + (austausch ? kListeHoehe + 6 : 0));
    tix::center(this);
}

void Einrichtungsfenster::Zeige(const std::string& text)
{
    const QString t = QString::fromStdString(text);
    liste_->addItem(t);
    ZeigeGanz(status_, t);
}

void Einrichtungsfenster::Installiert()
{
    knopf_->setText("installiere ...");
    knopf_->setEnabled(false);
    // Paints at once instead of waiting for the event loop, which the installation may hold up.
    knopf_->repaint();
}

}  // namespace util
