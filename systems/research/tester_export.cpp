#include "systems/research/tester_export.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/runtime/file_system.h"
#include "core/runtime/number_text.h"
#include "core/runtime/record_file.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/settings_globals.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "formats/bar_satz60.h"
#include "formats/tick_satz.h"

namespace research {

using core::Str;

std::string TesterDateiName(const std::string& id, float minuten, int16_t ticks, bool bidAsk) {
  std::string basis;
  for (char c : id)
    if (c != '/') basis += c;
  if (ticks <= 0) {
    const int32_t m = core::CLng(minuten);
    std::string s = std::to_string(m).substr(0, 2);
    if (m > 99 && s.size() == 2) s[1] = 'H';
    return basis + ".X" + s;
  }
  if (ticks >= 1000) return "";
  std::string s;
  if (ticks == 1) s = "IC";
  else if (ticks < 100) s = std::to_string(ticks);
  else s = std::to_string(ticks).substr(0, 1) + "H";
  return basis + (bidAsk ? ".B" : ".T") + s;
}

std::string TesterTextName(const std::string& datei) {
  const size_t p = datei.rfind('.');
  if (p == std::string::npos || p + 1 >= datei.size()) return datei;
  std::string t = datei;
  t[p + 1] = 'A';
  return t;
}

bool MitBidAsk(int16_t wp) {
  return wp > 0 && wp < static_cast<int16_t>(tix::WPTabelle.size()) && tix::WPTabelle[wp].BidAskMerken != 0 &&
         tix::BidAskTicksExport != 0;
}

namespace {

enum class Modus { Neu, Luecke, Anhaengen };

std::string zahlText(float x) { return core::StrTrim(x); }

std::string vierStellen(int32_t n) {
  const std::string t = std::to_string(n + 10000);
  return t.substr(t.size() - 4);
}

struct Block {
  int32_t anzahl = 0;
  float hoch = -999999.0f, tief = 999999.0f, volumen = 0, offen = 0, kurs = 0;
  double datum = 0;
  float bid = 0, ask = 0;
  void leeren() { *this = Block{}; }
};

}  // namespace

std::string SchreibeTesterDatei(const TesterExportAuftrag& a, const TesterExportAnzeige& anz) {
  auto fort = [&](const std::string& t) {
    if (anz.fortschritt) anz.fortschritt(t);
  };
  auto ereignisse = [&] {
    if (anz.ereignisse) anz.ereignisse();
  };
  const int16_t wp = a.wp;
  if (wp <= 0 || wp >= static_cast<int16_t>(tix::WPTabelle.size())) return "p1=0 - kein Export";
  const bool bars = a.ticks <= 0;
  const bool bidAsk = !bars && MitBidAsk(wp);
  const int32_t n = bars ? 0 : a.ticks;
  float minuten = 0;
  if (bars) {
    if (a.intervall < 1 || a.intervall > 3) return "p1=0 - kein Export";
    minuten = tix::IntervallTabelle[a.intervall][wp].IntervallMinuten;
  }
  const std::string datei = TesterDateiName(a.id, minuten, a.ticks, bidAsk);
  if (datei.empty()) return "Mehr als 999 Ticks je Satz sind nicht möglich";
  const std::string text = bars ? "" : TesterTextName(datei);
  const size_t satzLaenge = bars ? 60 : (bidAsk ? 32 : (n == 1 ? 16 : 24));
  const bool blockArt = !bars && satzLaenge != 16;
  std::string ergebnis;

  // mode from the existing file's last record
  Modus modus = Modus::Neu;
  double dateiEnde = 0;
  int32_t offenerBlock = 0;
  int64_t saetze = 0;
  std::vector<uint8_t> letzterSatz;
  if (a.anhaengen && tix::DateiDa(datei) != 0) {
    try {
      core::RecordFile f(datei, satzLaenge, core::RecordFile::Mode::Read);
      saetze = f.count();
      letzterSatz = f.read(saetze);
      if (bars) {
        dateiEnde = tix::TextZuDatumZeit(std::string(reinterpret_cast<const char*>(letzterSatz.data()), 12));
      } else {
        std::memcpy(&dateiEnde, letzterSatz.data() + (satzLaenge == 16 ? 8 : 16), 8);
      }
      if (blockArt) {
        std::vector<uint8_t> kopf(60, 0);
        for (int r = 0; r < 2; ++r) {
          auto teil = f.read(r + 1);
          std::memcpy(kopf.data() + r * satzLaenge, teil.data(), std::min<size_t>(satzLaenge, 60 - r * satzLaenge));
        }
        offenerBlock = static_cast<int32_t>(core::Val(std::string(reinterpret_cast<const char*>(kopf.data()) + 40, 4)));
      }
      std::string urteil;
      if (a.bis <= dateiEnde) {
        modus = Modus::Neu;
        urteil = " Diese wird gelöscht";
      } else if (a.von >= dateiEnde) {
        modus = Modus::Luecke;
        urteil = " Daten werden nun mit einer Lücke dazwischen angehängt";
      } else {
        modus = Modus::Anhaengen;
        urteil = " Daten werden angehängt";
      }
      fort(bars ? tix::ZeitStempel12(dateiEnde) + urteil : "Es besteht bereits eine Datei gleichen Namens " + urteil);
    } catch (const core::RuntimeError&) {
      modus = Modus::Neu;
    }
  }

  // positions
  int32_t erster = 0, letzter = 0, kapazitaet = 0;
  if (bars) {
    const tix::IntervallSatz& is = tix::IntervallTabelle[a.intervall][wp];
    kapazitaet = is.Kapazitaet;
    if (modus == Modus::Anhaengen) {
      erster = tix::SucheBar(dateiEnde, a.intervall, wp);
      if (erster >= 0) erster = erster % std::max(1, kapazitaet) + 1;
    } else {
      erster = tix::SucheBar(a.von, a.intervall, wp);
    }
    if (erster < 0) erster = is.Zeiger;
    letzter = tix::SucheBar(a.bis, a.intervall, wp);
    if (letzter < 0) letzter = is.Zeiger == 1 ? kapazitaet : is.Zeiger - 1;
    if (tix::BarZeit(letzter, a.intervall, wp) < tix::BarZeit(erster, a.intervall, wp)) return "keine neuen Daten";
  } else {
    kapazitaet = tix::WPTabelle[wp].TickKapazitaet;
    tix::TickSatz t;
    tix::suche_tick(wp, modus == Modus::Anhaengen ? dateiEnde : a.von, 0, erster, t);
    if (erster == 0) return "p1=0 - kein Export";
    tix::suche_tick(wp, a.bis, 1, letzter, t);
    if (letzter == 0) return "p2=0 - kein Export";
  }
  if (letzter < erster) letzter += kapazitaet;
  auto slot = [kapazitaet](int32_t p) { return kapazitaet > 0 ? ((p - 1) % kapazitaet) + 1 : p; };
  ergebnis = Str(erster) + "-" + Str(letzter);
  if (anz.dateiLabel) anz.dateiLabel("->" + datei + " " + text);

  try {
    // Emptied through the writer, so a file that cannot be written is named and raises here.
    if (modus == Modus::Neu && tix::DateiDa(datei) != 0) core::fs::ReplaceFile(datei, std::string());
    core::RecordFile f(datei, satzLaenge, core::RecordFile::Mode::ReadWrite);
    int64_t zaehler;
    if (modus == Modus::Neu) {
      formats::BarKopf k;
      k.Ticker = core::Trim(wp < static_cast<int16_t>(tix::WPTicker.size()) ? tix::WPTicker[wp] : "");
      k.Anfang = a.vonText;
      k.Ende = a.bisText;
      k.Intervall = bars ? std::to_string(static_cast<int32_t>(minuten)).substr(0, 3) : std::to_string(n).substr(0, 3);
      k.OffeneTicks = bars ? "" : "0000";
      const std::string kopf = formats::BarKopfText(k);
      std::vector<uint8_t> roh(satzLaenge * (bars ? 1 : 4), 0);
      std::memcpy(roh.data(), kopf.data(), 60);
      f.writeRun(1, roh);
      zaehler = bars ? 1 : 4;
    } else {
      zaehler = saetze;
    }
    std::unique_ptr<core::TextWriter> kopie;
    if (a.textKopie && !bars) kopie = std::make_unique<core::TextWriter>(text, modus != Modus::Neu);
    const std::string name = core::Trim(tix::WPTabelle[wp].Ticker);

    Block b;
    if (blockArt && modus != Modus::Neu && offenerBlock >= 1 && !letzterSatz.empty()) {
      formats::TickBlockSatz alt = formats::UnpackTickBlockSatz(letzterSatz);
      b.anzahl = offenerBlock;
      b.hoch = alt.Hoch == 0 ? -999999.0f : alt.Hoch;
      b.tief = alt.Tief == 0 ? 999999.0f : alt.Tief;
      b.volumen = alt.Volumen;
      b.kurs = alt.Kurs;
      b.datum = alt.Datum;
      --zaehler;
    }
    int32_t geschrieben = 0;
    std::string letzteBarZeit;
    std::unique_ptr<core::RecordFile> bidAskDatei;
    if (bidAsk) {
      try {
        bidAskDatei = std::make_unique<core::RecordFile>(tix::BidAskDateiName(wp), 16, core::RecordFile::Mode::Read);
      } catch (const core::RuntimeError&) {
        // without trades.bi2 the blocks carry bid and ask 0
      }
    }

    auto blockSchreiben = [&]() {
      formats::TickBlockBidAskSatz s;
      s.Block.Kurs = b.kurs;
      s.Block.Hoch = b.hoch == -999999.0f ? 0 : b.hoch;
      s.Block.Tief = b.tief == 999999.0f ? 0 : b.tief;
      s.Block.Volumen = b.volumen;
      s.Block.Datum = b.datum;
      s.Bid = b.bid;
      s.Ask = b.ask;
      std::vector<uint8_t> roh(satzLaenge, 0);
      if (bidAsk) formats::PackTickBlockBidAskSatz(s, roh);
      else formats::PackTickBlockSatz(s.Block, roh);
      ++zaehler;
      f.write(zaehler, roh);
      ++geschrieben;
      if (kopie) {
        const std::string zt = tix::ZeitStempel12(b.datum);
        kopie->line(name + ";" + zt.substr(0, 6) + ";" + zt.substr(6, 6) + ";" + zahlText(b.offen) + ";" +
                    zahlText(s.Block.Hoch) + ";" + zahlText(s.Block.Tief) + ";" + zahlText(b.kurs) + ";" +
                    zahlText(b.volumen));
      }
    };

    for (int32_t p = erster; p <= letzter; ++p) {
      if (p % 100 == 0) ereignisse();
      const int32_t s = slot(p);
      if (bars) {
        tix::KursSatz k;
        try {
          tix::lies_kurs(wp, a.intervall, s, k);
        } catch (const core::RuntimeError&) {
          continue;
        }
        if (k.Last == 0) continue;
        formats::BarSatz60 bs;
        bs.Zeit = tix::ZeitStempel12(tix::BarZeit(s, a.intervall, wp));
        const float hoch = k.High == 0 ? k.Last : k.High, tief = k.Low == 0 ? k.Last : k.Low;
        bs.Feld = {k.Last, hoch, tief, k.IntVol, k.Open, k.Bid, k.Ask, k.G1, k.G2, k.G3, k.G4, k.G5};
        if (p % 50 == 0) {
          fort(bs.Zeit);
          ereignisse();
        }
        std::vector<uint8_t> roh(60, 0);
        formats::PackBarSatz60(bs, roh);
        ++zaehler;
        f.write(zaehler, roh);
        if (geschrieben == 0) ergebnis += " 1.=" + Str(p);
        ++geschrieben;
        letzteBarZeit = bs.Zeit;
        continue;
      }
      tix::TickSatz t;
      try {
        tix::lies_trade2(wp, s, t);
      } catch (const core::RuntimeError&) {
        continue;
      }
      if (!blockArt) {
        std::vector<uint8_t> roh(16, 0);
        formats::PackTickSatz(t, roh);
        ++zaehler;
        f.write(zaehler, roh);
        ++geschrieben;
        if (kopie) {
          const std::string zt = tix::ZeitStempel12(t.Datum);
          kopie->line(name + ";" + zt.substr(0, 6) + ";" + zt.substr(6, 6) + ";" + zahlText(t.Kurs) + ";" +
                      zahlText(t.Volumen));
        }
      } else {
        if (bidAskDatei) {
          auto roh = bidAskDatei->read(s);
          std::memcpy(&b.bid, roh.data(), 4);
          std::memcpy(&b.ask, roh.data() + 4, 4);
        }
        ++b.anzahl;
        b.volumen += t.Volumen;
        if (b.offen == 0) b.offen = t.Kurs;
        if (t.Kurs > b.hoch) b.hoch = t.Kurs;
        if (t.Kurs > 0 && t.Kurs < b.tief) b.tief = t.Kurs;
        b.kurs = t.Kurs;
        b.datum = t.Datum;
        if (b.anzahl >= n) {
          blockSchreiben();
          b.leeren();
        }
      }
      if (p % 1000 == 0) {
        fort(tix::ZeitStempel12(t.Datum));
        ereignisse();
      }
    }
    if (geschrieben == 0 && b.anzahl == 0) ergebnis += " keine neuen Daten";
    int32_t offen = 0;
    if (blockArt && b.anzahl > 0) {
      offen = b.anzahl;
      blockSchreiben();
    }
    if (kopie) kopie->commit();
    // the header in place: a bar file's end text only when a bar was written
    if (bars) {
      if (!letzteBarZeit.empty()) {
        auto kopf = f.read(1);
        std::memcpy(kopf.data() + 25, letzteBarZeit.data(), 12);
        f.write(1, kopf);
      }
    } else {
      const std::string zahl = vierStellen(offen);
      std::vector<uint8_t> kopf(satzLaenge * 4, 0);
      f.readRun(1, kopf);
      std::memcpy(kopf.data() + 40, zahl.data(), 4);
      f.writeRun(1, kopf);
    }
  } catch (const core::RuntimeError&) {
    // a file that cannot be written ends the export; the result text says how far it came
  }
  return ergebnis;
}

}  // namespace research
