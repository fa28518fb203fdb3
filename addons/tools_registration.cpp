/*
 * Connects the add-ons to the rest of the program by filling global hook variables and a table of
 * named menu targets with functions and small lambdas. Charts, settings slots, exports and the
 * menu then reach volume analysis, forecasts, info window 2, pivots and captures through those
 * entries, so the registration has to run before the first of them is used. Windows and settings
 * that the lambdas need are looked up at the call, so a later change there needs no second
 * registration.
 */
#include "orders/trademodules/trade_module_engine.h"
#include "addons/tools_registration.h"

#include "addons/capture/printer_font.h"
#include "addons/infowindow2/chart_docking.h"
#include "addons/dialogs/colour_settings.h"
#include "addons/dialogs/depth_editor.h"
#include "addons/dialogs/marking_line.h"
#include "core/menu_face.h"
#include "addons/dialogs/scroll_search_dialogs.h"
#include "addons/forecast/forecast_series.h"
#include "addons/infowindow2/info2_buttons.h"
#include "addons/infowindow2/info2_drawing.h"
#include "addons/infowindow2/info2_editor.h"
#include "addons/infowindow2/info2_styles.h"
#include "addons/pictures/export_capture.h"
#include "addons/pictures/export_run.h"
#include "addons/pictures/export_window.h"
#include "addons/pivots/pivot_editor.h"
#include "addons/pivots/pivot_lines.h"
#include "addons/volume/volume_analysis.h"
#include "addons/volume/volume_distribution.h"
#include "addons/volume/volume_windows.h"
#include "charts/chart_record.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/setups/klicksetup.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "core/einstell.h"
#include "core/file_helpers.h"
#include "core/program_exit.h"
#include "core/system_dat.h"
#include "core/settings_globals.h"
#include "core/runtime/error_step.h"
#include "formulas/windows/volume_parameters.h"
#include "platform/surface/image_surface.h"
#include "core/main_window_face.h"
#include "core/menu_targets.h"
#include "core/pictures/capture_window.h"
#include "charts/setups/slot_editing.h"
#include "charts/windows/window_arrangement.h"

#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>

namespace tix {

// Plain assignments replace whatever a hook held before, while ZeigeModal and Klicksetup are set
// only if still empty. Another version of those two may therefore be installed earlier; for the
// other hooks it has to be assigned after this call.
void RegistriereZusatzmodule()
{
    pivot_quellen::Standard();
    va_quellen::Standard();
    paint_hooks::pf_slot_laden = pf_slot_laden;
    // The hook passes the row before the result and carries two extra int32_t values. pf_zeichnen
    // wants the result before the row and has no use for the two, so they stay unnamed and are
    // dropped.
    paint_hooks::pf_zeichnen = [](int16_t n, int16_t slot, int16_t zeile, int32_t, int32_t, const SerienFeld& ergebnis) {
        pf_zeichnen(n, slot, ergebnis, zeile);
    };
    paint_hooks::va_berechnen = va_berechnen;
    va_hooks::va_fenster = va_fenster;
    export_hooks::fangen = export_fenster_fangen;
    export_hooks::dododeru = [](int16_t w) -> QWidget* {
        // The range test must come before the index, and the entry itself may be unset: w = 0, w =
        // 6 or a window 3 without a function all give nullptr, which callers have to expect.
        const auto& hol = anordnen_hooks::DododeruFenster;
        return w >= 1 && w <= 5 && hol[static_cast<size_t>(w)] ? hol[static_cast<size_t>(w)]() : nullptr;
    };
    // An export run ends with the main window no longer on top unless the user keeps it there.
    export_hooks::ende = [] {
        if (CaptureImmerOben == 0)
            if (QWidget* m = HauptfensterWidget()) core::Quiet([&] { fenster_topmost(m, false); });
    };
    // A slot of the chart settings given up frees its volume profile and its forecast.
    einstell_slot_hooks::va_slot_frei = va_slot_frei;
    einstell_slot_hooks::pf_slot_frei = pf_slot_frei;
    CaptureEntladen = CaptureTimerSchliessen;
    SystemDatFolgedateien[folgedatei::Styles] = [] { Savestyles(""); };
    SystemDatFolgedateien[folgedatei::Druckerfont] = [] { PrinterSaveFont(); };
    paint_hooks::PrinterSetFont = [] { PrinterSetFont(); };
    chart_hooks::ChartTitelDruck = [](Chart1& form, int16_t n) { ChartTitelDruck(form.Bild(), n); };
    // A menu target is called with three int16_t values. Entries that leave them unnamed ignore
    // them; a fixed argument, such as the 1 for PrinterFontWahl, is supplied here instead.
    menue_ziele::Setze("chart_andocken_umschalten", [](int16_t, int16_t, int16_t) { chart_andocken_umschalten(); });
    menue_ziele::Setze("PrinterFontWahl", [](int16_t, int16_t, int16_t) { PrinterFontWahl(1); });
    menue_ziele::Setze("CaptureTimer", [](int16_t, int16_t, int16_t) { ZeigeCaptureTimer(); });
    menue_ziele::Setze("MTiefeEdit", [](int16_t, int16_t, int16_t) { ZeigeMTiefeEdit(); });
    menue_ziele::Setze("Waagerecht", [](int16_t, int16_t, int16_t) { m723_Click(); });
    menue_ziele::Setze("PivotEdit", [](int16_t, int16_t, int16_t) { ZeigePivotEdit(); });
    menue_ziele::Setze("farbwahl2", [](int16_t, int16_t, int16_t) { ZeigeFarbwahl2(); });
    menue_ziele::Setze("VolumenVerteilung", [](int16_t, int16_t, int16_t) { ZeigeVolumenVerteilung(); });
    RegistriereVolumenFenster();
    RegistriereVolumenGrafik();
    prognose_hooks::PrognoseFehlt = prognose_fehlt;
    // Until the forecast window has its own hook, its menu target shows it.
    if (!plusfile_hooks::ZeigeModal) plusfile_hooks::ZeigeModal = [] { menue_ziele::Rufe("Plusfile"); };

    chart_hooks::BildSeite = [](QPrinter& d, const QImage& b) { return bild_seite(d, b); };
    chart_hooks::info2_init = info2_init;
    chart_hooks::info2_zeichnen = info2_anzeigen;
    chart_hooks::va_slot_frei = [](int16_t n) { va_slot_frei(n); };
    chart_hooks::pf_slot_frei = [](int16_t k) { pf_slot_frei(k); };
    info2_hooks::FelderEinrahmen = [] { return Info2Einrahmen != 0; };
    einstell_hooks::P1Zeigen = [](int16_t n, bool an) {
        // n is checked before the cast, since a negative number would become a huge size_t index.
        // Window numbers run from 1 to kChartFensterMax, and a window without a form is passed
        // over silently.
        if (n < 1 || n > kChartFensterMax || ChartForm[static_cast<size_t>(n)] == nullptr) return;
        if (an) {
            ChartForm[static_cast<size_t>(n)]->P1->show();
            info2_anzeigen(n);
        } else {
            ChartForm[static_cast<size_t>(n)]->P1->hide();
        }
    };
    menue_ziele::Setze("Infofenster_zeigen", [](int16_t n, int16_t, int16_t) {
        if (n < 1 || n > kChartFensterMax || ChartForm[static_cast<size_t>(n)] == nullptr) return;
        Chart1& f = *ChartForm[static_cast<size_t>(n)];
        const ChartSatz& c = ChartFenster[static_cast<size_t>(n)];
        f.Picture1->setVisible(c.Infofenster != 0);
        f.Image1->setVisible(c.Infofenster != 0);
        // The mask tests one bit of InfofensterArt: values 2 and 3 pass, 1 does not. Style number
        // 0 counts as a style, a negative one keeps P1 from being shown. This target only ever
        // shows P1; hiding it goes through P1Zeigen above.
        if ((InfofensterArt & 2) != 0 && c.Info2StilNr >= 0) {
            f.P1->show();
            info2_anzeigen(n);
        }
    });
    // "in allen Setups ändern" of the style editor walks the setups through the settings' hook.
    if (!einstell_hooks::Klicksetup) einstell_hooks::Klicksetup = [](int16_t s, int16_t m) { Klicksetup(s, m); };
    menue_ziele::Setze("Info2Edit", [](int16_t, int16_t, int16_t) { ZeigeInfo2Edit(Info2Modus[0], 0); });
    menue_ziele::Setze("EditScrollSteps", [](int16_t, int16_t, int16_t) { ZeigeEditScrollSteps(); });
    menue_ziele::Setze("WPSuche", [](int16_t, int16_t, int16_t) { ZeigeWPSuche(); });
    // Unlike the menu target above, which drops the result, this hook hands the result of
    // ZeigeWPSuche back to its caller.
    trademodul_hooks::WertpapierSuche = [] { return ZeigeWPSuche(); };
    // The captures take the main window and the chart or other child window active in its area.
    RegistriereFangfenster(Fangziel::Programm, "tixmain", [] { return HauptfensterWidget(); });
    // Asked anew at each capture, so it follows the child window active at that moment. Without an
    // area or an active child the result is nullptr.
    RegistriereFangfenster(Fangziel::Innen, "tixmain", []() -> QWidget* {
        QMdiArea* bereich = HauptBereich();
        return bereich != nullptr ? bereich->activeSubWindow() : nullptr;
    });
    menue_ziele::Setze("capture", [](int16_t, int16_t, int16_t) { ZeigeCapture(); });
    // The demo server's capture test: the window for a second, then the program ends.
    menue_ziele::Setze("capture_test", [](int16_t, int16_t, int16_t) {
        ZeigeCapture();
        Warte(1);
        CaptureSchliessen();
        if (QWidget* m = HauptfensterWidget()) m->close();
    });
}

}  // namespace tix
