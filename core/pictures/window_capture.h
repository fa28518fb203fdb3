// Capture of windows as pictures: the program's own, and where the display gives them the
// screen and the foreground window of any program; which of its windows a capture takes is
// what each program says at start (its whole window and its active inner window).
#pragma once
#include <QImage>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class QRect;
class QWidget;

namespace tix {

// The window's picture; a null picture when there is no window or it is not shown.
QImage aktivfenster_fangen(QWidget* fenster);

// What the display gives of the desktop beyond the program's own windows. On X11 the window
// manager names the foreground window and the screen gives its pixels; on other displays
// (Wayland without a screenshot portal) a program sees only its own windows.
struct Bildschirmzugang {
    std::function<std::optional<QRect>()> vordergrund;  // the foreground window's frame on the screen
    std::function<QImage(const QRect& bereich)> pixel;  // the screen's pixels; a null rect: all of it
    std::string hinweis;  // the notice where a capture can take only the program's own windows
};
// The display's access, found at the first capture; tests set their own (nullopt: the display's).
const Bildschirmzugang& Bildschirm();
void SetzeBildschirmzugang(std::optional<Bildschirmzugang> zugang);

// The whole screen; the program's whole window where the display gives no other pixels.
QImage screen_fangen();
// The foreground window of any program with its frame; where the display names none, the
// program's active window, else its whole window.
QImage vordergrund_fangen();

// Programm: the program's whole window ("Ganzer Screen", and "Aktives Fenster" while none of
// the program's windows is active). Innen: its active inner window, a chart or result window
// ("Aktives VELTRAX Fenster", the export's second entry).
enum class Fangziel { Programm, Innen };
// A step names the program's window of its kind, or null when it has none just now.
using Fangschritt = std::function<QWidget*()>;
// The steps of a kind are asked in the order they were registered; the first window named is
// taken. A step registered again under the same name keeps its place and replaces the old one.
void RegistriereFangfenster(Fangziel ziel, const std::string& name, Fangschritt schritt);
// The window of that kind; null when no step names one.
QWidget* Fangfenster(Fangziel ziel);
// The number of steps registered for the kind.
std::size_t Fangschritte(Fangziel ziel);

}  // namespace tix
