// An update-only paint wipes a band from two positions left of the newest bar to n positions
// right of it (or marks a window scrolled back with a red ">>>") and lets the painters draw the
// newest bars into it. The grid redraw puts back the value and date lines the wipe took. The
// value axes are drawn again in every paint, so their strips are wiped too: a label or a
// last-price box of the paint before would stay beneath the new ones.
#include "charts/rendering/date_axis.h"
#include "charts/rendering/paint_state.h"
#include "charts/rendering/pixel_grid.h"
#include "charts/rendering/vollchart_run.h"
#include "charts/windows/chart_windows.h"
#include "core/settings_globals.h"
#include "platform/surface/surface.h"

#include <algorithm>

namespace tix {

namespace {
namespace sf = platform::surface;

// The fraction of the form's height the date-axis band takes at the bottom.
double bodenfaktor(const sf::Surface& s)
{
    const double hoehe = s.PixelHeight() * 1440.0 / s.DotsPerInch();
    return hoehe > 0 ? ChartRandLinks * 1.046 / hoehe : 0.0;
}

// The grid lines' style as the surface numbers it.
sf::DrawStyle rasterstil() { return static_cast<sf::DrawStyle>(std::clamp<int>(RasterLinienstil, 0, 6)); }

}  // namespace

void updateband(VollchartLauf& l)
{
    l.positionswert = 0;
    if (l.nurUpdate != 1) return;
    ChartSatz& c = l.c;
    sf::Surface& s = l.bild;
    const auto i = static_cast<std::size_t>(l.n);
    l.schritt([&] {
        Skalenleisten(l.n, l.form, l.u, static_cast<float>(c.AnzeigeVon), static_cast<float>(c.AnzeigeBis), l.felder.zusatz);
        c.Baumerker = 0;
        const double f = bodenfaktor(s);
        s.SetDrawMode(sf::DrawMode::CopyPen);
        s.SetDrawStyle(sf::DrawStyle::Transparent);
        if (c.RandErreicht == 0) {
            l.positionswert = static_cast<float>(c.LetzterBalken - 2);
            int16_t n = 5;
            if (c.Anzahl - c.LetzterBalken < 5) n = static_cast<int16_t>(std::max(0, c.Anzahl - c.LetzterBalken));
            UpdateBreite[i] = n;
            const double oben = s.ScaleTop();
            s.Line(c.LetzterBalken - 2.0, oben + TextHoehe(s, "!"), static_cast<double>(c.LetzterBalken) + n,
                   oben + (1 - f) * s.ScaleHeight(), static_cast<sf::Color>(l.farbe(18)), sf::LineForm::BoxFilled);
        } else {
            s.SetCurrentX(c.LetzterBalken - 2.0);
            s.SetCurrentY(s.ScaleTop());
            s.SetForeColor(255);
            s.Print(">>>");
        }
    });
    raster_neu(l);
}

void raster_neu(VollchartLauf& l)
{
    ChartSatz& c = l.c;
    sf::Surface& s = l.bild;
    const auto i = static_cast<std::size_t>(l.n);
    // In a full paint the date lines run over the whole height.
    const double f = l.nurUpdate == 1 ? bodenfaktor(s) : 0.0;
    l.gemerkterSlot = 0;
    s.SetDrawStyle(rasterstil());
    l.band = UpdateBreite[i] == 0 ? int16_t(5) : UpdateBreite[i];
    float a = 0, b = 0;
    l.schritt([&] {
        raster_ausrichten(s, l.u, static_cast<float>(c.LetzterBalken - 2), static_cast<float>(c.LetzterBalken + l.band), a,
                          b, 24);
    });
    const int16_t zahl = std::min<int16_t>(AchsenMarkenZahl[i], kAchsenMarken);
    for (int16_t j = 1; j <= zahl; ++j) {
        const AchsenMarke e = AchsenMarken[i][static_cast<std::size_t>(j)];
        l.schritt([&] {
            if (e.Art == 0) {
                if (e.Slot != l.gemerkterSlot) {
                    l.skip = -1;
                    if (paint_hooks::checkskala) paint_hooks::checkskala(l.n, e.Slot, l.form, l.skip, l.nurUpdate, -1);
                    l.gemerkterSlot = e.Slot;
                    s.SetDrawStyle(rasterstil());
                }
                if (l.skip == 0 && WaagerechteLinien != 0) {
                    const auto farbe = static_cast<sf::Color>(l.farbe(19));
                    s.Line(a, e.Position, b, e.Position, farbe);
                    if (l.form.drucker) l.form.drucker->Line(a, e.Position, b, e.Position, farbe);
                }
            } else if (e.Position >= c.LetzterBalken - 2) {
                s.SetDrawStyle(sf::DrawStyle::Solid);
                const double oben = s.ScaleTop();
                s.Line(e.Position, oben, e.Position, oben + (1 - f) * s.ScaleHeight(), static_cast<sf::Color>(e.Farbe));
                s.SetDrawStyle(rasterstil());
            }
        });
    }
    AchsenMarkenZahl[i] = zahl;
    s.SetDrawStyle(sf::DrawStyle::Solid);
}

}  // namespace tix
