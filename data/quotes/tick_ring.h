// The tick ring trades.re2 and its bid/ask twin trades.bi2: writers, single readers, pointer rules.
#pragma once
#include <cstdint>
#include <span>

#include "data/quotes/quote_records.h"

namespace core {
class RecordFile;
}

namespace tix {

// x modulo a ring's capacity (greater than 0), from 0 to kapazitaet - 1 also for negative x.
// The intake does this arithmetic many times per tick, so the usual case (x less than one
// capacity away from that range) goes without a division.
inline int32_t RingRest(int64_t x, int32_t kapazitaet)
{
    if (x >= 0) {
        if (x < kapazitaet) return static_cast<int32_t>(x);
        if (x < 2 * static_cast<int64_t>(kapazitaet)) return static_cast<int32_t>(x - kapazitaet);
    } else if (x >= -static_cast<int64_t>(kapazitaet)) {
        return static_cast<int32_t>(x + kapazitaet);
    }
    const int64_t r = x % kapazitaet;
    return static_cast<int32_t>(r < 0 ? r + kapazitaet : r);
}

// Ring record of age a (0 = the newest tick) and the record the next write goes to.
int32_t TickSatzVonAlter(int32_t alter, int32_t zeiger, int32_t kapazitaet);
int32_t NaechsterTickSatz(int32_t zeiger, int32_t kapazitaet);

// The writers never fail towards the caller: errors are logged, a failed tick does not count,
// and a security without a ring (capacity 0) gets nothing. Bid/asks are written only while
// the security keeps them (BidAskMerken). While the retrieval runs (AbrufInit not 0) the writers
// keep each security's ring files open between calls; each write still reaches the file before
// the call returns, so a killed program loses nothing that was written.
void schreib_trade2(int16_t wp, const TickSatz& tick);
// ticks[0..anzahl-1] are the block's ticks 1..anzahl.
void schreib_trade2block(int16_t wp, int16_t anzahl, std::span<const TickSatz> ticks);
void schreib_bidask(int16_t wp, int32_t satznr, const BidAskSatz& bidask);
void schreib_bidaskblock(int16_t wp, int32_t& startsatz, int16_t anzahl,
                         std::span<const BidAskSatz> bidasks, std::span<const float> volumen);
// Closes the kept ring files of one security (wp > 0) or of all (0): at the stop of the
// retrieval, at the exit, before a roll and whenever a ring file is rebuilt or moved.
void SchliesseTickRinge(int16_t wp = 0);
bool TickRingOffen(int16_t wp);
// Counts the closes above: what a reader keeps from a ring is stale once it changed.
uint64_t TickRingStand();
// Counts the writing calls of ticks: a ring can take a whole capacity of ticks and show the
// same pointer again, so what a reader keeps by the pointer also needs this count unchanged.
uint64_t TickSchreibStand();
// The same for the ring of one security.
uint64_t TickSchreibStand(int16_t wp);
// The tick ring the intake keeps open while the retrieval runs, or null: readers of the ticks
// just written take it instead of opening the file once more.
core::RecordFile* GehaltenerTickRing(int16_t wp);
// The tick the latest writing call put into slot satz of the kept ring, or null when that call
// did not write it through the handle still kept (the file is then the one to read).
const TickSatz* GeschriebenerTick(int16_t wp, int32_t satz);
// The same for a caller that took the kept ring (GehaltenerTickRing) once for a run of slots.
const TickSatz* GeschriebenerTick(const core::RecordFile* gehalten, int16_t wp, int32_t satz);
void lies_trade2(int16_t wp, int32_t satznr, TickSatz& tick);
double tick_zeit(int16_t wp, int32_t satznr);
void lies_tradeHiLo(int16_t wp, int32_t& n, float& tief, float& hoch, float& letzter,
                    int32_t& satztief, int32_t& satzhoch);

}  // namespace tix
