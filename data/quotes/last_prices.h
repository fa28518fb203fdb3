// The last prices of every security between runs (merkkurs.da3) and the save of all master records.
#pragma once
#include <cstdint>

namespace tix {

extern int16_t MerkkursGesperrt;

void schreib_merkkurs();
void lieskursstand();
void SichereAlleOrdner();

void ResetLastPrices();

}  // namespace tix
