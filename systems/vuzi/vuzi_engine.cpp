/*
 * Runs the wave analysis over one loaded day in a single forward pass that flips between long and
 * short. VuziStart hands two line series to a Lauf, which lives for that one run. fuehreAus sets
 * up the starting position, then on each bar follows the waves, evaluates a finished WB, books a
 * reversal once SignalBar has moved, and tests the stop. The methods hand results to each other
 * through the session's context and VuziMotor rather than by return value, so their order within a
 * bar matters. Lists and marks go out during the run, while the signal file is committed after the
 * last bar.
 */
#include "systems/vuzi/vuzi_engine.h"

#include <chrono>
#include <cmath>
#include <memory>

#include "core/date_texts.h"
#include "core/number_texts.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_file.h"
#include "systems/vuzi/vuzi_words.h"

namespace vuzi {

using core::Str;
using core::StrTrim;

void FarbTabelleSetzen(VuziSitzung& s) { s.farben.setzeStandard(); }

// Any name other than these two returns without a rule check. The slot gives the number of the
// line to test, and fuehreAus reads k_.Kurs straight after the call.
void WellenSchritt(VuziSitzung& s, const std::string& name) {
  int slot = 0;
  if (name == "w_blau2") slot = 8;
  else if (name == "w_hellblau") slot = 9;
  else return;
  RegelZeilePruefen(s, "", "WENDE", s.farben.FarbLinie[slot], "", 0, "", 0, "");
}

// Zero counts as a loss here: only a value above 0 gets "PLUS ".
std::string PlusMinusText(float x) { return (x > 0 ? "PLUS " : "MINUS ") + core::Trim(tix::KursR8S(x)); }

// The text stays open on purpose: it ends in a semicolon, and signalZeileSchreiben appends the
// points when the next reversal closes the position.
std::string SignalZeileBeginn(int16_t neueRichtung, double zeit, float einstieg) {
  return " 0;" + std::string(neueRichtung == 1 ? "XS" : "XL") + ";" + tix::DatumZeitSC(zeit) + ";" +
         StrTrim(einstieg) + ";";
}

namespace {

// Holds references to the session, the engine words and the output, so these must outlive it. Its
// own members (last reversal, last mark, list copies) start fresh with each run, whereas VuziMotor
// carries its values over.
class Lauf {
public:
  Lauf(VuziSitzung& s, VuziMotor& m, VuziAusgabe& aus, Reihe l1, Reihe l2)
      : s_(s), k_(s.k), m_(m), aus_(aus), l1_(l1), l2_(l2), preis_(s.tag.reihe(1)) {}

  void fuehreAus();

private:
  float preis(int32_t b, bool& ok) const { return lies(preis_, b, ok); }
  // The result means something only when ok is true. The callers decide what an unreadable bar
  // does: the wave methods treat it like a new extreme but don't store it, and the stop test
  // treats it as a stop that was hit.
  static float lies(const Reihe& r, int32_t b, bool& ok) {
    float x = 0;
    ok = r.lies(b, x);
    return x;
  }
  void log(const std::string& t) { aus_.log(t); }
  void marke(const std::string& text, float preis, float versatz, int32_t farbe, int32_t ersteBar = -1);
  void wellenLong(int32_t i);
  void wellenShort(int32_t i);
  void wechsellinieSetzen();
  void wechselMarke();
  void stopSetzen();
  void wbAuswerten(bool lang);
  void umkehrVerarbeiten();
  void stopTest();
  void signalZeileSchreiben();
  void endeZusammenfassung(int64_t ms);

  VuziSitzung& s_;
  VuziKontextSatz& k_;
  VuziMotor& m_;
  VuziAusgabe& aus_;
  Reihe l1_, l2_, preis_;
  std::unique_ptr<core::TextWriter> datei_;
  int32_t letzteUmkehr_ = 0;
  int32_t farbe_ = 0;
  std::string merkText_;
  double merkSatz_ = 0;
  std::vector<std::string> liste2_, liste21_;
};

// Colour 0 means "keep the colour of the previous mark", so the order of calls shows in the
// drawing. A mark with the same text and record as the last one is dropped, even if the filter had
// hidden that one.
void Lauf::marke(const std::string& text, float preis, float versatz, int32_t farbe, int32_t ersteBar) {
  if (farbe != 0) farbe_ = farbe;
  if (k_.VuziWP == 0) return;
  const double t = s_.tag.zeit(k_.AktBar);
  // A WB mark is noticed one bar after the WB has ended, so its record lies one back: with
  // StartTickNr 5000 and AktBar 12 it gets 5011, other marks 5012.
  const double r = static_cast<double>(k_.StartTickNr) + k_.AktBar - (text.find("WB") != std::string::npos ? 1 : 0);
  if (text == merkText_ && r == merkSatz_) return;
  bool zeigen = true;
  // The filter word runs from the brace to the next blank: ":GELB}START LONG" is looked up as
  // "}START". A text without a brace is shown unfiltered.
  const size_t klammer = text.find('}');
  if (klammer != std::string::npos) {
    std::string w = text.substr(klammer);
    const size_t blank = w.find(' ');
    if (blank != std::string::npos) w = w.substr(0, blank);
    zeigen = k_.TexteFilter.find(w) != std::string::npos;
  }
  if (zeigen) {
    VuziMarkenSatz m;
    m.farbe = farbe_;
    m.wp = k_.VuziWP;
    m.text = "vuzi" + text;
    m.preis1 = preis;
    m.preis2 = preis + versatz;
    m.zeitAnker2 = t;
    m.satz2 = r;
    if (ersteBar >= 0) {
      m.zeitAnker1 = s_.tag.zeit(ersteBar);
      m.satz1 = static_cast<double>(k_.StartTickNr) + ersteBar;
    } else {
      m.zeitAnker1 = t;
      m.satz1 = r;
      m.satz2 = r + 2;
    }
    aus_.marke(m);
  }
  merkText_ = text;
  merkSatz_ = r;
}

void Lauf::wellenLong(int32_t i) {
  bool ok1, ok2, okv;
  const float a = lies(l2_, i, ok2);
  if (!ok2 || DeutlichUeber(a, m_.PhasenExtrem)) {
    if (ok2) m_.PhasenExtrem = a;
  }
  const float x = lies(l1_, i, ok1);
  const float vorher = lies(l1_, i - 1, okv);
  if (!ok1 || DeutlichUeber(x, m_.Linie1Max)) {
    if (ok1) m_.Linie1Max = x;
    k_.WBStart = k_.WBEnde = -1;
    k_.FKBar = 0;
  } else if (Gleichauf(x, m_.Linie1Max)) {
    if (k_.WBStart == -1) {
      log(Str(i - 1) + " WB Start T" + Str(i - 1) + (okv ? Str(vorher) : ""));
      // Walks back from the current bar to find where the plateau began, at most nine bars. An
      // unreadable bar is still taken as the start but ends the search.
      for (int32_t kk = 1;; ++kk) {
        bool ok;
        const float y = lies(l1_, i - kk, ok);
        if (!((!ok || Gleichauf(y, m_.Linie1Max)) && kk < 10)) break;
        k_.WBStart = i - kk;
        if (!ok) break;
      }
    } else if (k_.WBEnde != -1) {
      log(Str(i) + " Beginn neuer WB");
      k_.WBStart = k_.WBEnde = -1;
    }
  } else {
    if (k_.WBStart == -1) {
      log(Str(i - 1) + " WB Spitze" + (okv ? Str(vorher) : ""));
      k_.WBStart = k_.WBEnde = i - 1;
    } else if (k_.WBEnde == -1) {
      log(Str(i - 1) + " WB Ende" + (okv ? Str(vorher) : ""));
      k_.WBEnde = i - 1;
      marke(":LGRÜN}WB" + Str(k_.WBEnde - k_.WBStart) + " T" + StrTrim(k_.WBEnde), m_.Linie1Max, 0.1f, 0);
    }
  }
}

void Lauf::wellenShort(int32_t i) {
  bool ok1, ok2, okv;
  const float a = lies(l1_, i, ok1);
  // PhasenExtrem 0 stands for "not set yet". Without that test a phase of positive values could
  // never get below the starting 0.
  if (!ok1 || m_.PhasenExtrem == 0 || DeutlichUeber(m_.PhasenExtrem, a)) {
    if (ok1) m_.PhasenExtrem = a;
  }
  const float x = lies(l2_, i, ok2);
  const float vorher = lies(l2_, i - 1, okv);
  const std::string vorherText = okv ? Str(vorher) : "";
  if (!ok2 || x < m_.Linie2Min) {
    if (ok2) m_.Linie2Min = x;
    log(Str(i) + " WB reset");
    k_.WBStart = k_.WBEnde = -1;
  } else if (Gleichauf(x, m_.Linie2Min)) {
    if (k_.WBStart == -1) {
      log(Str(i - 1) + " WB Start T" + Str(i - 1) + vorherText);
      for (int32_t kk = 1;; ++kk) {
        bool ok;
        const float y = lies(l2_, i - kk, ok);
        if (!((!ok || Gleichauf(y, m_.Linie2Min)) && kk < 10)) break;
        k_.WBStart = i - kk;
        if (!ok) break;
      }
    } else if (k_.WBEnde == -1) {
      log(Str(i) + " wird aufgebaut");
    } else {
      log(Str(i) + " WB reset");
      k_.WBStart = k_.WBEnde = -1;
    }
  } else {
    if (k_.WBStart == -1) {
      log(Str(i - 1) + "WB Spitze" + Str(i - 1) + vorherText);
      k_.WBStart = k_.WBEnde = i - 1;
    } else if (k_.WBEnde == -1) {
      log(Str(i - 1) + " WB Ende" + Str(i - 1) + vorherText);
      k_.WBEnde = i - 1;
      marke(":LLROT}WB" + Str(k_.WBEnde - k_.WBStart) + " T" + StrTrim(k_.WBEnde), m_.Linie2Min, -0.1f, 65280);
    }
  }
}

// Draws the change line from the bar where it was set up to the current one. It has to run before
// Wechselkurs and WechselBar are overwritten, which is why wechsellinieSetzen calls it first.
// WechselBar 0 means there is no line yet.
void Lauf::wechselMarke() {
  if (k_.WechselBar == 0) return;
  marke(":CYAN}X", k_.Wechselkurs, 0, k_.Richtung == 1 ? 16711680 : 16776960, k_.WechselBar);
}

void Lauf::wechsellinieSetzen() {
  wechselMarke();
  if (k_.Richtung == 1 || k_.Richtung == -1) {
    const int16_t phase = k_.Richtung;
    // WBExtremSuchen reads the direction from the context, so it is turned round for the search
    // and restored right after. An extreme of 100 with a Wechselabstand of 2 gives a line at 102
    // in a long phase and 98 in a short one. A result of 0 means nothing was found: the old line
    // value stays and status 2 leaves the evaluation unblocked.
    k_.Richtung = static_cast<int16_t>(-phase);
    const float v = WBExtremSuchen(preis_, k_, k_.WBStart - 5, k_.WBEnde);
    k_.Richtung = phase;
    if (v != 0) {
      k_.Kurs = v;
      k_.Wechselkurs = phase == 1 ? k_.Kurs + k_.Wechselabstand : k_.Kurs - k_.Wechselabstand;
      k_.WechselBar = k_.AktBar;
      k_.WechselStatus = 1;
    } else {
      k_.WechselStatus = 2;
    }
  }
  log(Str(k_.AktBar) + " WL bei:" + Str(k_.Wechselkurs));
  if (k_.Kurs == 0) {
    k_.WechselStatus = 2;
    log("1.WL ungültig");
  }
}

// Needs the Einstiegskurs of the position it protects. An entry at 100 with a distance of 3 gives
// a stop at 97 when long and 103 when short. StoplinieAn governs only the mark here; stopTest
// checks the switch itself.
void Lauf::stopSetzen() {
  if (k_.Richtung == 1) k_.Stopkurs = k_.Einstiegskurs - k_.Stopabstand;
  else if (k_.Richtung == -1) k_.Stopkurs = k_.Einstiegskurs + k_.Stopabstand;
  if (k_.StoplinieAn != 0)
    marke(":WEISS}STOP L" + StrTrim(k_.Stopkurs) + " T" + StrTrim(k_.SignalBar), k_.Stopkurs, 0, 0);
}

void Lauf::wbAuswerten(bool lang) {
  const Reihe& l = lang ? l2_ : l1_;
  bool nach = false;
  bool ok;
  float r = lies(l, k_.WBStart - 1, ok);
  if (!ok) r = 0;
  for (int64_t j = k_.WBStart; j <= k_.AktBar; ++j) {
    const int32_t jj = static_cast<int32_t>(j);
    const float x = lies(l, jj, ok);
    if (!ok) {
      // an unreadable bar passes the first test: it would set the reference and the FK bar
      k_.FKBar = jj;
      continue;
    }
    if (lang ? DeutlichUeber(x, r) : DeutlichUnter(x, r)) {
      r = x;
      k_.FKBar = jj;
    } else if (Gleichauf(x, r)) {
      if (nach) {
        r = x;
        nach = false;
      }
      k_.FKBar = jj;
    } else {
      nach = true;
      if (jj >= k_.WBEnde) break;
    }
  }
  // FKBar counts only once the line has moved back from its extreme. While the latest bars still
  // rise, fall on or stay level, there is no turn, and 0 says so.
  if (!nach) k_.FKBar = 0;
  if (!lang && m_.PhasenExtrem != 0 && m_.PhasenExtrem < r) k_.FKBar = 0;
}

// Completes the text kept since the previous reversal with the points just computed. A line that
// begins with '-' is written only when AuchXLXS is set. The kept text is cleared even when nothing
// is written.
void Lauf::signalZeileSchreiben() {
  const std::string zeile = k_.OffeneSignalZeile + Str(m_.Punkte);
  if ((zeile.empty() || zeile[0] != '-' || k_.AuchXLXS != 0) && datei_) datei_->line(zeile);
  k_.OffeneSignalZeile.clear();
}

// Richtung must already hold the new direction, so the points belong to the opposite, closed
// position: entry 100, price 97 and Richtung 1 mean a short that gained 3. The old line is written
// and the points taken before Einstiegskurs is replaced. If the price can't be read, the entry
// price stays as it was.
void Lauf::umkehrVerarbeiten() {
  bool ok;
  const float ps = preis(k_.SignalBar, ok);
  if (k_.Einstiegskurs != 0 && ok) {
    m_.Punkte = k_.Richtung == 1 ? k_.Einstiegskurs - ps : ps - k_.Einstiegskurs;
  }
  signalZeileSchreiben();
  if (ok) k_.Einstiegskurs = ps;
  const double t = s_.tag.zeit(k_.AktBar);
  k_.OffeneSignalZeile = SignalZeileBeginn(k_.Richtung, t, k_.Einstiegskurs);
  const std::string e = "00000:" + tix::DatumZeitSC(t) + (k_.Richtung == 1 ? " =X->LONG" : " =X->SHORT") +
                        " T:" + Str(k_.AktBar);
  // Adding 1000000 and keeping six characters pads the bar with zeros: bar 57 becomes "000057", so
  // sorting these entries as text sorts them by bar.
  const std::string nummer = Str(k_.AktBar + 1000000);
  const std::string e21 = nummer.substr(nummer.size() >= 6 ? nummer.size() - 6 : 0) + "=" + e;
  // A repeated entry next to the last one is dropped (the old list's clean-up rule).
  if (liste2_.empty() || liste2_.back() != e) {
    liste2_.push_back(e);
    aus_.liste2(e);
  }
  liste21_.push_back(e21);
  aus_.liste21(e21);
  // Marks this SignalBar as booked; otherwise the main loop would book the same reversal again on
  // each following bar.
  letzteUmkehr_ = k_.SignalBar;
  log(Str(k_.AktBar) + " Signal" + Str(k_.Richtung) + Str(k_.Einstiegskurs));
  if (k_.Richtung == 1)
    marke(":DGRÜN}S. LONG T" + StrTrim(k_.SignalBar) + " (Exit)", k_.Einstiegskurs, -0.5f, 255);
  else
    marke(":ROT}S. SHORT T" + StrTrim(k_.SignalBar) + " (Exit)", k_.Einstiegskurs, 0.5f, 255);
  wechsellinieSetzen();
  stopSetzen();
}

// A hit stop flips Richtung and moves SignalBar, and the main loop books that reversal on the next
// bar. A trailing stop moves only towards the price: long with stop 97 and distance 3, a price of
// 101 lifts it to 98, and a later 99 leaves it there.
void Lauf::stopTest() {
  if (k_.StoplinieAn == 0 || k_.Stopkurs == 0) return;
  const int32_t i = k_.AktBar;
  bool ok;
  const float p = preis(i, ok);
  bool aus = false;
  if (k_.Richtung == 1) {
    if (!ok || p < k_.Stopkurs) {
      marke(":ROT}EXIT T" + StrTrim(i) + " L" + StrTrim(k_.Stopkurs) + "->S", p, 0, 0);
      k_.Richtung = -1;
      aus = true;
    } else if (k_.TrailingstopAn != 0 && p - k_.Stopabstand > k_.Stopkurs) {
      k_.Stopkurs = p - k_.Stopabstand;
    }
  } else if (k_.Richtung == -1) {
    if (!ok || p > k_.Stopkurs) {
      marke(":ROT}EXIT T" + StrTrim(i) + " L" + StrTrim(k_.Stopkurs) + "->L", p, 0, 0);
      k_.Richtung = 1;
      aus = true;
    } else if (k_.TrailingstopAn != 0 && p + k_.Stopabstand < k_.Stopkurs) {
      k_.Stopkurs = p + k_.Stopabstand;
    }
  }
  if (!aus) return;
  // The extremes go back to their starting values, so the next readable bar opens a new phase.
  // WBStart and WBEnde are left alone because wechsellinieSetzen still searches around them.
  m_.PhasenExtrem = 0;
  k_.SignalBar = i;
  k_.Stopkurs = 0;
  m_.Linie1Max = -999999.0f;
  m_.Linie2Min = 999999.0f;
  k_.WechselStatus = 0;
  s_.statistik.RegelText.clear();
  wechsellinieSetzen();
  stopSetzen();
}

// Lists the hits per rule and the totals. If a rule was chosen, each of its hits also gets a list
// entry and a yellow mark. These marks bypass the text filter and carry the "loma" prefix, so
// GelbBelassen decides whether the next run deletes them.
void Lauf::endeZusammenfassung(int64_t ms) {
  log(Str(static_cast<int32_t>(ms)));
  aus_.logSichtbar(true);
  aus_.liste3Leeren();
  int32_t summe = 0;
  const RegelStatistik& st = s_.statistik;
  for (int32_t r = 1; r <= 10000; ++r) {
    if (st.RegelTreffer[r] == 0) continue;
    aus_.liste3(Str(r) + Str(st.RegelTreffer[r]));
    summe += st.RegelTreffer[r];
  }
  aus_.liste3("G:" + Str(summe));
  aus_.liste3("T:" + Str(st.TrefferAnzahl));
  if (st.GewaehlteRegel == 0) return;
  for (int32_t i = 1; i <= st.TrefferAnzahl; ++i) {
    const int32_t b = st.TrefferListe[i];
    const double t = s_.tag.zeit(b);
    // Pads the rule number on the left with blanks to five characters.
    std::string nr = "     " + Str(st.GewaehlteRegel);
    const std::string e = "00000=#" + nr.substr(nr.size() - 5) + ":" + tix::DatumZeitSC(t) + " P:" + Str(b);
    if (liste2_.empty() || liste2_.back() != e) {
      liste2_.push_back(e);
      aus_.liste2(e);
    }
    bool ok;
    const float p = preis(b, ok);
    if (k_.VuziWP != 0) {
      VuziMarkenSatz m;
      m.farbe = 65535;
      m.wp = k_.VuziWP;
      m.text = "loma:GELB}#" + StrTrim(st.GewaehlteRegel) + Str(p);
      m.zeitAnker1 = m.zeitAnker2 = t;
      m.satz1 = static_cast<double>(k_.StartTickNr) + b;
      m.satz2 = m.satz1 + 2;
      m.preis1 = p;
      m.preis2 = p + 0.1f;
      aus_.marke(m);
    }
  }
}

void Lauf::fuehreAus() {
  if (k_.AltVuziLoeschen != 0 && k_.VuziWP != 0) aus_.markenLoeschen(k_.VuziWP, "vuzi", k_.TagVon, k_.TagBis);
  if (k_.GelbBelassen == 0 && k_.VuziWP != 0) aus_.markenLoeschen(k_.VuziWP, "loma", k_.TagVon, k_.TagBis);
  if (!k_.SignalDateiName.empty()) datei_ = std::make_unique<core::TextWriter>(k_.SignalDateiName, true);
  k_.SignalDateiNr = datei_ ? 1 : 0;
  // a run never completes the open position of another day
  k_.OffeneSignalZeile.clear();
  aus_.logSichtbar(false);
  k_.TagBars[0] = k_.StartTick;
  bool ok;
  std::string startWort;
  if (k_.StartRichtung == 1) {
    k_.Richtung = 1;
    m_.PhasenExtrem = 0;
    const float x = lies(l1_, k_.StartTick, ok);
    if (ok) m_.Linie1Max = x;
    startWort = "LONG";
  } else {
    k_.Richtung = -1;
    m_.PhasenExtrem = 0;
    const float x = lies(l2_, k_.StartTick, ok);
    if (ok) m_.Linie2Min = x;
    startWort = "SHORT";
  }
  const float p0 = preis(k_.StartTick, ok);
  if (ok) k_.Einstiegskurs = p0;
  k_.SignalBar = k_.StartTick;
  letzteUmkehr_ = k_.SignalBar;
  k_.WBStart = k_.WBEnde = -1;
  k_.AktBar = k_.StartTick;
  log("START" + Str(k_.Richtung));
  marke(":GELB}START " + startWort, k_.Einstiegskurs, 0.1f, 65535);
  // letzte is the last bar processed, and EndTick itself is excluded. With TagBars[1] at 500, an
  // EndTick of 0 or 500 gives 499, and 300 gives 299.
  int32_t letzte = (k_.EndTick == 0 || k_.EndTick > k_.TagBars[1] - 1) ? k_.TagBars[1] - 1 : k_.EndTick - 1;
  const auto beginn = std::chrono::steady_clock::now();
  s_.statistik.zuruecksetzen();
  k_.WechselStatus = 0;
  k_.WechselBar = 0;
  k_.Stopkurs = 0;
  k_.Wechselkurs = k_.Richtung == 1 ? 0.0f : 99999.0f;
  wechsellinieSetzen();
  stopSetzen();
  aus_.fortschrittStart(k_.StartTick + 1, letzte);
  const int32_t schritt = static_cast<int32_t>(std::nearbyint((letzte - k_.StartTick) / 100.0));

  // The context's own AktBar is the loop counter, since the marks, log lines and searches called
  // below take the current bar from there.
  for (k_.AktBar = k_.StartTick + 1; k_.AktBar <= letzte; ++k_.AktBar) {
    const int32_t i = k_.AktBar;
    s_.statistik.RegelText.clear();
    if ((i & schritt) == 0) aus_.fortschritt(i);
    const float p = preis(i, ok);
    // A readable price of 0 skips the wave and rule steps for this bar; an unreadable price does
    // not.
    if (!(ok && p == 0)) {
      if (k_.Richtung == 1) wellenLong(i);
      else if (k_.Richtung == -1) wellenShort(i);
      if (k_.WechsellinieAn != 0 && k_.WechselStatus > 0 && k_.Wechselkurs != 0 && k_.Wechselkurs != 999999.0f &&
          k_.Wechselkurs != -999999.0f && k_.WBStart != -1 && k_.WBEnde != -1) {
        if (k_.Richtung == 1) {
          WellenSchritt(s_, "w_blau2");
          const float x = std::fabs(k_.Kurs) == 999999.0f ? k_.Randkurs : k_.Kurs;
          k_.WechselStatus = x > k_.Wechselkurs ? 2 : 1;
        } else if (k_.Richtung == -1) {
          WellenSchritt(s_, "w_hellblau");
          const float x = std::fabs(k_.Kurs) == 999999.0f ? k_.Randkurs : k_.Kurs;
          k_.WechselStatus = x < k_.Wechselkurs ? 2 : 1;
        }
      }
      // No evaluation without a direction or a finished WB, nor while the change line is switched
      // on and its status is 1, meaning Kurs hasn't passed it yet.
      const bool gesperrt = (k_.WechsellinieAn != 0 && k_.WechselStatus == 1) || k_.Richtung == 0 ||
                            k_.WBStart == -1 || k_.WBEnde == -1;
      if (!gesperrt) {
        // A finished WB expires: with WBEnde 200 and WBResetTicks 50, bar 250 is still evaluated
        // and bar 251 resets it along with both line extremes.
        if (i - k_.WBEnde > k_.WBResetTicks) {
          log("nach " + Str(k_.WBResetTicks) + " Ticks WB Reset!");
          k_.WBStart = k_.WBEnde = -1;
          m_.Linie1Max = -999999.0f;
          m_.Linie2Min = 999999.0f;
        } else if (k_.Richtung == -1) {
          wbAuswerten(false);
        } else if (k_.Richtung == 1) {
          wbAuswerten(true);
        }
      }
    }
    // Booking comes before stopTest, so the stop tested is the one set for the new position.
    if (k_.SignalBar != letzteUmkehr_) umkehrVerarbeiten();
    else m_.Punkte = 0;
    stopTest();
  }
  if (k_.AktBar <= k_.StartTick) k_.AktBar = k_.StartTick + 1;
  // After the loop AktBar is one past letzte, which is at most TagBars[1] - 1, so the closing mark
  // of the change line still ends on a bar of the day.
  wechselMarke();
  aus_.fortschrittEnde();
  const int64_t ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - beginn).count();
  endeZusammenfassung(ms);
  if (datei_) {
    try {
      datei_->commit();
    } catch (const core::RuntimeError&) {
      // a signal file that cannot be written loses its lines silently; the run has its lists
    }
  }
  datei_.reset();
  k_.SignalDateiNr = 0;
}

}  // namespace

void VuziStart(VuziSitzung& s, VuziMotor& m, VuziAusgabe& aus) {
  const int16_t n1 = s.farben.FarbLinie[2], n2 = s.farben.FarbLinie[3];
  if (n1 < 1 || n1 > 22 || n2 < 1 || n2 > 22) return;
  Lauf lauf(s, m, aus, s.tag.reihe(n1), s.tag.reihe(n2));
  lauf.fuehreAus();
}

}  // namespace vuzi
