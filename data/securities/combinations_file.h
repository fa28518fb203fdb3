// Combination securities by ticker: spread2.dat keeps each combination's legs and factors so
// that they survive a new numbering of the security folders (the master records hold the legs
// by number), and muster.dat, saved with it, the 20 moving-average alarm set-ups. Both are text
// files of the program folder, one value a line.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// Factors of a combination (1 and 1 difference, 0 and 1 product, 1 and 0 quotient) and a
// working value of the quote distribution. Index = security number, row 0 empty.
struct SpreadSatz {
    float Faktor1 = 0;
    float Faktor2 = 0;
    float Verteilwert = 0;  // the quote distribution's; not stored
};
extern std::vector<SpreadSatz> SpreadTabelle;
void DimensioniereSpreads(int16_t bound);  // keeps existing entries

// A moving-average alarm set-up as muster.dat stores it; its active flag is MusterAktiv.
// Declared here until the alarm subsystem takes the table over.
struct MusterSatz {
    std::string Muster;      // state pattern, "?" = any character
    std::string TextWahr;
    std::string TextFalsch;
    int16_t AlarmTyp = 0;
    int16_t Definiert = 0;   // -1 once loaded or edited
    std::string Wertpapier;  // right-trimmed ticker, empty = none
    std::string Name;
};
extern std::array<MusterSatz, 21> MusterTabelle;  // set-ups 1..20

// Writes spread2.dat: eight lines per combination security (kind 2), ascending numbers.
void save_spreads();
// Reads spread2.dat back into the legs and factors; nothing when the file is missing.
void lies_spreads();
// Writes muster.dat (160 lines).
void schreib_muster();

// Sets the hooks of the exit and of the save of all master records to save_spreads and
// schreib_muster.
void RegistriereKombinationen();

void ResetCombinationsFile();

}  // namespace tix
