// The side file of a screen setup for the volume-analysis windows, vanaly<setup>.dat, and the
// layout of such a window's graphs and buttons. (wavest1.dat, the Dododeru windows' side file,
// belongs to their auto settings: orders/trademodules/dododeru_auto.h.)
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

namespace vanaly_hooks {
// Top and left of volume-analysis window w in twips; false when it is not open.
extern std::function<bool(int16_t w, int32_t& oben, int32_t& links)> HolePlatz;
}  // namespace vanaly_hooks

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
