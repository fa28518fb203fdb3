/*
 * Finds the pick-list entry and handle nearest to a point, first by the handles themselves and, if
 * none is close, by the line between the two ends. Both searches divide by AuswahlPixelX and
 * AuswahlPixelY, so these must belong to the same chart as the entries.
 */
#include "charts/windows/hit_test.h"

#include <cmath>

namespace tix {

std::array<std::array<AuswahlPunkt, 3>, AuswahlMax + 1> AuswahlElemente{};
std::array<int32_t, AuswahlMax + 1> AuswahlIndex{};
int16_t AuswahlZahl = 0;
int16_t AuswahlChart = 0;
float AuswahlPixelX = 0;
float AuswahlPixelY = 0;

float abstand_strecke(float x, float y, float x1, float y1, float x2, float y2)
{
    const double kx = AuswahlPixelX;
    const double ky = AuswahlPixelY;
    // Units per pixel of 0 give no distance (the old division error).
    if (kx == 0 || ky == 0) return 0;
    const double ux = (x2 - x1) / kx, uy = (y2 - y1) / ky;
    const double px = (x - x1) / kx, py = (y - y1) / ky;
    if (ux == 0 && uy == 0) return static_cast<float>(std::sqrt(px * px + py * py));
    // Position of the foot point along the line: 0 at the first end, 1 at the second, and beyond
    // that range the nearer end counts. For a line from (0,0) to (10,0), one unit per pixel and
    // the point (3,4), t is 0.3 and the distance 4.
    const double t = (ux * px + uy * py) / (ux * ux + uy * uy);
    if (t < 0) return static_cast<float>(std::sqrt(px * px + py * py));
    if (t > 1) {
        const double qx = (x - x2) / kx, qy = (y - y2) / ky;
        return static_cast<float>(std::sqrt(qx * qx + qy * qy));
    }
    const double dx = x / kx - (x1 / kx + ux * t);
    const double dy = y / ky - (y1 / ky + uy * t);
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

void naechstes_element(float x, float y, int16_t& nr, int16_t& griff)
{
    nr = 0;
    griff = 0;
    const double kx = AuswahlPixelX, ky = AuswahlPixelY;
    const int16_t zahl = std::min<int16_t>(AuswahlZahl, AuswahlMax);
    if (kx != 0 && ky != 0) {
        // Squared limit of 200 pixels, which spares the root for each handle. The comparison is
        // strict, so on a tie the earlier entry wins, and within an entry the ends win over the
        // middle.
        double beste = 200.0 * 200.0;
        for (int16_t e = 1; e <= zahl; ++e)
            for (int16_t p : {2, 1, 0}) {
                const AuswahlPunkt& q = AuswahlElemente[static_cast<std::size_t>(e)][static_cast<std::size_t>(p)];
                const double dx = (x - q.x) / kx, dy = (y - q.y) / ky;
                const double d2 = dx * dx + dy * dy;
                if (d2 < beste) {
                    beste = d2;
                    nr = e;
                    griff = p;
                }
            }
    }
    if (nr + griff != 0) return;
    // Reached only when no handle was in range, as in the middle part of a very long line; the
    // line must then pass within 50 pixels.
    float grenze = 50;
    for (int16_t e = 1; e <= zahl; ++e) {
        const auto& pk = AuswahlElemente[static_cast<std::size_t>(e)];
        const float d = abstand_strecke(x, y, pk[1].x, pk[1].y, pk[2].x, pk[2].y);
        if (d < grenze) {
            grenze = d;
            nr = e;
            // The handle is chosen by horizontal distance alone, and an end must be strictly
            // nearer than the middle to be taken.
            const float d0 = std::fabs(x - pk[0].x);
            if (std::fabs(x - pk[1].x) < d0) griff = 1;
            else if (std::fabs(x - pk[2].x) >= d0) griff = 0;
            else griff = 2;
        }
    }
}

void ResetHitTest()
{
    for (auto& e : AuswahlElemente) e.fill(AuswahlPunkt{});
    AuswahlIndex.fill(0);
    AuswahlZahl = AuswahlChart = 0;
    AuswahlPixelX = AuswahlPixelY = 0;
}

}  // namespace tix
