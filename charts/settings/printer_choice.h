// The printer selection "Druckerauswahl" (with the walk that carries the choice into all ten
// screen setups) and the topmost switch of a window.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class QWidget;

namespace tix {

// The setups "in allen Setups ändern" visits from setup akt (index 0..9): each once, ending on akt.
std::vector<int16_t> SetupRundgang(int16_t akt);
// "&OK": with alle set (and the question answered yes) every setup takes the printer.
void DruckerUebernehmen(const std::string& drucker, bool alle);

// flag not 0: the window stays on top of all windows; 0: back into the normal order.
void form_topmost(QWidget* form, int16_t flag);

// The choice after the installed printers that prints into a PDF file.
extern const char* const kDruckPdfWahl;
// Shows the printer selection (modal).
void ZeigeDruckerauswahl();

}  // namespace tix
