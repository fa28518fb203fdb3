#include "mainwindow/wiring/menu_wiring.h"

#include <QPrintDialog>
#include <QPrinter>

#include "alarms/alarm_outputs.h"
#include "alarms/alarm_raise.h"
#include "alarms/grafik_tabelle.h"
#include "alarms/system_signals.h"
#include "alarms/windows/alarm_windows.h"
#include "alarms/windows/tool_windows.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/settings/einstell_logik.h"
#include "charts/chart_calls.h"
#include "charts/chart_record.h"
#include "charts/settings/einstell_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_timer.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/mouse/keyhandler.h"
#include "charts/mouse/mouse_state.h"
#include "charts/mouse/object_commands.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_state.h"
#include "charts/settings/replay.h"
#include "charts/windows/quote_list_rows.h"
#include "charts/windows/visible_range.h"
#include "charts/windows/window_arrangement.h"
#include "core/form_instance.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/window_helpers.h"
#include "core/settings_globals.h"
#include "core/toolbars.h"
#include "core/update_check.h"
#include "core/einstell.h"
#include "core/system_dat.h"
#include "core/program_finder.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "datawindows/quotetools/quote_dump.h"
#include "datawindows/quotetools/tool_windows.h"
#include "datawindows/quotetools/stock_folder_dialogs.h"
#include "formulas/indicators/chart_host.h"
#include "datawindows/combinations/spread_form.h"
#include "datawindows/securities/neu_datei_remote.h"
#include "mainwindow/main_form_logic.h"
#include "realtime/feed_link.h"
#include "realtime/tick_intake.h"
#include "exchange/link_window.h"
#include "exchange/windows/registration.h"
#include "exchange/windows/tick_buffer_test.h"
#include "feeds/demo/demoserver_form.h"
#include "feeds/history/lorbane_import.h"
#include "feeds/tcpserver/tcp_server_start.h"
#include "feeds/symbols/db_browser.h"
#include "feeds/symbols/kontrakt_umstellung.h"
#include "feeds/transfer/trans_anfragen.h"
#include "feeds/transfer/trans_antworten.h"
#include "feeds/transfer/btrans_fenster.h"
#include "formulas/windows/gdx_chart.h"
#include "formulas/windows/session_graph.h"
#include "formulas/windows/trading_system_editor.h"
#include "formulas/windows/user_formula_editor.h"
#include "formulas/windows/volume_parameters.h"
#include "mainwindow/list_grid.h"
#include "mainwindow/main_form.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/menu_targets.h"
#include "mainwindow/short_timers.h"
#include "orders/engine/order_form_calls.h"
#include "orders/engine/order_records.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"
#include "services/belegung.h"
#include "services/cpu_verlauf.h"
#include "services/kleine_fenster.h"
#include "services/messages.h"
#include "services/prio_steuerung.h"
#include "services/prob_statistik.h"
#include "services/terminliste.h"
#include "services/zeichensatz.h"

#include "platform/surface/printer_surface.h"

#include <QCursor>
#include <QListWidget>
#include <QPushButton>
#include <QPrinter>
#include <QMenu>
#include <QTimer>

namespace tix {

// The security choice the chart windows show before a stock-folder chart (charts/windows).
extern std::function<void()> Aktienwahl;

namespace {

using menue_ziele::Setze;

// The one window of its kind, created on first use over the main window and brought forward.
template <typename Form>
void mwZeige()
{
    QPointer<Form>& f = FormInstanz<Form>();
    const bool neu = !f;
    if (neu) {
        f = new Form(Hauptfenster());
        // A form made as a plain widget would lie over the main window's menu bar: it is a
        // window of its own over the main window.
        if (!f->isWindow()) f->setWindowFlag(Qt::Window, true);
        UeberHauptfenster(f);
    }
    Showup(f);
}

template <typename Form>
menue_ziele::Ziel mwFenster()
{
    return [](int16_t, int16_t, int16_t) { mwZeige<Form>(); };
}

void mwAlleChartsNeu()
{
    for (int16_t n = 1; n <= kChartFensterMax; ++n) ChartFenster[static_cast<size_t>(n)].Bauart = 0;
    alle_charts_auffrischen();
}

void mwChartFenster()
{
    Setze("setze_zmodus", [](int16_t m, int16_t, int16_t) { setze_zmodus(m); });
    Setze("charts_anordnen", [](int16_t m, int16_t, int16_t) { charts_anordnen(m); });
    Setze("Closeallcharts", [](int16_t m, int16_t, int16_t) { Closeallcharts(m); });
    Setze("setze_bereich", [](int16_t n, int16_t modus, int16_t) { setze_bereich(n, modus, 0); });
    Setze("druck_sammeln", [](int16_t an, int16_t, int16_t) { DruckSammeln(an != 0); });
    Setze("alle_charts_auffrischen", [](int16_t, int16_t, int16_t) { alle_charts_auffrischen(); });
    Setze("alle_charts_neu", [](int16_t, int16_t, int16_t) { mwAlleChartsNeu(); });
    Setze("chart_auffrischen", [](int16_t n, int16_t, int16_t) {
        if (n >= 1 && n <= kChartFensterMax) chart_auffrischen(ChartFenster[static_cast<size_t>(n)].WP, n);
    });
    Setze("oeffne_chart", [](int16_t s, int16_t intervall, int16_t ticks) { oeffne_chart(s, intervall, ticks); });
    Setze("setze_aktchart", [](int16_t n, int16_t, int16_t) { setze_aktchart(n); });
    Setze("m2_105", [](int16_t, int16_t, int16_t) { m2_105_Click(); });
    // "&Vuzi Datenexport": the next paint of the chart writes its data grid, asking for the name.
    Setze("DatenExport", [](int16_t, int16_t, int16_t) {
        DatenExportAn = 1;
        DatenExportDatei.clear();
    });
    Setze("PrinterEndDoc", [](int16_t, int16_t, int16_t) {
        if (DruckOffen()) DruckEnde();
    });
    menue_ziele::SetzeBedingt(
        "Keyhandler",
        [](int16_t code, int16_t shift, int16_t n) {
            if (chart_hooks::Keyhandler) chart_hooks::Keyhandler(shift, n, code);
        },
        [] { return static_cast<bool>(chart_hooks::Keyhandler); });
    menue_hooks::ChartGeladen = [](int16_t n) {
        return n >= 1 && n <= kChartFensterMax && ChartGeladen[static_cast<size_t>(n)] == 1;
    };
    listen_gitter_hooks::liste_zeichnen = [](int16_t z, int16_t wp, std::vector<std::string>& zeilen,
                                             const std::string& spalten) { liste_zeichnen(z, wp, zeilen, spalten); };
    bereich_hooks::TimerLinienEin = [] {
        if (kurz_timer_hooks::TimerLinienEin) kurz_timer_hooks::TimerLinienEin();
    };
    Setze("kursfenster_einstellen", [](int16_t k, int16_t, int16_t) { kursfenster_einstellen(k); });
    Setze("kursfenster_zeigen", [](int16_t k, int16_t, int16_t) { kursfenster_zeigen(k); });
    // The order form opens in bridge (0) or Pelmora mode (1); it sets the mode, the chart margin
    // and the charts' trading frames itself. "&Trigger" is offered once it was opened.
    menue_ziele::SetzeBedingt(
        "Trader", [](int16_t index, int16_t, int16_t) { OrderformOeffnen(index); },
        [] { return static_cast<bool>(orderform_calls::TraderZeigen); });
    menue_ziele::SetzeBedingt(
        "Trader_oeffnen",
        [](int16_t index, int16_t, int16_t) {
            if (MenueZustand* m = Menues()) m->SetzeAktiv("m2_002", -1, true);
            menue_ziele::Rufe("Trader", index);
        },
        [] { return menue_ziele::Da("Trader"); });
}

void mwDienste()
{
    Setze("Terminliste", mwFenster<Terminliste>());
    Setze("CPULastVerlauf", mwFenster<CPULastVerlauf>());
    Setze("Belegung", mwFenster<Belegung>());
    // The overview's "&Grafik" and "TP-Test": the trading-hours graph and the tick-buffer test.
    belegung_hooks::GrafikZeigen = ZeigeBelegungsGrafik;
    belegung_hooks::TPTestZeigen = [] { ZeigeTPTest(); };
    Setze("ProbStatistik", mwFenster<ProbStatistik>());
    Setze("Garbage", mwFenster<Garbage>());
    Setze("Devisenrechner", mwFenster<Devisenrechner>());
    Setze("notizen", [](int16_t, int16_t, int16_t) {
        if (notizen* f = ZeigeNotizen()) f->setFocus();
    });
    Setze("Messages1", [](int16_t, int16_t, int16_t) { Showup(&Messages1Form()); });
    Setze("zeichensatz_waehlen", [](int16_t element, int16_t, int16_t) { zeichensatz_waehlen(element); });
    Setze("prio_muster", [](int16_t, int16_t, int16_t) { prio_muster(); });
    Setze("prio_aufgaben", [](int16_t, int16_t, int16_t) { prio_aufgaben(); });
    Setze("prio_arbeit", [](int16_t, int16_t, int16_t) { prio_arbeit(); });
}

// The alarm road and the alarm windows in the order engine, the chart windows, the painter and
// the chart settings dialog, which stand above the alarms.
void mwAlarmfenster()
{
    alarm_hooks::OrderModulAktiv = [] { return OrderModulAktiv != 0; };
    alarm_hooks::OrderModulGeladen = [] { return OrderModulGeoeffnet != 0 && TraderInstanz() != nullptr; };
    alarm_hooks::SignalUebergeben = [](const AlarmSignal& s) {
        Signal.SignalQuelle = s.SignalQuelle;
        Signal.SignalQuellNr = s.SignalQuellNr;
        Signal.SignalWP = s.SignalWP;
        Signal.SignalZiel = s.SignalZiel;
        Signal.Signaltext = s.Signaltext;
        Signal.SignalErlaubnis = s.SignalErlaubnis;
        if (Trader* t = TraderInstanz()) t->process_glsv1();
    };
    alarm_hooks::ChartsSchliessenAktiv = [] { return ChartsSchliessen != 0; };
    // The alarm windows take part in "Fenster anordnen" and "Alle Charts schließen" while loaded.
    anordnen_hooks::Linienalarm = []() -> QWidget* { return LinienalarmOffen != 0 ? &LinienalarmFenster() : nullptr; };
    anordnen_hooks::alarm1 = []() -> QWidget* { return (AlarmFensterBits & 1) != 0 ? &LimitAlarmFensterVon(1) : nullptr; };
    anordnen_hooks::alarm2 = []() -> QWidget* { return (AlarmFensterBits & 2) != 0 ? &LimitAlarmFensterVon(2) : nullptr; };
    // A chart's trading system switched in its settings dialog: the alarm list is built anew.
    einstell_dialog_hooks::LinienalarmEntladen = [] {
        if (LinienalarmOffen != 0) LinienalarmFenster().Entladen();
    };
    // The fax start before a timed chart print; the log line carries its error flag.
    chart_hooks::FaxInit = [](const std::string& modus) {
        int16_t fehler = 0;
        FaxInit(modus, fehler);
        return static_cast<int32_t>(fehler);
    };
    paint_hooks::systemsignal_alarme = [](int16_t n, const SerienFeld& signale, const SerienFeld& preis, const SerienFeld&) {
        systemsignal_alarme(n, signale, preis);
    };
    paint_hooks::signalliste_leeren = [] { SignallisteFenster().List1->clear(); };
    paint_hooks::signalliste_zeile = [](const std::string& z) { SignallisteFenster().List1->addItem(QString::fromStdString(z)); };
    paint_hooks::signalliste_zeigen = [] {
        Signalliste& f = SignallisteFenster();
        if (f.isMaximized()) f.showNormal();
        f.show();
    };
}

// The drawing objects' bulk deletions; the charts are drawn again without them.
void mwZeichenobjekte()
{
    menue_hooks::GeAnzahl = [] { return GeAnzahl; };
    menue_hooks::GeSchluessel = [](int32_t i) {
        return i >= 1 && i <= GeAnzahl && static_cast<size_t>(i) < GrafikTabelle.size()
                   ? GrafikTabelle[static_cast<size_t>(i)].Schluessel
                   : std::string();
    };
    menue_hooks::Ge_packen = [] { Ge_packen(); };
    Setze("linien_purge", [](int16_t, int16_t, int16_t) { linien_purge(); });
    Setze("loesche_alle_linien", [](int16_t, int16_t, int16_t) { loesche_alle_linien(); });
    Setze("loesche_grafikart", [](int16_t art, int16_t, int16_t) { loesche_grafikart(art); });
    // Index 0 every security's pivot lines, 1 those of the active chart's security.
    Setze("LoescheElemente_Pivot", [](int16_t i, int16_t, int16_t) { LoescheElemente("'P", "P:", i == 0 ? 0 : 1); });
    // The active chart's Fibonacci ranges, then its fan lines and arcs.
    Setze("LoescheElemente_Fibo", [](int16_t, int16_t, int16_t) {
        LoescheElemente("FW:", "FZ:", 1);
        LoescheElemente("FF:", "FA:", 1);
    });
    // Every depot's marks ("D:", "D1:" .. "D10:"), whatever the security: the depot filter of
    // the deletion, not a plain prefix.
    Setze("Ge_loeschen_D", [](int16_t, int16_t, int16_t) {
        Ge_loeschen("", 0, "D:", 0, 0);
        alle_charts_auffrischen();
    });
    // The optimised grid lines of every security, the marked ones ("'RO:") too.
    Setze("Ge_loeschen_RO", [](int16_t, int16_t, int16_t) {
        Ge_loeschen("", 0, "RO:", 0, 0);
        Ge_loeschen("", 0, "'RO:", 0, 0);
        alle_charts_auffrischen();
    });
    Setze("Ge_loeschen_Order", [](int16_t, int16_t, int16_t) {
        Ge_loeschen("", 8, "", 0, 0);
        alle_charts_auffrischen();
    });
}

// The indicator windows, the quote link and the feeds' windows.
void mwFensterAndererTeile()
{
    Setze("GDXINIT", [](int16_t, int16_t, int16_t) { GdxMenue(); });
    // The trade chart of the GDX window: drawn into its picture, with drucken also on one printed page.
    gdx_hooks::xchart_zeichnen = [](int16_t wp, int32_t gesamt, int32_t gleitend, platform::surface::Surface& bild,
                                    int16_t typ, int16_t drucken, int16_t umsatzMarke, float strich) {
        std::unique_ptr<QPrinter> drucker;
        std::unique_ptr<platform::surface::PrinterSurface> seite;
        if (drucken != 0) {
            drucker = std::make_unique<QPrinter>();
            seite = std::make_unique<platform::surface::PrinterSurface>(*drucker);
        }
        XChartZiel ziel{&bild, seite.get(), nullptr, [&seite] { seite.reset(); }};
        xchart_zeichnen(wp, gesamt, gleitend, ziel, typ, drucken, umsatzMarke, strich);
    };
    Setze("user", [](int16_t, int16_t, int16_t) { ZeigeUserFormeln(); });
    Setze("Systemedit", [](int16_t, int16_t, int16_t) { ZeigeHandelssystemEditor(); });
    Setze("VAINIT", [](int16_t, int16_t, int16_t) { ZeigeVolumenanalyseParameter(); });
    va_hooks::zmodus_setzen = [](int16_t modus) { setze_zmodus(modus); };
    va_hooks::chart_nach_vorne = [](int16_t n) { chart_nach_vorne(n); };
    // A range marked for the volume analysis goes into its open dialog, the pointer onto "&OK";
    // without the dialog the chart only notes it.
    maus_hooks::volumenbereich_uebernehmen = [] {
        QPointer<VAINIT>& f = FormInstanz<VAINIT>();
        if (VaStatus[1] == 0 || !f) return false;
        f->Command2_Click();
        maus_auf_form(f->Command1);
        f->activateWindow();
        f->Command1->setFocus();
        return true;
    };
    Setze("linken", [](int16_t, int16_t, int16_t) { ZeigLinken(); });
    Setze("Demoserver", [](int16_t, int16_t, int16_t) { ZeigeDemoserver(); });
    // "Datei" > "Wertpapier" > "&Kontrakt-Umstellung": the roll-over form.
    Setze("KontraktUmstellung", [](int16_t, int16_t, int16_t) { ZeigeKontraktUmstellung(); });
    Setze("TransTimer", [](int16_t, int16_t, int16_t) { TransTimer(); });
    // The transfer link's lamp in the main window's status strip.
    trans_hooks::TransShape = [](int32_t farbe) {
        if (MainForm* f = Hauptfenster()) MainForm::SetzeLampe(f->TransShape, farbe);
    };
    Setze("BTransImport", [](int16_t wp, int16_t, int16_t) { ZeigeBTransImport(wp); });
    Setze("BTransProtokoll", [](int16_t, int16_t, int16_t) { ZeigeBTransProtokoll(); });
    Setze("DBBrowser", [](int16_t, int16_t, int16_t) { ZeigeDBBrowser(); });
    // The chart popup's "Datenimport" outside the b.i.s Trans link: "KZRW-Tickdatenimport" with
    // the chart's security marked.
    Setze("LorbaneImport", [](int16_t wp, int16_t, int16_t) { ZeigeLorbaneImport(wp); });
    // "Auto Order" > "&Einstellung" and the status picture: the TCP quote server's window
    // (users, password, protocol); it loads the server when it is not running yet.
    Setze("WaveAutoOrderEdit", [](int16_t, int16_t, int16_t) { ZeigeWaveAutoOrderEdit(); });
}

// Operations that live behind hooks other issues set: there as soon as the hook is.
void mwHooks()
{
    menue_ziele::SetzeBedingt(
        "GetAtomZeit", [](int16_t, int16_t, int16_t) { timer_hooks::GetAtomZeit(); },
        [] { return static_cast<bool>(timer_hooks::GetAtomZeit); });
    menue_ziele::SetzeBedingt(
        "InternetUpdateDirekt", [](int16_t, int16_t, int16_t) { InternetUpdateDirekt(); },
        [] { return static_cast<bool>(InternetUpdateDirekt); });
    // The list windows' and info panel's operations, there once their windows set them.
    menue_ziele::SetzeBedingt(
        "init", [](int16_t liste, int16_t, int16_t) { listen_hooks::init(liste); },
        [] { return static_cast<bool>(listen_hooks::init); });
    menue_ziele::SetzeBedingt(
        "Infoedit", [](int16_t n, int16_t, int16_t) { zmodus_menue::Infoedit(n); },
        [] { return static_cast<bool>(zmodus_menue::Infoedit); });
    menue_ziele::SetzeBedingt(
        "userfenster_neu", [](int16_t a, int16_t b, int16_t) { userfenster_neu(a, b); },
        [] { return static_cast<bool>(userfenster_neu); });
}

// The maintenance windows of the securities and their quote files.
void mwWertpapierPflege()
{
    abrufweg_hooks::neustart = [] {
        SchreibSystemDat();
        Neustart();
    };
    abrufweg_hooks::abrufStarten = [] { m5_1_click(); };
    abrufweg_hooks::tickerlisten = [] { schreib_tickerlisten(); };
    abrufweg_hooks::umstellen = [](const std::vector<int16_t>& l, float start, float stunden) {
        return SitzungszeitenUmstellen(l, start, stunden);
    };
    Setze("Abrufweg", [](int16_t modus, int16_t, int16_t) {
        QPointer<Abrufweg> f = new Abrufweg(modus, Hauptfenster());
        Zentriere(f, false, false, false);
        delete f;
    });
    Setze("Spread", [](int16_t, int16_t, int16_t) {
        QPointer<Spread> f = new Spread(Hauptfenster());
        Zentriere(f, false, false, false);
        delete f;
    });
    Setze("Kursliste", [](int16_t, int16_t, int16_t) { ZeigeKursliste(); });
    Setze("GDEinstell", [](int16_t, int16_t, int16_t) {
        QPointer<GDEinstell> f = new GDEinstell(Hauptfenster());
        Zentriere(f, false, false, false);
        delete f;
    });
    DumpBereichstabelle = [] { Bereichstabelle(); };
    Setze("dump", [](int16_t, int16_t, int16_t) { ZeigeDump(); });
    Aktienwahl = RegistriereAktienordnerDialoge();
    // Modal over the main window as the dialog position setting says, and inside the screen.
    Setze("Fehlerkorrektur", [](int16_t, int16_t, int16_t) {
        QPointer<Fehlerkorrektur> f = new Fehlerkorrektur(Hauptfenster());
        Zentriere(f, false, false, false);
        delete f;
    });
    // The chart's correction rectangle: the compact window corrects all intervals and the ticks.
    maus_hooks::fehlerkorrektur_starten = [] {
        FehlerkorrekturVorgabe = {Korrekturbereich.Intervall, Korrekturbereich.WP, Korrekturbereich.Hoch,
                                  Korrekturbereich.Tief, Korrekturbereich.Von, Korrekturbereich.Bis};
        FehlerkorrekturKompakt = 1;
        QPointer<Fehlerkorrektur> f = new Fehlerkorrektur(Hauptfenster());
        QTimer::singleShot(50, f, [f] { f->Automatisch(); });
        f->exec();
        delete f;
    };
    Setze("KursKorrektur", [](int16_t, int16_t, int16_t) {
        QPointer<KursKorrektur> f = new KursKorrektur(Hauptfenster());
        Zentriere(f, false, false, false);
        delete f;
    });
    // "Anzeige" > "&Tickliste" and the chart popup's "&Tickliste": the active chart's ticks.
    Setze("ZeigeTradeedit", [](int16_t, int16_t, int16_t) { ZeigeTradeedit(); });
    ZeigeTradeedit = [] {
        const int16_t n = AktChart[0] >= 0 && AktChart[0] <= kChartFensterMax ? AktChart[0] : int16_t{0};
        ZeigeTickeditor(ChartFenster[static_cast<size_t>(n)].WP);
    };
}

// The key functions that open windows take the road of the menu item of the same window, so a
// key and its item do the same.
void mwTasten()
{
    // A single item of the menu tree has the index -1; with any other index its target is not found.
    const auto klick = [](const char* punkt, int16_t index = -1) {
        return [punkt, index](int16_t) { MenueKlick(punkt, index); };
    };
    // Function 0: Alt with free chart windows hands the keys to the main window's menu.
    taste_hooks::SetzeFenster({0}, [](int16_t) {
        if (MainForm* f = Hauptfenster()) f->activateWindow();
    });
    taste_hooks::SetzeFenster({11}, [](int16_t) {
        menue_ziele::Rufe("protokol");
        if (Datenquelle == 5) menue_ziele::Rufe("BTransProtokoll");
    });
    taste_hooks::SetzeFenster({36}, [](int16_t) { menue_ziele::Rufe("ge_list"); });
    taste_hooks::SetzeFenster({39}, klick("m4_2"));
    taste_hooks::SetzeFenster({41}, klick("m4_4"));
    taste_hooks::SetzeFenster({50}, [](int16_t) {
        if (LinienalarmOffen == 0 || !anordnen_hooks::Linienalarm) return;
        if (QWidget* w = anordnen_hooks::Linienalarm()) w->showNormal();
    });
    std::vector<int16_t> depots;
    for (int16_t f = 51; f <= 60; ++f) depots.push_back(f);
    taste_hooks::SetzeFenster(depots, [](int16_t f) { menue_ziele::Rufe("ZeigeDepot", static_cast<int16_t>(f - 51)); });
    taste_hooks::SetzeFenster({66}, klick("m2_51"));
    // "Kursfenster anzeigen" brings a visible quote list forward; a hidden one stays hidden.
    taste_hooks::SetzeFenster({70}, [](int16_t) {
        QWidget* w = anordnen_hooks::Kursfenster ? anordnen_hooks::Kursfenster() : nullptr;
        if (!w || !w->isVisible()) return;
        if (w->isMinimized()) w->showNormal();
        w->raise();
        w->activateWindow();
    });
    taste_hooks::SetzeFenster({82}, [](int16_t) { Toolbardesigner(); });
    taste_hooks::SetzeFenster({83}, [](int16_t) { menue_ziele::Rufe("Kursliste"); });
    taste_hooks::SetzeFenster({100}, klick("m4_26"));
    taste_hooks::SetzeFenster({101}, [](int16_t) { menue_ziele::Rufe("Userfenster", AktUserfenster); });
    taste_hooks::SetzeFenster({104}, [](int16_t) {
        if (ZeigeTradeedit) ZeigeTradeedit();
    });
    taste_hooks::SetzeFenster({131}, klick("m3_7"));
    taste_hooks::SetzeFenster({132}, klick("m3_8"));
    taste_hooks::SetzeFenster({152}, [](int16_t) { menue_ziele::Rufe("VAINIT"); });
    // The replay opened by a key is window 1; "Start/Stop" only opens it while none is loaded.
    taste_hooks::SetzeFenster({153}, [](int16_t) { menue_ziele::Rufe("Simulation", 0); });
    taste_hooks::SetzeFenster({156}, [](int16_t) {
        if (SimulationOffen > 0) menue_ziele::Rufe("SimulationStartStop");
        else menue_ziele::Rufe("Simulation", 0);
    });
    taste_hooks::SetzeFenster({157}, klick("m74"));
    std::vector<int16_t> arrangements;
    for (int16_t f = 168; f <= 177; ++f) arrangements.push_back(f);
    taste_hooks::SetzeFenster(arrangements, [](int16_t f) { MenueKlick("m2_1310", static_cast<int16_t>(f - 168)); });
    // The key function has set WaagerechtModus already.
    taste_hooks::SetzeFenster({198, 199, 200}, klick("m723"));
    taste_hooks::pivot_texte = [](int16_t wp, int16_t n) { pivot_texte(wp, n, 1); };
}

}  // namespace

void RegistriereMenueZiele()
{
    mwChartFenster();
    mwDienste();
    mwAlarmfenster();
    mwHooks();
    mwZeichenobjekte();
    mwFensterAndererTeile();
    RegistriereChartEinstellung();
    RegistriereImportExportFenster();
    mwWertpapierPflege();
    mwTasten();
    SetzeMenueHandler("m2_00", [](int16_t i) { menue_ziele::Rufe("Trader_oeffnen", i); });
}

void VerbindeHauptfensterMenues(MainForm& form)
{
    for (int i = 0; i <= 34; ++i) zmodus_menue::m3_61[i] = form.m3_61.item(i);
    QPointer<MainForm> f(&form);
    // Before charts are printed: the system's printers or a PDF file (Qt's PDF output).
    menue_hooks::Druckdialog = [f] {
        QPrinter drucker(QPrinter::HighResolution);
        if (!DruckPdfDatei.empty()) {
            drucker.setOutputFormat(QPrinter::PdfFormat);
            drucker.setOutputFileName(QString::fromStdString(DruckPdfDatei));
        } else if (!DruckerName.empty()) {
            drucker.setPrinterName(QString::fromStdString(DruckerName));
        }
        QPrintDialog dialog(&drucker, f.data());
        dialog.setWindowTitle(QStringLiteral("Charts drucken"));
        if (dialog.exec() != QDialog::Accepted) return false;
        if (drucker.outputFormat() == QPrinter::PdfFormat && !drucker.outputFileName().isEmpty()) {
            DruckPdfDatei = drucker.outputFileName().toStdString();
        } else {
            DruckPdfDatei.clear();
            DruckerName = drucker.printerName().toStdString();
        }
        return true;
    };
    zmodus_menue::ZeichenPopup = [f] {
        if (f && f->popup_1) f->popup_1->popup(QCursor::pos());
    };
    zmodus_menue::ZeichenmodusPopup = [f] {
        if (f && f->m3_6) f->m3_6->popup(QCursor::pos());
    };
}

}  // namespace tix
