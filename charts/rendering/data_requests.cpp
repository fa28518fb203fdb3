// The one-shot requests a paint serves once the window's series are complete: the training data
// of the neural-net editor, the chart protocol and the .lod export; each flag serves one paint.
#include "charts/rendering/paint_state.h"
#include "charts/rendering/vollchart_run.h"

namespace tix {

void datenanforderungen(VollchartLauf& l)
{
    const auto cd = [&](int16_t modus) {
        if (paint_hooks::cd) paint_hooks::cd(l.n, l.felder, l.indikatoren, modus);
    };
    if (DatenErzeugen != 0 && l.c.NeuroEingaben.NeuroArt == 2) l.schritt([&] { cd(1); });
    if (ChartProtokollAn != 0) {
        l.schritt([&] {
            if (paint_hooks::chartprotokoll_leeren) paint_hooks::chartprotokoll_leeren();
        });
        l.schritt([&] { cd(0); });
        l.schritt([&] {
            if (paint_hooks::chartprotokoll_zeigen) paint_hooks::chartprotokoll_zeigen();
        });
        ChartProtokollAn = 0;
    }
    if (DatenExportAn != 0) {
        l.schritt([&] { cd(2); });
        DatenExportAn = 0;
    }
}

}  // namespace tix
