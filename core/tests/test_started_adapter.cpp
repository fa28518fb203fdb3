// The adapter this program started ends with it: a process without a window yet, one that
// ignores SIGTERM, and a process id that now belongs to another program. The adapters left
// running in the program folder are found without a window and ended, and no other process.
#include "core/program_finder.h"
#include "core/testing/child_signal.h"
#include "core/started_adapter.h"
#include "core/testing/program_folder_test.h"
#include "platform/winmsg/bus.h"

#include <QProcess>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

namespace {

namespace wm = platform::winmsg;

// Gives each test a message bus of its own inside the program folder and keeps the ids of the
// processes it started. These run detached and would outlive the test program, so the teardown has
// to end them.
class StartedAdapterTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        bus = std::make_unique<wm::Bus>(folder() + "bus");
        // A fatal failure in SetUp skips the test body, so no test runs without a usable bus;
        // TearDown is still called.
        ASSERT_TRUE(bus->available()) << bus->error();
    }
    void TearDown() override
    {
        // SIGKILL also ends processes that ignore SIGTERM or are stopped. Ids that are no longer
        // running are passed over. This comes before the folder teardown because the processes
        // have their working directory there.
        for (int32_t pid : gestartet)
            if (tix::ProzessLaeuft(pid)) core::SignalAnId(pid, SIGKILL);
        // The bus was opened on a path in the program folder, so it is released before the base
        // fixture cleans up.
        bus.reset();
        ProgramFolderTest::TearDown();
    }
    // Starts the program detached, as the feed start starts the adapter (in the program folder
    // unless another is given).
    int32_t starte(const QString& programm, const QStringList& args, const std::string& ordner = {})
    {
        qint64 pid = 0;
        EXPECT_TRUE(QProcess::startDetached(programm, args, QString::fromStdString(ordner.empty() ? folder() : ordner), &pid));
        // Noted before the wait below, so that the teardown knows the process even if the wait
        // goes wrong.
        gestartet.push_back(int32_t(pid));
        // The detached start returns before the new program replaced the starter.
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // The exe link in /proc shows the resolved program, so the given path is resolved too
        // before the file names are compared. After five seconds the wait gives up and the id is
        // returned anyway.
        while (std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe").filename() !=
                   std::filesystem::canonical(programm.toStdString()).filename() &&
               std::chrono::steady_clock::now() < bis)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return int32_t(pid);
    }
    std::unique_ptr<wm::Bus> bus;
    std::vector<int32_t> gestartet;
};

TEST_F(StartedAdapterTest, AnAdapterWithoutAWindowIsEndedAfterTheWaitAndForgotten)
{
    // The shell in the second case discards SIGTERM and loops without end, so only a stronger
    // signal can end it.
    const struct {
        const char* name;
        QString programm;
        QStringList args;
    } faelle[] = {
        {"ends on SIGTERM", "/bin/sleep", {"30"}},
        {"ignores SIGTERM", "/bin/sh", {"-c", "trap '' TERM; while :; do sleep 0.1; done"}},
    };
    for (const auto& f : faelle) {
        const int32_t pid = starte(f.programm, f.args);
        tix::MerkeGestartetenAdapter(pid, f.programm.toStdString());
        ASSERT_EQ(tix::GestarteterAdapter(), pid) << f.name;
        const auto start = std::chrono::steady_clock::now();
        // The 200 milliseconds are the time allowed for a window to appear. Neither process ever
        // opens one, so the call has to use up this time before it turns to signals.
        EXPECT_TRUE(tix::GestartetenAdapterBeenden(*bus, 200)) << f.name;
        const auto dauer = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(tix::ProzessLaeuft(pid)) << f.name;
        EXPECT_GE(dauer, std::chrono::milliseconds(200)) << f.name << ": it waited for the window";
        // A generous upper limit: the process itself would run for 30 seconds or forever, so it
        // cannot have ended by itself within this time.
        EXPECT_LT(dauer, std::chrono::seconds(5)) << f.name;
        EXPECT_EQ(tix::GestarteterAdapter(), 0) << f.name;
    }
    // Nothing started: nothing to do.
    EXPECT_TRUE(tix::GestartetenAdapterBeenden(*bus, 200));
}

TEST_F(StartedAdapterTest, AProcessIdOfAnotherProgramIsNeverEnded)
{
    // The id stands for a process that runs another program than the one started.
    const int32_t pid = starte("/bin/sleep", {"30"});
    // The process runs sleep, but /bin/true is given as its program. The two do not match, so the
    // id is not accepted and the process must survive the call below.
    tix::MerkeGestartetenAdapter(pid, "/bin/true");
    EXPECT_EQ(tix::GestarteterAdapter(), 0);
    EXPECT_TRUE(tix::GestartetenAdapterBeenden(*bus, 100));
    EXPECT_TRUE(tix::ProzessLaeuft(pid));
    // The program itself and a failed start (pid 0) are never remembered.
    tix::MerkeGestartetenAdapter(int32_t(::getpid()), "/proc/self/exe");
    EXPECT_EQ(tix::GestarteterAdapter(), 0);
    // Process id 0 must not get through, since kill() takes it as the whole process group of the
    // caller.
    tix::MerkeGestartetenAdapter(0, "/bin/sleep");
    EXPECT_EQ(tix::GestarteterAdapter(), 0);
}

TEST_F(StartedAdapterTest, TheAdaptersLeftInTheFolderAreFoundWithoutAWindowAndEnded)
{
    // The other folder lies inside the program folder, so the working directory has to match
    // exactly; a comparison by prefix would also catch the process started there.
    const std::string anderer = folder() + "anderer";
    std::filesystem::create_directories(anderer);
    // Resolved because /bin may be a link, while a running process is listed under its real path.
    const std::string programm = std::filesystem::canonical("/bin/sleep").string();
    // "angehalten" stops the process after its start; "gemeint" says whether it must be found and
    // ended.
    const struct {
        const char* name;
        QString programm;
        std::string ordner;
        bool angehalten;
        bool gemeint;
    } faelle[] = {
        {"the adapter in the folder", "/bin/sleep", {}, false, true},
        {"a stopped adapter in the folder (SIGTERM waits for SIGCONT)", "/bin/sleep", {}, true, true},
        {"the adapter program in another folder", "/bin/sleep", anderer, false, false},
        {"another program in the folder", "/usr/bin/tail", {}, false, false},
    };
    std::vector<int32_t> pids;
    for (const auto& f : faelle) {
        // tail needs a file to follow so that it keeps running; on /dev/null it waits without
        // output.
        const QStringList args = f.programm == "/usr/bin/tail" ? QStringList{"-f", "/dev/null"} : QStringList{"30"};
        pids.push_back(starte(f.programm, args, f.ordner));
        if (f.angehalten) {
            ASSERT_TRUE(vx::SignalAnProzess(pids.back(), SIGSTOP)) << f.name;
        }
    }
    std::vector<int32_t> erwartet;
    for (size_t i = 0; i < std::size(faelle); ++i)
        if (faelle[i].gemeint) erwartet.push_back(pids[i]);
    std::vector<int32_t> gefunden = tix::ProzesseImOrdner(programm, folder());
    // The order in which the processes are found does not matter, so both lists are sorted before
    // the comparison.
    std::sort(gefunden.begin(), gefunden.end());
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(gefunden, erwartet);
    // None of these processes was remembered as started; program and folder alone lead to them.
    // For the stopped one SIGTERM stays pending, so the call cannot rely on that signal alone.
    EXPECT_TRUE(tix::AdapterImOrdnerBeenden(*bus, programm, folder()));
    // The two processes not meant must still run, which shows that program and folder both have to
    // match.
    for (size_t i = 0; i < std::size(faelle); ++i)
        EXPECT_EQ(tix::ProzessLaeuft(pids[i]), !faelle[i].gemeint) << faelle[i].name;
    EXPECT_TRUE(tix::ProzesseImOrdner(programm, folder()).empty());
    EXPECT_EQ(tix::GestarteterAdapter(), 0);
}

TEST_F(StartedAdapterTest, TheLastResortSendsSigtermWithoutWaiting)
{
    const int32_t pid = starte("/bin/sleep", {"30"});
    tix::MerkeGestartetenAdapter(pid, "/bin/sleep");
    // The call takes neither a bus nor a waiting time, so the test itself waits for the end, up to
    // three seconds.
    tix::GestartetenAdapterAbbrechen();
    EXPECT_TRUE(tix::ProzessEndeAbwarten(pid, 3000));
    EXPECT_EQ(tix::GestarteterAdapter(), 0);
}

}  // namespace
