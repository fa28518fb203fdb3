// The tick export: the ticks of a time range from a security's tick ring (with its bid/ask
// twin when both the security and the setting ask for it) into a .QVT tick file (24-byte
// records in sections of header, name and ticks), into ';'-separated text lines or into plain
// 16-byte tick records; and its entry for the DDE command GETTICKS.
#pragma once
// BidAskTicksExport, the setting read here, is in the settings globals.
#include "core/settings_globals.h"
#include <cstdint>
#include <string>

namespace tix {

class Fortschrittsbild;

inline constexpr std::size_t kQvtSatzBytes = 24;
// Modus bits of TickExport.
inline constexpr int16_t kTickExportAnhaengen = 1;
inline constexpr int16_t kTickExportText = 4;


// modus: bits above (text mode always writes a new file). namensArt 0 import ticker, 1 Lorbane
// ticker, 2 b.i.s Trans ticker (a .QVT gets no name record then). kurz not 0: 16-byte records.
// Returns 1 when the export ran, 0 when the range holds no tick (the file is then gone unless
// appending). Without the append bit the target is replaced as a whole once it is written; a
// write that fails raises its error and leaves the old file.
int16_t TickExport(int16_t modus, double von, double bis, int16_t wp, const std::string& datei,
                   Fortschrittsbild* fortschritt, int16_t namensArt, int16_t kurz);

// The export of the DDE command GETTICKS: finds the security by its name field of kind art
// (SucheWP), exports "TTMMJJ[HHMMSS]" von..bis with the main window's progress picture.
// Returns the security number (also when the range holds no tick), 0 when none was found; an
// export that fails raises its error.
int16_t GetTicksExport(int16_t modus, const std::string& vonText, const std::string& bisText, int16_t art,
                       const std::string& name, const std::string& datei, int16_t namensArt);

}  // namespace tix
