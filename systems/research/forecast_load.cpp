#include <algorithm>

#include "charts/chart_record.h"
#include "charts/indicator_slot.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "systems/research/forecast.h"

namespace research {

namespace forecast_hooks {
// Frees a forecast slot of the charts (the add-ons' pf_slot_frei); empty = left out.
std::function<void(int16_t)> SlotFrei;
}  // namespace forecast_hooks

std::string PrognoseBerechnen(int16_t wp, int16_t intervall, double von, double bis, int32_t ersterTick,
                              int32_t letzterTick, int art, int nummer, float p1, float p2) {
  if (wp <= 0 || wp >= static_cast<int16_t>(tix::WPTabelle.size())) return "";
  const bool ticks = intervall == 4;
  int32_t p0, p1Slot, kap;
  if (!ticks) {
    if (intervall < 1 || intervall > 3) return "";
    p0 = tix::SucheBar(von, intervall, wp);
    p1Slot = tix::SucheBar(bis, intervall, wp);
    kap = tix::IntervallTabelle[intervall][wp].Kapazitaet;
  } else {
    p0 = ersterTick;
    p1Slot = letzterTick;
    kap = tix::WPTabelle[wp].TickKapazitaet;
  }
  if (p0 <= 0 || p1Slot <= 0 || kap <= 0) return "";
  const int32_t n = p1Slot >= p0 ? p1Slot - p0 + 1 : p1Slot + kap - p0 + 1;
  tix::Reihenblock a, b;
  a.dimensioniere(n + 1);
  b.dimensioniere(n + 1);
  std::vector<tix::PreisVolumen> puffer;
  int32_t start = p0, anzahl = n;
  tix::Lieskurs(0, tix::ChartOrdnerQuelle(0), wp, ticks ? int16_t(1) : intervall, start, anzahl, 1, a, b, ticks ? int16_t(1) : int16_t(0), 0,
                puffer);
  PrognoseBars bars;
  bars.close.assign(n + 1, 0);
  bars.high.assign(n + 1, 0);
  bars.low.assign(n + 1, 0);
  bars.volumen.assign(n + 1, 0);
  bars.zeit.assign(n + 1, 0);
  for (int32_t i = 1; i <= n; ++i) {
    bars.close[i] = a.Reihe[1][i];
    bars.high[i] = a.Reihe[2][i];
    bars.low[i] = a.Reihe[3][i];
    bars.volumen[i] = a.Reihe[4][i];
    int32_t slot = p0 + i - 1;
    if (slot > kap) slot -= kap;
    try {
      // ticks stand at their own time of day
      bars.zeit[i] = ticks ? tix::tick_zeit(wp, slot) : tix::BarZeit(slot, intervall, wp);
    } catch (const core::RuntimeError&) {
      bars.zeit[i] = 0;
    }
  }
  const std::string pfad = PrognoseDateiName(tix::WPOrdner[wp], nummer);
  try {
    SchreibPrognosedatei(pfad, Prognosezeilen(art, bars, p1, p2));
  } catch (const core::RuntimeError&) {
    return "";
  }
  for (int c = 1; c <= 30; ++c) {
    if (tix::ChartFenster[c].WP != wp) continue;
    for (int s = 12; s <= 20; ++s) {
      float& slot = tix::Indikatoren[c][s].Zusatzwerte[tix::kPrognoseSlotElement];
      if (slot == 0) continue;
      if (forecast_hooks::SlotFrei) forecast_hooks::SlotFrei(static_cast<int16_t>(slot));
      slot = 0;
    }
  }
  return pfad;
}

}  // namespace research
