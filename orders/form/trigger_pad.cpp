/*
 * Runs up to ten small order windows, each sending hand-made signals for one chart window. A
 * button click copies the controls into the logic, fills the shared Signal record and calls the
 * order engine; a timer follows the last price, docks the window and ends the colour flash. The
 * window reads its controls before a logic call that uses them and shows the logic's state
 * afterwards. TriggerOffen marks the loaded pads while TriggerForms keeps the window objects, so a
 * closed pad can be loaded again. The order form reaches the pads through hooks that must be
 * registered first.
 */
#include "orders/form/trigger_pad.h"

#include "orders/engine/order_form_calls.h"
#include "orders/engine/signal_channel.h"
#include "orders/engine/trader.h"
#include "orders/form/widget_helpers.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/window_arrangement.h"
#include "data/quotes/quote_row.h"

#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/program_globals.h"
#include "core/skins.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace tix {

// The index is the pad number, so slot 0 stays null. A slot can hold a closed pad; TriggerOffen
// tells whether it is loaded.
std::array<Trigger1*, 11> TriggerForms{};

// These texts are also the O= field of the signal, so their order must match the button index.
const std::array<const char*, 4> TriggerLogik::kKnoepfe = {"XS", "L/XS", "S/XL", "XL"};
const std::array<const char*, 5> TriggerLogik::kAndocken = {"nicht andocken", "oben andocken", "unten andocken",
                                                           "ganz oben andocken", "ganz unten andocken"};
const std::array<const char*, 5> TriggerLogik::kVarianten = {"AUTO", "Variante A", "Variante B", "Variante C",
                                                            "Variante D"};

namespace {

int64_t jetzt() { return static_cast<int64_t>(core::clock::TickCount64()); }

}  // namespace

// ---- the logic

void TriggerLogik::Laden()
{
    // A reused pad comes back with the default docking, variant and chart; the price text and
    // check box are not reset here.
    Combo3 = 2;
    Combo4 = 0;
    Combo1 = 0;
    if (TriggerNr >= 1 && TriggerNr <= 10) TriggerOffen[TriggerNr] = 1;
}

void TriggerLogik::Entladen()
{
    // Clearing the mark frees the number for the menu and makes the next TriggerZeigen run
    // Form_Load again.
    if (TriggerNr >= 1 && TriggerNr <= 10) TriggerOffen[TriggerNr] = 0;
    if (OrderModulGeoeffnet != 0)
        if (Trader* t = TraderInstanz()) t->TriggerWechsel(TriggerNr);
}

void TriggerLogik::Command3_Click(int i)
{
    if (i < 0 || i > 3) return;
    const int64_t nun = jetzt();
    // Refused clicks restart the pause too: after clicks at 0, 400 and 800 ms only the first
    // sends, as each later one follows its predecessor by 400 ms.
    if (nun - LetzterKlick < 500) {
        HinweisZeit("Bitte kein Doppelclick", 4000);
    } else {
        const int16_t c = Chart();
        // An entry outside the chart windows falls back to element 0 instead of indexing past the
        // table.
        const ChartSatz& chart = ChartFenster[static_cast<size_t>(c >= 1 && c <= kChartFensterMax ? c : 0)];
        Signal.SignalZiel = OhneRandBlanks(chart.TID);
        Signal.SignalErlaubnis = 1;
        Signal.SignalQuelle = 3;
        Signal.SignalQuellNr = static_cast<uint8_t>(TriggerNr);
        Signal.SignalWP = chart.WP;
        // Button 1 on pad 3 with price 101.5 and "Variante B" gives O=L/XS, L=101.5, Q=TR3 and the
        // variant number 2 in V.
        Signal.Signaltext = "O=" + std::string(kKnoepfe[static_cast<size_t>(i)]) + ";L=" + Text1 + ";Q=TR" +
                            IStr(TriggerNr) + ";T=" + ZeitHMS(core::clock::Now()) + ";V=" + core::Str(int32_t{Combo4});
        // The call takes no arguments, so the Signal fields have to be complete before it.
        if (OrderModulGeoeffnet != 0)
            if (Trader* t = TraderInstanz()) t->process_glsv1();
        // Stamped before the tick below, so that tick already turns the pad green.
        LetztesSignal = jetzt();
        Timer1_Timer();
    }
    // Read anew, so time spent in the hint or the engine does not count towards the 500 ms pause.
    LetzterKlick = jetzt();
}

void TriggerLogik::Timer1_Timer()
{
    // The first tick comes after 1 ms, the later ones every 500 ms.
    Intervall = 500;
    const int16_t c = Chart();
    // The return leaves only this lambda: without a price to follow, docking and colour are still
    // handled, and Text1 keeps its value.
    core::IgnoreErrors([&] {
        if (Check1 == 0 || c < 1 || c > kChartFensterMax) return;
        const int16_t wp = ChartFenster[static_cast<size_t>(c)].WP;
        if (wp >= 1 && wp < static_cast<int16_t>(KurszeilenTabelle.size()))
            Text1 = core::Str(KurszeilenTabelle[static_cast<size_t>(wp)].Last);
    });
    int16_t bewegt = 0;
    core::IgnoreErrors([&] {
        // -1 means no docking entry is chosen and skips the call; entry 0, "nicht andocken", is
        // passed on like the others.
        if (Combo3 >= 0 && Andocken) Andocken(c, static_cast<int16_t>(Combo3), bewegt);
    });
    // The colour changes only on a tick: with ticks 200 and 700 ms after the signal, the pad is
    // still green at the first and grey at the second.
    Farbe = jetzt() - LetztesSignal < 300 ? 65280 : 12632256;
    if (bewegt && Fokus) Fokus();
}

void TriggerLogik::WLCommand2_Click()
{
    // The button's text is itself the state from which the next mode is derived, so it must stay a
    // text NaechsterHandelsModus knows.
    const HandelsModus m = NaechsterHandelsModus(WLCommand2);
    WLCommand2 = m.text;
    // Red sits in the lowest byte: 255, 128, 128 gives 255 + 32768 + 8388608 = 8421631, the colour
    // used for "AUS".
    WLCommand2Farbe = m.rot + 256 * m.gruen + 65536 * m.blau;
    if (TriggerNr >= 0 && TriggerNr <= 50) Signalmodus[3][TriggerNr] = m.modus;
}

// Sets only text and colour; Signalmodus is not written here.
void TriggerLogik::ModusAus()
{
    WLCommand2 = "AUS";
    WLCommand2Farbe = 8421631;
}

void TriggerLogik::Command2_Click()
{
    if (Command2 == ">") {
        Command2 = "<";
        BreiteTwips = 9195;
    } else {
        Command2 = ">";
        BreiteTwips = 5880;
    }
}

// ---- the window

Trigger1::Trigger1(int16_t nr, QWidget* parent) : QWidget(parent, Qt::Tool), logik(nr)
{
    setWindowTitle(QStringLiteral("Trigger"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    g->setSpacing(2);
    // Column 3 - i puts "XL" on the left and "XS" on the right; creating them in that order also
    // makes the tab key run left to right.
    for (int i = 3; i >= 0; --i) {
        Command3[i] = new QPushButton(QString::fromUtf8(TriggerLogik::kKnoepfe[static_cast<size_t>(i)]), this);
        connect(Command3[i], &QPushButton::clicked, this, [this, i] {
            nimmControls();
            logik.Command3_Click(i);
            zeigen();
        });
        g->addWidget(Command3[i], 0, 3 - i);
    }
    Text1 = new QLineEdit(QStringLiteral("0"), this);
    Text1->setToolTip(QStringLiteral("Limitkurs - keine Auswirkung bei Marketorder"));
    Check1 = new QCheckBox(this);
    Check1->setToolTip(QStringLiteral("Automatisch Kurs aktualisieren (oder manuelle eintragen)"));
    WLCommand2 = new QPushButton(QStringLiteral("AUS"), this);
    connect(WLCommand2, &QPushButton::clicked, this, [this] {
        logik.WLCommand2_Click();
        zeigen();
    });
    Command2 = new QPushButton(QStringLiteral(">"), this);
    connect(Command2, &QPushButton::clicked, this, [this] {
        logik.Command2_Click();
        zeigen();
    });
    Combo1 = new QComboBox(this);
    Combo3 = new QComboBox(this);
    Combo4 = new QComboBox(this);
    Combo4->setToolTip(QStringLiteral("Variante (Auto oder Variante 1-4)"));
    g->addWidget(Text1, 1, 0);
    g->addWidget(Check1, 1, 1);
    g->addWidget(WLCommand2, 1, 2);
    g->addWidget(Command2, 1, 3);
    g->addWidget(Combo1, 2, 0);
    g->addWidget(Combo3, 2, 1, 1, 2);
    g->addWidget(Combo4, 2, 3);
    Timer1 = new QTimer(this);
    Timer1->setInterval(1);
    connect(Timer1, &QTimer::timeout, this, [this] {
        nimmControls();
        logik.Timer1_Timer();
        Timer1->setInterval(logik.Intervall);
        zeigen();
    });
    // Filling a list fires this signal too. Without laedt_, the first docking entry added would
    // overwrite the default 2 with 0, and the still empty variant list would give -1.
    for (QComboBox* c : {Combo1, Combo3, Combo4})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (!laedt_) nimmControls();
        });
    connect(Check1, &QCheckBox::toggled, this, [this] { nimmControls(); });
    // textEdited fires for typing only, so the setText in zeigen does not come back through here.
    connect(Text1, &QLineEdit::textEdited, this, [this] { nimmControls(); });
    logik.Andocken = [this](int16_t chart, int16_t modus, int16_t& bewegt) { chart_andocken(this, chart, modus, bewegt); };
    logik.Fokus = [this] { activateWindow(); };
}

Trigger1::~Trigger1()
{
    const int16_t nr = logik.TriggerNr;
    // Clears the slot only if it holds this very window; the next TriggerZeigen then creates a new
    // one.
    if (nr >= 1 && nr <= 10 && TriggerForms[static_cast<size_t>(nr)] == this) TriggerForms[static_cast<size_t>(nr)] = nullptr;
}

void Trigger1::nimmControls()
{
    logik.Text1 = Text1->text().toStdString();
    logik.Check1 = Check1->isChecked() ? 1 : 0;
    logik.Combo1 = Combo1->currentIndex();
    logik.Combo3 = Combo3->currentIndex();
    logik.Combo4 = Combo4->currentIndex();
}

void Trigger1::zeigen()
{
    // Written only when different, because setText would move the cursor to the end while the user
    // types.
    if (Text1->text().toStdString() != logik.Text1) Text1->setText(QString::fromStdString(logik.Text1));
    WLCommand2->setText(QString::fromStdString(logik.WLCommand2));
    WLCommand2->setStyleSheet(HintergrundStil(logik.WLCommand2Farbe));
    Command2->setText(QString::fromStdString(logik.Command2));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, WindowsFarbe(logik.Farbe));
    setPalette(p);
    // 15 twips make one pixel: 5880 gives 392 pixels, the widened 9195 gives 613.
    resize(logik.BreiteTwips / 15, sizeHint().height());
}

void Trigger1::Form_Load()
{
    laedt_ = true;
    core::Quiet([&] { MachSkin(this, 0); });
    // Must precede the filling below, which selects the entries from the logic's fresh defaults.
    logik.Laden();
    Combo3->clear();
    for (const char* t : TriggerLogik::kAndocken) Combo3->addItem(QString::fromUtf8(t));
    Combo3->setCurrentIndex(logik.Combo3);
    Combo4->clear();
    for (const char* t : TriggerLogik::kVarianten) Combo4->addItem(QString::fromUtf8(t));
    Combo4->setCurrentIndex(logik.Combo4);
    Combo1->clear();
    for (int i = 1; i <= kChartFensterMax; ++i) Combo1->addItem(QString::fromStdString("Chart" + core::Str(int32_t{i})));
    Combo1->setCurrentIndex(0);
    logik.ModusAus();
    laedt_ = false;
    // Fetches what the guard held back, and the price and check box a reused window still shows.
    nimmControls();
    zeigen();
    // An earlier load left 500 ms here; 1 ms lets the pad dock at once.
    Timer1->setInterval(1);
    Timer1->start();
}

void Trigger1::closeEvent(QCloseEvent* event)
{
    // Stopped first, so no tick docks or activates a closed pad. The object itself stays in its
    // slot.
    Timer1->stop();
    logik.Entladen();
    QWidget::closeEvent(event);
}

void TriggerMenueKlick()
{
    namespace c = orderform_calls;
    if (!c::TriggerZeigen) return;
    const int16_t akt = AktChart[0];
    for (int16_t i = 1; i <= 10; ++i) {
        if (!TriggerOffen[i]) {
            // Chart windows count from 1, list entries from 0: active chart 3 becomes entry 2. -1
            // leaves the pad's own choice.
            int16_t eintrag = akt > 0 ? static_cast<int16_t>(akt - 1) : -1;
            if (akt <= 0 && ChartGeladen[1]) eintrag = 0;
            c::TriggerZeigen(i, eintrag);
            return;
        }
        if (c::TriggerFokus) c::TriggerFokus(i);
        const int16_t eintrag = c::TriggerChartEintrag ? c::TriggerChartEintrag(i) : -1;
        // With chart 3 active and pad 2 on entry 2, the question appears; yes goes on to pad 3.
        // Pad 10 does not ask, since no further number follows.
        if (eintrag + 1 == akt && i < 10 &&
            Frage("Zu diesem Chart besteht bereits ein Tiggerfenster. Wollen sie ein zusätzliches erstellen ?") !=
                kAntwortJa)
            return;
    }
    Hinweis("Die maximale Anzahl von Triggern ist erreicht!", 0);
}

void RegistriereTrigger()
{
    namespace c = orderform_calls;
    c::TriggerMenue = [] { TriggerMenueKlick(); };
    c::TriggerZeigen = [](int16_t n, int16_t eintrag) {
        if (n < 1 || n > 10) return;
        // A reference to the slot, so the new window is stored there directly.
        Trigger1*& f = TriggerForms[static_cast<size_t>(n)];
        if (!f) f = new Trigger1(n);
        // A pad already loaded keeps its settings and is only shown and raised.
        if (!TriggerOffen[n]) f->Form_Load();
        // Has to follow Form_Load, which refills the list and selects entry 0. The change signal
        // carries the choice into the logic.
        if (eintrag >= 0 && eintrag < f->Combo1->count()) f->Combo1->setCurrentIndex(eintrag);
        f->show();
        f->raise();
    };
    c::TriggerFokus = [](int16_t n) {
        if (n >= 1 && n <= 10 && TriggerForms[static_cast<size_t>(n)]) TriggerForms[static_cast<size_t>(n)]->activateWindow();
    };
    c::TriggerChartEintrag = [](int16_t n) -> int16_t {
        // The slot alone is not enough: a closed pad still has its object and its last chart
        // choice.
        if (n < 1 || n > 10 || !TriggerForms[static_cast<size_t>(n)] || !TriggerOffen[n]) return -1;
        return static_cast<int16_t>(TriggerForms[static_cast<size_t>(n)]->logik.Combo1);
    };
    c::TriggerEntladen = [](int16_t n) {
        // Going through close() runs closeEvent, which stops the timer and unloads the logic.
        if (n >= 1 && n <= 10 && TriggerForms[static_cast<size_t>(n)]) TriggerForms[static_cast<size_t>(n)]->close();
    };
}

}  // namespace tix
