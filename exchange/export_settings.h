// Program-wide export settings: set by the export window, read by every bar export (also the
// ones started by DDE). Values as the ASCII quote file names them; ExportFehlercode receives
// the run-time error that ended the last export (61 disk full).
#pragma once
#include <cstdint>

namespace tix {

extern int16_t ExportTrennzeichen;      // 0 ";", 1 ",", 2 " ", 3 code 8
extern int16_t ExportHeaderart;         // 0 program header, 1 tag line, 2 none
extern int16_t ExportDatumsformat;      // 0..4
extern int16_t ExportZeitformat;        // 0..3
extern int16_t ExportKeineOptimierung;  // 0 = name and repeated dates left out
extern int16_t ExportFehlercode;
// Stop word of the export batches: 61 after a full disk; other parts set other values (1 a
// missing daily file). Batches stop while it is not 0.
extern int16_t Abbruchcode;

// Back to the start values (tests).
void ResetExportEinstellungen();

}  // namespace tix
