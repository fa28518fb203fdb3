/*
 * Decides whether a rule word holds for up to three price series over the bar windows kept in the
 * session's context record. A table, built once, ties each word to a small test function and its
 * numbers. RegelWortAuswerten first checks the bar-count words of series 1 and 2, then looks the
 * word up and runs it. The words share the context: BalkenWortPruefen leaves Rueckblick for the
 * look-back words, the price words write Kurs, and some peak words write NachExtremBar. A few
 * words ask how many watched lines meet a condition; ZaehleLinien and MaxNachExtremBar answer by
 * running RegelZeilePruefen again on the same session, so context fields can change under a
 * running test.
 */
#include "systems/vuzi/vuzi_words.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

namespace vuzi {

namespace {

// Holds references, not copies: k is the record inside s, so what a test writes through k is seen
// by later tests and by the caller.
struct Ctx {
  VuziSitzung& s;
  VuziKontextSatz& k;
  const Reihe& r1;
  const Reihe& r2;
  const Reihe& r3;
};

using Test = int16_t (*)(Ctx&, int n, int bb);

// Test runs a function, Wert stores a price in Kurs and itself yields 0, and Konstant counts as
// met without reading a series.
enum class Art { Test, Wert, Konstant };

// n is the bar count in the word and bb chooses the comparison where the test looks at it: 0 means
// exactly n, 1 means at most n. One function can so serve a whole family of words.
struct Eintrag {
  std::string wort;
  Art art;
  Test test;
  int n;
  int bb;
};

// ---- shared walks of the K and B words; a failed read ends them with ok = false ----

bool Gekreuzt(const Reihe& a1, const Reihe& a2, int32_t a, int32_t b, int16_t& res) {
  // A crossing means that series 1 was strictly above and strictly below the other somewhere in
  // the window. Equal prices set neither flag, so differences of +1, 0, -1 cross at the third bar.
  // A window of one bar or none gives res = 0.
  bool ueber = false, unter = false;
  res = 0;
  // The 64-bit counter keeps ++i from overflowing when b is the largest 32-bit bar.
  for (int64_t i = a; i <= b; ++i) {
    float x, y;
    if (!a1.lies(static_cast<int>(i), x) || !a2.lies(static_cast<int>(i), y)) return false;
    if (x > y) ueber = true;
    if (x < y) unter = true;
    if (ueber && unter) {
      res = 1;
      return true;
    }
  }
  return true;
}

// Walks from a towards b in either direction and reports the bar that completes the crossing, the
// one nearest to a. From 100 back to 90, with series 1 above at 100 to 98 and below at 97, res is
// 97. 0 means no crossing, so callers check for it before they compute a distance.
bool KreuzBar(const Reihe& a1, const Reihe& a2, int32_t a, int32_t b, int32_t& res) {
  bool ueber = false, unter = false;
  res = 0;
  const int schritt = b < a ? -1 : 1;
  for (int64_t i = a;; i += schritt) {
    if (schritt > 0 ? i > b : i < b) break;
    float x, y;
    if (!a1.lies(static_cast<int>(i), x) || !a2.lies(static_cast<int>(i), y)) return false;
    if (x > y) ueber = true;
    if (x < y) unter = true;
    if (ueber && unter) {
      res = static_cast<int32_t>(i);
      return true;
    }
  }
  return true;
}

// ---- B words: touched (within Toleranz) without crossing ----

struct Beruehrung {
  // tiefste and hoechste are the first and last touched bar and mean something only when beruehrt
  // is set.
  bool beruehrt = false;
  bool fehler = false;
  int32_t tiefste = 0, hoechste = 0;
};

// Collects all touches in the window instead of stopping at the first, since one caller needs the
// lowest bar and another the highest. An empty window gives no touch.
Beruehrung beruehrt(Ctx& c, int32_t a, int32_t b) {
  Beruehrung r;
  for (int64_t i = a; i <= b; ++i) {
    float x, y;
    bool treffer;
    if (!c.r1.lies(static_cast<int>(i), x) || !c.r2.lies(static_cast<int>(i), y)) {
      r.fehler = true;
      treffer = true;  // an unreadable bar counts as touched
    } else {
      const float d = x - y;
      treffer = std::fabs(d) <= c.k.Toleranz;
    }
    if (treffer) {
      if (!r.beruehrt) r.tiefste = static_cast<int32_t>(i);
      r.hoechste = static_cast<int32_t>(i);
      r.beruehrt = true;
    }
  }
  return r;
}

// A failed read counts as not crossed here. Together with beruehrt, which counts an unreadable bar
// as touched, a B word can be met on missing data unless a crossing was found before the gap.
bool gekreuztGefangen(Ctx& c, int32_t a, int32_t b) {
  int16_t g;
  return Gekreuzt(c.r1, c.r2, a, b, g) && g != 0;
}

// ta..tb is searched for the touch and ka..kb for the crossing. They are separate because a single
// bar cannot cross: a touch at one bar needs its neighbours to show whether the series changed
// sides.
int16_t beruehrTest(Ctx& c, int32_t ta, int32_t tb, int32_t ka, int32_t kb) {
  return (beruehrt(c, ta, tb).beruehrt && !gekreuztGefangen(c, ka, kb)) ? 1 : 0;
}

// The WB edge words have no trap: any unreadable bar makes them not met.
int16_t beruehrOhneFalle(Ctx& c, int32_t bar) {
  Beruehrung t = beruehrt(c, bar, bar);
  if (t.fehler) return 0;
  int16_t g;
  if (!Gekreuzt(c.r1, c.r2, bar - 1, bar + 1, g)) return 0;
  return (t.beruehrt && g == 0) ? 1 : 0;
}

int16_t tBFK(Ctx& c, int, int) { return beruehrTest(c, c.k.FKBar, c.k.FKBar, c.k.FKBar - 1, c.k.FKBar + 1); }
int16_t tBFKN(Ctx& c, int, int) { return beruehrTest(c, c.k.FKBar + 1, c.k.AktBar, c.k.FKBar + 1, c.k.AktBar); }
int16_t tBFKV(Ctx& c, int, int) { return beruehrTest(c, c.k.WBStart, c.k.FKBar - 1, c.k.WBStart, c.k.FKBar - 1); }
// With FKBar 50 and n = 2, e is 48: the touch must lie on 47 or 48, and no crossing may appear in
// 46..49.
int16_t tBFKVn(Ctx& c, int n, int) {
  const int32_t e = c.k.FKBar - n;
  return beruehrTest(c, e - 1, e, e - 2, e + 1);
}
int16_t tBWB(Ctx& c, int, int) { return beruehrTest(c, c.k.WBStart, c.k.WBEnde, c.k.WBStart, c.k.WBEnde); }
int16_t tBWBL(Ctx& c, int, int) { return beruehrOhneFalle(c, c.k.WBStart); }
int16_t tBWBR(Ctx& c, int, int) { return beruehrOhneFalle(c, c.k.WBEnde); }
// The touching bar's distance from the WB start is compared with n (exactly, or at most for BB).
int16_t tBWBV(Ctx& c, int n, int bb) {
  // Looks back Rueckblick bars and measures from the earliest touch. With WBStart 100 and touches
  // at 97 and 99, d is 3, so the exact word for 3 is met and the at-most word for 2 is not.
  const int32_t a = c.k.WBStart - c.k.Rueckblick, b = c.k.WBStart;
  Beruehrung t = beruehrt(c, a, b);
  if (!t.beruehrt || gekreuztGefangen(c, a, b)) return 0;
  const int32_t d = c.k.WBStart - t.tiefste;
  return (bb ? d <= n : d == n) ? 1 : 0;
}
// Measures from WBStart to the latest touch up to AktBar: with WBStart 100 and touches at 101 and
// 104, d is 4.
int16_t tBWBN(Ctx& c, int n, int bb) {
  const int32_t a = c.k.WBStart, b = c.k.AktBar;
  Beruehrung t = beruehrt(c, a, b);
  if (!t.beruehrt || gekreuztGefangen(c, a, b)) return 0;
  const int32_t d = t.hoechste - c.k.WBStart;
  return (bb ? d <= n : d == n) ? 1 : 0;
}
int16_t tFalsch(Ctx&, int, int) { return 0; }

// ---- K words: crossings ----

int16_t gekreuztWort(Ctx& c, int32_t a, int32_t b) { return gekreuztGefangen(c, a, b) ? 1 : 0; }
int16_t tKFKN(Ctx& c, int, int) { return gekreuztWort(c, c.k.FKBar, c.k.WBEnde); }
int16_t tKFKV(Ctx& c, int, int) { return gekreuztWort(c, c.k.WBStart, c.k.FKBar); }
// Here n shortens the window from the right, while the BB form below keeps just the last n steps
// up to FKBar. With WBStart 45, FKBar 50 and n = 3 this searches 45..47 and the BB form 47..50. An
// n that moves the end before WBStart leaves an empty window and the word is not met.
int16_t tKFKVn(Ctx& c, int n, int) { return gekreuztWort(c, c.k.WBStart, c.k.FKBar - n); }
int16_t tKFKVnBB(Ctx& c, int n, int) { return gekreuztWort(c, std::max(c.k.FKBar - n, c.k.WBStart), c.k.FKBar); }
// The walk runs backwards from WBStart, so kb is the crossing nearest to it. With series 1 above
// at 100 and 99 and below at 98, kb is 98 and d is 2: met for exactly 2 and for at most 3.
int16_t tKWBVn(Ctx& c, int n, int bb) {
  int32_t kb;
  if (!KreuzBar(c.r1, c.r2, c.k.WBStart, c.k.WBStart - c.k.Rueckblick, kb) || kb == 0) return 0;
  const int32_t d = c.k.WBStart - kb;
  return (bb ? d <= n : d == n) ? 1 : 0;
}
int16_t tKWBNnBB(Ctx& c, int n, int) {
  int32_t kb;
  if (!KreuzBar(c.r1, c.r2, c.k.WBEnde, c.k.AktBar, kb) || kb == 0) return 0;
  return (kb - c.k.WBEnde <= n) ? 1 : 0;
}
// Gives the first bar in the WB at which series 1 has crossed the given series. 0 stands for both
// no crossing and a failed read; ok tells them apart.
int32_t kwb(Ctx& c, const Reihe& andere, bool& ok) {
  int32_t kb;
  ok = KreuzBar(c.r1, andere, c.k.WBStart, c.k.WBEnde, kb);
  return ok ? kb : 0;
}
int16_t tKWB(Ctx& c, int, int) {
  bool ok;
  const int32_t kb = kwb(c, c.r2, ok);
  // the crossing bar is the word's result; a bar beyond 16 bits still counts as met
  return kb == 0 ? 0 : static_cast<int16_t>(kb > 32767 ? 1 : kb);
}
int16_t tKWB2(Ctx& c, int, int) {
  bool ok2, ok3;
  const int32_t a = kwb(c, c.r2, ok2);
  if (!ok2) return 0;
  const int32_t b = kwb(c, c.r3, ok3);
  return (ok3 && a != 0 && b != 0) ? 1 : 0;
}
int16_t tK1P3(Ctx& c, int, int) {
  bool ok2, ok3;
  const int32_t a = kwb(c, c.r2, ok2);
  if (!ok2) return 0;
  const int32_t b = kwb(c, c.r3, ok3);
  return (ok3 && a == b) ? 1 : 0;
}
int16_t tKWBL(Ctx& c, int, int) { return gekreuztWort(c, c.k.WBStart, c.k.WBStart + 1); }
int16_t tKWBL1(Ctx& c, int, int) { return gekreuztWort(c, c.k.WBStart - 1, c.k.WBStart); }
// The sum is formed in double so it cannot overflow. With the default rounding mode nearbyint
// sends halves to the even number, which keeps the window three bars wide: 10 and 15 give m =
// 12.5, so 11.5 and 13.5 become 12 and 14.
int16_t tKWBM(Ctx& c, int, int) {
  const double m = (static_cast<double>(c.k.WBStart) + c.k.WBEnde) / 2.0;
  return gekreuztWort(c, static_cast<int32_t>(std::nearbyint(m - 1)), static_cast<int32_t>(std::nearbyint(m + 1)));
}
int16_t tKWBR(Ctx& c, int, int) { return gekreuztWort(c, c.k.WBEnde - 1, c.k.WBEnde); }
int16_t tKWBV(Ctx& c, int, int) { return gekreuztWort(c, c.k.WBStart - c.k.Rueckblick, c.k.WBStart); }
int16_t tKWBN(Ctx& c, int, int) { return gekreuztWort(c, c.k.WBEnde, c.k.AktBar); }
// Met when series 1 crosses series 2 before it crosses series 3, or crosses series 2 alone.
// Crossings at 40 and 43 meet it; both at 40 do not. The search starts five bars before WBStart,
// and a failed read in either walk makes the word not met.
int16_t tKVOR(Ctx& c, int, int) {
  int32_t a, b;
  if (!KreuzBar(c.r1, c.r2, c.k.WBStart - 5, c.k.AktBar, a)) return 0;
  if (!KreuzBar(c.r1, c.r3, c.k.WBStart - 5, c.k.AktBar, b)) return 0;
  return ((a != 0 && b != 0 && a < b) || (a != 0 && b == 0)) ? 1 : 0;
}

// ---- P words: the side of series 1 against series 2 ----

enum Rel { GT, LT, EQ, NGT, NLT, NAH, TOLABS, TOLGRENZ };

// The caller supplies the answer for an unreadable bar, because the same gap has to count as met
// for some words and as not met for others.
bool haelt(Ctx& c, int32_t bar, Rel rel, bool unlesbar) {
  float x, y;
  if (!c.r1.lies(bar, x) || !c.r2.lies(bar, y)) return unlesbar;
  const float t = c.k.Toleranz;
  switch (rel) {
    case GT: return x > y;
    case LT: return x < y;
    case EQ: return x == y;
    case NGT: return !(x > y);
    case NLT: return !(x < y);
    // Gleichauf gets just the two prices, so this relation does not depend on the context's
    // Toleranz as the two below do.
    case NAH: return Gleichauf(x, y) != 0;
    case TOLABS: {
      const float d = x - y;
      return std::fabs(d) <= t;
    }
    // Unlike TOLABS this rounds the two limits rather than the difference. In float arithmetic the
    // two forms can disagree for a price right at the edge, so they are not interchangeable.
    case TOLGRENZ: {
      const float unten = y - t, oben = y + t;
      return unten <= x && x <= oben;
    }
  }
  return false;
}

// Holds when the relation is true on all bars of a..b. leer is the result for an empty window: the
// words on a side of series 2 pass 0, the tolerance words pass 1.
int16_t alle(Ctx& c, int32_t a, int32_t b, Rel rel, int16_t leer, bool unlesbar = true) {
  if (b < a) return leer;
  for (int64_t i = a; i <= b; ++i)
    if (!haelt(c, static_cast<int32_t>(i), rel, unlesbar)) return 0;
  return 1;
}
int16_t einzel(Ctx& c, int32_t bar, Rel rel) { return haelt(c, bar, rel, true) ? 1 : 0; }
// Counts the unbroken run that starts on FKBar itself and asks for at least n bars. Above at 50
// and 51 but not at 52 gives 2, enough for the n = 2 set in the table.
int16_t lauf(Ctx& c, Rel rel, int n) {
  int anzahl = 0;
  for (int64_t i = c.k.FKBar; i <= c.k.WBEnde; ++i) {
    if (!haelt(c, static_cast<int32_t>(i), rel, true)) break;
    ++anzahl;
  }
  return anzahl >= n ? 1 : 0;
}

// The window starts after FKBar, so when FKBar is the last bar of the WB it is empty and these
// words are not met.
#define PFKN(name, rel) \
  int16_t name(Ctx& c, int, int) { return alle(c, c.k.FKBar + 1, c.k.WBEnde, rel, 0); }
PFKN(tPFKNUe, GT)
PFKN(tPFKNU, LT)
PFKN(tPFKNG, EQ)
PFKN(tPFKNUG, NGT)
#undef PFKN
#define PFKV(name, rel) \
  int16_t name(Ctx& c, int, int) { return alle(c, c.k.WBStart, c.k.FKBar - 1, rel, 0); }
PFKV(tPFKVUe, GT)
PFKV(tPFKVU, LT)
PFKV(tPFKVUG, NGT)
PFKV(tPFKVG, NAH)
#undef PFKV
int16_t tPFKUe(Ctx& c, int, int) { return einzel(c, c.k.FKBar, GT); }
int16_t tPFKU(Ctx& c, int, int) { return einzel(c, c.k.FKBar, LT); }
int16_t tPFKG(Ctx& c, int, int) { return einzel(c, c.k.FKBar, NAH); }
int16_t tPFKNUe1(Ctx& c, int n, int) { return lauf(c, GT, n); }
int16_t tPFKNU1(Ctx& c, int n, int) { return lauf(c, LT, n); }
int16_t tPFKNG1(Ctx& c, int n, int) { return lauf(c, NAH, n); }
int16_t tPWBUe(Ctx& c, int, int) { return alle(c, c.k.WBStart, c.k.WBEnde, GT, 0); }
int16_t tPWBU(Ctx& c, int, int) { return alle(c, c.k.WBStart, c.k.WBEnde, LT, 0); }
int16_t tPWBG(Ctx& c, int, int) { return alle(c, c.k.WBStart, c.k.WBEnde, TOLABS, 1); }
// The window includes WBStart, so n = 1 examines two bars.
int16_t tPWBBUe1B(Ctx& c, int n, int) { return alle(c, c.k.WBStart - n, c.k.WBStart, GT, 0); }
// an unreadable bar counts as above, so it fails "not above"
int16_t tPWBBU1B(Ctx& c, int n, int) { return alle(c, c.k.WBStart - n, c.k.WBStart, NGT, 0, false); }
int16_t tPWBBG1B(Ctx& c, int n, int) { return alle(c, c.k.WBStart - n, c.k.WBStart, TOLABS, 1); }
int16_t tPWBLUe(Ctx& c, int, int) { return einzel(c, c.k.WBStart, GT); }
int16_t tPWBLU(Ctx& c, int, int) { return einzel(c, c.k.WBStart, LT); }
int16_t tPWBLUeG(Ctx& c, int, int) { return einzel(c, c.k.WBStart, NLT); }
int16_t tPWBLG(Ctx& c, int, int) { return einzel(c, c.k.WBStart, TOLGRENZ); }
int16_t tPWBRUe(Ctx& c, int, int) { return einzel(c, c.k.WBEnde, GT); }
int16_t tPWBRU(Ctx& c, int, int) { return einzel(c, c.k.WBEnde, LT); }
int16_t tPWBRUeG(Ctx& c, int, int) { return einzel(c, c.k.WBEnde, NLT); }
int16_t tPWBRG(Ctx& c, int, int) { return einzel(c, c.k.WBEnde, TOLGRENZ); }
int16_t tPWBVnUe(Ctx& c, int n, int) { return einzel(c, c.k.WBStart - n, GT); }
int16_t tPWBVnU(Ctx& c, int n, int) { return einzel(c, c.k.WBStart - n, LT); }
// Demands exactly equal prices, whereas the words for the WB edges allow Toleranz.
int16_t tPWBVnG(Ctx& c, int n, int) { return einzel(c, c.k.WBStart - n, EQ); }

// ---- W, WFK and WV words: the WB extremes ----

struct Extrem {
  // The tests that check v take 0 to mean that no extreme was found, so a genuine price of 0
  // cannot be told from a missing one.
  float v;
  int32_t f, l;
};
// e is zeroed first, so f and l have a defined value even if the search does not set them.
Extrem suche(Ctx& c, const Reihe& r, int32_t a, int32_t b) {
  Extrem e{};
  e.v = WBExtremSuchen(r, c.k, a, b, e.f, e.l);
  return e;
}

int16_t tWAbstand(Ctx& c, int, int);  // needs the word: dispatched through its own entry below
// Series 1 is compared with each of the other two, which are not compared with one another. With
// Toleranz 0.5, peaks of 10, 10.5 and 9.5 meet the word although series 2 and 3 lie 1 apart.
int16_t tW3G(Ctx& c, int, int) {
  const float e1 = suche(c, c.r1, 0, 0).v, e2 = suche(c, c.r2, 0, 0).v, e3 = suche(c, c.r3, 0, 0).v;
  const float d12 = e1 - e2, d13 = e1 - e3;
  return (std::fabs(d12) <= c.k.Toleranz && std::fabs(d13) <= c.k.Toleranz) ? 1 : 0;
}

enum WV { WVG, WVP, WVU, WVUe, WVUG, WVUeG };
// Compares the peaks of series 1 and 2 through a band around the second. A second peak of 100 with
// Toleranz 0.5 gives 99.5 to 100.5; the edges belong to the band and to the words beside it, so
// 99.5 meets both WVG and WVU. Without a peak in either series no word is met.
int16_t wv(Ctx& c, WV art) {
  const Extrem a = suche(c, c.r1, 0, 0);
  const Extrem b = suche(c, c.r2, 0, 0);
  if (a.v == 0 || b.v == 0) return 0;
  const float unten = b.v - c.k.Toleranz, oben = b.v + c.k.Toleranz;
  switch (art) {
    case WVG: return (unten <= a.v && a.v <= oben) ? 1 : 0;
    // Besides lying in the band, both peaks must agree in their bar l.
    case WVP: return (unten <= a.v && a.v <= oben && a.l == b.l) ? 1 : 0;
    case WVU: return a.v <= unten ? 1 : 0;
    case WVUe: return a.v >= oben ? 1 : 0;
    case WVUG: return a.v <= oben ? 1 : 0;
    case WVUeG: return a.v >= unten ? 1 : 0;
  }
  return 0;
}
int16_t tWVG(Ctx& c, int, int) { return wv(c, WVG); }
int16_t tWVP(Ctx& c, int, int) { return wv(c, WVP); }
int16_t tWVU(Ctx& c, int, int) { return wv(c, WVU); }
int16_t tWVUe(Ctx& c, int, int) { return wv(c, WVUe); }
int16_t tWVUG(Ctx& c, int, int) { return wv(c, WVUG); }
int16_t tWVUeG(Ctx& c, int, int) { return wv(c, WVUeG); }

int16_t tWFK(Ctx& c, int, int) {
  const Extrem e = suche(c, c.r1, 0, 0);
  return (e.v != 0 && e.l == c.k.FKBar) ? 1 : 0;
}
// This test looks at l and tWFKV at f, so the two do not exclude each other: with FKBar 50, f = 48
// and l = 52 both are met, while tWFK is not.
int16_t tWFKN(Ctx& c, int, int) {
  const Extrem e = suche(c, c.r1, 0, 0);
  return (e.v != 0 && e.l > c.k.FKBar) ? 1 : 0;
}
int16_t tWFKV(Ctx& c, int, int) {
  const Extrem e = suche(c, c.r1, 0, 0);
  return (e.v != 0 && e.f < c.k.FKBar) ? 1 : 0;
}
int16_t tWBS2M(Ctx& c, int, int) {
  const Extrem e = suche(c, c.r1, c.k.WBStart, c.k.WBEnde);
  return (e.v != 0 && c.k.Unterbrochen != 0) ? 1 : 0;
}
int16_t tWN(Ctx& c, int, int) { return suche(c, c.r1, 0, 0).f == 0 ? 1 : 0; }
// The line's own test comes first and spares the recount over all watched lines when it fails. The
// count includes this line if it is watched, so more than 1 then means at least one other line.
int16_t tWFK1A(Ctx& c, int, int) {
  if (tWFK(c, 0, 0) != 1) return 0;
  return ZaehleLinien(c.s, "WFK") > 1 ? 1 : 0;
}
// Joins a test of the peak's place with one of its height against series 2. The second search runs
// only if the first test is met.
#define KOMBI(name, erst, dann) \
  int16_t name(Ctx& c, int, int) { return erst(c, 0, 0) == 1 ? dann(c, 0, 0) : 0; }
KOMBI(tWFKNU, tWFKN, tWVU)
KOMBI(tWFKNG, tWFKN, tWVG)
KOMBI(tWFKNUe, tWFKN, tWVUe)
KOMBI(tWFKNUG, tWFKN, tWVUG)
KOMBI(tWFKVU, tWFKV, tWVU)
KOMBI(tWFKVUe, tWFKV, tWVUe)
KOMBI(tWFKUe, tWFK, tWVUe)
KOMBI(tWFKU, tWFK, tWVU)
#undef KOMBI

// ---- WWB words: where the peak lies against the WB ----

int16_t tWFKNnB(Ctx& c, int n, int) {
  // The search begins at FKBar, so a higher or lower price before it does not matter. With FKBar
  // 50 and n = 3 the peak must have f = 53.
  const Extrem e = suche(c, c.r1, c.k.FKBar, c.k.AktBar);
  return (e.v != 0 && e.f == c.k.FKBar + n) ? 1 : 0;
}
int16_t tWFKVnB(Ctx& c, int n, int) {
  const Extrem e = suche(c, c.r1, c.k.WBStart, c.k.FKBar);
  return (e.v != 0 && e.f == c.k.FKBar - n) ? 1 : 0;
}
// Both f and l are checked, so a peak that reaches beyond either end of the WB does not count as
// inside.
int16_t tWWB(Ctx& c, int, int) {
  const Extrem e = suche(c, c.r1, 0, 0);
  return (e.f >= c.k.WBStart && e.l <= c.k.WBEnde) ? 1 : 0;
}
int16_t tWWBA(Ctx& c, int, int) {
  const Extrem e = suche(c, c.r1, c.k.WBStart, c.k.AktBar);
  return (e.l < c.k.WBStart || e.l > c.k.WBEnde) ? 1 : 0;
}
int16_t tWWBL(Ctx& c, int, int) { return suche(c, c.r1, 0, 0).l == c.k.WBStart ? 1 : 0; }
int16_t tWWBR(Ctx& c, int, int) { return suche(c, c.r1, 0, 0).l == c.k.WBEnde ? 1 : 0; }
int16_t tWWBFL(Ctx& c, int, int) { return suche(c, c.r1, 0, 0).l == c.k.WBStart + 1 ? 1 : 0; }
int16_t tWWBFR(Ctx& c, int, int) { return suche(c, c.r1, 0, 0).l == c.k.WBEnde - 1 ? 1 : 0; }
// The middle can fall between two bars. For 10 and 15 it is 12.5: no bar equals it, so WWBM cannot
// be met, while 12 counts as left and 13 as right of the middle.
double mitte(const VuziKontextSatz& k) { return (static_cast<double>(k.WBStart) + k.WBEnde) / 2.0; }
int16_t tWWBM(Ctx& c, int, int) { return suche(c, c.r1, 0, 0).l == mitte(c.k) ? 1 : 0; }
int16_t tWWBLDM(Ctx& c, int, int) { return suche(c, c.r1, 0, 0).l < mitte(c.k) ? 1 : 0; }
int16_t tWWBRDM(Ctx& c, int, int) { return suche(c, c.r1, 0, 0).l > mitte(c.k) ? 1 : 0; }
int16_t tWWBEnBV(Ctx& c, int n, int) { return suche(c, c.r1, 0, 0).l == c.k.WBEnde - n ? 1 : 0; }
int16_t tWWBEnBN(Ctx& c, int n, int) {
  const Extrem e = suche(c, c.r1, c.k.WBStart, c.k.AktBar);
  // The table passes -1 for WWBEXBN, which stands for any distance after WBEnde; a positive n asks
  // for exactly that bar.
  if (n <= 0) return e.l >= c.k.WBEnde + 1 ? 1 : 0;
  return e.l == c.k.WBEnde + n ? 1 : 0;
}
int16_t tWWBN(Ctx& c, int, int) {
  const Extrem e = suche(c, c.r1, c.k.WBStart, c.k.AktBar);
  // Stored before the result is known, so the field changes even when the word is not met.
  // MaxNachExtremBar and tWWBNWW therefore use it only after a met result.
  c.k.NachExtremBar = e.l;
  return (e.v != 0 && e.l > c.k.WBEnde) ? 1 : 0;
}
int16_t tWWBNBn(Ctx& c, int n, int) {
  const Extrem e = suche(c, c.r1, c.k.WBStart, c.k.AktBar);
  c.k.NachExtremBar = e.l;
  return (e.v != 0 && e.l == c.k.WBEnde + n) ? 1 : 0;
}

// Peak at one bar against series 2 at that bar; an unreadable series-2 bar counts as met.
enum Vergleich { KLEINER, GROESSER, GLEICH };
// The limits themselves count as equal: with w = 100 and Toleranz 0.5, 99.5 is GLEICH and KLEINER
// begins below it. The unreadable bar is handled before the check for 0, because w holds no usable
// price then.
int16_t randVergleich(Ctx& c, int32_t bar, Vergleich art) {
  const float v = suche(c, c.r1, bar, bar).v;
  float w;
  if (!c.r2.lies(bar, w)) return 1;
  if (v == 0 || w == 0) return 0;
  const float unten = w - c.k.Toleranz, oben = w + c.k.Toleranz;
  switch (art) {
    case KLEINER: return v < unten ? 1 : 0;
    case GROESSER: return v > oben ? 1 : 0;
    case GLEICH: return (unten <= v && v <= oben) ? 1 : 0;
  }
  return 0;
}
int16_t tWWBLU(Ctx& c, int, int) { return randVergleich(c, c.k.WBStart, KLEINER); }
int16_t tWWBLUe(Ctx& c, int, int) { return randVergleich(c, c.k.WBStart, GROESSER); }
int16_t tWWBLG(Ctx& c, int, int) { return randVergleich(c, c.k.WBStart, GLEICH); }
int16_t tWWBRU(Ctx& c, int, int) { return randVergleich(c, c.k.WBEnde, KLEINER); }
int16_t tWWBRUe(Ctx& c, int, int) { return randVergleich(c, c.k.WBEnde, GROESSER); }
int16_t tWWBRG(Ctx& c, int, int) { return randVergleich(c, c.k.WBEnde, GLEICH); }
// Series 2 is read at the bar where series 1 peaks, not at its own peak as in tWVG.
int16_t tWWBG(Ctx& c, int, int) {
  const Extrem e = suche(c, c.r1, 0, 0);
  float w;
  if (!c.r2.lies(e.l, w)) return 1;
  const float unten = w - c.k.Toleranz, oben = w + c.k.Toleranz;
  return (e.v != 0 && unten <= e.v && e.v <= oben) ? 1 : 0;
}
// The search starts at WBEnde while l may not lie after it, which leaves WBEnde as the one bar of
// that window that passes. The peak there is then compared with series 2 at the same bar.
int16_t wwbNach(Ctx& c, bool unter) {
  const Extrem e = suche(c, c.r1, c.k.WBEnde, c.k.AktBar);
  if (!(e.f >= c.k.WBStart && e.l <= c.k.WBEnde)) return 0;
  float w;
  if (!c.r2.lies(e.l, w)) return 1;
  if (e.v == 0 || w == 0) return 0;
  return unter ? (e.v <= w - c.k.Toleranz ? 1 : 0) : (e.v >= w + c.k.Toleranz ? 1 : 0);
}
int16_t tWWBU(Ctx& c, int, int) { return wwbNach(c, true); }
int16_t tWWBUe(Ctx& c, int, int) { return wwbNach(c, false); }
int16_t wwbnVergleich(Ctx& c, bool unter) {
  const float vN = suche(c, c.r1, c.k.WBEnde, c.k.AktBar).v;
  const float vW = suche(c, c.r1, c.k.WBStart, c.k.AktBar).v;
  if (vN == 0 || vW == 0) return 0;
  const float grenze = vW - c.k.Toleranz;
  return unter ? (vN <= grenze ? 1 : 0) : (vN >= grenze ? 1 : 0);
}
int16_t tWWBNU(Ctx& c, int, int) { return wwbnVergleich(c, true); }
int16_t tWWBNUe(Ctx& c, int, int) { return wwbnVergleich(c, false); }
int16_t tWFKG(Ctx& c, int, int) {
  const float v = suche(c, c.r1, c.k.FKBar, c.k.FKBar).v;
  const float w = suche(c, c.r2, c.k.FKBar, c.k.FKBar).v;
  const float unten = w - c.k.Toleranz, oben = w + c.k.Toleranz;
  return (v != 0 && w != 0 && unten <= v && v <= oben) ? 1 : 0;
}
int16_t tWWBA1A(Ctx& c, int, int) { return tWWBA(c, 0, 0) == 1 && ZaehleLinien(c.s, "WWBA") > 1 ? 1 : 0; }
int16_t tWWBN1A(Ctx& c, int, int) { return tWWBN(c, 0, 0) == 1 && ZaehleLinien(c.s, "WWBN") > 1 ? 1 : 0; }
int16_t tWWBNnur(Ctx& c, int, int) { return tWWBN(c, 0, 0) == 1 && ZaehleLinien(c.s, "WWBN") == 1 ? 1 : 0; }
int16_t tWWBRnur(Ctx& c, int, int) { return tWWBR(c, 0, 0) == 1 && ZaehleLinien(c.s, "WWBR") == 1 ? 1 : 0; }
// For WFKN the count covers the slots alone, without the engine's own line of the phase, whereas
// the counts for WWBN and WWBR include it.
int16_t tWFKNnur(Ctx& c, int, int) { return tWFKN(c, 0, 0) == 1 && ZaehleLinien(c.s, "WFKN") == 1 ? 1 : 0; }
// Both sides go over the same set of lines. With no line watched both are 0 and the word is met.
int16_t tWWBALL(Ctx& c, int, int) { return ZaehleLinien(c.s, "WWB") == ZaehleBeobachtet(c.s) ? 1 : 0; }
int16_t tWWBNWW(Ctx& c, int, int) {
  // The maximum has to be taken first: its walk overwrites NachExtremBar for one line after
  // another, and tWWBN then sets it for this line. In the other order the comparison below would
  // use another line's bar. If the latest peak of all is at 112, this line must have 112 too.
  const int32_t m = MaxNachExtremBar(c.s);
  const int16_t n = tWWBN(c, 0, 0);
  return (n == 1 && c.k.NachExtremBar == m) ? 1 : 0;
}

// ---- the table ----

std::vector<Eintrag> baueTabelle() {
  std::vector<Eintrag> t;
  auto test = [&t](const std::string& w, Test fn, int n = 0, int bb = 0) { t.push_back({w, Art::Test, fn, n, bb}); };
  auto wert = [&t](const std::string& w) { t.push_back({w, Art::Wert, nullptr, 0, 0}); };
  const std::string ds[] = {"", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
  wert("FKWENDE");
  wert("WENDE");
  wert("FKKURS");
  wert("KURS");
  test("BFK", tBFK);
  test("BFKN", tBFKN);
  test("BFKV", tBFKV);
  for (int n = 1; n <= 4; ++n) test("BFKV" + ds[n] + "B", tBFKVn, n);
  test("BWB", tBWB);
  test("BWBL", tBWBL);
  test("BWBR", tBWBR);
  test("BWBLnur", tBWBL);
  for (int n = 1; n <= 5; ++n) test("BWBV" + ds[n] + "BB", tBWBV, n, 1);
  for (int n = 1; n <= 5; ++n) test("BWBV" + ds[n] + "B", tBWBV, n, 0);
  for (int n = 1; n <= 5; ++n) test("BWBN" + ds[n] + "BB", tBWBN, n, 1);
  for (int n = 1; n <= 5; ++n) test("BWBN" + ds[n] + "B", tBWBN, n, 0);
  test("PWBBU1B", tPWBBU1B, 1);
  test("PWBBÜ1B", tPWBBUe1B, 1);
  test("PWBBG1B", tPWBBG1B, 1);
  test("Falsch", tFalsch);
  test("KFKN", tKFKN);
  test("KFKV", tKFKV);
  for (int n = 1; n <= 6; ++n) test("KWBV" + ds[n] + "B", tKWBVn, n, 0);
  for (int n = 1; n <= 6; ++n) test("KWBV" + ds[n] + "BB", tKWBVn, n, 1);
  for (int n = 1; n <= 6; ++n) test("KWBN" + ds[n] + "BB", tKWBNnBB, n);
  for (int n = 1; n <= 3; ++n) test("KFKV" + ds[n] + "B", tKFKVn, n);
  for (int n = 1; n <= 3; ++n) test("KFKV" + ds[n] + "BB", tKFKVnBB, n);
  test("PWBU", tPWBU);
  test("PWBÜ", tPWBUe);
  test("PWBG", tPWBG);
  test("KWB", tKWB);
  test("KWB2", tKWB2);
  test("KWBL", tKWBL);
  test("KWBL1", tKWBL1);
  test("KWBM", tKWBM);
  test("KWBR", tKWBR);
  test("KWBV", tKWBV);
  test("KWBN", tKWBN);
  test("KVOR", tKVOR);
  test("PFKNG", tPFKNG);
  test("PFKNÜ", tPFKNUe);
  test("PFKNU", tPFKNU);
  test("PFKNÜ1", tPFKNUe1, 2);
  test("PFKNU1", tPFKNU1, 2);
  test("PFKNG1", tPFKNG1, 2);
  test("PFKNUG", tPFKNUG);
  test("PFKVUG", tPFKVUG);
  test("PFKVÜ", tPFKVUe);
  test("PFKVU", tPFKVU);
  test("PFKVG", tPFKVG);
  test("PFKÜ", tPFKUe);
  test("PFKU", tPFKU);
  test("PFKG", tPFKG);
  test("PWBLG", tPWBLG);
  test("PWBLU", tPWBLU);
  test("PWBLÜ", tPWBLUe);
  test("PWBLÜG", tPWBLUeG);
  for (int n = 1; n <= 5; ++n) {
    test("PWBV" + ds[n] + "BÜ", tPWBVnUe, n);
    test("PWBV" + ds[n] + "BG", tPWBVnG, n);
    test("PWBV" + ds[n] + "BU", tPWBVnU, n);
  }
  test("PWBRG", tPWBRG);
  test("PWBRU", tPWBRU);
  test("PWBRÜ", tPWBRUe);
  test("PWBRÜG", tPWBRUeG);
  // The steps in these words are not passed as n: StufenAbstandPruefen reads them from the word
  // itself, so a new word must follow the pattern it parses.
  for (const char* w : {"W1SPU", "W1SU", "W1SÜ", "W234SU", "W2SPU", "W2SPÜ", "W2SU", "W2SÜ"}) test(w, tWAbstand);
  test("W3G", tW3G);
  for (int k = 3; k <= 12; ++k)
    for (const char* suf : {"SPU", "SPÜ", "SU", "SÜ"}) test("W" + std::to_string(k) + suf, tWAbstand);
  test("WBS2M", tWBS2M);
  test("WFK", tWFK);
  test("WFK1A", tWFK1A);
  test("WFKN", tWFKN);
  test("WFKNÜ", tWFKNUe);
  test("WFKNUG", tWFKNUG);
  test("WFKNU", tWFKNU);
  test("WFKNG", tWFKNG);
  test("WFKV", tWFKV);
  for (int n = 1; n <= 8; ++n) {
    test("WFKN" + ds[n] + "B", tWFKNnB, n);
    test("WFKV" + ds[n] + "B", tWFKVnB, n);
  }
  test("WFKVU", tWFKVU);
  test("WFKÜ", tWFKUe);
  test("WFKU", tWFKU);
  test("WFKVÜ", tWFKVUe);
  test("WN", tWN);
  test("WVG", tWVG);
  test("WVP", tWVP);
  test("WVU", tWVU);
  test("WVÜ", tWVUe);
  test("WVUG", tWVUG);
  test("WVÜG", tWVUeG);
  test("WWB", tWWB);
  test("WWBA", tWWBA);
  test("WWBA1A", tWWBA1A);
  test("WWBALL", tWWBALL);
  for (int n = 1; n <= 6; ++n) test("WWBE" + ds[n] + "BV", tWWBEnBV, n);
  // -1 selects the branch for any bar after WBEnde in tWWBEnBN.
  test("WWBEXBN", tWWBEnBN, -1);
  for (int n = 1; n <= 9; ++n) test("WWBE" + ds[n] + "BN", tWWBEnBN, n);
  test("WWBFL", tWWBFL);
  test("WWBFM", tWWBFL);
  test("WWBFR", tWWBFR);
  test("WWBL", tWWBL);
  test("WWBM", tWWBM);
  test("WWBN", tWWBN);
  test("WWBNB5B", tWWBNBn, 5);
  test("WWBN1A", tWWBN1A);
  test("WWBNnur", tWWBNnur);
  test("WWBNÜ", tWWBNUe);
  test("WWBNU", tWWBNU);
  test("WWBNWW", tWWBNWW);
  test("WWBR", tWWBR);
  test("WWBLDM", tWWBLDM);
  test("WWBRDM", tWWBRDM);
  test("WWBRnur", tWWBRnur);
  test("WFKNnur", tWFKNnur);
  test("WWBRU", tWWBRU);
  test("WWBRÜ", tWWBRUe);
  test("WWBLU", tWWBLU);
  test("WWBLÜ", tWWBLUe);
  test("WWBRG", tWWBRG);
  test("WWBLG", tWWBLG);
  test("WWBG", tWWBG);
  test("WWBU", tWWBU);
  test("WWBÜ", tWWBUe);
  test("WFKG", tWFKG);
  test("K1P3", tK1P3);
  // These entries have no function, so art must be checked before test is called.
  t.push_back({"OK", Art::Konstant, nullptr, 0, 0});
  t.push_back({"wahr", Art::Konstant, nullptr, 0, 0});
  return t;
}

// Built on first use and not changed afterwards; the index in finde keeps pointers into this
// vector and relies on its entries staying where they are.
const std::vector<Eintrag>& tabelle() {
  static const std::vector<Eintrag> t = baueTabelle();
  return t;
}

// The word must match byte for byte, including case, so words with umlauts have to arrive in the
// same encoding as the literals in the table. An unknown word gives nullptr.
const Eintrag* finde(const std::string& wort) {
  static const std::unordered_map<std::string, const Eintrag*> index = [] {
    std::unordered_map<std::string, const Eintrag*> m;
    for (const Eintrag& e : tabelle()) m.emplace(e.wort, &e);
    return m;
  }();
  auto it = index.find(wort);
  return it == index.end() ? nullptr : it->second;
}

// The distance words carry their word; the dispatcher hands it through this slot.
thread_local const std::string* aktuellesWort = nullptr;
int16_t tWAbstand(Ctx& c, int, int) {
  return aktuellesWort ? StufenAbstandPruefen(c.s, *aktuellesWort, c.r1, c.r2) : 0;
}

// Both bounds are inclusive and refer to the count of bars at the peak level. The peak itself is
// one of them, so the count is one more than the number in the word: SPITZE is 1, 1B is 2.
struct BalkenGrenzen {
  int von, bis;
};
const std::unordered_map<std::string, BalkenGrenzen>& balkenWoerter() {
  static const std::unordered_map<std::string, BalkenGrenzen> m = [] {
    // Stands for an open upper end, far beyond the counts used in the table.
    constexpr int kMehr = 1 << 30;
    std::unordered_map<std::string, BalkenGrenzen> w = {
        {"SPITZE/1B", {1, 2}},  {"1B", {2, 2}},           {"1BODER2B", {2, 3}},      {"1ODER2B", {2, 3}},
        {"2B", {3, 3}},         {"2BODER3B", {3, 4}},     {"2BODERMEHR", {3, kMehr}}, {"3B", {4, 4}},
        {"3BODERMEHR", {4, kMehr}}, {"3BUNDMEHR", {4, kMehr}}, {"4B", {5, 5}},    {"4BBIS7B", {5, 8}},
        {"4BODERMEHR", {5, kMehr}}, {"4BUNDMEHR", {5, kMehr}}, {"5B", {6, 6}},
        {"5BODERMEHR", {6, kMehr}}, {"5BUNDMEHR", {6, kMehr}}, {"6B", {7, 7}},
        {"6BODERMEHR", {7, kMehr}}, {"6BUNDMEHR", {7, kMehr}}, {"7B", {8, 8}},
        {"7BODERMEHR", {8, kMehr}}, {"7BUNDMEHR", {8, kMehr}}, {"8B", {9, 9}},
        {"8BODERMEHR", {9, kMehr}}, {"8BUNDMEHR", {9, kMehr}}, {"SPITZE", {1, 1}},
        {"SP", {1, 1}},         {"SPITZEODER1B", {1, 2}}, {"SPITZEODER1BODER2B", {1, 3}},
        {"SPITZE,1ODER2B", {1, 3}}, {"XB", {2, kMehr}}};
    // Continues the same offset for the exact words: 9B needs a count of 10, 22B a count of 23.
    for (int k = 9; k <= 22; ++k) w[std::to_string(k) + "B"] = {k + 1, k + 1};
    return w;
  }();
  return m;
}

}  // namespace

const std::vector<std::string>& RegelWoerter() {
  static const std::vector<std::string> w = [] {
    std::vector<std::string> v;
    for (const Eintrag& e : tabelle()) v.push_back(e.wort);
    return v;
  }();
  return w;
}

bool IstRegelWort(const std::string& wort) { return finde(wort) != nullptr; }

// Counts the bars that share the peak level and compares the count with the word's bounds. The
// result is 2 for met and 0 for not met, the scale RegelWortAuswerten expects. ok = false reports
// an unreadable bar, which is different from an unmet word.
int16_t BalkenWortPruefen(VuziSitzung& s, const Reihe& r, const std::string& wort, bool& ok) {
  VuziKontextSatz& k = s.k;
  ok = true;
  // Left in the session on purpose of use by others: the B and K words that look back before
  // WBStart read this value later.
  k.Rueckblick = 10;
  int n = 0;
  int32_t p = 0;
  // For other values of Richtung n stays 0, which no bar word accepts, since the smallest lower
  // bound is 1.
  if (k.Richtung == 1 || k.Richtung == -1) {
    const bool lang = k.Richtung == 1;
    // Start values that the first ordinary price replaces: the highest price is sought for
    // Richtung 1, the lowest for -1.
    float e = lang ? 0.0f : 999999.0f;
    for (int64_t b = k.WBStart; b <= k.AktBar; ++b) {
      float x;
      if (!r.lies(static_cast<int>(b), x)) {
        ok = false;
        return 0;
      }
      // A clearly better price starts the count again, an equal one adds to it, and the bars need
      // not be adjacent. For Richtung 1 and clearly distinct prices 10, 12, 12, 11 the count ends
      // at 2, which is 1B. Equality is tested against the price that set the level, so small
      // differences do not add up.
      if (lang ? DeutlichUeber(x, e) : DeutlichUnter(x, e)) {
        e = x;
        n = 1;
        p = static_cast<int32_t>(b);
      } else if (Gleichauf(x, e)) {
        ++n;
      }
    }
    // Extends the level to the bars just before WBStart, at most Rueckblick of them. Here the
    // first bar off the level ends the count. If e is still 0, no level was found and there is
    // nothing to extend.
    if (e != 0) {
      for (int64_t j = static_cast<int64_t>(k.WBStart) - 1; j >= static_cast<int64_t>(k.WBStart) - k.Rueckblick; --j) {
        float x;
        if (!r.lies(static_cast<int>(j), x)) {
          ok = false;
          return 0;
        }
        if (!Gleichauf(x, e)) break;
        ++n;
      }
    }
    // A peak that stands on AktBar alone does not count yet, so not even SPITZE is met. With an
    // equal bar elsewhere n is at least 2 and remains.
    if (p == k.AktBar && n == 1) n = 0;
  }
  std::string gross = wort;
  // Bar words ignore the case of plain letters, unlike the rule words. The cast is needed because
  // toupper is undefined for negative char values, which bytes beyond ASCII can produce.
  for (char& ch : gross) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  auto it = balkenWoerter().find(gross);
  // An unknown bar word is simply not met; ok stays true, so the caller cannot tell it from a
  // count out of range.
  if (it == balkenWoerter().end()) return 0;
  return (n >= it->second.von && n <= it->second.bis) ? 2 : 0;
}

// Checks how many steps of size Stufe separate the peaks of series 1 and 2 within the WB. The
// number and the direction are taken from the word; a missing peak makes it not met.
int16_t StufenAbstandPruefen(VuziSitzung& s, const std::string& wort, const Reihe& r1, const Reihe& r2) {
  VuziKontextSatz& k = s.k;
  const float e1 = WBExtremSuchen(r1, k, k.WBStart, k.WBEnde);
  const float e2 = WBExtremSuchen(r2, k, k.WBStart, k.WBEnde);
  if (e1 == 0 || e2 == 0) return 0;
  const float stufe = k.Stufe, tol = k.Toleranz;
  // Must come before the parsing, which would read the digits as 234 steps. With Stufe 1 and
  // Toleranz 0.1 the distance may lie from 1.9 to 4.1.
  if (wort == "W234SU") {
    const float d = e2 - e1;
    const float lo = 2.0f * stufe - tol, hi = 4.0f * stufe + tol;
    return (lo <= d && d <= hi) ? 1 : 0;
  }
  if (wort.size() < 2 || wort[0] != 'W') return 0;
  size_t i = 1;
  int kz = 0;
  while (i < wort.size() && std::isdigit(static_cast<unsigned char>(wort[i]))) kz = kz * 10 + (wort[i++] - '0');
  const std::string suffix = wort.substr(i);
  // For W3SU with Stufe 0.5 and Toleranz 0.1 the limits are about 1.4 and 1.6. The suffixes with P
  // use the lower limit alone, so W3SPU also accepts a distance of 5.
  const float ks = static_cast<float>(kz) * stufe;
  const float lo = ks - tol, hi = ks + tol;
  // unten is positive when series 1 peaks below series 2, oben when it peaks above; a peak on the
  // wrong side gives a negative distance.
  const float unten = e2 - e1, oben = e1 - e2;
  if (suffix == "SPU") return unten >= lo ? 1 : 0;
  if (suffix == "SU") return (lo <= unten && unten <= hi) ? 1 : 0;
  if (suffix == "SPÜ") return oben >= lo ? 1 : 0;
  if (suffix == "SÜ") return (lo <= oben && oben <= hi) ? 1 : 0;
  return 0;
}

int16_t RegelWortAuswerten(VuziSitzung& s, const std::string& wort, const Reihe& r1,
                           const std::string& b1, const Reihe& r2, const std::string& b2,
                           const Reihe& r3, const std::string&) {
  // 2 means that the bar conditions are met, which also holds when none is given. The word is
  // evaluated even if g becomes 0, so its writes to Kurs or NachExtremBar still happen.
  int16_t g = 2;
  if (!b1.empty()) {
    bool ok;
    g = BalkenWortPruefen(s, r1, b1, ok);
    if (!ok) {
      g = 0;
    } else if (g == 2 && !b2.empty()) {
      // Series 2 is tested only after series 1 has passed, and its result then replaces that of
      // series 1.
      const int16_t g2 = BalkenWortPruefen(s, r2, b2, ok);
      if (ok) g = g2;  // a stopped test of series 2 keeps the result of series 1
    }
  }
  int16_t p = 0;
  const Eintrag* e = finde(wort);
  if (!e) {
    // An unknown word is reported if a handler is set; p stays 0 and the word is not met.
    if (s.unbekanntesWort) s.unbekanntesWort("unbekannt:" + wort);
  } else if (e->art == Art::Konstant) {
    p = 1;
  } else if (e->art == Art::Wert) {
    // These words deliver their result through k.Kurs and leave p at 0, so the function returns 0
    // even when a price was stored. If nothing can be read or found, Kurs keeps its earlier value.
    VuziKontextSatz& k = s.k;
    if (wort == "FKKURS" || wort == "KURS") {
      // -1 marks an end that is not set; the current bar takes its place.
      int32_t bar = wort == "KURS" ? (k.WBEnde == -1 ? k.AktBar : k.WBEnde) : (k.FKBar == -1 ? k.AktBar : k.FKBar);
      float x;
      if (r1.lies(bar, x)) k.Kurs = x;
    } else {
      const float v = wort == "WENDE" ? WBExtremSuchen(r1, k, 0, 0) : WBExtremSuchen(r1, k, k.WBStart, k.FKBar);
      if (v != 0) k.Kurs = v;
    }
  } else {
    Ctx c{s, s.k, r1, r2, r3};
    // Words that count over lines go back into rule evaluation while they run. The outer word is
    // therefore saved and put back, not cleared, so that a nested evaluation leaves the slot as it
    // found it.
    const std::string* vorher = aktuellesWort;
    aktuellesWort = &e->wort;
    p = e->test(c, e->n, e->bb);
    aktuellesWort = vorher;
  }
  // wahr ignores the bar conditions, while OK still needs them: with g = 0 the first gives 1 and
  // the second 0. Larger results, such as the crossing bar from KWB, are reduced to 1 here.
  if (wort == "wahr" && p != 0) return 1;
  return (p != 0 && g == 2) ? 1 : 0;
}

namespace {
// Watched lines: slots 4..11, plus the engine's own line of the phase unless nurSlots.
bool beobachtet(VuziSitzung& s, int i, bool nurSlots = false) {
  const int16_t slot = s.farben.slotVon(i);
  if (slot >= 4 && slot <= 11) return true;
  if (nurSlots) return false;
  if (s.k.Richtung == 1 && i == s.farben.FarbLinie[3]) return true;
  return s.k.Richtung == -1 && i == s.farben.FarbLinie[2];
}
}  // namespace

// Evaluates the word for each watched line among 1..20 and adds up the results. The calls share
// this session, so a caller that needs context fields such as NachExtremBar must set them again
// afterwards.
int16_t ZaehleLinien(VuziSitzung& s, const std::string& wort) {
  const bool nurSlots = wort == "WFK" || wort == "WFKN";
  int16_t summe = 0;
  for (int i = 1; i <= 20; ++i)
    if (beobachtet(s, i, nurSlots))
      summe = static_cast<int16_t>(summe + RegelZeilePruefen(s, "", wort, static_cast<int16_t>(i), "", 0, "", 0, ""));
  return summe;
}

// Counts with the engine's own line included, as ZaehleLinien does for WWB; tWWBALL depends on the
// two agreeing.
int16_t ZaehleBeobachtet(VuziSitzung& s) {
  int16_t n = 0;
  for (int i = 1; i <= 20; ++i)
    if (beobachtet(s, i)) ++n;
  return n;
}

// Gives the latest peak bar among the watched lines that meet WWBN, or 0 if none does. The field
// is read right after each met call because the next one overwrites it, and on return it holds the
// value of the last evaluation, not the maximum.
int32_t MaxNachExtremBar(VuziSitzung& s) {
  int32_t m = 0;
  for (int i = 1; i <= 20; ++i) {
    if (!beobachtet(s, i)) continue;
    if (RegelZeilePruefen(s, "", "WWBN", static_cast<int16_t>(i), "", 0, "", 0, "") != 0)
      m = std::max(m, s.k.NachExtremBar);
  }
  return m;
}

}  // namespace vuzi
