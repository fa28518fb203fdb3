// The registry of the five wave stop windows and the one entry that opens them. Read by the
// security info window (DododeruOffen, the window's GF_WPNr), the screen setups (the positions)
// and the work scheduler. The number of the window being opened, DododeruFenster, is the main
// menu's (mainwindow/menu_handlers.h).
#pragma once
#include <array>
#include <cstdint>

#include "systems/dododeru/dododeru.h"

namespace tix {

class DododeruForm;

// Window instances 1..5; an entry stays after its window closed and is loaded again.
extern std::array<DododeruForm*, 6> DododeruFormen;
// -1 while window n is loaded, else 0.
extern std::array<int16_t, 6> DododeruOffen;
// Left, Top, Width, Height of window 0..5 in twips; kept up to date by the window.
struct DododeruPosition {
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};
extern std::array<DododeruPosition, 6> DododeruPositionen;
// The window chosen as "Ist Kombi" (0 = none); the run reads it as KombiFenster.
inline int16_t& DododeruKombiFenster = KombiFenster;

// The first window number whose window is not loaded (1 when all five are).
int16_t DododeruErsterFreier();
// Opens window n (1..5; 0 or another number = the first free one) on the range the opener put
// into SystemBereich; its start timer loads the quotes. Returns the window.
DododeruForm* DododeruOeffnen(int16_t n);
// Sets the menu target "Dododeru", the chart mouse's opener, the scheduler's and the window
// arrangement's hooks.
void RegistriereDododeru();

}  // namespace tix
