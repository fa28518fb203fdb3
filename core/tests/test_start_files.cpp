/*
 * Feeds hand-written spesen.dat, tcp.ini and chartty3.dat files to the start-up readers and checks
 * the tix globals they fill. The fee lookup and the reset of the chart window table, which work on
 * such globals, are covered as well. The globals outlive a test, so the fixture resets them before
 * and after it, and loops that read a file again reset them in between. Damage tests collect the
 * notices through a hook and take it out at the end.
 */
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class StartFilesTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::ResetStartFiles();
    }
    void TearDown() override
    {
        tix::ResetStartFiles();
        ProgramFolderTest::TearDown();
    }
};

TEST_F(StartFilesTest, SpesenOneFieldPerLineOrCommaSeparated)
{
    // A record is name, fee and point value, and its three fields may be spread over lines or
    // separated by commas. The blanks after the commas of the FGBL line do not count.
    writeFile("spesen.dat", "FDAX\r\n12.5\r\n25\r\nFGBL, 8, 1000\r\nFESX,4.2,10\r\n");
    tix::LiesSpesen();
    EXPECT_EQ(tix::SpesenName[1], "FDAX");
    EXPECT_FLOAT_EQ(tix::SpesenGebuehr[1], 12.5f);
    EXPECT_FLOAT_EQ(tix::SpesenPunktwert[1], 25.0f);
    EXPECT_EQ(tix::SpesenName[2], "FGBL");
    EXPECT_FLOAT_EQ(tix::SpesenPunktwert[2], 1000.0f);
    EXPECT_EQ(tix::SpesenName[3], "FESX");
    EXPECT_FLOAT_EQ(tix::SpesenGebuehr[3], 4.2f);
    // The table counts from 1; entries behind the last record have an empty name, which the lookup
    // takes as the end.
    for (int i = 4; i <= 10; ++i) EXPECT_EQ(tix::SpesenName[i], "") << i;
}

TEST_F(StartFilesTest, SpesenMissingOrBrokenFile)
{
    tix::LiesSpesen();
    EXPECT_EQ(tix::SpesenName[1], "");
    // The second record lacks its point value when the file ends, so it is dropped whole while the
    // first one stays.
    writeFile("spesen.dat", "A,1,2\r\nB,3\r\n");
    tix::LiesSpesen();
    EXPECT_EQ(tix::SpesenName[1], "A");
    EXPECT_EQ(tix::SpesenName[2], "");
}

TEST_F(StartFilesTest, SpesenFirstMatchUpToAnEmptyName)
{
    writeFile("spesen.dat", "ZZZ,1,2\r\nFDAX,3,25\r\nDAX,4,5\r\n");
    tix::LiesSpesen();
    // The entry name only has to occur within the text. "FDAX 0324" contains both FDAX and DAX,
    // and entry 2 wins because it comes first.
    auto t = tix::SpesenFuer("FDAX 0324");
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->punktwert, 25.0f);
    EXPECT_FLOAT_EQ(*t->gebuehr, 3.0f);
    t = tix::SpesenFuer("fdax");
    EXPECT_FALSE(t);  // exact case
    tix::SpesenName[2] = "";
    t = tix::SpesenFuer("FDAX 0324");  // entry 3 is behind the empty name: the DAX rule applies
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->punktwert, 100.0f);
    // A built-in rule knows a point value but no fee, so the fee has to be tested before it is
    // dereferenced.
    EXPECT_FALSE(t->gebuehr);
    t = tix::SpesenFuer("BUND");
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->punktwert, 2500.0f);
    // The name contains both BUND and DAX; the DAX rule goes first and gives 100 instead of 2500.
    t = tix::SpesenFuer("BUNDDAX");
    ASSERT_TRUE(t);
    EXPECT_FLOAT_EQ(t->punktwert, 100.0f);
}

TEST_F(StartFilesTest, TcpIniReplacesSettingsLineByLine)
{
    // There is no tcp.ini yet, so the default port stays.
    tix::LiesTcpIni();
    EXPECT_EQ(tix::TCPKursPort, "4001");
    // Lines 2 and 3 both give the quote port, line 3 wins; the signal port keeps its 4002.
    struct Fall {
        const char* datei;
        const char* kursPort;
        int16_t an, tickerArt, tab;
    };
    const Fall faelle[] = {
        {"1\r\n5001\r\n5002\r\n3\r\n1\r\n", "5002", 1, 3, 1},
        {"1\r\n4701\r\n4711\r\n5\r\n0\r\n", "4711", 1, 5, 0},
        {"1\r\n4711\r\n4711\r\n5\r\n0\r\n", "4711", 1, 5, 0},
        {"0\r\n6001\r\n", "6001", 0, 6, 0},
    };
    for (const Fall& f : faelle) {
        tix::ResetStartFiles();
        tix::TCPTickerArt = 6;
        writeFile("tcp.ini", f.datei);
        tix::LiesTcpIni();
        EXPECT_EQ(tix::TCPKursServerAn, f.an) << f.datei;
        EXPECT_EQ(tix::TCPKursPort, f.kursPort) << f.datei;
        EXPECT_EQ(tix::TCPSignalPort, "4002") << f.datei;
        EXPECT_EQ(tix::TCPTickerArt, f.tickerArt) << f.datei;
        EXPECT_EQ(tix::TCPTabAusAktiv, f.tab) << f.datei;
    }
}

// tcp.ini on each kind of damage: a value that cannot be read keeps the setting in force and the
// lines after it are read; the file is named once and kept aside. Five lines at their longest are
// read whole, a file grown past them is not.
TEST_F(StartFilesTest, TcpIniNamesItsDamageAndIsBoundByItsLines)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    const std::string b(55, ' ');
    // The longest accepted lines are 56 characters for the switches and 59 for the ports. With the
    // line ends that makes 296 bytes; the last case adds 402 more and passes the limit.
    const std::string lang = b + "1\r\n" + b + "5001\r\n" + b + "5002\r\n" + b + "6\r\n" + b + "1\r\n";
    vxtest::PruefeLeseschaeden(folder() + "tcp.ini", {
        {"five lines", "1\r\n5001\r\n5002\r\n3\r\n1\r\n", nullptr},
        {"two lines", "0\r\n6001\r\n", nullptr},
        {"every line at its longest", lang, nullptr},
        {"a switch no field can hold", "1e39\r\n5001\r\n5002\r\n3\r\n1\r\n", "Zeile 1: 1e39 ist zu groß"},
        {"a ticker kind past the last", "1\r\n5001\r\n5002\r\n7\r\n1\r\n", "Zeile 4: 7 ist zu groß (höchstens 6)"},
        {"a port with a control character", "1\r\n5001\r\n50\x01" "02\r\n3\r\n1\r\n", "Zeile 3: der Text enthält Steuerzeichen"},
        {"grown past its five lines", lang + std::string(400, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [] {
        // Each damage case has to start from the defaults and not from what the previous file set.
        tix::ResetStartFiles();
        tix::LiesTcpIni();
    }, hinweise);
    tix::ResetStartFiles();
    tix::TCPTickerArt = 2;
    writeFile("tcp.ini", "1\r\n5001\r\n50\x01" "02\r\n7\r\n1\r\n");
    tix::LiesTcpIni();
    EXPECT_EQ(tix::TCPKursServerAn, 1);
    EXPECT_EQ(tix::TCPKursPort, "5001");
    EXPECT_EQ(tix::TCPTickerArt, 2);
    EXPECT_EQ(tix::TCPTabAusAktiv, 1);
    tix::SetHinweisHook(nullptr);
}

TEST_F(StartFilesTest, WindowOrderDroppedWhenFewerChartsAreOpen)
{
    for (int fenster : {3, 5}) {
        tix::ResetStartFiles();
        // Three entries of ChartWP are set, so three charts count as open. An order of three
        // windows fits and stays; an order of five cannot be right and is cleared, count and
        // entries.
        tix::ChartWP[1] = tix::ChartWP[4] = tix::ChartWP[30] = 7;
        tix::ChartZOrderZahl = fenster;
        for (int i = 1; i <= fenster; ++i) tix::ChartZOrder[i] = i;
        tix::FensterTabelleReset();
        EXPECT_EQ(tix::ChartZOrderZahl, fenster == 5 ? 0 : 3);
        EXPECT_EQ(tix::ChartZOrder[1], fenster == 5 ? 0 : 1);
    }
}

TEST_F(StartFilesTest, ChartTypesWrittenThenReadBack)
{
    tix::ResetStartupTables();
    for (int i = 0; i < tix::kIndikatorTypen; ++i) tix::IndikatorNamen[i] = "Typ, " + std::to_string(i) + " ä";
    // Without a file this call writes the list from the names in memory; once the file exists, the
    // same call reads it.
    tix::LiesChartTypen();
    const std::string bytes = readFile("chartty3.dat");
    // The first pair is 14 bytes: eight for the name, where ä is one byte, two for " 0" and twice
    // CR LF. The comma in the name needs no quotes because a name fills its line.
    EXPECT_EQ(bytes.substr(0, 14), "Typ, 0 \xE4\r\n 0\r\n");
    // Emptied so that the names checked below can only come from the file.
    tix::IndikatorNamen = {};
    tix::LiesChartTypen();
    EXPECT_EQ(tix::IndikatorNamen[42], "Typ, 42 ä");
    EXPECT_EQ(tix::IndikatorPos[42], 42);
    tix::ResetStartupTables();
}

// Each type stands once in the list: a number met again or an emptied number line is damage and
// named, and so is a list cut between a CR and its LF.
TEST_F(StartFilesTest, ChartTypesNameATypeNumberMetTwiceAndACut)
{
    tix::ResetStartupTables();
    tix::LiesChartTypen();
    // The list just written serves as the undamaged original for the cases.
    const std::string gut = readFile("chartty3.dat");
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(folder() + "chartty3.dat", {
        {"as written", gut, nullptr},
        {"a type number met twice", vxtest::MitZeile(gut, 4, " 0"), "Zeile 4: die Nummer 0 eines Indikatortyps steht doppelt"},
        {"an emptied number line", vxtest::MitZeile(gut, 6, ""), "Zeile 6: eine Zahl fehlt (das Feld ist leer)"},
        {"cut between CR and LF", gut.substr(0, gut.size() - 1), "gekürzt"},
    }, [] {
        tix::ResetStartupTables();
        tix::LiesChartTypen();
    }, hinweise);
    tix::SetHinweisHook(nullptr);
    tix::ResetDateiMeldungen();
    tix::ResetStartupTables();
}

// The type list's bound is its pairs at their longest: names as long as their field are read
// whole, and a list grown past its pairs is kept aside and named, the types in number order.
TEST_F(StartFilesTest, ChartTypesAreBoundByTheirPairs)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    std::string lang;
    // The letter changes with the type so that a shifted name would show: type 98 gets 98 % 26 =
    // 20, the letter u.
    for (int t = 0; t < tix::kIndikatorTypen; ++t) lang += std::string(32767, 'a' + t % 26) + "\r\n " + std::to_string(t) + "\r\n";
    writeFile("chartty3.dat", lang);
    tix::ResetStartupTables();
    tix::LiesChartTypen();
    EXPECT_EQ(tix::IndikatorNamen[98], std::string(32767, 'a' + 98 % 26));
    // front() is evaluated only when the check fails, and then the vector is not empty.
    EXPECT_TRUE(hinweise.empty()) << hinweise.front();

    tix::ResetDateiMeldungen();
    // The extra line of 1048576 blanks takes the file past the bound of its pairs.
    writeFile("chartty3.dat", lang + std::string(std::size_t{1} << 20, ' ') + "\r\n");
    tix::ResetStartupTables();
    tix::LiesChartTypen();
    EXPECT_EQ(tix::IndikatorPos[98], 98);
    // Stops the test here if no notice came, because the next check reads element 0.
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("größer, als sie sein kann"), std::string::npos) << hinweise[0];
    EXPECT_TRUE(std::filesystem::exists(folder() + "chartty3.dat.verworfen"));
    tix::SetHinweisHook(nullptr);
    tix::ResetDateiMeldungen();
    tix::ResetStartupTables();
}

}  // namespace
