// What the layers below the chart windows (the main window, the start-up) call of them. The
// chart windows sit above the main window that hosts them, so these are set when the chart
// windows register at start; empty = no chart windows (nothing happens).
#pragma once
#include <cstdint>
#include <functional>

namespace tix {

// -1 while the screen setup is being switched (the chart forms then take their stored places).
extern int16_t SetupWechselAktiv;
extern int16_t KlicksetupLaeuft;

namespace chart_calls {
extern std::function<void()> zeige_alle_charts;
extern std::function<void()> zmodus_erneuern;
extern std::function<void(int16_t modus)> setze_zmodus;
extern std::function<void(int16_t modus)> charts_anordnen;
extern std::function<void(int16_t modus)> Closeallcharts;
// "&sofort Druck": prints the incomplete page of charts now.
extern std::function<void()> m2_105_Click;
// Clears the axis tables the chart painter keeps for windows 0..30 (the main window's start).
extern std::function<void()> achsen_tabellen_leeren;
}  // namespace chart_calls

void ResetChartCalls();

}  // namespace tix
