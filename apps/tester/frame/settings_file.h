// trevalon.ini, the tester's settings: 38 values, one a line, read once when the main window
// loads and written once when it closes normally. A value that cannot be taken leaves its
// setting as it was; the corrections after each line are made whatever was read.
#pragma once
#include <cstdint>
#include <string>

namespace tix {
class Zahleingabe;
}

namespace trev {

struct TesterModel;

inline constexpr const char* kEinstellDatei = "trevalon.ini";

// Reads the file (nothing when it is missing); applies geometry, skin and list font to the model.
void Einstellungen(TesterModel& m);
// Writes all 38 lines, replacing the file.
void SchreibEinstellungen(const TesterModel& m);

// The values of the settings dialog `Einstell` as its boxes hold them.
struct EinstellDialogWerte {
    bool pfeile = false, tageslinien = false, turbo = false, keineCandles = false, capture = false, datum = false,
         stopsText = false, kompression = false, offenePosition = false, lang = true, kurz = true;
    std::string multitasking, mindestgewinn, mindesttrades, listenschrift, druckfix;
    std::string fixMindestgewinn;  // Label3, "" when there is none
};
EinstellDialogWerte EinstellDialogFuellen(const TesterModel& m);
// Closing the dialog: every value taken back with its corrections.
// A number no setting can hold keeps the setting in force and is noted in e for the one notice.
void EinstellDialogUebernehmen(TesterModel& m, const EinstellDialogWerte& w, tix::Zahleingabe& e);

// The list font size of line 37 after its corrections (above 13 is 13, 0 is 8, at least 6).
int16_t Listenschriftgroesse(int16_t gelesen);

}  // namespace trev
