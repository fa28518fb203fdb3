// vx_gridshot [seconds]: a Dadezerudi window over 600 invented ticks, optimised once so that its
// graph shows a run with its marks; quits after the seconds (default 10). For screenshots.
#include "core/testing/build_path.h"
#include "charts/system_bereich.h"
#include <QApplication>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <random>

#include "core/indicator_library.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "systems/grid/graph/grid_graph.h"
#include "systems/grid/window/dadezerudi_window.h"

// The window hook, the prices and the tick range are all in place before the window opens. The
// window is filled in later from a timer, because timers fire only once app.exec() runs.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Text that is no number gives 0, which quits before the 800 ms timer below has started the
    // run.
    const int sekunden = argc > 1 ? std::atoi(argv[1]) : 10;
    vxtest::ToolOrdner ordner;
    vxtest::Geometrie g;
    g.tickKapazitaet = 2000;
    const int16_t wp = ordner.Wertpapier("FDAX", "FDAX Juni", g);
    // The fixed seed repeats the same random steps at each start of the same build.
    std::mt19937 zufall(7);
    std::normal_distribution<float> schritt(0.0f, 1.0f);
    float kurs = 17500;
    for (int i = 1; i <= 600; ++i) {
        tix::TickSatz t;
        // The random part moves in half points: a draw of 0.73 becomes round(1.46) * 0.5 = 0.5.
        // The sine adds slow waves on top, so that the averages cross.
        kurs += std::round(schritt(zufall) * 2) * 0.5f + 0.3f * std::sin(i / 40.0f);
        t.Kurs = kurs;
        t.Volumen = 1;
        // One tick every 20 seconds from 09:00; the 600th falls at 12:20.
        t.Datum = 45356.0 + 9.0 / 24 + i * 20 / 86400.0;
        tix::schreib_trade2(wp, t);
    }
    // The averages come from the indicator library beside the build's programs.
    tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_LIB_DIR));
    grid::RegistriereRasterGraph();
    tix::ChartBereichSatz b;
    b.WPNr = wp;
    b.TicksProBar = 1;
    b.TickVon = 20;
    b.TickBis = 600;
    grid::ZeigeDadezerudi(1, b);
    QTimer::singleShot(800, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = dynamic_cast<grid::DadezerudiFenster*>(w);
            if (f == nullptr) continue;
            f->setGeometry(20, 30, 1500, 900);
            f->setzeZeile(0, "5", "8", "1");
            f->setzeZeile(1, "30", "40", "10");
            f->setzeZeile(3, "2", "4", "1");
            f->setzeZeile(4, "4", "6", "2");
            f->setzeZeile(5, "3", "3", "1");
            f->berechnung();
        }
    });
    QTimer::singleShot(sekunden * 1000, &app, [] { QApplication::quit(); });
    return app.exec();
}
