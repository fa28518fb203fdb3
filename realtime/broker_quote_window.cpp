/*
 * Builds the one broker quote window and wires its buttons, check boxes and timers to the quote
 * logic and the simulated broker. A click or timer tick calls into logik, which subscribes through
 * broker; broker's events go back to logik, and its callbacks write the lists and the debug box.
 * The 50 ms takt timer drives the broker from construction on, while timer1 and timer2 run once
 * quotes are switched on. The callbacks have to be in place before takt starts, since events can
 * arrive from then on. Closing the window destroys it together with broker, logik and timers; the
 * next ZeigeTwsKurs builds a new one.
 */
#include "realtime/broker_quote_window.h"

#include "realtime/broker_quotes.h"

#include "platform/broker/sim_broker.h"

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace tix {

// Follows the lifetime of the window object, not its visibility: a minimised window still counts
// as loaded.
int16_t TWSFormGeladen = 0;

namespace {

// Owns broker, logik and the timers by value, so they all end with the window. Callbacks queued
// through QTimer::singleShot name the window as context, and Qt drops them when it is destroyed
// before they are due.
class TwsKursFenster : public QWidget {
public:
    TwsKursFenster() : logik(broker, Basispfad)
    {
        // Closing deletes the object instead of hiding it, so the QPointer in fenster() turns null
        // and subscriptions and lists start afresh next time.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle("TWS Kursversorgung");
        TWSFormGeladen = 1;
        auto* g = new QGridLayout(this);
        auto* con = new QPushButton("&Connect");
        auto* dis = new QPushButton("&Disconnect");
        an = new QPushButton("Kurse AN");
        auto* aus = new QPushButton("Kurse AUS");
        auto* edit = new QPushButton("&Edit Stammdaten");
        auto* ablegen = new QPushButton("&ablegen");
        auto* sichern = new QPushButton("Sichern");
        auto* reset = new QPushButton("Kurse Reset");
        check1 = new QCheckBox("&Debug Fehler");
        auto* check2 = new QCheckBox("ohne bid/ask");
        wlCheck1 = new QCheckBox("Debug");
        label1 = new QLabel;
        list1 = new QListWidget;
        list2 = new QListWidget;
        // Eight buttons fill two rows of four: "Sichern" has s = 6, giving row 6 / 4 = 1 and
        // column 6 % 4 = 2. Adding them to the layout also makes the window their parent, which
        // deletes them later.
        int s = 0;
        for (QWidget* w : {static_cast<QWidget*>(con), static_cast<QWidget*>(dis), static_cast<QWidget*>(an),
                           static_cast<QWidget*>(aus), static_cast<QWidget*>(edit), static_cast<QWidget*>(ablegen),
                           static_cast<QWidget*>(sichern), static_cast<QWidget*>(reset)})
            g->addWidget(w, s / 4, s % 4), ++s;
        g->addWidget(check1, 2, 0);
        g->addWidget(check2, 2, 1);
        g->addWidget(wlCheck1, 2, 2);
        g->addWidget(label1, 2, 3);
        g->addWidget(list1, 3, 0, 1, 4);
        g->addWidget(list2, 4, 0, 1, 4);
        dis->setEnabled(false);
        an->setEnabled(false);

        broker.setzeEreignisse(&logik);
        // The zero delay has the events delivered from the event loop, after the broker call that
        // asked for them has returned.
        broker.anstossen = [this] { QTimer::singleShot(0, this, [this] { broker.ausliefern(); }); };
        broker.setzeSkript(platform::broker::LiesSkript(Basispfad + "brokersim.txt", [](const core::Lesebericht& l) {
            LeseberichtMelden(l, "Skript des simulierten Brokers", LeseFolge::ZeilenUebergangen);
        }));
        // Started before takt, whose handler reads elapsed(); a QElapsedTimer that was not started
        // has no defined elapsed time.
        uhr.start();
        logik.Protokoll = [this](const std::string& t) { l1additem(t); };
        logik.Debug = [this](const std::string& t) { l2additem(t); };
        // Neuabo is called from inside a tick handler. The 10 ms delay lets that handler finish
        // before the reset cancels the subscriptions and later rebuilds the list it works on.
        logik.Neuabo = [this] { QTimer::singleShot(10, this, [this] { kurseReset(); }); };

        connect(con, &QPushButton::clicked, this, [this, con, dis] {
            schritt("F:TWS_Kurs", [&] {
                l1additem("Connect");
                broker.connect("", 7496, 1);
                // Reached only when connect returned normally; after a failure "Connect" stays
                // enabled for another attempt.
                con->setEnabled(false);
                dis->setEnabled(true);
            });
        });
        connect(dis, &QPushButton::clicked, this, [this, con, dis] {
            schritt("F:TWS_Kurs ", [&] {
                l1additem("Disconnect");
                con->setEnabled(true);
                dis->setEnabled(false);
                // The subscriptions are cancelled while the connection still stands, hence before
                // disconnect().
                kurseAus();
                broker.disconnect();
                timer1.stop();
            });
        });
        connect(an, &QPushButton::clicked, this, [this] {
            // Errors of KurseAn are swallowed here, so both timers start even when the list could
            // not be built.
            core::IgnoreErrors([&] { logik.KurseAn(); });
            timer1.start();
            timer2.start();
        });
        connect(aus, &QPushButton::clicked, this, [this] { kurseAus(); });
        connect(reset, &QPushButton::clicked, this, [this] { kurseReset(); });
        // The list takes effect at the next "Kurse AN"; the notice says when the editing is done.
        connect(edit, &QPushButton::clicked, this, [] {
            ZeigeText(Basispfad + "tws_wp.dat");
            Hinweis("Wenn fertig mit editieren bitte OK drücken", 0);
        });
        connect(ablegen, &QPushButton::clicked, this, [this] { showMinimized(); });
        connect(sichern, &QPushButton::clicked, this, [this] {
            core::IgnoreErrors([&] {
                core::TextWriter w(Basispfad + "tws_debug.txt", true);
                // Saves the debug list as displayed, so a repeated message is one line with its
                // counter.
                for (int i = 0; i < list2->count(); ++i) w.line(list2->item(i)->text().toStdString());
                w.commit();
            });
        });
        // Thins out the debug lines only; bid and ask values are still collected and handed over.
        connect(check2, &QCheckBox::toggled, this, [this](bool a) { logik.ohneBidAsk = a; });
        connect(wlCheck1, &QCheckBox::toggled, this, [this](bool a) {
            logik.debug = a;
            hoehe();
        });
        connect(check1, &QCheckBox::toggled, this, [this] { hoehe(); });
        // The error window sets and clears the debug-line switch: the box follows it.
        logik.DebugGeaendert = [this] {
            // setChecked emits toggled only on a real change. The handler above then writes the
            // same value back to logik.debug and adjusts the height, so no loop arises.
            wlCheck1->setChecked(logik.debug);
            // An error can arrive while timer1 is stopped, for example before "Kurse AN". Without
            // this start nothing would call Timer1 to end the 5-second error window.
            if (logik.fehlerFenster && !timer1.isActive()) timer1.start();
        };
        connect(list1, &QListWidget::itemDoubleClicked, list1, &QListWidget::clear);
        connect(list2, &QListWidget::itemDoubleClicked, list2, &QListWidget::clear);
        timer1.setInterval(1000);
        timer2.setInterval(100);
        connect(&timer1, &QTimer::timeout, this, [this] {
            logik.Timer1(core::clock::TickCount());
            label1->setText(QString::fromStdString(core::Str(logik.preisEreignisse) + core::Str(int32_t{list1->count()})));
        });
        connect(&timer2, &QTimer::timeout, this, [this] { logik.Timer2(core::clock::TickCount()); });
        takt.setInterval(50);
        connect(&takt, &QTimer::timeout, this, [this] {
            broker.takt(uhr.elapsed());
            // The button follows the flag with up to 50 ms delay; nextValidId sets the flag and
            // connectionClosed clears it.
            an->setEnabled(logik.kurseAnErlaubt);
        });
        takt.start();
        hoehe();
    }
    ~TwsKursFenster() override { TWSFormGeladen = 0; }

    // timer1 keeps running, so a quote still being collected is handed over after its second of
    // silence, and an open error window still ends.
    void kurseAus()
    {
        logik.KurseAus_Click();
        timer2.stop();
    }
    // A handler's step: a failure leaves a protocol line with the handler's prefix.
    void schritt(const std::string& prefix, const std::function<void()>& fn)
    {
        core::StepWith(
            [&](const core::RuntimeError& r) {
                l1additem(prefix + r.text());
                return std::string();
            },
            fn);
    }
    // Cancels, waits three seconds and subscribes again from a freshly read file. The wait is a
    // timer, not a block, so the window stays usable meanwhile.
    void kurseReset()
    {
        kurseAus();
        QTimer::singleShot(3000, this, [this] {
            core::IgnoreErrors([&] { logik.KurseAn(); });
            timer1.start();
            timer2.start();
        });
    }
    // With either debug box set the window is tall enough for the debug list (7005 twips),
    // otherwise it shows the buttons and the protocol only (2970 twips).
    void hoehe()
    {
        // A minimised window is left alone. Otherwise the heights come to 7005 / 15 = 467 or 2970
        // / 15 = 198 pixels.
        if (isMinimized()) return;
        const bool gross = check1->isChecked() || wlCheck1->isChecked();
        list2->setVisible(gross);
        resize(width(), (gross ? 7005 : 2970) / 15);
    }
    // A debug line: the time, "+" and the milliseconds since the previous one; the same text
    // again counts up on its line.
    void l2additem(const std::string& t)
    {
        const uint32_t jetzt = core::clock::TickCount();
        // The unsigned difference stays right when the tick counter wraps. Ticks 5000 and then
        // 5120 show "+120"; the first line measures from 0. It must be formed before
        // letzterDebugTick_ is overwritten.
        const std::string vorne = ZeitHMS(core::clock::Now()) + "+" + core::StrTrim(static_cast<int32_t>(jetzt - letzterDebugTick_));
        letzterDebugTick_ = jetzt;
        // The count check covers a list emptied by double click: there is no row left to rewrite,
        // so the same text starts a new one.
        if (t == letzterDebug_ && list2->count() > 0) {
            ++debugWiederholt_;
            list2->item(list2->count() - 1)->setText(QString::fromStdString(vorne + " " + t + core::Str(debugWiederholt_) + ".mal"));
        } else {
            debugWiederholt_ = 1;
            list2->addItem(QString::fromStdString(vorne + " \t" + t));
        }
        letzterDebug_ = t;
    }
    void l1additem(const std::string& t)
    {
        // The same text again counts up on its line.
        if (!t.empty() && t == letzter_ && list1->count() > 0) {
            ++wiederholt_;
            list1->item(list1->count() - 1)
                ->setText(QString::fromStdString(ZeitHMS(core::clock::Now()) + " " + t + core::Str(wiederholt_) + ".mal"));
        } else {
            wiederholt_ = 1;
            list1->addItem(QString::fromStdString(ZeitHMS(core::clock::Now()) + " " + t));
        }
        letzter_ = t;
        // Selecting the last row keeps the newest line in view.
        list1->setCurrentRow(list1->count() - 1);
    }

    // Declared before logik because logik's constructor takes a reference to it. Members are
    // destroyed in reverse order, so the timers go first, then logik, then broker.
    platform::broker::SimBroker broker;
    TwsKursLogik logik;

private:
    QPushButton* an;
    QCheckBox *check1, *wlCheck1;
    QLabel* label1;
    QListWidget *list1, *list2;
    QTimer timer1, timer2, takt;
    QElapsedTimer uhr;
    std::string letzter_, letzterDebug_;
    int32_t wiederholt_ = 0, debugWiederholt_ = 0;
    uint32_t letzterDebugTick_ = 0;
};

// Holds the single window without owning it; the QPointer resets itself when Qt deletes the
// object.
QPointer<TwsKursFenster>& fenster()
{
    static QPointer<TwsKursFenster> f;
    return f;
}

}  // namespace

void ZeigeTwsKurs()
{
    if (!fenster()) fenster() = new TwsKursFenster;
    fenster()->show();
    fenster()->raise();
}

void TwsKurseAus()
{
    // The flag drops to 0 at the start of the destructor, so a window being torn down is not
    // called any more.
    if (TWSFormGeladen && fenster()) fenster()->kurseAus();
}

}  // namespace tix
