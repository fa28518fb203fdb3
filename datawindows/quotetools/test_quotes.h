// Synthetic quotes for developers: a random-walk tick ring and bar rings of a known pattern
// (random walk, sine, zigzag, slot number, or a code of the bar's own date and time), so that
// charts, indicators and the time grid can be checked against them.
#pragma once
#include <cstdint>
#include <functional>

namespace tix {

// The uniform random source in [0, 1); tests may replace it.
extern std::function<double()> TestkursZufall;

// art: 0 random walk, 1 sine, 2 zigzag, 3 slot number, 4 time code. Asks for the number of
// ticks and the ticks per day; q is the running price (the last one on return), r the spread.
void zufallskurse_erzeugen(int16_t wp, float& q, float r, int16_t art);

}  // namespace tix
