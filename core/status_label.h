// Long operations show what they do in a label: usually the main window's clock label, or a
// label of their own dialog. Without a main window (tests, start-up) the texts go nowhere.
#pragma once
#include <string>

class QLabel;

namespace tix {

// The main window's clock label L_Uhrzeit; null until the main window sets it.
extern QLabel* L_Uhrzeit;

// Sets the label's caption; a null label is ignored. The label repaints at once unless it did
// so less than 100 ms ago: then it paints the newest caption when those 100 ms are over (the
// event loop must run for that) and keeps its size until then.
void SetzeAnzeige(QLabel* label, const std::string& text);
// The caption of the label, empty for a null label.
std::string AnzeigeText(const QLabel* label);

}  // namespace tix
