// qvhapl32 as its own process: it finds a window captioned "VELTRAX/32" on a private bus,
// acknowledges with 1296, answers requests, relays heartbeats and ends on WM_QVSHUTDOWN.
#include "formats/hapl_meldung.h"
#include "platform/winmsg/bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace wm = platform::winmsg;
namespace hm = formats::HaplMeldung;

class Hauptfenster : public wm::Handler {
public:
    std::vector<wm::Message> nachrichten;
    std::vector<wm::CopyData> kopien;
    int32_t onMessage(const wm::Message& m) override
    {
        nachrichten.push_back(m);
        return 0;
    }
    int32_t onCopyData(const wm::CopyData& c) override
    {
        kopien.push_back(c);
        return 0;
    }
    bool hat(uint32_t msg) const
    {
        for (const auto& m : nachrichten)
            if (m.msg == msg) return true;
        return false;
    }
};

class HaplProgrammTest : public ::testing::Test {
protected:
    std::string ordner;
    void SetUp() override
    {
        char vorlage[] = "/tmp/vxhapl-XXXXXX";
        ASSERT_NE(::mkdtemp(vorlage), nullptr);
        ordner = vorlage;
    }
    void TearDown() override
    {
        if (prozess.state() != QProcess::NotRunning) {
            prozess.kill();
            prozess.waitForFinished(3000);
        }
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
    static bool warteBis(const std::function<bool()>& bedingung, int ms)
    {
        const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < ende) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (bedingung()) return true;
            ::usleep(2000);
        }
        return bedingung();
    }
    void starte(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRAX_BUS_DIR", QString::fromStdString(ordner + "/bus"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("VELTRAX_LIB_DIR", QString::fromStdString(ordner));  // no feed library here
        prozess.setProcessEnvironment(env);
        prozess.setWorkingDirectory(QString::fromStdString(ordner));
        prozess.start(QVHAPL32_PROGRAM, args);
        ASSERT_TRUE(prozess.waitForStarted(5000));
    }
    QProcess prozess;
};

TEST_F(HaplProgrammTest, AcknowledgesAnswersAndEndsOnShutdown)
{
    wm::Bus bus(ordner + "/bus");
    ASSERT_TRUE(bus.available()) << bus.error();
    Hauptfenster haupt;
    const wm::Handle h = bus.registerWindow("VELTRAX/32 Test", "tixmain", &haupt);
    ASSERT_NE(h, 0u);

    starte({"LORBANE"});
    ASSERT_TRUE(warteBis([&] { return haupt.hat(hm::WM_QVHAPL_QUITTUNG); }, 10000));
    const wm::Handle adapter = bus.findExact(hm::kAdapterCaption);
    ASSERT_NE(adapter, 0u);
    EXPECT_EQ(haupt.nachrichten.front().from, adapter);

    // Heartbeats are relayed; a request with nothing due sends nothing.
    EXPECT_TRUE(bus.post(adapter, h, hm::WM_QVHEARTBEAT, 0, 0));
    EXPECT_TRUE(warteBis([&] { return haupt.hat(hm::WM_QVHEARTBEAT); }, 5000));
    EXPECT_TRUE(bus.send(adapter, h, hm::WM_QVREQUEST, 0, 0, 5000).ok);
    // A text of kind 8 comes back unchanged.
    EXPECT_TRUE(bus.sendCopyData(adapter, h, hm::KopieDurchreichen, 0, "Hallo", 5000).ok);
    ASSERT_TRUE(warteBis([&] { return !haupt.kopien.empty(); }, 5000));
    EXPECT_EQ(haupt.kopien[0].wParam, 8);
    EXPECT_EQ(haupt.kopien[0].bytes, "Hallo");

    EXPECT_TRUE(bus.send(adapter, h, hm::WM_QVSHUTDOWN, 0, 0, 5000).ok);
    ASSERT_TRUE(warteBis([&] { return prozess.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(prozess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(prozess.exitCode(), 0);
    EXPECT_EQ(bus.findExact(hm::kAdapterCaption), 0u);
    bus.unregisterWindow(h);
}

TEST_F(HaplProgrammTest, ClosedBySystemTellsTheMainProgramItIsGone)
{
    wm::Bus bus(ordner + "/bus");
    Hauptfenster haupt;
    const wm::Handle h = bus.registerWindow("VELTRAX/32", "tixmain", &haupt);
    ASSERT_NE(h, 0u);
    starte({"TENFORE"});
    ASSERT_TRUE(warteBis([&] { return haupt.hat(hm::WM_QVHAPL_QUITTUNG); }, 10000));
    const wm::Handle adapter = bus.findExact(hm::kAdapterCaption);
    EXPECT_EQ(bus.requestClose(adapter, 5000).result, 1);
    ASSERT_TRUE(warteBis([&] { return haupt.hat(hm::WM_QVHAPL_ENDE); }, 5000));
    ASSERT_TRUE(warteBis([&] { return prozess.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(prozess.exitCode(), 0);
    bus.unregisterWindow(h);
}

}  // namespace
