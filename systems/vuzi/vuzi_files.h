// The files of the VUZI analysis in the program folder: vuzi.ini, the day price files (.lod),
// the signal files (.lsg) with their point recomputation and statistics, the hit totals of a
// multi-run and the rule lists into which hit counts are worked.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "charts/day_file.h"
#include "systems/vuzi/vuzi_context.h"

namespace vuzi {

// A saved list holds at most one entry for each line a list box can take, each a text line.
inline constexpr std::size_t kVuziListeBytes = std::size_t{32767} * 1024;

struct VuziIni {
  int16_t Check1 = 0, Check2 = 0, Check3 = 0, Check4 = 0;
  std::string Text2 = "200", Text3 = "4", Text4 = "8", Text5, Text6 = "1", Text7 = "100", Text8 = "50", Text12;
  int16_t Check9 = 0;
};
void SchreibVuziIni(const std::string& pfad, const VuziIni& ini);
// false when the file is missing (the settings stay); "Texte löschen" is set on after a read.
bool LiesVuziIni(const std::string& pfad, VuziIni& ini);

// The day's look-ups in the securities master and the tick ring.
struct TagesDienste {
  std::function<int32_t(const std::string&)> wpSuchen;          // name -> security, 0 none
  std::function<int32_t(int32_t, double)> tickSuchen;           // first record at the time
  std::function<void(const std::string&)> hinweis;              // notice
};
// Loads the day into the session's tables; false (with the notice) when the file is missing.
bool DatenLaden(VuziSitzung& s, const std::string& pfad, const TagesDienste& dienste);

// Values the confirmation lines of a signal file against the line two groups on; rewrites it.
void process_lsg(const std::string& pfad);

enum class StatistikSortierung { Nummer = 0, Anzahl = 1, Gewinn = 2, GewinnJeSignal = 3 };
struct SignalStatistikErgebnis {
  std::vector<std::string> zeilen;  // entries in key order, then the three summary lines
  int32_t gelesen = 0;              // lines read
  bool grenzeErreicht = false;      // the 10000th group was reached
};
SignalStatistikErgebnis SignalStatistik(const std::vector<std::string>& dateiZeilen, StatistikSortierung sort);
std::vector<std::string> LiesZeilen(const std::string& pfad);

// vuziNummern.txt: line k = rule k and its total (k = 1..15000).
void SchreibVuziNummern(const std::string& pfad, const std::vector<int32_t>& treffer);
// The rule list's successor name: the number before the extension raised until the name is free.
std::string RegelListeNachfolger(const std::string& pfad);
// Works the statistics entries and the multi-run totals into the rule list; returns the
// successor's name ("" when the list is missing).
std::string RegelZahlenEinarbeiten(const std::string& regelListe, const std::vector<std::string>& statistik,
                                   const std::vector<int32_t>& multiTreffer);

}  // namespace vuzi
