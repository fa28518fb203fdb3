// The header line and date axis of a full paint, with the developer single-step mode around
// them: processed events, short waits or a notice "weiter" before and after the axis.
#include "charts/rendering/paint_state.h"
#include "charts/rendering/vollchart_run.h"
#include "core/boxes.h"
#include "core/file_helpers.h"
#include "core/form_placement.h"
#include "core/runtime/events.h"
#include "core/settings_globals.h"
#include "platform/surface/surface.h"

namespace tix {

void kopfzeile_datumsachse(VollchartLauf& l, bool leererBereich)
{
    namespace sf = platform::surface;
    if (!leererBereich && l.bild.GetDrawMode() != sf::DrawMode::CopyPen) l.bild.SetDrawMode(sf::DrawMode::CopyPen);
    if (DatumsachseStopp == 0 && Monitore > 1 && MultiRefresh != 0 && l.form.auffrischen) l.form.auffrischen();
    switch (DatumsachseStopp) {
    case 1: core::PumpEvents(); break;
    case 2: Warte(0.001f); break;
    case 3: Warte(0.05f); break;
    case 4: Warte(1.0f); break;
    case 5: Hinweis("weiter", 0); break;
    default: break;
    }
    l.schritt([&] {
        if (paint_hooks::Datumsachse)
            paint_hooks::Datumsachse(l.n, l.form, l.u, static_cast<float>(l.c.AnzeigeVon), static_cast<float>(l.c.AnzeigeBis),
                                     l.punktfigur, l.felder.zusatz);
    });
    if (DatumsachseStopp == 5) Hinweis("weiter", 0);
}

}  // namespace tix
