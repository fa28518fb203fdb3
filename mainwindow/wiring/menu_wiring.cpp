#include "mainwindow/wiring/menu_wiring.h"

#include <QPrintDialog>
#include <QPrinter>

#include "alarms/grafik_tabelle.h"
#include "charts/chart_calls.h"
#include "charts/chart_record.h"
#include "charts/settings/einstell_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_timer.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/drawing_mode.h"
#include "charts/windows/mouse/mouse_state.h"
#include "charts/windows/quote_list_rows.h"
#include "charts/windows/visible_range.h"
#include "charts/windows/window_arrangement.h"
#include "core/form_instance.h"
#include "core/form_placement.h"
#include "core/window_helpers.h"
#include "core/settings_globals.h"
#include "core/update_check.h"
#include "core/einstell.h"
#include "core/system_dat.h"
#include "core/program_finder.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/tools/quote_dump.h"
#include "data/quotes/tools/tool_windows.h"
#include "data/quotes/tools/stock_folder_dialogs.h"
#include "formulas/indicators/chart_host.h"
#include "data/securities/combinations/spread_form.h"
#include "data/securities/dialog/neu_datei_remote.h"
#include "mainwindow/main_form_logic.h"
#include "realtime/feed_link.h"
#include "exchange/link_window.h"
#include "exchange/windows/registration.h"
#include "feeds/demo/demoserver_form.h"
#include "feeds/history/lorbane_import.h"
#include "feeds/symbols/db_browser.h"
#include "feeds/symbols/kontrakt_umstellung.h"
#include "feeds/transfer/trans_antworten.h"
#include "feeds/transfer/btrans_fenster.h"
#include "formulas/windows/gdx_chart.h"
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
#include "services/belegung.h"
#include "services/cpu_verlauf.h"
#include "services/kleine_fenster.h"
#include "services/messages.h"
#include "services/prio_steuerung.h"
#include "services/prob_statistik.h"
#include "services/terminliste.h"
#include "services/zeichensatz.h"

#include <QCursor>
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
    if (!f) f = new Form(Hauptfenster());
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
    Setze("alle_charts_auffrischen", [](int16_t, int16_t, int16_t) { alle_charts_auffrischen(); });
    Setze("alle_charts_neu", [](int16_t, int16_t, int16_t) { mwAlleChartsNeu(); });
    Setze("chart_auffrischen", [](int16_t n, int16_t, int16_t) {
        if (n >= 1 && n <= kChartFensterMax) chart_auffrischen(ChartFenster[static_cast<size_t>(n)].WP, n);
    });
    Setze("oeffne_chart", [](int16_t s, int16_t intervall, int16_t ticks) { oeffne_chart(s, intervall, ticks); });
    Setze("setze_aktchart", [](int16_t n, int16_t, int16_t) { setze_aktchart(n); });
    Setze("m2_105", [](int16_t, int16_t, int16_t) { m2_105_Click(); });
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

// The drawing objects' bulk deletions; the charts are drawn again without them.
void mwZeichenobjekte()
{
    Setze("Ge_loeschen_D", [](int16_t, int16_t, int16_t) { LoescheElemente("D:", "D:", 0); });
    Setze("Ge_loeschen_RO", [](int16_t, int16_t, int16_t) { LoescheElemente("RO:", "RO:", 0); });
    Setze("Ge_loeschen_Order", [](int16_t, int16_t, int16_t) {
        Ge_loeschen("", 8, "", 0, 0);
        alle_charts_auffrischen();
    });
}

// The indicator windows, the quote link and the feeds' windows.
void mwFensterAndererTeile()
{
    Setze("GDXINIT", [](int16_t, int16_t, int16_t) { GdxMenue(); });
    Setze("user", [](int16_t, int16_t, int16_t) { ZeigeUserFormeln(); });
    Setze("Systemedit", [](int16_t, int16_t, int16_t) { ZeigeHandelssystemEditor(); });
    Setze("VAINIT", [](int16_t, int16_t, int16_t) { ZeigeVolumenanalyseParameter(); });
    Setze("linken", [](int16_t, int16_t, int16_t) { ZeigLinken(); });
    Setze("Demoserver", [](int16_t, int16_t, int16_t) { ZeigeDemoserver(); });
    Setze("kontrakt_umstellen", [](int16_t, int16_t, int16_t) { ZeigeKontraktUmstellung(); });
    Setze("TransTimer", [](int16_t, int16_t, int16_t) { TransTimer(); });
    Setze("BTransImport", [](int16_t wp, int16_t, int16_t) { ZeigeBTransImport(wp); });
    Setze("BTransProtokoll", [](int16_t, int16_t, int16_t) { ZeigeBTransProtokoll(); });
    Setze("DBBrowser", [](int16_t, int16_t, int16_t) { ZeigeDBBrowser(); });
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
    Setze("Fehlerkorrektur", [](int16_t, int16_t, int16_t) {
        QPointer<Fehlerkorrektur> f = new Fehlerkorrektur(Hauptfenster());
        f->exec();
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
        f->exec();
        delete f;
    });
    ZeigeTradeedit = [] {
        const int16_t n = AktChart[0] >= 0 && AktChart[0] <= kChartFensterMax ? AktChart[0] : int16_t{0};
        ZeigeTickeditor(ChartFenster[static_cast<size_t>(n)].WP);
    };
}

}  // namespace

void RegistriereMenueZiele()
{
    mwChartFenster();
    mwDienste();
    mwHooks();
    mwZeichenobjekte();
    mwFensterAndererTeile();
    RegistriereChartEinstellung();
    RegistriereImportExportFenster();
    mwWertpapierPflege();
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
