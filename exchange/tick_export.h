// The tick export: the ticks of a time range from a security's tick ring (with its bid/ask
// twin when both the security and the setting ask for it) into a .QVT tick file (24-byte
// records in sections of header, name and ticks), into ';'-separated text lines or into plain
// 16-byte tick records; and its entry for the DDE command GETTICKS.
#pragma once
// BidAskTicksExport, the setting read here, is in the settings globals.
#include "core/settings_globals.h"
#include "formats/qvt_satz.h"
#include <cstdint>
#include <string>

namespace tix {

class Fortschrittsbild;

using formats::kQvtSatzBytes;
// Modus bits of TickExport.
inline constexpr int16_t kTickExportAnhaengen = 1;
inline constexpr int16_t kTickExportText = 4;


// modus: bits above (text mode always writes a new file). namensArt 0 import ticker, 1 Lorbane
// ticker, 2 b.i.s Trans ticker; a .QVT gets a name record of that ticker. kurz not 0: 16-byte
// records. Returns 1 when the export ran (a range of one tick writes that tick), 0 when the
// range holds no tick: the target is then left untouched. Without the append bit the target is
// replaced as a whole once it is written; a write that fails raises its error and leaves the
// old file.
int16_t TickExport(int16_t modus, double von, double bis, int16_t wp, const std::string& datei,
                   Fortschrittsbild* fortschritt, int16_t namensArt, int16_t kurz);

// The export of the DDE command GETTICKS: finds the security by its name field of kind art
// (SucheWP), exports "TTMMJJ[HHMMSS]" von..bis with the main window's progress picture.
// Returns the security number (also when the range holds no tick), 0 when none was found; an
// export that fails raises its error.
int16_t GetTicksExport(int16_t modus, const std::string& vonText, const std::string& bisText, int16_t art,
                       const std::string& name, const std::string& datei, int16_t namensArt);

class ListControl;

// Lists a tick file in the list: a file whose name does not end in "QVT" as its text lines;
// a .QVT per section its name, "Datensätze:" with the file's record count and per day the
// first maxZeilen ticks, "..." and the day's last ten. A missing file lists nothing.
void ZeigTickdatei(const std::string& datei, ListControl& liste, int32_t maxZeilen);

}  // namespace tix
