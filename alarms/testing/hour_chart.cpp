/*
 * Writes straight into global tables, so row wp of the hour table must exist beforehand and the
 * values stay set afterwards.
 */
#include "alarms/testing/hour_chart.h"

#include "charts/chart_record.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_records.h"

namespace vxtest {

void StundenchartEinrichten(int16_t wp, const std::string& name)
{
    tix::IntervallTabelle[1][static_cast<std::size_t>(wp)].Zeiger = 17;
    tix::ChartSatz& c = tix::ChartFenster[1];
    c.WP = wp;
    c.Intervall = 1;
    c.IntervallMinuten = 60;
    c.ErsterSlot = 17;
    c.AnzeigeVon = 1;
    c.AnzeigeBis = 40;
    // Testing the length first keeps the unsigned subtraction from wrapping for longer names.
    c.Name = name + std::string(name.size() < 24 ? 24 - name.size() : 0, ' ');
    tix::AktChart[0] = 1;
    tix::Schrift4 = {"Arial", 0, 8};
}

}  // namespace vxtest
