// The main window's short timers that hand work to other subsystems: the deferred redraw of the
// drawing objects after a view change (TimerLinien), the b.i.s Trans reader (TransTimer) and
// their state, with the display switch of the drawing objects the chart painting reads.
#pragma once
#include <cstdint>

#include "alarms/object_hooks.h"  // LinienTexteAus, the drawing objects' display switch
#include "core/main_window_face.h"  // the line timer's state and steps

namespace tix {

// One tick of TimerLinien; false when the timer is to go off (the redraw ran).
bool TimerLinienSchritt(uint32_t tick);

void ResetShortTimers();

}  // namespace tix
