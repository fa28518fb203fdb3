// Real-time mode of a line indicator window: the signal-mode button's cycle, the start and stop
// of the cyclic re-run, and one step that re-runs the current set when new quotes arrived.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "systems/vudi/vudi_lauf.h"

namespace vudi {

// The signal-mode button: the caption after a click, the mode (0 AUS, 1 MAN, 2 AUTO, 3 TEST)
// and the button colour (0xBBGGRR).
struct SignalModusSchritt {
    std::string Text;
    int16_t Modus = 0;
    uint32_t Farbe = 0;
};
SignalModusSchritt NaechsterSignalModus(const std::string& vorher);

struct VudiEchtzeit {
    int32_t MerkTickZeiger = 0, MerkBarZeiger = 0;
    std::size_t ProtokollGezeigt = 0;
    bool Laeuft = false;
};

// "&Start Realtime": the state of a fresh start (signals shown, nothing judged yet, the line
// cache rebuilt); "&Stop Realtime".
void EchtzeitStarten(VudiLaufKontext& k, VudiEchtzeit& e);
void EchtzeitStoppen(VudiLaufKontext& k, VudiEchtzeit& e);

// One step with the security's tick ring pointer and first bar ring pointer: re-runs (index 3)
// only when either moved; returns the protocol lines that are new since the last step.
std::vector<std::string> EchtzeitSchritt(VudiLaufKontext& k, VudiEchtzeit& e, int32_t tickZeiger, int32_t barZeiger,
                                         bool* gerechnet = nullptr);

}  // namespace vudi
