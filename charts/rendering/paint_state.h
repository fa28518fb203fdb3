// The state the phases of a chart paint share between windows and paints: the axis marks the
// date axis and the value axes leave for the grid redraw, the update band of each window, the
// dash style of printed lines, the scale of the pane set up last. The count of axis marks,
// AchsenMarkenZahl, lives with the chart windows, whose build resets it.
// Also the one-shot requests and switches of neighbours that a paint reads and serves.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "core/main_window_face.h"  // LinienRedrawChart, LinienRedrawZeit

namespace tix {

inline constexpr int kAchsenMarken = 100;  // marks 0..100 per window

// One axis mark: a vertical date line (Art not 0, Position an x) or a horizontal value line
// (Art 0, Position a value of the pane of slot Slot).
struct AchsenMarke {
    int16_t Slot = 0;
    int16_t Art = 0;
    float Position = 0;
    int32_t Farbe = 0;
};

extern std::array<std::array<AchsenMarke, kAchsenMarken + 1>, 31> AchsenMarken;
// Per window: the band's extent right of the newest bar of its last update-only paint (0..5;
// 0 is read as 5).
extern std::array<int16_t, 31> UpdateBreite;
// Dash style 0..4 of the next printed line while "Linien stricheln" is on.
extern int16_t Druckstrichart;
// The range of the pane whose scale was set last, and per window the lower edge of its band.
extern float SkalaVon, SkalaBis;
extern std::array<float, 31> SkalaUnten;

// Developer single-step mode 0..5 of the main window's test menu.
extern int16_t DatumsachseStopp;
// The signal list window is shown.
extern int16_t SignallisteAn;  // kept by the main window's menu handlers
// One-shot requests served by the next paint: the chart protocol, the .lod export (into
// DatenExportDatei, "" = ask), and the training data of a window being rebuilt.
extern int16_t ChartProtokollAn;  // kept by the main window's menu handlers
extern int16_t DatenExportAn;
extern std::string DatenExportDatei;
extern int16_t DatenErzeugen;

// Clears the axis marks, their counts and the update bands of windows 0..30 (the main window's
// start does it once).
void AchsenTabellenLeeren();

void ResetPaintState();

}  // namespace tix
