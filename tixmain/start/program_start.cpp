#include "tixmain/start/program_start.h"
#include "mainwindow/lists/list_window.h"
#include "mainwindow/lists/info_logic.h"
#include "mainwindow/lists/info_window.h"
#include "mainwindow/menu_targets.h"
#include "systems/dododeru/windows/dododeru_form.h"
#include "orders/trademodules/dododeru_auto.h"
#include "charts/chart_record.h"
#include "orders/engine/order_form_calls.h"
#include "orders/engine/trader.h"
#include "orders/form/trader_logic.h"
#include "charts/setups/setup_hooks.h"
#include "addons/tools_registration.h"
#include "mainwindow/lists/list_registration.h"
#include "orders/trademodules/windows/trademodule_windows.h"
#include "orders/depot/windows/depot_windows.h"
#include "orders/evaluation/windows/evaluation_window.h"
#include "systems/dododeru/windows/dododeru_registry.h"
#include "charts/setups/setup_globals.h"
#include "realtime/depth/markt_tiefe.h"
#include "alarms/object_hooks.h"
#include "alarms/registration.h"
#include "alarms/speech_output.h"
#include "alarms/windows/alarm_windows.h"

#include "charts/panels/panels.h"
#include "charts/rendering/vollchart.h"
#include "charts/settings/popup_menus.h"
#include "charts/setups/setup_registration.h"
#include "charts/windows/chart_registration.h"
#include "charts/mouse/chart_mausform.h"
#include "charts/windows/chart_waits.h"
#include "core/about.h"
#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/exit_request.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/trading_calendar.h"
#include "core/form_placement.h"
#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/print_start_files.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/cp1252.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/file_system.h"
#include "core/runtime/text_file.h"
#include "core/settings_globals.h"
#include "core/skins.h"
#include "core/start_files.h"
#include "tixmain/start/start_words.h"
#include "tixmain/start/pointer_check.h"
#include "tixmain/start/startup_loader.h"
#include "core/startup_tables.h"
#include "core/system_dat.h"
#include "core/text_helpers.h"
#include "core/toolbars.h"
#include "core/update_check.h"
#include "core/indicator_library.h"
#include "systems/vudi/vudi_fenster.h"
#include "orders/form/trader_form.h"
#include "data/quotes/bar_state.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/securities/combinations_file.h"
#include "datawindows/securities/neu_datei_remote.h"
#include "data/securities/folder_reader.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "exchange/link_window.h"
#include "exchange/minute_question.h"
#include "feeds/history/lorbane_import.h"
#include "feeds/symbols/sat_such.h"
#include "feeds/tcpserver/tcp_server_start.h"
#include "mainwindow/main_form.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/wiring/menu_wiring.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/menu_targets.h"
#include "mainwindow/setups.h"
#include "charts/system_bereich.h"
#include "mainwindow/short_timers.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "realtime/feed_link.h"
#include "platform/winmsg/bus.h"
#include "platform/winmsg/process_state.h"
#include "services/dienste.h"
#include "feeds/transfer/trans_anfragen.h"
#include "feeds/transfer/trans_treiber.h"
#include "feeds/transfer/btrans_fenster.h"
#include "core/btrans_ini.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <unordered_set>

#include "systems/grid/window/dadezerudi_window.h"
#include "systems/grid/graph/grid_graph.h"
#include "systems/research/window/research_windows.h"
#include "systems/vuzi/window/vuzi_window.h"

namespace tix {

int32_t Bitmaske[21] = {};
std::string VudiNamen[51];

namespace {

// Error mode A: a failing step is passed over silently. Error mode B (from MainInit on, unless
// FehlerZeigen): it is logged as "F:Main " and the error text.
void startA(const std::function<void()>& fn) { core::Quiet(fn); }
void startB(const std::function<void()>& fn) { core::Step("Main ", fn); }

bool startDa(const std::string& name) { return DateiDa(name) == -1; }

void startBtransIni()
{
    if (!startDa("btrans.ini")) return;
    const BtransKanaele k = LiesBtransIni();
    if (k.slot) TransSlot = *k.slot;
    if (k.datenSlot) TransDatenSlot = *k.datenSlot;
}

void startMarkerFiles()
{
    if (startDa("logon.dat")) {
        LogAufDisk = -1;
        LogStarten();
        LogAktiv = -1;
        ProtokollAn = 1;
    }
    if (startDa("proton.dat")) ProtokollAn = 1;
}

// The system's own Yes/No box; without a screen the answer is No.
bool startBisOderIntern()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return false;
    return QMessageBox::question(nullptr, QString::fromStdString(Hauptfenstertitel),
                                 QStringLiteral("Soll BIS(JA) oder INTERN(NEIN) gestartet werden?"),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

// A top-level window whose whole caption is the text, in any case.
bool startFensterGenau(const std::string& caption)
{
    const std::string wanted = core::Cp1252Upper(caption);
    for (const auto& w : platform::winmsg::Bus::instance().windows())
        if (core::Cp1252Upper(w.caption) == wanted) return true;
    return false;
}

void startFeedKind()
{
    if (HatHaplProt(Kommandozeile) && HaplProtDatei == 0) {
        core::fs::ReplaceFile("haplprot.dat", "");
        HaplProtDatei = 1;
    }
    const FeedWahl w = WaehleDatenquelle(Kommandozeile, startDa, startBisOderIntern);
    Datenquelle = w.datenquelle;
    if (w.satquoteDemo) Hinweis("Satquote Demo!", 0);
    if (Datenquelle == feed::Tenfore && !startFensterGenau("TENFORE Workstation")) {
        Hinweis("Bitte zuerst die Tenfore-Workstation starten !", 0);
        Kommandozeile = "XX";
    }
}

// The weekend demo's Friday clock never runs behind a tick the folder holds (Sunday at an
// earlier time of day than Saturday's run, Saturday morning after a Friday evening, a run that
// went on past midnight into Monday): it goes on after the newest one, so ticks stay in time
// order and no closed bar takes a second run's ticks. It runs on trading days only: past
// Friday's midnight it goes on into Monday's, so the demo stores quotes at any time of the day.
void startDemoAmWochenende()
{
    const int32_t tage = UhrAufLetztenHandelstag();
    if (tage == 0) return;
    core::clock::SetNurWerktage(true);
    Padd2("Demo am Wochenende: Uhr" + core::Str(tage) + " Tage");
    // The state the runs kept of their bars names each security's newest tick: the rings are read
    // only without it, so that a weekend start opens each of them once.
    double neuester = 0;
    if (const std::optional<double> notiert = NeuesterNotierterTick()) neuester = *notiert;
    else
        for (const std::string& ordner : SucheWertpapierOrdner({core::fs::CurrentFolder()}))
            neuester = std::max(neuester, NeuesterTickDerDatei(ordner + "/trades.re2"));
    const double jetzt = core::clock::Now();
    // Only a tick of this weekend's runs (up to the Monday after it) moves the clock: a later
    // one says nothing of them.
    if (!(neuester > jetzt) || neuester - jetzt > 4.0) return;
    core::clock::SetOffsetSeconds(core::clock::OffsetSeconds() + (neuester - jetzt) * 86400.0 + 1.0);
    Padd2("Demo am Wochenende: Uhr nach dem neuesten Tick " + ZeitHMS(neuester));
}

void startCommandWords()
{
    if (HatDemo(Kommandozeile)) {
        DemoAbruf = 1;
        Padd2("DEMO");
        // A demo folder (the demo server's prices stand in qvdemo.dat) runs on trading days: the
        // bar grid has no Saturday or Sunday, so at the weekend it runs on the Friday before.
        if (startDa("qvdemo.dat")) startDemoAmWochenende();
    }
    if (IstNoError(Kommandozeile)) {
        core::FehlerZeigen = 1;
        core::FehlerZeigen2 = 1;
    }
    if (IstMaxError(Kommandozeile)) core::MaxFehler = 1;
}

void startMenus(MainForm* form)
{
    for (int i = 2; i <= 50; ++i) form->m2_0031.Load(i, QStringLiteral("TradeModul # %1").arg(i));
    for (int i = 2; i <= 10; ++i) form->m2_0111.Load(i, QStringLiteral("&Userfenster %1").arg(i));
}

void startVudiMenu(MainForm* form)
{
    for (int i = 1; i <= 50; ++i) {
        const QString caption = QStringLiteral("VUDI # %1 ").arg(i) + QString::fromStdString(VudiNamen[i]);
        if (i > 1) form->m81.Load(i, caption);
        else if (QAction* a = form->m81.item(1)) a->setText(caption);
    }
}

void startCaptionAndSetupMenu(MainForm* form)
{
    if (QAction* a = form->m2_80.item(AktSetup)) a->setCheckable(true);
    SetupTitelSetzen(true);
}

// The display switches of the drawing objects, as the screen setup left them.
void startLinienMenus(MainForm* form)
{
    form->m2_21->setChecked(LinienTexteAus != -1);
    form->m2_22->setChecked(LinienDreiIntervalle != -1);
}

void startDeveloperMenus(MainForm* form)
{
    if (Entwicklermodus[0]) {
        form->m7->menuAction()->setVisible(true);
        form->m11_1->menuAction()->setVisible(true);
    }
    for (int i : {11, 12})
        if (QAction* a = form->m_cp1.item(i)) a->setVisible(true);
}

// The start error: an error the screen-setup reader passed over. Faults of a security or of
// another start file cost only that security or file; each has its own "F:" line.
bool startFehlerBeimStart()
{
    const int number = BootDateiFehler;
    if (number == 0) return false;
    Hinweis("Es ist ein Fehler " + core::StrTrim(static_cast<int32_t>(number)) +
                " beim Start aufgetreten. Der Grund liegt vermutlich in einem Fehler in der Datei QVBOOTX1.DAT"
                "Die Datei wird nun in QVBOOT.ERR umbenannt. Starten Sie ZENTICK nochmal und schicken Sie uns die defekte "
                "Datei QVBOOT.ERR zu!",
            0);
    startB([] {
        if (!core::fs::Rename("qvbootX1.dat", "qvboot.err")) core::raiseError(core::fs::LastError());
    });
    return true;
}

// Settings, last prices, logs and ticker lists are all written into the program folder.
void startProgrammordnerPruefen()
{
    if (core::fs::CanCreateIn(Arbeitsordner)) return;
    const int fehler = core::fs::LastError();
    Padd2("F:Main Programmordner " + Arbeitsordner + " " + core::errorText(fehler));
    // Said once here: the start goes on with what it has, each later failed save only logs.
    if (fehler == core::err::DatentraegerVoll)
        Hinweis("Der Datenträger des Programmordners " + Arbeitsordner +
                    " ist voll. Einstellungen, Kurse und Protokolle werden nicht gespeichert !",
                0);
    else
        Hinweis("Im Programmordner " + Arbeitsordner +
                    " kann nicht geschrieben werden. Einstellungen, Kurse und Protokolle werden nicht gespeichert !",
                0);
}

// Temporary files of replacements that a killed run left behind; a client leaves the server's
// security folders alone. A security folder whose listing the reader just made held none is
// not listed again.
void startResteEntfernen()
{
    const std::unordered_set<std::string> ohneReste = NimmOrdnerOhneReste();
    std::vector<std::string> ordner{Arbeitsordner};
    if (ServerModus != 2)
        for (int16_t wp = 1; wp <= WPAnzahl[0] && static_cast<std::size_t>(wp) < WPOrdner.size(); ++wp)
            if (!ohneReste.contains(WPOrdner[static_cast<std::size_t>(wp)]))
                ordner.push_back(WPOrdner[static_cast<std::size_t>(wp)]);
    for (const std::string& o : ordner)
        for (const std::string& name : core::fs::RemoveStaleTemps(o)) Padd2("Rest gelöscht " + o + "/" + name);
}

// An exit asked for during the start ends it here: with the orderly exit once the settings
// and securities are read, else at once, so nothing half-read is saved.
bool startBeendet(bool geladen)
{
    StartLaeuft = 0;
    if (!geladen) return false;
    Dateibeenden(0);
    return true;
}

// Another instance started before this one: asked to close through the bus (it saves as on a
// normal exit) and ended by force only when it does not answer within the notice's five seconds.
// One started after this one is left alone: it closes this one when its own start gets here, also
// when this start, slowed down, only gets here after it.
bool startEinmal(MainForm* form)
{
    form->setWindowTitle(QString());
    auto& bus = platform::winmsg::Bus::instance();
    const auto mine = form->busHandle();
    const uint32_t eigen = static_cast<uint32_t>(QCoreApplication::applicationPid());
    const uint64_t eigenStart = platform::winmsg::processStartTicks(eigen);
    const auto frueher = [&](uint32_t pid) {
        const uint64_t start = platform::winmsg::processStartTicks(pid);
        return start == 0 || eigenStart == 0 || start < eigenStart || (start == eigenStart && pid < eigen);
    };
    auto other = [&]() -> platform::winmsg::Handle {
        for (const auto& w : bus.windows())
            if (w.handle != mine && w.kind == "tixmain" && w.pid != eigen && frueher(w.pid) &&
                core::Cp1252Upper(w.caption).rfind(core::Cp1252Upper(Hauptfenstertitel), 0) == 0)
                return w.handle;
        return 0;
    };
    if (const auto h = other()) {
        Padd2("Beende laufendes Programm");
        bus.endProgram(h, 5000);
    }
    if (other()) {
        if (!Entwicklermodus[0]) {
            HinweisZeit("Es kann nur einmal VELTRAX-Zentick laufen !", 5000);
            return false;
        }
        if (Frage("VELTRAX läuft bereits einmal. Ende?", 0, form, 0, 1) == 6) return false;
    }
    form->setWindowTitle(QString::fromStdString(Hauptfenstertitel));
    return true;
}

}  // namespace

// The screen-setup switch reaches the order form, the quote list and the main window's ticker
// tape and skin command, which sit beside or above the setups, through these.
static void VerbindeSetupsMitFenstern()
{
    bildschirm_hooks::TraderSetupWechsel = [] {
        if (TraderGeladen == 1 && OrderFormDa()) OrderForm().logik().trader().SetupWechsel();
    };
    bildschirm_hooks::TraderRequestModulStats = [] {
        if (OrderFormDa()) OrderForm().logik().trader().RequestModulStats();
    };
    // Only an open list: closing one that is closed already marks it closed, and the setup that
    // has it open would show it no more.
    bildschirm_hooks::KursfensterSchliessen = [] {
        if (MainList* liste = ListenFenster(0); liste && liste->isVisible()) liste->close();
    };
    bildschirm_hooks::SetzeLaufband = [] {
        if (MainForm* f = Hauptfenster()) f->SetzeLaufband();
    };
    bildschirm_hooks::SkinAnwenden = m_activeskins_Click;
}

// The security info window lists the trade IDs of the charts, Dododeru and VUDI windows and
// opens the bar list and the tick editor of its security, all of which sit beside it.
static void VerbindeInfofenster()
{
    wpinfo_hooks::ChartTradeId = [](int16_t n) {
        return n >= 1 && n <= kChartFensterMax ? ChartFenster[static_cast<std::size_t>(n)].TID : std::string();
    };
    wpinfo_hooks::WeitereTradeIds = [](int16_t s) {
        std::vector<std::string> ids;
        for (std::size_t k = 1; k <= 5; ++k)
            if (DododeruOffen[k] != 0 && DododeruFormen[k] && DododeruFormen[k]->W.GF_WPNr == s)
                ids.push_back("Dododeru" + core::Str(static_cast<int32_t>(k)) + "=" + DododeruAuto[k].TradeID);
        for (int16_t n = 1; n <= 50; ++n)
            if (LinienSystemOffen[n] != 0) ids.push_back("Vudi" + core::Str(n) + vudi::VudiTradeId(n));
        return ids;
    };
    // Both lists work on the template chart record, which then shows the security.
    wpinfo_hooks::Kursliste = [](int16_t s, int16_t liste) {
        ChartFenster[0].WP = s;
        AktChart[0] = 0;
        if (liste == 0) menue_ziele::Rufe("Kursliste");
        else if (ZeigeTradeedit) ZeigeTradeedit();
    };
}

namespace {
constexpr int64_t kStartdateiGrenze = int64_t{16} << 20;

// The start-file sweep's record (VELTRAX_START_RECORD names its file): every file the run opens
// for reading and every notice it raises, so that a file added later is swept unasked.
void startProtokoll()
{
    const char* datei = std::getenv("VELTRAX_START_RECORD");
    if (datei == nullptr || *datei == '\0') return;
    core::fs::SetReadRecord(datei);
    SetHinweisHook([](const std::string& text) { core::fs::RecordLine("H " + text); });
}
}  // namespace

bool Main()
{
    // Exits asked for from here on wait for the next step (exit_request.h).
    struct ImGang {
        ImGang() { StartImGang = 1; }
        ~ImGang() { StartImGang = 0; }
    } imGang;
    bool geladen = false;
    core::SetLogSink([](const std::string& line) { Padd2(line); });
    startProtokoll();
    // Every write of the kernel's writers that fails is named to the user, once a file.
    NichtGeschriebeneMelden();
    core::ResetTrappedError();
    Hauptfenstertitel = "VELTRAX/32";
    SicherungsMinuten = 60;
    startA(init_steuerelemente);
    startA(LegeUserdataAn);
    startA([] { Entwicklermodus[1] = startDa("chart.ico") ? 1 : 0; });
    startA(startBtransIni);
    startA(startMarkerFiles);
    for (int i = 0; i <= 20; ++i) Bitmaske[i] = static_cast<int32_t>(1) << i;
    Datenquelle = feed::Bis;
    startA(startFeedKind);
    StartLaeuft = 1;
    startA(startCommandWords);
    auto step = core::FehlerZeigen ? startA : startB;
    if (StartBeenden) return startBeendet(geladen);
    // A backstop only: each reader of the start bounds its file by its format's lines or records;
    // a file read without one and grown far past this is kept aside and named, not read into memory.
    const core::fs::ReadLimit startGrenze(kStartdateiGrenze, [](const std::string& datei, int64_t laenge) {
        DateiZuGross(datei, laenge, "");
    });

    core::ResetTrappedError();
    // The exit saves last prices, master records, combinations and the order through these.
    RegistriereKursspeicherHooks();
    RegistriereKombinationen();
    RegistriereSortierung();
    InstalliereNeuDateiErweiterungen();
    RegistriereIndikatorBibliothek();
    RegistriereChartFenster();
    RegistriereBildschirmSetups();
    RegistriereVollchart();
    RegistriereChartPanels();
    RegistriereChartMaus();
    RegistriereDienste();
    RegistriereKursabruf();
    RegistriereTransLink();
    RegistriereTransFenster();
    RegistriereOrderform();
    RegistriereTrademodule();
    RegistriereDepot();
    RegistriereAuswertung();
    RegistriereDododeru();
    RegistriereGrafikobjekte();
    RegistriereAlarmfenster();
    hooks::schreib_laufzeit = schreib_laufzeit;
    timer_hooks::ZeigLinken = ZeigLinken;
    RegistriereMenueZiele();
    RegistriereListenfenster();
    RegistriereMarkttiefe();
    VerbindeSetupsMitFenstern();
    VerbindeInfofenster();
    RegistriereZusatzmodule();
    vuzi::RegistriereVuzi();
    research::RegistriereResearch();
    grid::RegistriereDadezerudi();
    // "Dadezerudi Fenster n" of the main menu, on the range the menu has filled.
    menue_ziele::Setze("Dadezerudi", [](int16_t n, int16_t, int16_t) { grid::ZeigeDadezerudi(n, SystemBereich); });
    grid::RegistriereRasterGraph();
    vudi::RegistriereVudi(VudiNamen);
    step(MainInit);
    step(SatSuchAnmelden);
    auto* form = new MainForm;
    VerbindeHauptfensterMenues(*form);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, even while the protocol window is open.
    QObject::connect(form, &QObject::destroyed, qApp, &QCoreApplication::quit);
    SetHauptfenster(form);
    // A stock-folder lock written by this instance names this window.
    SetzeDialogHauptfenster(form);
    step(MonitoreErmitteln);
    form->setWindowTitle(QString::fromStdString(Hauptfenstertitel));
    form->show();
    if (AktivSkin[0] == 0) step([&] { form->ShadeMainForm(); });
    step([] {
        if (Datenquelle == feed::SatQuote && FindeFenster(2, "SatQuote32") == 0 && FindeFenster(2, "QuoteSpeed") == 0) {
            Hinweis("Bitte zuerst SatQuote32 starten !", 0);
            Kommandozeile = "XX";
        }
    });
    if (StartBeenden) return startBeendet(geladen);
    if (LogAufDisk) LogDirekt("hol_boot" + ZeitHMS(core::clock::Now()));
    step([] {
        Zeilentexte.resize(21);
        UserZeilentexte.resize(21);
    });
    step([&] { startMenus(form); });
    step(HolBoot);
    step(LadeSprachDatei);
    Padd2("Ende liesspeak " + ZeitHMS(core::clock::Now()));
    step([] {
        if (SprachStatus == 0) return;
        SpracheVerbinden();
        if (SpracheSagen) SpracheSagen("#1", 1);
    });
    step([&] { startVudiMenu(form); });
    // The feed adapter reads its ticker list when it starts; write it from the securities just read.
    step(schreib_tickerlisten);
    step(lieskursstand);
    geladen = true;
    step(startResteEntfernen);
    step([&] { form->LOADLABEL->setCaption(QStringLiteral("GO!")); });
    step([&] { startCaptionAndSetupMenu(form); });
    step([&] { startLinienMenus(form); });
    step([&] { startDeveloperMenus(form); });
    step(startProgrammordnerPruefen);
    if (StartBeenden) return startBeendet(geladen);
    if (startFehlerBeimStart()) return false;
    form->show();
    if (AktivSkin[0] == 0) step([&] { form->ShadeMainForm(); });
    if (!startEinmal(form)) return false;
    if (StartBeenden) return startBeendet(geladen);
    step([] {
        panels::infofelder_alle(Schrift1, 0);
        panels::infofelder_alle(Schrift2, 1);
    });
    StartBereit = 2;
    Padd2("vor WARTE");
    warte_charts();
    Padd2("nach WARTE");
    step([] { ladepopup(1); });
    step([] { ladepopup(2); });
    if (StartBeenden) return startBeendet(geladen);
    form->Timer2->start();
    ProgrammEnde = 0;
    form->show();
    form->activateWindow();
    // A refused bus cuts the program off from the feed adapter and its other programs: the
    // user is told why and what to do, once the main window is up.
    step([] { BusBereit(); });
    step(TcpServerStartEnde);
    step([] { TradeModulTimerBeimStart(TimerNichtMin != 0); });
    step([] { vudi::VudiTimerBeimStart(TimerNichtMin); });
    StartLaeuft = 0;
    step(FrageMinutenAbruf);
    step([] {
        if (startDa("qvupdate.inf")) UpdatePruefen("qvupdate.inf");
    });
    if (ProtokollAn) step([] { MachProtlist(1); });
    if (StartBeenden) {
        form->Timer2->stop();
        return startBeendet(geladen);
    }
    return true;
}

}  // namespace tix
