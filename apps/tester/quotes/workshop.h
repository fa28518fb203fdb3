// The quote-file workshop `Kursx`: its lists (every non-tick entry of the quote-file list), the
// split of a chosen file with its checks, the search for gaps in the data, the filter of the
// macro tab and the two macro writers (SPLITFILE and KILLFILE lines).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace trev {

struct TesterModel;
class Fortschrittsbild;

// The entries without ".T" and ".B" (tick files are never offered).
std::vector<std::string> WerkstattEintraege(const std::vector<std::string>& kursliste);
// "DDMMYY-DDMMYY Kurse: n" of the chosen file (first and last date of its header, data records).
std::string WerkstattDateiinfo(const std::string& pfad);
// Gap entries "before after # n" for every step of more than tage days between bars.
std::vector<std::string> SucheKursbrueche(const std::string& pfad, int32_t tage);
// True when the entry's name part contains f1 and its extension part f2 ("*" or "" match all).
bool WerkstattFilter(const std::string& eintrag, const std::string& f1, const std::string& f2);

// The split button: checks the texts, asks for empty targets, then splits. The answer of a
// question comes from tix::Frage.
void WerkstattTeilen(TesterModel& m, const std::string& quelle, const std::string& ziel1, const std::string& ziel2,
                     const std::string& datum, Fortschrittsbild& bild);

// The old-file or new-file name of a pattern ("*" stands for the file's base name).
std::string SplitName(const std::string& pfad, const std::string& muster);
// Writes the SPLITFILE macro; false (after "Datum überprüfen ! TTMMJJ") for a bad date.
bool SchreibSplitMakro(const std::string& datei, const std::vector<std::string>& eintraege, const std::string& datum,
                       const std::string& altMuster, const std::string& neuMuster, bool loeschen);
void SchreibLoeschMakro(const std::string& datei, const std::vector<std::string>& eintraege);

}  // namespace trev
