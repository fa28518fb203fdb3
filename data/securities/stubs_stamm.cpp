// TEMPORARY link stubs until the owner's code lands; the owner deletes this file.
#include "core/runtime/runtime_error.h"
#include "data/securities/stamm_satz.h"
namespace tix {
namespace { [[noreturn]] static void stubs_stamm_pending() { core::raiseError(5); } }
int16_t AlteVersionenSichern = 0;
void schreib_ordner(int16_t) { stubs_stamm_pending(); }
}
