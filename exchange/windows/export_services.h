// The Export window's engines and stored data in the running program.
#pragma once
#include "exchange/windows/export_logic.h"

#include <string>
#include <vector>

namespace tix {

ExportDienste& EchteExportDiensteVon();

// Runs an outside program of the program folder, else of the search path, with an argument list
// and waits for its end, letting window events run; a missing program gives Starte's notice. The
// exit status is logged.
void ExportProgramm(const std::string& programm, const std::vector<std::string>& argumente);

}  // namespace tix
