#include "alarms/object_hooks.h"
#include "core/system_dat.h"
#include "tixmain/start/program_start.h"
#include "orders/form/trader_form.h"
#include "mainwindow/ticker_tape.h"
#include "mainwindow/lists/list_window.h"
#include "charts/setups/klicksetup.h"
#include "charts/setups/setup_hooks.h"
#include "core/input_boxes.h"
#include "core/startup_tables.h"
#include "mainwindow/setups.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/exit_request.h"
#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "core/testing/write_faults.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "tixmain/start/tests/start_folder_test.h"
#include "mainwindow/main_form.h"

namespace {

struct StartFall {
    const char* was;
    // Damages the folder before the start; the folder's path is given.
    std::function<bool(const std::string&)> schaden;
    std::function<void(const std::string&)> aufraeumen;
    bool vollesLaufwerk;
    const char* logZeile;  // the "F:" line of the fault (the start of the line)
    const char* hinweis;   // the start of the notice the fault shows, or ""
};

void PrintTo(const StartFall& f, std::ostream* os) { *os << f.was; }

const StartFall kStartFaelle[] = {
    {"BrokenLastPrices",
     [](const std::string& o) { return core::fs::ReplaceFile(o + "merkkurs.da3", "45356.4\r\n1\r\n"), true; },
     [](const std::string&) {}, false, "F:lieskursstand Einlesen hinter Dateiende", ""},
    {"ReadOnlySecurityFolder", [](const std::string& o) { return vxtest::Schreibschutz(o + "ZWEI/stamm33.dat", true); },
     [](const std::string& o) { vxtest::Schreibschutz(o + "ZWEI/stamm33.dat", false); }, false, "F:LO Zugriff verweigert", ""},
    // Said once, at the start; every later save that fails only logs.
    {"FullDisk", [](const std::string&) { return true; }, [](const std::string&) {}, true, "F:schreib_tickerlisten",
     "Der Datenträger des Programmordners "},
    {"ReadOnlyProgramFolder", [](const std::string& o) { return vxtest::Schreibschutz(o, true); },
     [](const std::string& o) { vxtest::Schreibschutz(o, false); }, false, "F:Main Programmordner",
     "Im Programmordner "},
};

class ProgramStartTest : public vxtest::StartFolderTest, public ::testing::WithParamInterface<StartFall> {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetSortierung();
        tix::ResetLimits();
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            QTimer::singleShot(0, qApp, [] {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
            });
        });
        startOrdner({"EINS", "ZWEI", "DREI"});
    }
    void TearDown() override
    {
        hauptfensterWeg();
        tix::SetHinweisHook({});
        tix::ResetSortierung();
        tix::ResetLimits();
        QuoteFolderTest::TearDown();
    }
    bool geloggt(const std::string& anfang) const
    {
        for (const std::string& z : logLines())
            if (z.size() > 9 && z.compare(9, anfang.size(), anfang) == 0) return true;
        return false;
    }
    std::vector<std::string> hinweise;
};

// A fault of one security or one start file costs that security or file, with its log line:
// the others load, the retrieval is armed and the screen setup file keeps its name.
TEST_P(ProgramStartTest, AFaultOfOneFileDoesNotRefuseTheStart)
{
    const StartFall& f = GetParam();
    if (!f.schaden(folder())) GTEST_SKIP() << "cannot make a file unwritable here";
    bool gestartet = false;
    {
        std::optional<vxtest::VolleDisk> voll;
        if (f.vollesLaufwerk) voll.emplace();
        gestartet = tix::Main();
    }
    f.aufraeumen(folder());

    EXPECT_TRUE(gestartet);
    EXPECT_EQ(tix::StartBereit, 2);
    ASSERT_NE(tix::Hauptfenster(), nullptr);
    EXPECT_TRUE(tix::Hauptfenster()->Timer2->isActive()) << "the retrieval is not armed";
    ASSERT_EQ(tix::WPAnzahl[0], 3);
    EXPECT_EQ(tix::WPTicker[1], "DREIT");
    EXPECT_EQ(tix::WPTicker[2], "EINST");
    if (std::string(f.was) != "ReadOnlySecurityFolder") {
        EXPECT_EQ(tix::WPTicker[3], "ZWEIT");
    }
    EXPECT_TRUE(core::fs::IsFile(folder() + "qvbootX1.dat"));
    EXPECT_FALSE(core::fs::IsFile(folder() + "qvboot.err"));
    EXPECT_TRUE(geloggt(f.logZeile)) << f.logZeile;
    std::size_t erwartet = 0;
    for (const std::string& h : hinweise) {
        EXPECT_EQ(h.find("beim Start aufgetreten"), std::string::npos) << h;
        if (*f.hinweis && h.rfind(f.hinweis, 0) == 0) ++erwartet;
    }
    EXPECT_EQ(erwartet, *f.hinweis ? 1u : 0u);
}

TEST_F(ProgramStartTest, AnErrorOfTheScreenSetupRenamesItsFileAndEndsTheStart)
{
    tix::BootDateiFehler = 62;
    EXPECT_FALSE(tix::Main());
    EXPECT_FALSE(core::fs::IsFile(folder() + "qvbootX1.dat"));
    EXPECT_TRUE(core::fs::IsFile(folder() + "qvboot.err"));
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back().rfind("Es ist ein Fehler 62 beim Start aufgetreten.", 0), 0u) << hinweise.back();
}

// An exit asked for while the start shows a notice ends the start at its next step: before the
// settings are read without saving anything, afterwards through the orderly exit.
TEST_F(ProgramStartTest, AnExitWhileTheStartShowsANoticeEndsItAtTheNextStep)
{
    struct Fall {
        const char* was;
        const char* marke;
        bool schreibgeschuetzt;
        bool weiter;
    };
    for (const Fall f : {Fall{"before the settings", "qvsatquo.exe", false, false},
                         Fall{"after the settings", "", true, true}}) {
        SCOPED_TRACE(f.was);
        if (*f.marke) writeFile(f.marke, "");
        if (f.schreibgeschuetzt && !vxtest::Schreibschutz(folder(), true)) GTEST_SKIP() << "cannot make a folder unwritable here";
        tix::SetHinweisHook([this](const std::string& t) {
            hinweise.push_back(t);
            tix::BeendenWaehrendStart();
        });
        const std::string settings = readFile("system.dat");
        const bool weiter = tix::Main();
        if (f.schreibgeschuetzt) vxtest::Schreibschutz(folder(), false);
        EXPECT_EQ(weiter, f.weiter);
        // The saves into the unwritable folder name their files besides, the first of them
        // perhaps before the start's own notice: the start ends at the first.
        ASSERT_FALSE(hinweise.empty());
        EXPECT_LE(std::count_if(hinweise.begin(), hinweise.end(),
                                [](const std::string& h) { return h.find(" kann nicht geschrieben werden") == std::string::npos; }),
                  1);
        EXPECT_EQ(tix::StartLaeuft, 0);
        EXPECT_EQ(tix::ProgrammEnde, f.weiter ? -1 : 0);
        EXPECT_NE(tix::StartBereit, 2);
        if (!f.weiter) {
            EXPECT_EQ(readFile("system.dat"), settings);
        }
        if (tix::MainForm* form = tix::Hauptfenster()) {
            EXPECT_FALSE(form->Timer2->isActive());
            QObject::disconnect(form, &QObject::destroyed, qApp, nullptr);
            delete form;
            tix::SetHauptfenster(nullptr);
        }
        core::fs::Remove(folder() + "qvsatquo.exe");
        hinweise.clear();
        tix::ResetBeendenWaehrendStart();
        tix::ProgrammEnde = 0;
        tix::Datenquelle = 0;
    }
}

TEST_F(ProgramStartTest, TheStartRemovesTheTemporaryFilesOfAKilledRun)
{
    const pid_t kind = ::fork();
    if (kind == 0) ::_exit(0);
    int status = 0;
    ::waitpid(kind, &status, 0);
    const std::string rest = ".system.dat.~" + std::to_string(kind) + "_4";
    writeFile(rest, "halb");
    writeFile("EINS/.stop.dat.~" + std::to_string(kind) + "_1", "halb");
    ASSERT_TRUE(tix::Main());
    EXPECT_FALSE(core::fs::Exists(folder() + rest));
    EXPECT_FALSE(core::fs::Exists(folder() + "EINS/.stop.dat.~" + std::to_string(kind) + "_1"));
    EXPECT_TRUE(core::fs::IsFile(folder() + "system.dat"));
}

TEST_F(ProgramStartTest, TheLineMenusShowTheDisplaySwitchesAndTheObjectsAreSavedWithTheSettings)
{
    tix::LinienTexteAus = 0;
    tix::LinienDreiIntervalle = -1;
    ASSERT_TRUE(tix::Main());
    EXPECT_TRUE(tix::Hauptfenster()->m2_21->isChecked());
    EXPECT_FALSE(tix::Hauptfenster()->m2_22->isChecked());
    EXPECT_TRUE(tix::SystemDatFolgedateien[tix::folgedatei::Grafik]);
    EXPECT_TRUE(tix::SystemDatFolgedateien[tix::folgedatei::Messages]);
    tix::LinienDreiIntervalle = 0;
}

// A screen-setup switch reaches the quote list, the ticker tape and the order form through the
// hooks the start sets; without a loaded order form its calls do nothing.
TEST_F(ProgramStartTest, TheSetupSwitchReachesTheListWindowTheTickerTapeAndTheOrderForm)
{
    ASSERT_TRUE(tix::Main());
    tix::ZeigeListe(0);
    ASSERT_NE(tix::ListenFenster(0), nullptr);
    ASSERT_TRUE(tix::ListenFenster(0)->isVisible());
    ASSERT_TRUE(tix::bildschirm_hooks::KursfensterSchliessen);
    tix::bildschirm_hooks::KursfensterSchliessen();
    EXPECT_FALSE(tix::ListenFenster(0)->isVisible());

    tix::LaufbandAn = 1;
    tix::bildschirm_hooks::SetzeLaufband();
    EXPECT_TRUE(tix::Hauptfenster()->TimerLaufband->isActive());
    tix::LaufbandAn = 0;
    tix::bildschirm_hooks::SetzeLaufband();
    EXPECT_FALSE(tix::Hauptfenster()->TimerLaufband->isActive());

    ASSERT_FALSE(tix::OrderFormDa());
    tix::bildschirm_hooks::TraderSetupWechsel();
    tix::bildschirm_hooks::TraderRequestModulStats();
    EXPECT_FALSE(tix::OrderFormDa()) << "the switch does not load the order form";
}

// "Speichern unter Setup.." and the switches between setups bring back the quote list that was
// open when a setup was saved, and leave it closed in a setup that closed it. (The setup's
// reader closed the list the switch had closed already, which marked it closed: it stayed away
// in every setup.)
TEST_F(ProgramStartTest, ASetupSavedUnderAnotherNumberAndSwitchedToBringsBackTheQuoteList)
{
    ASSERT_TRUE(tix::Main());
    tix::ZeigeListe(0);
    ASSERT_TRUE(tix::ListenFenster(0)->isVisible());
    tix::SetEingabeHook([](const std::string&, const std::string&, const std::string&) { return std::string("2"); });
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) { return tix::kAntwortJa; });
    const auto offen = [] { return tix::ListenFenster(0)->isVisible() && tix::KursfensterZu == 0; };
    tix::m2_81_Click(2);
    EXPECT_EQ(tix::AktSetup, 1);
    EXPECT_TRUE(offen()) << "setup 2 as saved";
    tix::Klicksetup(0, 0);
    EXPECT_TRUE(offen()) << "back in setup 1";
    tix::Klicksetup(1, 0);
    EXPECT_TRUE(offen()) << "back in setup 2";
    tix::ListenFenster(0)->close();
    tix::Klicksetup(0, 0);
    EXPECT_TRUE(offen()) << "setup 1, where the list was open";
    tix::Klicksetup(1, 0);
    EXPECT_FALSE(tix::ListenFenster(0)->isVisible()) << "setup 2, where it was closed";
    EXPECT_EQ(tix::KursfensterZu, 1);
    tix::SetEingabeHook({});
    tix::SetFrageHook({});
}

// "Speichern unter Setup.." whose current setup or copy cannot be written (a folder in the file's
// place stops root too): the notice names the file and the program stays in the setup it was in,
// with its windows, instead of switching to the old file of the target number.
TEST_F(ProgramStartTest, ASetupSavedUnderANumberWhoseFileCannotBeWrittenLeavesTheProgramWhereItWas)
{
    ASSERT_TRUE(tix::Main());
    writeFile("qvbootX3.dat", readFile("qvbootX1.dat"));
    tix::SetEingabeHook([](const std::string&, const std::string&, const std::string&) { return std::string("3"); });
    tix::SetFrageHook([](const std::string&, int32_t, int16_t) { return tix::kAntwortJa; });
    for (const char* datei : {"qvbootX3.dat", "qvbootX1.dat"}) {
        SCOPED_TRACE(datei);
        hinweise.clear();
        tix::ResetDateiMeldungen();
        const std::string pfad = folder() + datei;
        const std::string vorher = readFile(datei);
        ASSERT_TRUE(core::fs::Remove(pfad));
        ASSERT_TRUE(core::fs::MakeDir(pfad));
        tix::m2_81_Click(2);
        ASSERT_TRUE(core::fs::RemoveDir(pfad));
        writeFile(datei, vorher);
        EXPECT_EQ(tix::AktSetup, 0) << "switched to the setup that was not written";
        EXPECT_EQ(std::count_if(hinweise.begin(), hinweise.end(),
                                [&](const std::string& h) { return h.find(std::string(datei) + " kann nicht geschrieben werden") != std::string::npos; }),
                  1);
    }
    // Written, the copy is made and shown.
    tix::m2_81_Click(2);
    EXPECT_EQ(tix::AktSetup, 2);
    tix::SetEingabeHook({});
    tix::SetFrageHook({});
}

INSTANTIATE_TEST_SUITE_P(Faults, ProgramStartTest, ::testing::ValuesIn(kStartFaelle),
                         [](const ::testing::TestParamInfo<StartFall>& i) { return std::string(i.param.was); });

}  // namespace
