// The tick-ring pointer check at start: the master record is written only from time to time,
// so its tick pointer can lag behind ticks already written to trades.re2. The check moves each
// lagging pointer to the newest tick really written, also one stored as 0 before the first tick.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// The pointer after the search, given pointer p (1..c) of a ring of capacity c and the time of
// a slot; an unchanged p when the slot after p is already older than slot p. When no slot is
// older (the ring went round by nearly its capacity), the slot before the times fall back.
int32_t TickZeigerSuche(int32_t p, int32_t c, const std::function<double(int32_t slot)>& zeit);

// The pointer of a ring whose stored pointer is 0 (no tick when it was stored): the newest of
// the ticks written from slot 1 on, 0 when slot 1 is empty.
int32_t TickZeigerOhneZeiger(int32_t c, const std::function<double(int32_t slot)>& zeit);

// The newest tick the ring file at pfad holds, 0 for none, read before the securities are: the
// ring runs in time order from slot 1, turned over at most once, so the slots not older than
// slot 1 come first and the last of them is the newest (found by halving, a few reads a ring).
double NeuesterTickDerDatei(const std::string& pfad);

// Checks every security's ring through one open file, showing the progress of those with a
// pointer in the clock label; a capacity beyond the file's records is logged "TP Kap-" and
// becomes the file's record count. Corrects and logs "TP Korr-" old ">" new, and publishes the
// pointer in server mode.
void TickZeigerPruefung();

}  // namespace tix
