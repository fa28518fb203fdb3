// Connects the indicator windows to the windows that open them (the securities overview's
// "&Grafik" opens the trading-hours graph).
#pragma once

namespace tix {

void RegistriereIndikatorFenster();

}  // namespace tix
