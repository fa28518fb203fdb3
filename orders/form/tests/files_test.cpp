/*
 * Writes small data files into the test folder, runs the form's readers and writers on them and
 * compares the tables, the written lines and the notices. InstrumentTest covers the instrument
 * table, its contract switch and its editor; ModuleFileTest covers the module file, its older
 * layout and templates; the last tests cover the settings file. Damage tests hand a list of
 * contents to one shared helper and then check by hand which values survived. Notices about a
 * damaged file come once, so a test clears that memory with ResetDateiMeldungen before it expects
 * one again.
 */
#include "orders/engine/order_records.h"
#include "orders/form/form_settings.h"
#include "orders/form/instrument_table.h"
#include "orders/form/module_file.h"
#include "orders/form/tests/form_fixture.h"

#include "core/settings_globals.h"
#include "core/runtime/text_file.h"

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/runtime/error_step.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using formtest::FormTest;
using tix::Instrumente;

class InstrumentTest : public FormTest {
protected:
    std::vector<std::string> warnungen;
    tix::Warnung warn = [this](const std::string& t) { warnungen.push_back(t); };
};

TEST_F(InstrumentTest, LoadingFillsStepsFromTheTableAndAsksAboutLargeOnes)
{
    // Names are matched without regard to case and outer blanks: FESX in the table finds the
    // second entry and gets number 2. The 9 stored with DAX is replaced by the looked-up 1.
    wertpapiere({"FDAX", " fesx "});
    writeFile("Ibstocks.dat",
              "DAX,DAX,FUT,202403,0,,DTB,EUR,0,FDAX,9,0\r\n"
              "\r\n"
              "ES,ES,FUT,202403,0,,GLOBEX,USD,3,ES,0,0\r\n"
              "STX,ESTX50,FUT,202403,0,,DTB,EUR,0,FESX,0,1\r\n"
              "BUND,GBL,FUT,202403,0,,DTB,EUR,0,GBL,0,0,5\r\n"
              "KOMMA,XY,FUT,202403,0,,DTB,EUR,0,XY,0,0,25\r\n"
              "GROSS,NQ,FUT,202403,12.5,C,GLOBEX,USD,0,NQ,0,1.5\r\n");
    // The answer to the question about the price step. A step of 1 (STX) passes, 1.5 (GROSS) is
    // asked about, and this 0.25 is stored in its place.
    eingabe = "0.25";
    tix::ReadIBStocks();
    ASSERT_EQ(tix::InstrumentZahl, 6);
    EXPECT_EQ(tix::InstrumentMax, 6);
    // Rows count from 1 and row 0 is no instrument, hence 7 rows for 6 instruments.
    EXPECT_EQ(Instrumente.size(), 7u);
    struct Erwartet {
        const char* id;
        float schritt;
        int32_t lorNr;
    };
    // A step of 0 is filled in: 0.5 for DAX and 0.25 for ES. In BUND and KOMMA the decimal comma
    // splits the step into two fields, and 0.01 and 0.1 are expected, not 0.5 and 0.25.
    const Erwartet e[] = {{"DAX", 0.5f, 1}, {"ES", 0.25f, 0}, {"STX", 1, 2},
                          {"BUND", 0.01f, 0}, {"KOMMA", 0.1f, 0}, {"GROSS", 0.25f, 0}};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(Instrumente[static_cast<size_t>(i)].ID, e[i - 1].id);
        EXPECT_FLOAT_EQ(Instrumente[static_cast<size_t>(i)].Schrittweite, e[i - 1].schritt) << e[i - 1].id;
        EXPECT_EQ(Instrumente[static_cast<size_t>(i)].LorNr, e[i - 1].lorNr) << e[i - 1].id;
    }
    EXPECT_EQ(Instrumente[2].Reserve, 3);
    EXPECT_FLOAT_EQ(Instrumente[6].Strike, 12.5f);
    EXPECT_EQ(hinweise, std::vector<std::string>{"Bitte die Schrittweite vonNQ prüfen. Eingestellt: 1.5"});
    EXPECT_EQ(eingaben, std::vector<std::string>{"Richtiger Wert für den kleinsten Preisschritt:|0.5"});

    // Saving writes every unmarked record in the file's layout; the table keeps the marked one.
    Instrumente[5].Loeschen = 1;
    tix::SaveIBStocks(warn);
    EXPECT_EQ(zeilen("Ibstocks.dat"), (std::vector<std::string>{
                                           "DAX,DAX,FUT,202403,0,,DTB,EUR,0,FDAX,1,0.5",
                                           "ES,ES,FUT,202403,0,,GLOBEX,USD,3,ES,0,0.25",
                                           "STX,ESTX50,FUT,202403,0,,DTB,EUR,0,FESX,2,1",
                                           "BUND,GBL,FUT,202403,0,,DTB,EUR,0,GBL,0,0.01",
                                           "GROSS,NQ,FUT,202403,12.5,C,GLOBEX,USD,0,NQ,0,0.25"}));
    EXPECT_EQ(tix::InstrumentZahl, 6);
    EXPECT_TRUE(warnungen.empty());
}

// The instrument table on each kind of damage: a field no instrument can hold keeps its default,
// the other instruments are read, and the file is named once and kept aside.
TEST_F(InstrumentTest, TheTableNamesEachDamageAndReadsTheOtherInstruments)
{
    wertpapiere({"FDAX"});
    const std::string dax = "DAX,DAX,FUT,202403,0,,DTB,EUR,0,FDAX,0,0.5\r\n";
    const std::string es = "ES,ES,FUT,202403,0,,GLOBEX,USD,3,ES,0,0.25\r\n";
    std::string viele;
    for (int i = 0; i < 2000; ++i) viele += "I" + std::to_string(i) + ",ESTX50,FUT,202403,12.5,C,DTB,EUR,0,FESX,0,0.5\r\n";
    // Each case has a name, the file's content and a part of the expected notice, with nullptr
    // where none may come. Line numbers in the notices count from 1. Two thousand instruments
    // stand for a large but legitimate table, six million characters for one that cannot be.
    vxtest::PruefeLeseschaeden(folder() + "Ibstocks.dat", {
        {"two instruments", dax + es, nullptr},
        {"two thousand instruments", viele, nullptr},
        {"a strike INF", dax + "ES,ES,FUT,202403,INF,,GLOBEX,USD,3,ES,0,0.25\r\n", "Zeile 2: INF"},
        {"a strike 1e40", dax + "ES,ES,FUT,202403,1e40,,GLOBEX,USD,3,ES,0,0.25\r\n", "Zeile 2: 1e40 ist zu groß"},
        {"a reserve 70000", dax + "ES,ES,FUT,202403,0,,GLOBEX,USD,70000,ES,0,0.25\r\n", "Zeile 2: 70000"},
        {"a step nan", "ES,ES,FUT,202403,0,,GLOBEX,USD,3,ES,0,nan\r\n" + dax, "Zeile 1: nan"},
        {"a control character", dax + "E\x01S,ES,FUT\r\n" + es, "Zeile 2: der Text enthält Steuerzeichen"},
        {"cut inside a line", dax + "ES,ES,FU", "gekürzt"},
        {"grown past any table", std::string(6000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] { tix::ReadIBStocks(); }, hinweise);
    // The bad strike keeps its default; the instrument and the one after it are read.
    writeFile("Ibstocks.dat", "ES,ES,FUT,202403,1e40,,GLOBEX,USD,3,ES,0,0.25\r\n" + dax);
    // The memory of files already named is cleared before the reader meets damage in the same file
    // again.
    tix::ResetDateiMeldungen();
    tix::ReadIBStocks();
    ASSERT_EQ(tix::InstrumentZahl, 2);
    // 1e40 is past the largest float, so the strike keeps 0. Reserve 3 and step 0.25 stand after
    // it in the line and show that no field moved up.
    EXPECT_EQ(Instrumente[1].Strike, 0.0f);
    EXPECT_EQ(Instrumente[1].Reserve, 3);
    EXPECT_FLOAT_EQ(Instrumente[1].Schrittweite, 0.25f);
    EXPECT_EQ(Instrumente[2].ID, "DAX");
    EXPECT_EQ(Instrumente[2].LorNr, 1);
    writeFile("Ibstocks.dat", viele);
    tix::ReadIBStocks();
    EXPECT_EQ(tix::InstrumentZahl, 2000);
}

TEST_F(InstrumentTest, AnEmptyTableNeitherLoadsNorOverwrites)
{
    writeFile("Ibstocks.dat", "");
    tix::ReadIBStocks();
    EXPECT_EQ(tix::InstrumentZahl, 0);
    writeFile("Ibstocks.dat", "ALT,ALT,FUT\r\n");
    // With no instruments in memory, saving must leave the file alone; otherwise a load that found
    // nothing would lead to a wiped table.
    tix::InstrumentZahl = 0;
    tix::SaveIBStocks(warn);
    EXPECT_EQ(readFile("Ibstocks.dat"), "ALT,ALT,FUT\r\n");
}

TEST_F(InstrumentTest, TheContractSwitchTakesOnlyLinesOfTheLastSevenDays)
{
    wertpapiere({"FDAXM4", "FDAXH4"});
    writeFile("Ibstocks.dat", "DAX1,DAX,FUT,202403,0,,DTB,EUR,0,FDAXH4,0,0.5\r\n"
                              "DAX2,dax,fut,202403,0,,DTB,EUR,0,FDAXH4,0,0.5\r\n"
                              "ES,ES,FUT,202403,0,,GLOBEX,USD,0,ES,0,0.25\r\n");
    tix::ReadIBStocks();
    // Today is 05.03.24: one line in the window, one too old, one in the future, one malformed,
    // one for ES whose new security is missing, one split by ";".
    writeFile("ibswitch.inf", "010324,DAX,FUT,202403,202406,FDAXM4\r\n"
                              "200224,DAX,FUT,202403,202409,FDAXU4\r\n"
                              "060324,DAX,FUT,202403,202412,FDAXZ4\r\n"
                              "10324,DAX,FUT,202403,202406,FDAXM4\r\n"
                              "020324;ES;FUT;202403;202406;ESM4\r\n");
    tix::UpdateIBStocks("ibswitch.inf", warn);
    // One question covers the whole file. The date 200224 is 14 days old, 060324 is tomorrow and
    // 10324 has five digits, so these three lines drop out. Left are 010324 for DAX and 020324 for
    // ES.
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(Instrumente[1].Expiry, "202406");
    EXPECT_EQ(Instrumente[2].Expiry, "202406");
    // FDAXH4 was number 2. After the switch both DAX rows, one of them written in small letters,
    // have the new expiry, and this one points to FDAXM4, number 1.
    EXPECT_EQ(Instrumente[1].LorNr, 1);
    EXPECT_EQ(Instrumente[3].Expiry, "202406");
    // The expiry is changed although ESM4 is unknown; the number then is 0 and a notice asks for a
    // correction by hand.
    EXPECT_EQ(Instrumente[3].LorNr, 0);
    // The later of the two applied dates is kept, as a day number.
    EXPECT_EQ(tix::InstrumentUmstellung, 45353);  // 02.03.24
    // The notice hook sees the question too.
    ASSERT_EQ(hinweise.size(), 3u);
    EXPECT_EQ(hinweise[0], fragen[0]);
    EXPECT_EQ(hinweise[1], "Achtung - das Wertpapier für 020324;ES;FUT;202403;202406;ESM4 wurde nicht gefunden. Bitte "
                           "manuell korrigieren !");
    EXPECT_EQ(hinweise[2], "Umgewandelt wurden: 2 Instrumente\r\n DAX202403->202406 DAX202403->202406");
    EXPECT_FALSE(std::filesystem::exists(folder() + "ibswitch.inf"));
    EXPECT_TRUE(std::filesystem::exists(folder() + "ibswitch.inx"));
    EXPECT_EQ(zeilen("Ibstocks.dat")[0], "DAX1,DAX,FUT,202406,0,,DTB,EUR,0,FDAXM4,1,0.5");

    // Applied lines are never taken again.
    writeFile("ibswitch.inf", "010324,DAX,FUT,202406,202409,FDAXU4\r\n");
    tix::UpdateIBStocks("ibswitch.inf", warn);
    EXPECT_EQ(Instrumente[1].Expiry, "202406");
    EXPECT_EQ(fragen.size(), 1u);
}

// A contract switch file on each kind of damage: a line with control characters is passed over
// and the file is named once and kept aside; a switch for every instrument reads whole.
TEST_F(InstrumentTest, DamagedSwitchFileNamedOnce)
{
    std::string viele;
    for (int i = 0; i < 32767; ++i) viele += "010324,SYM" + std::to_string(i) + std::string(200, 'x') + ",FUT,202403,202406,FDAXM4\r\n";
    vxtest::PruefeLeseschaeden(folder() + "ibswitch.inf", {
        {"as the broker writes it", "010324,DAX,FUT,202403,202406,FDAXM4\r\n", nullptr},
        {"a switch for every instrument", viele, nullptr},
        {"a control character", "010324,D\x01X,FUT,202403,202406,FDAXM4\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"cut inside a line", "010324,DAX,FUT,202403,202406,FDAXM4\r\n0103", "gekürzt"},
        {"grown past its lines", std::string(9000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { tix::UpdateIBStocks("ibswitch.inf", warn); }, hinweise);
    wertpapiere({"FDAXM4", "FDAXH4"});
    writeFile("Ibstocks.dat", "DAX1,DAX,FUT,202403,0,,DTB,EUR,0,FDAXH4,0,0.5\r\n");
    tix::ReadIBStocks();
    // The literal is split after \x02 because a hex escape takes all the hex digits that follow
    // and would swallow 03. The damaged line is passed over and the next one still applies, so the
    // expiry becomes 202406, not 202409.
    writeFile("ibswitch.inf", "010324,DAX,FUT,2024\x02" "03,202409,FDAXU4\r\n010324,DAX,FUT,202403,202406,FDAXM4\r\n");
    tix::ResetDateiMeldungen();
    tix::InstrumentUmstellung = 0;  // the table's runs above took their day already
    tix::UpdateIBStocks("ibswitch.inf", warn);
    EXPECT_EQ(Instrumente[1].Expiry, "202406");
}

TEST_F(InstrumentTest, AnsweringNoLeavesTheFileForLaterOrDoneForToday)
{
    writeFile("Ibstocks.dat", "DAX,DAX,FUT,202403,0,,DTB,EUR,0,FDAXH4,0,0.5\r\n");
    tix::ReadIBStocks();
    writeFile("ibswitch.inf", "050324,DAX,FUT,202403,202406,FDAXM4\r\n");
    struct Fall {
        int16_t zweite;
        int32_t umstellung;
    };
    // After No to the first question the second decides: 6, Yes, leaves the stored day at 0, so
    // the file can be asked about again; 7, No, stores 45356, the day number of 5 March 2024. The
    // file stays in both cases.
    for (const Fall f : {Fall{6, 0}, Fall{7, 45356}}) {
        fragen.clear();
        tix::InstrumentUmstellung = 0;
        int n = 0;
        tix::SetFrageHook([&](const std::string& t, int32_t, int16_t) {
            fragen.push_back(t);
            // Answers No to the first question and the case's own answer to the second; n starts
            // anew for each case.
            return ++n == 1 ? int16_t{7} : f.zweite;
        });
        tix::UpdateIBStocks("ibswitch.inf", warn);
        EXPECT_EQ(fragen.size(), 2u);
        EXPECT_EQ(Instrumente[1].Expiry, "202403");
        EXPECT_EQ(tix::InstrumentUmstellung, f.umstellung);
        EXPECT_TRUE(std::filesystem::exists(folder() + "ibswitch.inf"));
    }
}

TEST_F(InstrumentTest, TheEditorCreatesEditsAndSavesRecords)
{
    wertpapiere({"FDAX"});
    writeFile("Ibstocks.dat", "DAX,DAX,FUT,202403,0,,DTB,EUR,0,FDAX,0,0.5\r\n");
    tix::ReadIBStocks();
    tix::InstrumentEditor ed(warn);
    ed.FillIbStocks();
    // The entry unbelegt takes row 0, so a row in Combo2 equals the instrument's number.
    EXPECT_EQ(ed.Combo2.zeilen(), (std::vector<std::string>{"unbelegt", "DAX"}));
    ed.Combo2_Click(1);
    EXPECT_EQ(ed.Text7[9], " 1");
    EXPECT_EQ(ed.LorNrFarbe, 65280);
    ed.Command14_Click();  // a copy of DAX
    EXPECT_TRUE(ed.Bearbeiten);
    EXPECT_EQ(ed.Combo2Index, 2);
    ed.Text7[0] = "DAX2";
    ed.Text7[8] = "unbekannt";
    // The typed 77 does not survive: the number follows from the security's name, and unbekannt is
    // not among the known ones, so saving leaves 0.
    ed.Text7[9] = "77";
    ed.Text7[10] = "0,25";
    // Leaving the field turns the comma into a point; a comma would split the step in the
    // comma-separated file.
    ed.Text7_LostFocus(10);
    EXPECT_EQ(ed.Text7[10], "0.25");
    ed.Command15_Click();
    EXPECT_FALSE(ed.Bearbeiten);
    EXPECT_EQ(ed.Text7[9], " 0");
    EXPECT_EQ(ed.LorNrFarbe, 12632256);
    EXPECT_EQ(ed.Combo2.item(2), "DAX2");
    EXPECT_EQ(zeilen("Ibstocks.dat")[1], "DAX2,DAX,FUT,202403,0,,DTB,EUR,0,unbekannt,0,0.25");

    // "NEU" on "unbelegt" makes an empty record.
    ed.Combo2_Click(0);
    ed.Command14_Click();
    EXPECT_EQ(tix::InstrumentZahl, 3);
    EXPECT_EQ(ed.Combo2.item(3), "");
    EXPECT_EQ(Instrumente[3].Symbol, "");
}

class ModuleFileTest : public FormTest {
protected:
    // A filled module for writing and reading back. The commas in Anmerkung and FAProfil test the
    // quoting; IstKon, Status and OrdNr are set so that a test can show them back at 0 after a
    // load.
    static tix::HandelsmodulSatz beispiel()
    {
        tix::HandelsmodulSatz h;
        h.Tvon = 8.5f;
        h.Tbis = 21;
        h.AutoC = 21.75f;
        h.TradeID = "DAX1";
        h.ID = "DAX";
        h.TMax = 3;
        for (int v = 1; v <= 4; ++v) {
            tix::Variante& x = h.Varianten[static_cast<size_t>(v)];
            x.Anmerkung = "Var, " + std::to_string(v);
            x.MaxKonLong = static_cast<int16_t>(v);
            x.MaxKonShort = static_cast<int16_t>(-v);
            // Action a gets type a - 1, 30a seconds and 0.25a points: for a = 2 that is 1, 60 and
            // 0.5, as the block test lists.
            for (int a = 1; a <= 3; ++a) x.Aktionen[static_cast<size_t>(a)] = {static_cast<int16_t>(a - 1), 30.0f * a, 0.25f * a, 0};
            x.AutoStop = 3;
            x.SL1 = 12.5f;
            x.GM1 = 20;
            x.SL2 = 600;
            x.GM2 = -1;
            x.AGKon = 1;
            x.ASKon = 2;
        }
        h.Bemerkung = "Test";
        h.Invertieren = -1;
        h.VariantenAblauf = "ABBA";
        h.Aktiv = 1;
        h.OKTyp = 19;
        h.FAProfil = "FA,1";
        h.Zusatz[1] = "z1";
        h.IstKon = 2;
        h.Status = 3;
        h.OrdNr = 9;
        return h;
    }
};

TEST_F(ModuleFileTest, TheModuleBlockIsWrittenLineByLine)
{
    core::TextWriter w("vorlage.HMV");
    tix::SchreibModul(w, beispiel());
    w.commit();
    const auto z = zeilen("vorlage.HMV");
    ASSERT_EQ(z.size(), 104u);
    const std::vector<std::string> kopf = {"8.5", "21", "21.75", "DAX1", "DAX", " 3 "};
    EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + 6), kopf);
    // Integer fields stand between blanks or with a minus in front, float fields bare, and a text
    // with a comma in quotes. A variant is its remark, two limits, three actions of four lines
    // each and five stop values: 1 + 2 + 12 + 5 = 20.
    const std::vector<std::string> varianteA = {"\"Var, 1\"", " 1 ", "-1 ", " 0 ", "30", "0.25", "0", " 1 ",
                                                "60",         "0.5", "0",   " 2 ", "90", "0.75", "0",  " 3 ",
                                                "12.5",       "20",  " 600 ", "-1 "};
    EXPECT_EQ(std::vector<std::string>(z.begin() + 6, z.begin() + 26), varianteA);
    // The last eight lines are AGKon and ASKon for the four variants in turn; they stand after the
    // texts, not inside the variant blocks.
    const std::vector<std::string> schluss = {"Test", "-1 ", "ABBA", " 1 ", " 19 ", "\"FA,1\"", "z1", "", "", "",
                                              " 1 ",  " 2 ", " 1 ",  " 2 ", " 1 ",  " 2 ",      " 1 ", " 2 "};
    EXPECT_EQ(std::vector<std::string>(z.begin() + 86, z.end()), schluss);
}

TEST_F(ModuleFileTest, TheTableSurvivesASaveWithItsSettingsButNotItsRunTimeFields)
{
    // DAX is the second instrument, so IDRef 2 after loading shows that the reference is looked up
    // by ID and not taken over.
    writeFile("Ibstocks.dat", "X,X,FUT\r\nDAX,DAX,FUT,202403,0,,DTB,EUR,0,FDAX,0,0.5\r\n");
    tix::ReadIBStocks();
    tix::DimensioniereHandelsmodule(3);
    tix::Handelsmodule[2] = beispiel();
    tix::Handelsmodule[2].Varianten[1].Aktionen[1].Zeitlimit = 2;
    tix::Handelsmodule[3].TradeID = "MIT,KOMMA";
    tix::SchreibModule();
    EXPECT_EQ(zeilen("hmodule3.dat").size(), 1u + 104u * 3);
    EXPECT_EQ(zeilen("hmodule3.dat")[0], " 3 ");

    tix::LiesModule();
    // A file of 3 modules is filled up to 50 rows, while the larger one of 70 below keeps its
    // size.
    ASSERT_EQ(tix::HandelsmodulAnzahl, 50);
    const tix::HandelsmodulSatz& h = tix::Handelsmodule[2];
    EXPECT_EQ(h.TradeID, "DAX1");
    EXPECT_EQ(h.IDRef, 2);
    EXPECT_FLOAT_EQ(h.AutoC, 21.75f);
    EXPECT_EQ(h.Varianten[1].Anmerkung, "Var, 1");
    EXPECT_FLOAT_EQ(h.Varianten[1].Aktionen[1].Zeitlimit, 5);  // raised to 5 seconds
    EXPECT_FLOAT_EQ(h.Varianten[4].Aktionen[3].Punkte, 0.75f);
    EXPECT_EQ(h.Varianten[4].ASKon, 2);
    EXPECT_EQ(h.FAProfil, "FA,1");
    EXPECT_EQ(h.OKTyp, 19);
    EXPECT_EQ(h.Aktiv, 1);
    EXPECT_EQ(h.Invertieren, -1);
    EXPECT_EQ(h.IstKon, 0);
    EXPECT_EQ(h.Status, 0);
    EXPECT_EQ(h.OrdNr, 0);
    EXPECT_EQ(tix::Handelsmodule[3].TradeID, "MIT,KOMMA");  // written quoted, read whole
    EXPECT_EQ(tix::Handelsmodule[1].Aktiv, 0);

    // 70 modules stay 70; no file gives 50 empty ones.
    tix::DimensioniereHandelsmodule(70);
    tix::SchreibModule();
    tix::LiesModule();
    EXPECT_EQ(tix::HandelsmodulAnzahl, 70);
    std::filesystem::remove(folder() + "hmodule3.dat");
    tix::LiesModule();
    EXPECT_EQ(tix::HandelsmodulAnzahl, 50);
}

// The module file on each kind of damage: a value that cannot be read keeps its field and moves
// none after it, a count that promises more than the file holds reads what is there, and the file
// is named once and kept aside; seventy modules with the longest texts are read whole.
TEST_F(ModuleFileTest, TheModuleFileNamesEachDamageAndKeepsTheOtherValues)
{
    tix::DimensioniereHandelsmodule(2);
    tix::Handelsmodule[1] = beispiel();
    tix::Handelsmodule[2] = beispiel();
    tix::SchreibModule();
    const std::string gut = readFile("hmodule3.dat");
    const auto mitZeile = [&](int nr, const std::string& zeile) {
        std::string t = gut;
        std::size_t a = 0;
        for (int i = 1; i < nr; ++i) a = t.find("\r\n", a) + 2;
        return t.replace(a, t.find("\r\n", a) - a, zeile);
    };
    tix::DimensioniereHandelsmodule(70);
    for (int32_t m = 1; m <= 70; ++m) {
        tix::Handelsmodule[static_cast<size_t>(m)] = beispiel();
        tix::Handelsmodule[static_cast<size_t>(m)].Bemerkung = std::string(1000, 'b');
    }
    tix::SchreibModule();
    const std::string lang = readFile("hmodule3.dat");
    // The case cut inside the last line drops three characters: the line end and one before it.
    // The reader runs inside IgnoreErrors so that a throw does not end the run through the cases;
    // the notice is what counts.
    vxtest::PruefeLeseschaeden(folder() + "hmodule3.dat", {
        {"as written", gut, nullptr},
        {"seventy modules with long remarks", lang, nullptr},
        {"a start hour INF", mitZeile(2, "INF"), "Zeile 2: INF"},
        {"a time limit 1e40", mitZeile(1 + 104 + 11, "1e40"), "Zeile 116: 1e40 ist zu groß"},
        {"a long limit 70000", mitZeile(1 + 104 + 8, "70000"), "Zeile 113: 70000"},
        {"a control character in a remark", mitZeile(1 + 104 + 87, "a\x03 b"), "Zeile 192: der Text enthält Steuerzeichen"},
        {"a count of a billion", mitZeile(1, "1000000000"), "vor dem Ende ihres Inhalts"},
        {"a count of letters", mitZeile(1, "abc"), "wird nicht gelesen"},
        {"cut inside the last line", gut.substr(0, gut.size() - 3), "gekürzt"},
        {"grown past its count", gut + std::string(100000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [] { core::IgnoreErrors([] { tix::LiesModule(); }); }, hinweise);
    // The bad time limit keeps its default; the module's other values and the next lines are read.
    writeFile("hmodule3.dat", mitZeile(1 + 104 + 11, "1e40"));
    tix::ResetDateiMeldungen();
    tix::LiesModule();
    // The time limit stays at 5 and the points right after it are as saved, so the unreadable line
    // still used up its place.
    EXPECT_FLOAT_EQ(tix::Handelsmodule[2].Varianten[1].Aktionen[1].Zeitlimit, 5);
    EXPECT_FLOAT_EQ(tix::Handelsmodule[2].Varianten[1].Aktionen[1].Punkte, beispiel().Varianten[1].Aktionen[1].Punkte);
    EXPECT_EQ(tix::Handelsmodule[2].Bemerkung, "Test");
    EXPECT_EQ(tix::Handelsmodule[2].Varianten[4].ASKon, 2);
    // A count of a billion takes no more room than the file's two modules.
    writeFile("hmodule3.dat", mitZeile(1, "1000000000"));
    // The count alone must not size the table: the number of rows has to follow from the lines
    // that are really there.
    tix::LiesModule();
    EXPECT_LT(tix::HandelsmodulAnzahl, 1000);
    EXPECT_EQ(tix::Handelsmodule[2].TradeID, "DAX1");
    // A template is read through the same road.
    const std::string vorlage = mitZeile(1 + 87, "a\x03 b");
    writeFile("v.HMV", vorlage.substr(vorlage.find("\r\n") + 2));
    tix::ResetDateiMeldungen();
    hinweise.clear();
    tix::HandelsmodulSatz h;
    // This old remark must stay, since the line with the new one cannot be read.
    h.Bemerkung = "alt";
    EXPECT_TRUE(tix::LiesVorlage(folder() + "v.HMV", h));
    EXPECT_EQ(h.Bemerkung, "alt");
    EXPECT_EQ(h.TradeID, "DAX1");
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_NE(hinweise[0].find("v.HMV (Vorlage eines Handelsmoduls) ist beschädigt: Zeile 87"), std::string::npos) << hinweise[0];
}

TEST_F(ModuleFileTest, TheOlderFileIsImportedSwitchedOff)
{
    writeFile("Ibstocks.dat", "DAX,DAX,FUT\r\n");
    tix::ReadIBStocks();
    std::string alt = " 2 \r\n";
    // One block is 43 lines. It has long and short limits for four variants but a single set of
    // actions and stop values, which goes to variant 1; variant 2 keeps its defaults.
    const std::string block = "9\r\n17.5\r\n17\r\nDAX\r\nDAX\r\n 4 \r\n"
                              " 1 \r\n 1 \r\n 2 \r\n 2 \r\n 3 \r\n 3 \r\n 4 \r\n 4 \r\n"
                              " 0 \r\n3\r\n0\r\n0\r\n 1 \r\n40\r\n2\r\n0\r\n 2 \r\n50\r\n0\r\n0\r\n"
                              " 2 \r\n10\r\nx\r\n15\r\nx\r\nalte Bemerkung\r\nx\r\n-1 \r\n 300 \r\nx\r\n 0 \r\n"
                              "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\n";
    writeFile("hmodule2.dat", alt + block + block);
    tix::LiesModule();
    ASSERT_EQ(tix::HandelsmodulAnzahl, 2);
    // The second module is checked because its values fit just when the first block was taken line
    // for line.
    const tix::HandelsmodulSatz& h = tix::Handelsmodule[2];
    EXPECT_FLOAT_EQ(h.Tvon, 9);
    EXPECT_EQ(h.IDRef, 1);
    EXPECT_EQ(h.Varianten[4].MaxKonShort, 4);
    EXPECT_FLOAT_EQ(h.Varianten[1].Aktionen[1].Zeitlimit, 5);
    EXPECT_FLOAT_EQ(h.Varianten[1].Aktionen[2].Zeitlimit, 40);
    EXPECT_EQ(h.Varianten[1].Aktionen[3].Typ, 2);
    EXPECT_FLOAT_EQ(h.Varianten[1].SL1, 10);
    EXPECT_FLOAT_EQ(h.Varianten[1].GM1, 15);
    EXPECT_EQ(h.Bemerkung, "alte Bemerkung");
    EXPECT_EQ(h.Invertieren, -1);
    EXPECT_EQ(h.Varianten[1].SL2, 300);
    EXPECT_EQ(h.Zusatz[6], "f");
    // The block holds no sequence text, so ABCD is the default.
    EXPECT_EQ(h.VariantenAblauf, "ABCD");
    EXPECT_EQ(h.Aktiv, 0);
    EXPECT_EQ(h.OKTyp, 0);
    EXPECT_EQ(h.Varianten[2].Aktionen[1].Typ, 0);
    EXPECT_TRUE(h.Varianten[2].Anmerkung.empty());
}

TEST_F(ModuleFileTest, TemplatesCarryOneBlockAndResetTheRunTimeFields)
{
    tix::SchreibVorlage(folder() + "Modul 1.HMV", beispiel());
    EXPECT_EQ(zeilen("Modul 1.HMV").size(), 104u);
    tix::HandelsmodulSatz h;
    h.IstKon = 5;
    h.TNr = 4;
    // The template was written as Modul 1.HMV and is found under small letters too.
    ASSERT_TRUE(tix::LiesVorlage(folder() + "modul 1.hmv", h));
    EXPECT_EQ(h.TradeID, "DAX1");
    EXPECT_EQ(h.IstKon, 0);
    EXPECT_EQ(h.TNr, 0);
    EXPECT_EQ(h.IDRef, 0);  // no instrument table loaded
    EXPECT_FALSE(tix::LiesVorlage(folder() + "fehlt.HMV", h));
}

TEST_F(FormTest, KelvaronIniRoundTripsItsSixValues)
{
    tix::KelvaronIni ini;
    tix::LoadInit(ini);
    EXPECT_EQ(ini.Text1, "USER");
    EXPECT_EQ(ini.Text2, "4100");
    EXPECT_EQ(ini.Text3, "127.0.0.1");
    EXPECT_EQ(ini.Links, 0);
    ini.Text1 = "Händler, Frankfurt";
    ini.Text3 = "10.0.0.5";
    ini.Check4 = 1;
    ini.Links = 1500;
    ini.Oben = -30;
    tix::SaveInit(ini);
    // Here each text is quoted, even without a comma, unlike in the module file, where plain texts
    // stand bare.
    EXPECT_EQ(zeilen("kelvaron.ini"), (std::vector<std::string>{"\"Händler, Frankfurt\"", "\"4100\"", "\"10.0.0.5\"",
                                                                  " 1 ", " 1500 ", "-30 "}));
    tix::KelvaronIni zurueck;
    tix::LoadInit(zurueck);
    EXPECT_EQ(zurueck.Text1, "Händler, Frankfurt");
    EXPECT_EQ(zurueck.Text3, "10.0.0.5");
    EXPECT_EQ(zurueck.Check4, 1);
    EXPECT_EQ(zurueck.Links, 1500);
    EXPECT_EQ(zurueck.Oben, -30);

    // A file of the older form with three lines keeps the rest.
    writeFile("kelvaron.ini", "ALT\r\n4200\r\n10.1.1.1\r\n");
    tix::KelvaronIni drei;
    drei.Check4 = 1;
    drei.Links = 99;
    tix::LoadInit(drei);
    EXPECT_EQ(drei.Text2, "4200");
    EXPECT_EQ(drei.Check4, 1);
    EXPECT_EQ(drei.Links, 99);
}

// The settings file on each kind of damage: a value it cannot give keeps the one in force and the
// file is named once; a file of the longest legitimate texts is read whole without a word.
TEST_F(FormTest, KelvaronIniNamesEachDamageAndKeepsTheValuesInForce)
{
    const std::string lang(1000, 'x');
    tix::KelvaronIni ini;
    // Each read starts from fresh defaults with Links at 7, a value that none of the contents
    // below give it, so a 7 afterwards is the one in force.
    const auto lies = [&] {
        ini = tix::KelvaronIni{};
        ini.Links = 7;
        tix::LoadInit(ini);
    };
    // The case with the longest texts also takes the last two values to the ends of a 32-bit
    // integer. Three lines are no damage, since the older form ended there.
    vxtest::PruefeLeseschaeden(folder() + "kelvaron.ini", {
        {"valid", "\"A\"\r\n\"4100\"\r\n\"h\"\r\n 1 \r\n 20 \r\n-30 \r\n", nullptr},
        {"the longest texts", "\"" + lang + "\"\r\n\"" + lang + "\"\r\n\"" + lang + "\"\r\n 1 \r\n-2147483648 \r\n 2147483647 \r\n", nullptr},
        {"an older file of three lines", "ALT\r\n4200\r\n10.1.1.1\r\n", nullptr},
        {"INF", "A\r\n4100\r\nh\r\n 1 \r\nINF\r\n 5 \r\n", "Zeile 5: INF"},
        {"1e40", "A\r\n4100\r\nh\r\n 1 \r\n 1e40 \r\n 5 \r\n", "Zeile 5: 1e40 ist zu groß"},
        {"a checkbox past its field", "A\r\n4100\r\nh\r\n 70000 \r\n 3 \r\n 5 \r\n", "Zeile 4: 70000"},
        {"letters", "A\r\n4100\r\nh\r\n 1 \r\nabc\r\n 5 \r\n", "Zeile 5: abc"},
        {"a control character", "A\x01\r\n4100\r\nh\r\n", "Steuerzeichen"},
        {"cut inside a line", "A\r\n4100\r\nh\r\n 1 \r\n 2", "gekürzt"},
        {"grown past its format", std::string(8000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, lies, hinweise);
    // What the damaged file held in a readable place is taken; the bad value keeps the one in force.
    writeFile("kelvaron.ini", "A\r\n4100\r\nh\r\n 1 \r\nINF\r\n-5 \r\n");
    tix::ResetDateiMeldungen();
    lies();
    EXPECT_EQ(ini.Text1, "A");
    EXPECT_EQ(ini.Check4, 1);
    // INF is refused and Links keeps 7, while the line after it is still read as -5.
    EXPECT_EQ(ini.Links, 7);
    EXPECT_EQ(ini.Oben, -5);
    // The longest texts arrive whole.
    writeFile("kelvaron.ini", "\"" + lang + "\"\r\n4100\r\nh\r\n");
    lies();
    EXPECT_EQ(ini.Text1, lang);
}

}  // namespace
