// Dadezerudi: the grid-and-moving-average rule replayed over a window's loaded points, its
// optimiser over ten parameter ranges, the settings file <NAME>.RMO and the figures the result
// display draws. Plain logic without a display.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace grid {

struct RasterSatz {
  int32_t Punkte = 0;
  int32_t Vorlauf = 10;
  float LangerGD = 0, KurzerGD = 0, LangerGDStand = 0, KurzerGDStand = 0;
  int16_t GlaettungKurz = 0, GlaettungLang = 0;
  float GDStartverhaeltnis = 0;
  int32_t Startverzoegerung = 0;
  float Startraster = 0, Profittake = 0, Stoptake = 0;
  int16_t NullGleitend = 0;
  float TagesGewinnmitnahme = 0, TagesVerlustbegrenzung = 0;
  float Summe = 0;
  int32_t Trades = 0;
  int16_t TagesStatus = 0;
  float SummeBeiLimit = 0;
  int16_t Berechnet = 0;
  int32_t TradeBeiLimit = 0;
  float Nullinie = 0;
  int32_t LetzterPunkt = 0;
  int16_t RueckschlagGleitend = 0, MitNeuerNullinie = 0;
  float MinGewinn = 0;
  float TripelGD = 0, TripelGDStand = 0;
  int16_t GlaettungTripel = 0;
  int16_t Variante = 0;
};

// The window's point tables, points 0..n+100.
struct RasterTabellen {
  std::vector<float> Kurse;  // column 1: the price of the point
  std::vector<float> KurzGD, LangGD, TripelGD, Summe, Nullinie;
  std::vector<int16_t> Zustand;
  std::vector<double> Zeiten;
  void dimensioniere(int32_t punkte);
  int32_t groesse() const { return static_cast<int32_t>(Kurse.size()); }
};

// One moving average over n + 100 elements from element 1: code 0 lin, 1 exp, 2 ari.
using Glaettung = std::function<void(const std::vector<float>& quelle, std::vector<float>& ziel, int32_t anzahl,
                                     int16_t code, float periode)>;
// The indicator library's meanextra_l, meanexpo_l and meanarithmetisch_l; a missing library
// leaves the table as it is and reports false.
bool BibliothekGlaetten(const std::vector<float>& quelle, std::vector<float>& ziel, int32_t anzahl, int16_t code,
                        float periode);

struct RasterLaufUmgebung {
  bool protokoll = false;
  std::vector<std::string>* List2 = nullptr;
  Glaettung glaetten;  // empty: the indicator library
  std::function<void()> ereignisse;
  int64_t GDZeit = 0;
};

// One run over the points; results into the record and the point tables.
void rasterlauf(RasterSatz& r, RasterTabellen& t, RasterLaufUmgebung& u);
// Per mille above 1 of a ratio: Str(x * 1000 - 1000).
std::string promille(float x);

}  // namespace grid
