/*
 * Holds the start-up until the loaded charts have painted themselves, and puts a chart form at the
 * place stored in its record.
 */
#include "charts/windows/chart_waits.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "intake/intake_globals.h"

namespace tix {

void warte_charts()
{
    int32_t runden = 0;
    bool offen = false;
    // Events are pumped before each check so that pending paints can set ChartGezeichnet; the
    // round limit ends the wait when a chart never draws.
    do {
        core::PumpEvents();
        ++runden;
        offen = false;
        for (std::size_t i = 1; i <= static_cast<std::size_t>(kChartFensterMax); ++i)
            if (ChartGeladen[i] == 1 && ChartGezeichnet[i] == 0) {
                offen = true;
                break;
            }
    } while (offen && runden <= 100000);
    Padd2("Charts da");
}

void chartplatz_anwenden(Chart1& form, int16_t n)
{
    // A form in a window state other than 0 is left where it is.
    if (form.WindowState() != 0) return;
    const ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(n));
    form.Move(c.FensterLinks, c.FensterOben, c.FensterBreite, c.FensterHoehe);
}

}  // namespace tix
