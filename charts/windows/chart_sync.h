// Synchronisation of a follower chart window to a leading one: the follower shows the same span
// of time as the leader, measured in its own bars.
#pragma once
#include <cstdint>

namespace tix {

// ergebnis: 0 done, 1 a window without security, 2 bar kinds that do not add up to 0,
// 3 securities of different kinds. Errors are not trapped. The synchronisation groups reach it
// through the core's sync_pruefen.
void sync_ausrichten(int16_t fuehrer, int16_t folger, int16_t& ergebnis);
// 1-based position of a ring slot of window n's security and interval from the oldest slot.
int32_t ring_position(int32_t slot, int16_t n);

}  // namespace tix
