// The system store as a whole: the renumbering by short code with its duplicate report, the
// choice of a stop set in the main window's list, and the run-time tests of systems and of the
// single formulas of one system over a synthetic series of 5000 bars.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace trev {

struct TesterModel;
struct SystemSatz;

// Renumbers TREVALON\SYS1..SYS120 in the order of their short codes (systems without one
// "___", missing ones too) through trevalon\xsys<n>; a rename that fails is passed over. The
// lines "Doppeltes Kürzel bei System Nummer <n>: <code>" for every code equal to the one before.
std::vector<std::string> SortiereSysteme(TesterModel& m);

// Chooses the entry of the main window's stop-set list equal to the name (case counts).
void WaehleStopset(TesterModel& m, const std::string& name);

// Where the run-time test writes: mode 1 a list (cleared, one line per system), other modes the
// text of a box (the milliseconds).
struct Laufzeitausgabe {
    std::function<void()> leeren;
    std::function<void(const std::string&)> zeile;
    std::function<void(const std::string&)> text;
};
// Systems von..bis, each read into AktSystem, its formulas and conditions evaluated once over
// the synthetic series; stops after the system in progress when LaufzeittestAbbruch is set.
void FormelLaufzeittest(TesterModel& m, int von, int bis, const Laufzeitausgabe& ausgabe, int16_t modus);
// The single formulas and conditions of the system, each evaluated three times: the mean time
// and the text per line, then "Gesamt: " and the total / 3.
std::vector<std::string> Einzellaufzeiten(const SystemSatz& s);

}  // namespace trev
