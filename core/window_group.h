// The owner that keeps a top-level window above the main window while letting it minimise on
// its own.
#pragma once

class QWindow;

namespace tix {

// On X11 the desktop's root window: a window transient for it belongs to the program's whole
// window group, so the window manager keeps it above the group's windows, yet minimising it
// leaves them alone (a window transient for the main window takes the main window with it).
// nullptr where the platform has no such group (then the main window is the owner).
QWindow* Gruppeneigner();

}  // namespace tix
