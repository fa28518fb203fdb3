// The label step of a value axis and of the pivot texts: the distance between two labels rounded
// to a step of a fixed table.
#pragma once
#include <cstdint>

namespace tix {

// Span is the distance the axis computed; bruch not 0 when the security's prices are fractions.
// A span outside every row of the table gives (hoch - tief) / 20.
void skala_schritt(float spanne, float& schritt, float tief, float hoch, int16_t bruch);

}  // namespace tix
