#include <gtest/gtest.h>

#include "systems/grid/grid_backtest.h"

using namespace grid;

TEST(DadezerudiBacktest, DayLineByTheRunsDayState) {
  struct Fall {
    int16_t status;
    std::string zeile;
    float ohne, mit;
    int32_t tOhne, tMit;
  };
  // States 0 and 999 mean no daily limit was met. With 1 or 2 the sum and trades at the limit
  // replace those of the full day in the "mit" totals. State 5 gives no line and adds nothing
  // except its trades to the "ohne" count.
  const Fall faelle[] = {
      {0, "040324 S= 12.5 T= 4", 12.5f, 12.5f, 4, 4},
      {999, "040324 S= 12.5 T= 4", 12.5f, 12.5f, 4, 4},
      {1, "040324 S= 12.5 T= 4 TG= 20 T= 2", 12.5f, 20, 4, 2},
      {2, "040324 S= 12.5 T= 4 TV=-3 T= 2", 12.5f, -3, 4, 2},
      {5, "", 0, 0, 4, 0},
  };
  for (const Fall& f : faelle) {
    RasterSatz r;
    r.Summe = 12.5f;
    r.Trades = 4;
    r.TagesStatus = f.status;
    r.SummeBeiLimit = f.status == 2 ? -3.0f : 20.0f;
    r.TradeBeiLimit = 2;
    EXPECT_EQ(BacktestZeile("040324", r), f.zeile) << f.status;
    BacktestSummen s;
    s.addiere(r);
    EXPECT_EQ(s.ohne, f.ohne) << f.status;
    EXPECT_EQ(s.mit, f.mit) << f.status;
    EXPECT_EQ(s.tradesOhne, f.tOhne) << f.status;
    EXPECT_EQ(s.tradesMit, f.tMit) << f.status;
  }
}

namespace {
// A window stand-in: each loaded day gives 10 points and a run the day number's last digit.
struct Fenster {
  RasterSatz r;
  std::vector<double> geladen;
  int gezeigt = 0;
  std::vector<std::string> eintraege;
  // The callbacks hold a pointer to this object, so it must outlive the environment it returns.
  BacktestUmgebung umgebung() {
    BacktestUmgebung u;
    u.laden = [this](const tix::ChartBereichSatz& b) {
      geladen.push_back(b.TicksProBar == 1 ? b.TickVon : b.VonZeit);
      r.Punkte = 10;
    };
    u.einzellauf = [this] {
      // Day 45355 gives 5, plus 1 for each text in eintraege at that moment.
      r.Summe = static_cast<float>(static_cast<int>(geladen.back()) % 10) + static_cast<float>(eintraege.size());
      r.Trades = 1;
      r.TagesStatus = 0;
    };
    u.zeigen = [this] { ++gezeigt; };
    u.eintragSetzen = [this](const std::string& e) { eintraege.push_back(e); };
    u.hinweis = [this](const std::string& t) { eintraege.push_back("!" + t); };
    return u;
  }
};
}  // namespace

TEST(DadezerudiBacktest, OneRunOverWeekdaysOfBars) {
  Fenster f;
  tix::ChartBereichSatz b;
  b.TicksProBar = 0;
  std::vector<std::string> list3{"alt"};
  // Friday 01.03.24 to Monday 04.03.24: two weekdays
  Backtest(BacktestArt::EinLauf, 45352, 45355, b, f.r, {"7.5 =a;b", "3 =c"}, 1, list3, f.umgebung());
  // The weekend days 45353 and 45354 are not even loaded. The sums 2 and 5 make the 7 below, and
  // "c" is the text behind the "=" of entry 1.
  ASSERT_EQ(f.geladen, (std::vector<double>{45352, 45355}));
  EXPECT_EQ(b.BisZeit, 45355 + 0.9999);
  EXPECT_EQ(list3, (std::vector<std::string>{"010324 S= 2 T= 1", "040324 S= 5 T= 1", "Einst.:c",
                                             "Gesamt: Summe ohne TagesGM= 7", "Summe mit TagesGM= 7",
                                             "Trades ohne TagesGM= 2", "Trades mit TagesGM= 2"}));
  // a weekend alone gives the summary with zero sums
  Backtest(BacktestArt::EinLauf, 45353, 45354, b, f.r, {}, -1, list3, f.umgebung());
  EXPECT_EQ(list3, (std::vector<std::string>{"Einst.:", "Gesamt: Summe ohne TagesGM= 0", "Summe mit TagesGM= 0",
                                             "Trades ohne TagesGM= 0", "Trades mit TagesGM= 0"}));
}

TEST(DadezerudiBacktest, MultiRunSumsEveryEntryAndDetailDraws) {
  Fenster f;
  tix::ChartBereichSatz b;
  std::vector<std::string> list3;
  // Day one gives 6 for x and 7 for y; on day two four entries have been set in the end, giving 9
  // and 10. That makes 15 and 17.
  Backtest(BacktestArt::MultiLauf, 45355, 45356, b, f.r, {"9 =x", "8 =y"}, 0, list3, f.umgebung());
  // per day: the single run, then one run per entry (the stand-in adds the entries seen so far)
  EXPECT_EQ(list3, (std::vector<std::string>{"Einst.:x", "Gesamt: S= 15 T= 2", "Einst.:y", "Gesamt: S= 17 T= 2"}));
  // A detail run keeps the lines already in the list, whereas a single run replaces them.
  list3 = {"010324 S= 1 T= 1"};
  Backtest(BacktestArt::Detail, 45356, 45356, b, f.r, {}, 0, list3, f.umgebung());
  EXPECT_EQ(f.gezeigt, 1);
  EXPECT_EQ(list3.size(), 2u);  // the day's line appended, no summary
}

TEST(DadezerudiBacktest, TickDaysAndTheRefusalOfCompressedTicks) {
  Fenster f;
  tix::ChartBereichSatz b;
  b.TicksProBar = 1;
  b.WPNr = 4;
  BacktestUmgebung u = f.umgebung();
  u.tickTag = [](int16_t wp, double tag, int32_t& erster, int32_t& letzter, double& zeit, float& kurs) {
    EXPECT_EQ(wp, 4);
    // Tuesday has no ticks of its own: the search lands on the next day
    zeit = tag == 45356 ? tag + 1.4 : tag + 0.4;
    erster = static_cast<int32_t>(tag) - 45000;
    letzter = erster + 50;
    kurs = 17;
  };
  std::vector<std::string> list3;
  Backtest(BacktestArt::EinLauf, 45355, 45357, b, f.r, {}, 0, list3, u);
  // For day 45356 the search returns time 45357.4, which belongs to another day, so that day is
  // skipped and its ticks are not counted twice.
  EXPECT_EQ(f.geladen, (std::vector<double>{355, 357}));
  EXPECT_EQ(b.Startkurs, 17.0f);
  EXPECT_EQ(b.TickBis, 407);
  EXPECT_EQ(b.VonZeit, 0.0);
  // With three ticks per bar there is a notice and no further load.
  b.TicksProBar = 3;
  Backtest(BacktestArt::EinLauf, 45355, 45357, b, f.r, {}, 0, list3, u);
  EXPECT_EQ(f.eintraege.back(), "!Funktion (derzeit) nur bei 1-Tick möglich");
  EXPECT_EQ(f.geladen.size(), 2u);
}

TEST(DadezerudiBacktest, StopEndsAfterTheDayInWork) {
  Fenster f;
  tix::ChartBereichSatz b;
  BacktestUmgebung u = f.umgebung();
  u.stop = [&f] { return f.geladen.size() >= 2; };
  std::vector<std::string> list3;
  // The range has six weekdays, but the stop condition holds once the second is loaded.
  Backtest(BacktestArt::EinLauf, 45355, 45362, b, f.r, {}, 0, list3, u);
  EXPECT_EQ(f.geladen.size(), 2u);
}

TEST(DadezerudiBacktest, ClicksOnTheBacktestList) {
  const std::vector<std::string> l{"040324 S= 5 T= 1", "Einst.:c", "Gesamt: Summe ohne TagesGM= 7", "Trades mit TagesGM= 2"};
  std::string tag;
  EXPECT_EQ(BacktestKlick(BacktestArt::MultiLauf, l, 3, tag), 1);
  EXPECT_EQ(BacktestKlick(BacktestArt::EinLauf, l, 0, tag), -1);
  EXPECT_EQ(tag, "040324");
  // Summary lines, and index 7 past the end of the list, clear the day left by the click before.
  for (int i : {1, 2, 3, 7}) {
    EXPECT_EQ(BacktestKlick(BacktestArt::EinLauf, l, i, tag), -1);
    EXPECT_EQ(tag, "") << i;
  }
}
