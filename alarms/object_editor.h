// The results of the dialog "Einstellung Grafikelement": the object being edited, the last
// settings taken at OK, how the dialog was left, and the snap points the caller offers.
// The chart mouse, the object maker and the alarm list fill GeEditSatz, show the dialog
// through grafik_hooks::GrafikEinstell and read the results back.
#pragma once
#include "alarms/grafik_tabelle.h"

#include <cstdint>
#include <functional>

namespace tix {

extern GrafikSatz GeEditSatz;
extern GrafikSatz GeLetzteEinstellung;  // a copy of GeEditSatz at every OK
extern int16_t GeAbbruch;               // 0 after an OK, -1 after "&Abbruch"
extern int16_t GeZoomNachOK;            // 1 after "OK -> &Zoom", else 0
extern int16_t GeImmerOK;               // -1 after "&immer OK"
// Snap points of the two drawn points; FangWert1 = 0 offers no snap.
extern float FangZeit1, FangWert1, FangZeit2, FangWert2;

namespace grafik_hooks {
// Shows the dialog modally on GeEditSatz; empty leaves the object as drawn (GeAbbruch 0).
extern std::function<void()> GrafikEinstell;
}  // namespace grafik_hooks

// The results and the hook back to their start values (tests).
void ResetGrafikEditor();

}  // namespace tix
