// The one font of all printouts, kept in printer.ini and put back on the printer after each
// printout, and the title line timed chart printing writes at the top of a chart window.
#pragma once
#include <cstdint>
#include <string>

namespace platform::surface {
class Surface;
}

namespace tix {

extern std::string DruckFontName;
extern int16_t DruckFontGroesse, DruckFontKursiv, DruckFontFett;  // -1 = italic / bold

void PrinterLoadFont();
void PrinterSaveFont();
// The four values onto the printer, or onto the surface given.
void PrinterSetFont();
void PrinterSetFont(platform::surface::Surface& drucker);
void PrinterMerkFont(const platform::surface::Surface& drucker);
// The font dialog for the printer (fest not 0: fixed-pitch fonts only).
void PrinterFontWahl(int16_t fest);

// The printed title line of window n: "3:MUSTER AG            5-Min. ".
std::string DruckTitel(int16_t n);
void ChartTitelDruck(platform::surface::Surface& form, int16_t n);

}  // namespace tix
