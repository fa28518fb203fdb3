// DDE server and client links within one process, on a private bus.
#include "platform/dde/dde.h"
#include "platform/dde/dde_protocol.h"
#include "platform/winmsg/tests/bus_fixture.h"

#include <memory>

namespace ddetest {
namespace {

namespace dde = platform::dde;
namespace wm = platform::winmsg;
using dde::LinkMode;
using dde::Status;

constexpr int kLocalWaitMs = 2000;

class DdeLocalTest : public winmsgtest::BusTest {
protected:
    void SetUp() override
    {
        BusTest::SetUp();
        bus_ = std::make_unique<wm::Bus>(busFolder());
        ASSERT_TRUE(bus_->available()) << bus_->error();
        server_ = std::make_unique<dde::Server>(*bus_, "tixmain");
        ASSERT_TRUE(server_->available());
        for (const char* item : {"DDESYSTEM", "DDESIGNAL", "DDEKURS", "DDEKURSMT", "DDEKURSE"})
            server_->addItem("ZENTMAIN", item);
        server_->setItem("ZENTMAIN", "DDEKURS", "DAX 17000");
    }
    void TearDown() override
    {
        server_.reset();
        bus_.reset();
        BusTest::TearDown();
    }

    std::unique_ptr<wm::Bus> bus_;
    std::unique_ptr<dde::Server> server_;
};

TEST_F(DdeLocalTest, ConnectFindsApplicationAndTopicInAnyCase)
{
    dde::Link link(*bus_);
    EXPECT_EQ(link.connect("TIXMAIN|zentmain", kLocalWaitMs), Status::Ok);
    EXPECT_TRUE(link.connected());
    std::string v;
    EXPECT_EQ(link.request("ddekurs", v, kLocalWaitMs), Status::Ok);
    EXPECT_EQ(v, "DAX 17000");
    EXPECT_EQ(server_->conversationCount(), 1);

    // A window with the application's caption that is no DDE server is passed over.
    winmsgtest::RecordingHandler other;
    ASSERT_NE(bus_->registerWindow("WBSERVER", "MDIForm", &other), 0u);
    EXPECT_EQ(link.connect("WBSERVER|HAPL", kLocalWaitMs), Status::NoServer);
    EXPECT_FALSE(link.connected());
    EXPECT_TRUE(other.copies.empty());
    EXPECT_EQ(link.connect("tixmain", "MAIN", kLocalWaitMs), Status::NoServer);
    EXPECT_EQ(link.connect("tixmain ZENTMAIN", kLocalWaitMs), Status::BadLinkTopic);
    EXPECT_EQ(link.connect("|ZENTMAIN", kLocalWaitMs), Status::BadLinkTopic);
    EXPECT_EQ(link.connect("tixmain|", kLocalWaitMs), Status::BadLinkTopic);
    EXPECT_EQ(link.request("DDEKURS", v, kLocalWaitMs), Status::NotConnected);
    EXPECT_EQ(link.poke("DDESYSTEM", "HALLO", kLocalWaitMs), Status::NotConnected);
    EXPECT_EQ(link.execute("HALLO", kLocalWaitMs), Status::NotConnected);
    EXPECT_EQ(link.startAdvise("DDEKURS", LinkMode::Automatic, nullptr, kLocalWaitMs), Status::NotConnected);
    ASSERT_TRUE(pumpUntil([&] { return server_->conversationCount() == 0; }, kLocalWaitMs))
        << "the failed reconnects must end the first conversation";
}

TEST_F(DdeLocalTest, UnknownItemsAndRefusedExecutesAreRefused)
{
    dde::Link link(*bus_);
    ASSERT_EQ(link.connect("tixmain", "ZENTMAIN", kLocalWaitMs), Status::Ok);
    std::string v = "unchanged";
    EXPECT_EQ(link.request("DDEKURSX", v, kLocalWaitMs), Status::Refused);
    EXPECT_EQ(v, "unchanged");
    EXPECT_EQ(link.poke("NOSUCH", "x", kLocalWaitMs), Status::Refused);
    EXPECT_EQ(link.startAdvise("NOSUCH", LinkMode::Automatic, [](auto&, auto&) {}, kLocalWaitMs), Status::Refused);
    EXPECT_EQ(link.stopAdvise("DDEKURS", kLocalWaitMs), Status::Refused);  // was never advised
    EXPECT_EQ(link.execute("HALLO", kLocalWaitMs), Status::Refused);       // no execute handler

    std::vector<std::string> executed;
    server_->setExecuteHandler([&](const std::string& topic, const std::string& cmd) {
        executed.push_back(topic + ":" + cmd);
        return cmd != "NEIN";
    });
    EXPECT_EQ(link.execute("Sprich: Kurs fällt", kLocalWaitMs), Status::Ok);
    EXPECT_EQ(link.execute("NEIN", kLocalWaitMs), Status::Refused);
    EXPECT_EQ(executed, (std::vector<std::string>{"ZENTMAIN:Sprich: Kurs fällt", "ZENTMAIN:NEIN"}));
    EXPECT_TRUE(link.connected());  // refusals leave the conversation open
}

TEST_F(DdeLocalTest, PokeStoresAtOnceAndReachesThePokeHandlerFromTheEventLoop)
{
    std::vector<std::string> pokes;
    server_->setPokeHandler([&](const std::string& topic, const std::string& item, const std::string& value) {
        pokes.push_back(topic + "/" + item + "=" + value);
        // The command server answers into the same item.
        if (item == "DDESYSTEM" && value == "HALLO") server_->setItem(topic, item, ">DU AUCH");
    });
    dde::Link link(*bus_);
    ASSERT_EQ(link.connect("tixmain|ZENTMAIN", kLocalWaitMs), Status::Ok);
    ASSERT_EQ(link.poke("ddesystem", "HALLO", kLocalWaitMs), Status::Ok);
    EXPECT_TRUE(pokes.empty()) << "the poke handler must not run inside the client's poke";
    std::string v;
    ASSERT_EQ(link.request("DDESYSTEM", v, kLocalWaitMs), Status::Ok);
    EXPECT_EQ(v, "HALLO");
    ASSERT_EQ(link.poke("DDESIGNAL", "?Grenze erreicht", kLocalWaitMs), Status::Ok);
    ASSERT_TRUE(pumpUntil([&] { return pokes.size() == 2; }, kLocalWaitMs));
    EXPECT_EQ(pokes[0], "ZENTMAIN/DDESYSTEM=HALLO");  // the server's spelling
    EXPECT_EQ(pokes[1], "ZENTMAIN/DDESIGNAL=?Grenze erreicht");
    ASSERT_EQ(link.request("DDESYSTEM", v, kLocalWaitMs), Status::Ok);
    EXPECT_EQ(v, ">DU AUCH");
    ASSERT_TRUE(server_->item("ZENTMAIN", "DDESIGNAL", v));
    EXPECT_EQ(v, "?Grenze erreicht");
    EXPECT_FALSE(server_->item("ZENTMAIN", "NOSUCH", v));
    EXPECT_FALSE(server_->setItem("MAIN", "DDESYSTEM", "x"));
}

TEST_F(DdeLocalTest, HotLinkDeliversEveryChangeInOrderFromTheEventLoop)
{
    dde::Link hot(*bus_), warm(*bus_), poker(*bus_);
    std::vector<std::string> seen, notices;
    ASSERT_EQ(hot.connect("tixmain|ZENTMAIN", kLocalWaitMs), Status::Ok);
    ASSERT_EQ(warm.connect("tixmain|ZENTMAIN", kLocalWaitMs), Status::Ok);
    ASSERT_EQ(poker.connect("tixmain|ZENTMAIN", kLocalWaitMs), Status::Ok);
    ASSERT_EQ(hot.startAdvise("DDEKURS", LinkMode::Automatic,
                              [&](const std::string& item, const std::string& v) { seen.push_back(item + "=" + v); },
                              kLocalWaitMs),
              Status::Ok);
    ASSERT_EQ(warm.startAdvise("ddekurs", LinkMode::Notify,
                               [&](const std::string& item, const std::string& v) { notices.push_back(item + "=" + v); },
                               kLocalWaitMs),
              Status::Ok);
    EXPECT_EQ(server_->adviseCount("ZENTMAIN", "DDEKURS"), 2);
    for (int i = 1; i <= 5; ++i) server_->setItem("ZENTMAIN", "DDEKURS", "DAX " + std::to_string(17000 + i));
    EXPECT_TRUE(seen.empty()) << "changes must wait for the event loop";
    ASSERT_EQ(poker.poke("DDEKURS", "DAX 16999,5", kLocalWaitMs), Status::Ok);  // a poke is a change too
    ASSERT_TRUE(pumpUntil([&] { return seen.size() == 7 && notices.size() == 7; }, kLocalWaitMs))
        << seen.size() << " " << notices.size();
    EXPECT_EQ(seen, (std::vector<std::string>{"DDEKURS=DAX 17000", "DDEKURS=DAX 17001", "DDEKURS=DAX 17002",
                                              "DDEKURS=DAX 17003", "DDEKURS=DAX 17004", "DDEKURS=DAX 17005",
                                              "DDEKURS=DAX 16999,5"}));
    EXPECT_EQ(notices, std::vector<std::string>(7, "ddekurs="));

    // Other items do not reach the link; after the stop, nothing does (also nothing queued).
    server_->setItem("ZENTMAIN", "DDEKURSMT", "MT");
    server_->setItem("ZENTMAIN", "DDEKURS", "DAX 1");
    ASSERT_EQ(hot.stopAdvise("DDEKURS", kLocalWaitMs), Status::Ok);
    server_->setItem("ZENTMAIN", "DDEKURS", "DAX 2");
    ASSERT_TRUE(pumpUntil([&] { return notices.size() == 9; }, kLocalWaitMs));
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(server_->adviseCount("ZENTMAIN", "DDEKURS"), 1);
}

TEST_F(DdeLocalTest, ServerEndClosesLinksAfterTheChangesBeforeIt)
{
    dde::Link link(*bus_);
    std::vector<std::string> events;
    link.setClosedHandler([&] { events.push_back("closed"); });
    ASSERT_EQ(link.connect("tixmain|ZENTMAIN", kLocalWaitMs), Status::Ok);
    ASSERT_EQ(link.startAdvise("DDEKURS", LinkMode::Automatic,
                               [&](const std::string&, const std::string& v) { events.push_back(v); }, kLocalWaitMs),
              Status::Ok);
    server_->setItem("ZENTMAIN", "DDEKURS", "letzter");
    server_.reset();
    EXPECT_TRUE(link.connected()) << "the end is a message like the changes before it";
    ASSERT_TRUE(pumpUntil([&] { return events.size() == 3; }, kLocalWaitMs));
    EXPECT_EQ(events, (std::vector<std::string>{"DAX 17000", "letzter", "closed"}));
    EXPECT_FALSE(link.connected());
    std::string v;
    EXPECT_EQ(link.request("DDEKURS", v, kLocalWaitMs), Status::NotConnected);
    EXPECT_EQ(link.connect("tixmain|ZENTMAIN", kLocalWaitMs), Status::NoServer);
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(DdeLocalTest, ALinkDeletedInItsOwnCallbackGetsNothingMore)
{
    auto link = std::make_unique<dde::Link>(*bus_);
    std::vector<std::string> seen;
    link->setClosedHandler([&] { seen.push_back("closed"); });
    ASSERT_EQ(link->connect("tixmain|ZENTMAIN", kLocalWaitMs), Status::Ok);
    ASSERT_EQ(link->startAdvise("DDEKURS", LinkMode::Automatic,
                                [&](const std::string&, const std::string& v) {
                                    seen.push_back(v);
                                    if (v == "weg") link.reset();
                                },
                                kLocalWaitMs),
              Status::Ok);
    server_->setItem("ZENTMAIN", "DDEKURS", "weg");
    server_->setItem("ZENTMAIN", "DDEKURS", "danach");
    ASSERT_TRUE(pumpUntil([&] { return !link; }, kLocalWaitMs));
    ASSERT_TRUE(pumpUntil([&] { return server_->conversationCount() == 0; }, kLocalWaitMs));
    pumpUntil([] { return false; }, 50);
    EXPECT_EQ(seen, (std::vector<std::string>{"DAX 17000", "weg"}));
}

TEST_F(DdeLocalTest, ClientCloseEndsTheConversationWithoutANotice)
{
    int closed = 0;
    {
        dde::Link a(*bus_), b(*bus_);
        a.setClosedHandler([&] { ++closed; });
        ASSERT_EQ(a.connect("tixmain|ZENTMAIN", kLocalWaitMs), Status::Ok);
        ASSERT_EQ(b.connect("tixmain|ZENTMAIN", kLocalWaitMs), Status::Ok);
        ASSERT_EQ(a.startAdvise("DDEKURS", LinkMode::Automatic, [](auto&, auto&) {}, kLocalWaitMs), Status::Ok);
        EXPECT_EQ(server_->conversationCount(), 2);
        a.close();
        ASSERT_TRUE(pumpUntil([&] { return server_->conversationCount() == 1; }, kLocalWaitMs));
        EXPECT_EQ(server_->adviseCount("ZENTMAIN", "DDEKURS"), 0);
        // A reconnect is a new conversation that works as the first.
        ASSERT_EQ(a.connect("tixmain|ZENTMAIN", kLocalWaitMs), Status::Ok);
        std::string v;
        EXPECT_EQ(a.request("DDEKURS", v, kLocalWaitMs), Status::Ok);
    }
    ASSERT_TRUE(pumpUntil([&] { return server_->conversationCount() == 0; }, kLocalWaitMs));
    EXPECT_EQ(closed, 0);
}

TEST(DdeProtocolTest, FieldsSurviveThePackingAndBrokenBlocksAreRefused)
{
    namespace proto = dde::proto;
    std::vector<std::string> f;
    const std::string bytes("a\0b", 3);
    ASSERT_TRUE(proto::unpack(proto::pack({"", "empfängt", bytes}), 3, f));
    EXPECT_EQ(f, (std::vector<std::string>{"", "empfängt", bytes}));
    EXPECT_FALSE(proto::unpack(proto::pack({"x"}), 2, f));             // too few fields
    EXPECT_FALSE(proto::unpack(std::string("\5\0\0\0abc", 7), 1, f));  // length beyond the block
    EXPECT_FALSE(proto::unpack(std::string("\1\0", 2), 0, f));         // cut length
    EXPECT_TRUE(proto::sameName("DdeKurs", "DDEKURS"));
    EXPECT_FALSE(proto::sameName("DDEKURS", "DDEKURSE"));
    EXPECT_FALSE(proto::sameName("\xC3\xA4", "\xC3\x84"));  // only ASCII letters fold
}

TEST(DdeStatusTest, StatusesMapToTheRuntimeErrorNumbers)
{
    const std::pair<Status, int> table[] = {{Status::Ok, 0},       {Status::NoServer, 282},
                                            {Status::Refused, 285}, {Status::TimedOut, 286},
                                            {Status::NotConnected, 293}, {Status::BadLinkTopic, 294}};
    for (const auto& [s, n] : table) EXPECT_EQ(dde::runtimeErrorNumber(s), n);
}

}  // namespace
}  // namespace ddetest
