// Program-wide globals of the main program that every subsystem reads: the program folder, the
// title, line-break texts and the small switches set at start. They live for the whole run.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

// The program folder (the current folder at start) with a trailing "/"; files of the program
// folder are addressed through it.
extern std::string Basispfad;
// The same without the trailing "/".
extern std::string Arbeitsordner;
// The folder where settings look for the system's own programs (write.exe, notepad.exe):
// here the program folder.
extern std::string WindowsOrdner;
// The current folder right after the last open-file dialog.
extern std::string DialogOrdner;

extern const std::string CRLF;
extern const std::string TabZeichen;

// Program title: the main window's caption, found by the suite's other programs.
extern std::string Hauptfenstertitel;

// Element 0: developer mode; element 1: chart.ico present.
extern int16_t Entwicklermodus[2];

// Start-up state read by many subsystems: the feed kind (0 b.i.s data server, 1 Tenfore,
// 2 SatQuote, 4 the maker's data server, 5 b.i.s Trans), 1 while the start-up steps run, 2 once
// the start-up passed the single-instance check, -1 while the program is ending.
extern int16_t Datenquelle;
extern int16_t StartLaeuft;
extern int16_t StartBereit;
extern int16_t ProgrammEnde;

// The start-up's copy of the command line ("XX" after a notice that a feed program is
// missing) and 1 when it holds DEMO; the start-up sets them, the feed link reads them.
extern std::string Kommandozeile;
extern int16_t DemoAbruf;

// 1 once the order form was opened from the main window's menu; cleared by the order form's
// "Alle Module und Tabellen LÖSCHEN". Signal producers send to the order form, the order form
// sends to its link, and the feed link's remote commands 1292..1294 act only while it is set.
extern int16_t OrderModulGeoeffnet;
// The run-time error that the screen-setup reader passed over at start (0 = none): the start
// then shows the start-error notice, renames qvbootX1.dat and ends.
extern int32_t BootDateiFehler;

// 1 asks Warte to stop early; Warte sets it back to 0.
extern int16_t WarteAbbruch;

// The main window's handle on the message bus (0 = none). The message hook keeps it current.
uint32_t HauptfensterHandle();
void MerkeHauptfensterHandle(uint32_t handle);

// Sets Basispfad, Arbeitsordner and WindowsOrdner from the current folder.
void SetzeProgrammordner();

// Back to the start values (tests).
void ResetProgramGlobals();

}  // namespace tix
