// The grid optimiser: one fixed grid rule back-tested on a marked stretch of a chart for every
// combination of start grid P, profit take G and stop S taken from three ranges; the results
// (points of price difference) best first, and the replay of one combination as drawing
// objects. The window supplies the inputs and shows the lists.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// The chart selection of drawing mode 19 (the chart window stores it).
extern int16_t RoFenster;
extern double RoZeitVon, RoZeitBis;
extern float RoGrundkurs;
extern int32_t RoTickVon, RoTickBis;

namespace raster_hooks {
// After a selection in drawing mode 19: the window "Raster-Optimierung" created when needed and
// its refresh timer started.
extern std::function<void()> OptimierungZeigen;
}  // namespace raster_hooks

struct RoBereich {
    float von = 1, bis = 1, schritt = 1;
};

struct RoLauf {
    bool suche = true;        // list mode 1: rebuild the result list
    bool zeichnen = false;    // make drawing objects
    bool loeschen = true;     // "&alte Linien löschen"
    float minimum = 1;        // "Min.Gewinn"
    bool trailing = false;    // "&Trailing Stop"
    int16_t glaettung = 0;    // 0 linear, 1 exponential, 2 arithmetic
    int16_t periode = 1;
    RoBereich P, G, S;
    // The base-line field, read again for every combination.
    std::function<std::string()> grundlinie;
    // Pending events once per combination (the window stays usable).
    std::function<void()> zwischendurch;
};

struct RoErgebnis {
    float summe = 0;
    float P = 0, G = 0, S = 0;
};

class RasterOptimierer {
public:
    // The smoothed prices of bars 1..n (index 0 unused) and where each bar lies on the chart.
    std::vector<float> preise;
    int32_t start = 0;        // first slot of the stretch
    bool tickChart = false;

    // Loads and smooths the stretch of the selection; false with a German reason.
    bool Laden(int16_t glaettung, int16_t periode, std::string& fehler);
    // A range that never ends, or a period below 1, is refused (false, reason).
    static bool Pruefen(const RoLauf& lauf, std::string& fehler);
    // All combinations; the visible lines best first ("total=P,G,S"). Writes the grid state.
    void Berechnung(const RoLauf& lauf);
    // One combination over the loaded prices (also for tests and benches).
    RoErgebnis Kombination(const RoLauf& lauf, float P, float G, float S, float B, bool zeichnen);

    std::vector<std::string> sichtbar;          // List1
    std::vector<RoErgebnis> ergebnisse;         // the listed results, best first
    std::string letzteZeile;                    // the result line of the last combination

    // The result line of a total: key (total + 150000 in Zahl3R8 without its first
    // character), "=", then P, G, S in the blank form, joined by ",".
    static std::string ErgebnisZeile(float summe, float P, float G, float S);
    static std::string SichtbareZeile(const std::string& zeile);

private:
    void objekt(int32_t i0, int32_t i1, float y, const std::string& text, int32_t farbe);
    int16_t typ_ = 0;
    int32_t letztesEreignis_ = 0;
    // End state of the last combination.
    float B_ = 0, hoch_ = 0, tief_ = 999999;
    int16_t zustand_ = 0;
};

}  // namespace tix
