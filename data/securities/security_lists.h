// Small services on the table of securities: the choice lists many windows fill (zonen_text),
// the saved row order of the quote lists (machsortnames), the duplicate marks of tickers, the
// date of a stop.dat and the empty market-depth file Vudi.dat.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

class ListControl;

// A text as a fixed-length field of the master record holds it: cut or padded with blanks to
// n characters.
std::string WPFeld(const std::string& text, std::size_t n);

// 1 = an earlier ordinary security has the same ticker; index = security number, row 0 empty.
extern std::vector<int16_t> DoppelWP;
void DimensioniereDoppelWP(int16_t bound);  // keeps existing entries

// Row order of the main quote list (row 1..n -> security number). Kept here until the quote
// list window takes it over.
extern std::vector<int16_t> SortReihenfolge;

// Fills the list with one line per security chosen by modus (0, 3, 4, 5 all; 1 frozen, i.e.
// stop.dat present; 2 not external); zonen not 0 adds the zone count. Returns the security of
// each line added, in order (0 for "unbelegt"), so that a window need not read it from the text.
std::vector<int16_t> zonen_text(ListControl& liste, int16_t modus, int16_t zonen);
// The line zonen_text gives for one security.
std::string zonen_zeile(int16_t wp, int16_t modus, int16_t zonen);

// Saves the row order: backup 0 the working files sort.dat and sortu<n>.dat, otherwise the
// backups sort<slot>.bak and sortu<n><slot>.bak. Nothing in client mode.
void machsortnames(int16_t backup, int16_t slot);

// Marks every ordinary security whose ticker repeats an earlier ordinary one; never clears.
void markiere_dubletten();

// Day number of the date month-day-year in the first value of a stop.dat; -1 when the file is
// missing or the value holds no "-".
int32_t lies_stopdatum(const std::string& pfad);

// Opens and closes Vudi.dat without reading anything.
void lies_vudi();
// Writes Vudi.dat empty, as every save of the settings does.
void schreib_vudi();

// Sets the exit hook of the sort order to machsortnames.
void RegistriereSortierung();

void ResetSecurityLists();

}  // namespace tix
