// Arranging the chart windows (and the analysis windows) in the main window, closing them all,
// recording their stacking order for the screen setup, keeping a window topmost and docking
// small tool windows to a chart.
#pragma once
#include <array>
#include <cstdint>
#include <functional>

class QWidget;

namespace tix {

struct FensterRechteck {
    int32_t Breite = 0;  // twips; 32-bit, so a wide screen does not overflow
    int32_t Hoehe = 0;
    int32_t Links = 0;
    int32_t Oben = 0;
};
extern std::array<FensterRechteck, 41> FensterRechtecke;
extern int16_t ChartsSchliessen;

// The grid of modes 0 and 3: columns and rows for n windows (1..36; 5 is the special layout).
struct Raster {
    int16_t spalten = 0;
    int16_t zeilen = 0;
};
Raster AnordnenRaster(int16_t n);
// The rectangles 1..n of a mode over the chart area r x s (mode 3: s is the full height) and
// the whole area w x h (mode 1). Entries the mode does not compute keep their values.
void RechteckeBerechnen(int16_t modus, int16_t n, float r, float s, float w, float h);

void Closeallcharts(int16_t modus);
void charts_anordnen(int16_t modus);
void fenster_reihenfolge();
void fenster_topmost(QWidget* fenster, bool immerOben);
void chart_platzieren(QWidget* form, int16_t n, int16_t k);
void chart_andocken(QWidget* form, int16_t n, int16_t art, int16_t& bewegt);

// The other windows that take part (volume analysis, Dododeru, Dadezerudi 1..5 each; the line
// and price alarm windows; the quote lists), set by their subsystems; null = not there.
namespace anordnen_hooks {
extern std::array<std::function<QWidget*()>, 6> VaFenster;
extern std::array<std::function<QWidget*()>, 6> DododeruFenster;
extern std::array<std::function<QWidget*()>, 6> DadezerudiFenster;
extern std::function<QWidget*()> Linienalarm;
extern std::function<QWidget*()> alarm1;
extern std::function<QWidget*()> alarm2;
extern std::function<QWidget*()> Kursfenster;
extern std::function<QWidget*()> Userfenster;
}  // namespace anordnen_hooks

void ResetWindowArrangement();

}  // namespace tix
