// The price pane's short pass before the ruler and the slots: the value-scale marker and the
// printed dash style start anew, a "Linechart+Fläche" area of slot 1 is painted beneath all
// else (its line follows later in the cover colour), the form takes slot 1's scale, and the
// drawing objects and the grid of the update band are drawn in it.
#include "charts/palettes/palette_table.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/vollchart_run.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/hit_test.h"

namespace tix {

void erster_durchgang(VollchartLauf& l)
{
    ChartSatz& c = l.c;
    SkalaArbeitSatz& m = c.SkalaArbeit;
    m.W1 = 0;
    if (l.nurUpdate == 0) {
        m.W2 = m.W3 = 0;
    } else {
        m.W2 = m.W4;
        m.W3 = m.W5;
    }
    Druckstrichart = 0;
    l.objekteGezeichnet = 0;
    l.slot1Sichern();
    const ChartFelder& f = l.felder;
    const auto slot1 = [&](int16_t update) {
        l.schritt([&] {
            if (paint_hooks::panel_zeichnen)
                paint_hooks::panel_zeichnen(l.n, 1, l.indikatoren, l.form, f.preis, f.zusatz, f.signal, 1, update, l.ausduennung, 1);
        });
    };
    if (l.slot(1).Darstellung == 15) {
        slot1(l.nurUpdate);
        l.schritt([&] {
            l.slot(1).Darstellung = 1;
            Paletten[static_cast<std::size_t>(l.n)][1] = l.farbe(60);
        });
    }
    const auto objekte = [&](int16_t update) {
        l.schritt([&] {
            if (paint_hooks::GEZeigen)
                paint_hooks::GEZeigen(l.n, l.form, update, l.positionswert, 2, 0, static_cast<int16_t>(l.band + 2));
        });
    };
    if (l.nurUpdate == 0) {
        slot1(0);
        if (AktChart[0] == l.n) AuswahlZahl = 0;
        objekte(0);
        raster_neu(l);
        l.objekteGezeichnet = 1;
    } else {
        slot1(1);
        objekte(1);
        raster_neu(l);
    }
}

}  // namespace tix
