// trev32 started with a macro in a folder of its own: a bar file, a one-parameter system, an
// OPTIMIERUNG block that optimises, sorts and writes the best line as a trading-system file. And
// the same folder driven through the program's own windows in this process: a quote file and a
// system chosen in the selection bar, the optimiser's Start, a result line opened.
#include "core/testing/build_path.h"
#include "apps/tester/charts/result_windows.h"
#include "apps/tester/frame/indicator_binding.h"
#include "apps/tester/frame/main_form.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/optimiser/optimiser_window.h"
#include "apps/tester/optimiser/result_lines.h"
#include "apps/tester/program_window.h"
#include "apps/tester/quotes/tests/quote_fixture.h"
#include "apps/tester/systems/system_store.h"
#include "core/runtime/text_file.h"

#include <QComboBox>
#include <QListWidget>
#include <QMdiArea>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

class OptimiererProgramm : public vxtest::ProgramFolderTest {
protected:
    // Six bars 10 10 12 12 9 9; system 1 goes long where O1*10 equals the close and leaves
    // above 11: with O1 = 1 one trade from 10 to 12, with O1 = 2 none.
    void Ordner()
    {
        std::vector<trevtest::Bar> bars;
        const float c[] = {10, 10, 12, 12, 9, 9};
        const float v[] = {0, 1, 0, 2, 0, 0};
        for (int i = 0; i < 6; ++i) {
            trevtest::Bar b{"0403241" + std::to_string(i) + "0000", c[i], c[i] + 0.5f, c[i] - 0.5f, v[i], 0};
            bars.push_back(b);
        }
        writeFile("KURS.X01", trevtest::BarDatei(bars, "KURS         040324100000040324150000  60"));
        writeFile("FixComm.dat", "KURS/1/1: 0\r\n");
        trev::TesterModel m;
        trev::SystemSatz s;
        s.Name = "Eins";
        s.Kuerzel = "EINS";
        s.Bedingungen[1] = "O1*10=C";  // the engine reads left to right
        s.Bedingungen[2] = "C>11";
        s.MinTage = "1";
        s.Logdatei = "EINS.ERG";
        s.OptiVon[1] = 1;
        s.OptiBis[1] = 2;
        s.OptiSchritt[1] = 1;
        trev::SchreibSystem(m, 0, 1, s);
    }
};

TEST_F(OptimiererProgramm, AMacroOptimisesAndWritesTheLogAndTheTradingSystem)
{
    Ordner();
    writeFile("TEST.MAK", "KURSELADEN(KURS.X01,1,0)\r\nSYSTEMLADEN(1)\r\nOPTIMIERUNG\r\nSTART\r\nSORTIEREN(PROFIT)\r\n"
                          "HSYSTEM(AUTO,TEST)\r\nEXIT OPTIMIERUNG\r\nEXIT\r\n");

    // For a look at the windows: the folder copied where the variable says, nothing started.
    if (const char* vorlage = std::getenv("TREV_OPTIMIERER_VORLAGE")) {
        std::filesystem::copy(folder(), vorlage, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP();
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VELTRAX_BUS_DIR", QString::fromStdString(folder() + "bus"));
    if (!env.contains("DISPLAY") || env.value("QT_QPA_PLATFORM").isEmpty()) env.insert("QT_QPA_PLATFORM", "offscreen");
    // The program finds its indicator library itself, as it does when a user starts it.
    env.remove("VELTRAX_LIB_DIR");
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(QString::fromStdString(folder()));
    p.start(QString::fromStdString(vx::ImBuild(TREV32_PROGRAMM)), {"TEST.MAK"});
    ASSERT_TRUE(p.waitForStarted(5000));
    ASSERT_TRUE(p.waitForFinished(60000)) << p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

    const auto log = core::ReadLines(folder() + "EINS.ERG");
    ASSERT_EQ(log.size(), 4u) << p.readAllStandardError().toStdString();
    EXPECT_EQ(log[0].rfind("S:1 Eins D:KURS.X01", 0), 0u) << log[0];
    // O1 = 1 trades once for 2 points, O1 = 2 never: the formulas ran inside the program.
    EXPECT_EQ(log[2].rfind(" 1  P2.00    T1 ", 0), 0u) << log[2];
    EXPECT_EQ(log[3].rfind(" 2  P.00     T0 ", 0), 0u) << log[3];
    const auto hs = core::ReadLines(folder() + "EINSKURS.H1");
    ASSERT_EQ(hs.size(), 77u);
    // The first line after the sort by profit, its value written into the condition.
    EXPECT_EQ(hs[2], "\"TEST\"");
    EXPECT_EQ(hs[1], "\"" + log[2] + "\"");
    EXPECT_EQ(hs[15], "1*10=C");
}

TEST_F(OptimiererProgramm, AUserChoosesQuotesAndSystemStartsTheOptimiserAndOpensATrade)
{
    Ordner();
    trev::Qvx4.SetzeSuchordner(vx::ImBuild(QVX_TEST_LIB_DIR));
    std::vector<std::string> meldungen;
    {
        trev::Testerprogramm p;
        ASSERT_TRUE(p.Starten(""));
        // The start leaves the notices to the screen; here they are collected.
        trev::SetMeldungHook([&](const std::string& t) { meldungen.push_back(t); });
        trev::TesterModel& m = p.modell();
        trev::Mainform& form = *p.hauptfenster();

        // The selection bar: the system, then the quote file, as the user picks them.
        const auto& systeme = m.Systemliste.eintraege;
        const auto sys = std::find_if(systeme.begin(), systeme.end(), [](const std::string& e) { return e.find("Eins") != std::string::npos; });
        ASSERT_NE(sys, systeme.end());
        emit form.Combo2->activated(static_cast<int>(sys - systeme.begin()));
        EXPECT_EQ(m.SystemNr, 1);
        const auto& kurse = m.Kursliste.eintraege;
        const auto datei = std::find(kurse.begin(), kurse.end(), "KURS.X01");
        ASSERT_NE(datei, kurse.end()) << kurse.size();
        emit form.Combo1->activated(static_cast<int>(datei - kurse.begin()));
        ASSERT_EQ(m.kurse.KurseGeladen, 1);
        EXPECT_EQ(m.BisBar - m.VonBar + 1, 6);

        // Choosing the quotes opened the optimiser window; its Start runs both combinations.
        trev::Optimierungsfenster& o = *p.optimierer();
        ASSERT_TRUE(o.offen());
        QPushButton* start = nullptr;
        for (QPushButton* b : form.mdi()->findChildren<QPushButton*>())
            if (b->text() == "&Start" && b->window() == form.window()) start = b;
        ASSERT_NE(start, nullptr);
        start->click();
        ASSERT_EQ(o.logik.Liste.size(), 4u);  // two heading lines, two results
        const auto eins = std::find_if(o.logik.Liste.begin(), o.logik.Liste.end(),
                                       [](const std::string& z) { return z.rfind(" 1  ", 0) == 0; });
        ASSERT_NE(eins, o.logik.Liste.end());
        EXPECT_NE(eins->find("P2.00    T1 "), std::string::npos) << *eins;

        // A double click on that line shows its backtest: trades in the list window and the chart.
        o.logik.Auswahl = static_cast<int>(eins - o.logik.Liste.begin());
        o.logik.Doppelklick();
        EXPECT_EQ(m.TradeAnzahl, 2);  // entry and exit
        ASSERT_NE(p.ergebnisse()->liste(), nullptr);
        const auto zeilen = p.ergebnisse()->liste()->zeilen();
        const bool gekauft = std::any_of(zeilen.begin(), zeilen.end(), [](const std::string& z) { return z.find("LONG") != std::string::npos; });
        EXPECT_TRUE(gekauft) << zeilen.size();
        EXPECT_TRUE(p.ergebnisse()->offen());
        // The system has no SHORT conditions: the run says so, once per condition.
        EXPECT_NE(std::find(meldungen.begin(), meldungen.end(), "Keine Gleichung für Go Short!"), meldungen.end());
    }
    trev::SetMeldungHook({});
    trev::Qvx4.SetzeSuchordner({});
}

}  // namespace
