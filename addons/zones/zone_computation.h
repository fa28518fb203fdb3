// Lays a security's session-zone table over its bar rings.
#pragma once
#include <cstdint>

#include "addons/zones/zone_table.h"

namespace tix {

// intervall 0 = all three; datum = reference day serial (the last trading day the rings hold).
void Neuezonen1(int16_t wp, int16_t intervall, ZonenTabelle& table, int32_t datum);

}  // namespace tix
