// The title a printed chart carries above its top edge: the security's name with the interval or
// tick factor, centred in a framed band, after the chart was placed in its cell of the sheet.
#include "charts/rendering/vollchart_run.h"
#include "core/runtime/number_text.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/securities/wp_satz.h"
#include "core/print_start_files.h"
#include "platform/surface/surface.h"

#include <cstdlib>

namespace tix {

std::string DruckTitel(const ChartSatz& c)
{
    const WPSatz& w = WPTabelle.at(static_cast<std::size_t>(c.WP));
    std::string t;
    if (w.Art == wpart::Extern) {
        const auto i = static_cast<std::size_t>(core::CLng(c.OrdnerWPIndex));
        t = i < OrdnerWertpapiere.size() ? core::RTrim(OrdnerWertpapiere[i].Name) : std::string();
    } else if (c.Verdichtung > 0) {
        t = core::RTrim(w.Bezeichnung) + " Ticks:" + core::Str(c.Verdichtung);
    } else {
        t = core::RTrim(w.Bezeichnung) + core::Str(RingZustand(c.Intervall, c.WP).IntervallMinuten) + "-Min. ";
        if (c.Verdichtung < 0) t += "*" + core::Str(static_cast<int16_t>(std::abs(c.Verdichtung)));
    }
    return t + " ";
}

void drucktitel(VollchartLauf& l)
{
    platform::surface::Surface* p = l.form.drucker;
    if (!p) return;
    const ChartSatz& c = l.c;
    const std::string titel = DruckTitel(c);
    const double links = c.AnzeigeVon - static_cast<double>(l.u);
    const double rechts = c.AnzeigeBis + 1 + static_cast<double>(l.R) * l.u;
    l.schritt([&] {
        if (paint_hooks::Printerscale)
            paint_hooks::Printerscale(static_cast<float>(links), c.SkalaVon, static_cast<float>(rechts), c.SkalaBis, 1);
    });
    l.schritt([&] {
        p->SetFontName("Arial");
        const int16_t unten = DruckRaster[1];
        p->SetFontSize(unten == 1 ? 13 : unten == 2 ? 12 : unten == 3 ? 10 : 8);
    });
    l.schritt([&] {
        const double w = rechts - links;
        // The title shrinks to fit the chart's width, but not below one point.
        while (p->TextWidth(titel) > w && p->FontSize() > 1) p->SetFontSize(p->FontSize() - 1);
    });
    l.schritt([&] {
        const double h = TextHoehe(*p, "8");
        p->Line(links, c.SkalaBis, rechts, c.SkalaBis - 1.2 * h, 0, platform::surface::LineForm::Box);
        p->SetCurrentY(c.SkalaBis - h);
        p->SetCurrentX((l.R * static_cast<double>(l.u) + c.AnzeigeBis + links) / 2 - p->TextWidth(titel) / 2);
        p->SetForeColor(0);
        p->Print(titel);
    });
}

}  // namespace tix
