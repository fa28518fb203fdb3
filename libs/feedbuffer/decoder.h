// The block decoder: hex text to bytes, packed instrument numbers to key texts, and the coded
// fields of each record into the quote table.
#pragma once
#include "libs/feedbuffer/tables.h"

#include <cstdint>

namespace qvx3 {

// Decodes count/2 pairs of hex characters into the start of buf; returns the byte count.
int HexDekodieren(uint8_t* buf, int count);
// The 20-bit value of three packed bytes (the high 4 bits of the third are ignored).
int32_t Wert20(const uint8_t* p);
// Four characters of a packed symbol.
void SymbolEntpacken(int32_t v, uint8_t out[4]);
// Four characters of a packed US symbol; returns the last remainder.
int32_t UsaSymbolEntpacken(int32_t v, uint8_t out[4]);
// Decodes one block of `length` bytes (mode 1) or hex characters (any other mode).
void BlockDekodieren(Tabellen& t, uint8_t* block, int length, int mode);

}  // namespace qvx3
