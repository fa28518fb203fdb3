// The two chart indicators that only the main program computes: Power Direction (type 97), a
// running box count in the manner of a point-and-figure chart, and Williams ProGo (type 98), the
// smoothed opening gap and day's body as percent positions in their recent range. Series are
// float arrays from element 0 with bars 1..letzter; 0 means no data.
#pragma once
#include <cstdint>

namespace formulas {
class Kursfeldaufruf;
}

namespace tix {

// Writes the running value into ziel for the bars after the first non-zero bar at or after
// start; earlier bars keep what they held. A box that is not above 0 computes nothing.
void power_direction(const float* reihe, float* ziel, int32_t start, int32_t letzter, float box, float umkehr);

// schluss and eroeffnung are the price fields C and O; ziel1 gets the gap line, ziel2 the body
// line, bars start..letzter. A start above 1 smooths only the bars from start on.
void williams_progo(formulas::Kursfeldaufruf& lib, const float* schluss, const float* eroeffnung, float* ziel1,
                    float* ziel2, int32_t start, int32_t letzter, float p1, float p2, float p3);

}  // namespace tix
