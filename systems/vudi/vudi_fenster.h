// The windows of the line indicator system: the VUDI window (thin form over the run driver,
// the lists, the parameter file and the chart) and the VUDI timer window, and their
// registration with the main window.
#pragma once
#include <cstdint>
#include <string>

class QWidget;

namespace vudi {

// Opens (creating on first use) VUDI window n, 1..50, and gives it the focus.
QWidget* ZeigeVudiFenster(int16_t n);
// Opens timer window k, 0 or 1.
QWidget* ZeigeVudiTimer(int16_t k);
// Closes VUDI window n when it is open.
void SchliesseVudiFenster(int16_t n);
// The text of window n's "Trade-ID:" field; empty when the window is not open.
std::string VudiTradeId(int16_t n);

// After the export added a security: the main window's menus and lists follow ("form_init"),
// and the "added while retrieving" flags start afresh over the new table size.
void NachNeuemWP();

struct PLParaDaten;
// Puts a parameter set into window n's controls and runs index 0..3 there (the buttons' work).
void VudiFensterSetze(int16_t n, const PLParaDaten& d);
void VudiFensterRechnen(int16_t n, int16_t index);

// The menu targets "Voruzezero" and "VudiTimer" and the date-change reset of the timers;
// namen: the window titles 1..50 (the timer boxes' tooltips).
void RegistriereVudi(std::string* namen);
// At program start: each timer window whose "VUDI Timer immer starten" is set is opened,
// focused and minimised unless the screen setup says not to.
void VudiTimerBeimStart(int16_t nichtMinimieren);

}  // namespace vudi
