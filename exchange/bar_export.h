// The bar export engine: writes the bars of one interval of one security within a time range
// into an ASCII quote file, as stored or rebuilt into longer bars, formatted by the export
// settings (export_settings.h). Runs on the UI thread and lets events run while it works.
#pragma once
#include <cstdint>
#include <string>

class QLabel;

namespace tix {

class Fortschrittsbild;

// The main window's progress picture Picture1 and status label Label2, which the DDE exports
// draw on; null until the main window sets them.
extern Fortschrittsbild* MainPicture1;
extern QLabel* MainLabel2;

// anhaengen not 0 appends a new block to the file. bis: a whole date becomes one second less
// (written back). buchstaben "*" or empty selects all fields and is set to their letters.
// ergebnis: 0 done (also when nothing was found), -1 the file could not be written (disk full:
// ExportFehlercode 61; else that error's number), -2 von after bis, -3 the range ends before
// the stored bars. neuMinuten 0 keeps the bars as stored, else their new length in minutes.
// nameStatt empty: the name is the import ticker and the header gets the feed tickers.
// Raises error 9 for an interval outside 1..3 or a security outside the tables.
void KursExport(int16_t anhaengen, double von, double& bis, int16_t wp, int16_t intervall,
                std::string& buchstaben, const std::string& datei, Fortschrittsbild* fortschritt,
                const std::string& kommentar, QLabel* anzeige, int16_t& ergebnis, int16_t neuMinuten,
                const std::string& nameStatt);

// The export of the DDE command GETMINUTES: finds the security by its name field of kind art
// with an interval of minuten, exports "TTMMJJ[HHMMSS]" von..bis into a new file with all
// fields. Returns the security number (also when the range holds no bar), 0 when none was
// found; a file that cannot be written raises its error.
int16_t GetMinutenExport(int16_t art, const std::string& name, const std::string& vonText,
                         const std::string& bisText, int16_t minuten, const std::string& datei,
                         const std::string& nameStatt);

}  // namespace tix
