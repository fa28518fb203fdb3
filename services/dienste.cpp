#include "services/dienste.h"

#include "services/prio_steuerung.h"

namespace tix {

void RegistriereDienste()
{
    RegistrierePrioSteuerung();
}

}  // namespace tix
