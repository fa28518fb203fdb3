// The main program's formula host: its indicator library Qvx6, 16-bit integers for DUMP, the work
// rows of MainInit, the chart's pre-pass and notice box, and the chart data of the windows
// (bar times from the ring or, for tick charts, from the window's series; day starts; bars per
// trading day). Also the range table of all open chart windows that DUMP reads.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "formulas/formula_host.h"

namespace tix {

struct Reihenblock;

class ChartFormelHost : public formulas::FormelHost {
public:
    void* Routine(const char* name) override;
    int16_t Kursfelder() const override;
    int16_t Zuordnung(int t, int e) const override;
    std::string Vorlauf(const std::string& formel) const override;
    void Hinweis(const std::string& text) override;
    void Log(const std::string& text) override;
    float Bereich(int a, int b) override;
    std::string BarZeitText(int16_t fenster, int32_t b) override;
    double BarDatum(int16_t fenster, int32_t b) override;
    int32_t Balkenanzahl(int16_t fenster) const override;
    int16_t IntervallMinuten(int16_t fenster) const override;
    int16_t BalkenProTag(int16_t fenster) const override;
    void Tagesanfaenge(int16_t fenster, std::vector<int32_t>& positionen, int16_t& anzahl) override;
};

// The host of the main program's chart windows.
ChartFormelHost& ChartHost();

// The date and time of bar b of chart window w (0 when the window has none); as text.
double FensterBarDatum(int16_t w, int32_t b);
std::string FensterBarZeitText(int16_t w, int32_t b);

// The fields 1..20 of one bar of a chart window's series (C H L V M B, A G1..G5, I1..I8) in
// werte[1..20]; false when the window has no series. The chart panels set it.
extern std::function<bool(int16_t fenster, int32_t balken, std::array<float, 21>& werte)> chart_feld;

// Refills Bereiche (windows 0..30 by fields 0..20) with the current bar of every chart window
// that shows a security: the smaller of its last bar and its last drawn position.
void Bereichstabelle();

// For each calendar day after the day of the window's first bar up to that of its last bar:
// the window bar after which that day begins.
void letzte_bar_zeit(int16_t fenster, std::vector<int32_t>& positionen, int16_t& anzahl);

// A series view of the loader's blocks (rows 1..6), for handing a window's bars to the engine.
formulas::Reihen ReihenVon(Reihenblock& block, std::array<float*, 7>& zeiger);

}  // namespace tix
