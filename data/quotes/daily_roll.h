// The daily roll of the bar rings: the oldest trading days become the newest, empty ones.
#pragma once
#include <cstdint>

class QLabel;

namespace tix {

// wp 0 = all securities, intervall 0 = all three; progress goes to the label (may be null).
void Checkpointer(int16_t wp, int16_t intervall, QLabel* anzeige, int16_t sichern);

}  // namespace tix
