// Waits of the start-up and of long work: until every loaded chart was drawn once, and until
// the quote feed has been quiet for a moment; and the stored placement of a chart form.
#pragma once
#include <cstdint>

#include "intake/quiet_wait.h"

namespace tix {

class Chart1;

void warte_charts();
void chartplatz_anwenden(Chart1& form, int16_t n);

}  // namespace tix
