// The export from ticks: bars of one or more lengths built from an in-memory tick buffer and
// written as blocks of an ASCII quote file with the letters "SDTCHLVM"; and the help text of
// the field letters. Runs on the UI thread; the buffer must not change while it runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/quotes/quote_records.h"

namespace tix {

class Fortschrittsbild;

// puffer: ticks at positions 1..anzahl (entry 0 unused, as TickPuffer); the oldest is at
// (start mod anzahl) + 1, the others follow cyclically. name is trimmed in place and names the
// first line of each block. minutenListe: bar lengths separated by "/", consumed while running
// (an entry of 0, or no number, gives no block; lengths are cut to 30000). Bars end at versatz
// minutes after midnight plus a multiple of their length; only ticks whose day lies in
// vonTag..bisTag count. anhaengen not 0 appends to the file. wp > 0 writes that security's
// "'@" line. A file that cannot be written raises its error and keeps the old file.
void ExportAusTicks(Fortschrittsbild* fortschritt, int32_t anzahl, int32_t start, std::string& name,
                    std::string& minutenListe, float versatz, float vonTag, float bisTag, const std::string& datei,
                    const std::vector<TickSatz>& puffer, int16_t anhaengen, int16_t wp);

// The notice with the field letters of ASCII quote files.
std::string BuchstabenHilfeText();
void buchstaben_hilfe();

}  // namespace tix
