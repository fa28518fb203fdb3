// The last phase of a paint: every active slot from 20 down to 1 into its pane, so slot 1 and
// what belongs to it (the stop lines, the drawing objects, the trading-system marks, the volume
// analysis) lie on top. Slot 1's saved kind and colour are put back here.
#include "charts/paint_helpers.h"
#include "charts/rendering/vollchart.h"
#include "charts/rendering/vollchart_run.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tool_state.h"
#include "core/number_texts.h"
#include "platform/surface/surface.h"

namespace tix {

namespace {

void slotZeichnen(VollchartLauf& l, int16_t k, const SerienFeld& erstes, const SerienFeld& zweites, int16_t zeile)
{
    l.schritt([&] {
        if (paint_hooks::panel_zeichnen)
            paint_hooks::panel_zeichnen(l.n, k, l.indikatoren, l.form, erstes, zweites, l.felder.signal, zeile, l.nurUpdate,
                                        l.ausduennung, 0);
    });
}

void objekte(VollchartLauf& l, int16_t update)
{
    l.objekteGezeichnet = 1;
    l.schritt([&] {
        if (paint_hooks::GEZeigen) paint_hooks::GEZeigen(l.n, l.form, update, l.positionswert, 1, 0, 0);
    });
}

// The two stop lines at the newest bar, one pair per window: the pair stored before goes first.
void stoplinien(VollchartLauf& l)
{
    const ChartSatz& c = l.c;
    const float d = l.slot(1).Zusatzwerte[4] / 4;
    const float kurs = c.LetzterKurs;
    const bool log = c.LogSkala != 0;
    const auto y = [&](float v) { return log ? log_skala(v) : v; };
    const auto x = static_cast<float>(c.LetzterBalken);
    l.schritt([&] {
        if (paint_hooks::stopobjekte_entfernen) paint_hooks::stopobjekte_entfernen(l.n);
    });
    l.schritt([&] {
        if (!paint_hooks::zeichenobjekt_anlegen) return;
        std::string hoch = LandesZahl(kurs + d) + "S:H";
        paint_hooks::zeichenobjekt_anlegen(l.form, l.n, x, y(kurs), x, y(kurs + d), 3, hoch, 0);
    });
    l.schritt([&] {
        if (!paint_hooks::zeichenobjekt_anlegen) return;
        std::string tief = LandesZahl(kurs - d) + "_S:L";
        paint_hooks::zeichenobjekt_anlegen(l.form, l.n, x, y(kurs - d), x, y(kurs), 3, tief, 0);
    });
}

void slot1Zusaetze(VollchartLauf& l)
{
    const ChartSatz& c = l.c;
    if (LinienTexteAus == 0) {
        if (c.Schalter[2] != 0) {
            if (l.nurUpdate == 0) stoplinien(l);
            objekte(l, 0);
        } else {
            objekte(l, l.nurUpdate);
        }
    }
    l.slot1Zurueck();
    signalmarken(l);
    if (c.Volumenanalyse.An != 0)
        volumenanalyse_rechnen(l.n, l.form, c.AnzeigeBis + 1 + l.u * c.Zusatzrand,
                               c.AnzeigeBis + 1 + l.u * (c.Volumenanalyse.An + c.Zusatzrand - 0.1f), l.nurUpdate);
}

}  // namespace

void slot_durchgang(VollchartLauf& l)
{
    const ChartFelder& f = l.felder;
    for (int16_t k = 20; k >= 1; --k) {
        const IndikatorSatz& s = l.slot(k);
        if (s.Darstellung <= 0) continue;
        if (k <= 6) {
            slotZeichnen(l, k, f.preis, f.zusatz, k);
            if (k == 1) slot1Zusaetze(l);
        } else if (k <= 12) {
            if (l.verdichtung <= 0 || k == 7) slotZeichnen(l, k, f.zusatz, f.zusatz, static_cast<int16_t>(k - 6));
        } else {
            const auto zeile = static_cast<int16_t>(k - 12);
            const int16_t art = s.Darstellung;
            if (art == 6 || art == 7 || art == 9 || art == 11) slotZeichnen(l, k, f.ergebnis, f.preis, zeile);
            else if (s.IndTyp == 47 || s.IndTyp == 54) slotZeichnen(l, k, f.preis, f.zusatz, zeile);
            else slotZeichnen(l, k, f.ergebnis, f.zusatz, zeile);
        }
    }
    l.schritt([&] { l.bild.SetDrawStyle(platform::surface::DrawStyle::Solid); });
    if (l.objekteGezeichnet == 0 && LinienTexteAus == 0) objekte(l, l.nurUpdate);
}

}  // namespace tix
