/*
 * Dialog for weighted pivot lines. The constructor fills the widgets from the Pivot globals,
 * "Berechnen" checks the numbers and calls PivotMulti for the chosen range of securities, and
 * closing by either button writes the widgets back to the globals. Since the dialog is destroyed
 * on closing, these globals carry the choices to the next opening. Numbers in use are replaced
 * only by texts the number guard accepts.
 */
#include "addons/pivots/pivot_editor.h"

#include "core/runtime/error_step.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "addons/pivots/pivot_lines.h"
#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_windows.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_instance.h"
#include "core/number_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "core/number_fields.h"
#include "core/runtime/number_guard.h"
#include "core/skins.h"
#include "data/securities/wp_satz.h"

namespace tix {

// The first four are positions in the combo boxes, counted from 0, so reordering the items there
// changes the meaning of kept values.
int16_t PivotUmfang = 0, PivotGewichtung = 0, PivotDarstellung = 0, PivotFuellung = 0, PivotTageAnzeige = 0,
        PivotTageWert = 0;
// The dialog uses positions 1 to 6, so that the index matches the label T-1 to T-6; the text
// fields themselves count from 0.
std::array<std::string, 7> PivotFaktoren;

namespace {
// A day field as a 16-bit whole number for keeping; one the guard refuses counts as 0 (no lines).
// A day count as closing the window keeps it: a text the guard refuses leaves the value in force.
int16_t ganzzahl(const QLineEdit* t, int16_t alt)
{
    const core::Zahlpruefung p = PruefeGetippt(t->text().toStdString(), {0, 32767, true});
    // The range ends at 32767, so the cast to int16_t cannot overflow.
    return p ? static_cast<int16_t>(*p.wert) : alt;
}
}  // namespace

// Reads the leading factors up to the first 0 and returns their number, storing them from position
// 1 on. The texts 3, 2, 1, 0, 0, 0 give 3 with faktoren[1..3] = 3, 2, 1; the texts 3, 0, 1 give 1,
// and the last factor is not read. Position 0 stays 0.
int16_t PivotFaktorenLesen(const std::array<std::string, 6>& texte, std::array<float, 7>& faktoren)
{
    faktoren.fill(0);
    int16_t x = 0;
    for (size_t k = 0; k < 6; ++k) {
        // A factor the guard refuses ends the list, as a 0 does.
        const core::Zahlpruefung p = core::PruefeZahltext(texte[k], core::zahlbereich::Kurs);
        const float f = p ? static_cast<float>(*p.wert) : 0.0f;
        if (f == 0) break;
        faktoren[k + 1] = f;
        ++x;
    }
    return x;
}

PivotEdit::PivotEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName("PivotEdit");
    setWindowTitle("Pivotlinien gewichtet");
    // The object is gone after closing, so nothing may be kept in its members for the next
    // opening.
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QFrame(this);
    Combo1 = new QComboBox(Frame1);
    Combo2 = new QComboBox(Frame1);
    Combo3 = new QComboBox(Frame1);
    Combo4 = new QComboBox(Frame1);
    Text1 = new QLineEdit("1", Frame1);
    Text2 = new QLineEdit("5", Frame1);
    Label2 = new QLabel("aus X Tagen entsteht 1 Wert:", Frame1);
    Frame2 = new QFrame(Frame1);
    auto* faktoren = new QGridLayout(Frame2);
    faktoren->addWidget(new QLabel("Faktoren", Frame2), 0, 0, 1, 6);
    // These texts, like the 1 and 5 above, are replaced further down by the kept values.
    const char* vorgaben[] = {"3", "2", "1", "0", "0", "0"};
    for (int k = 0; k < 6; ++k) {
        Text3[static_cast<size_t>(k)] = new QLineEdit(vorgaben[k], Frame2);
        faktoren->addWidget(new QLabel(QString("T-%1").arg(k + 1), Frame2), 1, k);
        faktoren->addWidget(Text3[static_cast<size_t>(k)], 2, k);
    }
    auto* zeit = new QHBoxLayout;
    zeit->addWidget(new QLabel("P. berechnen innerhalb Stunden:", Frame1));
    // The assignment inside the call stores the new field in WLText1 while it is being added to
    // the row.
    for (auto& w : WLText1) zeit->addWidget(w = new QLineEdit(Frame1));
    auto* form = new QFormLayout;
    form->addRow(Combo1);
    form->addRow(Combo2);
    form->addRow(Combo3);
    form->addRow(Combo4);
    form->addRow("Tage darstellen:", Text1);
    form->addRow(Label2, Text2);
    auto* innen = new QVBoxLayout(Frame1);
    innen->addLayout(form);
    innen->addWidget(Frame2);
    innen->addLayout(zeit);
    Command1 = new QPushButton("Berechnen", this);
    Command2 = new QPushButton("&Abbruch", this);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Command1);
    knoepfe->addStretch();
    knoepfe->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(knoepfe);

    Hasinitskin = true;
    core::Quiet([this] { Initskin(); });
    Combo1->addItems({"Aktueller Chart", "Alle Charts", "Alle Wertpapiere"});
    Combo2->addItems({"Gleich gewichtet", "Linear absteigend gewichtet", "Quadratisch absteigend gewichtet",
                      "Volumen gewichtet", "Volumen gewichtet Wurzel", "HiLo 1.5 3.5 5", "HiLo Individuell gewichtet",
                      "Pivot Individuell gewichtet"});
    Combo3->addItems({"Darstellung als 5 Linien", "Darstellung innere R1-S1 Fläche", "Darstellung äußere R2-S2 Fläche",
                      "Darstellung beide Flächen"});
    Combo1->setCurrentIndex(PivotUmfang);
    Combo2->setCurrentIndex(PivotGewichtung);
    Combo3->setCurrentIndex(PivotDarstellung);
    Text1->setText(QString::fromStdString(core::Trim(IStr(PivotTageAnzeige))));
    Text2->setText(QString::fromStdString(core::Trim(IStr(PivotTageWert))));
    Combo4->addItems({"ungefüllt", "gefüllt", "Verlauf vert.", "Verlauf vert.symm", "Verlauf horiz.", "Verlauf horiz.symm."});
    Combo4->setCurrentIndex(PivotFuellung);
    for (size_t k = 1; k <= 6; ++k) Text3[k - 1]->setText(QString::fromStdString(PivotFaktoren[k]));
    // activated is emitted only for a choice made by the user, not for setCurrentIndex, so the
    // visibility of the fields has to be set once by hand.
    Combo2_Click();
    connect(Combo2, &QComboBox::activated, this, [this] { Combo2_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);
}

void PivotEdit::Initskin()
{
    MachSkin(this, 0);
    SkinFenster(Frame1);
    SkinFenster(Frame2);
}

// Weightings 6 and 7 work with the individual factors and swap the field for the number of days
// for the factor frame. Weighting 5 puts a 3 into that field.
void PivotEdit::Combo2_Click()
{
    const int g = Combo2->currentIndex();
    if (g == 5) Text2->setText("3");
    const bool individuell = g == 6 || g == 7;
    Frame2->setVisible(individuell);
    Label2->setVisible(!individuell);
    Text2->setVisible(!individuell);
}

void PivotEdit::Command1_Click()
{
    const auto g = static_cast<int16_t>(Combo2->currentIndex());
    // The field stays editable with this weighting, so the 3 is set again in case it was
    // overwritten after the choice.
    if (g == 5) Text2->setText("3");
    // Every number is checked first: a refused one is named and no line is computed.
    // A refused one shows the value in force again.
    Zahleingabe e;
    // The locals start with the values in force. e.feld gets them together with the field, and
    // they reach stundenInKraft_ only after melden() has agreed.
    float von = stundenInKraft_[0], bis = stundenInKraft_[1];
    int16_t tage = PivotTageAnzeige, x = PivotTageWert;
    e.feld("P. berechnen innerhalb Stunden: von", WLText1[0], {0, 24}, von);
    e.feld("P. berechnen innerhalb Stunden: bis", WLText1[1], {0, 24}, bis);
    e.feld("Tage darstellen:", Text1, {0, 32767, true}, tage);
    e.feld("aus X Tagen entsteht 1 Wert:", Text2, {0, 32767, true}, x);
    if (g == 6 || g == 7)
        for (size_t k = 0; k < 6; ++k) {
            // The value in force of a factor is kept as text, so it is turned into a number first;
            // a text without a valid number counts as 0.
            float f = static_cast<float>(ZahlSonstNull(PivotFaktoren[k + 1], core::zahlbereich::Kurs));
            e.feld("Faktor T-" + std::to_string(k + 1), Text3[k], core::zahlbereich::Kurs, f);
        }
    if (!e.melden()) return;
    stundenInKraft_ = {von, bis};
    // The full day from 0 to 24 is passed on as 0 and 0.
    if (von == 0 && bis == 24) bis = 0;
    const auto darstellung = static_cast<int16_t>(Combo3->currentIndex());
    const auto fuellung = static_cast<int16_t>(Combo4->currentIndex());
    std::array<float, 7> faktoren{};
    if (g == 6 || g == 7) {
        std::array<std::string, 6> texte;
        for (size_t k = 0; k < 6; ++k) texte[k] = Text3[k]->text().toStdString();
        // With individual factors x no longer is the day count from Text2 but the number of
        // factors read.
        x = PivotFaktorenLesen(texte, faktoren);
    }
    const int umfang = Combo1->currentIndex();
    int16_t von_wp = 0, bis_wp = 0, fenster = 0, loeschen = 0;
    if (umfang == 0) {
        fenster = AktChart[0];
        // Without an active chart the security is 0. The loop bounds below are inclusive, so equal
        // bounds mean exactly one pass.
        von_wp = bis_wp = fenster > 0 ? ChartFenster[static_cast<size_t>(fenster)].WP : int16_t{0};
        loeschen = 1;
    } else if (umfang == 2) {
        // For all securities the old lines are removed once before the loop, so loeschen stays 0;
        // for the current chart that flag is 1 instead.
        Ge_loeschen("", 0, "'P:", 0, 0);
        von_wp = 1;
        bis_wp = WPAnzahl[0];
    }
    // "Alle Charts" computes no security: only the redraw and the count message follow.
    const uint32_t start = core::clock::TickCount();
    for (int16_t wp = von_wp; wp <= bis_wp; ++wp) {
        // Keeps the program responsive during a long run. The inputs were copied to locals before,
        // so typing in the dialog meanwhile does not change the arguments of later passes.
        core::PumpEvents();
        PivotMulti(wp, fenster, loeschen, x, tage, g, darstellung, fuellung, 0, static_cast<int32_t>(core::clock::Date()), 3,
                   von, bis, faktoren, 1);
    }
    Padd2("PV" + core::Str(static_cast<int32_t>(core::clock::TickCount() - start)));
    MausNormal();
    if (umfang != 0 && GeAnzahl > 2000)
        Hinweis("Es sind jetzt " + core::Str(GeAnzahl) + " Linien gespeichert!", 0);
    alle_charts_auffrischen();
    // Closing leads through closeEvent to speichern(), so the settings just used are kept.
    close();
}

// Takes the widgets over into the globals, also when "Abbruch" closes the dialog. That button
// prevents the computation, not the keeping of the choices.
void PivotEdit::speichern()
{
    PivotTageAnzeige = ganzzahl(Text1, PivotTageAnzeige);
    PivotTageWert = ganzzahl(Text2, PivotTageWert);
    PivotUmfang = static_cast<int16_t>(Combo1->currentIndex());
    PivotGewichtung = static_cast<int16_t>(Combo2->currentIndex());
    PivotDarstellung = static_cast<int16_t>(Combo3->currentIndex());
    PivotFuellung = static_cast<int16_t>(Combo4->currentIndex());
    for (size_t k = 1; k <= 6; ++k) {
        const std::string t = Text3[k - 1]->text().toStdString();
        // A refused factor leaves its predecessor standing, while the other factors are still
        // taken over.
        if (PruefeGetippt(t, core::zahlbereich::Kurs)) PivotFaktoren[k] = GetippteZahl(t);
    }
}

void PivotEdit::closeEvent(QCloseEvent* e)
{
    speichern();
    QDialog::closeEvent(e);
}

void ZeigePivotEdit()
{
    // The reference matters: the new dialog is stored in the shared pointer, which turns null by
    // itself when the dialog is destroyed. A second call while it is open brings the same one to
    // the front.
    QPointer<PivotEdit>& f = FormInstanz<PivotEdit>();
    if (!f) f = new PivotEdit;
    Showup(f);
    f->activateWindow();
}

}  // namespace tix
