/*
 * Builds the dialog for editing a trading module and ties its widgets to the HMEditLogik member
 * logik, which holds the values and reacts to input. The handlers of the fields and lists share
 * one round: nimm copies the widgets into logik, a logik method reacts, and zeigen writes logik
 * back to the widgets. Laden must run after construction to fill the dialog, because the
 * constructor only builds and connects it. Both closing buttons end in schliessen, which passes
 * the user's choice on to logik.
 */
#include "orders/form/hm_edit.h"

#include "orders/form/trader_logic.h"
#include "orders/form/widget_helpers.h"

#include "core/boxes.h"
#include "core/skins.h"
#include "core/runtime/error_step.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace tix {

namespace {

std::string s(const QLineEdit* e) { return e->text().toStdString(); }

// setText moves the cursor to the end and drops the undo history. zeigen runs at each keystroke in
// Text10 and Text17, so equal text must be left alone or the cursor would jump while somebody
// types in the middle.
void setze(QLineEdit* e, const std::string& t)
{
    if (e->text().toStdString() != t) e->setText(QText(t));
}

// Takes two grid columns, the label at c and the field at c + 1, so the next free column is c + 2.
QLineEdit* zeile(QGridLayout* g, int r, int c, const char* titel, QWidget* eltern)
{
    g->addWidget(new QLabel(QString::fromUtf8(titel), eltern), r, c);
    auto* e = new QLineEdit(eltern);
    g->addWidget(e, r, c + 1);
    return e;
}

}  // namespace

HMEdit::HMEdit(TraderLogik* trader, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Handelsmodul bearbeiten"));
    // The lambda keeps the bare pointer, so trader must outlive the dialog; with a null trader the
    // hook stays as logik set it.
    if (trader) logik.warning = [trader](const std::string& t) { trader->warning(t); };
    logik.Piep = [] { QApplication::beep(); };
    auto* haupt = new QVBoxLayout(this);

    auto* modul = new QGroupBox(this);
    auto* mg = new QGridLayout(modul);
    Check1 = new QCheckBox(QStringLiteral("Aktiv"), modul);
    mg->addWidget(Check1, 0, 0);
    Text16 = zeile(mg, 0, 1, "Trade-ID", modul);
    Text16->setToolTip(QStringLiteral("Nur von Charts/Zurazozar mit dieser Trade-ID wird das Modul ausgelöst"));
    Text10 = zeile(mg, 1, 1, "Offene Kontrakte +/-", modul);
    Text1 = zeile(mg, 2, 1, "Handel ab/bis [Std]", modul);
    // Text1 and its label took columns 1 and 2 of this row, so the second hour goes to column 3
    // without its own label.
    Text2 = new QLineEdit(modul);
    mg->addWidget(Text2, 2, 3);
    Text3 = zeile(mg, 3, 1, "Autoclose [Std]", modul);
    Text9 = zeile(mg, 4, 1, "Max.Trades", modul);
    Text15 = zeile(mg, 5, 1, "Trade-Laufnummer", modul);
    Check4 = new QCheckBox(QStringLiteral("Signale Invertieren"), modul);
    mg->addWidget(Check4, 6, 0);
    Text21 = zeile(mg, 6, 1, "FA-Profil", modul);
    Text17 = zeile(mg, 7, 1, "Bemerkung:", modul);
    mg->addWidget(new QLabel(QStringLiteral("WP - ID"), modul), 8, 1);
    Combo2 = new QComboBox(modul);
    mg->addWidget(Combo2, 8, 2);
    auto* details = new QGroupBox(QStringLiteral("WP-Details"), modul);
    auto* dg = new QGridLayout(details);
    // The order must match logik.l_wp, since zeigen fills the labels by index.
    static const char* const kWp[10] = {"ID", "Symbol", "Strike", "Expiry", "Right", "SecType", "Exchange", "Currency",
                                        "Lor-ID", "Lor-Nr"};
    for (int i = 0; i < 10; ++i) {
        dg->addWidget(new QLabel(QString::fromUtf8(kWp[i]), details), i, 0);
        l_wp[i] = new QLabel(details);
        dg->addWidget(l_wp[i], i, 1);
    }
    mg->addWidget(details, 0, 4, 9, 1);
    auto* erlaubnis = new QGroupBox(QStringLiteral("Erlaubnis Alarmtyp"), modul);
    auto* eg = new QVBoxLayout(erlaubnis);
    static const char* const kOk[5] = {"Trigger", "Linien", "HSystem", "Dododeru", "V.E.V.O"};
    for (int i = 0; i < 5; ++i) eg->addWidget(CheckOK[i] = new QCheckBox(QString::fromUtf8(kOk[i]), erlaubnis));
    mg->addWidget(erlaubnis, 0, 5, 9, 1);
    haupt->addWidget(modul);

    SSTab1 = new QTabBar(this);
    // Tabs count from 0 and logik.Variante from 1: Variante C is tab 2 and number 3.
    for (const char* t : {"Variante A", "Variante B", "Variante C", "Variante D"}) SSTab1->addTab(QString::fromUtf8(t));
    haupt->addWidget(SSTab1);
    auto* variante = new QGroupBox(this);
    auto* vg = new QGridLayout(variante);
    vg->addWidget(new QLabel(QStringLiteral("Kontrakte"), variante), 0, 0);
    vg->addWidget(new QLabel(QStringLiteral("Long"), variante), 0, 1);
    vg->addWidget(new QLabel(QStringLiteral("Short"), variante), 0, 2);
    Text4[0] = new QLineEdit(variante);
    Text4[1] = new QLineEdit(variante);
    vg->addWidget(Text4[0], 1, 1);
    vg->addWidget(Text4[1], 1, 2);
    vg->addWidget(new QLabel(QStringLiteral("Aktions-Ablauf"), variante), 2, 0);
    vg->addWidget(new QLabel(QStringLiteral("Zeitlimit sec"), variante), 2, 2);
    vg->addWidget(new QLabel(QStringLiteral("Punkte +-"), variante), 2, 3);
    vg->addWidget(new QLabel(QStringLiteral("unbelegt"), variante), 2, 4);
    static const char* const kTyp[3] = {"1.Typ", "2.Typ", "3.Typ"};
    for (int i = 0; i < 3; ++i) {
        vg->addWidget(new QLabel(QString::fromUtf8(kTyp[i]), variante), 3 + i, 0);
        Combo3[i] = new QComboBox(variante);
        // logik.Combo3 stores the list position, so the order of these texts is part of the data:
        // "keine Aktion" is 2.
        for (const char* t : {"Market", "Limit mit Offset", "keine Aktion"}) Combo3[i]->addItem(QString::fromUtf8(t));
        vg->addWidget(Combo3[i], 3 + i, 1);
        vg->addWidget(Text5[i] = new QLineEdit(variante), 3 + i, 2);
        vg->addWidget(Text6[i] = new QLineEdit(variante), 3 + i, 3);
        vg->addWidget(Text7[i] = new QLineEdit(variante), 3 + i, 4);
        Text6[i]->setToolTip(QStringLiteral("Eingabe gemäß 'LONG'-Sichtweise !"));
        // activated comes only from the user, not from setCurrentIndex in zeigen, so the round
        // does not start itself again. The row number i is captured by value, as the loop has
        // ended before the handler runs.
        connect(Combo3[i], &QComboBox::activated, this, [this, i](int n) {
            nimm();
            logik.Combo3_Click(i, n);
            zeigen();
        });
        // editingFinished waits for Enter or the loss of focus, so a half-typed number is not
        // judged.
        connect(Text5[i], &QLineEdit::editingFinished, this, [this, i] {
            nimm();
            logik.Text5_LostFocus(i);
            zeigen();
        });
    }
    Text5[0]->setToolTip(QStringLiteral("mindestens 5 Sekunden"));
    Check2 = new QCheckBox(QStringLiteral("AUTO-Gewinnmitnahme"), variante);
    vg->addWidget(Check2, 6, 0);
    Text11 = zeile(vg, 6, 1, "Punkte:", variante);
    Text19 = zeile(vg, 6, 3, "max.Kontr.", variante);
    Check3 = new QCheckBox(QStringLiteral("AUTO-Stoploss"), variante);
    vg->addWidget(Check3, 7, 0);
    Text12 = zeile(vg, 7, 1, "Punkte:", variante);
    Text20 = zeile(vg, 7, 3, "max.Kontr.", variante);
    Text18 = zeile(vg, 8, 1, "max Sec(0=dauernd)", variante);
    Check5 = new QCheckBox(QStringLiteral("danach Market-Close"), variante);
    vg->addWidget(Check5, 8, 3);
    Text13 = zeile(vg, 9, 1, "Bemerkung", variante);
    Text14 = zeile(vg, 10, 1, "Varianten-Ablauf:", variante);
    static const char* const kKopie[5] = {"-> A", "-> B", "-> C", "-> D", "-> Alle"};
    auto* kopien = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        Command4[i] = new QPushButton(QString::fromUtf8(kKopie[i]), variante);
        kopien->addWidget(Command4[i]);
        // Buttons 0 to 3 stand for variants A to D and 4 for all; nimm comes first so that logik
        // has what was just typed before it copies.
        connect(Command4[i], &QPushButton::clicked, this, [this, i] {
            nimm();
            logik.Command4_Click(i);
            zeigen();
        });
    }
    vg->addLayout(kopien, 11, 0, 1, 5);
    haupt->addWidget(variante);

    auto* unten = new QGridLayout;
    auto* speichern = new QPushButton(QStringLiteral("Vorlage speichern:"), this);
    auto* laden = new QPushButton(QStringLiteral("Vorlage laden:"), this);
    Text8 = new QLineEdit(QStringLiteral("Modul 1"), this);
    Combo4 = new QComboBox(this);
    auto* uebernehmen = new QPushButton(QStringLiteral("&übernehmen"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("&abbrechen"), this);
    unten->addWidget(speichern, 0, 0);
    unten->addWidget(Text8, 1, 0);
    unten->addWidget(laden, 0, 1);
    unten->addWidget(Combo4, 1, 1);
    unten->addWidget(uebernehmen, 0, 2);
    unten->addWidget(abbrechen, 1, 2);
    haupt->addLayout(unten);

    connect(speichern, &QPushButton::clicked, this, [this] {
        nimm();
        logik.Command2_Click();
        zeigen();
    });
    connect(laden, &QPushButton::clicked, this, [this] {
        nimm();
        logik.Command3_Click();
        zeigen();
    });
    // Index 0 goes with the take-over button and 1 with cancel; schliessen hands the number to
    // Command1_Click.
    connect(uebernehmen, &QPushButton::clicked, this, [this] { schliessen(0); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { schliessen(1); });
    connect(SSTab1, &QTabBar::tabBarClicked, this, [this](int tab) {
        // A click beside the tabs reports -1.
        if (tab < 0) return;
        // The typed values go to logik before the variant changes, because zeigen afterwards
        // overwrites the fields, which all four variants share.
        nimm();
        logik.SSTab1_Click(static_cast<int16_t>(tab + 1));
        zeigen();
    });
    connect(Combo2, &QComboBox::activated, this, [this](int n) {
        nimm();
        logik.Combo2_Click(n);
        zeigen();
    });
    // Stunden_LostFocus counts from 1: start hour 1, end hour 2, Autoclose 3.
    QLineEdit* stunden[3] = {Text1, Text2, Text3};
    for (int i = 0; i < 3; ++i)
        connect(stunden[i], &QLineEdit::editingFinished, this, [this, i] {
            nimm();
            logik.Stunden_LostFocus(i + 1);
            zeigen();
        });
    // textEdited, unlike textChanged, is silent when zeigen sets the text, which keeps this
    // handler from calling itself.
    connect(Text10, &QLineEdit::textEdited, this, [this] {
        nimm();
        logik.Text10_Change();
        zeigen();
    });
    connect(Text17, &QLineEdit::textEdited, this, [this] {
        nimm();
        logik.Text17_Change();
        zeigen();
    });
}

HMEdit::~HMEdit() = default;

void HMEdit::Laden()
{
    core::Quiet([&] {
        MachSkin(this, 0);
        // findChildren goes down through all levels, so the group boxes nested in the module box
        // get the skin as well.
        for (QGroupBox* f : findChildren<QGroupBox*>()) SkinFenster(f);
    });
    logik.Laden();
    zeigen();
}

void HMEdit::zeigen()
{
    // Hiding a field that has the focus can raise editingFinished, and its handler calls zeigen
    // again; the flag ends that inner call at once.
    if (zeigt_) return;
    zeigt_ = true;
    const HMEditLogik& l = logik;
    Check1->setChecked(l.Check1 != 0);
    setze(Text16, l.Text16);
    setze(Text10, l.Text10);
    setze(Text1, l.Text1);
    setze(Text2, l.Text2);
    setze(Text3, l.Text3);
    setze(Text9, l.Text9);
    setze(Text15, l.Text15);
    Check4->setChecked(l.Check4 != 0);
    setze(Text21, l.Text21);
    setze(Text17, l.Text17);
    // The list is rebuilt only when the number of entries differs. clear and addItem change the
    // current index, so it is set afterwards; -1 shows no choice.
    if (Combo2->count() != l.Combo2.count()) {
        Combo2->clear();
        for (const std::string& z : l.Combo2.zeilen()) Combo2->addItem(QText(z));
    }
    Combo2->setCurrentIndex(l.Combo2Index);
    for (int i = 0; i < 10; ++i) l_wp[i]->setText(QText(l.l_wp[i]));
    for (int i = 0; i < 5; ++i) CheckOK[i]->setChecked(l.CheckOK[i] != 0);
    SSTab1->setCurrentIndex(l.Variante - 1);
    setze(Text4[0], l.Text4[0]);
    setze(Text4[1], l.Text4[1]);
    for (int i = 0; i < 3; ++i) {
        Combo3[i]->setCurrentIndex(l.Combo3[i]);
        setze(Text5[i], l.Text5[i]);
        setze(Text6[i], l.Text6[i]);
        setze(Text7[i], l.Text7[i]);
        // A hidden field keeps its text, and nimm still reads it.
        Text5[i]->setVisible(l.Text5Sichtbar[i]);
        Text6[i]->setVisible(l.Text6Sichtbar[i]);
    }
    Check2->setChecked(l.Check2 != 0);
    setze(Text11, l.Text11);
    setze(Text19, l.Text19);
    Check3->setChecked(l.Check3 != 0);
    setze(Text12, l.Text12);
    setze(Text20, l.Text20);
    setze(Text18, l.Text18);
    Check5->setChecked(l.Check5 != 0);
    setze(Text13, l.Text13);
    setze(Text14, l.Text14);
    for (int i = 0; i < 5; ++i) Command4[i]->setVisible(l.Command4Sichtbar[i]);
    setze(Text8, l.Text8);
    if (Combo4->count() != l.Combo4.count()) {
        Combo4->clear();
        for (const std::string& z : l.Combo4.zeilen()) Combo4->addItem(QText(z));
    }
    Combo4->setCurrentIndex(l.Combo4Index);
    zeigt_ = false;
}

// Must run before a handler calls logik, since the zeigen that follows would replace fresh input
// with the old values. The l_wp labels, the current tab and the visibility are not read back; a
// new variant reaches logik through SSTab1_Click.
void HMEdit::nimm()
{
    HMEditLogik& l = logik;
    // Checked is stored as 1, while zeigen takes any value but 0 as checked.
    l.Check1 = Check1->isChecked() ? 1 : 0;
    l.Text16 = s(Text16);
    l.Text10 = s(Text10);
    l.Text1 = s(Text1);
    l.Text2 = s(Text2);
    l.Text3 = s(Text3);
    l.Text9 = s(Text9);
    l.Text15 = s(Text15);
    l.Check4 = Check4->isChecked() ? 1 : 0;
    l.Text21 = s(Text21);
    l.Text17 = s(Text17);
    l.Combo2Index = Combo2->currentIndex();
    for (int i = 0; i < 5; ++i) l.CheckOK[i] = CheckOK[i]->isChecked() ? 1 : 0;
    l.Text4[0] = s(Text4[0]);
    l.Text4[1] = s(Text4[1]);
    for (int i = 0; i < 3; ++i) {
        l.Combo3[i] = Combo3[i]->currentIndex();
        l.Text5[i] = s(Text5[i]);
        l.Text6[i] = s(Text6[i]);
        l.Text7[i] = s(Text7[i]);
    }
    l.Check2 = Check2->isChecked() ? 1 : 0;
    l.Text11 = s(Text11);
    l.Text19 = s(Text19);
    l.Check3 = Check3->isChecked() ? 1 : 0;
    l.Text12 = s(Text12);
    l.Text20 = s(Text20);
    l.Text18 = s(Text18);
    l.Check5 = Check5->isChecked() ? 1 : 0;
    l.Text13 = s(Text13);
    l.Text14 = s(Text14);
    l.Text8 = s(Text8);
    l.Combo4Index = Combo4->currentIndex();
}

void HMEdit::schliessen(int index)
{
    nimm();
    const std::vector<std::string> hinweise = logik.Command1_Click(index);
    // The notes are shown after Command1_Click has finished and before the dialog closes.
    for (const std::string& h : hinweise) Hinweis(h, 0);
    // accept follows both buttons, so the dialog result does not tell cancel from take-over.
    accept();
}

}  // namespace tix
