/*
 * Defines the chart-window tables, puts them back to their start values and gives range-checked
 * access to a window's stock folder and quotes. ResetChartFenster is handed to MeldeWPTabelle
 * during static initialisation, and it also resets the indicators, trading systems and chart
 * calls.
 */
#include "charts/chart_record.h"

#include "charts/chart_calls.h"
#include "charts/chart_formulas.h"
#include "charts/indicator_slot.h"
#include "charts/trading_system.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/securities/wp_satz.h"

namespace tix {

std::array<ChartSatz, kChartFensterMax + 1> ChartFenster;
std::array<std::array<std::string, 13>, 31> ChartFormelName;
std::array<std::array<std::string, 13>, 31> ChartFormelText;
int16_t AktChart[2] = {0, 0};
std::array<PunktFigurStatusSatz, kChartFensterMax + 1> PunktFigurStatus;
int16_t DruckFehler = 0;
std::array<float, 4> DruckRaender = {0.1f, 0.13f, 0.15f, 0.07f};

void ResetChartFenster()
{
    ChartFenster.fill(ChartSatz{});
    AktChart[0] = AktChart[1] = 0;
    PunktFigurStatus.fill(PunktFigurStatusSatz{});
    DruckFehler = 0;
    // Repeats the values of the definition above; change both together, or a reset brings back the
    // old margins.
    DruckRaender = {0.1f, 0.13f, 0.15f, 0.07f};
    ResetIndikatoren();
    ResetTradingSystems();
    ResetChartCalls();
    for (auto* t : {&ChartFormelName, &ChartFormelText})
        for (auto& f : *t) f.fill(std::string());
}

OrdnerQuelle ChartOrdnerQuelle(int16_t fenster)
{
    // Window 31 or -1 gets an empty source whose last field is false, before the table is indexed.
    if (fenster < 0 || fenster > kChartFensterMax) return OrdnerQuelle{{}, 0, false};
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(fenster)];
    return OrdnerQuelle{c.Aktienordner, c.OrdnerWPSatz, true};
}

void lies_kurs_chart(int16_t fenster, int16_t intervall, int32_t satznr, KursSatz& bar)
{
    // operator[] of std::array checks nothing, so the range is tested first; 30 is the last entry.
    if (fenster < 0 || fenster > kChartFensterMax) core::raiseError(core::err::Index);
    lies_kurs(ChartFenster[static_cast<std::size_t>(fenster)].WP, intervall, satznr, bar);
}

// The chart table empties with the securities table.
[[maybe_unused]] const bool kChartTabelleGemeldet = MeldeWPTabelle({nullptr, ResetChartFenster});

}  // namespace tix

#include "charts/system_bereich.h"
namespace tix {
SystemBereichSatz SystemBereich;
}  // namespace tix
