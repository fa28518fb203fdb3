// The settings window "Dododeru Auto-Einstellung" (WaveAutoEdit) over WaveAutoEditLogik.
#pragma once
#include <cstdint>

namespace tix {

// Both "&AUTO" buttons of Dododeru window n: sets WaveAutoNr to n and shows the window, modal and
// centred; returns when it has closed (its record stored).
void ZeigeWaveAutoEdit(int16_t n);

}  // namespace tix
