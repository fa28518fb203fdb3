// The bus between two processes: the test and the peer program with the window "QV-HAPL-32".
#include "bus_fixture.h"
#include "core/testing/child_signal.h"
#include "core/runtime/events.h"
#include "platform/winmsg/unix_socket.h"
#include "platform/winmsg/window_registry.h"
#include "platform/winmsg/wire_format.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace winmsgtest {
namespace {

// The peer's messages (see tests/peer/winmsg_peer.cpp).
constexpr uint32_t kAdd = 1000;
constexpr uint32_t kCallBack = 1001;
constexpr uint32_t kCallBackMsg = 1002;
constexpr uint32_t kRename = 1003;
constexpr uint32_t kSleep = 1004;
constexpr uint32_t kCounts = 1005;
constexpr uint32_t kRunBack = 1006;
constexpr uint32_t kRequest = 1283;
constexpr uint32_t kReport = 2001;

int64_t peerElapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
        .count();
}

class BusPeerTest : public BusTest {
protected:
    void SetUp() override
    {
        BusTest::SetUp();
        bus_ = std::make_unique<wm::Bus>(busFolder());
        ASSERT_TRUE(bus_->available()) << bus_->error();
        self_ = bus_->registerWindow("VELTRAX/32", "MDIForm", &handler_);
        ASSERT_NE(self_, 0u);
    }
    void TearDown() override
    {
        bus_.reset();
        BusTest::TearDown();
    }
    wm::Handle startHapl(const std::string& mode = "polite", const std::string& marker = "")
    {
        return startPeer(*bus_, "QV-HAPL-32", mode, &peer_, marker);
    }

    std::unique_ptr<wm::Bus> bus_;
    RecordingHandler handler_;
    wm::Handle self_ = 0;
    pid_t peer_ = 0;
};

TEST_F(BusPeerTest, FindsThePeerByCaptionAndKind)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    EXPECT_EQ(bus_->findExact("QV-HAPL-32"), h);
    EXPECT_EQ(bus_->findExact("qv-hapl-32"), 0u);
    EXPECT_EQ(bus_->find(0, "qv-hapl"), h);
    EXPECT_EQ(bus_->find(1, "qv-hapl"), 0u);
    EXPECT_EQ(bus_->find(1, "QV-HAPL"), h);
    EXPECT_EQ(bus_->find(2, "hapl"), h);
    EXPECT_EQ(bus_->find(128, "qvhapl"), h);
    EXPECT_EQ(bus_->find(128, "QV-HAPL"), 0u);
    EXPECT_EQ(bus_->processOf(h), uint32_t(peer_));
    const auto info = bus_->info(h);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->kind, "QVHAPL");
    EXPECT_EQ(bus_->windows().size(), 2u);
}

TEST_F(BusPeerTest, SendPostAndCopyData)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    wm::SendResult r = bus_->send(h, self_, kAdd, 40, 2, 3000);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, 42);
    r = bus_->send(h, self_, kAdd, INT32_MIN, -1, 3000);  // all 32 bits of both values arrive
    EXPECT_EQ(r.result, INT32_MAX);

    EXPECT_TRUE(bus_->post(h, self_, kRequest, 7, -9));
    ASSERT_TRUE(pumpUntil([&] { return !handler_.messages.empty(); }, 3000)) << "no report of the post";
    EXPECT_EQ(handler_.messages[0].msg, kReport);
    EXPECT_EQ(handler_.messages[0].from, h);
    EXPECT_EQ(handler_.messages[0].wParam, 7);
    EXPECT_EQ(handler_.messages[0].lParam, -9);

    // The peer echoes each block with a send of its own while this one waits.
    std::string record(48, '\0');
    for (int i = 0; i < 48; ++i) record[i] = char(255 - i * 3);
    r = bus_->sendCopyData(h, self_, 0, 0x10005, record, 3000);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, 48);
    ASSERT_EQ(handler_.copies.size(), 1u);
    EXPECT_EQ(handler_.copies[0].from, h);
    EXPECT_EQ(handler_.copies[0].wParam, 0);
    EXPECT_EQ(handler_.copies[0].dwData, 0x10006u);
    EXPECT_EQ(handler_.copies[0].bytes, record);

    // A block at the limit needs several writes, both ways at once.
    std::string large(wm::kMaxCopyData, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = char(i * 7 % 251);
    r = bus_->sendCopyData(h, self_, 5, 1, large, 5000);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, int32_t(wm::kMaxCopyData));
    ASSERT_EQ(handler_.copies.size(), 2u);
    EXPECT_TRUE(handler_.copies[1].bytes == large);
    EXPECT_FALSE(bus_->sendCopyData(h, self_, 5, 1, large + "x", 1000).ok);
}

TEST_F(BusPeerTest, CopyDataRunArrivesInOrderWithEveryAnswer)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    // The first run finds the route block by block, the second goes out without waiting between
    // blocks; the peer echoes each block with a send back while the run waits for its answers.
    for (int lauf = 0; lauf < 2; ++lauf) {
        std::vector<wm::CopyDataBlock> run;
        for (uint32_t i = 0; i < 300; ++i) run.push_back({0x10000 + i, std::string(1 + i % 97, char('a' + i % 26))});
        run.push_back({1, std::string(wm::kMaxCopyData + 1, 'x')});  // over the limit: not sent
        handler_.copies.clear();
        const std::vector<wm::SendResult> r = bus_->sendCopyDataRun(h, self_, 3, run, 5000);
        ASSERT_EQ(r.size(), run.size());
        for (std::size_t i = 0; i + 1 < run.size(); ++i) {
            EXPECT_TRUE(r[i].ok) << i;
            EXPECT_EQ(r[i].result, int32_t(run[i].bytes.size())) << i;
        }
        EXPECT_FALSE(r.back().ok);
        ASSERT_EQ(handler_.copies.size(), 300u);
        for (std::size_t i = 0; i < 300; ++i) {
            EXPECT_EQ(handler_.copies[i].dwData, run[i].dwData + 1) << i;
            EXPECT_EQ(handler_.copies[i].wParam, 3);
            EXPECT_EQ(handler_.copies[i].bytes, run[i].bytes) << i;
        }
    }
}

// Takes its time over each block, as the quote intake does, answers block i with 3 * i + 1 and
// notes the stack depth of each call: a pass over the connection nested in another takes its
// blocks deeper down.
class SlowCopyHandler : public RecordingHandler {
public:
    std::atomic<int> taken{0};
    uintptr_t highest = 0;
    uintptr_t lowest = UINTPTR_MAX;

    int32_t onCopyData(const wm::CopyData& c) override
    {
        const auto at = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        highest = std::max(highest, at);
        lowest = std::min(lowest, at);
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(200);
        while (std::chrono::steady_clock::now() < until) {
        }
        copies.push_back(c);
        ++taken;
        return int32_t(3 * c.dwData + 1);
    }
};

// A sync message sent over a connection of its own from another thread, as a second program
// would: the milliseconds until its answer and the blocks taken before it was sent.
struct OtherSender {
    std::atomic<bool> done{false};
    double waitMs = -1;
    int takenBefore = -1;
    bool replied = false;

    void run(const std::string& socketPath, wm::Handle to, const std::atomic<int>& taken)
    {
        for (int i = 0; i < 2000 && taken.load() == 0; ++i) ::usleep(500);
        const int fd = wm::sock::connectTo(socketPath);
        if (fd < 0) return;
        wm::wire::Frame request;
        request.sync = true;
        request.id = 7;
        request.to = to;
        request.msg = 4711;
        const std::string bytes = wm::wire::encode(request);
        takenBefore = taken.load();
        const auto start = std::chrono::steady_clock::now();
        if (::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size())) {
            std::string in;
            wm::wire::Frame reply;
            pollfd p{fd, POLLIN, 0};
            while (wm::wire::takeFrame(in, reply) == wm::wire::Take::Incomplete && ::poll(&p, 1, 5000) > 0) {
                char buffer[256];
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                if (n <= 0) break;
                in.append(buffer, std::size_t(n));
            }
            if (reply.type == wm::wire::FrameType::Reply && reply.id == 7 && reply.ok) {
                waitMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                replied = true;
            }
        }
        wm::sock::closeFd(fd);
        done = true;
    }
};

TEST_F(BusPeerTest, MessageOfAnotherConnectionIsServedWhileALongRunIsTaken)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    SlowCopyHandler slow;
    const wm::Handle mine = bus_->registerWindow("Empfang", "MDIForm", &slow);
    ASSERT_NE(mine, 0u);
    const auto entry = wm::WindowRegistry(busFolder()).read(mine);
    ASSERT_TRUE(entry);
    // About 60 ms of work; the run's 2.4 MB are more than one read takes in, so the rest of it is
    // waiting on the connection while its first part is being taken.
    constexpr int32_t kBlocks = 300;
    constexpr int32_t kBytes = 8000;
    // The blocks taken when the other message reaches its handler.
    int takenAtHandling = -1;
    handler_.answer = [&](const wm::Message&) {
        takenAtHandling = slow.taken.load();
        return 0;
    };
    OtherSender other;
    std::thread sender([&] { other.run(busFolder() + "/" + entry->socket, self_, slow.taken); });
    ASSERT_TRUE(bus_->post(h, mine, kRunBack, kBlocks, kBytes));
    const auto reported = [&] {
        return std::any_of(slow.messages.begin(), slow.messages.end(),
                           [](const wm::Message& m) { return m.msg == kReport; });
    };
    pumpUntil([&] { return reported() && other.done; }, 10000);
    sender.join();

    ASSERT_TRUE(reported()) << "the peer's run did not end";
    // Taken within a slice or two of the run (a tenth of a millisecond, a block each;
    // the first slice accepts the connection), not after the run: counted in blocks at the
    // handler, as a busy machine stretches the milliseconds and the sender's own wake-up.
    ASSERT_TRUE(other.replied) << "the other message got no answer";
    EXPECT_LE(takenAtHandling - other.takenBefore, 25) << "answered after " << other.waitMs << " ms";
    EXPECT_LT(takenAtHandling, kBlocks / 2);
    ASSERT_EQ(handler_.messages.size(), 1u);
    EXPECT_EQ(handler_.messages[0].msg, 4711u);
    // Every block once and in order, every answer right, and no block taken inside another.
    const auto report = std::find_if(slow.messages.begin(), slow.messages.end(),
                                     [](const wm::Message& m) { return m.msg == kReport; });
    EXPECT_EQ(report->wParam, kBlocks) << "answers missing or out of order";
    ASSERT_EQ(slow.copies.size(), std::size_t(kBlocks));
    for (int32_t i = 0; i < kBlocks; ++i) {
        const wm::CopyData& c = slow.copies[std::size_t(i)];
        EXPECT_EQ(c.dwData, uint32_t(i));
        EXPECT_EQ(c.wParam, 4);
        EXPECT_EQ(c.bytes, std::string(std::size_t(kBytes), char('A' + i % 26))) << i;
    }
    EXPECT_LT(slow.highest - slow.lowest, 512u) << "the connection being worked was entered again";
}

// Pumps events inside every block, as the quote intake's minute check does, and counts how
// many of its calls are open at once.
class PumpingCopyHandler : public RecordingHandler {
public:
    int inside = 0;
    int deepest = 0;

    int32_t onCopyData(const wm::CopyData& c) override
    {
        deepest = std::max(deepest, ++inside);
        copies.push_back(c);
        core::PumpEvents();
        --inside;
        return int32_t(3 * c.dwData + 1);
    }
};

// A run that waits whole on the connection (a program resumed after a stop finds minutes of
// them) with a handler that pumps events in each block: the blocks are taken in order, each
// answered, and the passes nest only a few deep instead of one per block, which ran the stack out.
TEST_F(BusPeerTest, ARunTakenByAHandlerThatPumpsEventsNestsOnlyAFewPassesDeep)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    PumpingCopyHandler pumping;
    const wm::Handle mine = bus_->registerWindow("Empfang", "MDIForm", &pumping);
    ASSERT_NE(mine, 0u);
    constexpr int32_t kBlocks = 2000;
    ASSERT_TRUE(bus_->post(h, mine, kRunBack, kBlocks, 8000));
    const auto reported = [&] {
        return std::any_of(pumping.messages.begin(), pumping.messages.end(),
                           [](const wm::Message& m) { return m.msg == kReport; });
    };
    pumpUntil(reported, 20000);
    ASSERT_TRUE(reported()) << "the peer's run did not end";
    const auto report = std::find_if(pumping.messages.begin(), pumping.messages.end(),
                                     [](const wm::Message& m) { return m.msg == kReport; });
    EXPECT_EQ(report->wParam, kBlocks) << "answers missing or out of order";
    ASSERT_EQ(pumping.copies.size(), std::size_t(kBlocks));
    for (int32_t i = 0; i < kBlocks; ++i) EXPECT_EQ(pumping.copies[std::size_t(i)].dwData, uint32_t(i));
    EXPECT_LE(pumping.deepest, 10);
}

// A sync request of its own sent over the raw socket: the frame's bytes.
std::string rawRequest(wm::Handle to, uint32_t id, uint32_t msg)
{
    wm::wire::Frame request;
    request.sync = true;
    request.id = id;
    request.to = to;
    request.msg = msg;
    return wm::wire::encode(request);
}

// A message that waits while the program is busy elsewhere (a repaint) must not also wait for
// the first slice of a run that came meanwhile: the pass lets it go after the run's first block.
TEST_F(BusPeerTest, MessageWaitingWhenARunArrivesIsServedAfterItsFirstBlock)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    // Quick blocks, as quotes are: the run's first slice holds five of them.
    struct QuickCopyHandler : RecordingHandler {
        int taken = 0;
        int32_t onCopyData(const wm::CopyData& c) override
        {
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
            while (std::chrono::steady_clock::now() < until) {
            }
            ++taken;
            return int32_t(3 * c.dwData + 1);
        }
    } quick;
    const wm::Handle mine = bus_->registerWindow("Empfang", "MDIForm", &quick);
    ASSERT_NE(mine, 0u);
    const auto reports = [&] {
        return std::count_if(quick.messages.begin(), quick.messages.end(),
                             [](const wm::Message& m) { return m.msg == kReport; });
    };
    // The peer's connection first, so the event loop turns to it before the other one.
    ASSERT_TRUE(bus_->post(h, mine, kRunBack, 1, 1));
    ASSERT_TRUE(pumpUntil([&] { return reports() == 1; }, 5000));
    int takenAtAnswer = -1;
    handler_.answer = [&](const wm::Message& m) {
        if (m.msg == 4711) takenAtAnswer = quick.taken;
        return 0;
    };
    const auto entry = wm::WindowRegistry(busFolder()).read(self_);
    ASSERT_TRUE(entry);
    const int fd = wm::sock::connectTo(busFolder() + "/" + entry->socket);
    ASSERT_GE(fd, 0);
    const auto sendRaw = [&](const std::string& bytes) {
        return ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    };
    const auto answerWaiting = [&] {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 0) > 0;
    };
    // One round trip, so the other connection is taken in and answered before the run.
    ASSERT_TRUE(sendRaw(rawRequest(self_, 6, 4710)));
    ASSERT_TRUE(pumpUntil(answerWaiting, 5000));
    char drain[512];
    ASSERT_GT(::read(fd, drain, sizeof drain), 0);

    constexpr int32_t kBlocks = 300;
    const std::size_t before = quick.messages.size();
    ASSERT_TRUE(bus_->post(h, mine, kRunBack, kBlocks, 8000));
    // The peer's first send of the run is answered; then the run and the request wait together.
    ASSERT_TRUE(pumpUntil([&] { return quick.messages.size() > before; }, 5000));
    ASSERT_TRUE(sendRaw(rawRequest(self_, 7, 4711)));
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(50);
    while (std::chrono::steady_clock::now() < until) {
    }
    ASSERT_TRUE(pumpUntil([&] { return reports() == 2 && answerWaiting(); }, 10000));
    wm::sock::closeFd(fd);

    ASSERT_GE(takenAtAnswer, 0) << "the request got no answer";
    // Counted in blocks: a busy machine stretches the time, not the order.
    EXPECT_LE(takenAtAnswer, 3);
    const auto last = std::find_if(quick.messages.rbegin(), quick.messages.rend(),
                                   [](const wm::Message& m) { return m.msg == kReport; });
    EXPECT_EQ(last->wParam, kBlocks) << "answers missing or out of order";
    EXPECT_EQ(quick.taken, kBlocks + 1);
}

int64_t peerNowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

TEST_F(BusPeerTest, AnswerTellsWhenTheReceiverTookTheMessage)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    constexpr int64_t kMs = 1'000'000;
    // The handler's own time comes after the stamp: the peer sleeps 100 ms in it.
    int64_t sent = peerNowNs();
    wm::SendResult r = bus_->send(h, self_, kSleep, 100, 0, 3000);
    int64_t back = peerNowNs();
    ASSERT_TRUE(r.ok);
    EXPECT_GE(r.takenNs, sent);
    EXPECT_LT(r.takenNs - sent, 50 * kMs);
    EXPECT_GE(back - r.takenNs, 90 * kMs);
    // A message that waits while the receiver is busy is taken only after the wait: the peer
    // sleeps 150 ms on a posted message, the send follows once the sleep has begun.
    for (int versuch = 0; versuch < 3; ++versuch) {
        ASSERT_TRUE(bus_->post(h, self_, kSleep, 150, 0));
        ::usleep(30000);
        sent = peerNowNs();
        r = bus_->send(h, self_, kAdd, 40, 2, 3000);
        back = peerNowNs();
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.result, 42);
        EXPECT_GE(r.takenNs, sent);
        EXPECT_LE(r.takenNs, back);
        if (back - sent >= 60 * kMs) break;  // the send did wait behind the sleep
    }
    EXPECT_GE(back - sent, 60 * kMs) << "the peer never was busy when the send came";
    EXPECT_LT(back - r.takenNs, 30 * kMs) << "the wait before the message was taken is not in the stamp";
    // A window of this program is called directly: no stamp.
    EXPECT_EQ(bus_->send(self_, self_, kAdd, 1, 1, 1000).takenNs, 0);
}

TEST_F(BusPeerTest, SendAnsweredWithASendBackDoesNotDeadlock)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    // The peer posts a report, then sends back while this send waits: the send is served at
    // once, the post only later in the event loop.
    std::size_t seenWhenCalledBack = 99;
    handler_.answer = [&](const wm::Message& m) {
        if (m.msg != kCallBackMsg) return 0;
        seenWhenCalledBack = handler_.messages.size() - 1;
        return m.wParam * 3;
    };
    const auto start = std::chrono::steady_clock::now();
    const wm::SendResult r = bus_->send(h, self_, kCallBack, 5, 0, 3000);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, 150);
    EXPECT_LT(peerElapsedMs(start), 2500);
    ASSERT_EQ(handler_.messages.size(), 1u);
    EXPECT_EQ(seenWhenCalledBack, 0u);
    EXPECT_EQ(handler_.messages[0].from, h);
    EXPECT_EQ(handler_.messages[0].to, self_);
    ASSERT_TRUE(pumpUntil([&] { return handler_.messages.size() == 2; }, 3000));
    EXPECT_EQ(handler_.messages[1].msg, kReport);
    EXPECT_EQ(handler_.messages[1].wParam, 5);
}

TEST_F(BusPeerTest, TimeOutThenTheLateAnswerIsNotTakenForTheNext)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(bus_->send(h, self_, kSleep, 700, 0, 150).ok);
    EXPECT_LT(peerElapsedMs(start), 600);
    const wm::SendResult r = bus_->send(h, self_, kAdd, 1, 2, 3000);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.result, 3);
}

TEST_F(BusPeerTest, PeerCaptionChangeIsSeenAtOnce)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    EXPECT_EQ(bus_->send(h, self_, kRename, 0, 0, 3000).result, 1);
    EXPECT_EQ(bus_->findExact("QV-HAPL-32 neu"), h);
    EXPECT_EQ(bus_->findExact("QV-HAPL-32"), 0u);
}

TEST_F(BusPeerTest, ActivateAndRestoreReachThePeer)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    EXPECT_TRUE(bus_->requestActivate(h));
    EXPECT_TRUE(bus_->requestRestore(h));
    EXPECT_TRUE(bus_->requestRestore(h));
    EXPECT_TRUE(pumpUntil([&] { return bus_->send(h, self_, kCounts, 0, 0, 1000).result == 102; }, 3000));
}

TEST_F(BusPeerTest, WindowOfAKilledProgramIsNotFoundAndDropped)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    const std::string entry = wm::WindowRegistry::entryName(h);
    ASSERT_TRUE(vx::SignalAnProzess(peer_, SIGKILL));
    // Not reaped yet: the zombie still answers kill(pid, 0).
    ASSERT_TRUE(pumpUntil([&] {
        std::ifstream stat("/proc/" + std::to_string(peer_) + "/stat");
        std::string line;
        std::getline(stat, line);
        return line.find(") Z") != std::string::npos;
    }, 3000));
    auto names = folderNames();
    EXPECT_NE(std::find(names.begin(), names.end(), entry), names.end()) << "the entry was left behind";

    EXPECT_EQ(bus_->find(0, "QV-HAPL"), 0u);
    EXPECT_FALSE(bus_->send(h, self_, kAdd, 1, 1, 1000).ok);
    EXPECT_FALSE(bus_->post(h, self_, kRequest, 0, 0));
    names = folderNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), entry), names.end()) << "the entry is dropped";
    for (const auto& n : names)
        EXPECT_NE(n.rfind("s" + std::to_string(peer_) + "-", 0), 0u) << "its socket is removed";
    EXPECT_TRUE(WIFSIGNALED(reap(peer_, 3000)));
}

// Sends to a window already reached go over the kept connection; when its program dies the
// sends fail, the dead entry goes, and a new program's window is reached.
TEST_F(BusPeerTest, KnownRouteFailsOverWhenThePeerDies)
{
    const wm::Handle h = startHapl();
    ASSERT_NE(h, 0u);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(bus_->send(h, self_, kAdd, i, 1, 3000).result, i + 1);
    const std::string entry = wm::WindowRegistry::entryName(h);
    ASSERT_TRUE(vx::SignalAnProzess(peer_, SIGKILL));
    EXPECT_TRUE(WIFSIGNALED(reap(peer_, 3000)));
    EXPECT_FALSE(bus_->send(h, self_, kAdd, 1, 1, 1000).ok);
    EXPECT_FALSE(bus_->send(h, self_, kAdd, 1, 1, 1000).ok);
    const auto names = folderNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), entry), names.end()) << "the entry is dropped";

    const wm::Handle neu = startHapl();
    ASSERT_NE(neu, 0u);
    EXPECT_EQ(bus_->send(neu, self_, kAdd, 2, 3, 3000).result, 5);
}

// A program that ended while nothing ran the event loop (an exit that sends its last messages)
// is found gone by the write over the kept connection itself: the message fails, and the
// connection dropped under the write is not used after that.
TEST_F(BusPeerTest, AMessageOverTheKeptConnectionOfAProgramThatEndedMeanwhileFails)
{
    struct Fall {
        const char* was;
        bool synchron;
    };
    for (const Fall fall : {Fall{"post", false}, Fall{"send", true}}) {
        SCOPED_TRACE(fall.was);
        const wm::Handle h = startHapl();
        ASSERT_NE(h, 0u);
        ASSERT_EQ(bus_->send(h, self_, kAdd, 1, 1, 3000).result, 2);
        ASSERT_TRUE(vx::SignalAnProzess(peer_, SIGKILL));
        int status = 0;
        ASSERT_EQ(::waitpid(peer_, &status, 0), peer_);
        if (fall.synchron)
            EXPECT_FALSE(bus_->send(h, self_, kAdd, 1, 1, 1000).ok);
        else
            EXPECT_FALSE(bus_->post(h, self_, kRequest, 0, 0));
        EXPECT_FALSE(bus_->send(h, self_, kAdd, 1, 1, 1000).ok);
    }
}

TEST_F(BusPeerTest, EndProgramClosesAPoliteProgramWhichSaves)
{
    const std::string marker = busFolder() + ".saved";
    const wm::Handle h = startHapl("polite", marker);
    ASSERT_NE(h, 0u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(bus_->endProgram(h, 3000));
    EXPECT_LT(peerElapsedMs(start), 2500) << "it was not killed after the time-out";
    const int status = reap(peer_, 3000);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream saved(marker);
    std::string text;
    std::getline(saved, text);
    ::unlink(marker.c_str());
    EXPECT_EQ(text, "saved");
    EXPECT_EQ(bus_->find(0, "QV-HAPL"), 0u);
}

TEST_F(BusPeerTest, EndProgramKillsAProgramThatIgnoresTheRequest)
{
    const wm::Handle h = startHapl("stubborn");
    ASSERT_NE(h, 0u);
    const wm::SendResult refused = bus_->requestClose(h, 2000);
    EXPECT_TRUE(refused.ok);
    EXPECT_EQ(refused.result, 0);
    EXPECT_TRUE(bus_->endProgram(h, 300));
    const int status = reap(peer_, 3000);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL) << "SIGTERM is ignored, so only SIGKILL ends it";
    EXPECT_EQ(bus_->find(0, "QV-HAPL"), 0u);
}

}  // namespace
}  // namespace winmsgtest
