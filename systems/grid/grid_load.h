// Loading a Dadezerudi window's points from the bar or tick ring of a range.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "systems/grid/grid_engine.h"

namespace grid {

// The range a chart window hands over; stands in for the range record of the chart side
// (SystemBereich) until that lands, with the fields this system reads.
struct RasterBereich {
  int16_t fenster = 0;
  int16_t wp = 0;
  double von = 0, bis = 0;
  int32_t ersterSatz = 0, letzterSatz = 0;
  float startkurs = 0;
  int32_t ticksJeBar = 0;  // 0 bars of the interval, > 0 one point per tick
  int16_t intervall = 1;
};

// What the last load left, for the incremental path.
struct LadeStand {
  int32_t Kapazitaet = 0, LetzterStart = 0, LetztesEnde = 0, LetzteAnzahl = 0;
};

// Loads the points of the range; the notice gets "Offset korrigiert auf" + lead-in when the
// ring holds less than the lead-in.
void datenladen(const RasterBereich& b, RasterSatz& r, RasterTabellen& t, LadeStand& stand,
                const std::function<void(const std::string&)>& hinweis);

}  // namespace grid
