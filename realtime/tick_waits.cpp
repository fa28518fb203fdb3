// The three points where long real-time work lets pending messages run, and the main window's
// alarm menu entry that follows the open alarm windows.
#include "realtime/tick_intake.h"

#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"

namespace tix {

uint32_t LetzterDoEventsTick = 0;
int16_t AlarmFensterBits = 0;
int16_t LinienalarmOffen = 0;

namespace tick_hooks {
std::function<void(bool)> AlarmmenueSichtbar;
}  // namespace tick_hooks

void warte_doevents(float& n)
{
    const int16_t k = core::CInt(n);
    for (int i = 0; i <= k; ++i) core::PumpEvents();
}

void doevents300()
{
    const uint32_t jetzt = core::clock::TickCount();
    // Unsigned difference: the 300 ms rule holds across the counter's wrap.
    if (jetzt - LetzterDoEventsTick > 300u) {
        core::PumpEvents();
        LetzterDoEventsTick = core::clock::TickCount();
    }
}

void hammers()
{
    if (SetupUmschaltung != 0) {
        Padd2("Hammers");
        return;
    }
    core::PumpEvents();
}

void zeige_alarmmenue()
{
    const bool sichtbar = AlarmFensterBits + LinienalarmOffen > 0;
    if (tick_hooks::AlarmmenueSichtbar) tick_hooks::AlarmmenueSichtbar(sichtbar);
}

}  // namespace tix
