// The files of a history download through QvLorhis: the job file, the report, the command
// line with the customer number, the grouping of a tick report into one file per security and
// the joining of two downloaded day tick files.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// The history exchange program, a program of the suite (found as SuiteProgramm finds them).
inline constexpr const char* kLorhisProgramm = "QvLorhis";
inline constexpr const char* kLorhisAuftrag = "qvlorhis.mkt";
inline constexpr const char* kLorhisBericht = "qvlorhis.rep";
inline constexpr const char* kLorhisArbeitsdatei = "qvombtic.asc";

// The installation's customer number: the first line of kunde.dat in the program folder, 0
// when it is missing.
int32_t Kundennummer();
// The user id and the two file arguments QvLorhis is started with.
std::vector<std::string> LorhisArgumente(int32_t kundennummer);
// True while a window of the history program is on the bus ("Lorbane Kursabruf", "Lorbane
// Datenabruf" or "KZRW Datenabruf" in its caption).
bool LorhisFensterDa();

// A ticker, report entry or day key that may become a file name in the current folder: no
// folder parts, no "..", no control characters.
bool SchlichterDateiname(const std::string& name);

// The job lines: ticks (ticker \ day key .QVT; ticker without trailing blanks and one leading
// "*", empty tickers skipped, repeated lines once) and minutes (day key .ASC).
std::vector<std::string> TickAuftragszeilen(const std::vector<int16_t>& wertpapiere,
                                            const std::vector<std::string>& tagesschluessel);
std::vector<std::string> MinutenAuftragszeilen(const std::vector<std::string>& tagesschluessel);
// Writes the job file anew (CR LF after each line).
void SchreibeAuftrag(const std::vector<std::string>& zeilen);
// The report's entries (comma-separated input; an entry ends at a comma or the line end).
std::vector<std::string> LiesBericht();

// Joins the tick files of one ticker: the earlier day's file keeps its name, header and name
// record, the later day's ticks follow and the later file is deleted. ergebnis gets the name
// of the joined file; false (and ergebnis untouched) when a file is missing.
bool verbindeTickFile(const std::string& erste, const std::string& zweite, std::string& ergebnis);

// Walks the tick report: the entries of one key whose days lie outside the range joined so far
// are joined into one file; every finished file goes to importieren.
void TickberichtVerarbeiten(const std::vector<std::string>& eintraege,
                            const std::function<void(const std::string&)>& importieren);

}  // namespace tix
