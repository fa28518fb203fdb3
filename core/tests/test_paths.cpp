/*
 * Checks how paths are turned from their stored Windows form into paths of this system, and which
 * names and paths count as lying inside a folder. The conversion tests only compare strings. The
 * InsideFolder tests work on real files in the fixture's program folder, because upper and lower
 * case, links and dot segments are resolved against the disk.
 */
#include "core/runtime/paths.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/program_folder_test.h"

#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(Paths, StoredPathsLoseTheirDriveAndUseSlashes)
{
    struct Case {
        const char* stored;
        const char* path;
    };
    // With a drive, the backslash after it goes too, so the path becomes relative. Without a drive
    // a leading backslash stays and the path remains absolute.
    const Case cases[] = {
        {"D:\\Daten\\BASF\\", "Daten/BASF/"},
        {"c:\\kurs.dat", "kurs.dat"},
        {"C:", ""},
        {"Daten\\BASF", "Daten/BASF"},
        {"\\home\\user\\daten\\", "/home/user/daten/"},
        {"Daten/BASF/", "Daten/BASF/"},
    };
    for (const auto& c : cases) EXPECT_EQ(core::StoredToPath(c.stored), c.path) << c.stored;
}

TEST(Paths, PathsAreStoredWithBackslashesAndReadBackUnchanged)
{
    for (const char* p : {"Daten/BASF/", "/home/user/daten/kurs1.rel", "x"}) {
        EXPECT_EQ(core::PathToStored(p).find('/'), std::string::npos);
        EXPECT_EQ(core::StoredToPath(core::PathToStored(p)), p);
    }
    EXPECT_EQ(core::PathToStored("/a/b/"), "\\a\\b\\");
}

TEST(Paths, FixedWindowsPathsLandInTheProgramFolder)
{
    // Only the last part of the name survives: C:\Temp\Liste.TXT loses Temp as well, and the case
    // of the name is kept. The folder may come with or without its slash.
    EXPECT_EQ(core::FixedWindowsPath("C:\\proto1.txt", "/opt/vx/"), "/opt/vx/proto1.txt");
    EXPECT_EQ(core::FixedWindowsPath("C:\\Temp\\Liste.TXT", "/opt/vx"), "/opt/vx/Liste.TXT");
    EXPECT_EQ(core::FixedWindowsPath("c:proto2.txt", "/opt/vx/"), "/opt/vx/proto2.txt");
}

TEST(Paths, WithSlashGivesExactlyOneTrailingSlash)
{
    EXPECT_EQ(core::WithSlash("Daten"), "Daten/");
    EXPECT_EQ(core::WithSlash("Daten/"), "Daten/");
    EXPECT_EQ(core::WithSlash("Daten//"), "Daten/");
    EXPECT_EQ(core::WithSlash("Daten\\"), "Daten/");
    EXPECT_EQ(core::WithSlash("/"), "/");
    // An empty folder stays empty; a slash added to it would turn it into the root.
    EXPECT_EQ(core::WithSlash(""), "");
}

TEST(Paths, NamesFromOutsideMustStayInsideTheirFolder)
{
    // Two dots are refused only as the whole name or before a separator, so ..x passes. Wildcards
    // and colons are refused too.
    for (const char* ok : {"BASF", "kurs1.rel", "DAX 30", "..x", "Ölpreis"}) EXPECT_TRUE(core::SafeName(ok)) << ok;
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "C:x", "/etc", "*", "*_4_8.lsg", "A?.lsg"})
        EXPECT_FALSE(core::SafeName(bad)) << bad;
    // The length is given because a string built from the bare literal would end at the null
    // character and test only the name a.
    EXPECT_FALSE(core::SafeName(std::string("a\0b", 3)));

    EXPECT_EQ(core::SafeJoin("Daten/", "BASF"), "Daten/BASF");
    EXPECT_EQ(core::SafeJoin("Daten", "BASF"), "Daten/BASF");
    try {
        core::SafeJoin("Daten/", "../../etc");
        FAIL() << "no error";
    } catch (const core::RuntimeError& e) {
        EXPECT_EQ(e.number(), 52);
    }
}

class InsideFolderTest : public vxtest::ProgramFolderTest {};

TEST_F(InsideFolderTest, FilesBelowTheFolderAreInsideWhateverTheWayTheyAreNamed)
{
    writeFile("TREVALON/SYS1/system.dat", "x");
    writeFile("Kurse.X5", "x");
    // The folder must exist for the row that goes into zentkurs and back out again.
    std::filesystem::create_directories(folder() + "zentkurs");
    struct Case {
        const char* path;
        bool inside;
    };
    const Case cases[] = {
        {"Kurse.X5", true},
        {"kurse.x5", true},                  // found whatever its case
        {"TREVALON\\SYS1\\system.dat", true},  // stored form with backslashes
        {"neu.mak", true},                    // a file still to be made
        {"zentkurs/../Kurse.X5", true},
        {"../Kurse.X5", false},
        {"TREVALON/../../x", false},
        {"/etc/passwd", false},
        {"", false},
        {".", false},                         // the folder itself
    };
    for (const auto& c : cases) EXPECT_EQ(core::InsideFolder(c.path, folder()), c.inside) << c.path;
    // An absolute path against a relative folder: the dot stands for the current directory, which
    // here has to be the program folder.
    EXPECT_TRUE(core::InsideFolder(folder() + "Kurse.X5", "."));
    EXPECT_FALSE(core::InsideFolder("/etc/passwd", "/"));  // the root is no folder to be inside
}

TEST_F(InsideFolderTest, LinksAreFollowedBeforeTheTest)
{
    // The target lies beside the program folder, and the process id in its name keeps test runs at
    // the same time apart.
    const std::string outside = folder() + "../vx_outside_" + std::to_string(::getpid());
    std::filesystem::create_directories(outside);
    writeFile("../vx_outside_" + std::to_string(::getpid()) + "/secret.txt", "s");
    std::filesystem::create_directory_symlink(outside, folder() + "weg");
    std::filesystem::create_symlink(outside + "/secret.txt", folder() + "datei.mak");
    EXPECT_FALSE(core::InsideFolder("weg/secret.txt", folder()));
    EXPECT_FALSE(core::InsideFolder("datei.mak", folder()));
    // This folder is not below the program folder, so the test removes it itself. The link weg
    // then points to nothing, and RealPath must still give a path without two dots.
    std::filesystem::remove_all(outside);
    EXPECT_EQ(core::RealPath("weg/../Kurse.X5").find(".."), std::string::npos);
}

}  // namespace
