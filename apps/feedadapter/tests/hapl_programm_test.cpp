// qvhapl32 as its own process: it finds a window captioned "VELTRAX/32" on a private bus,
// acknowledges with 1296, answers requests, relays heartbeats and ends on WM_QVSHUTDOWN.
#include "formats/hapl_meldung.h"
#include "apps/feedadapter/tests/programm_fixture.h"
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

using Hauptfenster = haplt::TestHauptfenster;

class HaplProgrammTest : public haplt::ProgrammTest {
protected:
    // Without the feed library in the test folder, the adapter runs without it.
    void starte(const QStringList& args) { ProgrammTest::starte(args, QString::fromStdString(ordner)); }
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
