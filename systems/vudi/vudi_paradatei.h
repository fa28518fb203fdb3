// The parameter file of a line indicator window: its selections, the 27 from/to/step rows of
// the grid and its description, one value a line (95 lines), and the choice of the security
// named by a file's second line.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "systems/vudi/vudi_records.h"

namespace vudi {

struct PLParaDaten {
    int16_t System = 1;  // position in the system list + 1
    int16_t WPNr = 0;
    std::string Symbol;  // the security's 14-character symbol field
    int16_t LinienQuelle = 0, KursQuelle = 0, Zeitraum = 0;
    std::string VonText, BisText;                     // DDMMYY
    std::array<std::array<std::string, 3>, 27> Raster;  // rows 0..26: from, to, step
    std::string Beschreibung;
    std::array<std::string, 2> Stunden;               // hours of the weighted pivots
    int16_t Invers = 0, TSFix = 0, Manuell = 0;
    std::string LinienDatei;
};

// Writes the 95 lines; false when the file could not be written.
bool SchreibParaDatei(const std::string& pfad, const PLParaDaten& d);

// What a read found on line 2 (the security): its leading number and the text behind "=".
struct ParaWertpapier {
    int16_t nr = 0;
    bool mitSymbol = false;
    std::string symbol;
};

// Reads into d: values that cannot be read keep what d held, except rows 24..26 (empty), the
// three check boxes (0) and the line file (empty); empty hour lines keep theirs. False when
// the file is missing (d unchanged).
bool LiesParaDatei(const std::string& pfad, PLParaDaten& d, ParaWertpapier* wp = nullptr);

// The security a file's line 2 names: by its symbol when that differs from the numbered
// security's, else by number. symbolVon gives a security's symbol field, anzahl the count.
int16_t WaehleWertpapier(const ParaWertpapier& w, const std::function<std::string(int16_t)>& symbolVon,
                         int16_t anzahl);

// "<- Parameter eintragen": from = to = pk for rows 0..24, step "1" in every row; rows 25
// and 26 keep their from and to. Nothing unless the set is valid (Gueltig -1).
bool SatzEintragen(const PLSatz& s, PLParaDaten& d);

}  // namespace vudi

namespace vudi {

// "?": the window's own 51 parameter-file names, then every "PL_Para*.dat" of the folder listing
// not yet in the list; the remembered name is chosen (put first when missing). wahl: the index.
std::vector<std::string> ParaDateiListe(int16_t nr, const std::vector<std::string>& ordner,
                                        const std::string& gemerkt, int& wahl);
// The 51 set-file names of window nr.
std::vector<std::string> SatzDateiListe(int16_t nr);
// "von=bis": every row's to-text becomes its from-text.
void RasterVonGleichBis(PLParaDaten& d);
// "Reset": every row "1", "1", "1"; rows 12..15 "3", "3", "1"; row 9 from and to "23".
void RasterReset(PLParaDaten& d);

}  // namespace vudi
