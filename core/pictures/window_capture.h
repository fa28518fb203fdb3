// Capture of the program's own windows as pictures, and which of its windows a capture takes:
// each program says at start where its whole window and its active inner window are.
#pragma once
#include <QImage>

#include <cstddef>
#include <functional>
#include <string>

class QWidget;

namespace tix {

// The window's picture; a null picture when there is no window or it is not shown.
QImage aktivfenster_fangen(QWidget* fenster);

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
