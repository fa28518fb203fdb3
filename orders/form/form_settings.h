// kelvaron.ini, the order form's settings: user name, bridge port and host (written quoted, so a
// comma cannot shift the values), the option "Orders im Chart darstellen" and the window's left
// and top edge in twips. A missing file leaves the form's defaults.
#pragma once
#include <cstdint>
#include <string>

namespace tix {

struct KelvaronIni {
    std::string Text1 = "USER";
    std::string Text2 = "4100";
    std::string Text3 = "127.0.0.1";
    int16_t Check4 = 0;
    int32_t Links = 0;
    int32_t Oben = 0;
};

// Reads what the file holds into the values (a short file leaves the rest as they are).
void LoadInit(KelvaronIni& ini);
void SaveInit(const KelvaronIni& ini);

}  // namespace tix
