// The one road by which the program asks for chart windows to be rebuilt: the windows of a
// security (or one of them) get the free-room rule right of the newest bar, are counted and
// handed to the build one after the other.
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/windows/chart_windows.h"
#include "core/protocol_log.h"
#include "core/start_files.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"

#include <exception>
#include <string>

namespace tix {

int16_t ChartEinstellOffen = 0;
int16_t EinstellUnterfenster = 0;
std::function<void(int16_t n)> GLMC_aufruf;

namespace einstell_hooks {
std::function<bool()> Normal;
std::function<bool()> Aktiv;
std::function<void()> Piep;
std::function<void()> Fokus;
}  // namespace einstell_hooks

namespace panels {

void chart_auffrischen(int16_t wp, int16_t fenster)
{
    if (wp == 0) return;
    if (ZeichnenAktiv == -1) {
        Padd2("keine Charts während Zeichnen");
        return;
    }
    int16_t von = 1, bis = kChartFensterMax;
    if (fenster != 0) von = bis = fenster;
    if (ChartEinstellOffen != 0) {
        if (einstell_hooks::Normal && !einstell_hooks::Normal()) return;
        if (einstell_hooks::Aktiv && einstell_hooks::Aktiv()) return;
        if (EinstellVomPopup == 0 && einstell_hooks::Piep) einstell_hooks::Piep();
        if (EinstellUnterfenster != 0) return;
        if (einstell_hooks::Fokus) einstell_hooks::Fokus();
        return;
    }
    for (int16_t i = von; i <= bis; ++i) {
        if (i < 1 || i > kChartFensterMax) continue;
        ChartSatz& c = ChartFenster[static_cast<std::size_t>(i)];
        if (ChartWP[static_cast<std::size_t>(i)] != wp) continue;
        if (BereichChart != 0 && BereichChart != i) {
            Padd2("NoCheck" + core::Str(i) + core::Str(BereichChart));
            continue;
        }
        if (c.NeuaufbauAnforderung == -1) {
            c.RandErreicht = 0;
            c.NeuaufbauAnforderung = 0;
            if (c.Anzahl - c.LetzterBalken < c.Randreserve) {
                if (c.FreiRechts > 0) {
                    c.Bauart = 0;
                    if (c.Handskalierung == 0) c.SkalaVon = c.SkalaBis = 0;
                } else {
                    c.RandErreicht = 1;
                }
            }
        }
        ++ChartAufbauZaehler;
        try {
            if (GLMC_aufruf) GLMC_aufruf(i);
        } catch (const std::exception& e) {
            if (core::FehlerZeigen != 0) throw;
            Padd2(std::string("CC") + e.what());
        }
    }
    BereichChart = 0;
}

}  // namespace panels

}  // namespace tix
