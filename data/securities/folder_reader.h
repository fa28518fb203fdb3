// Reading a security folder into the tables: the master record stamm33.dat (or its older name
// stamm32.dat), external securities (extern.dat), frozen ones (stop.dat) and the old name of
// the bid/ask ring. Records of older layouts are brought up to layout 512 and written back,
// except in client mode, which never writes master records.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>

namespace tix {

// Loads security wp from its folder (WPOrdner); the tables must be dimensioned for it. A
// folder without extern.dat and without a master file leaves the entries as they are. Failing
// steps are logged as "F:LO " and the error text, and reading goes on.
void LiesOrdner(int16_t wp);

// Brings the raw 1819-byte record up to layout 512 step by step; true when any step applied
// (the layout number is then 512).
bool StammSatzAufwerten(std::span<uint8_t> satz);

// The folders LiesOrdner read since the last call whose listing held no temporary file of a
// replacement, so the start need not list them again for leftovers; the record is emptied.
std::unordered_set<std::string> NimmOrdnerOhneReste();

// Forgets that the once-per-run notice on renamed bid/ask files was shown (tests).
void ResetFolderReader();

}  // namespace tix
