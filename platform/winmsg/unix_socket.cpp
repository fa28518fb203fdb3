#include "unix_socket.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform::winmsg::sock {
namespace {

bool socketAddress(const std::string& path, sockaddr_un& addr)
{
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    if (path.empty() || path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.data(), path.size());
    return true;
}

int socketNew()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

// Room for a whole run of copy-data blocks (at most the copy-data limit) and its answers: the
// sender hands it over in one go instead of waking the receiver and waiting for room piece by
// piece. The system may grant less; the stream then only flows in smaller pieces.
void socketRaum(int fd)
{
    const int bytes = int(2 * 1024 * 1024);
    (void)::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
}

}  // namespace

void closeFd(int fd)
{
    if (fd >= 0) ::close(fd);
}

bool peerIsSameUser(int fd)
{
    ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || len != sizeof cred)
        return false;
    return cred.uid == ::geteuid();
}

int listenAt(const std::string& path, std::string& error)
{
    sockaddr_un addr;
    if (!socketAddress(path, addr)) {
        error = "socket path too long: " + path;
        return -1;
    }
    const int fd = socketNew();
    if (fd < 0) {
        error = std::string("socket: ") + std::strerror(errno);
        return -1;
    }
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::chmod(path.c_str(), 0600) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        error = "cannot listen at " + path + ": " + std::strerror(errno);
        ::close(fd);
        ::unlink(path.c_str());
        return -1;
    }
    return fd;
}

int connectTo(const std::string& path)
{
    sockaddr_un addr;
    if (!socketAddress(path, addr)) return -1;
    const int fd = socketNew();
    if (fd < 0) return -1;
    // A Unix stream connect completes at once (or fails); it never stays in progress.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || !peerIsSameUser(fd)) {
        ::close(fd);
        return -1;
    }
    socketRaum(fd);
    return fd;
}

int acceptSameUser(int listenFd)
{
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return -1;
        }
        if (peerIsSameUser(fd)) {
            socketRaum(fd);
            return fd;
        }
        ::close(fd);
    }
}

bool answers(const std::string& path)
{
    sockaddr_un addr;
    if (!socketAddress(path, addr)) return false;
    const int fd = socketNew();
    if (fd < 0) return false;
    const bool listening = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 ||
                           errno == EAGAIN;
    ::close(fd);
    return listening;
}

}  // namespace platform::winmsg::sock
