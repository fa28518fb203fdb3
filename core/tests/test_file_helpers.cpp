/*
 * Exercises the helpers for files, folders, names, lists, starting programs and waiting, all on
 * real files in the fixture's program folder. Names are passed with backslashes and in any letter
 * case, and the results are then checked under their exact names on disk. The fixture turns the
 * log on and collects notices, so a test can also tell a silent failure from a logged, announced
 * or thrown one. The wait tests replace the event pump and move the program's clock themselves, so
 * they take no real time.
 */
#include "core/file_helpers.h"
#include "core/hinweis.h"
#include "core/list_control.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/program_folder_test.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>
#include <type_traits>
#include <unistd.h>

namespace {

using Texts = std::vector<std::string>;

// Keeps two records beside the folder itself: the log lines, read back from the log, and the
// notices, caught by a hook.
class FileHelpersTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Without the log switched on, the comparisons of log texts would have nothing to read.
        tix::ProtokollAn = 1;
        tix::ResetFileHelpers();
        // The hook holds a pointer to this fixture, so TearDown has to remove it before the object
        // is gone.
        tix::SetHinweisHook([this](const std::string& t) { notices.push_back(t); });
    }
    void TearDown() override
    {
        tix::SetHinweisHook({});
        ProgramFolderTest::TearDown();
    }
    // The log lines without their "hh:mm:ss " stamps.
    Texts logTexts() const
    {
        Texts t;
        // The stamp and its blank take 9 characters (8 + 1). A line no longer than that is kept
        // whole instead of becoming an empty text.
        for (const auto& l : logLines()) t.push_back(l.size() > 9 ? l.substr(9) : l);
        return t;
    }
    Texts entries(const std::string& rel = "") const
    {
        Texts n;
        // Lists files and folders of one level only, which is why a remaining subfolder shows up
        // in the results below.
        for (const auto& e : std::filesystem::directory_iterator(folder() + rel)) n.push_back(e.path().filename().string());
        // The order of a directory_iterator is not specified, so the names are sorted before they
        // are compared.
        std::sort(n.begin(), n.end());
        return n;
    }
    // Asks for the exact spelling, without the lenient matching of the helpers under test.
    bool exists(const std::string& rel) const { return std::filesystem::exists(folder() + rel); }
    Texts notices;
};

// ---- existence, size and writability

TEST_F(FileHelpersTest, DateiDaCodes)
{
    writeFile("Daten/Kurs1.rel", "x");
    std::filesystem::create_directories(folder() + "Leer");
    struct Case {
        std::string path;
        int16_t code;
    };
    // The codes are -1 for found, 0 for not found and -2 for a wildcard on an empty folder that
    // can be written to. The second row needs its explicit length of 10, or the text would end at
    // the leading zero byte.
    const Case cases[] = {
        {"", 0},
        {std::string("\0kurs1.rel", 10), 0},
        {"Daten\\Kurs1.rel", -1},
        {"DATEN\\KURS1.REL", -1},
        {"Daten/kurs1.rel", -1},
        {"Daten", 0},  // folders are not found
        {"Daten\\", 0},
        {"Daten\\*.*", -1},
        {"Daten\\*.REL", -1},
        {"Daten\\k?rs1.*", -1},
        {"Daten\\*.dat", 0},
        {"Leer\\*.*", -2},  // empty and writable
        {"Fehlt\\*.*", 0},
        {"Daten\\fehlt.rel", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(tix::DateiDa(c.path), c.code) << c.path;
    EXPECT_TRUE(entries("Leer").empty());  // the probe file is gone again
    EXPECT_TRUE(logTexts().empty());
}

TEST_F(FileHelpersTest, LengthAndFolderProbes)
{
    writeFile("a.dat", std::string(1234, 'a'));
    EXPECT_EQ(tix::DateiLaenge("A.DAT"), 1234);
    EXPECT_EQ(tix::DateiLaenge("fehlt.dat"), 0);
    EXPECT_EQ(tix::DateiLaenge("*.*"), 0);

    // 0 means that a folder of this name could be created. An existing one and one whose parent is
    // missing both give -1, and the trial leaves nothing behind.
    EXPECT_EQ(tix::TesteOrdner("Neu"), 0);
    EXPECT_FALSE(exists("Neu"));
    std::filesystem::create_directories(folder() + "Da");
    EXPECT_EQ(tix::TesteOrdner("DA"), -1);
    EXPECT_EQ(tix::TesteOrdner("Fehlt/Neu"), -1);

    // Here -1 is the good answer: the folder can be written to. That is a different reading from
    // the -1 of TesteOrdner above.
    EXPECT_EQ(tix::OrdnerSchreibbar("da"), -1);
    EXPECT_EQ(tix::OrdnerSchreibbar(folder()), -1);
    EXPECT_TRUE(entries("Da").empty());
    EXPECT_EQ(tix::OrdnerSchreibbar("Fehlt"), 0);
}

// ---- deleting

TEST_F(FileHelpersTest, LDateiAndGoKillDeleteExistingFilesOnly)
{
    writeFile("Daten/Alt.dat", "");
    writeFile("Daten/weg.dat", "");
    tix::LDatei("DATEN\\ALT.DAT");
    tix::LDatei("Daten\\fehlt.dat");
    EXPECT_EQ(entries("Daten"), Texts{"weg.dat"});
    EXPECT_TRUE(logTexts().empty());

    tix::goKill("Daten\\Weg.dat");
    // The first call matched in spite of the capital letter, so this one no longer finds the file
    // and only logs.
    tix::goKill("Daten\\weg.dat");
    EXPECT_TRUE(entries("Daten").empty());
    EXPECT_EQ(logTexts(), (Texts{"LöscheDaten\\Weg.dat", "lösche nicht Daten\\weg.dat"}));
}

TEST_F(FileHelpersTest, KillifWithWildcardsDeletesEveryMatch)
{
    // README has no dot and must still match "*.*", while the file in the subfolder must not be
    // touched.
    for (const char* f : {"Daten/a.dat", "Daten/B.TXT", "Daten/README", "Daten/sub/keep.dat"}) writeFile(f, "x");
    tix::killif("Daten\\*.*");
    EXPECT_EQ(entries("Daten"), Texts{"sub"});
    EXPECT_TRUE(logTexts().empty());

    // The folder is empty now: the existence probe says -2, and the delete finds nothing.
    tix::killif("Daten\\*.*");
    EXPECT_EQ(logTexts(), Texts{"F:killifDatei nicht gefundenDaten\\*.*"});
    // With the folder itself missing the probe gives 0, so no delete is tried and the log keeps
    // its single line.
    tix::killif("Fehlt\\*.*");
    EXPECT_EQ(logTexts().size(), 1u);
}

// The files go first, then the folder, which can only be removed when empty.
TEST_F(FileHelpersTest, LOrdnerDeletesFilesThenTheFolder)
{
    for (const char* f : {"Alt/a.dat", "Alt/B.rel", "Alt/c"}) writeFile(f, "x");
    tix::LOrdner("ALT");
    EXPECT_FALSE(exists("Alt"));
    EXPECT_TRUE(logTexts().empty());

    tix::LOrdner("Fehlt");
    writeFile("Voll/a.dat", "x");
    writeFile("Voll/Unter/b.dat", "x");
    // The subfolder is not emptied, so removing the folder fails after a.dat is already gone: a
    // failed call can leave the folder partly cleared. The error is logged, not thrown.
    tix::LOrdner("Voll");
    EXPECT_EQ(entries("Voll"), Texts{"Unter"});
    EXPECT_EQ(logTexts(), (Texts{"Ordner Fehltneed no kill", "F:LOrdner# 3VollFehler beim Zugriff auf Pfad/Datei"}));
}

// ---- copying and renaming

TEST_F(FileHelpersTest, KopiereDateiCopiesInPiecesOf30000Bytes)
{
    // 65000 splits into 30000 + 30000 + 5000. An exact 30000 gives one piece without an empty one
    // after it.
    EXPECT_EQ(tix::KopierStuecke(65000), (std::vector<int32_t>{30000, 30000, 5000}));
    EXPECT_EQ(tix::KopierStuecke(30000), (std::vector<int32_t>{30000}));
    EXPECT_TRUE(tix::KopierStuecke(0).empty());

    std::string data;
    // The pattern has 7 characters, so the pieces do not end at line ends: 30000 % 7 is 5, and the
    // second piece starts with the carriage return.
    for (int i = 0; i < 65000; ++i) data += "ab,c;\r\n"[i % 7];
    writeFile("quelle.asc", data);
    writeFile("ziel.asc", "old");
    // The target exists under another spelling and must be overwritten, not joined by a second
    // file. The list of entries below shows that.
    tix::KopiereDatei("QUELLE.ASC", "Ziel.asc", 0);
    EXPECT_EQ(readFile("ziel.asc"), data);
    EXPECT_EQ(entries(), (Texts{"quelle.asc", "ziel.asc"}));

    // With 1 as the last argument each comma and semicolon becomes a blank; the length stays the
    // same.
    tix::KopiereDatei("quelle.asc", "blank.asc", 1);
    std::string blanked = data;
    std::replace(blanked.begin(), blanked.end(), ',', ' ');
    std::replace(blanked.begin(), blanked.end(), ';', ' ');
    EXPECT_EQ(readFile("blank.asc"), blanked);
    EXPECT_EQ(logTexts(), (Texts{"CF QUELLE.ASCZiel.asc", "CF quelle.ascblank.asc"}));
}

TEST_F(FileHelpersTest, KopiereDateiLeavesSameOrMissingSourceAlone)
{
    writeFile("a.txt", "1,2;3");
    // Source and target are the same file, so nothing is copied, and the replacement asked for by
    // the 1 does not happen either.
    tix::KopiereDatei("a.txt", "a.txt", 1);
    EXPECT_EQ(readFile("a.txt"), "1,2;3");
    tix::KopiereDatei("fehlt.txt", "neu.txt", 0);
    EXPECT_FALSE(exists("neu.txt"));
    EXPECT_EQ(logTexts(), (Texts{"CF a.txta.txt", "CF fehlt.txtneu.txt"}));
    writeFile("b.txt", "b");
    // A missing source is passed over, but a target that cannot be created throws.
    EXPECT_THROW(tix::KopiereDatei("b.txt", "Fehlt/b.txt", 0), core::RuntimeError);
}

TEST_F(FileHelpersTest, OrdnerUmbenennenLowersFileNamesThenRenames)
{
    for (const char* f : {"Alt/KURS1.REL", "Alt/Stamm33.Dat", "Alt/klein.dat"}) writeFile(f, "x");
    int16_t result = 0;
    // The outcome comes back through the last parameter: -1 for renamed, 0 for failed.
    tix::OrdnerUmbenennen("Alt", "Neu", result);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(entries("Neu"), (Texts{"klein.dat", "kurs1.rel", "stamm33.dat"}));
    EXPECT_FALSE(exists("Alt"));

    writeFile("Zwei/x", "");
    tix::OrdnerUmbenennen("Fehlt", "Zwei", result);
    EXPECT_EQ(result, 0);
    // The target is found in spite of its capitals, so the rename is refused instead of making a
    // second folder that differs only in case.
    tix::OrdnerUmbenennen("Neu", "ZWEI", result);  // exists already
    EXPECT_EQ(result, 0);
    EXPECT_EQ(logTexts(), (Texts{"TryToTAlt>Neu", "TryToTFehlt>Zwei", "Fails", "TryToTNeu>ZWEI", "Fails"}));
}

// ---- names and paths

TEST_F(FileHelpersTest, PfadTeilModes)
{
    struct Case {
        const char* path;
        int16_t upper, mode;
        const char* part;
    };
    // Modes: 0 is the name up to the first dot, 1 all after that dot, 2 the whole file name, 3 the
    // folder with its separator, and another number such as 4 gives nothing. Capitals are not
    // applied to the folder, and a name without a dot returns itself in mode 1.
    const Case cases[] = {
        {"C:\\Data\\Kurs.Dat.bak", 0, 0, "Kurs"},
        {"C:\\Data\\Kurs.Dat.bak", 0, 1, "Dat.bak"},
        {"C:\\Data\\Kurs.Dat.bak", 0, 2, "Kurs.Dat.bak"},
        {"C:\\Data\\Kurs.Dat.bak", 0, 3, "C:\\Data\\"},
        {"C:\\Data\\Kurs.Dat.bak", 1, 0, "KURS"},
        {"C:\\Data\\Kurs.Dat.bak", 1, 1, "DAT.BAK"},
        {"C:\\Data\\Kurs.Dat.bak", 1, 3, "C:\\Data\\"},
        {"C:\\Data\\Kurs.Dat.bak", 0, 4, ""},
        {"C:\\Data\\README", 0, 0, "README"},
        {"C:\\Data\\README", 0, 1, "README"},
        {"Daten/BASF/kurs1.rel", 0, 3, "Daten/BASF/"},
        {"Daten/BASF/kurs1.rel", 1, 2, "KURS1.REL"},
        {"ölfeld.dat", 1, 0, "ÖLFELD"},
        {"ölfeld.dat", 0, 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(tix::PfadTeil(c.path, c.upper, c.mode), c.part) << c.path << " " << c.mode;
}

// The folder part keeps its separator, so folder part and file part put together give the path
// again. The extension starts at the first dot and comes back in capitals, and it is empty for a
// name without a dot.
TEST_F(FileHelpersTest, NameParts)
{
    EXPECT_EQ(tix::Ordnerteil("C:\\Data\\x.dat"), "C:\\Data\\");
    EXPECT_EQ(tix::Ordnerteil("Daten/x.dat"), "Daten/");
    EXPECT_EQ(tix::Ordnerteil("x.dat"), "");
    EXPECT_EQ(tix::Dateiteil("C:\\Data\\x.dat"), "x.dat");
    EXPECT_EQ(tix::Dateiteil("x.dat"), "x.dat");
    EXPECT_EQ(tix::DateiEndung("a.b.txt"), "B.TXT");
    EXPECT_EQ(tix::DateiEndung2("kurs.asc"), "ASC");
    EXPECT_EQ(tix::DateiEndung("README"), "");
    // Characters that cannot stand in a Windows file name are dropped, not replaced, so "a/b\c|d"
    // closes up to "abcd".
    EXPECT_EQ(tix::Dateiname("Dax: 1.5 <\"neu\"> a/b\\c|d*?", 0, 0), "Dax 1.5 neu abcd");
    EXPECT_EQ(tix::Dateiname("öl.dat", 1, 1), "ÖLDAT");
}

TEST_F(FileHelpersTest, WechselPfadChangesTheFolderAndIgnoresErrors)
{
    writeFile("Daten/x", "");
    // The drive letter is ignored and the rest is taken relative to the current folder, in any
    // letter case.
    tix::WechselPfad("C:DATEN");
    EXPECT_EQ(std::filesystem::current_path().string() + "/", folder() + "Daten/");
    // A folder that does not exist raises no error and leaves the current folder as it was.
    tix::WechselPfad("fehlt");
    EXPECT_EQ(std::filesystem::current_path().string() + "/", folder() + "Daten/");
    tix::WechselPfad(folder());
    EXPECT_EQ(std::filesystem::current_path().string() + "/", folder());
}

// ---- text files and lists

TEST_F(FileHelpersTest, LiesTextFeldStoresFieldsFromOne)
{
    writeFile("kurse.ASC", "a,b\r\n;Kommentar\r\n\"c, d\"\r\n");
    writeFile("kurse.txt", "a,b\r\n;Kommentar\r\n");
    std::vector<std::string> feld;
    tix::LiesTextFeld(feld, "Kurse.asc");
    // Element 0 stays empty because the fields count from 1, and one empty element follows the
    // last field. A line starting with a semicolon is skipped in the .asc file but kept in the
    // .txt file.
    EXPECT_EQ(feld, (Texts{"", "a", "b", "c, d", ""}));
    tix::LiesTextFeld(feld, "kurse.txt");
    EXPECT_EQ(feld, (Texts{"", "a", "b", ";Kommentar", ""}));
    // The vector is reused from the call before: a missing file leaves none of the old fields in
    // it.
    tix::LiesTextFeld(feld, "fehlt.txt");
    EXPECT_EQ(feld, (Texts{"", ""}));
}

TEST_F(FileHelpersTest, LiesTextFeldGrowsBeyond5000Fields)
{
    std::string text;
    for (int i = 1; i <= 5001; ++i) text += "f" + std::to_string(i) + "\r\n";
    writeFile("lang.txt", text);
    std::vector<std::string> feld;
    tix::LiesTextFeld(feld, "lang.txt");
    // 5001 fields plus the unused element 0 and the empty one at the end.
    ASSERT_EQ(feld.size(), 5003u);
    EXPECT_EQ(feld[1], "f1");
    EXPECT_EQ(feld[5000], "f5000");
    EXPECT_EQ(feld[5001], "f5001");
    EXPECT_EQ(feld[5002], "");
}

TEST_F(FileHelpersTest, ListsAreFilledWrittenAndSearched)
{
    writeFile("liste.asc", "BASF,;alt\r\nDaimler\r\n");
    tix::PlainList list({"vorher"});
    // The last argument decides whether the list is emptied first: with 0 the new entries follow
    // "vorher", with 1 they replace what was there, and a missing file then leaves an empty list.
    tix::LiesInListbox(list, "LISTE.ASC", 0);
    EXPECT_EQ(list.items(), (Texts{"vorher", "BASF", "Daimler"}));
    tix::LiesInListbox(list, "liste.asc", 1);
    EXPECT_EQ(list.items(), (Texts{"BASF", "Daimler"}));
    tix::LiesInListbox(list, "fehlt.asc", 1);
    EXPECT_EQ(list.count(), 0);

    tix::PlainList werte({"BASF", "Öl", "BASF"});
    int16_t pos = -5;
    // The position counts from 1 and is that of the first match, although "BASF" is in the list
    // twice. The start value -5 shows that it is really set.
    tix::ListeSuchOderAdd(werte, "BASF", pos);
    EXPECT_EQ(pos, 1);
    tix::ListeSuchOderAdd(werte, "Öl", pos);
    EXPECT_EQ(pos, 2);
    // The search heeds letter case, so "basf" is new: it is appended, and 0 reports that it was
    // not there before.
    tix::ListeSuchOderAdd(werte, "basf", pos);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(werte.items(), (Texts{"BASF", "Öl", "BASF", "basf"}));

    tix::SchreibListe(werte, "werte.txt");
    // The texts are UTF-8 in memory but are written with one byte for each character here: the Ö
    // becomes D6.
    EXPECT_EQ(readFile("werte.txt"), "BASF\r\n\xD6l\r\nBASF\r\nbasf\r\n");
    EXPECT_EQ(tix::DruckZeilen(werte, "Werte"), (Texts{"Werte", "BASF", "Öl", "BASF", "basf"}));
    tix::ListeLeeren(werte);
    EXPECT_EQ(werte.count(), 0);
}

TEST_F(FileHelpersTest, SchreibListeIgnoresErrorsUnlessFehlerZeigen2)
{
    tix::PlainList list({"x"});
    // The folder is missing and the write fails unnoticed; only with FehlerZeigen2 set does the
    // same call throw.
    tix::SchreibListe(list, "Fehlt/liste.txt");
    core::FehlerZeigen2 = 1;
    EXPECT_THROW(tix::SchreibListe(list, "Fehlt/liste.txt"), core::RuntimeError);
    // The flag is global, so it is cleared for the tests that follow.
    core::FehlerZeigen2 = 0;
}

TEST_F(FileHelpersTest, KommaZuPunktReplacesTheFirstComma)
{
    EXPECT_EQ(tix::KommaZuPunkt("1,5,3"), "1.5,3");
    EXPECT_EQ(tix::KommaZuPunkt("12"), "12");
}

// ---- programs and dialogs

TEST_F(FileHelpersTest, StarteReportsAMissingProgramOncePerCommand)
{
    // The notice names the folder without the slash at its end.
    const std::string here = folder().substr(0, folder().size() - 1);
    EXPECT_EQ(tix::Starte("qvcalc.exe /x", 1, 0), 0);
    EXPECT_EQ(tix::Starte("qvcalc.exe /x", 1, 0), 0);
    EXPECT_EQ(tix::Starte("reload32.exe", 1, 0), 0);
    EXPECT_EQ(tix::Starte("qvcalc.exe /x", 1, 0), 0);
    EXPECT_EQ(tix::Starte("stumm.exe", 1, 1), 0);
    // Five calls give three notices. The immediate repeat is silent, but after reload32.exe the
    // first program is reported again, so only the last one reported counts. The call with 1 as
    // its last argument says nothing at all.
    EXPECT_EQ(notices, (Texts{"Die Datei qvcalc.exe gibt es nicht !\r\nZentick-Verzeichnis: " + here,
                              "Die Datei reload32.exe gibt es nicht !\r\nZentick-Verzeichnis: " + here,
                              "Die Datei qvcalc.exe gibt es nicht !\r\nZentick-Verzeichnis: " + here}));
    EXPECT_TRUE(logTexts().empty());
}

// A program that lives in a folder of its own still runs in the program folder, where it finds
// the files this program wrote.
TEST_F(FileHelpersTest, StarteRunsTheProgramInTheProgramFolderWithArgumentsNotThroughAShell)
{
    // The script writes its working folder and then each argument in brackets, so the file shows
    // exactly how the command line was split.
    writeFile("Tools/zeig.sh", "#!/bin/sh\npwd > args.txt\nfor a in \"$@\"; do echo \"[$a]\" >> args.txt; done\n");
    std::filesystem::permissions(folder() + "Tools/zeig.sh", std::filesystem::perms::owner_all);
    // A shell would run "touch gehackt" as a second command after the semicolon. Here ";touch" and
    // "gehackt" must arrive as plain arguments, and no such file may appear.
    const std::string befehl = "tools/ZEIG.SH eins \"zwei drei\" ;touch gehackt";
    const int32_t task = tix::Starte(befehl, 1, 0);
    EXPECT_GT(task, 0);
    std::string out;
    // Starte does not wait for the program, so the file is polled for up to 500 times 10 ms, about
    // five seconds.
    for (int i = 0; i < 500 && out.find("touch") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        out = readFile("args.txt");
    }
    EXPECT_EQ(out, folder().substr(0, folder().size() - 1) + "\n[eins]\n[zwei drei]\n[;touch]\n[gehackt]\n");
    EXPECT_FALSE(exists("Tools/args.txt"));
    EXPECT_FALSE(exists("gehackt"));
    // The child's working folder is set without changing that of this process.
    EXPECT_EQ(std::filesystem::current_path().string() + "/", folder());
    EXPECT_EQ(logTexts(), Texts{"Starte " + befehl});
    EXPECT_TRUE(notices.empty());
}

// A started program learns which process started it, so a hidden one can end with its starter.
TEST_F(FileHelpersTest, StarteTellsTheStartedProgramItsStarter)
{
    // The text is written to a temporary name and then renamed, so the polling below cannot read a
    // half-written file.
    writeFile("starter.sh", "#!/bin/sh\necho \"$VX_STARTER\" > starter.tmp\nmv starter.tmp starter.txt\n");
    std::filesystem::permissions(folder() + "starter.sh", std::filesystem::perms::owner_all);
    ASSERT_GT(tix::Starte("starter.sh", 0, 0), 0);
    std::string out;
    for (int i = 0; i < 500 && out.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        out = readFile("starter.txt");
    }
    EXPECT_EQ(out, tix::StarterText() + "\n");
    // rfind with position 0 asks whether the text starts with this process's number and a colon.
    EXPECT_EQ(out.rfind(std::to_string(::getpid()) + ":", 0), 0u) << out;
}

// A program that is there but may not be run is named in the notice, and the log says it did
// not start; a suite program beside it that may be run is taken instead.
TEST_F(FileHelpersTest, AProgramThatMayNotBeRunIsNamedOrPassedOverForOneThatMay)
{
    // The script would create lief.txt if it ran, so the missing file later proves that it did
    // not.
    writeFile("QvLorhis", "#!/bin/sh\n: > lief.txt\n");
    std::filesystem::permissions(folder() + "QvLorhis", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // A precondition: if the file counted as executable here, the results below would mean
    // nothing.
    ASSERT_FALSE(QFileInfo(QString::fromStdString(folder() + "QvLorhis")).isExecutable());
    EXPECT_EQ(tix::Starte("QvLorhis a b", 1, 0), 0);
    EXPECT_EQ(tix::Starte("QvLorhis a b", 1, 1), 0);
    // Two failed starts but one notice, because the second call asked for silence.
    EXPECT_EQ(notices, Texts{"Die Datei QvLorhis ist nicht ausführbar !"});
    ASSERT_FALSE(logTexts().empty());
    EXPECT_EQ(logTexts().front(), "F:Starte QvLorhis a b: Die Datei QvLorhis ist nicht ausführbar !");
    EXPECT_FALSE(exists("lief.txt"));
    // Only the folder's copy is there: the suite's rule names it for that notice.
    EXPECT_EQ(tix::SuiteProgramm("QvLorhis"), tix::Basispfad + "QvLorhis");

    // The suite's rule passes the folder's copy over for a runnable one beside this program.
    const std::string neben = QCoreApplication::applicationDirPath().toStdString() + "/vx_lauf_probe";
    writeFile("vx_lauf_probe", "x");
    // This place lies outside the test's folder, so the test first makes sure that it does not
    // overwrite a file already there.
    ASSERT_FALSE(QFileInfo::exists(QString::fromStdString(neben)));
    {
        // The temporary stream closes at the end of the statement, so the script is complete
        // before its rights are set.
        std::ofstream(neben) << "#!/bin/sh\n";
        std::filesystem::permissions(neben, std::filesystem::perms::owner_all);
        EXPECT_EQ(tix::SuiteProgramm("vx_lauf_probe"), neben);
        std::filesystem::permissions(folder() + "vx_lauf_probe", std::filesystem::perms::owner_all);
        EXPECT_EQ(tix::SuiteProgramm("vx_lauf_probe"), tix::Basispfad + "vx_lauf_probe") << "the folder's comes first";
        // Removed by hand, because it lies beside the test program and not in the program folder.
        std::filesystem::remove(neben);
    }
}

TEST_F(FileHelpersTest, DialogResultJoinsSeveralFilesOfOneFolder)
{
    // Several files are joined with semicolons, each with its full path; a slash is added only if
    // the folder does not already end in one.
    EXPECT_EQ(tix::DateiDialogNamen("/X", {"A.TXT", "B.TXT"}), "/X/A.TXT;/X/B.TXT");
    EXPECT_EQ(tix::DateiDialogNamen("/X/", {"a.txt"}), "/X/a.txt");
    EXPECT_EQ(tix::DateiDialogNamen("/X", {}), "");
    // The filter text alternates label and pattern. Each pair becomes one entry in Qt's form, with
    // the semicolon between two patterns turned into a blank.
    EXPECT_EQ(tix::DateiDialogFilter("Kurse (*.asc)|*.asc|Alle|*.*;*"),
              (Texts{"Kurse (*.asc) (*.asc)", "Alle (*.* *)"}));
    EXPECT_TRUE(tix::DateiDialogFilter("").empty());
}

// ---- waiting

class WarteTest : public FileHelpersTest {
protected:
    // Each pass of the event pump moves the clock on by stepMs and may do more.
    void pumpAdvancing(double stepMs, std::function<void(int)> extra = {})
    {
        // The step and the extra action are captured by value, because the pump runs long after
        // this call has returned.
        core::SetEventPump([this, stepMs, extra] {
            ++passes;
            if (stepMs > 0) core::clock::Advance(stepMs);
            // The default is an empty function, and calling that would throw.
            if (extra) extra(passes);
        });
    }
    int passes = 0;
};

TEST_F(WarteTest, ZeroSecondsEndAfterThePassInWhichTheTimerMoved)
{
    pumpAdvancing(10);
    // The wait ends when more than the given time has passed, so even zero seconds need one pass
    // in which the clock moves.
    tix::Warte(0);
    EXPECT_EQ(passes, 1);

    passes = 0;
    pumpAdvancing(100);
    tix::Warte(0.5f);
    EXPECT_EQ(passes, 6);  // 0.5 s after five passes is not yet more than 0.5 s
}

TEST_F(WarteTest, AbortFlagEndsTheWaitAndIsCleared)
{
    // The clock stands still here, so only the flag can end the wait of 60 seconds early.
    pumpAdvancing(0, [](int n) {
        if (n == 3) tix::WarteAbbruch = 1;
    });
    tix::Warte(60);
    EXPECT_EQ(passes, 3);
    // Cleared by the wait itself; otherwise the next wait would end at once.
    EXPECT_EQ(tix::WarteAbbruch, 0);
}

TEST_F(WarteTest, DateChangeAndFallingClockEndTheWait)
{
    // Exactly one day on, the time of day is the same, so it has to be the date that ends the
    // wait.
    pumpAdvancing(24.0 * 3600 * 1000);  // the next day, same time
    tix::Warte(60);
    EXPECT_EQ(passes, 1);

    passes = 0;
    // A clock that falls back a little is tolerated: 9 seconds do not end the wait, 11 do.
    pumpAdvancing(0, [](int n) {
        if (n == 1) core::clock::SetOffsetSeconds(-9);   // not yet "midnight passed"
        if (n == 2) core::clock::SetOffsetSeconds(-11);
    });
    tix::Warte(60);
    EXPECT_EQ(passes, 2);
    // The offset is global and would shift the clock for later tests.
    core::clock::SetOffsetSeconds(0);
}

TEST_F(WarteTest, StopsAfter50000Passes)
{
    pumpAdvancing(0);
    tix::Warte(60);
    // With a clock that never moves, a limit on the passes keeps the wait from running forever; it
    // ends in the first pass beyond 50000.
    EXPECT_EQ(passes, 50001);
}

// ---- comparisons and graph state files

TEST_F(FileHelpersTest, GenericComparisonsGiveTheSecondOnEquality)
{
    static_assert(std::is_same_v<decltype(tix::MaxV(int16_t{1}, 2.5f)), float>);
    EXPECT_EQ(tix::MaxV(int16_t{1}, 2.5f), 2.5f);
    EXPECT_EQ(tix::MinV(3, 2.5), 2.5);
    // 0.0 and -0.0 compare equal, and only the sign bit tells which argument came back: the second
    // one, for MaxV as well as for MinV.
    EXPECT_TRUE(std::signbit(tix::MaxV(0.0, -0.0)));
    EXPECT_FALSE(std::signbit(tix::MinV(-0.0, 0.0)));
    EXPECT_EQ(tix::MinD(-1.5, 2.0), -1.5);
}

TEST_F(FileHelpersTest, GraphStateFileIsCountThenBytes)
{
    // The explicit length is needed because of the zero byte inside: 3 bytes and the 7 letters of
    // "zustand" make 10.
    const std::string state("\x01\x00\xFFzustand", 10);
    tix::SchreibRoh("dododeru.prm", state);
    // The count takes four bytes, lowest first, so 10 is stored as 0A 00 00 00.
    EXPECT_EQ(readFile("dododeru.prm"), std::string("\x0A\x00\x00\x00", 4) + state);
    EXPECT_EQ(tix::LiesRoh("DODODERU.PRM"), state);

    EXPECT_EQ(tix::LiesRoh("fehlt.prm"), "");
    // The count promises 9 bytes but only 3 follow, so nothing is returned rather than a part. The
    // literal is split because "abc" would otherwise be read as further hex digits of the last
    // escape.
    writeFile("kurz.prm", std::string("\x09\x00\x00\x00" "abc", 7));
    EXPECT_EQ(tix::LiesRoh("kurz.prm"), "");
    tix::SchreibRoh("Fehlt/x.prm", state);  // errors skipped
    // This writer obeys FehlerZeigen, whereas SchreibListe above obeys FehlerZeigen2.
    core::FehlerZeigen = 1;
    EXPECT_THROW(tix::SchreibRoh("Fehlt/x.prm", state), core::RuntimeError);
    core::FehlerZeigen = 0;
}

}  // namespace

namespace {

TEST_F(FileHelpersTest, TheFileDialogWordsSizeAndDateInGermanAndItsColumnsFit)
{
    const QLocale vorher;
    // Set before the dialog is created, so that its texts for size and date come out in German.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    writeFile("kurs.mak", "TEST\n");
    const QDateTime zeit(QDate(2026, 3, 5), QTime(10, 20));
    {
        QFile f(QString::fromStdString(folder() + "kurs.mak"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The file must be open for its time to be changed; the surrounding block closes it before
        // the dialog reads the folder.
        ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
    }
    QFileDialog dialog(nullptr, "Bitte Datei auswählen", QString::fromStdString(folder()));
    tix::DateiDialogEinrichten(dialog);
    dialog.setNameFilter("Makrodateien (*.mak)");
    dialog.show();
    // The list can only be found as a child widget when Qt draws the dialog itself; a dialog of
    // the system would have none.
    QTreeView* liste = dialog.findChild<QTreeView*>();
    ASSERT_NE(liste, nullptr);
    QAbstractItemModel* modell = liste->model();
    int zeile = -1;
    // Qt reads the folder in the background, so the row appears only after some event passes. The
    // wait is limited to 300 rounds of 10 ms.
    for (int runde = 0; runde < 300 && zeile < 0; ++runde) {
        core::PumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int r = 0; r < modell->rowCount(liste->rootIndex()); ++r)
            if (modell->index(r, 0, liste->rootIndex()).data().toString() == "kurs.mak") zeile = r;
    }
    // Without the row, -1 would give an invalid index and empty texts below, hence the ASSERT.
    ASSERT_GE(zeile, 0);
    core::PumpEvents();
    auto text = [&](int spalte) { return modell->index(zeile, spalte, liste->rootIndex()).data().toString().toStdString(); };
    EXPECT_EQ(text(1), "5 Bytes");
    EXPECT_EQ(text(3), "05.03.26 10:20");
    // Each column holds its text and its heading.
    const QFontMetrics fm(liste->font());
    // Column 0 holds the name; size, type and date follow. Each must be wider than its text and at
    // least as wide as its heading asks for.
    for (int spalte = 1; spalte <= 3; ++spalte) {
        const int breite = liste->header()->sectionSize(spalte);
        EXPECT_GT(breite, fm.horizontalAdvance(QString::fromStdString(text(spalte)))) << "Spalte " << spalte;
        EXPECT_GE(breite, liste->header()->sectionSizeHint(spalte)) << "Spalte " << spalte;
    }
    // The default locale applies to the whole process, so the earlier one is put back.
    QLocale::setDefault(vorher);
}

}  // namespace
