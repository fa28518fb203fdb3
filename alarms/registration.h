// Sets the hooks of the program core that the drawing objects and alarms fill: grafik.dat,
// messages2.dat and sms.dat are written whenever the settings file is; the alarm road, the
// line alarms, speech, the price-limit test of the tick road and the remote sound commands.
#pragma once

namespace tix {

void RegistriereGrafikobjekte();

}  // namespace tix
