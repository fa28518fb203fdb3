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

// Reading and writing whole systems and stop sets. The program's own store reads the name (the
// first item of system.dat); the backtest side replaces it with the full record reader.
class Systemablage {
public:
    virtual ~Systemablage() = default;
    // The system's file into the record (cleared first); false when the file does not exist.
    virtual bool LiesSystem(int n, SystemSatz& satz);
    // Writes the record: mode 0 into its folder, 1 sys<n>.exp, 2 systems.all anew, above 2
    // appended to systems.all.
    virtual void SchreibSystem(int modus, int n, const SystemSatz& satz);
    // A stop set by name (".STP" added when it holds no "."); false when there is none.
    virtual bool LiesStopdatei(const std::string& name, SystemSatz& satz);
    virtual void SchreibStopdatei(const std::string& name, const SystemSatz& satz);
};

// The name of system n: the first item of its system.dat, "" for a free number.
std::string LiesSystemname(int n);
// Systemnamen 1..120 from the store, with a progress step every 5 systems.
void LiesSystemnamen(TesterModel& m);
// The 120 entries of the system list: "n name" or "n unbelegt" (numbered), else name/"unbelegt".
std::vector<std::string> FuelleSystemliste(const TesterModel& m, bool nummeriert);
// The quote files of the mask's folder and its subfolder zentkurs\ ("*.*" = every quote kind),
// upper-cased, "name" or "name folder\"; also written to qvpro.dir.
std::vector<std::string> FuelleKursliste(const std::string& maske);
// "System-Stopeinstellung" and the stop sets of the program folder.
std::vector<std::string> FuelleStopliste();

// OPRDatei: the ranges O1..OA as ten blocks of a quoted text and three numbers.
void SchreibOPRDatei(const std::string& pfad, const SystemSatz& satz);
// Reads the ranges into the record; false when the file does not exist.
bool LiesOPRDatei(const std::string& pfad, SystemSatz& satz);

}  // namespace trev
