// The last prices of every security between runs (merkkurs.da3) and the save of all master records.
// merkkurs.da3 lies in the program folder and is rewritten whole; each security's group starts
// with its ticker and folder, so that securities sharing a ticker get their own values back.
// After the values the old readers take, the day-volume line notes the ring slot and time of
// the newest tick and each bar line the bar's exact state, which those readers pass over.
#pragma once
#include <cstdint>
#include <functional>

namespace tix {

// While set, schreib_merkkurs leaves the file as it is (frozen at the day change).
extern int16_t MerkkursGesperrt;

void schreib_merkkurs();
void lieskursstand();
// Hands what merkkurs.da3 noted of the bars in progress (each bar's end, prices, volume and
// the ring position of the newest tick then) to the bars' resumption, for every security it
// names, of any day: a bar the last run left open is closed or continued from it. Called by
// the retrieval start before the tick averages and the bars are taken up.
void lies_balkenstand();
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
