/*
 * Fills the function slots that other layers call with lambdas forwarding to the chart window
 * functions, so those layers reach the windows without including their headers.
 * RegistriereChartFenster runs no chart action itself; control passes through a lambda only when
 * its hook is called. A hook called before the registration does not reach the chart windows.
 */
#include "charts/windows/chart_registration.h"

#include "alarms/alarm_outputs.h"
#include "alarms/object_hooks.h"
#include "charts/chart_calls.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/chart_timer.h"
#include "charts/windows/chart_sync.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/drawing_mode.h"
#include "charts/windows/hit_test.h"
#include "charts/windows/quote_list_rows.h"
#include "charts/windows/window_arrangement.h"
#include "charts/chart_record.h"
#include "core/einstell.h"
#include "core/form_placement.h"
#include "core/print_start_files.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "intake/intake_globals.h"

#include <QLabel>

namespace tix {

void RegistriereChartFenster()
{
    chart_calls::zeige_alle_charts = [] { zeige_alle_charts(); };
    chart_calls::zmodus_erneuern = [] { zmodus_erneuern(); };
    chart_calls::setze_zmodus = [](int16_t m) { setze_zmodus(m); };
    chart_calls::charts_anordnen = [](int16_t m) { charts_anordnen(m); };
    chart_calls::Closeallcharts = [](int16_t m) { Closeallcharts(m); };
    chart_calls::m2_105_Click = [] { m2_105_Click(); };
    // An index outside WPChart, negative ones included, gives 0 instead of an access past the
    // table.
    intake_hooks::WPChartNr = [](int16_t s) -> int16_t {
        return s >= 0 && static_cast<std::size_t>(s) < WPChart.size() ? WPChart[static_cast<std::size_t>(s)] : int16_t(0);
    };
    intake_hooks::liste_auffrischen = [](int16_t s, int16_t welche) { liste_auffrischen(s, welche); };
    userfenster_neu = [](int16_t user, int16_t neu) { liste_neu_aufbauen(user, neu); };
    lies_setname = [](int16_t n) { return setname_lesen(n); };
    // sync_ausrichten reports through a reference, the hook through its return value: 0 means
    // done, 1 to 3 name the reason for a refusal.
    sync_pruefen = [](int16_t l, int16_t k) {
        int16_t ergebnis = 0;
        sync_ausrichten(l, k, ergebnis);
    };
    grafik_hooks::sizepos_anwenden = [](int16_t n, int16_t m) { sizepos_anwenden(n, m); };
    // The settings' switch of the older info panel shows or hides it in a chart window at once.
    einstell_hooks::InfoPanelZeigen = [](int16_t n, bool an) {
        // Slots run from 1, and a window may have settings without a form; both are checked before
        // the form is dereferenced.
        if (n < 1 || n > kChartFensterMax || ChartForm[static_cast<size_t>(n)] == nullptr) return;
        Chart1& f = *ChartForm[static_cast<size_t>(n)];
        ChartFenster[static_cast<size_t>(n)].Infofenster = an ? -1 : 0;
        // The picture is loaded before the controls become visible; hiding needs no load.
        if (an && chart_hooks::infobild_laden) chart_hooks::infobild_laden(n);
        f.Picture1->setVisible(an);
        f.Image1->setVisible(an);
    };
    // An alarm puts its chart window back to its stored place.
    alarm_hooks::sizepos_anwenden = [](int16_t n, int16_t m) { sizepos_anwenden(n, m); };
    grafik_hooks::AuswahlLeeren = [] { AuswahlZahl = 0; };
}

}  // namespace tix
