// The DDE command server of the main window, driven by a DDE client link as another program of
// the user would drive it: commands into DDESYSTEM, replies read back from it.
#include "mainwindow/dde_command_server.h"

#include "core/boxes.h"
#include "core/mmsg.h"
#include "core/runtime/file_system.h"
#include "core/settings_globals.h"
#include "core/testing/write_faults.h"
#include "core/start_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "platform/dde/dde.h"
#include "platform/winmsg/bus.h"
#include "realtime/server_lines.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace dde = platform::dde;
namespace wm = platform::winmsg;

// Upper limit for each single wait, so a missing reply ends in a failed test and not in a hang.
constexpr int kWartenMs = 5000;

// mkdtemp writes the final name over the X characters, so it needs the string's own writable
// buffer. An empty result means failure, which the callers assert on.
std::string DcsTempOrdner(const char* muster)
{
    std::string tmpl = std::string("/tmp/") + muster + "-XXXXXX";
    const char* d = mkdtemp(tmpl.data());
    return d ? std::string(d) : std::string();
}

// Server and client link share one bus in a temporary folder, both inside the test process. A test
// pokes through the link and runs the event loop until the replies have gathered in antworten.
class DdeBefehlsServerTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetServerLines();
        busWurzel = DcsTempOrdner("vxdde");
        ASSERT_FALSE(busWurzel.empty());
        bus = std::make_unique<wm::Bus>(busWurzel + "/bus");
        ASSERT_TRUE(bus->available()) << bus->error();
        server = std::make_unique<tix::DdeBefehlsServer>(*bus);
        ASSERT_TRUE(server->available());
        // Counts the quit requests in place of ending the process, which would take the test run
        // with it.
        server->SetzeBeenden([this] { ++beendet; });
        tix::TCPTickerArt = 1;  // import ticker

        basf = NeuesWertpapier("BASF");
        const double tag = 45356.0;  // 2024-03-05
        // Lies outside the exported day and must not show up in any export of 5 March. The other
        // three fall at 09:00:00, 09:00:01 and 17:30:00, since a time is a fraction of a day and
        // 1/86400 is one second.
        tix::schreib_trade2(basf, tix::TickSatz{99.0f, 5, tag - 1 + 10.0 / 24});  // the day before
        tix::schreib_trade2(basf, tix::TickSatz{100.5f, 10, tag + 9.0 / 24});
        tix::schreib_trade2(basf, tix::TickSatz{100.75f, 20, tag + 9.0 / 24 + 1.0 / 86400});
        tix::schreib_trade2(basf, tix::TickSatz{0.5f, 1500, tag + 17.5 / 24});

        link = std::make_unique<dde::Link>(*bus);
        ASSERT_EQ(link->connect("tixmain", "ZENTMAIN", kWartenMs), dde::Status::Ok);
        ASSERT_EQ(link->startAdvise("DDESYSTEM", dde::LinkMode::Automatic,
                                    [this](const std::string&, const std::string& v) {
                                        // The advise also delivers the client's own pokes, so only
                                        // values starting with > are kept. A poked text that
                                        // starts with > therefore shows up here as well.
                                        if (!v.empty() && v.front() == '>') antworten.push_back(v);
                                    },
                                    kWartenMs),
                  dde::Status::Ok);
    }
    void TearDown() override
    {
        // Link and server were both made from the bus and go before it. The link goes first
        // because its callback writes into this fixture.
        link.reset();
        server.reset();
        bus.reset();
        std::error_code ec;
        // SetUp can stop at an assertion before the folder exists, and aussen is filled by only
        // one test, so both names are checked for being empty.
        if (!busWurzel.empty()) std::filesystem::remove_all(busWurzel, ec);
        if (!aussen.empty()) std::filesystem::remove_all(aussen, ec);
        tix::ResetServerLines();
        tix::TCPTickerArt = 0;
        tix::DDEServerAn = 0;
        // A hook set by a test captures that test's local variables, which are gone by now.
        tix::SetHinweisHook(nullptr);
        QuoteFolderTest::TearDown();
    }

    // Tests the condition before the deadline, so something that arrives in the last round still
    // counts. Returns false on time-out.
    static bool PumpeBis(const std::function<bool()>& fertig)
    {
        const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWartenMs);
        while (!fertig()) {
            if (std::chrono::steady_clock::now() > ende) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Pokes the command and waits for the replies up to the last one expected.
    std::vector<std::string> Befehl(const std::string& text, const std::string& letzte)
    {
        // Cleared before the poke, so the result holds only what came after it.
        antworten.clear();
        EXPECT_EQ(link->poke("DDESYSTEM", text, kWartenMs), dde::Status::Ok);
        // The time-out result is dropped on purpose of the comparison: the replies received so far
        // are returned, and the caller's expected list then fails to match and shows what is
        // missing.
        PumpeBis([&] { return !antworten.empty() && antworten.back() == letzte; });
        return antworten;
    }

    // Pokes and lets the server work; for commands that must give no reply.
    void BefehlOhneAntwort(const std::string& text)
    {
        antworten.clear();
        ASSERT_EQ(link->poke("DDESYSTEM", text, kWartenMs), dde::Status::Ok);
        // A HALLO behind it is answered only after the first poke was handled.
        ASSERT_EQ(link->poke("DDESIGNAL", "nach", kWartenMs), dde::Status::Ok);
        // DDESIGNAL holding the marker text proves that the server has worked past the command.
        ASSERT_TRUE(PumpeBis([&] { return server->Item("DDESIGNAL") == "nach"; }));
        // Extra rounds give an unwanted reply time to arrive; without them an empty list would
        // prove little.
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    // Folders to delete at the end; aussen stays empty unless a test needs a place outside the
    // program folder.
    std::string busWurzel, aussen;
    std::unique_ptr<wm::Bus> bus;
    std::unique_ptr<tix::DdeBefehlsServer> server;
    std::unique_ptr<dde::Link> link;
    std::vector<std::string> antworten;
    int beendet = 0;
    int16_t basf = 0;
};

TEST_F(DdeBefehlsServerTest, GetTicksWritesTheRangeAsTextLines)
{
    const std::string datei = folder() + "export/ticks.txt";
    // Made in lower case although the command reaches the file step in upper case, so the folder
    // must be found whatever its case.
    ASSERT_TRUE(core::fs::MakeDirs(folder() + "export"));
    const auto r = Befehl("GETTICKS basf 050324 050324235959 " + datei, ">DONE");
    // The bounds are day, month, year and an optional time: 050324 alone starts at midnight,
    // 050324235959 is the last second of that day. The progress reply comes before the result.
    EXPECT_EQ(r, (std::vector<std::string>{">MOMENT..", ">DONE"}));
    // The command is upper-cased as a whole; the file is found or made in that spelling.
    EXPECT_EQ(readFile("export/TICKS.TXT"),
              "BASF;050324;090000;100.5;10\r\n"
              "BASF;050324;090001;100.75;20\r\n"
              "BASF;050324;173000;.5;1500\r\n");

    // A range of one tick exports that tick; a file that exists is replaced.
    Befehl("GETTICKS BASF 050324090001 050324090001 " + datei, ">DONE");
    // Both bounds belong to the range, so equal bounds still give one tick.
    EXPECT_EQ(readFile("export/TICKS.TXT"), "BASF;050324;090001;100.75;20\r\n");

    bool geloggt = false;
    // The log keeps the client's own spelling, here the lower-case ticker, although the command is
    // worked on in upper case.
    for (const std::string& l : logLines()) geloggt = geloggt || l.find("DDESYSTEM:GETTICKS basf 050324") != std::string::npos;
    EXPECT_TRUE(geloggt);
}

TEST_F(DdeBefehlsServerTest, GetTicksWithUnknownTickerIsNotFound)
{
    // The progress reply comes even for an unknown ticker, so the lookup happens after it.
    EXPECT_EQ(Befehl("GETTICKS XYZ 050324 050324235959 " + folder() + "x.txt", ">NOT FOUND"),
              (std::vector<std::string>{">MOMENT..", ">NOT FOUND"}));
    // Two blanks: an empty ticker, which no security has.
    EXPECT_EQ(Befehl("GETTICKS  050324 050324235959 " + folder() + "x.txt", ">NOT FOUND"),
              (std::vector<std::string>{">MOMENT..", ">NOT FOUND"}));
    EXPECT_FALSE(core::fs::Exists(folder() + "x.txt"));
}

TEST_F(DdeBefehlsServerTest, FilesOutsideTheProgramAndDataFoldersAreRefused)
{
    aussen = DcsTempOrdner("vxdde-aussen");
    ASSERT_FALSE(aussen.empty());
    // Covers an absolute path, a climb out of the folder from an absolute and from a relative
    // name, and a name that is no file. The empty name reaches the server as a trailing blank,
    // which gives an empty last field.
    const std::vector<std::string> namen = {
        aussen + "/ticks.txt",
        folder() + "../ticks.txt",
        "../ticks.txt",
        folder(),  // the folder itself
        "",
    };
    for (const std::string& n : namen) {
        // A refusal is the only reply: the path is checked before >MOMENT.. is sent, and so before
        // any export work begins.
        EXPECT_EQ(Befehl("GETTICKS BASF 050324 050324235959 " + n, tix::DdePfadVerweigert),
                  (std::vector<std::string>{tix::DdePfadVerweigert}))
            << n;
        EXPECT_EQ(Befehl("GETMINUTES BASF 050324 050324235959 60 " + n, tix::DdePfadVerweigert),
                  (std::vector<std::string>{tix::DdePfadVerweigert}))
            << n;
    }
    EXPECT_TRUE(std::filesystem::is_empty(aussen));
    // folder() ends with a slash, so the first parent_path only strips that and the second goes up
    // one level. The name is in capitals because that is how the server would have written it.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(folder()).parent_path().parent_path() / "TICKS.TXT"));

    // A link inside the program folder that leads out is followed before the check.
    std::filesystem::create_directory_symlink(aussen, folder() + "raus");
    EXPECT_EQ(Befehl("GETTICKS BASF 050324 050324235959 " + folder() + "raus/t.txt", tix::DdePfadVerweigert),
              (std::vector<std::string>{tix::DdePfadVerweigert}));
    EXPECT_TRUE(std::filesystem::is_empty(aussen));

    // A relative name inside the program folder is fine.
    EXPECT_EQ(Befehl("GETTICKS BASF 050324 050324235959 rel.txt", ">DONE"),
              (std::vector<std::string>{">MOMENT..", ">DONE"}));
    EXPECT_TRUE(core::fs::Exists(folder() + "REL.TXT"));
}

TEST_F(DdeBefehlsServerTest, TheProgramsOwnFilesAreRefusedWhateverTheCase)
{
    // Files the program keeps, named as a client might spell them; each holds known bytes.
    const std::vector<std::string> eigene = {
        "BASF/trades.re2", "BASF/kurs1.rel",  "BASF/stamm33.dat", "BASF/notiz.txt",  "system.dat",
        "merkkurs.da3",    "Tix32.Log",       "spread2.dat",      "sortu0.dat",      "drucker.ini",
        "qvbootX1.dat",    "QVP.rel",         "faxtext.txt",      "system.sik",      "qvhapl32",
        "Userdata/a.txt",  "ALT/trades.re2",  "ALT/neu.txt",
    };
    // This file makes ALT a security folder, so even a new name such as ALT/neu.txt is refused
    // there. ALTE.TXT, tried at the end, merely shares the first letters and is allowed.
    writeFile("ALT/kurs1.rel", "");  // a security folder that is not loaded
    // Files the fixture has already made keep their real content; the rest get a short known text.
    for (const std::string& e : eigene)
        if (!core::fs::IsFile(folder() + e)) writeFile(e, "eigen");
    // Taken before the first command, so the comparison at the end notices a file that was emptied
    // or replaced although the reply was a refusal.
    std::vector<std::string> inhalt;
    for (const std::string& e : eigene) inhalt.push_back(readFile(e));

    const auto gross = [](std::string t) {
        // toupper is undefined for negative values, which a plain char can hold for bytes above
        // 127; hence the cast.
        for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return t;
    };
    for (const std::string& e : eigene) {
        // Each file is tried as listed, in capitals and with its absolute path, since all three
        // name the same file.
        for (const std::string& n : {e, gross(e), folder() + e}) {
            EXPECT_EQ(Befehl("GETTICKS BASF 010100 311229 " + n, tix::DdePfadVerweigert),
                      (std::vector<std::string>{tix::DdePfadVerweigert}))
                << n;
            EXPECT_EQ(Befehl("GETMINUTES BASF 010100 311229 60 " + n, tix::DdePfadVerweigert),
                      (std::vector<std::string>{tix::DdePfadVerweigert}))
                << n;
        }
    }
    for (std::size_t i = 0; i < eigene.size(); ++i) EXPECT_EQ(readFile(eigene[i]), inhalt[i]) << eigene[i];

    // Export files of the client's own naming stay allowed, also beside the program's files.
    for (const std::string& n : {std::string("ticks.csv"), std::string("export.txt"), std::string("ALTE.TXT")})
        EXPECT_EQ(Befehl("GETTICKS BASF 010100 311229 " + n, ">DONE"), (std::vector<std::string>{">MOMENT..", ">DONE"}))
            << n;
}

TEST_F(DdeBefehlsServerTest, AnExportThatCannotBeWrittenIsReportedWithItsErrorAndLogged)
{
    // Pairs a command, still lacking its file name, with the start of the log entry its failure
    // must leave.
    struct Fall {
        const char* befehl;
        const char* logZeile;
    };
    for (const Fall f : {Fall{"GETTICKS BASF 050324 050324235959 ", "F:DDESYSTEM GETTICKS "},
                         Fall{"GETMINUTES BASF 050324 050324235959 60 ", "F:DDESYSTEM GETMINUTES "}}) {
        // Written in capitals because the server turns export.txt into that name; otherwise the
        // test would watch a different file from the one being replaced.
        writeFile("EXPORT.TXT", "alt");
        std::vector<std::string> r;
        {
            // The full disk lasts only for this block, so the checks below run with normal writing
            // again.
            vxtest::VolleDisk voll;
            antworten.clear();
            EXPECT_EQ(link->poke("DDESYSTEM", std::string(f.befehl) + "export.txt", kWartenMs), dde::Status::Ok);
            // Befehl cannot be used, as it waits for an exact last reply and this one carries an
            // error text. The number of replies is awaited here instead.
            PumpeBis([&] { return antworten.size() >= 2; });
            r = antworten;
        }
        // Stops the test here if a reply is missing, because the next lines index both entries.
        ASSERT_EQ(r.size(), 2u) << f.befehl;
        EXPECT_EQ(r[0], ">MOMENT..");
        // Compares only the beginning, so further text after the error message does not matter.
        EXPECT_EQ(r[1].rfind(std::string(tix::DdeExportFehler) + " 61 Datenträger voll", 0), 0u) << r[1];
        // Nothing of the old file is lost.
        EXPECT_EQ(readFile("EXPORT.TXT"), "alt") << f.befehl;
        bool geloggt = false;
        for (const std::string& l : logLines()) geloggt = geloggt || l.find(f.logZeile) != std::string::npos;
        EXPECT_TRUE(geloggt) << f.logZeile;
    }
}

TEST_F(DdeBefehlsServerTest, AHugeCommandIsLoggedCutWithAMark)
{
    // All the X characters form one field, so the file name is empty and the refusal comes before
    // any search for the ticker.
    const std::string befehl = "GETTICKS " + std::string(512 * 1024, 'X');
    EXPECT_EQ(Befehl(befehl, tix::DdePfadVerweigert), (std::vector<std::string>{tix::DdePfadVerweigert}));
    bool gekuerzt = false;
    for (const std::string& l : logLines()) {
        // Holds for each line in the log, so the long text cannot have been spread over other
        // entries at full length.
        EXPECT_LT(l.size(), 1024u);
        // Both parts must stand in the same line: the start of the command stays readable and the
        // mark shows that the rest was cut.
        gekuerzt = gekuerzt || (l.find("DDESYSTEM:GETTICKS XXX") != std::string::npos &&
                                l.find(" ... (gekürzt)") != std::string::npos);
    }
    EXPECT_TRUE(gekuerzt);
}

TEST_F(DdeBefehlsServerTest, GetMinutesNeedsAnIntervalOfThatLength)
{
    EXPECT_EQ(Befehl("GETMINUTES BASF 050324 050324235959 60 " + folder() + "m.txt", ">DONE"),
              (std::vector<std::string>{">MOMENT..", ">DONE"}));
    EXPECT_EQ(Befehl("GETMINUTEN BASF 050324 050324235959 15 " + folder() + "m.txt", ">NOT FOUND"),
              (std::vector<std::string>{">MOMENT..", ">NOT FOUND"}));
    // "239,6" becomes 239.6 and rounds to 240, the second interval.
    EXPECT_EQ(Befehl("GETMINUTES BASF 050324 050324235959 239,6 " + folder() + "m.txt", ">DONE"),
              (std::vector<std::string>{">MOMENT..", ">DONE"}));
}

TEST_F(DdeBefehlsServerTest, HalloQuitAndUnknownCommands)
{
    EXPECT_EQ(Befehl("hallo", ">DU AUCH"), (std::vector<std::string>{">DU AUCH"}));
    EXPECT_EQ(Befehl("HELLO", ">DU AUCH"), (std::vector<std::string>{">DU AUCH"}));
    EXPECT_EQ(Befehl("WAS", ">???"), (std::vector<std::string>{">???"}));
    // The leading blank makes the first field empty, so the command word is not recognised.
    EXPECT_EQ(Befehl(" HALLO", ">???"), (std::vector<std::string>{">???"}));

    // A reply poked by a client is only logged: no reply and no action follow.
    BefehlOhneAntwort(">DU AUCH");
    // Without this rule a server that reads its own reply back from the item could answer itself.
    EXPECT_EQ(antworten, (std::vector<std::string>{">DU AUCH"})) << "only the echo of the poke itself";
    int geloggt = 0;
    for (const std::string& l : logLines()) geloggt += l.find("DDESYSTEM:>DU AUCH") != std::string::npos ? 1 : 0;
    // Two answers to HALLO/HELLO above, the poke itself, and no reply to it.
    EXPECT_EQ(geloggt, 3);
    EXPECT_EQ(server->Item("DDESYSTEM"), ">DU AUCH");
    BefehlOhneAntwort("");
    EXPECT_TRUE(antworten.empty());
    // Checked before quit is sent, so that the count of 1 below can only come from that command.
    EXPECT_EQ(beendet, 0);

    BefehlOhneAntwort("quit");
    EXPECT_EQ(beendet, 1);
    EXPECT_TRUE(antworten.empty());
    // The item still holds the text as poked, in lower case, although the command was recognised.
    EXPECT_EQ(server->Item("DDESYSTEM"), "quit");
}

TEST_F(DdeBefehlsServerTest, SignalWithQuestionMarkShowsTheNotice)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) {
        hinweise.push_back(t);
        // The notice is modal: close it as the user would.
        QTimer::singleShot(0, [] {
            if (tix::MMsg* m = tix::MMsgFenster()) m->Command1->click();
        });
    });
    ASSERT_EQ(link->poke("DDESIGNAL", "?Grenze", kWartenMs), dde::Status::Ok);
    // Without a question mark in front the text raises no notice; it also serves as the sign that
    // the first signal has been handled.
    ASSERT_EQ(link->poke("DDESIGNAL", "Grenze", kWartenMs), dde::Status::Ok);
    ASSERT_TRUE(PumpeBis([&] { return server->Item("DDESIGNAL") == "Grenze"; }));
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // One entry for two signals. The text follows the introduction directly, its question mark
    // included.
    EXPECT_EQ(hinweise, (std::vector<std::string>{"DDESIGNAL empfängt?Grenze"}));
}

TEST_F(DdeBefehlsServerTest, IntakeLinesReachTheQuoteItems)
{
    std::vector<std::string> kurse;
    ASSERT_EQ(link->startAdvise("DDEKURS", dde::LinkMode::Automatic,
                                [&](const std::string&, const std::string& v) { kurse.push_back(v); }, kWartenMs),
              dde::Status::Ok);
    tix::DDETickerArt = 1;
    formats::PufferSatz p;
    p.Letzter = 100.5f;
    p.Volumen = 300;
    tix::kurs_weiterreichen(p, basf, 2);
    formats::MTiefeSatz m;
    tix::mt_zeile(m, basf);
    // Waits for two values and compares only the last, so whatever arrives first does not affect
    // the result.
    ASSERT_TRUE(PumpeBis([&] { return kurse.size() >= 2; }));
    EXPECT_EQ(kurse.back(), "BASF; 100.5; 300;0; 0;0; 0;10:00:00");
    std::string mt;
    ASSERT_EQ(link->request("DDEKURSMT", mt, kWartenMs), dde::Status::Ok);
    // Only the leading fields are compared; the whole value is printed if they differ.
    EXPECT_EQ(mt.rfind("BASF; 0; 0; 0; 0;", 0), 0u) << mt;

    // Without the server the intake's lines go nowhere.
    server.reset();
    // The server must take its hook back when destroyed; left in place, the next intake line would
    // call into an object that is gone. The reset in TearDown then finds an empty pointer, which
    // is harmless.
    EXPECT_FALSE(tix::server_hooks::DDEKURS);
}

TEST(DdeBefehlsfelder, SplitAtBlanksWithCommaRule)
{
    using F = std::array<std::string, 11>;
    // Each blank separates, so two in a row enclose an empty field and one at the end adds an
    // empty field. In the first row 1,5 becomes 1.5 while X,Y in the last field keeps its comma.
    // Of twelve fields the first ten remain.
    const struct {
        const char* text;
        std::vector<std::string> felder;  // 1..
    } faelle[] = {
        {"GETMINUTES A 1,5 X,Y", {"GETMINUTES", "A", "1.5", "X,Y"}},
        {"GETTICKS  B", {"GETTICKS", "", "B"}},
        {"HALLO ", {"HALLO", ""}},
        {" HALLO", {"", "HALLO"}},
        {"1 2 3 4 5 6 7 8 9 10 11 12", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"1 2 3 4 5 6 7 8 9 1,0", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "1,0"}},
    };
    for (const auto& f : faelle) {
        const F ist = tix::DdeBefehlsfelder(f.text);
        F soll;
        // Fields count from 1. Slot 0 and the slots beyond the listed fields stay empty in soll,
        // so comparing whole arrays also checks that nothing was put there.
        for (size_t i = 0; i < f.felder.size(); ++i) soll[i + 1] = f.felder[i];
        EXPECT_EQ(ist, soll) << f.text;
    }
}

}  // namespace
