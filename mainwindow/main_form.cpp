/*
 * Builds the main window and links it to the rest of the program: the constructor creates panels,
 * menus and timers, enters the window on the message bus and sets the hooks through which other
 * modules reach it; the destructor takes them back. The first show runs MDIForm_Load, and a new
 * caption in LOADLABEL runs start_ablauf, which goes on to form_init. X_AbrufStarten readies the
 * feed and hands over to bis_2, which prepares the quote data and starts the adapter and the
 * timers. Stopping only raises AbrufStopp; the one-second timer finishes it and AbrufInit then
 * reads 0. Many steps let events run, so code after them checks that the window still exists and
 * ProgrammEnde is 0.
 */
#include "mainwindow/main_form.h"

#include "alarms/alarm_sounds.h"

#include "charts/chart_calls.h"
#include "charts/chart_record.h"
#include "core/pictures/picture_writer.h"
#include "core/main_window_face.h"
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
#include "data/quotes/bar_resume.h"
#include "data/quotes/bar_state.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "data/quotes/ring_pass.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_search.h"
#include "datawindows/securities/neu_datei.h"
#include "datawindows/securities/neu_datei_logic.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"
#include "formats/hapl_meldung.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "core/runtime/number_text.h"
#include "mainwindow/dde_command_server.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/main_timers.h"
#include "mainwindow/list_columns.h"
#include "mainwindow/main_panels.h"
#include "mainwindow/menu_handlers.h"
#include "mainwindow/menu_targets.h"
#include "mainwindow/menu_tree.h"
#include "mainwindow/setups.h"
#include "mainwindow/short_timers.h"
#include "mainwindow/sound.h"
#include "mainwindow/ticker_tape.h"
#include "mainwindow/toolbar_logic.h"
#include "core/about.h"
#include "core/einstell.h"
#include "core/form_instance.h"
#include "core/makro.h"
#include "core/number_texts.h"
#include "core/skins.h"
#include "core/termine.h"
#include "core/toolbars.h"
#include "realtime/broker_quote_window.h"
#include "realtime/feed_link.h"
#include "realtime/tick_intake.h"
#include "realtime/tick_protocol.h"

#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QVBoxLayout>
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

#include <algorithm>
#include <functional>

namespace tix {
namespace {
// The window registered through SetHauptfenster, not owned here. It is null before the
// registration and again after that window's destructor, so the hooks that read it test it first.
MainForm* mainFormInstance = nullptr;

// After a step that let events run: the window is still there and the program not ending.
bool mfWeiter(const QPointer<MainForm>& form) { return form && ProgrammEnde == 0; }

// The one window of its kind over the main window, created on first use and brought forward.
template <typename Form>
void mfZeige(QWidget* eltern)
{
    // f refers to the shared slot for this form type, so the assignment below fills the slot
    // itself and the next call finds the existing window instead of creating a second one.
    auto& f = FormInstanz<Form>();
    const bool neu = !f;
    if (neu) {
        f = new Form(eltern);
        // Kept above the main window as the quote list is.
        UeberHauptfenster(f);
    }
    Showup(f);
}

// Calls its step after each resize of the watched widget.
class MdiGroesse : public QObject {
public:
    // The parent owns the filter. The constructor of the main window passes the watched viewport
    // as parent, so the filter goes away together with the widget it watches.
    MdiGroesse(QObject* eltern, std::function<void()> schritt) : QObject(eltern), schritt_(std::move(schritt)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The step runs before the widget handles the event, but the widget already has its new
        // size then. The event is passed on in every case, so the filter swallows nothing.
        if (e->type() == QEvent::Resize) core::Quiet(schritt_);
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> schritt_;
};
}

// Stands in for a label with a change event: the main window connects Change to start_ablauf, so
// setting a caption is what sets the start-up going.
void LoadLabel::setCaption(const QString& text)
{
    // An unchanged text emits nothing; to set off the connected step again the caption must differ
    // from the present one.
    if (text == this->text()) return;
    setText(text);
    emit Change();
}

// Gives null for an index outside the list and also for a gap inside it, so callers have to test
// the result in both cases.
QAction* MenuFeld::item(int index) const
{
    return index >= 0 && index < int(items.size()) ? items[index] : nullptr;
}

// Adds the item at an index of a control array, or only renames it if it is there already. The
// index must be 0 or higher and menu must be set. Loading index 5 into a list of three grows it to
// six entries; 3 and 4 stay null until they are loaded themselves.
QAction* MenuFeld::Load(int index, const QString& caption)
{
    if (index >= int(items.size())) items.resize(index + 1, nullptr);
    if (!items[index]) {
        items[index] = menu->addAction(caption);
        // Called on creation only. A repeated Load of the same index therefore does not connect
        // the click a second time, which would run the handler twice per click.
        if (geladen) geladen(items[index], index);
    }
    items[index]->setText(caption);
    return items[index];
}

// The main window as the other programs see it on the bus.
struct MainForm::BusWindow : platform::winmsg::Handler {
    // Holds the window as a plain pointer. The window owns this object and leaves the bus in its
    // destructor, so no bus message can arrive with a dead pointer.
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

// The menu items' state for the handlers: the window's actions by name and index.
struct MainForm::Zustand : MenueZustand {
    explicit Zustand(MainForm* f) : form(f) {}
    MainForm* form;
    // A name and index without an action reads as not checked; the other readers likewise answer
    // with an empty text or not enabled.
    bool Haken(const std::string& name, int16_t index) const override
    {
        const QAction* a = form->Aktion(name, index);
        return a && a->isChecked();
    }
    void SetzeHaken(const std::string& name, int16_t index, bool an) override
    {
        if (QAction* a = form->Aktion(name, index)) {
            // An action shows a check mark only when it is checkable, so an item the menu tree
            // built as a plain one is made checkable first.
            a->setCheckable(true);
            a->setChecked(an);
        }
    }
    std::string Text(const std::string& name, int16_t index) const override
    {
        const QAction* a = form->Aktion(name, index);
        return a ? a->text().toStdString() : std::string();
    }
    void SetzeText(const std::string& name, int16_t index, const std::string& text) override
    {
        if (QAction* a = form->Aktion(name, index)) a->setText(QString::fromStdString(text));
    }
    void SetzeSichtbar(const std::string& name, int16_t index, bool an) override
    {
        if (QAction* a = form->Aktion(name, index)) a->setVisible(an);
    }
    bool Aktiv(const std::string& name, int16_t index) const override
    {
        const QAction* a = form->Aktion(name, index);
        return a && a->isEnabled();
    }
    void SetzeAktiv(const std::string& name, int16_t index, bool an) override
    {
        if (QAction* a = form->Aktion(name, index)) a->setEnabled(an);
    }
};

// The order matters: the panels create the clock label that is published further down, the menus
// create the actions the hooks use, and the hooks and handlers come last because other modules may
// call them from then on.
MainForm::MainForm(QWidget* parent) : QMainWindow(parent)
{
    zustand_ = std::make_unique<Zustand>(this);
    toolbar_ = std::make_unique<ToolbarLogik>();
    laufband_ = std::make_unique<LaufbandLogik>();
    mdi = new QMdiArea(this);
    // The client area changes its height without the main window too (panels, toolbars): the
    // gradient follows its size.
    mdi->viewport()->installEventFilter(new MdiGroesse(mdi->viewport(), [this] {
        // The gradient belongs to skin 0; with another skin active the resize leaves the
        // background alone.
        if (AktivSkin[0] == 0) ShadeMainForm();
    }));
    bauePanels();
    baueMenues();
    setAcceptDrops(true);
    LOADLABEL = new LoadLabel(this);
    LOADLABEL->hide();
    connect(LOADLABEL, &LoadLabel::Change, this, &MainForm::start_ablauf);
    // The global pointer of the same name lets code outside the window write into the clock label.
    // The destructor clears it, provided it still points to this window's label.
    tix::L_Uhrzeit = L_Uhrzeit;
    WochenendeSetzen(core::clock::Now());
    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, &MainForm::Timer1_Timer);
    Timer1->start();
    Timer2 = new QTimer(this);
    // The retrieval starts as soon as the start-up has ended and the main loop is idle.
    Timer2->setInterval(0);
    // Single shot and not started here. Timer2_Timer arms it again with a longer interval for as
    // long as the start step reports that it is not done.
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &MainForm::Timer2_Timer);
    // Creates a repeating timer connected to a member, but does not start it. The ones made this
    // way wait for a hook, a menu item or the start of the retrieval.
    const auto timer = [this](int ms, void (MainForm::*slot)()) {
        auto* t = new QTimer(this);
        t->setInterval(ms);
        connect(t, &QTimer::timeout, this, slot);
        return t;
    };
    Timer3 = timer(1000, &MainForm::Timer3_Timer);
    Timer6 = new QTimer(this);
    Timer6->setInterval(1000);
    connect(Timer6, &QTimer::timeout, this, [this] {
        UhrTimer();
        L_Cpu->setText(QString::fromStdString(IStr(CpuLast)));
    });
    Timer6->start();
    // The configured value goes through HaplIntervall here and in the HaplTimerSetzen hook, so
    // both places arrive at the same interval for the same setting.
    HaplTimer = timer(HaplIntervall(HaplTimerMs), &MainForm::HaplTimer_Timer);
    CircleTimer = timer(100, &MainForm::CircleTimer_Timer);
    TimerClient = timer(50, &MainForm::TimerClient_Timer);
    RMTimer = timer(1, &MainForm::RMTimer_Timer);
    TimerReload = timer(50, &MainForm::TimerReload_Timer);
    Timer4 = new QTimer(this);
    Timer4->setSingleShot(true);
    // Takes the toolbar hint away after its time. The toolbar logic is told as well, so that its
    // own idea of a shown hint agrees with the two labels.
    connect(Timer4, &QTimer::timeout, this, [this] {
        Label1[0]->hide();
        Label1[1]->hide();
        toolbar_->TooltipAus();
    });
    Timer5 = new QTimer(this);
    Timer5->setSingleShot(true);
    Timer5->setInterval(1);
    connect(Timer5, &QTimer::timeout, this, [this] {
        if (AktivSkin[0] == 0 && schattierungFaellig_) ShadeMainForm();
        schattierungFaellig_ = false;
    });
    TimerLaufband = new QTimer(this);
    // The starting pace only; after the first tick timerlauf2 sets the interval that the ticker
    // logic asks for, or stops the timer.
    TimerLaufband->setInterval(250);
    connect(TimerLaufband, &QTimer::timeout, this, &MainForm::timerlauf2);
    TimerLinien = new QTimer(this);
    TimerLinien->setInterval(100);
    connect(TimerLinien, &QTimer::timeout, this, [this] {
        // The step reports whether there is more to do. The timer stops itself otherwise and is
        // started again through the TimerLinienEin hook.
        if (!TimerLinienSchritt(core::clock::TickCount())) TimerLinien->stop();
    });
    TimerProb = new QTimer(this);
    TimerProb->setInterval(50);
    connect(TimerProb, &QTimer::timeout, this, [] { menue_ziele::Rufe("prio_arbeit"); });
    TransTimer = new QTimer(this);
    TransTimer->setInterval(100);
    connect(TransTimer, &QTimer::timeout, this, [] { menue_ziele::Rufe("TransTimer"); });
    resize(1024, 720);
    busWindow_ = std::make_unique<BusWindow>(this);
    // The registration gives the handle under which other programs reach the window. changeEvent
    // passes title changes to the bus only when this handle is set.
    busHandle_ = platform::winmsg::Bus::instance().registerWindow("", "tixmain", busWindow_.get());
    SetzeHauptfensterHandle(busHandle_);
    // These come after everything they touch: the lambdas use timers, actions and labels straight
    // away when called, without testing that they were created.
    verbindeHooks();
    verbindeMenueHandler();
}

// Sets the function pointers through which modules that do not know the window act on it. Most of
// them capture this, so a hook added here needs its counterpart in loeseHooks; otherwise it would
// call into a deleted window after the destructor.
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
        // start() on a running QTimer begins its period anew. Without the test, requests arriving
        // faster than the 100 ms interval would keep pushing the next tick away.
        if (!CircleTimer->isActive()) CircleTimer->start();
    };
    feed_hooks::RMTimerEin = [this] {
        if (!RMTimer->isActive()) RMTimer->start();
    };
    tick_hooks::TickprotHaken = [this](bool gehakt) { m2_15->setChecked(gehakt); };
    RegistriereTickprotokoll();
    // An empty text clears the title but leaves the visibility as it was; a text that is not empty
    // also brings the menu up.
    SetzeAktienordnerMenueRuf([this](const std::string& text) {
        m9_0->setTitle(QString::fromStdString(text));
        if (!text.empty()) m9_0->menuAction()->setVisible(true);
    });
    neudatei_hooks::schreib_tickerlisten = [] { schreib_tickerlisten(); };
    neudatei_hooks::HaushaltsTimer = [this](bool an) { an ? Timer1->start() : Timer1->stop(); };
    // Both arguments are ignored: whatever was added, the retrieval is stopped, the lists are
    // sized anew and the retrieval is resumed.
    neudatei_hooks::NachHinzufuegen = [this](bool, int16_t) { NachWertpapierAenderung(); };
    neudatei_hooks::chartmenue_texte = [this] { chartmenue_texte(); };
    ToolbarAnzeigen = [this] { ToolbarZeigen(); };
    // The feed watch's sounds keep the alarms' gap of three seconds.
    timer_hooks::SpieleKlang = [](const std::string& d) { SpieleKlang(d, 0, 0); };
    // The log entry is written straight after the playing, so that KlangMeldung still speaks of
    // this sound and not of a later one.
    intake_hooks::MciBefehl = [](const std::string& d) {
        SpieleKlang(d);
        Padd2(MmcMeldung(1, " " + KlangMeldung()));
    };
    kurz_timer_hooks::TimerLinienEin = [this] {
        if (!TimerLinien->isActive()) TimerLinien->start();
    };
    kurz_timer_hooks::TransTimerEin = [this](bool an) { an ? TransTimer->start() : TransTimer->stop(); };
    tick_hooks::AlarmmenueSichtbar = [this](bool sichtbar) {
        if (QAction* a = Aktion("m2_51")) a->setVisible(sichtbar);
    };

    namespace th = timer_hooks;
    th::Caption = [this] { return windowTitle().toStdString(); };
    th::CaptionSetzen = [this](const std::string& text) { setWindowTitle(QString::fromStdString(text)); };
    th::AbrufTimerAus = [this] {
        Timer3->stop();
        HaplTimer->stop();
    };
    // The two start items and the stop item are opposites: while the retrieval runs only m5_2 can
    // be used, otherwise only m5_1 and m6_1.
    th::AbrufMenues = [this](bool laeuft) {
        m5_1->setEnabled(!laeuft);
        m6_1->setEnabled(!laeuft);
        m5_2->setEnabled(laeuft);
    };
    th::TimerReloadEin = [this] { TimerReload->start(); };
    th::X_AbrufStarten = [this] { X_AbrufStarten(); };
    // Works as a pair of calls: true remembers the window state and shows the window normal, false
    // puts the remembered state back. A maximized window is thus normal in between and maximized
    // again afterwards.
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

// Counterpart to verbindeHooks and verbindeMenueHandler, called from the destructor. Callers
// elsewhere see an empty hook from here on instead of a lambda holding a dead window.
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
    neudatei_hooks::chartmenue_texte = nullptr;
    ToolbarAnzeigen = nullptr;
    timer_hooks::SpieleKlang = nullptr;
    intake_hooks::MciBefehl = nullptr;
    kurz_timer_hooks::TimerLinienEin = nullptr;
    kurz_timer_hooks::TransTimerEin = nullptr;
    tick_hooks::AlarmmenueSichtbar = nullptr;
    // The menu state is taken back only if it is still this window's; one that another window has
    // set since then stays.
    if (Menues() == zustand_.get()) SetzeMenueZustand(nullptr);
    // These are the targets the window serves itself. A target added in verbindeMenueHandler
    // belongs in this list too, as its lambda may hold the window.
    for (const char* z : {"SetzeLaufband", "protokol", "form_init", "TimerProb", "Einstell", "Makro"}) menue_ziele::Setze(z, nullptr);
    menue_hooks::SofortBeenden = nullptr;
    menue_hooks::Druckereinrichtung = nullptr;
    menue_hooks::Druckdialog = nullptr;
    menue_hooks::ChartAnzeigenPopup = nullptr;
    menue_hooks::KlangUndWarten = nullptr;
    // Each name given to eigen in verbindeMenueHandler has to appear here, since most of those
    // handlers capture the window.
    for (const char* h : {"m2_10", "m2_15", "m2_33", "m2_111", "m2_105", "m2_4", "m5_1", "m5_2", "m5_3", "m6_1", "m6_2",
                          "mx_1", "mx_3", "m_f0", "m_f1", "m2_80", "m2_81", "m2_1310", "m9999", "m_activeskins", "m4_1",
                          "m4_2", "m4_6", "m2_12", "mwv1", "mrm1"})
        SetzeMenueHandler(h, nullptr);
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

// Stops the retrieval and waits for the stop to finish; true means AbrufInit has reached 0. The
// wait must let events run, because the stop is finished by a timer of this same thread. On false
// the stop is still pending and the caller must not change the security tables.
bool MainForm::AbrufAnhalten()
{
    m5_2_click();
    // The one-second timer completes the stop; it is waited for twenty seconds at most, and
    // no longer than to midnight.
    const double start = core::clock::Timer();
    // Day and time are both kept because the clock value starts again at midnight. A stop begun at
    // 86390 seconds sees the date change after ten seconds and ends its wait there, rather than
    // comparing 5 with 86390 and waiting on.
    const double tag = core::clock::Date();
    while (AbrufInit != 0) {
        Warte(0.05f);
        const double jetzt = core::clock::Timer();
        if (core::clock::Date() != tag || jetzt < start || jetzt - start >= 20) break;
    }
    return AbrufInit == 0;
}

// Opens the dialog for adding or changing securities. Only index 1 needs a stopped retrieval: it
// asks first, stops it, and starts it again after the dialog. With the other indexes a running
// retrieval goes on.
void MainForm::m2_10_Click(int index)
{
    // The count from before the dialog; a higher one afterwards is how the method learns that
    // securities were added.
    const int16_t vorher = WPAnzahl[0];
    bool lief = false;
    if (index == 1 && AbrufInit != 0) {
        // Only the answer 6 goes on to the stop; any other leaves the retrieval running and opens
        // no dialog.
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
    // If the dialog was already deleted together with the main window, the guarded pointer is null
    // and the delete does nothing.
    delete dialog.data();
    // After an exit from within the dialog this object is gone, so no member may be touched from
    // here on.
    if (!selbst) return;
    // One entry more than the count, because securities are numbered from 1: with a WPAnzahl[1] of
    // 120 the list has 121 entries and index 120 is valid. All marks start at 0.
    if (WPAnzahl[0] > vorher) NeuWP.assign(static_cast<size_t>(WPAnzahl[1]) + 1, 0);
    // The retrieval that was stopped for the change runs again, unless the program is ending.
    if (lief && AbrufInit == 0 && ProgrammEnde == 0) m5_1_click();
}

// Looks among the items first and then among the menus, where only index -1 fits. Aktion("m9_0")
// therefore gives the title action of that menu, which can be hidden or disabled like an item. An
// unknown name gives null.
QAction* MainForm::Aktion(const std::string& name, int16_t index) const
{
    const auto it = aktionen_.find({name, index});
    if (it != aktionen_.end()) return it->second;
    const auto m = menues_.find(name);
    return m != menues_.end() && index == -1 ? m->second->menuAction() : nullptr;
}

// Finds menus only, never single items; null if the tree has no menu of that name.
QMenu* MainForm::Menue(const std::string& name) const
{
    const auto it = menues_.find(name);
    return it == menues_.end() ? nullptr : it->second;
}

namespace {

// Items a client may not use: it changes no securities and no quote data.
bool mfClientGesperrt(const std::string& name)
{
    // MDIForm_Load disables the same names at the start. The two lists must agree, or an item
    // disabled there would come back as soon as its menu opens.
    for (const char* n : {"m2_100", "m2_17_0", "m4_3", "m4_9", "m4_18", "m4_28"})
        if (name == n) return true;
    return false;
}

}  // namespace

// Sets the enabled state of a menu's items, once after the building and then each time the menu is
// about to open. For an item with a target the state is worked out afresh, so one set elsewhere
// lasts only until the next opening.
void MainForm::MenueZustandPruefen(QMenu* menue)
{
    for (QAction* a : menue->actions()) {
        const QVariant v = a->property("vx_name");
        // Separators carry no name and are passed over, as are entries without a target; the
        // latter keep the state other code gave them.
        if (!v.isValid()) continue;
        const MenuPunkt* p = MenuEintrag(v.toString().toStdString(), static_cast<int16_t>(a->property("vx_index").toInt()));
        if (!p || p->ziel.empty()) continue;
        a->setEnabled(MenueBenutzbar(*p) && !(ServerModus == 2 && mfClientGesperrt(p->name)));
    }
}

// Turns the menu tree into Qt menus and actions in one pass and then fills the members from the
// two maps. A menu must stand in the tree before its entries: a parent not found yet is null, and
// the entry would land in the menu bar.
void MainForm::baueMenues()
{
    for (const MenuPunkt& p : Menuebaum()) {
        QMenu* eltern = p.eltern.empty() ? nullptr : Menue(p.eltern);
        const QString text = QString::fromStdString(p.text);
        if (p.art == MenuArt::Trenner) {
            if (eltern) eltern->addSeparator();
            continue;
        }
        if (p.art == MenuArt::Menue) {
            QMenu* m = eltern ? eltern->addMenu(text) : menuBar()->addMenu(text);
            m->menuAction()->setVisible(p.sichtbar);
            m->menuAction()->setProperty("vx_name", QString::fromStdString(p.name));
            m->menuAction()->setProperty("vx_index", p.index);
            menues_[p.name] = m;
            // The check waits for the opening because server mode and feed can change what is
            // usable while the program runs.
            connect(m, &QMenu::aboutToShow, this, [this, m] { MenueZustandPruefen(m); });
            continue;
        }
        QAction* a = eltern ? eltern->addAction(text) : menuBar()->addAction(text);
        a->setCheckable(p.art == MenuArt::Haken);
        a->setVisible(p.sichtbar);
        a->setProperty("vx_name", QString::fromStdString(p.name));
        a->setProperty("vx_index", p.index);
        aktionen_[{p.name, p.index}] = a;
        // Name and index are copied for the lambda, which runs long after the loop; they are the
        // key by which the handler is found.
        const std::string name = p.name;
        const int16_t index = p.index;
        connect(a, &QAction::triggered, this, [this, a, name, index] {
            // The handlers set the check marks themselves: the toggle Qt did is taken back.
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            MenueKlick(name, index);
        });
    }
    // The members by their control names; control arrays take their menu and items.
    const auto feld = [this](MenuFeld& f, const std::string& name) {
        for (const auto& [schluessel, a] : aktionen_) {
            if (schluessel.first != name || schluessel.second < 0) continue;
            if (f.items.size() <= static_cast<size_t>(schluessel.second)) f.items.resize(schluessel.second + 1, nullptr);
            f.items[static_cast<size_t>(schluessel.second)] = a;
            // Qt makes the menu the parent of an action it adds from a text, so the parent is the
            // array's menu; an item placed directly in the menu bar gives null here.
            f.menu = qobject_cast<QMenu*>(a->parent());
        }
    };
    // Items loaded later (trade modules, user windows, VUDI windows, a chart per security) are
    // wired as the tree's items are.
    const auto spaeter = [this](MenuFeld& f, const std::string& name) {
        // Must be set before the first Load of these arrays. It runs once per new item and enters
        // it in aktionen_, so that Aktion finds later items as it finds those of the tree.
        f.geladen = [this, name](QAction* a, int i) {
            const auto index = static_cast<int16_t>(i);
            a->setProperty("vx_name", QString::fromStdString(name));
            a->setProperty("vx_index", index);
            aktionen_[{name, index}] = a;
            // These items are created as plain ones without a check mark, hence no toggle is taken
            // back here.
            connect(a, &QAction::triggered, this, [this, name, index] { MenueKlick(name, index); });
        };
    };
    for (auto [f, name] : {std::pair<MenuFeld*, const char*>{&m2_0031, "m2_0031"}, {&m2_0111, "m2_0111"}, {&m81, "m81"},
                           {&mca, "mca"}})
        spaeter(*f, name);
    feld(m2_10, "m2_10");
    feld(m2_80, "m2_80");
    feld(m_f0, "m_f0");
    feld(mx_1, "mx_1");
    feld(m_cp1, "m_cp1");
    feld(m2_00, "m2_00");
    feld(m2_0031, "m2_0031");
    feld(m2_0111, "m2_0111");
    feld(m81, "m81");
    feld(m2_1310, "m2_1310");
    feld(m3_61, "m3_61");
    feld(m_test, "m_test");
    feld(popup3, "popup3");
    // feld learns a menu only from an item it finds. Arrays that can start without any item get
    // their menu by name, so that Load has somewhere to add to.
    mca.menu = Menue("mca0");
    m2_0031.menu = Menue("m2_003");
    m81.menu = Menue("m81h");
    m2_0111.menu = Menue("m2_011");
    // m2_80 and m2_1310 are expected without gaps in their indexes; m3_61 may have some and is
    // tested.
    for (QAction* a : m2_80.items) a->setCheckable(true);
    for (QAction* a : m2_1310.items) a->setCheckable(true);
    for (QAction* a : m3_61.items)
        if (a) a->setCheckable(true);
    // Shortcuts to single items used often. A name that is not in the tree leaves the member null.
    m2_11 = Aktion("m2_11");
    m2_4 = Aktion("m2_4");
    m9999 = Aktion("m9999");
    m2_21 = Aktion("m2_21");
    m2_22 = Aktion("m2_22");
    m2_15 = Aktion("m2_15");
    m2_33 = Aktion("m2_33");
    m2_111 = Aktion("m2_111");
    m2_105 = Aktion("m2_105");
    m5_0 = Menue("m5_0");
    m5_1 = Aktion("m5_1");
    m5_3 = Aktion("m5_3");
    m5_2 = Aktion("m5_2");
    mx_3 = Aktion("mx_3");
    m6_0 = Menue("m6_0");
    m6_1 = Aktion("m6_1");
    m6_2 = Aktion("m6_2");
    m9_0 = Menue("m9_0");
    m7 = Menue("m7");
    m11_1 = Menue("m11_1");
    m_cp = Menue("m_cp");
    m_cp2 = Menue("m_cp2");
    m20_0 = Menue("m20_0");
    m3_6 = Menue("m3_6");
    mlp1 = Menue("mlp1");
    popup_1 = Menue("popup_1");
    popup_2 = Menue("popup_2");
    popup_3 = Menue("popup_3");
    // Nothing is being retrieved yet, so the stop item starts disabled; the retrieval's start
    // enables it.
    m5_2->setEnabled(false);
    m2_002 = Aktion("m2_002");
    m2_002->setEnabled(false);
    // These three names have to exist in the tree, as the result is used without a test.
    for (const char* n : {"m2_5111", "m2_21", "m2_22"}) Aktion(n)->setChecked(true);
    // A first check for all menus, since the one tied to the opening comes too late for an item
    // reached before its menu was ever shown.
    for (const auto& [name, m] : menues_) MenueZustandPruefen(m);
}

void MainForm::MenueKlick(const std::string& name, int16_t index)
{
    // The tix:: prefix picks the free function that looks up the handler. Without it the name
    // would find this member again and call itself without end.
    core::Quiet([&] { tix::MenueKlick(name, index); });
}

// Registers the window's state object, its handlers by item name, and the targets it serves for
// items of the tree. Clicks reach the handlers through MenueKlick with the item's index; what is
// registered here is taken back by loeseHooks.
void MainForm::verbindeMenueHandler()
{
    SetzeMenueZustand(zustand_.get());
    const auto eigen = [](const char* name, std::function<void(int16_t)> h) { SetzeMenueHandler(name, std::move(h)); };
    eigen("m2_10", [this](int16_t i) { m2_10_Click(i); });
    eigen("m2_15", [this](int16_t) { m2_15_Click(); });
    eigen("m2_33", [this](int16_t) { m2_33_Click(); });
    eigen("m2_111", [this](int16_t) { m2_111_click(); });
    eigen("m2_105", [](int16_t) {
        // The chart functions are pointers that may be unset; a click then does nothing.
        if (chart_calls::m2_105_Click) chart_calls::m2_105_Click();
    });
    eigen("m2_4", [this](int16_t) { m2_4_Click(); });
    eigen("m5_1", [this](int16_t) { m5_1_click(); });
    eigen("m5_2", [this](int16_t) { m5_2_click(); });
    eigen("m5_3", [this](int16_t) { m5_3_Click(); });
    eigen("m6_1", [this](int16_t) { m6_1_Click(); });
    eigen("m6_2", [this](int16_t) { m6_2_Click(); });
    // Index 0 sets the hook, any other index releases it.
    eigen("mx_1", [](int16_t i) { i == 0 ? hook_setzen() : hook_loesen(); });
    eigen("mx_3", [this](int16_t) { mx_3_Click(); });
    eigen("m_f0", [this](int16_t i) { m_f0_Click(i); });
    eigen("m_f1", [this](int16_t) { m_f1_Click(); });
    eigen("m2_80", [](int16_t i) { m2_80_Click(i); });
    eigen("m2_81", [](int16_t i) { m2_81_Click(i); });
    eigen("m2_1310", [](int16_t i) { m2_1310_Click(i); });
    eigen("m9999", [](int16_t) { m9999_Click(); });
    eigen("m_activeskins", [](int16_t i) { m_activeskins_Click(i); });
    eigen("m2_12", [this](int16_t) { mfZeige<About>(this); });
    // The chart's range choice shows these menus itself and marks them while it does.
    eigen("mwv1", [this](int16_t i) { mwv1_Click(i, Menue("mdododeru")->property("vx_chartwahl").toBool()); });
    eigen("mrm1", [this](int16_t i) { mrm1_Click(i, Menue("mdadezerudi")->property("vx_chartwahl").toBool()); });
    // Targets the window serves itself.
    menue_ziele::Setze("Einstell", [this](int16_t, int16_t, int16_t) { mfZeige<Einstell>(this); });
    menue_ziele::Setze("Makro", [this](int16_t, int16_t, int16_t) { mfZeige<Makro>(this); });
    menue_ziele::Setze("SetzeLaufband", [this](int16_t, int16_t, int16_t) { SetzeLaufband(); });
    menue_ziele::Setze("protokol", [](int16_t, int16_t, int16_t) { Showup(ZeigeProtokoll()); });
    menue_ziele::Setze("form_init", [this](int16_t, int16_t, int16_t) { form_init(); });
    // The first argument is the switch: 0 stops the timer, anything else starts it.
    menue_ziele::Setze("TimerProb", [this](int16_t an, int16_t, int16_t) { an ? TimerProb->start() : TimerProb->stop(); });
    menue_hooks::SofortBeenden = [this] {
        // Nothing is saved: the close handling sees the program ending.
        ProgrammEnde = -1;
        // ProgrammEnde has to be set before this call: closeEvent tells the feed adapter to end
        // only while it is still 0.
        close();
        QCoreApplication::exit(0);
    };
    menue_hooks::Druckereinrichtung = [this] {
        QPrinter drucker;
        QPageSetupDialog dialog(&drucker, this);
        return dialog.exec() == QDialog::Accepted;
    };
    menue_hooks::ChartAnzeigenPopup = [this] {
        // The popup's items store the choice; a dismissed popup chose nothing.
        return popup_3->exec(QCursor::pos()) != nullptr;
    };
    menue_hooks::KlangUndWarten = [](const std::string& datei) {
        SpieleKlang(datei);
        // The second's wait gives the sound time to play before the caller goes on, which may be
        // to end the program.
        Warte(1);
    };
}

// Colours a status lamp and shows it. The low byte of the number is red, the middle one green, the
// high one blue: 0xFF8000 gives red 0, green 128 and blue 255, so #0080ff. A null lamp is ignored.
void MainForm::SetzeLampe(QFrame* lampe, int32_t farbe)
{
    if (!lampe) return;
    const QColor c(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
    lampe->setStyleSheet(QStringLiteral("background: %1;").arg(c.name()));
    // A lamp may have been hidden until its first colour, as TransShape is after the building.
    lampe->show();
}

// Arranges the inner windows. Indexes 1 and 2 both tile, because Qt knows just one way of tiling;
// 3 and 4 go to the chart code as 0 and 4; any other index changes nothing but is still logged
// with its duration.
void MainForm::m_f0_Click(int16_t index)
{
    const uint32_t start = core::clock::TickCount();
    switch (index) {
    case 0: mdi->cascadeSubWindows(); break;
    case 1:
    case 2: mdi->tileSubWindows(); break;
    case 3:
    case 4:
        if (chart_calls::charts_anordnen) chart_calls::charts_anordnen(index == 3 ? 0 : 4);
        break;
    default: break;
    }
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x00000010
    // it gives 32 ms.
    Padd2("FeAnord" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
}

void MainForm::m_f1_Click()
{
    // The maximized state is left first, because the size set below is meant for a normal window;
    // otherwise it would be overruled by the window state.
    setWindowState(Qt::WindowNoState);
    const QRect bild = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
    setGeometry(0, 0, bild.width(), bild.height());
}

// Prepares the menu with one chart item per security. Here the texts are only gathered;
// chartmenue_aufbauen makes the items at the next opening. It can be called again after securities
// were added and then replaces the waiting texts.
void MainForm::chartmenue_texte()
{
    if (!mca.menu) return;
    // An item per security costs thousands of actions at every start: they wait for the menu.
    chartmenueTexte_.clear();
    // The lower bound of 0 keeps a negative count from turning into a huge size in the conversion.
    chartmenueTexte_.reserve(static_cast<std::size_t>(std::max<int16_t>(WPAnzahl[0], 0)));
    // Securities count from 1 and the vector from 0, so the text of security 1 lies at position 0.
    for (int16_t s = 1; s <= WPAnzahl[0]; ++s) chartmenueTexte_.push_back(QString::fromStdString(ChartmenueText(s)));
    // One connection is enough for all later calls; a second one would run the building twice per
    // opening.
    if (chartmenueVerbunden_) return;
    chartmenueVerbunden_ = true;
    connect(mca.menu, &QMenu::aboutToShow, this, [this] { chartmenue_aufbauen(); });
}

void MainForm::chartmenue_aufbauen()
{
    // Taking the texts out makes this a one-time job: further openings find an empty list and
    // return at once until chartmenue_texte fills it again.
    const std::vector<QString> texte = std::move(chartmenueTexte_);
    chartmenueTexte_.clear();
    for (std::size_t i = 0; i < texte.size(); ++i) {
        // Back to the security's number: position 0 becomes item 1, and index 0 of the array is
        // not loaded here.
        const auto s = static_cast<int16_t>(i + 1);
        mca.Load(s, texte[i]);
    }
}

// Lays out the window in three rows: Picture4 with the upper toolbar and the clock, the area for
// the inner windows, and Picture2 with the ticker, the lower toolbar and the lamps. The area mdi
// must exist already. Clicks on labels go to targets by name, so the modules behind them need not
// be known here.
void MainForm::bauePanels()
{
    auto* mitte = new QWidget(this);
    auto* spalte = new QVBoxLayout(mitte);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    Picture4 = new QWidget(mitte);
    Picture4->setObjectName(QStringLiteral("Picture4"));
    auto* oben = new QHBoxLayout(Picture4);
    oben->setContentsMargins(0, 0, 2, 0);
    P_Toolbar[0] = new ToolbarStreifen(Picture4);
    oben->addWidget(P_Toolbar[0], 1);
    auto* uhr = new KlickLabel(Picture4);
    uhr->klick = [] { menue_ziele::Rufe("ZeigeAlarme"); };
    L_Uhrzeit = uhr;
    L_Uhrzeit->setObjectName(QStringLiteral("L_Uhrzeit"));
    L_Uhrzeit->setMinimumWidth(150);
    L_Uhrzeit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    oben->addWidget(L_Uhrzeit);
    spalte->addWidget(Picture4);
    // The stretch of 1 gives all spare height to the inner windows; the two panels keep what they
    // need.
    spalte->addWidget(mdi, 1);
    Picture2 = new QWidget(mitte);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto* unten = new QVBoxLayout(Picture2);
    unten->setContentsMargins(0, 0, 0, 0);
    unten->setSpacing(0);
    Laufband = new LaufbandStreifen(Picture2);
    Laufband->klick = [] { menue_ziele::Rufe("Terminliste"); };
    unten->addWidget(Laufband);
    auto* zeile = new QHBoxLayout;
    zeile->setContentsMargins(0, 0, 2, 0);
    P_Toolbar[1] = new ToolbarStreifen(Picture2);
    zeile->addWidget(P_Toolbar[1], 1);
    Picture5 = new KlickLabel(Picture2);
    static_cast<KlickLabel*>(Picture5)->klick = [] { menue_ziele::Rufe("WaveAutoOrderEdit"); };
    auto* cpuZeile = new QHBoxLayout(Picture5);
    cpuZeile->setContentsMargins(4, 0, 4, 0);
    auto* cpu = new KlickLabel(Picture5);
    cpu->doppelklick = [] { menue_ziele::Rufe("CPULastVerlauf"); };
    L_Cpu = cpu;
    L_Cpu->setObjectName(QStringLiteral("L_Cpu"));
    L_Cpu->setToolTip(QStringLiteral("CPU-Last in Prozent"));
    cpuZeile->addWidget(L_Cpu);
    // Runs over the addresses of the two members, so each pass creates a frame and stores it in
    // the member itself.
    for (QFrame** lampe : {&Shape1, &TransShape}) {
        *lampe = new QFrame(Picture5);
        (*lampe)->setFixedSize(10, 10);
        (*lampe)->setFrameShape(QFrame::Box);
        cpuZeile->addWidget(*lampe);
    }
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setToolTip(QStringLiteral("Atomzeit"));
    TransShape->setObjectName(QStringLiteral("TransShape"));
    TransShape->setToolTip(QStringLiteral("Datenanfragen"));
    // Hidden until SetzeLampe gives it a colour, which also shows it.
    TransShape->setVisible(false);
    zeile->addWidget(Picture5);
    unten->addLayout(zeile);
    spalte->addWidget(Picture2);
    setCentralWidget(mitte);
    // The hint labels are children of the panels but in no layout, so ToolbarMaus can place them
    // freely over the strip. Label1[0] belongs to the upper toolbar and Label1[1] to the lower
    // one.
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(i == 0 ? Picture4 : Picture2);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setAutoFillBackground(true);
        Label1[i]->setStyleSheet(QStringLiteral("background: #ffffe1; border: 1px solid black; padding: 1px;"));
        Label1[i]->hide();
        P_Toolbar[i]->maus = [this, i](int art, Qt::MouseButton knopf, int x) {
            ToolbarMaus(static_cast<int16_t>(i), art, knopf, x);
        };
        P_Toolbar[i]->taste = [](int taste, Qt::KeyboardModifiers shift) {
            if (!menue_ziele::Da("Keyhandler")) return;
            // The key tables hold Windows key codes.
            const int code = VirtuelleTaste(taste, false);
            // A negative code means the key has no counterpart and is dropped. The second argument
            // is 1 while Shift is held.
            if (code >= 0) menue_ziele::Rufe("Keyhandler", static_cast<int16_t>(code), (shift & Qt::ShiftModifier) ? 1 : 0, 0);
        };
    }
    // Both the ticker and the lower toolbar are settings; SetzeLaufband decides whether the panel
    // is needed and shows it.
    Picture2->hide();
}

// Handles the mouse over toolbar i: art 0 is the button going down, 2 its release, anything else a
// movement. ToolbarLogik decides on button, command and hint; this method only draws the frame and
// places the labels.
void MainForm::ToolbarMaus(int16_t i, int art, Qt::MouseButton, int x)
{
    const int16_t s = ToolbarKnopfGroesse();
    core::Quiet([&] {
        if (art == 0) {
            P_Toolbar[i]->Rahmen(toolbar_->MausAb(x, s), s);
            Timer4->stop();
            Label1[0]->hide();
            Label1[1]->hide();
        } else if (art == 2) {
            int16_t befehl = 0;
            P_Toolbar[i]->Rahmen(toolbar_->MausAuf(i, befehl), s);
            // Command 0 means the release hit no command, and an entry of 0 that none is assigned.
            // The key goes to the same target as the keyboard but negated: an entry of 65 arrives
            // as -65, whereas typed keys arrive as 0 or higher.
            if (befehl != 0 && ToolbarTasten[static_cast<size_t>(befehl)] != 0)
                menue_ziele::Rufe("Keyhandler", static_cast<int16_t>(-ToolbarTasten[static_cast<size_t>(befehl)]), 0,
                                  AktChart[0]);
        } else {
            // The logic needs the hint's width to keep it inside the strip but knows no fonts, so
            // it gets a function that measures the text and adds 6 pixels.
            const auto t = toolbar_->MausBewegung(i, x, s, P_Toolbar[i]->width(), [this, i](const std::string& text) {
                return static_cast<int32_t>(Label1[i]->fontMetrics().horizontalAdvance(QString::fromStdString(text)) + 6);
            });
            // Hiding comes before showing, because one movement can ask for both: the old button's
            // hint goes and the new one appears.
            if (t.verbergen) {
                Label1[0]->hide();
                Label1[1]->hide();
            }
            if (t.zeigen) {
                QLabel* l = Label1[i];
                l->setText(QString::fromStdString(t.text));
                l->adjustSize();
                // The position is counted from the strip's left edge, while the label moves within
                // its panel; the mapping converts one into the other.
                const QPoint p = P_Toolbar[i]->mapTo(l->parentWidget(), QPoint(t.links, 2));
                l->move(p);
                l->raise();
                l->show();
                // Starting the timer again gives each new hint its full three seconds, whatever
                // was left from the one before.
                Timer4->start(3000);
            }
        }
    });
}

// Draws both toolbars afresh and ends with SetzeLaufband, which settles whether the lower one is
// visible at all.
void MainForm::ToolbarZeigen()
{
    for (int i = 0; i < 2; ++i) P_Toolbar[i]->SetzeBild(ToolbarBild(i));
    if (QAction* a = Aktion("m2_72")) a->setChecked(UntereToolbar != 0);
    SetzeLaufband();
}

// Brings the ticker, the lower toolbar and their common panel in line with the settings. It can be
// called at any time, as it works from the settings alone and not from what was shown before.
void MainForm::SetzeLaufband()
{
    lade_termine();
    if (LaufbandAn) {
        // The text is built only if there is none yet; one that is already running is not started
        // over.
        if (LaufbandText.empty()) zeige_termine();
        Laufband->setFixedHeight(Laufband->fontMetrics().height() + 4);
        Laufband->show();
        if (!TimerLaufband->isActive()) TimerLaufband->start(250);
    } else {
        Laufband->hide();
        TimerLaufband->stop();
    }
    if (QAction* a = Aktion("m2_74")) a->setChecked(LaufbandAn != 0);
    P_Toolbar[1]->setVisible(UntereToolbar != 0);
    // The panel is needed as soon as one of the two is on. With the lower toolbar off and the
    // ticker on, the toolbar strip is hidden but the panel stays.
    Picture2->setVisible(UntereToolbar != 0 || LaufbandAn != 0);
    // The colour number has red in its low byte, as in SetzeLampe. The background is filled
    // explicitly because a plain widget does not paint its palette colour by itself.
    const int32_t f = Farbtabelle[95];
    Picture2->setAutoFillBackground(true);
    QPalette pal = Picture2->palette();
    pal.setColor(QPalette::Window, QColor(f & 0xFF, (f >> 8) & 0xFF, (f >> 16) & 0xFF));
    Picture2->setPalette(pal);
}

// One tick of the ticker: the logic answers with the interval until the next tick, and 0 or less
// ends the run. The strip is drawn once more even then, so that it shows the last state.
void MainForm::timerlauf2()
{
    const int16_t intervall = laufband_->timerlauf2(core::clock::TickCount(), [](const std::string& d) { SpieleKlang(d); });
    if (intervall > 0)
        TimerLaufband->setInterval(intervall);
    else
        TimerLaufband->stop();
    laufbandzeigen(LaufbandText, LaufbandPixel);
}

// The logic works out colours, line and offset from the text and the strip's present width; the
// widget only paints them. As the width is passed with each call, a resized window is followed at
// the next tick.
void MainForm::laufbandzeigen(const std::string& text, int32_t schritt)
{
    laufband_->laufbandzeigen(text, schritt, Laufband->width(), [this](const std::string& t) { return Laufband->TextBreite(t); });
    Laufband->Zeige(laufband_->hintergrund, laufband_->textfarbe, laufband_->Versatz(), laufband_->Zeile());
}

MainForm::~MainForm()
{
    // The intake's hook leaves the window before the window leaves the bus.
    dde_.reset();
    // The handle is withdrawn before the window leaves the bus, so nobody picks up a handle that
    // is no longer registered. If another window has taken the place meanwhile, its handle stays.
    if (HauptfensterHandle() == busHandle_) SetzeHauptfensterHandle(0);
    if (busHandle_) platform::winmsg::Bus::instance().unregisterWindow(busHandle_);
    if (mainFormInstance == this) mainFormInstance = nullptr;
    if (tix::L_Uhrzeit == L_Uhrzeit) tix::L_Uhrzeit = nullptr;
    loeseHooks();
}

void MainForm::changeEvent(QEvent* event)
{
    // Other programs see the window by its bus caption, so each new title is passed on. Before the
    // registration there is no handle and nothing to update.
    if (event->type() == QEvent::WindowTitleChange && busHandle_)
        platform::winmsg::Bus::instance().setCaption(busHandle_, windowTitle().toStdString());
    QMainWindow::changeEvent(event);
}

void MainForm::showEvent(QShowEvent* event)
{
    // Showing the window the first time loads it.
    if (!geladen_) {
        // Set before the loading: its steps show notices, and a further show event during one of
        // them would otherwise load a second time.
        geladen_ = true;
        MDIForm_Load();
    }
    QMainWindow::showEvent(event);
}

// The window's load steps, each in its own core::Step, so they stay separate from one another. The
// server mode is read first because the menu steps further down depend on it.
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
    // Width of the left and right frame together, in twips. A frame of 1040 pixels around a client
    // area of 1024 gives 16, and at 15 twips per pixel 240. resizeEvent passes it on with the
    // window's position.
    schritt([this] { HauptRandBreite = float(frameGeometry().width() - width()) * TwipsProPixel; });
    schritt([this] {
        // The b.i.s programs only with the b.i.s feed; the test menu only in developer mode.
        for (int16_t i = 0; i <= 2; ++i)
            if (QAction* a = Aktion("m2_7", i)) a->setVisible(Datenquelle == 0);
        m7->menuAction()->setVisible(false);
    });
    schritt([this] { FeedMenueSetzen(); });
    schritt([this] {
        // A client changes no securities or quote data.
        if (ServerModus != 2) return;
        for (const char* n : {"m2_100", "m2_17_0", "m4_3", "m4_9", "m4_18", "m4_28"})
            if (QAction* a = Aktion(n)) a->setEnabled(false);
        if (m2_10.menu) m2_10.menu->setEnabled(false);
    });
    schritt([] {
        // DateiDa answers -1 for a file that is there.
        if (DateiDa("qvupdate.exe") == -1)
            Hinweis("Es ist ein Update vorhanden , das beim Beenden des Programms installiert werden kann !", 0);
    });
    schritt(UpdateResteLoeschen);
    schritt([this] {
        // The chart info panels load it (a missing picture leaves the file out).
        if (Picture3 && !Picture3->pixmap().isNull()) bild_schreiben(Picture3->pixmap().toImage(), "info.bmp", BildFormat::Bmp);
    });
    // Built as the last step, so that commands from outside meet a window whose load steps have
    // run.
    schritt([this] { dde_ = std::make_unique<DdeBefehlsServer>(platform::winmsg::Bus::instance()); });
}

// Titles the feed menu after the data source, whose number 0 to 5 is the position in the table.
// Another number leaves the title as it is. Source 3 gives DEMODATEN and hides mx_3, as this
// source needs no adapter start.
void MainForm::FeedMenueSetzen()
{
    static const char* const namen[] = {"BIS", "Tenfore", "SatQuote", "DEMODATEN", "KZRW", "BIS TRANS"};
    if (Datenquelle < 0 || Datenquelle > 5) return;
    m5_0->setTitle(QString::fromUtf8(namen[Datenquelle]));
    mx_3->setVisible(Datenquelle != 3);
}

// The start-up proper, set off by LOADLABEL. It prepares the line texts, measures the screen and
// settles the developer mode, and only then calls form_init, so that the windows opened there find
// these values in place.
void MainForm::start_ablauf()
{
    core::Quiet([] {
        Zeilentexte.assign(1, std::string());
        tix::mlist_init(0);
    });
    // One reading for both, so the statistics and the program start count from the same tick.
    core::Quiet([] { StatistikStart = ProgrammStartMs = core::clock::TickCount(); });
    core::Quiet([this] {
        Padd2("Initialisere About");
        const int dpi = logicalDpiX();
        // A twip is 1/1440 inch, so pixels per inch give twips per pixel: 96 gives 15, 120 gives
        // 12, 144 gives 10.
        TwipsProPixel = static_cast<int16_t>(dpi > 0 ? core::CInt(1440.0 / dpi) : 0);
        // Reached when the screen reports no resolution, or one so high that the division rounds
        // to 0. A value of 0 would turn every later conversion into 0, hence 15, the value for 96
        // dots per inch.
        if (TwipsProPixel == 0) {
            TwipsProPixel = 15;
            Padd2("KEIN GL_RES%");
        }
        TitelleistenHoehe = static_cast<int16_t>(style()->pixelMetric(QStyle::PM_TitleBarHeight));
        // Counts the frame on both sides: a frame of 2 pixels gives 4.
        RahmenPixel = static_cast<int16_t>(2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
        Padd2("About wird geschlossen");
    });
    core::Quiet([] {
        // Reset first; StartEntwicklermodus may switch it on afterwards, and the step that shows
        // the additional menus reads the result of that.
        Entwicklermodus[0] = 0;
        goKill("STOP");
    });
    core::Quiet([] { AbsenderFrei = DateiDa(AbsenderMarker) == -1 ? int16_t(-1) : int16_t(0); });
    core::Quiet(StartEntwicklermodus);
    core::Quiet([this] {
        if (!Entwicklermodus[0]) return;
        for (const char* n : {"m999", "m2_24", "m4_15", "m2_33"})
            if (QAction* a = Aktion(n)) a->setVisible(true);
    });
    core::Quiet([this] {
        // The file name is appended directly, so WindowsOrdner has to end with a separator.
        AutoModus = DateiDa(WindowsOrdner + "explorer.exe") == -1 ? int16_t(-1) : int16_t(0);
        if (AutoModus == -1)
            if (QAction* a = Aktion("m2_7", 9)) a->setVisible(true);
    });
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

// Builds the line tables and opens the windows that belong to the start. Besides start_ablauf it
// is reached through the target of the same name, also after securities were added, so its steps
// must stand being repeated.
void MainForm::form_init()
{
    core::Quiet([] { Padd2("form_init"); });
    core::Quiet(ZeilenTabellenAufbauen);
    core::Quiet([] { Padd2("###1###"); });
    core::Quiet([] {
        // The user windows are an optional module; without it the pointer is empty and the step
        // ends.
        if (!userfenster_neu) return;
        // A window is opened only if its closed mark is 0, so one the user closed does not come
        // back. The second argument is 1 here and -1 in bis_2.
        if (KursfensterZu == 0) userfenster_neu(0, 1);
        if (UserfensterZu == 0) userfenster_neu(1, 1);
    });
    core::Quiet([] {
        if (TickprotAn) ZeigeProtokoll()->showMinimized();
    });
    core::Quiet([] {
        if (!chart_calls::zeige_alle_charts) return;
        // Marks the time in which the charts are being shown as a setup change; it goes back to 0
        // right after the call.
        SetupWechselAktiv = -1;
        chart_calls::zeige_alle_charts();
        SetupWechselAktiv = 0;
    });
    core::Quiet([] {
        // Asked for at start: opened once; a later call (securities added) leaves it open.
        if (TickprotStart && TickprotGehakt == 0) tickprot::tickprotokoll_schalten();
    });
    core::Quiet([this] {
        if (AlarmVorneSperre == 1)
            if (QAction* a = Aktion("m2_5111")) a->setChecked(false);
    });
    core::Quiet([] {
        if (chart_calls::zmodus_erneuern) chart_calls::zmodus_erneuern();
    });
}

// The tix:: prefix reaches the free function; the bare name would call this member again.
void MainForm::mlist_init(int16_t max) { tix::mlist_init(max); }

// Starts the retrieval in two parts: first the feed is made ready, which sets AbrufBereit to -1,
// then bis_2 loads the data and starts the timers. A client has no feed of its own and only starts
// its polling. If the feed is not ready the method ends without touching the menus, and the start
// can be tried again.
void MainForm::X_AbrufStarten()
{
    // A second start while the feed step waits is ignored; so is a start once the window is
    // closing (the saves of the close let the start timer run, and the feed's start window would
    // hold the exit).
    if (AbrufStartLaeuft == 1 || schliesst_ || ProgrammEnde != 0) return;
    // The ring files the start kept open for the retrieval's pass go with any way out of here.
    struct Ende {
        // As a destructor it covers the early returns as well as the normal end.
        ~Ende() { RingdateienSchliessen(); }
    } ende;
    // The feed steps let events run: the exit may close and delete this window meanwhile.
    const QPointer<MainForm> form(this);
    const auto schritt = [](const std::function<void()>& fn) { core::Step("X_AbrufStarten ", fn); };
    if (ServerModus == 2) {
        schritt([this] {
            // The client counts as ready at once, since its timer fetches the data every 50 ms and
            // no adapter has to answer first.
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
            // Closes the door on a second start while the feed step lets events run, for example
            // through a click on the same menu item. It is taken back after the step; bis_2 raises
            // it again for its own part.
            AbrufStartLaeuft = 1;
            schritt([] {
                // Sources 0 and 1 have start routines of their own, 2, 4 and 5 share one, and the
                // demo source 3 is ready without any. An unknown source leaves AbrufBereit as it
                // stands.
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
    // The window check comes before the next steps because they use members; after an exit during
    // the feed step this object no longer exists.
    if (AbrufBereit != -1 || !mfWeiter(form)) return;
    schritt([this] {
        m6_1->setEnabled(false);
        m5_1->setEnabled(false);
        m5_2->setEnabled(true);
    });
    // The marks for new securities are cleared, as this run takes in all of them. The list has one
    // entry more than the count so that numbering from 1 fits.
    schritt([] { NeuWP.assign(static_cast<size_t>(std::max<int16_t>(WPAnzahl[1], 0)) + 1, 0); });
    schritt([this] {
        if (Entwicklermodus[0]) m5_3->setVisible(true);
    });
    schritt([] { Padd2("Abruf starten"); });
    if (ServerModus != 2) bis_2();
}

// The second part of the start, also entered directly from m6_1_Click when the feed is ready
// already. The order is fixed: notes of the last run, the pass over the rings, windows, adapter,
// and the timers last, because their ticks expect the tables to be filled.
void MainForm::bis_2()
{
    const QPointer<MainForm> form(this);
    const auto schritt = [](const std::function<void()>& fn) { core::Quiet(fn); };
    // A completed stop froze the last-price file; the new retrieval writes it again.
    MerkkursGesperrt = 0;
    // Set here as well, since m6_1_Click comes in without the first part.
    AbrufStartLaeuft = 1;
    struct Ende {
        // Runs on each way out, so neither the start lock nor the day ranges gathered for LiesHilo
        // outlive the start.
        ~Ende()
        {
            AbrufStartLaeuft = 0;
            VergissTagesspannen();
        }
    } ende;
    if (WPAnzahl[0] <= 0) return;
    // -1 stands for a running retrieval. X_AbrufBeenden acts only on this value, and AbrufAnhalten
    // waits for it to become 0.
    AbrufInit = -1;
    AbrufBeendet = 0;
    schritt([] { Checkpointer(0, 0, tix::L_Uhrzeit, 1); });
    // What the last run noted of its bars in progress, for the bars' resumption to join.
    schritt(lies_balkenstand);
    // The previous closes, the averages, the bars in progress and what LiesHilo takes read each
    // security's rings in one pass.
    schritt([] { alle_gd_init(0, 0, VortagscloseVon, MerkeTagesspanne); });
    // The files the start's first look kept open for this pass are not needed any more.
    schritt(RingdateienSchliessen);
    schritt(MeldeVerworfeneBalkenStaende);
    schritt(VergissBalkenStaende);
    schritt(markiere_dubletten);
    schritt([] {
        if (Datenquelle > 0) schreib_tickerlisten();
    });
    schritt(lieskursstand);
    // The bars just taken up are noted at once: a kill before the next save would otherwise
    // leave a note whose newest tick the ring may overwrite meanwhile.
    schritt([] {
        // Time is a fraction of the day, so 3/1440 is 00:03. At 00:02 the value is 2/1440 and
        // nothing is written; from just after 00:03 on the note is made.
        if (core::clock::Time() > 3.0 / 1440.0) schreib_merkkurs();
    });
    // From now on each price the bars take is noted as it comes, for a kill to leave.
    schritt(BalkenStandStarten);
    schritt([] {
        if (!userfenster_neu) return;
        if (KursfensterZu == 0) userfenster_neu(0, -1);
        if (UserfensterZu == 0) userfenster_neu(1, -1);
    });
    // Starting the adapter shows notices and waits with events running; the exit may come then.
    schritt(starte_hapl);
    // The second the adapter is given to come up is waited only when it has not acknowledged
    // yet: one that has answered is asked for data at once.
    if (mfWeiter(form)) schritt([] {
        // GL_QVHAPLQUIT at 0 means no acknowledgement so far. In the other case the waiting events
        // are still worked off once, without the delay.
        if (GL_QVHAPLQUIT == 0) Warte(1);
        else core::PumpEvents();
    });
    // The adapter's start and the wait both let events run, and the timers below are members of a
    // window that may be gone by now.
    if (!mfWeiter(form)) return;
    schritt([this] {
        if (Entwicklermodus[0]) Padd2("bis_2 ht 1");
        HaplTimer->start();
    });
    schritt([this] {
        // The timer starts before LiesHilo, whose reading may take a while; the clock label shows
        // HL.. during it and HL OK afterwards.
        Timer3->start();
        SetzeAnzeige(L_Uhrzeit, "HL..");
        LiesHilo();
        SetzeAnzeige(L_Uhrzeit, "HL OK");
    });
}

// Asks for the end of the retrieval and sets the menus back; it does not wait. The caller that
// needs the finished stop uses AbrufAnhalten.
void MainForm::X_AbrufBeenden()
{
    const auto schritt = [](const std::function<void()>& fn) { core::Step("X_AbrufBeenden ", fn); };
    schritt([this] {
        // With no retrieval running the menus are left alone and no stop is requested.
        if (AbrufInit != -1) return;
        m6_1->setEnabled(true);
        m6_2->setEnabled(false);
        m5_1->setEnabled(true);
        m5_2->setEnabled(false);
        m5_3->setVisible(false);
        // Only a request: the one-second timer sees it and completes the stop, after which
        // AbrufInit is 0.
        AbrufStopp = -1;
    });
    // The broker quote window stops its subscriptions with the retrieval.
    schritt([] { TwsKurseAus(); });
    schritt([this] {
        // A client never goes through bis_2, so the first step may find no running retrieval and
        // return. Its timer and menu items are therefore set back here.
        if (ServerModus != 2) return;
        TimerClient->stop();
        m5_1->setEnabled(true);
        m5_2->setEnabled(false);
    });
}

void MainForm::m5_1_click() { X_AbrufStarten(); }

void MainForm::m5_2_click()
{
    // Set before the request, so that the kind of stop is known by the time the timer completes
    // it.
    AbrufStopArt = 1;
    X_AbrufBeenden();
}

void MainForm::m5_3_Click()
{
    // The item is checked while paused: the requests resume when the mark is taken away.
    const bool warGehakt = m5_3->isChecked();
    // The click wiring has already taken Qt's own toggle back, so the mark read above is the one
    // from before the click and is reversed here.
    m5_3->setChecked(!warGehakt);
    if (warGehakt)
        HaplTimer->start();
    else
        HaplTimer->stop();
}

// Starts the retrieval on a feed that is ready already, without the feed step. If the feed is not
// ready, a notice is shown and the menus keep their state.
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
    // This start has its own stop item, so m6_2 is enabled and m5_2 stays disabled.
    m6_2->setEnabled(true);
    bis_2();
}

// Counterpart to m6_1_Click. It raises the same stop request as the other way of stopping, but
// leaves AbrufStopArt untouched.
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
    // Two seconds for the adapter to end before the program goes too; the send above waits at most
    // 2000 ms for its answer.
    Warte(2);
    // Set before the exit begins, as the exit runs within the following call.
    WindowsHerunterfahren = -1;
    Dateibeenden(0);
}

void MainForm::mx_3_Click()
{
    core::Step("mx_3 ", [] {
        // The lists come first so that the adapter finds the current ones when it starts.
        schreib_tickerlisten();
        starte_hapl();
    });
}

void MainForm::m2_15_Click()
{
    // The switch sets the check mark itself through its hook.
    tickprot::tickprotokoll_schalten();
}

void MainForm::m2_33_Click()
{
    const std::string pfad = AktienordnerLaden();
    // The loaded folder's path becomes the menu title.
    m9_0->setTitle(QString::fromStdString(pfad));
}

// Sizes the lists for a changed number of securities. The retrieval works on these tables, so a
// running one is stopped first and started again afterwards.
void MainForm::NachWertpapierAenderung()
{
    const bool lief = AbrufInit != 0;
    if (lief) AbrufAnhalten();
    core::Quiet([this] { mlist_init(WPAnzahl[0]); });
    // Takes the larger of the two counts, so that the lines suffice for either numbering.
    core::Quiet([] { DimensioniereKurszeilen(std::max<int16_t>(WPAnzahl[1], WPAnzahl[0])); });
    // Restarts only after a completed stop; if the wait ran out, AbrufInit is still set and no
    // second start is laid over the first.
    if (lief && AbrufInit == 0) m5_1_click();
}

void MainForm::Timer1_Timer() { MainTimer1Tick(platform::winmsg::Bus::instance(), [] { HaushaltsTimer(); }); }

// Tries the automatic start step and asks again after Timer2NachfrageMs until it reports that it
// is done. closeEvent stops this timer, so nothing is started during the closing.
void MainForm::Timer2_Timer()
{
    Timer2->stop();
    if (!Timer2Tick()) Timer2->start(Timer2NachfrageMs);
}

void MainForm::Timer3_Timer() { SekundenTimer(); }

void MainForm::HaplTimer_Timer() { HaplWache(FensterBus(), busHandle_, [] { starte_hapl(); }); }

void MainForm::CircleTimer_Timer()
{
    // The timer works in rounds until one reports nothing left; new work switches it on again
    // through the CircleTimerEin hook.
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
    // The timer repeats by nature, so it is stopped before the work: one request gives one pass,
    // and a request made during that pass can start it again.
    TimerReload->stop();
    A_B_S();
}

// Paints the background from dark blue at the top to light blue at the bottom. The height is at
// least 1, as a gradient whose start and end coincide has no direction.
void MainForm::ShadeMainForm()
{
    // The gradient spans the whole client area in its own pixels: the area fills each exposed
    // part on its own, and a gradient relative to the filled part repeated itself in bands.
    QLinearGradient verlauf(0, 0, 0, std::max(1, mdi->viewport()->height()));
    verlauf.setColorAt(0, QColor(0, 0, 128));
    verlauf.setColorAt(1, QColor(96, 160, 224));
    mdi->setBackground(QBrush(verlauf));
}

// Ends the program from the window's side; the close is accepted in every case. The saving comes
// before the other windows close, since they hold the state to be saved, and the update step comes
// last.
void MainForm::closeEvent(QCloseEvent* event)
{
    // Raised first: the saving may let events run, and X_AbrufStarten refuses a start as soon as
    // this is set.
    schliesst_ = true;
    Timer2->stop();
    SchliessenSichern();
    // Closed from outside the exit (a second start's close request, the close box): the feed
    // adapter ends with the program here; the exit has ended it already otherwise. Briefly, as
    // the closing program may be ended by force after a few seconds.
    if (ProgrammEnde == 0) core::Quiet([] { AdapterZumEnde(FensterBus(), 1500); });
    Padd2("Unhook");
    core::Quiet([] { hook_loesen(); });
    AbrufStopp = -1;
    // From here on every step that asks mfWeiter gives up instead of continuing a start in an
    // ending program.
    ProgrammEnde = -1;
    Padd2("Forms entladen");
    // The main window itself is left out because it is closing already; hidden windows get no
    // close call.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible()) w->close();
    UpdateBeimEnde();
    event->accept();
}

void MainForm::m2_4_Click() { tix::m2_4_Click(); }

// Passes the new position and size to the window logic and redraws the gradient. During the
// unloading only Qt's own handling runs.
void MainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (entladenLaeuft_) return;
    core::Quiet([this] {
        Padd2("MDI Resize");
        const QRect g = geometry();
        // The logic counts in twips, so each pixel value is multiplied: 1024 pixels at 15 give
        // 15360. The width is that of the client area, the height includes the frame, and the
        // frame's width goes along separately.
        const HauptfensterLage lage{windowState() == Qt::WindowNoState, isMinimized(), g.left() * TwipsProPixel,
                                    g.top() * TwipsProPixel, width() * TwipsProPixel,
                                    frameGeometry().height() * TwipsProPixel, P_Toolbar[0]->x() * TwipsProPixel};
        HauptfensterResize(lage, HauptRandBreite);
    });
    schattierungFaellig_ = true;
    if (AktivSkin[0] == 0) ShadeMainForm();
    schattierungFaellig_ = false;
    Timer5->start();
}

void MainForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Only a drag that carries text is accepted; Qt delivers no drop for one that was not accepted
    // here.
    if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void MainForm::dropEvent(QDropEvent* event)
{
    const std::string text = event->mimeData()->text().toStdString();
    event->acceptProposedAction();
    TextFallenLassen(text);
}

MainForm* Hauptfenster() { return mainFormInstance; }
// Registers the window for the whole program; null is allowed and leaves the hooks answering with
// nothing. Unlike those in verbindeHooks, the lambdas here capture no window, so they can stay set
// after the window has gone.
void SetHauptfenster(MainForm* form)
{
    mainFormInstance = form;
    SetzeHauptfensterWidget(form);
    // The rooms below reach the window's parts through these; each asks for the window registered now.
    haupt_hooks::Bereich = []() -> QMdiArea* { return mainFormInstance ? mainFormInstance->mdi : nullptr; };
    haupt_hooks::Menue = [](const std::string& name) { return mainFormInstance ? mainFormInstance->Menue(name) : nullptr; };
    haupt_hooks::Aktion = [](const std::string& name, int16_t index) {
        return mainFormInstance ? mainFormInstance->Aktion(name, index) : nullptr;
    };
    haupt_hooks::FeedWache = [] {
        if (mainFormInstance) mainFormInstance->Timer3_Timer();
    };
    haupt_hooks::KlangSpielen = [](const std::string& datei) { return SpieleKlang(datei); };
    menue_hooks::Klick = [](const std::string& name, int16_t index) { return MenueKlick(name, index); };
}

}  // namespace tix
