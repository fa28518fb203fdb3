/*
 * Turns a range into ring positions, extends it backwards by the lead-in and fills the point
 * tables with prices and times. The stand kept by the caller decides between a full read and a
 * read of the tail alone. Record, tables and stand belong together, because the tail path writes
 * into tables sized by the last full read.
 */
#include "systems/grid/grid_load.h"

#include <algorithm>

#include "charts/chart_record.h"
#include "core/protocol_log.h"
#include "core/runtime/number_text.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "systems/grid/grid_optimiser.h"

namespace grid {

namespace {
// The first element read goes to point ab, and copying ends at the table's size. Ticks get their
// time here, joined from two columns; bars get theirs in datenladen.
void lies(const tix::ChartBereichSatz& b, int32_t start, int32_t anzahl, bool ticks, RasterTabellen& t, int32_t ab) {
  tix::Reihenblock a, z;
  a.dimensioniere(anzahl + 1);
  z.dimensioniere(anzahl + 1);
  std::vector<tix::PreisVolumen> puffer;
  int32_t s = start, bis = anzahl;
  tix::Lieskurs(1, tix::ChartOrdnerQuelle(b.ChartNr), b.WPNr, b.Intervall, s, bis, 1, a, z, ticks ? int16_t(1) : int16_t(0), 0, puffer);
  for (int32_t i = 1; i <= anzahl && ab + i - 1 < t.groesse(); ++i) {
    t.Kurse[ab + i - 1] = a.Reihe[1][i];
    if (ticks) t.Zeiten[ab + i - 1] = tix::DatumAusHaelften(z.Reihe[5][i], z.Reihe[6][i]);
  }
}
}  // namespace

void datenladen(const tix::ChartBereichSatz& b, RasterSatz& r, RasterTabellen& t, LadeStand& st,
                const std::function<void(const std::string&)>& hinweis) {
  if (b.WPNr <= 0 || b.WPNr >= static_cast<int16_t>(tix::WPTabelle.size())) {
    r.Punkte = 0;
    return;
  }
  const bool ticks = b.TicksProBar > 0;
  int32_t erster, letzter, kap, zeiger;
  if (ticks) {
    erster = b.TickVon;
    letzter = b.TickBis;
    kap = tix::WPTabelle[b.WPNr].TickKapazitaet;
    zeiger = tix::WPTabelle[b.WPNr].TickZeiger;
  } else {
    erster = tix::SucheBar(b.VonZeit, b.Intervall, b.WPNr);
    letzter = tix::SucheBar(b.BisZeit, b.Intervall, b.WPNr);
    if (erster == -2 || letzter == -2) {
      r.Punkte = 0;
      return;
    }
    const tix::IntervallSatz& is = tix::IntervallTabelle[b.Intervall][b.WPNr];
    kap = is.Kapazitaet;
    zeiger = is.Zeiger;
  }
  const Vorlauf v = VorlaufPruefen(erster, zeiger, kap, r.Vorlauf);
  if (v.korrigiert) {
    const std::string text = "Offset korrigiert auf" + core::Str(v.vorlauf);
    if (!ticks && zeiger < erster) tix::Padd2(text);
    else if (hinweis) hinweis(text);
  }
  erster = v.erster;
  r.Vorlauf = v.vorlauf;
  r.Punkte = PunkteImRing(erster, letzter, kap);
  if (erster == st.LetzterStart && st.Kapazitaet >= r.Punkte && st.LetzteAnzahl > 0) {
    // Trailing points with price 0 are read again, and so is the last filled one. With 21 points
    // ending at ring position 25 and a new end of 30, i is 21, c is 25 and six elements go to
    // points 21 to 26.
    int32_t i = st.LetzteAnzahl;
    while (i >= 1 && t.Kurse[i] == 0) --i;
    i = std::max(i, 1);
    int32_t c = st.LetztesEnde + i - st.LetzteAnzahl;
    if (c < 1) c += kap;
    const int32_t anzahl = r.Punkte - i + 1;
    if (anzahl > 0) lies(b, c, anzahl, ticks, t, i);
  } else {
    st.Kapazitaet = r.Punkte + 100;
    t.dimensioniere(r.Punkte);
    lies(b, erster, r.Punkte, ticks, t, 1);
  }
  // Ring positions count from 1, hence the shifts around the modulo: with kap 1000 and erster 995,
  // point 7 is position 1.
  if (!ticks)
    for (int32_t p = 1; p <= r.Punkte; ++p)
      t.Zeiten[p] = tix::BarZeit(((erster + p - 2) % std::max(1, kap)) + 1, b.Intervall, b.WPNr);
  st.LetzterStart = erster;
  st.LetztesEnde = letzter;
  st.LetzteAnzahl = r.Punkte;
}

}  // namespace grid
