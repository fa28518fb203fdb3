// Capture of the program's own windows as pictures: a window with its children as it is shown.
#pragma once
#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace tix {

// The window's picture; a null picture when there is no window or it is not shown.
QImage aktivfenster_fangen(QWidget* fenster);
// The main window's active child window; null when there is none.
QWidget* aktives_unterfenster();
namespace export_hooks {
// Dododeru window w (1..5) while it is open, else null; empty = those windows are not there.
extern std::function<QWidget*(int16_t w)> dododeru;
}  // namespace export_hooks

// "Set Focus" of the export window: a chart window gets the focus before it is captured.
extern bool ExportSetFocus;
// The default capture of the picture export's list entries (the program's active window, the
// main window's active child, the chart windows, the Dododeru windows through their hook). A
// chart window takes its job's size and header for the time of the capture.
bool export_fenster_fangen(int eintrag, QImage& bild, std::string& fenstertext, std::string& titel);

}  // namespace tix
