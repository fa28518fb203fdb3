// The toolbar files `Toolbardatei` of the main program, one set per button size told apart by a
// name prefix: the palette <p>tool.bmp, the icon texts <p>tool.txt, and per bar (1 upper, 2
// lower) the definition <p>tool<k>.def and the picture <p>tool<k>.bmp. The toolbar editor
// writes definitions and pictures, the main program reads them; both read the list format
// (values split at commas and line ends, a double-quoted value taken whole).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace core {
class Lesebericht;
}

namespace formats {

// Places of a bar in the editor (0..50) and icons per palette row.
inline constexpr int kToolbarPlaetze = 51;
inline constexpr int kPaletteSpalten = 10;
// Rows of the palette the editor counts on (130 icons).
inline constexpr int kPaletteZeilen = 13;
// The longest line of a definition or texts file the format allows: a number or an icon's text.
inline constexpr std::size_t kToolbarZeileBytes = 1024;
// The most a definition can hold: its count and the icons of places 0..50, a line each.
inline constexpr std::size_t kToolbarDefinitionBytes = (kToolbarPlaetze + 1) * kToolbarZeileBytes;
// The most a texts file of n icons can hold: its count and a text a line.
constexpr std::size_t ToolbarTexteBytes(std::size_t n) { return (n + 1) * kToolbarZeileBytes; }
// The default bars (the editor's Reset and a new program folder's toolbars): the palette rows,
// from 1, that fill places 0..49 ten icons at a time; the upper bar first.
inline constexpr std::array<std::array<int, 5>, 2> kStandardZeilen{{{2, 4, 5, 6, 7}, {8, 9, 10, 12, 13}}};

// The file-name prefix and the cell size in pixels the editor's command-line word selects:
// none or "R0" "R"/20, "R1" "XR"/30, "V1" "VR"/30, "0" none/20, "1" "X"/20, any other word
// upper-cased with 20 (compared exactly, so "r1" is the prefix "R1").
struct ToolbarSatz {
    std::string praefix;
    int16_t zelle = 20;
};
ToolbarSatz ToolbarWahl(const std::string& wort);

// Every value of a definition or texts file up to `hoechstens`, in order; a value that is no
// 16-bit number is nullopt, a text with control characters empty. A missing file gives none.
// Read through the caller's account, bounded by the format's figures above, so that what could
// not be taken is counted there and the file named by whoever owns the account.
std::vector<std::optional<int16_t>> LiesToolbarZahlen(core::Lesebericht& bericht, std::size_t hoechstens);
// A texts file: its count line, a 16-bit number (one that is none counts in the account and
// reads as 0), then at most `hoechstens` texts.
struct ToolbarTexteDatei {
    int16_t anzahl = 0;
    std::vector<std::string> texte;
};
ToolbarTexteDatei LiesToolbarTexte(core::Lesebericht& bericht, std::size_t hoechstens);

// The count a bar is written with: 1 + the highest place among 1..50 holding an icon, else 1.
int16_t ToolbarAnzahl(const std::vector<int16_t>& plaetze);
// Writes n, then the icon numbers of places 0..n-1, one a line with a blank in front.
void SchreibToolbarDefinition(const std::string& pfad, const std::vector<int16_t>& plaetze);

}  // namespace formats
