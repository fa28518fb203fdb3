#include "core/runtime/file_system.h"
#include "core/runtime/paths.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/write_faults.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = core::fs;
using Names = std::vector<std::string>;

class FileSystemTest : public vxtest::ProgramFolderTest {
protected:
    // Every entry of a folder below the program folder, as it stands on disk.
    Names entries(const std::string& rel = "") const
    {
        Names n;
        for (const auto& e : std::filesystem::directory_iterator(folder() + rel)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
    int errorOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const core::RuntimeError& e) {
            return e.number();
        }
        return 0;
    }
};

TEST_F(FileSystemTest, FileIsFoundWhateverTheCaseItIsSpeltIn)
{
    writeFile("qvbootX1.dat", "boot");
    EXPECT_EQ(fs::Resolve("QVBOOTX1.DAT"), "qvbootX1.dat");
    EXPECT_TRUE(fs::Exists("QVBOOTX1.DAT"));
    EXPECT_TRUE(fs::IsFile("QvBootx1.Dat"));
    EXPECT_EQ(fs::FileSize("QVBOOTX1.DAT"), 4);
    EXPECT_EQ(fs::ReadBytes("QVBOOTX1.DAT"), "boot");
    EXPECT_EQ(core::ReadLines("QVBOOTX1.DAT"), Names{"boot"});
    core::RecordFile rec("QVBOOTX1.DAT", 4, core::RecordFile::Mode::Read);
    EXPECT_EQ(rec.count(), 1);

    // Writing through another spelling changes the existing file, never adds a second one.
    fs::AppendBytes("QVBOOTX1.DAT", "!");
    fs::ReplaceFile("qvbootx1.DAT", "neu");
    EXPECT_EQ(entries(), Names{"qvbootX1.dat"});
    EXPECT_EQ(readFile("qvbootX1.dat"), "neu");
}

TEST_F(FileSystemTest, NewFileGetsTheNameAsSpelt)
{
    fs::ReplaceFile("NeuDatei.TXT", "a");
    fs::AppendBytes("anhang.Log", "b");
    core::WriteLines("Liste.dat", {"x"});
    EXPECT_EQ(entries(), (Names{"Liste.dat", "NeuDatei.TXT", "anhang.Log"}));
    EXPECT_TRUE(fs::MakeDir("Daten"));
    fs::ReplaceFile("DATEN/Kurs.TXT", "k");
    EXPECT_EQ(entries("Daten"), Names{"Kurs.TXT"});
}

TEST_F(FileSystemTest, RenameAndRemoveTakeAnySpelling)
{
    writeFile("qvbootX1.dat", "boot");
    EXPECT_TRUE(fs::Rename("QVBOOTX1.DAT", "Boot.dat"));
    EXPECT_EQ(entries(), Names{"Boot.dat"});
    // A change of case alone is a rename too.
    EXPECT_TRUE(fs::Rename("boot.DAT", "BOOT.DAT"));
    EXPECT_EQ(entries(), Names{"BOOT.DAT"});
    EXPECT_TRUE(fs::Remove("boot.dat"));
    EXPECT_TRUE(entries().empty());
    EXPECT_FALSE(fs::Remove("boot.dat"));
    EXPECT_EQ(fs::LastError(), 53);
}

TEST_F(FileSystemTest, RenameOntoAnotherExistingFileFailsAndKeepsBoth)
{
    writeFile("a.txt", "A");
    writeFile("B.TXT", "B");
    EXPECT_FALSE(fs::Rename("a.txt", "b.txt"));
    EXPECT_EQ(fs::LastError(), 58);
    EXPECT_EQ(readFile("a.txt"), "A");
    EXPECT_EQ(readFile("B.TXT"), "B");
    writeFile("Alt/x", "");
    EXPECT_TRUE(fs::Rename("ALT", "Neu"));
    EXPECT_EQ(readFile("Neu/x"), "");
    EXPECT_TRUE(fs::IsDir("neu"));
}

TEST_F(FileSystemTest, EachComponentIsResolvedExactSpellingFirst)
{
    writeFile("Daten/BASF/kurs1.rel", "");
    writeFile("abc", "1");
    writeFile("ABC", "2");
    EXPECT_EQ(fs::Resolve("DATEN\\basf\\KURS1.REL"), "Daten/BASF/kurs1.rel");
    EXPECT_EQ(fs::Resolve("abc"), "abc");
    EXPECT_EQ(fs::Resolve("ABC"), "ABC");
    EXPECT_EQ(fs::Resolve("Abc"), "ABC");  // no exact match: the first spelling in byte order
    EXPECT_EQ(fs::Resolve("daten/NEU/Datei.txt"), "Daten/NEU/Datei.txt");
    EXPECT_EQ(fs::Resolve("./DATEN/../daten/basf/"), "./Daten/../Daten/BASF/");
    EXPECT_EQ(fs::Resolve("C:daten\\basf"), "Daten/BASF");
    // Absolute paths stay absolute; a drive letter in front is dropped.
    const std::string stored = "C:" + core::PathToStored(folder()) + "DATEN\\Basf\\Kurs1.rel";
    EXPECT_EQ(fs::Resolve(stored), folder() + "Daten/BASF/kurs1.rel");
    EXPECT_EQ(fs::Resolve(""), "");
}

TEST_F(FileSystemTest, UmlautsAreFoundInAnyCase)
{
    writeFile("Übersicht.TXT", "u");
    EXPECT_EQ(fs::ReadBytes("übersicht.txt"), "u");
    EXPECT_FALSE(fs::Exists("Uebersicht.txt"));
}

// A listed folder answers as IsFile would for names it holds in any case, a subfolder and a
// missing name; a file made after the listing is seen only once the folder is marked changed.
TEST_F(FileSystemTest, FolderFilesAnswerAsIsFileUntilTheFolderChanges)
{
    writeFile("Wp/Stamm33.DAT", "s");
    writeFile("Wp/Übersicht.txt", "u");
    writeFile("Wp/Unter/x.txt", "x");
    fs::FolderFiles f(folder() + "Wp");
    for (const char* name : {"stamm33.dat", "STAMM33.DAT", "übersicht.TXT", "Unter", "stop.dat", "x.txt"})
        EXPECT_EQ(f.IsFile(name), fs::IsFile(folder() + "Wp/" + name)) << name;
    writeFile("Wp/stop.dat", "1");
    EXPECT_FALSE(f.IsFile("stop.dat"));
    f.Changed();
    EXPECT_TRUE(f.IsFile("STOP.DAT"));
    // A folder that cannot be listed leaves every answer to the disk.
    fs::FolderFiles fehlt(folder() + "Fehlt");
    EXPECT_FALSE(fehlt.IsFile("stamm33.dat"));
    writeFile("Fehlt/stamm33.dat", "s");
    EXPECT_TRUE(fehlt.IsFile("stamm33.dat"));
}

// A listing tells whether the folder may hold a replacement's temporary file: any name of that
// form counts, whatever its case and whether its process still runs; a folder it could not list
// may hold one.
TEST_F(FileSystemTest, FolderFilesTellWhetherATemporaryFileMayBeThere)
{
    struct Fall {
        const char* ordner;
        std::vector<std::string> dateien;
        bool vielleicht;
    };
    const std::string lebt = std::to_string(::getpid());
    const std::vector<Fall> faelle = {
        {"Leer", {}, false},
        {"Sauber", {"stamm33.dat", "kurs1.rel", ".versteckt", "x.~12_1", "trades.bi2"}, false},
        {"Tot", {"kurs1.rel", ".stamm33.dat.~12_1"}, true},
        {"Gross", {".STAMM33.DAT.~99_7"}, true},
        {"Lebt", {".system.dat.~" + lebt + "_3"}, true},
        {"Kaputt", {".x.~12a_1"}, true},
    };
    for (const Fall& f : faelle) {
        fs::MakeDirs(folder() + f.ordner);
        for (const std::string& n : f.dateien) writeFile(std::string(f.ordner) + "/" + n, "x");
        EXPECT_EQ(fs::FolderFiles(folder() + f.ordner).MayHoldTemps(), f.vielleicht) << f.ordner;
    }
    // A temporary name of a subfolder is no file.
    writeFile("Unter/.a.~12_1/x.txt", "x");
    EXPECT_FALSE(fs::FolderFiles(folder() + "Unter").MayHoldTemps());
    EXPECT_TRUE(fs::FolderFiles(folder() + "Fehlt").MayHoldTemps());
}

TEST_F(FileSystemTest, FoldersAndFilesAreToldApart)
{
    writeFile("Daten/x.txt", "xyz");
    EXPECT_TRUE(fs::IsDir("DATEN"));
    EXPECT_FALSE(fs::IsFile("DATEN"));
    EXPECT_TRUE(fs::Exists("daten"));
    EXPECT_EQ(fs::FileSize("Daten"), -1);
    EXPECT_EQ(fs::FileSize("fehlt"), -1);
    EXPECT_EQ(fs::ReadBytes("Daten"), std::nullopt);
    EXPECT_EQ(fs::ReadBytes("fehlt.txt"), std::nullopt);
    EXPECT_EQ(fs::LastError(), 53);
    EXPECT_EQ(fs::ReadBytes("Fehlt/x.txt"), std::nullopt);
    EXPECT_EQ(fs::LastError(), 76);
    // The stat of what any spelling finds, the folder's and the file's; nothing where nothing is.
    struct stat st {};
    ASSERT_TRUE(fs::StatOf("DATEN/X.TXT", st));
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 3);
    ASSERT_TRUE(fs::StatOf("daten", st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_FALSE(fs::StatOf("daten/y.txt", st));
    EXPECT_FALSE(fs::StatOf("Fehlt/x.txt", st));
}

// A file is read to its end whatever length it told when it was opened: an empty one, a large
// one, and files of the system that tell 0 and hold more than that.
TEST_F(FileSystemTest, WholeFilesAreReadWhateverLengthTheyTell)
{
    const auto perStrom = [](const std::string& pfad) {
        std::ifstream in(pfad, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    std::string gross(70000, 'x');
    for (std::size_t i = 0; i < gross.size(); ++i) gross[i] = static_cast<char>('a' + i % 26);
    writeFile("leer.dat", "");
    writeFile("gross.dat", gross);
    for (const std::string& pfad : {folder() + "leer.dat", folder() + "gross.dat", std::string("/proc/self/mountinfo"),
                                    std::string("/proc/self/status")}) {
        const std::optional<std::string> b = fs::ReadBytes(pfad);
        ASSERT_TRUE(b.has_value()) << pfad;
        if (pfad.rfind("/proc/self/status", 0) == 0) {
            EXPECT_EQ(b->rfind("Name:", 0), 0u) << *b;
            EXPECT_NE(b->find("\nPid:"), std::string::npos) << *b;
        } else {
            EXPECT_EQ(*b, perStrom(pfad)) << pfad;
        }
        if (pfad.rfind("/proc", 0) == 0) {
            EXPECT_GT(b->size(), 100u) << pfad;
        }
    }
    EXPECT_EQ(fs::ReadBytes("GROSS.DAT"), gross);
}

TEST_F(FileSystemTest, SymlinksAndTrailingSlashesAreJudgedByWhatTheyPointTo)
{
    writeFile("Ordner/x.txt", "xx");
    writeFile("datei.txt", "abc");
    ASSERT_EQ(::symlink("datei.txt", (folder() + "zeigtDatei").c_str()), 0);
    ASSERT_EQ(::symlink("Ordner", (folder() + "zeigtOrdner").c_str()), 0);
    ASSERT_EQ(::symlink("weg.txt", (folder() + "kaputt").c_str()), 0);
    struct Fall {
        const char* pfad;
        const char* aufgeloest;
        bool da, datei, ordner;
        int64_t groesse;
    };
    const Fall faelle[] = {
        {"zeigtDatei", "zeigtDatei", true, true, false, 3},
        {"ZEIGTDATEI", "zeigtDatei", true, true, false, 3},
        {"zeigtOrdner", "zeigtOrdner", true, false, true, -1},
        {"zeigtordner/", "zeigtOrdner/", true, false, true, -1},
        {"zeigtOrdner/X.TXT", "zeigtOrdner/x.txt", true, true, false, 2},
        {"kaputt", "kaputt", false, false, false, -1},
        {"KAPUTT", "kaputt", false, false, false, -1},
        {"datei.txt", "datei.txt", true, true, false, 3},
        {"datei.txt/", "datei.txt/", false, false, false, -1},
        {"Datei.TXT/", "datei.txt/", false, false, false, -1},
        {"ordner/", "Ordner/", true, false, true, -1},
        {"Ordner", "Ordner", true, false, true, -1},
        {"Ordner/fehlt.txt", "Ordner/fehlt.txt", false, false, false, -1},
        {"fehlt/x.txt", "fehlt/x.txt", false, false, false, -1},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(fs::Resolve(f.pfad), f.aufgeloest) << f.pfad;
        EXPECT_EQ(fs::Exists(f.pfad), f.da) << f.pfad;
        EXPECT_EQ(fs::IsFile(f.pfad), f.datei) << f.pfad;
        EXPECT_EQ(fs::IsDir(f.pfad), f.ordner) << f.pfad;
        EXPECT_EQ(fs::FileSize(f.pfad), f.groesse) << f.pfad;
        // Absolute spellings take the same way.
        EXPECT_EQ(fs::IsFile(folder() + f.pfad), f.datei) << f.pfad;
    }
    EXPECT_EQ(fs::ReadBytes("ZEIGTORDNER/x.txt"), "xx");
    EXPECT_EQ(fs::ReadBytes("kaputt"), std::nullopt);
    EXPECT_EQ(fs::LastError(), 53);
}

TEST_F(FileSystemTest, OpenTakesTheExistingSpellingOrCreatesAsSpelt)
{
    writeFile("Daten/Kurs.dat", "k");
    struct Fall {
        const char* pfad;
        int flags;
        const char* aufgeloest;  // "" = the open fails
        int fehler;              // LastError-style number of the failure
    };
    const Fall faelle[] = {
        {"Daten/Kurs.dat", O_RDONLY, "Daten/Kurs.dat", 0},
        {"DATEN\\KURS.DAT", O_RDONLY, "Daten/Kurs.dat", 0},
        {"daten/neu.dat", O_RDWR | O_CREAT, "Daten/neu.dat", 0},
        {"daten/fehlt.dat", O_RDONLY, "", 53},
        {"Fehlt/x.dat", O_RDWR | O_CREAT, "", 76},
        {"", O_RDONLY, "", 53},
    };
    for (const Fall& f : faelle) {
        std::string r;
        const int fd = fs::Open(f.pfad, f.flags, r);
        if (*f.aufgeloest) {
            EXPECT_GE(fd, 0) << f.pfad;
            EXPECT_EQ(r, f.aufgeloest) << f.pfad;
            EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << f.pfad;
        } else {
            EXPECT_LT(fd, 0) << f.pfad;
            EXPECT_EQ(fs::ErrorFromErrno(errno, r), f.fehler) << f.pfad;
        }
        if (fd >= 0) ::close(fd);
    }
    EXPECT_EQ(entries("Daten"), (Names{"Kurs.dat", "neu.dat"}));
}

TEST_F(FileSystemTest, ReplaceFileKeepsTheModeOfTheFileItReplaces)
{
    writeFile("eigen.dat", "a");
    writeFile("ziel.dat", "b");
    ::chmod((folder() + "eigen.dat").c_str(), 0640);
    ::chmod((folder() + "ziel.dat").c_str(), 0604);
    ASSERT_EQ(::symlink("ziel.dat", (folder() + "zeiger").c_str()), 0);
    const auto modus = [&](const std::string& n) {
        struct stat st;
        return ::lstat((folder() + n).c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    };
    fs::ReplaceFile("EIGEN.DAT", "neu");
    EXPECT_EQ(modus("eigen.dat"), 0640);
    // Through a symlink the new file takes the mode of the file pointed to.
    fs::ReplaceFile("zeiger", "neu");
    EXPECT_EQ(modus("zeiger"), 0604);
    EXPECT_EQ(readFile("zeiger"), "neu");
    const mode_t alt = ::umask(0022);
    fs::ReplaceFile("frisch.dat", "neu");
    ::umask(alt);
    EXPECT_EQ(modus("frisch.dat"), 0644);
}

TEST_F(FileSystemTest, ReplaceFileLeavesNoTemporaryFileBehind)
{
    writeFile("sys.dat", "alt");
    fs::ReplaceFile("SYS.DAT", std::string("neu\0bytes", 9));
    EXPECT_EQ(readFile("sys.dat"), std::string("neu\0bytes", 9));
    EXPECT_EQ(entries(), Names{"sys.dat"});

    // A folder in the way: the rename fails, the temporary file goes again.
    writeFile("Ordner/a", "");
    EXPECT_EQ(errorOf([] { fs::ReplaceFile("ordner", "x"); }), 75);
    EXPECT_EQ(entries(), (Names{"Ordner", "sys.dat"}));
    EXPECT_EQ(errorOf([] { fs::ReplaceFile("Fehlt/x.dat", "x"); }), 76);
    EXPECT_EQ(errorOf([] { fs::AppendBytes("Fehlt/x.dat", "x"); }), 76);
}

// The process id of a process that has ended.
long fsEndedProcess()
{
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    int status = 0;
    ::waitpid(kind, &status, 0);
    return static_cast<long>(kind);
}

TEST_F(FileSystemTest, StaleTemporaryFilesOfEndedProcessesAreRemoved)
{
    const std::string tot = std::to_string(fsEndedProcess());
    const std::string lebt = std::to_string(::getpid());
    const std::vector<std::string> weg = {".system.dat.~" + tot + "_1", ".merkkurs.da3.~" + tot + "_12"};
    const std::vector<std::string> bleiben = {".system.dat.~" + lebt + "_3", "system.dat", ".x.~12a_1", ".x.~_1",
                                              ".x.~" + tot + "_", "x.~" + tot + "_1"};
    for (const auto& n : weg) writeFile(n, "halb");
    for (const auto& n : bleiben) writeFile(n, "ganz");
    std::vector<std::string> entfernt = fs::RemoveStaleTemps(folder());
    std::sort(entfernt.begin(), entfernt.end());
    std::vector<std::string> erwartet = weg;
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(entfernt, erwartet);
    for (const auto& n : weg) EXPECT_FALSE(fs::Exists(folder() + n)) << n;
    for (const auto& n : bleiben) EXPECT_TRUE(fs::Exists(folder() + n)) << n;
}

// The temporary files of replacements in a folder (".name.~PID_N").
Names fsTemps(const Names& entries)
{
    Names t;
    for (const auto& n : entries)
        if (n.size() > 1 && n[0] == '.' && n.find(".~") != std::string::npos) t.push_back(n);
    return t;
}

TEST_F(FileSystemTest, DeferredReplacesAreSeenAtOnceAndReachTheTargetsAtTheEnd)
{
    writeFile("WP1/stamm33.dat", "alt");
    {
        fs::DeferredReplaces warten;
        fs::ReplaceFile("wp1/STAMM33.DAT", "erst");
        fs::ReplaceFile("WP1/stamm33.dat", "zweit");
        fs::ReplaceFile("WP1/neu.dat", "fr");
        fs::ReplaceFile("WP1/NEU.DAT", "frisch");
        // On disk the targets are untouched; the news wait in memory until a file is needed.
        EXPECT_EQ(readFile("WP1/stamm33.dat"), "alt");
        EXPECT_FALSE(std::filesystem::exists(folder() + "WP1/neu.dat"));
        EXPECT_EQ(fsTemps(entries("WP1")).size(), 0u);
        // This process reads, tests and writes the new bytes under the targets' names; a test
        // of a target gives it its one temporary file.
        EXPECT_EQ(fs::ReadBytes("wp1/stamm33.dat").value_or("?"), "zweit");
        EXPECT_EQ(fs::FileSize("WP1/STAMM33.DAT"), 5);
        EXPECT_TRUE(fs::IsFile("WP1/neu.dat"));
        EXPECT_EQ(fsTemps(entries("WP1")).size(), 2u);
        std::string r;
        const int fd = fs::Open("WP1/stamm33.dat", O_WRONLY, r);
        ASSERT_GE(fd, 0);
        EXPECT_EQ(::pwrite(fd, "Z", 1, 0), 1);
        ::close(fd);
        EXPECT_EQ(fs::ReadBytes("WP1/stamm33.dat").value_or("?"), "Zweit");
        // Listings show the new file under its name and no temporary file.
        EXPECT_EQ(fs::List("wp1"), (Names{"neu.dat", "stamm33.dat"}));
        EXPECT_EQ(fs::List("WP1", "N*"), Names{"neu.dat"});
        EXPECT_TRUE(fs::FolderFiles("WP1").IsFile("NEU.DAT"));
        {
            // An inner scope leaves the renames to the outer one.
            fs::DeferredReplaces innen;
            fs::ReplaceFile("WP1/neu.dat", "frischer");
            EXPECT_TRUE(innen.Commit().empty());
        }
        EXPECT_EQ(readFile("WP1/stamm33.dat"), "alt");
        EXPECT_TRUE(warten.Commit().empty());
        EXPECT_EQ(readFile("WP1/stamm33.dat"), "Zweit");
        EXPECT_EQ(readFile("WP1/neu.dat"), "frischer");
        EXPECT_EQ(entries("WP1"), (Names{"neu.dat", "stamm33.dat"}));
    }
    // Outside a scope a replacement is renamed at once.
    fs::ReplaceFile("WP1/neu.dat", "sofort");
    EXPECT_EQ(readFile("WP1/neu.dat"), "sofort");
}

TEST_F(FileSystemTest, RepeatedDeferredReplacesOfOneTargetEndWithTheLastBytes)
{
    // 'r' replaces the file with the text after it, 'w' overwrites its first byte through Open,
    // 'l' reads it through Open and read(2); after each step the process reads the expected bytes.
    const struct {
        const char* schritte;
        const char* gelesen;
    } faelle[] = {
        {"rA|rBB|rCCC", "CCC"},
        {"rlang|rkurz", "kurz"},
        {"rkurz|rviel laenger", "viel laenger"},
        {"rAB|wX|rneu", "neu"},
        {"rAB|rCD|wX", "XD"},
        {"rAB|rCD|wX|rEF|wY", "YF"},
        {"rAB|rCD|l|rEF", "EF"},
    };
    for (const auto& f : faelle) {
        writeFile("z.dat", "alt");
        {
            fs::DeferredReplaces warten;
            std::string erwartet = "alt";
            std::string rest = f.schritte;
            while (!rest.empty()) {
                const auto strich = rest.find('|');
                const std::string s = rest.substr(0, strich);
                rest = strich == std::string::npos ? "" : rest.substr(strich + 1);
                if (s[0] == 'r') {
                    fs::ReplaceFile("Z.DAT", s.substr(1));
                    erwartet = s.substr(1);
                } else {
                    std::string r;
                    const int fd = fs::Open("z.dat", s[0] == 'w' ? O_WRONLY : O_RDONLY, r);
                    ASSERT_GE(fd, 0) << f.schritte;
                    char b[64] = {};
                    if (s[0] == 'w') {
                        EXPECT_EQ(::pwrite(fd, s.data() + 1, 1, 0), 1);
                        erwartet[0] = s[1];
                    } else {
                        EXPECT_EQ(::pread(fd, b, sizeof b, 0), static_cast<ssize_t>(erwartet.size())) << f.schritte;
                        EXPECT_EQ(std::string(b), erwartet) << f.schritte;
                    }
                    ::close(fd);
                }
                EXPECT_EQ(fs::ReadBytes("z.dat").value_or("?"), erwartet) << f.schritte << " " << s;
                EXPECT_EQ(fs::FileSize("z.dat"), static_cast<int64_t>(erwartet.size())) << f.schritte << " " << s;
                EXPECT_EQ(readFile("z.dat"), "alt") << f.schritte;
                EXPECT_EQ(fsTemps(entries()).size(), 1u) << f.schritte;
            }
            EXPECT_EQ(erwartet, f.gelesen) << f.schritte;
            EXPECT_TRUE(warten.Commit().empty()) << f.schritte;
        }
        EXPECT_EQ(readFile("z.dat"), f.gelesen) << f.schritte;
        EXPECT_EQ(entries(), Names{"z.dat"}) << f.schritte;
    }
}

TEST_F(FileSystemTest, ARepeatedDeferredReplaceThatCannotBeWrittenKeepsTheOldBytesAndIsReported)
{
    writeFile("a.dat", "alt");
    writeFile("b.dat", "alt");
    fs::DeferredReplaces warten;
    fs::ReplaceFile("a.dat", "erst");
    fs::ReplaceFile("b.dat", "erst");
    // Their sizes are asked for: each gets its temp file.
    EXPECT_EQ(fs::FileSize("a.dat"), 4);
    EXPECT_EQ(fs::FileSize("b.dat"), 4);
    fs::ReplaceFile("a.dat", "zweit");
    fs::ReplaceFile("b.dat", "zweit");
    // The temp file of a.dat can no longer be written: a folder stands in its place.
    Names temps = fsTemps(entries());
    ASSERT_EQ(temps.size(), 2u);
    std::sort(temps.begin(), temps.end());
    ASSERT_EQ(temps[0].rfind(".a.dat.~", 0), 0u);
    ASSERT_EQ(::unlink((folder() + temps[0]).c_str()), 0);
    ASSERT_EQ(::mkdir((folder() + temps[0]).c_str(), 0755), 0);
    const auto fehler = warten.Commit();
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].first.substr(fehler[0].first.size() - 5), "a.dat");
    EXPECT_NE(fehler[0].second, 0);
    EXPECT_EQ(readFile("a.dat"), "alt");
    EXPECT_EQ(readFile("b.dat"), "zweit");
    ::rmdir((folder() + temps[0]).c_str());
    EXPECT_EQ(entries(), (Names{"a.dat", "b.dat"}));
}

TEST_F(FileSystemTest, ADeferredReplaceWhoseFileCannotBeMadeAtTheEndKeepsTheOldBytesAndIsReported)
{
    // Another program takes the folder of one target away before the end: its file cannot be
    // made there; the others reach their targets.
    writeFile("A/a.dat", "alt");
    writeFile("B/b.dat", "alt");
    fs::DeferredReplaces warten;
    fs::ReplaceFile("A/a.dat", "neu");
    fs::ReplaceFile("B/b.dat", "neu");
    ASSERT_EQ(::rename((folder() + "A").c_str(), (folder() + "A2").c_str()), 0);
    const auto fehler = warten.Commit();
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].first.substr(fehler[0].first.size() - 7), "A/a.dat");
    EXPECT_NE(fehler[0].second, 0);
    EXPECT_EQ(readFile("A2/a.dat"), "alt");
    EXPECT_EQ(readFile("B/b.dat"), "neu");
    EXPECT_EQ(entries("A2"), Names{"a.dat"});
    EXPECT_EQ(entries("B"), Names{"b.dat"});
}

// Open descriptors of this process.
std::size_t fsOffeneDateien()
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

TEST_F(FileSystemTest, DeferredReplacesOfManyFilesLeaveNoFileOpen)
{
    // Enough files for the end to work on several threads; every old file it lets go is closed.
    constexpr int kDateien = 200;
    for (int i = 0; i < kDateien; ++i) writeFile("d" + std::to_string(i) + ".dat", "alt");
    const std::size_t vorher = fsOffeneDateien();
    {
        fs::DeferredReplaces warten;
        for (int i = 0; i < kDateien; ++i) fs::ReplaceFile("d" + std::to_string(i) + ".dat", "neu" + std::to_string(i));
        EXPECT_TRUE(warten.Commit().empty());
    }
    for (int i = 0; i < kDateien; ++i) EXPECT_EQ(readFile("d" + std::to_string(i) + ".dat"), "neu" + std::to_string(i)) << i;
    EXPECT_TRUE(fsTemps(entries()).empty());
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (fsOffeneDateien() > vorher && std::chrono::steady_clock::now() < bis)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(fsOffeneDateien(), vorher);
}

// The descriptors of a table (/proc/self/fd or a thread's) that still name a replaced file.
std::size_t fsAlteGehalten(const std::filesystem::path& tabelle, const std::string& ordner)
{
    std::size_t n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(tabelle, ec)) {
        const std::string ziel = std::filesystem::read_symlink(e.path(), ec).string();
        if (ziel.starts_with(ordner) && ziel.ends_with(" (deleted)")) ++n;
    }
    return n;
}

TEST_F(FileSystemTest, TheOldFilesOfDeferredReplacesAreNotHandedToAProgramStartedAfterTheEnd)
{
    // A program started right after the end (its start copies the program's descriptors) must
    // not be the one that frees the old files; they are freed all the same.
    constexpr int kDateien = 1000;
    for (int i = 0; i < kDateien; ++i) writeFile("alt" + std::to_string(i) + ".dat", "alt");
    {
        fs::DeferredReplaces warten;
        for (int i = 0; i < kDateien; ++i) fs::ReplaceFile("alt" + std::to_string(i) + ".dat", "neu");
        EXPECT_TRUE(warten.Commit().empty());
    }
    const std::string ordner = std::filesystem::canonical(folder()).string() + "/";
    EXPECT_EQ(fsAlteGehalten("/proc/self/fd", ordner), 0u);
    const auto jederThread = [&ordner] {
        std::size_t n = 0;
        for (const auto& t : std::filesystem::directory_iterator("/proc/self/task")) n += fsAlteGehalten(t.path() / "fd", ordner);
        return n;
    };
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (jederThread() > 0 && std::chrono::steady_clock::now() < bis) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(jederThread(), 0u);
}

TEST_F(FileSystemTest, DeferredReplacesEndBeforeADeleteOrRenameAndReportWhatFailed)
{
    writeFile("a.dat", "alt");
    writeFile("b.dat", "alt");
    writeFile("c.dat", "alt");
    fs::DeferredReplaces warten;
    fs::ReplaceFile("a.dat", "neu");
    fs::ReplaceFile("b.dat", "neu");
    EXPECT_TRUE(fs::Remove("A.DAT"));
    EXPECT_EQ(entries(), (Names{"b.dat", "c.dat"}));
    EXPECT_EQ(readFile("b.dat"), "neu");
    fs::ReplaceFile("b.dat", "neuer");
    EXPECT_TRUE(fs::Rename("b.dat", "d.dat"));
    EXPECT_EQ(readFile("d.dat"), "neuer");
    EXPECT_TRUE(fsTemps(entries()).empty());

    // A target that turned into a folder meanwhile keeps it; the new bytes go, and the end says so.
    fs::ReplaceFile("c.dat", "neu");
    ASSERT_EQ(::unlink((folder() + "c.dat").c_str()), 0);
    ASSERT_EQ(::mkdir((folder() + "c.dat").c_str(), 0755), 0);
    const auto fehler = warten.Commit();
    ASSERT_EQ(fehler.size(), 1u);
    EXPECT_EQ(fehler[0].first.substr(fehler[0].first.size() - 5), "c.dat");
    EXPECT_EQ(fehler[0].second, 75);
    EXPECT_TRUE(std::filesystem::is_directory(folder() + "c.dat"));
    EXPECT_TRUE(fsTemps(entries()).empty());
    EXPECT_TRUE(warten.Commit().empty());
}

TEST_F(FileSystemTest, AProgramEndingInsideDeferredReplacesKeepsOldOrNewBytes)
{
    // Killed: the targets keep their old bytes and the start after removes the leftovers.
    // Ended through exit(): what was written is renamed on the way out.
    const struct {
        bool getoetet;
        const char* erwartet;
    } faelle[] = {{true, "alt"}, {false, "neu"}};
    for (const auto& f : faelle) {
        writeFile("k.dat", "alt");
        const pid_t kind = ::fork();
        if (kind == 0) {
            fs::DeferredReplaces warten;
            fs::ReplaceFile("k.dat", "neu");
            if (f.getoetet) ::_exit(0);
            std::exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(kind, &status, 0), kind);
        EXPECT_EQ(readFile("k.dat"), f.erwartet) << f.getoetet;
        fs::RemoveStaleTemps(folder());
        EXPECT_EQ(entries(), Names{"k.dat"}) << f.getoetet;
    }
}

TEST_F(FileSystemTest, AppendCreatesThenAppends)
{
    fs::AppendBytes("log.txt", "a");
    fs::AppendBytes("LOG.TXT", "b");
    EXPECT_EQ(readFile("log.txt"), "ab");
}

TEST_F(FileSystemTest, CopyWritesAWholeCopy)
{
    writeFile("quelle.dat", "inhalt");
    writeFile("ZIEL.DAT", "alt und lang");
    EXPECT_TRUE(fs::Copy("QUELLE.DAT", "ziel.dat"));
    EXPECT_EQ(readFile("ZIEL.DAT"), "inhalt");
    EXPECT_FALSE(fs::Copy("fehlt.dat", "ziel.dat"));
    EXPECT_EQ(readFile("ZIEL.DAT"), "inhalt");
}

TEST_F(FileSystemTest, ListGivesMatchingFilesOnlySorted)
{
    for (const char* f : {"b.dat", "a.DAT", "c.txt", "README", "x.dat.bak"}) writeFile(f, "");
    writeFile("sub.dat/inner.dat", "");
    EXPECT_EQ(fs::List("", "*.dat"), (Names{"a.DAT", "b.dat"}));
    EXPECT_EQ(fs::List(".", "*.*"), (Names{"a.DAT", "b.dat", "c.txt", "README", "x.dat.bak"}));
    EXPECT_EQ(fs::List(folder(), "?.TXT"), Names{"c.txt"});
    EXPECT_EQ(fs::List("SUB.DAT"), Names{"inner.dat"});
    EXPECT_TRUE(fs::List("fehlt", "*").empty());
    writeFile("sub2/x", "");
    EXPECT_EQ(fs::ListDirs(""), (Names{"sub.dat", "sub2"}));
}

TEST_F(FileSystemTest, ListingsFindTheFolderAsSpeltOrInAnyCase)
{
    writeFile("Ordner/a.dat", "");
    writeFile("Ordner/B.DAT", "");
    writeFile("Ordner/Unter/c.dat", "");
    writeFile("datei.dat", "");
    ASSERT_EQ(::symlink((folder() + "Ordner").c_str(), (folder() + "verweis").c_str()), 0);
    struct Fall {
        std::string ordner;
        Names dateien, ordner_;
        bool fehler;  // the listing failed
    };
    const Fall faelle[] = {
        {folder() + "Ordner", {"a.dat", "B.DAT"}, {"Unter"}, false},
        {folder() + "ORDNER", {"a.dat", "B.DAT"}, {"Unter"}, false},
        {"ordner", {"a.dat", "B.DAT"}, {"Unter"}, false},
        {"Ordner\\", {"a.dat", "B.DAT"}, {"Unter"}, false},
        {"C:Ordner/unter", {"c.dat"}, {}, false},
        {folder() + "verweis", {"a.dat", "B.DAT"}, {"Unter"}, false},
        {"VERWEIS", {"a.dat", "B.DAT"}, {"Unter"}, false},
        {"datei.dat", {}, {}, true},
        {"fehlt", {}, {}, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(fs::List(f.ordner), f.dateien) << f.ordner;
        EXPECT_EQ(fs::LastError() != 0, f.fehler) << f.ordner;
        EXPECT_EQ(fs::ListDirs(f.ordner), f.ordner_) << f.ordner;
    }
}

TEST_F(FileSystemTest, WildcardsMatchAnyCase)
{
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    const Case cases[] = {
        {"*.*", "README", true},    {"*.*", "a.b.c", true},       {"*", "x", true},
        {"kurs.*", "KURS", true},   {"kurs.*", "kurs.rel", true}, {"*.dat", "X.DAT", true},
        {"*.dat", "x.dat.bak", false}, {"k?rs*", "KURS1.REL", true}, {"?", "ä", true},
        {"??", "ä", false},         {"*a*b", "xaxab", true},      {"a*", "ba", false},
        {"ÄRGER.*", "ärger.txt", true}, {"", "a", false},         {"a?c", "ac", false},
    };
    for (const auto& c : cases) EXPECT_EQ(fs::WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// The program folder's check at the start: a full disk still makes empty files, so a folder
// that takes no byte must not pass for writable.
TEST_F(FileSystemTest, AFolderCountsAsWritableOnlyWhenAFileThereTakesAByte)
{
    struct Fall {
        const char* name;
        bool vollesLaufwerk;
        bool schreibschutz;
        bool schreibbar;
        int fehler;
    };
    const Fall faelle[] = {
        {"writable", false, false, true, 0},
        {"full disk", true, false, false, 61},
        {"write-protected", false, true, false, 70},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fs::MakeDirs(folder() + "probe");
        if (f.schreibschutz && !vxtest::Schreibschutz(folder() + "probe", true)) GTEST_SKIP() << "no write protection here";
        bool ok = false;
        {
            std::optional<vxtest::VolleDisk> voll;
            if (f.vollesLaufwerk) voll.emplace();
            ok = fs::CanCreateIn(folder() + "probe");
        }
        const int fehler = fs::LastError();
        if (f.schreibschutz) vxtest::Schreibschutz(folder() + "probe", false);
        EXPECT_EQ(ok, f.schreibbar);
        EXPECT_EQ(fehler, f.fehler);
        EXPECT_TRUE(fs::List(folder() + "probe").empty()) << "the probe file is gone again";
    }
}

TEST_F(FileSystemTest, FoldersAreMadeAndRemoved)
{
    EXPECT_TRUE(fs::MakeDirs("Daten/BASF/Alt"));
    EXPECT_TRUE(fs::IsDir("daten/basf/alt"));
    EXPECT_TRUE(fs::MakeDirs("DATEN/basf/Neu"));
    EXPECT_EQ(entries("Daten/BASF"), (Names{"Alt", "Neu"}));
    EXPECT_FALSE(fs::MakeDir("daten"));
    EXPECT_EQ(fs::LastError(), 75);
    EXPECT_FALSE(fs::RemoveDir("DATEN/basf"));  // not empty
    EXPECT_EQ(fs::LastError(), 75);
    EXPECT_TRUE(fs::RemoveDir("DATEN/basf/ALT"));
    EXPECT_EQ(entries("Daten/BASF"), Names{"Neu"});
    EXPECT_FALSE(fs::MakeDir("Fehlt/x"));
    EXPECT_EQ(fs::LastError(), 76);
}

TEST_F(FileSystemTest, CurrentFolderEndsWithSlashAndFollowsChanges)
{
    EXPECT_EQ(fs::CurrentFolder(), folder());
    writeFile("Daten/x", "");
    EXPECT_TRUE(fs::ChangeFolder("DATEN"));
    EXPECT_EQ(fs::CurrentFolder(), folder() + "Daten/");
    EXPECT_FALSE(fs::ChangeFolder("fehlt"));
    EXPECT_FALSE(fs::ChangeFolder(""));
    EXPECT_TRUE(fs::ChangeFolder(".."));
    EXPECT_EQ(fs::CurrentFolder(), folder());
}

// The listings Resolve searches are kept for folders that have not changed for a while; these
// tests make the program folder old by the age clock.
class KeptListingTest : public FileSystemTest {
protected:
    void TearDown() override
    {
        fs::SetFolderAgeClock(nullptr);
        FileSystemTest::TearDown();
    }
    static double tenSecondsAhead()
    {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count() + 10;
    }
    static double halfASecondAhead()
    {
        using namespace std::chrono;
        return duration<double>(system_clock::now().time_since_epoch()).count() + 0.5;
    }
    void makeOld() { fs::SetFolderAgeClock(&tenSecondsAhead); }
    // File times advance in clock ticks of a few milliseconds; a kept folder is older than that.
    static void later() { std::this_thread::sleep_for(std::chrono::milliseconds(25)); }
    static void touch(const std::string& path) { std::ofstream(path) << "x"; }
};

TEST_F(KeptListingTest, AddedRenamedAndRemovedFilesAreSeen)
{
    writeFile("Daten/Kurs1.REL", "");
    makeOld();
    later();
    EXPECT_EQ(fs::Resolve("daten/kurs1.rel"), "Daten/Kurs1.REL");
    const uint64_t scans = fs::FolderScans();
    EXPECT_EQ(fs::Resolve("DATEN/KURS1.rel"), "Daten/Kurs1.REL");
    EXPECT_EQ(fs::Resolve("daten/stop.dat"), "Daten/stop.dat");
    EXPECT_EQ(fs::FolderScans(), scans);  // both folders answered from their kept listings

    // Changes made behind the program's back, as another program of the suite makes them.
    touch(folder() + "Daten/STOP.Dat");
    EXPECT_EQ(fs::Resolve("daten/stop.dat"), "Daten/STOP.Dat");
    later();
    std::filesystem::rename(folder() + "Daten/Kurs1.REL", folder() + "Daten/kurs1.Rel");
    EXPECT_EQ(fs::Resolve("daten/KURS1.REL"), "Daten/kurs1.Rel");
    later();
    std::filesystem::remove(folder() + "Daten/kurs1.Rel");
    EXPECT_EQ(fs::Resolve("daten/KURS1.REL"), "Daten/KURS1.REL");
    EXPECT_FALSE(fs::Exists("daten/kurs1.rel"));
    later();
    std::filesystem::rename(folder() + "Daten", folder() + "DATEN2");
    touch(folder() + "daten");
    EXPECT_EQ(fs::Resolve("Daten"), "daten");
    EXPECT_TRUE(fs::IsFile("DATEN"));
    EXPECT_EQ(fs::Resolve("daten2/Stop.DAT"), "DATEN2/STOP.Dat");
}

TEST_F(KeptListingTest, AYoungFolderIsSearchedEveryTime)
{
    writeFile("Daten/Kurs1.REL", "");
    // A folder changed just now is searched for each name; one that stands still for longer than
    // its file system's stamp step is listed once. On ext4 and tmpfs (nanosecond stamps) half a
    // second is long enough; FAT's 2-s steps would need more.
    struct statfs sf;
    ASSERT_EQ(::statfs(folder().c_str(), &sf), 0);
    const bool feineStempel = sf.f_type == 0xEF53 || sf.f_type == 0x01021994;
    struct Fall {
        double (*uhr)();
        uint64_t scans;
    } faelle[] = {{nullptr, 2}, {&halfASecondAhead, feineStempel ? 1u : 2u}, {&tenSecondsAhead, 1}};
    int i = 0;
    for (const auto& f : faelle) {
        fs::SetFolderAgeClock(f.uhr);
        later();
        touch(folder() + "Daten/neu" + std::to_string(++i));  // a fresh ctime for each case
        const uint64_t vorher = fs::FolderScans();
        EXPECT_EQ(fs::Resolve("Daten/KURS1.rel"), "Daten/Kurs1.REL");
        EXPECT_EQ(fs::Resolve("Daten/kurs1.REL"), "Daten/Kurs1.REL");
        EXPECT_EQ(fs::FolderScans() - vorher, f.scans) << i;
    }
}

TEST_F(KeptListingTest, TheCurrentFolderIsTheOneNowCurrent)
{
    writeFile("Daten/Kurs.TXT", "unten");
    writeFile("KURS.txt", "oben");
    makeOld();
    later();
    EXPECT_EQ(fs::ReadBytes("kurs.txt"), "oben");
    ASSERT_TRUE(fs::ChangeFolder("daten"));
    EXPECT_EQ(fs::ReadBytes("kurs.txt"), "unten");
    ASSERT_TRUE(fs::ChangeFolder(".."));
    EXPECT_EQ(fs::Resolve("kurs.txt"), "KURS.txt");
}

}  // namespace

namespace {

class KeptReadsTest : public KeptListingTest {};

TEST_F(KeptReadsTest, UnchangedFilesAreServedAgainAndEveryChangeIsSeen)
{
    writeFile("Daten/stamm33.dat", "alt1");
    makeOld();
    later();
    fs::KeptReads kept;
    EXPECT_EQ(kept.Read("daten/STAMM33.dat"), "alt1");
    EXPECT_EQ(kept.Read("daten/STAMM33.dat"), "alt1");
    EXPECT_EQ(kept.reads(), 1u);

    struct Fall {
        const char* was;
        std::function<void()> aendern;
        std::optional<std::string> danach;
    } faelle[] = {
        {"rewritten in place, same length", [&] { std::ofstream(folder() + "Daten/stamm33.dat") << "neu2"; }, "neu2"},
        {"replaced by a rename", [&] { fs::ReplaceFile("Daten/stamm33.dat", "neu3"); }, "neu3"},
        {"appended to", [&] { fs::AppendBytes("Daten/stamm33.dat", "+"); }, "neu3+"},
        {"removed", [&] { fs::Remove("Daten/stamm33.dat"); }, std::nullopt},
        {"made again", [&] { writeFile("Daten/stamm33.dat", "neu5"); }, "neu5"},
    };
    for (const Fall& f : faelle) {
        later();
        f.aendern();
        EXPECT_EQ(kept.Read("daten/STAMM33.dat"), f.danach) << f.was;
        EXPECT_EQ(kept.Read("daten/STAMM33.dat"), f.danach) << f.was;
    }
    EXPECT_EQ(fs::LastError(), 0);
    EXPECT_EQ(kept.Read("daten/fehlt.dat"), std::nullopt);
    EXPECT_EQ(fs::LastError(), 53);
}

TEST_F(KeptReadsTest, YoungFilesAndWaitingReplacementsAreReadEachTime)
{
    writeFile("Daten/stamm33.dat", "alt");
    fs::KeptReads kept;
    // Changed just now: a second change within the same stamp step could go unseen.
    EXPECT_EQ(kept.Read("Daten/stamm33.dat"), "alt");
    EXPECT_EQ(kept.Read("Daten/stamm33.dat"), "alt");
    EXPECT_EQ(kept.reads(), 2u);

    makeOld();
    later();
    EXPECT_EQ(kept.Read("Daten/stamm33.dat"), "alt");
    {
        fs::DeferredReplaces warten;
        fs::ReplaceFile("Daten/stamm33.dat", "wartet");
        EXPECT_EQ(kept.Read("Daten/stamm33.dat"), "wartet");
        EXPECT_TRUE(warten.Commit().empty());
    }
    EXPECT_EQ(kept.Read("Daten/stamm33.dat"), "wartet");
    EXPECT_EQ(kept.reads(), 5u);
}

}  // namespace
