// Colour gradients of the chart windows and of a few other windows: a rectangle of a surface
// filled between two colours along y or x, linear or symmetric about the centre line, or from
// four coloured corners. A caller paints only the section of a larger gradient that falls into
// its rectangle by giving the corners' relative places (0..1) within the whole gradient.
#pragma once
#include <array>
#include <cstdint>

namespace platform::surface {
class Surface;
}

namespace tix {

struct PunktSatz {
    float x = 0;
    float y = 0;
};

// The relative places of the two corners (elements 1 and 2; 0 is unused), filled by a painter
// just before its fill.
using Verlaufspunkte = std::array<PunktSatz, 3>;
extern Verlaufspunkte Verlaufspuffer;

// Fills the rectangle (x1, y1)-(x2, y2), given in the surface's current scale, between colour 1
// and colour 2 (red in the low byte; byte 3 = 0x80 names a system colour). Modes: 0 linear along
// y, 1 symmetric about a horizontal centre line, 2 linear along x, 3 symmetric about a vertical
// centre line, 4 four corners; any other mode paints nothing. Never reports a failure.
void verlauf_flaeche(platform::surface::Surface& ziel, float x1, float y1, float x2, float y2, int32_t farbe1,
                     int32_t farbe2, int16_t modus, const Verlaufspunkte& punkte);
// Left-to-right fill of a rectangle given in pixels; only mode 2 paints.
void verlauf_horizontal(platform::surface::Surface& ziel, float x1, float y1, float x2, float y2, int32_t farbe1,
                        int32_t farbe2, int16_t modus, const Verlaufspunkte& punkte);
// Top-to-bottom fill of (0, 0)-(100, 100) in the surface's scale (callers scale it so first).
void verlauf_vertikal(platform::surface::Surface& ziel, int32_t farbe1, int32_t farbe2);

// A system colour (byte 3 = 0x80, byte 0 its number) as an RGB value; any other value unchanged.
int32_t oleFarbe(int32_t farbe);
// Points in the surface's current scale to pixels; the scale reads as user-defined afterwards.
void punkte_in_pixel(platform::surface::Surface& ziel, const PunktSatz* quelle, PunktSatz* ziele, int16_t anzahl);

}  // namespace tix
