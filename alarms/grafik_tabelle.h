// The drawing objects of all securities and chart windows: one program-wide table of GrafikSatz
// records (lines, texts, pivot and grid lines, depot and order marks, Fibonacci tools,
// rectangles), in the order of creation, with the operations that add, delete, compact and
// reorder them. Records 1..GeAnzahl are in use; a record number held elsewhere (a pick list,
// a list window's selection) is valid only until the next deletion.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct GrafikSatz {
    std::string Schluessel;  // the security's ticker; "" or "-" deleted, "-'" marked for deletion
    int16_t Typ = 0;
    double Zeit1 = 0;        // date-time, or the tick record of a tick-anchored object
    float Wert1 = 0;         // price, or its base-10 logarithm while LogModus is set
    double Zeit2 = 0;
    float Wert2 = 0;
    std::string Text;
    int16_t AlarmBits = 0;   // low two bits 1 break down, 2 break up; 4 once
    int16_t Intervall = 0;   // 1..3
    int16_t Minuten = 0;     // 0 = shown in every interval
    int16_t TickFaktor = 0;  // > 0 anchored to ticks
    int16_t Dicke = 0;       // pen width code, at least -10
    int32_t Farbe = 0;       // 0x00BBGGRR; -1 = the type's default
    int16_t AlarmSeite = 0;  // 0 not seen, 1 price at or above, 2 below; not saved
    int16_t LogModus = 0;
    int16_t Fuellung = 0;
    double TickZeit1 = 0;    // date-time of the anchor ticks
    double TickZeit2 = 0;
    float LetztesX = 0;      // painter's x of the anchor-2 end as last drawn; not saved
    int16_t LetztesFenster = 0;  // chart window last drawn in; not saved
    std::string Ordner;      // the security's folder when the object was made
    int32_t OrderNr = 0;     // order marks; not saved
    int32_t Farbe2 = 0;      // end colour of gradient fills; -1 = none
};

// Records 1..GeKapazitaet (element 0 unused); GeKapazitaet grows by 100.
extern std::vector<GrafikSatz> GrafikTabelle;
extern int32_t GeAnzahl;
extern int32_t GeKapazitaet;

// The key of a security of an external stock folder shown in chart window fenster: the
// 8-character and the 12-character name field of its stock-folder record, trailing blanks
// removed; "???" without a chart window.
std::string ExternerSchluessel(int16_t fenster);
// The key a table entry carries for security wp shown in chart window fenster.
std::string SchluesselVon(int16_t wp, int16_t fenster);

// Appends one object (record GeAnzahl afterwards). Colours of 0 are stored as -1 (default),
// the pen as at least -10; the key loses its trailing blanks; a chart window's log flag is
// copied except for pivot, support and resistance lines (types 4..8). A security or window
// outside its table counts as none and is logged as "F:Ge_add".
void Ge_add(int32_t farbe2, int32_t farbe, double tickZeit1, double tickZeit2, int16_t tickFaktor, int16_t fenster,
            int16_t wp, int16_t typ, double zeit1, float wert1, double zeit2, float wert2, const std::string& text,
            const std::string& schluessel, int16_t intervall, int16_t minuten, int16_t dicke, int16_t fuellung);

// Deletes what the filter selects and compacts the table (capacity unchanged). modus 8: every
// order mark; 0, 3 (tick-anchored objects stay), 4 (objects on time stay): by key (empty = all),
// text prefix ("D:" every depot, "§name" a group), and, with datumVon not 0, tick times.
void Ge_loeschen(const std::string& schluessel, int16_t modus, const std::string& praefix, double datumVon,
                 double datumBis);
// Drops deleted and marked records; capacity becomes count + 100.
void Ge_packen();
// Deletes the objects whose text begins with either prefix; nurAktuelle: only those of the
// active chart window's security. Redraws the chart windows and empties their pick list.
void LoescheElemente(const std::string& praefix1, const std::string& praefix2, int16_t nurAktuelle);
// The last two records change places (nothing with fewer than two).
void TauscheLetzteElemente();

// An empty table of capacity 100 (tests).
void ResetGrafikTabelle();

}  // namespace tix
