/*
 * Pumps events until the feed has been silent for more than 300 ms or the wait exceeds 30000 ms.
 */
#include "intake/quiet_wait.h"

#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "intake/intake_globals.h"

namespace tix {

void warte_ruhe()
{
    // Unsigned tick differences stay right when the counter wraps past zero.
    const uint32_t start = core::clock::TickCount();
    do {
        core::PumpEvents();
    } while (core::clock::TickCount() - LetzterKursTick <= 300 && core::clock::TickCount() - start <= 30000);
    const uint32_t dauer = core::clock::TickCount() - start;
    if (dauer > 500) Padd2("WBL" + core::Str(static_cast<int32_t>(dauer)));
}

}  // namespace tix
