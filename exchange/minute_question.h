// The start-up question for missing minute data: with the own data server as quote source it
// works out since which day minute bars are missing (the previous run's end, trading days
// 08:00 to 20:01, weekends skipped), asks, and on "Ja" has the history download window fetch
// the minute data of those days for all securities.
#pragma once
#include <functional>

namespace tix {

class ListControl;

// The end of the previous run (0 = unknown), kept in laufzeit.dat in the program folder.
extern double LetzteLaufzeit;
// Reads the file into LetzteLaufzeit; writes the time now into it (the exit calls this).
void LiesLaufzeit();
void schreib_laufzeit();

// What the question drives of the history download window.
class Kursabruffenster {
public:
    virtual ~Kursabruffenster() = default;
    // The days as eight digits YYYYMMDD, newest first, parallel to the day list.
    virtual ListControl& List3() = 0;
    // Selects line i of the day list List2, in addition to those already selected.
    virtual void TagWaehlen(int i) = 0;
    // "Minutendaten für ALLE Wertpapiere abrufen".
    virtual void Command5_Click() = 0;
};
// Shows the history download window (creating and loading it when needed); set by that
// window. Empty: no download can be offered.
extern std::function<Kursabruffenster*()> LorbaneImportZeigen;

// The day since which minute data are missing, 0 when nothing is to be asked (no question for
// other quote sources, an unknown previous run, or a gap too short); jetzt is the time now.
double MinutenFehlenSeit(double letzteLaufzeit, double jetzt);

// Run once near the end of the start.
void FrageMinutenAbruf();

}  // namespace tix
