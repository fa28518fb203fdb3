// The reader of the b.i.s transfer replies: every 100 ms the main window's TransTimer drains
// the blocks waiting in the library; master-data replies fill their request records, data
// replies (ticks or interval bars) go into the request's file, ask for the next portion while
// more data follows, and a complete request is turned, imported and shown.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

class ProtListe;

inline constexpr int32_t kTransAntwortGroesse = 66000;
// The receive buffer, allocated once; each read starts at its first byte.
extern std::vector<uint8_t> TransAntwortPuffer;

// One pass from the main window's timer, its block lines into the program log's third list.
void TransTimer();
// One reading pass: every waiting block, the block lines into the list. A pass that would start
// while one runs (its waits let the timer in) returns at once.
void Trans_check(ProtListe& liste);
// The data reply of r bytes in the buffer for request number nr.
void Trans_Datenantwort(int32_t r, int32_t nr);
// Writes the final tick file of a tick request from its temporary file.
void Trans_TickdateiUmdrehen(int32_t k);
int32_t Trans_OffeneDaten();
// Every chart window loads its bars anew.
void TransAlleChartsNeu();

}  // namespace tix
