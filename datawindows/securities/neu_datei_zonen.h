// The zone buttons of the security dialog: "Zeitzonen bearbeiten" opens the zone editor on the
// shown security, "Ändern !" re-applies its zones, and both then export the bars to dummy.asc
// and let the add/change run rebuild the rings; "?" shows the zone view.
#pragma once
#include <cstdint>
#include <functional>

#include "datawindows/securities/neu_datei_logic.h"

namespace tix {

struct NeuDateiErweiterung;

inline constexpr const char* kZonenSperreText =
    "Zuerst müssen die anderen Änderungen erfolgen - dann erst dürfen die Zonen bearbeitet werden !!";

// Per interval of security s: its bar length, or -1 when that equals the session length.
void SetzeZonenIntervalle(int16_t s);
// Zones 0..ZAnzahl of the table get, per interval, the bar length of the security and bars
// per day from the zone's own session length (one a day for a daily interval).
void LeiteZonenIntervalleAb(ZonenTabelle& t, int16_t s);
// index 0 "Zeitzonen bearbeiten" (editor: shown modally by zeigeEditor), 1 "Ändern !".
// Returns true when the rings were handed to the rebuild.
bool ZonenKnopf(NeuDateiLogik& d, int16_t index, const std::function<void()>& zeigeEditor);
// "?": the zone view of the chosen security.
void ZonenAnsicht(NeuDateiLogik& d);

// Puts the zone buttons into the dialog's extension table.
void InstalliereZonenKnoepfe(NeuDateiErweiterung& e);

}  // namespace tix
