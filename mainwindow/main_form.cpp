#include "mainwindow/main_form.h"

#include "charts/chart_calls.h"
#include "orders/engine/order_form_calls.h"
#include "core/boxes.h"
#include "core/exit_request.h"
#include "core/form_placement.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/update_check.h"
#include "core/protokol.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/status_label.h"
#include "core/file_helpers.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/runtime/events.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "core/system_dat.h"
#include "core/window_helpers.h"
#include "data/quotes/daily_roll.h"
#include "data/quotes/day_close.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_search.h"
#include "data/securities/dialog/neu_datei.h"
#include "data/securities/dialog/neu_datei_logic.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "formats/hapl_meldung.h"
#include "intake/intake_globals.h"
#include "intake/quote_row.h"
#include "core/runtime/number_text.h"
#include "mainwindow/dde_command_server.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/main_timers.h"
#include "realtime/feed_link.h"
#include "realtime/tick_protocol.h"

#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QCloseEvent>
#include <QEvent>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QPointer>
#include <QTimer>

namespace tix {
namespace {
MainForm* mainFormInstance = nullptr;

// After a step that let events run: the window is still there and the program not ending.
bool mfWeiter(const QPointer<MainForm>& form) { return form && ProgrammEnde == 0; }
}

void LoadLabel::setCaption(const QString& text)
{
    if (text == this->text()) return;
    setText(text);
    emit Change();
}

QAction* MenuFeld::item(int index) const
{
    return index >= 0 && index < int(items.size()) ? items[index] : nullptr;
}

QAction* MenuFeld::Load(int index, const QString& caption)
{
    if (index >= int(items.size())) items.resize(index + 1, nullptr);
    if (!items[index]) items[index] = menu->addAction(caption);
    items[index]->setText(caption);
    return items[index];
}

// The main window as the other programs see it on the bus.
struct MainForm::BusWindow : platform::winmsg::Handler {
    explicit BusWindow(MainForm* f) : form(f) {}
    MainForm* form;
    void onActivate() override
    {
        form->raise();
        form->activateWindow();
    }
    void onRestore() override { form->showNormal(); }
    bool onClose() override
    {
        // During the start-up the start ends at its next step; else the window closes from the
        // event loop, after the requester has its answer.
        if (!BeendenWaehrendStart()) QTimer::singleShot(0, form, &QWidget::close);
        return true;
    }
};

MainForm::MainForm(QWidget* parent) : QMainWindow(parent)
{
    mdi = new QMdiArea(this);
    setCentralWidget(mdi);
    baueMenues();
    LOADLABEL = new LoadLabel(this);
    LOADLABEL->hide();
    connect(LOADLABEL, &LoadLabel::Change, this, &MainForm::start_ablauf);
    L_Uhrzeit = new QLabel(this);
    L_Uhrzeit->setObjectName(QStringLiteral("L_Uhrzeit"));
    statusBar()->addPermanentWidget(L_Uhrzeit);
    tix::L_Uhrzeit = L_Uhrzeit;
    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &MainForm::Timer1_Timer);
    Timer1->start();
    Timer2 = new QTimer(this);
    Timer2->setInterval(500);
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &MainForm::Timer2_Timer);
    const auto timer = [this](int ms, void (MainForm::*slot)()) {
        auto* t = new QTimer(this);
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, slot);
        return t;
    };
    Timer3 = timer(1000, &MainForm::Timer3_Timer);
    Timer6 = new QTimer(this);
    Timer6->setInterval(1000);
    connect(Timer6, &QTimer::timeout, this, [] { UhrTimer(); });
    Timer6->start();
    HaplTimer = timer(HaplIntervall(HaplTimerMs), &MainForm::HaplTimer_Timer);
    CircleTimer = timer(100, &MainForm::CircleTimer_Timer);
    TimerClient = timer(50, &MainForm::TimerClient_Timer);
    RMTimer = timer(1, &MainForm::RMTimer_Timer);
    TimerReload = timer(50, &MainForm::TimerReload_Timer);
    resize(1024, 720);
    busWindow_ = std::make_unique<BusWindow>(this);
    busHandle_ = platform::winmsg::Bus::instance().registerWindow("", "tixmain", busWindow_.get());
    SetzeHauptfensterHandle(busHandle_);
    verbindeHooks();
}

void MainForm::verbindeHooks()
{
    Timer1Umstellen = [this](int ms) {
        Timer1->stop();
        Timer1->setInterval(ms);
        Timer1->start();
    };
    HauptfensterEntladen = [this] { close(); };
    ProgrammBeenden = [] { QCoreApplication::quit(); };
    tix::X_AbrufBeenden = [this] { X_AbrufBeenden(); };
    HaplTimerSetzen = [this](int16_t ms) { HaplTimer->setInterval(HaplIntervall(ms)); };
    intake_hooks::CircleTimerEin = [this] {
        if (!CircleTimer->isActive()) CircleTimer->start();
    };
    feed_hooks::RMTimerEin = [this] {
        if (!RMTimer->isActive()) RMTimer->start();
    };
    tick_hooks::TickprotHaken = [this](bool gehakt) { m2_15->setChecked(gehakt); };
    RegistriereTickprotokoll();
    SetzeAktienordnerMenueRuf([this](const std::string& text) {
        m9_0->setTitle(QString::fromStdString(text));
        if (!text.empty()) m9_0->menuAction()->setVisible(true);
    });
    neudatei_hooks::schreib_tickerlisten = [] { schreib_tickerlisten(); };
    neudatei_hooks::HaushaltsTimer = [this](bool an) { an ? Timer1->start() : Timer1->stop(); };
    neudatei_hooks::NachHinzufuegen = [this](bool, int16_t) { NachWertpapierAenderung(); };

    namespace th = timer_hooks;
    th::Caption = [this] { return windowTitle().toStdString(); };
    th::CaptionSetzen = [this](const std::string& text) { setWindowTitle(QString::fromStdString(text)); };
    th::AbrufTimerAus = [this] {
        Timer3->stop();
        HaplTimer->stop();
    };
    th::AbrufMenues = [this](bool laeuft) {
        m5_1->setEnabled(!laeuft);
        m6_1->setEnabled(!laeuft);
        m5_2->setEnabled(laeuft);
    };
    th::TimerReloadEin = [this] { TimerReload->start(); };
    th::X_AbrufStarten = [this] { X_AbrufStarten(); };
    th::FensterNormal = [this](bool normal) {
        if (normal) {
            gemerkterZustand_ = windowState();
            setWindowState(Qt::WindowNoState);
        } else {
            setWindowState(gemerkterZustand_);
        }
    };
    th::AktienordnerMenueZeigen = [this] {
        m9_0->menuAction()->setVisible(true);
        m2_33->setVisible(true);
    };
}

void MainForm::loeseHooks()
{
    Timer1Umstellen = nullptr;
    HauptfensterEntladen = nullptr;
    ProgrammBeenden = nullptr;
    tix::X_AbrufBeenden = nullptr;
    HaplTimerSetzen = nullptr;
    intake_hooks::CircleTimerEin = nullptr;
    feed_hooks::RMTimerEin = nullptr;
    tick_hooks::TickprotHaken = nullptr;
    tix::tickprotokoll_schalten = nullptr;
    SetzeAktienordnerMenueRuf(nullptr);
    neudatei_hooks::schreib_tickerlisten = nullptr;
    neudatei_hooks::HaushaltsTimer = nullptr;
    neudatei_hooks::NachHinzufuegen = nullptr;
    namespace th = timer_hooks;
    th::Caption = nullptr;
    th::CaptionSetzen = nullptr;
    th::AbrufTimerAus = nullptr;
    th::AbrufMenues = nullptr;
    th::TimerReloadEin = nullptr;
    th::X_AbrufStarten = nullptr;
    th::FensterNormal = nullptr;
    th::AktienordnerMenueZeigen = nullptr;
}

bool MainForm::AbrufAnhalten()
{
    m5_2_click();
    // The one-second timer completes the stop; it is waited for twenty seconds at most.
    for (int i = 0; i < 400 && AbrufInit != 0; ++i) Warte(0.05f);
    return AbrufInit == 0;
}

void MainForm::m2_00_Click(int index)
{
    m2_002->setEnabled(true);
    OrderformOeffnen(static_cast<int16_t>(index));
}

void MainForm::m2_002_Click()
{
    if (orderform_calls::TriggerMenue) orderform_calls::TriggerMenue();
}

void MainForm::m2_10_Click(int index)
{
    const int16_t vorher = WPAnzahl[0];
    bool lief = false;
    if (index == 1 && AbrufInit != 0) {
        if (Frage("Soll der Kursabruf nun beendet werden ?", 0, this, 0, 2) != 6) return;
        if (!AbrufAnhalten()) {
            Hinweis("Bitte zuerst Abruf beenden !", 0);
            return;
        }
        lief = true;
    }
    QPointer<MainForm> selbst(this);
    AendernNr = static_cast<int16_t>(index);
    // On the heap: an exit while the dialog is open deletes it with the main window.
    QPointer<NeuDatei> dialog = new NeuDatei(this);
    dialog->setWindowTitle(QStringLiteral("Wertpapier hinzufügen/ändern"));
    Zentriere(dialog, false, false, false);
    delete dialog.data();
    if (!selbst) return;
    if (WPAnzahl[0] > vorher) NeuWP.assign(static_cast<size_t>(WPAnzahl[1]) + 1, 0);
    // The retrieval that was stopped for the change runs again, unless the program is ending.
    if (lief && AbrufInit == 0 && ProgrammEnde == 0) m5_1_click();
}

void MainForm::baueMenues()
{
    QMenu* m1_0 = menuBar()->addMenu(QStringLiteral("&Datei"));
    m2_80.menu = m1_0->addMenu(QStringLiteral("&Setup"));
    const char* setups[10] = {"&1", "&2", "&3", "&4", "&5", "&6", "&7", "&8", "&9", "1&0"};
    for (int i = 0; i < 10; ++i) m2_80.Load(i, QString::fromUtf8(setups[i]))->setCheckable(true);
    m2_10.menu = m1_0->addMenu(QStringLiteral("&Wertpapier"));
    m2_10.Load(0, QStringLiteral("&hinzufügen..."));
    m2_10.Load(1, QStringLiteral("&ändern..."));
    for (int i = 0; i < 2; ++i) connect(m2_10.item(i), &QAction::triggered, this, [this, i] { m2_10_Click(i); });
    m2_15 = m1_0->addAction(QStringLiteral("&Tickprotokoll erzeugen"));
    m2_15->setCheckable(true);
    connect(m2_15, &QAction::triggered, this, &MainForm::m2_15_Click);
    m2_33 = m1_0->addAction(QStringLiteral("&Aktienordner Laden"));
    m2_33->setVisible(false);
    connect(m2_33, &QAction::triggered, this, &MainForm::m2_33_Click);
    m2_11 = m1_0->addAction(QStringLiteral("&Beenden"));
    connect(m2_11, &QAction::triggered, this, [] { Dateibeenden(1); });
    m2_111 = m1_0->addAction(QStringLiteral("Beenden und Windows &herunterfahren"));
    connect(m2_111, &QAction::triggered, this, &MainForm::m2_111_click);
    m2_105 = m1_0->addAction(QStringLiteral("&sofort Druck"));
    m2_105->setVisible(false);
    connect(m2_105, &QAction::triggered, this, [] {
        if (chart_calls::m2_105_Click) chart_calls::m2_105_Click();
    });
    // The chart windows show this menu as their popup; it never shows in the menu bar.
    m_cp = m1_0->addMenu(QStringLiteral("&Chartpopup"));
    m_cp->menuAction()->setVisible(false);
    m_cp1.menu = m_cp;
    m_cp1.Load(11, QStringLiteral("Dododeru-&Optimierung beliebig"))->setVisible(false);
    m_cp1.Load(12, QStringLiteral("Dododeru-Optimierung Teilzeit/1-Tick"))->setVisible(false);

    QMenu* m2_0 = menuBar()->addMenu(QStringLiteral("&Anzeige"));
    m2_00.menu = m2_0;
    m2_00.Load(0, QStringLiteral("&Kelvaron"));
    m2_00.Load(1, QStringLiteral("&Kelvaron Simulation"));
    for (int i = 0; i < 2; ++i) connect(m2_00.item(i), &QAction::triggered, this, [this, i] { m2_00_Click(i); });
    m2_002 = m2_0->addAction(QStringLiteral("&Trigger"));
    m2_002->setEnabled(false);
    connect(m2_002, &QAction::triggered, this, &MainForm::m2_002_Click);
    m2_0031.menu = m2_0->addMenu(QStringLiteral("&TradeModul"));
    m2_0031.Load(1, QStringLiteral("Trademodul #1"));
    QMenu* m81a = m2_0->addMenu(QStringLiteral("&V.E.V.O  Advanced Line Indicator System"));
    m81.menu = m81a->addMenu(QStringLiteral("Vudi Fenster"));
    m81.Load(1, QStringLiteral("Vudi 1"));
    m2_0111.menu = m2_0->addMenu(QStringLiteral("&Userfenster"));
    m2_0111.Load(1, QStringLiteral("&1"));
    m2_4 = m2_0->addAction(QStringLiteral("P&rotokoll"));
    connect(m2_4, &QAction::triggered, this, &MainForm::m2_4_Click);
    m2_21 = m2_0->addAction(QStringLiteral("&Linien und Texte"));
    m2_21->setCheckable(true);
    m2_22 = m2_0->addAction(QStringLiteral("Linien in &3 Intervallen zeigen"));
    m2_22->setCheckable(true);

    m11_1 = menuBar()->addMenu(QStringLiteral("&Auto Order"));
    m11_1->menuAction()->setVisible(false);
    m5_0 = menuBar()->addMenu(QStringLiteral("B&IS"));
    m5_1 = m5_0->addAction(QStringLiteral("Abruf &starten"));
    connect(m5_1, &QAction::triggered, this, &MainForm::m5_1_click);
    m5_3 = m5_0->addAction(QStringLiteral("&Abruf Pause"));
    m5_3->setCheckable(true);
    m5_3->setVisible(false);
    connect(m5_3, &QAction::triggered, this, &MainForm::m5_3_Click);
    m5_2 = m5_0->addAction(QStringLiteral("Abruf &beenden"));
    m5_2->setEnabled(false);
    connect(m5_2, &QAction::triggered, this, &MainForm::m5_2_click);
    m5_0->addSeparator();
    mx_1.menu = m5_0;
    mx_1.Load(0, QStringLiteral("&HOOK"));
    mx_1.Load(1, QStringLiteral("&UNHOOK"));
    connect(mx_1.item(0), &QAction::triggered, this, [] { hook_setzen(); });
    connect(mx_1.item(1), &QAction::triggered, this, [] { hook_loesen(); });
    mx_3 = m5_0->addAction(QStringLiteral("&Datenstrom Reset"));
    connect(mx_3, &QAction::triggered, this, &MainForm::mx_3_Click);
    m6_0 = menuBar()->addMenu(QStringLiteral("&Demostream"));
    m6_1 = m6_0->addAction(QStringLiteral("Abruf &starten"));
    connect(m6_1, &QAction::triggered, this, &MainForm::m6_1_Click);
    m6_2 = m6_0->addAction(QStringLiteral("Abruf &beenden"));
    connect(m6_2, &QAction::triggered, this, &MainForm::m6_2_Click);
    m9_0 = menuBar()->addMenu(QStringLiteral("&Aktienordner"));
    m9_0->menuAction()->setVisible(false);
    m_f0.menu = menuBar()->addMenu(QStringLiteral("&Fenster"));
    m_f0.Load(0, QStringLiteral("&Kaskaden"));
    m_f0.Load(1, QStringLiteral("&Nebeneinander"));
    m_f0.Load(2, QStringLiteral("&Untereinander"));
    m_f0.Load(3, QStringLiteral("&Alle anordnen"));
    m_f0.Load(4, QStringLiteral("Alle nach &links oben"));
    m_f0.Load(5, QStringLiteral("&Alle schließen"));
    connect(m_f0.item(0), &QAction::triggered, mdi, &QMdiArea::cascadeSubWindows);
    connect(m_f0.item(1), &QAction::triggered, mdi, &QMdiArea::tileSubWindows);
    connect(m_f0.item(2), &QAction::triggered, mdi, &QMdiArea::tileSubWindows);
    for (int i : {3, 4})
        connect(m_f0.item(i), &QAction::triggered, this, [i] {
            if (chart_calls::charts_anordnen) chart_calls::charts_anordnen(i == 3 ? 0 : 4);
        });
    connect(m_f0.item(5), &QAction::triggered, this, [] {
        if (chart_calls::Closeallcharts) chart_calls::Closeallcharts(0);
    });
    m9999 = menuBar()->addAction(QStringLiteral("Setup 1"));
    m7 = menuBar()->addMenu(QStringLiteral("&Diverse Tests"));
    m7->menuAction()->setVisible(false);
}

MainForm::~MainForm()
{
    // The intake's hook leaves the window before the window leaves the bus.
    dde_.reset();
    if (HauptfensterHandle() == busHandle_) SetzeHauptfensterHandle(0);
    if (busHandle_) platform::winmsg::Bus::instance().unregisterWindow(busHandle_);
    if (mainFormInstance == this) mainFormInstance = nullptr;
    if (tix::L_Uhrzeit == L_Uhrzeit) tix::L_Uhrzeit = nullptr;
    loeseHooks();
}

void MainForm::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange && busHandle_)
        platform::winmsg::Bus::instance().setCaption(busHandle_, windowTitle().toStdString());
    QMainWindow::changeEvent(event);
}

void MainForm::showEvent(QShowEvent* event)
{
    // Showing the window the first time loads it.
    if (!geladen_) {
        geladen_ = true;
        MDIForm_Load();
    }
    QMainWindow::showEvent(event);
}

void MainForm::MDIForm_Load()
{
    const auto schritt = [](const std::function<void()>& fn) { core::Step("MainFormLoad", fn); };
    schritt([] {
        ServerModus = LiesServerModus(ServerModus);
        if (ServerModus == 1) Hinweis("Programm läuft als SERVER", 0);
        if (ServerModus == 2) Hinweis("Programm läuft als CLIENT", 0);
    });
    schritt(MonitoreErmitteln);
    schritt([] { KurslabelStil = 3; });
    schritt([] { Padd2("MDIFormLoad"); });
    schritt([] {
        Padd2("vor Hook");
        hook_setzen();
        Padd2("nach Hook");
    });
    schritt([this] { HauptRandBreite = float(frameGeometry().width() - width()) * TwipsProPixel; });
    schritt([this] { m7->menuAction()->setVisible(false); });
    schritt([this] { FeedMenueSetzen(); });
    schritt([this] {
        // A client changes no securities or quote data.
        if (ServerModus == 2) m2_10.menu->setEnabled(false);
    });
    schritt([] {
        if (DateiDa("qvupdate.exe") == -1)
            Hinweis("Es ist ein Update vorhanden , das beim Beenden des Programms installiert werden kann !", 0);
    });
    schritt(UpdateResteLoeschen);
    schritt([this] { dde_ = std::make_unique<DdeBefehlsServer>(platform::winmsg::Bus::instance()); });
}

void MainForm::FeedMenueSetzen()
{
    static const char* const namen[] = {"BIS", "Tenfore", "SatQuote", "DEMODATEN", "KZRW", "BIS TRANS"};
    if (Datenquelle < 0 || Datenquelle > 5) return;
    m5_0->setTitle(QString::fromUtf8(namen[Datenquelle]));
    mx_3->setVisible(Datenquelle != 3);
}

void MainForm::start_ablauf()
{
    core::Quiet([] {
        Zeilentexte.assign(1, std::string());
        Zeilenfarben.assign(1, 0);
        tix::mlist_init(0);
    });
    core::Quiet([] { StatistikStart = ProgrammStartMs = core::clock::TickCount(); });
    core::Quiet([this] {
        Padd2("Initialisere About");
        const int dpi = logicalDpiX();
        TwipsProPixel = static_cast<int16_t>(dpi > 0 ? core::CInt(1440.0 / dpi) : 0);
        if (TwipsProPixel == 0) {
            TwipsProPixel = 15;
            Padd2("KEIN GL_RES%");
        }
        TitelleistenHoehe = static_cast<int16_t>(style()->pixelMetric(QStyle::PM_TitleBarHeight));
        RahmenPixel = static_cast<int16_t>(2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
        Padd2("About wird geschlossen");
    });
    core::Quiet([] {
        Entwicklermodus[0] = 0;
        goKill("STOP");
    });
    core::Quiet([] { AbsenderFrei = DateiDa(AbsenderMarker) == -1 ? int16_t(-1) : int16_t(0); });
    core::Quiet(StartEntwicklermodus);
    core::Quiet([] { AutoModus = DateiDa(WindowsOrdner + "explorer.exe") == -1 ? int16_t(-1) : int16_t(0); });
    core::Quiet([] {
        ZeichenGroesser = "G";
        ZeichenKleiner = "K";
        ZeichenUeber = "X";
        ZeichenUnter = "O";
    });
    core::Quiet([this] { form_init(); });
    core::Quiet([] {
        if (chart_calls::setze_zmodus) chart_calls::setze_zmodus(ZModus);
    });
}

void MainForm::form_init()
{
    core::Quiet([] { Padd2("form_init"); });
    core::Quiet([] {
        if (chart_calls::achsen_tabellen_leeren) chart_calls::achsen_tabellen_leeren();
    });
    core::Quiet(ZeilenTabellenAufbauen);
    core::Quiet([] { Padd2("###1###"); });
    core::Quiet([] {
        if (!userfenster_neu) return;
        if (KursfensterZu == 0) userfenster_neu(0, 1);
        if (UserfensterZu == 0) userfenster_neu(1, 1);
    });
    core::Quiet([] {
        if (TickprotAn) ZeigeProtokoll()->showMinimized();
    });
    core::Quiet([] {
        if (!chart_calls::zeige_alle_charts) return;
        SetupWechselAktiv = -1;
        chart_calls::zeige_alle_charts();
        SetupWechselAktiv = 0;
    });
    core::Quiet([] {
        // Asked for at start: opened once; a later call (securities added) leaves it open.
        if (TickprotStart && TickprotGehakt == 0) tickprot::tickprotokoll_schalten();
    });
    core::Quiet([] {
        if (chart_calls::zmodus_erneuern) chart_calls::zmodus_erneuern();
    });
}

void MainForm::mlist_init(int16_t max) { tix::mlist_init(max); }

void MainForm::X_AbrufStarten()
{
    // A second start while the feed step waits is ignored.
    if (AbrufStartLaeuft == 1) return;
    // The feed steps let events run: the exit may close and delete this window meanwhile.
    const QPointer<MainForm> form(this);
    const auto schritt = [](const std::function<void()>& fn) { core::Step("X_AbrufStarten ", fn); };
    if (ServerModus == 2) {
        schritt([this] {
            TimerClient->start();
            AbrufBereit = -1;
        });
    } else {
        schritt([] {
            Padd2("xINIT TIMER");
            balkenzeiten_vorbereiten();
            Padd2("Ende INIT TIMER");
        });
        if (DemoAbruf) {
            AbrufBereit = -1;
        } else {
            AbrufStartLaeuft = 1;
            schritt([] {
                switch (Datenquelle) {
                case 0: winbis_start(); break;
                case 1: Check_Tenfore(); break;
                case 2:
                case 4:
                case 5: setze_abrufbereit(); break;
                case 3: AbrufBereit = -1; break;
                default: break;
                }
            });
            AbrufStartLaeuft = 0;
        }
    }
    if (AbrufBereit != -1 || !mfWeiter(form)) return;
    schritt([this] {
        m6_1->setEnabled(false);
        m5_1->setEnabled(false);
        m5_2->setEnabled(true);
    });
    schritt([] { NeuWP.assign(static_cast<size_t>(std::max<int16_t>(WPAnzahl[1], 0)) + 1, 0); });
    schritt([this] {
        if (Entwicklermodus[0]) m5_3->setVisible(true);
    });
    schritt([] { Padd2("Abruf starten"); });
    if (ServerModus != 2) bis_2();
}

void MainForm::bis_2()
{
    const QPointer<MainForm> form(this);
    const auto schritt = [](const std::function<void()>& fn) { core::Quiet(fn); };
    // A completed stop froze the last-price file; the new retrieval writes it again.
    MerkkursGesperrt = 0;
    AbrufStartLaeuft = 1;
    struct Ende {
        ~Ende() { AbrufStartLaeuft = 0; }
    } ende;
    if (WPAnzahl[0] <= 0) return;
    AbrufInit = -1;
    schritt([] { Checkpointer(0, 0, tix::L_Uhrzeit, 1); });
    schritt([] { vortagsclose(0); });
    schritt([] { alle_gd_init(0, 0); });
    schritt(markiere_dubletten);
    schritt([] {
        if (Datenquelle > 0) schreib_tickerlisten();
    });
    schritt(lieskursstand);
    schritt([] {
        if (!userfenster_neu) return;
        if (KursfensterZu == 0) userfenster_neu(0, -1);
        if (UserfensterZu == 0) userfenster_neu(1, -1);
    });
    // Starting the adapter shows notices and waits with events running; the exit may come then.
    schritt(starte_hapl);
    if (mfWeiter(form)) schritt([] { Warte(1); });
    if (!mfWeiter(form)) return;
    schritt([this] {
        if (Entwicklermodus[0]) Padd2("bis_2 ht 1");
        HaplTimer->start();
    });
    schritt([this] {
        Timer3->start();
        SetzeAnzeige(L_Uhrzeit, "HL..");
        LiesHilo();
        SetzeAnzeige(L_Uhrzeit, "HL OK");
    });
}

void MainForm::X_AbrufBeenden()
{
    const auto schritt = [](const std::function<void()>& fn) { core::Step("X_AbrufBeenden ", fn); };
    schritt([this] {
        if (AbrufInit != -1) return;
        m6_1->setEnabled(true);
        m6_2->setEnabled(false);
        m5_1->setEnabled(true);
        m5_2->setEnabled(false);
        m5_3->setVisible(false);
        AbrufStopp = -1;
    });
    schritt([this] {
        if (ServerModus != 2) return;
        TimerClient->stop();
        m5_1->setEnabled(true);
        m5_2->setEnabled(false);
    });
}

void MainForm::m5_1_click() { X_AbrufStarten(); }

void MainForm::m5_2_click()
{
    AbrufStopArt = 1;
    X_AbrufBeenden();
}

void MainForm::m5_3_Click()
{
    // The item is checked while paused: the requests resume when the mark is taken away.
    const bool warGehakt = !m5_3->isChecked();
    if (warGehakt)
        HaplTimer->start();
    else
        HaplTimer->stop();
}

void MainForm::m6_1_Click()
{
    goKill("STOP");
    if (AbrufBereit != -1) {
        Hinweis("Bitte starten Sie nun den Datenstrom", 0);
        return;
    }
    m5_1->setEnabled(false);
    m5_2->setEnabled(false);
    m6_1->setEnabled(false);
    m6_2->setEnabled(true);
    bis_2();
}

void MainForm::m6_2_Click()
{
    m5_1->setEnabled(true);
    m6_1->setEnabled(true);
    m2_11->setEnabled(true);
    m6_2->setEnabled(false);
    m5_2->setEnabled(false);
    AbrufStopp = -1;
}

void MainForm::m2_111_click()
{
    // The machine itself is not shut down: the feed adapter is told to end and the program exits.
    if (HaplFenster != 0)
        platform::winmsg::Bus::instance().send(HaplFenster, busHandle_, formats::HaplMeldung::WM_QVSHUTDOWN, 0, 0, 2000);
    Warte(2);
    Dateibeenden(0);
}

void MainForm::mx_3_Click()
{
    core::Step("mx_3 ", [] {
        schreib_tickerlisten();
        starte_hapl();
    });
}

void MainForm::m2_15_Click()
{
    // The switch sets the check mark itself through its hook.
    const bool vorher = !m2_15->isChecked();
    m2_15->setChecked(vorher);
    tickprot::tickprotokoll_schalten();
}

void MainForm::m2_33_Click()
{
    const std::string pfad = AktienordnerLaden();
    m9_0->setTitle(QString::fromStdString(pfad));
}

void MainForm::NachWertpapierAenderung()
{
    const bool lief = AbrufInit != 0;
    if (lief) AbrufAnhalten();
    core::Quiet([this] { mlist_init(WPAnzahl[0]); });
    core::Quiet([] { DimensioniereKurszeilen(std::max<int16_t>(WPAnzahl[1], WPAnzahl[0])); });
    if (lief && AbrufInit == 0) m5_1_click();
}

void MainForm::Timer1_Timer() { MainTimer1Tick(platform::winmsg::Bus::instance(), [] { HaushaltsTimer(); }); }

void MainForm::Timer2_Timer()
{
    Timer2->stop();
    Timer2Tick();
}

void MainForm::Timer3_Timer() { SekundenTimer(); }

void MainForm::HaplTimer_Timer() { HaplWache(FensterBus(), busHandle_, [] { starte_hapl(); }); }

void MainForm::CircleTimer_Timer()
{
    if (!CircleRunde()) CircleTimer->stop();
}

void MainForm::TimerClient_Timer()
{
    if (!ClientRunde()) TimerClient->stop();
}

void MainForm::RMTimer_Timer()
{
    if (!RMTimerSchritt()) RMTimer->stop();
}

void MainForm::TimerReload_Timer()
{
    TimerReload->stop();
    A_B_S();
}

void MainForm::ShadeMainForm()
{
    QLinearGradient verlauf(0, 0, 0, 1);
    verlauf.setCoordinateMode(QGradient::ObjectMode);
    verlauf.setColorAt(0, QColor(0, 0, 128));
    verlauf.setColorAt(1, QColor(96, 160, 224));
    mdi->setBackground(QBrush(verlauf));
}

void MainForm::closeEvent(QCloseEvent* event)
{
    SchliessenSichern();
    // Closed from outside the exit (a second start's close request, the close box): the feed
    // adapter ends with the program here; the exit has ended it already otherwise. Briefly, as
    // the closing program may be ended by force after a few seconds.
    if (ProgrammEnde == 0) core::Quiet([] { AdapterZumEnde(FensterBus(), 1500); });
    Padd2("Unhook");
    core::Quiet([] { hook_loesen(); });
    AbrufStopp = -1;
    ProgrammEnde = -1;
    Padd2("Forms entladen");
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    UpdateBeimEnde();
    event->accept();
}

void MainForm::m2_4_Click()
{
    ProtokollAn = 1;
    ZeigeProtokoll();
}

MainForm* Hauptfenster() { return mainFormInstance; }
void SetHauptfenster(MainForm* form) { mainFormInstance = form; }

}  // namespace tix
