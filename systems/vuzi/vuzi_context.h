// The state every VUZI rule test shares: the day's line tables, the colour slots, the context
// record of a run, the closeness tests with their 0.02 margin, the peak search and the rule-hit
// statistics. Reads outside a table report failure instead of throwing; each caller turns a
// failed read into the outcome its rule fixes.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vuzi {

// One table of line series: columns 0..spalten-1, bars 0..bars. Column 0 and bar 0 read 0.
class LinienTabelle {
public:
  explicit LinienTabelle(int spalten) : spalten_(spalten) {}
  void neu(int bars);
  int bars() const { return bars_; }
  int spalten() const { return spalten_; }
  bool lies(int spalte, int bar, float& wert) const;
  bool setze(int spalte, int bar, float wert);

private:
  int spalten_;
  int bars_ = -1;
  std::vector<float> werte_;
};

// A series as (table, column); an empty table reads nothing.
struct Reihe {
  const LinienTabelle* tabelle = nullptr;
  int spalte = 0;
  bool lies(int bar, float& wert) const { return tabelle && tabelle->lies(spalte, bar, wert); }
};

// The day's 22 line series in three tables and the bar times (columns 5 and 6: the two 32-bit
// halves of the 64-bit date-time).
struct VuziTag {
  LinienTabelle A{7}, B{9}, C{9}, Zeiten{7};
  void neu(int bars);
  int bars() const { return A.bars(); }
  // Series number to (table, column): 1..6 A, 7..14 B, 15..22 C, anything else A unchanged.
  Reihe reihe(int nummer) const;
  bool setzeReihe(int nummer, int bar, float wert);
  double zeit(int bar) const;
  void setzeZeit(int bar, double zeit);
};

inline constexpr int kFarbSlots = 11;
struct Farben {
  std::array<int16_t, kFarbSlots + 1> FarbLinie{};
  std::array<std::string, kFarbSlots + 1> FarbNamen{};
  std::array<int16_t, 23> LinienFarbe{};
  Farben() { setzeStandard(); }
  void setzeStandard();
  int16_t slotVon(int reihe) const { return reihe >= 0 && reihe <= 22 ? LinienFarbe[reihe] : 0; }
};

struct VuziKontextSatz {
  // run settings (control window)
  double TagVon = 0, TagBis = 0;
  int32_t StartTick = 0, EndTick = 0;
  int16_t StartRichtung = 1;
  int16_t AltVuziLoeschen = 0, GelbBelassen = 1;
  int32_t VuziWP = 0;
  int32_t StartTickNr = 0;
  std::array<int32_t, 2> TagBars{0, 0};
  int32_t WBResetTicks = 200;
  float StoplinieAn = 1, TrailingstopAn = 0, Stopabstand = 0;
  float WechsellinieAn = 0, Wechselabstand = 0;
  std::string SignalDateiName;
  int16_t AuchXLXS = 0, AuchConf = 0;
  std::string TexteFilter;  // "}" + caption of every ticked text kind
  // rule fields
  int32_t AktBar = 0;
  int16_t Richtung = 0;
  int32_t WBStart = -1, WBEnde = -1;
  int32_t Rueckblick = 10;
  int32_t FKBar = 0;
  float Kurs = 0, Randkurs = 0;
  float Stufe = 0.1f, Toleranz = 0.01f;
  int32_t NachExtremBar = 0;
  int16_t Unterbrochen = 0;
  // engine fields
  float Einstiegskurs = 0;
  int32_t SignalBar = 0;
  float Stopkurs = 0;
  int16_t WechselStatus = 0;
  float Wechselkurs = 0;
  int32_t WechselBar = 0;
  int16_t SignalDateiNr = 0;
  std::string OffeneSignalZeile;
};

inline constexpr int kRegelMax = 15000;
struct RegelStatistik {
  std::string Kennung;
  int16_t Ergebnis = 0;
  int32_t Nummer = 0;
  std::string RegelText;
  std::vector<int32_t> RegelTreffer = std::vector<int32_t>(kRegelMax + 1, 0);
  std::vector<int32_t> RegelWB = std::vector<int32_t>(kRegelMax + 1, 0);
  int32_t GewaehlteRegel = 0;
  std::string GewaehlteRegelText;
  std::vector<int32_t> TrefferListe = std::vector<int32_t>(kRegelMax + 1, 0);
  int32_t TrefferAnzahl = 0;
  void zuruecksetzen();
};

// Everything one analysis works on; the rule tests take it by reference.
struct VuziSitzung {
  VuziTag tag;
  Farben farben;
  VuziKontextSatz k;
  RegelStatistik statistik;
  // An unknown rule word goes here (logged by the owner, never a modal box inside a run).
  std::function<void(const std::string&)> unbekanntesWort;
};

int16_t DeutlichUeber(float a, float b);
int16_t DeutlichUnter(float a, float b);
int16_t Gleichauf(float a, float b);

// The peak search over a-1 .. b+1 (a = b = 0: the WB); v = 0 when the peak's run ends outside
// [a, b]. Writes Kurs, Randkurs and Unterbrochen.
float WBExtremSuchen(const Reihe& r, VuziKontextSatz& k, int32_t a, int32_t b, int32_t& f, int32_t& l);
inline float WBExtremSuchen(const Reihe& r, VuziKontextSatz& k, int32_t a, int32_t b) {
  int32_t x;
  return WBExtremSuchen(r, k, a, b, x, x);
}

int16_t RegelZeilePruefen(VuziSitzung& s, const std::string& kennung, const std::string& wort,
                          int16_t reihe1, const std::string& balken1, int16_t reihe2,
                          const std::string& balken2, int16_t reihe3, const std::string& balken3);
void RegelTrefferZaehlen(VuziSitzung& s, const std::string& kennung);
std::string RegelNummerText(const std::string& text);

}  // namespace vuzi
