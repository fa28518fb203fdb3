/*
 * Runs system files, stop sets, imports, renumbering and the run-time test against real files in a
 * test program folder. Most tests start from one fully filled record, write it through the store,
 * alter single lines of the file, and read it back into a record with preset values. Those presets
 * show whether a field was read, kept or cleared. Messages and reading notices arrive through two
 * separate hooks and are collected as texts. Array indexes into the lines count from 0, whereas
 * the notices count lines from 1.
 */
#include "core/testing/build_path.h"
#include "apps/tester/frame/indicator_binding.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/systems/formula_scan.h"
#include "apps/tester/systems/system_file.h"
#include "apps/tester/systems/system_store.h"
#include "core/boxes.h"
#include "core/runtime/text_file.h"
#include "core/testing/reader_damage.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using trev::SystemSatz;

// A system with every stored field set to a value of its own.
SystemSatz sf_voll()
{
    SystemSatz s;
    s.Name = "Zwei GD";
    s.Beschreibung = "Kreuzung zweier Durchschnitte";
    s.Formeln[1] = "MOV(C,5,1)";
    s.Formeln[2] = "MOV(H,20,1)";
    s.Formeln[12] = "SETSTOP_MMB(1,1,2,0)";
    s.Bedingungen[1] = "CROSSUP(I1,I2,1)";
    s.Bedingungen[2] = "CROSSDOWN(I1,I2,1)";
    s.Bedingungen[3] = "CROSSDOWN(I1,I2,1)";
    s.Bedingungen[4] = "CROSSUP(I1,I2,1)";
    for (size_t sd = 1; sd <= 2; ++sd)
        for (size_t k = 1; k <= 10; ++k) {
            // The values tell side and stop apart: stop 1 has P1 1.5 on side 1 and 2.0 on side 2.
            // A reader that mixed up sides or positions would fail the comparison.
            s.Stops[sd][k].ON = static_cast<int16_t>(k % 2);
            s.Stops[sd][k].PZ = static_cast<int16_t>(sd == 2);
            s.Stops[sd][k].P1 = static_cast<float>(k) + 0.5f * static_cast<float>(sd);
            s.Stops[sd][k].P2 = -static_cast<float>(k);
        }
    // These entries hold clock times written as hours.minutes, so 9.3 is 9:30 and 16.45 is a
    // quarter to five. The expected StopZeiten below are derived from them.
    s.Stops[1][6].P1 = 9.3f;
    s.Stops[1][6].P2 = 17.0f;
    s.Stops[1][7].P1 = 16.45f;
    for (size_t j = 1; j <= 10; ++j) {
        s.OptiFlag[j] = static_cast<int16_t>(j);
        s.OptiVon[j] = 1.0 * j;
        s.OptiBis[j] = 10.25 * j;
        s.OptiSchritt[j] = 0.5;
        s.OptiText[j] = "Parameter " + std::to_string(j);
    }
    s.Ausfuehrung[1] = {0.5f, 0, 2, "H", 1, 0.1f};
    s.Ausfuehrung[2] = {1.0f, 1, 0, "B", 0, 7.5f};
    s.MinTage = "O3";
    s.Vorlauf = 4;
    // Chart kinds are 12 characters wide, filled up with blanks. The padding belongs to the value
    // and has to survive the file, as the line check for "CH1" shows.
    s.ChartartenA = "CH1         ";
    s.ChartartenB = "12DE        ";
    s.Kuerzel = "ZWGD";
    s.Logdatei = "zwgd.log";
    s.Gueltigkeit = 2;
    s.StopKommentar = "eng";
    return s;
}

// Gives each test its own model and collects the messages sent through the message hook.
class SystemDateiTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        trev::Qvx4.SetzeSuchordner(vx::ImBuild(QVX_TEST_LIB_DIR));
        trev::SetMeldungHook([this](const std::string& t) { meldungen.push_back(t); });
    }
    void TearDown() override
    {
        // The hook captures this fixture by pointer, so it is removed before the fixture goes
        // away; a later message would otherwise write into a destroyed object.
        trev::SetMeldungHook({});
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> meldungen;
    trev::TesterModel m;
};

TEST_F(SystemDateiTest, AWrittenSystemHas168LinesAndReadsBackWhole)
{
    const SystemSatz s = sf_voll();
    m.Systemnamen[7] = "alt";
    trev::SchreibSystem(m, 0, 7, s);
    EXPECT_EQ(m.Systemnamen[7], "Zwei GD");
    const auto zeilen = core::ReadLines("TREVALON/SYS7/system.dat");
    // The first lines add up as 1 name, 1 description, 12 formulas and 4 conditions, which puts
    // the first stop switch at index 18. Its first price follows at index 20. Inserting a field
    // would shift the indexes checked here and the line numbers in the damage tests.
    ASSERT_EQ(zeilen.size(), 168u);
    EXPECT_EQ(zeilen[0], "Zwei GD");
    EXPECT_EQ(zeilen[2], "\"MOV(C,5,1)\"");
    EXPECT_EQ(zeilen[18], " 1");  // LONG PT on
    EXPECT_EQ(zeilen[20], " 1.5");
    EXPECT_EQ(zeilen[114], " .5");  // Slippage LONG
    EXPECT_EQ(zeilen[117], "H");
    EXPECT_EQ(zeilen[126], "O3");
    EXPECT_EQ(zeilen[128], "CH1         ");
    EXPECT_EQ(zeilen[140], "\"ZWGD\"");

    SystemSatz r;
    ASSERT_EQ(trev::LiesSystem(m, "", 7, r, false), -1);
    SystemSatz erwartet = s;
    // Reading derives fields that the written record did not hold: the price letters used by the
    // formulas, here C and H padded to 12, and the stop times of both sides. They are added to the
    // expectation before the whole records are compared.
    erwartet.Feldbuchstaben = trev::Auffuellen("CH", 12);
    for (int sd = 1; sd <= 2; ++sd) trev::SetzeStopZeiten(erwartet, sd);
    EXPECT_EQ(r, erwartet);
    EXPECT_FLOAT_EQ(r.StopZeiten[1][trev::kZeitStart], 9.5f / 24);
    EXPECT_FLOAT_EQ(r.StopZeiten[1][trev::kZeitOvernight], 16.75f / 24);
    // A clean round trip must raise no message; any that came is reported with its text.
    for (const auto& t : meldungen) ADD_FAILURE() << t;
}

TEST_F(SystemDateiTest, AnOlderFileEndsAfterTheWorkRowCount)
{
    auto zeilen = trev::SystemZeilen(sf_voll());
    // Cutting to 128 lines makes the work-row count, index 127, the last item. What would follow
    // is missing, so the range text, short code and stop 9 keep their presets, while the chart
    // kinds are set to "C" and "1", padded.
    zeilen.resize(128);
    std::filesystem::create_directories(folder() + "TREVALON/SYS3");
    core::WriteLines("TREVALON/SYS3/system.dat", zeilen);
    SystemSatz r;
    r.OptiText[4] = "bleibt";
    r.Kuerzel = "VORH";
    r.Stops[2][9].P1 = 3.25f;
    ASSERT_EQ(trev::LiesSystem(m, "", 3, r, false), -1);
    EXPECT_EQ(r.ChartartenA, "C           ");
    EXPECT_EQ(r.ChartartenB, "1           ");
    EXPECT_EQ(r.OptiText[4], "bleibt");
    EXPECT_EQ(r.Kuerzel, "VORH");
    EXPECT_EQ(r.Stops[2][9].P1, 3.25f);
    EXPECT_EQ(r.Vorlauf, 4);
    EXPECT_EQ(r.MinTage, "O3");
}

TEST_F(SystemDateiTest, MissingFilesClearTheRecordAndUnreadableItemsKeepTheirField)
{
    SystemSatz r = sf_voll();
    m.Systemnamen[9] = "bleibt";
    EXPECT_EQ(trev::LiesSystem(m, "", 9, r, false), 0);
    // A missing file leaves no remnant of the previous system: the record equals a newly made one.
    // The name list is not touched in that case.
    EXPECT_EQ(r, SystemSatz{});
    EXPECT_EQ(m.Systemnamen[9], "bleibt");

    // A word where the LONG PT switch is due, and an empty price letter.
    auto zeilen = trev::SystemZeilen(sf_voll());
    zeilen[18] = "abc";
    zeilen[117] = "";
    std::filesystem::create_directories(folder() + "TREVALON/SYS9");
    core::WriteLines("TREVALON/SYS9/system.dat", zeilen);
    SystemSatz v;
    v.Stops[1][1].ON = 5;
    trev::LiesSystem(m, "", 9, v, false);
    // An item that cannot be read as a number skips its field and lets the reading go on, so the
    // preset 5 remains. The empty price letter, by contrast, ends as "C".
    EXPECT_EQ(v.Stops[1][1].ON, 5);
    EXPECT_EQ(v.Ausfuehrung[1].Ausfuehrungskurs, "C");
}

TEST_F(SystemDateiTest, TextsThatWouldNotReadBackLoseTheirOffendingCharacters)
{
    SystemSatz s = sf_voll();
    s.Name = "A,B";
    s.Beschreibung = "sagt \"ja\"\nund nein";
    // The name is stored without quotation marks, so a comma would end it early; in the
    // description quotation marks and line breaks would do the same. UnlesbareTexte reports the
    // labels of such fields before writing.
    EXPECT_EQ(trev::UnlesbareTexte(s), (std::vector<std::string>{"Systembezeichnung", "Systembeschreibung"}));
    trev::SchreibSystem(m, 0, 2, s);
    SystemSatz r;
    trev::LiesSystem(m, "", 2, r, false);
    EXPECT_EQ(r.Name, "A B");
    // Each offending character becomes one blank. The quotation mark and the line break after "ja"
    // therefore leave two. The formula checked next shows that the following lines have not
    // shifted.
    EXPECT_EQ(r.Beschreibung, "sagt  ja  und nein");
    EXPECT_EQ(r.Formeln[1], "MOV(C,5,1)");
}

TEST_F(SystemDateiTest, CollectionAndExportFilesHoldSystemsOneAfterAnother)
{
    SystemSatz a = sf_voll(), b = sf_voll();
    b.Name = "Zweites";
    b.Kuerzel = "ZWEI";
    // Mode 2 has to come first because it starts systems.all anew; mode 3 then appends. Two
    // records of 168 lines give the 336 lines, and mode 1 writes the one record to sys5.exp.
    trev::SchreibSystem(m, 2, 1, a);
    trev::SchreibSystem(m, 3, 2, b);
    trev::SchreibSystem(m, 1, 5, a);
    EXPECT_EQ(core::ReadLines("systems.all").size(), 336u);
    EXPECT_EQ(core::ReadLines("sys5.exp").size(), 168u);
    core::TextReader r("systems.all");
    SystemSatz x, y;
    // Both records are read through one reader, whose position carries over. Reaching the end
    // after the second shows that a read consumes exactly the lines a write produces.
    trev::LiesSystemSatz(x, r);
    trev::LiesSystemSatz(y, r);
    EXPECT_EQ(x.Name, "Zwei GD");
    EXPECT_EQ(y.Kuerzel, "ZWEI");
    EXPECT_TRUE(r.eof());
}

TEST_F(SystemDateiTest, TheFieldScanMarksOnlyPriceFields)
{
    struct Fall {
        std::vector<std::string> formeln;
        std::string nutzung, buchstaben;
    };
    // The use mask has one place per price field, and the letters are those fields packed to the
    // left. In the last case V sits at index 3 and G2 at index 8, giving "V2". The reference I3 is
    // no price field, and the H behind the apostrophe is comment text.
    const Fall faelle[] = {
        {{"C+H"}, "11          ", "CH          "},
        {{}, "            ", "            "},
        {{"I3*2", "MOV(G2,3,1)", "V'H wird nicht gelesen"}, "   1    1   ", "V2          "},
    };
    for (const Fall& f : faelle) {
        SystemSatz s;
        for (size_t i = 0; i < f.formeln.size(); ++i) s.Formeln[i + 1] = f.formeln[i];
        EXPECT_EQ(trev::PruefeFormeln(s), f.nutzung);
        EXPECT_EQ(trev::FeldbuchstabenAus(trev::PruefeFormeln(s)), f.buchstaben);
    }
}

TEST_F(SystemDateiTest, WorkRowsCountTheDeepestFormula)
{
    SystemSatz s;
    EXPECT_EQ(trev::FormelKursfelder(s), 0);
    s.Formeln[1] = "C";
    s.Bedingungen[4] = "(C+H)*(L+V)";
    // Conditions count as well as formulas. The nested condition needs more rows than the single
    // C, and clearing it lowers the result. The exact figures are left open, apart from 0 for a
    // system without formulas.
    const int16_t tief = trev::FormelKursfelder(s);
    s.Bedingungen[4].clear();
    EXPECT_GT(tief, trev::FormelKursfelder(s));
    EXPECT_GE(trev::FormelKursfelder(s), 1);
}

TEST_F(SystemDateiTest, AStopSetHas90LinesAndItsTimes)
{
    SystemSatz s = sf_voll();
    // The times for side 2 are replaced so that the conversion shows: 16.45 becomes 16.75 hours
    // and 22.30 becomes 22.5. The entry 16.75 is read as 16 hours and 75 minutes, that is 17.25.
    s.Stops[2][6].P1 = 16.45f;
    s.Stops[2][6].P2 = 22.30f;
    s.Stops[2][7].P1 = 16.75f;
    trev::SchreibStopdatei("ENG", s);
    const auto zeilen = core::ReadLines("ENG.STP");
    ASSERT_EQ(zeilen.size(), 90u);
    EXPECT_EQ(zeilen[28], "H");
    EXPECT_EQ(zeilen[31], " .5");
    EXPECT_EQ(zeilen[65], "\"eng\"");
    SystemSatz r;
    ASSERT_TRUE(trev::LiesStopdatei("ENG", r));
    EXPECT_FLOAT_EQ(r.StopZeiten[2][trev::kZeitStart], 16.75f / 24);
    EXPECT_FLOAT_EQ(r.StopZeiten[2][trev::kZeitEnde], 22.5f / 24);
    EXPECT_FLOAT_EQ(r.StopZeiten[2][trev::kZeitOvernight], 17.25f / 24);  // minutes are not checked
    for (size_t sd = 1; sd <= 2; ++sd) {
        for (size_t k = 1; k <= 10; ++k) EXPECT_EQ(r.Stops[sd][k], s.Stops[sd][k]);
        EXPECT_EQ(r.Ausfuehrung[sd].Slippage, s.Ausfuehrung[sd].Slippage);
        EXPECT_EQ(r.Ausfuehrung[sd].Ausfuehrungskurs, s.Ausfuehrung[sd].Ausfuehrungskurs);
        EXPECT_EQ(r.Ausfuehrung[sd].Commission, 0.0f);  // commissions are not part of a set
    }
    EXPECT_EQ(r.Gueltigkeit, 2);
    // A name with a dot is used as it stands.
    EXPECT_FALSE(trev::LiesStopdatei("ENG.X", r));
    EXPECT_TRUE(trev::LiesStopdatei("ENG.STP", r));
}

// A stop set on each kind of damage: a value no field can hold keeps the one in force, the values
// after it are read, and the file is named once and kept aside.
TEST_F(SystemDateiTest, AStopSetNamesEachDamageAndReadsTheValuesAfterIt)
{
    SystemSatz s = sf_voll();
    s.StopKommentar = std::string(200, 'k');
    trev::SchreibStopdatei("ENG", s);
    const std::string gut = readFile("ENG.STP");
    const auto mit = [&](int zeile, const std::string& wert) { return vxtest::MitZeile(gut, zeile, wert); };
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // Each row gives a label, the file's contents and the text expected in the notice, with
    // nullptr for no notice. The switch 70000 does not fit into 16 bits, and 1e40 is beyond a
    // float.
    vxtest::PruefeLeseschaeden(folder() + "ENG.STP", {
        {"as written, with a long comment", gut, nullptr},
        {"a stop price INF", mit(3, "INF"), "Zeile 3: INF"},
        {"a slippage 1e40", mit(32, "1e40"), "Zeile 32: 1e40 ist zu groß"},
        {"a stop switch 70000", mit(33, " 70000"), "Zeile 33: 70000 ist zu groß"},
        {"the validity in letters", mit(65, "abc"), "Zeile 65: abc"},
        {"a control character in the comment", mit(66, "\"en\x01g\""), "Zeile 66: der Text enthält Steuerzeichen"},
        {"cut inside a line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past its lines", gut + std::string(40000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] {
        SystemSatz r;
        trev::LiesStopdatei("ENG", r);
    }, hinweise);
    // The hook refers to the local list, so it has to be removed before that list goes out of
    // scope.
    tix::SetHinweisHook({});
    writeFile("ENG.STP", mit(65, "abc"));
    SystemSatz r;
    r.Gueltigkeit = 1;
    ASSERT_TRUE(trev::LiesStopdatei("ENG", r));
    EXPECT_EQ(r.Gueltigkeit, 1);
    EXPECT_EQ(r.StopKommentar, std::string(200, 'k'));
    EXPECT_EQ(r.Stops[2][10], s.Stops[2][10]);
}

// A system file on each kind of damage: a value no field can hold keeps the one in force, the
// rest is read, and the file is named once and kept aside; the name list reads the same file.
TEST_F(SystemDateiTest, ASystemFileNamesEachDamageAndReadsTheRest)
{
    SystemSatz s = sf_voll();
    // A formula of 3000 characters makes sure that a long but intact line is not taken for damage.
    s.Formeln[4] = std::string(3000, '1');
    trev::SchreibSystem(m, 0, 1, s);
    const std::string gut = readFile("TREVALON/SYS1/system.dat");
    const auto mit = [&](int zeile, const std::string& wert) { return vxtest::MitZeile(gut, zeile, wert); };
    const std::string pfad = folder() + "TREVALON/SYS1/system.dat";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // The order of the rows matters, as the name list check below picks rows 0, 3 and 5 by
    // position. The last row adds kSystemGrenze characters to a complete file, which puts it over
    // the limit whatever its own size.
    const std::vector<vxtest::Leseschaden> faelle = {
        {"as written, with a long formula", gut, nullptr},
        {"a stop price INF", mit(21, "INF"), "Zeile 21: INF"},
        {"a work-row count 1e40", mit(128, "1e40"), "Zeile 128: 1e40 ist zu groß"},
        {"a control character in the name", mit(1, "Zw\x01" "ei"), "Zeile 1: der Text enthält Steuerzeichen"},
        {"a control character in the chart kinds", mit(129, "C\x02"), "Zeile 129: der Text enthält Steuerzeichen"},
        {"grown past its lines", gut + std::string(trev::kSystemGrenze, 'x') + "\r\n", "größer, als sie sein kann"},
    };
    vxtest::PruefeLeseschaeden(pfad, faelle, [&] {
        SystemSatz r;
        trev::LiesSystemdatei(pfad, r);
    }, hinweise);
    // The name list reads only the first line.
    vxtest::PruefeLeseschaeden(pfad, {faelle[0], faelle[3], faelle[5], {"a stop price INF", mit(21, "INF"), nullptr}},
                               [&] { trev::LiesSystemname(1); }, hinweise);
    tix::SetHinweisHook({});
    writeFile("TREVALON/SYS1/system.dat", mit(128, "1e40"));
    SystemSatz r;
    r.Vorlauf = 7;
    ASSERT_TRUE(trev::LiesSystemdatei(pfad, r));
    EXPECT_EQ(r.Vorlauf, 7);
    EXPECT_EQ(r.Formeln[4], s.Formeln[4]);
    EXPECT_EQ(r.Kuerzel, s.Kuerzel);
    writeFile("TREVALON/SYS1/system.dat", mit(1, "Zw\x01" "ei"));
    // A damaged name gives the same empty text as a free number.
    EXPECT_EQ(trev::LiesSystemname(1), "");
}

// An import file of systems with a damaged one: the file is named once, the systems are taken
// with what could be read, and an empty file imports no blank system.
TEST_F(SystemDateiTest, AnImportFileNamesItsDamageAndAnEmptyOneImportsNothing)
{
    SystemSatz a = sf_voll(), b = sf_voll();
    a.Kuerzel = "AAAA";
    b.Kuerzel = "BBBB";
    {
        core::TextWriter w("sammel.txt");
        trev::SchreibSystemSatz(a, w);
        trev::SchreibSystemSatz(b, w);
        w.commit();
    }
    std::string t = readFile("sammel.txt");
    // Both records carry this name, and find hits the first, so only the first line of the file is
    // damaged. The literal is split because "e" is a hexadecimal digit and would otherwise be read
    // as part of \x01.
    t.replace(t.find("Zwei GD"), 7, "Zw\x01" "ei");
    writeFile("sammel.txt", t);
    std::vector<std::string> hinweise, protokoll;
    tix::SetHinweisHook([&](const std::string& h) { hinweise.push_back(h); });
    trev::ImportiereSysteme(m, "sammel.txt", protokoll, true);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("Zeile 1: der Text enthält Steuerzeichen"), std::string::npos) << hinweise[0];
    // No system is stored in this folder, so both short codes count as new, the damaged record
    // included. The final true makes it a dry run.
    EXPECT_EQ(std::count_if(protokoll.begin(), protokoll.end(), [](const std::string& z) { return z.rfind("Neuanlage System", 0) == 0; }), 2);
    hinweise.clear();
    protokoll.clear();
    writeFile("leer.txt", "");
    trev::ImportiereSysteme(m, "leer.txt", protokoll, true);
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(std::count_if(protokoll.begin(), protokoll.end(), [](const std::string& z) { return z.rfind("Neuanlage System", 0) == 0; }), 0);
    tix::SetHinweisHook({});
}

TEST_F(SystemDateiTest, StundenWertReadsMinutesAfterThePoint)
{
    struct Fall {
        float stunden;
        double tag;
    };
    // The digits after the point are minutes: 9.3 means 30 minutes, hence 9.5 / 24 of a day. 75
    // minutes carry over into the next hour. The tolerance is needed because floats such as 16.45
    // are not exact.
    const Fall faelle[] = {{16.45f, 16.75 / 24}, {9.3f, 9.5 / 24}, {22.30f, 22.5 / 24}, {0, 0}, {16.75f, 17.25 / 24}};
    for (const Fall& f : faelle) EXPECT_NEAR(trev::StundenWert(f.stunden), f.tag, 1e-7) << f.stunden;
}

TEST_F(SystemDateiTest, TakingOverStopsLeavesCommissionAndCommentAlone)
{
    SystemSatz set = sf_voll(), sys;
    set.StopZeiten[1][0] = 0.25f;
    sys.Ausfuehrung[1].Commission = 3;
    sys.Ausfuehrung[1].CommissionInProzent = 1;
    sys.StopKommentar = "eigen";
    sys.Stops[1][0].P1 = 77;
    // The source comes first and the target second. Stops are taken over from index 1 on, so the
    // 77 at index 0 stays, while index 0 of the stop times is copied.
    trev::UebernimmStops(set, sys);
    EXPECT_EQ(sys.Stops[1][10], set.Stops[1][10]);
    EXPECT_EQ(sys.Stops[2][3], set.Stops[2][3]);
    EXPECT_EQ(sys.Stops[1][0].P1, 77);
    EXPECT_EQ(sys.Ausfuehrung[1].Ausfuehrungskurs, "H");
    EXPECT_EQ(sys.Ausfuehrung[1].Verzoegerung, 2);
    EXPECT_EQ(sys.Ausfuehrung[1].Commission, 3);
    EXPECT_EQ(sys.Ausfuehrung[1].CommissionInProzent, 1);
    EXPECT_EQ(sys.StopKommentar, "eigen");
    EXPECT_EQ(sys.StopZeiten[1][0], 0.25f);
}

TEST_F(SystemDateiTest, ImportMatchesByShortCodeAndTheDryRunWritesNothing)
{
    SystemSatz lokal = sf_voll();
    lokal.Kuerzel = "AAAA";
    lokal.OptiText[2] = "alt";
    // The local step decides who wins for a range: with 0 the imported start 42 is taken, with 1
    // the local start 3 stays in force. The range text comes from the import either way, and the
    // local slippage 9 is kept over the imported 1.
    lokal.OptiSchritt[2] = 0;
    lokal.OptiSchritt[3] = 1;
    lokal.Ausfuehrung[1].Slippage = 9;
    trev::SchreibSystem(m, 0, 1, lokal);
    SystemSatz anpassung = lokal, neu = sf_voll();
    anpassung.Name = "Neuer Name";
    anpassung.Formeln[3] = "L";
    anpassung.OptiText[2] = "neu";
    anpassung.OptiVon[2] = 42;
    anpassung.OptiText[3] = "auch neu";
    anpassung.OptiVon[3] = 43;
    anpassung.Ausfuehrung[1].Slippage = 1;
    neu.Kuerzel = "NEU1";
    trev::SchreibSystem(m, 2, 0, anpassung);
    trev::SchreibSystem(m, 3, 0, neu);
    // The same new code is appended twice to show how a repeated record is treated within one
    // import.
    trev::SchreibSystem(m, 3, 0, neu);

    const std::string vorher = readFile("TREVALON/SYS1/system.dat");
    std::vector<std::string> probe;
    trev::ImportiereSysteme(m, "systems.all", probe, true);
    // The dry run must leave the existing file byte for byte as it was and create none for the new
    // system.
    EXPECT_EQ(readFile("TREVALON/SYS1/system.dat"), vorher);
    EXPECT_FALSE(std::filesystem::exists(folder() + "TREVALON/SYS2/system.dat"));

    std::vector<std::string> echt;
    trev::ImportiereSysteme(m, "systems.all", echt, false);
    // The second record of the new code meets the system the first one made (in the dry run an
    // empty number, so it reads as changed).
    const std::vector<std::string> erwartet = {"Kürzel gelesen", "Anpassung System AAAA Neuer Name",
                                               "Neuanlage System NEU1 Zwei GD", "Prüfung System NEU1 Zwei GD"};
    EXPECT_EQ(echt, erwartet);
    ASSERT_EQ(probe.size(), 4u);
    EXPECT_EQ(probe[3], "Anpassung System NEU1 Zwei GD");
    SystemSatz r;
    trev::LiesSystem(m, "", 1, r, false);
    EXPECT_EQ(r.Name, "Neuer Name");
    EXPECT_EQ(r.Formeln[3], "L");
    EXPECT_EQ(r.OptiVon[2], 42);  // the local step was 0
    EXPECT_EQ(r.OptiText[3], "auch neu");
    EXPECT_EQ(r.OptiVon[3], 3);   // the local step stays in force
    EXPECT_EQ(r.Ausfuehrung[1].Slippage, 9);
    // The new system went to number 2, the first free one after the local system. The import also
    // refills the list, where index 1 belongs to system 2.
    EXPECT_EQ(trev::LiesSystem(m, "", 2, r, false), -1);
    EXPECT_EQ(r.Kuerzel, "NEU1");
    EXPECT_EQ(m.Systemliste.anzahl(), 120);
    EXPECT_EQ(m.Systemliste.eintraege[1], "2 Zwei GD");
}

TEST_F(SystemDateiTest, ImportWithEveryNumberTakenSaysSoAndSkips)
{
    SystemSatz s;
    s.Name = "x";
    s.Formeln[1] = "C";
    // Every number gets a code of its own, so the foreign code matches none and finds no free
    // place.
    for (int n = 1; n <= 120; ++n) {
        s.Kuerzel = "K" + std::to_string(n);
        trev::SchreibSystem(m, 0, n, s);
    }
    s.Kuerzel = "FREMD";
    trev::SchreibSystem(m, 2, 0, s);
    std::vector<std::string> p;
    trev::ImportiereSysteme(m, "systems.all", p, false);
    // The skipped record leaves no line in the log beyond the opening one; the refusal goes out as
    // a single message.
    EXPECT_EQ(p, std::vector<std::string>{"Kürzel gelesen"});
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], "Es kann kein neues System angelegt werden - bitte eines löschen und die Funktion wiederholen !");
}

}  // namespace

#include "apps/tester/systems/system_list.h"

namespace {

TEST_F(SystemDateiTest, RenumberingByShortCodeReportsDuplicates)
{
    auto schreibe = [&](int n, const char* code) {
        SystemSatz s;
        s.Name = std::string("System ") + code + std::to_string(n);
        s.Formeln[1] = "C";
        s.Kuerzel = code;
        trev::SchreibSystem(m, 0, n, s);
    };
    for (int n = 1; n <= 120; ++n) std::filesystem::create_directories(folder() + "TREVALON/SYS" + std::to_string(n));
    schreibe(1, "BBBB");
    schreibe(3, "AAAA");
    schreibe(5, "AAAA");
    const auto doppelt = trev::SortiereSysteme(m);
    // The number in the report is the new one: the two AAAA systems move to 1 and 2, BBBB to 3,
    // and the free numbers follow.
    EXPECT_EQ(doppelt, std::vector<std::string>{"Doppeltes Kürzel bei System Nummer  2: AAAA"});
    EXPECT_EQ(trev::LiesSystemname(3), "System BBBB1");
    // The comparison stops after 11 characters, before the old number in the name, so it does not
    // fix which of the two duplicates comes first.
    EXPECT_EQ(trev::LiesSystemname(1).substr(0, 11), "System AAAA");
    EXPECT_EQ(trev::LiesSystemname(2).substr(0, 11), "System AAAA");
    EXPECT_EQ(trev::LiesSystemname(4), "");
    // No folder under the interim name xsys1 may be left behind, and the folders of free numbers
    // still exist.
    EXPECT_FALSE(std::filesystem::exists(folder() + "TREVALON/xsys1"));
    EXPECT_TRUE(std::filesystem::exists(folder() + "TREVALON/SYS120"));
}

TEST_F(SystemDateiTest, RunTimeTestWritesOneLinePerSystemAndStops)
{
    SystemSatz s;
    // 45 characters are more than the 40 the output line gives the name, so the cut is visible.
    // System 1 has no file and shows 40 blanks in its place.
    s.Name = std::string(45, 'N');
    s.Formeln[1] = "MOV(C,20,1)";
    s.Bedingungen[1] = "C>I1";
    trev::SchreibSystem(m, 0, 2, s);
    std::vector<std::string> zeilen;
    int geleert = 0;
    trev::Laufzeitausgabe aus;
    aus.leeren = [&] { ++geleert; };
    aus.zeile = [&](const std::string& z) { zeilen.push_back(z); };
    trev::FormelLaufzeittest(m, 1, 3, aus, 1);
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(geleert, 1);
    EXPECT_EQ(zeilen[1].substr(0, 3 + 40), " 2 " + std::string(40, 'N'));
    EXPECT_EQ(zeilen[0].substr(0, 44), " 1 " + std::string(40, ' ') + " ");
    // The run reads each system into the model's current record, and the missing system 3 clears
    // it.
    EXPECT_EQ(m.AktSystem.Name, "");  // the last system read
    // A stop pressed while no test runs ends the next one after its first system.
    m.LaufzeittestAbbruch = 1;
    zeilen.clear();
    trev::FormelLaufzeittest(m, 1, 3, aus, 1);
    EXPECT_EQ(zeilen.size(), 1u);
    // The run resets the stop flag itself, so the next test is not cut short.
    EXPECT_EQ(m.LaufzeittestAbbruch, 0);
    // Mode 0 writes the time alone.
    std::string text;
    aus.text = [&](const std::string& t) { text = t; };
    trev::FormelLaufzeittest(m, 2, 2, aus, 0);
    EXPECT_EQ(text.size(), 8u);

    const auto einzeln = trev::Einzellaufzeiten(s);
    // One line for the formula, one for the condition and one for the total. The time takes 8
    // characters and a blank, so the text begins at index 9. An empty system has the total alone.
    ASSERT_EQ(einzeln.size(), 3u);
    EXPECT_EQ(einzeln[0].substr(9), "MOV(C,20,1)");
    EXPECT_EQ(einzeln[1].substr(9), "C>I1");
    EXPECT_EQ(einzeln[2].substr(0, 8), "Gesamt: ");
    EXPECT_EQ(trev::Einzellaufzeiten(SystemSatz{}).size(), 1u);
}

TEST_F(SystemDateiTest, StopSetChoiceMatchesExactly)
{
    m.Stopliste.fuelle({"System-Stopeinstellung", "ENG", "weit"});
    int gewaehlt = -1;
    m.Stopliste.gewaehlt = [&](int i) { gewaehlt = i; };
    // The comparison respects case: "eng" does not match "ENG", so the handler is not called and
    // the -1 stays.
    trev::WaehleStopset(m, "eng");
    EXPECT_EQ(gewaehlt, -1);
    trev::WaehleStopset(m, "weit");
    EXPECT_EQ(gewaehlt, 2);
}

}  // namespace
