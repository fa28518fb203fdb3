// Geometry of a drawing object before it is drawn: its prices brought to the chart's linear or
// log scale, and its line or rectangle cut to the visible chart box. Coordinates are chart
// units (x columns, y price or log price); the box is left L, bottom B, right R, top T with
// L < R and B < T. Results land in a small point array: entries 1 and 2 the visible segment or
// corners, entry 3 scratch; the count says how many are valid (0, 1 or 2).
#pragma once
#include <array>
#include <cstdint>

namespace tix {

struct GrafikSatz;

struct ClipPunkt {
    float x = 0;
    float y = 0;
};
using ClipFeld = std::array<ClipPunkt, 4>;  // entries 1..3

// The painter's shared result of the last clip.
extern ClipFeld ClipErgebnis;
extern int16_t ClipAnzahl;

// Prices stored as logarithms on a linear chart become prices again (ergebnis -1 when a value
// above 10 cannot be a stored logarithm; nothing changes then); linear prices on a log chart
// become their logarithms. LogModus itself stays.
void LogLinUmrechnen(GrafikSatz& g, int16_t logSkala, int16_t& ergebnis);

// The segment from anchor 1 (the earlier) to anchor 2 cut to the box; verlaengern: the line goes
// on beyond anchor 2. A vertical segment may have its ends exchanged in the caller's variables.
void ClipLinie(float l, float b, float r, float t, float& x1, float& y1, float& x2, float& y2, ClipFeld& punkte,
               int16_t& anzahl, int16_t verlaengern);
// The rectangle with the opposite corners (x1, y1) and (x2, y2), x1 not right of x2, cut to the
// box: point 1 the lower left, point 2 the upper right corner.
void ClipRechteck(float l, float b, float r, float t, float x1, float y1, float x2, float y2, ClipFeld& punkte,
                  int16_t& anzahl);

}  // namespace tix
