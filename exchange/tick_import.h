// The tick import: merges the sections of a .QVT tick file by time into the tick rings of the
// securities they name. Imported ticks replace ring ticks within a tolerance around them; the
// merged ring is cut to the capacity, completed with the ticks the intake wrote meanwhile and
// installed by a rename, so an import that fails leaves the old ring and its pointer. Runs on
// the UI thread and yields to the intake while it works.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

class ListControl;

// Re-resolves the tick-anchored drawing objects of a security after its tick ring changed and
// adds the numbers deleted and corrected to the counters; set by the drawing objects (empty:
// nothing to check).
namespace tickimport_hooks {
extern std::function<void(int16_t wp, int32_t& geloescht, int32_t& korrigiert)> Linientickcheck;
}

// datei: the tick file. unschaerfe: the tolerance in days (both bounds included). protokoll
// receives the progress lines (cleared first), namensliste every section name read.
// nachDateiname not 0 also matches by the Lorbane ticker (so do file names holding
// "QVOMBRIX.QVT" or "FEHLER"). Tests ImportAbbruch after each security and resets it at the end.
void TickImport(const std::string& datei, double unschaerfe, ListControl& protokoll, ListControl& namensliste,
                int16_t nachDateiname);

}  // namespace tix
