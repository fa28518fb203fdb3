// The two toolbars of the main window and the function keys: the toolbar files (pictures, button
// lists, icon functions, tooltips; prefix "R" for small buttons, "XR" for large ones) and the
// function-key file makro.dat. Ladetools fills the tables and pictures; the main window shows
// them (see ToolbarAnzeigen). Entries not in a file keep their values.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

class QImage;

namespace tix {

// Key index (virtual key code 0..127, plus 128 with Shift) → program function number, 0 = none.
extern std::array<int16_t, 256> FunktionsTasten;
// Rows 1 and 2 (toolbar 1, 2; row 0 unused): element 0 the button count, 1..n the icon numbers.
extern std::array<std::array<int16_t, 101>, 3> ToolbarBefehle;
// Icon number 0..140 → program function number.
extern std::array<int16_t, 141> ToolbarTasten;
// Icon number 0..140 → tooltip; element 0 is always empty.
extern std::array<std::string, 141> ToolbarTexte;
// -1 large buttons (file prefix "XR"), 0 small ("R").
extern int16_t ToolbarGross;
// Not 0: the lower toolbar is shown.
extern int16_t UntereToolbar;

// The picture strip of toolbar 1 or 2 (index 0, 1), null until a file was loaded.
const QImage& ToolbarBild(int index);
// Twips heights of the toolbar area and the clock label for the button size of the last
// toolbar-1 picture loaded; 0 before any was loaded.
int16_t ToolbarBereichHoehe();
int16_t UhrzeitHoehe();

// Called at the end of Ladetools: the main window puts the pictures into P_Toolbar 0 and 1
// (25000 twips wide), sizes Picture4 and L_Uhrzeit to the heights above, checks "&untere
// Toolbar" from UntereToolbar and renews the ticker tape's layout (SetzeLaufband).
extern std::function<void()> ToolbarAnzeigen;

// Reads makro.dat into FunktionsTasten; nothing happens when it is missing.
void LadeMakros();
// Writes makro.dat: a pair of lines (key index, function number) for every key with a function.
void SchreibMakros();
// Loads both toolbars from the file set that ToolbarGross chooses.
void Ladetools();
// Starts the toolbar editor (or brings its open window forward), waits until its window has
// gone, then loads the toolbars again.
void Toolbardesigner();

void ResetToolbars();

}  // namespace tix
