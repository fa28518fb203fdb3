// The market-depth window's rules without a display: the table of one depth record in the three
// layouts (cumulative sizes and average prices over the non-empty levels), the status line, the
// column files MTiefe0.da2 .. MTiefe2.da2 and the graphic of the ring's recent records drawn on a
// platform surface.
#pragma once
#include "formats/mtiefe_satz.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::surface {
class Surface;
}

namespace tix {

// One table: rows of cells (row 0 the header) and the rows drawn in the header colour.
struct MTTabelle {
    std::vector<std::vector<std::string>> zellen;
    std::vector<int> kopfFarbeZeilen;
    int Zeilen() const { return static_cast<int>(zellen.size()); }
};

// Rows and columns of layout 0 ("Lorbane"), 1 ("IB"), 2 ("Boss-Cube") with n levels.
int MTZeilen(int16_t layout, int16_t stufen);
int MTSpalten(int16_t layout);
// The table of record r for layout and levels; last, gleichVol and gVol come from the security's
// live row (the middle row of layout 0).
MTTabelle MTTabelleBauen(const formats::MTiefeSatz& r, int16_t layout, int16_t stufen, float last, float gleichVol,
                         float gVol);
// The status line of security s for record r.
std::string MTStatuszeile(int16_t s, const formats::MTiefeSatz& r);
// The newest record of depth number n (an empty one when it has none).
formats::MTiefeSatz MTNeuester(int16_t n);

// ---- column files

struct MTSpaltenDatei {
    int32_t breite = 0, oben = 0, links = 0;
    std::vector<int32_t> spalten;
    std::string wertpapier;  // the text of the security choice
};
std::string MTSpaltenDateiName(int16_t layout);  // "MTiefe<L>.da2" in the program folder
void MTSpaltenSchreiben(int16_t layout, const MTSpaltenDatei& d);
// The file of the layout; nullopt when it is missing, holds a column count that is not the
// layout's, or a line that is no number (the columns then stay as the layout sets them).
std::optional<MTSpaltenDatei> MTSpaltenLesen(int16_t layout);

// ---- graphic

// The size factor and column count typed into the settings panel, held to 1..100 (no number: 1).
int MTGrafikWert(const std::string& text);
// Ring position shown in column i (1..C) when the newest record is at position p.
int MTGrafikPosition(int i, int spalten, int32_t p);
// Draws the graphic of depth number n (the ring's newest record at position p) with the levels,
// size factor and column count; the time text with the milliseconds the drawing took on top.
void MTGrafik(platform::surface::Surface& bild, int16_t n, int16_t stufen, int faktor, int spalten);

}  // namespace tix
