// The small parameter window "ChartParameter" of one indicator slot: the fields the slot's
// indicator type uses, that type's "&Vorgabe" values, and every field written back on closing.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tix {

struct ChartParameterLogik {
    std::map<std::string, std::string> text;  // Text6..Text9, Text17, Text18
    std::map<std::string, int16_t> index;     // Combo1, Combo8, Combo10
    std::map<std::string, bool> sichtbar;     // controls by name; missing = as laid out (shown)
    std::vector<std::string> Combo1, Combo8, Combo10;
    std::string Caption;
    int16_t ParamFenster = 0, ParamSlot = 0, Typ = 0;
    std::map<std::string, std::string> geladen;  // the texts as the window opened with them

    // Window fenster, slot slot, the layout and defaults of indicator type typ.
    void Laden(int16_t fenster, int16_t slot, int16_t typ);
    void Vorgabe();   // "&Vorgabe"
    void Details();   // "&Details": the caller goes on in the full dialog
    void Entladen();  // every way of closing: the fields back into the slot
    bool zeigt(const std::string& name) const;
};

// "&Vorgabe" of this window: Text7, Text8, Text9 (type 98 ends on 5 here).
std::array<float, 3> ChartParameterVorgabe(int16_t typ);

// Sets the dialog's hook: the window opens modally on AktChart[0], AktIndikator and the chosen
// indicator.
void RegistriereChartParameter();

}  // namespace tix
