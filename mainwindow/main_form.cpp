#include "mainwindow/main_form.h"

#include "core/boxes.h"
#include "core/form_placement.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/update_check.h"
#include "core/protokol.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/status_label.h"
#include "data/securities/dialog/neu_datei.h"
#include "data/securities/wp_satz.h"
#include "mainwindow/main_form_logic.h"

#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace tix {
namespace {
MainForm* mainFormInstance = nullptr;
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
        // Closed from the event loop, after the requester has its answer.
        QTimer::singleShot(0, form, &QWidget::close);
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
    resize(1024, 720);
    busWindow_ = std::make_unique<BusWindow>(this);
    busHandle_ = platform::winmsg::Bus::instance().registerWindow("", "tixmain", busWindow_.get());

    Timer1Umstellen = [this](int ms) {
        Timer1->stop();
        Timer1->setInterval(ms);
        Timer1->start();
    };
    HauptfensterEntladen = [this] { close(); };
    ProgrammBeenden = [] { QCoreApplication::quit(); };
}

void MainForm::m2_10_Click(int index)
{
    const int16_t vorher = WPAnzahl[0];
    if (index == 1 && AbrufInit != 0) {
        // The retrieval stop comes with the retrieval; until then a change waits for it.
        if (Frage("Soll der Kursabruf nun beendet werden ?", 0, this, 0, 2) != 6) return;
        if (AbrufInit != 0) {
            Hinweis("Bitte zuerst Abruf beenden !", 0);
            return;
        }
    }
    AendernNr = static_cast<int16_t>(index);
    NeuDatei dialog(this);
    dialog.setWindowTitle(QStringLiteral("Wertpapier hinzufügen/ändern"));
    Zentriere(&dialog, false, false, false);
    if (WPAnzahl[0] > vorher) NeuWP.assign(static_cast<size_t>(WPAnzahl[1]) + 1, 0);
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
    m2_11 = m1_0->addAction(QStringLiteral("&Beenden"));
    connect(m2_11, &QAction::triggered, this, [] { Dateibeenden(1); });
    // The chart windows show this menu as their popup; it never shows in the menu bar.
    m_cp = m1_0->addMenu(QStringLiteral("&Chartpopup"));
    m_cp->menuAction()->setVisible(false);
    m_cp1.menu = m_cp;
    m_cp1.Load(11, QStringLiteral("Dododeru-&Optimierung beliebig"))->setVisible(false);
    m_cp1.Load(12, QStringLiteral("Dododeru-Optimierung Teilzeit/1-Tick"))->setVisible(false);

    QMenu* m2_0 = menuBar()->addMenu(QStringLiteral("&Anzeige"));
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
    m9999 = menuBar()->addAction(QStringLiteral("Setup 1"));
    m7 = menuBar()->addMenu(QStringLiteral("&Diverse Tests"));
    m7->menuAction()->setVisible(false);
}

MainForm::~MainForm()
{
    if (busHandle_) platform::winmsg::Bus::instance().unregisterWindow(busHandle_);
    if (mainFormInstance == this) mainFormInstance = nullptr;
    if (tix::L_Uhrzeit == L_Uhrzeit) tix::L_Uhrzeit = nullptr;
    Timer1Umstellen = nullptr;
    HauptfensterEntladen = nullptr;
    ProgrammBeenden = nullptr;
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
    schritt([] { Padd2("MDIFormLoad"); });
    schritt([] {
        Padd2("vor Hook");
        if (hook_setzen) hook_setzen();
        Padd2("nach Hook");
    });
    schritt([this] { m7->menuAction()->setVisible(false); });
}

void MainForm::start_ablauf()
{
    core::Quiet([] { StatistikStart = ProgrammStartMs = core::clock::TickCount(); });
    core::Quiet(StartEntwicklermodus);
    core::Quiet([] {
        if (form_init) form_init();
    });
}

void MainForm::Timer1_Timer() { MainTimer1Tick(platform::winmsg::Bus::instance()); }

void MainForm::Timer2_Timer()
{
    Timer2->stop();
    Timer2Tick();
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
    Padd2("Unhook");
    if (hook_loesen) hook_loesen();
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
