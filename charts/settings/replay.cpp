/*
 * Replays a chart by shifting the view fields of its record and counting down ReplayVerdeckt, the
 * number of bars held back. SimulationLogik keeps the whole state without Qt; the Simulation
 * window passes each button press and timer tick to it through tue(), which then copies captions,
 * enabled states and the timer back from it. Drawing, docking and synchronising go through the
 * hooks that RegistriereSimulation() sets, so it has to run before a replay can show anything. Up
 * to four windows live in simulationen, and SimulationOffen counts those loaded.
 */
#include "charts/settings/replay.h"

#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/visible_range.h"
#include "charts/windows/window_arrangement.h"
#include "core/boxes.h"
#include "core/program_globals.h"
#include "core/form_placement.h"
#include "core/text_helpers.h"
#include "data/securities/wp_satz.h"
#include "core/main_window_face.h"
#include "core/menu_targets.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tix {

namespace simulation_hooks {
std::function<void(int16_t n)> Zeichnen;
std::function<void(int16_t n)> Andocken;
std::function<void()> Sync1;
}  // namespace simulation_hooks

int16_t SimulationOffen = 0;

namespace {

int32_t zahl(const std::string& text)
{
    // The value is clamped before the cast, since converting a double outside the int32_t range is
    // undefined.
    const double v = std::nearbyint(static_cast<double>(ValVorn(text)));
    return static_cast<int32_t>(std::clamp(v, -2.0e9, 2.0e9));
}

// Charts count from 1 to 30; any other number gives null, which the callers test.
ChartSatz* simChart(int16_t n) { return n >= 1 && n <= 30 ? &ChartFenster[static_cast<std::size_t>(n)] : nullptr; }

const WPSatz* simWP(const ChartSatz& c)
{
    // A chart without a security, or with a number past the table, gives null; Tick() then works
    // with a tick pointer of 0.
    return c.WP >= 1 && static_cast<std::size_t>(c.WP) < WPTabelle.size() ? &WPTabelle[static_cast<std::size_t>(c.WP)] : nullptr;
}

// A number with one leading blank when not negative, as the status line writes them.
std::string sz(int32_t v) { return (v < 0 ? "" : " ") + std::to_string(v); }

}  // namespace

int32_t SimIntervall(const std::string& text)
{
    const int32_t v = zahl(text);
    return v < 1 ? 0 : std::min<int32_t>(v, 65535);
}

int32_t SimSchritt(const std::string& text) { return std::max<int32_t>(0, zahl(text)); }

void SimulationLogik::Laden(int16_t aktChart)
{
    SimPause = 0;
    // Chart 5 becomes list position 4; a number outside 1 to 30 selects the first chart. The count
    // raised below is lowered again by Entladen().
    Combo1 = aktChart > 0 && aktChart <= 30 ? static_cast<int16_t>(aktChart - 1) : int16_t(0);
    PauseAn = StepAn = BackAn = false;
    ++SimulationOffen;
}

void SimulationLogik::Command1_Click()
{
    if (SimLaeuft == 0) {
        Gruen = true;
        Command1 = "&Stop";
        Command3 = "&Pause";
        SimPause = 0;
        PauseAn = true;
        SimLaeuft = 1;
        Intervall = SimIntervall(Text1);
        TimerAn = Intervall > 0;
        // The first step comes at once, not after one interval. The running state must be complete
        // before it, because Tick() calls this method again to stop when the replay has already
        // reached its end.
        Tick();
    } else {
        // Without this the held-back bars would stay in the chart record after the replay has
        // stopped.
        if (ChartSatz* c = simChart(Fenster())) c->ReplayVerdeckt = 0;
        SimLaeuft = 0;
        Command1 = "&Start";
        Command3 = "&Pause";
        SimPause = 0;
        PauseAn = StepAn = BackAn = false;
        TimerAn = false;
        Gruen = false;
    }
}

void SimulationLogik::Tick()
{
    // A tick that falls into a drawing is dropped before any counter moves, so no bar is skipped.
    if (ZeichnenAktiv != 0) return;
    const int16_t n = Fenster();
    ChartSatz* c = simChart(n);
    if (!c) return;
    if (simulation_hooks::Andocken) simulation_hooks::Andocken(n);
    const WPSatz* wp = simWP(*c);
    const int32_t s = SimSchritt(Text2);
    int32_t d = 0;
    bool ende = false;
    // Nothing is held back any more, so the view jumps on by one step. With FreiRechts -100,
    // SichtBalken 305, presets 5 and 200 and a step of 10, the first jump gives -90 and 295 and
    // holds 10 bars back; the eleventh jump would give 10 and 195, past the presets, and ends the
    // replay on 5 and 200.
    if (c->ReplayVerdeckt == 0) {
        LetzterTickZeiger[static_cast<std::size_t>(n)] = wp ? wp->TickZeiger : 0;
        c->FreiRechts += s;
        c->SichtBalken -= s;
        if (c->FreiRechts > c->FreiRechtsVorgabe || c->SichtBalken < c->SichtBalkenVorgabe) {
            // Pressing the button while running is the stop; the test on SimLaeuft keeps a single
            // step on a stopped replay from starting one.
            if (SimLaeuft != 0) Command1_Click();
            c->FreiRechts = c->FreiRechtsVorgabe;
            c->SichtBalken = c->SichtBalkenVorgabe;
            Label1 = "Simulation beendet";
            ende = true;
        } else {
            // The record field has 16 bits, so a larger step is cut to 32767 here.
            c->ReplayVerdeckt = static_cast<int16_t>(std::min<int32_t>(s, 32767));
        }
    } else {
        if (c->Verdichtung >= 1 && wp) {
            int32_t t = wp->TickZeiger - LetzterTickZeiger[static_cast<std::size_t>(n)];
            // The tick pointer runs in a ring: with a capacity of 1000, going from 990 to 5 gives
            // -985, corrected to 15 new ticks, or 3 bars at a Verdichtung of 5.
            if (t < 0) t += wp->TickKapazitaet;
            d = c->Verdichtung > 1 ? t / c->Verdichtung : t;
            // When the ticks do not yet fill a bar the old pointer stays, so they count again next
            // time. Both view fields move by the same amount, which keeps their sum.
            if (d > 0) {
                LetzterTickZeiger[static_cast<std::size_t>(n)] = wp->TickZeiger;
                c->FreiRechts -= d;
                c->SichtBalken += d;
            }
        }
        c->ReplayVerdeckt = static_cast<int16_t>(c->ReplayVerdeckt - 1);
    }
    // The status is written before the sign change below, so it shows the positive count; after
    // the end the closing message stays.
    if (!ende) Label1 = sz(c->FreiRechts) + sz(c->SichtBalken) + sz(c->ReplayVerdeckt) + sz(d) + "S:" + sz(c->LetzterBalken);
    if (SimZurueck == 1) c->ReplayVerdeckt = static_cast<int16_t>(-c->ReplayVerdeckt);
    c->Bauart = 0;
    if (simulation_hooks::Zeichnen) simulation_hooks::Zeichnen(n);
    if (Check1 && simulation_hooks::Sync1) simulation_hooks::Sync1();
}

void SimulationLogik::Command3_Click()
{
    if (SimLaeuft == 0) return;
    if (SimPause == -1) {
        Command3 = "&Pause";
        SimPause = 0;
        // Resuming with an interval of 0 leaves the timer off, while Step and Back are locked
        // again.
        TimerAn = Intervall > 0;
        StepAn = BackAn = false;
    } else {
        Command3 = "&Weiter";
        SimPause = -1;
        TimerAn = false;
        StepAn = BackAn = true;
    }
}

void SimulationLogik::Command5_Click()
{
    ChartSatz* c = simChart(Fenster());
    if (!c) return;
    // Goes back one bar by way of a normal tick: from 5 held back the count rises to 7, the tick
    // lowers it to 6, and SimZurueck hands it to the drawing hook as -6. The condition keeps the
    // count within the bars the view spans.
    if (c->SichtBalken + c->FreiRechts > c->ReplayVerdeckt + 1) {
        c->ReplayVerdeckt = static_cast<int16_t>(c->ReplayVerdeckt + 2);
        SimZurueck = 1;
        Tick();
        SimZurueck = 0;
    }
}

void SimulationLogik::Text1_Change()
{
    Intervall = SimIntervall(Text1);
    // An interval of 0 stops the timer; typing a larger one later does not start it again, that
    // takes a resume or a new start.
    if (TimerAn && Intervall == 0) TimerAn = false;
}

void SimulationLogik::Picture1_MouseDown(int32_t x)
{
    Zieht = true;
    ZiehAnfang = x;
}

int32_t SimulationLogik::Picture1_MouseUp(int32_t x)
{
    if (!Zieht) return 0;
    // Clearing the flag makes a second release without a press return 0.
    Zieht = false;
    return x - ZiehAnfang;
}

void SimulationLogik::Entladen()
{
    if (ChartSatz* c = simChart(Fenster())) c->ReplayVerdeckt = 0;
    TimerAn = false;
    if (SimulationOffen > 0) --SimulationOffen;
}

namespace {

QWidget* simChartFenster(int16_t n)
{
    // Not while the program ends: the chart forms may already be gone.
    if (ProgrammEnde != 0 || QCoreApplication::closingDown()) return nullptr;
    if (n < 1 || n > 30 || !ChartGeladen[static_cast<std::size_t>(n)]) return nullptr;
    QWidget* w = &ChartFormVon(n);
    // A chart inside an MDI area is moved by its frame, so the subwindow is returned in place of
    // the form.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) w = sub;
    return w;
}

// The tool window around one SimulationLogik. It deletes itself on closing, and its destructor
// releases the chart through Entladen().
class Simulation : public QWidget {
public:
    explicit Simulation(int16_t nr) : QWidget(HauptfensterWidget(), Qt::Tool)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName("Simulation");
        setWindowTitle("Simulation " + QString::number(nr));
        l.mynr = nr;
        auto* z = new QHBoxLayout(this);
        licht = new QLabel;
        licht->setFixedSize(14, 14);
        combo = new QComboBox;
        for (int i = 1; i <= 30; ++i) combo->addItem("Chart " + QString::number(i));
        start = knopf("&Start", "");
        pause = knopf("&Pause", "");
        step = knopf("S&tep", "nächster Kurs");
        back = knopf("&Back", "zurück");
        auto* datum = knopf("&Datum", "");
        auto* x = knopf("&X", "Fenster schliessen");
        mehr = knopf(">", "Mehr bzw weniger anzeigen");
        sync = new QCheckBox("Sync 1");
        text1 = new QLineEdit(QString::fromStdString(l.Text1));
        text1->setToolTip("Timer in msec");
        text2 = new QLineEdit(QString::fromStdString(l.Text2));
        label1 = new QLabel;
        for (QWidget* w : std::initializer_list<QWidget*>{licht, combo, start, pause, step, back, datum, x, mehr, text1, text2,
                                                          sync, label1})
            z->addWidget(w);
        // The logic is loaded and the list set before the signals are connected, so filling the
        // controls does not run their handlers.
        l.Laden(AktChart[0]);
        combo->setCurrentIndex(l.Combo1);
        connect(combo, &QComboBox::currentIndexChanged, this, [this](int i) { l.Combo1 = static_cast<int16_t>(std::max(0, i)); });
        connect(start, &QPushButton::clicked, this, [this] { tue([this] { l.Command1_Click(); }); });
        connect(pause, &QPushButton::clicked, this, [this] { tue([this] { l.Command3_Click(); }); });
        connect(step, &QPushButton::clicked, this, [this] { tue([this] { l.Tick(); }); });
        connect(back, &QPushButton::clicked, this, [this] { tue([this] { l.Command5_Click(); }); });
        connect(datum, &QPushButton::clicked, this, [this] { setze_bereich(l.Fenster(), 14, 0); });
        connect(x, &QPushButton::clicked, this, [this] { close(); });
        connect(mehr, &QPushButton::clicked, this, [this] { breite(mehr->text() == ">" || mehr->text() == "&>"); });
        connect(text1, &QLineEdit::textChanged, this, [this](const QString& t) {
            tue([&] {
                l.Text1 = t.toStdString();
                l.Text1_Change();
            });
        });
        // Nothing on display depends on the step, and the next jump reads the new text.
        connect(text2, &QLineEdit::textChanged, this, [this](const QString& t) { l.Text2 = t.toStdString(); });
        connect(sync, &QCheckBox::toggled, this, [this](bool an) {
            l.Check1 = an;
            if (an)
                Hinweis("Die Synchronisation ist derzeit nur im Minutenbereich möglich und wird anhand der Einstellungen der "
                        "Synchronisation Nummer 1 vorgenommen",
                        0);
        });
        connect(&timer, &QTimer::timeout, this, [this] { tue([this] { l.Tick(); }); });
        licht->installEventFilter(this);
        sync->installEventFilter(this);
        breite(false);
        zeigen();
    }
    ~Simulation() override
    {
        // Override cursors are stacked; a window closed during a drag has to take its own one off.
        if (l.Zieht) QGuiApplication::restoreOverrideCursor();
        l.Entladen();
    }

    // The chart keys work in the replay window too.
    void keyPressEvent(QKeyEvent* e) override
    {
        if (!TasteWeitergeben(*e, AktChart[0])) QWidget::keyPressEvent(e);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == sync && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            // Space still ticks the box.
            if (k->key() != Qt::Key_Space && TasteWeitergeben(*k, AktChart[0])) return true;
        }
        if (o == licht && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonRelease)) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (e->type() == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
                // A second press without a release must not push another cursor, because the
                // release removes just one.
                if (!l.Zieht) QGuiApplication::setOverrideCursor(Qt::SizeHorCursor);
                l.Picture1_MouseDown(static_cast<int32_t>(m->globalPosition().x()));
                return true;
            }
            if (e->type() == QEvent::MouseButtonRelease && m->button() == Qt::LeftButton && l.Zieht) {
                move(x() + l.Picture1_MouseUp(static_cast<int32_t>(m->globalPosition().x())), y());
                QGuiApplication::restoreOverrideCursor();
                return true;
            }
        }
        return QWidget::eventFilter(o, e);
    }

    // Handlers that change the logic's running state go through here; otherwise captions, locks
    // and the QTimer would lag behind it.
    void tue(const std::function<void()>& f)
    {
        f();
        zeigen();
    }
    void breite(bool weit)
    {
        mehr->setText(weit ? "&<" : "&>");
        for (QWidget* w : std::initializer_list<QWidget*>{text1, text2, label1}) w->setVisible(weit);
        adjustSize();
    }
    void zeigen()
    {
        start->setText(QString::fromStdString(l.Command1));
        pause->setText(QString::fromStdString(l.Command3));
        pause->setEnabled(l.PauseAn);
        step->setEnabled(l.StepAn);
        back->setEnabled(l.BackAn);
        label1->setText(QString::fromStdString(l.Label1));
        licht->setStyleSheet(l.Gruen ? "background: #00c000" : "background: #e00000");
        if (l.TimerAn && l.Intervall > 0) {
            // start() begins the interval anew, so a timer already running at the right interval
            // is left alone.
            if (timer.interval() != l.Intervall || !timer.isActive()) timer.start(l.Intervall);
        } else {
            timer.stop();
        }
    }
    QPushButton* knopf(const char* t, const char* tip)
    {
        auto* b = new QPushButton(t);
        if (*tip) b->setToolTip(tip);
        return b;
    }

    SimulationLogik l;
    QTimer timer;
    QLabel *licht, *label1;
    QComboBox* combo;
    QPushButton *start, *pause, *step, *back, *mehr;
    QCheckBox* sync;
    QLineEdit *text1, *text2;
};

// Index 0 stays free, windows use 1 to 4. QPointer turns null when a closed window deletes itself,
// so the next call opens a fresh one.
std::array<QPointer<Simulation>, 5> simulationen;

Simulation& simulationOeffnen(int16_t k)
{
    auto& f = simulationen[static_cast<std::size_t>(k)];
    if (!f) {
        // destroyed comes after the window's own destructor, so SimulationOffen no longer counts
        // it. The height is captured now because the window is gone by then.
        f = new Simulation(k);
        // When it was the last one, the chart windows pushed below it go back to the top.
        QObject::connect(f.data(), &QObject::destroyed, [h = f->frameGeometry().height()] {
            if (SimulationOffen > 0) return;
            for (int16_t i = 1; i <= 30; ++i)
                if (QWidget* w = simChartFenster(i); w && w->y() == h) w->move(w->x(), 0);
        });
    }
    f->show();
    f->raise();
    f->activateWindow();
    f->move(f->x(), 0);
    return *f;
}

}  // namespace

void RegistriereSimulation()
{
    simulation_hooks::Zeichnen = [](int16_t n) {
        if (n >= 1 && n <= 30) chart_auffrischen(ChartFenster[static_cast<std::size_t>(n)].WP, n);
    };
    simulation_hooks::Andocken = [](int16_t n) {
        for (auto& f : simulationen)
            if (f && simChartFenster(n)) {
                int16_t bewegt = 0;
                // Several replay windows can be open; just those set to chart n are docked to it.
                if (f->l.Fenster() == n) chart_andocken(f, n, 1, bewegt);
            }
    };
    simulation_hooks::Sync1 = [] { SyncGruppe(1); };
    // Menu index 0..3 = replay window 1..4; then the chart windows move below it.
    menue_ziele::Setze("Simulation", [](int16_t i, int16_t, int16_t) {
        simulationOeffnen(static_cast<int16_t>(std::clamp<int>(i + 1, 1, 4)));
    });
    menue_ziele::Setze("SimulationChartsVerschieben", [](int16_t i, int16_t, int16_t) {
        const auto& f = simulationen[static_cast<std::size_t>(std::clamp<int>(i + 1, 1, 4))];
        if (!f) return;
        const int h = f->frameGeometry().height();
        // Charts already lower than the replay window keep their place.
        for (int16_t n = 1; n <= 30; ++n)
            if (QWidget* w = simChartFenster(n)) w->move(w->x(), std::max(w->y(), h));
    });
    // The chart keys "Simulation Start/Stop": always on replay window 1.
    menue_ziele::Setze("SimulationStartStop", [](int16_t, int16_t, int16_t) {
        // Opens the window if needed, then toggles: the first call starts the replay, the next one
        // stops it.
        Simulation& f = simulationOeffnen(1);
        f.tue([&] { f.l.Command1_Click(); });
    });
}

}  // namespace tix
