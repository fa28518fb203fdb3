// The quote rings of a security looked at once at start, before anything reads them: a ring file
// emptied or cut short of its capacity (also inside a record), one grown far past it, and records
// that no writer can have stored (numbers beyond any price, a tick's time outside the calendar
// or far out of the ring's order, a bar no ticks can give) are named to the user; what is taken
// out of a ring is kept aside, never lost, and a ring most of whose records are such is junk as
// a whole: kept aside, it begins empty.
#pragma once
#include <cstdint>

namespace tix {

// A tick stamped up to a day before the one written before it is still the ring's (a late
// trade, a clock set back); bytes that only read as a time lie years off their neighbours.
inline constexpr double kTickRueckschrittTage = 1.0;

// The tick ring and the three bar rings of security wp. A ring that looks sound costs a look at
// its length and six record reads (the writer's last and next, four across the ring).
void PruefeRingdateien(int16_t wp);

}  // namespace tix
