// Only processes of the same user may talk on the bus: a connection from another user's process
// is dropped before any of its requests is read, even when it gets through to the socket.
#include "bus_fixture.h"
#include "platform/winmsg/wire_format.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace winmsgtest {
namespace {

namespace wire = platform::winmsg::wire;

// Exit codes of the child that speaks to the bus socket.
constexpr int kUserDropped = 0;
constexpr int kUserAnswered = 1;
constexpr int kUserNoSetuid = 2;
constexpr int kUserNoConnect = 3;
constexpr int kUserSilent = 4;

// In the forked child: optionally becomes another user, connects, sends one sync message and
// reports whether a reply came or the bus hung up. Only async-signal-safe calls.
[[noreturn]] void userChild(const std::string& socketPath, const std::string& frame, uid_t asUser)
{
    if (asUser != 0 && (::setgid(asUser) != 0 || ::setuid(asUser) != 0)) ::_exit(kUserNoSetuid);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    socketPath.copy(addr.sun_path, sizeof addr.sun_path - 1);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        ::_exit(kUserNoConnect);
    [[maybe_unused]] const ssize_t sent = ::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL);
    pollfd p {fd, POLLIN, 0};
    if (::poll(&p, 1, 3000) <= 0) ::_exit(kUserSilent);
    char byte;
    ::_exit(::read(fd, &byte, 1) > 0 ? kUserAnswered : kUserDropped);
}

using BusPeerUserTest = BusTest;

TEST_F(BusPeerUserTest, ConnectionOfAnotherUserIsDropped)
{
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a child as another user";
    wm::Bus bus(busFolder());
    RecordingHandler handler;
    handler.answer = [](const wm::Message&) { return 5; };
    const wm::Handle w = bus.registerWindow("VELTRAX/32", "MDIForm", &handler);
    ASSERT_NE(w, 0u);
    std::string socketName;
    for (const auto& n : folderNames())
        if (n[0] == 's') socketName = n;
    ASSERT_FALSE(socketName.empty());
    const std::string socketPath = busFolder() + "/" + socketName;
    // Open the way for the other user on purpose, so that only the peer check stands.
    ASSERT_EQ(::chmod(busFolder().c_str(), 0711), 0);
    ASSERT_EQ(::chmod(socketPath.c_str(), 0777), 0);

    wire::Frame request;
    request.sync = true;
    request.id = 1;
    request.to = w;
    request.msg = 1292;
    const std::string frame = wire::encode(request);

    const auto runChild = [&](uid_t asUser) {
        const pid_t pid = ::fork();
        if (pid == 0) userChild(socketPath, frame, asUser);
        int status = -1;
        pumpUntil([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }, 5000);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    // The same frame from the same user is answered: the frame itself is sound.
    EXPECT_EQ(runChild(0), kUserAnswered);
    ASSERT_EQ(handler.messages.size(), 1u);

    const int other = runChild(65534);
    if (other == kUserNoSetuid) GTEST_SKIP() << "setuid is not allowed here";
    EXPECT_EQ(other, kUserDropped);
    EXPECT_EQ(handler.messages.size(), 1u) << "the other user's message was not delivered";
}

}  // namespace
}  // namespace winmsgtest
