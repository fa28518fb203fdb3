// Long operations show what they do in a label: usually the main window's clock label, or a
// label of their own dialog. Without a main window (tests, start-up) the texts go nowhere.
#pragma once
#include <string>

class QLabel;

namespace tix {

// The main window's clock label L_Uhrzeit; null until the main window sets it.
extern QLabel* L_Uhrzeit;

// Sets the label's caption and repaints it at once; a null label is ignored.
void SetzeAnzeige(QLabel* label, const std::string& text);
// The caption of the label, empty for a null label.
std::string AnzeigeText(const QLabel* label);

}  // namespace tix
