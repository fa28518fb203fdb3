// The companion programs' message box: the text with an OK button under the program's title.
// A short text would make the box narrower than its title bar needs, and the window manager
// would cut the title to its first letter; the box is kept as wide as the title asks. It comes
// up under the program's small window, not over the button and status line it talks about.
#pragma once
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>

#include <algorithm>

namespace util {

// The width a window needs for its caption: the text in bold, the icon, and the three frame
// buttons at the right of the title bar.
inline int TitelBreite(const QString& titel)
{
    QFont fett = QApplication::font();
    fett.setBold(true);
    const int knopf = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return QFontMetrics(fett).horizontalAdvance(titel) + 5 * std::max(knopf, 20) + 24;
}

// Widens the box for its title and places it under its owner (above it where the screen ends
// first); `Meldung` shows it and waits for OK.
inline void MeldungVorbereiten(QMessageBox& box)
{
    if (auto* raster = qobject_cast<QGridLayout*>(box.layout()))
        raster->addItem(new QSpacerItem(TitelBreite(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                        raster->rowCount(), 0, 1, raster->columnCount());
    const QWidget* besitzer = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    const QScreen* schirm = besitzer ? besitzer->screen() : QGuiApplication::primaryScreen();
    if (!besitzer || !besitzer->isVisible() || !schirm) return;
    box.adjustSize();
    QRect fenster = besitzer->frameGeometry();
    const QRect flaeche = schirm->availableGeometry();
    // The title bar over each window; right after showing, the window manager may still move
    // the owner down by its title bar, so the box keeps that much room more.
    const int titel = std::max(besitzer->frameGeometry().height() - besitzer->height(), 30);
    fenster.adjust(0, 0, 0, titel);
    const QSize aussen = box.size() + QSize(8, titel + 4);
    int oben = fenster.bottom() + 8;
    if (oben + aussen.height() > flaeche.bottom()) oben = std::max(flaeche.top(), fenster.top() - 8 - aussen.height());
    const int links = std::clamp(fenster.center().x() - aussen.width() / 2, flaeche.left(),
                                 std::max(flaeche.left(), flaeche.right() - aussen.width()));
    box.move(links, oben);
}

inline void Meldung(QWidget* besitzer, const QString& titel, const QString& text)
{
    QMessageBox box(QMessageBox::Information, titel, text, QMessageBox::Ok, besitzer);
    MeldungVorbereiten(box);
    box.exec();
}

}  // namespace util
