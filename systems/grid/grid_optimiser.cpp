/*
 * Walks the combinations of ten parameter ranges over the loaded points and lists the results by
 * sum, with the text, file and ring arithmetic needed around that. rasterberechnung checks the
 * steps, counts the passes, widens the lead-in and calls rasterlauf, using the caller's record
 * itself for the loop variables. Each accepted result becomes a line that parameterausstring can
 * turn back into parameters, so both must agree on the order of the values. Titel and Signalmarken
 * work on the record and tables a run has filled.
 */
#include "systems/grid/grid_optimiser.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "core/damaged_files.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/runtime/float_loop.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"

namespace grid {

using core::Str;

const std::array<const char*, kZeilen> kZeilenNamen = {
    "Kurzer GD", "Langer GD", "Startverzögerung", "Startraster", "Profittake", "Stoptake",
    "GD-Startverhältnis", "Tagesgewinnmitn.", "Tagesverlustbegr.", "Tripel-GD"};

namespace {
float zahlAus(const std::string& t) { return static_cast<float>(core::Val(t)); }
float schrittAus(const std::string& t) {
  const float s = zahlAus(t);
  return s == 0 ? 1.0f : s;
}
// The end value is included, and a negative step counts downwards.
bool weiter(float wert, float bis, float schritt) { return schritt >= 0 ? wert <= bis : wert >= bis; }
}  // namespace

// Counts by repeating the additions in single precision, because a division would miss the
// rounding. From 0.5 to 1.0 by 0.1 the sixth value is slightly above 1.0, so the result is 5.
int32_t Durchlaeufe(float von, float bis, float schritt) {
  if (schritt == 0) schritt = 1.0f;
  int32_t n = 0;
  for (float w = von; weiter(w, bis, schritt); w += schritt) {
    const float neu = w + schritt;
    ++n;
    if (neu == w) return n;  // a step that does not move: one pass counted, refused elsewhere
  }
  return n;
}

// The product is capped after each factor, which keeps the next multiplication within 64 bits. A
// row whose start already lies past its end makes the whole product 0.
int32_t laufzahlerrechnen(const RasterGitter& g, int16_t variante) {
  int64_t produkt = 1;
  for (int i = 0; i < kZeilen; ++i) {
    float von = zahlAus(g.von[i]), bis = zahlAus(g.bis[i]);
    if (i == 9 && variante == 0) von = bis = 0;
    produkt *= Durchlaeufe(von, bis, schrittAus(g.schritt[i]));
    if (produkt > 2000000000) produkt = 2000000000;
  }
  return static_cast<int32_t>(produkt);
}

// Has to run before any loop over the grid, since a step that gets lost in rounding would keep
// that loop running forever. Row 9 is left out for variant 0, where rasterberechnung sets its
// range to 0.
std::string SchrittPruefen(const RasterGitter& g, int16_t variante) {
  for (int i = 0; i < kZeilen; ++i) {
    if (i == 9 && variante == 0) continue;
    const float von = zahlAus(g.von[i]), bis = zahlAus(g.bis[i]), s = schrittAus(g.schritt[i]);
    if (i == 2) {
      const int32_t a = core::CLng(von), b = core::CLng(bis), st = core::CLng(s);
      // The whole-number loop must also step beyond its end without leaving the 32-bit range.
      const bool ueberlauf = st > 0 ? b > INT32_MAX - st : st < 0 && b < INT32_MIN - st;
      // A step of 0.2 rounds to 0 and is refused unless the range is empty. Up to 2147483520 a
      // step of 200 is refused because the end exceeds 2147483647 - 200, while a step of 100 still
      // fits.
      if ((st == 0 && a <= b) || ((st >= 0 ? a <= b : a >= b) && ueberlauf))
        return std::string("Die Schrittweite von \"") + kZeilenNamen[i] + "\" ist zu klein.";
      continue;
    }
    // A step lost anywhere in the range's single-precision values would never end its loop.
    if (!core::FloatSchleifeEndet(von, bis, s))
      return std::string("Die Schrittweite von \"") + kZeilenNamen[i] + "\" ist zu klein.";
  }
  return "";
}

// The key is the sum raised by 150000 without its first character: 12.5 gives 150012.5 and then
// 50012.5. Ten parameters follow in row order, then trades and the plain sum, each closed by a
// slash.
std::string ErgebnisZeile(const RasterSatz& r) {
  std::string key = tix::Zahl3R8(r.Summe + 150000.0f);
  key = core::RTrim(key.size() > 1 ? key.substr(1) : "");
  const float werte[kZeilen] = {r.KurzerGD,           r.LangerGD,      static_cast<float>(r.Startverzoegerung),
                                r.Startraster,        r.Profittake,    r.Stoptake,
                                r.GDStartverhaeltnis, r.TagesGewinnmitnahme, r.TagesVerlustbegrenzung,
                                r.TripelGD};
  std::string z = key + "=";
  for (float w : werte) z += tix::Runde4Text(w) + "/";
  z += tix::Runde4Text(static_cast<float>(r.Trades)) + "/" + tix::Runde4Text(r.Summe) + "/";
  return z;
}

// Takes the remaining 50000 off the key, so 50012.5 is shown as 12.5. The part from the "=" stays
// unchanged and can still be read by parameterausstring; a line without "=" is returned as it is.
std::string Combo4Eintrag(const std::string& zeile) {
  const size_t k = zeile.find('=');
  if (k == std::string::npos) return zeile;
  const float summe = static_cast<float>(core::Val(zeile.substr(0, k))) - 50000.0f;
  return core::Trim(tix::Zahl3R8(summe)) + zeile.substr(k);
}

// Skips the key and reads the first ten values; trades and sum at the end of the line are ignored.
// A text without any slash sets all ten parameters to 0 rather than keeping the old ones.
void parameterausstring(RasterSatz& r, const std::string& zeile) {
  float w[kZeilen] = {};
  if (zeile.find('/') != std::string::npos) {
    const size_t gleich = zeile.find('=');
    std::string rest = gleich == std::string::npos ? zeile : zeile.substr(gleich + 1);
    for (int i = 0; i < kZeilen; ++i) {
      const size_t s = rest.find('/');
      w[i] = zahlAus(rest.substr(0, s));
      rest = s == std::string::npos ? "" : rest.substr(s + 1);
    }
  }
  r.KurzerGD = w[0];
  r.LangerGD = w[1];
  r.Startverzoegerung = core::CLng(w[2]);
  r.Startraster = w[3];
  r.Profittake = w[4];
  r.Stoptake = w[5];
  r.GDStartverhaeltnis = w[6];
  r.TagesGewinnmitnahme = w[7];
  r.TagesVerlustbegrenzung = w[8];
  r.TripelGD = w[9];
}

// On refusal it returns before the record is touched. Otherwise the record ends up with the
// parameters of the last combination tried, not of the best one; those have to be fetched from a
// Combo4 line.
OptimierStand rasterberechnung(const RasterGitter& g, RasterSatz& r, RasterTabellen& t, RasterLaufUmgebung& lauf,
                               const OptimierUmgebung& u) {
  OptimierStand st;
  st.refusal = SchrittPruefen(g, r.Variante);
  if (!st.refusal.empty()) return st;
  std::array<float, kZeilen> von{}, bis{}, schritt{};
  for (int i = 0; i < kZeilen; ++i) {
    von[i] = zahlAus(g.von[i]);
    bis[i] = zahlAus(g.bis[i]);
    schritt[i] = schrittAus(g.schritt[i]);
  }
  if (r.Variante == 0) von[9] = bis[9] = 0;
  // At least 1, so that the progress callback gets no total of zero.
  st.laufzahl = std::max(1, laufzahlerrechnen(g, r.Variante));
  // the lead-in covers the longest average of the grid
  int32_t vorlauf = r.Vorlauf;
  vorlauf = std::max(vorlauf, core::CLng(bis[0]));
  vorlauf = std::max(vorlauf, core::CLng(bis[1]));
  if (r.Variante == 1) vorlauf = std::max(vorlauf, core::CLng(bis[9]));
  if (vorlauf != r.Vorlauf) {
    r.Vorlauf = vorlauf;
    // Averages are cached by their period. The reload shifts the points, so the marks are cleared
    // to have the averages computed again even where the period is the same.
    r.KurzerGDStand = r.LangerGDStand = r.TripelGDStand = 0;
    if (u.datenladen) u.datenladen(r);
  }
  const bool protokoll = lauf.protokoll;
  // The protocol is off during the passes and gets the caller's setting back after the loops.
  lauf.protokoll = false;
  std::vector<std::pair<float, std::string>> liste;
  bool stop = false;
  auto innen = [&] {
    ++st.versucht;
    if (u.fortschritt) u.fortschritt(st.versucht, st.laufzahl);
    // Only short < long < triple is run, with a triple of 0 meaning none. Short 10 to 30 and long
    // 20 to 40, both by 10, make 9 tries: 20/20, 30/20 and 30/30 are ignored and 6 run.
    if (r.LangerGD > r.KurzerGD && (r.TripelGD == 0 || r.TripelGD > r.LangerGD)) {
      ++st.ok;
      rasterlauf(r, t, lauf);
      // A MinGewinn of 0 switches the filter off, so losing combinations are listed too; otherwise
      // the sum must be strictly greater.
      if (r.MinGewinn == 0 || r.Summe > r.MinGewinn) liste.emplace_back(r.Summe, ErgebnisZeile(r));
    } else {
      ++st.ign;
    }
    // Asked after each pass, ignored ones included. The flag ends the loops at every depth, and
    // the results gathered so far are still sorted and returned.
    if (u.abbruch && u.abbruch()) stop = true;
  };
  // rows in the nesting order 9, 1, 0, 2, 3 .. 8; row 2 is an integer loop
  static const int reihenfolge[kZeilen] = {9, 1, 0, 2, 3, 4, 5, 6, 7, 8};
  // Each depth loops over one row and the last depth runs the combination. The average rows are
  // outermost, so a cached average serves all passes of the rows inside it.
  std::function<void(int)> schleife = [&](int tiefe) {
    if (tiefe == kZeilen) {
      innen();
      return;
    }
    const int z = reihenfolge[tiefe];
    if (z == 2) {
      // Rounding sends halves to the even number: 0.5 to 3.5 by 1 becomes 0 to 4 and makes five
      // passes.
      const int32_t a = core::CLng(von[2]), b = core::CLng(bis[2]), s = core::CLng(schritt[2]);
      for (int32_t w = a; (s >= 0 ? w <= b : w >= b) && !stop; w += s) {
        r.Startverzoegerung = w;
        schleife(tiefe + 1);
      }
      return;
    }
    float* feld[kZeilen] = {&r.KurzerGD,   &r.LangerGD,           nullptr,
                            &r.Startraster, &r.Profittake,        &r.Stoptake,
                            &r.GDStartverhaeltnis, &r.TagesGewinnmitnahme, &r.TagesVerlustbegrenzung,
                            &r.TripelGD};
    // Must add up exactly as Durchlaeufe and the step check do, or their answers would not apply
    // to this loop.
    for (float w = von[z]; weiter(w, bis[z], schritt[z]) && !stop; w += schritt[z]) {
      *feld[z] = w;
      schleife(tiefe + 1);
    }
  };
  schleife(0);
  lauf.protokoll = protokoll;
  // best first by the numeric sum
  std::stable_sort(liste.begin(), liste.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [summe, zeile] : liste) st.Combo4.push_back(Combo4Eintrag(zeile));
  return st;
}

// Uses the last folder name up to its first dot in capitals: "/daten/fdax.dat/" gives FDAX.RMO.
std::string RmoName(const std::string& wpOrdner) {
  std::string n = wpOrdner;
  while (!n.empty() && (n.back() == '/' || n.back() == '\\')) n.pop_back();
  const size_t s = n.find_last_of("/\\");
  if (s != std::string::npos) n = n.substr(s + 1);
  const size_t p = n.find('.');
  if (p != std::string::npos) n = n.substr(0, p);
  for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return n + ".RMO";
}

namespace {
// Three texts of at most an edit field for each grid row and 40 numbers, one a line.
constexpr std::size_t kRmoBytes = std::size_t{kZeilen} * 3 * 1024 + 40 * 16;
}  // namespace

void SchreibRmo(const std::string& pfad, const RmoEinstellung& e) {
  core::TextWriter w(pfad);
  for (int i = 0; i < kZeilen; ++i) {
    w.line(e.gitter.von[i]);
    w.line(e.gitter.bis[i]);
    w.line(e.gitter.schritt[i]);
  }
  for (int i = 0; i < 33; ++i) w.line(Str(int16_t{0}));
  for (int16_t v : {e.GlaettungKurz, e.GlaettungLang, e.NullGleitend, e.RueckschlagGleitend, e.MitNeuerNullinie})
    w.line(Str(v));
  w.line(Str(e.MinGewinn));
  w.line(Str(e.GlaettungTripel));
  w.commit();
}

// Reads straight into the caller's settings, so defaults have to be in place beforehand. Without a
// file nothing is changed.
bool LiesRmo(const std::string& pfad, RmoEinstellung& e) {
  if (tix::DateiDa(pfad) == 0) return false;
  // The grid's texts, then 33 unused numbers and seven settings: a value no field can hold keeps its own.
  core::Lesebericht l(pfad, kRmoBytes);
  for (int i = 0; i < kZeilen; ++i) {
    l.Text(e.gitter.von[i]);
    l.Text(e.gitter.bis[i]);
    l.Text(e.gitter.schritt[i]);
  }
  int16_t frei = 0;
  for (int i = 0; i < 33; ++i) l.Zahl(frei, core::zahlbereich::Int16);
  for (int16_t* v : {&e.GlaettungKurz, &e.GlaettungLang, &e.NullGleitend, &e.RueckschlagGleitend, &e.MitNeuerNullinie})
    l.Zahl(*v, core::zahlbereich::Int16);
  l.Zahl(e.MinGewinn, core::zahlbereich::Single);
  l.Zahl(e.GlaettungTripel, core::zahlbereich::Int16);
  tix::LeseberichtMelden(l, "Einstellungen der Rasteroptimierung", tix::LeseFolge::WerteErsetzt);
  return l.Leser().ok();
}

// The lead-in may reach back only as far as zeiger; if it would go further, it is shortened and
// the start is set to zeiger. With start 55, zeiger 50 and lead-in 10 the result is start 50 and
// lead-in 5.
Vorlauf VorlaufPruefen(int32_t erster, int32_t zeiger, int32_t kapazitaet, int32_t vorlauf) {
  Vorlauf v{erster, vorlauf, false};
  if (zeiger < erster) {
    if (erster - vorlauf > zeiger) {
      v.erster = erster - vorlauf;
    } else {
      v.vorlauf = erster - zeiger;
      v.erster = zeiger;
      v.korrigiert = true;
    }
  } else {
    if (kapazitaet + erster - vorlauf > zeiger) {
      v.erster = erster - vorlauf;
      // Continues at the upper end of the ring: start 3 less 10 is -7, which becomes 993 with a
      // capacity of 1000.
      if (v.erster < 1) v.erster += kapazitaet;
    } else {
      v.vorlauf = kapazitaet + erster - zeiger;
      v.erster = zeiger;
      v.korrigiert = true;
    }
  }
  return v;
}

// Both ends count, so equal positions give 1, and 990 to 10 in a ring of 1000 gives 21.
int32_t PunkteImRing(int32_t erster, int32_t letzter, int32_t kapazitaet) {
  return letzter >= erster ? letzter - erster + 1 : letzter + kapazitaet - erster + 1;
}

// The end lies 21 to 40 units past the last point: 1000 points give 1040. If the width is too
// small, the start moves and the newest points stay visible: 200 units begin at 840.
Anzeigefenster AnzeigeBereich(int32_t punkte, int32_t vorlauf, int32_t maxEinheiten) {
  Anzeigefenster a;
  a.o = punkte - (punkte % 20) + 40;
  a.f = vorlauf;
  a.m = a.o - vorlauf;
  if (maxEinheiten < a.m) {
    a.m = maxEinheiten;
    a.f = a.o - maxEinheiten;
  }
  return a;
}

std::string Titel(const RasterSatz& r, const RasterTabellen& t, const std::string& wpName) {
  std::string ergebnis;
  if (r.Summe != 0) {
    ergebnis = core::Trim(tix::Zahl2L8(r.Summe)) + " T:" + Str(r.Trades);
    if (r.Summe > 0) ergebnis = "+" + ergebnis;
    if (r.TagesStatus == 1) ergebnis += " " + Str(r.SummeBeiLimit) + " erreicht!";
    else if (r.TagesStatus == 2) ergebnis += " leider " + Str(r.SummeBeiLimit) + " erreicht!";
  }
  const int32_t lp = std::clamp<int32_t>(r.LetzterPunkt, 0, t.groesse() - 1);
  std::string titel = "Dadezerudi:" + core::RTrim(wpName) + " " + ergebnis + " N=" + Str(r.Nullinie) +
                      " GDK=" + Str(t.KurzGD.empty() ? 0.0f : t.KurzGD[lp]) +
                      " GDL=" + Str(t.LangGD.empty() ? 0.0f : t.LangGD[lp]);
  // The remainder keeps 1 (long) and 2 (short) and turns the exit states 4, 8 and 16 into 0, so
  // the title then shows the next entry levels.
  const int pos = t.Zustand.empty() ? 0 : t.Zustand[lp] % 4;
  if (pos == 1) {
    // Target and stop are measured from the entry level, not the zero line: zero 100, grid 0.5,
    // target 0.25 and stop 0.125 give 100.75 and 100.375.
    const float gm = r.Nullinie + r.Startraster + r.Profittake, vb = r.Nullinie + r.Startraster - r.Stoptake;
    titel += " GM:" + Str(gm) + " VB:" + Str(vb);
  } else if (pos == 2) {
    const float gm = r.Nullinie - r.Startraster - r.Profittake, vb = r.Nullinie - r.Startraster + r.Stoptake;
    titel += " GM:" + Str(gm) + " VB:" + Str(vb);
  } else {
    const float gol = r.Nullinie + r.Startraster, gos = r.Nullinie - r.Startraster;
    titel += " GoL:" + Str(gol) + " GoS:" + Str(gos);
  }
  return titel;
}

// Compares each point with the one before it, so the search starts at point 1 at the earliest. x
// counts from f.
std::vector<SignalMarke> Signalmarken(const RasterSatz& r, const RasterTabellen& t, int32_t f) {
  std::vector<SignalMarke> m;
  const int32_t n = std::min(r.Punkte, t.groesse() - 1);
  for (int32_t q = std::max(f + 1, 1); q <= n; ++q) {
    const int16_t neu = t.Zustand[q], alt = t.Zustand[q - 1];
    if (neu == alt) continue;
    const float p = t.Kurse[q];
    const std::string b = "[" + Str(p) + "]";
    // The change of the running sum at this point is the result of the trade just closed.
    const std::string d = tix::Signifikant(t.Summe[q] - t.Summe[q - 1], 4);
    SignalMarke s{q - f, p, "", 0};
    if (q == 1) s.text = "START" + Str(p);
    else if (neu == 1) {
      s.text = " L" + b;
      s.farbe = 16384;
    } else if (neu == 2) {
      s.text = " S" + b;
      s.farbe = 255;
    } else if (neu == 4) s.text = " GM" + d + b;
    else if (neu == 8) s.text = " VB" + d + b;
    else if (neu == 16) s.text = " GX" + d + b;
    else if (neu == 0 && alt == 1) s.text = " XL" + d + b;
    else if (neu == 0 && alt == 2) s.text = " XS" + d + b;
    // Changes without a text, such as 4 back to 0 after a profit take, leave no mark.
    if (!s.text.empty()) m.push_back(s);
  }
  return m;
}

}  // namespace grid
