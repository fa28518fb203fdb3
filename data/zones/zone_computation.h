// Lays a security's session-zone table over its bar rings.
#pragma once
#include <cstdint>

#include "data/zones/zone_table.h"

namespace tix {

struct IntervallSatz;
struct WPSatz;

// intervall 0 = all three; datum = reference day serial (the last trading day the rings hold).
// Writes the ring state of the computed intervals and the security's session from the zone of
// the current session.
void Neuezonen1(int16_t wp, int16_t intervall, ZonenTabelle& table, int32_t datum);

// Fills the base zone 0 of the security's own table where it is still empty: its session from
// the master record, each interval's bar length and bars per day from its ring state. Zone 0
// holds every slot older than zone 1, so it needs the session the rings were built with.
void ZoneNullFuellen(int16_t wp);

// The base zone 0 of a table without dated zones as the rings describe it: the session, and per
// interval the oldest day, bar length, bars per day, checkpoint date and weekday of its ring.
// Tables with dated zones are left as they are.
void BasisZoneAusRingen(ZonenTabelle& z, const WPSatz& s, const IntervallSatz iv[4]);

}  // namespace tix
