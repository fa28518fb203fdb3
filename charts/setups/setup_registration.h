// Sets the hooks through which the main window, the settings file and the start-up reach the
// screen setups, and the ones the setups take from the main window and the chart windows.
#pragma once

namespace tix {
void RegistriereBildschirmSetups();
}
