// The depot windows: Depot (the list, the entry area and the buttons), the password window
// zentpass and QuickDepot, the way in ZeigeDepot, and their registration at start.
#pragma once
#include <cstdint>
#include <functional>

class QPrinter;
class QWidget;

namespace tix {

// Sets the menu targets "ZeigeDepot" and "QuickDepot" and the exit hook DepotEntladen.
void RegistriereDepot();
// Opens or switches to depot n (0..9), asking the password while the lock is on.
void ZeigeDepot(int16_t n);
// The quick depot for the active chart (the depot window must be open).
void ZeigeQuickDepot();
// QuickDepot.init: the quick depot, when loaded, follows the active chart (the chart windows'
// focus event is to call it).
void QuickDepotInit();
// The open windows (nullptr when closed) and the depot window's close, which saves (tests,
// exit).
QWidget* DepotFensterWidget();
QWidget* QuickDepotWidget();
void DepotSchliessen();
// Prepares the printer of each copy (tests print to a PDF file); empty = the system printer.
extern std::function<void(QPrinter&, int kopie)> DepotDruckerEinrichten;

}  // namespace tix
