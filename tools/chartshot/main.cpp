// vx_chartshot [seconds] [setups]: shows the main window with five chart windows of three
// securities (one-minute, 15-minute and one-hour bars), arranged by the program's own tiling, and
// quits after the given seconds (default 20). With "setups" it switches to screen setup 2 after
// 3 s, opens two charts there, and switches back to setup 1 after 6 s and to setup 2 after 9 s. The securities live in a temporary program folder made
// with the test fixture's builder, their rings filled with a wandering price.
#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/rendering/vollchart.h"
#include "charts/setups/klicksetup.h"
#include "charts/setups/setup_registration.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_registration.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/window_arrangement.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "data/testing/quote_folder_test.h"
#include "mainwindow/main_form.h"

#include <QApplication>
#include <QTimer>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {


}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int sekunden = argc > 1 ? std::atoi(argv[1]) : 20;
    vxtest::ToolOrdner ordner;
    tix::MainInit();
    const int16_t dax = ordner.WertpapierMitKursen("DAX", "Dax Index");
    const int16_t bund = ordner.WertpapierMitKursen("BUND", "Bund Future");
    const int16_t gold = ordner.WertpapierMitKursen("GOLD", "Gold");
    tix::DimensioniereWPChart();

    auto* haupt = new tix::MainForm;
    tix::SetHauptfenster(haupt);
    tix::SetzeDialogHauptfenster(haupt);
    haupt->setWindowTitle(QStringLiteral("VELTRAX/32"));
    haupt->resize(1500, 950);
    haupt->show();
    tix::RegistriereChartFenster();
    tix::RegistriereVollchart();
    tix::RegistriereChartPanels();
    tix::paletten_vorbereiten(1);
    tix::oeffne_chart(dax, 0, 0);
    tix::oeffne_chart(dax, 1, 0);
    tix::oeffne_chart(bund, 0, 0);
    tix::oeffne_chart(gold, 2, 0);
    tix::oeffne_chart(dax, 0, 10);
    for (int16_t n = 1; n <= 5; ++n) tix::ZeichneChart(n);
    QTimer::singleShot(500, [] { tix::charts_anordnen(0); });
    if (argc > 2 && std::string(argv[2]) == "setups") {
        tix::RegistriereBildschirmSetups();
        tix::SetupNamen[1] = "Handel";
        tix::SetupNamen[2] = "Renten";
        QTimer::singleShot(3000, [bund, gold] {
            tix::Klicksetup(1, 0);
            tix::oeffne_chart(bund, 1, 0);
            tix::oeffne_chart(gold, 0, 0);
            tix::ZeichneChart(1);
            tix::ZeichneChart(2);
            tix::charts_anordnen(0);
        });
        QTimer::singleShot(6000, [] { tix::Klicksetup(0, 0); });
        QTimer::singleShot(9000, [] { tix::Klicksetup(1, 0); });
    }
    QTimer::singleShot(sekunden * 1000, &app, &QApplication::quit);
    const int rc = app.exec();
    tix::ResetChartWindows();
    delete haupt;
    return rc;
}
