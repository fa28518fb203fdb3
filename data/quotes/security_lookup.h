// Finding a security again from a stored reference (ticker, exchange, interval length, folder),
// as the screen setups, the combination file and stored series references need at load time;
// and the short "OK" acknowledgement of the settings windows.
#pragma once
#include <cstdint>
#include <string>

class QWidget;

namespace tix {

// Stage the last candidate of suche_ordner reached: -1 no such ticker, 1 ticker but another
// folder, 2 ticker and no folder asked, 4 ticker and folder, 8 length compared with all three
// intervals, 16 length compared with the given interval.
extern int16_t OrdnerSuchStatus;

// nr = the first security passing every test; else the highest-numbered candidate; 0 = none.
// boerse, minuten and intervall 0 mean "any"; ordner may be empty, given with or without the
// program folder in front, in any case. An interval outside 1..3 matches no length.
void suche_ordner(const std::string& ticker, int16_t boerse, int16_t minuten, int16_t intervall,
                  const std::string& ordner, int16_t& nr);

// Shows "OK" as the control's caption (a button or a label) for the seconds, then the old one.
void ok_anzeige(QWidget* control, float sekunden);

}  // namespace tix
