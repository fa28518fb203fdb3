#include "services/dienste.h"

#include "core/protokol.h"
#include "services/bistenfo.h"
#include "services/messages.h"
#include "services/prio_steuerung.h"
#include "services/terminliste.h"

namespace tix {

void RegistriereDienste()
{
    RegistrierePrioSteuerung();
    RegistriereMessages();
    RegistriereTerminliste();
    BistenfoSchreiben = bistenfo_schreiben;
}

}  // namespace tix
