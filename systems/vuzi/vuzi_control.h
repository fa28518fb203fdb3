// The control panel of the VUZI analysis as plain logic: the settings boxes, the lists the
// engine fills, one run and the multi-run, the day selection, the signal-file statistics and
// the file commands. The Qt form shows these fields and calls these operations.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "systems/vuzi/vuzi_engine.h"
#include "systems/vuzi/vuzi_files.h"

namespace vuzi {

// What the panel needs of the rest of the program; an empty entry leaves the step out.
struct VuziDienste {
  std::function<void(const std::string&)> hinweis;
  std::function<bool(const std::string&)> frage;  // true on "Ja"
  std::function<int32_t(const std::string&)> wpSuchen;
  std::function<int32_t(int32_t, double)> tickSuchen;
  std::function<void(const VuziMarkenSatz&)> markeZeichnen;
  std::function<void(int32_t, const std::string&, double, double)> markenLoeschen;
  std::function<int32_t()> objektAnzahl;                // drawing objects (GeAnzahl)
  std::function<void(int32_t)> chartsNeuZeichnen;       // the chart windows of a security (0 = all)
  // chart window, target time stamp (DDMMYYhhmmss), span, offset
  std::function<void(int16_t, const std::string&, float, int32_t)> chartAufDatum;
  std::function<void(const std::string&)> ausgeblendeteTexte;
  std::function<void()> ereignisse;                     // lets pending window events run
  std::function<void(const std::string&)> textZeigen;   // opens a text file
  std::function<double()> heute;
  // the security of a chart window (0 none)
  std::function<int32_t(int16_t)> chartWP;
  std::function<std::string(int32_t)> wpName;
  // where a chart window stands: the date-time of its first visible tick and -(bars + offset)
  std::function<bool(int16_t, double&, float&)> chartPosition;
  // asks chart window n to write its data as the day file of that name on its next paint, and
  // redraws it
  std::function<void(int16_t, const std::string&)> tagesDateiAnfordern;
};

class VuziSteuerung : public VuziAusgabe {
public:
  explicit VuziSteuerung(VuziDienste dienste);

  // the boxes
  std::array<std::string, 2> Text1{"1", "0"};
  VuziIni ini;  // Check1..4, Check9, Text2..8, Text12
  std::string Text11 = "LSF", Text13 = "0.01", Text10 = "0", Text9 = "7";
  int16_t RichtungWahl = 1;
  int16_t Check5 = 0, Check7 = 0, Check8 = 0;
  std::array<int16_t, 9> Check6{1, 1, 1, 1, 1, 1, 1, 1, 1};
  static const std::array<const char*, 9> kTextArten;
  std::string Combo1;                 // day file of a single run
  std::vector<std::string> Combo1Liste, List4;
  std::vector<bool> List4Auswahl;
  std::vector<std::string> Combo4;    // "." and the months
  std::string Label2, Label13, Label14, Label5;
  // the chart position taken when the last run started ("Reset")
  double ResetZeit = 0;
  float ResetSpanne = 0;
  std::vector<std::string> List1, List2, List2b, List21, List21b, List3;
  std::vector<std::string> Combo2, List5, List6;
  std::string labelx;
  int Combo3 = 0;                     // sort key
  bool multiLaufAktiv = false;
  int16_t MultiLaufStop = 0;
  std::vector<int32_t> MultiLaufTreffer = std::vector<int32_t>(kRegelMax + 1, 0);

  VuziSitzung sitzung;
  VuziMotor motor;

  void Laden();     // vuzi.ini, lists, month tags
  void Entladen();  // vuzi.ini and the four lists
  std::string TexteFilter() const;
  // The signal file of the current boxes; "" (with the notice) for a name that is no file name.
  std::string SignalDateiName(bool mitTrailing) const;
  void Analyse();
  void MultiLauf();  // a click on "Multi-Lauf"/"STOP"
  void TageWaehlen(bool an, const std::string& muster);
  void TageAktualisieren();  // "&?"
  void SignalDateienAktualisieren();  // "update"
  void Statistik(const std::string& lsg);
  void Punkte(const std::string& lsg);  // "!"
  void LodLoeschen();
  void LsgLoeschen();
  void ListenSichern();
  void ListenLaden();
  void StatistikSichern(const std::string& lsg);
  void StatistikLaden(const std::string& lsg);  // "laden": Z<lsg> into List6
  void Einarbeiten();
  void ZeigeChart(const std::string& text);  // time after the first ":"
  void ZeigeChart2(const std::string& text); // time in the third ";" field
  void Linienzahl();
  // "Jetzt Tageskurse erzeugen": the day files of the last Text9 calendar days, weekdays with
  // ticks only, written by the display chart's paint.
  void TageskurseErzeugen();
  // "Reset": the display chart back where it stood when the last run started.
  void ChartZuruecksetzen();
  void VuziLinienLoeschen();
  void Gewaehlt(const std::string& text10);
  // The rule walk: a click while it runs only stops it; each line of List3 but the two totals
  // is traced by one run, with the old yellow marks kept.
  void RegelLauf();
  int16_t RegelLaufAn = 0;
  // "diese Texte NICHT zeigen": the texts of Text5 go to the painter, the charts are redrawn.
  void TexteVerbergen();

  // VuziAusgabe
  void log(const std::string& t) override { List1.push_back(t); }
  void liste2(const std::string& t) override { List2.push_back(t); }
  void liste21(const std::string& t) override { List21.push_back(t); }
  void liste3Leeren() override { List3.clear(); }
  void liste3(const std::string& t) override { List3.push_back(t); }
  void marke(const VuziMarkenSatz& m) override {
    if (d_.markeZeichnen) d_.markeZeichnen(m);
  }
  void markenLoeschen(int32_t wp, const std::string& p, double von, double bis) override {
    if (d_.markenLoeschen) d_.markenLoeschen(wp, p, von, bis);
  }
  void fortschrittStart(int32_t von, int32_t bis) override {
    if (balken) balken(von, bis, von - 1);
  }
  void fortschritt(int32_t bar) override {
    if (balken) balken(-1, -1, bar);
    if (d_.ereignisse) d_.ereignisse();
  }
  void fortschrittEnde() override {
    if (balken) balken(0, 0, 0);
  }
  // The window's progress bar: (from, to, bar) at the start, (-1, -1, bar) while running,
  // (0, 0, 0) at the end, when it is cleared.
  std::function<void(int32_t, int32_t, int32_t)> balken;

private:
  void hinweis(const std::string& t) const {
    if (d_.hinweis) d_.hinweis(t);
  }
  void zeigeZeit(std::string t);
  VuziDienste d_;
};

// The names of the files in the program folder that match "*.<endung>" (case-insensitive), sorted.
std::vector<std::string> DateienMit(const std::string& endung);

}  // namespace vuzi
