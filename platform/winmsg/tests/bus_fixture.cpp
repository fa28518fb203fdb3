/*
 * Gives each bus test a fresh temporary folder and an event loop, and clears both folder and peers
 * away afterwards. SetUp makes the folder, startPeer spawns programs that are told its path and
 * notes their pids, and TearDown kills and reaps those still noted before it deletes the folder.
 * Waiting goes through pumpUntil, which keeps handling events, so a bus in the test process stays
 * responsive while a peer starts or ends.
 */
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "bus_fixture.h"

#include "core/runtime/events.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace winmsgtest {
namespace {

void fixtureEnsureApplication()
{
    static int argc = 1;
    static char name[] = "winmsg_tests";
    static char* argv[] = {name, nullptr};
    // QCoreApplication keeps references to argc and argv, so they are static; the application
    // itself is never deleted and serves all later tests.
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
}

}  // namespace

int32_t RecordingHandler::onMessage(const wm::Message& m)
{
    messages.push_back(m);
    return answer ? answer(m) : 0;
}

int32_t RecordingHandler::onCopyData(const wm::CopyData& c)
{
    copies.push_back(c);
    return int32_t(c.bytes.size());
}

bool RecordingHandler::onClose()
{
    ++closes;
    return acceptClose;
}

void BusTest::SetUp()
{
    fixtureEnsureApplication();
    char templ[] = "/tmp/vxwm-XXXXXX";
    ASSERT_NE(::mkdtemp(templ), nullptr);
    folder_ = templ;
}

void BusTest::TearDown()
{
    for (pid_t pid : children_) {
        // The kill comes first because the waitpid after it blocks until the peer has ended.
        core::SignalAnId(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    children_.clear();
    std::error_code ec;
    // A test may have changed the folder's mode; without the owner's rights remove_all could not
    // empty it.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(folder_, ec);
}

bool BusTest::pumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        core::PumpEvents();
        // Checked before the clock, so even a timeout of 0 gives the condition one try.
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > end) return false;
        ::usleep(1000);
    }
}

wm::Handle BusTest::startPeer(wm::Bus& bus, const std::string& caption, const std::string& mode,
                              pid_t* pid, const std::string& marker)
{
    std::vector<std::string> args = {vx::ImBuild(WINMSG_PEER_PROGRAM), folder_, caption, mode};
    if (!marker.empty()) args.push_back(marker);
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must not change until the spawn is done.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, vx::ImBuild(WINMSG_PEER_PROGRAM).c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return 0;
    children_.push_back(child);
    *pid = child;
    wm::Handle h = 0;
    pumpUntil([&] { return (h = bus.findExact(caption)) != 0; }, 5000);
    return h;
}

int BusTest::reap(pid_t pid, int timeoutMs)
{
    int status = -1;
    const bool ended = pumpUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, timeoutMs);
    if (!ended) return -1;
    // A reaped pid may be given to another process, so TearDown must no longer kill it.
    std::erase(children_, pid);
    return status;
}

std::vector<std::string> BusTest::folderNames() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace winmsgtest
