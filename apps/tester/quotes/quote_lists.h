// The small list files of the program folder: the filter list of quote-file patterns
// (qvpr_aus.ini), the system selection (qvpr_sel.ini) and the fixed commissions (FixComm.dat).
#pragma once
#include <string>
#include <vector>

namespace trev {

struct TesterModel;

// True for names holding ".TXT", ".BMP", ".BAT", ".BSP" or ".BAS" (exact upper case).
bool IstTextDatei(const std::string& name);

// The filter entries; a missing file is written with the eight defaults first.
std::vector<std::string> LiesFilterliste();
void SchreibFilterliste(const std::vector<std::string>& eintraege);
// The editor's text saved as the file (its lines become the file's lines).
void SchreibFiltertext(const std::string& text);
// The file's items joined with CR LF, for the editor ("" when missing).
std::string LiesFiltertext();

// Fills Systemauswahl and the selective system list (Combo5) from qvpr_sel.ini; a missing file
// is created with 1..120 and selects every system.
void LiesSystemauswahl(TesterModel& m);

// FixComm.dat into FixCommTabelle (at most 100 entries); a missing file changes nothing.
void LiesFixComm(TesterModel& m);
// Writes every entry that is not blank.
void SchreibFixComm(const TesterModel& m);

}  // namespace trev
