/*
 * Builds a price grid on a chart from a marked range and the values of a dialog. ZeigeRasterlinien
 * stores the range in the globals and opens the dialog, which RasterNullinienText supplies with
 * the zero line; RasterlinienZeichnen then reads the same globals, so the range must be stored
 * first. The drawing itself goes through the stoplinien_anpassen hook, after which the new table
 * record gets its colour, pen and text.
 */
#include "alarms/grid_lines.h"

#include "alarms/grafik_tabelle.h"
#include "alarms/object_labels.h"
#include "charts/chart_record.h"
#include "core/number_fields.h"
#include "core/number_texts.h"
#include "core/runtime/number_text.h"
#include "data/securities/wp_satz.h"

#include <algorithm>
#include <cmath>

namespace tix {

int16_t RasterChart = 0;
float RasterX1 = 0, RasterNullinie = 0, RasterX2 = 0, RasterY2 = 0;
float RasterSchritt = 1.0f;
int16_t RasterlinienWerte[2] = {5, 1};
int16_t RasterEndlos = 1;

namespace raster_hooks {
std::function<void(int16_t, float, float, float, float, int16_t, const std::string&)> stoplinien_anpassen;
std::function<void()> DialogZeigen;
}  // namespace raster_hooks

void RasterStartwerte()
{
    RasterSchritt = 1.0f;
    RasterlinienWerte[0] = 5;
    RasterlinienWerte[1] = 1;
    RasterEndlos = 1;
}

void ZeigeRasterlinien(int16_t chart, float x1, float y1, float x2, float y2)
{
    RasterChart = chart;
    RasterX1 = x1;
    RasterNullinie = y1;
    // A click without dragging gives equal x values; one unit is added so that the line's two
    // anchors differ.
    RasterX2 = x2 == x1 ? x1 + 1 : x2;
    RasterY2 = y2;
    if (raster_hooks::DialogZeigen) raster_hooks::DialogZeigen();
}

std::string RasterNullinienText()
{
    const ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(std::clamp<int16_t>(RasterChart, 0, kChartFensterMax)));
    if (c.LogSkalaAktiv == 0) return core::Str(RasterNullinie);
    if (RasterNullinie >= 20) return "**";
    // On a log chart the stored value is the base-10 logarithm, so 2 is shown as 100.
    return core::Str(static_cast<float>(std::pow(10.0, RasterNullinie)));
}

bool RasterlinienZeichnen(const std::string& nullinie, const std::string& schritt, const std::string& linien,
                          const std::string& dicke, bool endlos)
{
    // Every field is checked before anything changes: a refused one draws nothing.
    Zahleingabe e;
    // The fields start from the values in force, and the globals are written only after melden()
    // has accepted all of them.
    float z = 0, weite = RasterSchritt;
    int32_t zahl = RasterlinienWerte[0], staerke = RasterlinienWerte[1];
    e.feld("Nullinie", nullinie, core::zahlbereich::Kurs, z);
    e.feld("Schrittweite", schritt, core::zahlbereich::Kurs, weite);
    e.feld("Linienzahl", linien, core::zahlbereich::Int32, zahl);
    e.feld("Dicke", dicke, core::zahlbereich::Int32, staerke);
    if (!e.melden()) return false;
    RasterEndlos = endlos ? 1 : 0;
    RasterSchritt = weite;
    // Out-of-range entries are pulled to the limit, not refused: 25 lines become 10, and a
    // thickness of 0 becomes 1. With 0 lines only the zero line is drawn.
    RasterlinienWerte[0] = static_cast<int16_t>(std::clamp<int32_t>(zahl, 0, 10));
    RasterlinienWerte[1] = static_cast<int16_t>(std::clamp<int32_t>(staerke, 1, 10));
    const int16_t n = RasterChart;
    if (n < 0 || n > kChartFensterMax) return true;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
    const std::string key = c.WP >= 0 && static_cast<std::size_t>(c.WP) < WPTicker.size() ? WPTicker[static_cast<std::size_t>(c.WP)] : std::string();
    // Mode 4 on a tick chart and 3 otherwise: the grid drawn on the security's other kind of chart
    // stays.
    Ge_loeschen(key, c.Verdichtung > 0 ? 4 : 3, "R:", 0, 0);

    const bool log = c.LogSkalaAktiv != 0;
    const auto typ = static_cast<int16_t>(RasterEndlos + 1);
    const auto linie = [&](float preis, const std::string& text, int16_t element, bool nullText) {
        // The logarithm is taken last, so the steps stay equal in price, not in height on a log
        // chart.
        const float y = log ? core::log_skala(preis) : preis;
        if (!raster_hooks::stoplinien_anpassen) return;
        const int32_t vorher = GeAnzahl;
        raster_hooks::stoplinien_anpassen(n, RasterX1, y, RasterX2, y, typ, nullText ? std::string("R:") : text);
        // Only when exactly one record was added is the last one surely the new line; otherwise an
        // older object would be recoloured.
        if (GeAnzahl != vorher + 1) return;
        GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(GeAnzahl)];
        g.Farbe = Palettenfarbe(n, element);
        g.Dicke = RasterlinienWerte[1];
        if (nullText) g.Text = text;
    };
    linie(z, "R:=" + core::Str(z), 46, true);
    for (int k = 1; k <= RasterlinienWerte[0]; ++k) {
        const float abstand = static_cast<float>(k) * RasterSchritt;
        linie(z + abstand, "R:+" + SStr0(abstand), 47, false);
        linie(z - abstand, "R:-" + SStr0(abstand), 47, false);
    }
    return true;
}

}  // namespace tix
