#include "core/hsystem_chart.h"

#include "core/file_helpers.h"
#include "core/runtime/error_step.h"

namespace tix {

std::array<HSChartDaten, 31> HSChartTabelle;

void LiesListe(int16_t fenster, int16_t einstellungen)
{
    if (fenster < 0 || fenster >= static_cast<int16_t>(HSChartTabelle.size())) return;
    HSChartDaten& chart = HSChartTabelle[fenster];
    if (DateiDa(chart.HSDatei) != -1) {
        chart.HSSchalter = 0;
        chart.Systemsignale = {};
        return;
    }

    // Read into a copy of what the window holds, so that a short file leaves the rest as it was.
    formats::Handelssystemdatei hs;
    hs.Formeln = chart.HSFormeln;
    hs.Chartarten = chart.Chartarten;
    hs.Kuerzel = chart.Kuerzel;
    hs.Stops = chart.HSStops;
    core::Quiet([&] {
        const formats::HSGelesen gelesen = formats::LiesHandelssystemdatei(chart.HSDatei, hs);
        chart.HSFormeln = hs.Formeln;
        if (einstellungen == 1 && gelesen.chartarten) chart.Chartarten = hs.Chartarten;
        if (gelesen.kuerzel) chart.Kuerzel = hs.Kuerzel;
        chart.HSStops = hs.Stops;
    });
    chart.Systemsignale = {};
}

void ResetHSChart() { HSChartTabelle.fill(HSChartDaten{}); }

}  // namespace tix
