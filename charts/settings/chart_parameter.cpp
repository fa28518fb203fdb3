/*
 * Edits the parameters of one indicator slot in a small modal window. ChartParameterLogik holds
 * the entries as plain texts and list positions without any widget; zeigeChartParameter builds the
 * dialog from them, copies the entries back once it has closed and calls Entladen. Laden has to
 * come first: it fixes window, slot and type, decides which controls show and keeps the loaded
 * texts, against which Entladen later tells typed values from untouched ones. Both work directly
 * on the global Indikatoren table, so there is no cancel: Escape stores the fields as well.
 */
#include "charts/settings/chart_parameter.h"

#include "core/number_fields.h"
#include "core/runtime/text_trim.h"
#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/settings/einstell_logik.h"
#include "charts/setups/slot_editing.h"
#include "charts/windows/chart_lifecycle.h"
#include "core/number_texts.h"
#include "core/startup_tables.h"
#include "core/text_helpers.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace tix {

namespace {

// Both ends of a pair belong to the range, so a single type is written as {5, 5}.
bool in(int16_t t, std::initializer_list<std::pair<int16_t, int16_t>> bereiche)
{
    for (const auto& [von, bis] : bereiche)
        if (t >= von && t <= bis) return true;
    return false;
}

// Stored choices count from 1, list positions from 0. In a list of 6 rows a stored 4 gives 3, a 0
// is raised to position 0 and a 9 is cut to 5. The list must have at least one row, or the clamp's
// bounds would cross.
int16_t listenIndex(float wert, std::size_t zeilen)
{
    const auto i = static_cast<int32_t>(std::nearbyint(wert - 1));
    return static_cast<int16_t>(std::clamp<int32_t>(i, 0, static_cast<int32_t>(zeilen) - 1));
}

// Laden and Entladen both ask this before they index Indikatoren: windows 0 to 30, slots 1 to 20.
bool gueltig(int16_t fenster, int16_t slot) { return fenster >= 0 && fenster <= 30 && slot >= 1 && slot <= 20; }

}  // namespace

std::array<float, 3> ChartParameterVorgabe(int16_t typ)
{
    if (typ == 98) return {21, 7, 5};
    return VorgabeParameter(typ);
}

// Looks up with find, so asking for a name adds no entry. Combo1 and Label1 get none from Laden
// and are therefore shown for every type.
bool ChartParameterLogik::zeigt(const std::string& name) const
{
    const auto it = sichtbar.find(name);
    return it == sichtbar.end() || it->second;
}

void ChartParameterLogik::Laden(int16_t fenster, int16_t slot, int16_t typ)
{
    ParamFenster = fenster;
    ParamSlot = slot;
    // A negative type is treated as type 0; one beyond the name table keeps its number and only
    // gets an empty name.
    Typ = std::max<int16_t>(0, typ);
    const std::string name = Typ < kIndikatorTypen ? IndikatorNamen[static_cast<std::size_t>(Typ)] : "";
    // The caption counts the indicator slots from 13: slot 13 is I1 and slot 20 is I8.
    Caption = "ChartParameter I" + IStr(static_cast<int16_t>(slot - 12)) + " " + name;
    Combo10 = {"linear", "exponentiell", "arithmetisch"};
    Combo8 = {"Last", "High", "Low", "Volumen", "Open", "Bid", "Ask", "Vol.GD1", "Vol.GD2", "Vol.GD3", "Vol.GD4", "Vol.GD5"};
    Combo1 = {"1", "2", "3", "4", "5", "6"};
    sichtbar.clear();
    const int16_t t = Typ;
    const auto setze = [&](std::initializer_list<const char*> namen, bool an) {
        for (const char* n : namen) sichtbar[n] = an;
    };
    // The four groups show none, one, two or three parameter fields, and the default button only
    // where there is at least one. A type in no group, such as 14, gets no entries here, so all
    // three fields and the button stay visible.
    if (in(t, {{0, 0}, {5, 5}, {7, 7}, {33, 33}, {42, 43}, {45, 46}, {57, 58}, {68, 75}})) {
        setze({"Command11", "Label12", "Text7", "Text8", "Text9"}, false);
    } else if (in(t, {{1, 4}, {6, 6}, {10, 13}, {29, 30}, {32, 32}, {34, 39}, {48, 53}, {59, 67}, {80, 80}, {94, 94}})) {
        setze({"Command11", "Label12", "Text7"}, true);
        setze({"Text8", "Text9"}, false);
    } else if (in(t, {{26, 26}, {28, 28}, {40, 40}, {44, 44}, {47, 47}, {54, 56}, {76, 79}, {95, 97}})) {
        setze({"Command11", "Label12", "Text7", "Text8"}, true);
        setze({"Text9"}, false);
    } else if (in(t, {{8, 9}, {27, 27}, {98, 98}})) {
        setze({"Command11", "Label12", "Text7", "Text8", "Text9"}, true);
    }
    setze({"Combo8", "Label9"}, !in(t, {{7, 7}, {10, 13}, {33, 44}, {59, 75}}));
    setze({"Text17", "Label21"}, in(t, {{0, 4}, {29, 30}, {32, 33}, {37, 44}, {46, 46}, {48, 53}, {68, 75}, {94, 97}}));
    setze({"Combo10", "Label10", "Text6"}, !in(t, {{47, 47}, {54, 54}, {59, 75}}));
    // Hidden for every type, yet Text18 is still filled below and read back by Entladen, so
    // Versatz makes the round trip through its text.
    setze({"Text18", "Label22"}, false);
    // The layout is complete by now; without a valid slot the texts stay unfilled, and Entladen
    // returns early by the same test.
    if (!gueltig(fenster, slot)) return;
    const IndikatorSatz& s = Indikatoren[static_cast<std::size_t>(fenster)][static_cast<std::size_t>(slot)];
    text["Text6"] = FeldText(s.GlaettEinheiten);
    text["Text7"] = FeldText(s.Param1);
    text["Text8"] = FeldText(s.Param2);
    text["Text9"] = FeldText(s.Param3);
    // A line width above the list's six is offered as an extra entry, so closing keeps it.
    if (s.Dicke > 6) Combo1.push_back(IStr(s.Dicke));
    // A width of 4 selects position 3. A width of 9 was appended as the seventh entry and is
    // selected at position 6.
    index["Combo1"] = s.Dicke > 6 ? int16_t(6) : listenIndex(s.Dicke, 6);
    index["Combo8"] = listenIndex(s.Quelle1, Combo8.size());
    index["Combo10"] = listenIndex(s.GlaettTyp, Combo10.size());
    text["Text17"] = FeldText(s.Signallinie);
    text["Text18"] = FeldText(s.Versatz);
    // Taken last, when all texts are filled. Vorgabe changes only text, so defaults that differ
    // from the loaded values count as typed.
    geladen = text;
}

// Fills all three fields, also those hidden for the type; the slot itself changes only in
// Entladen.
void ChartParameterLogik::Vorgabe()
{
    const auto w = ChartParameterVorgabe(Typ);
    text["Text7"] = FeldText(w[0]);
    text["Text8"] = FeldText(w[1]);
    text["Text9"] = FeldText(w[2]);
}

// Clears the flag and nothing more; closing the window, and with it the storing, is left to the
// button's handler.
void ChartParameterLogik::Details() { EinstellVomPopup = 0; }

// Works in three steps: the texts are read into the slot, the rules for values in force run on a
// copy and are taken over only for what was typed, and the list choices are stored last.
void ChartParameterLogik::Entladen()
{
    if (!gueltig(ParamFenster, ParamSlot)) return;
    IndikatorSatz& s = Indikatoren[static_cast<std::size_t>(ParamFenster)][static_cast<std::size_t>(ParamSlot)];
    // An empty field still stores 0; a text that is no number (NaN, INF, a word) or a number
    // beyond any indicator parameter keeps the slot's value and is named once, so no INF reaches
    // the chart and nothing typed is dropped without a word.
    Zahleingabe e;
    const auto feld = [&](const char* name, const std::string& t, float& ziel) {
        if (core::Trim(t).empty()) ziel = 0;
        else e.feld(name, t, core::zahlbereich::Kurs, ziel);
    };
    // The smoothing is a count of bars: a fraction typed with a comma is refused, not rounded.
    if (core::Trim(text["Text6"]).empty()) s.GlaettEinheiten = 0;
    else e.feld("Glättung", text["Text6"], {0, 32767, true}, s.GlaettEinheiten);
    feld("Parameter 1", text["Text7"], s.Param1);
    feld("Parameter 2", text["Text8"], s.Param2);
    feld("Parameter 3", text["Text9"], s.Param3);
    feld("Signallinie", text["Text17"], s.Signallinie);
    feld("Versatz", text["Text18"], s.Versatz);
    // A typed value the chart settings put in force otherwise (a smoothing or first parameter of
    // 0, MACD's defaults) is put in force here and told; an untouched slot is left to the dialog.
    IndikatorSatz k = s;
    // Runs on the copy k, so the difference between k and s shows which values the rules would
    // change while the slot still holds what was read.
    IndikatorWerteInKraft(k, Typ);
    // Compares texts, not numbers: a field typed back to its old text counts as untouched, while
    // the same number written differently counts as typed.
    const auto getippt = [&](const char* n) { return text[n] != geladen[n]; };
    // True only if the first parameter was typed and the rules change it. Parameters 2 and 3 then
    // follow it, whether or not they were typed themselves.
    const bool p1 = getippt("Text7") && k.Param1 != s.Param1;
    struct Wert {
        const char* feld;
        const char* name;
        // A pointer to member lets the loop read and write the same field in both s and k.
        float IndikatorSatz::* wert;
        bool mitP1;  // changed together with the first parameter
    };
    for (const Wert& w : {Wert{"Text6", "Glättung", &IndikatorSatz::GlaettEinheiten, false},
                          Wert{"Text7", "Parameter 1", &IndikatorSatz::Param1, false},
                          Wert{"Text8", "Parameter 2", &IndikatorSatz::Param2, true},
                          Wert{"Text9", "Parameter 3", &IndikatorSatz::Param3, true}}) {
        // Skips a value the rules leave alone, and one they would change without a matching entry
        // by the user. If only Text6 was typed, a differing Param1 stays as it is in the slot.
        if (k.*w.wert == s.*w.wert || !(w.mitP1 ? p1 : getippt(w.feld))) continue;
        const std::string& t = text[w.feld];
        const char* grund = w.mitP1 ? "gilt nur mit Parameter 1 über 1" : core::Trim(t).empty() ? "ist leer" : "ist zu klein";
        e.gekappt(w.name, t, grund, ZahlInKraft(k.*w.wert));
        s.*w.wert = k.*w.wert;
    }
    // Comes after both the reading and the corrections, so refused entries and adjusted values are
    // reported by the one call.
    e.melden();
    // The way back from listenIndex: position 3 of Combo8, "Volumen", is stored as 4. Lists hidden
    // for the type are written too, from the position they were loaded with.
    s.Quelle1 = static_cast<int16_t>(index["Combo8"] + 1);
    s.GlaettTyp = static_cast<float>(index["Combo10"] + 1);
    const int16_t d = index["Combo1"];
    // Position 6 exists only when Laden appended a larger width, and its number is read from the
    // entry's text: "9" gives 9. The first six positions give the position plus 1.
    s.Dicke = d >= 6 && static_cast<std::size_t>(d) < Combo1.size() ? static_cast<int16_t>(LValVorn(Combo1[static_cast<std::size_t>(d)]))
                                                                      : static_cast<int16_t>(d + 1);
}

namespace {

// The thin form: mirrors the logic's fields, reads them back when it closes in any way.
void zeigeChartParameter()
{
    ChartParameterLogik l;
    // The chosen field is only a position in IndikatorFolge, which yields the type; clamping keeps
    // the lookup inside the table.
    const int16_t pos = std::clamp<int16_t>(GewaehltesIndikatorFeld, 0, kIndikatorTypen - 1);
    l.Laden(AktChart[0], AktIndikator, IndikatorFolge[static_cast<std::size_t>(pos)]);
    QDialog d(HauptfensterWidget());
    d.setObjectName("ChartParameter");
    d.setWindowTitle(QString::fromStdString(l.Caption));
    auto* g = new QGridLayout(&d);
    std::map<std::string, QLineEdit*> texte;
    std::map<std::string, QComboBox*> listen;
    std::map<std::string, QWidget*> alle;
    // Each builder enters its widget in alle for the visibility, and fields and lists also in a
    // second map for reading back. The widgets start without a parent; the grid hands them to the
    // dialog, which then deletes them.
    const auto text = [&](const char* n) {
        auto* e = new QLineEdit(QString::fromStdString(l.text[n]));
        e->setObjectName(n);
        texte[n] = e;
        alle[n] = e;
        return e;
    };
    const auto liste = [&](const char* n, const std::vector<std::string>& zeilen) {
        auto* c = new QComboBox;
        c->setObjectName(n);
        for (const auto& z : zeilen) c->addItem(QString::fromStdString(z));
        c->setCurrentIndex(l.index[n]);
        listen[n] = c;
        alle[n] = c;
        return c;
    };
    const auto label = [&](const char* n, const char* t) {
        auto* w = new QLabel(t);
        w->setObjectName(n);
        alle[n] = w;
        return w;
    };
    g->addWidget(label("Label10", "Glättungstyp:"), 0, 0);
    g->addWidget(liste("Combo10", l.Combo10), 0, 1);
    g->addWidget(text("Text6"), 0, 2);
    g->addWidget(label("Label22", "/Einheiten:"), 1, 0);
    g->addWidget(text("Text18"), 1, 1);
    g->addWidget(label("Label21", "&Signallinie:"), 2, 0);
    g->addWidget(text("Text17"), 2, 1);
    g->addWidget(label("Label12", "Parameter:"), 3, 0);
    g->addWidget(text("Text7"), 3, 1);
    g->addWidget(text("Text8"), 3, 2);
    g->addWidget(text("Text9"), 3, 3);
    g->addWidget(label("Label9", "Quelldaten:"), 4, 0);
    g->addWidget(liste("Combo8", l.Combo8), 4, 1);
    g->addWidget(label("Label1", "&Dicke"), 5, 0);
    g->addWidget(liste("Combo1", l.Combo1), 5, 1);
    auto* vorgabe = new QPushButton("&Vorgabe");
    vorgabe->setObjectName("Command11");
    alle["Command11"] = vorgabe;
    auto* ok = new QPushButton("&OK");
    auto* details = new QPushButton("&Details");
    g->addWidget(vorgabe, 0, 4);
    g->addWidget(ok, 2, 4);
    g->addWidget(details, 5, 4);
    // Has to wait until the grid has given each widget its parent, since showing a parentless
    // widget would open it as a window of its own.
    for (auto& [n, w] : alle) w->setVisible(l.zeigt(n));
    QObject::connect(vorgabe, &QPushButton::clicked, &d, [&] {
        l.Vorgabe();
        for (const char* n : {"Text7", "Text8", "Text9"}) texte[n]->setText(QString::fromStdString(l.text[n]));
    });
    QObject::connect(ok, &QPushButton::clicked, &d, [&] { d.accept(); });
    QObject::connect(details, &QPushButton::clicked, &d, [&] {
        l.Details();
        d.accept();
    });
    // A delay of 0 runs the call from the event loop that exec starts, not while the window is
    // still being set up.
    QTimer::singleShot(0, ok, [ok] { maus_auf_form(ok); });
    d.exec();
    // The result of exec plays no part, so every way of closing ends here. The widgets still exist
    // because the dialog lives until the function returns, and hidden fields give back the texts
    // they were given.
    for (auto& [n, e] : texte) l.text[n] = e->text().toStdString();
    // A list without a selection reports -1, which is stored as the first position.
    for (auto& [n, c] : listen) l.index[n] = static_cast<int16_t>(std::max(0, c->currentIndex()));
    l.Entladen();
}

}  // namespace

void RegistriereChartParameter() { einstell_dialog_hooks::ChartParameter = [] { zeigeChartParameter(); }; }

}  // namespace tix
