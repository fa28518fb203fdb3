// Writes an in-memory tick buffer (TickPuffer, in file order: entry j = ring record j) back
// over the security's trades.re2 or trades.bi2 in blocks of 100 records. The tick pointer is
// not touched; errors reach the caller.
#pragma once
#include <cstdint>
#include <vector>

#include "data/quotes/quote_records.h"

class QLabel;

namespace tix {

// bidask 1 = trades.bi2 (entries keep Bid in Kurs, Ask in Volumen), else trades.re2. bild (may
// be null) shows the progress when anzeigen is not 0. A buffer longer than the ring raises 63.
void SGPuffer(int16_t wp, const std::vector<TickSatz>& puffer, int16_t bidask, QLabel* bild, int16_t anzeigen,
              int16_t schnell);

}  // namespace tix
