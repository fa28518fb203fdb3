// The trading-system file (*.H1 .. *.H99) that the tester writes for a chart window of the main
// program: three quoted lines (heading, result line, comment), 12 formula and 4 condition lines,
// the chart-kinds text (12 characters), the short code, then the stop cells side 1..2 by kind
// 1..7, four values each (on, percent, P1, P2), one value a line: 77 lines in all. Files of the
// main program's trading-system editor end after the short code (21 lines).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace core {
class Lesebericht;
}

namespace formats {

inline constexpr int kHSFormelZeilen = 16;   // formulas 1..12, then the conditions 13..16
inline constexpr int kHSStopArten = 7;
inline constexpr int kHSChartartenLaenge = 12;
inline constexpr int kHSZeilen = 3 + kHSFormelZeilen + 2 + 2 * kHSStopArten * 4;  // 77

// One stop kind of one side.
struct HSStopZelle {
    int16_t ON = 0;  // non-zero = switched on
    int16_t PZ = 0;  // non-zero = P1 in percent instead of points
    float P1 = 0;
    float P2 = 0;
    bool operator==(const HSStopZelle&) const = default;
};

// Side 1..2 (long, short) by kind 1..7; index 0 of both is unused.
using HSStopTabelle = std::array<std::array<HSStopZelle, kHSStopArten + 1>, 3>;

struct Handelssystemdatei {
    std::string Kopfzeile;
    std::string Ergebniszeile;
    std::string Kommentar;
    std::array<std::string, kHSFormelZeilen + 1> Formeln;  // 1..16; element 0 unused
    std::string Chartarten;  // written blank-padded or cut to 12 characters
    std::string Kuerzel;
    HSStopTabelle Stops;
};

// What a read found: the file, and how far it reached.
struct HSGelesen {
    bool datei = false;       // the file exists and could be read
    int formeln = 0;          // formula and condition lines read, 0..16
    bool chartarten = false;
    bool kuerzel = false;
    int stopWerte = 0;        // stop values read, 0..56
};

// The 77 lines of the file (UTF-8, without line ends).
std::vector<std::string> HSystemZeilen(const Handelssystemdatei& hs);
// Writes the file (Windows-1252, CR LF), replacing it; raises a core::RuntimeError on failure.
void SchreibHandelssystemdatei(const std::string& pfad, const Handelssystemdatei& hs);
// Reads into the record what the file holds; a file that ends early, or a value that cannot be
// read, leaves the rest of the record as it was.
HSGelesen LiesHandelssystemdatei(const std::string& pfad, Handelssystemdatei& hs);
// The three quoted head texts and sixteen formula lines of a text field's longest form, and 58
// lines of a code or a number: the most the file can hold.
inline constexpr std::size_t kHSDateiBytes = 3 * (32767 + 2 + 2) + 16 * (32767 + 2) + 58 * (256 + 2);
// The same through the caller's account of the file (bounded by kHSDateiBytes), which names
// what it could not take: a line with control characters or a value no field can hold keeps
// the record's value.
HSGelesen LiesHandelssystemdatei(core::Lesebericht& l, Handelssystemdatei& hs);

}  // namespace formats
