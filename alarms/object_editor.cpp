/*
 * Holds the shared state of the object dialog and two hooks that start empty, so callers must test
 * them before use.
 */
#include "alarms/object_editor.h"

namespace tix {

GrafikSatz GeEditSatz;
GrafikSatz GeLetzteEinstellung;
int16_t GeAbbruch = 0;
int16_t GeZoomNachOK = 0;
int16_t GeImmerOK = 0;
float FangZeit1 = 0, FangWert1 = 0, FangZeit2 = 0, FangWert2 = 0;

namespace grafik_hooks {
std::function<void()> GrafikEinstell;
}  // namespace grafik_hooks

// Leaves AlarmAusloesen alone; a handler set there survives the reset.
void ResetGrafikEditor()
{
    GeEditSatz = GrafikSatz{};
    GeLetzteEinstellung = GrafikSatz{};
    GeAbbruch = GeZoomNachOK = GeImmerOK = 0;
    FangZeit1 = FangWert1 = FangZeit2 = FangWert2 = 0;
    grafik_hooks::GrafikEinstell = nullptr;
}

}  // namespace tix

#include "alarms/alarm_calls.h"

namespace tix::alarm_calls {
std::function<void(int16_t, int32_t, float&, float&, std::string&)> AlarmAusloesen;
}  // namespace tix::alarm_calls
