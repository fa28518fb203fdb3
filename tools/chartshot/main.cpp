// vx_chartshot [seconds] [setups]: shows the main window with five chart windows of three
// securities (one-minute, 15-minute and one-hour bars), arranged by the program's own tiling, and
// quits after the given seconds (default 20). With "setups" it switches to screen setup 2 after
// 3 s, opens two charts there, and switches back to setup 1 after 6 s and to setup 2 after 9 s. The securities live in a temporary program folder made
// with the test fixture's builder, their rings filled with a wandering price.
#include "addons/palettes/palette_table.h"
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
#include "intake/quote_row.h"
#include "data/testing/quote_folder_test.h"
#include "mainwindow/main_form.h"

#include <QApplication>
#include <QTimer>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Every ring filled with a wandering price, so the windows have bars and a last price.
int16_t neu(vxtest::ToolOrdner& ordner, const std::string& name, const std::string& bezeichnung)
{
    vxtest::Geometrie g;
    g.basisTag = 45350.0;
    const int16_t wp = ordner.Wertpapier(name, bezeichnung, g);
    float letzter = 0;
    for (int16_t k = 1; k <= 3; ++k) {
        const int32_t kap = tix::RingZustand(k, wp).Kapazitaet;
        core::RecordFile f(tix::KursDateiName(wp, k), tix::kKursSatzBytes);
        // The ring's last slots stay empty: the future right of the newest bar.
        for (int32_t s = 1; s <= kap - 40; ++s) {
            tix::KursSatz b;
            b.Last = 100 + 10 * wp + 5 * std::sin(s / (7.0f * k)) + 0.01f * s;
            b.High = b.Last + 0.6f;
            b.Low = b.Last - 0.6f;
            b.Open = b.Last - 0.2f;
            b.IntVol = static_cast<float>(100 + s % 50);
            std::array<uint8_t, tix::kKursSatzBytes> bytes{};
            tix::PackKursSatz(b, bytes);
            f.write(s, bytes);
            letzter = b.Last;
        }
    }
    if (static_cast<std::size_t>(wp) < tix::KurszeilenTabelle.size()) tix::KurszeilenTabelle[static_cast<std::size_t>(wp)].Last = letzter;
    return wp;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int sekunden = argc > 1 ? std::atoi(argv[1]) : 20;
    vxtest::ToolOrdner ordner;
    tix::MainInit();
    const int16_t dax = neu(ordner, "DAX", "Dax Index");
    const int16_t bund = neu(ordner, "BUND", "Bund Future");
    const int16_t gold = neu(ordner, "GOLD", "Gold");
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
