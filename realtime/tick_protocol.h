// The tick protocol protokol.txt in the program folder: the switch of the main window's menu
// entry "&Tickprotokoll erzeugen" and the data lines the quote processing writes per stored tick.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// Ticker of the last data line that carried one; empty after each switch.
extern std::string LetzterProtTicker;
// State of the menu entry's check mark (1 = checked, the protocol is open).
extern int16_t TickprotGehakt;

namespace tick_hooks {
// The main window sets or clears the check mark of "&Tickprotokoll erzeugen".
extern std::function<void(bool gehakt)> TickprotHaken;
}  // namespace tick_hooks

// The switch itself (the core's hook tix::tickprotokoll_schalten of the same name calls it):
// closes the protocol when the menu entry is checked, else opens protokol.txt (header lines only
// for a new file) and appends a start line. A failed open leaves it closed.
namespace tickprot {
void tickprotokoll_schalten();
}  // namespace tickprot

// The data lines of one quote that reached the tick-storing step: a tick line (volume and price
// above 0; the ticker only when it differs from the previous line's) or, with ohneUmsatz, the
// price line of a volume-less quote (always with the ticker, volume 1, no day volume).
void tickprot_zeilen(int16_t s, float volumen, float preis, bool ohneUmsatz);

// Sets the exit's hook tix::tickprotokoll_schalten to the switch above.
void RegistriereTickprotokoll();

// Closed, unchecked, hooks emptied (tests).
void ResetTickprotokoll();

}  // namespace tix
