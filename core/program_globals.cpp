/*
 * Holds program-wide state and its start values. Basispfad, Arbeitsordner and WindowsOrdner stay
 * empty until SetzeProgrammordner fills them, so it has to run before paths are built from them.
 */
#include "core/program_globals.h"

#include "core/runtime/file_system.h"

namespace tix {

std::string Basispfad;
std::string Arbeitsordner;
std::string WindowsOrdner;
std::string DialogOrdner;
const std::string CRLF = "\r\n";
const std::string TabZeichen = "\t";
std::string Hauptfenstertitel = "VELTRAX/32";
int16_t Entwicklermodus[2] = {0, 0};
int16_t WarteAbbruch = 0;
int32_t BootDateiFehler = 0;
int16_t Datenquelle = 0;
int16_t StartLaeuft = 0;
int16_t StartBereit = 0;
int16_t ProgrammEnde = 0;
std::string Kommandozeile;
int16_t DemoAbruf = 0;
int16_t OrderModulGeoeffnet = 0;

namespace {
uint32_t pg_hauptfenster = 0;
}

uint32_t HauptfensterHandle() { return pg_hauptfenster; }
void MerkeHauptfensterHandle(uint32_t handle) { pg_hauptfenster = handle; }

void SetzeProgrammordner()
{
    Basispfad = core::fs::CurrentFolder();
    // The current folder comes with a trailing "/", which is cut here: "/home/x/" gives "/home/x",
    // while the root "/" stays whole instead of becoming empty.
    Arbeitsordner = Basispfad.size() > 1 ? Basispfad.substr(0, Basispfad.size() - 1) : Basispfad;
    WindowsOrdner = Basispfad;
}

void ResetProgramGlobals()
{
    // Reads the current folder anew, so the paths follow a folder change made since the start.
    SetzeProgrammordner();
    DialogOrdner.clear();
    Hauptfenstertitel = "VELTRAX/32";
    Entwicklermodus[0] = Entwicklermodus[1] = 0;
    WarteAbbruch = 0;
    BootDateiFehler = 0;
    Datenquelle = StartLaeuft = StartBereit = ProgrammEnde = 0;
    Kommandozeile.clear();
    DemoAbruf = 0;
    OrderModulGeoeffnet = 0;
}

}  // namespace tix
