// For the quote server's tests on real sockets and its measuring tool: the server started on a
// free loopback port with two securities and the user "kunde", and one client connection from a
// loopback address of its own (127.0.0.0/8), outside any event loop, so that it connects, answers
// and reads whatever the server's loop is doing. Reads wait with poll under a deadline and cut
// the arrivals into the server's frames (character 1 ... character 2).
#pragma once
#include "core/runtime/clock.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/securities/wp_satz.h"
#include "feeds/tcpserver/kurs_server.h"
#include "feeds/tcpserver/server_settings.h"
#include "feeds/tcpserver/tcp_server_start.h"
#include "realtime/server_lines.h"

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

// In the current folder on the real clock: the securities AAA and BBB (own-feed tickers, table
// kind 8), LorServer.uid with "kunde", LorServer.pw with the hash, and the server listening on a
// port the system chose (0 when it could not listen).
inline tix::KursServer& KursServerAufLoopback(const std::string& passwortHash, int32_t& port)
{
    core::clock::UseSystem();
    tix::ResetStartFiles();
    tix::ResetServerLines();
    tix::ResetWertpapiere();
    tix::DimensioniereWPTabellen(3);
    tix::WPAnzahl[0] = 2;
    tix::WPTabelle[1].LorbaneTicker = "AAA";
    tix::WPTabelle[2].LorbaneTicker = "BBB";
    core::WriteLines(tix::ServerBenutzerDatei, {"kunde"});
    tix::SchreibServerZugang({"", passwortHash});
    tix::TCPKursServerAn = 1;
    tix::TCPTickerArt = 8;
    tix::KursServer& server = tix::TcpServerLaden();
    server.Felder.PortKurse = "0";
    server.Felder.PortSignale = "0";
    server.C_verbinden_Click();
    port = server.KursSockets().LokalerPort();
    return server;
}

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
    // Sends all bytes unless the peer goes or the deadline passes.
    bool senden(const std::string& b, Uhr::time_point bis)
    {
        std::size_t weg = 0;
        while (weg < b.size()) {
            const ssize_t n = fd_ < 0 ? -1 : ::send(fd_, b.data() + weg, b.size() - weg, MSG_NOSIGNAL);
            if (n > 0) {
                weg += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
            if (!warte(POLLOUT, bis)) return false;
        }
        return true;
    }
    // Sends the text framed, within a second.
    bool sendeRahmen(const std::string& text) { return senden(std::string(1, kStart) + text + kEnde, Uhr::now() + std::chrono::seconds(1)); }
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
