// The scheduling wish of a thread that spends its time waiting for answers on the bus.
#pragma once
#include <cstdint>
#include <optional>

namespace platform::winmsg {

// The least time slice the scheduler grants (0.1 ms) for the calling thread only. A bus answer
// wakes its waiter on the answerer's processor; with the default slice the waiter stood there
// behind the still busy answerer until its slice or the next tick ended (up to 4 ms), with a
// short one it takes its turn at once. Threads and processes started later keep the default,
// nice and policy stay. False when the system has no such setting or the thread runs under
// another policy than the normal one; nothing changes then.
bool preferPromptWakeups();

// The calling thread's scheduling as the system reports it; the slice is 0 where it keeps none.
struct ThreadSchedule {
    int policy = 0;
    int nice = 0;
    uint64_t sliceNs = 0;
};
std::optional<ThreadSchedule> threadSchedule();

}  // namespace platform::winmsg
