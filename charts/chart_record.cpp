#include "charts/chart_record.h"

namespace tix {

std::array<ChartSatz, kChartFensterMax + 1> ChartFenster;
int16_t AktChart[2] = {0, 0};

void ResetChartFenster()
{
    ChartFenster.fill(ChartSatz{});
    AktChart[0] = AktChart[1] = 0;
}

}  // namespace tix
