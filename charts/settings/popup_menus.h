// The two user popup menus of the chart windows (drawing qvpop1.dat, indicators qvpop2.dat):
// the file, the rebuild of the main window's menu (ladepopup) and the editor "Popup Selektor"
// as plain logic on its two lists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tix {

struct PopupEintrag {
    std::string text;  // caption as the menu shows it
    int16_t wert = 0;  // qvpop1: drawing-menu item 1..28; qvpop2: indicator type + 1
    bool operator==(const PopupEintrag&) const = default;
};

inline constexpr int kPopupHoechstens = 100;

// "qvpop<n>.dat" without a folder.
std::string PopupDatei(int16_t n);
// The file's items, at most 100; da = false when the file is missing.
std::vector<PopupEintrag> LiesPopupDatei(int16_t n, bool* da = nullptr);
void SchreibPopupDatei(int16_t n, const std::vector<PopupEintrag>& eintraege);
// Rebuilds user menu n (1 drawing, 2 indicators) from its file: the value table of the main
// window's handlers and the menu items after "&Einstellen". A missing file leaves no items.
void ladepopup(int16_t n);

// The editor "Popup Selektor".
class PopupEditor {
public:
    int16_t MenuNr = 1;
    int16_t Geaendert = 0;
    int16_t Check1 = 0;
    std::vector<PopupEintrag> Angebot;  // List1: offer entry i has the value i + 1
    std::vector<PopupEintrag> Menue;    // List2
    int Wahl = -1;                      // chosen List2 entry

    void Laden(int16_t popupEditWahl);  // load event
    void MenueWahl(int16_t zeile);      // Combo1: 0 drawing, 1 indicators
    void laden(int16_t n);
    void Hinzu(int angebot);            // "&>" and a double-click on List1
    void Entfernen();                   // "&X"
    void Hoch();                        // "^"
    void Runter();                      // "V"
    void OK();                          // saves the file, rebuilds the menu, takes the switch

private:
    void speichern();
};

// The 28 drawing-menu captions the drawing user menu offers.
const std::vector<std::string>& ZeichenAngebot();

}  // namespace tix
