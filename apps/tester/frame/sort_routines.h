// The tester's two sort families on key tables with a parallel table of row numbers: the short
// one on texts of any length, and the protected one on 100-character keys, which repeats a failed
// run. Kinds: 1 text ascending, 2 text descending, 3 number ascending, other number descending
// (equal numbers by their texts in the same direction). Tables are 1-based as the callers fill them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace trev {

// Sorts keys[von..bis] in place; with mitIndex 1 the index table is exchanged alongside.
void Sortiere(int32_t von, int32_t bis, std::vector<std::string>& keys, int16_t art, int16_t mitIndex,
              std::vector<int32_t>& index);

// The same on keys padded to 100 characters; kind 3 never exchanges identical keys. A run that
// fails is reported ("SORT-Problem " and the try) and started again on the table as it was left,
// at most three times, then "Sort-Problem 0".
void SortiereGeschuetzt(int32_t von, int32_t bis, std::vector<std::string>& keys, int16_t art, int16_t mitIndex,
                        std::vector<int32_t>& index);

}  // namespace trev
