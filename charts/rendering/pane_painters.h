// The painters a chart paint draws its slots with: the slot dispatcher, the pane scale, the
// line painter (with its fast polyline, filled areas, Line&Circle marks and pivot numbers) and
// the mark painter; beside them the bid/ask and pivot series and the drawing object from chart
// coordinates. RegistriereMaler sets their paint hooks.
#pragma once
#include "charts/rendering/paint_hooks.h"
#include "platform/surface/pixel_point.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tix {

// A line starts anew after this many skipped bars instead of joining across the gap.
inline constexpr int16_t Lueckengrenze = 200;

// The fast line's device points, and the first line of a band kept from fill pass 1 to pass 2.
extern std::vector<platform::surface::PixelPoint> Punktpuffer;
extern std::vector<platform::surface::PixelPoint> Linienpunkte;

// One series as a line. fuellung 0 single line, 1..3 the passes of a band; markmodus 0 line,
// 2 pivot numbers, 3 with pullback lines, else a phase-coloured line; beschriftung -1 prints the
// series label; kreise 0 none, 1 fixed, 2 dynamic, 3 and 4 the same with the area.
void preis_zeichnen(int16_t fuellung, int16_t n, int16_t slot, ChartZiel& form, const SerienFeld& a, const SerienFeld& b,
                    const SerienFeld& x, int16_t zeile, int16_t nurUpdate, int32_t farbe, int16_t schritt, int16_t markmodus,
                    int16_t beschriftung, int16_t kreise, int16_t dicke);

// Marks on the bars where the slot's row is not 0 ("Markbar", "MarkClose", "MarkOHLC",
// "MarkCandle").
void reihe2_zeichnen(int16_t n, ChartZiel& form, const SerienFeld& reihe, int16_t zeile, const SerienFeld& preis,
                     int16_t nurUpdate, int16_t art, int32_t farbe);

void panel_zeichnen(int16_t n, int16_t slot, IndikatorTabelle& indikatoren, ChartZiel& form, const SerienFeld& erstes,
                    const SerienFeld& zweites, const SerienFeld& drittes, int16_t zeile, int16_t nurUpdate, int16_t schritt,
                    int16_t nurSkala);

void checkskala(int16_t n, int16_t slot, ChartZiel& form, int16_t& skip, int16_t nurUpdate, int16_t nurSkala);

void bidask_pivot_reihen(int16_t n, int16_t slot, IndikatorTabelle& indikatoren, const SerienFeld& ergebnis,
                         const SerienFeld& hilfs, int16_t r, const SerienFeld& preis, const SerienFeld& zusatz);

void zeichenobjekt_anlegen(ChartZiel& form, int16_t n, float x1, float y1, float x2, float y2, int16_t typ, std::string& text,
                           int16_t modus);

// Sets the paint hooks of these painters and of the date axis, printing and exports.
void RegistriereMaler();

// The slot's colour entry in the palette.
int16_t slot_element(int16_t slot);

}  // namespace tix
