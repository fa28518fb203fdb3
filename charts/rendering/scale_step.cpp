/*
 * Looks a span up in a fixed table of ranges and hands back that row's step, in a decimal or a
 * fraction variant; a span no row covers gets a twentieth of the value range.
 */
#include "charts/rendering/scale_step.h"

namespace tix {

namespace {
struct Stufe {
    // bruchSchritt differs from schritt only below 0.2, where it is a power of two: 0.015625 is
    // 1/64, 0.125 is 1/8.
    float von, bis, schritt, bruchSchritt;
};
// Closed intervals; where two rows share a bound, the earlier row wins.
constexpr Stufe kStufen[] = {
    {0.0f, 0.00199999f, 0.001f, 0.015625f},      {0.002f, 0.0199999f, 0.01f, 0.015625f},
    {0.02f, 0.0499999f, 0.025f, 0.03125f},       {0.05f, 0.0999999f, 0.05f, 0.0625f},
    {0.1f, 0.199999f, 0.1f, 0.125f},             {0.2f, 0.499999f, 0.25f, 0.25f},
    {0.5f, 0.999999f, 0.5f, 0.5f},               {1.0f, 1.999999f, 1.0f, 1.0f},
    {2.0f, 4.999999f, 2.5f, 2.5f},               {5.0f, 9.999999f, 5.0f, 5.0f},
    {10.0f, 19.99999f, 10.0f, 10.0f},            {20.0f, 49.99999f, 25.0f, 25.0f},
    {50.0f, 99.9999f, 50.0f, 50.0f},             {100.0f, 199.999f, 100.0f, 100.0f},
    {200.0f, 499.999f, 250.0f, 250.0f},          {500.0f, 999.999f, 500.0f, 500.0f},
    {1000.0f, 1999.999f, 1000.0f, 1000.0f},      {2000.0f, 4999.999f, 2500.0f, 2500.0f},
    {5000.0f, 9999.99f, 5000.0f, 5000.0f},       {10000.0f, 19999.99f, 10000.0f, 10000.0f},
    {20000.0f, 50000.0f, 25000.0f, 25000.0f},    {50000.0f, 99999.99f, 50000.0f, 50000.0f},
    {100000.0f, 199999.98f, 100000.0f, 100000.0f}, {200000.0f, 500000.0f, 250000.0f, 250000.0f},
    {500000.0f, 1000000.0f, 500000.0f, 500000.0f}, {1000000.0f, 2000000.0f, 1000000.0f, 1000000.0f},
    {2000000.0f, 5000000.0f, 2500000.0f, 2500000.0f}, {5000000.0f, 10000000.0f, 5000000.0f, 5000000.0f},
};
}  // namespace

void skala_schritt(float spanne, float& schritt, float tief, float hoch, int16_t bruch)
{
    for (const Stufe& s : kStufen) {
        // A span of 3 gives 2.5; 50000 meets the 20000 row first and gives 25000.
        if (spanne >= s.von && spanne <= s.bis) {
            schritt = bruch != 0 ? s.bruchSchritt : s.schritt;
            return;
        }
    }
    // Also reached by negative spans and by values in the tiny gaps between rows.
    schritt = (hoch - tief) / 20.0f;
}

}  // namespace tix
