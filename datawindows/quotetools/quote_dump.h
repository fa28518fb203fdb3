// The quote table dump: for every chart window that shows a security its ticker and the twenty
// values the chart holds at its current bar (indicator rows 13..20 first, then rows 1..12).
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tix {

// Refills the range table Bereiche from the chart windows (the indicator host sets it; empty =
// the table is used as it stands).
extern std::function<void()> DumpBereichstabelle;

std::vector<std::string> MachDump();

}  // namespace tix
