/*
 * Points the GrafikZeigen hook at ZeigeBelegungsGrafik, replacing whatever it held before.
 */
#include "formulas/windows/registration.h"

#include "formulas/windows/session_graph.h"
#include "services/belegung.h"

namespace tix {

void RegistriereIndikatorFenster() { belegung_hooks::GrafikZeigen = ZeigeBelegungsGrafik; }

}  // namespace tix
