// Docking a window into another parent and giving it back: the first parent a window had is
// kept until it is returned to; the developer command "dis-Child" takes chart window 1's form
// out of its frame onto the desktop and back.
#pragma once
#include <cstdint>

class QWidget;

namespace tix {

// Re-parents w into neu (nullptr = the desktop, a window of its own). Returns nullptr when the
// old parent was stored for abdocken, otherwise the old parent (the first one stays stored).
QWidget* andocken(QWidget* w, QWidget* neu);
// Re-parents w into p, or with p nullptr into the stored parent (which is then forgotten).
// 0 when w moved, -1 when there was no parent to return to.
int16_t abdocken(QWidget* w, QWidget* p);
// The first call docks chart window 1's form onto the desktop, every later one gives it back.
void chart_andocken_umschalten();
void ResetChartDocking();

}  // namespace tix
