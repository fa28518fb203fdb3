// The Export window's engines and stored data in the running program.
#pragma once
#include "exchange/windows/export_logic.h"

#include <string>
#include <vector>

namespace tix {

ExportDienste& EchteExportDiensteVon();

// Runs an outside program of the program folder, else of the search path, with an argument list
// and waits for its end, letting window events run. One that cannot be started (not executable,
// no program) is passed over for the search path's; a missing program gives Starte's notice (the
// packer lha its own), one that none of its copies can start a notice naming it. The exit status
// is logged and returned; -1 when the program did not run (its notice shown).
int ExportProgramm(const std::string& programm, const std::vector<std::string>& argumente);

}  // namespace tix
