/*
 * Loads a chart window's trading-system file into the tables of formulas, stops and signal states,
 * which share their index 0..30 with ChartFenster. LiesListe fills a record with the window's
 * present values, lets the reader overwrite what the file supplies and stores the record back.
 */
#include "charts/trading_system.h"

#include "charts/chart_record.h"
#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/runtime/error_step.h"
#include "core/runtime/read_report.h"

namespace tix {

std::array<std::array<std::string, formats::kHSFormelZeilen + 1>, 31> SystemFormeln;
std::array<formats::HSStopTabelle, 31> HSStops;
std::array<HSSignalStand, 31> Systemsignale;

namespace {
// Removes blanks and zero characters from the end; a name of nothing but blanks becomes empty and
// counts as no file.
std::string ohneEndBlanks(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
    return s;
}
}  // namespace

void LiesListe(int16_t fenster, int16_t einstellungen)
{
    if (fenster < 0 || fenster > kChartFensterMax) return;
    const auto w = static_cast<std::size_t>(fenster);
    ChartSatz& chart = ChartFenster[w];
    // The settings file keeps the name in a blank-padded field of 12 characters.
    const std::string datei = ohneEndBlanks(chart.HSDatei);
    if (datei.empty() || DateiDa(datei) != -1) {
        chart.HSystemAktiv = 0;
        Systemsignale[w].Zuruecksetzen();
        return;
    }

    // Read into a copy of what the window holds, so that a short file leaves the rest as it was.
    formats::Handelssystemdatei hs;
    hs.Formeln = SystemFormeln[w];
    hs.Chartarten = chart.SystemZuordnung;
    hs.Kuerzel = chart.Kuerzel;
    hs.Stops = HSStops[w];
    core::Quiet([&] {
        core::Lesebericht l(datei, formats::kHSDateiBytes, core::Lesebericht::Einteilung::Zeilen);
        const formats::HSGelesen gelesen = formats::LiesHandelssystemdatei(l, hs);
        LeseberichtMelden(l, "Handelssystem", LeseFolge::WerteErsetzt);
        SystemFormeln[w] = hs.Formeln;
        // These texts are stored back only when the read reports them. Chartarten follows
        // SystemZuordnung only with einstellungen 1.
        if (gelesen.chartarten) {
            chart.SystemZuordnung = hs.Chartarten;
            if (einstellungen == 1) chart.Chartarten = hs.Chartarten;
        }
        if (gelesen.kuerzel) chart.Kuerzel = hs.Kuerzel;
        HSStops[w] = hs.Stops;
    });
    Systemsignale[w].Zuruecksetzen();
}

// Empties the three tables for all windows; the switch and texts in ChartFenster are not touched.
void ResetTradingSystems()
{
    for (auto& f : SystemFormeln) f.fill(std::string());
    HSStops.fill(formats::HSStopTabelle{});
    Systemsignale.fill(HSSignalStand{});
}

}  // namespace tix
