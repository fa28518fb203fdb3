// Tick-anchored drawing objects (TickFaktor 1 or more) hold tick record numbers as anchors and
// the date-times of those ticks beside them: after loading the missing times are filled, and
// after a tick ring was rewritten the anchors are found again by their times.
#pragma once
#include <cstdint>

namespace tix {

// Fills TickZeit1/TickZeit2 of every tick object whose TickZeit1 is 0 from the ticks its
// security (ticker and folder equal) holds at the anchors; logs "Linien anpassen" with the ms.
void LinienAnpassen();
// For every tick object of security wp: the anchor ticks are searched by their times; an
// object whose tick is gone gets the key "-" (geloescht + 1), the others their new record
// numbers and times (korrigiert + 1). Logs "LTCheck Del:" and "Kor:" with the counters.
void Linientickcheck(int16_t wp, int32_t& geloescht, int32_t& korrigiert);

}  // namespace tix
