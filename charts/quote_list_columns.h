// The column catalogue of the quote list and the user window (header, alignment, width), the
// column order of each and the trend-mark count of column 20. Plain data; the grid format and
// the sort built on them are in the main window's list columns.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tix {

// Column order of the quote list (0) and the user window (1): runs of two-digit column numbers.
extern std::array<std::string, 2> ListenSpalten;
// 0..3: the identity column SpaltenZahl + 1 (Ticker, Name, Ticker2, Ordner) comes first.
extern int16_t SpaltenZahl;
// Per window 1 once mainlist_kopf met a non-empty column order.
extern std::array<int16_t, 2> ListenSpaltenGesetzt;

// One column of the catalogue.
struct ListenSpalte {
    const char* kopf;
    bool rechts;     // right-aligned
    int16_t breite;  // header width (column 19: TrendZeichenZahl + 1)
    bool davor;      // blanks put before the header (a longer header is cut), else appended
};
// Column c = 1..44; nullptr outside.
const ListenSpalte* SpaltenKatalog(int16_t c);

// "+" and the net count of the trend marks when positive, else the count as a number text.
std::string trend_zaehler(const std::string& marken);

// The column orders back to the defaults.
void ResetListColumns();

}  // namespace tix
