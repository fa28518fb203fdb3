#include "charts/chart_record.h"

#include "charts/chart_calls.h"
#include "charts/indicator_slot.h"
#include "charts/trading_system.h"

namespace tix {

std::array<ChartSatz, kChartFensterMax + 1> ChartFenster;
int16_t AktChart[2] = {0, 0};

void ResetChartFenster()
{
    ChartFenster.fill(ChartSatz{});
    AktChart[0] = AktChart[1] = 0;
    ResetIndikatoren();
    ResetTradingSystems();
    ResetChartCalls();
}

}  // namespace tix
