// Start of the system services: fills the hooks of the real-time road, the feed link, the
// dates list and the settings that these services serve. Main calls it once at start.
#pragma once

namespace tix {

void RegistriereDienste();

}  // namespace tix
