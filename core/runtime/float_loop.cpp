#include "core/runtime/float_loop.h"

#include <cmath>
#include <limits>

namespace core {

namespace {

// Half the gap from |x| to the next larger float: a step up to this is lost at x (the tie
// counts, since ties round to the even neighbour, which may be x itself).
double flHalbeLuecke(float x)
{
    const float a = std::fabs(x);
    return (double(std::nextafter(a, std::numeric_limits<float>::infinity())) - double(a)) / 2;
}

}  // namespace

bool FloatSchleifeEndet(float von, float bis, float schritt)
{
    if (schritt == 0) return false;
    const bool aufwaerts = schritt > 0;
    const bool keinDurchlauf = aufwaerts ? !(von <= bis) : !(von >= bis);
    if (keinDurchlauf) return true;
    if (!std::isfinite(von) || !std::isfinite(bis) || !std::isfinite(schritt)) return false;
    // The values the loop takes lie between its bounds, and the gaps between floats are widest
    // at the bound farther from 0: the step must move the value at both of them.
    const double s = std::fabs(double(schritt));
    return s > flHalbeLuecke(von) && s > flHalbeLuecke(bis);
}

}  // namespace core
