// The bars in progress taken up again from what the rings hold: after a restart (orderly or
// killed) the bar of the running period must hold the ticks already stored for it, never the
// values of an earlier period.
#pragma once
#include <cstdint>

namespace tix {

// Rebuilds the bars in progress of the three intervals of wp from the ticks stored for the
// period now running and the bar its ring slot holds: open, high and low; high 0 and low 999999
// when the rings hold nothing for it. The start volume takes in the ticks' volumes, and a live
// row without a last price gets the newest tick's. Errors reach the caller.
void BalkenAusRingen(int16_t wp);

// True when the date-time zeit lies in the bar that is in progress now in interval k of wp.
bool ImLaufendenBalken(double zeit, int16_t k, int16_t wp);

// The time after which the ticks of the bar ending at ende begin: a tick belongs to the bar when
// it lies after this time and not after ende. The day's first bar takes the ticks since midnight.
double BalkenBeginn(int16_t k, int16_t wp, double ende);

}  // namespace tix
