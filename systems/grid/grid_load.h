// Loading a Dadezerudi window's points from the bar or tick ring of a range.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "charts/system_bereich.h"
#include "systems/grid/grid_engine.h"

namespace grid {

// What the last load left, for the incremental path.
struct LadeStand {
  int32_t Kapazitaet = 0, LetzterStart = 0, LetztesEnde = 0, LetzteAnzahl = 0;
};

// Loads the points of the range the chart handed over (ticks when TicksProBar > 0, else bars of
// the interval); the notice gets "Offset korrigiert auf" + lead-in when the
// ring holds less than the lead-in.
void datenladen(const tix::ChartBereichSatz& b, RasterSatz& r, RasterTabellen& t, LadeStand& stand,
                const std::function<void(const std::string&)>& hinweis);

}  // namespace grid
