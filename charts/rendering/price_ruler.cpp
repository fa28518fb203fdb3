// The price ruler: the label at the right end of the price pane shows the last price, the thin
// bar at its height runs from the chart's left edge to the label. Both are placed in the price
// pane's scale when the price's text changed, or when that scale changed since the ruler was
// placed (after a scroll the old place would point at another price).
#include "charts/rendering/vollchart_run.h"
#include "charts/windows/chart_windows.h"
#include "core/runtime/number_text.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_row.h"
#include "platform/surface/surface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tix {

namespace {
namespace sf = platform::surface;

// The scale each window's ruler was placed in last.
std::array<std::array<double, 4>, 31> linealSkala{};

std::array<double, 4> skalaVon(const sf::Surface& s) { return {s.ScaleLeft(), s.ScaleTop(), s.ScaleWidth(), s.ScaleHeight()}; }

}  // namespace

void ResetKurslineal() { linealSkala = {}; }

void kurslineal(VollchartLauf& l)
{
    l.schritt([&] {
        Kursmarke* k = l.form.lineal;
        const auto wp = static_cast<std::size_t>(l.c.WP);
        if (!k || wp >= KurszeilenTabelle.size()) return;
        const float kurs = KurszeilenTabelle[wp].Last;
        if (kurs == 0 || KurslinealAus != 0) return;
        const std::string text = core::Str(kurs);
        sf::Surface& s = l.bild;
        auto& merk = linealSkala[static_cast<std::size_t>(l.n)];
        if (text == k->Caption() && merk == skalaVon(s)) return;
        merk = skalaVon(s);
        const ChartSatz& c = l.c;
        const auto px = [&](double p) { return s.ScaleX(p, sf::ScaleMode::Pixel, sf::ScaleMode::User); };
        const auto py = [&](double p) { return s.ScaleY(p, sf::ScaleMode::Pixel, sf::ScaleMode::User); };
        RulerLabel label;
        label.sichtbar = KurslinealNurLabel == 0;
        label.hintergrund = l.farbe(89);
        label.schrift = l.farbe(90);
        label.links = c.LetzterBalken + 2 + px(24);
        label.breite = px(LinealBreite % 2 == 0 ? 10 : 87);
        label.oben = kurs - py(10);
        label.hoehe = std::fabs(2 * py(10));
        label.caption = text;
        // Room for the label right of the newest bar or not, it stays inside the window: cut at
        // its edge it would show another price ("1700" for 17000).
        const double rechts = s.ScaleLeft() + s.ScaleWidth();
        if (label.links + label.breite > rechts) label.links = std::max<double>(c.AnzeigeVon, rechts - label.breite);
        k->Label(label, s);
        if (LinealBreite < 1) {
            k->BalkenAus();
            return;
        }
        RulerBar balken;
        balken.fuellung = l.farbe(92);
        balken.rand = l.farbe(91);
        balken.hoehe = std::fabs(py(LinealBreite));
        balken.oben = kurs + balken.hoehe / 2;
        balken.links = c.AnzeigeVon;
        const float rechteSkalaX = c.SkalaArbeit2;
        if (rechteSkalaX != 0 && KurslinealNurLabel != 0)
            balken.breite = c.Schalter[1] != 0 ? rechteSkalaX - balken.links : s.ScaleWidth();
        else
            balken.breite = label.links - balken.links;
        k->Balken(balken, s);
    });
}

}  // namespace tix
