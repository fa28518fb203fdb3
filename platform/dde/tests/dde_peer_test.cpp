// DDE between two processes: the test's links and the peer program that serves WBSERVER.
#include "platform/dde/dde.h"
#include "core/testing/child_signal.h"
#include "platform/winmsg/tests/bus_fixture.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <sys/wait.h>

namespace ddetest {
namespace {

namespace dde = platform::dde;
namespace wm = platform::winmsg;
using dde::LinkMode;
using dde::Status;

constexpr int kPeerWaitMs = 3000;

int64_t ddePeerElapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since)
        .count();
}

class DdePeerTest : public winmsgtest::BusTest {
protected:
    void SetUp() override
    {
        BusTest::SetUp();
        bus_ = std::make_unique<wm::Bus>(busFolder());
        ASSERT_TRUE(bus_->available()) << bus_->error();
        ASSERT_NE(startPeer(*bus_, "WBSERVER", "serve", &peer_), 0u) << "the peer did not come up";
    }
    void TearDown() override
    {
        if (peer_) core::SignalAnId(peer_, SIGCONT);
        bus_.reset();
        BusTest::TearDown();
    }

    std::unique_ptr<wm::Bus> bus_;
    pid_t peer_ = 0;
};

TEST_F(DdePeerTest, RequestPokeAndExecuteAcrossProcesses)
{
    dde::Link decoder(*bus_);
    ASSERT_EQ(decoder.connect("WBSERVER|DECODER", kPeerWaitMs), Status::Ok);
    std::string v;
    EXPECT_EQ(decoder.request("DECODERNO", v, kPeerWaitMs), Status::Ok);
    EXPECT_EQ(v, "4711");
    EXPECT_EQ(decoder.request("BLHAPL", v, kPeerWaitMs), Status::Refused);  // an item of the other topic
    EXPECT_EQ(decoder.execute("PUSH 1", kPeerWaitMs), Status::Refused);
    decoder.close();

    dde::Link link(*bus_);
    EXPECT_EQ(link.connect("WBSERVER|NOTOPIC", kPeerWaitMs), Status::NoServer);
    EXPECT_EQ(link.connect("NOSERVER|HAPL", kPeerWaitMs), Status::NoServer);
    ASSERT_EQ(link.connect("wbserver", "hapl", kPeerWaitMs), Status::Ok);
    ASSERT_EQ(link.poke("ECHO", "DDESIGNAL empfängt", kPeerWaitMs), Status::Ok);
    ASSERT_TRUE(pumpUntil([&] { return link.request("ANSWER", v, kPeerWaitMs) == Status::Ok && !v.empty(); }, kPeerWaitMs));
    EXPECT_EQ(v, ">DDESIGNAL empfängt");
    EXPECT_EQ(link.poke("NOSUCH", "x", kPeerWaitMs), Status::Refused);
    EXPECT_EQ(link.execute("SLEEP 1", kPeerWaitMs), Status::Ok);
    EXPECT_EQ(link.execute("UNBEKANNT", kPeerWaitMs), Status::Refused);
}

TEST_F(DdePeerTest, HotLinkDeliversManyChangesInOrder)
{
    dde::Link link(*bus_);
    ASSERT_EQ(link.connect("WBSERVER|HAPL", kPeerWaitMs), Status::Ok);
    std::vector<std::string> seen;
    ASSERT_EQ(link.startAdvise("BLHAPL", LinkMode::Automatic,
                               [&](const std::string& item, const std::string& v) {
                                   EXPECT_EQ(item, "BLHAPL");
                                   seen.push_back(v);
                               },
                               kPeerWaitMs),
              Status::Ok);
    constexpr int kBlocks = 200;
    ASSERT_EQ(link.execute("PUSH " + std::to_string(kBlocks), kPeerWaitMs), Status::Ok);
    ASSERT_TRUE(pumpUntil([&] { return seen.size() == kBlocks + 1; }, 10000)) << seen.size();
    EXPECT_EQ(seen.front(), "");  // the current value first
    for (int i = 1; i <= kBlocks; ++i) ASSERT_EQ(seen[i], "block" + std::to_string(i));

    ASSERT_EQ(link.stopAdvise("BLHAPL", kPeerWaitMs), Status::Ok);
    ASSERT_EQ(link.execute("PUSH 3", kPeerWaitMs), Status::Ok);
    std::string v;
    ASSERT_TRUE(pumpUntil([&] { return link.request("BLHAPL", v, kPeerWaitMs) == Status::Ok && v == "block3"; }, kPeerWaitMs));
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(seen.size(), std::size_t(kBlocks + 1));
}

TEST_F(DdePeerTest, AServerThatDoesNotAnswerTimesOutAndAnswersAgainLater)
{
    dde::Link link(*bus_);
    ASSERT_EQ(link.connect("WBSERVER|DECODER", kPeerWaitMs), Status::Ok);
    ASSERT_TRUE(vx::SignalAnProzess(peer_, SIGSTOP));
    std::string v = "unchanged";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(link.request("DECODERNO", v, 300), Status::TimedOut);
    const int64_t ms = ddePeerElapsedMs(start);
    EXPECT_GE(ms, 280);
    EXPECT_LT(ms, 2000);
    EXPECT_EQ(v, "unchanged");
    dde::Link second(*bus_);
    EXPECT_EQ(second.connect("WBSERVER|DECODER", 200), Status::TimedOut);
    EXPECT_TRUE(link.connected());

    // Once it runs again its late answer to the timed-out request is not taken for a new one.
    ASSERT_TRUE(vx::SignalAnProzess(peer_, SIGCONT));
    dde::Link hapl(*bus_);
    ASSERT_EQ(hapl.connect("WBSERVER|HAPL", kPeerWaitMs), Status::Ok);
    ASSERT_EQ(hapl.poke("BLHAPL", "neu", kPeerWaitMs), Status::Ok);
    EXPECT_EQ(link.request("DECODERNO", v, kPeerWaitMs), Status::Ok);
    EXPECT_EQ(v, "4711");
    EXPECT_EQ(hapl.request("BLHAPL", v, kPeerWaitMs), Status::Ok);
    EXPECT_EQ(v, "neu");
}

TEST_F(DdePeerTest, LinkClosedWhenTheServerProgramEnds)
{
    dde::Link link(*bus_);
    int closed = 0;
    link.setClosedHandler([&] { ++closed; });
    ASSERT_EQ(link.connect("WBSERVER|HAPL", kPeerWaitMs), Status::Ok);
    ASSERT_EQ(link.execute("QUIT", kPeerWaitMs), Status::Ok);
    ASSERT_TRUE(pumpUntil([&] { return closed == 1; }, kPeerWaitMs)) << "no closed notice after a normal end";
    EXPECT_FALSE(link.connected());
    EXPECT_NE(reap(peer_, kPeerWaitMs), -1);
    peer_ = 0;
    std::string v;
    EXPECT_EQ(link.request("BLHAPL", v, kPeerWaitMs), Status::NotConnected);
    EXPECT_EQ(link.connect("WBSERVER|HAPL", kPeerWaitMs), Status::NoServer);
}

TEST_F(DdePeerTest, LinkClosedWhenTheServerProgramDiesWithoutAWord)
{
    for (const bool killed : {true, false}) {
        SCOPED_TRACE(killed ? "killed" : "crashed in an execute");
        if (!peer_) {
            ASSERT_NE(startPeer(*bus_, "WBSERVER", "serve", &peer_), 0u);
        }
        dde::Link link(*bus_);
        int closed = 0;
        link.setClosedHandler([&] { ++closed; });
        ASSERT_EQ(link.connect("WBSERVER|HAPL", kPeerWaitMs), Status::Ok);
        if (killed) {
            ASSERT_TRUE(vx::SignalAnProzess(peer_, SIGKILL));
            // The watch finds the server's window gone.
            ASSERT_TRUE(pumpUntil([&] { return closed == 1; }, 4 * dde::Link::kWatchIntervalMs + kPeerWaitMs));
        } else {
            // Its end may show before or after the window's entry goes: refused or no link.
            const Status s = link.execute("CRASH", kPeerWaitMs);
            EXPECT_TRUE(s == Status::NotConnected || s == Status::Refused) << int(s);
            ASSERT_TRUE(pumpUntil([&] { return closed == 1; }, 4 * dde::Link::kWatchIntervalMs + kPeerWaitMs));
        }
        EXPECT_FALSE(link.connected());
        EXPECT_NE(reap(peer_, kPeerWaitMs), -1);
        peer_ = 0;
        pumpUntil([] { return false; }, 2 * dde::Link::kWatchIntervalMs);
        EXPECT_EQ(closed, 1);
    }
}

// The peer as client of a server in this process.
class DdePeerClientTest : public winmsgtest::BusTest {
protected:
    void SetUp() override
    {
        BusTest::SetUp();
        bus_ = std::make_unique<wm::Bus>(busFolder());
        ASSERT_TRUE(bus_->available()) << bus_->error();
        server_ = std::make_unique<dde::Server>(*bus_, "tixmain");
        server_->addItem("ZENTMAIN", "DDEKURS", "DAX");
    }
    void TearDown() override
    {
        if (peer_) core::SignalAnId(peer_, SIGCONT);
        server_.reset();
        bus_.reset();
        BusTest::TearDown();
    }
    // Starts the client peer; startPeer waits with the event loop running, so its connect and
    // advise are served.
    bool startClient() { return startPeer(*bus_, "DDE-CLIENT", "client", &peer_) != 0; }

    std::unique_ptr<wm::Bus> bus_;
    std::unique_ptr<dde::Server> server_;
    pid_t peer_ = 0;
};

TEST_F(DdePeerClientTest, AHangingClientLosesItsConversationAfterOnePushTimeout)
{
    ASSERT_TRUE(startClient());
    EXPECT_EQ(server_->adviseCount("ZENTMAIN", "DDEKURS"), 1);
    ASSERT_TRUE(vx::SignalAnProzess(peer_, SIGSTOP));
    auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(server_->setItem("ZENTMAIN", "DDEKURS", "DAX 1"));
    const int64_t first = ddePeerElapsedMs(start);
    EXPECT_GE(first, dde::Server::kPushTimeoutMs - 20);
    EXPECT_EQ(server_->conversationCount(), 0);
    start = std::chrono::steady_clock::now();
    EXPECT_TRUE(server_->setItem("ZENTMAIN", "DDEKURS", "DAX 2"));
    EXPECT_LT(ddePeerElapsedMs(start), 200) << "the dropped client must not hold the server again";

    // Running again, the client hears that its link was closed.
    ASSERT_TRUE(vx::SignalAnProzess(peer_, SIGCONT));
    const int status = reap(peer_, kPeerWaitMs);
    peer_ = 0;
    ASSERT_NE(status, -1);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST_F(DdePeerClientTest, AClientThatDiedIsDroppedAtTheNextChange)
{
    ASSERT_TRUE(startClient());
    ASSERT_EQ(server_->conversationCount(), 1);
    ASSERT_TRUE(vx::SignalAnProzess(peer_, SIGKILL));
    ASSERT_NE(reap(peer_, kPeerWaitMs), -1);
    peer_ = 0;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(server_->setItem("ZENTMAIN", "DDEKURS", "DAX 1"));
    EXPECT_LT(ddePeerElapsedMs(start), 1000);
    EXPECT_EQ(server_->conversationCount(), 0);
}

}  // namespace
}  // namespace ddetest
