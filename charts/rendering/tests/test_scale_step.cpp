/*
 * Checks that skala_schritt picks the scale step for a span from a table, with decimal or
 * binary-fraction steps, and falls back to a twentieth of the price range when no row matches.
 */
#include "charts/rendering/scale_step.h"

#include <gtest/gtest.h>

namespace tix {
namespace {

struct StufenFall {
    float spanne;
    int16_t bruch;
    float erwartet;
};

TEST(SkalaSchritt, TableRowsBoundsAndGaps)
{
    // Low 100 and high 300 make the fallback (high - low) / 20 = 10 visible.
    const StufenFall faelle[] = {
        {0.0f, 0, 0.001f},          {0.0015f, 1, 0.015625f}, {0.001999995f, 0, 10.0f},  // gap below 0.002
        {0.002f, 0, 0.01f},         {0.03f, 0, 0.025f},      {0.03f, 1, 0.03125f},
        {0.13f, 0, 0.1f},           {0.13f, 1, 0.125f},      {0.3f, 1, 0.25f},
        {3.0f, 0, 2.5f},            {49.99999f, 0, 25.0f},   {50000.0f, 0, 25000.0f},    // shared bound: earlier row
        {75000.0f, 0, 50000.0f},    {500000.0f, 0, 250000.0f}, {10000000.0f, 0, 5000000.0f},
        {10000001.0f, 0, 10.0f},    {-1.0f, 0, 10.0f},
    };
    for (const StufenFall& f : faelle) {
        // The start value of -7 is no valid result, so a call that wrote nothing would show up,
        // also for spans outside the table.
        float schritt = -7;
        skala_schritt(f.spanne, schritt, 100.0f, 300.0f, f.bruch);
        EXPECT_FLOAT_EQ(schritt, f.erwartet) << "span " << f.spanne << " fraction " << f.bruch;
    }
}

}  // namespace
}  // namespace tix
