// The tickers of many securities at once: the symbol maps LorBis.Tab and LorBtrans.Tab align
// the own-feed tickers with the b.i.s and b.i.s Trans tickers, the switch file qvswitch.inf
// rolls futures contracts over, and btrans_praefix maps a b.i.s exchange prefix. Only the
// records in memory change; they reach stamm33.dat at the next save of all master records.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

void bis_abgleich();
void btrans_abgleich();
// modus 0 at start (asks first), 1 when the user asked for it.
void kontrakt_umstellung(const std::string& datei, int16_t modus);
std::string btrans_praefix(const std::string& bisTicker);

}  // namespace tix
