// The user formula list QVUSER.DAT in the program folder: entries of two quoted lines, the
// formula and its name, in list order. The lists show an entry as formula, Tab, name (order
// flag 0) or name, Tab, formula (any other flag).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace core {
class Lesebericht;
}

namespace formulas {

// The longest list the file can hold: ten thousand entries of a formula and its name.
inline constexpr std::size_t kUserFormelGrenze = std::size_t{10000} * 2 * 1026;

// basispfad with its trailing "/" + "QVUSER.DAT".
std::string UserFormelDatei(const std::string& basispfad);

// Replaces the items by the file's entries; a missing file leaves them as they are (false).
bool LadeUserFormeln(std::vector<std::string>& items, int16_t reihenfolge, const std::string& datei);
// The same through the reader's account (opened with kUserFormelGrenze), which the window names
// afterwards: an entry holding control characters is passed over, a file past the bound not read.
bool LadeUserFormeln(std::vector<std::string>& items, int16_t reihenfolge, core::Lesebericht& l);
// Rewrites the file from the items (empty items are not written; an item without a Tab is a
// formula without a name). Raises a run-time error when the file cannot be written; the old
// file then stays as it was.
void SpeichereUserFormeln(const std::vector<std::string>& items, int16_t reihenfolge, const std::string& datei);

}  // namespace formulas
