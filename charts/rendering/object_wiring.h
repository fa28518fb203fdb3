// The chart paint's roads into the drawing objects: the painter of the objects, the table they
// are stored in, and the colours, gradients and printed colours the painter takes from the
// chart windows' palettes.
#pragma once
#include <cstdint>

namespace tix {

struct ChartZiel;

// Sets the paint hooks and the painter's hooks that the drawing objects fill.
void RegistriereZeichenobjektHooks();
// The drawing objects of chart window n painted onto its target; the focus chart's pick list
// is kept for the mouse.
void ObjekteZeigen(int16_t n, ChartZiel& ziel, int16_t update, float position, int16_t modus, int16_t durchgang,
                   int16_t breite);

}  // namespace tix
