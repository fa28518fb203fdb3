#include "core/window_group.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

// Xlib last: its macros (None, Bool, Status ...) must not reach a Qt header.
#if QT_CONFIG(xcb) && __has_include(<X11/Xlib.h>)
#include <X11/Xlib.h>
#define VX_MIT_X11 1
#endif

namespace tix {

QWindow* Gruppeneigner()
{
#ifdef VX_MIT_X11
    static QPointer<QWindow> wurzel;
    if (wurzel) return wurzel;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->display()) return nullptr;
    wurzel = QWindow::fromWinId(static_cast<WId>(DefaultRootWindow(x11->display())));
    return wurzel;
#else
    return nullptr;
#endif
}

}  // namespace tix
