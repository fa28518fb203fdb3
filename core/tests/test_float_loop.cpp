#include "core/runtime/float_loop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The loop itself in single precision: false once the value stops moving inside the range.
bool laeuftAus(float von, float bis, float schritt)
{
    const auto drin = [&](float v) { return schritt > 0 ? v <= bis : v >= bis; };
    for (float v = von; drin(v); v += schritt)
        if (v + schritt == v) return false;
    return true;
}

TEST(FloatLoop, ALoopThatCannotEndIsToldFromOneThatEnds)
{
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    struct Fall {
        float von, bis, schritt;
        bool endet;
    };
    const Fall faelle[] = {
        {1, 2, 1e-9f, false},       // the step is lost at once
        {1, 2, 0.1f, true},
        {1, 1, 1e-9f, false},       // one pass at 1, then 1 again
        {1, 3e7f, 1, false},        // lost at 16777216
        {1, 1.6e7f, 1, true},
        {-2, -1, 1e-8f, false},     // lost at the bound farther from 0
        {-1e-3f, 1e-3f, 1e-6f, true},
        {0, 1e-30f, 1e-31f, true},  // tiny values have tiny gaps
        {5, 1, -1, true},
        {5, 1, -1e-8f, false},
        {1, 5, 0, false},
        {6, 5, 0, false},           // a step of 0 is refused whatever the bounds
        {6, 5, 1e-9f, true},
        {1, 5, -1, true},           // a step away from the bound runs no pass
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.von << " .. " << f.bis << " / " << f.schritt);
        EXPECT_EQ(core::FloatSchleifeEndet(f.von, f.bis, f.schritt), f.endet);
        // Where the loop's passes can be walked, it does what the rule says.
        if (f.schritt != 0) {
            EXPECT_EQ(laeuftAus(f.von, f.bis, f.schritt), f.endet);
        }
    }
    // Bounds or a step that are no finite number never make a loop that runs a pass end.
    EXPECT_FALSE(core::FloatSchleifeEndet(1, inf, 1));
    EXPECT_FALSE(core::FloatSchleifeEndet(-inf, 1, 1));
    EXPECT_FALSE(core::FloatSchleifeEndet(1, 2, inf));
    EXPECT_FALSE(core::FloatSchleifeEndet(1, 1, nan));
    EXPECT_TRUE(core::FloatSchleifeEndet(nan, 1, 1));  // compares as beyond: no pass
}

}  // namespace
