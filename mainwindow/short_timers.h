// The main window's short timers that hand work to other subsystems: the deferred redraw of the
// drawing objects after a view change (TimerLinien), the b.i.s Trans reader (TransTimer) and
// their state, with the display switch of the drawing objects the chart painting reads.
#pragma once
#include <cstdint>

#include "alarms/object_hooks.h"  // LinienTexteAus, the drawing objects' display switch
#include <functional>

namespace tix {

extern uint32_t LinienRedrawZeit;   // tick count at which the line timer redraws; 0 = none due
extern int16_t LinienRedrawChart;   // the window painted last while LinienRedrawZeit was set

namespace kurz_timer_hooks {
// The main window's timers on (set by the window).
extern std::function<void()> TimerLinienEin;
extern std::function<void(bool an)> TransTimerEin;
// Draws all drawing objects of chart window n and tests their alarms (drawing objects).
extern std::function<void(int16_t n)> GEZeigen;
}  // namespace kurz_timer_hooks

// One tick of TimerLinien; false when the timer is to go off (the redraw ran).
bool TimerLinienSchritt(uint32_t tick);

void ResetShortTimers();

}  // namespace tix
