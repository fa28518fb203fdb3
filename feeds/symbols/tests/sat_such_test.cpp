// The SatQuote search over small list files: the groups searched, block reads, the ticker of
// each mode, stop, the hand-back, and records edited or added.
#include <gtest/gtest.h>

#include "core/runtime/file_system.h"
#include "core/testing/program_folder_test.h"
#include "datawindows/securities/presets.h"
#include "feeds/symbols/sat_such.h"
#include "feeds/symbols/satquote_listen.h"

namespace {

// A list record of 62 bytes: name 40, symbol 10, wpk 8 and key 4, filled up with NULs. A longer
// text is cut, so the next field keeps its place.
std::string Satz(const std::string& name, const std::string& sym, const std::string& wpk = "", const std::string& key = "")
{
    std::string s = name;
    s.resize(40, '\0');
    std::string y = sym;
    y.resize(10, '\0');
    std::string w = wpk;
    w.resize(8, '\0');
    std::string k = key;
    k.resize(4, '\0');
    return s + y + w + k;
}

class SatSuchTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The choice is handed back through globals, so a value from an earlier test could pass
        // for a result.
        tix::SatQuoteAuswahl.clear();
        tix::SatQuoteName.clear();
    }
    // Records stand back to back without separators, so record n begins at byte (n - 1) * 62.
    void Liste(const char* code, const std::vector<std::string>& saetze)
    {
        std::string b;
        for (const auto& s : saetze) b += s;
        writeFile(tix::SatQuoteListenDatei(code), b);
    }
};

TEST_F(SatSuchTest, GroupsModesTickersAndBlocks)
{
    Liste("germ", {Satz("BMW AG", "BMW", "519000")});
    Liste("002F", {Satz("Dax Future", "FDAX"), Satz("Bund Future", "FGBL")});
    std::vector<std::string> viele;
    for (int i = 1; i <= 250; ++i) viele.push_back(Satz("Aktie " + std::to_string(i), "S" + std::to_string(i)));
    Liste("0214", viele);
    Liste("0220", std::vector<std::string>(50, Satz("Frankfurter", "FR")));

    tix::SatSuchLogik s;
    s.Suchen("*");
    // "*" matches every record. The German list's single record would make the sum one higher.
    EXPECT_EQ(s.Liste1.size(), 2u + 250u + 50u) << "global search leaves the German list out";
    EXPECT_EQ(s.Liste1[0], "Eurex-Futures: Dax Future FDAX ");
    EXPECT_EQ(s.Ergebnis[0].ticker, "F:FDAXf");
    // The second list holds the group's position and the record number in its file, counted from
    // 1.
    EXPECT_EQ(s.Liste2[0], " 2; 1");

    s.Suchen("Aktie 201");
    // "Aktie 201" fits just one of the 250 names. With 100 records to a block, 200 lie in the
    // first two.
    ASSERT_EQ(s.Liste1.size(), 1u);
    EXPECT_EQ(s.Liste2[0], " 4; 201") << "record 201 is the first of block 3";
    EXPECT_EQ(s.Ergebnis[0].ticker, "S201if");

    s.Suchen("future");
    EXPECT_TRUE(s.Liste1.empty()) << "the test is case-sensitive";

    s.GruppeGewaehlt(1);
    // The suffix applies to the German list: BMW becomes "BMWmf".
    s.MarktSuffix = "mf";
    s.Suchen("BMW");
    ASSERT_EQ(s.Liste1.size(), 1u);
    EXPECT_EQ(s.Liste1[0], "BMW AG BMW 519000");
    EXPECT_EQ(s.Ergebnis[0].ticker, "BMWmf");

    // Stop after the first hit: that hit stays.
    s.GruppeGewaehlt(0);
    // A negative number reports a hit. Two records would match, so a single line shows that the
    // search ended there.
    s.Fortschritt = [&s](int32_t nr) {
        if (nr < 0) s.Stopp = true;
    };
    s.Suchen("Future");
    EXPECT_EQ(s.Liste1.size(), 1u);
}

TEST_F(SatSuchTest, HandBackEditAndNew)
{
    Liste("002F", {Satz("Dax Future", "FDAX"), Satz("Bund Future", "FGBL")});
    tix::SatSuchLogik s;
    s.GruppeGewaehlt(2);
    s.Suchen("Future");
    // Rows count from 0, so this is the second record, FGBL.
    s.Gewaehlt(1);
    s.Ok();
    EXPECT_EQ(tix::SatQuoteAuswahl, "F:FGBLf");
    EXPECT_EQ(tix::SatQuoteName.substr(0, 11), "Bund Future");
    const std::string name = tix::SatQuoteName;
    s.Abbruch();
    EXPECT_EQ(tix::SatQuoteAuswahl, "");
    EXPECT_EQ(tix::SatQuoteName, name) << "the record stays after Abbruch";

    // An edited symbol is written back at its record number when another entry is chosen.
    s.Geaendert(1, "FGBM");
    // Choosing another row is what stores the edit.
    s.Gewaehlt(0);
    const std::string datei = readFile(tix::SatQuoteListenDatei("002F"));
    // Still two records of 62 bytes: the edit replaced its record and added none. The symbol
    // begins at 62 + 40 and is now filled up with blanks instead of NULs.
    ASSERT_EQ(datei.size(), 124u);
    EXPECT_EQ(datei.substr(62 + 40, 10), "FGBM      ");
    EXPECT_EQ(s.Liste1[1], "Eurex-Futures: Bund Future FGBM ");

    // "Neu" on a file of 120 records makes record 121 when the edit is stored.
    std::vector<std::string> v(120, Satz("X", "Y"));
    Liste("0046", v);
    tix::SatSuchLogik n;
    n.GruppeGewaehlt(3);
    n.Neu();
    EXPECT_EQ(n.Liste1.back(), "NEU");
    // Without a search before it, the new row is the only one and has position 0.
    n.Geaendert(0, "Neue Option");
    // A search stores the pending edit first, even when it finds nothing itself.
    n.Suchen("nichts");
    EXPECT_EQ(readFile(tix::SatQuoteListenDatei("0046")).size(), 121u * 62u);
    EXPECT_EQ(readFile(tix::SatQuoteListenDatei("0046")).substr(120 * 62, 11), "Neue Option");
}

}  // namespace
