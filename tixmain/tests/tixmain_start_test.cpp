// Starts the real tixmain in an empty program folder and talks to it over the message bus.
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "platform/winmsg/bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

using platform::winmsg::Bus;

// Polls the bus every 50 ms until a window has exactly this caption, and returns 0 once the time
// is up, which callers compare against. The steady clock keeps a change of the system time from
// stretching or cutting the wait. The deadline is tested before each lookup, so with ms at 0
// nothing is looked up.
platform::winmsg::Handle tixWaitForWindow(Bus& bus, const std::string& caption, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (auto h = bus.findExact(caption)) return h;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

// A file that is missing or cannot be opened reads as an empty string, so the checks on its
// content fail instead of the read. Binary mode keeps every "\r\n" as it stands on disk; the
// callers search for and count these pairs.
std::string tixReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Starts tixmain offscreen in the folder, on the given bus folder.
void tixStart(QProcess& tix, const QString& busFolder, const QString& programFolder)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Has to be the folder the test's own Bus was built on, or the test would wait for a window it
    // cannot see.
    env.insert("VELTRAX_BUS_DIR", busFolder);
    // Environment and working directory take effect only for a process started afterwards, so both
    // are set before start().
    tix.setProcessEnvironment(env);
    tix.setWorkingDirectory(programFolder);
    tix.start(QString::fromStdString(vx::ImBuild(TIXMAIN_PROGRAM)), {QStringLiteral("DEMO")});
}

TEST(TixmainStart, StartsCaptionedWritesItsLogAndClosesWhenAskedThroughTheBus)
{
    QTemporaryDir busDir, programDir;
    ASSERT_TRUE(busDir.isValid() && programDir.isValid());
    const std::string folder = programDir.path().toStdString();
    // Leaves an empty file behind; it has to be there before the program starts.
    std::ofstream(folder + "/logon.dat").close();

    Bus bus((busDir.path() + "/bus").toStdString());
    ASSERT_TRUE(bus.available()) << bus.error();

    QProcess tix;
    tixStart(tix, busDir.path() + "/bus", programDir.path());
    ASSERT_TRUE(tix.waitForStarted(15000));

    const auto window = tixWaitForWindow(bus, "VELTRAX/32", 30000);
    ASSERT_NE(window, 0u) << "no window captioned VELTRAX/32";
    // The caption alone could belong to another process; the process id ties the window to the one
    // started here.
    EXPECT_EQ(bus.processOf(window), static_cast<uint32_t>(tix.processId()));

    const auto answer = bus.requestClose(window, 15000);
    EXPECT_TRUE(answer.ok);
    EXPECT_EQ(answer.result, 1);
    ASSERT_TRUE(tix.waitForFinished(30000));
    EXPECT_EQ(tix.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(tix.exitCode(), 0);
    EXPECT_EQ(bus.findExact("VELTRAX/32"), 0u);

    // logon.dat switched the log file on; DEMO on the command line is logged.
    const std::string log = tixReadFile(folder + "/Tix32.Log");
    // Streaming the log prints it whole when the text is not found.
    EXPECT_NE(log.find("Padd2:"), std::string::npos) << log;
    EXPECT_NE(log.find(" DEMO\r\n"), std::string::npos) << log;
    // The user-data folders are made at start; the settings file is written on the way out.
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/Userdata"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/system.dat"));
}

// Both processes share one bus folder and one program folder. The first has to end by itself after
// the second starts, since the test sends it no close request.
TEST(TixmainStart, ASecondStartClosesTheFirstWhichSavesAndCarriesOn)
{
    QTemporaryDir busDir, programDir;
    ASSERT_TRUE(busDir.isValid() && programDir.isValid());
    const std::string folder = programDir.path().toStdString();
    std::ofstream(folder + "/logon.dat").close();  // the log, to show where a start stood
    const QString busFolder = busDir.path() + "/bus";
    Bus bus(busFolder.toStdString());
    ASSERT_TRUE(bus.available()) << bus.error();

    QProcess first, second;
    tixStart(first, busFolder, programDir.path());
    ASSERT_TRUE(first.waitForStarted(15000));
    ASSERT_NE(tixWaitForWindow(bus, "VELTRAX/32", 30000), 0u);
    // The file must still be missing while the first instance runs; only then does finding it
    // later show that the first saved on its way out.
    ASSERT_FALSE(std::filesystem::exists(folder + "/system.dat"));

    tixStart(second, busFolder, programDir.path());
    ASSERT_TRUE(second.waitForStarted(15000));
    // Where the two stood, should the first stay: the end of their common log and what they said.
    const auto stand = [&] {
        const std::string log = tixReadFile(folder + "/Tix32.Log");
        // Reads the process state from /proc, so it yields text only on a system that has it and
        // only while the process exists; otherwise that part is empty.
        const auto zustand = [](QProcess& p) {
            return std::to_string(p.processId()) + " " + tixReadFile("/proc/" + std::to_string(p.processId()) + "/stat");
        };
        // Keeps the last 3000 bytes: a log of 5000 is cut from 2000, one of 1200 from 0. The
        // comparison is needed because 1200 - 3000 would wrap round in an unsigned type.
        return log.substr(log.size() > 3000 ? log.size() - 3000 : 0) + "\n---- first " + zustand(first) + ":\n" +
               first.readAll().toStdString() + "\n---- second " + zustand(second) + ":\n" + second.readAll().toStdString();
    };
    // The message is built only if the wait fails, so stand() reads the log and drains both
    // outputs just in that case.
    ASSERT_TRUE(first.waitForFinished(30000)) << "the first instance did not end\n" << stand();
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);  // it closed, it was not killed
    EXPECT_TRUE(std::filesystem::exists(folder + "/system.dat"));

    // The first process has ended by now, so this wait cannot be met by its window; the process id
    // below confirms the owner.
    const auto window = tixWaitForWindow(bus, "VELTRAX/32", 30000);
    ASSERT_NE(window, 0u) << "the second instance did not carry on";
    EXPECT_EQ(bus.processOf(window), static_cast<uint32_t>(second.processId()));
    EXPECT_TRUE(bus.requestClose(window, 15000).ok);
    EXPECT_TRUE(second.waitForFinished(30000));
}

TEST(TixmainStart, ATerminatingSignalEndsThroughTheOrderlyExit)
{
    QTemporaryDir busDir, programDir;
    ASSERT_TRUE(busDir.isValid() && programDir.isValid());
    const std::string folder = programDir.path().toStdString();
    const QString busFolder = busDir.path() + "/bus";
    Bus bus(busFolder.toStdString());
    ASSERT_TRUE(bus.available()) << bus.error();

    for (int sig : {SIGTERM, SIGINT}) {
        // Both passes use one program folder. Without this the file saved in the SIGTERM pass
        // would satisfy the check in the SIGINT pass. Removing a missing file is no error, as in
        // the first pass.
        std::filesystem::remove(folder + "/system.dat");
        QProcess tix;
        tixStart(tix, busFolder, programDir.path());
        ASSERT_TRUE(tix.waitForStarted(15000));
        // The signal goes out only once the window is on the bus, so it meets a program that is up
        // and not one still starting.
        ASSERT_NE(tixWaitForWindow(bus, "VELTRAX/32", 30000), 0u) << sig;
        ASSERT_TRUE(vx::SignalAnKind(tix, sig, "tixmain"));
        ASSERT_TRUE(tix.waitForFinished(30000)) << sig;
        // A process killed by the signal itself would be reported as CrashExit, so NormalExit
        // shows that the program caught it and left on its own.
        EXPECT_EQ(tix.exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_EQ(tix.exitCode(), 0) << sig;
        // The exit saved the settings.
        EXPECT_TRUE(std::filesystem::exists(folder + "/system.dat")) << sig;
        EXPECT_EQ(bus.findExact("VELTRAX/32"), 0u) << sig;
    }
}

}  // namespace

namespace {

// Counts line ends, not lines: "a\r\nb\r\n" gives 2, found at 1 and 4, while "a\r\nb" gives 1. A
// lone "\n" does not count. Stepping by 2 moves past the pair just found.
int tixZeilen(const std::string& text)
{
    int n = 0;
    for (std::size_t i = 0; (i = text.find("\r\n", i)) != std::string::npos; i += 2) ++n;
    return n;
}

// One complete run from start to requested close, with arguments chosen by the caller. It returns
// void because the ASSERT macros need that; a failing one leaves only this function, and the
// calling test goes on to its own checks.
void tixLaufen(const QString& busFolder, const QString& programFolder, const QStringList& args)
{
    Bus bus(busFolder.toStdString());
    ASSERT_TRUE(bus.available()) << bus.error();
    QProcess tix;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VELTRAX_BUS_DIR", busFolder);
    tix.setProcessEnvironment(env);
    tix.setWorkingDirectory(programFolder);
    tix.start(QString::fromStdString(vx::ImBuild(TIXMAIN_PROGRAM)), args);
    ASSERT_TRUE(tix.waitForStarted(15000));
    const auto window = tixWaitForWindow(bus, "VELTRAX/32", 30000);
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(bus.requestClose(window, 15000).ok);
    ASSERT_TRUE(tix.waitForFinished(30000));
    EXPECT_EQ(tix.exitCode(), 0);
}

}  // namespace

// Two runs in the same program folder: without an argument the setup lands in qvbootX1.dat, with
// "2" in qvbootX2.dat. The first file's content is kept in memory for the comparison at the end.
TEST(TixmainStart, TheSetupNumberOnTheCommandLineChoosesTheScreenSetupItSavesOnExit)
{
    QTemporaryDir busDir, programDir;
    ASSERT_TRUE(busDir.isValid() && programDir.isValid());
    const std::string folder = programDir.path().toStdString();
    tixLaufen(busDir.path() + "/bus", programDir.path(), {});
    const std::string erst = tixReadFile(folder + "/qvbootX1.dat");
    // A missing file reads as empty and counts 0, so this also proves that the file was written.
    ASSERT_EQ(tixZeilen(erst), 22153);

    tixLaufen(busDir.path() + "/bus", programDir.path(), {QStringLiteral("2")});
    const std::string zwei = tixReadFile(folder + "/qvbootX2.dat");
    EXPECT_EQ(tixZeilen(zwei), 22153);
    EXPECT_EQ(zwei.substr(zwei.size() - 2), "\r\n");
    EXPECT_EQ(tixZeilen(tixReadFile(folder + "/arr10.dat")), 190);
    // Compared byte for byte: the run with setup 2 must leave the file of setup 1 as it was.
    EXPECT_EQ(tixReadFile(folder + "/qvbootX1.dat"), erst);
}
