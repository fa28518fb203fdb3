// The menu side of the screen setups, window arrangements and skins: switching, backing up,
// restoring and copying setups, renaming the current one, switching arrangements, the skin
// choice. The current arrangement and the window title it gives stand in the main window's
// face (core/main_window_face.h); reading and writing the setup and arrangement files belongs
// to the screen setups, reached through setup_hooks there.
#pragma once
#include "core/main_window_face.h"

#include <cstdint>
#include <functional>
#include <string>

namespace tix {

void m2_80_Click(int16_t index);
// Returns the list text of the setups backed up ("1/3/").
std::string m2_81_Click(int16_t index);
void m2_1310_Click(int16_t k);
void m9999_Click();
void m_activeskins_Click(int16_t i);

void ResetSetups();

}  // namespace tix
