// Three operations on the bar rings that rest on the time grid: the previous trading day's
// close of each security, folding late ticks into the day's last bars, and writing one bar
// into the slot of a date-time.
#pragma once
#include <cstdint>

#include "data/quotes/quote_records.h"

namespace tix {

// wp 0 = every security. Sets WPSatz::Vortagsclose from the last bar of the previous trading
// day, or from the last tick before today when later ticks followed that bar.
void vortagsclose(int16_t wp);
// The same for one security, without the log lines of the whole pass.
void VortagscloseVon(int16_t wp);

// Folds ticks after today's end of trading into the last bar of the day, in each interval
// whose bar clock has passed the day's end; shows what it did in a notice. Errors reach the
// caller.
void tagesende_korrektur();

// Writes bar into the ring slot of zeit (48-byte record of kurs<intervall>.rel). Nothing in
// client mode, nor for a time outside the ring; errors are passed over.
void schreib_kurs(double zeit, int16_t wp, int16_t intervall, const KursSatz& bar);
// The same into a slot already found (a Friday's last bar, stamped Monday 00:00, has no end
// time of its own that the search leads back to).
void schreib_kurs_in(int32_t slot, int16_t wp, int16_t intervall, const KursSatz& bar);

}  // namespace tix
