// The Dadezerudi optimiser over ten parameter ranges, its result lines, the settings file
// <NAME>.RMO, the lead-in of a load and the figures of the result display.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "systems/grid/grid_engine.h"

namespace grid {

inline constexpr int kZeilen = 10;
extern const std::array<const char*, kZeilen> kZeilenNamen;

// The captions of the rows' "von", "bis", "Schritt" cells as the window shows them.
struct RasterGitter {
  std::array<std::string, kZeilen> von, bis, schritt;
};

// Passes of one float loop (from, to, step; step 0 counts as 1.0).
int32_t Durchlaeufe(float von, float bis, float schritt);
int32_t laufzahlerrechnen(const RasterGitter& g, int16_t variante);
// "" when every row moves; else the refusal text naming the row whose step leaves its value
// unchanged.
std::string SchrittPruefen(const RasterGitter& g, int16_t variante);
std::string ErgebnisZeile(const RasterSatz& r);
// The shown entry of a result line: the sum, then the line from its "=".
std::string Combo4Eintrag(const std::string& zeile);
void parameterausstring(RasterSatz& r, const std::string& zeile);

struct OptimierStand {
  int32_t versucht = 0, ok = 0, ign = 0;
  int32_t laufzahl = 0;
  std::vector<std::string> Combo4;  // best sum first
  std::string refusal;              // set when the grid was refused before the run
};
struct OptimierUmgebung {
  std::function<void(int32_t versucht, int32_t laufzahl)> fortschritt;
  std::function<bool()> abbruch;
  // reload of the points for a changed lead-in (the window's datenladen)
  std::function<void(RasterSatz&)> datenladen;
};
OptimierStand rasterberechnung(const RasterGitter& g, RasterSatz& r, RasterTabellen& t, RasterLaufUmgebung& lauf,
                               const OptimierUmgebung& u);

// <NAME>.RMO: 70 lines.
struct RmoEinstellung {
  RasterGitter gitter;
  int16_t GlaettungKurz = 0, GlaettungLang = 0, NullGleitend = 0, RueckschlagGleitend = 0, MitNeuerNullinie = 0;
  float MinGewinn = 0;
  int16_t GlaettungTripel = 0;
};
std::string RmoName(const std::string& wpOrdner);
void SchreibRmo(const std::string& pfad, const RmoEinstellung& e);
bool LiesRmo(const std::string& pfad, RmoEinstellung& e);

// The lead-in of a load: first ring position and lead-in after the ring check.
struct Vorlauf {
  int32_t erster = 0;
  int32_t vorlauf = 0;
  bool korrigiert = false;  // "Offset korrigiert auf" + vorlauf
};
Vorlauf VorlaufPruefen(int32_t erster, int32_t zeiger, int32_t kapazitaet, int32_t vorlauf);
int32_t PunkteImRing(int32_t erster, int32_t letzter, int32_t kapazitaet);

// The drawn window of points: first point f, drawn count m, o the rounded end.
struct Anzeigefenster {
  int32_t o = 0, f = 0, m = 0;
};
Anzeigefenster AnzeigeBereich(int32_t punkte, int32_t vorlauf, int32_t maxEinheiten);
std::string Titel(const RasterSatz& r, const RasterTabellen& t, const std::string& wpName);
struct SignalMarke {
  int32_t x = 0;
  float y = 0;
  std::string text;
  int32_t farbe = 0;
};
std::vector<SignalMarke> Signalmarken(const RasterSatz& r, const RasterTabellen& t, int32_t f);

}  // namespace grid
