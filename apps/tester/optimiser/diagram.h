// The 2D diagram `zweid` of the optimiser's results: every stored point a filled circle at
// (O1, O2), green for a profit and red otherwise, its radius by the amount of the profit, with
// the O3 and O4 values beside it when those are stepped.
#pragma once
#include "apps/tester/optimiser/result_lines.h"

#include <array>
#include <vector>

namespace platform::surface {
class Surface;
}

namespace trev {

struct Diagrammdaten {
    const std::vector<OptiPunktSatz>* punkte = nullptr;  // index 0 unused
    int32_t anzahl = 0;                                  // the stored points 1..anzahl
    std::array<std::array<float, 5>, 3> bereich{};
    std::array<float, 5> raster{};
};

// Draws onto the surface (cleared first); false when O1 has no range and nothing was drawn.
bool ZeichneDiagramm(platform::surface::Surface& s, const Diagrammdaten& d, float kreisfaktor);

}  // namespace trev
