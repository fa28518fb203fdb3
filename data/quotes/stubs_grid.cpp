// TEMPORARY link stubs until the owner's code lands; the owner deletes this file.
#include "addons/zones/zone_computation.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/daily_roll.h"
#include "data/quotes/time_grid.h"
namespace tix {
namespace { [[noreturn]] static void stubs_grid_pending() { core::raiseError(5); } }
// Without initialisers these globals start at 0, and the arrays have the indexes 0 and 1.
int16_t SuchStatus[2]; int16_t SuchLage; int16_t NachEnde; int32_t VorBasisSlot;
int16_t BarZeitWochentag; int32_t BarZeitZaehler[2]; int32_t SucheBarZaehler[2];
// Needs no return statement: the helper is marked noreturn, so control does not come back from it.
double BarZeit(int32_t, int16_t, int16_t) { stubs_grid_pending(); }
int32_t SucheBar(double, int16_t, int16_t) { stubs_grid_pending(); }
int32_t SucheBarKern(double, int16_t, int16_t, int16_t) { stubs_grid_pending(); }
int16_t startzeit_am_datum(int16_t, int16_t, double) { stubs_grid_pending(); }
int16_t intervall_am_datum(int16_t, int16_t, double) { stubs_grid_pending(); }
// Does nothing and raises nothing, so resetting stays possible while the calculations around it
// end in error 5.
void ResetZeitraster() {}
void nexttime(int16_t, int16_t) { stubs_grid_pending(); }
void Checkpointer(int16_t, int16_t, QLabel*, int16_t) { stubs_grid_pending(); }
void Neuezonen1(int16_t, int16_t, ZonenTabelle&, int32_t) { stubs_grid_pending(); }
}
