// The feed start: the b.i.s server and Tenfore client steps, and finding, reloading or starting
// the feed adapter on the bus with its feed word and the start sequence.
#include "core/testing/build_path.h"
#include "core/testing/child_signal.h"
#include "realtime/tests/feed_bus_fixture.h"

#include "core/boxes.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/settings_globals.h"
#include "core/started_adapter.h"
#include "data/securities/wp_satz.h"
#include "platform/vendor/vendor_lookup.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

using feedtest::Aufzeichner;
namespace hm = formats::HaplMeldung;
namespace wm = platform::winmsg;

// Runs the start steps of the feed against recorder windows and small programs in the test's
// folder, and judges them by the messages a window gets, the log, the notices and the time passed
// on the clock. The hook is set in SetUp because an acknowledgement posted to the main window
// becomes GL_QVHAPLQUIT, which starte_hapl waits for, only through it. The base class's pump moves
// the clock 10 ms a pass, so waits run out quickly, whereas started programs run in real time and
// have to be waited for with real sleeps.
class FeedStartTest : public feedtest::FeedBusTest {
protected:
    std::vector<std::string> hinweise;
    void SetUp() override
    {
        FeedBusTest::SetUp();
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            // The notice is modal: close it as the user would.
            QTimer::singleShot(0, [] {
                // The shot fires when events are next processed, which is in the notice's own
                // loop, once it is the active modal widget. If no notice is open, nothing happens.
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
            });
        });
        tix::hook_setzen();
    }
    void TearDown() override
    {
        // The hook holds a pointer to this test object, so it must be gone before the object is.
        tix::SetHinweisHook({});
        // The vendor services are set for the whole program; services left in place would answer
        // in later tests.
        platform::vendor::SetzeVendorDienste(nullptr);
        FeedBusTest::TearDown();
    }
    // A stand-in program that notes its folder and arguments and ends.
    void Skript(const std::string& name, const std::string& notiz)
    {
        // The note is appended, so a program started twice leaves two lines instead of hiding the
        // second start.
        writeFile(name, "#!/bin/sh\necho \"$PWD $*\" >> \"" + folder() + notiz + "\"\n");
        // Without the execute right the file could not be started as a program.
        std::filesystem::permissions(folder() + name, std::filesystem::perms::owner_all);
    }
    std::string WarteAufDatei(const std::string& name)
    {
        // The program runs outside the frozen clock, so this sleeps for real, 500 times 10 ms or
        // about five seconds at most. If nothing was written, the empty text comes back and the
        // caller's comparison fails.
        for (int i = 0; i < 500 && readFile(name).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return readFile(name);
    }
};

TEST_F(FeedStartTest, RunningAdapterThatAcknowledgesTheReloadIsStartedAndAsked)
{
    Aufzeichner adapter;
    const auto a = Fenster(hm::kAdapterCaption, &adapter, "qvhapl32");
    adapter.reaktion = [&](const feedtest::wm::Message& m) {
        // The acknowledgement is posted, so it arrives during the wait that follows the reload,
        // and it goes to the main window, where the hook picks it up.
        if (m.msg == hm::WM_QVRELOAD) bus->post(hauptHandle, a, hm::WM_QVHAPL_QUITTUNG, 0, 0);
    };
    tix::starte_hapl();
    // The reload goes first; only after its acknowledgement come the start, the request and 1291,
    // the depth wish logged as "Ohne MT".
    EXPECT_EQ(adapter.nummern(), (std::vector<uint32_t>{1289, 1281, 1283, 1291}));
    for (const auto& m : adapter.nachrichten) {
        EXPECT_EQ(m.from, hauptHandle);
        EXPECT_EQ(m.wParam, 0);
        EXPECT_EQ(m.lParam, 0);
    }
    EXPECT_EQ(tix::HaplFenster, a);
    EXPECT_EQ(tix::GL_QVHAPLQUIT, 1);
    EXPECT_TRUE(HatZeile("WM_QVRELOAD"));
    EXPECT_TRUE(HatZeile("Ohne MT"));
    EXPECT_TRUE(hinweise.empty());  // nothing was started
}

TEST_F(FeedStartTest, SilentAdapterIsShutDownAndItsWindowKeptWhileItStays)
{
    Aufzeichner adapter;
    const auto a = Fenster("qv-hapl-32", &adapter);  // the search ignores case
    tix::starte_hapl();
    // This window answers nothing, so the wait for the reload runs out and the shut-down follows.
    // As the window is still there after that, it stays the known adapter and no program is
    // started beside it.
    EXPECT_EQ(adapter.nummern(), (std::vector<uint32_t>{1289, 1282}));
    EXPECT_TRUE(HatZeile("Kein HAPLQUIT"));
    EXPECT_EQ(tix::HaplFenster, a);
    EXPECT_TRUE(hinweise.empty());
}

TEST_F(FeedStartTest, SilentAdapterThatGoesIsReplacedAndAMissingProgramIsReportedOnce)
{
    Aufzeichner adapter;
    const auto a = Fenster(hm::kAdapterCaption, &adapter);
    adapter.reaktion = [&](const feedtest::wm::Message& m) {
        // Unregistering is put off to the next pass of events, so the window does not vanish while
        // its own handler is still working on the message.
        if (m.msg == hm::WM_QVSHUTDOWN) QTimer::singleShot(0, [&, a] { bus->unregisterWindow(a); });
    };
    tix::starte_hapl();
    EXPECT_EQ(adapter.nummern(), (std::vector<uint32_t>{1289, 1282}));
    EXPECT_EQ(tix::HaplFenster, 0u);
    // The test's folder holds no qvhapl32, so the replacement cannot be started. The second call
    // below runs into the same gap but does not repeat the notice.
    ASSERT_EQ(hinweise, (std::vector<std::string>{"Das Programm QVHAPL32.EXE fehlt - bitte kontrollieren Sie das nach !"}));
    tix::starte_hapl();
    EXPECT_EQ(hinweise.size(), 1u);
}

TEST_F(FeedStartTest, StartWithoutAcknowledgementIsReportedAndSendsNothing)
{
    // This program ends without opening a window on the bus, so no acknowledgement can come.
    Skript("qvhapl32", "gestartet.txt");
    tix::Datenquelle = 0;
    tix::DemoAbruf = 1;
    tix::WPAnzahl[0] = 3;
    // Clock values count in days; a difference times 86400 gives seconds.
    const double vorher = core::clock::Now();
    tix::starte_hapl();
    // The line shows both the working folder and the feed word: WPAnzahl[0] is 3, hence "DEMO 3".
    // folder() ends in a slash and the shell's PWD does not, so the last character is cut off.
    EXPECT_EQ(WarteAufDatei("gestartet.txt"), folder().substr(0, folder().size() - 1) + " DEMO 3\n");
    EXPECT_TRUE(HatZeile("Starte QV-HAPL-32"));
    EXPECT_TRUE(HatZeile("Kein HAPLQUIT"));
    EXPECT_FALSE(HatZeile("GL_QVHAPLQUIT OK"));
    EXPECT_TRUE(HatZeile("GL_QVHAPL32 0"));
    EXPECT_FALSE(HatZeile("WM_QVSTART"));
    EXPECT_FALSE(HatZeile("Ohne MT"));
    EXPECT_EQ(tix::HaplFenster, 0u);
    // It waited its ten seconds for the acknowledgement.
    EXPECT_GT((core::clock::Now() - vorher) * 86400.0, 10.0);
    EXPECT_TRUE(hinweise.empty());
}

// The watchdog calls the start again and again while an adapter that was started never comes
// up on the bus: each call must replace the silent one, not add another beside it, and a call
// made from inside the start's own wait must not start a second one.
TEST_F(FeedStartTest, SilentStartedAdapterIsReplacedNotMultiplied)
{
    std::filesystem::create_symlink(vx::ImBuild(STUMMER_ADAPTER), folder() + "qvhapl32");
    tix::Datenquelle = 0;
    tix::DemoAbruf = 1;
    tix::WPAnzahl[0] = 3;
    std::vector<int32_t> gestartet;
    // A failing ASSERT leaves the test at once, so the clearing up sits in a destructor. It refers
    // to the list itself and thereby covers ids added later, and it signals only processes that
    // still run.
    struct Aufraeumen {
        std::vector<int32_t>& pids;
        ~Aufraeumen()
        {
            for (const int32_t pid : pids)
                if (tix::ProzessLaeuft(pid)) core::SignalAnId(pid, SIGKILL);
            tix::ResetGestartetenAdapter();
        }
    } aufraeumen{gestartet};

    for (int runde = 0; runde < 3; ++runde) {
        tix::starte_hapl();
        const int32_t pid = tix::GestarteterAdapter();
        // The id is what the rest of the test relies on; 0 means that no started adapter is on
        // record.
        ASSERT_NE(pid, 0) << runde;
        gestartet.push_back(pid);
        EXPECT_EQ(tix::HaplFenster, 0u);
    }
    // Different ids show that each round started a new process instead of keeping the silent one.
    EXPECT_NE(gestartet[0], gestartet[1]);
    EXPECT_NE(gestartet[1], gestartet[2]);
    // Only the last one still runs.
    EXPECT_FALSE(tix::ProzessLaeuft(gestartet[0]));
    EXPECT_FALSE(tix::ProzessLaeuft(gestartet[1]));
    EXPECT_TRUE(tix::ProzessLaeuft(gestartet[2]));

    // A timer that fires while the start waits for the acknowledgement calls it again.
    int innen = 0;
    // This pump moves the clock a full second a pass, so the ten-second wait takes about ten
    // passes. The counter is raised before the inner call, so passes made from within that call do
    // not call the start again.
    core::SetEventPump([&] {
        if (innen++ == 0) tix::starte_hapl();
        core::clock::Advance(1000);
    });
    tix::starte_hapl();
    const int32_t letzter = tix::GestarteterAdapter();
    ASSERT_NE(letzter, 0);
    // Entered at once, so that the clearing up also ends this one if a later check fails.
    gestartet.push_back(letzter);
    EXPECT_GT(innen, 0);
    EXPECT_FALSE(tix::ProzessLaeuft(gestartet[2]));
    const auto l = LogTexte();
    // Three rounds and the outer call make four starts; a start from inside the wait would have
    // made a fifth.
    EXPECT_EQ(std::count(l.begin(), l.end(), "Starte QV-HAPL-32"), 4);

    // The orderly end leaves none.
    EXPECT_TRUE(tix::GestartetenAdapterBeenden(*bus, 0));
    EXPECT_FALSE(tix::ProzessLaeuft(letzter));
}

// A bus whose folder is refused: no adapter is started (it could never be reached, and the
// watchdog would wait for it again and again), and the user is told once why, where and what
// to do.
TEST_F(FeedStartTest, ARefusedBusStartsNoAdapterAndSaysWhyOnce)
{
    // The program is there and could run, so a start would leave gestartet.txt behind as a trace.
    Skript("qvhapl32", "gestartet.txt");
    tix::Datenquelle = 0;
    tix::DemoAbruf = 1;
    tix::WPAnzahl[0] = 3;
    const std::string offen = folder() + "offen";
    std::filesystem::create_directory(offen);
    // Rights for group and others are what makes the bus refuse this folder.
    std::filesystem::permissions(offen, std::filesystem::perms::all);
    wm::Bus abgelehnt(offen);
    ASSERT_FALSE(abgelehnt.available());
    tix::SetzeFensterBus(&abgelehnt);
    const double vorher = core::clock::Now();
    tix::starte_hapl();
    // The second call meets the same refusal and must not add a second notice.
    tix::starte_hapl();
    // The refused bus is a local object, so the fixture's own bus goes back in before it ends and
    // before TearDown needs it.
    tix::SetzeFensterBus(bus.get());
    EXPECT_FALSE(HatZeile("Starte QV-HAPL-32"));
    EXPECT_LT((core::clock::Now() - vorher) * 86400.0, 1.0);  // no wait for an acknowledgement
    // A program started against the rule would need real time to write its note; without this
    // pause the next check could pass too early.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(folder() + "gestartet.txt"));
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "VELTRAX kann nicht mit seinen anderen Programmen sprechen (Kursversorgung, Orderbrücke, "
                           "Tester): Der Ordner " + offen + " ist für andere Benutzer offen. Bitte schützen Sie ihn mit "
                           "\"chmod 700 " + offen + "\" oder geben Sie mit der Umgebungsvariablen VELTRAX_BUS_DIR "
                           "einen eigenen Ordner an, und starten Sie VELTRAX neu.");
    // The log carries the bus's own reason, while the user's notice words the same reason in
    // German.
    EXPECT_TRUE(HatZeile("Bus nicht verfügbar: " + offen + " is open to group or others"));
}

TEST_F(FeedStartTest, TheBusNoticeNamesTheFolderAndWhatIsWrongWithIt)
{
    // A bus that is available gives an empty text, which stands for nothing to report.
    EXPECT_EQ(tix::BusHinweis(*bus), "");
    const std::string datei = folder() + "eine-datei";
    writeFile("eine-datei", "x");
    struct Fall {
        std::string ordner;
        std::string warum;
    };
    // The same plain file serves two cases: used as the folder it is no folder, and used as the
    // parent it makes creating "/bus" below it impossible.
    std::vector<Fall> faelle = {
        {datei, ": " + datei + " ist kein Ordner. Bitte entfernen Sie es oder"},
        {datei + "/bus",
         ": Der Ordner " + datei + "/bus kann nicht angelegt werden. Bitte legen Sie ihn an (nur für Sie: chmod 700) oder"},
    };
    // Giving a folder to another user takes root rights, so this case is added only when the tests
    // run as root.
    if (::geteuid() == 0) {
        const std::string fremd = folder() + "fremd";
        std::filesystem::create_directory(fremd);
        ASSERT_EQ(::chown(fremd.c_str(), 65534, 65534), 0);
        faelle.push_back({fremd, ": Der Ordner " + fremd +
                                     " gehört einem anderen Benutzer. Bitte lassen Sie ihn von seinem Besitzer oder von "
                                     "root löschen oder"});
    }
    // The opening and the closing advice are the same for each case; only the middle part, the
    // reason with its folder, changes.
    for (const Fall& f : faelle) {
        const wm::Bus b(f.ordner);
        const std::string text = tix::BusHinweis(b);
        EXPECT_EQ(text.rfind("VELTRAX kann nicht mit seinen anderen Programmen sprechen", 0), 0u) << text;
        EXPECT_NE(text.find(f.warum), std::string::npos) << text;
        EXPECT_NE(text.find("VELTRAX_BUS_DIR einen eigenen Ordner an, und starten Sie VELTRAX neu."), std::string::npos)
            << text;
    }
}

TEST_F(FeedStartTest, FeedWordsByFeedKind)
{
    // The count appears only behind the word DEMO, so 12 must turn up in those commands and in no
    // other.
    tix::WPAnzahl[0] = 12;
    struct Fall {
        int16_t quelle, demo;
        std::string befehl;
    };
    // For kinds 0 and 2 the demo switch replaces the feed word with DEMO and the count; for 1, 3
    // and 5 it changes nothing. Kind 3 starts the program without a word, and 6 and -1, outside
    // the known kinds, give an empty command.
    const Fall faelle[] = {
        {0, 0, "/p/qvhapl32 BIS2"},    {0, 1, "/p/qvhapl32 DEMO 12"}, {1, 0, "/p/qvhapl32 TENFORE"},
        {1, 1, "/p/qvhapl32 TENFORE"}, {2, 0, "/p/qvhapl32 SATQUOTE"}, {2, 1, "/p/qvhapl32 DEMO 12"},
        {3, 0, "/p/qvhapl32"},         {3, 1, "/p/qvhapl32"},          {4, 1, "/p/qvhapl32 LORBANE"},
        {5, 0, "/p/qvhapl32 BTRANS"},  {5, 1, "/p/qvhapl32 BTRANS"},   {6, 0, ""},
        {-1, 1, ""}};
    for (const Fall& f : faelle) {
        tix::Datenquelle = f.quelle;
        tix::DemoAbruf = f.demo;
        EXPECT_EQ(tix::HaplBefehl("/p/qvhapl32"), f.befehl) << f.quelle << " " << f.demo;
    }
    tix::Datenquelle = 1;
    // A path with a blank is put in quotes, so that it stays one word in the command line.
    EXPECT_EQ(tix::HaplBefehl("/mein ordner/qvhapl32"), "\"/mein ordner/qvhapl32\" TENFORE");
}

TEST_F(FeedStartTest, DepthWishFollowsTheSwitchAndTheDepthList)
{
    Aufzeichner adapter;
    tix::HaplFenster = Fenster(hm::kAdapterCaption, &adapter);
    struct Fall {
        int16_t schalter, entwickler, anzahl;
        uint32_t msg;
        std::string zeile;
    };
    // No two equal lines in a row: the log would fold them into one.
    const Fall faelle[] = {{0, 0, 5, 1291, "Ohne MT"},  {-1, 0, 2, 1290, "Mit MT"}, {-1, 0, 0, 1291, "Ohne MT"},
                           {-1, -1, 0, 1290, "c Mit MT"}, {0, -1, 3, 1291, "c Ohne MT"}};
    // With the switch on, two entries in the list give 1290 and an empty list gives 1291.
    // Developer mode asks for depth even with an empty list, but not with the switch off, and its
    // log line begins with "c ".
    for (const Fall& f : faelle) {
        tix::MarkttiefeEmpfangen = f.schalter;
        tix::Entwicklermodus[0] = f.entwickler;
        tix::MTAnzahl = f.anzahl;
        // Cleared in each pass, so that the check sees this one wish and not those before it.
        adapter.nachrichten.clear();
        tix::md_schalten();
        ASSERT_EQ(adapter.nummern(), (std::vector<uint32_t>{f.msg}));
        EXPECT_EQ(LogTexte().back(), f.zeile);
    }
    tix::MarkttiefeEmpfangen = 0;
}

TEST_F(FeedStartTest, BisServerAlreadyRunningIsReadyAtOnce)
{
    Aufzeichner server;
    // Either sign is enough: the first window is known by its caption with an unrelated class, the
    // second by its class "wbserverclass" with a plain caption.
    for (const auto& [caption, art] : {std::pair<std::string, std::string>{"DDE-Server b.i.s", "x"},
                                       std::pair<std::string, std::string>{"Server", "wbserverclass"}}) {
        SCOPED_TRACE(caption);
        // Registered directly and not through Fenster, because the window has to be gone before
        // the next pass; otherwise the first one would make the second case pass.
        const auto h = bus->registerWindow(caption, art, &server);
        tix::AbrufBereit = 0;
        const double vorher = core::clock::Now();
        tix::winbis_start();
        EXPECT_EQ(tix::AbrufBereit, -1);
        EXPECT_EQ(core::clock::Now(), vorher);  // no start, no wait
        bus->unregisterWindow(h);
    }
}

TEST_F(FeedStartTest, BisServerProgramMissingLeavesTheFeedNotReady)
{
    Aufzeichner fremd;
    Fenster("dde-server", &fremd);  // the test for a running server counts case
    // The folder exists but holds no server program, so the start fails and the user is asked to
    // start the server.
    tix::WinbisServerOrdner = folder();
    const double vorher = core::clock::Now();
    tix::winbis_start();
    EXPECT_EQ(hinweise, (std::vector<std::string>{"Bitte starten Sie den Winbis DDE-Server"}));
    EXPECT_EQ(tix::AbrufBereit, 0);
    EXPECT_GT((core::clock::Now() - vorher) * 86400.0, 5.0);
}

TEST_F(FeedStartTest, BisServerWithoutWindowIsTriedThreeTimes)
{
    std::filesystem::create_directory(folder() + "winbis");
    // The server program starts and ends without ever showing a window, so each try waits in vain.
    Skript("winbis/wbserver.exe", "server.txt");
    tix::WinbisServerOrdner = folder() + "winbis";
    Aufzeichner fehler;
    Fenster("Schwerer Fehler 17", &fehler);
    // Set to ready beforehand, so that the 0 at the end is a change made by the call. The window
    // "Schwerer Fehler 17" is what leads to it.
    tix::AbrufBereit = -1;
    tix::winbis_start();
    const auto l = LogTexte();
    EXPECT_EQ(std::count(l.begin(), l.end(), "Nach 60 Sec.läuft kein Server"), 3);
    // Only the beginning of the line is compared, as the started command follows it.
    EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& z) { return z.rfind("Starte ", 0) == 0; }), 3);
    EXPECT_EQ(tix::AbrufBereit, 0);  // the server reported its error
    EXPECT_TRUE(hinweise.empty());
}

class AntwortDienste : public platform::vendor::VendorDienste {
public:
    bool da = true;
    int16_t wert = 1;
    bool TenforeAbfrage(int16_t& antwort) override
    {
        antwort = wert;
        return da;
    }
};

TEST_F(FeedStartTest, TenforeClientProbe)
{
    tix::AbrufBereit = -1;
    tix::Check_Tenfore();  // the stand-in cannot call the client
    EXPECT_EQ(tix::AbrufBereit, 0);
    // A call that cannot be made brings two notices, the error first; a client that answers 0
    // brings just one, as the end of this test shows.
    ASSERT_EQ(hinweise.size(), 2u);
    EXPECT_EQ(hinweise[0], "Fehler in Check_Tenfore " + core::errorText(core::err::DllLaden) + "? NA049_32.DLL");
    EXPECT_TRUE(HatZeile("Check_Tenfore" + core::errorText(core::err::DllLaden)));

    auto dienste = std::make_unique<AntwortDienste>();
    // Ownership passes to the vendor lookup in the next line. The plain pointer keeps the answers
    // adjustable and is valid as long as these services stay installed, which is until TearDown.
    AntwortDienste* d = dienste.get();
    platform::vendor::SetzeVendorDienste(std::move(dienste));
    tix::Check_Tenfore();
    EXPECT_EQ(tix::AbrufBereit, -1);
    // A failing call goes on with the last answer of this run.
    d->da = false;
    tix::Check_Tenfore();
    EXPECT_EQ(tix::AbrufBereit, -1);
    d->da = true;
    // The call works again, but the answer 0 means not ready, unlike the 1 before.
    d->wert = 0;
    hinweise.clear();
    tix::Check_Tenfore();
    EXPECT_EQ(tix::AbrufBereit, 0);
    EXPECT_EQ(hinweise.size(), 1u);
}

TEST_F(FeedStartTest, OtherFeedKindsAreReadyAtOnce)
{
    // No server window, program or vendor service is prepared here, so readiness cannot come from
    // a probe that succeeded.
    tix::setze_abrufbereit();
    EXPECT_EQ(tix::AbrufBereit, -1);
}

}  // namespace
