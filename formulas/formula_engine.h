// FormelRechnen: one user formula evaluated over the bars of a chart (or a tester range) into a
// target row. Operand words push work rows, function words hand the topmost rows to their
// evaluator; the topmost row at the end is the result. Problems the user must see go to the
// host's notice; no run ever leaves NaN or infinity in a row.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "formulas/formula_host.h"
#include "formulas/library_calls.h"

namespace formulas {

// The chart's series codes: C H L V M B, A G1..G5, I1..IC, K1..K4, X1..X8, Y1..Y8.
inline constexpr const char* kChartReihencodes =
    " C H L V M B AG1G2G3G4G5I1I2I3I4I5I6I7I8I9IAIBICK1K2K3K4X1X2X3X4X5X6X7X8Y1Y2Y3Y4Y5Y6Y7Y8";

// Exponential averages that the runs of one batch leave to be computed two side by side: each
// chain waits on its own step alone, so two take the time of one. A run given the queue leaves
// there the chain of its last word over a loaded series, its target not yet written. Only for
// a batch in which no formula reads a series another one writes; Abschliessen computes what
// waits, before anything reads a target (also when a run of the batch raises).
class Expoketten {
public:
    void Nehmen(Kursfeldaufruf& lib, const float* quelle, float* ziel, int32_t n, float faktor);
    void Abschliessen();

private:
    Kursfeldaufruf::Meanexpo2* routine_ = nullptr;
    const float* quelle_ = nullptr;
    float* ziel_ = nullptr;
    int32_t n_ = 0;
    float faktor_ = 0;
};

// The arguments of one run. Blocks A, B, X and Y are read from element `erster` on (element
// erster + i - 1 is bar i), blocks I, J, K and Z from element 1. The target is row zeileI of I
// when it is not 0, else row zeileJ of J when that is not 0, else row zeileK of K.
struct FormelAufruf {
    std::string formel;
    Reihen A, B;
    Reihen I;
    int16_t zeileI = 0;
    Reihen J;
    int16_t zeileJ = 0;
    Reihen K;
    int16_t zeileK = 0;
    std::vector<float> OptTabelle;  // read by OPT1, OPT2, ...; missing entries give 0
    std::string Reihencodes = kChartReihencodes;
    int32_t erster = 1;
    int32_t anzahl = 0;  // bars 1..anzahl are computed
    int16_t fenster = 0;
    Reihen X, Y, Z;  // Z: rows 1..Z.zeilen read by Z1, Z2, ...
    // False where the target row holds whatever a run before left: the run then writes every
    // bar 1..anzahl of it (0 where a word writes nothing), as onto a cleared row.
    bool zielGeleert = true;
    // The batch's queue of exponential chains (see Expoketten); nullptr: each run computes its own.
    Expoketten* ketten = nullptr;
};

void FormelRechnen(FormelHost& host, const FormelAufruf& aufruf);

// The text after SET_ or SETSTOP in the last such function token of a run.
extern thread_local std::string SetzName;

// One entry of the word table: the evaluator class fixes the operand count.
struct Formelwort {
    const char* name;
    int16_t klasse;
    int16_t code;
};
const std::vector<Formelwort>& Wortliste();
// The entry of a function name, nullptr when the table has none.
const Formelwort* SucheWort(const std::string& name);
// Operands taken from the stack by an evaluator class (1, 2, 3, 11, 21, 31..35).
int Operanden(int16_t klasse);

// Notices of the engine.
inline constexpr const char* kKeinKursfeld = "kein freies Kursfeld mehr vorhanden !";
inline constexpr const char* kZuWenigParameter =
    "Vermutlich zu wenig Parameter oder falsche Schachtelungstiefe in der Formel ";
inline constexpr const char* kFormelZuLang = "Die Formel ist zu lang (mehr als 1000 Teile)!";
// Followed by the word and the error's text ("RSI Überlauf").
inline constexpr const char* kUeberlaufHinweis = "Fehler in FormelRechnen: ";

}  // namespace formulas
