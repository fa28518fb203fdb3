// The other program of the cross-process bus tests: registers one window and answers the test
// messages below. Usage: winmsg_peer <bus folder> <caption> polite|stubborn [marker file]
// polite: a close request writes "saved" to the marker file and ends the program;
// stubborn: refuses close requests and ignores SIGTERM.
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using platform::winmsg::Bus;
using platform::winmsg::CopyData;
using platform::winmsg::CopyDataBlock;
using platform::winmsg::Handle;
using platform::winmsg::Handler;
using platform::winmsg::Message;
using platform::winmsg::SendResult;

constexpr uint32_t kPeerAdd = 1000;          // returns wParam + lParam
constexpr uint32_t kPeerCallBack = 1001;     // posts 2001 (wParam, -1) back, then sends 1002
                                             // (wParam) back and returns its result * 10
constexpr uint32_t kPeerCallBackMsg = 1002;
constexpr uint32_t kPeerRename = 1003;       // caption becomes the own caption + " neu"
constexpr uint32_t kPeerSleep = 1004;        // blocks wParam ms without serving anything
constexpr uint32_t kPeerCounts = 1005;       // returns activations * 100 + restores
constexpr uint32_t kPeerRunBack = 1006;      // posted: sends a run of wParam blocks back (block i:
                                             // wParam 4, dwData i, lParam bytes 'A' + i % 26, at
                                             // least i % 7 + 1) and posts 2001 (the answers equal
                                             // to 3 * i + 1, wParam)
constexpr uint32_t kPeerRequest = 1283;      // posted: posts 2001 (wParam, lParam) back
constexpr uint32_t kPeerReport = 2001;
constexpr int kPeerTimeoutMs = 3000;

class PeerWindow : public Handler {
public:
    PeerWindow(Bus& bus, std::string caption, bool polite, std::string marker)
        : bus_(bus), caption_(std::move(caption)), polite_(polite), marker_(std::move(marker)) {}

    Handle self = 0;

    int32_t onMessage(const Message& m) override
    {
        switch (m.msg) {
        case kPeerAdd:
            return int32_t(uint32_t(m.wParam) + uint32_t(m.lParam));  // all 32 bits, no overflow
        case kPeerCallBack: {
            bus_.post(m.from, self, kPeerReport, m.wParam, -1);
            const SendResult r = bus_.send(m.from, self, kPeerCallBackMsg, m.wParam, 0, kPeerTimeoutMs);
            return r.ok ? r.result * 10 : -1;
        }
        case kPeerRename:
            return bus_.setCaption(self, caption_ + " neu") ? 1 : 0;
        case kPeerSleep:
            ::usleep(useconds_t(m.wParam) * 1000);
            return 1;
        case kPeerCounts:
            return activations_ * 100 + restores_;
        case kPeerRequest:
            bus_.post(m.from, self, kPeerReport, m.wParam, m.lParam);
            return 0;
        case kPeerRunBack: {
            // A first send finds the route, so the run leaves without waiting between blocks.
            bus_.send(m.from, self, 0, 0, 0, kPeerTimeoutMs);
            std::vector<CopyDataBlock> run;
            for (int32_t i = 0; i < m.wParam; ++i) {
                const std::size_t size = std::max<std::size_t>(std::size_t(std::max(m.lParam, 0)), std::size_t(i % 7 + 1));
                run.push_back({uint32_t(i), std::string(size, char('A' + i % 26))});
            }
            const std::vector<SendResult> r = bus_.sendCopyDataRun(m.from, self, 4, run, kPeerTimeoutMs);
            int32_t richtig = 0;
            for (std::size_t i = 0; i < r.size(); ++i)
                if (r[i].ok && r[i].result == int32_t(3 * i + 1)) ++richtig;
            bus_.post(m.from, self, kPeerReport, richtig, m.wParam);
            return 0;
        }
        default:
            return 0;
        }
    }

    int32_t onCopyData(const CopyData& c) override
    {
        const SendResult r = bus_.sendCopyData(c.from, self, c.wParam, c.dwData + 1, c.bytes, kPeerTimeoutMs);
        return r.ok ? int32_t(c.bytes.size()) : -1;
    }

    void onActivate() override { ++activations_; }
    void onRestore() override { ++restores_; }

    bool onClose() override
    {
        if (!polite_) return false;
        if (!marker_.empty()) {
            const int fd = ::open(marker_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t n = ::write(fd, "saved", 5);
                ::close(fd);
            }
        }
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        return true;
    }

private:
    Bus& bus_;
    std::string caption_;
    bool polite_;
    std::string marker_;
    int activations_ = 0;
    int restores_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) return 2;
    const std::string mode = argv[3];
    if (mode != "polite" && mode != "stubborn") return 2;
    if (mode == "stubborn") std::signal(SIGTERM, SIG_IGN);
    QCoreApplication app(argc, argv);
    Bus bus(argv[1]);
    if (!bus.available()) return 3;
    PeerWindow window(bus, argv[2], mode == "polite", argc > 4 ? argv[4] : "");
    window.self = bus.registerWindow(argv[2], "QVHAPL", &window);
    if (window.self == 0) return 4;
    // A peer that a failed test leaves behind ends on its own.
    QTimer::singleShot(20000, &app, &QCoreApplication::quit);
    const int rc = app.exec();
    bus.unregisterWindow(window.self);
    return rc;
}
