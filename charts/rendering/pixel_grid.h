// Snapping an x range of a surface's user scale to a grid of whole pixels: the grid starts
// `versatz` user units from the left edge and has a line every `schritt` pixels; the range's
// ends move out to the grid lines at or beyond them. The surface's scale is the same afterwards.
#pragma once
#include <cstdint>

namespace platform::surface {
class Surface;
}

namespace tix {

void raster_ausrichten(platform::surface::Surface& s, float versatz, float von, float bis, float& vonAus, float& bisAus,
                       int16_t schritt);

}  // namespace tix
