// The rules of the system dialogs without their windows: the stop editor's controls of one side
// and the checks of its "&OK", the entries of the fixed-commission table as its editor builds
// and splits them, the system editor's storing of its boxes and its small text rules, and the
// formula of the stop optimisation.
#pragma once
#include "apps/tester/systems/system_satz.h"

#include <array>
#include <cstdint>
#include <string>

namespace trev {

struct TesterModel;

// The controls of the stop editor for one side (index = stop kind 1..8).
struct Stopmaske {
    std::array<bool, 9> an{}, prozent{};
    std::array<std::string, 9> p1, p2;
    int kurs = 0;          // Option2: 0 Close .. 5 Bid; -1 none chosen
    int slippageArt = 0;   // Option3: 0 points, 1 percent; -1 none chosen
    std::string verzoegerung, slippage, kommentar;
};
// Fuellen: the side's fields into the controls.
Stopmaske StopmaskeFuellen(const SystemSatz& s, int seite);
// The caption of stop kind 1..8 in the stop editor.
const char* StopTitel(std::size_t art);
// Uebernehmen: the controls into the side's fields; a value the number guard refuses keeps the
// field's value and one notice names it.
void StopmaskeUebernehmen(const Stopmaske& k, SystemSatz& s, int seite);
// "&OK": "" when the window may close, else the notice; the controls are corrected as said.
std::string StopeditPruefen(Stopmaske& k);

// One line of FixComm.dat from the commission editor's boxes.
struct Kommissionseintrag {
    std::string symbol, punktwert, kommission, mindestgewinn;
    bool prozentual = false;
};
Kommissionseintrag KommissionZerlegen(const std::string& eintrag);
// "" when the symbol is empty (the entry is dropped).
std::string KommissionBauen(const Kommissionseintrag& e);

// The system editor's boxes into the record; true when it is to be written (its file exists or
// a formula is not empty).
struct Systemmaske {
    std::string name, beschreibung, minTage, chartA, chartB, kuerzel, logdatei;
    std::array<std::string, 13> formeln;
    std::array<std::string, 5> bedingungen;
};
Systemmaske SystemAnzeigen(const SystemSatz& s);
bool SystemUebernehmen(const Systemmaske& k, SystemSatz& s, bool dateiDa);
// Leaving a formula box: the part before the first apostrophe upper-cased.
std::string FormelVerlassen(const std::string& text);
// F2 on formulas I1..I8: the comment after the first apostrophe in lower case with the fixed
// words restored.
std::string KommentarBereinigen(const std::string& text);
// The formula of "&Stops optimieren" for a kind index 0..6, a side index 0..2 and percent.
std::string StopoptFormel(int art, int richtung, int16_t prozent);
// Applies an accepted stop optimisation to the record and to its boxes.
void StopoptUebernehmen(const TesterModel& m, SystemSatz& s, Systemmaske& k);

}  // namespace trev
