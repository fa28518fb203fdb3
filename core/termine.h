// The dates list as the ticker tape shows it: lade_termine refreshes the list from its reader at
// most every 10 minutes; zeige_termine builds the tape text and its mode from the entries. Which
// dates are upcoming, near or due is decided by the dates list's reader.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct Termin {
    double zeit = 0;       // date and time of the entry
    std::string text;
    int16_t zustand = 0;   // 0 upcoming, 1 near, 2 due
};

// The upcoming dates; filled by lade_termine.
extern std::vector<Termin> Termine;
// Reads the upcoming dates of the dates list (empty = no dates list).
extern std::function<std::vector<Termin>()> TermineLesen;

// The dates list's check box "Alarm" unticked (1), and its acknowledgement (1 after the
// acknowledge button, 0 again when the list opens).
extern int16_t TermineStumm;
extern int16_t TerminQuittiert;

// The ticker tape's text and mode (0 no date near, 1 a date near, 2 a date due).
extern std::string LaufbandText;
extern int16_t LaufbandModus;

// Loads the dates list when the last load is 10 minutes ago or more (or never was).
void lade_termine();
// Rebuilds LaufbandText and LaufbandModus from the loaded dates.
void zeige_termine();

void ResetTermine();

}  // namespace tix
