/*
 * Converts an object's two prices between linear and log scale and cuts lines and rectangles to
 * the chart box. ClipLinie first finds where the endless line through both anchors meets the box
 * edges, then pulls those points back to the anchors that lie inside.
 */
#include "alarms/object_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "alarms/grafik_tabelle.h"
#include "core/runtime/number_text.h"

namespace tix {

ClipFeld ClipErgebnis{};
int16_t ClipAnzahl = 0;

void LogLinUmrechnen(GrafikSatz& g, int16_t logSkala, int16_t& ergebnis)
{
    ergebnis = 0;
    // Stored values and chart already share a scale, so converting again would distort them.
    if ((g.LogModus != 0) == (logSkala != 0)) return;
    if (g.LogModus != 0) {
        // A value above 10 is no logarithm of a price the program stores.
        if (g.Wert1 > 10 || g.Wert2 > 10) {
            ergebnis = -1;
            return;
        }
        g.Wert1 = static_cast<float>(std::pow(10.0, static_cast<double>(g.Wert1)));
        g.Wert2 = static_cast<float>(std::pow(10.0, static_cast<double>(g.Wert2)));
        return;
    }
    g.Wert1 = core::log_skala(g.Wert1);
    g.Wert2 = core::log_skala(g.Wert2);
}

void ClipLinie(float l, float b, float r, float t, float& x1, float& y1, float& x2, float& y2, ClipFeld& p,
               int16_t& anzahl, int16_t verlaengern)
{
    int16_t n = 0;
    // Counts up before storing, so the first point lands in entry 1.
    auto dazu = [&](float x, float y) { p[static_cast<std::size_t>(++n)] = {x, y}; };
    bool fertig = false;
    // A vertical line has no slope to divide by, so its ends are sorted and cut directly.
    if (x2 == x1) {
        if (l <= x2 && x2 <= r) {
            if (y2 < y1) std::swap(y1, y2);
            p[1] = {x2, std::max(y1, b)};
            p[2] = {x2, std::min(y2, t)};
            if (p[1].y < p[2].y) {
                n = 2;
                fertig = true;
            }
        }
    } else {
        // In a box from 0 to 100 both ways, the line (20, 20) to (60, 60) meets the sides at (0,
        // 0) and (100, 100). The steps below pull these back to the two anchors; with verlaengern
        // set, the second stays at (100, 100).
        for (float kante : {l, r}) {
            const float s = (kante - x1) / (x2 - x1);
            const float y = y1 + (y2 - y1) * s;
            if (b <= y && y <= t) dazu(kante, y);
        }
    }
    if (!fertig) {
        if (n < 2 && y2 != y1) {
            for (float kante : {b, t}) {
                // A line through a corner meets two edges there; stopping at two points keeps the
                // count within its limit.
                if (n >= 2) break;
                const float s = (kante - y1) / (y2 - y1);
                const float x = x1 + (x2 - x1) * s;
                if (l <= x && x <= r) dazu(x, kante);
            }
        }
        if (n == 2) {
            if (p[2].x < p[1].x) {
                p[3] = p[1];
                p[1] = p[2];
                p[2] = p[3];
            }
            if (x1 > r) n = 0;  // the segment starts right of the box
            else if (x2 < l && verlaengern == 0) n = 0;
            else {
                bool ende = false;
                if (l < x1 && x1 < r && p[1].x <= x1) {
                    // Both crossings lie at or before anchor 1, so the line has left the box
                    // before the segment begins.
                    if (p[2].x <= x1) {
                        n = 0;
                        ende = true;
                    } else {
                        p[1] = {x1, y1};
                    }
                }
                if (!ende && verlaengern == 0 && l < x2 && x2 < r && x2 <= p[2].x) p[2] = {x2, y2};
            }
        } else if (x1 == x2 && y1 == y2 && l <= x1 && x1 <= r && b <= y1 && y1 <= t) {
            n = 2;
            p[1] = p[2] = {x1, y1};
        }
    }
    anzahl = n;
}

void ClipRechteck(float l, float b, float r, float t, float x1, float y1, float x2, float y2, ClipFeld& p,
                  int16_t& anzahl)
{
    const float unten = std::min(y1, y2), oben = std::max(y1, y2);
    // Strict comparisons: a rectangle that only touches an edge of the box gives no result.
    if (!(r > x1) || !(x2 > l) || !(t > unten) || !(oben > b)) {
        anzahl = 0;
        return;
    }
    p[1] = {std::max(x1, l), std::max(unten, b)};
    p[2] = {std::min(x2, r), std::min(oben, t)};
    anzahl = 2;
}

}  // namespace tix
