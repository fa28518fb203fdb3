// The quotes behind a demo security, as in a folder that has been in use for a while: a random
// walk of ticks around the security's demo price over every trading day its rings hold, ending
// on that price now, stored as ticks (the newest the tick ring takes) and as the bars of its
// three intervals. The security's rings must be set up (the security dialog's add run).
#pragma once
#include <cstdint>

namespace demo {

// kurs: the demo feed's opening price, on which the walk ends, so the feed goes on from the
// history; schritt: the demo feed's step, which sets the size of the moves; saat: the seed, so
// each security has a walk of its own and a new folder the same shapes.
void SchreibeVerlauf(int16_t wp, double kurs, double schritt, uint32_t saat);

}  // namespace demo
