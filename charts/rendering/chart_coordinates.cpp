// The chart's coordinates for the rest of a paint: x counts bar positions between a left margin
// of one margin unit and a right margin of R units (right scale, extra margin, volume
// analysis), y counts values of the price pane, growing upwards. Also the thinning step and
// the widening of a price range too narrow to scale.
#include "charts/rendering/vollchart_run.h"
#include "charts/windows/chart_windows.h"
#include "core/protocol_log.h"
#include "core/runtime/number_text.h"
#include "platform/surface/surface.h"

#include <cmath>

namespace tix {

namespace {
namespace sf = platform::surface;

// The width of the picture in twips: the inner width of the form the bars and margins fill.
double innenbreite(const sf::Surface& s) { return s.PixelWidth() * 1440.0 / s.DotsPerInch(); }
}  // namespace

bool randeinheit(VollchartLauf& l)
{
    const ChartSatz& c = l.c;
    const double n = static_cast<double>(c.AnzeigeBis) - c.AnzeigeVon + 1;
    const float rechteSkala = c.Schalter[1];
    const float va = c.Volumenanalyse.An;
    l.R = rechteSkala + c.Zusatzrand + va;
    const double nenner = innenbreite(l.bild) - (1 + c.Zusatzrand + rechteSkala + va) * static_cast<double>(ChartRandOben);
    if (!(nenner > 0)) return false;
    l.u = static_cast<float>(ChartRandOben * n / nenner);
    return true;
}

void koordinaten_setzen(VollchartLauf& l)
{
    ChartSatz& c = l.c;
    sf::Surface& s = l.bild;
    s.SetScaleMode(sf::ScaleMode::Point);
    const double punkte = s.ScaleWidth();
    l.ausduennung = 1;
    if (punkte > 0) {
        const double q = (l.u + static_cast<double>(c.AnzeigeBis) - c.AnzeigeVon) / punkte;
        l.ausduennung = std::fabs(q) < 32767 ? core::CInt(q) : int16_t(1);
    }
    if (l.ausduennung < 1 || DruckLaeuft != 0) l.ausduennung = 1;
    if (static_cast<float>(std::fabs(c.SkalaVon - c.SkalaBis)) < 0.001f) {
        Padd2("zu kleine Skala");
        c.SkalaBis = c.SkalaBis + 0.001f;
    }
    s.Scale(c.AnzeigeVon - static_cast<double>(l.u), c.SkalaBis, c.AnzeigeBis + 1 + static_cast<double>(l.R) * l.u,
            c.SkalaVon);
}

}  // namespace tix
