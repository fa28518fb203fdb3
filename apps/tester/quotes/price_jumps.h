// Price jumps of a bar file (tab "Kurssprünge beseitigen" of the workshop): the search for changes
// of the close by more than X points, the list of jumps, the click tolerance of its chart and the
// adjustment that scales every price before a kept jump by the jump's ratio.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace trev {

struct Sprungsuche {
    std::vector<float> Schlusskurse;  // rows 0..Satzanzahl, row 0 stays 0
    int32_t Satzanzahl = 0;
    std::vector<std::string> liste;   // the jump entries, ascending
};

// The target name proposed for a source: the character after the first "." becomes "y".
std::string SprungZiel(const std::string& pfad);
// Searches; false (after the message) when source and target are the same. At the 101st jump
// "Zu viele Sprünge - Punktezahl erhöhen !" ends the search.
bool SucheKursspruenge(const std::string& quelle, const std::string& ziel, float punkte, Sprungsuche& s);
// The click tolerance of the chart: a third of the smallest distance between listed jumps, at
// least 5.
float Klickabstand(const std::vector<std::string>& liste);
// The entry a click at x removes: the first within the tolerance; -1 when none.
int SprungUnterKlick(const std::vector<std::string>& liste, double x, float klickabstand);
// Writes ziel: every price up to a listed jump scaled by the product of the ratios from that
// jump on; volumes and times stay. False when nothing was written.
bool AdjustiereKurse(const std::string& quelle, const std::string& ziel, const std::vector<std::string>& liste);

}  // namespace trev
