/*
 * Simulates a trading rule over a table of prices, holding one position at a time. rasterlauf
 * first brings the moving averages up to their periods through mittel, which uses the caller's
 * smoothing callback or else the indicator library. It then walks the points in order: the ratio
 * of short to long average chooses a direction, and price levels around a zero line decide entry
 * and exit. Each walked point leaves its zero line, closed result and state in the tables, and the
 * totals go to the record. The tables must be dimensioned before a run.
 */
#include "systems/grid/grid_engine.h"

#include <chrono>
#include <cmath>

#include "core/indicator_library.h"
#include "core/runtime/number_text.h"

namespace grid {

using core::Str;

// The extra 101 elements are index 0 and 100 spare points at the end: 100 points give indexes 0 to
// 200. rasterlauf subtracts the same 101 to limit its walk, so both numbers must change together.
void RasterTabellen::dimensioniere(int32_t punkte) {
  const size_t n = static_cast<size_t>(std::max(0, punkte)) + 101;
  Kurse.assign(n, 0);
  KurzGD.assign(n, 0);
  LangGD.assign(n, 0);
  TripelGD.assign(n, 0);
  Summe.assign(n, 0);
  Nullinie.assign(n, 0);
  Zustand.assign(n, 0);
  Zeiten.assign(n, 0);
}

bool BibliothekGlaetten(const std::vector<float>& quelle, std::vector<float>& ziel, int32_t anzahl, int16_t code,
                        float periode) {
  try {
    if (code == 1) {
      using Expo = void(const float*, float*, int32_t, float, int32_t);
      // The usual exponential weight: a period of 9 gives 2 / 10 = 0.2.
      const float faktor = 2.0f / (periode + 1.0f);
      tix::IndikatorRoutine<Expo>("meanexpo_l")(quelle.data(), ziel.data(), anzahl, faktor, 1);
    } else {
      using Mittel = void(const float*, float*, int32_t, int32_t, int32_t);
      tix::IndikatorRoutine<Mittel>(code == 2 ? "meanarithmetisch_l" : "meanextra_l")(
          quelle.data(), ziel.data(), anzahl, core::CLng(periode), 1);
    }
    return true;
  } catch (...) {
    return false;
  }
}

// Shows a ratio as its distance from 1 in thousandths: 1.005 becomes about 5.
std::string promille(float x) {
  const float p = x * 1000.0f - 1000.0f;
  return Str(p);
}

namespace {

// Brings one average table up to its period; a smoothing code outside 0..2 computes nothing and
// leaves the table marked as not computed.
void mittel(const RasterTabellen& t, std::vector<float>& ziel, float periode, float& stand, int16_t code,
            int32_t punkte, RasterLaufUmgebung& u) {
  // stand is the period the table was last computed for. New prices or another smoothing code
  // alone compute nothing until the caller resets it.
  if (periode == stand) return;
  if (code < 0 || code > 2) {
    stand = 0;
    return;
  }
  stand = periode;
  if (code != 1) {
    const int32_t bis = std::min<int32_t>(core::CLng(periode), static_cast<int32_t>(ziel.size()) - 1);
    // verh reads 0 in the long average as not computed, so values of an earlier period must not
    // linger in these leading entries.
    for (int32_t i = 1; i <= bis; ++i) ziel[i] = 0;
  }
  // the library writes elements 1..anzahl
  const int32_t anzahl = std::min<int32_t>(punkte + 100, static_cast<int32_t>(std::min(t.Kurse.size(), ziel.size())) - 1);
  if (u.glaetten) u.glaetten(t.Kurse, ziel, anzahl, code, periode);
  else BibliothekGlaetten(t.Kurse, ziel, anzahl, code, periode);
}

struct Lauf {
  RasterSatz& r;
  RasterTabellen& t;
  RasterLaufUmgebung& u;
  void prot(const std::string& z) {
    if (u.protokoll && u.List2) u.List2->push_back(z);
  }
};

float verh(const RasterTabellen& t, int32_t i) {
  const float l = t.LangGD[i];
  return l == 0 ? 0.0f : t.KurzGD[i] / l;
}

}  // namespace

// pos is 0 for flat, 1 for LONG and 2 for SHORT; vorgabe uses the same numbers for the direction
// to enter. A point either looks for an entry or manages the open position, so after an exit the
// next entry comes at a later point.
void rasterlauf(RasterSatz& r, RasterTabellen& t, RasterLaufUmgebung& u) {
  const auto beginn = std::chrono::steady_clock::now();
  auto zeit = [&] {
    u.GDZeit += std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - beginn).count();
  };
  const int32_t n = std::min(r.Punkte, t.groesse() - 101);
  if (n < 0) return;
  if (r.KurzerGD != r.KurzerGDStand) {
    mittel(t, t.KurzGD, r.KurzerGD, r.KurzerGDStand, r.GlaettungKurz, n, u);
    zeit();
  }
  if (r.Variante == 1 && r.TripelGD != r.TripelGDStand) {
    mittel(t, t.TripelGD, r.TripelGD, r.TripelGDStand, r.GlaettungTripel, n, u);
    zeit();
  }
  if (r.LangerGD != r.LangerGDStand) {
    mittel(t, t.LangGD, r.LangerGD, r.LangerGDStand, r.GlaettungLang, n, u);
    zeit();
  }
  Lauf L{r, t, u};
  float rs = 1.0f + r.GDStartverhaeltnis / 1000.0f;
  int32_t trades = 0, letzter = 0;
  int start = 0, pos = 0, vorgabe = 0, exitCode = 0;
  float null = 0, einstieg = 0, extrem = 0, summe = 0;
  int16_t tagStatus = (r.TagesGewinnmitnahme == 0 && r.TagesVerlustbegrenzung == 0) ? 999 : 0;
  float summeLimit = 0;
  int32_t tradeLimit = 0;
  if (u.protokoll && u.List2) u.List2->clear();
  const int32_t t0 = r.Vorlauf + r.Startverzoegerung;
  const float r0 = (t0 >= 0 && t0 < t.groesse()) ? verh(t, t0) : 0.0f;

  auto neueRichtung = [&](float rr) {
    if (rr >= 1) {
      vorgabe = 1;
      L.prot("GD-Vorgabe:LONG mit Nullinie:" + Str(null));
    } else {
      vorgabe = 2;
      L.prot("GD-Vorgabe:SHORT mit Nullinie:" + Str(null));
    }
  };
  // Notes only the first crossing of a day limit, and trading goes on. With a profit limit of 20,
  // 15 closed plus 6 open give 21: status 1 with a limit sum of 21.
  auto marken = [&](float o) {
    if (tagStatus != 0) return;
    if (o > r.TagesGewinnmitnahme) {
      tagStatus = 1;
      tradeLimit = trades + 1;
      summeLimit = o;
    }
    const float grenze = -r.TagesVerlustbegrenzung;
    if (o < grenze) {
      tagStatus = 2;
      tradeLimit = trades + 1;
      summeLimit = o;
    }
  };

  for (int32_t pt = std::max(t0, 0); pt <= n; ++pt) {
    if (pt % 1000 == 0 && u.ereignisse) u.ereignisse();
    const float p = t.Kurse[pt];
    if (p != 0) {
      bool langErlaubt = true, kurzErlaubt = true;
      if (r.Variante != 0) {
        langErlaubt = t.KurzGD[pt] > t.LangGD[pt] && t.LangGD[pt] > t.TripelGD[pt];
        kurzErlaubt = t.KurzGD[pt] <= t.LangGD[pt] && t.LangGD[pt] < t.TripelGD[pt];
      }
      letzter = pt;
      const float rr = verh(t, pt);
      L.prot(":" + Str(pt) + Str(p) + " S:" + Str(static_cast<int16_t>(pos)) + " " + promille(rr));
      bool fertig = false;
      // one side of the direction: 1 LONG above rs, 2 SHORT below 1 / rs
      auto vorgeben = [&](int seite) {
        if (vorgabe == seite) return;
        const bool lang = seite == 1;
        int art = 0;
        // Before the first trade the ratio must move on from its starting value r0. With r0 =
        // 1.010 and rs = 1.005 the first point only waits and sets start to 1. A later 1.012 gives
        // LONG as a continued move, while 0.994 gives SHORT as a crossing and sets start to 999,
        // after which directions are taken at once.
        if (trades > 0 || start == 999) art = 1;
        else if (lang ? rr > r0 : rr < r0) {
          if (start == (lang ? 2 : 1)) {
            art = 4;
            L.prot(lang ? "Schnitt -> UP" : "Schnitt -> DOWN");
            start = 999;
          } else {
            art = 2;
            L.prot(lang ? "GDs weiter UP" : "GDs weiter DOWN");
          }
        } else if (lang ? (rr < 1 && r0 > 1) : (rr > 1 && r0 < 1)) {
          art = 3;
          L.prot("GD-SCHNITT");
        }
        if (art != 0) {
          vorgabe = seite;
          null = p;
          L.prot((lang ? "GD-Vorgabe:LONG 0=" : "GD-Vorgabe:SHORT 0=") + Str(null));
          // The point that sets the direction does not enter; its price only becomes the zero
          // line.
          fertig = true;
        } else {
          L.prot("Kurs gegenläufig - abwarten");
          if (start == 0) start = lang ? 1 : 2;
        }
      };
      if (pos == 0) {
        const float rsKehr = 1.0f / rs;
        if (rr > rs) vorgeben(1);
        else if (rr < rsKehr) vorgeben(2);
        else {
          L.prot("GD-Vorgabe:NIX");
          vorgabe = 0;
          null = 0;
        }
        if (!fertig && vorgabe != 0) {
          // s = +1 LONG, -1 SHORT: the levels mirror around the zero line
          const float s = vorgabe == 1 ? 1.0f : -1.0f;
          const bool lang = vorgabe == 1;
          const float ein = null + s * r.Startraster;
          // Multiplying by s turns the comparison round for SHORT. With a zero line of 100 and a
          // Startraster of 2, LONG enters at 102 or above, SHORT at 98 or below.
          if (s * ein <= s * p) {
            if (lang ? langErlaubt : kurzErlaubt) {
              pos = vorgabe;
              einstieg = extrem = p;
              // The starting band applies only up to the first entry; from then on the ratio is
              // compared with 1 itself.
              rs = 1.0f;
              ++trades;
              L.prot(Str(pt) + (lang ? " GO LONG" : " GO SHORT") + Str(p));
            } else {
              L.prot(Str(pt) + (lang ? " GD3 verbietet LONG" : " GD3 verbietet SHORT") + Str(p));
            }
          } else if (r.NullGleitend != 0 && s * p < s * null) {
            L.prot(lang ? "(Null gleitend nachführen" + Str(p) + ")" : "Null gleitend nachführen" + Str(p));
            // The zero line follows by at most one grid step per point. For LONG with 100 and a
            // step of 2, a price of 97 moves it to 98, while 99 leaves it at 100.
            const float naechste = null - s * r.Startraster;
            if (s * naechste > s * p) {
              null = naechste;
              L.prot("Null ans Raster nachführen" + Str(null));
            }
          }
        }
      } else {
        const bool lang = pos == 1;
        const float s = lang ? 1.0f : -1.0f;
        const float o = lang ? summe + p - einstieg : summe - p + einstieg;
        marken(o);
        // The extreme is updated before stopGleit is taken from it, so the sliding stop already
        // counts this price.
        if (s * p > s * extrem) extrem = p;
        const float ziel = null + s * r.Startraster + s * r.Profittake;
        const float stopFest = null + s * r.Startraster - s * r.Stoptake;
        const float stopGleit = extrem - s * r.Stoptake;
        const float gewinn = lang ? p - einstieg : einstieg - p;
        if (s * p > s * ziel) {
          pos = 0;
          null = ziel;
          L.prot(Str(pt) + " PROFITTAKE" + Str(p) + Str(gewinn));
          exitCode = 4;
          summe += gewinn;
          neueRichtung(rr);
        } else if ((r.RueckschlagGleitend == 0 && s * p < s * stopFest) ||
                   (r.RueckschlagGleitend != 0 && s * p < s * stopGleit)) {
          pos = 0;
          if (r.RueckschlagGleitend == 0) L.prot(Str(pt) + " STOPTAKE" + Str(p) + Str(gewinn));
          else L.prot(Str(pt) + " RSTOPTAKE" + Str(p) + Str(gewinn) + "PL=" + Str(extrem));
          null = (r.RueckschlagGleitend != 0 && r.MitNeuerNullinie != 0) ? stopGleit : stopFest;
          exitCode = 8;
          summe += gewinn;
          neueRichtung(rr);
        } else if (lang ? rr < 1 : rr > 1) {
          L.prot(Str(pt) + " STOP GDTURN" + Str(p) + Str(gewinn));
          exitCode = 16;
          summe += gewinn;
          pos = 0;
          null = p;
          vorgabe = lang ? 2 : 1;
          L.prot((lang ? "GD-Vorgabe:SHORT mit Nullinie:" : "GD-Vorgabe:LONG mit Nullinie:") + Str(null));
        }
      }
    }
    // Points without a price are written too and carry the last values on, so the drawn lines have
    // no gaps there.
    t.Nullinie[pt] = null;
    t.Summe[pt] = summe;
    t.Zustand[pt] = static_cast<int16_t>(pos + exitCode);
    exitCode = 0;
  }
  r.LetzterPunkt = letzter;
  // A position still open is valued at the last price in the total only; the Summe table holds
  // closed results.
  if (pos == 1) summe += t.Kurse[letzter] - einstieg;
  else if (pos == 2) summe += einstieg - t.Kurse[letzter];
  L.prot("Summe:" + Str(summe));
  r.Nullinie = null;
  r.Summe = summe;
  r.Trades = trades;
  r.SummeBeiLimit = summeLimit;
  r.TagesStatus = tagStatus;
  r.TradeBeiLimit = tradeLimit;
}

}  // namespace grid
