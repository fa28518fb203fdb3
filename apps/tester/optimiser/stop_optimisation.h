// The stop optimisation dialog's logic ("Stopoptimierung"): which stop kind, side and ranges the
// system editor puts into its stop formula and into O9 and OA.
#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace trev {

struct TesterModel;

class Stopoptimierung {
public:
    static const std::array<const char*, 7> kStoparten;
    static const std::array<const char*, 3> kRichtungen;

    // The second row (P2, "Floor") belongs to the kinds 3 to 6, and shows when nothing is chosen.
    bool zweiteReihe() const { return art < 0 || art >= 3; }
    // Hands the request to the tester's variables and says that it now rules the system's stops.
    void Uebernehmen(TesterModel& m) const;
    // Cancels the stop optimisation; the system editor then changes nothing.
    static void Abbrechen(TesterModel& m);

    int art = 0;       // Combo1, index 0..6
    int richtung = 2;  // Combo2, BEIDE
    bool prozent = false;
    std::array<std::string, 7> eingabe;  // 1..3 first row from/to/step, 4..6 second row
};

}  // namespace trev
