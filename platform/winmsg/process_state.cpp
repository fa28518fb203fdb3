/*
 * Answers both questions about a process by handing its id to the core runtime.
 */
#include "process_state.h"

#include "core/runtime/process_signal.h"

namespace platform::winmsg {

bool processGone(uint32_t pid) { return !core::ProzessLebt(pid); }

uint64_t processStartTicks(uint32_t pid) { return uint64_t(core::ProzessStartzeit(pid)); }

}  // namespace platform::winmsg
