// The tester's printer font and print jobs: the font kept in printer.ini, applied at start-up and,
// with "Druckerzeichensatz Bug korrigieren" on, saved before and applied again after every end
// of a print job. Every printout ends through DruckEnde.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform::surface {
class Surface;
}

namespace trev {

struct TesterModel;

// Where printed lines go: the program installs the printer, tests a recorder.
class Druckausgabe {
public:
    virtual ~Druckausgabe() = default;
    virtual void zeile(const std::string& text) = 0;
    // The page charts draw on while they are printed (none: the job has no page to draw on).
    virtual platform::surface::Surface* seite() { return nullptr; }
    // Ends the job so that the page is output.
    virtual void ende() = 0;
};
void SetzeDruckausgabe(Druckausgabe* ausgabe);
Druckausgabe* AktuelleDruckausgabe();

inline constexpr const char* kDruckerDatei = "printer.ini";

void DruckerFontLaden(TesterModel& m);    // printer.ini into the stored font (size below 7: 10)
void DruckerFontSichern(const TesterModel& m);
void DruckerFontMerken(TesterModel& m);   // the printer's font becomes the stored one
void DruckerFontSetzen(TesterModel& m);   // the stored font to the printer
void DruckEnde(TesterModel& m, int16_t fix);
// Prints the lines, one a line, and ends the job.
void DruckeListe(TesterModel& m, const std::vector<std::string>& zeilen);

}  // namespace trev
