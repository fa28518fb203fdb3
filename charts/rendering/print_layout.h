// The printed chart's cell on the sheet and the printer scale that maps a chart rectangle
// onto it.
#pragma once
#include <array>
#include <cstdint>

namespace platform::surface {
class Surface;
}

namespace tix {

// The gap in centimetres kept free right of and above every printed chart cell.
inline constexpr float DruckAbstand = 0.7f;

// The four margins (left, right, lower, upper; fractions of the sheet) of chart k's cell, from
// the sheet's base margins; the sheet's size in twips.
void druck_position(int16_t k, const std::array<float, 4>& basis, std::array<float, 4>& zelle, double blattBreite,
                    double blattHoehe);

// Scales the printer so that x1..x2 and y1..y2 fill chart DruckZaehler's cell (its margins into
// ZellRaender), sets the printer's pen, and with rahmen not 0 outlines the rectangle.
void Printerscale(platform::surface::Surface& drucker, float x1, float y1, float x2, float y2, int16_t rahmen);

}  // namespace tix
