// How a chart window's height is shared by its main pane and up to nine indicator panes, per
// number of extra panes; loaded from yskalaN.dat (defaults) and yskala<n>.dat (screen setup n)
// in the program folder, which are created with the default split when missing or unusable.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tix {

struct YBereichSatz {
    float Oben = 0;   // top edge in percent of the chart height
    float Hoehe = 0;  // height in percent of the chart height
};

// [extra panes r 0..9][pane p 0..9, 0 = main pane]; row r uses panes 0..r.
using YBereichTabelle = std::array<std::array<YBereichSatz, 10>, 10>;
extern YBereichTabelle YSkalen;
extern YBereichTabelle YSkalenVorgabe;

// n = 0 loads yskalaN.dat into YSkalenVorgabe, n > 0 yskala<n>.dat into YSkalen.
void HolYBereiche(int16_t n);

// Each row of YSkalen that no screen setup has split (all heights 0, as a first start without a
// setup file leaves it) takes the default row: otherwise every pane took the whole height and
// the panes, their bars and their value axes lay over each other.
void YSkalenVorgabeWoUngeteilt();

// The ten lines of the default file (print zones of 14 columns, without line ends).
std::array<std::string, 10> YBereicheVorgabeZeilen();

// Both tables back to zeros (tests).
void ResetYSkalen();

}  // namespace tix
