#include "prompt_wakeup.h"

#include <cstdint>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::winmsg {
namespace {

// The first layout of the kernel's scheduling attributes (48 bytes), which every version takes.
struct WakeupAttr {
    uint32_t size = sizeof(WakeupAttr);
    uint32_t policy = 0;
    uint64_t flags = 0;
    int32_t nice = 0;
    uint32_t priority = 0;
    uint64_t runtime = 0;  // the normal policy's time slice, in nanoseconds
    uint64_t deadline = 0;
    uint64_t period = 0;
};
static_assert(sizeof(WakeupAttr) == 48);

constexpr uint64_t kPromptSliceNs = 100'000;
constexpr uint64_t kWakeupResetOnFork = 0x01;

bool wakeupRead(WakeupAttr& a)
{
    a = WakeupAttr{};
    return ::syscall(SYS_sched_getattr, 0, &a, sizeof a, 0) == 0;
}

}  // namespace

std::optional<ThreadSchedule> threadSchedule()
{
    WakeupAttr a;
    if (!wakeupRead(a)) return std::nullopt;
    return ThreadSchedule{int(a.policy), a.nice, a.runtime};
}

bool preferPromptWakeups()
{
    WakeupAttr a;
    if (!wakeupRead(a) || a.policy != SCHED_OTHER) return false;
    a.size = sizeof a;
    a.runtime = kPromptSliceNs;
    // Only this thread: what it starts later begins with the system's defaults again.
    a.flags = kWakeupResetOnFork;
    if (::syscall(SYS_sched_setattr, 0, &a, 0) != 0) return false;
    // Older kernels take the call but keep no slice for the normal policy.
    WakeupAttr now;
    return wakeupRead(now) && now.runtime == kPromptSliceNs;
}

}  // namespace platform::winmsg
