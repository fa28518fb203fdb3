// suchpfad.dat, the data folders of the program folder one a line (a comma also ends an entry):
// the start's search paths and the settings dialog's server folder read it the same way.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace tix {

inline constexpr int kSuchpfadeMax = 100;

// The file's non-empty entries as stored, in order, at most hoechstens; a damaged entry is named
// once and passed over, a file longer than its entries can be is not read.
std::vector<std::string> SuchpfadEintraege(std::size_t hoechstens = kSuchpfadeMax);

}  // namespace tix
