// The nine buttons of info window 2 (scroll, reset, settings, next interval, move, editor,
// size, close), its placement when a chart window opens and the binding of the chart's P1 box
// to the drawing and the mouse.
#pragma once
#include <cstdint>
#include <string>

class QWidget;

namespace tix {

// b = Int((x - 1) / 21) of the button row; code = 128 x shift (1 Shift, 2 Ctrl, 4 Alt) + mouse
// button (1 left, 2 right, 4 middle); dx = x - 21 b.
void info2_klick(int16_t n, int16_t b, int16_t code, int32_t dx);
void info2_alle_zuruecksetzen();
// Places P1 of chart window n from Info2X, Info2Y and Info2Breite (both 0: where it is).
void info2_init(int16_t n);
// Sizes P1 from the style and paints it anew (hidden when the window is closed).
void info2_anzeigen(int16_t n);
// The tooltip at (x, y) of the box (button row, width grip, style).
std::string info2_tooltip(int16_t n, int32_t x, int32_t y, int32_t breite);

// The picture of the button row, 190 x 23 pixels.
void info2_knopfleiste(QWidget* p1);

}  // namespace tix
