/*
 * Turns the leader's first and last shown bar into times, searches those times in the follower's
 * ring and sets the follower's range from the positions found. Positions rather than slots are
 * subtracted, because the ring's oldest bar can lie in any slot. The follower is redrawn only when
 * all checks pass.
 */
#include "charts/windows/chart_sync.h"

#include "charts/chart_record.h"
#include "charts/windows/chart_windows.h"
#include "core/runtime/clock.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

// With capacity 100 and Zeiger 30, slot 30 gives 1 and slot 29 gives 100. The second modulo keeps
// negative differences in range; an empty ring gives 0.
int32_t ring_position(int32_t slot, int16_t n)
{
    const ChartSatz& c = ChartFenster.at(static_cast<std::size_t>(n));
    const IntervallSatz& iv = RingZustand(c.Intervall, c.WP);
    if (iv.Kapazitaet <= 0) return 0;
    return ((iv.Kapazitaet + slot - iv.Zeiger) % iv.Kapazitaet + iv.Kapazitaet) % iv.Kapazitaet + 1;
}

void sync_ausrichten(int16_t fuehrer, int16_t folger, int16_t& ergebnis)
{
    ergebnis = 0;
    ChartSatz& L = ChartFenster.at(static_cast<std::size_t>(fuehrer));
    ChartSatz& F = ChartFenster.at(static_cast<std::size_t>(folger));
    if (L.WP == 0 || F.WP == 0) {
        ergebnis = 1;
        return;
    }
    if (WPVon(L.WP).Art != WPVon(F.WP).Art) {
        ergebnis = 3;
        return;
    }
    if (L.Verdichtung + F.Verdichtung != 0) {
        ergebnis = 2;
        return;
    }
    F.Schalter[1] = L.Schalter[1];
    const int32_t kap = RingZustand(L.Intervall, L.WP).Kapazitaet;
    if (kap <= 0) return;
    auto zeit = [&](int32_t b) {
        // Display bar 1 is ErsterSlot itself; with capacity 100 and ErsterSlot 90, bar 20 wraps to
        // slot 9.
        const int32_t slot = ((b + L.ErsterSlot - 2) % kap + kap) % kap + 1;
        return BarZeit(slot, L.Intervall, L.WP);
    };
    const double t1 = zeit(L.AnzeigeVon);
    const double t2 = zeit(L.AnzeigeBis);
    int32_t slot1 = SucheBar(t1, F.Intervall, F.WP);
    int32_t p1 = ring_position(slot1, folger);
    // Found, or before the follower's oldest bar (then it starts at that bar).
    bool gefunden = SuchLage == -1 && slot1 >= 1;
    if (SuchLage == 1) {
        p1 = 1;
        gefunden = true;
    }
    if (!gefunden) return;
    const int32_t pJetzt = ring_position(SucheBar(core::clock::Now(), F.Intervall, F.WP), folger);
    const int32_t p2 = ring_position(SucheBar(t2, F.Intervall, F.WP), folger);
    // Positions 40 (start), 100 (now) and 90 (end) give 60 visible bars and FreiRechts -9.
    F.SichtBalken = pJetzt - p1;
    F.FreiRechts = p2 - pJetzt + 1;
    F.Bauart = 0;
    F.Vorlauf = 0;
    if (L.ReplayVerdeckt > 0) F.ReplayVerdeckt = L.ReplayVerdeckt;
    chart_auffrischen(F.WP, folger);
}

}  // namespace tix
