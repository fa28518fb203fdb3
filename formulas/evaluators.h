// The evaluators of the formula engine (internal): each writes bars 1..n of its result row
// from its operand rows. A run-time error at one bar (a root or
// logarithm out of range, an overflow, a division by zero) gives 0 at that bar; an error that
// stops an evaluator leaves the rest of its result row at 0.
#pragma once
#include <cstdint>

#include "formulas/formula_engine.h"
#include "formulas/library_calls.h"
#include "formulas/work_rows.h"

namespace formulas {

struct Lauf {
    FormelHost& host;
    Kursfeldaufruf& lib;
    Arbeitsfeld& w;
    const FormelAufruf& aufruf;
    int32_t n;

    // The target row of the run while its last word runs (bars 1..n), else nullptr; a word that
    // writes its result there instead of its own row sets imZiel.
    float* ziel = nullptr;
    bool imZiel = false;
    // Set by a word whose result (row or target) holds no NaN or infinity already.
    bool endlich = false;

    float* Z(int16_t r) { return w.Zeile(r); }
    // The result row of a word that writes every bar 1..n and reads only the same bar of the
    // given operands: the target when none of them lies in it, else row r uncleared.
    float* Ergebnis(int16_t r, const float* a, const float* b = nullptr, const float* c = nullptr);
    bool Konstante(int16_t r) const { return w.KursfeldArt[r] == kKonstante; }
    // The scalar of an operand: element 0 of a constant, else the value at the first bar.
    float Skalar(int16_t r) { return Konstante(r) ? w.Element0(r) : Z(r)[1]; }
    bool Breit() const { return host.BreiteZaehler(); }
};

void FormelEinstellig(Lauf& l, int16_t x, int16_t r, int16_t code);
void FormelSeit(Lauf& l, int16_t x, int16_t r, int16_t code);
void FormelOperator(Lauf& l, int16_t a, int16_t b, int16_t r, int16_t code);

// An operand of two chained operators: the bars of a row, or a constant (reihe nullptr).
struct Glied {
    const float* reihe = nullptr;
    float wert = 0.0f;
};
// An operator whose result only the next operator reads: its operands, taken when it ran.
struct Verkettet {
    int16_t code = 0;
    Glied a, b;
};
// True for the operator codes that work bar by bar through the library (+ - * /, the logic
// operators and the comparisons), which two chained ones can share one pass over the bars.
bool Verkettbar(int16_t code);
Glied GliedAus(Lauf& l, int16_t r);
// Row r (bars 1..n) = code2 applied to (c, erst) when cLinks, else to (erst, c), where erst is
// the chained operator's result; the same values as the two operators one after the other.
void FormelOperatorKette(Lauf& l, const Verkettet& erst, Glied c, bool cLinks, int16_t code2, int16_t r);
void FormelWenn(Lauf& l, int16_t c, int16_t t, int16_t e, int16_t r, int16_t code);
void FormelPeriode(Lauf& l, int16_t s, int16_t p, int16_t r, int16_t code);
// slots[0..7]: the operand rows in written order, then the result row, then 0.
void FormelIndikator(Lauf& l, const int16_t slots[8], int16_t code);

// Procedures of the volume, Keltner and candle words.
void KumVolumen(const float* s, const float* v, float* r, int32_t fenster, int32_t n, int seite);
void KeltnerBand(Lauf& l, float* c, float* h, float* lo, int16_t art, int16_t periode, int16_t m, float k,
                 float* oben, float* unten, int16_t variante);
void KerzenPotential(Lauf& l, const float* o, const float* h, const float* lo, const float* c, float* r, float n,
                     int16_t potenz);

// The integer forms of the parameters: to the nearest (halves to even) and the floor, both
// 16-bit; error 6 outside that range.
int16_t Naechste(float x);
int16_t Boden(float x);
// A bar position to the nearest (halves to even), 32-bit: bars run past 32767.
int32_t Balken(float x);
// A Single from a double result; 0 where the value is not finite or beyond the Single range.
float Einzel(double x);
// Elements 0..n that are NaN or infinite become 0.
void nurEndlich(float* r, int32_t n);

}  // namespace formulas
