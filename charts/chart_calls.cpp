/*
 * Holds two state flags and the callbacks, which start out empty; ResetChartCalls puts both flags
 * back to 0 and empties the callbacks again, as part of ResetChartFenster.
 */
#include "charts/chart_calls.h"

namespace tix {

int16_t SetupWechselAktiv = 0;
int16_t KlicksetupLaeuft = 0;

namespace chart_calls {
// Test a callback before calling it: an empty std::function throws std::bad_function_call.
std::function<void()> zeige_alle_charts;
std::function<void()> zmodus_erneuern;
std::function<void(int16_t)> setze_zmodus;
std::function<void(int16_t)> charts_anordnen;
std::function<void(int16_t)> Closeallcharts;
std::function<void()> m2_105_Click;
std::function<void()> achsen_tabellen_leeren;
}  // namespace chart_calls

void ResetChartCalls()
{
    SetupWechselAktiv = KlicksetupLaeuft = 0;
    chart_calls::zeige_alle_charts = nullptr;
    chart_calls::zmodus_erneuern = nullptr;
    chart_calls::setze_zmodus = nullptr;
    chart_calls::charts_anordnen = nullptr;
    chart_calls::Closeallcharts = nullptr;
    chart_calls::m2_105_Click = nullptr;
    chart_calls::achsen_tabellen_leeren = nullptr;
}

}  // namespace tix
