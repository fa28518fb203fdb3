// The volume-window average: for every bar the volume-weighted price of the newest trades
// whose volumes together reach `menge` (the smallest such run, never fewer than one trade).
// Series from element 0, bars 1..n; bars after the last bar with a price are not written.
#pragma once
#include <cstdint>

namespace formulas {

void VolumenMov(const float* preis, const float* volumen, float* ergebnis, int32_t menge, int32_t n);

}  // namespace formulas
