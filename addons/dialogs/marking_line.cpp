/*
 * Finds the high and low of the latest ticks behind a chart and turns either one, or a typed
 * level, into a line entry of the graphics table. markier_ermitteln reads the ticks and
 * markier_zeichnen writes the line; the dialog passes values between them through its two level
 * fields and werte_, which keeps the tick records that anchor the lines. The Markier globals
 * outlive the dialog, which is deleted on close, and carry its settings to the next one. A new
 * dialog starts with a search in erster_tick, which then shows it or, on an order in
 * MarkierAuftrag, draws and closes at once.
 */
#include "addons/dialogs/marking_line.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_windows.h"
#include "core/form_instance.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/number_fields.h"
#include "core/runtime/number_guard.h"
#include "core/skins.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"

namespace tix {

int32_t MarkierTicks = 20;
int16_t MarkierSchliessen = 1;
int16_t MarkierBreite = 0;
int16_t MarkierAuftrag = 0;

namespace {
// Window numbers run from 1, and entry 0 of WPTabelle does not count as a security. The order of
// the tests matters: ChartFenster may only be indexed once n is known to be in range.
bool fenster_gueltig(int16_t n)
{
    return n >= 1 && n <= kChartFensterMax && ChartFenster[static_cast<size_t>(n)].WP >= 1 &&
           static_cast<size_t>(ChartFenster[static_cast<size_t>(n)].WP) < WPTabelle.size();
}
}  // namespace

MarkierWerte markier_ermitteln(int16_t n, int32_t ticks)
{
    MarkierWerte w;
    // An invalid window or a count of 0 or less returns the zeros of MarkierWerte, so the caller
    // gets levels of 0 and no error.
    if (!fenster_gueltig(n) || ticks <= 0) return w;
    int32_t anzahl = ticks;
    core::Quiet([&] { lies_tradeHiLo(ChartFenster[static_cast<size_t>(n)].WP, anzahl, w.tief, w.hoch, w.letzter, w.satzTief, w.satzHoch); });
    return w;
}

void markier_zeichnen(int16_t n, float kurs, int32_t anker)
{
    if (!fenster_gueltig(n)) return;
    const ChartSatz& c = ChartFenster[static_cast<size_t>(n)];
    const WPSatz& s = WPTabelle[static_cast<size_t>(c.WP)];
    const double t2 = core::clock::Now();
    // Times count in days, so 1/1440 is one minute.
    const double t1 = t2 - 1.0 / 1440.0;
    const int32_t x1 = anker < 0 ? s.TickKapazitaet : anker;
    const std::string text = "SL:" + core::Str(kurs);
    // Deleted under the key the line was added with, so the security keeps a single one.
    const std::string schluessel = core::RTrim(c.Name);
    Ge_loeschen(schluessel, 0, "SL:", 0, 0);
    Ge_add(0, 0, t1, t2, 1, n, c.WP, 2, x1, kurs, s.TickZeiger, kurs, text, schluessel, c.Intervall, c.IntervallMinuten,
           static_cast<int16_t>(MarkierBreite + 1), 0);
    alle_charts_auffrischen();
}

Waagerecht::Waagerecht(QWidget* parent) : QDialog(parent)
{
    setObjectName("Waagerecht");
    setWindowTitle("Markierungslinie");
    setAttribute(Qt::WA_DeleteOnClose);
    Text1 = new QLineEdit("10", this);
    Command1 = new QPushButton("ermitteln", this);
    Command3 = new QPushButton("&X", this);
    Check1 = new QCheckBox("und raus ...", this);
    Combo1 = new QComboBox(this);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel("Aus Anzahl Ticks", this), 0, 0);
    g->addWidget(Text1, 0, 1);
    g->addWidget(Command1, 0, 2);
    g->addWidget(Command3, 0, 3);
    for (int r = 0; r < 2; ++r) {
        // Row 0 belongs to the high and row 1 to the low. The handler copies r, since the loop
        // variable is gone by the time a button is clicked.
        Command2[r] = new QPushButton("zeichnen", this);
        Text2[r] = new QLineEdit(this);
        g->addWidget(Command2[r], r + 1, 0);
        g->addWidget(Text2[r], r + 1, 1);
        connect(Command2[r], &QPushButton::clicked, this, [this, r] { zeichnen(r); });
    }
    g->addWidget(Check1, 1, 2, 1, 2);
    g->addWidget(Combo1, 3, 0, 1, 2);

    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    // setText does not raise textEdited, so neither this call nor the one in ermitteln runs the
    // handler connected below.
    Text1->setText(QString::fromStdString(core::Str(MarkierTicks)));
    Check1->setChecked(MarkierSchliessen != 0);
    for (int i = 1; i <= 10; ++i) Combo1->addItem(QString::fromStdString(core::Str(static_cast<int16_t>(i)) + " Pixel"));
    Combo1->setCurrentIndex(MarkierBreite);
    // Taken while typed when the guard takes it; "Ermitteln" names a count it refuses.
    connect(Text1, &QLineEdit::textEdited, this, [this] {
        // As typed: a decimal comma is a fraction, which a count of ticks cannot take.
        if (const core::Zahlpruefung p = PruefeGetippt(Text1->text().toStdString(), core::zahlbereich::Int32))
            MarkierTicks = static_cast<int32_t>(*p.wert);
    });
    connect(Command1, &QPushButton::clicked, this, [this] { ermitteln(); });
    connect(Command3, &QPushButton::clicked, this, &QDialog::close);
    // Connected only after the list is filled: the first addItem selects index 0, and the handler
    // would overwrite the saved MarkierBreite before it is restored.
    connect(Combo1, &QComboBox::currentIndexChanged, this, [](int i) { MarkierBreite = static_cast<int16_t>(i); });
    // Runs from the event loop once the constructor has returned; with the dialog as context, the
    // call lapses if the dialog is destroyed first.
    QTimer::singleShot(1, this, [this] { erster_tick(); });
}

void Waagerecht::Initskin() { MachSkin(this, 0); }

void Waagerecht::ermitteln()
{
    // A refused entry puts the count in force back into the field, so the field shows the count
    // that is searched next.
    if (!ZahlFeld("Aus Anzahl Ticks", Text1->text().toStdString(), core::zahlbereich::Int32, MarkierTicks))
        Text1->setText(QString::fromStdString(core::Str(MarkierTicks)));
    werte_ = markier_ermitteln(AktChart[0], MarkierTicks);
    Text2[0]->setText(QString::fromStdString(core::Str(werte_.hoch)));
    Text2[1]->setText(QString::fromStdString(core::Str(werte_.tief)));
}

void Waagerecht::zeichnen(int r)
{
    float kurs = 0;
    if (!ZahlFeld("Kurs", Text2[r]->text().toStdString(), core::zahlbereich::Kurs, kurs)) return;
    // The anchor comes from the last search even if the level was typed over, so editing the field
    // changes the height of the line but not its start.
    markier_zeichnen(AktChart[0], kurs, r == 0 ? werte_.satzHoch : werte_.satzTief);
    if (Check1->isChecked()) close();
}

void Waagerecht::erster_tick()
{
    ermitteln();
    if (MarkierAuftrag == 0) {
        show();
    } else if (MarkierAuftrag == 1 || MarkierAuftrag == 2) {
        // Order 1 becomes row 0, the high, and order 2 row 1, the low. The order is cleared before
        // drawing, so it holds for one opening only.
        const int r = MarkierAuftrag - 1;
        MarkierAuftrag = 0;
        // The value just found, shown in the field; one beyond any price draws nothing.
        float kurs = 0;
        if (ZahlFeld("Kurs", Text2[r]->text().toStdString(), core::zahlbereich::Kurs, kurs))
            markier_zeichnen(AktChart[0], kurs, r == 0 ? werte_.satzHoch : werte_.satzTief);
        close();
    }
}

void Waagerecht::closeEvent(QCloseEvent* e)
{
    // The check box has no handler of its own, so its state is saved only here, before the dialog
    // deletes itself.
    MarkierSchliessen = Check1->isChecked() ? 1 : 0;
    MarkierBreite = static_cast<int16_t>(Combo1->currentIndex());
    QDialog::closeEvent(e);
}

void m723_Click()
{
    // The QPointer turns null once the dialog has been deleted, and the next click then builds a
    // new one. A dialog that still exists is only brought up again, without a new first search.
    QPointer<Waagerecht>& f = FormInstanz<Waagerecht>();
    if (!f) {
        f = new Waagerecht;
        Showup(f);
    } else {
        Showup(f);
    }
}

}  // namespace tix
