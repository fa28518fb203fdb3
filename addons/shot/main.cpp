// vx_addonshot <window> [seconds]: the main window with two chart windows of a temporary program
// folder and one add-on window open, for a screenshot under Xvfb. Windows: info2 (info window 2
// in the charts), editor (the style editor), capture (the window "Capture" with a picture of the
// main window), export ("Grafik Export"), volume (a volume-analysis window), scroll (the scroll-
// step dialog), suche (the security pick), farbe (the colour and font picker), dischild (chart
// window 1 taken out of its frame onto the desktop, then given back).
#include "addons/dialogs/scroll_search_dialogs.h"
#include "addons/infowindow2/info2_buttons.h"
#include "addons/infowindow2/info2_editor.h"
#include "addons/infowindow2/info2_styles.h"
#include "charts/palettes/palette_table.h"
#include "addons/pictures/export_capture.h"
#include "addons/pictures/export_window.h"
#include "addons/tools_registration.h"
#include "addons/volume/volume_analysis.h"
#include "addons/volume/volume_windows.h"
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/rendering/vollchart.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_registration.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "core/menu_targets.h"
#include "core/pictures/capture_window.h"
#include "charts/windows/window_arrangement.h"
#include "core/runtime/record_file.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "formulas/windows/volume_parameters.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/main_form.h"

#include <QApplication>
#include <QTimer>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {


// A histogram of a bell of prices around 110 for window 1.
void volumen(int16_t wp)
{
    tix::VaParamSatz& p = tix::VaParameter[1];
    p.WP = wp;
    p.Step = 0.25f;
    p.Diagramm = 2;
    p.BereichText = "Ab 05.03.24 09:00 Bis 05.03.24 17:30";
    p.KlasseVon = 420;
    p.KlasseBis = 460;
    p.LetzterKurs = 110.25f;
    tix::VaHistogramm& h = tix::VaFensterStufen[1];
    h.Dimensioniere(p.KlasseVon, p.KlasseBis);
    for (int32_t b = h.von; b <= h.bis; ++b) {
        const float d = (b - 440) / 7.0f;
        h[b].Volumen = std::round(500 * std::exp(-d * d));
        h[b].Handlungen = std::round(h[b].Volumen / (3 + (b % 4)));
        p.MaxVolumen = std::max<int32_t>(p.MaxVolumen, static_cast<int32_t>(h[b].Volumen));
        p.MaxTicks = std::max<int32_t>(p.MaxTicks, static_cast<int32_t>(h[b].Handlungen));
    }
    p.Links = 3000;
    p.Oben = 2000;
    p.Breite = 12000;
    p.Hoehe = 7000;
    tix::VaAktFenster = 1;
    tix::va_anzeigen(1, 1);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string fenster = argc > 1 ? argv[1] : "info2";
    const int sekunden = argc > 2 ? std::atoi(argv[2]) : 8;
    vxtest::ToolOrdner ordner;
    tix::MainInit();
    const int16_t dax = ordner.WertpapierMitKursen("DAX", "Dax Index");
    const int16_t bund = ordner.WertpapierMitKursen("BUND", "Bund Future");
    tix::DimensioniereWPChart();
    tix::Loadstyles(tix::kI2Stildatei);
    tix::InfofensterArt = 2;
    tix::ChartFenster[0].Info2StilNr = 0;

    auto* haupt = new tix::MainForm;
    tix::SetHauptfenster(haupt);
    tix::SetzeDialogHauptfenster(haupt);
    haupt->setWindowTitle(QStringLiteral("VELTRAX/32"));
    haupt->resize(1500, 950);
    haupt->show();
    tix::RegistriereChartFenster();
    tix::RegistriereVollchart();
    tix::RegistriereChartPanels();
    tix::RegistriereZusatzmodule();
    tix::paletten_vorbereiten(1);
    tix::oeffne_chart(dax, 0, 0);
    tix::oeffne_chart(bund, 1, 0);
    tix::ChartFenster[2].Info2StilNr = 9;
    tix::ChartFenster[2].Info2X = 300;
    tix::ChartFenster[2].Info2Y = 40;
    for (int16_t n = 1; n <= 2; ++n) {
        tix::info2_init(n);
        tix::ZeichneChart(n);
    }
    QTimer::singleShot(500, [] { tix::charts_anordnen(0); });
    QTimer::singleShot(1500, [&, dax] {
        if (fenster == "editor") tix::ZeigeInfo2Edit(9, 2);
        else if (fenster == "capture") {
            tix::ZeigeCapture();
            if (auto* f = haupt->findChild<tix::capture*>()) f->SetzeBild(tix::aktivfenster_fangen(haupt));
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<tix::capture*>(w)) c->SetzeBild(tix::aktivfenster_fangen(haupt));
        } else if (fenster == "export") tix::ZeigeCaptureTimer();
        else if (fenster == "volume") volumen(dax);
        else if (fenster == "dischild") {
            // Chart window 1 out of its frame onto the desktop, and back after half the time.
            tix::menue_ziele::Rufe("chart_andocken_umschalten");
            if (tix::ChartForm[1]) tix::ChartForm[1]->move(700, 500);
            QTimer::singleShot(sekunden * 400, [] { tix::menue_ziele::Rufe("chart_andocken_umschalten"); });
        } else if (fenster == "scroll") QTimer::singleShot(0, [] { tix::ZeigeEditScrollSteps(); });
        else if (fenster == "suche") QTimer::singleShot(0, [] { tix::ZeigeWPSuche(); });
        else if (fenster == "farbe") QTimer::singleShot(0, [] { tix::ZeigeGibFontColor(); });
    });
    QTimer::singleShot(sekunden * 1000, &app, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        QApplication::quit();
    });
    const int rc = app.exec();
    tix::ResetChartWindows();
    delete haupt;
    return rc;
}
