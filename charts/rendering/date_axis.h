// The frame and the date axis of a chart window: the shaded scale strips, the status marks,
// the header line of stock-folder charts, and the time labels below the panes in one of four
// schemes chosen by how wide a calendar day is (tick times, weeks and months, days with their
// weekday letters, or the intraday hour walk with session breaks). The vertical lines of the
// hour walk are left as axis marks for the grid redraw.
#pragma once
#include "charts/rendering/chart_paint.h"

#include <cstdint>
#include <string>

namespace tix {

// Leaves the form in the axis scale: x in bar positions, y in axis units (0 at the bottom, 100
// units = ChartRandLinks twips). keineZeitachse: every slot is Point&Figure or Renko.
void Datumsachse(int16_t n, ChartZiel& form, float u, float xvon, float xbis, bool keineZeitachse,
                 const SerienFeld& zusatz);

// The value-axis strips above the date axis painted with their background again, for a paint
// that draws the axes anew without clearing the form; the form keeps its scale.
void Skalenleisten(int16_t n, ChartZiel& form, float u, float xvon, float xbis, const SerienFeld& zusatz);

// The session length in minutes valid at the date (the zone valid then, else the security's
// own length); 0 when the look-up fails.
int16_t dauer_am_datum(int16_t intervall, int16_t wp, double datum);

// The ring record shown at bar position pos (external: trading-day numbers without a wrap).
int32_t achsen_satz(int32_t basisslot, float pos, int16_t verdichtung, int32_t kapazitaet, bool extern_);

enum class Datumsschema { WochenMonate, Tage, Stunden };
// The labelling scheme for d twips per calendar day.
Datumsschema datumsschema(double d);

// What the header line of a stock-folder chart shows of the security's record.
struct KopfzeilenSatz {
    std::string Name, WPK, Zusatz, Angabe1, Angabe2;
    int16_t Art = 0;
    float Volumen = 0, LKurs = 0;
};
std::string kopfzeile_text(int16_t n, const KopfzeilenSatz& k);

}  // namespace tix
