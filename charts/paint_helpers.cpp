#include "charts/paint_helpers.h"

#include "core/settings_globals.h"

#include <cmath>

namespace tix {

float log_skala(float wert)
{
    if (!(wert > 0)) return 0.0f;
    // The base's logarithm is held as a single, as the stored log charts were computed.
    return static_cast<float>(std::log(static_cast<double>(wert)) / static_cast<double>(static_cast<float>(std::log(10.0))));
}

int32_t druckfarbe(int32_t farbe) { return SchwarzWeissDruck != 0 ? 0 : farbe; }

}  // namespace tix
