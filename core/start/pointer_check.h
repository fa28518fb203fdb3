// The tick-ring pointer check at start: the master record is written only from time to time,
// so its tick pointer can lag behind ticks already written to trades.re2. The check moves each
// lagging pointer to the newest tick really written.
#pragma once
#include <cstdint>
#include <functional>

namespace tix {

// The pointer after the search, given pointer p (1..c) of a ring of capacity c and the time of
// a slot; an unchanged p when the slot after p is already older than slot p, or when no slot
// of the ring is older.
int32_t TickZeigerSuche(int32_t p, int32_t c, const std::function<double(int32_t slot)>& zeit);

// Checks every security with a pointer above 0, showing its progress in the clock label;
// corrects and logs "TP Korr-" old ">" new, and publishes the pointer in server mode.
void TickZeigerPruefung();

}  // namespace tix
