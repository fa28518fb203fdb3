// The side files of a screen setup for the windows that are no chart windows: wavest1.dat (the
// five Dododeru windows' places and auto-trading settings, one file for all setups) and
// vanaly<setup>.dat (the five volume-analysis windows), and the layout of a volume-analysis
// window's graphs and buttons.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// The auto-trading settings of one Dododeru window, fields in file order.
struct WavestAutoSatz {
    int16_t Reserve1 = 0;
    int16_t AbSignal = 0;    // "Signale handeln ab:"
    int16_t Autostop = 0;    // "Autostop bei Tagesgewinn / Tagesverlust"
    std::string Reserve2;
    std::string TradeID;
    int16_t Signalzaehler = 0;  // not in the file
    int16_t BisSignal = 0;   // "Signale handeln bis:"
};

// A window's place in twips.
struct WavestPlatzSatz {
    int32_t Links = 0, Oben = 0, Breite = 0, Hoehe = 0;
};

// What the side file keeps of the Dododeru windows 1..5 (element 0 unused) until the window
// registry takes it over: a window reads its place here when it loads (Breite 0 = half the
// screen wide, a third high) and stores it on every resize.
struct DododeruFensterDaten {
    std::array<WavestPlatzSatz, 6> Platz{};
    std::array<WavestAutoSatz, 6> Auto{};
};
extern DododeruFensterDaten DododeruWavest;

// The windows themselves; empty = no such window is loaded.
namespace wavest_hooks {
// The place of loaded Dododeru window i (Oben and Links whole twips); false when not loaded.
extern std::function<bool(int16_t i, WavestPlatzSatz& platz)> HolePlatz;
// Places loaded Dododeru window i; false when not loaded.
extern std::function<bool(int16_t i, const WavestPlatzSatz& platz)> SetzePlatz;
}  // namespace wavest_hooks

namespace vanaly_hooks {
// Top and left of volume-analysis window w in twips; false when it is not open.
extern std::function<bool(int16_t w, int32_t& oben, int32_t& links)> HolePlatz;
}  // namespace vanaly_hooks

// The setup index is not used: all setups share wavest1.dat.
void SchreibWavestFenster(int16_t setup);
void LiesWavestFenster(int16_t setup);
// vanaly<setup>.dat, setup = the index 0..9.
void SchreibVanaly(int16_t setup);
// Reads the file and then opens the windows that have a security (found by their folder).
void LiesVanaly(int16_t setup);

// What VanalyLayout needs of a volume-analysis window, in twips.
struct VanalyMasse {
    bool minimiert = false, maximiert = false;
    int32_t innenBreite = 0, innenHoehe = 0;  // ScaleWidth, ScaleHeight
    int32_t aussenBreite = 0, aussenHoehe = 0;
    int32_t knopfHoehe = 0;                   // height of "Einstellen.."
    int32_t links = 0, oben = 0;
};
struct VanalyRechteck {
    int32_t links = 0, oben = 0, breite = 0, hoehe = 0;
    bool gesetzt = false;  // false: the control keeps its place and size
};
struct VanalyAnordnung {
    bool geaendert = false;  // false when minimised: nothing is set
    VanalyRechteck Pesgo1, Pepso1;  // area graph, pie graph
    int32_t Command1Breite = 0, Command2Links = 0, Command2Breite = 0;
    int16_t Schrift = 0;  // font size of both graphs
};
// The layout of window n by its diagram type; when laden is 0 the window's place goes into its
// parameters.
VanalyAnordnung VanalyLayout(int16_t n, const VanalyMasse& m, int16_t laden);

void ResetWindowSettings();

}  // namespace tix
