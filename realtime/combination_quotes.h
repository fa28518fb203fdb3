// The quotes of combination securities: dospread (declared with the minute check, which is its
// only caller) builds their bars from the legs at each bar end and keeps their live last price
// between bar ends. Its per-security state lives here; none of it is saved.
#pragma once
#include <cstdint>
#include <vector>

namespace tix {

// Tick count at the last change detected for the combination (0 until the first change) and
// its spread value at that change. Index = security number, row 0 empty.
extern std::vector<uint32_t> KombiTick;
extern std::vector<float> KombiWert;

// Sizes both tables to 0..bound, keeping existing entries (the loader, with the other
// per-security tables).
void DimensioniereKombiTabellen(int16_t bound);
void ResetKombinationsKurse();

}  // namespace tix
