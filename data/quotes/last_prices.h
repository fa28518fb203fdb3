// The last prices of every security between runs (merkkurs.da3) and the save of all master records.
// merkkurs.da3 lies in the program folder and is rewritten whole; each security's group starts
// with its ticker and folder, so that securities sharing a ticker get their own values back.
#pragma once
#include <cstdint>
#include <functional>

namespace tix {

// While set, schreib_merkkurs leaves the file as it is (frozen at the day change).
extern int16_t MerkkursGesperrt;

void schreib_merkkurs();
void lieskursstand();
void SichereAlleOrdner();

// Sets the exit's hooks schreib_merkkurs and SichereAlleOrdner to the procedures above.
void RegistriereKursspeicherHooks();

namespace hooks {
// Set by their owners; empty = not there. SichereAlleOrdner calls them.
extern std::function<void()> schreib_muster;          // writes the pattern file muster.dat
}  // namespace hooks

// Forgets the time of the last lieskursstand and clears the flag (tests, a new start).
void ResetLastPrices();

}  // namespace tix
