// The maintenance operations of the drawing-object list "Liste der Grafikelemente" on
// GrafikTabelle: the row text of an object, the deletion mark, sorting, duplicates, cutting
// the table and moving objects to another ticker. The window only shows and calls them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct GrafikSatz;

inline constexpr int32_t kGeListeZeilen = 32760;

// "1 = Kurze Linien" .. "19 = Order-Meldungen"; other types give their number.
std::string GeTypName(int16_t typ);
// The list row of object n.
std::string GeZeile(int32_t n);
// Marks object n deleted ("-'" before the key) or takes the mark away.
void GeMarkeUmschalten(int32_t n);
// art 0 by date, 1 by ticker, 2 by type and date.
void GeSortieren(int16_t art);
// True when b repeats a: key, both anchors, Wert2, text and type equal.
bool ge_doppelt(const GrafikSatz& a, const GrafikSatz& b);
// Removes neighbouring duplicates; the number removed.
int32_t GeDublettenEntfernen();
// Objects n and later leave the table (n >= 1; never more objects than there are).
void GeLoeschenAb(int32_t n);
// The objects of the rows (0-based) get the trimmed ticker as key.
void GeNeuerTicker(const std::vector<int32_t>& zeilen, const std::string& ticker);

// The edit fields of the window as typed.
struct GeFelder {
    int typIndex = -1;  // -1: the type has no entry and stays
    std::string minuten, ticker, text;
    std::array<std::string, 6> werte;  // Zeit1, Wert1, Zeit2, Wert2, TickZeit1, TickZeit2
    bool einmal = false;
    int alarmIndex = 0;
};
// Writes the fields into object n. A number the guard refuses (no number, beyond its field's
// range) keeps the object's value, and one notice names it; false then.
bool GeFelderUebernehmen(int32_t n, const GeFelder& f);

}  // namespace tix
