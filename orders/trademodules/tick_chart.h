// The trade module's tick chart: the ticks of the last price step with stop, target and last
// price, and the profit label's text and colour.
#pragma once
#include <cstdint>
#include <string>

namespace platform::surface {
class Surface;
}

namespace tix {

class TradeModulEngine;

void Darstellung(platform::surface::Surface& s, const TradeModulEngine& m);

struct GewinnText {
    std::string text;
    uint32_t farbe = 0;  // Windows RGB value
};
GewinnText Gewinn(const TradeModulEngine& m);

}  // namespace tix
