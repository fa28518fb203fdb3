// The one road for signals: no process group is ever signalled, an ended child is reported with
// how it ended, and an id that names another process by now is left alone.
#include "core/runtime/process_signal.h"
#include "core/testing/child_signal.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

namespace {

// SIGURG is ignored by default: a signal that strays to the process group (the test runner
// included) does no harm, yet this process counts it.
std::atomic<int> psGezaehlt{0};
void psZaehle(int) { ++psGezaehlt; }

class ProcessSignalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct sigaction a {};
        a.sa_handler = psZaehle;
        ASSERT_EQ(::sigaction(SIGURG, &a, &alt_), 0);
        psGezaehlt = 0;
    }
    void TearDown() override { ::sigaction(SIGURG, &alt_, nullptr); }

    // Waits without running events, so that QProcess still holds an ended child as running.
    static bool bisZombie(QProcess& p)
    {
        for (int i = 0; i < 1000; ++i) {
            if (!core::ProzessLebt(p.processId())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    static bool gezaehlt()
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        return psGezaehlt > 0;
    }

    struct sigaction alt_ {};
};

// A child that has ended, in each state QProcess can hold it: nothing is sent (QProcess names
// such a child with id 0, and kill(0) would reach the whole group), and its end is told.
TEST_F(ProcessSignalTest, AnEndedChildIsNotSignalledAndItsEndIsTold)
{
    enum Fall { nieGestartet, beendetUndAbgeholt, zombieNochLaufend };
    for (const Fall fall : {nieGestartet, beendetUndAbgeholt, zombieNochLaufend}) {
        SCOPED_TRACE(fall);
        QProcess kind;
        if (fall != nieGestartet) {
            kind.start("/bin/sh", {"-c", "echo tschuess; exit 3"});
            ASSERT_TRUE(kind.waitForStarted(5000));
            if (fall == beendetUndAbgeholt) {
                ASSERT_TRUE(kind.waitForFinished(5000));
            }
            if (fall == zombieNochLaufend) {
                ASSERT_TRUE(bisZombie(kind));
                ASSERT_EQ(kind.state(), QProcess::Running);
            }
        }
        EXPECT_EQ(core::SignalAnKind(kind, SIGURG), core::SignalFolge::beendet);
        EXPECT_FALSE(gezaehlt()) << "the signal reached this process's group";
        const ::testing::AssertionResult r = vx::SignalAnKind(kind, SIGURG, "sh");
        EXPECT_FALSE(r);
        if (fall != nieGestartet) {
            EXPECT_EQ(kind.state(), QProcess::NotRunning);
            EXPECT_EQ(kind.exitCode(), 3);
            EXPECT_EQ(std::string(r.message()), "sh hat sich schon beendet, Exit-Code 3, Ausgabe:\ntschuess\n");
        }
    }
}

// A running child gets the signal, and a crash by it is told as such.
TEST_F(ProcessSignalTest, ARunningChildGetsTheSignal)
{
    QProcess kind;
    kind.start("/bin/sleep", {"30"});
    ASSERT_TRUE(kind.waitForStarted(5000));
    EXPECT_TRUE(vx::SignalAnKind(kind, SIGTERM, "sleep"));
    ASSERT_TRUE(kind.waitForFinished(5000));
    EXPECT_EQ(kind.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(core::KindEndeText(kind, "sleep"), "sleep ist durch Signal 15 beendet worden, keine Ausgabe");
    EXPECT_FALSE(gezaehlt());
}

// A process known by id and start time: signalled while it is that process, never by an id
// that names none (0, -1: a group) nor once the id names another start.
TEST_F(ProcessSignalTest, AMarkedProcessIsSignalledOnlyWhileItIsTheOneMarked)
{
    QProcess kind;
    kind.start("/bin/sleep", {"30"});
    ASSERT_TRUE(kind.waitForStarted(5000));
    const core::ProzessMarke marke = core::ProzessMarkieren(kind.processId());
    ASSERT_EQ(marke.pid, kind.processId());
    ASSERT_GT(marke.startzeit, 0);
    EXPECT_TRUE(marke.laeuft());

    // Another start under the same id (as after the id was given again).
    const core::ProzessMarke andere{marke.pid, marke.startzeit - 1};
    EXPECT_FALSE(andere.laeuft());
    EXPECT_EQ(core::SignalAn(andere, SIGTERM), core::SignalFolge::beendet);
    for (const int64_t keine : {int64_t(0), int64_t(-1), int64_t(-::getpgrp()), int64_t(1) << 40}) {
        EXPECT_EQ(core::SignalAnId(keine, SIGURG), core::SignalFolge::beendet) << keine;
        EXPECT_EQ(core::SignalAn({keine, 1}, SIGURG), core::SignalFolge::beendet) << keine;
        EXPECT_EQ(core::ProzessVorhanden(keine), core::ProzessDa::nein) << keine;
    }
    EXPECT_FALSE(gezaehlt()) << "a signal reached this process's group";
    EXPECT_EQ(kind.state(), QProcess::Running) << "the process of another start was signalled";

    EXPECT_EQ(core::SignalAn(marke, SIGKILL), core::SignalFolge::gesendet);
    ASSERT_TRUE(kind.waitForFinished(5000));
    EXPECT_FALSE(marke.laeuft());
    EXPECT_EQ(core::SignalAn(marke, SIGKILL), core::SignalFolge::beendet);
    EXPECT_EQ(core::ProzessStartzeit(marke.pid), 0);
    EXPECT_EQ(core::ProzessVorhanden(::getpid()), core::ProzessDa::ja);
    // pid 1 belongs to another user here (or the container's own first process).
    EXPECT_NE(core::ProzessVorhanden(1), core::ProzessDa::nein);
}

}  // namespace
