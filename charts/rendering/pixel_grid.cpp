/*
 * Reads the surface's user scale, switches to pixels just long enough to learn the width, rounds
 * in pixel coordinates and converts both ends back with the saved figures.
 */
#include "charts/rendering/pixel_grid.h"

#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "platform/surface/surface.h"

#include <cmath>

namespace tix {

void raster_ausrichten(platform::surface::Surface& s, float versatz, float von, float bis, float& vonAus, float& bisAus,
                       int16_t schritt)
{
    namespace sf = platform::surface;
    // Must be read before the switch to pixels: the conversion back and the restoring Scale call
    // at the end both use these values.
    const double f = s.ScaleLeft(), W = s.ScaleWidth(), oben = s.ScaleTop(), H = s.ScaleHeight();
    const double rechts = f + W, unten = oben + H;
    s.SetScaleMode(sf::ScaleMode::Pixel);
    const double P = s.ScaleWidth();
    double d = 0, x1 = 0, x2 = 0, g = 0, t = 0;
    // Every step goes on after a failure (a zero scale width or step), as the snapping must never
    // stop a paint.
    core::IgnoreErrors([&] {
        if (rechts == f) return;
        d = core::RoundHalfEven(versatz / (rechts - f) * P);
        x1 = (von - f) / (rechts - f) * P;
        x2 = (bis - f) / (rechts - f) * P;
    });
    core::IgnoreErrors([&] {
        if (schritt == 0) return;
        // With d = 3, schritt = 10, x1 = 25 and x2 = 41 the ends become 23 and 43.
        g = d + std::floor((x1 - d) / schritt) * schritt;
        t = g;
        t = d + std::floor((x2 + schritt - 1 - d) / schritt) * schritt;
    });
    if (P != 0) {
        vonAus = static_cast<float>(f + g / P * W);
        bisAus = static_cast<float>(f + t / P * W);
    }
    s.Scale(f, oben, rechts, unten);
}

}  // namespace tix
