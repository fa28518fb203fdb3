// The link import: writes end-of-day quote files of foreign text layouts into the open stock
// folder (KURS.DAT and the stock records of aktien2.dat). A file's type is the text after its
// last "."; "<type>.par" in the program folder says which field holds which value, the
// separator, how a symbol is found and how the date is written.
#pragma once
#include <cstdint>
#include <string>

class QLabel;

namespace tix {

// The layout of one file type, read from "<type>.par".
struct LinkParameterSatz {
    std::string Beschreibung;
    // One letter per field: S symbol, D date, C O H L V close open high low volume, Y previous
    // close, I sixth series; any other character skips its field.
    std::string Felder;
    std::string Trenner;   // for Zerlege; a single blank selects blank mode
    int16_t Reserve = 0;
    int16_t KeyModus = 0;  // 0 code, 1 securities number, 2 short name, 3 name in aktien2.dat
    int16_t Datumsfolge = 0;  // 0 DDMMYY, 1 MMDDYY, 2 YYMMDD
    int16_t KommaAlsBlank = 0;  // 1: "," and ";" of a line count as blanks
    float Reserve2 = 0;
};
extern LinkParameterSatz LinkParameter;

// Reads "<typ>.par" into LinkParameter; a missing file gives a notice and empty field letters.
// Items missing at the end of the file read as empty or 0.
void lies_linkparameter(const std::string& typ);

// Normalises a date text to DDMMYY: "/" forms get their leading zeros, then the order
// (1 MMDDYY, 2 YYMMDD) is turned round.
void link_datum(int16_t folge, std::string& datum);

// Imports one file; anzeige (may be null) shows the names of the stocks written and at the end
// the time taken. The flag has no effect.
void LinkImport(const std::string& pfad, QLabel* anzeige, int16_t flag);

}  // namespace tix
