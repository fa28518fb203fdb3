// The chart build: a redraw request (ZeichneChart) becomes a loaded, reconciled and painted
// chart through GLMC, chart_vorbereiten and machchart3. Bauart decides: 0 recompute the range
// and reload, 999 repaint from the loaded series, 1 quick update of the newest bars after a
// tick (the live bar in progress is merged into the series).
#pragma once
#include <cstdint>
#include <string>

namespace tix {

class Chart1;
struct ChartReihenSatz;

void ZeichneChart(int16_t n);
void GLMC(int16_t n);
void chart_vorbereiten(int16_t n, Chart1& form);
void machchart3(int16_t n, Chart1& form, ChartReihenSatz& reihen);

// The caption of window n as the build sets it.
std::string ChartTitel(int16_t n);

// The live bar merge of a full build and the quick update (Bauart 1); the quick update returns
// false when it asks for a full build instead (Bauart set 0).
void live_bar_einfuegen(int16_t n, ChartReihenSatz& reihen);
bool Schnellaktualisierung(int16_t n, Chart1& form, ChartReihenSatz& reihen);

}  // namespace tix
