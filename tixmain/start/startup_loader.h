// The start-up loader HolBoot: finds the security folders below the data search paths,
// dimensions every per-security table, reads the settings file and each security's master
// record, checks the tick pointers and then runs the start files of the other subsystems in
// their fixed order. It never stops on a failing step.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// Runs once at start, after MainInit and after the main window exists.
void HolBoot();

// The security folders below the search paths, in scan order (path "/" name in capitals):
// every subfolder holding kurs1.rel or extern.dat, except the program's own folders.
std::vector<std::string> SucheWertpapierOrdner(const std::vector<std::string>& pfade);

// -1 when the last HolBoot found no system.dat (a first start), else 0.
extern int16_t ErsterStart;

}  // namespace tix
