// The update loader on a temporary folder: the script's items, every command with its log
// lines, the path rules, the checksum and the question, and closing the main program.
#include "apps/utilities/loader/update_loader.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/testing/program_folder_test.h"
#include "platform/winmsg/bus.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include "core/runtime/write_failures.h"

#include <sstream>
#include <thread>

namespace {

using util::Updatelader;

// Runs the loader without windows or real waiting: hooks and the callbacks in anzeige record each
// notice, question, status, phase and bar share. A test lays files and a script into the folder,
// calls Lauf, then compares the folder, the log and these records.
class Loader : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        vxtest::ProgramFolderTest::SetUp();
        // Both hooks hold this fixture's address, so TearDown has to clear them.
        tix::SetHinweisHook([this](const std::string& t) { notizen.push_back(t); });
        tix::SetFrageHook([this](const std::string& t, int32_t, int16_t) {
            fragen.push_back(t);
            // Read when the question comes, so a test may change antwort between two runs.
            return antwort;
        });
        anzeige.meldung = [this](const std::string& t) { hinweise.push_back(t); };
        anzeige.status = [this](const std::string& t) { status.push_back(t); };
        anzeige.phase = [this](const std::string& t) { phasen.push_back(t); };
        anzeige.fortschritt = [this](double a) { balken.push_back(a); };
        // The frozen clock moves as the loader waits.
        anzeige.pause = [](float s) {
            // The pause is given in seconds and the clock moves in milliseconds: PAUSE=1.5
            // advances it by 1500 without sleeping.
            core::clock::Advance(s * 1000.0);
            QCoreApplication::processEvents();
        };
        tix::ResetFileHelpers();
    }
    void TearDown() override
    {
        tix::SetHinweisHook({});
        tix::SetFrageHook({});
        vxtest::ProgramFolderTest::TearDown();
    }
    // The script with its checksum, as an update package brings it.
    void skript(const std::string& text)
    {
        writeFile("qvloader.dat", text);
        // The sum covers exactly the bytes of text, line ends included. The file holds the hex
        // digits, two blanks and the script's name.
        const auto h = QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toHex();
        writeFile("qvloader.sha256", h.toStdString() + "  qvloader.dat\n");
    }
    std::vector<std::string> log() const
    {
        std::vector<std::string> zeilen;
        // The log is written in code page 1252; converted, its umlauts compare equal to the UTF-8
        // literals in this source.
        std::istringstream in(core::Cp1252ToUtf8(readFile("qvloader.log")));
        for (std::string z; std::getline(in, z);) {
            // getline cuts at \n alone, so the \r of each line is still there.
            if (!z.empty() && z.back() == '\r') z.pop_back();
            zeilen.push_back(z);
        }
        return zeilen;
    }
    // True for folders as well as files.
    bool da(const std::string& name) const { return std::filesystem::exists(folder() + name); }

    util::LoaderAnzeige anzeige;
    std::vector<std::string> hinweise, notizen, fragen, status, phasen;
    std::vector<double> balken;
    // Yes unless a test says otherwise, so a script with a good checksum runs.
    int16_t antwort = tix::kAntwortJa;
};

TEST_F(Loader, ItemsEndAtCommasAndLineEndsUnlessQuoted)
{
    // A comma splits even inside a number, so "PAUSE=2,5" becomes two items; quotes around the
    // whole item keep its comma and are dropped. Blanks around an item go. An empty item between
    // two commas stays, but a closing line end adds none.
    const std::vector<std::pair<std::string, std::vector<std::string>>> faelle = {
        {"PAUSE=2,5", {"PAUSE=2", "5"}},
        {"'Kommentar, MKDIR=x\r\nQUIT=", {"'Kommentar", "MKDIR=x", "QUIT="}},
        {"\"MSG=Hallo, Welt\"", {"MSG=Hallo, Welt"}},
        {"   COPY=a;b   ,  RUN=trev32 ", {"COPY=a;b", "RUN=trev32"}},
        {"a,,b\n", {"a", "", "b"}},
    };
    for (const auto& [text, erwartet] : faelle) EXPECT_EQ(Updatelader::Eintraege(text), erwartet) << text;
}

TEST_F(Loader, PathsStayInsideTheFolder)
{
    std::filesystem::create_directory(folder() + "sub");
    // A link inside the folder that leads out of it: "raus/x" has no ".." and still leaves, so
    // Pfad must look at where links point.
    std::filesystem::create_directory_symlink("/tmp", folder() + "raus");
    Updatelader l(folder(), anzeige);
    EXPECT_EQ(l.Pfad("a.txt"), folder() + "a.txt");
    // Scripts use backslashes; Pfad returns the path with slashes.
    EXPECT_EQ(l.Pfad("sub\\b.txt"), folder() + "sub/b.txt");
    // Refused are the empty name, climbing out, absolute paths with either slash, a drive letter
    // and the link. "sub\..\..\x" goes one folder down and two up, so it ends one above the start.
    for (const char* p : {"", "..", "../x", "sub\\..\\..\\x", "/etc/passwd", "\\tools\\x.exe", "C:\\x.dat", "raus/x"})
        EXPECT_FALSE(l.Pfad(p).has_value()) << p;
}

TEST_F(Loader, RunsEveryCommandWithItsLogLines)
{
    // Large enough that the copy reports a share below 1.0 before it ends, which the check on
    // balken.front() needs.
    writeFile("neu.bin", std::string(70000, 'n'));
    writeFile("alt.bin", "alt");
    writeFile("a.txt", "A");
    writeFile("b.txt", "B");
    // A leftover under the name the swap uses in between; the swap has to delete it before its
    // first rename.
    writeFile("d_u_m_m_y.dum", "rest");
    writeFile("x1.tmp", "1");
    writeFile("x2.tmp", "2");
    writeFile("r.txt", "R");
    // TOKILL must append to this list and keep the line already there.
    writeFile("qvupdate.tok", "vorher.txt\r\n");
    // Must vanish: the expected log below starts with the new run's first command.
    writeFile("qvloader.log", "altes Log");
    // The comma ends the comment, so MKDIR=ordner beside it runs. COPY of a.txt onto itself must
    // leave its content for the swap that follows. "QUIT" without "=" is no command and the run
    // goes on; "QUIT=" ends it, so MKDIR=nie is not reached.
    skript("'Kommentar, MKDIR=ordner\r\n"
           "COPY=neu.bin;ordner\\kopie.bin\r\n"
           "copyifexists=neu.bin;alt.bin\r\n"
           "COPYIFEXISTS=neu.bin;fehlt.bin\r\n"
           "COPY=a.txt;a.txt\r\n"
           "SWAPIFEXISTS=a.txt;b.txt\r\n"
           "RENAME=r.txt;ordner\\r2.txt\r\n"
           "RENAME=weg.txt;w.txt\r\n"
           "MKDIR=ordner\r\n"
           "KILL=x?.tmp\r\n"
           "TOKILL=trev32.alt\r\n"
           "PAUSE=1.5\r\n"
           "MSG=Fertig\r\n"
           "QUIT\r\n"
           "UNBEKANNT=1\r\n"
           "QUIT=\r\n"
           "MKDIR=nie\r\n");
    Updatelader l(folder(), anzeige);
    // QUIT= gives Beendet; a script worked through to its last line gives Fertig.
    EXPECT_EQ(l.Lauf(), Updatelader::Ende::Beendet);

    EXPECT_EQ(readFile("ordner/kopie.bin"), std::string(70000, 'n'));
    EXPECT_EQ(readFile("alt.bin"), std::string(70000, 'n'));
    // The IFEXISTS of a copy asks for the target: alt.bin was there and got replaced, fehlt.bin
    // was not and is not created.
    EXPECT_FALSE(da("fehlt.bin"));
    EXPECT_EQ(readFile("a.txt"), "B");
    EXPECT_EQ(readFile("b.txt"), "A");
    EXPECT_FALSE(da("d_u_m_m_y.dum"));
    EXPECT_EQ(readFile("ordner/r2.txt"), "R");
    // The ? stands for one character, so x?.tmp takes both files.
    EXPECT_FALSE(da("x1.tmp") || da("x2.tmp"));
    EXPECT_EQ(readFile("qvupdate.tok"), "vorher.txt\r\ntrev32.alt\r\n");
    EXPECT_FALSE(da("nie"));
    EXPECT_EQ(hinweise, std::vector<std::string>{"Fertig"});
    // One question covers the whole script, not one for each command.
    ASSERT_EQ(fragen.size(), 1u);
    // The copy's bar shows a step before the end and is full once the copy is written.
    ASSERT_FALSE(balken.empty());
    EXPECT_LT(balken.front(), 1.0);
    EXPECT_EQ(balken.back(), 1.0);

    const auto z = log();
    // Each item first logs "Befehl:" with its text, then a line that starts with a blank, then its
    // own steps. The second MKDIR=ordner finds the folder already made: it logs an "F:" line and
    // the run carries on.
    const std::vector<std::string> erwartet = {
        "Befehl:'Kommentar",
        "Befehl:MKDIR=ordner",
        " MKDIR=ordner",
        "Befehl:COPY=neu.bin;ordner\\kopie.bin",
        " COPY=neu.bin;ordner\\kopie.bin",
        "Vor Copy neu.bin-> ordner\\kopie.bin",
        "Nach Copy",
        "Befehl:copyifexists=neu.bin;alt.bin",
        " copyifexists=neu.bin;alt.bin",
        "Vor Copy neu.bin-> alt.bin",
        "Nach Copy",
        "Befehl:COPYIFEXISTS=neu.bin;fehlt.bin",
        " COPYIFEXISTS=neu.bin;fehlt.bin",
        " Datei fehlt.bin existiert nicht!",
        "Befehl:COPY=a.txt;a.txt",
        " COPY=a.txt;a.txt",
        "Vor Copy a.txt-> a.txt",
        "Nach Copy",
        "Befehl:SWAPIFEXISTS=a.txt;b.txt",
        " SWAPIFEXISTS=a.txt;b.txt",
        "Vor SwapifExistsa.txt-> b.txt",
        "Lösche d_u_m_m_y.dum",
        "name a.txt -> d_u_m_m_y.dum",
        "name b.txt -> a.txt",
        "name d_u_m_m_y.dum -> b.txt",
        "Nach SwapIfExists",
        "Befehl:RENAME=r.txt;ordner\\r2.txt",
        " RENAME=r.txt;ordner\\r2.txt",
        "Rename r.txt->ordner\\r2.txt",
        "Befehl:RENAME=weg.txt;w.txt",
        " RENAME=weg.txt;w.txt",
        " Datei weg.txt existiert nicht!",
        "Befehl:MKDIR=ordner",
        " MKDIR=ordner",
        "F:Fehler beim Zugriff auf Pfad/Datei",
        "Befehl:KILL=x?.tmp",
        " KILL=x?.tmp",
        " Lösche x?.tmp",
        "Befehl:TOKILL=trev32.alt",
        " TOKILL=trev32.alt",
        "Befehl:PAUSE=1.5",
        " PAUSE=1.5",
        "Befehl:MSG=Fertig",
        " MSG=Fertig",
        " MSG Fertig",
        "Befehl:QUIT",
        " ?QUIT",
        "Befehl:UNBEKANNT=1",
        " UNBEKANNT=1",
        "Befehl:QUIT=",
        " QUIT=",
        " Beende mich",
    };
    // Goes to the longer of the two lists, so a missing or extra line shows up with its index.
    for (std::size_t i = 0; i < std::max(z.size(), erwartet.size()); ++i)
        EXPECT_EQ(i < z.size() ? z[i] : "", i < erwartet.size() ? erwartet[i] : "") << i;
    // The status "Ende" belongs to a script that ran to its last line, not to one left by QUIT=.
    EXPECT_EQ(std::count(status.begin(), status.end(), "Ende"), 0);
}

TEST_F(Loader, RefusesPathsAndProgramsOutsideTheFolder)
{
    std::filesystem::create_directory(folder() + "sub");
    writeFile("sub/keep.txt", "k");
    writeFile("a.txt", "A");
    // The first seven lines must be refused: a copy from outside, a copy to outside, a KILL and a
    // TOKILL above the folder, a TOKILL in a subfolder, and two programs that are not part of the
    // suite. The last two name a suite program that is not in the folder.
    skript("COPY=..\\..\\etc\\passwd;a.txt\r\n"
           "COPY=a.txt;/tmp/x_h43b.txt\r\n"
           "KILL=..\\*.txt\r\n"
           "TOKILL=sub\\keep.txt\r\n"
           "TOKILL=..\\a.txt\r\n"
           "RUN=/bin/sh -c true\r\n"
           "SHELL=sh -c true\r\n"
           "RUN=tixmain.exe\r\n"
           "RUN=tixmain.exe\r\n");
    Updatelader l(folder(), anzeige);
    // A refused line does not stop the script.
    EXPECT_EQ(l.Lauf(), Updatelader::Ende::Fertig);
    EXPECT_EQ(readFile("a.txt"), "A");
    EXPECT_FALSE(std::filesystem::exists("/tmp/x_h43b.txt"));
    EXPECT_EQ(readFile("sub/keep.txt"), "k");
    EXPECT_FALSE(da("qvupdate.tok"));
    int f = 0;
    // rfind from position 0 tests how the line begins; each hit adds 1.
    for (const auto& z : log()) f += z.rfind("F:", 0) == 0;
    EXPECT_EQ(f, 7);
    // A missing suite program gets its notice once for the same line.
    EXPECT_TRUE(hinweise.empty());
    // The same RUN line stands in the script twice, but the notice comes once.
    EXPECT_EQ(std::count_if(notizen.begin(), notizen.end(), [](const std::string& n) { return n.rfind("Die Datei ", 0) == 0; }), 1);
    EXPECT_EQ(status.back(), "Ende");
}

// A copied program stays a program, a replaced one takes the new bytes whole, and a copy that
// cannot be written (its folder is not made) is named through the write report and logged.
TEST_F(Loader, CopiesKeepThePermissionsAndAFailedCopyIsNamed)
{
    namespace fs = std::filesystem;
    writeFile("neu/tixmain", std::string(100000, 'p'));
    fs::permissions(folder() + "neu/tixmain", fs::perms::owner_all);
    writeFile("tixmain", "alt");
    // The old target may not be executed, so the execute bit found after the copy must come from
    // the source.
    fs::permissions(folder() + "tixmain", fs::perms::owner_read | fs::perms::owner_write);
    std::vector<std::string> nichtGeschrieben;
    // Writes to a local vector, so the report is reset right after the run, before the vector
    // goes.
    core::fs::SetWriteFailureReport([&](const std::string& pfad, int) { nichtGeschrieben.push_back(pfad); });
    skript("COPY=neu/tixmain;tixmain\r\nCOPY=neu/tixmain;neu2\r\nCOPY=neu/tixmain;fehlt/x.bin\r\n");
    Updatelader l(folder(), anzeige);
    l.Lauf();
    core::fs::SetWriteFailureReport({});
    for (const char* ziel : {"tixmain", "neu2"}) {
        SCOPED_TRACE(ziel);
        EXPECT_EQ(readFile(ziel), std::string(100000, 'p'));
        EXPECT_EQ(fs::status(folder() + ziel).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
    }
    // COPY does not create the folder its target lies in.
    EXPECT_FALSE(da("fehlt"));
    ASSERT_EQ(nichtGeschrieben.size(), 1u);
    EXPECT_NE(nichtGeschrieben[0].find("fehlt/x.bin"), std::string::npos) << nichtGeschrieben[0];
    const auto z = log();
    EXPECT_EQ(std::count_if(z.begin(), z.end(), [](const std::string& s) { return s.rfind("F:Copyfile ", 0) == 0; }), 1);
}

TEST_F(Loader, RunStartsASuiteProgramOfTheFolderWithItsArgumentsAsAList)
{
    // A Windows script names "trev32.exe"; the program here has no extension.
    writeFile("trev32", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > gestartet.txt\n");
    std::filesystem::permissions(folder() + "trev32", std::filesystem::perms::owner_all);
    // No shell may read the arguments: "$(touch" and "boese)" arrive as two plain words and the
    // quoted pair as one. Were the line expanded, a file "boese" would appear.
    skript("RUN=trev32.exe $(touch boese) \"zwei Worte\"\r\n");
    Updatelader l(folder(), anzeige);
    EXPECT_EQ(l.Lauf(), Updatelader::Ende::Fertig);
    // The started program runs on its own after Lauf returns, so its output is awaited for 500
    // rounds of 10 ms, about 5 seconds.
    for (int i = 0; i < 500 && readFile("gestartet.txt").empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(readFile("gestartet.txt"), "$(touch\nboese)\nzwei Worte\n");
    EXPECT_FALSE(da("boese"));
    // Entry 0 is the "Befehl:" line and entry 1 the command, so the start message is entry 2.
    EXPECT_EQ(log()[2], " Starte trev32.exe $(touch boese) \"zwei Worte\"");
}

TEST_F(Loader, ASwapWhoseSecondRenameFailsPutsTheFirstFileBack)
{
    writeFile("a.txt", "A");
    // Both names are one file: once it is the dummy, the second name is gone.
    skript("SWAPIFEXISTS=a.txt;A.TXT\r\n");
    // The folder holds a.txt alone, so A.TXT passes the exists check just because case does not
    // count. The first rename takes the file away from both names, and the second then has nothing
    // to move.
    Updatelader l(folder(), anzeige);
    l.Lauf();
    EXPECT_EQ(readFile("a.txt"), "A");
    EXPECT_FALSE(da("d_u_m_m_y.dum"));
    const auto z = log();
    // Two lines for the command, one before the swap, two renames, the error, the way back and the
    // closing line make 8. No "Lösche" line appears, as no leftover dummy file was there.
    ASSERT_EQ(z.size(), 8u);
    EXPECT_EQ(z[3], "name a.txt -> d_u_m_m_y.dum");
    EXPECT_EQ(z[4], "name A.TXT -> a.txt");
    EXPECT_EQ(z[5].substr(0, 2), "F:");
    EXPECT_EQ(z[6], "name d_u_m_m_y.dum -> a.txt");
    EXPECT_EQ(z[7], "Nach SwapIfExists");
}

TEST_F(Loader, AnUncheckedOrRefusedScriptTouchesNothing)
{
    struct Fall {
        const char* name;
        std::string summe;  // empty: no checksum file
        int16_t antwort;
        Updatelader::Ende ende;
        const char* grund;
        // Used by the cases that give no script of their own; just the oversized one does.
        std::string skript = "MKDIR=neu\r\n";
    };
    const auto summe = [](const std::string& text) {
        return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256).toHex().toStdString();
    };
    const std::string richtig = summe("MKDIR=neu\r\n");
    // Past its commands' bound: the run must not even hash it, however well it is signed.
    const std::string riesig = "MKDIR=neu\r\n" + std::string(10000 * 1024, ' ');
    // A sum of the right form that does not match gives "stimmt nicht", one that cannot be a sum
    // gives "ungültig". The overlong checksum file starts with the correct sum and must still
    // fail. In the last case all checks pass and the user says no.
    const std::vector<Fall> faelle = {
        {"fehlt", "", tix::kAntwortJa, Updatelader::Ende::NichtGeprueft, "qvloader.sha256 fehlt"},
        {"falsch", std::string(64, '0') + "  qvloader.dat\n", tix::kAntwortJa, Updatelader::Ende::NichtGeprueft, "stimmt nicht"},
        {"kurz", "abc\n", tix::kAntwortJa, Updatelader::Ende::NichtGeprueft, "ungültig"},
        {"Prüfsumme zu lang", richtig + "  qvloader.dat\n" + std::string(5000, 'x'), tix::kAntwortJa,
         Updatelader::Ende::NichtGeprueft, "ungültig"},
        {"Skript zu lang", summe(riesig) + "  qvloader.dat\n", tix::kAntwortJa, Updatelader::Ende::NichtGeprueft,
         "größer, als es sein kann", riesig},
        {"nein", richtig + "  qvloader.dat\n", tix::kAntwortNein, Updatelader::Ende::Abgelehnt, "abgelehnt"},
    };
    for (const auto& f : faelle) {
        // Takes away the sum of the case before, so that a case without one really has none.
        std::filesystem::remove(folder() + "qvloader.sha256");
        hinweise.clear();
        fragen.clear();
        writeFile("qvloader.dat", f.skript);
        if (!f.summe.empty()) writeFile("qvloader.sha256", f.summe);
        antwort = f.antwort;
        Updatelader l(folder(), anzeige);
        const auto ende = l.Lauf();
        EXPECT_EQ(ende, f.ende) << f.name;
        // An update that lay there and was not carried out ends the program with a failure.
        EXPECT_EQ(Updatelader::Beendigungscode(ende), 1) << f.name;
        EXPECT_FALSE(da("neu")) << f.name;
        EXPECT_NE(core::Cp1252ToUtf8(readFile("qvloader.log")).find(f.grund), std::string::npos) << f.name;
        // The question comes after the checks: a script that fails them is never offered to the
        // user.
        EXPECT_EQ(fragen.size(), f.antwort == tix::kAntwortNein ? 1u : 0u) << f.name;
    }
}

TEST_F(Loader, NoScriptNoLog)
{
    writeFile("qvloader.log", "altes Log");
    Updatelader l(folder(), anzeige);
    const auto ende = l.Lauf();
    EXPECT_EQ(ende, Updatelader::Ende::KeinUpdate);
    // Nothing to do is no failure.
    EXPECT_EQ(Updatelader::Beendigungscode(ende), 0);
    EXPECT_EQ(hinweise, std::vector<std::string>{"Es wurde kein Update gefunden!"});
    // The old log is replaced only when there is a script to deal with.
    EXPECT_EQ(readFile("qvloader.log"), "altes Log");
}

// The main program's window that refuses to close.
class Stur : public platform::winmsg::Handler {
public:
    // The refusal leaves the window registered, so the loader waits until its time runs out.
    bool onClose() override { return false; }
};

TEST_F(Loader, AMainProgramThatDoesNotCloseStopsTheRun)
{
    Stur stur;
    auto& bus = platform::winmsg::Bus::instance();
    // Registered on the same bus the loader searches, under a main program's caption.
    const auto h = bus.registerWindow("VELTRAX/32 [Standard A1]", "tixmain", &stur);
    ASSERT_NE(h, 0u);
    skript("MKDIR=neu\r\n");
    Updatelader l(folder(), anzeige);
    // Measured on the frozen clock, which the pause callback moves, so the test does not really
    // take 2 seconds.
    l.warteMs = 2000;
    const uint32_t start = core::clock::TickCount();
    const auto ende = l.Lauf();
    EXPECT_EQ(ende, Updatelader::Ende::HauptprogrammLaeuft);
    EXPECT_EQ(Updatelader::Beendigungscode(ende), 1);
    // Unsigned subtraction stays right even if the tick count wraps around in between.
    EXPECT_GE(core::clock::TickCount() - start, 2000u);
    // The bus holds a pointer to the local stur, so it is unregistered before an ASSERT below can
    // leave the test.
    bus.unregisterWindow(h);
    EXPECT_FALSE(da("neu"));
    // The main program is closed before the log is begun, so a run stopped here leaves no trace in
    // the folder.
    EXPECT_FALSE(da("qvloader.log"));
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back(), "VELTRAX läuft noch ... Warten bis beendet und dann nochmal versuchen...");
    EXPECT_EQ(phasen.front(), "VELTRAX wird beendet !");
}

// Run as a child process: the main program's stand-in on the bus folder the parent names; it
// ends when asked to close.
class Schliesst : public platform::winmsg::Handler {
public:
    bool zu = false;
    bool onClose() override { return zu = true; }
};

TEST(LoaderKind, MainProgramStandIn)
{
    const QByteArray ordner = qgetenv("VX_LOADER_BUS");
    // In a normal run of all tests the variable is not set and this one skips itself.
    if (ordner.isEmpty()) GTEST_SKIP() << "only as the child of the loader's test";
    // A bus object of its own on the parent's folder, so that the two processes see each other's
    // windows.
    platform::winmsg::Bus bus(ordner.toStdString());
    Schliesst s;
    ASSERT_NE(bus.registerWindow("VELTRAX/32 [Standard A1]", "tixmain", &s), 0u);
    // At least 30 seconds at most 3000 rounds, so a child that is never asked to close still ends.
    for (int i = 0; i < 3000 && !s.zu; ++i) {
        // The close request reaches onClose through the event loop.
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Saving as on a normal exit takes its time.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

TEST_F(Loader, ClosesTheRunningMainProgramThenRunsTheScript)
{
    QProcess kind;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VX_LOADER_BUS", QString::fromStdString(platform::winmsg::Bus::instance().folder()));
    kind.setProcessEnvironment(env);
    kind.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=LoaderKind.MainProgramStandIn"});
    ASSERT_TRUE(kind.waitForStarted(5000));
    int32_t h = 0;
    // The child needs time to start and register; without this wait the loader could find no main
    // program and skip the closing.
    for (int i = 0; i < 500 && h == 0; ++i) {
        // The start of the caption is enough for find; the child registers a longer one.
        h = static_cast<int32_t>(platform::winmsg::Bus::instance().find(0, "VELTRAX/32"));
        if (h == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(h, 0);
    skript("MKDIR=neu\r\n");
    // The real clock here: the child takes real time to go.
    anzeige.pause = [](float s) {
        // Both are needed: the loader's time limit reads the test clock, while the child leaves in
        // real time.
        core::clock::Advance(s * 1000.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(s * 1000)));
    };
    Updatelader l(folder(), anzeige);
    EXPECT_EQ(l.Lauf(), Updatelader::Ende::Fertig);
    EXPECT_TRUE(kind.waitForFinished(10000));
    // The child is a gtest run too, so 0 also says that its own assertion held.
    EXPECT_EQ(kind.exitCode(), 0);
    EXPECT_TRUE(da("neu"));
    ASSERT_GE(phasen.size(), 2u);
    EXPECT_EQ(phasen.front(), "VELTRAX wird beendet !");
    // The installation phase must come after the closing phase, with the main program gone.
    EXPECT_EQ(phasen.back(), "Installation wird durchgeführt");
}

}  // namespace
