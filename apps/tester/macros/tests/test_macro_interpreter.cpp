/*
 * Runs whole macro files through the real interpreter and main window logic and checks the model
 * afterwards. Files are written to the fixture's folder and started by lauf() or by the main
 * window's start requests; a run is finished when the call returns, so the results can be read at
 * once. A fake optimiser window takes over OPTIMIERUNG blocks and reads their lines from the same
 * interpreter, so both sides share one read position. Callbacks record status changes, menu state,
 * shown files and program ends for comparison.
 */
#include "apps/tester/frame/main_form_logic.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/macros/macro_interpreter.h"
#include "apps/tester/quotes/tests/quote_fixture.h"
#include "core/boxes.h"
#include "core/testing/reader_damage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The optimiser window as far as a block needs it: it runs the block with the interpreter's
// line reader and notes the commands it saw.
class FakeOptimierer : public trev::OptimiererFenster {
public:
    trev::Makrointerpreter* makro = nullptr;
    trev::TesterModel* m = nullptr;
    std::vector<std::string> gesehen;
    std::vector<std::string> einstellzeilen;
    bool istOffen = false;
    int oeffnungen = 0;
    bool offen() const override { return istOffen; }
    void schliessen() override
    {
        istOffen = false;
        m->StopAnfrage[0] = -1;
    }
    // Runs the block inside this call, so the interpreter's top level continues after the block's
    // last line once it returns. The window stays open afterwards; a further block reaches the
    // loop only if schliessen() was called in between.
    void zeigen() override
    {
        if (istOffen) return;  // showing a loaded window does not load it again
        istOffen = true;
        ++oeffnungen;
        // Zero means that the window was opened without a macro block, so no line may be taken
        // from the reader.
        if (m->MakroZeiger[1] == 0) return;
        std::string befehl, argumente;
        while (makro->NaechsteMakrozeile(befehl, argumente)) {
            // Checked before the command is noted, so the line that ends a block is missing from
            // gesehen.
            if (befehl == "EXIT" || befehl == "EXIT OPTIMIERUNG" || befehl == "ENDE") break;
            // Must come before the note below and the block calls, which work on the split
            // arguments of this line.
            makro->TeileListe(argumente);
            gesehen.push_back(befehl + "|" + m->MakroArgumente[1]);
            if (befehl == "KURSELADEN" && makro->BlockKurseLaden()) break;
            if (befehl == "SYSTEMLADEN" && makro->BlockSystemLaden()) break;
        }
        // Reached from every way out of the loop; it marks the block as finished.
        m->MakroZeiger[1] = 0;
    }
    void einstellZeile(const std::string& t) override { einstellzeilen.push_back(t); }
};

class MacroTest : public trevtest::QuoteTest {
protected:
    void SetUp() override
    {
        QuoteTest::SetUp();
        n.optimierer = &opt;
        n.zeigeText = [this](const std::string& d) { gezeigt.push_back(d); };
        haupt.fenster.beendenSofort = [this] { ++beendet; };
        haupt.fenster.minimiert = [this](bool b) { icon.push_back(b); };
        haupt.fenster.makroLaeuft = [this](bool b) { menue.push_back(b); };
        opt.makro = &makro;
        opt.m = &m;
        m.beobachte([this](trev::Aenderung a) {
            if (a == trev::Aenderung::Status) status.push_back(m.Statuslabel);
        });
        // Three quote files with one bar each; K1 to K3 stand at list positions 0 to 2.
        for (int i = 1; i <= 3; ++i) {
            const std::string name = "K" + std::to_string(i) + ".X5";
            writeFile(name, trevtest::BarDatei({{"020105090000", float(i), float(i), float(i), 1}}));
            m.Kursliste.eintraege.push_back(name);
        }
        // 120 entries, "1 SYS1" to "3 SYS3" and then "4 unbelegt" onwards. The system number is
        // the list position plus 1.
        for (int i = 1; i <= 120; ++i)
            m.Systemliste.eintraege.push_back(std::to_string(i) + (i <= 3 ? " SYS" + std::to_string(i) : " unbelegt"));
        m.Stopliste.eintraege = {"System-Stopeinstellung", "ENG", "WEIT"};
    }
    // The model keeps its state between two calls in the same test, so a later run starts from the
    // selections and values of the earlier one.
    void lauf(const std::string& text)
    {
        writeFile("TEST.MAK", text);
        makro.FuehreMakroAus("TEST.MAK");
    }
    trev::Nachbarn n;
    FakeOptimierer opt;
    // Members are built in the order of declaration: haupt takes n, and makro takes haupt, so this
    // order must stay.
    trev::MainformLogik haupt{m, n};
    trev::Makrointerpreter makro{m, haupt, n};
    std::vector<std::string> status, gezeigt;
    std::vector<bool> icon, menue;
    int beendet = 0;
};

TEST_F(MacroTest, LinesAreUpperCasedCommentsAndBlankLinesDropped)
{
    // Written as A.Mak and read as A.MAK, so the file is found regardless of case. The leading tab
    // survives, while the blank before the comment sign is dropped.
    writeFile("A.Mak", "kurseladen(#2,1,0) ' erst laden\r\n   \r\n  ' nur Kommentar\r\n\tSystemladen(2)\r\n");
    EXPECT_EQ(trev::Makrointerpreter::LiesMakrozeilen("A.MAK"),
              (std::vector<std::string>{"KURSELADEN(#2,1,0)", "\tSYSTEMLADEN(2)"}));
    // A macro without any command still goes through start and end: status MAKRO then READY, menu
    // state on then off.
    lauf("' nur Kommentare\r\n\r\n");
    EXPECT_EQ(status, (std::vector<std::string>{"MAKRO", "READY"}));
    EXPECT_EQ(menue, (std::vector<bool>{true, false}));
    EXPECT_TRUE(hinweise.empty());
}

// A macro file on each kind of damage: a line with control characters is passed over, the lines
// after it are read, and the file is named once and kept aside; a long macro is read whole.
TEST_F(MacroTest, AMacroFileNamesADamagedLineAndReadsTheLinesAfterIt)
{
    std::string lang;
    // The quote number cycles through 1 to 3. The last i is 19999, and 19999 % 3 + 1 = 2, which is
    // why the last command is expected to read #2.
    for (int i = 0; i < 20000; ++i) lang += "Kurseladen(#" + std::to_string(i % 3 + 1) + ",1,0) ' Lauf " + std::to_string(i) + "\r\n";
    std::vector<std::string> notizen;
    tix::SetHinweisHook([&](const std::string& t) { notizen.push_back(t); });
    std::vector<std::string> gelesen;
    // Each case gives a name, the file's content and a part of the expected notice, or nullptr
    // where none is expected. Line numbers in notices count from 1.
    vxtest::PruefeLeseschaeden(folder() + "B.MAK", {
        {"two commands", "Kurseladen(#2,1,0)\r\nSystemladen(2)\r\n", nullptr},
        {"twenty thousand commands", lang, nullptr},
        {"a control character", "Kurseladen(#2,1,0)\r\nSystem\x01laden(2)\r\nEnde\r\n", "Zeile 2: der Text enthält Steuerzeichen"},
        {"cut inside a line", "Kurseladen(#2,1,0)\r\nSystemla", "gekürzt"},
        {"grown past its lines", std::string(30000000, 'x'), "größer, als sie sein kann"},
    }, [&] { gelesen = trev::Makrointerpreter::LiesMakrozeilen(folder() + "B.MAK"); }, notizen);
    // The hook refers to the local notizen, so it is removed before that list goes out of scope.
    tix::SetHinweisHook({});
    writeFile("B.MAK", "Kurseladen(#2,1,0)\r\nSystem\x01laden(2)\r\nEnde\r\n");
    EXPECT_EQ(trev::Makrointerpreter::LiesMakrozeilen("B.MAK"), (std::vector<std::string>{"KURSELADEN(#2,1,0)", "ENDE"}));
    writeFile("B.MAK", lang);
    const auto alle = trev::Makrointerpreter::LiesMakrozeilen("B.MAK");
    ASSERT_EQ(alle.size(), 20000u);
    EXPECT_EQ(alle.back(), "KURSELADEN(#2,1,0)");  // the 20000th command
}

TEST_F(MacroTest, SelectsFilesSystemsAndStopsAndCarriesArgumentsOver)
{
    // The second line has one argument, so slots 2 and 3 still hold 5 and 500 from the first, and
    // K3 is loaded with compression 5 and 500 bars. STOPLADEN finds WEIT by the partial name WE.
    lauf("KURSELADEN(#1,5,500)\r\nKURSELADEN(#3)\r\nSYSTEMLADEN(SYS2)\r\nSTOPLADEN(WE)\r\nMINDESTTRADES(7)\r\n");
    EXPECT_EQ(m.Kursliste.index, 2);
    EXPECT_EQ(m.kurse.KursdateiName, "K3.X5");
    EXPECT_EQ(m.MakroBarAnzahl, 500);  // carried over from the first line
    EXPECT_EQ(m.MakroKompression, 0);  // the end of the macro clears it
    EXPECT_EQ(m.kurse.Kompressionsfaktor, 5);
    EXPECT_EQ(m.SystemNr, 2);
    EXPECT_EQ(m.StopsetName, "WEIT");
    EXPECT_EQ(m.einst.MindesttradesGlobal, 7);
    EXPECT_EQ(m.MakroZeilen[0], 0);
    EXPECT_EQ(m.StopAnfrage[0], -1);
    EXPECT_EQ(m.Caption, trev::TesterCaption());
    EXPECT_EQ(m.MakroLog.back(), "Makro TEST.MAK beendet");
    EXPECT_FALSE(opt.einstellzeilen.empty());
}

TEST_F(MacroTest, NextAtTheEndAndGotoAndUnknownCommands)
{
    // #2 selects position 1 and the first NEXT position 2. The second NEXT finds no further file,
    // shows "Ende" and ends the macro.
    lauf("KURSELADEN(#2)\r\nKURSELADEN(NEXT)\r\nKURSELADEN(NEXT)\r\nFIXCOMM(9,1)\r\n");
    EXPECT_EQ(hinweise, std::vector<std::string>{"Ende"});
    EXPECT_EQ(m.Kommission, 1);  // the macro ended before FIXCOMM
    EXPECT_EQ(m.Kursliste.index, 2);

    hinweise.clear();
    // Position 118 is system 119, so the first NEXT reaches 120 and the second runs off the list.
    // For systems the macro then ends without a message, and MINDESTGEWINN is not run.
    m.Systemliste.waehle(118);
    lauf("SYSTEMLADEN(NEXT)\r\nSYSTEMLADEN(NEXT)\r\nMINDESTGEWINN(5)\r\n");
    EXPECT_TRUE(hinweise.empty());
    EXPECT_EQ(m.SystemNr, 120);
    EXPECT_EQ(m.einst.MindestgewinnGlobal, 0);

    // The first GOTO skips MINDESTTRADES(1). A GOTO to a missing label simply goes on with the
    // next line, and an unknown command is reported without ending the macro, so MINDESTGEWINN
    // still takes effect.
    lauf("GOTO(WEITER)\r\nMINDESTTRADES(1)\r\nWEITER:\r\nGOTO(FEHLT)\r\nFOO(1)\r\nMINDESTGEWINN(2.5)\r\n");
    EXPECT_EQ(m.einst.MindesttradesGlobal, 0);
    EXPECT_EQ(m.einst.MindestgewinnGlobal, 2.5f);
    EXPECT_EQ(m.MindestgewinnFix, 2.5f);
    EXPECT_EQ(hinweise, std::vector<std::string>{"unbekannter Befehl FOO"});
}

TEST_F(MacroTest, TheArgumentSplitUsesTenSlotsAndKeepsTheRest)
{
    makro.TeileListe("1,2,3,4,5,6,7,8,9,10,11");
    // The eleventh item is dropped, and slot 0 stays empty because the slots count from 1.
    EXPECT_EQ(m.MakroArgumente[10], "10");
    EXPECT_EQ(m.MakroArgumente[0], "");
    makro.TeileListe("A,\"B,C\"");  // no quote handling inside: the last item loses its quotes only
    EXPECT_EQ(m.MakroArgumente[1], "A");
    EXPECT_EQ(m.MakroArgumente[2], "\"B");
    EXPECT_EQ(m.MakroArgumente[3], "C\"");
    makro.TeileListe("X,\"Y Z\"");
    EXPECT_EQ(m.MakroArgumente[2], "Y Z");
    // This call fills two slots; the fourth still holds the "4" of the first call.
    EXPECT_EQ(m.MakroArgumente[4], "4");
}

TEST_F(MacroTest, TheOptimiserRunsTheBlockAndTheTopLevelGoesOn)
{
    // The window starts out open, and zeigen() ignores an open window. The two counted openings
    // therefore show that the interpreter closes it before each block.
    opt.istOffen = true;
    lauf("OPTIMIERUNG\r\nRANGE(1,2,3,4)\r\nSTART\r\nKURSELADEN(K)\r\nEXIT OPTIMIERUNG\r\nMINDESTTRADES(3)\r\n"
         "OPTIMIERUNG\r\nSYSTEMLADEN(3 SYS)\r\nENDE\r\nEXIT\r\nMINDESTTRADES(9)\r\n");
    EXPECT_EQ(opt.oeffnungen, 2);
    // START has no argument and is noted with an empty one, so slot 1 does not keep the 1 of the
    // RANGE line before it.
    EXPECT_EQ(opt.gesehen, (std::vector<std::string>{"RANGE|1", "START|", "KURSELADEN|K", "SYSTEMLADEN|3 SYS"}));
    EXPECT_EQ(m.Kursliste.index, 2);  // every match was selected in turn, the last stays
    EXPECT_EQ(m.SystemNr, 3);
    // The value 3 comes from the line between the blocks, which shows that the top level resumed
    // there; the 9 after EXIT is not applied.
    EXPECT_EQ(m.einst.MindesttradesGlobal, 3);
    EXPECT_EQ(beendet, 1);             // EXIT at top level ends the program
    EXPECT_EQ(status.back(), "MAKRO"); // at once, without the end steps
    EXPECT_EQ(m.MakroZeiger[1], 0);
}

TEST_F(MacroTest, FileCommandsActOnlyInsideTheProgramFolder)
{
    writeFile("zentkurs/ALT.X5", "x");
    writeFile("TREVALON/SYS1/A.S01", "x");
    writeFile("ERG.ERG", "x");
    // The file lies beside the fixture's folder, and the process id in its name keeps test runs
    // going on at the same time apart.
    const std::string draussen = folder() + "../draussen_" + std::to_string(::getpid()) + ".X5";
    { std::ofstream(draussen) << "x"; }
    // The upper-cased path still finds the lower-case folder zentkurs, and the second command
    // deletes by wildcard.
    lauf("KILLFILE(ZENTKURS\\ALT.X5)\r\nKILLFILE(TREVALON\\SYS1\\*.S*)\r\nKILLFILE(../DRAUSSEN_" + std::to_string(::getpid()) +
         ".X5)\r\nZEIGLISTE(ERG.ERG)\r\nZEIGLISTE(/ETC/PASSWD)\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder() + "zentkurs/ALT.X5"));
    EXPECT_FALSE(std::filesystem::exists(folder() + "TREVALON/SYS1/A.S01"));
    EXPECT_TRUE(std::filesystem::exists(draussen));
    // The test removes this file itself, as it lies outside the fixture's folder.
    std::filesystem::remove(draussen);
    EXPECT_EQ(gezeigt, std::vector<std::string>{"ERG.ERG"});
    EXPECT_EQ(m.MakroLog[0], "OK gelöschtZENTKURS\\ALT.X5");
    int abgelehnt = 0;
    for (const auto& z : m.Protokollzeilen) abgelehnt += z.rfind("Datei außerhalb des Programmordners abgelehnt", 0) == 0;
    EXPECT_EQ(abgelehnt, 2);  // the file outside and /etc/passwd
}

TEST_F(MacroTest, StartRequestsOfMacroFilesFollowTheRules)
{
    writeFile("RUN1.MAK", "MINDESTTRADES(4)\r\n");
    writeFile("RUN2.TXT", "MINDESTTRADES(6)\r\n");
    // A name without an extension gets .MAK appended, while RUN2.TXT is taken as it stands.
    haupt.StarteMakrodatei("RUN1");
    EXPECT_EQ(m.einst.MindesttradesGlobal, 4);
    haupt.StarteMakrodatei("RUN2.TXT");
    EXPECT_EQ(m.einst.MindesttradesGlobal, 6);
    haupt.StarteMakrodatei("");
    haupt.StarteMakrodatei("FEHLT");
    // Each run reports MAKRO and READY, so the four entries come from the two real files; the
    // empty and the missing name started nothing.
    EXPECT_EQ(status.size(), 4u);

    // The DDE poll: only when READY; lower-case .mak gets .MAK appended; QUIT ends at once.
    m.Statuslabel = "MAKRO";
    // The request stays in Ddelabel while the status is MAKRO. The next poll with READY runs it
    // and empties the label, so it is not run twice.
    m.Ddelabel = "RUN1";
    m.einst.MindesttradesGlobal = 0;
    haupt.Timer2();
    EXPECT_EQ(m.einst.MindesttradesGlobal, 0);
    m.Statuslabel = "READY";
    haupt.Timer2();
    EXPECT_EQ(m.einst.MindesttradesGlobal, 4);
    EXPECT_EQ(m.Ddelabel, "");
    writeFile("run1.mak.MAK", "MINDESTTRADES(8)\r\n");
    m.Ddelabel = "run1.mak";
    haupt.Timer2();
    EXPECT_EQ(m.einst.MindesttradesGlobal, 8);
    m.Ddelabel = "QUIT";
    haupt.Timer2();
    EXPECT_EQ(beendet, 1);
}

}  // namespace
