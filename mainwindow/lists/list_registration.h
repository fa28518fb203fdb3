// Links the quote list windows, their dialogs, the security info window, the time
// synchronisation and the update search to the main window's menus, timers and the hooks of
// the other subsystems at start.
#pragma once

namespace tix {

void RegistriereListenfenster();

}  // namespace tix
