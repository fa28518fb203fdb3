// Small services many windows use: opening the help at a topic, listing matching file names
// into a list control, a path relative to the program folder, and the settings file (*.ned) of
// the neural-net input editor.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

class ListControl;

// ---- help

// Opens a help file at a context number; the desktop's viewer by default. The file is found
// in the program folder whatever its case.
extern std::function<void(const std::string& datei, int16_t kontext)> HilfeOeffnen;
void Hilfe(int16_t kontext);       // HilfeDatei ("QVZENT.HLP")
void HtmlHilfe(int16_t kontext);   // HilfeDateiUpdate ("QVUPDATE.CHM")
void HtmlHilfe2(int16_t kontext);  // HilfeDateiOrder ("KELVARON.CHM")

// ---- file lists and paths

// Adds the names (without folder) of the files matching the pattern ("Daten/*.h*") after the
// list's entries; nothing matches, nothing changes.
void DirInListe(const std::string& muster, ListControl& liste);
// The path without the program folder in front (compared without regard to case, "\" and "/"
// alike); any other path unchanged.
std::string RelativPfad(const std::string& pfad);

// ---- neural-net settings

// The settings of the neural-net input editor as the chart window keeps them.
struct NeuroSatz {
    int16_t NeuroArt = 0;    // .ned line 5, the reserve number
    std::string NeuroText1;  // .ned line 3, the network file
    std::string NeuroText2;  // .ned line 4, the data file
    std::string NeuroText3;  // .ned line 1, the inputs (six characters per list entry)
    std::string NeuroText4;  // .ned line 2, the reserve text
    int16_t NeuroWahl = 0;   // .ned line 7, target: -1 last list entry, 0 base value
    int16_t NeuroZahl = 0;   // .ned line 6, the offset
};

// Writes the record as its seven lines, replacing the file.
void SchreibNeuroDatei(const std::string& pfad, const NeuroSatz& satz);
// Reads the record when the file exists; lines missing at the end keep their values.
void LiesNeuroDatei(const std::string& pfad, NeuroSatz& satz);

void ResetSmallSettingsFiles();

}  // namespace tix
