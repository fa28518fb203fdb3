// The font of one display element (zeichensatz_waehlen) and the recursive file search
// (ordner_durchsuchen).
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tix {

struct SchriftSatz;

// The stored font of display element 0 info window (Schrift1), 1 quote list (Schrift3), 2 date
// axis (Schrift2), 3 chart texts (Schrift4), 4 user windows (ListenFont); nullptr for another.
SchriftSatz* ElementSchrift(int16_t element);
// The font dialog for the element's font; a chosen font is stored, and for the info window
// every info panel is laid out again (infofelder_alle). False when cancelled.
bool zeichensatz_waehlen(int16_t element);
// The dialog itself: shows the font and returns false on cancel (tests replace it).
extern std::function<bool(SchriftSatz& schrift)> SchriftDialog;
// Lays out every chart window's info panel with the new font (the chart panels set it).
extern std::function<void()> infofelder_alle;

// Adds every file below the folder (all levels) whose name matches the pattern ("*", "?", any
// case) to the list, as the folder path and the name; folders in name order, the files of a
// folder before its subfolders. Links to folders are not followed.
void ordner_durchsuchen(const std::string& ordner, const std::string& muster, std::vector<std::string>& liste);

void ResetZeichensatz();

}  // namespace tix
