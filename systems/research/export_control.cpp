/*
 * Runs the tester export from the values of its boxes, on a direct call, from a macro file or by a
 * minute timer. Datenexport() checks the fields, works out the time range of each ticked interval
 * and hands the jobs to SchreibeTesterDatei(). A macro line goes through zeile(), which fills the
 * same boxes and then calls Datenexport(), so a macro leaves its values in them. Notices, the date
 * and the link to the tester come through ExportDienste; each of its functions is tested before
 * the call and may be absent.
 */
#include "systems/research/export_control.h"

#include <algorithm>
#include <cmath>

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/number_fields.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_guard.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "systems/research/tester_export.h"

namespace research {

// Cuts at each comma first and looks at quotes afterwards, so a comma between quotes splits the
// field too. Numbering starts at 1 and f[0] stays empty: A,"","B" gives f[1] = A, an empty f[2]
// and f[3] = B. Beyond ten parts the rest is dropped and the tenth counts as the last.
std::array<std::string, 11> ZerlegeMakroArgumente(const std::string& argumente) {
  std::array<std::string, 11> f;
  std::vector<std::string> teile;
  size_t a = 0;
  while (true) {
    const size_t k = argumente.find(',', a);
    teile.push_back(argumente.substr(a, k == std::string::npos ? std::string::npos : k - a));
    if (k == std::string::npos) break;
    a = k + 1;
  }
  const size_t n = std::min<size_t>(teile.size(), 10);
  for (size_t i = 0; i < n; ++i) {
    std::string t = teile[i];
    if (t == "\"\"") t.clear();
    else if (i + 1 == n && t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    f[i + 1] = t;
  }
  return f;
}

std::vector<std::string> ExportMakroZeilen() {
  std::vector<std::string> z;
  for (int n = 1; n <= tix::WPAnzahl[0] && n < static_cast<int>(tix::WPTabelle.size()); ++n) {
    if (tix::WPTabelle[n].Art == -3) continue;
    const std::string ticker = core::RTrim(tix::WPTicker[n]);
    const std::string name = core::RTrim(tix::WPTabelle[n].Bezeichnung);
    // For ticker FDAX and name DAX this gives EXPORT,FDAX,DAX,123,"","","APPEND","FDAX": intervals
    // 1 to 3, no tick counts, open times, appending, and the ticker as ID. zeile() reads the
    // fields by these positions.
    z.push_back("EXPORT," + ticker + "," + name + ",123,\"\",\"\",\"APPEND\",\"" + ticker + "\"");
  }
  return z;
}

ExportSteuerung::ExportSteuerung(ExportDienste d) : d_(std::move(d)) {}

void ExportSteuerung::WaehleWertpapier(int16_t n) {
  // wp takes the number even when it lies outside the table; Text1 is then empty, and
  // Datenexport() checks the range again before using wp as an index.
  wp = n;
  std::string t = n > 0 && n < static_cast<int16_t>(tix::WPTicker.size()) ? tix::WPTicker[n] : "";
  // Text1 becomes the export ID and so part of file names, where a slash would separate folders.
  t.erase(std::remove(t.begin(), t.end(), '/'), t.end());
  Text1 = core::Trim(t);
}

void ExportSteuerung::Datenexport() {
  if (wp <= 0 || wp >= static_cast<int16_t>(tix::WPTabelle.size())) return;
  const double heute = d_.heute ? d_.heute() : core::clock::Date();
  // the export ID names files: only a plain file name passes
  if (!core::SafeName(Text1)) {
    if (d_.hinweis) d_.hinweis("Die ID-Kennung " + Text1 + " ist kein gültiger Dateiname !");
    return;
  }
  // A typed time that names no moment, or an end before the start, writes nothing.
  const std::string vonText = core::Trim(Text2), bisText = core::Trim(Text3);
  // Refusals are collected here, one per line, so that a single notice names each bad time and
  // tick count at once.
  std::string fehler;
  for (const auto& [name, text] : {std::pair{"Zeit von", vonText}, std::pair{"Zeit bis", bisText}})
    if (const std::string grund = text.empty() ? "" : tix::DatumZeitTextFehler(text); !grund.empty())
      fehler += (fehler.empty() ? "" : "\n") + core::Zahlhinweis(name, text, grund);
  std::vector<int16_t> zahlen;
  // The counts are parsed before the first file is written, so one bad count stops the whole
  // export, the intervals included.
  if (Check1[4]) zahlen = tickZahlen(fehler);
  if (!fehler.empty()) return abgelehnt(fehler);
  int laeufe = 0;
  for (int i = 1; i <= 4; ++i) {
    if (!Check1[i]) continue;
    // Box 4 stands for ticks. It has no entry of its own in the interval table and borrows that of
    // interval 3 for its time range, while the job still carries interval 4.
    const int16_t iv = static_cast<int16_t>(i == 4 ? 3 : i);
    const tix::IntervallSatz& is = tix::IntervallTabelle[iv][wp];
    const double von = vonText.empty() ? tix::BarZeit(is.Zeiger, iv, wp) : tix::TextZuDatumZeit(vonText);
    // Without a typed end the earlier of two limits holds: one day past the checkpoint, or the end
    // of today. Times are days with a fraction, so 0.9999 added to a whole day is 23:59:51, just
    // short of the next day.
    const double bis = bisText.empty() ? std::min(is.Checkpoint + 1, heute + 0.9999) : tix::TextZuDatumZeit(bisText);
    if (bis < von)
      return abgelehnt("Zeit bis " + (bisText.empty() ? tix::ZeitStempel12(bis) : bisText) + " liegt vor Zeit von " +
                       (vonText.empty() ? tix::ZeitStempel12(von) : vonText) + ": es wurde nichts exportiert");
    TesterExportAuftrag a;
    a.von = von;
    a.bis = bis;
    a.vonText = tix::ZeitStempel12(von);
    a.bisText = tix::ZeitStempel12(bis);
    a.wp = wp;
    a.intervall = i == 4 ? 4 : iv;
    a.id = Text1;
    a.anhaengen = Check2;
    a.textKopie = Check4;
    // An interval runs once with tick count 0, ticks run once per count; an empty count list gives
    // no run, which leaves laeufe as it was.
    for (int16_t n : i <= 3 ? std::vector<int16_t>{0} : zahlen) {
      a.ticks = n;
      ++laeufe;
      TesterExportAnzeige anz;
      anz.fortschritt = [this](const std::string& t) { Label2 = t; };
      anz.dateiLabel = [this](const std::string& t) { Label1 = t; };
      // A non-empty result is listed in Combo2 behind the ID. laeufe has been raised already, so
      // the closing "OK" depends on runs started and not on this result.
      const std::string e = SchreibeTesterDatei(a, anz);
      if (!e.empty()) Combo2.push_back(Text1 + " " + e);
    }
  }
  // Nothing ticked (or ticks without a count) writes no file: "OK" would claim an export.
  Label1 = laeufe > 0 ? "OK" : "Keine Daten gewählt: Int 1, Int 2, Int 3 oder Ticks ankreuzen";
  Label2.clear();
}

// Splits Text6 at semicolons: "10;0;40000" gives 10 and 30000. The cut comes before the cast, as
// 40000 does not fit into int16_t. Refusals are appended to fehler and the remaining parts are
// still checked.
std::vector<int16_t> ExportSteuerung::tickZahlen(std::string& fehler) const {
  // Counts above 30000 are cut to it; blanks and zeros are skipped; text is refused.
  std::vector<int16_t> zahlen;
  size_t p = 0;
  // The comparison includes the end, so an empty Text6 or a trailing semicolon yields one last
  // empty part instead of a read past the text.
  while (p <= Text6.size()) {
    const size_t k = Text6.find(';', p);
    const std::string teil = Text6.substr(p, k == std::string::npos ? std::string::npos : k - p);
    const core::Zahlpruefung z = core::PruefeZahltext(teil, core::zahlbereich::Int32);
    if (!z) fehler += (fehler.empty() ? "" : "\n") + core::Zahlhinweis("Ticks", teil, z.grund);
    else if (*z.wert > 0) zahlen.push_back(static_cast<int16_t>(std::min(*z.wert, 30000.0)));
    if (k == std::string::npos) break;
    p = k + 1;
  }
  return zahlen;
}

// The label has room for the first refusal only; the notice carries all lines. With no line break
// find() returns npos and substr() keeps the whole text.
void ExportSteuerung::abgelehnt(const std::string& fehler) {
  Label1 = fehler.substr(0, fehler.find('\n'));
  Label2.clear();
  if (d_.hinweis) d_.hinweis(fehler);
}

void ExportSteuerung::zeile(const std::string& befehl, const std::string& argumente) {
  const auto f = ZerlegeMakroArgumente(argumente);
  if (befehl == "EXPORT") {
    // The search does not stop at the first match: each security whose ticker and name both fit is
    // exported. Trailing blanks are ignored on both sides.
    for (int n = 1; n <= tix::WPAnzahl[0] && n < static_cast<int>(tix::WPTabelle.size()); ++n) {
      if (core::RTrim(tix::WPTicker[n]) != core::RTrim(f[1])) continue;
      if (core::RTrim(tix::WPTabelle[n].Bezeichnung) != core::RTrim(f[2])) continue;
      WaehleWertpapier(static_cast<int16_t>(n));
      // Field 3 holds interval digits and, after a T, the tick counts: "13T5;10" ticks boxes 1 and
      // 3 and puts "5;10" into Text6.
      const size_t t = f[3].find('T');
      const std::string intervalle = t == std::string::npos ? f[3] : f[3].substr(0, t);
      const std::string ticks = t == std::string::npos ? "" : f[3].substr(t + 1);
      // Anything other than KILL appends, an absent field included.
      Check2 = f[6] != "KILL";
      bool gesetzt = false;
      for (int i = 1; i <= 3; ++i) {
        Check1[i] = intervalle.find(static_cast<char>('0' + i)) != std::string::npos;
        gesetzt = gesetzt || Check1[i];
      }
      const double heute = d_.heute ? d_.heute() : core::clock::Date();
      if (!f[4].empty() && f[4][0] == '*') {
        const core::Zahlpruefung z = core::PruefeZahltext(f[4].substr(1), {0, 36500});
        if (!z) {
          if (d_.hinweis) d_.hinweis(core::Zahlhinweis("EXPORT " + f[1] + ": Tage", f[4].substr(1), z.grund));
          continue;
        }
        const double tage = *z.wert;
        // "*2" on 5 March 2024 gives 030324235900 to 050324235900: the range starts in the last
        // minute of the day two days back, so that day itself is left out but for its end.
        Text2 = tix::TTMMJJ(heute - tage) + "235900";
        Text3 = tix::TTMMJJ(heute) + "235900";
      } else {
        Text2 = f[4];
        Text3 = f[5];
      }
      Text6 = ticks;
      if (!ticks.empty()) {
        Check1[4] = true;
        gesetzt = true;
      }
      // This has to follow WaehleWertpapier(), which has just set Text1 to the ticker; an empty
      // field 7 keeps that.
      if (!f[7].empty()) Text1 = f[7];
      if (gesetzt) Datenexport();
    }
  } else if (befehl == "TREVALON") {
    // A tester that is running gets the macro only when it reports READY; otherwise the command is
    // dropped, not queued. With no way to ask, it counts as not running and is started.
    if (d_.testerDa && d_.testerDa()) {
      Label8.clear();
      std::string status;
      if (!d_.statusHolen || !d_.statusHolen(status)) return;
      if (status != "READY") {
        Label8 = "TREVALON ist beschäftigt..";
        return;
      }
      Label8 = f[1];
      // Label8 already shows the macro name and keeps it when the hand-over fails.
      if (d_.makroUebergeben && d_.makroUebergeben(f[1])) Label8 = "TREVALON Auftrag erteilt";
    } else {
      Label8 = "START";
      // A window style the file does not give as a number opens the tester in its normal window.
      const core::Zahlpruefung z = core::PruefeZahltext(f[2], {1, 32767, true});
      const int32_t stil = z ? core::CLng(*z.wert) : 1;
      if (d_.testerStarten) d_.testerStarten(f[1], static_cast<int16_t>(std::min(stil, 32767)));
      Label8.clear();
    }
  } else if (d_.hinweis) {
    d_.hinweis("Unbekannter Befehl " + befehl);
  }
}

namespace {
// A command line for each of the program's securities at most, each no longer than a text line.
constexpr std::size_t kMakroBytes = std::size_t{20000} * 1024;
}  // namespace

// Lines take effect as they are read, so those before a broken line have already been carried out
// when this returns false. An EXPORT refused for its fields gives a notice but does not make the
// result false.
bool ExportSteuerung::FuehreExportMakroAus(const std::string& datei) {
  if (tix::DateiDa(datei) == 0) return false;
  // One command a line, a line for each security at most; a line that is no command ends the run.
  core::Lesebericht l(datei, kMakroBytes, core::Lesebericht::Einteilung::Zeilen);
  std::string z;
  bool ganz = true;
  while (l.Zeile(z)) {
    if (!l.Genommen()) continue;
    const size_t k = z.find(',');
    if (k == std::string::npos) {
      l.Falsch(z.substr(0, 24) + " ist kein Befehl");
      ganz = false;
      break;
    }
    zeile(z.substr(0, k), z.substr(k + 1));
  }
  tix::LeseberichtMelden(l, "Exportbefehle", tix::LeseFolge::AbDortVorgaben);
  return ganz && l.Leser().ok();
}

void ExportSteuerung::Aktiv(bool an) {
  Check3 = an;
  // A refused count keeps the minutes in force, and the field shows them again.
  tix::Zahleingabe e;
  // minuten starts at 0 and takes the value of Text5 only here, so the interval typed in the box
  // counts from the next call of Aktiv().
  if (e.feld("Minuten", Text5, core::zahlbereich::Int16, minuten)) return;
  Text5 = core::StrTrim(int32_t(minuten));
  if (d_.hinweis) d_.hinweis(e.zeilen().front());
}

// With minuten = 10 the label counts from 9 down to 0 and the tenth call runs the macro; a value
// of 0 or 1 runs it at each call. The result says that the macro was due, not that it succeeded.
bool ExportSteuerung::MinutenTick() {
  if (!Check3) return false;
  ++zaehler;
  Label8 = "noch " + core::Str(static_cast<int16_t>(minuten - zaehler));
  if (zaehler >= minuten) {
    zaehler = 0;
    FuehreExportMakroAus(Text4);
    return true;
  }
  return false;
}

}  // namespace research
