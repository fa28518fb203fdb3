// The paint hooks of the painters that need no chart form: they are set at start beside the
// chart windows' painter hook.
#include "charts/rendering/data_exports.h"
#include "charts/rendering/date_axis.h"
#include "charts/rendering/pane_painters.h"

namespace tix {

void RegistriereMaler()
{
    paint_hooks::Datumsachse = Datumsachse;
    paint_hooks::panel_zeichnen = panel_zeichnen;
    paint_hooks::checkskala = checkskala;
    paint_hooks::cd = cd;
    paint_hooks::bidask_pivot_reihen = bidask_pivot_reihen;
    paint_hooks::zeichenobjekt_anlegen = zeichenobjekt_anlegen;
}

}  // namespace tix
