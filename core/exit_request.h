// An exit asked for from outside (a signal, DDE QUIT, a close request through the bus) while
// the start-up runs. The start cannot end in the middle of a step: the request is kept, open
// modal boxes are closed so the step can finish, and the start-up ends at its next step (with
// the orderly exit once the settings and securities are read, else without saving, so nothing
// half-read overwrites the stored files).
#pragma once
#include <cstdint>

namespace tix {

// 1 from the first to the last step of the start-up (Main sets it).
extern int16_t StartImGang;
// 1 once an exit was asked for during the start-up.
extern int16_t StartBeenden;

// During the start-up: records the request, closes the open modal boxes now and those the start
// opens until it ends, and returns true. Otherwise false: the caller runs the exit itself.
bool BeendenWaehrendStart();

// Back to no start and no request (tests).
void ResetBeendenWaehrendStart();

// An end of the program was asked for: during the start-up, or the orderly exit runs. A wait
// for a peer ends at once then, so the end comes within seconds whatever the peer does.
bool EndeAngefordert();

}  // namespace tix
