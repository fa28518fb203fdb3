// The logic of the module editor "Handelsmodul bearbeiten" (HMEdit): a working copy of one
// trade module taken from EditModul, the control texts it is shown in (fill) and read back
// from (take), the variant tabs and copy buttons, hour texts h:mm, templates *.HMV and the
// plausibility notices on closing. EditModul changes only on "übernehmen".
#pragma once
#include "orders/engine/order_records.h"
#include "orders/form/line_list.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// The buffer that carries a module from the module table into the editor and back.
extern HandelsmodulSatz EditModul;

// "8:30" -> "8.5", "9:20" -> "9.33"; a text without ":" unchanged.
std::string stundentest(const std::string& text);
// The notices of the plausibility check, in order (empty: nothing to say).
std::vector<std::string> Unsinncheck(const HandelsmodulSatz& h);

class HMEditLogik {
public:
    HMEditLogik();

    HandelsmodulSatz Arbeit;   // the working copy
    int16_t Variante = 1;      // current variant 1..4 (tab A..D)

    // Module part.
    int16_t Check1 = 0;        // "Aktiv"
    std::string Text16;        // "Trade-ID"
    std::string Text10;        // "Offene Kontrakte +/-"
    std::string Text1, Text2;  // "Handel ab/bis [Std]"
    std::string Text3;         // "Autoclose [Std]"
    std::string Text9;         // "Max.Trades"
    std::string Text15;        // "Trade-Laufnummer"
    int16_t Check4 = 0;        // "Signale Invertieren"
    std::string Text21;        // "FA-Profil"
    std::string Text17;        // "Bemerkung:"
    ZeilenListe Combo2;        // instruments: "unbelegt", then the IDs
    int Combo2Index = -1;
    std::string l_wp[10];      // "WP-Details"
    int16_t CheckOK[5] = {};   // "Trigger", "Linien", "HSystem", "Dododeru", "V.E.V.O"

    // Variant part.
    std::string Text4[2];      // contracts long, short
    int Combo3[3] = {-1, -1, -1};  // action types: 0 "Market", 1 "Limit mit Offset", 2 "keine Aktion"
    std::string Text5[3], Text6[3], Text7[3];  // "Zeitlimit sec", "Punkte +-", "unbelegt"
    bool Text5Sichtbar[3] = {}, Text6Sichtbar[3] = {};
    int16_t Check2 = 0;        // "AUTO-Gewinnmitnahme"
    std::string Text11, Text19;
    int16_t Check3 = 0;        // "AUTO-Stoploss"
    std::string Text12, Text20;
    std::string Text18;        // "max Sec(0=dauernd)"
    int16_t Check5 = 0;        // "danach Market-Close"
    std::string Text13;        // variant remark
    std::string Text14;        // "Varianten-Ablauf:"
    bool Command4Sichtbar[5] = {true, true, true, true, true};

    // Templates.
    std::string Text8 = "Modul 1";
    ZeilenListe Combo4;
    int Combo4Index = -1;

    // Reports (logged through the order form while it is loaded), notices, beeps.
    std::function<void(const std::string&)> warning;
    std::function<void()> Piep;

    // Opening: lists, working copy := EditModul, templates, fill.
    void Laden();
    void fill();
    void fill2();
    void take();
    void Combo2_Click(int n);
    void Combo3_Click(int i, int n);
    void Text5_LostFocus(int i);
    void Stunden_LostFocus(int feld);  // 1, 2, 3 = Text1, Text2, Text3
    void Text10_Change();
    void Text17_Change();
    void SSTab1_Click(int16_t variante);
    void Command4_Click(int ziel);     // 0..3 "-> A".."-> D", 4 "-> Alle"
    void Command2_Click();             // "Vorlage speichern:"
    void Command3_Click();             // "Vorlage laden:"
    // "&übernehmen" (0) and "&abbrechen" (1); the notices of the check are returned.
    std::vector<std::string> Command1_Click(int index);

private:
    void vorlagenListe();
};

}  // namespace tix
