/*
 * Runs the deferred redraw once its time has passed.
 */
#include "mainwindow/short_timers.h"

#include "core/runtime/error_step.h"

namespace tix {

bool TimerLinienSchritt(uint32_t tick)
{
    // 0 means no redraw is pending; a tick equal to the due time still waits, so 500 fires from
    // 501 on.
    if (LinienRedrawZeit == 0 || !(LinienRedrawZeit < tick)) return true;
    LinienRedrawZeit = 0;
    if (LinienRedrawChart >= 1 && kurz_timer_hooks::GEZeigen)
        core::Quiet([] { kurz_timer_hooks::GEZeigen(LinienRedrawChart); });
    return false;
}

void ResetShortTimers()
{
    LinienRedrawZeit = 0;
    LinienRedrawChart = 0;
    kurz_timer_hooks::TimerLinienEin = nullptr;
    kurz_timer_hooks::TransTimerEin = nullptr;
    kurz_timer_hooks::GEZeigen = nullptr;
}

}  // namespace tix
