// Finding a security by one of its name fields, as the DDE requests name it (GETTICKS,
// GETMINUTES): kind 0 alias ticker, 1 import ticker, 2 b.i.s, 3 Tenfore, 4 SatQuote, 5 Lorbane,
// 6 name, 7 the short name at the head of the record, 9 b.i.s Trans.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

// The first security whose field of kind art, right-trimmed, equals name, both upper-cased; with minuten not 0 only one with an interval of exactly that length, which is then
// given in intervall (the lowest that fits; 0 otherwise). 0 when none; other kinds find none.
int16_t SucheWP(int16_t art, const std::string& name, int16_t minuten, int16_t& intervall);

}  // namespace tix
