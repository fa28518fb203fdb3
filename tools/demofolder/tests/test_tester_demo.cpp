// The backtest of the demo, as a newcomer runs it: "Daten -> TREVALON" exports DEMO1's one-minute
// bars as DEMO1.X1 into the program folder; the tester, in the same folder, lists that file, has
// the demo's trading system as system 1, loads the file without asking for a commission, and the
// system's backtest trades on it.
#include "apps/tester/backtest/backtest_engine.h"
#include "apps/tester/frame/indicator_binding.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/run_settings.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/quotes/quote_lists.h"
#include "apps/tester/quotes/quote_loading.h"
#include "apps/tester/systems/system_store.h"
#include "core/runtime/file_system.h"
#include "core/testing/build_path.h"
#include "data/testing/quote_folder_test.h"
#include "data/securities/wp_satz.h"
#include "systems/research/export_control.h"
#include "tools/demofolder/tests/fixed_demo_time.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(DemoFolderTester, TheExportOfDemoOneIsListedAndTheDemoSystemBacktestsWithTrades)
{
    const FesteDemoZeit zeit;
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const std::string ordner = tmp.filePath("demo").toStdString();
    QProcess p;
    p.start(QString::fromStdString(vx::ImBuild(VX_DEMOFOLDER_PROGRAM)), {QStringLiteral("--verlauf"), QString::fromStdString(ordner)});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    vxtest::LadeWertpapiere(ordner, {"DEMO1", "DEMO2", "DEMO3"});

    // "Daten -> TREVALON": DEMO1, "Int 1", "&Datenexport".
    research::ExportSteuerung exportfenster({});
    exportfenster.WaehleWertpapier(1);
    exportfenster.Text1 = "DEMO1";
    exportfenster.Check1[1] = true;
    exportfenster.Datenexport();
    ASSERT_TRUE(core::fs::IsFile(ordner + "/DEMO1.X1")) << exportfenster.Label2;

    // The tester's lists in the same folder.
    trev::TesterModel m;
    trev::Nachbarn n;
    trev::Qvx4.SetzeSuchordner(vx::ImBuild(VX_TEST_LIB_DIR));
    const std::vector<std::string> kurse = trev::FuelleKursliste("*.* Alle Kursdateien");
    EXPECT_NE(std::find(kurse.begin(), kurse.end(), "DEMO1.X1"), kurse.end());
    trev::LiesSystemnamen(m);
    EXPECT_EQ(trev::FuelleSystemliste(m, true)[0], "1 Demo GD-Kreuzung 10/30");

    trev::LiesFixComm(m);
    trev::LadeKursdatei(m, "DEMO1.X1");
    ASSERT_GT(m.kurse.AnzahlBars, 4 * 1440);
    trev::WendeFixCommAn(m);
    EXPECT_EQ(m.FixCommPraefix, "DEMO");
    m.VonBar = 1;
    m.BisBar = m.kurse.AnzahlBars;
    trev::SystemSatz s;
    ASSERT_EQ(trev::LiesSystem(m, "", 1, s, false), -1);
    m.AktSystem = s;
    m.SystemNr = 1;
    trev::ErgebnisSatz e;
    trev::RechneSystem(m, n, 0, nullptr, nullptr, e, 1, 0);
    EXPECT_GT(m.TradeAnzahl, 20);
}

}  // namespace
