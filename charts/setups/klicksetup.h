// Showing another screen setup, or reloading the current one.
#pragma once
#include <cstdint>

namespace tix {

// modus 0: switch (the setup being left is saved first; the current setup: nothing is closed or
// read); 2: reload setup from its file, saving nothing.
void Klicksetup(int16_t setup, int16_t modus);

}  // namespace tix
