// Loading one quote file into the price model: the reader chosen by the file's extension, the
// proposed range, the range label and the fixed commission of the file.
#pragma once
#include <string>

namespace trev {

struct TesterModel;

// The path a quote-list entry names: "name" or "name folder\" (folder first then).
std::string Eintragspfad(const std::string& eintrag);
// The kind word of a path's extension (of the file name, not of a folder): "X", "Y", "KOM",
// "ASC", "LKO", "TIC", "T", "B", or the extension itself.
std::string Kursdateiendung(const std::string& pfad);

// Loads the entry; an extension without a reader loads nothing.
void LadeKursdatei(TesterModel& m, const std::string& name);

}  // namespace trev
