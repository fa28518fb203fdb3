/*
 * Checks how programs are found by their windows on the message bus, started from built-in,
 * configured or desktop commands, waited for and ended. The fixture gives the finder a private
 * bus, and one handler serves all windows the tests register, so its counters are totals. Started
 * programs are mostly small shell scripts that write their arguments into a marker file, which a
 * test waits for and reads. The later tests cover the identity of the starting process and the
 * request for a restart.
 */
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "core/program_finder.h"

#include "core/file_helpers.h"
#include "core/program_exit.h"
#include "core/toolbars.h"

#include "core/runtime/events.h"
#include "core/testing/own_desktop.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QUrl>

#include <gtest/gtest.h>

#include <QApplication>

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace wm = platform::winmsg;

// Counts close and activation requests, so a test can tell whether a window was asked to close or
// merely brought forward.
class PfCloseHandler : public wm::Handler {
public:
    int closes = 0;
    int activations = 0;
    bool onClose() override
    {
        ++closes;
        return true;
    }
    void onActivate() override { ++activations; }
};

class ProgramFinderTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        char templ[] = "/tmp/vxpf-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        busFolder_ = templ;
        bus_ = std::make_unique<wm::Bus>(busFolder_);
        ASSERT_TRUE(bus_->available()) << bus_->error();
        tix::ResetProgramFinder();
        // The finder gets a plain pointer and the fixture stays the owner, so the bus has to
        // outlive the finder's use of it.
        tix::SetzeFensterBus(bus_.get());
    }
    void TearDown() override
    {
        // The finder is reset while its bus is still alive; the other way round it would hold a
        // pointer to a destroyed object.
        tix::ResetProgramFinder();
        bus_.reset();
        // Ends what a test left running, such as a 30 second sleep or a client whose test stopped
        // at a failed assertion.
        for (pid_t pid : started_) core::SignalAnId(pid, SIGKILL);
        std::error_code ec;
        std::filesystem::remove_all(busFolder_, ec);
        ProgramFolderTest::TearDown();
    }
    wm::Handle window(const std::string& caption, const std::string& kind = "tixmain")
    {
        return bus_->registerWindow(caption, kind, &handler_);
    }
    // A program that writes its arguments to a file of the program folder.
    void writeScript(const std::string& path, const std::string& marker)
    {
        // echo joins the arguments with single blanks and adds a newline, so the marker does not
        // show where one argument ends, and a start without arguments leaves just a newline. The
        // quotes around the path allow blanks in the folder.
        writeFile(path, "#!/bin/sh\necho \"$@\" > '" + folder() + marker + "'\n");
        // Sets the execute permission, without which the script could not be started.
        std::filesystem::permissions(folder() + path, std::filesystem::perms::owner_all);
    }
    // Looks up to 500 times at intervals of 10 ms, about 5 seconds in all, and once more at the
    // end. It only sleeps and runs no events, so it suits files and other processes, not something
    // that needs this thread's event loop.
    bool waitFor(const std::function<bool()>& condition)
    {
        for (int i = 0; i < 500; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }
    bool exists(const std::string& name) { return std::filesystem::exists(folder() + name); }
    // Every notice goes into the list; a modal one is closed as the user would.
    static void collectNotices(std::vector<std::string>& notices)
    {
        // The hook may run before the notice box is on the screen, so closing is put off to the
        // next event round, which a modal box runs itself. If no modal box is open, nothing is
        // closed.
        tix::SetHinweisHook([&notices](const std::string& t) {
            notices.push_back(t);
            QTimer::singleShot(0, [] {
                if (QWidget* m = QApplication::activeModalWidget()) m->close();
            });
        });
    }

    std::string busFolder_;
    std::unique_ptr<wm::Bus> bus_;
    PfCloseHandler handler_;
    std::vector<pid_t> started_;
};

TEST_F(ProgramFinderTest, FindsWindowsByCaptionOrKindInEachMode)
{
    const wm::Handle hapl = window("  QV-HAPL-32", "qvhapl32");
    const wm::Handle trev = window("TREVALON-32", "trev32");
    struct Case {
        int16_t mode;
        const char* text;
        wm::Handle expected;
    };
    // Mode 0 compares the start of the caption without regard to case and passes over leading
    // blanks, so "qv-hapl" finds "  QV-HAPL-32" but "hapl" does not. Mode 1 does the same with
    // exact case. Mode 2 finds the text anywhere in the caption. Mode 128 looks at the kind
    // instead, so "QVHAPL" fits "qvhapl32" while "QV-HAPL" fits nothing.
    const Case cases[] = {
        {0, "qv-hapl", hapl}, {1, "qv-hapl", 0},     {1, "QV-HAPL", hapl}, {2, "hapl", hapl},
        {2, "valon", trev},   {0, "hapl", 0},        {128, "QVHAPL", hapl}, {128, "QV-HAPL", 0},
        {0, "TREVALON-32-X", 0}, {3, "TREVALON", trev},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tix::FindeFenster(c.mode, c.text), static_cast<int32_t>(c.expected))
            << "mode " << c.mode << " text " << c.text;

    // A search also leaves the text it compared in FensterTitel: the caption with its leading
    // blanks, or the kind in mode 128.
    tix::FindeFenster(2, "hapl");
    EXPECT_EQ(tix::FensterTitel, "  QV-HAPL-32");
    tix::FindeFenster(128, "trev");
    EXPECT_EQ(tix::FensterTitel, "trev32");
    // No match: the text of the last window looked at stays.
    EXPECT_EQ(tix::FindeFenster(0, "nichts"), 0);
    EXPECT_FALSE(tix::FensterTitel.empty());
    // An empty text fits any window, which the closing test below relies on as well.
    EXPECT_NE(tix::FindeFenster(0, ""), 0);
}

TEST_F(ProgramFinderTest, BatchWindowIsClosedOnlyUnderTheAutomation)
{
    window("beendet - QVAUTO");
    // The caption fits here, so the 0 comes from AutoModus not being set.
    EXPECT_EQ(tix::SchliesseProgramm("beendet - QVAUTO"), 0);
    EXPECT_EQ(handler_.closes, 0);

    tix::AutoModus = -1;
    EXPECT_EQ(tix::SchliesseProgramm("andere"), 0);
    // The empty text takes the window that is there. The log names the caption of the window
    // found, not the text asked for.
    EXPECT_EQ(tix::SchliesseProgramm(""), 1);
    EXPECT_EQ(handler_.closes, 1);
    const auto log = logLines();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "10:00:00 Schließe beendet - QVAUTO");
}

TEST_F(ProgramFinderTest, BisProgramStartsTheFirstThatExistsOnly)
{
    writeScript("winbis/wbismain.exe", "wbismain.txt");
    writeScript("winbis/winbis.exe", "winbis.txt");
    EXPECT_EQ(tix::ProgrammBefehl(0), "winbis/wbismain.exe");
    tix::StarteProgramm(0);
    EXPECT_TRUE(waitFor([&] { return exists("wbismain.txt"); }));
    // A wrong second start would leave its marker only after a moment, so its absence means
    // something only after a pause.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(exists("winbis.txt"));

    // A found window is activated, nothing is started.
    std::filesystem::remove(folder() + "wbismain.txt");
    window("WinBis 5.0");
    tix::StarteProgramm(0);
    // The activation reaches the handler through the event loop; without this round the counter
    // would still be 0.
    core::PumpEvents();
    EXPECT_EQ(handler_.activations, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(exists("wbismain.txt"));
}

TEST_F(ProgramFinderTest, MenuCommandsComeFromTheSettingsFile)
{
    writeScript("rechner.sh", "rechner.txt");
    writeFile("programme.ini", "' Befehle der Programme\r\n13=" + folder() + "rechner.sh -x \"a b\"\r\n");
    // The command comes back as written, quotes included. It is split into arguments only at the
    // start, where the quotes keep "a b" together and disappear.
    EXPECT_EQ(tix::ProgrammBefehl(13), folder() + "rechner.sh -x \"a b\"");
    // The file does not name 12, so the built-in command is returned. Number 5 has neither and
    // gives an empty text.
    EXPECT_EQ(tix::ProgrammBefehl(12), "bis_qv.exe ZENT");
    EXPECT_EQ(tix::ProgrammBefehl(5), "");
    tix::StarteProgramm(13);
    EXPECT_TRUE(waitFor([&] { return exists("rechner.txt"); }));
    EXPECT_EQ(readFile("rechner.txt"), "-x a b\n");

    // An entry left empty names no program: the built-in one counts.
    writeFile("programme.ini", "13=\r\n12=  \r\n");
    EXPECT_EQ(tix::ProgrammBefehl(12), "bis_qv.exe ZENT");

    const auto before = logLines().size();
    // Numbers 5 and 6 start nothing and do not leave a line in the log either.
    tix::StarteProgramm(5);
    tix::StarteProgramm(6);
    EXPECT_EQ(logLines().size(), before);
}

// programme.ini on each kind of damage: a line with control characters is named once and passed
// over, the lines after it still give their commands; every line at its longest is read whole,
// a file grown past its lines is not read.
TEST_F(ProgramFinderTest, TheSettingsFileNamesItsDamageAndIsBoundByItsLines)
{
    std::vector<std::string> notices;
    collectNotices(notices);
    std::string lang;
    // The keys repeat from 0 to 19 over 128 lines. With 32760 characters of value each, the file
    // has 4,193,852 bytes and still has to be read without a notice.
    for (int i = 0; i < 128; ++i) lang += std::to_string(i % 20) + "=" + std::string(32760, 'x') + "\r\n";
    const std::string gut = "' Befehle der Programme\r\n13=rechner -x\r\nHerunterfahren=systemctl poweroff\r\n";
    // Each case has a name, the file's content and a part of the notice expected for it, or
    // nullptr where none may come. The last file is 40,005 bytes longer than the longest one
    // accepted and is refused for its size.
    vxtest::PruefeLeseschaeden(folder() + "programme.ini", {
        {"a comment and two commands", gut, nullptr},
        {"every line at its longest", lang, nullptr},
        {"a control character", vxtest::MitZeile(gut, 1, "' Befehle\x01"), "Zeile 1: der Text enthält Steuerzeichen"},
        {"grown past its lines", lang + "13=" + std::string(40000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] { tix::ProgrammBefehl(13); }, notices);

    // The damaged line and a good one have the same key. The first is passed over, so the second
    // gives the command for 12.
    writeFile("programme.ini", vxtest::MitZeile(gut, 1, "12=bis\x02") + "12=zweiter\r\n");
    EXPECT_EQ(tix::ProgrammBefehl(13), "rechner -x");
    EXPECT_EQ(tix::ProgrammBefehl(12), "zweiter");
    // Names are found without regard to case: the file has "Herunterfahren".
    EXPECT_EQ(tix::KonfigurierterBefehl("herunterfahren", ""), "systemctl poweroff");
}

// An entry whose program has no window and no command tells the user where to set one; one
// whose command names a missing file gets the start's own notice.
TEST_F(ProgramFinderTest, MenuEntryWithoutProgramGivesANotice)
{
    std::vector<std::string> notices;
    collectNotices(notices);
    struct Fall {
        int16_t nummer;
        std::string teil;
    };
    // Numbers 1 and 3 have no command at all, while 12 has a built-in one whose program is not in
    // the test's folder, so the two kinds of notice differ.
    const Fall faelle[] = {
        {1, "\"DDE-Server\" ist kein Programm eingerichtet"},
        {3, "\"Programm-Manager\" ist kein Programm eingerichtet"},
        {12, "bis_qv.exe gibt es nicht"},
    };
    for (const auto& f : faelle) {
        notices.clear();
        tix::StarteProgramm(f.nummer);
        ASSERT_EQ(notices.size(), 1u) << f.nummer;
        EXPECT_NE(notices[0].find(f.teil), std::string::npos) << notices[0];
    }
    // A window that is there is brought forward without a notice.
    window("DDE-Server");
    notices.clear();
    tix::StarteProgramm(1);
    EXPECT_TRUE(notices.empty());
    // The hook refers to the local list and has to be taken out before the list goes.
    tix::SetHinweisHook({});
}

// The file manager, the text editor and the calculator are the desktop's own unless
// programme.ini names others: the file manager shows the program folder, the editor starts
// without a file. Where the desktop has none, the notice names what to install.
TEST_F(ProgramFinderTest, FileManagerEditorAndCalculatorAreTheDesktopsOwn)
{
    // A desktop of the test's own keeps the result independent of the programs installed on the
    // machine.
    vxtest::EigenerDesktop desktop(folder() + "desktop/");
    std::vector<std::string> notices;
    collectNotices(notices);
    struct Fall {
        int16_t nummer;
        std::string was, paket, marke;
    };
    // Numbers 4 and 9 both mean the file manager and therefore share a marker file.
    const Fall faelle[] = {
        {4, "Dateimanager", "pcmanfm", "dateimanager.txt"},
        {8, "Texteditor", "mousepad", "editor.txt"},
        {9, "Dateimanager", "pcmanfm", "dateimanager.txt"},
        {13, "Taschenrechner", "galculator", "rechner.txt"},
    };
    for (const auto& f : faelle) {
        notices.clear();
        tix::StarteProgramm(f.nummer);
        ASSERT_EQ(notices.size(), 1u) << f.nummer;
        EXPECT_NE(notices[0].find("kein " + f.was + " eingerichtet"), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("apt-get install " + f.paket), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find(std::to_string(f.nummer) + "=Programm mit Pfad"), std::string::npos) << notices[0];
    }

    // Programs whose folder has a blank, named by the desktop: each writes its arguments.
    for (const char* p : {"dateimanager", "editor", "rechner"}) writeScript(std::string("pro gramme/") + p, std::string(p) + ".txt");
    // %U is replaced by the folder's URL. The editor's %F gets no file and vanishes, so the editor
    // starts without arguments and its marker holds just a newline.
    desktop.anwendung("geteilt", "ordner.desktop", "\"" + folder() + "pro gramme/dateimanager\" --neu %U");
    desktop.anwendung("geteilt", "text.desktop", "\"" + folder() + "pro gramme/editor\" %F");
    desktop.anwendung("geteilt", "rechner.desktop", "\"" + folder() + "pro gramme/rechner\"", false,
                      "Categories=Utility;Calculator;\n");
    // File manager and editor are found through the type they open. The calculator opens none and
    // is found by its category.
    desktop.datei("geteilt/applications/mimeinfo.cache",
                  "[MIME Cache]\ninode/directory=ordner.desktop;\ntext/plain=text.desktop;\n");
    std::string ordner = folder();
    // folder() ends with a slash, but the URL is expected without one.
    ordner.pop_back();
    const std::string ordnerUrl = QUrl::fromLocalFile(QString::fromStdString(ordner)).toString().toStdString();
    const std::pair<int16_t, std::string> gestartet[] = {
        {4, "--neu " + ordnerUrl + "\n"}, {9, "--neu " + ordnerUrl + "\n"}, {8, "\n"}, {13, "\n"}};
    notices.clear();
    for (const auto& [nummer, argumente] : gestartet) {
        const Fall& f = *std::find_if(std::begin(faelle), std::end(faelle), [&](const Fall& x) { return x.nummer == nummer; });
        // Since 4 and 9 write the same marker, output left from the first would let the second
        // pass without a start.
        std::filesystem::remove(folder() + f.marke);
        tix::StarteProgramm(nummer);
        // Waits for content and not for the file, because the shell creates the marker empty
        // before echo fills it.
        ASSERT_TRUE(waitFor([&] { return !readFile(f.marke).empty(); })) << nummer;
        EXPECT_EQ(readFile(f.marke), argumente) << nummer;
    }
    EXPECT_TRUE(notices.empty()) << notices.front();
    // What programme.ini names comes first.
    writeScript("eigener-rechner", "eigen.txt");
    writeFile("programme.ini", "13=" + folder() + "eigener-rechner -x\r\n");
    tix::StarteProgramm(13);
    EXPECT_TRUE(waitFor([&] { return readFile("eigen.txt") == "-x\n"; }));
    tix::SetHinweisHook({});
}

TEST_F(ProgramFinderTest, StartAndWaitRunsProgramWithArgumentsUntilItsWindowHasGone)
{
    writeScript("tolvik32.exe", "tolvik.txt");
    const wm::Handle designer = window("Toolbar-Designer");
    bool closedByPump = false;
    // The window goes only after the program has left its marker, and just once. The wait
    // therefore has to start the program first and then keep pumping until the window is gone.
    core::SetEventPump([&] {
        if (!closedByPump && exists("tolvik.txt")) {
            bus_->unregisterWindow(designer);
            closedByPump = true;
        }
    });
    const int32_t task = tix::starte_und_warte("tolvik32.exe", "R1", 1, "Toolbar-Designer");
    // The pump refers to local variables, so it is removed before they go out of scope.
    core::SetEventPump({});
    EXPECT_NE(task, 0);
    EXPECT_TRUE(closedByPump);
    EXPECT_EQ(readFile("tolvik.txt"), "R1\n");
    EXPECT_EQ(tix::WarteAufProgramm, 0);
}

TEST_F(ProgramFinderTest, ToolbarDesignerAlreadyOpenIsBroughtForwardThenToolbarsReload)
{
    const wm::Handle designer = window("Toolbar-Designer");
    writeFile("RTOOL.txt", "1\r\nNeu\r\n");
    int passes = 0;
    core::SetEventPump([&] {
        // The pump runs Qt's events itself so that bus messages are still delivered during the
        // wait.
        QCoreApplication::processEvents();
        // The window stays through two passes and goes in the third, so a wait that gave up early
        // would be noticed by the count below.
        if (++passes == 3) bus_->unregisterWindow(designer);
    });
    tix::Toolbardesigner();
    core::SetEventPump({});
    core::PumpEvents();
    EXPECT_GE(passes, 3);
    EXPECT_EQ(handler_.activations, 1);
    EXPECT_EQ(tix::ToolbarTexte[1], "Neu");
    EXPECT_EQ(tix::WarteAufProgramm, 0);
    // The toolbar texts are global and would otherwise carry "Neu" into later tests.
    tix::ResetToolbars();
}

TEST_F(ProgramFinderTest, KillProzessEndsOnlyAProgramWithAWindowOnTheBus)
{
    // A process without a bus window is no program of the suite: it is left alone.
    qint64 pid = 0;
    ASSERT_TRUE(QProcess::startDetached("/bin/sleep", {"30"}, QString(), &pid));
    started_.push_back(static_cast<pid_t>(pid));
    EXPECT_EQ(tix::kill_prozess(static_cast<int32_t>(pid)), 0);
    EXPECT_TRUE(core::ProzessLebt(pid));
    // The test process has the bus open but no window registered on it in this test, so it is
    // refused like the sleeper.
    EXPECT_EQ(tix::kill_prozess(static_cast<int32_t>(::getpid())), 0);

    // A suite program on the test's bus: the history client, which waits for its server (none
    // listens on the port of its settings) with its window open.
    const uint16_t frei = [] {
        // Port 0 lets the system choose a free port. The server is destroyed on return, so nothing
        // listens there afterwards.
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();
    }();
    writeFile("qvlorhis.ini", "127.0.0.1\r\n" + std::to_string(frei) + "\r\n" + std::to_string(frei) + "\r\n");
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the client to the test's bus; on any other one its window would not be found here.
    env.insert("VELTRAX_BUS_DIR", QString::fromStdString(busFolder_));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(QString::fromStdString(folder()));
    client.start(QString::fromStdString(vx::ImBuild(QVLORHIS_PROGRAM)), {"VELTRAX1", "qvlorhis.mkt", "qvlorhis.rep"});
    ASSERT_TRUE(client.waitForStarted(5000));
    started_.push_back(static_cast<pid_t>(client.processId()));
    // The process alone is not enough: kill_prozess acts only once the window is on the bus.
    ASSERT_TRUE(waitFor([&] { return bus_->findExact("KZRW Datenabruf") != 0; }));
    EXPECT_EQ(tix::kill_prozess(static_cast<int32_t>(client.processId())), 101);
    EXPECT_TRUE(client.waitForFinished(5000));
    // A process ended by a signal would report CrashExit, so this shows that the client closed
    // down by itself.
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0);
}

// The starter is one process: its id and its start time, which stays the same while it runs
// (its memory grows meanwhile) and differs for a later process given the same id.
TEST(StarterProzess, NamesOneProcessWhileItRuns)
{
    const auto selbst = static_cast<int32_t>(::getpid());
    const tix::StarterProzess ich{selbst, tix::ProzessStartzeit(selbst)};
    EXPECT_GT(ich.startzeit, 0);
    std::vector<std::vector<char>> ballast;
    // Eight blocks of 8 MiB, filled so that the memory is really used, make the process grow by 64
    // MiB. The start time must not change with it.
    for (int i = 0; i < 8; ++i) ballast.emplace_back(std::size_t(8) << 20, char(i));
    EXPECT_TRUE(ich.laeuft());
    // The id is right and only the start time is off by one, which is enough to count as another
    // process.
    EXPECT_FALSE((tix::StarterProzess{selbst, ich.startzeit + 1}.laeuft()));

    qint64 pid = 0;
    ASSERT_TRUE(QProcess::startDetached("/bin/sleep", {"30"}, QString(), &pid));
    const tix::StarterProzess kind{static_cast<int32_t>(pid), tix::ProzessStartzeit(static_cast<int32_t>(pid))};
    EXPECT_TRUE(kind.laeuft());
    core::SignalAnId(pid, SIGKILL);
    EXPECT_TRUE(tix::ProzessEndeAbwarten(kind.pid, 5000));
    EXPECT_FALSE(kind.laeuft());
}

TEST(StarterProzess, IsReadOnceFromTheEnvironment)
{
    // Valid is an id and a start time joined by one colon, both numeric. Id 1 and start time 0 are
    // refused, and so is a third part, as in "1:2:3".
    struct Fall {
        const char* text;  // nullptr: not set
        bool gilt;
    } faelle[] = {{nullptr, false}, {"", false},      {"4711", false},  {"x:5", false},  {"4711:x", false},
                  {"1:5", false},   {"4711:0", false}, {"1:2:3", false}, {"4711:99", true}};
    for (const Fall& f : faelle) {
        if (f.text) qputenv(tix::kStarterVariable, f.text);
        else qunsetenv(tix::kStarterVariable);
        const auto s = tix::StarterAusUmgebung();
        EXPECT_EQ(s.has_value(), f.gilt) << (f.text ? f.text : "(nicht gesetzt)");
        if (s) {
            EXPECT_EQ(std::make_pair(s->pid, s->startzeit), std::make_pair(4711, int64_t(99)));
        }
        // The variable is gone after the read in every case, refused values included, so programs
        // started later do not inherit it.
        EXPECT_FALSE(qEnvironmentVariableIsSet(tix::kStarterVariable));
    }
}

TEST_F(ProgramFinderTest, RestartIsKeptForTheEndOfTheProcess)
{
    // Its destructor also runs when an assertion ends the test early, so no restart stays noted
    // for the end of the test process.
    struct Guard {
        ~Guard()
        {
            tix::NeustartVerwerfen();
            tix::ResetProgramExit();
        }
    } guard;
    tix::Neustart();
    EXPECT_TRUE(tix::NeustartVorgemerkt());
    tix::NeustartVerwerfen();
    EXPECT_FALSE(tix::NeustartVorgemerkt());
}

}  // namespace
