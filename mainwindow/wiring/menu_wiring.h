// The menu targets of the subsystems above the main window (chart windows, system services,
// the order engine): registered once at start, before the main window exists; the main
// window's own menus that the chart windows show and fill are linked once it exists.
#pragma once

namespace tix {

class MainForm;

void RegistriereMenueZiele();
void VerbindeHauptfensterMenues(MainForm& form);

}  // namespace tix
