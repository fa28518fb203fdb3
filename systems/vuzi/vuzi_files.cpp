/*
 * Reads and writes the text files of the analysis: settings, day data, signal lines and the rule
 * listing. Reading goes through a Lesebericht that counts what the file could not give and reports
 * it, while writing takes effect with the commit at the end. Signal lines pass through
 * process_lsg, which recomputes points in place, and LiesZeilen, whose result has the form
 * SignalStatistik groups by number. RegelZahlenEinarbeiten cuts statistic lines apart again by
 * position, so the text format built in SignalStatistik and the parsing there must change
 * together.
 */
#include "systems/vuzi/vuzi_files.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_texts.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/text_helpers.h"
#include "data/quotes/quote_records.h"
#include "systems/vuzi/vuzi_engine.h"

namespace vuzi {

using core::Str;

namespace {

std::string zahl(int16_t v) { return Str(v) + " "; }

// A field of a day file: "&H" and eight hex digits are a float's exact bits as the program wrote
// them (a half of a date-time may be any pattern, bitsFrei), else a number as text. A value no
// float field can hold is counted in the file's account and reads as 0.
float floatLesen(core::Lesebericht& l, const std::string& wo, const std::string& feld, bool bitsFrei) {
  const std::string t = core::Trim(feld);
  const auto bits = core::Lesebericht::Bits(t);
  if (bits && bitsFrei) return *bits;
  const core::Zahlpruefung p = bits ? core::PruefeZahl(*bits, core::zahlbereich::Single)
                                    : core::PruefeZahltext(t, core::zahlbereich::Single);
  if (p) return static_cast<float>(*p.wert);
  l.Falsch(core::Zahlhinweis(wo, t, p.grund));
  return 0;
}

// Gives at least one part, so index 0 can be used without a check. The last part takes the whole
// rest, separators included: "a;b;c" with a limit of 2 gives "a" and "b;c".
std::vector<std::string> teile(const std::string& text, char trenner, size_t hoechstens) {
  std::vector<std::string> t;
  size_t a = 0;
  while (t.size() + 1 < hoechstens) {
    const size_t p = text.find(trenner, a);
    if (p == std::string::npos) break;
    t.push_back(text.substr(a, p - a));
    a = p + 1;
  }
  t.push_back(text.substr(a));
  return t;
}

std::string letzte(const std::string& t, size_t n) { return t.size() <= n ? t : t.substr(t.size() - n); }

// Clamping before the cast keeps large values within int32_t; 9e12 becomes 2000000000. Halves go
// to the even neighbour in the default rounding mode, so 2.5 gives 2.
int32_t rund(double x) { return static_cast<int32_t>(std::nearbyint(std::clamp(x, -2.0e9, 2.0e9))); }

}  // namespace

namespace {
// Five check boxes and eight texts of at most an edit field, one a line.
constexpr std::size_t kIniBytes = 8 * 1024 + 5 * 16;
}  // namespace

// The lines carry no names, so their order is the format. LiesVuziIni reads them by position, and
// Check9 stands last, after Text12. A new setting has to be added at the same place in both
// functions.
void SchreibVuziIni(const std::string& pfad, const VuziIni& i) {
  core::TextWriter w(pfad);
  w.line(zahl(i.Check1));
  w.line(zahl(i.Check2));
  w.line(zahl(i.Check3));
  w.line(zahl(i.Check4));
  for (const std::string* t : {&i.Text2, &i.Text3, &i.Text4, &i.Text5, &i.Text6, &i.Text7, &i.Text8, &i.Text12})
    w.line(*t);
  w.line(zahl(i.Check9));
  w.commit();
}

// Returns false for a missing file and leaves the settings untouched.
bool LiesVuziIni(const std::string& pfad, VuziIni& i) {
  if (tix::DateiDa(pfad) == 0) return false;
  // Five check boxes and eight texts, one a line: a value the file cannot give keeps the one in force.
  core::Lesebericht l(pfad, kIniBytes);
  constexpr core::Zahlbereich kHaken{0, 1, true};
  l.Zahl(i.Check1, kHaken);
  // The value from the file is overridden, but its line still has to be read so that the following
  // settings stay aligned.
  i.Check1 = 1;
  for (int16_t* c : {&i.Check2, &i.Check3, &i.Check4}) l.Zahl(*c, kHaken);
  for (std::string* t : {&i.Text2, &i.Text3, &i.Text4, &i.Text5, &i.Text6, &i.Text7, &i.Text8}) l.Text(*t);
  std::string liste;
  // An empty list line keeps the Text12 in force, unlike the other texts, which are read straight
  // into their fields.
  if (l.Text(liste) && !liste.empty()) i.Text12 = liste;
  l.Zahl(i.Check9, kHaken);
  tix::LeseberichtMelden(l, "VUZI-Einstellungen", tix::LeseFolge::WerteErsetzt);
  return l.Leser().ok();
}

// Loads a day file into the session: bar count, start tick and security name, then nineteen values
// per bar. Only a missing file returns false. Unusable values count as 0 and are reported, and a
// file that ends early still returns true with the bars read so far.
bool DatenLaden(VuziSitzung& s, const std::string& pfad, const TagesDienste& d) {
  if (tix::DateiDa(pfad) == 0) {
    if (d.hinweis) d.hinweis("Die Datei " + pfad + " existiert nicht !");
    return false;
  }
  // A bar holds nineteen values of at most a number's longest text, each a line.
  core::Lesebericht r(pfad, tix::GrenzeNachAnzahl(pfad, 19 * (24 + 2), 512), core::Lesebericht::Einteilung::Felder);
  VuziKontextSatz& k = s.k;
  auto feld = [&r]() -> std::optional<std::string> {
    std::string f;
    if (!r.Text(f)) return std::nullopt;
    return f;
  };
  // A value the file cannot give counts as 0.
  const auto ganz = [&r](const std::optional<std::string>& f, const std::string& wo, const core::Zahlbereich& b) {
    if (!f) return int32_t{0};
    const core::Zahlpruefung p = core::PruefeZahltext(*f, b);
    if (!p) r.Falsch(core::Zahlhinweis(wo, *f, p.grund));
    return p ? static_cast<int32_t>(*p.wert) : int32_t{0};
  };
  const int32_t n = ganz(feld(), "Anzahl Bars", core::Zahlbereich{0, 2147483647.0, true});
  k.TagBars = {1, n};
  k.StartTickNr = ganz(feld(), "Starttick", core::zahlbereich::Int32);
  const auto f3 = feld();
  const std::string name = f3 ? core::Trim(*f3) : "";
  k.VuziWP = d.wpSuchen ? d.wpSuchen(name) : 0;
  s.tag.neu(n);
  for (int32_t i = 1; i <= n; ++i) {
    float w[19];
    // The values of a bar are collected first and stored only when all nineteen are there, so a
    // file that breaks off inside a bar leaves no half-filled one.
    bool ende = false;
    for (int j = 0; j < 19; ++j) {
      const auto f = feld();
      if (!f) {
        ende = true;
        break;
      }
      w[j] = floatLesen(r, "Bar" + Str(i) + " Wert" + Str(static_cast<int32_t>(j + 1)), *f, j == 1 || j == 2);
    }
    if (ende) {
      r.Vorzeitig();
      break;
    }
    s.tag.A.setze(1, i, w[0]);
    // The second and third values are the two halves of the bar's date-time, which is why
    // floatLesen lets any bit pattern through for them.
    s.tag.Zeiten.setze(5, i, w[1]);
    s.tag.Zeiten.setze(6, i, w[2]);
    for (int c = 0; c < 8; ++c) {
      s.tag.B.setze(c + 1, i, w[3 + c]);
      s.tag.C.setze(c + 1, i, w[11 + c]);
    }
  }
  k.TagVon = s.tag.zeit(1);
  k.TagBis = 0;
  // Searches from the back for the last bar that has a time, because bars at the end may hold 0.
  // With none at all TagBis stays 0.
  for (int32_t i = n; i >= 1; --i)
    if (s.tag.zeit(i) != 0) {
      k.TagBis = s.tag.zeit(i);
      break;
    }
  // Limits the range to the first day when the times span more than one: 45000.4 to 45002.7 ends
  // at 45000.9999. TagBis later bounds the deletion of old marks.
  if (k.TagBis - k.TagVon > 1) k.TagBis = std::floor(k.TagVon) + 0.9999;
  // The number from the file is only a fallback; when the lookup service is present, its result
  // for the first bar's time replaces it.
  if (d.tickSuchen) k.StartTickNr = d.tickSuchen(k.VuziWP, k.TagVon);
  tix::LeseberichtMelden(r, "VUZI-Tagesdaten", tix::LeseFolge::WerteErsetzt);
  return true;
}

namespace {
// gruppe stays 0 for a line whose word is neither a signal nor a best price; such a line never
// serves as a partner in the point search.
struct LsgSatz {
  std::string p1, p2, p3;
  float kurs = 0, punkte = 0;
  std::vector<std::string> rest;
  int32_t gruppe = 0;
};
bool istSignal(const std::string& w) { return w == "L" || w == "S" || w == "XL" || w == "XS"; }
bool istBestLang(const std::string& w) { return w == "CL" || w == "CXS"; }
bool istBestKurz(const std::string& w) { return w == "CS" || w == "CXL"; }
}  // namespace

// Rewrites the signal file in place with points for the C lines. Each signal line gets a group
// number of its own, while C lines in a row share one. For L, CL at 100, S, CS at 104 the groups
// are 1 to 4, so CL pairs with group 4 and gets 104 - 100 = 4 points. Only the first five fields
// are written back.
void process_lsg(const std::string& pfad) {
  if (tix::DateiDa(pfad) == 0) return;
  core::Lesebericht r(pfad, kVuziListeBytes);
  std::vector<LsgSatz> saetze;
  std::string f;
  while (r.Text(f)) {
    if (!r.Genommen()) continue;
    const auto t = teile(f, ';', 10);
    LsgSatz s;
    s.p1 = t[0];
    if (t.size() > 1) s.p2 = t[1];
    if (t.size() > 2) s.p3 = t[2];
    if (t.size() > 3) s.kurs = static_cast<float>(r.Wert(t[3], core::zahlbereich::Single).value_or(0));
    if (t.size() > 4) s.punkte = static_cast<float>(r.Wert(t[4], core::zahlbereich::Single).value_or(0));
    saetze.push_back(std::move(s));
  }
  // Named, and the file copied aside, before the rewrite below replaces what could not be read.
  tix::LeseberichtMelden(r, "VUZI-Signale", tix::LeseFolge::WerteErsetzt);
  int zustand = 0;
  int32_t zaehler = 0;
  for (LsgSatz& s : saetze) {
    if (istSignal(s.p2)) {
      s.gruppe = ++zaehler;
      zustand = 1;
    } else if (istBestLang(s.p2) || istBestKurz(s.p2)) {
      if (zustand != 2) ++zaehler;
      zustand = 2;
      s.gruppe = zaehler;
    }
  }
  for (size_t h = 0; h < saetze.size(); ++h) {
    LsgSatz& s = saetze[h];
    const bool lang = istBestLang(s.p2), kurz = istBestKurz(s.p2);
    if (!lang && !kurz) continue;
    s.punkte = 0;
    for (size_t l = h + 1; l < saetze.size(); ++l) {
      // Two groups on skips the signal in between and reaches the next block of C lines; its first
      // line supplies the price. Without such a group the points stay 0.
      if (saetze[l].gruppe != s.gruppe + 2) continue;
      s.punkte = lang ? saetze[l].kurs - s.kurs : s.kurs - saetze[l].kurs;
      break;
    }
    // A difference of more than 100 either way is not counted as a result and becomes 0.
    if (std::fabs(s.punkte) > 100) s.punkte = 0;
  }
  core::TextWriter w(pfad);
  for (const LsgSatz& s : saetze) w.line(s.p1 + ";" + s.p2 + ";" + s.p3 + ";" + Str(s.kurs) + ";" + Str(s.punkte));
  w.commit();
}

// A missing file gives an empty list, the same as an empty one.
std::vector<std::string> LiesZeilen(const std::string& pfad) {
  std::vector<std::string> z;
  if (tix::DateiDa(pfad) == 0) return z;
  core::Lesebericht r(pfad, kVuziListeBytes, core::Lesebericht::Einteilung::Zeilen);
  std::string l;
  while (r.Zeile(l))
    if (r.Genommen()) z.push_back(l);
  tix::LeseberichtMelden(r, "VUZI-Signale", tix::LeseFolge::ZeilenUebergangen);
  return z;
}

// Groups the signal lines by their leading number and gives one text per group, in the chosen
// order, followed by three lines of totals. Empty input gives just the totals.
SignalStatistikErgebnis SignalStatistik(const std::vector<std::string>& dateiZeilen, StatistikSortierung sort) {
  SignalStatistikErgebnis e;
  std::vector<std::string> zeilen;
  for (const std::string& z : dateiZeilen) {
    const size_t a = z.find_first_not_of(' ');
    if (a == std::string::npos) continue;
    zeilen.push_back(z.substr(a));
  }
  // Sorting brings lines with the same number text next to each other, which the grouping below
  // relies on because it compares only with the group still open. Leading blanks were removed
  // first so that they don't split a number.
  std::sort(zeilen.begin(), zeilen.end());
  e.gelesen = static_cast<int32_t>(zeilen.size());
  struct Gruppe {
    int32_t nummer = 0;
    std::string wort;
    int32_t anzahl = 0, plus = 0, minus = 0;
    float summe = 0;
  };
  std::vector<std::pair<double, std::string>> eintraege;
  int32_t gruppen = 0, faelle = 0, echte = 0;
  float punkte = 0, echtePunkte = 0;
  // Closes a group: adds it to the totals and, up to the 10000th, to the listed entries. Groups
  // beyond that still count in the totals, and grenzeErreicht tells the caller that the limit was
  // reached.
  auto schliessen = [&](const Gruppe& g) {
    ++gruppen;
    if (gruppen == 10000) e.grenzeErreicht = true;
    if (gruppen <= 10000) {
      // Five digits with leading zeros: 42 gives "#:00042" and -7 gives "#:-00007". 0 takes the
      // second branch and becomes "#:-00000".
      const std::string label = g.nummer > 0 ? "#:" + letzte(Str(g.nummer + 100000), 5)
                                             : "#:-" + letzte(Str(std::abs(g.nummer) + 100000), 5);
      const float je = g.summe / static_cast<float>(g.anzahl);
      const std::string text = label + ";" + g.wort + ";S:" + Str(g.anzahl) + ";+:" + Str(g.plus) + ";-:" +
                               Str(g.minus) + ";GV:" + Str(g.summe) + ";JE:" + tix::Zahl2R8(je);
      double key = 0;
      switch (sort) {
        case StatistikSortierung::Nummer: key = g.nummer; break;
        case StatistikSortierung::Anzahl: key = g.anzahl; break;
        case StatistikSortierung::Gewinn: key = g.summe; break;
        case StatistikSortierung::GewinnJeSignal: key = je; break;
      }
      eintraege.emplace_back(key, text);
    }
    faelle += g.anzahl;
    punkte += g.summe;
    if (g.wort == "L" || g.wort == "S") {
      ++echte;
      echtePunkte += g.summe;
    }
  };
  bool offen = false;
  Gruppe g;
  for (const std::string& z : zeilen) {
    const auto f = teile(z, ';', 100);
    const int32_t nummer = rund(core::Val(f[0]));
    const std::string wort = f.size() > 1 ? f[1] : "";
    const float p = f.size() > 4 ? static_cast<float>(core::Val(f[4])) : 0.0f;
    if (offen && nummer == g.nummer) {
      // A one-letter word wins over a longer one in the same group, so XL followed by L is shown
      // as L and then counts among the real signals.
      if (g.wort.size() > wort.size() && wort.size() == 1) g.wort = wort;
      // A result of exactly 0 is counted as a plus case below.
      g.summe += p;
      (p >= 0 ? g.plus : g.minus) += 1;
      g.anzahl += 1;
    } else {
      if (offen) schliessen(g);
      g = Gruppe{nummer, wort, 1, p >= 0 ? 1 : 0, p >= 0 ? 0 : 1, p};
      offen = true;
    }
  }
  // The loop closes a group only when the next one begins, so the last one is closed here.
  if (offen) schliessen(g);
  // Stable, so groups with equal keys keep the order of the text sort.
  std::stable_sort(eintraege.begin(), eintraege.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, text] : eintraege) e.zeilen.push_back(text);
  e.zeilen.push_back("Signale:" + Str(gruppen) + " in" + Str(faelle) + " Fällen");
  e.zeilen.push_back(" +-:" + PlusMinusText(punkte));
  e.zeilen.push_back("Echte Signale:" + Str(echte) + " +-:" + PlusMinusText(echtePunkte));
  return e;
}

// Writes a line for each rule from 1 to kRegelMax, with the count starting in column 15. Rules
// beyond the end of the vector get 0, and index 0 is not written.
void SchreibVuziNummern(const std::string& pfad, const std::vector<int32_t>& treffer) {
  core::TextWriter w(pfad);
  for (int32_t k = 1; k <= kRegelMax; ++k) {
    std::string zeile = Str(k) + " ";
    if (zeile.size() < 14) zeile.resize(14, ' ');
    const int32_t t = k < static_cast<int32_t>(treffer.size()) ? treffer[k] : 0;
    w.line(zeile + Str(t) + " ");
  }
  w.commit();
}

// Takes the last three characters before the extension as a number and counts up until the name is
// free: "regeln123.txt" gives "regeln124.txt", or 125 if that exists.
std::string RegelListeNachfolger(const std::string& pfad) {
  const size_t punkt = pfad.rfind('.');
  const std::string e = punkt == std::string::npos ? "" : pfad.substr(punkt);
  const std::string b = punkt == std::string::npos ? pfad : pfad.substr(0, punkt);
  const std::string stamm = b.size() >= 3 ? b.substr(0, b.size() - 3) : "";
  int32_t k = rund(core::Val(letzte(b, 3)));
  std::string name;
  do {
    ++k;
    name = stamm + core::StrTrim(k) + e;
  } while (tix::DateiDa(name) != 0);
  return name;
}

// Copies the rule listing to its next free name and appends the counts to the lines of the rules;
// the listing passed in is not changed. Returns the new name, or "" when the listing doesn't
// exist.
std::string RegelZahlenEinarbeiten(const std::string& regelListe, const std::vector<std::string>& statistik,
                                   const std::vector<int32_t>& multiTreffer) {
  std::vector<int32_t> z(kRegelMax + 1, 0);
  std::vector<std::string> t(kRegelMax + 1);
  for (const std::string& zeile : statistik) {
    if (zeile.empty() || zeile[0] != '#') continue;
    const auto f = teile(zeile, ';', 100);
    // Skips the "#:" in front of the number; the "S:" before the case count is dropped the same
    // way. The four fields after it are kept as text.
    const int32_t n = rund(core::Val(f[0].size() > 2 ? f[0].substr(2) : ""));
    if (n < 0 || n >= kRegelMax) continue;
    auto ab3 = [](const std::string& x) { return x.size() > 2 ? x.substr(2) : std::string(); };
    z[n] = f.size() > 2 ? rund(core::Val(ab3(f[2]))) : 0;
    auto teil = [&f](size_t i) { return i < f.size() ? f[i] : std::string(); };
    t[n] = teil(3) + "/" + teil(4) + "/" + teil(5) + "/" + teil(6);
  }
  if (tix::DateiDa(regelListe) == 0) return "";
  const std::string name = RegelListeNachfolger(regelListe);
  // A listing of the rules: a few text lines for each rule number the engine has.
  core::Lesebericht r(regelListe, std::size_t{kRegelMax} * 4 * 1024, core::Lesebericht::Einteilung::Zeilen);
  core::TextWriter w(name);
  std::string zeile;
  while (r.Zeile(zeile)) {
    if (!r.Genommen()) continue;
    // Cuts off the counts an earlier pass appended, so they are replaced rather than piled up.
    const size_t par = zeile.find("§");
    if (par != std::string::npos) zeile = zeile.substr(0, par);
    // A line that begins with no number (a heading) reads as rule 0, as it always has.
    const std::string kopf = zeile.substr(0, 5);
    const int32_t n = core::BeginntMitZahl(kopf) ? static_cast<int32_t>(r.Wert(kopf, core::zahlbereich::Int32).value_or(-1)) : 0;
    if (n >= 0 && n < kRegelMax) {
      // The statistics take precedence; hits of the multi-run are used only for a rule without a
      // case there. A rule with neither count gets nothing appended.
      if (z[n] != 0) zeile += "§ Z:" + Str(z[n]) + " " + t[n];
      else if (n < static_cast<int32_t>(multiTreffer.size()) && multiTreffer[n] != 0)
        zeile += "\t\t§ T:" + Str(multiTreffer[n]) + " " + t[n];
    }
    w.line(zeile);
  }
  w.commit();
  tix::LeseberichtMelden(r, "Regelliste", tix::LeseFolge::ZeilenUebergangen);
  return name;
}

}  // namespace vuzi
