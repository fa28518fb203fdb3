/*
 * Maps series numbers to table columns, searches peaks and keeps the rule-hit counts. Reads run
 * from VuziTag::reihe to LinienTabelle::lies, whose bool result carries a range failure up to the
 * caller. The closeness tests steer the peak search, which leaves its by-products in the context
 * record. RegelZeilePruefen folds each rule line into the AND of its label and books the hit once
 * another label arrives, so the lines of one rule must come in sequence.
 */
#include "systems/vuzi/vuzi_context.h"

#include <cmath>
#include <cstring>

#include "core/text_helpers.h"
#include "data/quotes/quote_records.h"

namespace vuzi {

// A negative count becomes -1, which leaves no rows, so each read fails. 40 bars give 41 rows,
// since bar 0 has its own.
void LinienTabelle::neu(int bars) {
  bars_ = bars < 0 ? -1 : bars;
  werte_.assign(static_cast<size_t>(spalten_) * static_cast<size_t>(bars_ + 1), 0.0f);
}

bool LinienTabelle::lies(int spalte, int bar, float& wert) const {
  if (spalte < 0 || spalte >= spalten_ || bar < 0 || bar > bars_) return false;
  wert = werte_[static_cast<size_t>(bar) * spalten_ + spalte];
  return true;
}

bool LinienTabelle::setze(int spalte, int bar, float wert) {
  if (spalte < 0 || spalte >= spalten_ || bar < 0 || bar > bars_) return false;
  werte_[static_cast<size_t>(bar) * spalten_ + spalte] = wert;
  return true;
}

void VuziTag::neu(int bars) {
  A.neu(bars);
  B.neu(bars);
  C.neu(bars);
  Zeiten.neu(bars);
}

// Series 10 is column 4 of B, series 18 column 4 of C. Numbers such as 23 or -1 pass through as
// columns of A and fail only in the range check of lies.
Reihe VuziTag::reihe(int n) const {
  if (n >= 7 && n <= 14) return {&B, n - 6};
  if (n >= 15 && n <= 22) return {&C, n - 14};
  return {&A, n};
}

bool VuziTag::setzeReihe(int n, int bar, float wert) {
  Reihe r = reihe(n);
  // Reihe holds a const pointer, but the table is a member of this non-const day, so the cast only
  // regains write access.
  return const_cast<LinienTabelle*>(r.tabelle)->setze(r.spalte, bar, wert);
}

double VuziTag::zeit(int bar) const {
  float lo = 0, hi = 0;
  if (!Zeiten.lies(5, bar, lo) || !Zeiten.lies(6, bar, hi)) return 0;
  return tix::DatumAusHaelften(lo, hi);
}

void VuziTag::setzeZeit(int bar, double zeit) {
  float lo, hi;
  tix::DatumInHaelften(zeit, lo, hi);
  Zeiten.setze(5, bar, lo);
  Zeiten.setze(6, bar, hi);
}

void Farben::setzeStandard() {
  static const int16_t linien[kFarbSlots + 1] = {0, 1, 10, 18, 8, 12, 14, 11, 15, 7, 9, 13};
  static const char* namen[kFarbSlots + 1] = {"",        "weiß",     "rot (3)",  "blau (3)",
                                              "braun",   "grün",     "grün (2)", "grün (3)",
                                              "blau (2)", "hellblau", "gelb",     "grau"};
  LinienFarbe.fill(0);
  for (int i = 0; i <= kFarbSlots; ++i) {
    FarbLinie[i] = linien[i];
    FarbNamen[i] = namen[i];
  }
  for (int i = 1; i <= kFarbSlots; ++i)
    if (FarbLinie[i] >= 0 && FarbLinie[i] <= 22) LinienFarbe[FarbLinie[i]] = static_cast<int16_t>(i);
}

void RegelStatistik::zuruecksetzen() {
  TrefferAnzahl = 0;
  std::fill(RegelTreffer.begin(), RegelTreffer.end(), 0);
  std::fill(RegelWB.begin(), RegelWB.end(), 0);
}

namespace {
constexpr float kNah = 0.02f;
float abstand(float a, float b) {
  // Rounding to float decides the edge: 1.02f - 1.00f falls just below 0.02f and is level, 0.02f -
  // 0 equals the margin and is clear.
  float d = a - b;
  return std::fabs(d);
}
}  // namespace

int16_t Gleichauf(float a, float b) { return abstand(a, b) < kNah ? 1 : 0; }
int16_t DeutlichUeber(float a, float b) { return (abstand(a, b) >= kNah && a > b) ? 1 : 0; }
int16_t DeutlichUnter(float a, float b) { return (abstand(a, b) >= kNah && a < b) ? 1 : 0; }

float WBExtremSuchen(const Reihe& r, VuziKontextSatz& k, int32_t a, int32_t b, int32_t& f, int32_t& l) {
  if (a == 0 && b == 0) {
    a = k.WBStart;
    b = k.WBEnde;
  }
  float lo = 999999.0f, hi = -999999.0f;
  int32_t iLo = 0, iHi = 0, loFirst = 0, loLast = 0, hiFirst = 0, hiLast = 0;
  bool loBounce = false, hiBounce = false;
  // The 64-bit counter keeps a - 1 and b + 1 from overflowing. With WBStart 10 and WBEnde -1 the
  // loop body never runs, hiLast stays 0, and the result is 0.
  for (int64_t kk = static_cast<int64_t>(a) - 1; kk <= static_cast<int64_t>(b) + 1; ++kk) {
    if (kk <= 0) continue;
    const int32_t bar = static_cast<int32_t>(kk);
    float x = 0;
    // An unreadable bar passes every test; the assignments of its value leave lo/hi unchanged.
    const bool ok = r.lies(bar, x);
    if ((!ok || Gleichauf(x, lo)) && !loBounce) {
      ++iLo;
      loLast = bar;
    }
    // Once set, a bounce flag stays set for the whole scan, so later level bars no longer lengthen
    // the run: 6.0, 5.0, 6.0 keeps the high on its first bar.
    if (!ok || DeutlichUeber(x, lo)) loBounce = true;
    if (!ok || DeutlichUnter(x, hi)) hiBounce = true;
    if ((!ok || Gleichauf(x, hi)) && !hiBounce) {
      ++iHi;
      hiLast = bar;
    }
    // New extremes are taken after the level tests; the other way round, a new extreme would be
    // level with itself and be counted twice.
    if (!ok || DeutlichUnter(x, lo)) {
      if (ok) lo = x;
      iLo = 1;
      loFirst = loLast = bar;
    }
    if (!ok || DeutlichUeber(x, hi)) {
      if (ok) hi = x;
      iHi = 1;
      hiFirst = hiLast = bar;
    }
  }
  float v = 0;
  int32_t ff = 0, ll = 0;
  k.Unterbrochen = 0;
  if (k.Richtung == 1) {
    k.Kurs = hi;
    // Only the last bar of the run must lie in [a, b]; f may therefore be a - 1.
    if (hiLast >= a && hiLast <= b) {
      v = hi;
      ff = hiFirst;
      ll = hiLast;
      if (hiLast - hiFirst + 1 > iHi) k.Unterbrochen = 1;
    } else {
      k.Randkurs = hi;
    }
  } else if (k.Richtung == -1) {
    k.Kurs = lo;
    if (loLast >= a && loLast <= b) {
      v = lo;
      ff = loFirst;
      ll = loLast;
      if (loLast - loFirst + 1 > iLo) k.Unterbrochen = 1;
    } else {
      k.Randkurs = lo;
    }
  }
  f = ff;
  l = ll;
  return v;
}

int16_t RegelWortAuswerten(VuziSitzung& s, const std::string& wort, const Reihe& r1,
                           const std::string& b1, const Reihe& r2, const std::string& b2,
                           const Reihe& r3, const std::string& b3);

int16_t RegelZeilePruefen(VuziSitzung& s, const std::string& kennung, const std::string& wort,
                          int16_t reihe1, const std::string& balken1, int16_t reihe2,
                          const std::string& balken2, int16_t reihe3, const std::string& balken3) {
  const int16_t ergebnis = RegelWortAuswerten(s, wort, s.tag.reihe(reihe1), balken1, s.tag.reihe(reihe2),
                                              balken2, s.tag.reihe(reihe3), balken3);
  RegelStatistik& st = s.statistik;
  if (kennung != st.Kennung) {
    // The closed rule is booked against the WBStart valid now. The last rule of a run is counted
    // only when a line with another label follows.
    if (st.Ergebnis == 1) RegelTrefferZaehlen(s, st.Kennung);
    st.Ergebnis = 1;
  }
  if (ergebnis == 0) st.Ergebnis = 0;
  st.Kennung = kennung;
  return ergebnis;
}

void RegelTrefferZaehlen(VuziSitzung& s, const std::string& kennung) {
  RegelStatistik& st = s.statistik;
  const float zahl = kennung.size() > 1 ? tix::ValVorn(kennung.substr(1)) : 0.0f;
  const double gerundet = std::nearbyint(static_cast<double>(zahl));
  // The bound is tested before the cast, so a huge number ends as 0 and counts nothing.
  const int64_t nummer = std::fabs(gerundet) < 2.0e9 ? static_cast<int64_t>(gerundet) : 0;
  // RegelWB remembers only the latest WB of each rule, which is enough to count repeated passes
  // over the same WB once.
  if (nummer >= 1 && nummer <= kRegelMax && st.RegelWB[nummer] != s.k.WBStart) {
    st.RegelTreffer[nummer] += 1;
    st.RegelWB[nummer] = s.k.WBStart;
    if (nummer == st.GewaehlteRegel) {
      st.GewaehlteRegelText = st.RegelText;
      // The list is filled from index 1. When it is full the count stays and the last entry is
      // overwritten.
      if (st.TrefferAnzahl < kRegelMax) st.TrefferAnzahl += 1;
      st.TrefferListe[st.TrefferAnzahl] = s.k.WBStart;
    }
  }
  st.Nummer = static_cast<int32_t>(nummer);
}

// Text in front of the hash sign is kept: "#12 WFK" gives " #12", while "#12" without a blank
// gives an empty text.
std::string RegelNummerText(const std::string& text) {
  const size_t hash = text.find('#');
  if (hash == std::string::npos) return "";
  // the first blank at or after the second character behind the hash sign
  const size_t ab = hash + 2;
  if (ab >= text.size()) return "";
  const size_t blank = text.find(' ', ab);
  if (blank == std::string::npos) return "";
  return " " + text.substr(0, blank);
}

}  // namespace vuzi
