/*
 * Carries values between the settings dialog's view and the records of charts, indicator slots and
 * securities. SlotWechsel stores the fields of the slot being left before it loads the next one,
 * and IndikatortypWechsel fits the visible fields to the indicator type. DialogZurueckschreiben
 * runs SlotWechsel first and then takes the fields of the whole chart. Number texts pass a guard
 * on the way: a refused one skips only its own assignment, and the refusals of one take-over end
 * in one notice.
 */
#include "charts/setups/slot_editing.h"

#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "charts/chart_formulas.h"
#include "charts/setups/setup_globals.h"
#include "charts/trading_system.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/comparison_values.h"
#include "charts/windows/visible_range.h"
#include "core/number_fields.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/start_files.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <initializer_list>

namespace tix {

namespace einstell_slot_hooks {
// The code below tests these before each call, so an empty one leaves its step out. va_slot_frei
// is given a chart number, pf_slot_frei the number a slot keeps in its Zusatzwerte.
std::function<void()> Anwenden;
std::function<void(int16_t)> va_slot_frei;
std::function<void(int16_t)> pf_slot_frei;
std::function<void()> c8;
}  // namespace einstell_slot_hooks

namespace {

// Each assignment by itself: a text that does not fit its field skips only that field.
template <typename F>
void seSchritt(F&& f)
{
    // The number is read before anything is stored, so an error leaves the target as it was. Other
    // exception types pass through to the caller.
    try {
        f();
    } catch (const core::RuntimeError&) {
    }
}

// The caption a notice names a field by (the control's name where it has none of its own).
std::string seFeldname(EinstellAnsicht& d, const std::string& name)
{
    static const std::map<std::string, std::string> namen = {
        {"Combo3", "Intervall:"}, {"Combo6", "Tick by Tick Faktor"}, {"Combo11", "Einheiten Vergangenheit:"},
        {"Combo15", "Dicke"}, {"Text2", "Einheiten Zukunft:"}, {"Text5", "... mindestens frei:"},
        {"Text10", "Chart-Offset:"}, {"Text3", "Handskalierung Von"}, {"Text4", "Handskalierung Bis"},
        {"Text35", "Fenstergröße: Breite"}, {"Text36", "Fenstergröße: Höhe"}, {"Text6", "Glättungseinheiten"},
        {"Text7", "Parameter 1"}, {"Text8", "Parameter 2"}, {"Text9", "Parameter 3"},
        {"Text13", "Alarmtyp"}, {"Text14", "Time-LAG (Sekunden)"}, {"Text15", "Markierungslinie 1"},
        {"Text16(0)", "Markierungslinie 2"}, {"Text17", "Signallinie:"}, {"Text19", "Signallinie:"},
        {"Text20", "Signallinie:"}, {"Text18", "/-Einheiten:"}, {"Text26", "P&F Kästchen"},
        {"Text27", "P&F: Umkehreinheiten"}, {"WLText1", "Step"}, {"WLText2", "Tick-Puffer"},
        {"WLText3", "Variable"}, {"WLText4", "Dicke der Linien"}, {"WLText7", "Zusatzrand 0-5"}};
    if (const auto it = namen.find(name); it != namen.end()) return it->second;
    // The three fields under a caption that follows the display kind.
    for (const auto& [feld, label] : {std::pair{"Text22", "Label29"}, std::pair{"Text23", "Label30"}, std::pair{"Text24", "Label32"}})
        if (name == feld && d.Feldname && !d.Feldname(label).empty()) return d.Feldname(label);
    // A field with no caption in either place, such as Text33, is named by its control name.
    return name;
}

// A field's number through the guard, within what its record field can hold. A refused text is
// named (in the running take-over's notice, else at once) and raises, so that the seSchritt
// around the assignment keeps the record's value.
double sePruefe(EinstellAnsicht& d, const std::string& name, const core::Zahlbereich& bereich)
{
    const std::string& text = d.t(name);
    const core::Zahlpruefung p = core::PruefeZahltext(text, bereich);
    if (p) return *p.wert;
    // While a SeZahlen is alive the refusal joins its list. Without one, a local Zahleingabe
    // reports this single field at once.
    if (d.zahlen) {
        d.zahlen->ablehnen(seFeldname(d, name), text, p.grund);
    } else {
        Zahleingabe e;
        e.ablehnen(seFeldname(d, name), text, p.grund);
        e.melden();
    }
    // The same error is raised whatever the reason for the refusal, since seSchritt drops it and
    // the user has the reason from the notice. A call outside a seSchritt would pass the error on.
    core::raiseError(core::err::Ueberlauf);
}

float seZahl(EinstellAnsicht& d, const std::string& name)
{
    return static_cast<float>(sePruefe(d, name, core::zahlbereich::Kurs));
}
int16_t seI(EinstellAnsicht& d, const std::string& name)
{
    // The range test has to come before the cast: converting a double that does not fit into
    // int16_t is undefined.
    return static_cast<int16_t>(sePruefe(d, name, core::zahlbereich::Int16));
}
int32_t seL(EinstellAnsicht& d, const std::string& name)
{
    return static_cast<int32_t>(sePruefe(d, name, core::zahlbereich::Int32));
}

// One notice for all fields refused by a take-over, unless an outer one collects them.
class SeZahlen {
public:
    // Only the outermost object owns the notice. DialogZurueckschreiben makes one, and the one
    // that seSpeichern makes further in finds d.zahlen set and stays passive, so the user gets one
    // message instead of two.
    explicit SeZahlen(EinstellAnsicht& d) : d_(d), eigen_(d.zahlen == nullptr)
    {
        if (eigen_) d_.zahlen = &e_;
    }
    // Runs on early returns too. The pointer is cleared before the notice is shown, because e_
    // ends with this object and must not be reached afterwards.
    ~SeZahlen()
    {
        if (!eigen_) return;
        d_.zahlen = nullptr;
        e_.melden();
    }
    // The view points at e_ inside this object, so a copy would clear the pointer and report a
    // second time.
    SeZahlen(const SeZahlen&) = delete;
    SeZahlen& operator=(const SeZahlen&) = delete;

private:
    EinstellAnsicht& d_;
    bool eigen_;
    Zahleingabe e_;
};

// Both ends of a range belong to it, so {5, 5} stands for the single type 5.
bool seIn(int16_t t, std::initializer_list<std::pair<int, int>> bereiche)
{
    return std::any_of(bereiche.begin(), bereiche.end(), [t](auto b) { return t >= b.first && t <= b.second; });
}

// Combo7 holds a place in the sorted list, not the type. IndikatorFolge leads from place to type
// and IndikatorPos, used in SlotWechsel, from type to place. No valid selection counts as type 0.
int16_t seTyp(EinstellAnsicht& d)
{
    const int16_t p = d.index["Combo7"];
    if (p < 0 || p >= kIndikatorTypen) return 0;
    return IndikatorFolge[static_cast<std::size_t>(p)];
}

// No range test here: chart number and slot must be valid before the call. Slots count from 1, so
// list row 0 is slot 1.
IndikatorSatz& seSlot(const EinstellAnsicht& d, int16_t slot)
{
    return Indikatoren[static_cast<std::size_t>(d.ChartNr)][static_cast<std::size_t>(slot)];
}

// Null when the chart has no security or its number lies beyond the table; callers then leave the
// security's fields alone.
WPSatz* seWP(const EinstellAnsicht& d)
{
    const int16_t wp = ChartFenster[static_cast<std::size_t>(d.ChartNr)].WP;
    if (wp <= 0 || static_cast<std::size_t>(wp) >= WPTabelle.size()) return nullptr;
    return &WPTabelle[static_cast<std::size_t>(wp)];
}

void seZeige(EinstellAnsicht& d, const std::string& name, bool an) { d.sichtbar[name] = an; }

// Writes to the slot in d.IndSlot, so it has to run before that number moves on. Scale and circle
// fields belong to the chart's security and are stored along with whichever slot is left.
void seSpeichern(EinstellAnsicht& d)
{
    const SeZahlen zahlen(d);
    IndikatorSatz& s = seSlot(d, d.IndSlot);
    if (WPSatz* wp = seWP(d)) {
        seSchritt([&] { wp->KreisFaktor = seI(d, "Text22"); });
        seSchritt([&] { wp->SkalaVon = seL(d, "Text23"); });
        seSchritt([&] { wp->SkalaBis = seL(d, "Text24"); });
    }
    seSchritt([&] { s.Dicke = seI(d, "Combo15"); });
    s.Darstellung = d.index["Combo4"];
    s.Position = d.index["Combo5"];
    const int16_t t = seTyp(d);
    s.IndTyp = t;
    // Lists count from 0 and the record from 1: row 0 is stored as source 1. The smoothing types
    // below follow the same rule, and SlotWechsel takes the 1 off again.
    s.Quelle1 = static_cast<int16_t>(d.index["Combo8"] + 1);
    s.Quelle2 = static_cast<int16_t>(d.index["Combo9"] + 1);
    seSchritt([&] { s.GlaettEinheiten = std::max<int16_t>(1, seI(d, "Text6")); });
    seSchritt([&] { s.Param1 = seZahl(d, "Text7"); });
    seSchritt([&] { s.Param2 = seZahl(d, "Text8"); });
    seSchritt([&] { s.Param3 = seZahl(d, "Text9"); });
    s.GlaettTyp = static_cast<float>(d.index["Combo10"] + 1);
    seSchritt([&] { s.Marke1 = seZahl(d, "Text15"); });
    seSchritt([&] { s.Marke2 = seZahl(d, "Text16(0)"); });
    seSchritt([&] { s.Zusatzwerte[1] = seZahl(d, "Text16(1)"); });
    seSchritt([&] { s.Zusatzwerte[2] = seZahl(d, "Text16(2)"); });
    seSchritt([&] { s.Zusatzwerte[3] = seZahl(d, "Text16(3)"); });
    seSchritt([&] { s.Zusatzwerte[4] = seZahl(d, "Text33"); });
    // Up to three fields feed the signal line, and the last valid one wins. With type 14, Text17
    // "3" and Text19 "5" the record gets 5; if Text19 is refused, the 3 stays. Slots 1 to 5 take
    // Text20 last, and the smoothing type is replaced in the same order.
    seSchritt([&] { s.Signallinie = seZahl(d, "Text17"); });
    if (t >= 14 && t <= 25) {
        seSchritt([&] { s.Signallinie = seZahl(d, "Text19"); });
        s.GlaettTyp = static_cast<float>(d.index["Combo12"] + 1);
    }
    if (d.IndSlot < 6) {
        seSchritt([&] { s.Signallinie = seZahl(d, "Text20"); });
        s.GlaettTyp = static_cast<float>(d.index["Combo13"] + 1);
    }
    seSchritt([&] { s.Versatz = seZahl(d, "Text18"); });
    seSchritt([&] { s.Kaestchen = seZahl(d, "Text26"); });
    seSchritt([&] { s.UmkehrEinheiten = seI(d, "Text27"); });
}

// Code 3 gives row 2; codes 1 and 0 both give row 0, so an unset record still selects an entry.
int16_t seListIndex(float code) { return static_cast<int16_t>(std::max(0, static_cast<int>(code) - 1)); }

}  // namespace

std::string FeldText(float v) { return core::Str(v); }

// Changes the record itself, not just what the dialog shows. For types 8 and 9 a first parameter
// of 1 or less replaces the three together: 1, 5, 7 becomes 26, 12, 9. Other types only have a
// first parameter of 0 raised to 1.
void IndikatorWerteInKraft(IndikatorSatz& s, int16_t typ)
{
    if (s.GlaettEinheiten == 0) s.GlaettEinheiten = 1;
    if (typ == 8 || typ == 9) {
        if (s.Param1 <= 1) {
            s.Param1 = 26;
            s.Param2 = 12;
            s.Param3 = 9;
        }
    } else if (s.Param1 == 0) {
        s.Param1 = 1;
    }
}

// The old slot is stored under the current d.ChartNr, so the chart number must not change before
// this call. With no row selected (index -1) d.IndSlot becomes 0: the old slot is still stored,
// nothing is loaded, and the next call has nothing to store.
void SlotWechsel(EinstellAnsicht& d)
{
    if (d.ChartNr < 1 || d.ChartNr > kChartFensterMax) return;
    if (d.IndSlot > 0 && d.IndSlot <= 20) seSpeichern(d);
    d.IndSlot = static_cast<int16_t>(d.index["List1"] + 1);
    if (d.IndSlot < 1 || d.IndSlot > 20) return;
    seZeige(d, "Frame6", false);
    IndikatorSatz& s = seSlot(d, d.IndSlot);
    // Slots 13 to 20 have a free indicator type; makestar labels slot 13 "1.Indikator". The lower
    // slots are shown as the type at IndikatorPos[0].
    if (d.IndSlot >= 13) {
        seZeige(d, "Frame1", true);
        // The lock tells IndikatortypWechsel that the program, not the user, changed the type, so
        // Anwenden is not called. It lasts for one call, which clears it.
        d.Combo7Sperre = 1;
        d.index["Combo7"] = IndikatorPos[static_cast<std::size_t>(std::clamp<int16_t>(s.IndTyp, 0, kIndikatorTypen - 1))];
        IndikatortypWechsel(d);
        d.index["Combo8"] = static_cast<int16_t>(std::max(0, s.Quelle1 - 1));
        d.index["Combo9"] = static_cast<int16_t>(std::max(0, s.Quelle2 - 1));
        IndikatorWerteInKraft(s, seTyp(d));
        d.text["Text6"] = FeldText(s.GlaettEinheiten);
        d.text["Text7"] = FeldText(s.Param1);
        d.text["Text8"] = FeldText(s.Param2);
        d.text["Text9"] = FeldText(s.Param3);
        d.index["Combo10"] = d.index["Combo12"] = seListIndex(s.GlaettTyp);
    } else {
        if (d.IndSlot <= 5) {
            d.index["Combo13"] = seListIndex(s.GlaettTyp);
            d.text["Text20"] = FeldText(s.Signallinie);
            seZeige(d, "Frame6", true);
        }
        seZeige(d, "Frame1", false);
        d.Combo7Sperre = 1;
        d.index["Combo7"] = IndikatorPos[0];
        IndikatortypWechsel(d);
    }
    d.text["Text15"] = FeldText(s.Marke1);
    d.text["Text16(0)"] = FeldText(s.Marke2);
    d.text["Text16(1)"] = FeldText(s.Zusatzwerte[1]);
    d.text["Text16(2)"] = FeldText(s.Zusatzwerte[2]);
    d.text["Text16(3)"] = FeldText(s.Zusatzwerte[3]);
    d.text["Text33"] = FeldText(s.Zusatzwerte[4]);
    // Loaded after IndikatortypWechsel, which sets Text17 and Text18 to "0" for types that do not
    // use them. The other way round, looking at a slot would wipe its stored signal line and
    // offset.
    d.text["Text17"] = d.text["Text19"] = FeldText(s.Signallinie);
    d.text["Text18"] = FeldText(s.Versatz);
    d.Combo4Sperre = 1;
    d.index["Combo4"] = s.Darstellung;
    d.Combo5Sperre = 1;
    d.index["Combo5"] = s.Position;
    d.text["Text26"] = FeldText(s.Kaestchen);
    d.text["Text27"] = FeldText(s.UmkehrEinheiten);
    d.Line1Farbe = s.Farbe;
    // The list holds 1..30 and shows the width as it is.
    d.Combo15Sperre = 1;
    // The clamp keeps the row valid: width 5 selects row 4 and shows "5", while a stored 0 is
    // shown as 1.
    const int16_t dicke = std::clamp<int16_t>(s.Dicke, 1, 30);
    d.index["Combo15"] = static_cast<int16_t>(dicke - 1);
    d.text["Combo15"] = std::to_string(dicke);
    if (const WPSatz* wp = seWP(d)) {
        d.text["Text22"] = FeldText(wp->KreisFaktor);
        // FeldText would pass the number through a float, which holds whole numbers exactly only
        // up to 16,777,216.
        d.text["Text23"] = core::Str(wp->SkalaVon);
        d.text["Text24"] = core::Str(wp->SkalaBis);
    }
}

// Works from the selection in Combo7 and changes only the view, not the slot's record. SlotWechsel
// calls it while loading, with the lock set; without the lock it ends by applying the dialog.
void IndikatortypWechsel(EinstellAnsicht& d)
{
    const int16_t t = seTyp(d);
    if (d.index["Combo4"] != 0 && t == 9) {
        d.Combo4Sperre = 2;
        d.index["Combo4"] = 16;
        d.Combo4Sperre = 0;
    }
    // Number of parameter fields to show, and they add up: 2 shows Text7 and Text8 and hides
    // Text9. Types in none of the lists, such as 14 to 25, 31 and 41, keep -1 and leave these
    // fields as they were.
    int felder = -1;  // -1 unchanged
    if (seIn(t, {{0, 0}, {5, 5}, {7, 7}, {33, 33}, {42, 43}, {45, 46}, {57, 58}, {68, 75}})) felder = 0;
    else if (seIn(t, {{1, 4}, {6, 6}, {10, 13}, {29, 30}, {32, 32}, {34, 39}, {48, 53}, {59, 67}, {80, 80}, {94, 94}}))
        felder = 1;
    else if (seIn(t, {{26, 26}, {28, 28}, {40, 40}, {44, 44}, {47, 47}, {54, 56}, {76, 79}, {95, 97}})) felder = 2;
    else if (seIn(t, {{8, 9}, {27, 27}, {98, 98}})) felder = 3;
    seZeige(d, "Command11", felder != 0);
    if (felder >= 0) {
        seZeige(d, "Label12", felder >= 1);
        seZeige(d, "Text7", felder >= 1);
        seZeige(d, "Text8", felder >= 2);
        seZeige(d, "Text9", felder >= 3);
    }
    const bool formel = t >= 14 && t <= 25;
    for (const char* n : {"Combo12", "Text19", "Frame5", "Command20"}) seZeige(d, n, formel);
    d.Combo7Breite = formel ? 2835 : 4035;
    // Built once and then kept while the flag stays set, so other formulas appear only after
    // FormelListeGeladen is back at 0. Each row is name, tab, text, which FormelGewaehlt takes
    // apart again.
    if (formel && d.FormelListeGeladen == 0) {
        d.FormelListeGeladen = 1;
        d.List2.clear();
        const auto& texte = ChartFormelText[static_cast<std::size_t>(d.ChartNr)];
        const auto& namen = ChartFormelName[static_cast<std::size_t>(d.ChartNr)];
        for (std::size_t f = 1; f <= 12; ++f) d.List2.push_back(namen[f] + "\t" + texte[f]);
    }
    if (formel) {
        seZeige(d, "Text1", true);
        // Types 14 to 25 are the chart's formulas 1 to 12, hence t - 13: type 14 shows formula 1
        // and type 25 formula 12.
        d.text["Text1"] = ChartFormelText[static_cast<std::size_t>(d.ChartNr)][static_cast<std::size_t>(t - 13)];
        d.text["Label19"] = ChartFormelName[static_cast<std::size_t>(d.ChartNr)][static_cast<std::size_t>(t - 13)];
        seZeige(d, "Frame2", false);
    } else if (t == 41 || (t >= 81 && t <= 90)) {
        seZeige(d, "Frame2", false);
        seZeige(d, "Text1", false);
    } else {
        seZeige(d, "Text1", false);
        seZeige(d, "Frame2", t != 31);
    }
    seZeige(d, "Combo9", t == 5 || t == 7);
    const bool ohneQuelle = seIn(t, {{10, 13}, {33, 44}, {59, 75}});
    // Type 7 hides this first list but keeps the label, because it still chooses its source in
    // Combo9.
    seZeige(d, "Combo8", !(t == 7 || ohneQuelle));
    seZeige(d, "Label9", !ohneQuelle);
    seZeige(d, "Text18", t == 0);
    // The field is hidden for other types, so its text is set to "0"; the next seSpeichern then
    // stores no leftover offset.
    if (t != 0) d.text["Text18"] = "0";
    seZeige(d, "Label22", false);
    const bool signal = seIn(t, {{0, 4}, {29, 30}, {32, 33}, {37, 44}, {46, 46}, {48, 53}, {68, 75}, {94, 97}});
    seZeige(d, "Text17", signal);
    seZeige(d, "Label21", signal);
    if (!signal) d.text["Text17"] = "0";
    const bool glatt = !seIn(t, {{47, 47}, {54, 54}, {59, 75}});
    for (const char* n : {"Text6", "Combo10", "Label10"}) seZeige(d, n, glatt);
    if (d.Combo7Sperre == 0 && einstell_slot_hooks::Anwenden) einstell_slot_hooks::Anwenden();
    d.Combo7Sperre = 0;
}

// Switches the selected slot between hidden (style 0) and shown. The style for showing is 16 for
// type 9, 3 for list row 3 and 1 otherwise; an earlier style is not remembered.
void SlotAnAus(EinstellAnsicht& d)
{
    d.Combo4Sperre = 1;
    int16_t stil = 1;
    if (d.index["Combo4"] != 0) stil = 0;
    else if (seTyp(d) == 9) stil = 16;
    else if (d.index["List1"] == 3) stil = 3;
    d.index["Combo4"] = stil;
    // The change handler of Combo4 stores the style into the slot.
    if (d.IndSlot >= 1 && d.IndSlot <= 20 && d.ChartNr >= 1) seSlot(d, d.IndSlot).Darstellung = stil;
    if (einstell_slot_hooks::Anwenden) einstell_slot_hooks::Anwenden();
}

// Brings the "* " in front of the list rows in line with the slots' styles. From row 12 on the
// text changes too: row 12 reads "* " and the indicator's name when shown, "1.Indikator" when
// hidden. The test for an existing star keeps a second call from adding another.
void makestar(EinstellAnsicht& d)
{
    for (std::size_t i = 0; i < d.List1.size() && i < 20; ++i) {
        // The guard is inside the loop so that one slot with a type beyond IndikatorNamen, for
        // which at() throws, costs only its own row.
        try {
            const IndikatorSatz& s = seSlot(d, static_cast<int16_t>(i + 1));
            std::string& zeile = d.List1[i];
            const bool stern = zeile.rfind("* ", 0) == 0;
            if (s.Darstellung != 0 && !stern) {
                zeile = "* " + (i >= 12 ? IndikatorNamen.at(static_cast<std::size_t>(s.IndTyp)) : zeile);
            } else if (s.Darstellung == 0 && stern) {
                zeile = i >= 12 ? std::to_string(i - 11) + ".Indikator" : zeile.substr(2);
            }
        } catch (const std::exception& e) {
            Padd2(std::string("F:makestar") + e.what());
        }
    }
}

void FormelGewaehlt(EinstellAnsicht& d, int16_t zeile)
{
    if (zeile < 0 || static_cast<std::size_t>(zeile) >= d.List2.size()) return;
    std::string s = d.List2[static_cast<std::size_t>(zeile)];
    // The name goes behind the formula after an apostrophe: a row of "Test", tab, "C+1" becomes
    // "C+1 ' Test". A row without a tab is taken unchanged.
    if (const auto p = s.find('\t'); p != std::string::npos) s = s.substr(p + 1) + " ' " + s.substr(0, p);
    d.text["Text1"] = s;
}

// Takes over the dialog for the chart named in Combo1. With k 1 the view is reset from the unit
// fields, with k 3 it is set to five free units on the right; for other values those fields are
// only checked.
void DialogZurueckschreiben(EinstellAnsicht& d, int16_t k)
{
    const SeZahlen zahlen(d);
    // Has to come before Combo1 is read, since the open slot still belongs to the chart shown so
    // far.
    SlotWechsel(d);
    seSchritt([&] { d.ChartNr = core::CInt(core::Val(d.t("Combo1"))); });
    if (d.ChartNr < 1 || d.ChartNr > kChartFensterMax) return;
    ChartSatz& c = ChartFenster[static_cast<std::size_t>(d.ChartNr)];
    if (WPSatz* wp = seWP(d)) {
        wp->SpracheVorlage = d.index["List5"];
        wp->SpracheModus = d.index["Combo21"];
        // seSpeichern takes these fields as they stand; here 0 and negative numbers are raised to
        // 1.
        seSchritt([&] { wp->KreisFaktor = std::max<int16_t>(seI(d, "Text22"), 1); });
        seSchritt([&] { wp->SkalaVon = std::max<int32_t>(seI(d, "Text23"), 1); });
        seSchritt([&] { wp->SkalaBis = std::max<int32_t>(seI(d, "Text24"), 1); });
    }
    core::Quiet([&] { zaehle_fenster(d.ChartNr); });
    c.LogSkala = static_cast<float>(d.wert["Check5"]);
    c.Schalter[2] = d.wert["Check7"];
    c.Schalter[1] = d.wert["Check6"];
    c.NeuaufbauAnforderung = -1;
    seSchritt([&] { c.Verdichtung = seI(d, "Combo6"); });
    seSchritt([&] { c.Vorlauf = seI(d, "Text10"); });
    // The view needs at least 20 units more than the lead: with Vorlauf 50, an entry of 60 becomes
    // 70. This precedes the comparison below, so the zoom is judged by the corrected number.
    if (core::Val(d.t("Combo11")) < c.Vorlauf + 20) d.text["Combo11"] = std::to_string(c.Vorlauf + 20);
    if (core::Val(d.t("Combo11")) != c.SichtBalken) core::Quiet([&] { reset_zoomfelder(d.ChartNr); });
    seSchritt([&] { c.Intervall = seI(d, "Combo3"); });
    if (const WPSatz* wp = seWP(d)) {
        c.Name = FesterText(wp->Ticker, 24);
        c.Kurzname = FesterText(c.Name, 8);
        // Only intervals 1 to 3 have a table of minutes per security; for others, or a security
        // beyond the table, IntervallMinuten keeps its value.
        if (c.Intervall >= 1 && c.Intervall <= 3 &&
            static_cast<std::size_t>(c.WP) < IntervallTabelle[static_cast<std::size_t>(c.Intervall)].size())
            seSchritt([&] {
                c.IntervallMinuten = core::CInt(
                    IntervallTabelle[static_cast<std::size_t>(c.Intervall)][static_cast<std::size_t>(c.WP)].IntervallMinuten);
            });
    }
    if (k == 3) {
        // The total width stays and only its split changes: 100 bars and 20 free units become 115
        // and 5. A total below 30 is raised to 30, giving 25 and 5.
        const int32_t n = std::max<int32_t>(c.SichtBalken + c.FreiRechts, 30);
        c.SichtBalken = n - 5;
        c.FreiRechts = 5;
        d.text["Combo11"] = std::to_string(c.SichtBalken);
        c.SichtBalkenVorgabe = c.SichtBalken;
        d.text["Text2"] = std::to_string(c.FreiRechts);
        c.FreiRechtsVorgabe = c.FreiRechts;
        c.AnzeigeVon = c.Vorlauf;
        c.AnzeigeBis = 0;
    }
    // A refused number of the view's units is named, and its field shows the value in force.
    const auto einheiten = [&](const char* name, int32_t* ziel, int32_t inKraft) {
        // seSchritt swallows the error, so this flag is the only sign that the number was refused.
        // A null ziel checks the field without storing it.
        bool genommen = false;
        seSchritt([&] {
            const int32_t v = seL(d, name);
            if (ziel) *ziel = v;
            genommen = true;
        });
        if (!genommen) d.text[name] = core::Str(inKraft);
        return genommen;
    };
    if (k == 1) {
        seSchritt([&] { c.SichtBalkenVorgabe = c.SichtBalken = seL(d, "Combo11"); });
        if (einheiten("Text2", &c.FreiRechtsVorgabe, c.FreiRechtsVorgabe)) c.FreiRechts = c.FreiRechtsVorgabe;
        // Keeps the total when Text2 was refused: with defaults of 100 bars and 20 free units but
        // 35 free in force, 85 bars remain. When Text2 was taken, FreiRechts equals its default
        // and the bars come out as entered.
        c.SichtBalken = c.FreiRechtsVorgabe + c.SichtBalkenVorgabe - c.FreiRechts;
        einheiten("Text5", &c.Randreserve, c.Randreserve);
        c.AnzeigeVon = c.Vorlauf;
        c.AnzeigeBis = 0;
    } else if (k != 3) {
        // Only the view reset takes the units; a number no view can have is named all the same.
        einheiten("Text2", nullptr, c.FreiRechtsVorgabe);
        einheiten("Text5", nullptr, c.Randreserve);
    }
    c.Handskalierung = static_cast<int16_t>(-d.wert["Check1"]);
    if (c.Handskalierung == -1) {
        seSchritt([&] { c.SkalaVon = seZahl(d, "Text3"); });
        seSchritt([&] { c.SkalaBis = seZahl(d, "Text4"); });
    }
    c.Nummer = d.ChartNr;
    c.Bauart = 0;
    ChartWP[static_cast<std::size_t>(d.ChartNr)] = c.WP;
    if (c.WP > 0) {
        // ChartWP leads from chart to security, WPChart back again. The table grows on demand,
        // with 0 for securities without a chart; if two charts show the same security, the one
        // taken over last is entered.
        if (static_cast<std::size_t>(c.WP) >= WPChart.size()) WPChart.resize(static_cast<std::size_t>(c.WP) + 1, 0);
        WPChart[static_cast<std::size_t>(c.WP)] = d.ChartNr;
    }
    core::Quiet([&] { chart_auffrischen(c.WP, d.ChartNr); });
    c.HSystemAktiv = d.wert["Check2"];
    if (d.t("Text11").empty()) {
        c.HSystemAktiv = 0;
        c.HSDatei.clear();
        c.SystemText.clear();
        c.Chartarten.clear();
    } else {
        c.HSDatei = d.t("Text11");
        core::Quiet([&] { LiesListe(d.ChartNr, 0); });
        // LiesListe may have changed the flag. If it is 0 now although Check2 is set, it stays 0;
        // otherwise the check box decides.
        if (c.HSystemAktiv != 0 || d.wert["Check2"] == 0) c.HSystemAktiv = d.wert["Check2"];
        c.SystemText = d.t("Text12");
    }
    seSchritt([&] { c.HSWert1 = seI(d, "Text13"); });
    seSchritt([&] { c.HSWert2 = seI(d, "Text14"); });
    Systemsignale[static_cast<std::size_t>(d.ChartNr)].HsScharf = 0;
    c.PFAlarmAktiv = d.wert["Check4"];
    c.Vergleichswerte = d.t("Text25");
    core::Quiet([&] { addiv(d.ChartNr); });
    if (einstell_slot_hooks::c8) einstell_slot_hooks::c8();
    VolumenanalyseSatz& v = c.Volumenanalyse;
    v.Auswahl = d.index["Combo22"];
    v.An = static_cast<int16_t>(3 * d.wert["Check8"]);
    // Copied after Auswahl and An are set, so a change of those two does not count as a
    // difference. The slot is released when the analysis is off or when one of the four compared
    // values changed; a refused field keeps its value and counts as unchanged.
    const VolumenanalyseSatz vorher = v;
    seSchritt([&] { v.Wert1 = seZahl(d, "WLText1"); });
    v.Einstellung = d.index["Combo23"];
    seSchritt([&] { v.Wert2 = seL(d, "WLText2"); });
    seSchritt([&] { v.Wert3 = seL(d, "WLText3"); });
    const bool gleich = v.Wert2 == vorher.Wert2 && v.Wert3 == vorher.Wert3 && v.Einstellung == vorher.Einstellung &&
                        v.Wert1 == vorher.Wert1;
    if (!(v.An != 0 && gleich) && einstell_slot_hooks::va_slot_frei) einstell_slot_hooks::va_slot_frei(d.ChartNr);
    seSchritt([&] { VolumenanalyseDicke = seI(d, "WLText4"); });
    seSchritt([&] { v.Wert4 = seZahl(d, "WLText5"); });
    seSchritt([&] { v.Wert5 = seZahl(d, "WLText6"); });
    v.Logarithmisch = d.wert["Check9"];
    c.TID = d.t("Text34");
    for (int s = 12; s <= 20; ++s) {
        IndikatorSatz& x = seSlot(d, static_cast<int16_t>(s));
        if (x.Zusatzwerte[kPrognoseSlotElement] == 0) continue;
        if (einstell_slot_hooks::pf_slot_frei)
            einstell_slot_hooks::pf_slot_frei(static_cast<int16_t>(x.Zusatzwerte[kPrognoseSlotElement]));
        // Cleared after the release, even with no hook set, so that the same number is not
        // released again at the next take-over.
        x.Zusatzwerte[kPrognoseSlotElement] = 0;
    }
    // 9 is stored as 5, whereas a text the guard refuses leaves the old margin.
    seSchritt([&] { c.Zusatzrand = static_cast<float>(std::clamp<int16_t>(seI(d, "WLText7"), 0, 5)); });
    // A window no larger than the area the charts stand in, so that its buttons stay in reach.
    const auto flaeche = [](float twips) { return twips >= 15 ? std::floor(twips / 15) : 32767.0; };
    // Entered in pixels and stored in twips, 15 to a pixel: 800 gives 12000. An area 12000 twips
    // wide allows 800 at most; while the area is smaller than one pixel, the limit is 32767.
    seSchritt([&] { c.FensterBreite = core::CLng(sePruefe(d, "Text35", {1, flaeche(d.FlaecheBreite), true}) * 15); });
    seSchritt([&] { c.FensterHoehe = core::CLng(sePruefe(d, "Text36", {1, flaeche(d.FlaecheHoehe), true}) * 15); });
    // The dialog shows the size in force, a refused one included.
    d.text["Text35"] = core::Str(static_cast<int32_t>(c.FensterBreite / 15));
    d.text["Text36"] = core::Str(static_cast<int32_t>(c.FensterHoehe / 15));
}

}  // namespace tix
