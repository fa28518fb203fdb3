/*
 * Edits the parameter sets of the volume analysis, one at a time, in a single dialog. Choosing a
 * number in Combo2 runs fensterGewaehlt, which stores the fields in the old set through take and
 * shows the new one through gett. VaFenster is the number of the set shown, and 0 means that none
 * has been loaded yet. The tick range waits in VaBereichVon and VaBereichBis until take puts it
 * into the set. Charts are addressed through the functions in va_hooks, and a range chosen there
 * arrives in global variables.
 */
#include "formulas/windows/volume_parameters.h"

#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/form_instance.h"
#include "core/list_control.h"
#include "core/number_fields.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/skins.h"
#include "core/small_settings_files.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tix {

// The dialog uses indexes 1 to 5, so a set's index is its number in Combo2. An Anzahl of 0 marks a
// set never filled, and gett then enters presets.
std::array<VaParamSatz, 6> VaParameter;
// Element 0 is the entry, counted from 0, that the dialog opens with. Element 1 is -1 while the
// dialog exists and 0 after its destructor has run.
int16_t VaStatus[2] = {0, 0};
// Command2_Click reads element 2 as the number of the chart window to take security and range
// from.
int16_t VolumenanalyseChart[3] = {0, 0, 0};
// A start of 0 means that no range has been chosen.
int32_t BereichTickVon = 0;
int32_t BereichTickBis = 0;

namespace va_hooks {
// Calling an empty std::function throws, so the dialog tests each of these three before it calls
// them.
std::function<void(int16_t n, int16_t modus)> va_fenster;
std::function<void(int16_t)> zmodus_setzen;
std::function<void(int16_t)> chart_nach_vorne;
}

namespace {

constexpr int16_t kBereichAuswaehlen = 22;  // the drawing mode "Bereich auswählen"

QString vaQ(const std::string& s) { return QString::fromStdString(s); }
std::string vaText(const QLineEdit* e) { return e->text().toStdString(); }

}  // namespace

VAINIT::VAINIT(QWidget* parent) : QDialog(parent)
{
    setObjectName("VAINIT");
    setWindowTitle("Parametereingabe");
    setAttribute(Qt::WA_DeleteOnClose);
    Combo2 = new QComboBox(this);
    Combo1 = new QComboBox(this);
    Combo3 = new QComboBox(this);
    Combo4 = new QComboBox(this);
    Text3 = new QLineEdit(this);
    Frame1 = new QFrame(this);
    Frame1->setFrameShape(QFrame::StyledPanel);
    Text1 = new QLineEdit(Frame1);
    Text2 = new QLineEdit(Frame1);
    Text4 = new QLineEdit(Frame1);
    auto* echtzeit = new QFormLayout(Frame1);
    echtzeit->addRow("Anzahl", Text1);
    echtzeit->addRow("Puffer", Text2);
    echtzeit->addRow("Timerintervall Sekunden", Text4);
    Label8 = new QLabel(this);
    auto* felder = new QFormLayout;
    felder->addRow("Nummer", Combo2);
    felder->addRow("WP", Combo1);
    felder->addRow("&Typ", Combo3);
    felder->addRow("&Diagrammtyp", Combo4);
    felder->addRow("Step", Text3);
    Command1 = new QPushButton("&OK", this);
    Command2 = new QPushButton(".. übernehmen", this);
    Command3 = new QPushButton("&Hilfe", this);
    Command4 = new QPushButton("&Bereichswahl", this);
    Command5 = new QPushButton("&Abbruch", this);
    auto* bereich = new QHBoxLayout;
    bereich->addWidget(Command4);
    bereich->addWidget(Label8, 1);
    bereich->addWidget(Command2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Command1);
    knoepfe->addStretch();
    knoepfe->addWidget(Command3);
    knoepfe->addWidget(Command5);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addWidget(Frame1);
    layout->addLayout(bereich);
    layout->addLayout(knoepfe);

    connect(Combo2, &QComboBox::currentIndexChanged, this, [this](int i) { fensterGewaehlt(i); });
    connect(Combo3, &QComboBox::currentIndexChanged, this, [this](int i) { artGewaehlt(i); });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this](int i) { wpGewaehlt(i); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        // After a refused number take returns false and the dialog stays open for another try.
        if (VaFenster <= 0 || take()) close();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [] { Hilfe(999); });
    connect(Command4, &QPushButton::clicked, this, [this] { bereichswahl(); });
    // Cancel skips take for the set shown, but sets left earlier through Combo2 have already been
    // stored.
    connect(Command5, &QPushButton::clicked, this, &QDialog::close);

    core::Quiet([this] { Initskin(); });
    VaStatus[1] = -1;
    VaFenster = 0;
    // Filling the combo boxes emits currentIndexChanged. While laedt_ is set, fensterGewaehlt
    // ignores that and artGewaehlt does not start a range choice.
    laedt_ = true;
    Combo4->addItems({"Flächendiagramm", "Kreisdiagramm", "beide Diagramme"});
    Combo3->addItems({"Echtzeit (letzte Ticks)", "Historisch (Bereichswahl)"});
    Combo3->setCurrentIndex(0);
    artGewaehlt(0);
    for (int i = 1; i <= 5; ++i) Combo2->addItem(QString::number(i));
    {
        ComboBoxList liste(*Combo1);
        core::Quiet([&] { zonen_text(liste, 3, 0); });
    }
    // The clamp turns 7 into entry 4 and -1 into entry 0, so the set opened is one of 1 to 5.
    Combo2->setCurrentIndex(std::clamp<int>(VaStatus[0], 0, 4));
    laedt_ = false;
    // The index was set while its signal had no effect, so the first set is loaded by a direct
    // call. VaFenster is still 0, which keeps the blank fields from being stored as a set.
    fensterGewaehlt(Combo2->currentIndex());
}

VAINIT::~VAINIT() { VaStatus[1] = 0; }

void VAINIT::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(Frame1);
}

void VAINIT::fensterGewaehlt(int index)
{
    if (laedt_ || index < 0) return;
    // The result is not awaited: a refused number has been reported, its old value stays in the
    // set, and the change goes ahead.
    if (VaFenster > 0) take();
    VaFenster = static_cast<int16_t>(index + 1);
    gett();
}

void VAINIT::gett()
{
    if (VaFenster < 1 || VaFenster > 5) return;
    VaParamSatz& p = VaParameter[static_cast<std::size_t>(VaFenster)];
    if (p.Anzahl == 0) {
        p.Diagramm = 0;
        p.Modus = 0;
        p.Puffer = 0;
        p.Step = 1.0f;
        p.Anzahl = 1000;
        p.TimerSek = 10;
    }
    if (laedt_) return;
    // The stored range stays the window's range until another one is taken.
    VaBereichVon = p.TickVon;
    VaBereichBis = p.TickBis;
    Label8->setText(VaBereichVon != 0 ? vaQ("Ticks:" + std::to_string(VaBereichVon) + "-" + std::to_string(VaBereichBis))
                                      : QString());
    core::Quiet([&] { Combo4->setCurrentIndex(p.Diagramm); });
    core::Quiet([&] {
        // setCurrentIndex emits nothing when the index stays the same, so artGewaehlt is called
        // directly in that case.
        if (Combo3->currentIndex() == p.Modus) artGewaehlt(p.Modus);
        else Combo3->setCurrentIndex(p.Modus);
    });
    core::Quiet([&] {
        if (p.WP >= 0 && p.WP < Combo1->count()) Combo1->setCurrentIndex(p.WP);
    });
    // The texts must follow the combo boxes, because selecting a security runs wpGewaehlt, which
    // may cut the number in Text1. That cut still works on the text of the set shown before; the
    // stored count then replaces it.
    Text1->setText(vaQ(core::Trim(core::Str(p.Anzahl))));
    Text2->setText(vaQ(core::Trim(core::Str(p.Puffer))));
    Text3->setText(vaQ(core::Trim(core::Str(p.Step))));
    Text4->setText(vaQ(core::Trim(core::Str(p.TimerSek))));
}

// Entry 1 shows the range controls and hides the real-time fields, entry 0 does the reverse. Once
// loading is over, entry 1 also starts the range choice in the chart, so showing a stored
// historical set does that too.
void VAINIT::artGewaehlt(int index)
{
    const bool historisch = index == 1;
    Command4->setVisible(historisch);
    Label8->setVisible(historisch);
    Frame1->setVisible(!historisch);
    if (historisch && !laedt_) bereichswahl();
}

// Lowers the count to the capacity of the chosen security: 5000 against 2000 becomes 2000, while
// 1000 stays 1000. The position in Combo1 serves directly as index into WPTabelle, so list and
// table must keep the same order.
void VAINIT::wpGewaehlt(int index)
{
    if (index < 1 || static_cast<std::size_t>(index) >= WPTabelle.size()) return;
    core::Quiet([&] {
        // A count the guard refuses stays in view for the take-over to name.
        const core::Zahlpruefung anzahl = core::PruefeZahltext(vaText(Text1), core::zahlbereich::Int32);
        if (!anzahl) return;
        const int32_t kapazitaet = WPTabelle[static_cast<std::size_t>(index)].TickKapazitaet;
        Text1->setText(vaQ(std::to_string(std::min(core::CLng(*anzahl.wert), kapazitaet))));
    });
}

// Stores the fields in the current set. Without a current set there is nothing to store, and true
// lets the caller go on.
bool VAINIT::take()
{
    if (VaFenster < 1 || VaFenster > 5) return true;
    VaParamSatz& p = VaParameter[static_cast<std::size_t>(VaFenster)];
    p.Diagramm = static_cast<int16_t>(std::max(0, Combo4->currentIndex()));
    p.Modus = static_cast<int16_t>(std::max(0, Combo3->currentIndex()));
    p.TickVon = VaBereichVon;
    p.TickBis = VaBereichBis;
    p.WP = static_cast<int16_t>(std::max(0, Combo1->currentIndex()));
    // A refused number keeps the window's value and is named; the others are taken.
    Zahleingabe zahlen;
    const core::Zahlbereich zaehler{0, core::zahlbereich::Int32.max, true};
    // A count of 0 marks a set never used, which opens with the presets: no count is refused.
    zahlen.feld("Anzahl", vaText(Text1), {1, core::zahlbereich::Int32.max, true}, p.Anzahl);
    zahlen.feld("Puffer", vaText(Text2), zaehler, p.Puffer);
    // The test for 0 runs only if feld took the number, so a refused text leaves the former step.
    // An entered 0 becomes 1 and is reported as "ist zu klein", a blank field as "ist leer".
    if (zahlen.feld("Step", vaText(Text3), {0, core::zahlbereich::Kurs.max}, p.Step) && p.Step == 0) {
        // A step of 0 would never move: 1 holds, and the user is told.
        p.Step = 1.0f;
        const std::string t = vaText(Text3);
        zahlen.gekappt("Step", t, t.find_first_not_of(" \t") == std::string::npos ? "ist leer" : "ist zu klein", "1");
    }
    zahlen.feld("Timerintervall Sekunden", vaText(Text4), {0, core::zahlbereich::Int16.max, true}, p.TimerSek);
    // Both go back to 0 before the hook runs, so that it does not meet values left from the old
    // parameters.
    p.Zeiger = 0;
    p.Geladen = 0;
    // Runs even after a refused number, since the set then still holds its former value. With
    // entry 0 chosen as security the hook is not called.
    if (p.WP > 0 && va_hooks::va_fenster) va_hooks::va_fenster(VaFenster, 1);
    if (zahlen.melden()) return true;
    // The fields show the values in force again.
    Text1->setText(vaQ(core::Trim(core::Str(p.Anzahl))));
    Text2->setText(vaQ(core::Trim(core::Str(p.Puffer))));
    Text3->setText(vaQ(core::Trim(core::Str(p.Step))));
    Text4->setText(vaQ(core::Trim(core::Str(p.TimerSek))));
    return false;
}

// Sets the drawing mode, then brings a chart window to the front. A range chosen there is fetched
// by Command2_Click, not here.
void VAINIT::bereichswahl()
{
    core::Quiet([] {
        if (va_hooks::zmodus_setzen) va_hooks::zmodus_setzen(kBereichAuswaehlen);
    });
    // The chart of the security chosen in "WP", else window 1.
    const int16_t wp = static_cast<int16_t>(std::max(0, Combo1->currentIndex()));
    int16_t n = 1;
    // The first match wins: with security 7 in windows 2 and 4, window 2 comes forward. For wp 0
    // the loop does not run, so a window without a security cannot match.
    for (int16_t k = 1; wp > 0 && k <= kChartFensterMax; ++k)
        if (ChartFenster[static_cast<std::size_t>(k)].WP == wp) {
            n = k;
            break;
        }
    core::Quiet([n] {
        if (va_hooks::chart_nach_vorne) va_hooks::chart_nach_vorne(n);
    });
}

// Takes over the security and range of the chart window named in VolumenanalyseChart[2]. The range
// goes only as far as VaBereichVon and VaBereichBis; take stores it in the set on OK or on a
// change of number.
void VAINIT::Command2_Click()
{
    const int16_t n = VolumenanalyseChart[2];
    if (n < 1 || n > kChartFensterMax) return;
    const int16_t wp = ChartFenster[static_cast<std::size_t>(n)].WP;
    if (wp < 1) return;
    // A change of entry runs wpGewaehlt, so the count is also cut to the capacity of the chart's
    // security.
    if (wp < Combo1->count()) Combo1->setCurrentIndex(wp);
    if (BereichTickVon != 0) {
        VaBereichVon = BereichTickVon;
        VaBereichBis = BereichTickBis;
        Label8->setText(vaQ("Ticks:" + std::to_string(VaBereichVon) + "-" + std::to_string(VaBereichBis)));
    } else {
        Hinweis("Leider ist diese Funktion im Minutenchart noch nicht implementiert. Bitte stellen Sie einen "
                "Tickchart dar ...",
                0);
    }
}

void ZeigeVolumenanalyseParameter()
{
    // The reference leads to the pointer shared between calls. A QPointer turns null when its
    // dialog is deleted, so the next call builds a new one; until then the open dialog is shown
    // again.
    QPointer<VAINIT>& f = FormInstanz<VAINIT>();
    if (!f) f = new VAINIT;
    Showup(f);
    f->activateWindow();
}

}  // namespace tix
