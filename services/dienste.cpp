#include "services/dienste.h"

#include "services/messages.h"
#include "services/prio_steuerung.h"

namespace tix {

void RegistriereDienste()
{
    RegistrierePrioSteuerung();
    RegistriereMessages();
}

}  // namespace tix
