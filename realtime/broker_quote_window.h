// The window "TWS Kursversorgung" (TWS_Kurs): a thin form over the broker quote intake, with the
// simulated broker behind the workstation control.
#pragma once
#include <cstdint>

namespace tix {

// 1 while the window is loaded.
extern int16_t TWSFormGeladen;
// Shows the window (creating it when missing).
void ZeigeTwsKurs();
// "Kurse AUS" of the loaded window (the end of the retrieval); nothing when it is not loaded.
void TwsKurseAus();

}  // namespace tix
