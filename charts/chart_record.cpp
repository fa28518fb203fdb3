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

void ResetChartFenster()
{
    ChartFenster.fill(ChartSatz{});
    AktChart[0] = AktChart[1] = 0;
    ResetIndikatoren();
    ResetTradingSystems();
    ResetChartCalls();
    for (auto* t : {&ChartFormelName, &ChartFormelText})
        for (auto& f : *t) f.fill(std::string());
}

}  // namespace tix
