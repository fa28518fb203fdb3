/*
 * Gives the hooks of the screen setups their storage; they start empty, and ResetBildschirmHooks
 * empties them again. Calling an empty std::function throws std::bad_function_call, so a caller
 * tests the hook first. A new hook needs its definition here and its line in the reset, or it
 * keeps pointing at its old owner.
 */
#include "charts/setups/setup_hooks.h"

namespace tix::bildschirm_hooks {
std::function<bool(int16_t)> ListenfensterOffen;
std::function<void(int16_t, Fensterlage&)> listenplatz_merken;
std::function<int16_t(int16_t)> ListenfensterZustand;
std::function<int32_t(int16_t)> ListenfensterBreite;
std::function<void(int16_t, int16_t)> ListenfensterZustandSetzen;
std::function<void(int16_t)> ListenfensterPlatzieren;
std::function<void(int16_t)> ListenfensterZeigen;
std::function<void()> KursfensterSchliessen;
std::function<bool(int32_t&, int32_t&, int32_t&, int32_t&, int16_t&)> HauptfensterLage;
std::function<void(int32_t, int32_t, int32_t, int32_t, int16_t)> HauptfensterPlatzieren;
std::function<void()> HauptfensterNormal;
std::function<int32_t()> BildschirmHoehe;
std::function<void(int16_t)> chartplatz_merken;
std::function<void(int16_t, int16_t)> chart_platz_anwenden;
std::function<void()> TraderSetupWechsel;
std::function<void()> TraderRequestModulStats;
std::function<void(int16_t)> SchreibVanaly;
std::function<void(int16_t)> SchreibWavestFenster;
std::function<void(int16_t)> LiesVanaly;
std::function<void(int16_t)> LiesWavestFenster;
std::function<void(int16_t)> SkinAnwenden;
std::function<void()> SetzeLaufband;
}  // namespace tix::bildschirm_hooks

namespace tix {
// RegistriereBildschirmSetups sets the main window, chart window and most list window hooks again.
// KursfensterSchliessen, the trader, file, skin and ticker tape hooks are not among them and have
// to come from their own owners.
void ResetBildschirmHooks()
{
    using namespace bildschirm_hooks;
    ListenfensterOffen = nullptr;
    listenplatz_merken = nullptr;
    ListenfensterZustand = nullptr;
    ListenfensterBreite = nullptr;
    ListenfensterZustandSetzen = nullptr;
    ListenfensterPlatzieren = nullptr;
    ListenfensterZeigen = nullptr;
    KursfensterSchliessen = nullptr;
    HauptfensterLage = nullptr;
    HauptfensterPlatzieren = nullptr;
    HauptfensterNormal = nullptr;
    BildschirmHoehe = nullptr;
    chartplatz_merken = nullptr;
    chart_platz_anwenden = nullptr;
    TraderSetupWechsel = nullptr;
    TraderRequestModulStats = nullptr;
    // One chain suits these four because they share a signature; each takes over the empty state
    // of the one to its right.
    SchreibVanaly = SchreibWavestFenster = LiesVanaly = LiesWavestFenster = nullptr;
    SkinAnwenden = nullptr;
    SetzeLaufband = nullptr;
}
}  // namespace tix
