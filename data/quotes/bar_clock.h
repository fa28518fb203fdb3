// The end time of the bar being built per interval and security (NaechsteZeit).
#pragma once
#include <cstdint>

namespace tix {

void nexttime(int16_t intervall, int16_t wp);

}  // namespace tix
