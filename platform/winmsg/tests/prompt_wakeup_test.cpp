// The short time slice a bus waiter asks for: only the calling thread gets it, nice and policy stay,
// and a thread under another policy is left alone.
#include "platform/winmsg/prompt_wakeup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sched.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::winmsg::ThreadSchedule;

ThreadSchedule pwLies()
{
    const auto s = platform::winmsg::threadSchedule();
    EXPECT_TRUE(s.has_value());
    return s.value_or(ThreadSchedule{});
}

// Runs the body in a thread of its own, so the test program's threads keep their settings.
template <class F>
void pwImFaden(F body)
{
    std::thread t(body);
    t.join();
}

TEST(PromptWakeup, OnlyTheCallingThreadUnderTheNormalPolicyGetsTheShortSliceAndKeepsItsNice)
{
    // A kernel that reports a slice for the normal policy also takes one.
    uint64_t vorgabe = 0;
    pwImFaden([&] { vorgabe = pwLies().sliceNs; });
    const bool kann = vorgabe != 0;
    // Nice values from the runner's own on: an unprivileged thread may raise its nice, not lower it.
    const int basis = ::getpriority(PRIO_PROCESS, id_t(::gettid()));
    const int hoeher = basis + 5 > 19 ? 19 : basis + 5;
    struct Fall {
        int policy;
        int nice;
        bool geaendert;
    };
    const Fall faelle[] = {
        {SCHED_OTHER, basis, kann}, {SCHED_OTHER, hoeher, kann}, {SCHED_BATCH, basis, false}, {SCHED_IDLE, basis, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE("policy " + std::to_string(f.policy) + ", nice " + std::to_string(f.nice));
        pwImFaden([&] {
            const sched_param p{0};
            ASSERT_EQ(::sched_setscheduler(0, f.policy, &p), 0);
            ASSERT_EQ(::setpriority(PRIO_PROCESS, id_t(::gettid()), f.nice), 0);
            const ThreadSchedule vorher = pwLies();
            EXPECT_EQ(platform::winmsg::preferPromptWakeups(), f.geaendert);
            const ThreadSchedule nachher = pwLies();
            EXPECT_EQ(nachher.policy, f.policy);
            EXPECT_EQ(nachher.nice, f.nice);
            EXPECT_EQ(nachher.sliceNs, f.geaendert ? 100'000u : vorher.sliceNs);
            // A thread it starts begins with the system's slice again.
            uint64_t kind = 0;
            pwImFaden([&] { kind = pwLies().sliceNs; });
            if (f.geaendert) {
                EXPECT_EQ(kind, vorgabe);
            }
        });
    }
}

}  // namespace
