// The process facts the bus and the start of the main program go by.
#include "platform/winmsg/process_state.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace platform::winmsg;

// Of two processes the one started later counts later; a zombie is gone; no process has no start.
TEST(ProcessState, AProcessStartedLaterHasTheLaterStartAndItsZombieIsGone)
{
    const auto eigen = static_cast<uint32_t>(::getpid());
    const uint64_t eigenStart = processStartTicks(eigen);
    EXPECT_GT(eigenStart, 0u);
    EXPECT_FALSE(processGone(eigen));
    int rohr[2];
    ASSERT_EQ(::pipe(rohr), 0);
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
        char c;
        [[maybe_unused]] auto n = ::read(rohr[0], &c, 1);
        ::_exit(0);
    }
    const auto k = static_cast<uint32_t>(kind);
    EXPECT_GE(processStartTicks(k), eigenStart);
    EXPECT_FALSE(processGone(k));
    [[maybe_unused]] auto n = ::write(rohr[1], "x", 1);
    // Ended and not yet reaped: only the zombie is left.
    for (int i = 0; i < 2000 && !processGone(k); ++i) ::usleep(5000);
    EXPECT_TRUE(processGone(k));
    ::waitpid(kind, nullptr, 0);
    ::close(rohr[0]);
    ::close(rohr[1]);
    EXPECT_EQ(processStartTicks(k), 0u);
    EXPECT_EQ(processStartTicks(0), 0u);
}

}  // namespace
