// What the drawing objects call in the chart windows above them, set by the chart windows at
// start (empty = the step is left out), and the display switches the painter reads.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// "&Linien und Texte" not ticked (-1): no drawing object is drawn or alarmed.
extern int16_t LinienTexteAus;
// Set -1 at every switch of the drawing mode; "&immer OK" of the object editor clears it.
extern int16_t ZModusWechsel;
// The opposite of "Linien in &3 Intervallen zeigen": -1 objects only in their own interval,
// 0 in every interval.
extern int16_t LinienDreiIntervalle;
// Words separated by ";" whose objects are not drawn; the wave signal analysis sets them.
extern std::string AusblendTexte;

namespace grafik_hooks {
// Lays out chart window n again and redraws it (modus 0).
extern std::function<void(int16_t n, int16_t modus)> sizepos_anwenden;
// Empties the pick list of the focus chart.
extern std::function<void()> AuswahlLeeren;
// Re-anchors the tick-anchored objects of every security to the present tick positions of their
// two anchor times (the chart mouse's ticklinien_check); empty: the object list's button is off.
extern std::function<void()> TicklinienCheck;
}  // namespace grafik_hooks

// The switches and hooks back to their start values (tests).
void ResetGrafikHooks();

}  // namespace tix
