// tolvik32 as its own process: its window is on the bus under the caption the main program waits
// for, and a close ends it without writing anything.
#include "core/testing/build_path.h"
#include "core/program_globals.h"
#include "core/runtime/events.h"
#include "core/testing/program_folder_test.h"
#include "core/toolbars.h"
#include "formats/toolbar_datei.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

class Tolvik32 : public vxtest::ProgramFolderTest {};

TEST_F(Tolvik32, RegistersItsCaptionAndACloseSavesNothing)
{
    platform::winmsg::Bus bus(folder() + "bus");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTRAX_BUS_DIR", QString::fromStdString(folder() + "bus"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(folder()));
    p.start(QString::fromStdString(vx::ImBuild(TOLVIK32_PROGRAMM)), {"R1"});
    ASSERT_TRUE(p.waitForStarted(5000));
    platform::winmsg::Handle fenster = 0;
    for (int i = 0; i < 500 && fenster == 0; ++i) {
        fenster = bus.find(0, "Toolbar-Designer");
        if (fenster == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(fenster, 0);
    EXPECT_EQ(bus.findExact("Toolbar-Designer 1.4"), fenster);
    bus.requestClose(fenster, 5000);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(bus.find(0, "Toolbar-Designer"), 0);
    EXPECT_EQ(readFile("XRtool1.def"), "");
    EXPECT_EQ(readFile("XRtool1.bmp"), "");
}

// The main program's menu entry: tolvik32 is started on the program folder's files with "R1",
// the main program waits while its window is there and reloads the bars once it has gone.
TEST_F(Tolvik32, TheMainProgramWaitsForTheEditorAndReloadsItsBars)
{
    tix::Basispfad = folder();
    tix::ToolbarGross = 1;
    int angezeigt = 0;
    tix::ToolbarAnzeigen = [&] { ++angezeigt; };
    auto& bus = platform::winmsg::Bus::instance();
    platform::winmsg::Handle gesehen = 0;
    std::string ordner;
    core::SetEventPump([&] {
        QCoreApplication::processEvents();
        if (gesehen != 0) return;
        gesehen = bus.find(0, "Toolbar-Designer");
        if (gesehen == 0) return;
        ordner = std::filesystem::read_symlink("/proc/" + std::to_string(bus.processOf(gesehen)) + "/cwd").string();
        // What a save in the editor leaves behind.
        formats::SchreibToolbarDefinition(folder() + "XRTOOL1.def", {5, 7, 0, 9});
        bus.requestClose(gesehen, 5000);
    });
    tix::Toolbardesigner();
    core::SetEventPump({});
    tix::ToolbarAnzeigen = {};
    ASSERT_NE(gesehen, 0u);
    EXPECT_EQ(ordner + "/", folder());
    EXPECT_EQ(bus.find(0, "Toolbar-Designer"), 0u);
    EXPECT_EQ(angezeigt, 1);
    EXPECT_EQ((std::vector<int16_t>(tix::ToolbarBefehle[1].begin(), tix::ToolbarBefehle[1].begin() + 5)),
              (std::vector<int16_t>{4, 5, 7, 0, 9}));
}

}  // namespace
