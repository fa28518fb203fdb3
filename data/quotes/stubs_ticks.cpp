// TEMPORARY link stubs until the owner's code lands; the owner deletes this file.
#include "core/runtime/runtime_error.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_ring.h"
namespace tix {
namespace { [[noreturn]] static void stubs_ticks_pending() { core::raiseError(5); } }
void schreib_trade2(int16_t, const TickSatz&) { stubs_ticks_pending(); }
void schreib_trade2block(int16_t, int16_t, std::span<const TickSatz>) { stubs_ticks_pending(); }
void schreib_bidask(int16_t, int32_t, const BidAskSatz&) { stubs_ticks_pending(); }
// The running position is passed by reference but stays unchanged, because the error is raised
// first.
void schreib_bidaskblock(int16_t, int32_t&, int16_t, std::span<const BidAskSatz>, std::span<const float>) { stubs_ticks_pending(); }
void lies_trade2(int16_t, int32_t, TickSatz&) { stubs_ticks_pending(); }
double tick_zeit(int16_t, int32_t) { stubs_ticks_pending(); }
// None of the result references is written; a caller that catches the error still holds its old
// values.
void lies_tradeHiLo(int16_t, int32_t&, float&, float&, float&, int32_t&, int32_t&) { stubs_ticks_pending(); }
void gd_leeren(int16_t, int16_t) { stubs_ticks_pending(); }
void gd_init(core::RecordFile&, int16_t, int16_t, QLabel*) { stubs_ticks_pending(); }
void alle_gd_init(int16_t, int16_t) { stubs_ticks_pending(); }
void GDupdate(int16_t) { stubs_ticks_pending(); }
// There is no state to clear here, so the reset returns normally, unlike the functions above,
// which raise error 5.
void ResetTickAverages() {}
}
