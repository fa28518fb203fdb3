// The slot tab of the chart settings dialog c_einstell as logic on a view of its controls: the
// texts, list indices, check values and visibility of each control by name, the dialog's lock
// flags and private state. The form (built later) mirrors the view; here the slot list shows
// and stores slots, the type list adapts the fields, a double-click switches a slot, active
// slots are marked, and the whole dialog is read back into the chart records.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tix {

class Zahleingabe;

struct EinstellAnsicht {
    std::map<std::string, std::string> text;    // "Text6", "Combo15", "Combo11", "Text16(0)", ...
    std::map<std::string, int16_t> index;       // "Combo4", "Combo5", "Combo7", "Combo8", "List1", ...
    std::map<std::string, int16_t> wert;        // check boxes: "Check1", ...
    std::map<std::string, bool> sichtbar;       // "Frame1", "Frame6", "Text18", ...
    std::vector<std::string> List1;             // the slot list's rows
    std::vector<std::string> List2;             // user formulas (title, Tab, formula)
    int32_t Line1Farbe = 0;                     // the colour sample
    int16_t Combo7Breite = 4035;                // twips

    int16_t ChartNr = 0;
    int16_t IndSlot = 0;
    int16_t Combo4Sperre = 0, Combo5Sperre = 0, Combo7Sperre = 0, Combo15Sperre = 0;
    int16_t FormelListeGeladen = 0;

    // The take-over collecting refused numbers for its one notice (none: each is named at once).
    Zahleingabe* zahlen = nullptr;
    // The caption of a label shown at run time ("Label29"); empty hook: the field's own name.
    std::function<std::string(const std::string&)> Feldname;
    // The area the chart windows stand in (twips; 0: unknown), the bound of "Fenstergröße:".
    float FlaecheBreite = 0, FlaecheHoehe = 0;

    const std::string& t(const std::string& name) { return text[name]; }
    bool zeigt(const std::string& name) const
    {
        const auto it = sichtbar.find(name);
        return it != sichtbar.end() && it->second;
    }
};

// What the dialog calls outside itself; empty = that step is left out.
namespace einstell_slot_hooks {
extern std::function<void()> Anwenden;  // Command1(2) "Anwenden"
extern std::function<void(int16_t fenster)> va_slot_frei;
extern std::function<void(int16_t slot)> pf_slot_frei;
extern std::function<void()> c8;  // renames the comparison rows of Combo7
}  // namespace einstell_slot_hooks

// Click of List1: stores the shown slot (when IndSlot > 0), then shows the chosen one.
void SlotWechsel(EinstellAnsicht& d);
// Selection change of Combo7.
void IndikatortypWechsel(EinstellAnsicht& d);
// Double-click of List1.
void SlotAnAus(EinstellAnsicht& d);
// Marks the rows of active slots with "* ".
void makestar(EinstellAnsicht& d);
// Click of List2: "title<Tab>formula" becomes "formula ' title" in Text1.
void FormelGewaehlt(EinstellAnsicht& d, int16_t zeile);
// Reads the whole dialog back into the records; k is the index of the button of Command1.
void DialogZurueckschreiben(EinstellAnsicht& d, int16_t k);

// A field as the dialog shows it (" 10", " .01", " 0").
std::string FeldText(float v);

struct IndikatorSatz;
// What the dialog puts in force when it shows an indicator slot of type typ: a smoothing of 0 is
// 1; a first parameter of 0 is 1, and MACD's (types 8, 9) up to 1 brings its 26 / 12 / 9.
void IndikatorWerteInKraft(IndikatorSatz& s, int16_t typ);

}  // namespace tix
