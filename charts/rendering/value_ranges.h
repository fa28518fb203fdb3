// The value range (low, high) of each pane, adapted to the visible bars with hysteresis: a
// range moves only when the values leave its inner 5% band or leave more than 22% of it free
// at both ends or at the top, so the scale stays still while prices move inside it. The
// routines update the pair in place and report -1 in `geaendert` when it moved, else 0.
#pragma once
#include "charts/rendering/paint_hooks.h"

#include <cstdint>

namespace tix {

struct ChartSatz;

void reihe_minmax(const ChartSatz& c, const SerienFeld& feld, int16_t zeile, float& tief, float& hoch, int16_t& geaendert);
// A price pane from its close, high and low rows; negative lows only for spreads and profit
// curves.
void kurs_bereich(float& tief, float& hoch, int16_t& geaendert, const ChartSatz& c, const SerienFeld& schluss,
                  int16_t zeileS, const SerienFeld& hochFeld, int16_t zeileH, const SerienFeld& tiefFeld, int16_t zeileT);
// A volume pane; a bar pane whose top changed by less than about 1% does not count as changed.
void volumen_bereich(float& tief, float& hoch, int16_t& geaendert, const ChartSatz& c, const SerienFeld& feld, int16_t zeile,
                     int16_t darstellung);
// An indicator pane: it shares the main pane's range unless it lies well apart from it in a
// lower pane.
void indikator_bereich(float& tief, float& hoch, int16_t& geaendert, const ChartSatz& c, const SerienFeld& feld,
                       int16_t zeile, const IndikatorSatz& slot, int16_t slotNummer);

}  // namespace tix
