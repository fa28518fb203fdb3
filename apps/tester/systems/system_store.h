// The system store as the frame uses it: system files TREVALON\SYS<n>\system.dat below the
// program folder, range files <name>.OPR beside them, stop sets *.stp in the program folder, and
// the lists of the selection bar filled from them.
#pragma once
#include "apps/tester/systems/system_satz.h"

#include <cstdint>
#include <string>
#include <vector>

namespace trev {

struct TesterModel;

// The folder of system n below the program folder: "TREVALON/SYS<n>/".
std::string SystemOrdner(int n);

// Reading and writing whole systems and stop sets, as the frame reaches them through Nachbarn.
class Systemablage {
public:
    virtual ~Systemablage() = default;
    // The system's file into the record; a missing file clears it and gives false.
    virtual bool LiesSystem(int n, SystemSatz& satz);
    // Writes the record: mode 0 into its folder (made when missing), 1 sys<n>.exp, 2 systems.all
    // anew, above 2 appended to systems.all. Write failures are passed over.
    virtual void SchreibSystem(int modus, int n, const SystemSatz& satz);
    // A stop set by name (".STP" added when it holds no "."); false when there is none.
    virtual bool LiesStopdatei(const std::string& name, SystemSatz& satz);
    virtual void SchreibStopdatei(const std::string& name, const SystemSatz& satz);
};

// The file a system is written to in each mode.
std::string SystemDateiPfad(int modus, int n);
// A system file into the record (fields the file lacks keep their values); false when missing.
bool LiesSystemdatei(const std::string& pfad, SystemSatz& satz);

// LiesSystem as the windows call it: OprName cleared; system n's file (or the file `pfad` when it
// is not empty) into the record, a missing one clears it and gives 0; with ranges, a loaded
// file's commission prefix and no path given, TREVALON\SYS<n>\<prefix>.OPR is read too (OprName
// is then its path); Systemnamen(n) follows the read. -1 when the file was read.
int16_t LiesSystem(TesterModel& m, const std::string& pfad, int n, SystemSatz& satz, bool mitBereichen);
// SchreibSystem with Systemnamen(n) following the record.
void SchreibSystem(TesterModel& m, int modus, int n, const SystemSatz& satz);

// Takes a collection or export file into the 120 systems by their short codes (see the import
// window); one line per step into `protokoll`; with nurPruefen nothing is written.
void ImportiereSysteme(TesterModel& m, const std::string& pfad, std::vector<std::string>& protokoll, bool nurPruefen);

// The name of system n: the first item of its system.dat, "" for a free number.
std::string LiesSystemname(int n);
// Systemnamen 1..120 from the store, with a progress step every 5 systems.
void LiesSystemnamen(TesterModel& m);
// The 120 entries of the system list: "n name" or "n unbelegt" (numbered), else name/"unbelegt".
std::vector<std::string> FuelleSystemliste(const TesterModel& m, bool nummeriert);
// The quote files of the mask's folder and its subfolder zentkurs\ ("*.*" = every quote kind),
// upper-cased, "name" or "name folder\"; also written to qvpro.dir.
std::vector<std::string> FuelleKursliste(const std::string& maske);
// The non-empty entries of a file list such as qvpro.dir; an entry with control characters is
// passed over and the file named once.
std::vector<std::string> LiesKursverzeichnis(const std::string& datei);
// "System-Stopeinstellung" and the stop sets of the program folder.
std::vector<std::string> FuelleStopliste();

// OPRDatei: the ranges O1..OA as ten blocks of a quoted text and three numbers.
void SchreibOPRDatei(const std::string& pfad, const SystemSatz& satz);
// Reads the ranges into the record; false when the file does not exist.
bool LiesOPRDatei(const std::string& pfad, SystemSatz& satz);

}  // namespace trev
