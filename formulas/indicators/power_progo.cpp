/*
 * Computes two chart lines over float series in which 0 stands for no data. The box count walks
 * its series once, carrying a direction, a level above and a level below from bar to bar. The gap
 * and body lines are built in scratch series, then smoothed and ranked through the library object
 * the caller passes in. Both write straight into the caller's rows and leave them untouched when
 * there is no bar to work on.
 */
#include "formulas/indicators/power_progo.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "core/runtime/number_text.h"
#include "formulas/formula_host.h"
#include "formulas/library_calls.h"

namespace tix {

// While rising, oben is the next box to count and unten the reversal level; while falling they
// swap roles. With box 1 and reversal 2, the prices 100 and 103.5 pass the levels 101, 102 and
// 103, so the count rises by 3.
void power_direction(const float* reihe, float* ziel, int32_t start, int32_t letzter, float box, float umkehr)
{
    // A box of 0 or below would count boxes for ever.
    if (!(box > 0) || !std::isfinite(box)) return;
    int32_t i0 = start < 1 ? 1 : start;
    while (i0 <= letzter && reihe[i0] == 0) ++i0;
    if (i0 > letzter) return;
    const float b = box, r = umkehr;
    bool auf = true;
    float oben = reihe[i0] + b;   // the next box up
    float unten = reihe[i0] - r;  // the reversal level
    float g = 0.0001f;            // starts off 0 so it does not read as a missing value
    for (int32_t j = i0 + 1; j <= letzter; ++j) {
        const float x = reihe[j];
        if (x != 0) {
            if (auf) {
                // The reversing bar only turns the direction and counts no box, however far it
                // falls: 98 after 100 with reversal 2 sets the next down level to 97.
                if (x <= unten) {
                    auf = false;
                    const float d = unten;
                    unten = d - b;
                    oben = d + r;
                } else {
                    while (x >= oben) {
                        const float neu = oben + b;
                        g = g + b;
                        unten = oben - r;
                        // A box too small to move the level in single precision ends the count.
                        if (!(neu > oben)) break;
                        oben = neu;
                    }
                    // The stop follows the price itself and not just the boxes: 101.5 lifts it
                    // from 99 to 99.5.
                    const float t = x - r;
                    if (t > unten) unten = t;
                }
            } else {
                if (x >= oben) {
                    auf = true;
                    const float u = oben;
                    oben = u + b;
                    unten = u - r;
                } else {
                    while (x <= unten) {
                        const float neu = unten - b;
                        g = g - b;
                        oben = unten + r;
                        if (!(neu < unten)) break;
                        unten = neu;
                    }
                    const float t = x + r;
                    if (t < oben) oben = t;
                }
            }
        }
        ziel[j] = g;
    }
}

void williams_progo(formulas::Kursfeldaufruf& lib, const float* schluss, const float* eroeffnung, float* ziel1,
                    float* ziel2, int32_t start, int32_t letzter, float p1, float p2, float p3)
{
    // A negative bar number would become a huge length in the conversion below.
    if (letzter < 1) return;
    const std::size_t laenge = static_cast<std::size_t>(letzter) + 1;
    std::vector<float> pu(laenge, 0.0f), pr(laenge, 0.0f), pus(laenge, 0.0f), prs(laenge, 0.0f);
    // Starts one bar late because the gap needs the close of the bar before.
    for (int32_t i = (start < 1 ? 1 : start) + 1; i <= letzter; ++i) {
        if (schluss[i] == 0) continue;
        if (schluss[i - 1] != 0) pu[i] = eroeffnung[i] - schluss[i - 1];
        if (eroeffnung[i] != 0) pr[i] = schluss[i] - eroeffnung[i];
    }
    const float f = formulas::ema_faktor(p1);
    lib.meanexpo(pu.data(), pus.data(), letzter, f, start);
    lib.meanexpo(pr.data(), prs.data(), letzter, f, start);
    const int16_t n = core::CInt(static_cast<double>(p2));
    lib.overbought(pus.data(), ziel1, letzter, n, static_cast<int16_t>(start));
    lib.overbought(prs.data(), ziel2, letzter, n, static_cast<int16_t>(start));
    if (p3 != 0 && p3 != 1.0f) {
        const float f3 = formulas::ema_faktor(p3);
        lib.meanexpo(ziel1, ziel1, letzter, f3, start);
        lib.meanexpo(ziel2, ziel2, letzter, f3, start);
    }
}

}  // namespace tix
