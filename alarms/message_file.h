// messages2.dat in the program folder: the lines of the message windows between runs, one
// message a line between double quotes. The list itself lives here; the message windows
// append to it and save it when they save or clear their list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// Entries 1..MessageKapazitaet (element 0 unused), 1..MessageAnzahl in use; an empty entry is a
// removed message. The capacity grows by 10.
extern std::vector<std::string> MessageListe;
extern int32_t MessageAnzahl;
extern int32_t MessageKapazitaet;

// Appends a line, growing the capacity by 10 when full.
void MessageAnhaengen(const std::string& zeile);
// Appends the file's non-empty lines to an emptied list; a missing file changes nothing; a
// damaged file loads as far as it can be read.
void LoadMessages();
// Rewrites the file from the non-empty entries, compacting the list; an empty entry takes the
// acknowledgement after it (an entry ending in "XOK") along. A failed write keeps the old file
// and logs "F:SaveMessages".
void SaveMessages();

// An empty list (tests).
void ResetMessageListe();

}  // namespace tix
