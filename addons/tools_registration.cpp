#include "addons/tools_registration.h"

#include "addons/forecast/forecast_series.h"
#include "addons/infowindow2/info2_styles.h"
#include "addons/pivots/pivot_lines.h"
#include "addons/volume/volume_analysis.h"
#include "charts/rendering/paint_hooks.h"
#include "core/system_dat.h"
#include "formulas/windows/volume_parameters.h"

namespace tix {

void RegistriereZusatzmodule()
{
    pivot_quellen::Standard();
    va_quellen::Standard();
    paint_hooks::pf_slot_laden = pf_slot_laden;
    paint_hooks::pf_zeichnen = [](int16_t n, int16_t slot, int16_t zeile, int32_t, int32_t, const SerienFeld& ergebnis) {
        pf_zeichnen(n, slot, ergebnis, zeile);
    };
    paint_hooks::va_berechnen = va_berechnen;
    va_hooks::va_fenster = va_fenster;
    SystemDatFolgedateien[folgedatei::Styles] = [] { Savestyles(""); };
}

}  // namespace tix
