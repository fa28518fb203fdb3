// Two small rules every chart painter shares: the value of a logarithmic pane (base 10) and
// the colour a printed element takes.
#pragma once
#include <cstdint>

namespace tix {

// log10 of the value as a single; 0 for a value of 0 or less.
float log_skala(float wert);
// Black while "Schwarzweiß-Druck" is on, else the colour unchanged.
int32_t druckfarbe(int32_t farbe);

}  // namespace tix
