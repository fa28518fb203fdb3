// The minute check closes the bars whose end time has passed and opens the next ones; for a
// combination security it computes the quote from its legs. The main window's one-second timer
// runs it over all securities after every whole minute and over the combinations every three
// seconds.
#pragma once
#include "data/quotes/quote_records.h"

#include <cstdint>

namespace tix {

void minutecheck(int16_t s, int16_t& zaehler, double t);
// Before a quote that came at jetzt enters the bars of security s: the bars whose end time has
// passed are closed first, so a bar ends with the last quote of its minute however late the
// one-second timer comes. Only while the retrieval runs and no stop is pending, as the timer.
void minutecheck_vor_kurs(int16_t s, double jetzt);
void dospread(int16_t s, KursSatz& bar);
// The one-second timer's schedule at the date-time jetzt (whole minutes, three-second steps);
// nothing while a retrieval stop is pending (AbrufStopp -1), which the timer handles itself.
void MinutenTakt(double jetzt);

// The schedule's next whole minute and next three-second step (0 = due at the next call).
extern double NaechsteVolleMinute;
extern double NaechsterDreiSekundenSchritt;
// Back to the start values (tests, a new start).
void ResetMinutenTakt();

}  // namespace tix
