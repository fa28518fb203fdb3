/*
 * Checks how the tester finds its commission, builds its settings line, and reads and writes its
 * range file and list files. Each test works in a program folder of its own, and hooks take the
 * place of the input box and the notices, so nothing waits for a user. The file tests write a
 * text, call the reader and compare the model or the returned list. The damage tests pass a table
 * of texts to PruefeLeseschaeden, where nullptr marks a file that must be read without a notice
 * and any other text is what the notice has to contain. They then read a damaged file once more to
 * see which values survive.
 */
#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/quotes/quote_lists.h"
#include "apps/tester/systems/system_store.h"
#include "core/boxes.h"
#include "core/input_boxes.h"
#include "core/testing/notice_capture.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

namespace {

// Answers each input box with antwort and keeps its prompt in fragen, so a test can tell whether
// the user would have been asked.
class RunSettingsTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        tix::SetEingabeHook([this](const std::string& prompt, const std::string&, const std::string&) {
            fragen.push_back(prompt);
            return antwort;
        });
        trev::SetMeldungHook([this](const std::string& t) { meldungen.push_back(t); });
    }
    void TearDown() override
    {
        // The hooks hold a pointer to this fixture and would outlive it, so both are taken out
        // before it goes.
        tix::SetEingabeHook({});
        trev::SetMeldungHook({});
        ProgramFolderTest::TearDown();
    }
    // Lines are stored from entry 1 on and entry 0 stays empty, as the model's table expects; at
    // most 100 lines fit.
    void tabelle(std::vector<std::string> zeilen)
    {
        m.FixCommTabelle.assign(101, "");
        m.FixCommAnzahl = static_cast<int16_t>(zeilen.size());
        for (size_t i = 0; i < zeilen.size(); ++i) m.FixCommTabelle[i + 1] = zeilen[i];
    }
    trev::TesterModel m;
    std::vector<std::string> fragen, meldungen;
    std::string antwort;
};

TEST_F(RunSettingsTest, TheFirstMatchingLineGivesCommissionAndMinimumGain)
{
    struct Case {
        const char* datei;
        std::vector<std::string> tabelle;
        const char* praefix;
        float kommission;
        int16_t prozent;
        float mindest;
    };
    // The first line that fits wins: DAX0301 also begins with DA, but the DAX line stands first. A
    // line may also fit the extension (BUND.LKO) or the end of the name (MEINE_LKO). The number
    // after ":" is the commission and the one after ">" the minimum gain. With "%" after the
    // slash, that number is used as a percentage, so "DAX/%0.1: 7" gives 0.1 and not 7. A line
    // without a slash is passed over.
    const Case cases[] = {
        {"KURSE\\DAX0301.X01", {"DAX/25/12.5: 0.5>20", "DA/1/1: 9"}, "DAX", 0.5f, 0, 20},
        {"DA0301.X01", {"DAX/25/12.5: 0.5>20", "DA/1/1: 9"}, "DA", 9, 0, 0},
        {"BUND.LKO", {"LKO/10/5: 0.5>3"}, "LKO", 0.5f, 0, 3},
        {"MEINE_LKO", {"LKO/10/5: 0.5>3"}, "LKO", 0.5f, 0, 3},
        {"DAX.X5", {"ohne Strich", "DAX/%0.1: 7"}, "DAX", 0.1f, 1, 0},
        {"dax.X5", {"DAX/25/12.5: 0.5"}, "", 2, 0, 0},  // case counts: no line matches
    };
    for (const auto& c : cases) {
        tabelle(c.tabelle);
        m.kurse.KursdateiName = c.datei;
        // The values set here differ from the expected ones, which shows what a match replaces. In
        // the last case no line fits: the commission of 2 stays, but the old prefix ALT is
        // cleared.
        m.Kommission = 2;
        m.KommissionInProzent = 0;
        m.FixCommPraefix = "ALT";
        trev::WendeFixCommAn(m);
        EXPECT_EQ(m.FixCommPraefix, c.praefix) << c.datei;
        EXPECT_FLOAT_EQ(m.Kommission, c.kommission) << c.datei;
        EXPECT_EQ(m.KommissionInProzent, c.prozent) << c.datei;
        // The minimum gain is not reset between the cases, so the 0 of the second case shows that
        // a line without ">" clears the 20 left by the first.
        EXPECT_FLOAT_EQ(m.MindestgewinnFix, c.mindest) << c.datei;
    }
    EXPECT_TRUE(fragen.empty());  // a commission was known
}

TEST_F(RunSettingsTest, WithoutALineAndWithoutACommissionTheUserIsAsked)
{
    tabelle({});
    m.kurse.KursdateiName = "DAX.X5";
    antwort = "0.75";
    trev::WendeFixCommAn(m);
    ASSERT_EQ(fragen.size(), 1u);
    // Only the beginning of the prompt is fixed here; the rest may change.
    EXPECT_EQ(fragen[0].substr(0, 50), "Wie hoch sind die fixen Commissions in Anteilen vo");
    EXPECT_FLOAT_EQ(m.Kommission, 0.75f);
    // The commission is back at 0, which alone would lead to a question; the empty file name has
    // to prevent it.
    m.kurse.KursdateiName.clear();
    m.Kommission = 0;
    trev::WendeFixCommAn(m);  // nothing loaded: nothing asked
    EXPECT_EQ(fragen.size(), 1u);
}

TEST_F(RunSettingsTest, ATypedCommissionTheGuardRefusesIsNamedAndKeepsNone)
{
    tabelle({});
    m.kurse.KursdateiName = "DAX.X5";
    struct Fall {
        const char* eingabe;
        float kommission;
        bool gemeldet;
    };
    // A comma counts as a decimal point, and an empty answer means no commission without a notice.
    // 1e40 fits a double but not a float, whose limit is about 3.4e38, while 1e400 is too large
    // even for a double. Both must be refused rather than stored as infinity.
    for (const Fall& f : {Fall{"0.5", 0.5f, false}, Fall{"1,5", 1.5f, false}, Fall{"", 0.0f, false},
                          Fall{"1e40", 0.0f, true}, Fall{"-1e40", 0.0f, true}, Fall{"1e400", 0.0f, true},
                          Fall{"abc", 0.0f, true}}) {
        // Created anew in each round, so a notice from one input is not counted for the next.
        vxtest::Hinweise hinweise;
        // Only a commission of 0 leads to the question, so the value of the round before has to
        // go.
        m.Kommission = 0;
        antwort = f.eingabe;
        EXPECT_NO_THROW(trev::WendeFixCommAn(m)) << f.eingabe;
        EXPECT_FLOAT_EQ(m.Kommission, f.kommission) << f.eingabe;
        ASSERT_EQ(hinweise.texte.size(), f.gemeldet ? 1u : 0u) << f.eingabe;
        if (f.gemeldet) {
            // rfind with position 0 tests only the start of the text: the notice must open with
            // the field's name and the input as typed.
            EXPECT_EQ(hinweise.texte[0].rfind(std::string("Fixe Commissions ") + f.eingabe, 0), 0u) << hinweise.texte[0];
        }
    }
}

TEST_F(RunSettingsTest, TheSettingsLine)
{
    // With default settings only the commission and the missing minimum gain are named.
    EXPECT_EQ(trev::EinstellZeile(m), " FixCom: 0 kein Mind.Gewinn");
    m.Kommission = 0.5f;
    m.einst.MindestgewinnGlobal = 100;
    m.einst.MindesttradesGlobal = 5;
    m.einst.KompressionVerwenden = 1;
    m.kurse.Kompressionsfaktor = 3;
    m.OprName = "DAX";
    // 3 sets both bits, 1 for no LONG pass and 2 for no SHORT pass, so both appear in the line.
    m.einst.Seitenwahl = 3;
    EXPECT_EQ(trev::EinstellZeile(m), " FixCom: .5 Mind.Gewinn 100 Mind.Trades 5 Kompr. 3 Einst.:DAX kein LONG kein SHORT");
    m.KommissionInProzent = 1;
    // The global minimum gain of 100 and the 5 minimum trades are still set, yet the line below
    // shows neither: the fixed minimum gain of the commission table takes the place of both.
    m.MindestgewinnFix = 20;
    m.einst.KompressionVerwenden = 0;
    m.OprName.clear();
    m.einst.Seitenwahl = 0;
    EXPECT_EQ(trev::EinstellZeile(m), " %-Com: .5 Fix.Mind.Gewinn 20");
}

TEST_F(RunSettingsTest, TheRangeFileRoundTrips)
{
    m.SystemNr = 7;
    EXPECT_ANY_THROW(trev::SchreibOPR(m, "DAX"));  // a missing folder reaches the caller
    // The comma lies inside the quotes, so the reader must not split the text there.
    m.AktSystem.OptiText[1] = "Periode, lang";
    m.AktSystem.OptiVon[1] = 5;
    m.AktSystem.OptiBis[1] = -2;
    m.AktSystem.OptiSchritt[1] = 0.5;
    m.AktSystem.OptiVon[10] = 1.25;
    // Writing any file into it creates the system's folder, which was missing for the call above.
    writeFile("TREVALON/SYS7/x", "");
    trev::SchreibOPR(m, "DAX");
    // An empty name must neither throw nor disturb the file just written.
    trev::SchreibOPR(m, "");
    const std::string text = readFile("TREVALON/SYS7/DAX.OPR");
    // Numbers carry a leading blank in place of a plus sign and drop the zero before the point, so
    // 5 is " 5", -2 is "-2" and 0.5 is " .5". An unused parameter is still written, with an empty
    // text and zeros.
    EXPECT_EQ(text.substr(0, 38), "\"Periode, lang\"\r\n 5\r\n-2\r\n .5\r\n\"\"\r\n 0\r\n");
    int zeilen = 0;
    for (char c : text) zeilen += c == '\n';
    // Ten parameters of four lines each: text, start, end and step.
    EXPECT_EQ(zeilen, 40);
    // A fresh record, so each value found in it came from the file.
    trev::SystemSatz back;
    ASSERT_TRUE(trev::LiesOPRDatei("TREVALON/SYS7/DAX.OPR", back));
    EXPECT_EQ(back.OptiText[1], "Periode, lang");
    EXPECT_EQ(back.OptiBis[1], -2);
    EXPECT_EQ(back.OptiSchritt[1], 0.5);
    EXPECT_EQ(back.OptiVon[10], 1.25);
}

// The range file on each kind of damage: a value no field can hold stays 0, the values after it
// are read, and the file is named once and kept aside.
TEST_F(RunSettingsTest, TheRangeFileNamesEachDamageAndReadsTheValuesAfterIt)
{
    std::string gut;
    for (int j = 1; j <= 10; ++j) gut += "\"Periode " + std::to_string(j) + "\"\r\n 5\r\n-2\r\n .5\r\n";
    const auto mit = [&](int zeile, const std::string& wert) { return vxtest::MitZeile(gut, zeile, wert); };
    std::string langeTexte;
    for (int j = 1; j <= 10; ++j) langeTexte += "\"" + std::string(200, 'P') + "\"\r\n 5\r\n-2\r\n .5\r\n";
    const std::string pfad = folder() + "DAX.OPR";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    trev::SystemSatz s;
    vxtest::PruefeLeseschaeden(pfad, {
        {"as written", gut, nullptr},
        {"long parameter names", langeTexte, nullptr},
        {"a start INF", mit(2, "INF"), "Zeile 2: INF"},
        {"an end 1e40", mit(7, "1e40"), "Zeile 7: 1e40 ist zu groß"},
        {"a step in letters", mit(40, "abc"), "Zeile 40: abc"},
        {"a control character in a name", mit(5, "\"Per\x01\""), "Zeile 5: der Text enthält Steuerzeichen"},
        {"cut inside the last step", gut.substr(0, gut.size() - 3), "Zeile 40: . ist keine Zahl"},
        {"cut after a blank", gut.substr(0, gut.size() - 4), "gekürzt"},
        {"grown past its lines", gut + std::string(40000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { trev::LiesOPRDatei(pfad, s); }, hinweise);
    // The hook refers to the local list and must not outlive this test.
    tix::SetHinweisHook({});
    writeFile("DAX.OPR", mit(6, "INF"));
    ASSERT_TRUE(trev::LiesOPRDatei("DAX.OPR", s));
    EXPECT_EQ(s.OptiVon[2], 0);
    EXPECT_EQ(s.OptiBis[2], -2);
    EXPECT_EQ(s.OptiText[10], "Periode 10");
    EXPECT_EQ(s.OptiSchritt[10], 0.5);
}

class QuoteListsTest : public vxtest::ProgramFolderTest {};

TEST_F(QuoteListsTest, TheFilterListIsWrittenWithItsDefaultsAndReadByItems)
{
    // There is no file yet, so this read writes the default list and returns it.
    const auto liste = trev::LiesFilterliste();
    ASSERT_EQ(liste.size(), 8u);
    EXPECT_EQ(liste[0], "*.* Alle Kursdateien");
    EXPECT_EQ(readFile("qvpr_aus.ini").substr(0, 22), "*.* Alle Kursdateien\r\n");
    trev::SchreibFiltertext("*.X5 fünf, Minuten\r\nDAX*.* dax\r\n");
    // Both a comma and a line end separate entries, so the first line gives two, and the blank
    // after the comma is dropped. The line end at the close of the text leaves one empty entry
    // behind it.
    EXPECT_EQ(trev::LiesFilterliste(), (std::vector<std::string>{"*.X5 fünf", "Minuten", "DAX*.* dax", ""}));
    trev::SchreibFiltertext("");
    // An empty file that exists is not filled with the defaults again; it gives one empty entry.
    EXPECT_EQ(trev::LiesFilterliste(), std::vector<std::string>{""});
}

TEST_F(QuoteListsTest, SelectionAndCommissionFiles)
{
    trev::TesterModel m;
    // The selection takes its entries from this list, where system n stands at position n - 1.
    for (int n = 1; n <= 120; ++n) m.Systemliste.eintraege.push_back(std::to_string(n) + " S" + std::to_string(n));
    trev::LiesSystemauswahl(m);
    // Without a selection file all 120 systems are chosen, and the file is written that way.
    EXPECT_EQ(m.Systemwahl.anzahl(), 120);
    EXPECT_EQ(readFile("qvpr_sel.ini").substr(0, 6), "1\r\n2\r\n");
    writeFile("qvpr_sel.ini", " 3\r\n 7\r\n 200\r\n");
    trev::LiesSystemauswahl(m);
    // 200 lies past the last system and is passed over, while 3 and 7 keep the names they have in
    // the system list.
    EXPECT_EQ(m.Systemwahl.eintraege, (std::vector<std::string>{"3 S3", "7 S7"}));
    // Indexed by the system's number, so entry 0 stands for no system.
    EXPECT_EQ(m.Systemauswahl[3], 1);
    EXPECT_EQ(m.Systemauswahl[4], 0);

    std::string viele;
    for (int i = 1; i <= 120; ++i) viele += "P" + std::to_string(i) + "/1/1: 1\r\n";
    // Other tests write this name as FixComm.dat, so the reader has to find the file whatever its
    // case.
    writeFile("fixcomm.DAT", viele);
    trev::LiesFixComm(m);
    // 120 lines are offered, but the table holds the entries 1 to 100, so the rest is left out.
    EXPECT_EQ(m.FixCommAnzahl, 100);
    EXPECT_EQ(m.FixCommTabelle[100], "P100/1/1: 1");
    // A blank entry is dropped on the way through the file, so P3 moves from place 3 to place 2
    // and the count falls from 3 to 2.
    m.FixCommTabelle[2] = "   ";
    m.FixCommAnzahl = 3;
    trev::SchreibFixComm(m);
    trev::LiesFixComm(m);
    EXPECT_EQ(m.FixCommAnzahl, 2);
    EXPECT_EQ(m.FixCommTabelle[2], "P3/1/1: 1");
    // ".TXT" counts inside the name too, not only at its end.
    EXPECT_TRUE(trev::IstTextDatei("README.TXT.BAK"));
    EXPECT_FALSE(trev::IstTextDatei("DAX.X5"));
}

// The three list files on each kind of damage: what cannot be read is passed over, the rest is
// read, and the file is named once and kept aside; a long legitimate file is read whole.
TEST_F(QuoteListsTest, TheListFilesNameEachDamageAndReadTheRest)
{
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    trev::TesterModel m;
    for (int n = 1; n <= 120; ++n) m.Systemliste.eintraege.push_back(std::to_string(n) + " S" + std::to_string(n));
    std::string alle;
    for (int n = 1; n <= 120; ++n) alle += " " + std::to_string(n) + "\r\n";
    // A last line without its line end counts as cut short, even where its number could be read:
    // the 7 might have been the start of a longer one.
    vxtest::PruefeLeseschaeden(folder() + "qvpr_sel.ini", {
        {"two systems", " 3\r\n 7\r\n", nullptr},
        {"all 120 systems", alle, nullptr},
        {"a number INF", " 3\r\nINF\r\n 7\r\n", "Zeile 2: INF"},
        {"a number 1e40", " 3\r\n1e40\r\n 7\r\n", "Zeile 2: 1e40 ist zu groß"},
        {"a system past the last", " 3\r\n 200\r\n", "Zeile 2: 200"},
        {"letters", " 3\r\nabc\r\n", "Zeile 2: abc"},
        {"cut inside a line", " 3\r\n 7", "gekürzt"},
        {"grown past its lines", alle + std::string(40000, '1') + "\r\n", "größer, als sie sein kann"},
    }, [&] { trev::LiesSystemauswahl(m); }, hinweise);
    writeFile("qvpr_sel.ini", " 3\r\nINF\r\n 7\r\n");
    trev::LiesSystemauswahl(m);
    // The unreadable line does not end the reading, so system 7 after it is still chosen.
    EXPECT_EQ(m.Systemwahl.eintraege, (std::vector<std::string>{"3 S3", "7 S7"}));

    std::string hundert;
    // Each entry is over 200 characters long, so the size limit of the reader must leave room for
    // a full table of long lines.
    for (int i = 1; i <= 100; ++i) hundert += "P" + std::to_string(i) + "/1/1: " + std::string(200, 'k') + "\r\n";
    vxtest::PruefeLeseschaeden(folder() + "FixComm.dat", {
        {"one entry", "P1/1/1: 1\r\n", nullptr},
        {"a hundred long entries", hundert, nullptr},
        {"a control character", "P1/1/1: 1\r\nP2\x01\r\nP3/1/1: 1\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"cut inside a line", "P1/1/1: 1\r\nP2/1/1", "gekürzt"},
        {"grown past its entries", hundert + std::string(40000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { trev::LiesFixComm(m); }, hinweise);
    writeFile("FixComm.dat", hundert);
    trev::LiesFixComm(m);
    EXPECT_EQ(m.FixCommAnzahl, 100);
    EXPECT_EQ(m.FixCommTabelle[100], "P100/1/1: " + std::string(200, 'k'));
    writeFile("FixComm.dat", "P1/1/1: 1\r\nP2\x01\r\nP3/1/1: 1\r\n");
    trev::LiesFixComm(m);
    // The damaged line takes no place in the table, so P3 follows P1 directly as entry 2.
    EXPECT_EQ(m.FixCommAnzahl, 2);
    EXPECT_EQ(m.FixCommTabelle[2], "P3/1/1: 1");

    // The filter list is free text, so only control characters and sheer size count as damage
    // here.
    vxtest::PruefeLeseschaeden(folder() + "qvpr_aus.ini", {
        {"two filters", "*.X5 fünf\r\nDAX*.* dax\r\n", nullptr},
        {"a control character", "*.X5\x02\r\nDAX*.* dax\r\n", "Zeile 1: der Text enthält Steuerzeichen"},
        {"grown past its lines", std::string(300000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, [&] { trev::LiesFilterliste(); }, hinweise);
    tix::SetHinweisHook({});
}

// A file list on each kind of damage: an entry with control characters is passed over and the file
// named once and kept aside; empty entries are no entries; a long list is read whole.
TEST_F(QuoteListsTest, TheFileListNamesADamagedEntryAndReadsTheOthers)
{
    std::string lang;
    for (int i = 0; i < 50000; ++i) lang += "K" + std::to_string(i) + ".X5 ZENTKURS\\\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    // The last text is 200000 * 512 + 1 = 102400001 bytes long, one more than 200000 lines of 512
    // bytes.
    vxtest::PruefeLeseschaeden(folder() + "qvpro.dir", {
        {"two files and an empty line", "DAX.X5\r\n\r\nBUND.X1 ZENTKURS\\\r\n", nullptr},
        {"fifty thousand files", lang, nullptr},
        {"a control character", "DAX.X5\r\nBU\x01ND.X1\r\nK.X5\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"grown past its lines", std::string(200000 * 512 + 1, 'x'), "größer, als sie sein kann"},
    }, [&] { trev::LiesKursverzeichnis(folder() + "qvpro.dir"); }, hinweise);
    tix::SetHinweisHook({});
    // Empty and damaged lines together: both are left out, the others keep their order, and the
    // folder stays part of the entry.
    writeFile("qvpro.dir", "DAX.X5\r\n\r\nBU\x01ND.X1\r\nK.X5 ZENTKURS\\\r\n");
    EXPECT_EQ(trev::LiesKursverzeichnis("qvpro.dir"), (std::vector<std::string>{"DAX.X5", "K.X5 ZENTKURS\\"}));
    writeFile("qvpro.dir", lang);
    // The count shows that a long list is not cut off at some smaller limit.
    EXPECT_EQ(trev::LiesKursverzeichnis("qvpro.dir").size(), 50000u);
}

}  // namespace
