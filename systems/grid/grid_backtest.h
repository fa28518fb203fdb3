// The Dadezerudi back-test: chosen parameter sets run day by day over a date range, one line
// per day and the sums with and without the day limits.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "charts/system_bereich.h"
#include "systems/grid/grid_engine.h"

namespace grid {

enum class BacktestArt : int16_t { EinLauf = 0, MultiLauf = 1, Detail = 2 };

// What a back-test needs of its window; an empty entry leaves the step out.
struct BacktestUmgebung {
  // the points of the range (the window's datenladen with the stored averages cleared)
  std::function<void(const tix::ChartBereichSatz&)> laden;
  std::function<void()> einzellauf;                      // one run with the current record
  std::function<void()> zeigen;                          // the chart with a fresh set-up (Detail)
  std::function<void(const std::string&)> eintragSetzen; // a result line into the record and the boxes
  std::function<void()> ereignisse;                      // pending window events
  std::function<bool()> stop;                            // the STOP button was pressed
  std::function<void(const std::string&)> hinweis;
  // tick mode: first and last tick record of day d (0 = none) and the first tick
  std::function<void(int16_t wp, double tag, int32_t& erster, int32_t& letzter, double& ersteZeit, float& ersterKurs)>
      tickTag;
};

// The List3 line of a run's day; "" when the run's day state adds no line.
std::string BacktestZeile(const std::string& tag, const RasterSatz& r);

struct BacktestSummen {
  float ohne = 0, mit = 0;
  int32_t tradesOhne = 0, tradesMit = 0;
  void addiere(const RasterSatz& r);
};

// Runs the back-test from..to (dates) over the range; lines go to List3 (cleared for EinLauf and
// MultiLauf). The range keeps the last day's fields, as the window restores its saved copy.
void Backtest(BacktestArt art, double von, double bis, tix::ChartBereichSatz& bereich, const RasterSatz& r,
              const std::vector<std::string>& combo4, int combo4Index, std::vector<std::string>& List3,
              const BacktestUmgebung& u);

// A click on List3 line i: MultiLauf selects the entry i / 2 (returned, else -1); a day line
// ("DDMMYY S=...") gives its day in tag.
int32_t BacktestKlick(BacktestArt letzteArt, const std::vector<std::string>& List3, int32_t i, std::string& tag);

}  // namespace grid
