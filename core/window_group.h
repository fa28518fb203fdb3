// The program's window group on the desktop, and the windows kept above the main window.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <QRect>

class QObject;
class QWidget;
class QWindow;

namespace tix {

// On X11 the desktop's root window: a window transient for it belongs to the program's whole
// window group, so the window manager keeps it above every window of the program (the place of a
// modal window, which blocks them all). nullptr where the platform has no such group.
QWindow* Gruppeneigner();

// Brings the windows that stand below the owner up to just above it, in the order given (the
// last one on top); the program's windows that stood above the owner stay above them. Called when
// the owner comes to the front: the windows it keeps above itself are ordinary windows of the
// desktop, which the user brings in front of each other and of the main window as he likes.
void UeberEignerHeben(QWidget* eigner, const std::vector<QWidget*>& fenster);

// The window in the desktop's foreground, whichever program it belongs to, as its frame's
// rectangle on the screen (the root window's pixels); none where the platform does not name it
// (no X11, no window manager, no active window).
std::optional<QRect> VordergrundFensterRahmen();

// The main window's strip of title bar, menus and tool bars, for the suite's other programs:
// the main program publishes the height of its menus and tool bars below the top of its inner
// area on its own window of the desktop; the others read it back as the strip's rectangle on the
// screen, frame included (the first main program that published one). Nothing where the platform
// has no such windows.
void MenueStreifenVeroeffentlichen(QWidget* haupt, int hoeheUnterInnenkante);
std::optional<QRect> VeroeffentlichterMenueStreifen();
// Beside the strip, the frames of the windows in the main window's chart area (relative to the
// top left corner of its inner area), so that the other programs' windows can keep off them; the
// others read them back as rectangles on the screen. At most kChartRahmenMax are published.
inline constexpr std::size_t kChartRahmenMax = 64;
void ChartRahmenVeroeffentlichen(QWidget* haupt, const std::vector<QRect>& rahmen);
std::vector<QRect> VeroeffentlichteChartRahmen();
// Runs schritt from the event loop whenever the main program publishes its charts' frames anew
// (and when a main program's window comes), as long as waechter lives; for the other programs.
void BeiChartRahmenAenderung(QObject* waechter, std::function<void()> schritt);

// Runs schritt from the event loop after the window manager has changed its stacking order of the
// desktop (several changes at once: one call), as long as waechter lives. The window manager
// raises a window it activates on its own time, after the program may have seen the activation:
// only its stacking order tells when it has done so. Never where the platform names no order.
void BeiStapelAenderung(QObject* waechter, std::function<void()> schritt);

}  // namespace tix
