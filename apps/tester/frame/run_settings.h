// Routines of the tester's module that several windows share: the fixed commission of the loaded
// file, the settings line of the optimiser, the range file, the export of all systems, the
// window keys W, C and D, and the yield point of long runs.
#pragma once
#include <cstdint>
#include <string>

namespace trev {

struct TesterModel;
class Systemablage;

// Applies the loaded file's line of FixComm.dat (commission after ":" or "%", minimum gain after
// ">"); without a matching line FixCommPraefix is cleared and, while no commission is set, the
// user is asked for one.
void WendeFixCommAn(TesterModel& m);
// The settings summary of the optimiser's status line.
std::string EinstellZeile(const TesterModel& m);
// Writes the current system's ranges as TREVALON\SYS<n>\<name>.OPR; nothing for an empty name.
void SchreibOPR(const TesterModel& m, const std::string& name);
// Writes every existing system into systems.all and says so.
void ExportiereAlleSysteme(Systemablage& ablage);

// The first window whose caption begins with the title (any case), 0 when none.
int32_t SucheFenster(const std::string& titel);
// Brings the b.i.s program (0), the main program (1) or the DDE server (2) to the front.
void Starter(int slot);
// "W", "C" and "D" (key codes, or typed capitals) run Starter 0, 1 and 2.
void ProgrammTaste(int16_t code);

// Lets pending events run Multitasking times.
void Verschnaufen(const TesterModel& m);

}  // namespace trev
