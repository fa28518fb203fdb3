// Grid lines: a zero line and up to 10 lines on each side at equal steps across the marked time
// range of a chart, made as drawing objects with texts beginning "R:". Drawing a grid again for
// the same security replaces its previous "R:" lines.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace tix {

// The marked range and the values kept with the screen setup.
extern int16_t RasterChart;
extern float RasterX1, RasterNullinie, RasterX2, RasterY2;
extern float RasterSchritt;              // start value 1.0
extern int16_t RasterlinienWerte[2];     // lines on each side (5), thickness (1)
extern int16_t RasterEndlos;             // 1 endless lines

namespace raster_hooks {
// Makes one drawing object of chart window n from two points in the chart's scale units
// (times or ticks, log prices on a log chart) with the chart's interval; no editor. The chart
// painter sets it.
extern std::function<void(int16_t n, float x1, float y1, float x2, float y2, int16_t typ, const std::string& text)>
    stoplinien_anpassen;
// Shows the dialog "Rasterlinien" modally.
extern std::function<void()> DialogZeigen;
}  // namespace raster_hooks

// The start values, set before a screen setup is read.
void RasterStartwerte();
// Stores the button-down and button-up points and shows the dialog.
void ZeigeRasterlinien(int16_t chart, float x1, float y1, float x2, float y2);
// The zero-line field's text as the dialog shows it ("**" on a log chart above 10^20).
std::string RasterNullinienText();
// "&OK" of the dialog with its field texts; a number the guard refuses changes and draws nothing
// and is named in one notice (false).
bool RasterlinienZeichnen(const std::string& nullinie, const std::string& schritt, const std::string& linien,
                          const std::string& dicke, bool endlos);

}  // namespace tix
