// The bus between two processes: the test and the peer program with the window "QV-HAPL-32".
#include "bus_fixture.h"
#include "platform/winmsg/window_registry.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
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
    ASSERT_EQ(::kill(peer_, SIGKILL), 0);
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
    ASSERT_EQ(::kill(peer_, SIGKILL), 0);
    EXPECT_TRUE(WIFSIGNALED(reap(peer_, 3000)));
    EXPECT_FALSE(bus_->send(h, self_, kAdd, 1, 1, 1000).ok);
    EXPECT_FALSE(bus_->send(h, self_, kAdd, 1, 1, 1000).ok);
    const auto names = folderNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), entry), names.end()) << "the entry is dropped";

    const wm::Handle neu = startHapl();
    ASSERT_NE(neu, 0u);
    EXPECT_EQ(bus_->send(neu, self_, kAdd, 2, 3, 3000).result, 5);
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
