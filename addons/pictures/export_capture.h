// The picture export's capture of its list entries: the program's windows, the chart windows and
// the Dododeru windows.
#pragma once
#include <QImage>

#include <cstdint>
#include <functional>
#include <string>

#include "core/pictures/window_capture.h"

class QWidget;

namespace tix {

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
