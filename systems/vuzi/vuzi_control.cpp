/*
 * Drives the analysis panel: it turns field texts into the context record, loads a day file, runs
 * the engine and shows lists and statistics. Analyse is the core step; MultiLauf repeats it over
 * the selected days and RegelLauf over the listed rules, and both can be stopped by a second call
 * that arrives while d_.ereignisse runs. The session, the engine state and the ini fields are
 * shared by all these paths, so a loop that changes a field for its own use puts it back
 * afterwards. Most services in d_ are optional and tested before the call.
 */
#include "systems/vuzi/vuzi_control.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include "core/damaged_files.h"
#include "core/date_texts.h"
#include "core/file_helpers.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "core/runtime/paths.h"
#include "core/runtime/read_report.h"
#include "core/runtime/text_file.h"
#include "core/runtime/text_trim.h"
#include "core/text_helpers.h"

namespace vuzi {

using core::Str;

// The index is shared with Check6: TexteFilter adds entry i when Check6[i] is set, so both must
// keep the same order.
const std::array<const char*, 9> VuziSteuerung::kTextArten = {"WB", "ok", "S.", "EXIT", "OK",
                                                             "STOP", "X", "START", "Texte"};

namespace {
// Clamping comes first because a double beyond the int32 range must not be cast. In the default
// rounding mode halves go to the even number: 2.5 gives 2, 3.5 gives 4.
int32_t rundeZahl(double x) { return static_cast<int32_t>(std::nearbyint(std::clamp(x, -2.0e9, 2.0e9))); }
// The order matches the pointer arrays in ListenSichern and ListenLaden; changing one alone would
// swap the contents of the lists.
const char* kListenDateien[4] = {"lopalist2.txt", "lopalist2b.txt", "lopalist21.txt", "lopalist21b.txt"};

void schreibListe(const std::string& pfad, const std::vector<std::string>& liste) {
  try {
    core::TextWriter w(pfad);
    for (const std::string& z : liste) w.line(z);
    w.commit();
  } catch (...) {
    // a list that cannot be saved is skipped like every failing statement of the panel
  }
}


// A missing file gives an empty list without a report. Fields the reader does not accept are left
// out, and the report is passed on once at the end.
std::vector<std::string> liesFelder(const std::string& pfad, const std::string& wasDrinSteht) {
  std::vector<std::string> v;
  if (tix::DateiDa(pfad) == 0) return v;
  core::Lesebericht r(pfad, kVuziListeBytes);
  std::string f;
  while (r.Text(f))
    if (r.Genommen()) v.push_back(f);
  tix::LeseberichtMelden(r, wasDrinSteht, tix::LeseFolge::ZeilenUebergangen);
  return v;
}
}  // namespace

// Searches the current directory. Only the file's ending is lowercased, so endung must be given in
// lower case and without the dot. A directory that cannot be opened gives an empty list.
std::vector<std::string> DateienMit(const std::string& endung) {
  std::vector<std::string> namen;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(".", ec)) {
    if (!e.is_regular_file(ec)) continue;
    std::string n = e.path().filename().string();
    std::string ende = e.path().extension().string();
    std::transform(ende.begin(), ende.end(), ende.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ende == "." + endung) namen.push_back(n);
  }
  // Directory order is unspecified; sorting makes the first entry, which becomes the preselected
  // file, predictable.
  std::sort(namen.begin(), namen.end());
  return namen;
}

VuziSteuerung::VuziSteuerung(VuziDienste dienste) : d_(std::move(dienste)) {
  // The callback holds this, so a copied or moved panel would still write to the List1 of the old
  // object.
  sitzung.unbekanntesWort = [this](const std::string& t) { List1.push_back(t); };
}

void VuziSteuerung::Laden() {
  // The ini is read first because the hidden texts below are taken from it.
  LiesVuziIni("vuzi.ini", ini);
  SignalDateienAktualisieren();
  if (d_.ausgeblendeteTexte && !ini.Text5.empty()) d_.ausgeblendeteTexte(ini.Text5);
  RichtungWahl = 1;
  TageAktualisieren();
  Linienzahl();
  ListenLaden();
  // the month tags of this year and the year before, from the program's clock
  Combo4 = {"."};
  const double heute = d_.heute ? d_.heute() : core::clock::Date();
  const int jahr = core::Year(heute);
  for (int j : {jahr - 1, jahr})
    for (int m = 1; m <= 12; ++m) {
      char buf[8];
      // Month 3 of 2025 gives "0325."; the leading "." entry of Combo4 fits any file name that has
      // an ending.
      std::snprintf(buf, sizeof buf, "%02d%02d.", m, j % 100);
      Combo4.push_back(buf);
    }
}

void VuziSteuerung::Entladen() {
  try {
    SchreibVuziIni("vuzi.ini", ini);
  } catch (...) {
  }
  ListenSichern();
}

// The brace in front of each kind keeps short names apart: "}X" is not found inside "}EXIT".
std::string VuziSteuerung::TexteFilter() const {
  std::string f;
  for (size_t i = 0; i < Check6.size(); ++i)
    if (Check6[i]) f += std::string("}") + kTextArten[i];
  return f;
}

// Text3 and Text4 are the fields Analyse reads as Wechselabstand and Stopabstand, so runs with
// different entries write to different files. A refused name is reported and returned as an empty
// text.
std::string VuziSteuerung::SignalDateiName(bool mitTrailing) const {
  const std::string name = Text11 + "_" + ini.Text3 + "_" + ini.Text4 + (mitTrailing ? "T.lsg" : ".lsg");
  if (!core::SafeName(name)) {
    hinweis("Der Name " + name + " ist kein gültiger Dateiname !");
    return "";
  }
  return name;
}

void VuziSteuerung::Analyse() {
  VuziKontextSatz& k = sitzung.k;
  k.TexteFilter = TexteFilter();
  if (d_.chartPosition) {
    double zeit = 0;
    float spanne = 0;
    // The position is taken before the run so that ChartZuruecksetzen can return to it. If the
    // service reports false, the earlier values stay.
    if (d_.chartPosition(static_cast<int16_t>(rundeZahl(core::Val(ini.Text6))), zeit, spanne))
      ResetZeit = zeit, ResetSpanne = spanne;
  }
  // Cleared before loading and running, because unknown rule words are appended to this list
  // during the run.
  List1.clear();
  List1.push_back("Analyse von:" + Combo1);
  k.StartRichtung = RichtungWahl;
  k.StartTick = rundeZahl(core::Val(Text1[0]));
  k.EndTick = rundeZahl(core::Val(Text1[1]));
  k.WBResetTicks = rundeZahl(core::Val(ini.Text2));
  k.AltVuziLoeschen = 1;
  k.GelbBelassen = Check5;
  k.AuchXLXS = Check7;
  k.AuchConf = Check8;
  sitzung.statistik.GewaehlteRegel = rundeZahl(core::Val(Text10));
  if (core::SafeName(Combo1)) {
    TagesDienste td{d_.wpSuchen, d_.tickSuchen, d_.hinweis};
    DatenLaden(sitzung, Combo1, td);
  } else {
    hinweis("Die Datei " + Combo1 + " existiert nicht !");
  }
  FarbTabelleSetzen(sitzung);
  k.Stufe = 0.1f;
  k.Toleranz = static_cast<float>(core::Val(Text13));
  // No phase is set at the start; with 0 the peak search returns 0 and leaves Kurs alone.
  k.Richtung = 0;
  motor.Linie2Min = 999999.0f;
  k.StoplinieAn = ini.Check3;
  k.TrailingstopAn = ini.Check9 ? 1.0f : 0.0f;
  k.WechsellinieAn = ini.Check2;
  k.Stopabstand = static_cast<float>(core::Val(ini.Text4));
  k.Wechselabstand = static_cast<float>(core::Val(ini.Text3));
  // a refused name leaves the run without a signal file
  k.SignalDateiName = SignalDateiName(ini.Check9 != 0);
  k.SignalDateiNr = 0;
  VuziStart(sitzung, motor, *this);
  if (k.VuziWP != 0 && d_.chartsNeuZeichnen) d_.chartsNeuZeichnen(k.VuziWP);
  Label13 = sitzung.statistik.GewaehlteRegelText;
  Linienzahl();
}

void VuziSteuerung::MultiLauf() {
  // A call during a running pass only asks it to stop. The flag is looked at after each list
  // entry, so the current analysis is finished first.
  if (multiLaufAktiv) {
    MultiLaufStop = 1;
    return;
  }
  multiLaufAktiv = true;
  MultiLaufStop = 0;
  std::fill(MultiLaufTreffer.begin(), MultiLaufTreffer.end(), 0);
  // only the one file the runs append to is emptied
  const std::string datei = SignalDateiName(ini.Check9 != 0);
  if (!datei.empty()) tix::goKill(datei);
  for (size_t i = 0; i < List4.size(); ++i) {
    // A selection shorter than List4 counts as not selected for the missing entries.
    if (i < List4Auswahl.size() && List4Auswahl[i]) {
      Combo1 = List4[i];
      Analyse();
      // The whole array is added for each day, so this relies on RegelTreffer holding the hits of
      // that one run only.
      for (int r = 1; r <= kRegelMax; ++r) MultiLaufTreffer[r] += sitzung.statistik.RegelTreffer[r];
    }
    if (d_.ereignisse) d_.ereignisse();
    if (MultiLaufStop) break;
  }
  multiLaufAktiv = false;
  try {
    SchreibVuziNummern("vuziNummern.txt", MultiLaufTreffer);
  } catch (...) {
  }
  SignalDateienAktualisieren();
}

// Entries that do not match keep their state, so several calls add up, and the label counts the
// whole selection, not just this call's matches.
void VuziSteuerung::TageWaehlen(bool an, const std::string& muster) {
  List4Auswahl.resize(List4.size(), false);
  int n = 0;
  for (size_t i = 0; i < List4.size(); ++i) {
    if (List4[i].find(muster) != std::string::npos) List4Auswahl[i] = an;
    if (List4Auswahl[i]) ++n;
  }
  Label2 = Str(n) + " selektierte Tage";
}

void VuziSteuerung::TageAktualisieren() {
  Combo1Liste = DateienMit("lod");
  List4 = Combo1Liste;
  // The selection goes by index, so it is dropped whenever the file list is rebuilt.
  List4Auswahl.assign(List4.size(), false);
  Combo1 = Combo1Liste.empty() ? "" : Combo1Liste.front();
}

void VuziSteuerung::SignalDateienAktualisieren() {
  Combo2 = DateienMit("lsg");
  List5.clear();
  List6.clear();
  if (!Combo2.empty()) Statistik(Combo2.front());
}

// List5 keeps the raw lines, List6 the evaluated rows. Combo3 is cast directly to the sort order,
// so its values must match the enumerators.
void VuziSteuerung::Statistik(const std::string& lsg) {
  List5 = LiesZeilen(lsg);
  const SignalStatistikErgebnis e = SignalStatistik(List5, static_cast<StatistikSortierung>(Combo3));
  if (e.grenzeErreicht) hinweis("Die maximale Anzahl Signale (" + Str(10000) + ") ist erreicht !");
  List6 = e.zeilen;
  labelx = Str(e.gelesen) + "/" + Str(static_cast<int32_t>(List6.size()));
}

void VuziSteuerung::Punkte(const std::string& lsg) {
  if (core::SafeName(lsg)) process_lsg(lsg);
}

void VuziSteuerung::LodLoeschen() {
  // Without a frage service the answer counts as no and nothing is deleted.
  if (!d_.frage || !d_.frage("Wollen Sie die LOD-Dateien wirklich löschen ?")) return;
  for (const std::string& n : DateienMit("lod")) tix::goKill(n);
  hinweis("Die Dateien wurden gelöscht");
}

void VuziSteuerung::LsgLoeschen() {
  if (!d_.frage || !d_.frage("Wollen Sie die LSG-Dateien wirklich löschen ?")) return;
  for (const std::string& n : DateienMit("lsg")) tix::goKill(n);
  hinweis("Die Dateien wurden gelöscht");
  SignalDateienAktualisieren();
}

void VuziSteuerung::ListenSichern() {
  const std::vector<std::string>* listen[4] = {&List2, &List2b, &List21, &List21b};
  for (int i = 0; i < 4; ++i) schreibListe(kListenDateien[i], *listen[i]);
}

void VuziSteuerung::ListenLaden() {
  std::vector<std::string>* listen[4] = {&List2, &List2b, &List21, &List21b};
  for (int i = 0; i < 4; ++i) *listen[i] = liesFelder(kListenDateien[i], "VUZI-Liste");
}

// The name keeps its ending, so a saved "Za.lsg" also appears in DateienMit("lsg") and is removed
// by LsgLoeschen.
void VuziSteuerung::StatistikSichern(const std::string& lsg) {
  const std::string name = "Z" + lsg;
  if (!core::SafeName(name)) return;
  schreibListe(name, List6);
  if (d_.textZeigen) d_.textZeigen(name);
}

void VuziSteuerung::StatistikLaden(const std::string& lsg) {
  const std::string name = "Z" + lsg;
  // Emptied first, so a refused name or a missing file shows no rows instead of those of the
  // previous file.
  List6.clear();
  if (core::SafeName(name) && tix::DateiDa(name) != 0) List6 = liesFelder(name, "VUZI-Statistik");
}

void VuziSteuerung::Einarbeiten() {
  if (tix::DateiDa(ini.Text12) == 0) {
    hinweis("Die Datei " + ini.Text12 + " existiert nicht !");
    return;
  }
  // Works with whatever List6 and MultiLaufTreffer hold at this moment, so the statistic and the
  // multi-day run belong before it.
  const std::string name = RegelZahlenEinarbeiten(ini.Text12, List6, MultiLaufTreffer);
  hinweis("Umwandlung beendet. Datei " + name + " erzeugt");
  if (d_.textZeigen) d_.textZeigen(name);
}

// The chart service gets the time without dots, colons and blanks, and Text7 with its sign
// reversed: "-1" arrives as 1.
void VuziSteuerung::zeigeZeit(std::string t) {
  t = core::Trim(t);
  t = tix::Entferne(tix::Entferne(tix::Entferne(t, "."), ":"), " ");
  if (d_.chartAufDatum)
    d_.chartAufDatum(static_cast<int16_t>(rundeZahl(core::Val(ini.Text6))), t, -static_cast<float>(core::Val(ini.Text7)),
                     rundeZahl(core::Val(ini.Text8)));
}

// Cuts at the first colon only, so a colon inside the time behind it survives until zeigeZeit. A
// text without a colon is used whole.
void VuziSteuerung::ZeigeChart(const std::string& text) {
  const size_t p = text.find(':');
  zeigeZeit(p == std::string::npos ? text : text.substr(p + 1));
}

// Takes what follows the second semicolon: "a;b;c" gives "c". With fewer than two the whole text
// is used.
void VuziSteuerung::ZeigeChart2(const std::string& text) {
  const size_t a = text.find(';');
  const size_t b = a == std::string::npos ? a : text.find(';', a + 1);
  zeigeZeit(b == std::string::npos ? text : text.substr(b + 1));
}

void VuziSteuerung::TageskurseErzeugen() {
  const std::string ticks = ini.Text7, offset = ini.Text8;
  // Cut to midnight, so that tag and tag + 1 enclose exactly one day in the tick search.
  const double heute = std::floor(d_.heute ? d_.heute() : core::clock::Date());
  const int32_t tage = rundeZahl(core::Val(Text9));
  for (int32_t d = 0; d < tage; ++d) {
    const double tag = heute - d;
    Label5 = tix::ZeitStempel12(tag);
    const int wt = core::Weekday(tag);
    if (wt == 1 || wt == 7) continue;
    // zeigeZeit reads its span and offset from these two ini fields, so they are borrowed for the
    // loop. The restore stands behind the loop, where the continue paths reach it too.
    ini.Text7 = "-1";
    ini.Text8 = "0";
    const auto c = static_cast<int16_t>(rundeZahl(core::Val(ini.Text6)));
    const int32_t wp = d_.chartWP ? d_.chartWP(c) : 0;
    const int32_t von = d_.tickSuchen ? d_.tickSuchen(wp, tag) : 0;
    const int32_t bis = d_.tickSuchen ? d_.tickSuchen(wp, tag + 1) : 0;
    // Equal positions mean the day has no ticks; this also holds when no tickSuchen service is
    // set, as both are then 0.
    if (von == bis) continue;
    const std::string name = TagesDateiName(d_.wpName ? d_.wpName(wp) : "", tag);
    if (!core::SafeName(name)) {
      hinweis("Der Name " + name + " ist kein gültiger Dateiname.");
      continue;
    }
    // The chart is moved to the day before its file is requested, and events are handled before
    // the next day moves it on.
    ZeigeChart(Label5);
    if (d_.tagesDateiAnfordern) d_.tagesDateiAnfordern(c, name);
    if (d_.ereignisse) d_.ereignisse();
  }
  ini.Text7 = ticks;
  ini.Text8 = offset;
  TageAktualisieren();
}

// Uses the position stored by the last Analyse that could read one. The span is passed as it was
// read, without the sign change of zeigeZeit.
void VuziSteuerung::ChartZuruecksetzen() {
  if (d_.chartAufDatum)
    d_.chartAufDatum(static_cast<int16_t>(rundeZahl(core::Val(ini.Text6))), tix::ZeitStempel12(ResetZeit), ResetSpanne,
                     0);
}

void VuziSteuerung::Linienzahl() { Label14 = "Linien:" + Str(d_.objektAnzahl ? d_.objektAnzahl() : 0); }

void VuziSteuerung::VuziLinienLoeschen() {
  if (d_.frage && d_.frage("Sollen die eingezeichneten VUZI-Linien alle gelöscht werden ?")) {
    const int32_t vorher = d_.objektAnzahl ? d_.objektAnzahl() : 0;
    if (d_.markenLoeschen) d_.markenLoeschen(0, "vuzi", 0, 99999);
    const int32_t nachher = d_.objektAnzahl ? d_.objektAnzahl() : 0;
    // The number is the difference of two object counts, so it depends on counting right before
    // and right after the deletion.
    hinweis("Es wurden " + Str(vorher - nachher) + " Linien entfernt!");
  }
  Linienzahl();
}

void VuziSteuerung::RegelLauf() {
  if (RegelLaufAn) {
    RegelLaufAn = 0;
    return;
  }
  RegelLaufAn = 1;
  const int16_t gelb = Check5;
  // Analyse copies Check5 to GelbBelassen, so it is forced to 1 for all rules of this run and
  // restored below.
  Check5 = 1;
  // Works on a copy, so changes to List3 while events are handled do not disturb the loop.
  const std::vector<std::string> zeilen = List3;
  // The last two lines are left out: 5 lines run i = 0 to 2. Adding 2 to i avoids the unsigned
  // wrap that size() - 2 would give for a shorter list.
  for (size_t i = 0; i + 2 < zeilen.size(); ++i) {
    Gewaehlt(Str(rundeZahl(tix::ValVorn(zeilen[i]))));
    Analyse();
    if (d_.ereignisse) d_.ereignisse();
    if (!RegelLaufAn) break;
  }
  Check5 = gelb;
  RegelLaufAn = 0;
}

void VuziSteuerung::TexteVerbergen() {
  if (d_.ausgeblendeteTexte) d_.ausgeblendeteTexte(ini.Text5);
  if (d_.chartsNeuZeichnen) d_.chartsNeuZeichnen(sitzung.k.VuziWP);
}

// Sets the field and the number together, because Analyse reads Text10 again and would overwrite a
// number set alone.
void VuziSteuerung::Gewaehlt(const std::string& text10) {
  Text10 = text10;
  sitzung.statistik.GewaehlteRegel = rundeZahl(core::Val(Text10));
}

}  // namespace vuzi
