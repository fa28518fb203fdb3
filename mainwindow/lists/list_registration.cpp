/*
 * Fills the hook variables of the other subsystems and the main window's table of menu targets
 * with small functions that lead to the list windows and their dialogs. These functions look a
 * list window up when they are called, mostly through ListenFenster, so a call that comes before
 * the window exists is dropped. The links run both ways: listen_aktionen carries calls from the
 * lists to the chart windows, listen_hooks carries the row builder's painting back to the lists.
 * Painting goes through lrOffen and so also skips a hidden window.
 */
#include "mainwindow/lists/list_registration.h"

#include "datawindows/zones/zone_view.h"
#include "charts/chart_calls.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_settings_files.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/windows/quote_list_rows.h"
#include "charts/windows/window_arrangement.h"
#include "core/einstell.h"
#include "core/form_placement.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/update_check.h"
#include "core/window_helpers.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "mainwindow/list_grid.h"
#include "mainwindow/list_grid_qt.h"
#include "mainwindow/lists/info_window.h"
#include "mainwindow/lists/list_dialogs.h"
#include "mainwindow/lists/mini_graph.h"
#include "mainwindow/lists/list_logic.h"
#include "mainwindow/lists/list_window.h"
#include "mainwindow/lists/time_sync.h"
#include "mainwindow/lists/update_search.h"
#include "mainwindow/main_form.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/menu_targets.h"

#include <QMainWindow>
#include <QTableWidget>
#include <QTimer>

namespace tix {

namespace {

using menue_ziele::Setze;

void lrSchritt(const std::function<void()>& fn) { core::Quiet(fn); }

// Gives the window only when it exists and is shown, otherwise nullptr, so a closed list costs its
// callers no painting. A minimised window still counts as visible in Qt and is painted.
MainList* lrOffen(int16_t liste)
{
    MainList* f = ListenFenster(liste);
    return f && f->isVisible() ? f : nullptr;
}

}  // namespace

void RegistriereListenfenster()
{
    // The time service's lamp in the main window's status strip.
    zeit_hooks::Lampe = [](bool gruen) {
        if (MainForm* f = Hauptfenster()) MainForm::SetzeLampe(f->Shape1, gruen ? 0x00FF00 : 0x0000FF);
    };
    // "Fenster anordnen" places the two quote lists beside each other under the charts.
    anordnen_hooks::Kursfenster = []() -> QWidget* { return ListenFenster(0); };
    // Both arrange hooks hand out the window as it is and create none, so the caller can get
    // nullptr.
    anordnen_hooks::Userfenster = []() -> QWidget* { return ListenFenster(1); };
    // ---- what the list windows call of the chart windows
    listen_aktionen::oeffne_chart = [](int16_t s, int16_t i) { menue_ziele::Rufe("oeffne_chart", s, i, 0); };
    listen_aktionen::CloseChart = [](int16_t n) { CloseChart(n, 1); };
    listen_aktionen::charts_anordnen = [](int16_t m) {
        // The inner hook is tested at each call, not at registration, so it may be set later;
        // while it is empty nothing is arranged.
        if (chart_calls::charts_anordnen) chart_calls::charts_anordnen(m);
    };
    listen_aktionen::ZeigeWPInfo = ZeigeWPInfo;
    listen_aktionen::lies_setdatei = [](const std::string& d, int16_t n) { lies_setdatei(d, n, 1); };
    listen_aktionen::schreib_setdatei = [](const std::string& d, int16_t n, const std::string& name) {
        return schreib_setdatei(d, n, name);
    };
    // Has to be assigned before InfoBildNeu below, which takes a copy of this function; the other
    // way round it would copy whatever was there before. Later changes to chart_auffrischen do not
    // reach that copy. Window numbers outside 1..kChartFensterMax, such as the 0 for "no chart",
    // are dropped before they index ChartFenster.
    listen_aktionen::chart_auffrischen = [](int16_t n) {
        if (n >= 1 && n <= kChartFensterMax) chart_auffrischen(ChartFenster[static_cast<size_t>(n)].WP, n);
    };
    // The chart windows have no own command to reload the info picture yet: a redraw does it.
    listen_aktionen::InfoBildNeu = listen_aktionen::chart_auffrischen;
    // Without the menu hook every window number counts as loaded.
    listen_aktionen::ChartGeladen = [](int16_t n) { return menue_hooks::ChartGeladen ? menue_hooks::ChartGeladen(n) : true; };

    // ---- the list painting of the chart windows' row builder
    listen_hooks::ListFuellen = [](int16_t liste) {
        if (MainList* f = lrOffen(liste)) lrSchritt([f] { f->Fuellen(); });
    };
    listen_hooks::ListZeichne = [](int16_t liste, int16_t zeile) {
        if (MainList* f = lrOffen(liste)) lrSchritt([f, zeile] { f->Zeichne(zeile); });
    };
    listen_hooks::ZeileSichtbar = [](int16_t liste, int16_t zeile) {
        // ZeilenGezeigt is compared as the number of the last shown row, not as a count: with
        // ErsteZeile 11 and ZeilenGezeigt 30, row 30 is visible and row 31 is not.
        const ListenLayoutSatz& l = liste ? UserLayout : KursLayout;
        return lrOffen(liste) != nullptr && zeile >= l.ErsteZeile && zeile <= l.ZeilenGezeigt;
    };
    listen_hooks::init = [](int16_t liste) {
        // Takes ListenFenster instead of lrOffen, so a hidden window is set up again as well.
        if (MainList* f = ListenFenster(liste)) lrSchritt([f] { f->init(); });
    };
    listen_hooks::spalten_einpassen = [](int16_t liste) {
        if (MainList* f = lrOffen(liste)) lrSchritt([f] { f->SpaltenEinpassen(); });
    };
    listen_hooks::UserfensterTitel = [](const std::string& titel) {
        const int16_t k = AktUserfenster;
        // A list number outside 0..30 gives an empty name, so the title then consists of the
        // passed text alone.
        const std::string name = k >= 0 && k <= 30 ? Userfenstertitel[static_cast<size_t>(k)] : std::string();
        if (MainList* f = ListenFenster(1)) f->setWindowTitle(QString::fromStdString(titel + name));
    };
    UserfensterGitter = [] {
        // Unlike the hooks above this one creates the Userfenster when it does not exist yet, and
        // its constructor runs init.
        MainList& u = Userfenster();
        lrSchritt([&] { GitterAnpassen(u.MF, u.VScroll1, UserLayout, UserZeilen, ListenFont); });
    };

    // ---- the timers
    timer_hooks::ListenTimer = [](int16_t liste, bool an) {
        // The timer belongs to the window, so switching it before the window exists has no effect.
        // start() keeps the 700 ms interval set in the constructor, and on a running timer it
        // begins the interval anew.
        MainList* f = ListenFenster(liste);
        if (!f) return;
        if (an)
            f->Timer1->start();
        else
            f->Timer1->stop();
    };
    // The timed request leaves ZeitAnzeigen and AtomzeitMelden as they stand; the menu entry of
    // the same name further down sets both before it calls the same function.
    timer_hooks::GetAtomZeit = [] { GetAtomZeit(DialogHauptfenster()); };

    // ---- the main window's menus and popups
    Setze("suchen", [](int16_t liste, int16_t, int16_t) {
        // Menu targets share one signature of three numbers; in the four targets from here on the
        // first one picks the list, 0 for the Kursfenster and anything else for the Userfenster.
        if (MainList* f = ListenFenster(liste)) f->suchen();
    });
    Setze("init", [](int16_t liste, int16_t, int16_t) {
        if (MainList* f = ListenFenster(liste)) f->init();
    });
    Setze("Form_Resize", [](int16_t liste, int16_t, int16_t) {
        if (MainList* f = ListenFenster(liste)) f->Form_Resize();
    });
    Setze("Hintergrund", [](int16_t liste, int16_t, int16_t) {
        if (MainList* f = ListenFenster(liste)) f->HintergrundSetzen();
    });
    Setze("Kursfenster", [](int16_t, int16_t, int16_t) { ZeigeListe(0); });
    Setze("Userfenster", [](int16_t, int16_t, int16_t) { ZeigeListe(1); });
    Setze("WPInfo", [](int16_t s, int16_t, int16_t) {
        // Security 0 means "no new choice": InfoWP keeps its value and the window shows that
        // security.
        if (s != 0) InfoWP = s;
        ZeigeWPInfo();
    });
    Setze("mlsort", [](int16_t, int16_t, int16_t) { ZeigeMlSort(); });
    Setze("useredit", [](int16_t, int16_t, int16_t) { ZeigeUserEdit(); });
    Setze("Chartsetload", [](int16_t, int16_t, int16_t) { ZeigeChartsetLoad(); });
    Setze("ChartsetSpeichern", [](int16_t, int16_t, int16_t) { ZeigeChartsetSave(); });
    Setze("syncedit", [](int16_t, int16_t, int16_t) { ZeigeSyncEdit(); });
    Setze("Infoedit", [](int16_t, int16_t, int16_t) { ZeigeInfoEdit(); });
    // The right button on a chart's info panel opens the same editor.
    zmodus_menue::Infoedit = [](int16_t) { ZeigeInfoEdit(); };
    Setze("GetAtomZeit", [](int16_t, int16_t, int16_t) {
        // The menu request shows its result.
        Zeitantwort.clear();
        ZeitAnzeigen = 1;
        AtomzeitMelden = 0;
        GetAtomZeit(DialogHauptfenster());
    });
    Setze("MachZeichnenAn", [](int16_t, int16_t, int16_t) { MachZeichnenAn(); });
    Setze("InternetUpdate", [](int16_t, int16_t, int16_t) { InternetUpdate(); });
    Setze("Gameserverexportliste", [](int16_t, int16_t, int16_t) { Gameserverexportliste(); });
    InternetUpdateDirekt = InternetUpdateDirektLaden;
    // The re-run of the contract-switch file (the roll editor keeps its own menu item).
    Setze("kontrakt_umstellen", [](int16_t, int16_t, int16_t) { kontrakt_umstellen(); });
    einstell_hooks::kontrakt_umstellen = kontrakt_umstellen;
    // "&Kontraktumstellung nochmal abarbeiten": the switch file processed again.
    Setze("kontrakt_umstellen", [](int16_t, int16_t, int16_t) { kontrakt_umstellen(); });

    // ---- the security info window's neighbours
    wpinfo_hooks::ZonenZeigen = [](int16_t) {
        ZoneViewKleinZeigZonen();
        // Asked for only after ZoneViewKleinZeigZonen has run, and tested because there may still
        // be no window to move.
        if (ZoneViewKlein* z = ZoneViewKleinFenster()) {
            const WPInfoFenster& w = WPInfo();
            // QRect::right() is the last column inside the frame, so one is added: a frame at x
            // 100 with width 300 has right() 399, and the zone window starts at 400, level with
            // the top of the info window.
            z->move(w.frameGeometry().right() + 1, w.frameGeometry().top());
        }
    };
    neudatei_hooks::EigenschaftAlle = [](int32_t maske, int16_t wp) { EigenschaftAlleWP(maske, wp); };
    RegistriereXGraph();
}

}  // namespace tix
