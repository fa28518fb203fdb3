// Every hook the program's parts call is set once tix::Main has run: the table below names each
// hook declared in a header of production code, and a second test reads the headers so that a
// new hook cannot be left out of it. A few hooks belong to a window and exist only while it
// does, and a few are seams with a built-in default that tests replace; the table says which.
#include "core/testing/build_path.h"
#include "addons/forecast/forecast_series.h"
#include "addons/infowindow2/info2_drawing.h"
#include "addons/pictures/export_capture.h"
#include "addons/pictures/export_run.h"
#include "addons/pivots/pivot_lines.h"
#include "addons/volume/volume_analysis.h"
#include "addons/volume/volume_windows.h"
#include "alarms/alarm_calls.h"
#include "alarms/alarm_outputs.h"
#include "alarms/grid_lines.h"
#include "alarms/grid_optimiser.h"
#include "alarms/object_editor.h"
#include "alarms/object_hooks.h"
#include "alarms/object_painter.h"
#include "alarms/price_limits.h"
#include "alarms/sms_output.h"
#include "charts/chart_calls.h"
#include "charts/panels/panels.h"
#include "charts/rendering/data_exports.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/settings/einstell_logik.h"
#include "charts/settings/replay.h"
#include "charts/settings/window_settings.h"
#include "charts/setups/setup_hooks.h"
#include "charts/setups/slot_editing.h"
#include "charts/windows/bereichswahl.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/mouse/keyhandler.h"
#include "charts/mouse/mouse_state.h"
#include "charts/mouse/object_commands.h"
#include "charts/windows/quote_list_rows.h"
#include "charts/windows/visible_range.h"
#include "charts/windows/window_arrangement.h"
#include "core/about.h"
#include "core/boxes.h"
#include "core/einstell.h"
#include "core/form_placement.h"
#include "core/pictures/window_capture.h"
#include "core/print_start_files.h"
#include "core/program_exit.h"
#include "core/protokol.h"
#include "core/small_settings_files.h"
#include "core/system_dat.h"
#include "core/termine.h"
#include "core/toolbars.h"
#include "core/update_check.h"
#include "core/window_helpers.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "datawindows/quotetools/abrufweg.h"
#include "datawindows/quotetools/gd_einstell.h"
#include "datawindows/quotetools/quote_dump.h"
#include "datawindows/quotetools/test_quotes.h"
#include "datawindows/combinations/kombi_logik.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "datawindows/securities/presets.h"
#include "exchange/ascii_import.h"
#include "exchange/minute_generator.h"
#include "exchange/minute_question.h"
#include "exchange/history_hooks.h"
#include "exchange/tick_import.h"
#include "feeds/history/lorbane_import.h"
#include "feeds/transfer/trans_anfragen.h"
#include "feeds/transfer/trans_prot.h"
#include "formulas/indicators/chart_host.h"
#include "formulas/windows/gdx_chart.h"
#include "formulas/windows/volume_parameters.h"
#include "intake/intake_globals.h"
#include "mainwindow/list_grid.h"
#include "mainwindow/lists/info_logic.h"
#include "mainwindow/lists/info_window.h"
#include "mainwindow/lists/list_logic.h"
#include "mainwindow/lists/time_sync.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/setups.h"
#include "mainwindow/short_timers.h"
#include "mainwindow/sound.h"
#include "orders/depot/windows/depot_windows.h"
#include "orders/engine/order_form_calls.h"
#include "orders/trademodules/dododeru_auto.h"
#include "orders/trademodules/trade_module_engine.h"
#include "realtime/feed_link.h"
#include "realtime/market_depth.h"
#include "realtime/server_lines.h"
#include "realtime/tick_intake.h"
#include "realtime/tick_protocol.h"
#include "services/belegung.h"
#include "services/prio_steuerung.h"
#include "services/zeichensatz.h"
#include "systems/grid/window/dadezerudi_window.h"
#include "systems/research/forecast.h"
#include "systems/research/wave_view.h"
#include "systems/vudi/vudi_linien.h"
#include "core/boxes.h"
#include "core/program_globals.h"
#include "data/securities/stamm_satz.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "mainwindow/main_form.h"
#include "tixmain/start/program_start.h"
#include "tixmain/start/tests/start_folder_test.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The kind decides how the two tests treat a row. The start test evaluates rows of kind Start and
// passes over the others; the table test asks the others for a text in warum instead. Moving a row
// from Start to another kind therefore takes its hook out of the check after tix::Main, and a
// reason has to be written in its place. Neither test demands that a Fenster or Naht hook be empty
// after start; for those kinds a filled and an empty hook are both accepted.
enum class Art {
    // A row of this kind must yield an empty string from its leer once tix::Main has returned
    // true. Its warum stays "" in the table, because a reason is asked for only where a hook may
    // be empty after start.
    Start,    // set at start
    // The kind belongs to the single hook, not to its header or namespace: in
    // einstell_dialog_hooks the row for Zeigen is Fenster, while the row for ChartWechsel is
    // Start. A Fenster hook that is empty after tix::Main is the expected state as long as its
    // window is closed, so the start test must not look at it.
    Fenster,  // set by its window (or server) while that exists; called only then
    // Here an empty hook has a meaning of its own, so it cannot count as forgotten. For
    // klang_hooks::Abspielen, for example, the row says that the player of the desktop is used
    // when the hook is empty. Checking such a row like a Start row would report a failure for the
    // normal case.
    Naht,     // empty means the built-in default; tests put a stand-in there
};

// For a single hook. The answer is an empty string when the hook is set and a short text when it
// is not, so "" means success throughout the table. The list parameter has no name and is ignored;
// it is there so that a row can write the same call, leer(hook, {}), for a single hook and for an
// array. For a std::array the overload below is the more specialised template and is chosen; this
// one could not compile for it, since an array has no test for being empty in a condition.
template <typename F>
std::string leer(const F& hook, std::initializer_list<int>)
{
    // The conversion of a std::function to bool is explicit, but the condition of ?: is a place
    // where it is allowed. It tells whether a target is stored and does not call it, so asking has
    // no side effect on the program. Both branches build a std::string, which gives the expression
    // one common type.
    return hook ? std::string() : std::string("leer");
}

// An array of hooks: the indexes that are empty, except those nobody calls.
template <typename F, std::size_t N>
std::string leer(const std::array<F, N>& hooks, std::initializer_list<int> ohne)
{
    // Collects the indexes of empty entries, separated by commas. The parameter ohne holds the
    // indexes that may be empty. With four entries of which 0 and 2 are empty, ohne = {0} gives
    // "leer bei 2", ohne = {} gives "leer bei 0,2", and ohne = {0, 2} gives "". The rows for
    // DadezerudiFenster, DododeruFenster and VaFenster pass {0}, and the row for
    // SystemDatFolgedateien passes folgedatei::Makros; a new exception belongs in the row in the
    // same way, not in this function.
    std::string s;
    // N comes from the type of the array, so a hook array that grows is checked to its new end
    // without a change to its row. The index is cast to int for the search because ohne is a list
    // of int. An index in ohne that lies outside the array, or whose entry is set after all, has
    // no effect: the list only suppresses reports and demands nothing itself.
    for (std::size_t i = 0; i < N; ++i)
        if (!hooks[i] && std::find(ohne.begin(), ohne.end(), static_cast<int>(i)) == ohne.end())
            s += (s.empty() ? "" : ",") + std::to_string(i);
    // The prefix is added only when something was collected. Were it added in every case, a fully
    // set array would return "leer bei " and the comparison with "" in the start test would fail
    // for it.
    return s.empty() ? s : "leer bei " + s;
}

// One row of the table, filled by position from a braced list, so the order of these members must
// stay the order used in the rows. The four leading members are plain data for messages and for
// the comparison with the headers; the last one is the check itself. The type has no constructor
// that could reject a bad row: what a row must contain is enforced by the two tests when they run.
struct Haken {
    // The start test and the check of warum print this text as it stands, with its namespaces. For
    // the comparison with the headers only the part after the last colon counts, so a typing error
    // in a namespace shows up in messages alone, while one in the last part makes the table test
    // report the declared hook as having no row.
    const char* name;   // qualified name
    // Written relative to the source root and with forward slashes, as in an #include, because it
    // is compared character by character with the path the header scan produces. It has to be the
    // header that holds the extern declaration, not one that merely includes it: the timer_hooks
    // rows name core/main_window_face.h, which does not appear in the include list above. When a
    // declaration moves to another header, this text has to move with it.
    const char* datei;  // header that declares it
    // Picks the rows the start test evaluates. A hook set by tix::Main should carry Start, since
    // with another kind the start test would no longer notice that it is empty.
    Art art;
    // Read by people and by the table test, which accepts any text but the empty one for Fenster
    // and Naht. It is not shown in the start test's messages, because that test leaves those kinds
    // out.
    const char* warum;  // for Fenster and Naht: who sets it, or what empty means
    // A call to one of the leer functions above, wrapped so that it runs when asked and not when
    // the table is built. The table is filled during static initialisation, before tix::Main has
    // run; a result stored at that time would describe the state before the start. The lambdas
    // capture nothing and name the global hook directly, so each call sees the hook's present
    // value. The result follows the same rule as the functions: "" when nothing is lacking,
    // otherwise a text for the failure message.
    std::function<std::string()> leer;
};

// To add a hook, declare it in its header and add a row here with that header's path; until then
// the table test fails and prints the header and the name. The hook is named twice in a row, once
// as text and once in the lambda, and nothing compares the two, so copy both together. A row whose
// hook has been removed from the program no longer compiles, because the lambda still names it.
// The same short name may occur in several headers, as pf_slot_frei does in slot_editing.h and
// chart_windows.h, and then needs a row for each.
const Haken kHaken[] = {
    {"tix::plusfile_hooks::Vorbereiten", "addons/forecast/forecast_series.h", Art::Start, "", [] { return leer(tix::plusfile_hooks::Vorbereiten, {}); }},
    {"tix::plusfile_hooks::ZeigeModal", "addons/forecast/forecast_series.h", Art::Start, "", [] { return leer(tix::plusfile_hooks::ZeigeModal, {}); }},
    {"tix::prognose_hooks::PrognoseFehlt", "addons/forecast/forecast_series.h", Art::Start, "", [] { return leer(tix::prognose_hooks::PrognoseFehlt, {}); }},
    {"tix::info2_hooks::FelderEinrahmen", "addons/infowindow2/info2_drawing.h", Art::Start, "", [] { return leer(tix::info2_hooks::FelderEinrahmen, {}); }},
    {"tix::export_hooks::ende", "addons/pictures/export_run.h", Art::Start, "", [] { return leer(tix::export_hooks::ende, {}); }},
    {"tix::export_hooks::fangen", "addons/pictures/export_run.h", Art::Start, "", [] { return leer(tix::export_hooks::fangen, {}); }},
    {"tix::export_hooks::dododeru", "addons/pictures/export_capture.h", Art::Start, "", [] { return leer(tix::export_hooks::dododeru, {}); }},
    {"tix::RegistriereFangfenster", "core/pictures/window_capture.h", Art::Start, "", [] {
         // This row does not look at a hook variable. It asks tix::Fangschritte for a count per
         // capture target and puts the names of the targets with a count of 0 together in the form
         // the array version of leer uses, so that the start test can treat it like any other row.
         std::string s;
         // The pairs must have one common type for the braced list to be usable in the loop.
         // Deduction takes the literals by value, so both become a pair of Fangziel and const
         // char* although "Programm" and "Innen" differ in length. The first target found empty
         // adds "leer bei ", a later one adds a comma: with both at 0 the text is "leer bei
         // Programm,Innen", with only the second at 0 it is "leer bei Innen". A further target has
         // to be added to this list by hand to be checked.
         for (const auto& [ziel, name] : {std::pair{tix::Fangziel::Programm, "Programm"}, std::pair{tix::Fangziel::Innen, "Innen"}})
             if (tix::Fangschritte(ziel) == 0) s += std::string(s.empty() ? "leer bei " : ",") + name;
         // Still empty when both counts differ from 0, which the start test reads as success. The
         // size of a count is not judged, only whether there is one.
         return s;
     }},
    {"tix::pivot_quellen::Balken", "addons/pivots/pivot_lines.h", Art::Start, "", [] { return leer(tix::pivot_quellen::Balken, {}); }},
    {"tix::pivot_quellen::Ticks", "addons/pivots/pivot_lines.h", Art::Start, "", [] { return leer(tix::pivot_quellen::Ticks, {}); }},
    {"tix::va_fenster_hooks::layout", "addons/volume/volume_analysis.h", Art::Start, "", [] { return leer(tix::va_fenster_hooks::layout, {}); }},
    {"tix::va_fenster_hooks::va_diagramme", "addons/volume/volume_analysis.h", Art::Start, "", [] { return leer(tix::va_fenster_hooks::va_diagramme, {}); }},
    {"tix::va_quellen::Lesen", "addons/volume/volume_analysis.h", Art::Start, "", [] { return leer(tix::va_quellen::Lesen, {}); }},
    {"tix::va_quellen::Zeit", "addons/volume/volume_analysis.h", Art::Start, "", [] { return leer(tix::va_quellen::Zeit, {}); }},
    {"tix::va_graph_hooks::Balken", "addons/volume/volume_windows.h", Art::Start, "", [] { return leer(tix::va_graph_hooks::Balken, {}); }},
    {"tix::va_graph_hooks::Polar", "addons/volume/volume_windows.h", Art::Start, "", [] { return leer(tix::va_graph_hooks::Polar, {}); }},
    {"tix::va_graph_hooks::Schrift", "addons/volume/volume_windows.h", Art::Start, "", [] { return leer(tix::va_graph_hooks::Schrift, {}); }},
    {"tix::va_graph_hooks::ZoomZurueck", "addons/volume/volume_windows.h", Art::Start, "", [] { return leer(tix::va_graph_hooks::ZoomZurueck, {}); }},
    {"tix::alarm_calls::AlarmAusloesen", "alarms/alarm_calls.h", Art::Start, "", [] { return leer(tix::alarm_calls::AlarmAusloesen, {}); }},
    {"tix::alarm_hooks::ChartAlarmAus", "alarms/alarm_outputs.h", Art::Start, "", [] { return leer(tix::alarm_hooks::ChartAlarmAus, {}); }},
    {"tix::alarm_hooks::ChartsSchliessenAktiv", "alarms/alarm_outputs.h", Art::Start, "", [] { return leer(tix::alarm_hooks::ChartsSchliessenAktiv, {}); }},
    {"tix::alarm_hooks::DaueralarmTimerEin", "alarms/alarm_outputs.h", Art::Start, "", [] { return leer(tix::alarm_hooks::DaueralarmTimerEin, {}); }},
    {"tix::alarm_hooks::OrderModulAktiv", "alarms/alarm_outputs.h", Art::Start, "", [] { return leer(tix::alarm_hooks::OrderModulAktiv, {}); }},
    {"tix::alarm_hooks::OrderModulGeladen", "alarms/alarm_outputs.h", Art::Start, "", [] { return leer(tix::alarm_hooks::OrderModulGeladen, {}); }},
    {"tix::alarm_hooks::SignalUebergeben", "alarms/alarm_outputs.h", Art::Start, "", [] { return leer(tix::alarm_hooks::SignalUebergeben, {}); }},
    {"tix::alarm_hooks::TickBalkenZeit", "alarms/alarm_outputs.h", Art::Start, "", [] { return leer(tix::alarm_hooks::TickBalkenZeit, {}); }},
    {"tix::alarm_hooks::sizepos_anwenden", "alarms/alarm_outputs.h", Art::Start, "", [] { return leer(tix::alarm_hooks::sizepos_anwenden, {}); }},
    {"tix::raster_hooks::DialogZeigen", "alarms/grid_lines.h", Art::Start, "", [] { return leer(tix::raster_hooks::DialogZeigen, {}); }},
    {"tix::raster_hooks::stoplinien_anpassen", "alarms/grid_lines.h", Art::Start, "", [] { return leer(tix::raster_hooks::stoplinien_anpassen, {}); }},
    {"tix::raster_hooks::OptimierungZeigen", "alarms/grid_optimiser.h", Art::Start, "", [] { return leer(tix::raster_hooks::OptimierungZeigen, {}); }},
    {"tix::grafik_hooks::GrafikEinstell", "alarms/object_editor.h", Art::Start, "", [] { return leer(tix::grafik_hooks::GrafikEinstell, {}); }},
    {"tix::grafik_hooks::AuswahlLeeren", "alarms/object_hooks.h", Art::Start, "", [] { return leer(tix::grafik_hooks::AuswahlLeeren, {}); }},
    {"tix::grafik_hooks::TicklinienCheck", "alarms/object_hooks.h", Art::Start, "", [] { return leer(tix::grafik_hooks::TicklinienCheck, {}); }},
    {"tix::grafik_hooks::sizepos_anwenden", "alarms/object_hooks.h", Art::Start, "", [] { return leer(tix::grafik_hooks::sizepos_anwenden, {}); }},
    {"tix::grafik_hooks::AlarmlisteZu", "alarms/object_painter.h", Art::Start, "", [] { return leer(tix::grafik_hooks::AlarmlisteZu, {}); }},
    {"tix::grafik_hooks::MausSchwebt", "alarms/object_painter.h", Art::Start, "", [] { return leer(tix::grafik_hooks::MausSchwebt, {}); }},
    {"tix::grafik_hooks::druckfarbe", "alarms/object_painter.h", Art::Start, "", [] { return leer(tix::grafik_hooks::druckfarbe, {}); }},
    {"tix::grafik_hooks::markiere_elemente", "alarms/object_painter.h", Art::Start, "", [] { return leer(tix::grafik_hooks::markiere_elemente, {}); }},
    {"tix::grafik_hooks::palettenfarbe", "alarms/object_painter.h", Art::Start, "", [] { return leer(tix::grafik_hooks::palettenfarbe, {}); }},
    {"tix::grafik_hooks::verlauf_flaeche", "alarms/object_painter.h", Art::Start, "", [] { return leer(tix::grafik_hooks::verlauf_flaeche, {}); }},
    {"tix::limit_hooks::Aktualisieren", "alarms/price_limits.h", Art::Start, "", [] { return leer(tix::limit_hooks::Aktualisieren, {}); }},
    {"tix::limit_hooks::FensterZeigen", "alarms/price_limits.h", Art::Start, "", [] { return leer(tix::limit_hooks::FensterZeigen, {}); }},
    {"tix::sms_hooks::ListeZeigen", "alarms/sms_output.h", Art::Start, "", [] { return leer(tix::sms_hooks::ListeZeigen, {}); }},
    {"tix::chart_calls::Closeallcharts", "charts/chart_calls.h", Art::Start, "", [] { return leer(tix::chart_calls::Closeallcharts, {}); }},
    {"tix::chart_calls::achsen_tabellen_leeren", "charts/chart_calls.h", Art::Start, "", [] { return leer(tix::chart_calls::achsen_tabellen_leeren, {}); }},
    {"tix::chart_calls::charts_anordnen", "charts/chart_calls.h", Art::Start, "", [] { return leer(tix::chart_calls::charts_anordnen, {}); }},
    {"tix::chart_calls::m2_105_Click", "charts/chart_calls.h", Art::Start, "", [] { return leer(tix::chart_calls::m2_105_Click, {}); }},
    {"tix::chart_calls::setze_zmodus", "charts/chart_calls.h", Art::Start, "", [] { return leer(tix::chart_calls::setze_zmodus, {}); }},
    {"tix::chart_calls::zeige_alle_charts", "charts/chart_calls.h", Art::Start, "", [] { return leer(tix::chart_calls::zeige_alle_charts, {}); }},
    {"tix::chart_calls::zmodus_erneuern", "charts/chart_calls.h", Art::Start, "", [] { return leer(tix::chart_calls::zmodus_erneuern, {}); }},
    {"tix::GLMC_aufruf", "charts/panels/panels.h", Art::Start, "", [] { return leer(tix::GLMC_aufruf, {}); }},
    {"tix::einstell_hooks::Aktiv", "charts/panels/panels.h", Art::Fenster, "the chart settings dialog, called only while it is open", [] { return leer(tix::einstell_hooks::Aktiv, {}); }},
    {"tix::einstell_hooks::Fokus", "charts/panels/panels.h", Art::Fenster, "the chart settings dialog, called only while it is open", [] { return leer(tix::einstell_hooks::Fokus, {}); }},
    {"tix::einstell_hooks::Normal", "charts/panels/panels.h", Art::Fenster, "the chart settings dialog, called only while it is open", [] { return leer(tix::einstell_hooks::Normal, {}); }},
    {"tix::einstell_hooks::Piep", "charts/panels/panels.h", Art::Fenster, "the chart settings dialog, called only while it is open", [] { return leer(tix::einstell_hooks::Piep, {}); }},
    {"tix::chartprotokoll_oeffnen", "charts/rendering/data_exports.h", Art::Start, "", [] { return leer(tix::chartprotokoll_oeffnen, {}); }},
    {"tix::paint_hooks::Datumsachse", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::Datumsachse, {}); }},
    {"tix::paint_hooks::GEZeigen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::GEZeigen, {}); }},
    {"tix::paint_hooks::GeAnzahl", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::GeAnzahl, {}); }},
    {"tix::paint_hooks::Ge_add", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::Ge_add, {}); }},
    {"tix::paint_hooks::ObjektMitText", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::ObjektMitText, {}); }},
    {"tix::paint_hooks::PrinterSetFont", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::PrinterSetFont, {}); }},
    {"tix::paint_hooks::Printerscale", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::Printerscale, {}); }},
    {"tix::paint_hooks::balken_zeichnen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::balken_zeichnen, {}); }},
    {"tix::paint_hooks::bidask_pivot_reihen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::bidask_pivot_reihen, {}); }},
    {"tix::paint_hooks::cd", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::cd, {}); }},
    {"tix::paint_hooks::chart_felder_neu", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::chart_felder_neu, {}); }},
    {"tix::paint_hooks::chart_skala_setzen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::chart_skala_setzen, {}); }},
    {"tix::paint_hooks::chartprotokoll_fuellen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::chartprotokoll_fuellen, {}); }},
    {"tix::paint_hooks::chartprotokoll_leeren", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::chartprotokoll_leeren, {}); }},
    {"tix::paint_hooks::chartprotokoll_zeigen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::chartprotokoll_zeigen, {}); }},
    {"tix::paint_hooks::checkskala", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::checkskala, {}); }},
    {"tix::paint_hooks::indikator_zusatz", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::indikator_zusatz, {}); }},
    {"tix::paint_hooks::kurve_zeichnen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::kurve_zeichnen, {}); }},
    {"tix::paint_hooks::panel_zeichnen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::panel_zeichnen, {}); }},
    {"tix::paint_hooks::pf_slot_laden", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::pf_slot_laden, {}); }},
    {"tix::paint_hooks::pf_zeichnen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::pf_zeichnen, {}); }},
    {"tix::paint_hooks::punkte_zeichnen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::punkte_zeichnen, {}); }},
    {"tix::paint_hooks::punktfigur_zeichnen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::punktfigur_zeichnen, {}); }},
    {"tix::paint_hooks::quellen_liste", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::quellen_liste, {}); }},
    {"tix::paint_hooks::signalliste_leeren", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::signalliste_leeren, {}); }},
    {"tix::paint_hooks::signalliste_zeigen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::signalliste_zeigen, {}); }},
    {"tix::paint_hooks::signalliste_zeile", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::signalliste_zeile, {}); }},
    {"tix::paint_hooks::stopobjekte_entfernen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::stopobjekte_entfernen, {}); }},
    {"tix::paint_hooks::systemsignal_alarme", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::systemsignal_alarme, {}); }},
    {"tix::paint_hooks::va_berechnen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::va_berechnen, {}); }},
    {"tix::paint_hooks::yskala", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::yskala, {}); }},
    {"tix::paint_hooks::zeichenobjekt_anlegen", "charts/rendering/paint_hooks.h", Art::Start, "", [] { return leer(tix::paint_hooks::zeichenobjekt_anlegen, {}); }},
    {"tix::einstell_dialog_hooks::ChartParameter", "charts/settings/einstell_logik.h", Art::Start, "", [] { return leer(tix::einstell_dialog_hooks::ChartParameter, {}); }},
    {"tix::einstell_dialog_hooks::ChartWechsel", "charts/settings/einstell_logik.h", Art::Start, "", [] { return leer(tix::einstell_dialog_hooks::ChartWechsel, {}); }},
    {"tix::einstell_dialog_hooks::DialogAussenHoehe", "charts/settings/einstell_logik.h", Art::Fenster, "the chart settings dialog, set while it exists", [] { return leer(tix::einstell_dialog_hooks::DialogAussenHoehe, {}); }},
    {"tix::einstell_dialog_hooks::DialogInnenHoehe", "charts/settings/einstell_logik.h", Art::Fenster, "the chart settings dialog, set while it exists", [] { return leer(tix::einstell_dialog_hooks::DialogInnenHoehe, {}); }},
    {"tix::einstell_dialog_hooks::DialogUnterkante", "charts/settings/einstell_logik.h", Art::Fenster, "the chart settings dialog, set while it exists", [] { return leer(tix::einstell_dialog_hooks::DialogUnterkante, {}); }},
    {"tix::einstell_dialog_hooks::Hauptflaeche", "charts/settings/einstell_logik.h", Art::Start, "", [] { return leer(tix::einstell_dialog_hooks::Hauptflaeche, {}); }},
    {"tix::einstell_dialog_hooks::HoleChartPlatz", "charts/settings/einstell_logik.h", Art::Start, "", [] { return leer(tix::einstell_dialog_hooks::HoleChartPlatz, {}); }},
    {"tix::einstell_dialog_hooks::LinienalarmEntladen", "charts/settings/einstell_logik.h", Art::Start, "", [] { return leer(tix::einstell_dialog_hooks::LinienalarmEntladen, {}); }},
    {"tix::einstell_dialog_hooks::ModulStatus", "charts/settings/einstell_logik.h", Art::Start, "", [] { return leer(tix::einstell_dialog_hooks::ModulStatus, {}); }},
    {"tix::einstell_dialog_hooks::NeuroEdit", "charts/settings/einstell_logik.h", Art::Start, "", [] { return leer(tix::einstell_dialog_hooks::NeuroEdit, {}); }},
    {"tix::einstell_dialog_hooks::OkAnzeige", "charts/settings/einstell_logik.h", Art::Fenster, "the chart settings dialog, set while it exists", [] { return leer(tix::einstell_dialog_hooks::OkAnzeige, {}); }},
    {"tix::einstell_dialog_hooks::SetzeChartPlatz", "charts/settings/einstell_logik.h", Art::Start, "", [] { return leer(tix::einstell_dialog_hooks::SetzeChartPlatz, {}); }},
    {"tix::einstell_dialog_hooks::Sprachbefedit", "charts/settings/einstell_logik.h", Art::Fenster, "the chart settings dialog, set while it exists", [] { return leer(tix::einstell_dialog_hooks::Sprachbefedit, {}); }},
    {"tix::einstell_dialog_hooks::Verbergen", "charts/settings/einstell_logik.h", Art::Fenster, "the chart settings dialog, set while it exists", [] { return leer(tix::einstell_dialog_hooks::Verbergen, {}); }},
    {"tix::einstell_dialog_hooks::Zeichnen", "charts/settings/einstell_logik.h", Art::Start, "", [] { return leer(tix::einstell_dialog_hooks::Zeichnen, {}); }},
    {"tix::einstell_dialog_hooks::Zeigen", "charts/settings/einstell_logik.h", Art::Fenster, "the chart settings dialog, set while it exists", [] { return leer(tix::einstell_dialog_hooks::Zeigen, {}); }},
    {"tix::einstell_dialog_hooks::loadhsys", "charts/settings/einstell_logik.h", Art::Start, "", [] { return leer(tix::einstell_dialog_hooks::loadhsys, {}); }},
    {"tix::simulation_hooks::Andocken", "charts/settings/replay.h", Art::Start, "", [] { return leer(tix::simulation_hooks::Andocken, {}); }},
    {"tix::simulation_hooks::Sync1", "charts/settings/replay.h", Art::Start, "", [] { return leer(tix::simulation_hooks::Sync1, {}); }},
    {"tix::simulation_hooks::Zeichnen", "charts/settings/replay.h", Art::Start, "", [] { return leer(tix::simulation_hooks::Zeichnen, {}); }},
    {"tix::vanaly_hooks::HolePlatz", "charts/settings/window_settings.h", Art::Start, "", [] { return leer(tix::vanaly_hooks::HolePlatz, {}); }},
    {"tix::bildschirm_hooks::BildschirmHoehe", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::BildschirmHoehe, {}); }},
    {"tix::bildschirm_hooks::HauptfensterLage", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::HauptfensterLage, {}); }},
    {"tix::bildschirm_hooks::HauptfensterNormal", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::HauptfensterNormal, {}); }},
    {"tix::bildschirm_hooks::HauptfensterPlatzieren", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::HauptfensterPlatzieren, {}); }},
    {"tix::bildschirm_hooks::KursfensterSchliessen", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::KursfensterSchliessen, {}); }},
    {"tix::bildschirm_hooks::LiesVanaly", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::LiesVanaly, {}); }},
    {"tix::bildschirm_hooks::LiesWavestFenster", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::LiesWavestFenster, {}); }},
    {"tix::bildschirm_hooks::ListenfensterBreite", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::ListenfensterBreite, {}); }},
    {"tix::bildschirm_hooks::ListenfensterOffen", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::ListenfensterOffen, {}); }},
    {"tix::bildschirm_hooks::ListenfensterPlatzieren", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::ListenfensterPlatzieren, {}); }},
    {"tix::bildschirm_hooks::ListenfensterZeigen", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::ListenfensterZeigen, {}); }},
    {"tix::bildschirm_hooks::ListenfensterZustand", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::ListenfensterZustand, {}); }},
    {"tix::bildschirm_hooks::ListenfensterZustandSetzen", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::ListenfensterZustandSetzen, {}); }},
    {"tix::bildschirm_hooks::SchreibVanaly", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::SchreibVanaly, {}); }},
    {"tix::bildschirm_hooks::SchreibWavestFenster", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::SchreibWavestFenster, {}); }},
    {"tix::bildschirm_hooks::SetzeLaufband", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::SetzeLaufband, {}); }},
    {"tix::bildschirm_hooks::SkinAnwenden", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::SkinAnwenden, {}); }},
    {"tix::bildschirm_hooks::TraderRequestModulStats", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::TraderRequestModulStats, {}); }},
    {"tix::bildschirm_hooks::TraderSetupWechsel", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::TraderSetupWechsel, {}); }},
    {"tix::bildschirm_hooks::chart_platz_anwenden", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::chart_platz_anwenden, {}); }},
    {"tix::bildschirm_hooks::chartplatz_merken", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::chartplatz_merken, {}); }},
    {"tix::bildschirm_hooks::listenplatz_merken", "charts/setups/setup_hooks.h", Art::Start, "", [] { return leer(tix::bildschirm_hooks::listenplatz_merken, {}); }},
    {"tix::einstell_slot_hooks::Anwenden", "charts/setups/slot_editing.h", Art::Fenster, "the chart settings dialog, set while it exists", [] { return leer(tix::einstell_slot_hooks::Anwenden, {}); }},
    {"tix::einstell_slot_hooks::c8", "charts/setups/slot_editing.h", Art::Fenster, "the chart settings dialog, set while it exists", [] { return leer(tix::einstell_slot_hooks::c8, {}); }},
    {"tix::einstell_slot_hooks::pf_slot_frei", "charts/setups/slot_editing.h", Art::Start, "", [] { return leer(tix::einstell_slot_hooks::pf_slot_frei, {}); }},
    {"tix::einstell_slot_hooks::va_slot_frei", "charts/setups/slot_editing.h", Art::Start, "", [] { return leer(tix::einstell_slot_hooks::va_slot_frei, {}); }},
    {"tix::bereichswahl_hooks::c_einstell_Timer1", "charts/windows/bereichswahl.h", Art::Start, "", [] { return leer(tix::bereichswahl_hooks::c_einstell_Timer1, {}); }},
    {"tix::setdatei_hooks::Ladepalette", "charts/windows/chart_settings_files.h", Art::Start, "", [] { return leer(tix::setdatei_hooks::Ladepalette, {}); }},
    {"tix::chart_hooks::BildSeite", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::BildSeite, {}); }},
    {"tix::chart_hooks::ChartTitelDruck", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::ChartTitelDruck, {}); }},
    {"tix::chart_hooks::pf_slot_frei", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::pf_slot_frei, {}); }},
    {"tix::chart_hooks::va_slot_frei", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::va_slot_frei, {}); }},
    {"tix::chart_hooks::SignalmodusSetzen", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::SignalmodusSetzen, {}); }},
    {"tix::chart_hooks::TriggerSchliessen", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::TriggerSchliessen, {}); }},
    {"tix::chart_hooks::FaxInit", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::FaxInit, {}); }},
    {"tix::chart_hooks::Fokus", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::Fokus, {}); }},
    {"tix::chart_hooks::Keyhandler", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::Keyhandler, {}); }},
    {"tix::chart_hooks::Pic1paint", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::Pic1paint, {}); }},
    {"tix::chart_hooks::Vollchart", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::Vollchart, {}); }},
    {"tix::chart_hooks::chart_maus_ab", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::chart_maus_ab, {}); }},
    {"tix::chart_hooks::chart_maus_auf", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::chart_maus_auf, {}); }},
    {"tix::chart_hooks::cmm", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::cmm, {}); }},
    {"tix::chart_hooks::druck_position", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::druck_position, {}); }},
    {"tix::chart_hooks::info2_init", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::info2_init, {}); }},
    {"tix::chart_hooks::info2_zeichnen", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::info2_zeichnen, {}); }},
    {"tix::chart_hooks::infobild_laden", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::infobild_laden, {}); }},
    {"tix::chart_hooks::palettenfarbe", "charts/windows/chart_windows.h", Art::Start, "", [] { return leer(tix::chart_hooks::palettenfarbe, {}); }},
    {"tix::zmodus_menue::Infoedit", "charts/windows/drawing_mode.h", Art::Start, "", [] { return leer(tix::zmodus_menue::Infoedit, {}); }},
    {"tix::zmodus_menue::ZeichenPopup", "charts/windows/drawing_mode.h", Art::Start, "", [] { return leer(tix::zmodus_menue::ZeichenPopup, {}); }},
    {"tix::zmodus_menue::ZeichenmodusPopup", "charts/windows/drawing_mode.h", Art::Start, "", [] { return leer(tix::zmodus_menue::ZeichenmodusPopup, {}); }},
    {"tix::taste_hooks::pivot_texte", "charts/mouse/keyhandler.h", Art::Start, "", [] { return leer(tix::taste_hooks::pivot_texte, {}); }},
    {"tix::maus_hooks::IndSel", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::IndSel, {}); }},
    {"tix::maus_hooks::chart_popup", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::chart_popup, {}); }},
    {"tix::maus_hooks::dadezerudi_menue", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::dadezerudi_menue, {}); }},
    {"tix::maus_hooks::dadezerudi_starten", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::dadezerudi_starten, {}); }},
    {"tix::maus_hooks::dododeru_menue", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::dododeru_menue, {}); }},
    {"tix::maus_hooks::dododeru_starten", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::dododeru_starten, {}); }},
    {"tix::maus_hooks::fehlerkorrektur_starten", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::fehlerkorrektur_starten, {}); }},
    {"tix::maus_hooks::indikator_menue", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::indikator_menue, {}); }},
    {"tix::maus_hooks::indikator_popup", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::indikator_popup, {}); }},
    {"tix::maus_hooks::prognosen_starten", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::prognosen_starten, {}); }},
    {"tix::maus_hooks::rasteroptimierung_starten", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::rasteroptimierung_starten, {}); }},
    {"tix::maus_hooks::uhrzeit_text", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::uhrzeit_text, {}); }},
    {"tix::maus_hooks::volumenbereich_uebernehmen", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::volumenbereich_uebernehmen, {}); }},
    {"tix::maus_hooks::zeichenmodus_popup", "charts/mouse/mouse_state.h", Art::Start, "", [] { return leer(tix::maus_hooks::zeichenmodus_popup, {}); }},
    {"tix::MausFormVon", "charts/mouse/object_commands.h", Art::Start, "", [] { return leer(tix::MausFormVon, {}); }},
    {"tix::listen_hooks::ListFuellen", "charts/windows/quote_list_rows.h", Art::Start, "", [] { return leer(tix::listen_hooks::ListFuellen, {}); }},
    {"tix::listen_hooks::ListZeichne", "charts/windows/quote_list_rows.h", Art::Start, "", [] { return leer(tix::listen_hooks::ListZeichne, {}); }},
    {"tix::listen_hooks::UserfensterTitel", "charts/windows/quote_list_rows.h", Art::Start, "", [] { return leer(tix::listen_hooks::UserfensterTitel, {}); }},
    {"tix::listen_hooks::ZeileSichtbar", "charts/windows/quote_list_rows.h", Art::Start, "", [] { return leer(tix::listen_hooks::ZeileSichtbar, {}); }},
    {"tix::listen_hooks::init", "charts/windows/quote_list_rows.h", Art::Start, "", [] { return leer(tix::listen_hooks::init, {}); }},
    {"tix::listen_hooks::spalten_einpassen", "charts/windows/quote_list_rows.h", Art::Start, "", [] { return leer(tix::listen_hooks::spalten_einpassen, {}); }},
    {"tix::spalten_dialog_hooks::Bedienen", "charts/windows/quote_list_rows.h", Art::Naht, "the modal dialog when empty", [] { return leer(tix::spalten_dialog_hooks::Bedienen, {}); }},
    {"tix::bereich_hooks::TimerLinienEin", "charts/windows/visible_range.h", Art::Start, "", [] { return leer(tix::bereich_hooks::TimerLinienEin, {}); }},
    {"tix::anordnen_hooks::DadezerudiFenster", "charts/windows/window_arrangement.h", Art::Start, "", [] { return leer(tix::anordnen_hooks::DadezerudiFenster, {0}); }},
    {"tix::anordnen_hooks::DododeruFenster", "charts/windows/window_arrangement.h", Art::Start, "", [] { return leer(tix::anordnen_hooks::DododeruFenster, {0}); }},
    {"tix::anordnen_hooks::Kursfenster", "charts/windows/window_arrangement.h", Art::Start, "", [] { return leer(tix::anordnen_hooks::Kursfenster, {}); }},
    {"tix::anordnen_hooks::Linienalarm", "charts/windows/window_arrangement.h", Art::Start, "", [] { return leer(tix::anordnen_hooks::Linienalarm, {}); }},
    {"tix::anordnen_hooks::Userfenster", "charts/windows/window_arrangement.h", Art::Start, "", [] { return leer(tix::anordnen_hooks::Userfenster, {}); }},
    {"tix::anordnen_hooks::VaFenster", "charts/windows/window_arrangement.h", Art::Start, "", [] { return leer(tix::anordnen_hooks::VaFenster, {0}); }},
    {"tix::anordnen_hooks::alarm1", "charts/windows/window_arrangement.h", Art::Start, "", [] { return leer(tix::anordnen_hooks::alarm1, {}); }},
    {"tix::anordnen_hooks::alarm2", "charts/windows/window_arrangement.h", Art::Start, "", [] { return leer(tix::anordnen_hooks::alarm2, {}); }},
    {"tix::qvx6_32version", "core/about.h", Art::Start, "", [] { return leer(tix::qvx6_32version, {}); }},
    {"tix::SpracheSagen", "core/boxes.h", Art::Start, "", [] { return leer(tix::SpracheSagen, {}); }},
    {"tix::SpracheStop", "core/boxes.h", Art::Start, "", [] { return leer(tix::SpracheStop, {}); }},
    {"tix::einstell_hooks::InfoPanelZeigen", "core/einstell.h", Art::Start, "", [] { return leer(tix::einstell_hooks::InfoPanelZeigen, {}); }},
    {"tix::einstell_hooks::Klicksetup", "core/einstell.h", Art::Start, "", [] { return leer(tix::einstell_hooks::Klicksetup, {}); }},
    {"tix::einstell_hooks::P1Zeigen", "core/einstell.h", Art::Start, "", [] { return leer(tix::einstell_hooks::P1Zeigen, {}); }},
    {"tix::einstell_hooks::kontrakt_umstellen", "core/einstell.h", Art::Start, "", [] { return leer(tix::einstell_hooks::kontrakt_umstellen, {}); }},
    {"tix::ZeigeTradeedit", "core/form_placement.h", Art::Start, "", [] { return leer(tix::ZeigeTradeedit, {}); }},
    {"tix::sync_pruefen", "core/form_placement.h", Art::Start, "", [] { return leer(tix::sync_pruefen, {}); }},
    {"tix::lies_setname", "core/print_start_files.h", Art::Start, "", [] { return leer(tix::lies_setname, {}); }},
    {"tix::CaptureEntladen", "core/program_exit.h", Art::Start, "", [] { return leer(tix::CaptureEntladen, {}); }},
    {"tix::BrueckeBeenden", "core/program_exit.h", Art::Start, "", [] { return leer(tix::BrueckeBeenden, {}); }},
    {"tix::DepotEntladen", "core/program_exit.h", Art::Start, "", [] { return leer(tix::DepotEntladen, {}); }},
    {"tix::HauptfensterEntladen", "core/program_exit.h", Art::Start, "", [] { return leer(tix::HauptfensterEntladen, {}); }},
    {"tix::ProgrammBeenden", "core/program_exit.h", Art::Start, "", [] { return leer(tix::ProgrammBeenden, {}); }},
    {"tix::Timer1Umstellen", "core/program_exit.h", Art::Start, "", [] { return leer(tix::Timer1Umstellen, {}); }},
    {"tix::hooks::SichereAlleOrdner", "core/program_exit.h", Art::Start, "", [] { return leer(tix::hooks::SichereAlleOrdner, {}); }},
    {"tix::hooks::machsortnames", "core/program_exit.h", Art::Start, "", [] { return leer(tix::hooks::machsortnames, {}); }},
    {"tix::hooks::save_spreads", "core/program_exit.h", Art::Start, "", [] { return leer(tix::hooks::save_spreads, {}); }},
    {"tix::hooks::schreib_laufzeit", "core/program_exit.h", Art::Start, "", [] { return leer(tix::hooks::schreib_laufzeit, {}); }},
    {"tix::hooks::schreib_merkkurs", "core/program_exit.h", Art::Start, "", [] { return leer(tix::hooks::schreib_merkkurs, {}); }},
    {"tix::tickprotokoll_schalten", "core/program_exit.h", Art::Start, "", [] { return leer(tix::tickprotokoll_schalten, {}); }},
    {"tix::BistenfoSchreiben", "core/protokol.h", Art::Start, "", [] { return leer(tix::BistenfoSchreiben, {}); }},
    {"tix::HilfeOeffnen", "core/small_settings_files.h", Art::Start, "", [] { return leer(tix::HilfeOeffnen, {}); }},
    {"tix::BisPfad", "core/system_dat.h", Art::Start, "", [] { return leer(tix::BisPfad, {}); }},
    {"tix::HaplTimerSetzen", "core/system_dat.h", Art::Start, "", [] { return leer(tix::HaplTimerSetzen, {}); }},
    {"tix::SystemDatFolgedateien", "core/system_dat.h", Art::Start, "", [] { return leer(tix::SystemDatFolgedateien, {tix::folgedatei::Makros}); }},
    {"tix::TermineLesen", "core/termine.h", Art::Start, "", [] { return leer(tix::TermineLesen, {}); }},
    {"tix::ToolbarAnzeigen", "core/toolbars.h", Art::Start, "", [] { return leer(tix::ToolbarAnzeigen, {}); }},
    {"tix::InternetUpdateDirekt", "core/update_check.h", Art::Start, "", [] { return leer(tix::InternetUpdateDirekt, {}); }},
    {"tix::UpdateHinweis", "core/update_check.h", Art::Naht, "the notice box when empty", [] { return leer(tix::UpdateHinweis, {}); }},
    {"tix::X_AbrufBeenden", "core/window_helpers.h", Art::Start, "", [] { return leer(tix::X_AbrufBeenden, {}); }},
    {"tix::hooks::schreib_muster", "data/quotes/last_prices.h", Art::Start, "", [] { return leer(tix::hooks::schreib_muster, {}); }},
    {"tix::UserfensterGitter", "data/quotes/stockfolders/sort_order.h", Art::Start, "", [] { return leer(tix::UserfensterGitter, {}); }},
    {"tix::userfenster_neu", "data/quotes/stockfolders/sort_order.h", Art::Start, "", [] { return leer(tix::userfenster_neu, {}); }},
    {"tix::AktienordnerDialog", "data/quotes/stockfolders/stock_folder.h", Art::Start, "", [] { return leer(tix::AktienordnerDialog, {}); }},
    {"tix::AktienordnerMenueSetzen", "data/quotes/stockfolders/stock_folder.h", Art::Start, "", [] { return leer(tix::AktienordnerMenueSetzen, {}); }},
    {"tix::AktienwahlEntladen", "data/quotes/stockfolders/stock_folder.h", Art::Start, "", [] { return leer(tix::AktienwahlEntladen, {}); }},
    {"tix::abrufweg_hooks::abrufStarten", "datawindows/quotetools/abrufweg.h", Art::Start, "", [] { return leer(tix::abrufweg_hooks::abrufStarten, {}); }},
    {"tix::abrufweg_hooks::neustart", "datawindows/quotetools/abrufweg.h", Art::Start, "", [] { return leer(tix::abrufweg_hooks::neustart, {}); }},
    {"tix::abrufweg_hooks::tickerlisten", "datawindows/quotetools/abrufweg.h", Art::Start, "", [] { return leer(tix::abrufweg_hooks::tickerlisten, {}); }},
    {"tix::abrufweg_hooks::umstellen", "datawindows/quotetools/abrufweg.h", Art::Start, "", [] { return leer(tix::abrufweg_hooks::umstellen, {}); }},
    {"tix::gdeinstell_hooks::freierPlatz", "datawindows/quotetools/gd_einstell.h", Art::Naht, "the indicator library's disk query when empty", [] { return leer(tix::gdeinstell_hooks::freierPlatz, {}); }},
    {"tix::DumpBereichstabelle", "datawindows/quotetools/quote_dump.h", Art::Start, "", [] { return leer(tix::DumpBereichstabelle, {}); }},
    {"tix::TestkursZufall", "datawindows/quotetools/test_quotes.h", Art::Start, "", [] { return leer(tix::TestkursZufall, {}); }},
    {"tix::KombiHinzufuegen", "datawindows/combinations/kombi_logik.h", Art::Start, "", [] { return leer(tix::KombiHinzufuegen, {}); }},
    {"tix::neudatei_hooks::EigenschaftAlle", "datawindows/securities/neu_datei_logic.h", Art::Start, "", [] { return leer(tix::neudatei_hooks::EigenschaftAlle, {}); }},
    {"tix::neudatei_hooks::FreierPlatz", "datawindows/securities/neu_datei_logic.h", Art::Naht, "the indicator library's disk query when empty", [] { return leer(tix::neudatei_hooks::FreierPlatz, {}); }},
    {"tix::neudatei_hooks::HaushaltsTimer", "datawindows/securities/neu_datei_logic.h", Art::Start, "", [] { return leer(tix::neudatei_hooks::HaushaltsTimer, {}); }},
    {"tix::neudatei_hooks::NachHinzufuegen", "datawindows/securities/neu_datei_logic.h", Art::Start, "", [] { return leer(tix::neudatei_hooks::NachHinzufuegen, {}); }},
    {"tix::neudatei_hooks::chartmenue_texte", "datawindows/securities/neu_datei_logic.h", Art::Start, "", [] { return leer(tix::neudatei_hooks::chartmenue_texte, {}); }},
    {"tix::neudatei_hooks::schreib_tickerlisten", "datawindows/securities/neu_datei_logic.h", Art::Start, "", [] { return leer(tix::neudatei_hooks::schreib_tickerlisten, {}); }},
    {"tix::ZeigeSatSuch", "datawindows/securities/presets.h", Art::Start, "", [] { return leer(tix::ZeigeSatSuch, {}); }},
    {"tix::ImportFensterListe", "exchange/ascii_import.h", Art::Start, "", [] { return leer(tix::ImportFensterListe, {}); }},
    {"tix::ImportFensterHolen", "exchange/minute_generator.h", Art::Start, "", [] { return leer(tix::ImportFensterHolen, {}); }},
    {"tix::LorbaneImportZeigen", "exchange/minute_question.h", Art::Start, "", [] { return leer(tix::LorbaneImportZeigen, {}); }},
    {"tix::tickimport_hooks::Linientickcheck", "exchange/tick_import.h", Art::Start, "", [] { return leer(tix::tickimport_hooks::Linientickcheck, {}); }},
    {"tix::lorhis_hooks::DododeruWertpapier", "exchange/history_hooks.h", Art::Start, "", [] { return leer(tix::lorhis_hooks::DododeruWertpapier, {}); }},
    {"tix::lorhis_hooks::ExportAusTicks", "exchange/history_hooks.h", Art::Start, "", [] { return leer(tix::lorhis_hooks::ExportAusTicks, {}); }},
    {"tix::lorhis_hooks::ImportSchliessen", "exchange/history_hooks.h", Art::Start, "", [] { return leer(tix::lorhis_hooks::ImportSchliessen, {}); }},
    {"tix::lorhis_hooks::MinutenImport", "exchange/history_hooks.h", Art::Start, "", [] { return leer(tix::lorhis_hooks::MinutenImport, {}); }},
    {"tix::lorhis_hooks::TickDateiImport", "exchange/history_hooks.h", Art::Start, "", [] { return leer(tix::lorhis_hooks::TickDateiImport, {}); }},
    {"tix::trans_hooks::TransShape", "feeds/transfer/trans_anfragen.h", Art::Start, "", [] { return leer(tix::trans_hooks::TransShape, {}); }},
    {"tix::trans_hooks::ImportStatus", "feeds/transfer/trans_prot.h", Art::Start, "", [] { return leer(tix::trans_hooks::ImportStatus, {}); }},
    {"tix::trans_hooks::ProtokollGeaendert", "feeds/transfer/trans_prot.h", Art::Start, "", [] { return leer(tix::trans_hooks::ProtokollGeaendert, {}); }},
    {"tix::trans_hooks::ProtokollLaden", "feeds/transfer/trans_prot.h", Art::Start, "", [] { return leer(tix::trans_hooks::ProtokollLaden, {}); }},
    {"tix::chart_feld", "formulas/indicators/chart_host.h", Art::Start, "", [] { return leer(tix::chart_feld, {}); }},
    {"tix::gdx_hooks::xchart_zeichnen", "formulas/windows/gdx_chart.h", Art::Start, "", [] { return leer(tix::gdx_hooks::xchart_zeichnen, {}); }},
    {"tix::va_hooks::va_fenster", "formulas/windows/volume_parameters.h", Art::Start, "", [] { return leer(tix::va_hooks::va_fenster, {}); }},
    {"tix::va_hooks::chart_nach_vorne", "formulas/windows/volume_parameters.h", Art::Start, "", [] { return leer(tix::va_hooks::chart_nach_vorne, {}); }},
    {"tix::va_hooks::zmodus_setzen", "formulas/windows/volume_parameters.h", Art::Start, "", [] { return leer(tix::va_hooks::zmodus_setzen, {}); }},
    {"tix::intake_hooks::CircleTimerEin", "intake/intake_globals.h", Art::Start, "", [] { return leer(tix::intake_hooks::CircleTimerEin, {}); }},
    {"tix::intake_hooks::KurslimitPruefen", "intake/intake_globals.h", Art::Start, "", [] { return leer(tix::intake_hooks::KurslimitPruefen, {}); }},
    {"tix::intake_hooks::MciBefehl", "intake/intake_globals.h", Art::Start, "", [] { return leer(tix::intake_hooks::MciBefehl, {}); }},
    {"tix::intake_hooks::WPChartNr", "intake/intake_globals.h", Art::Start, "", [] { return leer(tix::intake_hooks::WPChartNr, {}); }},
    {"tix::intake_hooks::chart_auffrischen", "intake/intake_globals.h", Art::Start, "", [] { return leer(tix::intake_hooks::chart_auffrischen, {}); }},
    {"tix::intake_hooks::liste_auffrischen", "intake/intake_globals.h", Art::Start, "", [] { return leer(tix::intake_hooks::liste_auffrischen, {}); }},
    {"tix::intake_hooks::prio_merken", "intake/intake_globals.h", Art::Start, "", [] { return leer(tix::intake_hooks::prio_merken, {}); }},
    {"tix::listen_gitter_hooks::liste_zeichnen", "mainwindow/list_grid.h", Art::Start, "", [] { return leer(tix::listen_gitter_hooks::liste_zeichnen, {}); }},
    {"tix::wpinfo_hooks::ChartTradeId", "mainwindow/lists/info_logic.h", Art::Start, "", [] { return leer(tix::wpinfo_hooks::ChartTradeId, {}); }},
    {"tix::wpinfo_hooks::WeitereTradeIds", "mainwindow/lists/info_logic.h", Art::Start, "", [] { return leer(tix::wpinfo_hooks::WeitereTradeIds, {}); }},
    {"tix::wpinfo_hooks::XGraph", "mainwindow/lists/info_logic.h", Art::Start, "", [] { return leer(tix::wpinfo_hooks::XGraph, {}); }},
    {"tix::wpinfo_hooks::XGraphNr", "mainwindow/lists/info_logic.h", Art::Start, "", [] { return leer(tix::wpinfo_hooks::XGraphNr, {}); }},
    {"tix::wpinfo_hooks::Kursliste", "mainwindow/lists/info_window.h", Art::Start, "", [] { return leer(tix::wpinfo_hooks::Kursliste, {}); }},
    {"tix::wpinfo_hooks::ZonenZeigen", "mainwindow/lists/info_window.h", Art::Start, "", [] { return leer(tix::wpinfo_hooks::ZonenZeigen, {}); }},
    {"tix::listen_aktionen::ChartGeladen", "mainwindow/lists/list_logic.h", Art::Start, "", [] { return leer(tix::listen_aktionen::ChartGeladen, {}); }},
    {"tix::listen_aktionen::CloseChart", "mainwindow/lists/list_logic.h", Art::Start, "", [] { return leer(tix::listen_aktionen::CloseChart, {}); }},
    {"tix::listen_aktionen::InfoBildNeu", "mainwindow/lists/list_logic.h", Art::Start, "", [] { return leer(tix::listen_aktionen::InfoBildNeu, {}); }},
    {"tix::listen_aktionen::ZeigeWPInfo", "mainwindow/lists/list_logic.h", Art::Start, "", [] { return leer(tix::listen_aktionen::ZeigeWPInfo, {}); }},
    {"tix::listen_aktionen::chart_auffrischen", "mainwindow/lists/list_logic.h", Art::Start, "", [] { return leer(tix::listen_aktionen::chart_auffrischen, {}); }},
    {"tix::listen_aktionen::charts_anordnen", "mainwindow/lists/list_logic.h", Art::Start, "", [] { return leer(tix::listen_aktionen::charts_anordnen, {}); }},
    {"tix::listen_aktionen::lies_setdatei", "mainwindow/lists/list_logic.h", Art::Start, "", [] { return leer(tix::listen_aktionen::lies_setdatei, {}); }},
    {"tix::listen_aktionen::oeffne_chart", "mainwindow/lists/list_logic.h", Art::Start, "", [] { return leer(tix::listen_aktionen::oeffne_chart, {}); }},
    {"tix::listen_aktionen::schreib_setdatei", "mainwindow/lists/list_logic.h", Art::Start, "", [] { return leer(tix::listen_aktionen::schreib_setdatei, {}); }},
    {"tix::zeit_hooks::Lampe", "mainwindow/lists/time_sync.h", Art::Start, "", [] { return leer(tix::zeit_hooks::Lampe, {}); }},
    {"tix::timer_hooks::AbrufMenues", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::AbrufMenues, {}); }},
    {"tix::timer_hooks::AbrufTimerAus", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::AbrufTimerAus, {}); }},
    {"tix::timer_hooks::AktienordnerMenueZeigen", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::AktienordnerMenueZeigen, {}); }},
    {"tix::timer_hooks::Caption", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::Caption, {}); }},
    {"tix::timer_hooks::CaptionSetzen", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::CaptionSetzen, {}); }},
    {"tix::timer_hooks::DaueralarmStarten", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::DaueralarmStarten, {}); }},
    {"tix::timer_hooks::DaueralarmStoppen", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::DaueralarmStoppen, {}); }},
    {"tix::timer_hooks::FensterNormal", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::FensterNormal, {}); }},
    {"tix::timer_hooks::GetAtomZeit", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::GetAtomZeit, {}); }},
    {"tix::timer_hooks::ListenTimer", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::ListenTimer, {}); }},
    {"tix::timer_hooks::SpieleKlang", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::SpieleKlang, {}); }},
    {"tix::timer_hooks::TimerReloadEin", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::TimerReloadEin, {}); }},
    {"tix::timer_hooks::VudiTimerReset", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::VudiTimerReset, {}); }},
    {"tix::timer_hooks::X_AbrufStarten", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::X_AbrufStarten, {}); }},
    {"tix::timer_hooks::ZeigLinken", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::ZeigLinken, {}); }},
    {"tix::timer_hooks::setze_zmodus", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::timer_hooks::setze_zmodus, {}); }},
    {"tix::haupt_hooks::Aktion", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::haupt_hooks::Aktion, {}); }},
    {"tix::haupt_hooks::Bereich", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::haupt_hooks::Bereich, {}); }},
    {"tix::haupt_hooks::FeedWache", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::haupt_hooks::FeedWache, {}); }},
    {"tix::haupt_hooks::KlangSpielen", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::haupt_hooks::KlangSpielen, {}); }},
    {"tix::haupt_hooks::Menue", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::haupt_hooks::Menue, {}); }},
    {"tix::menue_hooks::ChartAnzeigenPopup", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::ChartAnzeigenPopup, {}); }},
    {"tix::menue_hooks::ChartGeladen", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::ChartGeladen, {}); }},
    {"tix::menue_hooks::DododeruGeladen", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::DododeruGeladen, {}); }},
    {"tix::menue_hooks::Druckereinrichtung", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::Druckereinrichtung, {}); }},
    {"tix::menue_hooks::Druckdialog", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::Druckdialog, {}); }},
    {"tix::menue_hooks::GeAnzahl", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::GeAnzahl, {}); }},
    {"tix::menue_hooks::GeSchluessel", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::GeSchluessel, {}); }},
    {"tix::menue_hooks::Ge_packen", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::Ge_packen, {}); }},
    {"tix::menue_hooks::Klick", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::Klick, {}); }},
    {"tix::menue_hooks::KlangUndWarten", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::KlangUndWarten, {}); }},
    {"tix::menue_hooks::SofortBeenden", "core/menu_face.h", Art::Start, "", [] { return leer(tix::menue_hooks::SofortBeenden, {}); }},
    {"tix::setup_hooks::ArrangementAnwenden", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::setup_hooks::ArrangementAnwenden, {}); }},
    {"tix::setup_hooks::lies_arrangement", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::setup_hooks::lies_arrangement, {}); }},
    {"tix::setup_hooks::schreib_arrangement", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::setup_hooks::schreib_arrangement, {}); }},
    {"tix::setup_hooks::schreib_qvboot", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::setup_hooks::schreib_qvboot, {}); }},
    {"tix::kurz_timer_hooks::GEZeigen", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::kurz_timer_hooks::GEZeigen, {}); }},
    {"tix::kurz_timer_hooks::TimerLinienEin", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::kurz_timer_hooks::TimerLinienEin, {}); }},
    {"tix::kurz_timer_hooks::TransTimerEin", "core/main_window_face.h", Art::Start, "", [] { return leer(tix::kurz_timer_hooks::TransTimerEin, {}); }},
    {"tix::klang_hooks::Abspielen", "mainwindow/sound.h", Art::Naht, "the player of the desktop when empty", [] { return leer(tix::klang_hooks::Abspielen, {}); }},
    {"tix::DepotDruckerEinrichten", "orders/depot/windows/depot_windows.h", Art::Naht, "the default printer when empty", [] { return leer(tix::DepotDruckerEinrichten, {}); }},
    {"tix::orderform_calls::AuswertungZeigen", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::AuswertungZeigen, {}); }},
    {"tix::orderform_calls::FrageTimerEin", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::FrageTimerEin, {}); }},
    {"tix::orderform_calls::KelvaronAktivieren", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::KelvaronAktivieren, {}); }},
    {"tix::orderform_calls::OrderAbgelehnt", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::OrderAbgelehnt, {}); }},
    {"tix::orderform_calls::Process_GlSv3", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::Process_GlSv3, {}); }},
    {"tix::orderform_calls::Slist1Add", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::Slist1Add, {}); }},
    {"tix::orderform_calls::TraderZeigen", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::TraderZeigen, {}); }},
    {"tix::orderform_calls::TriggerChartEintrag", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::TriggerChartEintrag, {}); }},
    {"tix::orderform_calls::TriggerEntladen", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::TriggerEntladen, {}); }},
    {"tix::orderform_calls::TriggerFokus", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::TriggerFokus, {}); }},
    {"tix::orderform_calls::TriggerMenue", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::TriggerMenue, {}); }},
    {"tix::orderform_calls::TriggerZeigen", "orders/engine/order_form_calls.h", Art::Start, "", [] { return leer(tix::orderform_calls::TriggerZeigen, {}); }},
    {"tix::wave_auto_hooks::AutoKnoepfe", "orders/trademodules/dododeru_auto.h", Art::Start, "", [] { return leer(tix::wave_auto_hooks::AutoKnoepfe, {}); }},
    {"tix::wave_auto_hooks::DododeruOffen", "orders/trademodules/dododeru_auto.h", Art::Start, "", [] { return leer(tix::wave_auto_hooks::DododeruOffen, {}); }},
    {"tix::wave_auto_hooks::PlatzLesen", "orders/trademodules/dododeru_auto.h", Art::Start, "", [] { return leer(tix::wave_auto_hooks::PlatzLesen, {}); }},
    {"tix::wave_auto_hooks::PlatzSetzen", "orders/trademodules/dododeru_auto.h", Art::Start, "", [] { return leer(tix::wave_auto_hooks::PlatzSetzen, {}); }},
    {"tix::trademodul_hooks::WertpapierSuche", "orders/trademodules/trade_module_engine.h", Art::Start, "", [] { return leer(tix::trademodul_hooks::WertpapierSuche, {}); }},
    {"tix::feed_hooks::AlarmKlang", "realtime/feed_link.h", Art::Start, "", [] { return leer(tix::feed_hooks::AlarmKlang, {}); }},
    {"tix::feed_hooks::Messages1AddMessage", "realtime/feed_link.h", Art::Start, "", [] { return leer(tix::feed_hooks::Messages1AddMessage, {}); }},
    {"tix::feed_hooks::Messages1Label4", "realtime/feed_link.h", Art::Start, "", [] { return leer(tix::feed_hooks::Messages1Label4, {}); }},
    {"tix::feed_hooks::Messages1Zeigen", "realtime/feed_link.h", Art::Start, "", [] { return leer(tix::feed_hooks::Messages1Zeigen, {}); }},
    {"tix::feed_hooks::RMTimerEin", "realtime/feed_link.h", Art::Start, "", [] { return leer(tix::feed_hooks::RMTimerEin, {}); }},
    {"tix::feed_hooks::TraderConnect", "realtime/feed_link.h", Art::Fenster, "the order form, called only while it is open", [] { return leer(tix::feed_hooks::TraderConnect, {}); }},
    {"tix::feed_hooks::TraderDisconnect", "realtime/feed_link.h", Art::Fenster, "the order form, called only while it is open", [] { return leer(tix::feed_hooks::TraderDisconnect, {}); }},
    {"tix::feed_hooks::TraderQvtrans", "realtime/feed_link.h", Art::Fenster, "the order form, called only while it is open", [] { return leer(tix::feed_hooks::TraderQvtrans, {}); }},
    {"tix::mt_hooks::zeig", "realtime/market_depth.h", Art::Start, "", [] { return leer(tix::mt_hooks::zeig, {}); }},
    {"tix::server_hooks::DDEKURS", "realtime/server_lines.h", Art::Start, "", [] { return leer(tix::server_hooks::DDEKURS, {}); }},
    {"tix::server_hooks::DDEKURSMT", "realtime/server_lines.h", Art::Start, "", [] { return leer(tix::server_hooks::DDEKURSMT, {}); }},
    {"tix::server_hooks::TcpDDEKURS", "realtime/server_lines.h", Art::Fenster, "the TCP quote server, set while it runs", [] { return leer(tix::server_hooks::TcpDDEKURS, {}); }},
    {"tix::tick_hooks::AlarmmenueSichtbar", "realtime/tick_intake.h", Art::Start, "", [] { return leer(tix::tick_hooks::AlarmmenueSichtbar, {}); }},
    {"tix::tick_hooks::TickprotHaken", "realtime/tick_protocol.h", Art::Start, "", [] { return leer(tix::tick_hooks::TickprotHaken, {}); }},
    {"tix::belegung_hooks::GrafikZeigen", "services/belegung.h", Art::Start, "", [] { return leer(tix::belegung_hooks::GrafikZeigen, {}); }},
    {"tix::belegung_hooks::TPTestZeigen", "services/belegung.h", Art::Start, "", [] { return leer(tix::belegung_hooks::TPTestZeigen, {}); }},
    {"tix::prio_hooks::DododeruOffen", "services/prio_steuerung.h", Art::Start, "", [] { return leer(tix::prio_hooks::DododeruOffen, {}); }},
    {"tix::prio_hooks::DododeruWork", "services/prio_steuerung.h", Art::Start, "", [] { return leer(tix::prio_hooks::DododeruWork, {}); }},
    {"tix::prio_hooks::LinienSystemOffen", "services/prio_steuerung.h", Art::Start, "", [] { return leer(tix::prio_hooks::LinienSystemOffen, {}); }},
    {"tix::prio_hooks::VoruzezeroWork", "services/prio_steuerung.h", Art::Start, "", [] { return leer(tix::prio_hooks::VoruzezeroWork, {}); }},
    {"tix::prio_hooks::VudiCombo2", "services/prio_steuerung.h", Art::Start, "", [] { return leer(tix::prio_hooks::VudiCombo2, {}); }},
    {"tix::SchriftDialog", "services/zeichensatz.h", Art::Naht, "the font dialog of the desktop when empty", [] { return leer(tix::SchriftDialog, {}); }},
    {"tix::infofelder_alle", "services/zeichensatz.h", Art::Start, "", [] { return leer(tix::infofelder_alle, {}); }},
    {"grid::grafikZoomZurueck", "systems/grid/window/dadezerudi_window.h", Art::Start, "", [] { return leer(grid::grafikZoomZurueck, {}); }},
    {"grid::grafikZustandHolen", "systems/grid/window/dadezerudi_window.h", Art::Start, "", [] { return leer(grid::grafikZustandHolen, {}); }},
    {"grid::grafikZustandSetzen", "systems/grid/window/dadezerudi_window.h", Art::Start, "", [] { return leer(grid::grafikZustandSetzen, {}); }},
    {"research::forecast_hooks::SlotFrei", "systems/research/forecast.h", Art::Start, "", [] { return leer(research::forecast_hooks::SlotFrei, {}); }},
    {"research::wellen_hooks::WellenTabelle", "systems/research/wave_view.h", Art::Start, "", [] { return leer(research::wellen_hooks::WellenTabelle, {}); }},
    {"research::wellen_hooks::WellenTage", "systems/research/wave_view.h", Art::Start, "", [] { return leer(research::wellen_hooks::WellenTage, {}); }},
    {"vudi::PivotQuelle", "systems/vudi/vudi_linien.h", Art::Naht, "the add-on's weighted pivots when empty", [] { return leer(vudi::PivotQuelle, {}); }},
};

// Surroundings for the test that really starts the program. GoogleTest builds a new object of this
// class for a test, calls SetUp, then the test body, then TearDown. The order matters on both
// sides: the folders have to be in place before the body calls tix::Main, and the main window has
// to go before the base class clears up what the program worked on. The table test further down
// needs none of this and therefore does not use the class.
class StartHooksTest : public vxtest::StartFolderTest {
protected:
    // Runs before the test body, so whatever is prepared here is what tix::Main finds. The start
    // itself is left to the body, where its result can be asserted as part of the test.
    void SetUp() override
    {
        // The qualified name calls the version of QuoteFolderTest directly and not that of
        // StartFolderTest, the immediate base. If StartFolderTest gains preparation of its own in
        // a SetUp, this line has to be changed for that to take effect here. It comes first
        // because the next call builds on the base class's preparation.
        QuoteFolderTest::SetUp();
        startOrdner({"EINS", "ZWEI"});
    }
    // GoogleTest calls this also when the ASSERT_TRUE in the body has ended the test early. It
    // therefore has to cope with a start that did not get through, and not only with a program
    // that is fully up.
    void TearDown() override
    {
        // Comes before the base class's TearDown: the steps run in the reverse order of the setup,
        // so that the main window does not outlive the surroundings it was started in. Anything
        // added here that still needs the window belongs above this line.
        hauptfensterWeg();
        // Matches the qualified call in SetUp: the same class that prepared the surroundings takes
        // them down. The two calls should be changed together, or one side would do work the other
        // knows nothing of.
        QuoteFolderTest::TearDown();
    }
};

// Starts the program once and then walks the table. The check goes no further than whether
// something is stored in a hook: no hook is called, so a hook bound to the wrong function passes
// here and has to be covered by the tests of the part concerned. The table test below supplies the
// other half, that the table has a row for the hooks the headers declare; without it a forgotten
// row would go unnoticed here.
TEST_F(StartHooksTest, EveryHookTheProgramCallsIsSetAtStart)
{
    // ASSERT and not EXPECT: when the start fails, the body ends at once. Going on would report a
    // long list of empty hooks, all with the same cause, and bury the one message that matters. It
    // must also stand before the loop, since the rows read the hooks at the moment they are asked.
    ASSERT_TRUE(tix::Main());
    // By reference, because a row holds a std::function and a copy per step would serve no
    // purpose. The order of the table is the order of the messages, so hooks of one header that
    // are lacking together are also reported together.
    for (const Haken& h : kHaken) {
        // The skip comes before h.leer() is called, so hooks of the other kinds are not even read
        // in this test.
        if (h.art != Art::Start) continue;
        // Kept in a variable so that the check runs once per row. Its text is what a failure shows
        // as the actual value: "leer" for a single hook, "leer bei 3" for an array whose entry 3
        // is empty.
        const std::string fehlt = h.leer();
        // EXPECT lets the loop go on after a failure, so one run names the full set of empty hooks
        // and not just the first. The comparison is one of contents, since fehlt is a std::string.
        // The name and header are added because the expression h.leer() looks the same for each
        // row and would not tell which hook is meant.
        EXPECT_EQ(fehlt, "") << h.name << " (" << h.datei << ")";
    }
}

// The hooks of headers of production code, read from the sources: each has its row above.
std::vector<std::pair<std::string, std::string>> deklarierteHaken(const std::filesystem::path& wurzel)
{
    // Pairs of header path and hook name, in the same order of members as the set the table test
    // builds, so that the two can be compared directly. A hook declared twice in the scanned
    // headers would stand in the list twice, which does no harm to a lookup per entry. The
    // sequence follows the directory walk, for which the standard promises no order, so callers
    // must not rely on it.
    std::vector<std::pair<std::string, std::string>> haken;
    // Names of directories whose whole subtree is left out. They are compared with the last part
    // of a path at any depth, so core/testing and tixmain/start/tests are skipped just like a
    // directory of that name at the root. A hook declared under one of these names needs no row.
    // Giving a directory of production code one of these names would silently take its headers out
    // of the check.
    const std::set<std::string> ohne{"build", "tests", "testing", "apps", "bench", "tools", ".git"};
    // Matches a line comment up to the end of its line, or a block comment. The block part uses
    // [\s\S] because a dot does not match a line break in this regex grammar, and the lazy *? so
    // that it ends at the first closing mark: with a greedy one, a declaration standing between
    // two block comments would vanish with them. It is built once, outside the loop, because
    // constructing a std::regex is costly compared with using it.
    const std::regex kommentar(R"(//[^\n]*|/\*[\s\S]*?\*/)");
    // The iterator is written out instead of using a range-based for, because skipping a subtree
    // needs a call on the iterator itself and not on the entry. A default-constructed iterator
    // serves as the end. If the root cannot be opened, the constructor throws, so a wrong path
    // fails the test loudly. Links to directories are not followed, which is the default of this
    // iterator.
    for (auto it = std::filesystem::recursive_directory_iterator(wurzel); it != std::filesystem::recursive_directory_iterator(); ++it) {
        // Only the last part of the path, so that a skipped word further up, for example a
        // checkout lying below a directory called build, does not shut out the entire source tree.
        const std::string name = it->path().filename().string();
        // Directories are dealt with first and never reach the header check below, even if one
        // should have a name ending in .h.
        if (it->is_directory()) {
            // Tells the iterator not to descend into the current entry. The request holds for the
            // next step only, so it has to be made here, before ++it runs, and again for the next
            // directory to be skipped. The test for a leading dot covers hidden directories beyond
            // the .git named in the list.
            if (ohne.contains(name) || name.starts_with('.')) it.disable_recursion_pending();
            // Applies to skipped and accepted directories alike: there is nothing to read in the
            // entry itself, and the ++it of the loop then either descends into it or passes over
            // it.
            continue;
        }
        // The comparison is exact and includes the dot. Hooks are expected to be declared in .h
        // files; one declared as extern in a .cpp file is not seen here and can be left out of the
        // table without a failure.
        if (it->path().extension() != ".h") continue;
        // A fresh stream per header, closed at the end of the loop step, so the number of open
        // files does not grow with the size of the tree.
        std::ifstream in(it->path());
        // Reads the whole file at once, since a declaration may run over several lines. The stream
        // buffer iterators pass on blanks and line breaks unchanged, where a formatted read would
        // drop them, and the search below depends on the blank in "extern std::". The extra
        // parentheses round the first argument are needed: without them the line would declare a
        // function called text instead of a string.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Has to happen before the search. Otherwise a declaration that is commented out would be
        // taken for a hook, and a comma or semicolon in a remark between two names would split the
        // list in the wrong place. A blank is put in place of the comment so that the words before
        // and after it do not grow together.
        text = std::regex_replace(text, kommentar, " ");
        // Brings the path into the form used in the table: a header core/boxes.h under the root
        // becomes exactly "core/boxes.h". generic_string gives forward slashes on each platform;
        // the native form would use backslashes on Windows and then match no row with a directory
        // in it.
        const std::string datei = std::filesystem::relative(it->path(), wurzel).generic_string();
        // Finds declarations by their text, with exactly one blank between extern and std::. The
        // search resumes one character after the last hit, and a continue in the body leads to the
        // same step, so an occurrence that turns out not to be a hook does not end the scan of the
        // header. A hook declared through an alias for the function type does not begin this way
        // and would not be found, so hooks should be declared with the type written out.
        for (std::size_t p = text.find("extern std::"); p != std::string::npos; p = text.find("extern std::", p + 1)) {
            // 12 is the length of "extern std::", so q stands on the first letter of the type's
            // name. Since the whole text was just matched, q is at most the length of the header,
            // and the compare calls that start there cannot throw.
            std::size_t q = p + 12;
            // True for an array, whose element type still has to be looked at. The 6 is the length
            // of "array<"; including the bracket in the comparison keeps longer names with the
            // same beginning out.
            const bool feld = text.compare(q, 6, "array<") == 0;
            // Anything that is neither an array nor a std::function is not a hook: for "extern
            // std::string x;" the text at q is "string x", both comparisons fail and the search
            // goes on. The 9 is the length of "function<".
            if (!feld && text.compare(q, 9, "function<") != 0) continue;
            // Looks 6 characters further, just behind "array<", for the 14 characters of
            // "std::function<". An array of numbers is left out here, an array of hooks stays in.
            // The position is used only when feld is true, and that comparison has already shown
            // that these 6 characters exist.
            if (feld && text.compare(q + 6, 14, "std::function<") != 0) continue;
            // Moves from the type's name to its opening bracket, which is where the counting of
            // brackets has to begin.
            q = text.find('<', q);
            // Depth of the angle brackets. Stopping at the first closing one would not do for an
            // array of hooks. For std::array<std::function<void(int)>, 4> the depth goes 1, 2 at
            // the inner opening bracket, 1 behind void(int), and 0 behind the 4, which is the end
            // of the whole type.
            int tiefe = 0;
            // q is declared outside the loop because its final value is the result: the position
            // of the bracket that closes the type, from which the names are read.
            for (; q < text.size(); ++q) {
                // Counted character by character, so brackets written close together, as in >>,
                // are taken one at a time and lower the depth by two.
                if (text[q] == '<') ++tiefe;
                // The decrement stands behind && and so happens only for a closing bracket. The
                // break leaves q on that bracket and skips the ++q, and the arithmetic for the
                // names below relies on this.
                if (text[q] == '>' && --tiefe == 0) break;
            }
            // The search starts behind the type, so the semicolon found is the one that ends this
            // declaration and not an earlier one in the header.
            const std::size_t ende = text.find(';', q);
            // The text between the closing bracket at q and the semicolon at ende, without either,
            // hence q + 1 and the length ende - q - 1. For "extern std::function<void(int, int)>
            // A, B[4];" this is " A, B[4]". The comma in the parameter list lies before q and so
            // cannot be mistaken for one between names.
            std::stringstream namen(text.substr(q + 1, ende - q - 1));
            // One declaration may introduce several hooks, so the text is cut at the commas and
            // each piece becomes an entry. getline returns the stream, which turns false when no
            // piece is left; that ends the loop, and no step expression is needed.
            for (std::string n; std::getline(namen, n, ',');) {
                // Strips an array suffix from the opening square bracket onwards, and all white
                // space, including line breaks from a list spread over several lines. " A" becomes
                // "A" and " B[4]" becomes "B". The table names an array of hooks by its plain
                // name, so the suffix would prevent a match.
                n = std::regex_replace(n, std::regex(R"(\[.*|\s)"), "");
                // A piece that held nothing but white space is dropped, since no row could match
                // an empty name. The name goes in without its namespace, because the scan does not
                // follow which namespace a declaration stands in; the table test shortens the
                // names of its rows to fit.
                if (!n.empty()) haken.emplace_back(datei, n);
            }
        }
    }
    // May be short or empty without any sign of it here, for example when the root holds no
    // headers. The caller has to judge whether the number is plausible before it draws conclusions
    // from the entries.
    return haken;
}

// Works on the sources and the table alone and does not start the program. It is a plain TEST
// under a suite name of its own because GoogleTest does not allow TEST and TEST_F to share one
// suite. The comparison runs from the headers to the table: a declared hook without a row fails
// here, while a row whose hook is gone is caught earlier, when the table is compiled.
TEST(StartHooksTabelle, EveryHookOfTheHeadersHasItsRow)
{
    // Header and short name together form the key. The header is needed because short names repeat
    // across the program: GEZeigen, for one, belongs to paint_hooks.h and to main_window_face.h,
    // and a row for one of them must not stand in for the other.
    std::set<std::pair<std::string, std::string>> zeilen;
    // Passes over the rows of all kinds, unlike the loop in the start test: a Fenster or Naht hook
    // has to be listed too, so that its kind is a recorded decision and not an omission.
    for (const Haken& h : kHaken) {
        // Copied into a std::string because name is a plain pointer and the next line needs rfind
        // and substr.
        std::string n = h.name;
        // Keeps what follows the last colon: "tix::hooks::save_spreads" becomes "save_spreads" and
        // "vudi::PivotQuelle" becomes "PivotQuelle". For a name without a colon rfind returns
        // npos, adding 1 wraps it to 0, and the name stays whole.
        n = n.substr(n.rfind(':') + 1);
        // The same order as in the pairs from the scan, header first. A pair that is already there
        // is left as it is, so a doubled row is not reported.
        zeilen.emplace(h.datei, n);
        // An exemption from the start test has to be explained, and this is where that is
        // enforced. Start rows are left alone, since they claim no exemption.
        if (h.art != Art::Start) {
            // Turned into a std::string because EXPECT_NE on two char pointers would compare
            // addresses, which says nothing about the text. EXPECT lets the loop finish, so the
            // rows behind this one still get into the set; stopping here would hide hooks that
            // have no row.
            EXPECT_NE(std::string(h.warum), "") << h.name;
        }
    }
    // The root of the scan is whatever vx::ImBuild returns for VX_SOURCE_DIR, and the header paths
    // are made relative to that same directory. It therefore has to be the directory the paths in
    // the table start from; one level higher or lower, and no header path would match a row.
    const auto haken = deklarierteHaken(vx::ImBuild(VX_SOURCE_DIR));
    // Guards the loop below, which passes without a single check when the list is empty, as it
    // would be after a scan of the wrong directory or after a change in how hooks are declared.
    // The bound is strict: 300 hooks fail, 301 pass. If the program really comes to declare fewer,
    // the number has to be lowered on purpose. The u makes the literal unsigned like size(), which
    // avoids a comparison of signed with unsigned.
    EXPECT_GT(haken.size(), 300u);
    // Looks up each declared hook and goes on after a failure, so several new hooks are reported
    // in one run. The message is built from the scan's own header and name, which are the texts
    // the new row needs: the header as it stands, and the name with its namespaces put in front.
    for (const auto& [datei, name] : haken) EXPECT_TRUE(zeilen.contains({datei, name})) << datei << ": " << name;
}

}  // namespace
