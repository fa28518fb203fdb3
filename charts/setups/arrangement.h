// The window arrangement files arr<setup><n>.dat (190 lines; one that ends after line 70 holds
// chart windows 1..10 and the two list windows) and the recall of an arrangement.
#pragma once
#include <cstdint>

namespace tix {

void schreib_arrangement(int16_t setup, int16_t n);
// A missing file changes nothing; a short one leaves the rest as it was.
void lies_arrangement(int16_t setup, int16_t n);
// Puts the loaded chart windows and the open list windows where the records say.
void ArrangementAnwenden();

}  // namespace tix
