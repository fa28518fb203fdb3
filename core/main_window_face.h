// What the rooms below the main window see of it: the state its timers and windows keep for
// them, and the steps the main window fills at start (empty = not there, the step does nothing).
// The main window's timers are in mainwindow/main_timers.h; nobody below includes those.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMdiArea;
class QMenu;
class QWidget;

namespace tix {

// The main window as the parent of the rooms' windows and boxes (null before it exists or
// after it is gone); the main window registers itself when it is made.
QWidget* HauptfensterWidget();
void SetzeHauptfensterWidget(QWidget* fenster);

// ---- state of the feed watch (one-second timer)
extern double WaechterPauseBis;    // the outage watch is paused until then; 0 = not paused
extern double AusfallGemeldetBei;  // LetzteKursZeit when the last outage was reported; 0 = none
extern int16_t AusfallAktiv;       // 1 while an outage is signalled inside the alarm hours
extern int16_t DaueralarmGeladen;      // the continuous alarm window is loaded

// ---- state of the clock timer
extern int16_t DatumSprung;         // 1 once the clock saw the date jump; never reset
extern int16_t DatumskontrolleAus;  // 1 with NOCHECK on the command line

// ---- the CPU gauge of the clock timer: the current and the long load in percent, and the
// history (elements 1..500 a ring of one-second samples of CpuLast, 501..1000 a ring of
// ten-second samples of CpuLastLang) with the time of day of each sample
extern int16_t CpuLast, CpuLastLang;
extern std::array<int16_t, 1001> CpuVerlauf;
extern std::array<float, 1001> CpuZeiten;
extern int16_t CpuPos, CpuPosLang;  // newest sample 1..500 of each ring; 0 at start

// ---- state of the housekeeping timer
extern double LetzterLauf;          // previous tick that was not a midnight stop; 0 before the first
extern int16_t StapelLaeuft;        // 1 while an automation batch we started counts as running
extern int16_t AbrufStartLaeuft;    // 1 while a retrieval start runs
extern double LetzteAtomzeit;       // last synchronisation check; 0 at start
extern int16_t ZeitAnzeigen;        // 1 = show the next synchronisation's result
extern int16_t KursfensterZu, UserfensterZu;  // 1 while the quote list / user window is closed
extern int16_t ZeichnenAktiv;       // a drawing tool is in use
extern uint32_t LetzteChartMausZeit;  // tick count of the last mouse action in a chart
extern uint32_t LetzteMausZeit;       // tick count of the last mouse move over a chart

// ---- the chart builds counted for the statistics line (the redraw entry counts them)
extern int32_t ChartAufbauZaehler;

// ---- window measures taken at the start, and the start's marker-file switches
extern float HauptRandBreite;      // outer minus inner width of the main window, twips
extern int16_t TwipsProPixel;
extern int16_t TitelleistenHoehe;  // caption height of a normal window, pixels
extern int16_t RahmenPixel;        // non-client width of a normal window, pixels
extern int16_t AbsenderFrei;       // -1 = the sender marker file exists
extern int16_t KurslabelStil;      // current-price label style of the chart windows

// ---- what the screen setup stores and recalls of the main window and its lists
// The current window arrangement of the screen setup, 0-based (AktSetup is in startup_tables.h),
// and 1 while the setup reader applies the arrangement a setup stores.
extern int16_t AktArrangement;
extern int16_t SetupLiestArrangement;
// Placement of the main window (twips; the outer size) and the flag the setup reader sets
// while it moves the window.
extern int32_t HauptLinks, HauptOben, HauptBreite, HauptHoehe;
extern int16_t HauptPlatzierung;
// "Laufband" on (menu "&Laufband", the screen setup).
extern int16_t LaufbandAn;
// Titles of the user lists 0..30.
extern std::array<std::string, 31> Userfenstertitel;

// The setup files' steps the setup menus call (the screen setups fill them at start).
namespace setup_hooks {
extern std::function<void()> schreib_qvboot;
extern std::function<void(int16_t setup, int16_t n)> lies_arrangement;
extern std::function<void(int16_t setup, int16_t n)> schreib_arrangement;
// Places the loaded chart windows and the two list windows as the arrangement just read says.
extern std::function<void()> ArrangementAnwenden;
}  // namespace setup_hooks

// The main window's title: the program title and the current setup's name in brackets, with
// " A" and the arrangement when asked for ("VELTRAX/32 [Name A2]").
std::string HauptfensterTitelText(bool mitArrangement);
// The caption of the top-level item m9999: "Setup 1 A3".
std::string SetupMenueText();
// Sets both (and checks the setup's item) through the menu state.
void SetupTitelSetzen(bool mitArrangement = true);

// The quote list's per-security tables, index 0..number of securities (0 unused): the row texts
// and the security -> row map (SortReihenfolge is the row -> security map). A row's colour is
// its security's WPSatz.Farbe.
extern std::vector<std::string> Zeilentexte;
extern std::vector<int16_t> ListenReihenfolge;

// Windows and subsystems the timers drive; empty = not there (the step does nothing).
namespace timer_hooks {
// Main window: its caption, the timers and links a completed stop switches off (Timer3,
// HaplTimer, the DDEKURSE link), the retrieval menu items, TimerReload, the window state.
extern std::function<std::string()> Caption;
extern std::function<void(const std::string&)> CaptionSetzen;
extern std::function<void()> AbrufTimerAus;
extern std::function<void(bool laeuft)> AbrufMenues;
extern std::function<void()> TimerReloadEin;
extern std::function<void()> X_AbrufStarten;
extern std::function<void(bool normal)> FensterNormal;  // true: normal, false: restore saved
// Alarms: the continuous alarm (started with its stop button's caption, or stopped) and one sound.
extern std::function<void(const std::string& knopf)> DaueralarmStarten;
extern std::function<void()> DaueralarmStoppen;
extern std::function<void(const std::string& datei)> SpieleKlang;
// Menu items "&Aktienordner" / "&Aktienordner Laden" visible; the stock-folder link form.
extern std::function<void()> AktienordnerMenueZeigen;
extern std::function<void()> ZeigLinken;
// Time synchronisation with a time server.
extern std::function<void()> GetAtomZeit;
// Blink timer of the quote list (0) or the user window (1) on or off.
extern std::function<void(int16_t liste, bool an)> ListenTimer;
// Re-arms the day timers of VUDI timer window k (0..1) when it is loaded.
extern std::function<void(int16_t k)> VudiTimerReset;
// Switches the charts' drawing mode (the clock returns to Zoom after 20 s without a move).
extern std::function<void(int16_t modus)> setze_zmodus;
}  // namespace timer_hooks

// ---- the short timers: the deferred redraw of the drawing objects after a view change
// (TimerLinien) and the b.i.s Trans reader (TransTimer)
extern uint32_t LinienRedrawZeit;   // tick count at which the line timer redraws; 0 = none due
extern int16_t LinienRedrawChart;   // the window painted last while LinienRedrawZeit was set

namespace kurz_timer_hooks {
// The main window's timers on (set by the window).
extern std::function<void()> TimerLinienEin;
extern std::function<void(bool an)> TransTimerEin;
// Draws all drawing objects of chart window n and tests their alarms (drawing objects).
extern std::function<void(int16_t n)> GEZeigen;
}  // namespace kurz_timer_hooks

// The main window's own parts as the rooms' windows use them. Set when the main window is
// registered; each asks the registered window, so all give null (or do nothing) without one.
namespace haupt_hooks {
// The MDI area that hosts the chart and list windows.
extern std::function<QMdiArea*()> Bereich;
// A menu of the menu tree by name; an item by name and index in its control array (-1 for an
// item of its own).
extern std::function<QMenu*(const std::string& name)> Menue;
extern std::function<QAction*(const std::string& name, int16_t index)> Aktion;
// One run of the feed watch (Timer3), for a quote source that ticks without it.
extern std::function<void()> FeedWache;
// Plays a wave file once, at once, through the main window's player; false when it did not start.
extern std::function<bool(const std::string& datei)> KlangSpielen;
}  // namespace haupt_hooks

// The area, a menu and an item through those hooks; null when the hook or the part is not there.
QMdiArea* HauptBereich();
QMenu* HauptMenue(const std::string& name);
QAction* HauptAktion(const std::string& name, int16_t index = -1);

}  // namespace tix
