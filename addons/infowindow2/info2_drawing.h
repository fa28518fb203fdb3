// Drawing the second info window: its fields below the 23-pixel button row, each a white-to-
// colour gradient with the clock, the live quote row's values or the drawing mode as text.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform::surface {
class Surface;
}

namespace tix {

// The text of one value: digits 0 keeps the short number form; else it is cut or filled to
// `nachkomma` decimals and only the last digits (+1) characters stay; "!" marks a cut.
std::string info2_wert(float wert, int16_t stellen, int16_t nachkomma);
std::string info2_zwei_werte(float wert1, float wert2, int16_t stellen, int16_t nachkomma);
// The text of content kind `inhalt` for chart window n.
std::string info2_feldtext(int16_t n, int16_t inhalt, int16_t stellen, int16_t nachkomma);

namespace info2_hooks {
// "Felder einrahmen" of the style editor: a line above each field; empty = off.
extern std::function<bool()> FelderEinrahmen;
}

// Size of the window P1 in pixels for chart window n; false: P1 is hidden (no style).
bool info2_groesse(int16_t n, int32_t& breite, int32_t& hoehe);
// Draws the fields and the frame of chart window n's info window onto p1 (left in pixel scale).
void info2_zeichnen(int16_t n, platform::surface::Surface& p1);

}  // namespace tix
