#pragma once
// One-second watchdog/clock and ten-second housekeeping of the main window; MainForm's timers call
// them. The state they keep for the rooms below and the steps they call (timer_hooks) are in
// core/main_window_face.h.
// The settings they read (outage alarms, time synchronisation, compaction) are in
// core/settings_globals.h.
#include "core/main_window_face.h"
#include "core/settings_globals.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class clsCPULoad;
}
namespace platform::winmsg {
class Bus;
}

namespace tix {

// The main program's CPU-load instance (tests replace it with one on their own samples).
platform::clsCPULoad& CpuLastMessung();
void SetzeCpuLastMessung(const platform::clsCPULoad& messung);

// Body of the main window's one-second timer: feed watch and caption, completion of a requested
// stop (or the minute check), on the program's bus or the given one.
void SekundenTimer();
void SekundenTimer(platform::winmsg::Bus& bus);

// The clock timer (also one second, for the whole run): date-jump test and the clock label.
void UhrTimer();

// Periodic jobs of the main window's housekeeping timer (every ten seconds); the statistics
// lines and the exit step stay with MainTimer1Tick.
void HaushaltsTimer();

// The weekend flag the intake reads, by the day of the given time: set at start and by the
// housekeeping timer, so a start on a Saturday stores no tick before the timer's first run.
void WochenendeSetzen(double jetzt);

// Back to the start values, hooks emptied (tests).
void ResetMainTimers();

}  // namespace tix
