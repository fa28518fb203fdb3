// QvLorhis: the command line and local names, the server's folder rule, qvlorhis.ini, and the
// client against the server (and against a stalling fake server) over loopback.
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/reader_damage.h"
#include "core/testing/build_path.h"
#include "apps/history/lorhis_client.h"
#include "apps/history/lorhis_ini.h"
#include "apps/history/lorhis_server.h"
#include "apps/history/lorhis_zeilen.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/password_hash.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/write_faults.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

using lorhis::Aufruf;

// The unnamed stream is closed at the end of its statement, so the file is complete on disk when a
// server or client looks for it next.
void schreib(const std::string& pfad, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(pfad).parent_path());
    std::ofstream(pfad, std::ios::binary) << bytes;
}

// Test bytes in which a lost, doubled or shifted block shows. Since 7 is odd, each full run of 256
// bytes holds all 256 values, CR, LF and NUL among them, and i / 256 moves each run on by one:
// byte 0 is 0, byte 256 is (1792 + 1) & 0xFF = 1. The pattern repeats after 65536 bytes.
std::string alleBytes(std::size_t n)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = char((i * 7 + i / 256) & 0xFF);
    return s;
}

// ---- command line, local names, socket states

TEST(LorhisAufruf, SplitsAtTheFirstTwoBlanksAndRefusesAMissingFile)
{
    struct Fall {
        const char* zeile;
        bool gut;
        const char* benutzer;
        const char* auftrag;
        const char* bericht;
    };
    // The second row shows that blanks around the report name fall away while the one inside it
    // stays. In the last row the two blanks follow each other, which leaves the job file empty, so
    // the line is refused although a second name stands there.
    const Fall faelle[] = {
        {"VELTRAX12 qvlorhis.mkt qvlorhis.rep", true, "VELTRAX12", "qvlorhis.mkt", "qvlorhis.rep"},
        {"VELTRAX-3 a.mkt   mein bericht.rep  ", true, "VELTRAX-3", "a.mkt", "mein bericht.rep"},
        {"VELTRAX12 qvlorhis.mkt", false, "", "", ""},
        {"VELTRAX12 qvlorhis.mkt   ", false, "", "", ""},
        {"VELTRAX12", false, "", "", ""},
        {"VELTRAX12  qvlorhis.rep", false, "", "", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const auto a = lorhis::LiesAufruf(f.zeile);
        ASSERT_EQ(a.has_value(), f.gut);
        // A refused line has no fields to compare; the empty strings in those rows are fillers.
        if (!a) continue;
        EXPECT_EQ(a->benutzer, f.benutzer);
        EXPECT_EQ(a->auftrag, f.auftrag);
        EXPECT_EQ(a->bericht, f.bericht);
    }
}

TEST(LorhisAufruf, LocalNameReplacesTheFirstBackslashAndStaysInTheFolder)
{
    // The call's own job and report file count here: a download stored under either name would
    // overwrite the file that steers the job or the one that records it.
    const Aufruf a{"VELTRAX1", "qvlorhis.mkt", "qvlorhis.rep"};
    struct Fall {
        const char* zeile;
        const char* lokal;  // nullptr = refused
    };
    // Just one backslash becomes "_", so "A\B\20240105.QVT" still holds a separator and is
    // refused. "QVLORHIS.REP" is refused against the report name "qvlorhis.rep", so the comparison
    // with the program's own files must ignore case.
    const Fall faelle[] = {
        {"BASF\\20240105.QVT", "BASF_20240105.QVT"},
        {"20240105.ASC", "20240105.ASC"},
        {"A\\B\\20240105.QVT", nullptr},
        {"../20240105.ASC", nullptr},
        {"/etc/passwd", nullptr},
        {"C:20240105.ASC", nullptr},
        {"..", nullptr},
        {"QVLORHIS.REP", nullptr},
        {"qvlorhis.ini", nullptr},
        {"qvlorhis.mkt", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const auto n = lorhis::LokalerName(f.zeile, a);
        if (f.lokal) {
            ASSERT_TRUE(n.has_value());
            EXPECT_EQ(*n, f.lokal);
        } else {
            EXPECT_FALSE(n.has_value()) << *n;
        }
    }
}

TEST(LorhisZeilen, LinesAreWindows1252WithCrLfAndAnOverlongLineIsRefused)
{
    // "Ü" is two bytes in UTF-8 but the single byte DC on the wire.
    EXPECT_EQ(lorhis::Zeile('R', "MÜNCHEN\\20240105.QVT"), "RM\xDCNCHEN\\20240105.QVT\r\n");
    lorhis::ZeilenPuffer p;
    // The line arrives in two pieces: without its end naechste() gives nothing and keeps "Ox\xE4"
    // for later. The second piece ends it and brings two more lines, one of them closed by a lone
    // LF.
    p.dazu("Ox\xE4");
    EXPECT_FALSE(p.naechste());
    p.dazu("\r\nN\nL12\r\n");
    EXPECT_EQ(p.naechste(), std::optional<std::string>("Oxä"));
    EXPECT_EQ(p.naechste(), std::optional<std::string>("N"));
    EXPECT_EQ(p.naechste(), std::optional<std::string>("L12"));
    EXPECT_FALSE(p.naechste());
    p.dazu(std::string(lorhis::kMaxZeile + 1, 'x'));
    // This call must come before the check of zuLang(): dazu() just appends, and the length is
    // tested in naechste(), which finds 4097 bytes without an LF and sets the mark.
    EXPECT_FALSE(p.naechste());
    EXPECT_TRUE(p.zuLang());
}

// ---- server folder and ini

class LorhisOrdnerTest : public vxtest::ProgramFolderTest {};

TEST_F(LorhisOrdnerTest, ServerFindsPlainNamesAndOneLevelBelowInAnyCaseButNothingOutside)
{
    // The trailing "/" is part of what DateiImOrdner expects, and the results below are compared
    // as ordner plus the relative name.
    const std::string ordner = folder() + "srv/";
    schreib(ordner + "BASF/20240105.QVT", "t");
    schreib(ordner + "20240105.ASC", "a");
    schreib(ordner + "sub/tief/x.QVT", "x");
    schreib(folder() + "geheim.txt", "g");
    // The link has a plain name and lies in the folder, but its target does not. It must be
    // refused by where it leads, as its name gives no reason to.
    std::filesystem::create_symlink(folder() + "geheim.txt", ordner + "link.txt");
    struct Fall {
        const char* zeile;
        const char* datei;  // relative to the server folder; nullptr = refused
    };
    // The rows found return the spelling on disk, not the one asked for: "basf\20240105.qvt" gives
    // "BASF/20240105.QVT". Among the refused, "BASF\20240106.QVT" is well formed but absent,
    // "BASF" is a folder and not a file, and "sub\tief\x.QVT" exists but lies two levels down.
    const Fall faelle[] = {
        {"basf\\20240105.qvt", "BASF/20240105.QVT"},
        {"BASF/20240105.QVT", "BASF/20240105.QVT"},
        {"20240105.asc", "20240105.ASC"},
        {"BASF\\20240106.QVT", nullptr},
        {"sub\\tief\\x.QVT", nullptr},
        {"..\\geheim.txt", nullptr},
        {"../geheim.txt", nullptr},
        {"/etc/passwd", nullptr},
        {"link.txt", nullptr},
        {"BASF", nullptr},
        {"", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        const auto d = lorhis::DateiImOrdner(ordner, f.zeile);
        if (f.datei) {
            ASSERT_TRUE(d.has_value());
            EXPECT_EQ(*d, ordner + f.datei);
        } else {
            EXPECT_FALSE(d.has_value()) << *d;
        }
    }
}

// The settings on each kind of damage: a port no field can hold or a line with control
// characters keeps its default, the lines after it are read, and the file is named once (never
// with the secret) and kept aside.
TEST_F(LorhisOrdnerTest, TheIniNamesEachDamageAndKeepsTheDefaults)
{
    // The five lines in their fixed order: address, command port, data port, password, folder. A
    // value is known by its line number alone, so a damaged line has to keep its place.
    const std::string gut = "10.0.0.5\r\n7000\r\n7001\r\ngeheim\r\nHistorie\\\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& h) { hinweise.push_back(h); });
    // Each row gives a label, the bytes of the file and the text its notice must contain; nullptr
    // stands for the undamaged file, which gives no notice.
    vxtest::PruefeLeseschaeden(folder() + "qvlorhis.ini", {
        {"as written", gut, nullptr},
        {"a port 70000", "10.0.0.5\r\n70000\r\n7001\r\ngeheim\r\n", "Zeile 2: 70000 ist zu groß"},
        {"a port 1e39", "10.0.0.5\r\n7000\r\n1e39\r\ngeheim\r\n", "Zeile 3: 1e39 ist zu groß"},
        {"a control character in the secret", "10.0.0.5\r\n7000\r\n7001\r\nge\x01heim\r\n", "Zeile 4: der Text enthält Steuerzeichen"},
        {"grown past its lines", gut + std::string(5 * 4096, 'x'), "größer, als sie sein kann"},
    }, [&] { lorhis::LiesLorhisIni(); }, hinweise);
    tix::SetHinweisHook({});
    // Two damaged lines in one file: the port 70000 does not fit 16 bits and falls back to 6000,
    // the password becomes empty, and the data port and the folder after them are still taken.
    writeFile("qvlorhis.ini", "10.0.0.5\r\n70000\r\n7001\r\nge\x01heim\r\nHistorie\r\n");
    hinweise.clear();
    tix::ResetDateiMeldungen();
    tix::SetHinweisHook([&](const std::string& h) { hinweise.push_back(h); });
    const auto ini = lorhis::LiesLorhisIni();
    tix::SetHinweisHook({});
    EXPECT_EQ(ini.befehlsPort, 6000);
    EXPECT_EQ(ini.datenPort, 7001);
    EXPECT_EQ(ini.geheimnis, "");
    EXPECT_EQ(ini.ordner, "Historie/");
    // One notice for both damages, since notices are counted per file and not per line.
    ASSERT_EQ(hinweise.size(), 1u);
    // The search is for "heim" and not for the whole password, because the control character
    // splits it and a notice that left that character out would still give the rest away.
    EXPECT_EQ(hinweise[0].find("heim"), std::string::npos) << hinweise[0];
}

TEST_F(LorhisOrdnerTest, IniGivesDefaultsValuesAndMarksAPasswordOthersCanRead)
{
    // No file has been written yet, so these are the defaults.
    auto ini = lorhis::LiesLorhisIni();
    EXPECT_EQ(ini.adresse, "127.0.0.1");
    EXPECT_EQ(ini.befehlsPort, 6000);
    EXPECT_EQ(ini.datenPort, 6001);
    EXPECT_EQ(ini.geheimnis, "");
    EXPECT_EQ(ini.ordner, "");

    // "kein Port" is no number and leaves the data port at 6001. The folder loses its drive and
    // gets a "/" at the end: "D:\Historie" becomes "Historie/".
    writeFile("qvlorhis.ini", "10.0.0.5\r\n7000\r\nkein Port\r\ngeheim\r\nD:\\Historie\r\n");
    ::chmod((folder() + "qvlorhis.ini").c_str(), 0644);
    ini = lorhis::LiesLorhisIni();
    EXPECT_EQ(ini.adresse, "10.0.0.5");
    EXPECT_EQ(ini.befehlsPort, 7000);
    EXPECT_EQ(ini.datenPort, 6001);
    // The password is still read from a file others can read; GeheimnisZuNutzen() is what
    // withholds it. Code that logs in or admits must therefore go through that method and not
    // through the field.
    EXPECT_EQ(ini.geheimnis, "geheim");
    EXPECT_EQ(ini.ordner, "Historie/");
    EXPECT_EQ(ini.geheimnisMangel, "qvlorhis.ini ist für andere Benutzer lesbar (chmod 600 qvlorhis.ini)");
    EXPECT_EQ(ini.GeheimnisZuNutzen(), "");

    // Saving sets the mode to 0600 even though the file stood at 0644, so the password can be used
    // again after the next read.
    lorhis::SchreibLorhisIni(ini);
    struct stat st {};
    ASSERT_EQ(::stat((folder() + "qvlorhis.ini").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(lorhis::LiesLorhisIni().geheimnisMangel, "");
    EXPECT_EQ(lorhis::LiesLorhisIni().GeheimnisZuNutzen(), "geheim");
    ::chmod((folder() + "qvlorhis.ini").c_str(), 0620);
    // With 0620 the group may write but not read, which gives the other wording of the notice.
    EXPECT_EQ(lorhis::LiesLorhisIni().geheimnisMangel, "qvlorhis.ini ist für andere Benutzer schreibbar (chmod 600 qvlorhis.ini)");
    // The saved file holds the values as they were understood: 6001 stands where "kein Port" was,
    // and the folder is written back with a backslash.
    EXPECT_EQ(readFile("qvlorhis.ini"), "10.0.0.5\r\n7000\r\n6001\r\ngeheim\r\nHistorie\\\r\n");
}

// ---- client against server

class LorhisAbrufTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The server's folder lies beside the client's, not in it: for a folder "/tmp/abc/" it is
        // "/tmp/abc/../abc-srv/". So a file that turns up in the client's folder came over the
        // connection, and both sides can have a qvlorhis.ini of their own.
        serverOrdner_ = folder() + "../" + std::filesystem::path(folder()).parent_path().filename().string() + "-srv/";
        std::filesystem::create_directories(serverOrdner_);
        // Client and server share one thread, and the client waits by pumping events. Each round
        // delivers the socket events of both sides, then moves the test clock on by schrittMs,
        // then gives the test its turn. Time limits thus pass in simulated time, and Starten()
        // returns with the job finished or given up, so that the checks can follow it directly.
        core::SetEventPump([this] {
            QCoreApplication::processEvents();
            core::clock::Advance(schrittMs);
            if (beiPumpe) beiPumpe();
        });
    }
    void TearDown() override
    {
        // The server goes first, while the log it writes to still exists. The pump is taken out
        // next because it refers to this fixture. The error code keeps a failed removal from
        // throwing.
        server_.reset();
        core::SetEventPump({});
        std::error_code ec;
        std::filesystem::remove_all(serverOrdner_, ec);
        ProgramFolderTest::TearDown();
    }

    lorhis::LorhisIni serverIni(const std::string& passwort = "geheim")
    {
        lorhis::LorhisIni ini;
        // Port 0 lets the system pick free ports, so tests can run side by side; clientIni() asks
        // the server for the real numbers afterwards.
        ini.befehlsPort = 0;
        ini.datenPort = 0;
        // The server's settings hold a hash where the client's hold the password itself, although
        // both use the field geheimnis.
        ini.geheimnis = core::PasswortHash(passwort, 1000);
        ini.ordner = serverOrdner_;
        return ini;
    }
    // Returns nothing because ASSERT_TRUE needs a void function. A server from an earlier call is
    // replaced.
    void starteServer(const lorhis::LorhisIni& ini)
    {
        server_ = std::make_unique<lorhis::HistorienServer>(ini, [this](const std::string& t) { serverLog.push_back(t); });
        std::string fehler;
        ASSERT_TRUE(server_->starten(fehler)) << fehler;
    }
    lorhis::LorhisIni clientIni(const std::string& passwort = "geheim") const
    {
        lorhis::LorhisIni ini;
        // With a server running this gives its ports, so starteServer() has to come first. Without
        // one it gives two ports on which nobody listens, which is how a missing server is played.
        ini.befehlsPort = server_ ? server_->befehlsPort() : freierPort();
        ini.datenPort = server_ ? server_->datenPort() : freierPort();
        ini.geheimnis = passwort;
        return ini;
    }
    static uint16_t freierPort()
    {
        QTcpServer s;
        s.listen(QHostAddress::LocalHost, 0);
        return s.serverPort();  // closed again when s goes: nobody listens there
    }
    std::unique_ptr<lorhis::HistorienClient> client(const lorhis::LorhisIni& ini)
    {
        // The callbacks write into the fixture, so a client must not outlive it; the tests hold
        // theirs in a local variable.
        auto c = std::make_unique<lorhis::HistorienClient>(ini, Aufruf{"VELTRAX12", "qvlorhis.mkt", "qvlorhis.rep"});
        c->protokoll = [this](const std::string& t) {
            clientLog.push_back(t);
            // Written together with the log line, so that logZeit[i] is the clock at clientLog[i].
            logZeit.push_back(core::clock::TickCount());
        };
        c->meldung = [this](const std::string& t) { meldungen.push_back(t); };
        c->ende = [this] { ++enden; };
        return c;
    }
    // Gives the whole lines that contain the text, in the order they were logged, so a test can
    // compare complete lines or just count them.
    std::vector<std::string> zeilenMit(const std::string& teil) const
    {
        std::vector<std::string> r;
        for (const auto& z : clientLog)
            if (z.find(teil) != std::string::npos) r.push_back(z);
        return r;
    }

    std::string serverOrdner_;
    std::unique_ptr<lorhis::HistorienServer> server_;
    std::vector<std::string> serverLog, clientLog, meldungen;
    std::vector<uint32_t> logZeit;
    // Counts the calls of ende: 0 after Starten() means the window stays open for another try, 1
    // that the program would end itself.
    int enden = 0;
    // Clock step per pump round. Small steps leave the sockets many rounds before a time limit
    // passes; a test that has to sit out a long wait raises it.
    double schrittMs = 2;
    std::function<void()> beiPumpe;
};

// A job line with control characters names no file the server could mean: it is passed over,
// the other lines are fetched, and the job file is named once and kept aside.
TEST_F(LorhisAbrufTest, AJobLineWithControlCharactersIsPassedOverAndTheFileNamed)
{
    schreib(serverOrdner_ + "20240105.ASC", "a\r\n");
    schreib(serverOrdner_ + "20240108.ASC", "b\r\n");
    // The literal is split after \x01 because a hex escape takes in all hex digits that follow:
    // written in one piece, "0106" would become part of the escape.
    const std::string auftrag = "20240105.ASC\r\n2024\x01" "0106.ASC\r\n20240108.ASC\r\n";
    writeFile("qvlorhis.mkt", auftrag);
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& h) { hinweise.push_back(h); });
    starteServer(serverIni());
    auto c = client(clientIni());
    c->Starten();
    // The hook refers to the local hinweise and has to be gone before that vector is.
    tix::SetHinweisHook({});
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(readFile("qvlorhis.rep"), "20240105.ASC\r\n20240108.ASC\r\n");
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("qvlorhis.mkt"), std::string::npos) << hinweise[0];
    EXPECT_NE(hinweise[0].find("Zeile 2: der Text enthält Steuerzeichen"), std::string::npos) << hinweise[0];
    // The copy kept aside has the job file's original bytes, control character included.
    EXPECT_EQ(readFile("qvlorhis.mkt.verworfen"), auftrag);
}

TEST_F(LorhisAbrufTest, FetchesTheJobsFilesByteForByteAndReportsThemInJobOrder)
{
    // At 300000 bytes the file is longer than the 65536 after which the pattern repeats, and far
    // too long for a single line buffer.
    const std::string qvt = alleBytes(300000);
    const std::string asc = "20240105,0900,100.5\r\n20240105,0901,100.75\r\n";
    schreib(serverOrdner_ + "BASF/20240105.QVT", qvt);
    schreib(serverOrdner_ + "20240105.ASC", asc);
    schreib(serverOrdner_ + "LEER/20240105.QVT", "");
    // One line for each outcome: a file one level down, one the server does not have, a plain
    // name, a name that may not be used, and an empty file. The job has to go on after the second
    // and the fourth.
    writeFile("qvlorhis.mkt", "BASF\\20240105.QVT\r\nFEHLT\\20240105.QVT\r\n20240105.ASC\r\n..\\..\\x\r\nLEER\\20240105.QVT\r\n");
    writeFile("qvlorhis.rep", "ALT.QVT\r\n");
    starteServer(serverIni());
    auto c = client(clientIni());
    c->Starten();

    EXPECT_EQ(enden, 1);
    EXPECT_TRUE(meldungen.empty());
    EXPECT_EQ(readFile("BASF_20240105.QVT"), qvt);
    EXPECT_EQ(readFile("20240105.ASC"), asc);
    // An empty file is a transfer of length 0: it is still created, logged as ok and reported.
    EXPECT_TRUE(std::filesystem::exists(folder() + "LEER_20240105.QVT"));
    EXPECT_FALSE(std::filesystem::exists(folder() + "FEHLT_20240105.QVT"));
    // Appended to the report that was there.
    EXPECT_EQ(readFile("qvlorhis.rep"), "ALT.QVT\r\nBASF_20240105.QVT\r\n20240105.ASC\r\nLEER_20240105.QVT\r\n");
    EXPECT_EQ(zeilenMit(" ok"), (std::vector<std::string>{"BASF\\20240105.QVT ok", "20240105.ASC ok",
                                                          "LEER\\20240105.QVT ok"}));
    EXPECT_EQ(zeilenMit("nicht gefunden"), (std::vector<std::string>{"FEHLT\\20240105.QVT nicht gefunden"}));
    // The name that may not be used is logged once, but not as "nicht gefunden", as the exact list
    // above shows.
    EXPECT_EQ(zeilenMit("..\\..\\x").size(), 1u);
    // The user id is logged on both ends, the password on neither.
    EXPECT_EQ(zeilenMit("Anmeldung als VELTRAX12").size(), 1u);
    for (const auto& z : serverLog) EXPECT_EQ(z.find("geheim"), std::string::npos) << z;
    for (const auto& z : clientLog) EXPECT_EQ(z.find("geheim"), std::string::npos) << z;
    EXPECT_NE(std::find(serverLog.begin(), serverLog.end(), "Angemeldet: VELTRAX12"), serverLog.end());
    // Received data first goes to a ".teil" file; none may be left once the job is over.
    for (const auto& e : std::filesystem::directory_iterator(folder())) EXPECT_NE(e.path().extension(), ".teil");
}

TEST_F(LorhisAbrufTest, NoServerOrAWrongPasswordStaysOpenWithoutReportAndVerbindenRunsTheJob)
{
    writeFile("qvlorhis.mkt", "20240105.ASC\r\n");
    schreib(serverOrdner_ + "20240105.ASC", "abc");
    // Run for a missing server and for a refused login, which must look the same to the user: one
    // log line, one message, no report, and the window open. The logs are emptied first so that
    // the counts belong to this try alone.
    const auto keineVerbindung = [&](lorhis::HistorienClient& c) {
        clientLog.clear();
        meldungen.clear();
        const uint32_t start = core::clock::TickCount();
        c.Starten();
        // Measured on the test clock, so the limit covers simulated time; the 100 ms allow for the
        // last pump rounds.
        EXPECT_LE(core::clock::TickCount() - start, lorhis::kVerbindenMs + 100);
        EXPECT_EQ(enden, 0);
        EXPECT_FALSE(c.Laeuft());
        EXPECT_EQ(zeilenMit("keine aut.Verbindung möglich").size(), 1u);
        EXPECT_EQ(meldungen,
                  (std::vector<std::string>{"Server meldet sich nicht oder keine Verbindung - manuell versuchen!"}));
        EXPECT_FALSE(std::filesystem::exists(folder() + "qvlorhis.rep"));
    };
    // No server on the ports.
    lorhis::LorhisIni ini = clientIni();
    auto c = client(ini);
    keineVerbindung(*c);

    // A server with another password refuses the login: the same as no server.
    auto sIni = serverIni("anders");
    // The client keeps the ports it was built with, so the server has to take over those two
    // instead of free ones.
    sIni.befehlsPort = ini.befehlsPort;
    sIni.datenPort = ini.datenPort;
    starteServer(sIni);
    keineVerbindung(*c);
    EXPECT_NE(std::find(serverLog.begin(), serverLog.end(), "Anmeldung abgelehnt: VELTRAX12"), serverLog.end());
    // The client's log does tell the two cases apart, by passing on the reason the server gave.
    EXPECT_EQ(zeilenMit("Server: Anmeldung abgelehnt").size(), 1u);

    // With the right server up, "Verbinden" runs the job.
    server_.reset();
    starteServer([&] {
        auto r = serverIni("geheim");
        r.befehlsPort = ini.befehlsPort;
        r.datenPort = ini.datenPort;
        return r;
    }());
    c->Starten();
    // The count runs over the whole test: the two failed tries added nothing, and this run adds
    // the one.
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(readFile("qvlorhis.rep"), "20240105.ASC\r\n");
    EXPECT_EQ(readFile("20240105.ASC"), "abc");
}

TEST_F(LorhisAbrufTest, AFullDiskStopsTheJobWithANoticeNamingItAndVerbindenGoesOn)
{
    // Thirty times the 100000 given to VolleDisk below, so the disk fills in the middle of this
    // file.
    const std::string qvt = alleBytes(3000000);
    schreib(serverOrdner_ + "BASF/20240105.QVT", qvt);
    schreib(serverOrdner_ + "20240105.ASC", "abc");
    writeFile("qvlorhis.mkt", "BASF\\20240105.QVT\r\n20240105.ASC\r\n");
    starteServer(serverIni());
    auto c = client(clientIni());
    {
        // The disk is full just inside this block; the second Starten() runs after voll is gone.
        vxtest::VolleDisk voll(100000);
        c->Starten();
    }
    // No retries onto the same disk: one line, one notice that names the full disk; the
    // window stays open.
    EXPECT_EQ(enden, 0);
    EXPECT_FALSE(c->Laeuft());
    EXPECT_TRUE(zeilenMit("hängt beim Empfang").empty());
    EXPECT_EQ(zeilenMit(" nicht gespeichert: "),
              (std::vector<std::string>{"BASF\\20240105.QVT nicht gespeichert: Datenträger voll"}));
    EXPECT_EQ(meldungen, (std::vector<std::string>{"Datenträger voll: BASF_20240105.QVT konnte nicht gespeichert "
                                                   "werden. Bitte Platz schaffen und mit \"Verbinden\" fortsetzen."}));
    EXPECT_FALSE(std::filesystem::exists(folder() + "BASF_20240105.QVT"));
    for (const auto& e : std::filesystem::directory_iterator(folder())) EXPECT_NE(e.path().extension(), ".teil");
    // The small second file is not reported either: a full disk stops the whole job and not just
    // the line it struck.
    EXPECT_EQ(readFile("qvlorhis.rep"), "");
    // With room again, "Verbinden" goes on with the line that failed.
    c->Starten();
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(readFile("BASF_20240105.QVT"), qvt);
    EXPECT_EQ(readFile("qvlorhis.rep"), "BASF_20240105.QVT\r\n20240105.ASC\r\n");
}

TEST_F(LorhisAbrufTest, AServerWithoutPasswordAdmitsNobody)
{
    writeFile("qvlorhis.mkt", "20240105.ASC\r\n");
    auto ini = serverIni();
    ini.geheimnis.clear();
    starteServer(ini);
    // Both sides have an empty password, which would match in a plain comparison. An empty hash
    // has to mean that nobody gets in.
    auto c = client(clientIni(""));
    c->Starten();
    EXPECT_EQ(enden, 0);
    EXPECT_EQ(zeilenMit("keine aut.Verbindung möglich").size(), 1u);
}

TEST_F(LorhisAbrufTest, AServerWhoseHashOthersCanReachAdmitsNobodyUntilTheModeIsMended)
{
    writeFile("qvlorhis.mkt", "20240105.ASC\r\n");
    schreib(serverOrdner_ + "20240105.ASC", "abc");
    const std::string pfad = serverOrdner_ + "qvlorhis.ini";
    // The hash goes to a file in the server's folder, which SchreibLorhisIni leaves at mode 0600;
    // the chmod after it opens the file to others.
    lorhis::SchreibLorhisIni(serverIni(), pfad);
    ::chmod(pfad.c_str(), 0644);
    const lorhis::LorhisIni ini = lorhis::LiesLorhisIni(pfad);
    starteServer(ini);
    // From here each login reads the file again. Without this call the server would stay with the
    // settings it was built from, and the later chmod would change nothing.
    server_->hashAusDatei(pfad);
    const std::string mangel = pfad + " ist für andere Benutzer lesbar (chmod 600 " + pfad + ")";
    // Both lines stand in the log before any client has connected, so whoever starts the server
    // learns at once why logins will fail.
    EXPECT_NE(std::find(serverLog.begin(), serverLog.end(), mangel), serverLog.end());
    EXPECT_NE(std::find(serverLog.begin(), serverLog.end(), "Das Passwort wird nicht verwendet: niemand wird zugelassen"),
              serverLog.end());
    auto c = client(clientIni());
    c->Starten();
    EXPECT_EQ(enden, 0);
    EXPECT_NE(std::find(serverLog.begin(), serverLog.end(), "Anmeldung abgelehnt: VELTRAX12"), serverLog.end());
    // chmod 600 as the line says: the next login is taken, without a restart.
    ::chmod(pfad.c_str(), 0600);
    c->Starten();
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(readFile("qvlorhis.rep"), "20240105.ASC\r\n");
}

TEST_F(LorhisAbrufTest, ServerRefusesCommandsBeforeLoginAndDataWithoutATicket)
{
    // The file exists, so the refusal below comes from the missing login and not from a missing
    // file.
    schreib(serverOrdner_ + "20240105.ASC", "abc");
    starteServer(serverIni());
    // Reads until the server closes the connection or 400 rounds of up to 5 ms are over, about two
    // seconds. The events must be processed here because the server runs in this same thread. The
    // last readAll() takes bytes that arrived together with the close.
    const auto lesen = [](QTcpSocket& s) {
        std::string alles;
        for (int i = 0; i < 400 && s.state() != QAbstractSocket::UnconnectedState; ++i) {
            QCoreApplication::processEvents();
            alles += s.readAll().toStdString();
            s.waitForReadyRead(5);
        }
        return alles + s.readAll().toStdString();
    };
    QTcpSocket roh;
    roh.connectToHost("127.0.0.1", server_->befehlsPort());
    ASSERT_TRUE(roh.waitForConnected(2000));
    roh.write("R20240105.ASC\r\n");
    // "U" was sent on connecting, before the command was read; the job line in place of a user id
    // then gets the reason and the close.
    EXPECT_EQ(lesen(roh), "U\r\nXUnbekannter Befehl\r\n");

    QTcpSocket daten;
    daten.connectToHost("127.0.0.1", server_->datenPort());
    ASSERT_TRUE(daten.waitForConnected(2000));
    // The ticket has the form of a real one but was not given out by this server, so not a byte
    // comes back.
    daten.write("T0123456789ABCDEF\r\n");
    EXPECT_EQ(lesen(daten), "");
}

// A server that logs in, announces 100 bytes, sends 10 of them and then stays silent.
class StockenderServer {
public:
    StockenderServer()
    {
        befehle.listen(QHostAddress::LocalHost, 0);
        daten.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&befehle, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = befehle.nextPendingConnection();
            s->write("U\r\n");
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                puffer.dazu(s->readAll().toStdString());
                // One read can bring several lines or a part of one; the loop takes each complete
                // line and leaves the rest in the buffer.
                while (auto z = puffer.naechste()) {
                    zeilen.push_back(*z);
                    if ((*z)[0] == 'U') s->write("P\r\n");
                    if ((*z)[0] == 'P') s->write("O00000000000000AB\r\n");
                    // Announces 100 bytes whatever file was asked for, and no such file needs to
                    // exist.
                    if ((*z)[0] == 'R') s->write("L100\r\n");
                }
            });
        });
        QObject::connect(&daten, &QTcpServer::newConnection, [this] {
            QTcpSocket* s = daten.nextPendingConnection();
            ++datenVerbindungen;
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] {
                s->readAll();
                // Sends 10 of the 100 bytes and keeps the connection open, so the client sees
                // neither an end nor an error and has to notice the silence by the clock.
                s->write(std::string(10, 'x').c_str());
                gesendet.push_back(core::clock::TickCount());
            });
        });
    }
    // The client's settings for this server.
    lorhis::LorhisIni ini() const
    {
        lorhis::LorhisIni i;
        i.befehlsPort = befehle.serverPort();
        i.datenPort = daten.serverPort();
        i.geheimnis = "geheim";
        return i;
    }
    QTcpServer befehle, daten;
    // One buffer serves all command connections, so this server suits one client at a time.
    lorhis::ZeilenPuffer puffer;
    std::vector<std::string> zeilen;
    int datenVerbindungen = 0;
    std::vector<uint32_t> gesendet;  // clock at each partial send
};

TEST_F(LorhisAbrufTest, AStalledTransferIsRetriedThreeTimesAfterTwentySecondsEach)
{
    StockenderServer fake;
    writeFile("qvlorhis.mkt", "BASF\\20240105.QVT\r\n");
    const lorhis::LorhisIni ini = fake.ini();
    // At 50 ms a round, 20 seconds of silence take 400 rounds instead of 10000.
    schrittMs = 50;
    auto c = client(ini);
    c->Starten();

    const auto haengt = zeilenMit(" hängt beim Empfang ! R=");
    // Four stalls are the first try and its three repeats.
    ASSERT_EQ(haengt.size(), 4u);
    for (const auto& z : haengt) EXPECT_EQ(z, "BASF\\20240105.QVT hängt beim Empfang ! R=7");
    // Each stall is reported once 20000 ms have passed without a byte, not before.
    std::vector<uint32_t> zeiten;
    for (std::size_t i = 0; i < clientLog.size(); ++i)
        if (clientLog[i].find("hängt") != std::string::npos) zeiten.push_back(logZeit[i]);
    // Each try makes one partial send and one stall line, so the two lists pair up by index.
    ASSERT_EQ(fake.gesendet.size(), zeiten.size());
    for (std::size_t i = 0; i < zeiten.size(); ++i) {
        EXPECT_GE(zeiten[i] - fake.gesendet[i], lorhis::kStockungMs);
        EXPECT_LT(zeiten[i] - fake.gesendet[i], lorhis::kStockungMs + 500);
    }
    // Each try opens a data connection of its own.
    EXPECT_EQ(fake.datenVerbindungen, 4);
    // The server was told to forget each broken transfer before the next try.
    EXPECT_EQ(std::count(fake.zeilen.begin(), fake.zeilen.end(), "C"), 3);
    // After the last try the line is given up and the job still ends, unlike a failed login, which
    // leaves the window open.
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(readFile("qvlorhis.rep"), "");
    EXPECT_FALSE(std::filesystem::exists(folder() + "BASF_20240105.QVT"));
    EXPECT_FALSE(std::filesystem::exists(folder() + "BASF_20240105.QVT.teil"));
}

TEST_F(LorhisAbrufTest, AbbrechenDuringATransferCancelsItAndEndsWithoutTheRest)
{
    StockenderServer fake;
    writeFile("qvlorhis.mkt", "BASF\\20240105.QVT\r\n20240105.ASC\r\n");
    const lorhis::LorhisIni ini = fake.ini();
    auto c = client(ini);
    // Pressed from within the pump, while Starten() is still running, as a user would do it. The
    // condition stays true, so Abbrechen() may be called again in later rounds.
    beiPumpe = [&] {
        if (fake.datenVerbindungen == 1) c->Abbrechen();
    };
    c->Starten();
    // The function refers to the local c and fake and must be gone before they are.
    beiPumpe = nullptr;
    EXPECT_EQ(zeilenMit("gecancelled!"), (std::vector<std::string>{"BASF\\20240105.QVT gecancelled!"}));
    EXPECT_TRUE(zeilenMit("20240105.ASC").empty());
    // Checked on the server's side as well: the second job line was not even asked for.
    EXPECT_EQ(std::count(fake.zeilen.begin(), fake.zeilen.end(), "R20240105.ASC"), 0);
    EXPECT_EQ(enden, 1);
    EXPECT_EQ(readFile("qvlorhis.rep"), "");
    EXPECT_FALSE(std::filesystem::exists(folder() + "BASF_20240105.QVT.teil"));
}

// ---- the program itself

TEST_F(LorhisAbrufTest, TheProgramAsServerAndAsClientFetchesAJobAndEndsItself)
{
    const std::string qvt = alleBytes(5000);
    schreib(serverOrdner_ + "BASF/20240105.QVT", qvt);
    // The ports are fixed beforehand, because a port that a separate process picked for itself
    // could not be asked for from here.
    const uint16_t p1 = freierPort(), p2 = freierPort();
    lorhis::LorhisIni ini;
    ini.befehlsPort = p1;
    ini.datenPort = p2;
    ini.geheimnis = core::PasswortHash("geheim", 1000);
    ini.ordner = serverOrdner_;
    lorhis::SchreibLorhisIni(ini, serverOrdner_ + "qvlorhis.ini");
    // The same settings are written twice: with the hash for the server, then with the password
    // and without a folder for the client. Each process reads the file of its own working
    // directory.
    ini.geheimnis = "geheim";
    ini.ordner.clear();
    lorhis::SchreibLorhisIni(ini);
    writeFile("qvlorhis.mkt", "BASF\\20240105.QVT\r\n");

    QProcess server;
    server.setWorkingDirectory(QString::fromStdString(serverOrdner_));
    // No arguments make the program the server.
    server.start(QString::fromStdString(vx::ImBuild(QVLORHIS_PROGRAM)), {});
    ASSERT_TRUE(server.waitForStarted(5000));
    QProcess clientProzess;
    clientProzess.setWorkingDirectory(QString::fromStdString(folder()));
    // The server needs a moment to listen; the client gives it up to five seconds.
    QTcpSocket probe;
    // Up to 100 tries, each with at most 50 ms for the connection and a 50 ms pause, so about ten
    // seconds. The client starts once the port answers.
    for (int i = 0; i < 100; ++i) {
        probe.connectToHost("127.0.0.1", p1);
        if (probe.waitForConnected(50)) break;
        probe.abort();
        server.waitForFinished(50);
    }
    probe.abort();
    clientProzess.start(QString::fromStdString(vx::ImBuild(QVLORHIS_PROGRAM)), {"VELTRAX12", "qvlorhis.mkt", "qvlorhis.rep"});
    ASSERT_TRUE(clientProzess.waitForStarted(5000));
    bool fensterGesehen = false;
    // The window is there just while the client runs, so it has to be looked for during the wait;
    // 400 rounds of 25 ms give the job ten seconds.
    for (int i = 0; i < 400 && clientProzess.state() != QProcess::NotRunning; ++i) {
        if (platform::winmsg::Bus::instance().findExact("KZRW Datenabruf") != 0) fensterGesehen = true;
        clientProzess.waitForFinished(25);
    }
    if (clientProzess.state() != QProcess::NotRunning) {
        EXPECT_TRUE(clientProzess.waitForFinished(10000));
    }
    EXPECT_EQ(clientProzess.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(clientProzess.exitCode(), 0);
    EXPECT_TRUE(fensterGesehen);
    // The server has no end of its own and is stopped here, before the fixture removes its folder.
    server.kill();
    server.waitForFinished(2000);
    EXPECT_EQ(readFile("BASF_20240105.QVT"), qvt);
    EXPECT_EQ(readFile("qvlorhis.rep"), "BASF_20240105.QVT\r\n");
}

}  // namespace
