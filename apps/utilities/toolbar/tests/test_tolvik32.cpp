// tolvik32 as its own process: its window is on the bus under the caption the main program waits
// for, and a close ends it without writing anything.
#include "core/testing/program_folder_test.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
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
    p.start(TOLVIK32_PROGRAMM, {"R1"});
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

}  // namespace
