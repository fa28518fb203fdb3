/*
 * Keeps the shared state through which other code reaches the order form: one engine pointer, the
 * loaded flags and a set of replaceable hooks. The two functions that act on windows go through
 * these hooks and test them first, since calling an empty std::function throws.
 */
#include "orders/engine/order_form_calls.h"

#include "orders/engine/order_records.h"

#include "core/program_globals.h"

namespace tix {

namespace {
Trader* instanz = nullptr;
}  // namespace

int16_t TraderGeladen = 0;
// Slot 0 stays unused so that pad numbers index directly.
int16_t TriggerOffen[11] = {};

namespace orderform_calls {
std::function<void()> TraderZeigen;
std::function<void(int16_t, int16_t)> TriggerZeigen;
std::function<void(int16_t)> TriggerFokus;
std::function<int16_t(int16_t)> TriggerChartEintrag;
std::function<void(int16_t)> TriggerEntladen;
std::function<void()> TriggerMenue;
std::function<void()> AuswertungZeigen;
std::function<void(int16_t)> Process_GlSv3;
std::function<void()> FrageTimerEin;
std::function<void(const std::string&, const std::string&)> OrderAbgelehnt;
std::function<void(const std::string&)> Slist1Add;
std::function<void()> KelvaronAktivieren;
}  // namespace orderform_calls

Trader* TraderInstanz() { return instanz; }
void SetzeTraderInstanz(Trader* trader) { instanz = trader; }

void OrderformOeffnen(int16_t index)
{
    // Mode and open flag are set before the form is shown, so code run by the hook already sees
    // them.
    PelmoraModus = index != 0 ? 1 : 0;
    OrderModulGeoeffnet = 1;
    if (orderform_calls::TraderZeigen) orderform_calls::TraderZeigen();
}

void SchliesseTrigger(int16_t n)
{
    namespace c = orderform_calls;
    for (int16_t i = 1; i <= 10; ++i) {
        if (!TriggerOffen[i] || !c::TriggerChartEintrag || !c::TriggerEntladen) continue;
        // Choice entries count from 0 and chart windows from 1: entry 2 is window 3. Entry -1
        // gives 0 and matches no window.
        if (c::TriggerChartEintrag(i) + 1 == n) c::TriggerEntladen(i);
    }
}

void ResetOrderFormCalls()
{
    namespace c = orderform_calls;
    c::TraderZeigen = nullptr;
    c::TriggerZeigen = nullptr;
    c::TriggerFokus = nullptr;
    c::TriggerChartEintrag = nullptr;
    c::TriggerEntladen = nullptr;
    c::TriggerMenue = nullptr;
    c::AuswertungZeigen = nullptr;
    c::Process_GlSv3 = nullptr;
    c::FrageTimerEin = nullptr;
    c::OrderAbgelehnt = nullptr;
    c::Slist1Add = nullptr;
    c::KelvaronAktivieren = nullptr;
    // Only forgotten, not deleted; the engine belongs to whoever registered it.
    instanz = nullptr;
    TraderGeladen = 0;
    for (auto& t : TriggerOffen) t = 0;
}

}  // namespace tix
