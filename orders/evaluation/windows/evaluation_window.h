// The window Kelvaronauswertung "Kelvaron Logfile Auswertung" over KelvaronLogik, and its
// registration as the order form's "Auswertungsfenster".
#pragma once

class QWidget;

namespace tix {

class KelvaronLogik;

// Sets orderform_calls::AuswertungZeigen.
void RegistriereAuswertung();
// Shows the window (creates it when missing).
void ZeigeAuswertung();
QWidget* AuswertungWidget();
KelvaronLogik* AuswertungLogik();

}  // namespace tix
