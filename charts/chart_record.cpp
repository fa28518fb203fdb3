#include "charts/chart_record.h"

#include "charts/chart_calls.h"
#include "charts/chart_formulas.h"
#include "charts/indicator_slot.h"
#include "charts/trading_system.h"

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
    DruckRaender = {0.1f, 0.13f, 0.15f, 0.07f};
    ResetIndikatoren();
    ResetTradingSystems();
    ResetChartCalls();
    for (auto* t : {&ChartFormelName, &ChartFormelText})
        for (auto& f : *t) f.fill(std::string());
}

}  // namespace tix

#include "charts/system_bereich.h"
namespace tix {
SystemBereichSatz SystemBereich;
}  // namespace tix
