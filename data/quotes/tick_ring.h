// The tick ring trades.re2 and its bid/ask twin trades.bi2: writers, single readers, pointer rules.
#pragma once
#include <cstdint>
#include <span>

#include "data/quotes/quote_records.h"

namespace tix {

void schreib_trade2(int16_t wp, const TickSatz& tick);
// ticks[0..anzahl-1] are the block's ticks 1..anzahl.
void schreib_trade2block(int16_t wp, int16_t anzahl, std::span<const TickSatz> ticks);
void schreib_bidask(int16_t wp, int32_t satznr, const BidAskSatz& bidask);
void schreib_bidaskblock(int16_t wp, int32_t& startsatz, int16_t anzahl,
                         std::span<const BidAskSatz> bidasks, std::span<const float> volumen);
void lies_trade2(int16_t wp, int32_t satznr, TickSatz& tick);
double tick_zeit(int16_t wp, int32_t satznr);
void lies_tradeHiLo(int16_t wp, int32_t& n, float& tief, float& hoch, float& letzter,
                    int32_t& satztief, int32_t& satzhoch);

}  // namespace tix
