// The windows of the position trade modules: TradeModul1 (one per module), the question window
// GMsg and the timer window TradeModulTimer, and their registration with the main window and
// the order form.
#pragma once
#include <cstdint>

namespace tix {

class TradeModulEngine;

// Sets the menu targets "TradeModul1", "TradeModulTimer", "TWS_Kurs" and "WaveAutoEdit" (n: the
// Dododeru window), the order form's hooks for "TM<n>" signals and the question window, and the
// screen setups' hooks for wavest1.dat.
void RegistriereTrademodule();
// The start's step: the timer window gets the focus, minimised unless nichtMinimieren.
void TradeModulTimerBeimStart(bool nichtMinimieren);
// Module window n, created when missing (nullptr outside 1..50).
TradeModulEngine* TradeModulOeffnen(int16_t n);
// Ticks (or clears) module n's "AKTIV"; closes module window n (its settings are saved).
void TradeModulAktiv(int16_t n, bool an);
void TradeModulSchliessen(int16_t n);
// Closes every window of the trade modules (tests).
void SchliesseTrademodulFenster();

}  // namespace tix
