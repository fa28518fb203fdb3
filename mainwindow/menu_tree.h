// The main window's menus as data: every menu and item with its control name, its index in a
// control array, its caption and, for an item that opens a window or runs an operation of
// another subsystem, the name of that target (menu_targets.h). The window builds its menu bar
// and the hidden popups from this table; the handlers are found by the item's name.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

enum class MenuArt : uint8_t {
    Menue,    // a submenu (or a top-level menu / hidden popup)
    Punkt,    // an item
    Haken,    // an item with a check mark
    Trenner,  // a separator line
};

struct MenuPunkt {
    std::string eltern;  // the menu it lies in; "" = the menu bar
    std::string name;    // control name
    int16_t index = -1;  // index in the control array, -1 = a single control
    std::string text;    // caption
    MenuArt art = MenuArt::Punkt;
    std::string ziel;    // target of another subsystem ("" = the main window's own handler)
    bool sichtbar = true;
};

// The whole tree in menu order: parents before their items.
const std::vector<MenuPunkt>& Menuebaum();
// The row of an item (null when the tree has none).
const MenuPunkt* MenuEintrag(const std::string& name, int16_t index = -1);
// Menus never shown in the menu bar; the chart and list windows open them as popups.
bool IstPopupMenue(const std::string& name);

}  // namespace tix
