// A device point as the old graphics layer passes it: two 32-bit integers (x, y), so callers'
// point buffers can be handed to the surface as they are.
#pragma once
#include <cstdint>

namespace platform::surface {

struct PixelPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

}  // namespace platform::surface
