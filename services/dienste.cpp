#include "services/dienste.h"

#include "services/messages.h"
#include "services/prio_steuerung.h"
#include "services/terminliste.h"

namespace tix {

void RegistriereDienste()
{
    RegistrierePrioSteuerung();
    RegistriereMessages();
    RegistriereTerminliste();
}

}  // namespace tix
