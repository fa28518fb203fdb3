// Weighted pivot lines: each produced day's pivot, supports and resistances are a blend of the
// pivot values of several preceding trading days. The lines either stay as day values for the
// line indicator system (PivotLinien) or become drawing objects of the security.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

// One day of pivot lines: values 1 = P, 2 = S1, 3 = S2, 4 = R1, 5 = R2 (0 stays 0).
struct PLLinienSatz {
    int32_t Tag = 0;
    std::array<float, 6> Werte{};
};
// Elements 1..PivotLinienAnzahl (element 0 unused); replaced by every PivotMulti call.
extern std::vector<PLLinienSatz> PivotLinien;
extern int32_t PivotLinienAnzahl;

// High, low, close and volume of one day (or part of a day).
struct PivotTag {
    float H = 0, L = 0, C = 0;
    int32_t V = 0;
};

namespace pivot_quellen {
// The bars of interval iv between von and bis; false when von lies before the interval's stored
// history (ends the day walk). Set to read the bar files; tests replace it.
extern std::function<bool(int16_t wp, int16_t iv, double von, double bis, PivotTag& tag)> Balken;
// The priced ticks between von and bis.
extern std::function<void(int16_t wp, double von, double bis, PivotTag& tag)> Ticks;
void Standard();
}  // namespace pivot_quellen

// Faktoren: elements 1..6 used (weights of kinds 6 and 7, newest day first).
void PivotMulti(int16_t wpNr, int16_t chartNr, int16_t vorherLoeschen, int16_t tageProWert, int16_t tageAnzeige,
                int16_t gewichtung, int16_t darstellung, int16_t fuellung, int16_t nurSpeichern, int32_t stichtag,
                int16_t intervall, float vonStunde, float bisStunde, const std::array<float, 7>& faktoren,
                int16_t folgetag);

// The name prefix of the lines ("'PA5:") and of the areas ('Pi / 'Pa / 'Paa + the same tail).
std::string PivotPraefix(int16_t gewichtung, int16_t x);

// One produced day as handed to the object builder.
struct PivotTagLinien {
    std::array<float, 12> v{};         // 1..n
    std::array<std::string, 12> name;  // 1..n
    int16_t n = 5;
    int32_t A = 0;
};
// The drawing objects of one day (both the time-anchored and the tick-anchored set); i = 1 is the
// newest produced day.
void PivotObjekte(const PivotTagLinien& tag, int32_t i, int16_t gewichtung, int16_t x, int16_t wpNr, int16_t chartNr,
                  int16_t darstellung, int16_t fuellung);

}  // namespace tix
