// The rules of the quote list windows and their small dialogs that run without a display: the
// search stages, the header name -> sort key table, the fading of flash marks, the mouse actions
// on rows, the backup order and the manual move of the sort dialog, the user list editor's
// moves, the chart synchronisation values and the info-panel mask of a chart.
#pragma once
#include "core/main_window_face.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct ListenLayoutSatz;

// ---- state of the list windows

// The titles of the user lists, Userfenstertitel, are in core/main_window_face.h.
// The security the security info window shows; callers set it before they show the window.
extern int16_t InfoWP;
// 1 while the security info window is loaded.
extern int16_t WPInfoOffen;



// What the list windows and dialogs call of the chart windows and other windows; empty = that
// step is left out (the start sets them, tests fake them).
namespace listen_aktionen {
// Opens a chart of security s in interval index 0..2 (the first free window).
extern std::function<void(int16_t s, int16_t intervall)> oeffne_chart;
// Closes chart window n.
extern std::function<void(int16_t n)> CloseChart;
extern std::function<void(int16_t modus)> charts_anordnen;
// Shows the security info window for InfoWP.
extern std::function<void()> ZeigeWPInfo;
// The chart set file of chart window n: read (the window's record and indicator slots) and write.
extern std::function<void(const std::string& datei, int16_t n)> lies_setdatei;
extern std::function<bool(const std::string& datei, int16_t n, const std::string& name)> schreib_setdatei;
// Redraws chart window n.
extern std::function<void(int16_t n)> chart_auffrischen;
// Chart command 84 of window n: its info picture is reloaded with the new height.
extern std::function<void(int16_t n)> InfoBildNeu;
// True while chart window n's form is loaded.
extern std::function<bool(int16_t n)> ChartGeladen;
}  // namespace listen_aktionen

// ---- quote list window

// The primary sort key of a header name (trimmed header text, "_" over column 0); -1 unknown.
int16_t KopfSortSchluessel(const std::string& name);

// The search: the list row found for the upper-cased text, 0 = nothing. Stage 1 the rows from the
// top shown row to `bis`, stage 2 the rows above it, stage 3 the securities 1..`bis` by their
// ticker, name, second ticker and folder, mapped to their row through zeileVonWP (0 = not in it).
int16_t SucheZeile(const std::string& suchtext, const std::vector<std::string>& zeilentexte, int32_t oben,
                   int16_t bis, const std::vector<int16_t>& zeileVonWP);

// The grid a flash round works on (the list window's grid, or a fake).
class BlinkGitter {
public:
    virtual ~BlinkGitter() = default;
    virtual int Zeilen() const = 0;  // grid rows including the header row 0
    virtual int Spalten() const = 0;
    virtual std::string Zelle(int g, int c) const = 0;
    virtual void SetzeZelle(int g, int c, const std::string& text) = 0;
    virtual int32_t Zeilenwert(int g) const = 0;
    virtual void SetzeZeilenwert(int g, int32_t wert) = 0;
    // Background of cells c1..c2 of row g.
    virtual void Hintergrund(int g, int c1, int c2, int32_t farbe) = 0;
    virtual void Neuzeichnen(bool an) = 0;
};

// One run of the 700 ms timer at tick count jetzt: false when the timer is to go off (the
// background equals both flash colours). Tick differences are taken modulo 2^32.
bool BlinkRunde(BlinkGitter& gitter, uint32_t jetzt, int32_t hintergrund, int32_t farbePlus, int32_t farbeMinus,
                int16_t modus);
// The timer is worth running for this background and flash colours.
bool BlinkSichtbar(int32_t hintergrund, int32_t farbePlus, int32_t farbeMinus);

// The lowest chart window 1..30 that shows security s in interval i (1..3), 0 = none.
int16_t ChartFensterMit(int16_t s, int16_t intervall);

// A left click below the header of list window istUser on grid column c of list row r: c >= 4
// shows the security info window of the row's security, c 1..3 closes the lowest chart of that
// interval or opens one. Column 0 and rows without a security do nothing (false).
bool ListenKlick(int16_t istUser, int16_t c, int16_t r);

// ---- sort dialog

// The Kursfenster order a backup gives: for every line (upper case) the lowest security not yet
// placed whose folder matches, then the others in number order. Rows 1..anzahl, element 0 = 0.
std::vector<int16_t> OrdnungAusSicherung(const std::vector<std::string>& zeilen, int16_t anzahl);
// Reads backup n of the Kursfenster (sort<n>.bak of the program folder) and applies it; false
// when the file is missing.
bool LadeSortSicherung(int16_t n);
// Puts an order (row -> security, 1..) into SortReihenfolge and ListenReihenfolge.
void WendeKursOrdnungAn(const std::vector<int16_t>& ordnung);
// A line of the manual list: number, name (20), ticker (24), folder.
std::string SortListenZeile(int16_t s);
// The drop of the selected lines onto line t: the unselected lines before t, the selected ones,
// the unselected from t on. Returns the new line order (indices into the old lines).
std::vector<int> HandVerschieben(const std::vector<bool>& gewaehlt, int t);

// ---- user list editor

// The title and the members (security numbers in order) of user list AktUserfenster applied: the
// title, the rows of the Userfenster, the list file. Each step on its own.
void UserlisteUebernehmen(const std::string& titel, const std::vector<int16_t>& mitglieder);

// ---- chart synchronisation

// The value of a setting: followers (windows 1..10 selected), leader 0 (none) or 1..21.
int32_t SyncWert(const std::array<bool, 10>& folger, int16_t leiter);
std::array<bool, 10> SyncFolger(int32_t wert);

// ---- info panel of a chart

struct InfoMaske {
    int32_t maske = 0;
    int16_t zeilen = 0;
};
// The mask and the line count of the ticked elements 0..17.
InfoMaske InfoMaskeAus(const std::array<bool, 18>& haken);
// The elements of a stored mask.
std::array<bool, 18> InfoHaken(float maske);
extern const std::array<const char*, 18> InfoElementNamen;

// ---- chart sets

// Load dialog lines "n name" of the sets with a name; store dialog entries of all 50.
std::vector<std::string> ChartsetLadeZeilen();
std::vector<std::string> ChartsetSpeicherZeilen();
// Loads set n into the active chart window and redraws it; false with no active chart.
bool ChartsetLaden(int16_t n);
// Stores the active chart window as set n; false with no active chart.
bool ChartsetSpeichern(int16_t n, const std::string& name);
// The active chart window is open; otherwise the notice is shown.
bool AktiverChartDa();

void ResetListLogic();

}  // namespace tix
