// The small window "Auswahl des Indikators": one check box per popup indicator of the clicked
// pane; a click stores the slot in IndikatorWahl[1] and closes it.
#pragma once
#include <string>

namespace tix {

// The caption of the candidate's check box ("Ind.3 RSI").
std::string IndSelText(int slot);
// Shows the window modally for IndikatorKandidaten 1..IndikatorWahl[0].
void IndSelZeigen();

}  // namespace tix
