// The session-zone table of a security: the base zone 0 and up to ten dated zones, each with
// its session and, once computed, where its bars lie in each of the three bar rings. It lives
// inside the security's master record and is stored there byte for byte (1296 bytes).
#pragma once
#include <cstddef>
#include <cstdint>

namespace core {
class FieldReader;
class FieldWriter;
}

namespace tix {

// Per-interval arrays are indexed 1..3; element 0 is unused and never stored.
struct ZoneSatz {
    int16_t ZHStartMinuten = 0;
    int16_t ZHMinutenDauer = 0;
    int32_t Splitdatum = 0;
    double ZKDate[4] = {};
    double ZKOffset[4] = {};
    int32_t ZKPoint[4] = {};
    double ZKLDate[4] = {};
    int16_t ZKWDay[4] = {};
    float ZKInt[4] = {};
    int16_t ZKIntJeTag[4] = {};
};

struct ZonenTabelle {
    int16_t ZAnzahl = 0;
    int16_t ZFirst[4] = {};
    int16_t ZLast[4] = {};
    int16_t ZLastZone[4] = {};
    ZoneSatz Zone[11];
};

inline constexpr std::size_t kZoneSatzBytes = 116;
inline constexpr std::size_t kZonenTabelleBytes = 1296;

// The packed disk form, field by field in the stored order.
void SchreibeZonen(core::FieldWriter& w, const ZonenTabelle& t);
ZonenTabelle LiesZonen(core::FieldReader& r);

// The working copy the zone dialog edits, and the security the zone windows show.
extern ZonenTabelle Zonen;
extern int16_t ZonenWP;
void ResetZonen();

}  // namespace tix
