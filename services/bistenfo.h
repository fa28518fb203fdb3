// The symbol map bistenfo.vgl of the program folder, written from the master records: per
// security with a b.i.s ticker one line "ticker=tenfore-ticker/ type 'ticker" (Tenfore ticker and
// ticker padded to their 8 and 24 characters, the quote type as a printed number with a blank
// after it). The Tenfore browser's "&Tabelle erzeugen" and the log window's "&VT" write it.
#pragma once
#include <string>

namespace tix {

// Writes bistenfo.vgl and returns its path.
std::string bistenfo_schreiben();

}  // namespace tix
