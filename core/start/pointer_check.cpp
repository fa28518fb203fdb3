#include "core/start/pointer_check.h"

#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/status_label.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/security_lists.h"
#include "data/securities/wp_satz.h"

namespace tix {

int32_t TickZeigerSuche(int32_t p, int32_t c, const std::function<double(int32_t slot)>& zeit)
{
    if (p < 1 || c < 1) return p;
    const double t0 = zeit(p);
    int32_t start = 1;
    int32_t schritt = c > 300000 ? 1000 : 100;
    int32_t k = start;
    for (;;) {
        bool aelter = false;
        for (k = start; k <= c; k += schritt) {
            const int32_t slot = static_cast<int32_t>((static_cast<int64_t>(p) + k - 1) % c) + 1;
            if (zeit(slot) + 0.00000001 < t0) {
                aelter = true;
                break;
            }
        }
        // The offset where a pass begins was found newer by the pass before (or is offset 1),
        // so an older tick there ends the search at once.
        if (schritt == 1 || (aelter && k == start)) break;
        // A coarse pass that ran past the capacity may have stepped over the first older tick
        // near the end: that stretch is searched finer as well.
        start = k - schritt > 1 ? k - schritt : 1;
        schritt = schritt == 1000 ? 100 : 1;
    }
    if (k == 1) return p;
    return static_cast<int32_t>((static_cast<int64_t>(p) + k - 2) % c) + 1;
}

void TickZeigerPruefung()
{
    SetzeAnzeige(L_Uhrzeit, "TK Init");
    for (int16_t wp = 1; wp <= WPAnzahl[0]; ++wp) {
        WPSatz& s = WPTabelle[static_cast<std::size_t>(wp)];
        const int32_t p = s.TickZeiger;
        if (p <= 0) continue;
        SetzeAnzeige(L_Uhrzeit, "T:" + WPFeld(s.Bezeichnung, 20));
        // An unreadable tick keeps the time read before it.
        TickSatz tick;
        const int32_t neu = TickZeigerSuche(p, s.TickKapazitaet, [&](int32_t slot) {
            core::Quiet([&] { lies_trade2(wp, slot, tick); });
            return tick.Datum;
        });
        if (neu == p) continue;
        s.TickZeiger = neu;
        if (ServerModus == 1) core::Quiet([wp] { TptrUpdate(wp); });
        Padd2("TP Korr-" + core::Str(p) + ">" + core::Str(neu));
    }
    SetzeAnzeige(L_Uhrzeit, "T:OK");
}

}  // namespace tix
