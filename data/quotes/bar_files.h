// Single bar reads from the bar ring files.
#pragma once
#include <cstdint>

#include "data/quotes/quote_records.h"

namespace tix {

// Failures raise core::RuntimeError for the caller's error handling.
void lies_kurs(int16_t wp, int16_t intervall, int32_t satznr, KursSatz& bar);
void lies_kurs_chart(int16_t fenster, int16_t intervall, int32_t satznr, KursSatz& bar);

}  // namespace tix
