// The profit-curve chart of a line indicator window (one bar per counted trade with day
// separators in PX, the running total in PY), the day steps over it, and the mouse logic of the
// window's chart boxes: read-outs, mark texts near the pointer and the zooms by dragging.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "systems/vudi/vudi_engine.h"

namespace platform::surface {
class Surface;
}

namespace vudi {

// Range and position of the profit bars: entries 1..GVAnzahl; 0 = not chosen.
struct GVAnsicht {
    int32_t GVVon = 0, GVBis = 0;
    float GVPos = 0;
};

// Draws PX (bars of GVVon..GVBis, or of all entries with flag 0) and PY (the running total).
void ShowGVVerlauf(platform::surface::Surface& px, platform::surface::Surface& py, const std::vector<GVSatz>& gv,
                   GVAnsicht& a, int16_t flag);
// DDMMYY of entry i (1-based, rounded to the even neighbour); "" outside the list.
std::string GVTag(const std::vector<GVSatz>& gv, double i);
// The first line from index 1 that contains the day text; -1 when none.
int GVTagZeile(const std::vector<std::string>& zeilen, const std::string& tag);
// "<" (richtung -1) and ">" (+1): the position of the last trade of the previous day or the first
// of the next one, within 1..GVBis. Unchanged with an empty list.
float GVTagSchritt(const std::vector<GVSatz>& gv, const GVAnsicht& a, int richtung);

// The read-outs of the chart Pp1 under the pointer: with the left button the bar, the price and
// the distance from the press point; otherwise the bar, its time of day and the price. ""
// outside the bars (the label keeps its text).
std::string Pp1Text(const VudiDaten& w, double x, double y, double y0, bool links);
// The texts of the marks within breite of x, "@" marks left out, joined by CR LF; erste gets
// the index of the first collected mark (-1 when none).
std::string MarkTexteBei(const VudiDaten& w, double x, double breite, int& erste);
// End of a drag in Pp1 from x0 to x: the visible bars (all on a click or a drag to the left),
// clipped to 1..ReihenLaenge; real-time mode keeps the start for its next re-run.
void Pp1Zoom(VudiDaten& w, double x0, double x);
// End of a drag in PY: the range of profit bars, or 0/0 (all) when both ends lie in one entry.
void PYZoom(GVAnsicht& a, double x1, double x);
// The signal box above the chart is the handle of the column borders; its width stands for the
// window's. A press at x of a box boxBreite wide is taken at x * fensterBreite / boxBreite: at
// most the left column's width from the left it moves the left border (mode 1), at or right of
// the graph frame's left edge the border between "Ergebnisse" and the right part (mode 2; it
// wins when both hold); between them nothing (0).
int16_t Ziehmodus(double x, int boxBreite, int fensterBreite, int linkeBreite, int grafikLinks);
// Widths in pixels of the left column, "Ergebnisse" and the right part.
struct VudiSpalten {
    int Links = 0, Mitte = 0, Rechts = 0;
};
// The widths after the pointer moved dx pixels from the press, from the widths at the press:
// mode 1 keeps the right edge of "Ergebnisse", mode 2 the width of "Ergebnisse" and the right
// part together; no part gets narrower than its least width. Mode 0 changes nothing.
VudiSpalten SpaltenGezogen(const VudiSpalten& start, int16_t modus, int dx, const VudiSpalten& mindest);
// Pointer moves are handled at most once per 20 ms.
struct MausDrossel {
    int64_t Letzte = 0;
    bool Durch(int64_t jetztMs)
    {
        if (jetztMs - Letzte < 20)
            return false;
        Letzte = jetztMs;
        return true;
    }
};

}  // namespace vudi
