// The real feed adapter qvhapl32 started from the program folder with the demo feed word: it
// reads the ticker list written for it, acknowledges on the bus and gets its start sequence.
#include "core/testing/build_path.h"
#include "realtime/tests/feed_bus_fixture.h"

#include "core/boxes.h"
#include "core/program_globals.h"
#include "data/securities/wp_satz.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

namespace hm = formats::HaplMeldung;

class FeedAdapterStartTest : public feedtest::FeedBusTest {
protected:
    void SetUp() override
    {
        FeedBusTest::SetUp();
        // The adapter is a program of its own: waits take real time here, a millisecond a pass.
        core::SetEventPump([] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            core::clock::Advance(1);
        });
        if (const char* vorher = std::getenv("VELTRAX_BUS_DIR")) busVorher = vorher;
        ::setenv("VELTRAX_BUS_DIR", (folder() + "bus").c_str(), 1);
        ::setenv("VELTRAX_LIB_DIR", vx::ImBuild(QVX3_32_ORDNER).c_str(), 1);
        std::filesystem::create_symlink(vx::ImBuild(QVHAPL32_PROGRAM), folder() + "qvhapl32");
        tix::SetHinweisHook([](const std::string& t) { ADD_FAILURE() << t; });
    }
    void TearDown() override
    {
        // The adapter ends on the shut-down request; a stuck one is ended all the same.
        if (const auto h = bus->findExact(hm::kAdapterCaption)) {
            bus->send(h, hauptHandle, hm::WM_QVSHUTDOWN, 0, 0, 5000);
            for (int i = 0; i < 500 && bus->findExact(hm::kAdapterCaption); ++i) core::PumpEvents();
            if (bus->findExact(hm::kAdapterCaption)) bus->endProgram(h, 3000);
        }
        // Back to the test program's own bus folder, never to the caller's.
        ::setenv("VELTRAX_BUS_DIR", busVorher.c_str(), 1);
        ::unsetenv("VELTRAX_LIB_DIR");
        tix::SetHinweisHook({});
        FeedBusTest::TearDown();
    }
    std::string busVorher;
};

TEST_F(FeedAdapterStartTest, DemoStartOfTheRealAdapterIsAcknowledged)
{
    for (const char* name : {"BASF", "SAP"}) {
        const int16_t s = NeuesWertpapier(name);
        tix::WPTabelle[s].BisTicker = std::string(name) + ".ETR";
    }
    tix::Datenquelle = 0;
    tix::DemoAbruf = 1;
    tix::hook_setzen();
    tix::schreib_tickerlisten();
    ASSERT_EQ(tix::HaplProgramm(), folder() + "qvhapl32");
    tix::starte_hapl();

    EXPECT_EQ(tix::GL_QVHAPLQUIT, 1);
    const auto adapter = bus->findExact(hm::kAdapterCaption);
    ASSERT_NE(adapter, 0u);
    EXPECT_EQ(tix::HaplFenster, adapter);
    const auto l = LogTexte();
    for (const char* z : {"Starte QV-HAPL-32", "HAPL quittiert", "GL_QVHAPLQUIT OK", "WM_QVSTART", "WM_QVREQUEST", "Ohne MT"})
        EXPECT_NE(std::find(l.begin(), l.end(), z), l.end()) << z;
    EXPECT_NE(std::find(l.begin(), l.end(), "Starte " + folder() + "qvhapl32 DEMO 2"), l.end());
    // A second call finds the running adapter and reloads it instead of starting another.
    tix::starte_hapl();
    EXPECT_EQ(tix::GL_QVHAPLQUIT, 1);
    EXPECT_EQ(tix::HaplFenster, adapter);
    const auto alle = bus->windows();
    EXPECT_EQ(std::count_if(alle.begin(), alle.end(), [](const auto& w) { return w.caption == hm::kAdapterCaption; }), 1);
}

}  // namespace
