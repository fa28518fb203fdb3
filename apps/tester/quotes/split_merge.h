// Splitting a bar file at a date or a record number, and merging two bar files of one security
// and interval in time order. Whole records are copied unchanged; every target is written to a
// temporary file beside it and takes its name only when complete, and a split's source keeps its
// name until every target is written.
#pragma once
#include <cstdint>
#include <string>

namespace trev {

struct TesterModel;
class Fortschrittsbild;

// The date value of a bar's time text with the seconds taken as 0.
double SatzZeitWert(const std::string& zeittext);

// Splits quelle into ziel1 (up to the point) and ziel2 (after it); an empty target drops its
// part. teilung is "DDMMYY[hhmm]" or "#" and a record number. Messages go to the macro log.
void TeileKursdatei(TesterModel& m, const std::string& quelle, const std::string& ziel1, const std::string& ziel2,
                    const std::string& teilung, int16_t quelleLoeschen, Fortschrittsbild& bild);

// Merges; messages in message boxes. False when nothing was written.
bool MischeKursdateien(const std::string& quelle1, const std::string& quelle2, const std::string& ziel);

// The header text of a bar file: its first delimited text field, cut or padded to 60.
std::string Kopftext(const std::string& pfad);

}  // namespace trev
