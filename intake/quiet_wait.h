// The wait of long work for a quiet feed: lets events run until no quote has come for 300 ms
// (LetzterKursTick), or 30 s have passed.
#pragma once

namespace tix {

// Logs "WBL" and the waited milliseconds when it waited longer than 500 ms.
void warte_ruhe();

}  // namespace tix
