// The companion programs' small fixed windows show one text a line, with no room to spare. A
// text wider than its line widens the whole window (inside the screen, about its middle): the
// controls that reach the right edge grow with it, so every line is shown whole.
#pragma once
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace util {

inline void Verbreitere(QWidget* fenster, int breite)
{
    const QScreen* s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    const QRect flaeche = s ? s->availableGeometry() : QRect(0, 0, breite, 1);
    const int rahmen = fenster->frameGeometry().width() - fenster->width();
    breite = std::min(breite, flaeche.width() - std::max(rahmen, 0));
    const int alt = fenster->width();
    if (breite <= alt) return;
    for (QWidget* w : fenster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->geometry().right() >= alt - 4) w->resize(w->width() + breite - alt, w->height());
    const QRect vorher = fenster->frameGeometry();
    fenster->setFixedWidth(breite);
    const int aussen = breite + std::max(rahmen, 0);
    const int links = std::clamp(vorher.center().x() - aussen / 2, flaeche.left(), std::max(flaeche.left(), flaeche.right() + 1 - aussen));
    fenster->move(links, fenster->y());
}

// Shows the text on the line, the window widened where the line is too short for it.
inline void ZeigeGanz(QLabel* zeile, const QString& text)
{
    zeile->ensurePolished();
    zeile->setText(text);
    const int fehlt = zeile->sizeHint().width() - zeile->width();
    if (fehlt > 0) Verbreitere(zeile->window(), zeile->window()->width() + fehlt);
    zeile->repaint();
}

}  // namespace util
