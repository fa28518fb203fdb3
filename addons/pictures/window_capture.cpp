/*
 * Turns an entry of the export list into a window, grabs it as a picture and reports whether one
 * was obtained. An entry that leads to no window, or to a hidden one, ends as a null picture and
 * false.
 */
#include "addons/pictures/window_capture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QWidget>

#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "mainwindow/main_form.h"

namespace tix {

QImage aktivfenster_fangen(QWidget* fenster)
{
    if (fenster == nullptr || !fenster->isVisible()) return {};
    return fenster->grab().toImage();
}

bool export_fenster_fangen(int eintrag, QImage& bild, std::string& fenstertext, std::string& titel)
{
    QWidget* w = nullptr;
    if (eintrag == 0) {
        // Only the program's own windows: the active one, else the main window.
        w = QApplication::activeWindow();
        if (w == nullptr) w = Hauptfenster();
    } else if (eintrag == 1) {
        MainForm* m = Hauptfenster();
        if (m != nullptr && m->mdi != nullptr && m->mdi->activeSubWindow() != nullptr) w = m->mdi->activeSubWindow();
    } else if (eintrag >= 2 && eintrag <= 31) {
        const int n = eintrag - 1;
        if (ChartGeladen[static_cast<size_t>(n)] == 0 || ChartForm[static_cast<size_t>(n)] == nullptr) return false;
        w = ChartForm[static_cast<size_t>(n)];
        // The subwindow around the chart is taken when there is one, so the picture includes its
        // frame and the title comes from it.
        if (w->parentWidget() != nullptr && qobject_cast<QMdiSubWindow*>(w->parentWidget()) != nullptr) w = w->parentWidget();
        titel = w->windowTitle().toStdString();
        fenstertext = titel;
    } else {
        return false;
    }
    // w may still be null here when no child window is active.
    bild = aktivfenster_fangen(w);
    return !bild.isNull();
}

}  // namespace tix
