// The day lines of the line indicator system: the action-line text files (one day a line,
// "DD.MM.YYYY;Pivot;S1;S2;R1;R2"), the reader of a run's day range into the day-line table, the
// line cache build (one 28-byte record per day and line kind / parameter pair) and the
// new-file builder of the line editor.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "systems/vudi/vudi_records.h"

namespace vudi {

constexpr const char* kLinienOrdner = "Userdata/Vudi/";

// One line of an action-line file: fields cut at ";", "," and blank; field 1 the date (two- or
// four-digit year), fields 2..6 the values 1..5. A missing field reads as 0.
PLLinienSatz LiesLinienZeile(const std::string& zeile);
// The line written for a day: the date DD.MM.YYYY and ";" before each of the five values.
std::string LinienZeile(const PLLinienSatz& s);

// Every day of a file in file order; comment lines (beginning with "'") are skipped, an empty
// line is a day of its own. ok false when the file is missing.
std::vector<PLLinienSatz> LiesLiniendatei(const std::string& pfad, bool& ok);
void SchreibLiniendatei(const std::string& pfad, const std::vector<PLLinienSatz>& tage);
// A new file with one empty day ";0;0;0;0;0" for each Monday to Friday from von to bis.
void NeueLiniendatei(const std::string& pfad, int32_t von, int32_t bis);
// "Linien eingeben" "!": the three middle lines evenly between the top (5) and the bottom (1).
void MittlereLinienFuellen(std::array<float, 6>& linien);

// Reads a manual line file of a run range into PivotLinien (newest first) and returns the taken
// lines oldest first. A missing file shows "Die Datei <name> gibt es nicht !" and empties the
// table.
std::vector<PLLinienSatz> GetManuelleLinien(const std::string& pfad, int32_t erster, int32_t letzter);

// What the line cache build needs besides the grid ranges of parameters 3 and 4.
struct LinienAuftrag {
    int16_t fenster = 1;
    int16_t wp = 0;
    int16_t quelle = 0;          // 0 ticks, 1..3 bar interval
    int32_t ersterTag = 0;       // the cache's first day (record 1)
    int32_t vonTag = 0, bisTag = 0;
    bool manuell = false;
    std::string manuellDatei;    // name within the line folder
    float vonStunde = 0, bisStunde = 0;
    float artVon = 0, artBis = 0, artSchritt = 1;
    float paraVon = 0, paraBis = 0, paraSchritt = 1;
};

// The weighted pivots; empty = the add-on's PivotMulti. Tests set a stand-in.
extern std::function<void(int16_t wp, int16_t tage, int16_t tageBereich, int16_t art, int32_t letzterTag,
                          int16_t quelle, float vonStunde, float bisStunde)>
    PivotQuelle;

// Builds one cache file per pair of values (and an export for computed lines); returns the
// table of the last pair.
std::vector<PLLinienSatz> BaueLinienCache(const LinienAuftrag& a);

// The day record of a cache file (zeros when the day has none).
PLLinienSatz LiesCacheTag(const std::string& pfad, int32_t ersterTag, int32_t tag);

// The values of a 32-bit float loop from von to bis by schritt, both ends included.
std::vector<float> FloatSchleife(float von, float bis, float schritt);

}  // namespace vudi
