// Sets the chart painter's and the volume-analysis settings form's hooks to the add-ons at start.
#pragma once

namespace tix {
void RegistriereZusatzmodule();
}
