// Sets the hooks of the program core that the drawing objects fill: grafik.dat and
// messages2.dat are written whenever the settings file is.
#pragma once

namespace tix {

void RegistriereGrafikobjekte();

}  // namespace tix
