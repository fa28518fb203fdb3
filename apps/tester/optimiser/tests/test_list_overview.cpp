/*
 * Tests the overview that condenses saved result lists into one line per file. The helpers lay out
 * system folders below TREVALON, Neu() scans them into Liste and Zeilenkopie, and the later calls
 * select, sort, delete or export by index into the lines currently shown. Those indices therefore
 * depend on the last sort or selection. Zeile() is also called directly, to show how a single
 * damaged or very long file is read.
 */
#include "apps/tester/frame/utilities.h"
#include "apps/tester/optimiser/list_overview.h"
#include "apps/tester/optimiser/result_lines.h"
#include "core/testing/program_folder_test.h"

#include "core/boxes.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Ueberblick : public vxtest::ProgramFolderTest {
protected:
    // Writes a list as it is saved: each line in quotes and closed by \r\n. The folder is created
    // first because the stream that writes the file would not create it.
    void liste(const std::string& pfad, const std::vector<std::string>& zeilen)
    {
        std::filesystem::create_directories(std::filesystem::path(pfad).parent_path());
        std::string text;
        for (const auto& z : zeilen) text += "\"" + z + "\"\r\n";
        writeFile(pfad, text);
    }
    // Three usable lists among five files. LEER.S60 is empty and system.dat has no list heading,
    // so a scan has to pass over both, and neither may use up a number.
    void dreiListen()
    {
        liste("TREVALON/SYS1/ABCD.S60", {kKopf, "Spalten", "P 1234.5 N 3 D 100 M 50 G 12.345 T 7"});
        writeFile("TREVALON/SYS1/LEER.S60", "");
        liste("TREVALON/SYS1/NUR.SKP", {"S:1 Kurz D:X.X01 Z:010100-020200", "Spalten"});
        liste("TREVALON/SYS2/DAX.S01", {"S:2 Gross D:DAX.X01 Z:010100-020200", "Spalten", "P 99 D 3 G 33 T 1"});
        liste("TREVALON/SYS2/system.dat", {"kein Listenkopf"});
    }
    static constexpr const char* kKopf = "10-01-2024 12:00:00 S:12 Trend D:ABCD.X60 Z:010199-311299";
    trev::Listenueberblick u;
};

TEST_F(Ueberblick, ScanMakesOneLinePerListInSystemOrder)
{
    dreiListen();
    u.Neu();
    ASSERT_EQ(u.Liste.size(), 3u);
    EXPECT_EQ(u.Eintraege, 3);
    // The system number is dropped from S:12 Trend, and the name is padded so that the following
    // columns line up.
    const std::string name = trev::Auffuellen("S:Trend ", 24);
    // The leading column repeats the ratio G, here 12.345 shown as 12.34. M has no column in the
    // overview, so its 50 does not appear.
    EXPECT_EQ(u.Liste[0], "12.34  " + name + "D:ABCD.X60    Z:010199-311299 G12.34  P1234.5 D100    T7      # 1 F:ABCD.S60");
    // Only heading and columns: no result and no file part; the empty file makes no entry.
    EXPECT_EQ(u.Liste[1], "0      " + trev::Auffuellen("S:Kurz ", 24) + "D:X.X01       Z:010100-020200 kein Ergebnis # 2");
    // The number is 3 although five files lie in the folders: only lists that make a line are
    // counted.
    EXPECT_NE(u.Liste[2].find(" # 3 F:DAX.S01"), std::string::npos);
    EXPECT_EQ(u.PfadVon(u.Liste[2]), "TREVALON/SYS2/DAX.S01");
    // Right after a scan both hold the same lines; Selektieren later fills Liste again from the
    // copy.
    EXPECT_EQ(u.Zeilenkopie, u.Liste);
}

TEST_F(Ueberblick, MarkedFiguresReadAsZero)
{
    // The star stands before a figure that did not fit its field. P*1000001 and G*2 therefore give
    // 0, while D and T of the same line keep their values.
    liste("TREVALON/SYS3/A.S01", {"S:Ohne D:A.X01 Z:010100-020200", "Spalten", "P*1000001 D 5 G*2 T 3"});
    u.Neu();
    ASSERT_EQ(u.Liste.size(), 1u);
    EXPECT_NE(u.Liste[0].find(" G0      P0      D5      T3      #"), std::string::npos) << u.Liste[0];
    // The name begins at offset 7, behind the seven characters of the leading ratio column.
    EXPECT_EQ(u.Liste[0].substr(7, 8), "S:Ohne  ");
}

// A list's overview line on each kind of damage: a heading or result with control characters is
// not shown, and the file is named once and kept aside; a long list is read whole.
TEST_F(Ueberblick, AListWithDamageIsNamedOnceForItsLine)
{
    const std::string gut = std::string(kKopf) + "\r\nSpalten\r\nP 99 D 3 G 33 T 1\r\n";
    std::string lang = gut;
    // The added results carry G 0 to 29999, the first one has G 33. The check for G33 below thus
    // shows that neither the last nor the largest ratio is taken.
    for (int i = 0; i < 30000; ++i) lang += "P 9 D 3 G " + std::to_string(i) + " T 1\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string zeile;
    vxtest::PruefeLeseschaeden(folder() + "A.S01", {
        {"as saved", gut, nullptr},
        {"thirty thousand results", lang, nullptr},
        {"a control character in the heading", "S:1\x01 D:A.X01\r\nSpalten\r\nP 1 G 2\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"a control character in the result", std::string(kKopf) + "\r\nSpalten\r\nP 1\x02 G 2\r\n", "Zeile 3: der Text enthält Steuerzeichen"},
        {"grown past its lines", gut + std::string(trev::kErgebnislisteHoechstens, ' '), "größer, als sie sein kann"},
    }, [&] { zeile = trev::Listenueberblick::Zeile(folder() + "A.S01", 1); }, hinweise);
    // The hook refers to the local hinweise and would outlive it, so it is emptied before the test
    // ends.
    tix::SetHinweisHook({});
    writeFile("A.S01", std::string(kKopf) + "\r\nSpalten\r\nP 1\x02 G 2\r\n");
    // The damaged result line costs only the figures: the list still gets its line, worded like a
    // list without results.
    EXPECT_NE(trev::Listenueberblick::Zeile("A.S01", 4).find("kein Ergebnis # 4"), std::string::npos);
    writeFile("A.S01", lang);
    EXPECT_NE(trev::Listenueberblick::Zeile("A.S01", 5).find(" G33 "), std::string::npos);
}

TEST_F(Ueberblick, SelectSortAndDelete)
{
    dreiListen();
    u.Neu();
    // The selection keeps the lines containing the text; an empty text brings back all lines of
    // the scan.
    u.Selektieren("Gross");
    ASSERT_EQ(u.Liste.size(), 1u);
    u.Selektieren("");
    ASSERT_EQ(u.Liste.size(), 3u);
    // Column 1 is the ratio G: the best first, the list without result last.
    u.SortiereSpalte(1);
    EXPECT_NE(u.Liste[0].find("# 3"), std::string::npos);
    EXPECT_NE(u.Liste[1].find("# 1"), std::string::npos);
    EXPECT_NE(u.Liste[2].find("# 2"), std::string::npos);
    // The names sort in descending text order.
    u.SortiereSpalte(8);
    EXPECT_NE(u.Liste[0].find("S:Trend"), std::string::npos);
    EXPECT_NE(u.Liste[2].find("S:Gross"), std::string::npos);
    EXPECT_EQ(trev::Listenueberblick::Spalte(0, 100), 1);
    EXPECT_EQ(trev::Listenueberblick::Spalte(35, 100), 8);

    // Index 0 means the line shown first after the sort by name, S:Trend, and so its file
    // ABCD.S60.
    u.Loeschen({0});
    EXPECT_FALSE(std::filesystem::exists("TREVALON/SYS1/ABCD.S60"));
    EXPECT_EQ(u.Liste.size(), 2u);
    // The copy of the scan still shows the deleted list; its file is passed over now.
    u.Selektieren("");
    EXPECT_EQ(u.Liste.size(), 3u);
    u.Loeschen({0, 1, 2});
    // Two files are deleted and their lines go. The S:Trend line stays because its file was
    // already gone and there was nothing to delete.
    EXPECT_EQ(u.Liste.size(), 1u);
    EXPECT_NE(u.Liste[0].find("S:Trend"), std::string::npos);
}

TEST_F(Ueberblick, HeadsOfSeveralListsInOneFile)
{
    dreiListen();
    u.Neu();
    u.AlleListe({0, 2}, "listall.txt", 2, false);
    EXPECT_EQ(readFile("listall.txt"), "S:2 Gross D:DAX.X01 Z:010100-020200\r\nSpalten\r\n\r\n" + std::string(kKopf) +
                                           "\r\nSpalten\r\n\r\n");
    u.AlleListe({1}, "listall.txt", 0, true);
    EXPECT_EQ(readFile("listall.txt").substr(readFile("listall.txt").size() - 4), "\r\n\r\n");
    // Nine lines are asked for but the list has two: the block ends with the file.
    u.AlleListe({1}, "andere.txt", 9, false);
    EXPECT_EQ(readFile("andere.txt"), "S:1 Kurz D:X.X01 Z:010100-020200\r\nSpalten\r\n\r\n");
    u.Datei();
    EXPECT_EQ(readFile("listview.txt"), u.Liste[0] + "\r\n" + u.Liste[1] + "\r\n" + u.Liste[2] + "\r\n");
}

}  // namespace
