/*
 * Takes the scroll settings and the choice of a security from two self-deleting dialogs and leaves
 * the results in globals. The scroll dialog checks both texts first and converts them with the
 * scroll_ functions only afterwards, so a refused entry changes neither setting. The sign of
 * ScrollSchritt holds the mode: negative counts intervals, positive is a percentage. The search
 * dialog keeps the security number in each list row and reports through WPSucheNr, which
 * ZeigeWPSuche reads once the dialog has closed; WPNr carries the choice to the next opening.
 */
#include "addons/dialogs/scroll_search_dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>

#include "core/number_fields.h"
#include "core/list_control.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/skins.h"
#include "core/startup_tables.h"
#include "core/text_helpers.h"
#include "data/securities/security_lists.h"

namespace tix {

namespace {
int16_t kappen(double v) { return static_cast<int16_t>(std::clamp<double>(v, -32768, 32767)); }
// Text without a number, or with one beyond a double, reads as 0; the callers below build their
// defaults on that.
double scroll_zahl(const std::string& text) { return ZahlSonstNull(text, core::zahlbereich::Double); }
}  // namespace

int16_t scroll_schritt_aus(const std::string& text, bool direkt)
{
    // Clamped before CLng, so that 1e40 becomes 32767 and does not overflow the conversion. The
    // typed sign is dropped, as only direkt decides it: "-20" gives 20 as a percentage and -20 as
    // intervals.
    double s = std::fabs(static_cast<double>(core::CLng(std::clamp(std::fabs(scroll_zahl(text)), 0.0, 32767.0))));
    if (direkt) s = -s;
    // Tested after the sign is set, so the default is +50 in both modes: an empty direct entry
    // ends up as 50 percent.
    if (s == 0) s = 50;
    return kappen(s);
}

bool scroll_multiplikator_ungueltig(const std::string& text) { return scroll_zahl(text) < 1; }

int16_t scroll_multiplikator_aus(const std::string& text)
{
    return kappen(core::CLng(std::clamp(scroll_zahl(text), -32768.0, 32767.0)));
}

EditScrollSteps::EditScrollSteps(QWidget* parent) : QDialog(parent)
{
    setObjectName("EditScrollSteps");
    setWindowTitle("Schrittweite einstellen");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel("Schrittweite beim Scrollen im Chart", this), 0, 0, 1, 2);
    Option1 = new QRadioButton("Prozent des dargestellten Zeitraums", this);
    Option2 = new QRadioButton("Direkteingabe der Anzahl Intervalle", this);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    g->addWidget(Option1, 1, 0, 1, 2);
    g->addWidget(Option2, 2, 0, 1, 2);
    g->addWidget(Combo1, 3, 0, 1, 2);
    g->addWidget(new QLabel("Multiplikator für 'Schnell vor / zurück'", this), 4, 0, 1, 2);
    Text1 = new QLineEdit(this);
    g->addWidget(Text1, 5, 0, 1, 2);
    Command1 = new QPushButton("&OK", this);
    Command2 = new QPushButton("&Abbruch", this);
    g->addWidget(Command1, 6, 0);
    g->addWidget(Command2, 6, 1);
    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    (ScrollSchritt < 0 ? Option2 : Option1)->setChecked(true);
    // Filling the list puts its first entry into the edit field, so the current step has to be
    // written after it.
    Combo1->addItems({"1", "2", "5", "10", "20", "50", "100"});
    Combo1->setEditText(QString::fromStdString(core::Str(static_cast<int32_t>(std::abs(ScrollSchritt)))));
    Text1->setText(QString::fromStdString(core::Str(static_cast<int32_t>(ScrollMultiplikator))));
    // The inner setText raises textChanged once more, but "5" passes the test and the recursion
    // ends there.
    connect(Text1, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (scroll_multiplikator_ungueltig(t.toStdString())) Text1->setText("5");
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { close(); });
}

void EditScrollSteps::Initskin() { MachSkin(this, 0); }

void EditScrollSteps::Command1_Click()
{
    // A number no field can hold is named and its setting in force stays shown; a step without a
    // number reads as 0 and takes the default.
    const std::string schritt = Combo1->currentText().toStdString();
    const std::string multiplikator = Text1->text().toStdString();
    // zahl only receives the checked values and is not used; the settings are converted from the
    // texts further down.
    Zahleingabe e;
    double zahl = 0;
    // The short circuit lets "abc" through unchecked, to become 50 later, while "1e400" starts
    // with a number, goes through the field check and is refused.
    const bool schrittGut = !core::BeginntMitZahl(schritt) || e.feld("Schrittweite", schritt, core::zahlbereich::Double, zahl);
    const bool multiplikatorGut = e.feld("Multiplikator", multiplikator, core::zahlbereich::Double, zahl);
    if (!e.melden()) {
        // Only the refused field goes back to its setting; the other keeps what was typed, and the
        // dialog stays open.
        if (!schrittGut) Combo1->setEditText(QString::fromStdString(core::Str(static_cast<int32_t>(std::abs(ScrollSchritt)))));
        if (!multiplikatorGut) Text1->setText(QString::fromStdString(core::Str(static_cast<int32_t>(ScrollMultiplikator))));
        return;
    }
    ScrollSchritt = scroll_schritt_aus(schritt, Option2->isChecked());
    ScrollMultiplikator = scroll_multiplikator_aus(multiplikator);
    close();
}

void ZeigeEditScrollSteps()
{
    auto* f = new EditScrollSteps;
    // The dialog deletes itself on close, so f must not be used after this call.
    Zentriere(f, false, false, false);
}

int16_t WPSucheNr = 0;
int16_t WPSuche::WPNr = 0;

WPSuche::WPSuche(QWidget* parent) : QDialog(parent)
{
    setObjectName("WPSuche");
    setWindowTitle("Wertpapier Suche");
    setAttribute(Qt::WA_DeleteOnClose);
    auto* g = new QGridLayout(this);
    List1 = new QListWidget(this);
    Command1 = new QPushButton("OK", this);
    Command2 = new QPushButton("&Abbruch", this);
    g->addWidget(List1, 0, 0, 1, 2);
    g->addWidget(Command1, 1, 0);
    g->addWidget(Command2, 1, 1);
    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    core::Quiet([this] {
        ListWidgetList l(*List1);
        // Each line keeps the number of its security, which the choice below reads.
        const std::vector<int16_t> wps = zonen_text(l, 2, 0);
        // Bounded by both lengths. A row without a number would have no user data and read as 0,
        // which means no security.
        for (int i = 0; i < List1->count() && static_cast<std::size_t>(i) < wps.size(); ++i)
            List1->item(i)->setData(Qt::UserRole, wps[static_cast<std::size_t>(i)]);
    });
    core::Quiet([this] {
        // Without this test a stored 0 could match a row that has no number. A security no longer
        // in the list simply leaves nothing selected.
        if (WPNr <= 0) return;
        for (int i = 0; i < List1->count(); ++i)
            if (List1->item(i)->data(Qt::UserRole).toInt() == WPNr) List1->setCurrentRow(i);
    });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Command1_Click(); });
}

void WPSuche::Initskin() { MachSkin(this, 0); }

void WPSuche::Command1_Click()
{
    QListWidgetItem* z = List1->currentItem();
    // A row can be current without being selected, and OK then counts as no choice.
    WPNr = z != nullptr && z->isSelected() ? static_cast<int16_t>(z->data(Qt::UserRole).toInt()) : int16_t{0};
    WPSucheNr = WPNr;
    close();
}

void WPSuche::Command2_Click()
{
    // Cancelling also forgets the earlier choice, so the next opening preselects nothing.
    WPNr = 0;
    WPSucheNr = 0;
    close();
}

int16_t ZeigeWPSuche()
{
    // Reset first, because closing by the window frame or Escape runs neither button handler and
    // would leave the previous result standing.
    WPSucheNr = 0;
    auto* f = new WPSuche;
    Zentriere(f, false, false, false);
    return WPSucheNr;
}

}  // namespace tix
