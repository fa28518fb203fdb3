// The three handlers behind a chart window's mouse: press, move and release, in chart units
// (x the bar position, y the price of the main pane or its log10), with the flags of the press
// (button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt). Press and move may snap
// X and Y to a handle or a price step.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

namespace tix {

class MausForm;

void chart_maus_ab(int16_t n, int16_t knopf, int16_t shift, float& x, float& y, MausForm& form);
void cmm(int16_t n, int16_t knopf, int16_t shift, float& x, float& y, MausForm& form);
void chart_maus_auf(int16_t n, int16_t knopf, int16_t shift, float& x, float& y, MausForm& form);

// The crosshair through (x, y) and the read-out of that position (the move handler runs it).
void fadenkreuz(int16_t n, float x, float y, MausForm& form);

// Shared drawing helpers of the handlers.
namespace maus_intern {
int32_t farbe(int16_t n, int16_t element);
// Both lines of a crosshair through (x, y) over the visible area, in the current draw mode.
void kreuz(MausForm& form, float x, float y);
// A segment, or a box when kasten, in invert mode.
void gummiband(MausForm& form, float x1, float y1, float x2, float y2, int32_t farbe, bool kasten);
// Runs a handler's body; a failure is logged and leaves no tool blocking chart builds.
void schritt(const char* name, const std::function<void()>& fn);
// The date-time a chart row keeps in its two halves 11 and 12 (tick charts).
double feld_zeit(const std::array<float, 21>& werte);
// Horizontal and vertical distances in screen pixels.
double pixel_x(MausForm& form, double dx);
double pixel_y(MausForm& form, double dy);
}  // namespace maus_intern

}  // namespace tix
