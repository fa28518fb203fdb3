// The quote rings of a security looked at once at start, before anything reads them: a ring file
// emptied or cut short of its capacity, one grown far past it, and records that no writer can
// have stored (numbers beyond any price, dates outside the calendar) are named to the user; what
// is taken out of a ring is kept aside, never lost.
#pragma once
#include <cstdint>

namespace tix {

// The tick ring and the three bar rings of security wp. A ring that looks sound costs a look at
// its length and two record reads.
void PruefeRingdateien(int16_t wp);

}  // namespace tix
