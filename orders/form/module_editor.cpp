/*
 * Carries a trading module between its record and the texts and choices of the editor window.
 * Laden copies EditModul into Arbeit, fill spreads Arbeit over the fields and take reads them
 * back; only Command1_Click(0) returns the result to EditModul. The fields show one of four
 * variants at a time, chosen by Variante, so take must run before Variante changes and fill after
 * it. Unsinncheck looks over the finished record and returns notices without changing anything.
 */
#include "orders/form/module_editor.h"

#include "orders/form/form_values.h"
#include "orders/form/module_file.h"

#include "core/number_fields.h"
#include "core/program_globals.h"
#include "core/small_settings_files.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"

#include <algorithm>
#include <cmath>

namespace tix {

// The handover record: it must hold the module before Laden runs, and it receives the edited one
// on acceptance.
HandelsmodulSatz EditModul;

namespace {

// A text that starts with a number (blanks, a sign, then a digit or a point and a digit).
bool istZahl(const std::string& t)
{
    // "-.5" passes, while "- 5" and a lone "." do not.
    size_t i = t.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    if (t[i] == '+' || t[i] == '-') ++i;
    if (i < t.size() && t[i] == '.') ++i;
    return i < t.size() && t[i] >= '0' && t[i] <= '9';
}

std::string zahl(int32_t v) { return core::Str(v); }
std::string zahl(float v) { return core::Str(v); }

// Variant letter of a sequence character: "A", a blank or "0" stand for A; 0 for none.
int varianteVon(char c)
{
    if (c == 'A' || c == ' ' || c == '0') return 1;
    if (c >= 'B' && c <= 'D') return c - 'A' + 1;
    return 0;
}

}  // namespace

// Turns hours and minutes into decimal hours, with the minutes as hundredths. "8:20" gives 20 / 60
// * 100 = 33.3, cut to 33, hence 8.33; "9:45" gives 9.75. A text without a colon comes back
// unchanged.
std::string stundentest(const std::string& text)
{
    const auto p = text.find(':');
    if (p == std::string::npos) return text;
    const double h = core::Val(text.substr(0, p));
    const double mm = core::Val(text.substr(p + 1));
    return DezimalText(core::CSng(h + core::Int(mm / 60 * 100) / 100));
}

std::vector<std::string> Unsinncheck(const HandelsmodulSatz& h)
{
    std::vector<std::string> n;
    if (h.Tvon < 0 || h.Tbis > 24) n.push_back("Achtung: Unsinninge Einstellungen in der Handelszeit");
    // take turns an end of 0 into 24, so this notice concerns a record that has not been through
    // take.
    if (h.Tvon == 0 && h.Tbis == 0) n.push_back("Achtung: Keine Handelszeit eingestellt");
    if (h.AutoC < 0 || h.AutoC > 24) n.push_back("Achtung: Unsinnige Autoclose-Zeit eingestellt");
    std::string nullKontrakte;
    // Goes by the sequence, not by the four variants: one that is not used raises no notice, and
    // one used twice is named twice.
    for (char c : h.VariantenAblauf) {
        const int v = varianteVon(c);
        if (!v) continue;
        const Variante& var = h.Varianten[static_cast<size_t>(v)];
        if (var.MaxKonLong == 0 || var.MaxKonShort == 0) nullKontrakte += std::string(" Var ") + char('A' + v - 1);
    }
    if (!nullKontrakte.empty())
        n.push_back("Achtung. Es werden hier Varianten verwendet bei denen teilweise Null Kontrakte eingetragen sind:" +
                    nullKontrakte);
    if (h.OKTyp == 0) n.push_back("Achtung. Für keinen Alarmtyp ist eine Erlaubnis für dieses Modul erteilt worden !");
    if (h.IDRef == 0)
        n.push_back("Achtung. Es wurde kein Referenz-Wertpapier für das Modul ausgewählt, welches gehandelt werden soll !");
    std::string fehler;
    for (char c : h.VariantenAblauf) {
        const int v = varianteVon(c);
        if (!v) continue;
        const Variante& var = h.Varianten[static_cast<size_t>(v)];
        const std::string vor = std::string("Var.") + c;
        std::string zeile;
        // Bit 1 of AutoStop switches the automatic profit-taking, bit 2 the stop loss; 3 means
        // both. Each is checked only when switched on.
        if (var.AutoStop & 1) {
            if (var.GM1 == 0) zeile += vor + ":AutoGM-Punkte=0";
            if (var.AGKon == 0) zeile += vor + ":GM-Kontrakte=0";
        }
        if (var.AutoStop & 2) {
            if (var.SL1 == 0) zeile += vor + ":AutoSL-Punkte=0";
            if (var.ASKon == 0) zeile += vor + ":SL-Kontrakte=0";
        }
        if (zeile.empty()) continue;
        fehler += (fehler.empty() ? "" : CRLF) + zeile;
    }
    if (!fehler.empty()) n.push_back("Achtung Fehler bei GewinnMitnahme/Stoploss:" + CRLF + fehler);
    return n;
}

HMEditLogik::HMEditLogik() = default;

void HMEditLogik::vorlagenListe()
{
    Combo4.clear();
    core::IgnoreErrors([&] { DirInListe("*.HMV", Combo4); });
    // After each refill the first template is selected, not the one just saved.
    Combo4Index = Combo4.count() > 0 ? 0 : -1;
}

// Combo2 must be filled before fill, because fill selects the instrument through Combo2_Click,
// which ignores rows the list does not have. Row n is instrument n, with "unbelegt" as row 0, so
// IDRef serves as the row directly.
void HMEditLogik::Laden()
{
    Variante = 1;
    Combo2.clear();
    Combo2.add("unbelegt");
    for (int32_t i = 1; i <= InstrumentZahl && i < static_cast<int32_t>(Instrumente.size()); ++i)
        Combo2.add(Instrumente[static_cast<size_t>(i)].ID);
    Arbeit = EditModul;
    vorlagenListe();
    fill();
}

void HMEditLogik::fill()
{
    HandelsmodulSatz& h = Arbeit;
    core::IgnoreErrors([&] {
        Check1 = h.Aktiv != 0 ? 1 : 0;
        Text16 = h.TradeID;
        Text10 = zahl(h.IstKon);
        Text1 = zahl(h.Tvon);
        Text2 = zahl(h.Tbis);
        Text3 = zahl(h.AutoC);
        Text9 = zahl(h.TMax);
        Text15 = zahl(h.TNr);
        Check4 = h.Invertieren != 0 ? 1 : 0;
        Text21 = h.FAProfil;
        Text17 = h.Bemerkung;
        Text14 = h.VariantenAblauf;
    });
    core::IgnoreErrors([&] {
        if (h.IDRef >= 0 && h.IDRef < Combo2.count()) Combo2_Click(h.IDRef);
    });
    // Bit i of OKTyp belongs to box i; 5 ticks boxes 0 and 2.
    for (int i = 0; i < 5; ++i) CheckOK[i] = (h.OKTyp >> i) & 1;
    // The leading :: is needed because the member Variante, the number of the shown variant, hides
    // the type of that name.
    const ::tix::Variante& v = h.Varianten[static_cast<size_t>(Variante)];
    for (int i = 0; i < 3; ++i) {
        const Aktion& a = v.Aktionen[static_cast<size_t>(i + 1)];
        // Must come before Text5 is set: for type 0 it can put "60" there, judging by the old
        // text. Set afterwards, the record's own value is the one shown. A type outside 0 to 2
        // becomes -1, no choice, which hides both fields.
        Combo3_Click(i, a.Typ >= 0 && a.Typ <= 2 ? a.Typ : -1);
        Text5[i] = zahl(a.Zeitlimit);
        Text6[i] = zahl(a.Punkte);
        Text7[i] = zahl(a.Unbelegt);
    }
    Text4[0] = zahl(v.MaxKonLong);
    Text4[1] = zahl(v.MaxKonShort);
    Check2 = v.AutoStop & 1;
    Check3 = (v.AutoStop >> 1) & 1;
    Text11 = zahl(v.GM1);
    Text19 = zahl(v.AGKon);
    Text12 = zahl(v.SL1);
    Text20 = zahl(v.ASKon);
    Text18 = zahl(v.SL2);
    Check5 = v.GM2 != 0 ? 1 : 0;
    Text13 = v.Anmerkung;
}

void HMEditLogik::fill2()
{
    // Cleared first, so that "unbelegt" or a number beyond the table shows empty labels instead of
    // the previous instrument.
    for (auto& l : l_wp) l.clear();
    const int32_t n = Arbeit.IDRef;
    if (n < 1 || n > InstrumentZahl || n >= static_cast<int32_t>(Instrumente.size())) return;
    const InstrumentSatz& in = Instrumente[static_cast<size_t>(n)];
    const std::string werte[10] = {in.ID,       in.Symbol,   zahl(in.Strike), in.Expiry, in.Right,
                                   in.SecType,  in.Exchange, in.Currency,     in.LorID,  zahl(in.LorNr)};
    for (int i = 0; i < 10; ++i) l_wp[i] = werte[i];
}

// Writes the module fields and the variant in Variante; the other three stay untouched. Number
// fields go through Zahleingabe, which gathers what it could not take for a single notice.
void HMEditLogik::take()
{
    HandelsmodulSatz& h = Arbeit;
    ::tix::Variante& v = h.Varianten[static_cast<size_t>(Variante)];
    const auto schritt = [](const std::function<void()>& f) { core::IgnoreErrors(f); };
    // A text without a number reads as 0; a number its field cannot hold keeps the value in force
    // and is named in the one notice after the take-over.
    Zahleingabe e;
    const auto zahl = [&](const char* name, const std::string& text, const core::Zahlbereich& b, auto& ziel) {
        if (!core::BeginntMitZahl(text)) ziel = 0;
        else e.feld(name, text, b, ziel);
    };
    constexpr core::Zahlbereich ganz = core::zahlbereich::Int16;
    constexpr core::Zahlbereich dezimal = core::zahlbereich::Kurs;
    schritt([&] { h.FAProfil = Text21; });
    zahl("Trade-Laufnummer", Text15, ganz, h.TNr);
    schritt([&] { h.Aktiv = Check1 != 0 ? 1 : 0; });
    zahl("Handel ab [Std]", Text1, dezimal, h.Tvon);
    zahl("Handel bis [Std]", Text2, dezimal, h.Tbis);
    // An end of 0 means the end of the day and must be replaced before the swap. From 8 to 0
    // becomes 8 to 24; swapping first would make it 0 to 8.
    if (h.Tbis == 0) h.Tbis = 24;
    if (h.Tbis < h.Tvon) std::swap(h.Tvon, h.Tbis);
    zahl("Autoclose [Std]", Text3, dezimal, h.AutoC);
    schritt([&] { h.TradeID = Text16; });
    // Unlike the fields read through zahl, a text without a number keeps the stored contract count
    // here instead of setting 0.
    if (istZahl(Text4[0])) e.feld("Kontrakte Long", Text4[0], ganz, v.MaxKonLong);
    if (istZahl(Text4[1])) e.feld("Kontrakte Short", Text4[1], ganz, v.MaxKonShort);
    for (int i = 0; i < 3; ++i) {
        Aktion& a = v.Aktionen[static_cast<size_t>(i + 1)];
        schritt([&] { a.Typ = static_cast<int16_t>(Combo3[i]); });
        // Starts from the limit in force, brought into the 16-bit range, so that a refused entry
        // leaves it standing. An empty field gives 0 and ends at the minimum of 5.
        int16_t sekunden = static_cast<int16_t>(std::clamp<float>(a.Zeitlimit, -32768, 32767));
        zahl("Zeitlimit sec", Text5[i], ganz, sekunden);
        a.Zeitlimit = std::max<float>(sekunden, 5);
        zahl("Punkte +-", Text6[i], dezimal, a.Punkte);
        zahl("unbelegt", Text7[i], dezimal, a.Unbelegt);
    }
    // No choice is stored like "unbelegt", as 0.
    schritt([&] { h.IDRef = Combo2Index < 0 ? 0 : Combo2Index; });
    zahl("Max.Trades", Text9, ganz, h.TMax);
    zahl("Offene Kontrakte +/-", Text10, ganz, h.IstKon);
    // The counterpart of the bit tests in fill: Check3 alone gives 2, both boxes give 3.
    schritt([&] { v.AutoStop = static_cast<int16_t>(2 * Check3 + Check2); });
    zahl("AUTO-Gewinnmitnahme Punkte", Text11, dezimal, v.GM1);
    zahl("AUTO-Stoploss Punkte", Text12, dezimal, v.SL1);
    zahl("AUTO-Gewinnmitnahme max.Kontr.", Text19, ganz, v.AGKon);
    zahl("AUTO-Stoploss max.Kontr.", Text20, ganz, v.ASKon);
    zahl("max Sec(0=dauernd)", Text18, ganz, v.SL2);
    // Has to follow the last number field, or refusals after it would go unreported.
    e.melden();
    schritt([&] { v.Anmerkung = Text13; });
    schritt([&] { v.GM2 = Check5 != 0 ? -1 : 0; });
    schritt([&] { h.VariantenAblauf = Text14; });
    schritt([&] { h.Invertieren = Check4 != 0 ? -1 : 0; });
    schritt([&] { h.Bemerkung = Text17; });
    // Built from zero, so a box no longer ticked loses its bit. Boxes 0 and 3 give 1 + 8 = 9.
    int16_t maske = 0;
    for (int i = 0; i < 5; ++i)
        if (CheckOK[i]) maske = static_cast<int16_t>(maske | (1 << i));
    h.OKTyp = maske;
    if (OrderModulGeoeffnet && warning) warning("Edit: OKTyp=" + core::Str(maske));
}

// Enters the choice in Arbeit at once, together with the instrument's ID, without waiting for
// take.
void HMEditLogik::Combo2_Click(int n)
{
    if (n < 0 || n >= Combo2.count()) return;
    Combo2Index = n;
    Arbeit.IDRef = n;
    Arbeit.ID = Combo2.item(n);
    fill2();
}

// Type 0 shows only the time limit and lifts it to at least 60, type 1 shows limit and points,
// anything else neither. Hidden fields keep their texts, and take still reads them.
void HMEditLogik::Combo3_Click(int i, int n)
{
    if (i < 0 || i > 2) return;
    Combo3[i] = n;
    if (n == 0) {
        Text5Sichtbar[i] = true;
        Text6Sichtbar[i] = false;
        if (core::Val(Text5[i]) < 60) Text5[i] = "60";
    } else if (n == 1) {
        Text5Sichtbar[i] = Text6Sichtbar[i] = true;
    } else {
        Text5Sichtbar[i] = Text6Sichtbar[i] = false;
    }
}

// Repeats the minimum of Combo3_Click for typed values; an empty text counts as 0 and becomes
// "60".
void HMEditLogik::Text5_LostFocus(int i)
{
    if (i >= 0 && i <= 2 && Combo3[i] == 0 && core::Val(Text5[i]) < 60) Text5[i] = "60";
}

void HMEditLogik::Stunden_LostFocus(int feld)
{
    std::string* t = feld == 1 ? &Text1 : feld == 2 ? &Text2 : feld == 3 ? &Text3 : nullptr;
    if (t) core::IgnoreErrors([&] { *t = stundentest(*t); });
}

void HMEditLogik::Text10_Change()
{
    core::IgnoreErrors([&] { Text10 = stundentest(Text10); });
}

// Replaces semicolons first, then commas, with one beep for each. "a;b,c" becomes "a b c" after
// two beeps; the length stays the same, and the loop ends because each round removes one
// separator.
void HMEditLogik::Text17_Change()
{
    for (;;) {
        auto p = Text17.find(';');
        if (p == std::string::npos) p = Text17.find(',');
        if (p == std::string::npos) return;
        if (Piep) Piep();
        Text17[p] = ' ';
    }
}

// Saves the old variant's fields, switches, then shows the new one. The copy button of the shown
// variant is hidden, since it would copy onto itself; going from 1 to 3 brings button 0 back and
// hides button 2.
void HMEditLogik::SSTab1_Click(int16_t neu)
{
    if (neu < 1 || neu > 4) return;
    take();
    Command4Sichtbar[Variante - 1] = true;
    Variante = neu;
    fill();
    Command4Sichtbar[Variante - 1] = false;
}

// Targets 0 to 3 mean variants 1 to 4, and 4 means all of them. take comes first so that entries
// just typed are copied too. The fields need no refill, as the shown variant keeps its content.
void HMEditLogik::Command4_Click(int ziel)
{
    take();
    const ::tix::Variante quelle = Arbeit.Varianten[static_cast<size_t>(Variante)];
    for (int v = 1; v <= 4; ++v)
        if (ziel == 4 || ziel == v - 1) Arbeit.Varianten[static_cast<size_t>(v)] = quelle;
}

void HMEditLogik::Command2_Click()
{
    // Brings the typed entries into Arbeit, which is what the template is written from.
    take();
    core::IgnoreErrors([&] { SchreibVorlage(core::SafeJoin(Basispfad, Text8 + ".HMV"), Arbeit); });
    vorlagenListe();
}

void HMEditLogik::Command3_Click()
{
    if (Combo4Index < 0 || Combo4Index >= Combo4.count()) return;
    bool geladen = false;
    core::IgnoreErrors([&] { geladen = LiesVorlage(core::SafeJoin(Basispfad, Combo4.item(Combo4Index)), Arbeit); });
    // Only a template reported as read refreshes the fields, on the variant tab already open.
    // EditModul stays as it was until acceptance.
    if (geladen) fill();
}

// Index 0 accepts. Any other index drops what was typed since the last take and checks Arbeit as
// it stands. The notices go back to the caller; they do not prevent the acceptance.
std::vector<std::string> HMEditLogik::Command1_Click(int index)
{
    if (index == 0) {
        take();
        EditModul = Arbeit;
    }
    return Unsinncheck(Arbeit);
}

}  // namespace tix
