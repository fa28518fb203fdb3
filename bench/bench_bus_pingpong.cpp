// The bus's synchronous send between two processes against a plain Unix-socket ping-pong:
// - the echo peer is this benchmark program started again (VX_BENCH_BUS_ECHO names the bus
//   folder), a Qt event loop with one window whose handler answers wParam + 1, as a program of
//   the suite serves its window;
// - the reference is a forked child that answers each 32-byte message on a socket pair at once.
// Each iteration is one round trip.
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace bpp_wm = platform::winmsg;
constexpr uint32_t kBppMeldung = 0x0400 + 77;

class BppEcho final : public bpp_wm::Handler {
public:
    int32_t onMessage(const bpp_wm::Message& m) override
    {
        if (m.msg == kBppMeldung && m.wParam < 0) QCoreApplication::quit();
        return m.wParam + 1;
    }
};

// The echo peer: runs before main when the variable is set, serves until told to end.
struct BppEchoStart {
    BppEchoStart()
    {
        const char* ordner = std::getenv("VX_BENCH_BUS_ECHO");
        if (!ordner) return;
        static int argc = 1;
        static char name[] = "vx_bench_echo";
        static char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        bpp_wm::Bus bus(ordner);
        BppEcho echo;
        if (bus.registerWindow("VX Bench Echo", "vxbench", &echo) == 0) std::_Exit(2);
        app.exec();
        std::_Exit(0);
    }
} bppEchoStart;

void BM_bus_send_roundtrip(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "vx_bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    const auto ordner = std::filesystem::temp_directory_path() / ("vx-bench-bus-" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    const std::string busOrdner = (ordner / "bus").string();
    {
        bpp_wm::Bus bus(busOrdner);
        BppEcho selbst;
        const bpp_wm::Handle ich = bus.registerWindow("VX Bench Sender", "vxbench", &selbst);
        QProcess peer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VX_BENCH_BUS_ECHO", QString::fromStdString(busOrdner));
        peer.setProcessEnvironment(env);
        peer.start(QString::fromStdString(std::filesystem::read_symlink("/proc/self/exe").string()), {});
        bpp_wm::Handle echo = 0;
        for (int i = 0; i < 500 && echo == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            echo = bus.findExact("VX Bench Echo");
        }
        if (echo == 0) {
            state.SkipWithError("Echo-Fenster nicht gefunden");
        } else {
            int32_t i = 0;
            bool falsch = false;
            for (auto _ : state) {
                const bpp_wm::SendResult r = bus.send(echo, ich, kBppMeldung, i, 0, 5000);
                falsch |= !r.ok || r.result != i + 1;
                ++i;
            }
            if (falsch) state.SkipWithError("falsche Antwort");
            bus.send(echo, ich, kBppMeldung, -1, 0, 5000);
        }
        peer.waitForFinished(5000);
        state.SetItemsProcessed(state.iterations());
    }
    std::error_code ec;
    std::filesystem::remove_all(ordner, ec);
}

void BM_plain_socket_pingpong(benchmark::State& state)
{
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return state.SkipWithError("socketpair");
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::close(sv[0]);
        char b[32];
        for (;;) {
            if (::read(sv[1], b, sizeof b) != static_cast<ssize_t>(sizeof b)) std::_Exit(0);
            b[0] = static_cast<char>(b[0] + 1);
            if (::write(sv[1], b, sizeof b) != static_cast<ssize_t>(sizeof b)) std::_Exit(0);
        }
    }
    ::close(sv[1]);
    char b[32] = {};
    bool falsch = false;
    for (auto _ : state) {
        falsch |= ::write(sv[0], b, sizeof b) != static_cast<ssize_t>(sizeof b);
        falsch |= ::read(sv[0], b, sizeof b) != static_cast<ssize_t>(sizeof b);
    }
    ::close(sv[0]);
    ::waitpid(kind, nullptr, 0);
    if (falsch) state.SkipWithError("read/write");
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_bus_send_roundtrip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_plain_socket_pingpong)->Unit(benchmark::kMicrosecond);
