/*
 * Replaces the screen setup on display with another one, or reads the current one again. The steps
 * run one after the other and work through the global AktSetup, which names the file to save
 * before it changes and the file to read after it. Global flags are raised around the steps and
 * lowered at the end; an error in a step is logged and the next step follows.
 */
#include "charts/setups/klicksetup.h"

#include "charts/chart_calls.h"
#include "charts/setups/qvboot.h"
#include "charts/setups/setup_globals.h"
#include "charts/setups/setup_hooks.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/window_arrangement.h"
#include "core/protocol_log.h"
#include "core/runtime/runtime_error.h"
#include "core/startup_tables.h"
#include "intake/intake_globals.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"

#include <functional>

namespace tix {
namespace {

// Every step is guarded: a failed save, close or read never stops the switch half-way.
void ksSchritt(const std::function<void()>& f)
{
    try {
        f();
    } catch (const core::RuntimeError& e) {
        Padd2("F:Klicksetup" + e.text());
    } catch (const std::exception& e) {
        Padd2("F:Klicksetup" + std::string(e.what()));
    }
}

}  // namespace

void Klicksetup(int16_t setup, int16_t modus)
{
    KlicksetupLaeuft = -1;
    if (OrderModulGeladen != 0 && bildschirm_hooks::TraderSetupWechsel)
        ksSchritt(bildschirm_hooks::TraderSetupWechsel);
    SetupWechselLaeuft = 1;
    SetupUmschaltung = 1;
    if (!(modus == 0 && setup == AktSetup)) {
        ksSchritt([setup] {
            if (MenueZustand* m = Menues()) {
                for (int16_t i = 0; i <= 9; ++i) m->SetzeHaken("m2_80", i, false);
                m->SetzeHaken("m2_80", setup, true);
            }
        });
        // Saving must come before AktSetup changes, because schreib_qvboot takes its file name
        // from it; later, the old windows would go into the new setup's file.
        if (modus == 0) {
            SetupSichern = 1;
            ksSchritt(schreib_qvboot);
            SetupSichern = 0;
        }
        ksSchritt([] { Closeallcharts(1); });
        AktSetup = setup;
        ksSchritt([] { Holqvboot(0); });
        SetupWechselAktiv = -1;
        // KursfensterZu and UserfensterZu come from the file just read, so the lists open as the
        // new setup wants them.
        for (int16_t which : {int16_t{0}, int16_t{1}})
            if ((which == 0 ? KursfensterZu : UserfensterZu) == 0 && bildschirm_hooks::ListenfensterZeigen)
                ksSchritt([which] { bildschirm_hooks::ListenfensterZeigen(which); });
        ksSchritt(zeige_alle_charts);
        SetupWechselAktiv = 0;
        if (bildschirm_hooks::HauptfensterNormal) ksSchritt(bildschirm_hooks::HauptfensterNormal);
        ksSchritt([] { SetupTitelSetzen(true); });
    }
    // Reached even after a failed step, because ksSchritt lets no standard exception or
    // RuntimeError out.
    SetupWechselLaeuft = 0;
    SetupUmschaltung = 0;
    KlicksetupLaeuft = 0;
    if (OrderModulGeladen != 0 && bildschirm_hooks::TraderRequestModulStats)
        ksSchritt(bildschirm_hooks::TraderRequestModulStats);
}

}  // namespace tix
