// The orderly end of the main program. Dateibeenden saves the settings, asks when asked to,
// marks the program as ending, closes the feed-side protocol files, tells the feed adapter to
// shut down and re-arms the main window's housekeeping timer, whose next tick runs
// ProgrammEndeSchritt: the final saves, the unload of the main window and the end. The main
// window's close handling saves through SchliessenSichern unless the program is already ending.
//
// Subsystems that are not part of the core are reached through the hooks below (empty = not
// there); the main window fills its own.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform::winmsg {
class Bus;
}

namespace tix {

// Messages to the feed adapter's window (caption "QV-HAPL-32").
inline constexpr uint32_t WM_QVSHUTDOWN = 1282;
inline constexpr uint32_t WM_QVUNREQUEST = 1287;
inline constexpr const char* HaplFensterTitel = "QV-HAPL-32";

// -1 = stop request for the quote retrieval.
extern int16_t AbrufStopp;
// 1 while the exit (or a screen-setup change) runs.
extern int16_t SetupLaedt;
// Open tick protocol and feed protocol files (0 = closed).
extern int16_t TickprotDatei;
extern int16_t HaplProtDatei;
// The depot window is loaded.
extern int16_t DepotOffen;
// Not 0 while the quote retrieval runs.
extern int16_t AbrufInit;
// 0 normal, 1 server, 2 client of another instance.
extern int16_t ServerModus;
// -1: the exit sequence ends by switching the computer off with the command programme.ini
// names under "Herunterfahren" (none by default: the program only ends).
extern int16_t WindowsHerunterfahren;

// Hooks into the other subsystems.
extern std::function<void()> tickprotokoll_schalten;  // switches the tick protocol file
extern std::function<void()> DepotEntladen;           // unloads the depot window
extern std::function<void()> CaptureEntladen;         // closes the picture export window, which saves its settings
extern std::function<void()> BrueckeBeenden;          // ends the order bridge the order form started
// The quote storage and the securities master set these to their procedures of the same name.
namespace hooks {
extern std::function<void()> schreib_merkkurs;        // writes the last prices merkkurs.da3
extern std::function<void()> SichereAlleOrdner;       // writes every master record
extern std::function<void()> save_spreads;            // writes the combinations
extern std::function<void(int16_t, int16_t)> machsortnames;  // writes the sort order
extern std::function<void()> schreib_laufzeit;        // keeps the end time of this run
}  // namespace hooks
// The main window's part: re-arm Timer1 to the interval (ms), unload the main window, end the
// process.
extern std::function<void(int)> Timer1Umstellen;
extern std::function<void()> HauptfensterEntladen;
extern std::function<void()> ProgrammBeenden;

// Begins the end: modus 1 asks first, 0 does not. The feed adapter is told on the given bus
// (the program's bus by default).
void Dateibeenden(int16_t modus);
void Dateibeenden(int16_t modus, platform::winmsg::Bus& bus);

// Ends the feed adapter with the program: the one this program started (waiting up to
// fensterWartenMs for its window), else the adapter of the demo feed and of the feed kinds 2, 4
// and 5, which serve only this program.
void AdapterZumEnde(platform::winmsg::Bus& bus, int fensterWartenMs);

// The end of the program, run by the housekeeping timer while ProgrammEnde is -1.
void ProgrammEndeSchritt(platform::winmsg::Bus& bus);

// The main window's close handling: saves the state unless the program is already ending or
// runs as a client.
void SchliessenSichern();

// Back to the start values, hooks emptied (tests).
void ResetProgramExit();

}  // namespace tix
