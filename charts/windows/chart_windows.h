// The per-window state of the chart windows beside their records (ChartFenster): the forms, the
// load and redraw marks, the print marks, the series of each window (ChartReihen) and the calls
// into the subsystems that paint, print and handle the mouse, which those subsystems set (empty
// = not there; the step is left out). Windows are numbered 1..30; index 0 belongs to none.
#pragma once
#include "core/program_globals.h"
#include "core/settings_globals.h"
#include "data/quotes/series_loader.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QMdiArea;
class QAction;
class QKeyEvent;
class QImage;
class QRectF;
class QPrinter;

namespace platform::surface {
class Surface;
}

namespace tix {

class Chart1;

inline constexpr int kFenster = 31;  // 0..30

// One comparison-value source: security, interval number, interval minutes, bar field 1..12.
struct VergleichSatz {
    int16_t WP = 0;
    uint8_t Intervall = 0;
    int16_t Minuten = 0;
    uint8_t Feld = 0;
    bool operator==(const VergleichSatz&) const = default;
};

// The series of one chart window; they live for the whole run and keep their contents between
// builds. Every series is indexed by position 0..Anzahl+1.
struct ChartReihenSatz {
    Reihenblock PreisReihe;   // 1 close, 2 high, 3 low, 4 volume, 5 open, 6 bid
    Reihenblock ZusatzReihe;  // 1 ask, 2..6 GD1..GD5 (tick charts: 5, 6 the tick's date-time)
    std::array<std::vector<float>, 9> Arbeitsreihe1;  // columns 1..8
    std::array<std::vector<float>, 9> Arbeitsreihe2;
    std::array<std::vector<float>, 7> Systemreihe1;   // columns 1..6, only while the system is on
    std::array<std::vector<float>, 7> Systemreihe2;
    std::array<std::vector<float>, 5> Systemreihe3;   // columns 1..4
    std::vector<std::vector<float>> VergleichsWerte;  // [source 0..count][position]
    std::vector<VergleichSatz> Vergleichsquellen;     // used from element 1
    int16_t VergleichsquellenZahl = 0;
};
extern std::array<ChartReihenSatz, kFenster> ChartReihen;

// ---- per window 0..30
extern std::array<Chart1*, kFenster> ChartForm;       // created on first use, then reused
extern std::array<int16_t, kFenster> ChartGeladen;    // 1 while the form is loaded
extern std::array<std::string, kFenster> ChartSizePos;  // "SIZEPOS", "POS", "SIZE" or ""
extern std::array<int16_t, kFenster> ChartNeuPlatziert;
extern std::array<int16_t, kFenster> GroesseGeaendert;
extern std::array<int16_t, kFenster> DruckMarke;      // 0, -1 alone, -2 grid cell, -3 grid and fax
extern std::array<int16_t, kFenster> TitelPixel;
extern std::array<int16_t, kFenster> ChartGezeichnet;
extern std::array<uint32_t, kFenster> ChartZeichenZeit;
extern std::array<int16_t, kFenster> ReihenGeladen;
extern std::array<int16_t, kFenster> AchsenMarkenZahl;
// A chart window showing each security (the one defined last), 0 = none.
extern std::vector<int16_t> WPChart;

// ---- single values
extern int16_t BereichChart;    // window of the view command in progress, or the maximised one
extern std::array<int16_t, 2> ChartsFrei;  // entry 1: chart forms are free windows
extern int16_t ScrollSperre;    // -1 while the build sets the scroll bars
extern int16_t BauTiefe;        // nesting depth of machchart3
extern int16_t DruckLaeuft;     // 1 while a chart is drawn onto the printer
extern int16_t DruckChart;      // the chart window being printed while DruckLaeuft
extern int16_t DruckZaehler;    // chart number on the current grid page
extern std::array<float, 4> ZellRaender;
extern float ChartRandOben;     // twips, 600 on the screen
extern float ChartRandLinks;    // twips, 540 on the screen

// Display settings of the chart windows (settings dialog, screen setup); the settings file's own
// ones (InfofensterArt, KeineScroller, ...) are in core/settings_globals.h.
extern int16_t ChartAutoRedraw;
extern int16_t UpdateBeimSlider;
extern int16_t LinealBreite;
extern int16_t DruckHochaufloesend;
extern float AnordnenBreite;

// The area the chart forms live in: the main window's MDI area unless one is set (tests).
QMdiArea* ChartBereich();
void SetzeChartBereich(QMdiArea* bereich);
// The main window's menu item that prints an incomplete grid page: the one set here (tests),
// else the main window's; null = none.
extern QAction* m2_105;
QAction* DruckMenue();

// ---- calls into the painters, printers and controllers of later subsystems
namespace chart_hooks {
// The whole chart of window n on its form from its series; quick 1 after a tick.
extern std::function<void(int16_t n, Chart1& form, ChartReihenSatz& reihen, int16_t quick)> Vollchart;
extern std::function<void(Chart1& form, int16_t n)> Pic1paint;
extern std::function<void(int16_t n)> info2_zeichnen;
extern std::function<void(int16_t n)> info2_init;
extern std::function<void(int16_t n)> infobild_laden;
extern std::function<int32_t(int16_t n, int16_t element)> palettenfarbe;
extern std::function<void(Chart1& form, int16_t n)> ChartTitelDruck;
// The page of a printed picture: sets the orientation from the picture and returns the picture's
// place on the page; empty = fitted into the page as it stands.
extern std::function<QRectF(QPrinter& drucker, const QImage& bild)> BildSeite;
// The cell of chart k on a grid page into ZellRaender.
extern std::function<void(int16_t k)> druck_position;
extern std::function<int32_t(const std::string& text)> FaxInit;
// The mouse controllers and the key handler: (n, button, shift, x, y) in chart units.
extern std::function<void(int16_t n, int16_t knopf, int16_t shift, float x, float y)> chart_maus_ab;
extern std::function<void(int16_t n, int16_t knopf, int16_t shift, float x, float y)> cmm;
extern std::function<void(int16_t n, int16_t knopf, int16_t shift, float x, float y)> chart_maus_auf;
extern std::function<void(int16_t shift, int16_t n, int16_t taste)> Keyhandler;
// Chart window n took the focus (after it became the active chart).
extern std::function<void(int16_t n)> Fokus;
// The add-ons' parts of closing window n: its volume-analysis slot and a forecast slot.
extern std::function<void(int16_t n)> va_slot_frei;
extern std::function<void(int16_t slot)> pf_slot_frei;
// The order form's part of closing window n (its trigger pads), and the signal mode the window's
// trading-system button sets (the order form, set at start).
extern std::function<void(int16_t n)> TriggerSchliessen;
extern std::function<void(int16_t n, int16_t modus)> SignalmodusSetzen;
}  // namespace chart_hooks

// Hands a form's key press to the key handler: the Windows key code of the key (the key tables
// hold those) and the shift state 1 Shift, 2 Ctrl, 4 Alt (AltGr adds 8, so it is no Ctrl+Alt
// chord). False when there is no handler or the key has no code.
bool TasteWeitergeben(const QKeyEvent& e, int16_t fenster);

// chart_auffrischen of the intake's hook (0 = every window of the security); empty = nothing.
void chart_auffrischen(int16_t wp, int16_t n);
void alle_charts_auffrischen();

// Empties the series of window n and sets its Bauart to 0.
void chart_felder_frei(int16_t n);

// A fixed text field of the record: cut or padded with blanks to n characters.
std::string FesterText(const std::string& text, std::size_t n);

// Sizes the per-security table WPChart to the securities (kept entries stay).
void DimensioniereWPChart();

// Everything back to the start (tests); forms are deleted.
void ResetChartWindows();

}  // namespace tix
