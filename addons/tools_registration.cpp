#include "addons/tools_registration.h"

#include "addons/capture/printer_font.h"
#include "addons/dialogs/depth_editor.h"
#include "addons/dialogs/marking_line.h"
#include "addons/forecast/forecast_series.h"
#include "addons/infowindow2/info2_styles.h"
#include "addons/pictures/export_run.h"
#include "addons/pictures/export_window.h"
#include "addons/pictures/window_capture.h"
#include "addons/pivots/pivot_editor.h"
#include "addons/pivots/pivot_lines.h"
#include "addons/volume/volume_analysis.h"
#include "addons/volume/volume_distribution.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "core/program_exit.h"
#include "core/system_dat.h"
#include "formulas/windows/volume_parameters.h"
#include "platform/surface/image_surface.h"
#include "mainwindow/menu_targets.h"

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
    export_hooks::fangen = export_fenster_fangen;
    CaptureEntladen = CaptureTimerSchliessen;
    SystemDatFolgedateien[folgedatei::Styles] = [] { Savestyles(""); };
    SystemDatFolgedateien[folgedatei::Druckerfont] = [] { PrinterSaveFont(); };
    paint_hooks::PrinterSetFont = [] { PrinterSetFont(); };
    chart_hooks::ChartTitelDruck = [](Chart1& form, int16_t n) { ChartTitelDruck(form.Bild(), n); };
    menue_ziele::Setze("PrinterFontWahl", [](int16_t, int16_t, int16_t) { PrinterFontWahl(1); });
    menue_ziele::Setze("CaptureTimer", [](int16_t, int16_t, int16_t) { ZeigeCaptureTimer(); });
    menue_ziele::Setze("MTiefeEdit", [](int16_t, int16_t, int16_t) { ZeigeMTiefeEdit(); });
    menue_ziele::Setze("Waagerecht", [](int16_t, int16_t, int16_t) { m723_Click(); });
    menue_ziele::Setze("PivotEdit", [](int16_t, int16_t, int16_t) { ZeigePivotEdit(); });
    menue_ziele::Setze("VolumenVerteilung", [](int16_t, int16_t, int16_t) { ZeigeVolumenVerteilung(); });
}

}  // namespace tix
