// Whether another process of the user still runs; the bus uses it to drop the windows of
// programs that died without unregistering, and to end a program.
#pragma once
#include <cstdint>

namespace platform::winmsg {

// True when no such process exists any more, or only its zombie is left. Process ids 0 and
// those above INT32_MAX never name one process and count as gone.
bool processGone(uint32_t pid);

// When the process started, in clock ticks since the machine's start; 0 when not known. Of two
// processes the one with the smaller count started first.
uint64_t processStartTicks(uint32_t pid);

}  // namespace platform::winmsg
