// trev32 started as its own process in an empty folder on a private bus, driven over DDE as the
// main program drives it.
#include "core/testing/build_path.h"
#include "apps/tester/frame/indicator_binding.h"
#include "core/program_finder.h"
#include "platform/dde/dde.h"
#include "platform/winmsg/bus.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProcessEnvironment>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {

// Gives each test its own folder with a message bus in "bus" and the program's working folder in
// "arbeit", so a run neither meets a tester already running on the desktop nor touches its files.
class ProgrammTest : public ::testing::Test {
protected:
    std::string ordner;
    QProcess erster, zweiter;
    std::unique_ptr<platform::winmsg::Bus> bus;

    void SetUp() override
    {
        // mkdtemp writes the final name over the six X, so the template has to be a writable
        // array.
        char vorlage[] = "/tmp/vxtrev-XXXXXX";
        ASSERT_NE(::mkdtemp(vorlage), nullptr);
        ordner = vorlage;
        bus = std::make_unique<platform::winmsg::Bus>(ordner + "/bus");
        // Window lookups in the test process now go to the private bus, the same one the started
        // programs get through VELTRAX_BUS_DIR.
        tix::SetzeFensterBus(bus.get());
        std::filesystem::create_directories(ordner + "/arbeit");
    }
    void TearDown() override
    {
        // The programs are ended first, because they work in the folder removed below and use the
        // bus in it.
        for (QProcess* p : {&erster, &zweiter}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(3000);
            }
        }
        // The global pointer is cleared before the bus is destroyed, so that no lookup can reach a
        // dead object.
        tix::SetzeFensterBus(nullptr);
        bus.reset();
        // With an error code a failed removal does not throw out of the clean-up.
        std::error_code ec;
        std::filesystem::remove_all(ordner, ec);
    }
    // Runs the Qt event loop between checks, so that signals and messages still arrive while the
    // test waits. The condition is called many times, possibly with side effects such as a DDE
    // request, and once more after the deadline.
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
    void starte(QProcess& p, const QStringList& args = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("VELTRAX_BUS_DIR", QString::fromStdString(ordner + "/bus"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(QString::fromStdString(ordner + "/arbeit"));
        // A failed assertion in this helper ends only the helper, not the test that called it.
        p.start(QString::fromStdString(vx::ImBuild(TREV32_PROGRAMM)), args);
        ASSERT_TRUE(p.waitForStarted(5000));
    }
    void schreibe(const std::string& name, const std::string& text) const
    {
        std::ofstream(ordner + "/arbeit/" + name, std::ios::binary) << text;
    }
    // A file that cannot be opened gives an empty text, the same as an empty file.
    std::string lies(const std::string& name) const
    {
        std::ifstream in(ordner + "/arbeit/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool gibt(const std::string& name) const { return std::filesystem::exists(ordner + "/arbeit/" + name); }
};

TEST_F(ProgrammTest, ReadyMacroAndQuitOverDdeAndOneInstanceOnly)
{
    // A bar file for the macro to split, and a settings file QUIT must leave as it is.
    std::string bar(60, ' ');
    // Each bar has 60 bytes, a time of 12 digits and 48 zero bytes, after a head of 60 blanks: 240
    // bytes in all.
    for (int i = 0; i < 3; ++i) bar += "02010509000" + std::to_string(i) + std::string(48, '\0');
    schreibe("A.X5", bar);
    schreibe("trevalon.ini", "\"C\"\r\n\"34\"\r\n");
    schreibe("TEST.MAK", "SPLITFILE(A.X5,B.X5,C.X5,#1,0)\r\nMINDESTTRADES(2)\r\n");
    starte(erster);

    platform::dde::Link link(*bus);
    // The program needs time to come up on the bus, so the connection is tried until it succeeds.
    ASSERT_TRUE(warteBis([&] { return link.connect("TREV32", "MAIN", 500) == platform::dde::Status::Ok; }, 15000));
    std::string status;
    ASSERT_TRUE(warteBis([&] { return link.request("STATUSLABEL", status, 1000) == platform::dde::Status::Ok && status == "READY"; },
                         15000))
        << status;
    // The main program finds the tester's window by its caption.
    EXPECT_NE(tix::FindeFenster(0, "TREVALON-32"), 0);
    EXPECT_EQ(std::filesystem::exists(ordner + "/arbeit/TREVALON/SYS1"), true);
    EXPECT_EQ(std::filesystem::exists(ordner + "/arbeit/TREVALON/SYS120"), true);

    // Collects each status in the order it arrives. The list begins with the READY that already
    // holds when the advise starts.
    std::vector<std::string> staende;
    ASSERT_EQ(link.startAdvise("STATUSLABEL", platform::dde::LinkMode::Automatic,
                               [&](const std::string&, const std::string& v) { staende.push_back(v); }, 2000),
              platform::dde::Status::Ok);
    ASSERT_EQ(link.poke("DDELABEL", "TEST", 2000), platform::dde::Status::Ok);
    // READY is already the last value before the macro starts, so the wait also asks for three
    // values and for the macro's output file.
    ASSERT_TRUE(warteBis([&] { return gibt("C.X5") && !staende.empty() && staende.back() == "READY" && staende.size() >= 3; }, 10000));
    EXPECT_EQ(staende, (std::vector<std::string>{"READY", "MAKRO", "READY"}));
    EXPECT_TRUE(gibt("B.X5"));
    // The command is cleared once it ran.
    std::string dde = "?";
    EXPECT_TRUE(warteBis([&] { return link.request("DDELABEL", dde, 1000) == platform::dde::Status::Ok && dde.empty(); }, 5000));

    // A second tester ends with its notice before it makes or reads anything.
    starte(zweiter);
    // Reading empties the process's buffer, so the pieces are joined until the whole notice is
    // there.
    QByteArray fehler;
    ASSERT_TRUE(warteBis([&] {
        fehler += zweiter.readAllStandardError();
        return fehler.contains("Trevalon kann nur einmal laufen !");
    }, 10000));
    // "loading" is the caption a tester starts with, and the first one has long replaced its own.
    EXPECT_EQ(tix::FindeFenster(0, "loading"), 0);  // it made no window

    ASSERT_EQ(link.poke("DDELABEL", "QUIT", 2000), platform::dde::Status::Ok);
    ASSERT_TRUE(erster.waitForFinished(10000));
    EXPECT_EQ(erster.exitCode(), 0);
    // The macro has run MINDESTTRADES(2) by now, and still QUIT must leave the file byte for byte
    // as it was.
    EXPECT_EQ(lies("trevalon.ini"), "\"C\"\r\n\"34\"\r\n");
    EXPECT_FALSE(gibt("printer.ini"));
}

TEST(TesterIndikatoren, TheTesterBindsTheLibraryUnderItsOwnName)
{
    trev::Qvx4.SetzeSuchordner(vx::ImBuild(QVX_LIB_ORDNER));
    // The library counts from 1: element 0 is a filler, and a count of 3 has to reach element 3.
    float quelle[4] = {0, 1.5f, 2.5f, 3.5f}, ziel[4] = {};
    trev::Qvx4.kcopy2(quelle, ziel, 3);
    EXPECT_EQ(ziel[3], 3.5f);
    EXPECT_NE(trev::Qvx4.GeladenerPfad().find("libqvx4_32.so"), std::string::npos);
}

}  // namespace
