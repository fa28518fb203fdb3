// For the quote server's load test and its measuring tool: one client connection from a loopback
// address of its own (127.0.0.0/8), outside any event loop, so that it connects, answers and
// reads whatever the server's loop is doing. Reads wait with poll under a deadline and cut the
// arrivals into the server's frames (character 1 ... character 2).
#pragma once
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace feedtest {

class LoopbackKunde {
public:
    using Uhr = std::chrono::steady_clock;
    static constexpr char kStart = '\x01';
    static constexpr char kEnde = '\x02';

    LoopbackKunde() = default;
    LoopbackKunde(const LoopbackKunde&) = delete;
    LoopbackKunde& operator=(const LoopbackKunde&) = delete;
    ~LoopbackKunde() { zu(); }

    // Connects from 127.0.0.0 + von to the port of 127.0.0.1; false when no connection came in time.
    bool verbinden(uint16_t port, uint32_t von, Uhr::time_point bis)
    {
        zu();
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd_ < 0) return false;
        sockaddr_in quelle{};
        quelle.sin_family = AF_INET;
        quelle.sin_addr.s_addr = htonl(0x7f000000u | (von & 0xffffffu));
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&quelle), sizeof quelle) != 0) return false;
        sockaddr_in ziel{};
        ziel.sin_family = AF_INET;
        ziel.sin_port = htons(port);
        ziel.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&ziel), sizeof ziel) != 0 && errno != EINPROGRESS) return false;
        if (!warte(POLLOUT, bis)) return false;
        int fehler = 0;
        socklen_t n = sizeof fehler;
        return ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &fehler, &n) == 0 && fehler == 0;
    }
    // Sends the text framed.
    bool sendeRahmen(const std::string& text) const
    {
        const std::string b = std::string(1, kStart) + text + kEnde;
        return fd_ >= 0 && ::send(fd_, b.data(), b.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(b.size());
    }
    // The next frame's text; nullopt when the peer closed or the deadline passed.
    std::optional<std::string> rahmen(Uhr::time_point bis)
    {
        for (;;) {
            const auto a = rest_.find(kStart);
            if (a != std::string::npos) {
                const auto e = rest_.find(kEnde, a);
                if (e != std::string::npos) {
                    std::string t = rest_.substr(a + 1, e - a - 1);
                    rest_.erase(0, e + 1);
                    return t;
                }
            }
            if (!warte(POLLIN, bis)) return std::nullopt;
            char puffer[65536];
            const ssize_t n = ::recv(fd_, puffer, sizeof puffer, MSG_DONTWAIT);
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
            if (n <= 0) {
                geschlossen_ = true;
                return std::nullopt;
            }
            rest_.append(puffer, static_cast<std::size_t>(n));
        }
    }
    // The peer closed the connection.
    bool geschlossen() const { return geschlossen_; }
    void zu()
    {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        rest_.clear();
        geschlossen_ = false;
    }

private:
    bool warte(short was, Uhr::time_point bis)
    {
        for (;;) {
            const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(bis - Uhr::now()).count();
            if (rest <= 0 || fd_ < 0) return false;
            pollfd p{fd_, was, 0};
            const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(rest, 100)));
            if (r > 0) return (p.revents & (was | POLLHUP | POLLERR)) != 0;
            if (r < 0 && errno != EINTR) return false;
        }
    }
    int fd_ = -1;
    std::string rest_;
    bool geschlossen_ = false;
};

}  // namespace feedtest
