// Finding other programs' windows on the message bus, starting programs (and waiting for their
// window to go), the "&Programme" menu's outside programs, closing a finished batch window,
// ending another process and restarting the program.
//
// Commands of the "&Programme" menu can be set in programme.ini in the program folder, one
// entry a line: the menu number, "=", then the program and its arguments (split as a command
// line, quotes group, never run through a shell), e.g. "13=/usr/bin/gnome-calculator".
// Lines starting with "'" or "#" are comments. Named entries ("printe32.exe=...") set the
// commands of the other outside programs the menus start. A number without an entry uses its built-in
// command; the program must be given with its path (relative paths are taken from the program
// folder). Built in for the file manager (4, 9), the text editor (8) and the calculator (13) are
// the desktop's own programs: its file manager on the program folder, its text editor without a
// file, the first calculator of its menus; where it has none, the notice names what to install.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::winmsg {
class Bus;
}

namespace tix {

// The caption (in modes from 128: the program kind) of the last window FindeFenster looked at;
// after a successful search, that of the window found.
extern std::string FensterTitel;
// Set while starte_und_warte waits; clearing it elsewhere ends the wait.
extern int16_t WarteAufProgramm;
// -1 when the program runs under the automation batch.
extern int16_t AutoModus;

// The handle of the first window matching the search (modes below 128 the caption, 128 and
// above the program kind; 0 and 128 prefix any case, 2 substring any case, others prefix with
// case counting); 0 when none.
int32_t FindeFenster(int16_t modus, const std::string& text);
// Finds the window (mode 0); when none and a command is given, starts it and looks once more.
int32_t FindeOderStarte(const std::string& titel, const std::string& befehl, int16_t fensterstil);
// Brings the window to the front and restores it.
void AktiviereFenster(int32_t fenster);

// True while the process exists and is more than a zombie waiting to be reaped.
bool ProzessLaeuft(int32_t pid);
// Waits (without running events) until the process has gone; false when it is still there
// after the milliseconds.
bool ProzessEndeAbwarten(int32_t pid, int ms);

// When the process started, in clock ticks since the machine's start (/proc); 0 when it is not
// there. With the process id it names one process: an id is given again after its end.
int64_t ProzessStartzeit(int32_t pid);

// The process that started this one through Starte, as its environment names it.
struct StarterProzess {
    int32_t pid = 0;
    int64_t startzeit = 0;
    // False once that process has ended (also when its id now names another process).
    bool laeuft() const;
};
// "pid:start time" of this process, as Starte hands it to the programs it starts.
std::string StarterText();
// The starter from the environment, read once and removed so that the programs this one
// starts do not inherit it; nothing when this process was not started by Starte.
std::optional<StarterProzess> StarterAusUmgebung();

// Ends a program of the suite: the process must have a window on this user's bus, which is
// asked to close (it saves as on a normal exit); killed when it is still there. 1 for the first
// step's success plus 100 when the process has gone; 0 when nothing was ended (no such process,
// this process, or no window of it on the bus).
int32_t kill_prozess(int32_t pid);

// The "&Programme" menu, numbers 0..14 (5 and 6 do nothing).
void StarteProgramm(int16_t nummer);
// The command the menu entry starts when its window is not found; empty when it starts none.
std::string ProgrammBefehl(int16_t nummer);
// The command programme.ini sets for a named outside program or action ("bis_qv32.exe=...",
// "Herunterfahren=systemctl poweroff"; the name in any case), else the given one.
std::string KonfigurierterBefehl(const std::string& name, const std::string& vorgabe);
// A command split into the program and its arguments as a command line (quotes group words).
std::vector<std::string> BefehlTeile(const std::string& befehl);

// Under the automation batch only: closes the window whose caption begins with the text
// (empty = "beendet"); 1 when it accepted to close.
int16_t SchliesseProgramm(const std::string& titel);

// Starts program + arguments and, when it started, processes events while a window whose
// caption begins with titel exists and WarteAufProgramm is set; the started process id, 0 when
// nothing started. A start folder, when given, is the program's current folder (as Starte).
int32_t starte_und_warte(const std::string& programm, std::string argumente, int16_t fensterstil,
                         const std::string& titel, const std::string& startordner = {});
// Processes events while a window whose caption begins with titel exists and WarteAufProgramm
// is set.
void WarteAufFenster(const std::string& titel);

// A program of the suite: in the program folder first, then beside the running executable,
// each only when it may be run; else the first place that has the file, or the bare name.
std::string SuiteProgramm(const std::string& name);
// A program's path as the first word of a command line for Starte: quoted when it holds a blank.
std::string BefehlsWort(const std::string& programm);
// A program of the suite as the first word of a command line for Starte.
std::string SuiteBefehl(const std::string& name);

// Ends the program without asking and starts it again once this process has ended. When the
// executable cannot be started, a notice says so and the program still ends.
void Neustart();
// Run at the end of the process: starts the program again when Neustart asked for it.
void NeustartAusfuehren();
bool NeustartVorgemerkt();
void NeustartVerwerfen();

// The bus the searches use (tests); nullptr = the program's bus.
void SetzeFensterBus(platform::winmsg::Bus* bus);
platform::winmsg::Bus& FensterBus();
// The notice for a bus that refused its folder: why the program cannot talk to its other
// programs, where the folder is and what to do. Empty while the bus is available.
std::string BusHinweis(const platform::winmsg::Bus& bus);
// True while the bus can be used; else false, and the notice of BusHinweis is shown the first
// time in a run (the program then starts no program it would have to talk to).
bool BusBereit();

void ResetProgramFinder();

}  // namespace tix
