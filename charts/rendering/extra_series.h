// The series a chart computes itself for some indicator types of slots 13..20: the spread of
// two rows (5), the tick rates of tick charts (59..65), the candle potential (66, 67) and the
// bid-ask range (46). Each writes row r of the result rows over the window's visible bars.
#pragma once
#include "charts/rendering/paint_hooks.h"

#include <cstdint>

namespace tix {

// The smoothing of kind 1 (simple), 2 (exponential) or 3 (weighted) with the period (rounded)
// over bars 1..anzahl of q into z; false for any other kind (nothing written).
bool glaetten(float art, float periode, const float* q, float* z, int32_t anzahl);

// By the slot's type: 5 the spread A - B, 59..65 the tick rates (A the price rows, B the second
// rows), 66 and 67 the candle potential of A; any other type nothing.
void sonderreihe_rechnen(int16_t n, int16_t slot, const IndikatorTabelle& indikatoren, const SerienFeld& ergebnis, int16_t r,
                         const SerienFeld& quelleA, int16_t zeileA, const SerienFeld& quelleB, int16_t zeileB);
// Sums of (H - L)^exponent of rising and falling candles over the last n bars: 5 when none
// fell, -5 when none rose, else log10(up / down); bars 1..n are not written.
void kerzenpotential_rechnen(const SerienFeld& preis, const SerienFeld& ergebnis, int16_t r, int32_t letzter, float n,
                             int16_t exponent);
// Where the averaged close lies between the averaged bid (0) and ask (100), and its signal line.
void bidask_spanne_rechnen(int16_t n, int16_t slot, const IndikatorTabelle& indikatoren, const SerienFeld& ergebnis, int16_t r,
                           const SerienFeld& preis, const SerienFeld& zusatz, const SerienFeld& signal);

}  // namespace tix
