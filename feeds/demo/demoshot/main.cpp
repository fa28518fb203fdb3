// vx_demoshot [seconds]: the main window with a one-minute chart of one security and the demo
// quote server feeding it a random walk while its speed-up moves the program clock a minute
// every few hundred milliseconds; quits after the given seconds (default 30). The security
// lives in a temporary program folder made with the test fixture's builder.
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_registration.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/window_arrangement.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/startup_tables.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/demo/demo_clock.h"
#include "feeds/demo/demo_server.h"
#include "feeds/demo/demoserver_form.h"
#include "mainwindow/main_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int sekunden = argc > 1 ? std::atoi(argv[1]) : 30;
    vxtest::ToolOrdner ordner;
    tix::MainInit();
    vxtest::Geometrie g;
    g.tickKapazitaet = 20000;
    const int16_t wp = ordner.Wertpapier("DEMO", "Demo Aktie", g);
    tix::DimensioniereWPChart();
    core::clock::UseSystem();
    tix::SetzeTageszeit(tix::Tageszeit{9, 0, 0});

    auto* haupt = new tix::MainForm;
    tix::SetHauptfenster(haupt);
    tix::SetzeDialogHauptfenster(haupt);
    haupt->setWindowTitle(QStringLiteral("VELTRAX/32"));
    haupt->resize(1560, 960);
    haupt->show();
    tix::RegistriereChartFenster();
    tix::oeffne_chart(wp, 0, 0);
    tix::ZeichneChart(1);

    tix::Demoserver& demo = tix::ZeigeDemoserver();
    demo.move(900, 60);
    demo.Check5->setChecked(false);
    demo.Text2->setText(QStringLiteral("50"));
    demo.Text4->setText(QStringLiteral("3"));
    demo.Text3->setText(QStringLiteral("150"));
    QTimer::singleShot(200, [] { tix::charts_anordnen(0); });
    QTimer::singleShot(300, [&demo] {
        demo.Command1->click();
        demo.Command4->click();
    });
    QTimer::singleShot(sekunden * 1000, &app, &QApplication::quit);
    const int rc = app.exec();
    demo.close();
    tix::ResetChartWindows();
    delete haupt;
    return rc;
}
