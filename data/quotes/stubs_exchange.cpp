// TEMPORARY link stubs until the owner's code lands; the owner deletes this file.
#include "core/runtime/runtime_error.h"
#include "data/quotes/last_prices.h"
#include "data/quotes/server_exchange.h"
namespace tix {
namespace { [[noreturn]] static void stubs_exchange_pending() { core::raiseError(5); } }
// These variables have real storage, so other code can link against them and read or set them
// without an error.
int16_t ZeigerSchliessen = 1; std::string ClientStatusText; int16_t MerkkursGesperrt = 0;
void TptrUpdate(int16_t) { stubs_exchange_pending(); }
void KptrUpdate(int16_t, int16_t) { stubs_exchange_pending(); }
void MerkUpdate(int16_t) { stubs_exchange_pending(); }
void MerkStringUpdate(int16_t, int16_t) { stubs_exchange_pending(); }
// Returns quietly where the neighbours raise an error, so a general reset can call it.
void ResetServerExchange() {}
// Raises error 5 before anything is written.
void schreib_merkkurs() { stubs_exchange_pending(); }
void lieskursstand() { stubs_exchange_pending(); }
void SichereAlleOrdner() { stubs_exchange_pending(); }
void ResetLastPrices() {}
}
