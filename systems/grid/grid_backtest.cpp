/*
 * Repeats a run for each day of a date range and turns the results into list lines and totals.
 * Loading, running and display are callbacks of the caller, and their results come back through
 * the record r, so r must be the very record those callbacks fill. Depending on the mode, a day
 * adds a line of its own and goes into BacktestSummen, or every parameter entry is run and summed
 * separately. BacktestKlick later maps a clicked line back to its entry or day, and so depends on
 * the line layout written here.
 */
#include "systems/grid/grid_backtest.h"

#include <cmath>

#include "core/date_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"

namespace grid {

using core::Str;

std::string BacktestZeile(const std::string& tag, const RasterSatz& r) {
  const std::string kopf = tag + " S=" + Str(r.Summe) + " T=" + Str(r.Trades);
  switch (r.TagesStatus) {
    case 0:
    case 999: return kopf;
    case 1: return kopf + " TG=" + Str(r.SummeBeiLimit) + " T=" + Str(r.TradeBeiLimit);
    case 2: return kopf + " TV=" + Str(r.SummeBeiLimit) + " T=" + Str(r.TradeBeiLimit);
    default: return "";
  }
}

// A day that reached a limit counts in mit with its value at that moment. A day of 10 without a
// hit and a day of -5 that hit its limit at 20 give ohne = 5 and mit = 30.
void BacktestSummen::addiere(const RasterSatz& r) {
  switch (r.TagesStatus) {
    case 0:
    case 999:
      ohne += r.Summe, tradesOhne += r.Trades;
      mit += r.Summe, tradesMit += r.Trades;
      break;
    case 1:
    case 2:
      ohne += r.Summe, tradesOhne += r.Trades;
      mit += r.SummeBeiLimit, tradesMit += r.TradeBeiLimit;
      break;
    default:
      tradesOhne += r.Trades;
      break;
  }
}

namespace {
std::string nachGleich(const std::string& t) {
  const auto p = t.find('=');
  return p == std::string::npos ? "" : t.substr(p + 1);
}
}  // namespace

void Backtest(BacktestArt art, double von, double bis, tix::ChartBereichSatz& bereich, const RasterSatz& r,
              const std::vector<std::string>& combo4, int combo4Index, std::vector<std::string>& List3,
              const BacktestUmgebung& u) {
  std::vector<float> summen(combo4.size(), 0.0f);
  std::vector<int32_t> trades(combo4.size(), 0);
  // Clearing comes before the check of the bar size, so a refused range leaves these two modes
  // with an empty list.
  if (art != BacktestArt::Detail) List3.clear();
  BacktestSummen s;
  if (bereich.TicksProBar != 0 && bereich.TicksProBar != 1) {
    if (u.hinweis) u.hinweis("Funktion (derzeit) nur bei 1-Tick möglich");
    return;
  }
  for (double d = std::floor(von); d <= bis; d += 1) {
    const int wt = core::Weekday(d);
    if (wt == 1 || wt == 7) continue;
    bool benutzt = true;
    if (bereich.TicksProBar == 1) {
      int32_t erster = 0, letzter = 0;
      double zeit = 0;
      float kurs = 0;
      if (u.tickTag) u.tickTag(bereich.WPNr, d, erster, letzter, zeit, kurs);
      // The first tick must lie on day d itself. Without a tickTag callback the record numbers
      // stay 0 and the day is skipped.
      benutzt = std::floor(zeit) == d && erster != 0 && letzter != 0;
      if (benutzt) {
        bereich.VonZeit = bereich.BisZeit = 0;
        bereich.Startkurs = kurs;
        bereich.TickVon = erster;
        bereich.TickBis = letzter;
      }
    } else {
      bereich.VonZeit = d;
      // 0.9999 of a day ends about 9 seconds before midnight, which keeps the range inside day d.
      bereich.BisZeit = d + 0.9999;
      bereich.TickVon = bereich.TickBis = 0;
    }
    if (benutzt) {
      if (u.laden) u.laden(bereich);
      if (r.Punkte > 0) {
        if (u.einzellauf) u.einzellauf();
        if (art == BacktestArt::Detail && u.zeigen) u.zeigen();
        if (art == BacktestArt::MultiLauf) {
          for (std::size_t k = 0; k < combo4.size(); ++k) {
            // The entry must be in the record before the run, and r is read right after it, before
            // the next entry overwrites the result.
            if (u.eintragSetzen) u.eintragSetzen(combo4[k]);
            if (u.einzellauf) u.einzellauf();
            summen[k] += r.Summe;
            trades[k] += r.Trades;
          }
        } else {
          const std::string z = BacktestZeile(tix::TTMMJJ(d), r);
          if (!z.empty()) List3.push_back(z);
          s.addiere(r);
        }
      }
    }
    // Pending events are handled before stop is asked, so a press of the button during the day's
    // run counts at once. The totals of the days done so far are still written.
    if (u.ereignisse) u.ereignisse();
    if (u.stop && u.stop()) break;
  }
  if (art == BacktestArt::MultiLauf) {
    for (std::size_t k = 0; k < combo4.size(); ++k) {
      List3.push_back("Einst.:" + nachGleich(combo4[k]));
      List3.push_back("Gesamt: S=" + Str(summen[k]) + " T=" + Str(trades[k]));
    }
  } else if (art == BacktestArt::EinLauf) {
    const std::string eintrag =
        combo4Index >= 0 && combo4Index < static_cast<int>(combo4.size()) ? combo4[combo4Index] : "";
    List3.push_back("Einst.:" + nachGleich(eintrag));
    List3.push_back("Gesamt: Summe ohne TagesGM=" + Str(s.ohne));
    List3.push_back("Summe mit TagesGM=" + Str(s.mit));
    List3.push_back("Trades ohne TagesGM=" + Str(s.tradesOhne));
    List3.push_back("Trades mit TagesGM=" + Str(s.tradesMit));
  }
}

int32_t BacktestKlick(BacktestArt letzteArt, const std::vector<std::string>& List3, int32_t i, std::string& tag) {
  tag.clear();
  if (i < 0 || i >= static_cast<int32_t>(List3.size())) return -1;
  if (letzteArt == BacktestArt::MultiLauf) return i / 2;
  const std::string& z = List3[i];
  // a day line begins with the six digits of its day; "Trades mit..." has a blank there too,
  // but no date, so only digits count
  if (z.size() > 6 && z[6] == ' ') {
    bool ziffern = true;
    for (int k = 0; k < 6; ++k) ziffern = ziffern && z[k] >= '0' && z[k] <= '9';
    if (ziffern) tag = z.substr(0, 6);
  }
  return -1;
}

}  // namespace grid
