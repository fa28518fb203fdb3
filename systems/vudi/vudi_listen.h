// The result lists of a line indicator window: the ranking of the result file by one of seven
// keys with a threshold (at most the 1000 best), the line of a set, its detail lines, and the
// two CSV files of the trade list.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "systems/vudi/vudi_records.h"

namespace vudi {

// The key value of a set for key position 0..6, and whether it passes the threshold.
float SortWert(const PLSatz& s, int16_t ziel);
bool FilterPasst(float v, int16_t ziel, float schwelle);

// The ranking line of record r.
std::string ErgebnisZeile(const PLSatz& s, int32_t r);
// The detail lines of a set.
std::vector<std::string> DetailZeilen(const PLSatz& s);

// "Zeigen": the lines of the ranking ("Keine Übereinstimmungen" when none passes); n gets the
// number of records read.
std::vector<std::string> Zeigen(const std::string& resultDatei, int16_t ziel, float schwelle, int64_t* n = nullptr);

// The record number behind the first "#" of a list line (0 when there is none).
int32_t SatzNrAusZeile(const std::string& zeile);

// The two CSV files of "Liste -> Datei" from the ';'-separated trade list.
std::vector<std::string> ResultCsv(const std::vector<std::string>& tradeliste);
std::vector<std::string> GResultCsv(const std::vector<std::string>& tradeliste);

// The copy view's text: the lines joined by CR LF, none after the last.
std::string KopieText(const std::vector<std::string>& zeilen);

// The summary lines after a take-over of a set: "T=", "+- Tage", "+- Trades".
std::vector<std::string> SatzSummen(const PLSatz& s, int32_t protTrades, float protGewinn);

}  // namespace vudi
