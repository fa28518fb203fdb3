// The key handler that the chart windows and most other forms hand their key presses to: a key
// (a Windows virtual-key code, as makro.dat stores them) or a toolbar command becomes one of
// the 205 program functions, which runs at once.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace tix {

extern float KreisGroesse;       // diameter of the Line&Circle marks
extern int16_t WaagerechtModus;  // 0 marker lines editable, 1 set above at once, 2 below

// shift 1 Shift, 2 Ctrl, 4 Alt; taste a key code, -f for function f, or with toolbar 1 a
// toolbar command 0..140. fenster is the chart window of the window-bound functions.
void Keyhandler(int16_t shift, int16_t fenster, int16_t taste, int16_t toolbar = 0);
// The function a key selects (0 = none), after the fixed chords and the key folding.
int16_t TastenFunktion(int16_t& shift, int16_t taste, int16_t toolbar);
// Runs function f (1..205) for the chart window.
void Funktion(int16_t f, int16_t fenster);

// The functions that open windows of other parts of the program (the protocol window, the
// depots, dialogs, the replay, outside programs ...) and function 0, the main window's focus.
// Each part registers at start a step with the functions it serves; the steps are kept in the
// order of registration and a function runs the first step that serves it.
namespace taste_hooks {
using Schritt = std::function<void(int16_t funktion)>;
void SetzeFenster(std::vector<int16_t> funktionen, Schritt schritt);
// A step serves the function.
bool Bedient(int16_t funktion);
// Runs the first step that serves the function; false when none does.
bool Fenster(int16_t funktion);
// The functions that go on to a step (those of other parts), for the checks of the start.
std::vector<int16_t> FensterFunktionen();
void ResetFenster();
// Adds the pivot lines of a security to the chart window.
extern std::function<void(int16_t wp, int16_t n)> pivot_texte;
}  // namespace taste_hooks

}  // namespace tix
