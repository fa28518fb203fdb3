// The drawing mode that all chart windows share (zoom, lines, texts, crosshair ...): switched
// only through setze_zmodus, which marks it in the main window's menu, resets the tool state and
// repaints what depends on it; and the mouse pointer and clicks of the quote info panel.
#pragma once
#include <cstdint>
#include <functional>

class QAction;

namespace tix {

class Chart1;

void setze_zmodus(int16_t modus);
void zmodus_erneuern();
void infofeld_mauszeiger(int16_t n, int32_t x, float y, Chart1& form);
void infofeld_maus_auf(int16_t knopf, int16_t n, int32_t x, float y, Chart1& form);

// The menu "&Zeichenmodus" entries 0..34 (null where none; the main window fills them) and
// the two popup menus the info panel opens.
namespace zmodus_menue {
extern QAction* m3_61[35];
extern std::function<void()> ZeichenPopup;  // popup_1 at the mouse
extern std::function<void()> ZeichenmodusPopup;  // m3_6 at the mouse
extern std::function<void(int16_t n)> Infoedit;
}

}  // namespace tix
