#include "data/quotes/bar_resume.h"

#include <algorithm>
#include <array>

#include "core/program_exit.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/quote_row.h"
#include "data/quotes/server_exchange.h"
#include "data/quotes/tick_averages.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

constexpr float br_KeinTief = 999999.0f;

// The ring slot of a bar, its end and the time its ticks begin after; slot 0 when the ring has
// no grid for it.
struct BrZeitraum {
    int32_t slot = 0;
    double von = 0;
    double ende = 0;
};

BrZeitraum br_zeitraumIn(int16_t k, int16_t wp, int32_t slot, double ende)
{
    BrZeitraum z;
    if (slot < 1 || slot > RingZustand(k, wp).Kapazitaet) return z;
    z.slot = slot;
    z.ende = ende;
    z.von = BalkenBeginn(k, wp, ende);
    return z;
}

BrZeitraum br_zeitraumBis(int16_t k, int16_t wp, double ende) { return br_zeitraumIn(k, wp, SucheBarEnde(ende, k, wp), ende); }

// The bar in progress: the one the minute check closes next, once the bar clock has set its
// end; before that, the bar of the present time in today's grid.
BrZeitraum br_laufend(int16_t k, int16_t wp, double jetzt)
{
    const auto su = static_cast<size_t>(wp);
    const auto ku = static_cast<size_t>(k);
    if (su < NaechsteZeit[ku].size() && NaechsteZeit[ku][su] > 0) return br_zeitraumBis(k, wp, NaechsteZeit[ku][su]);
    BrZeitraum z;
    const int32_t slot = SucheBar(jetzt, k, wp);
    if (slot < 1) return z;
    const bool vorBeginn = SuchStatus[0] == 1;
    const double heute = core::Int(jetzt);
    const double ende = BarZeit(slot, k, wp);
    // A ring not yet rolled over today (or a weekend) has no slot for the bar in progress.
    if (core::Int(ende) != heute && ende != heute + 1) return z;
    z.slot = slot;
    z.ende = ende;
    z.von = vorBeginn ? heute : BalkenBeginn(k, wp, ende);
    return z;
}

// The ticks of a span on one day: a bar ending at midnight takes the ticks of the day before.
void br_jeTick(int16_t wp, const BrZeitraum& z, const std::function<void(const TickSatz&)>& fn)
{
    const double tag = core::Int(z.von);
    const double bis = z.ende >= tag + 1 ? tag + 1 - 1e-9 : z.ende;
    JeTickImBereich(wp, z.von, bis, [&](const TickSatz& t) {
        if (t.Datum > z.von && t.Kurs > 0) fn(t);
    });
}

void br_nimm(AktBalkenSatz& b, float p)
{
    if (!(p > 0)) return;
    if (p > b.High) b.High = p;
    if (b.Low == 0 || b.Low == br_KeinTief || p < b.Low) b.Low = p;
    if (b.Open == 0) b.Open = p;
}

// A closed bar of interval k made of its ticks, as the minute check would have closed it: the
// averages are those of the newest ticks, the state the last run ended in.
bool br_ausTicks(int16_t wp, const BrZeitraum& z, KursSatz& bar)
{
    AktBalkenSatz b;
    double volumen = 0;
    br_jeTick(wp, z, [&](const TickSatz& t) {
        br_nimm(b, t.Kurs);
        b.Schluss = t.Kurs;
        volumen += t.Volumen;
    });
    if (b.Schluss == 0) return false;
    bar = KursSatz{};
    bar.Last = b.Schluss;
    bar.High = b.High;
    bar.Low = b.Low;
    bar.IntVol = static_cast<float>(volumen);
    if ((WPTabelle[static_cast<size_t>(wp)].OpenStattMedian & 1) != 0) bar.Open = b.Open;
    BalkenMitGD(wp, bar);
    return true;
}

// The bar whose span holds the tick time t, slot 0 when none does: a time after the session's
// end (ende is then the session's end) or on a day the grid has no bars. The search counts a
// time up to 0.3 s past a whole minute to the bar ending there; a tick there is in the next one.
BrZeitraum br_bei(int16_t k, int16_t wp, double t)
{
    BrZeitraum keiner;
    for (const double suche : {t, t + 0.31 / 86400.0}) {
        const int32_t slot = SucheBarEnde(suche, k, wp);
        if (slot < 1) return {};
        // The slot itself: a Friday's last bar ends at Monday 00:00, whose search is Monday's bar.
        const BrZeitraum z = br_zeitraumIn(k, wp, slot, BarZeit(slot, k, wp));
        if (z.slot > 0 && t > z.von && t <= z.ende) return z;
        keiner.ende = z.slot > 0 && t > z.ende ? z.ende : 0;
    }
    return keiner;
}

// The bars a run left unclosed when it ended, orderly or killed: every run closes the bars
// before its bar in progress at its start and each one it runs through, so only the periods of
// the ring's newest ticks before the bar in progress now can be open. Going back from the
// newest tick, each such period whose slot is still empty is made of its ticks, until a period
// with its bar or the start of that trading day.
void br_nachholen(int16_t k, int16_t wp, const BrZeitraum& laufend, const TickSatz& neuester)
{
    if (!(neuester.Datum > 0) || neuester.Datum > laufend.von) return;
    const double tag = core::Int(neuester.Datum);
    TickSatz t = neuester;
    double grenze = laufend.von;
    for (int runde = 0; runde < 4 * RingZustand(k, wp).BarsJeTag + 4; ++runde) {
        if (runde > 0) {
            int32_t satz = 0;
            suche_tick(wp, grenze, 1, satz, t);
            if (satz == 0 || !(t.Datum > 0) || t.Datum > grenze) return;
        }
        if (t.Datum < tag) return;
        const BrZeitraum z = br_bei(k, wp, t.Datum);
        if (z.slot < 1) {
            // A tick after the session's end lies in no bar; nor does one on a day without bars.
            const double weiter = z.ende > 0 ? z.ende : core::Int(t.Datum);
            if (weiter >= grenze) return;
            grenze = weiter;
            continue;
        }
        KursSatz gespeichert;
        lies_kurs(wp, k, z.slot, gespeichert);
        if (!gespeichert.leer()) return;
        KursSatz bar;
        if (br_ausTicks(wp, z, bar)) {
            schreib_kurs_in(z.slot, wp, k, bar);
            if (ServerModus == 1) KptrUpdate(k, wp);
        }
        grenze = z.von;
    }
}

}  // namespace

double BalkenBeginn(int16_t k, int16_t wp, double ende)
{
    double tag = core::Int(ende);
    double schluss = ende;
    // A session ending at midnight ends its day's last bar there; the grid gives a Friday's
    // such bar Monday's midnight, since it has no weekend.
    if (tag == ende) {
        tag = GitterTagVor(ende);
        schluss = tag + 1;
    }
    const double von = schluss - static_cast<double>(RingZustand(k, wp).IntervallMinuten) / 1440.0;
    // The day's first bar holds the ticks before the session too; the day reset ends every bar.
    if (von <= tag + startzeit_am_datum(k, wp, tag) / 1440.0 + 1e-9) return tag;
    return std::max(von, tag);
}

bool ImLaufendenBalken(double zeit, int16_t k, int16_t wp)
{
    const double jetzt = core::clock::Now();
    const BrZeitraum z = br_laufend(k, wp, jetzt);
    // A time read back from a text may lie a hair after the clock that wrote it.
    return z.slot > 0 && zeit >= z.von && zeit <= jetzt + 1.0 / 86400.0;
}

void BalkenAusRingen(int16_t wp)
{
    const double jetzt = core::clock::Now();
    const auto su = static_cast<size_t>(wp);
    const WPSatz& ws = WPTabelle.at(su);
    KurszeileSatz& zeile = KurszeilenTabelle.at(su);
    TickSatz neuester;
    if (ws.TickZeiger > 0) lies_trade2(wp, ws.TickZeiger, neuester);
    std::array<BrZeitraum, 4> z{};
    std::array<double, 4> volumen{};
    for (int16_t k = 1; k <= 3; ++k) {
        const auto ku = static_cast<size_t>(k);
        AktBalkenSatz& b = AktBalken[ku].at(su);
        b.High = 0;
        b.Low = br_KeinTief;
        b.Open = 0;
        b.Schluss = 0;
        z[ku] = br_laufend(k, wp, jetzt);
        if (z[ku].slot > 0 && ws.Art == wpart::Normal) core::Quiet([&] { br_nachholen(k, wp, z[ku], neuester); });
    }
    // The ticks of the bars in progress, read once for the intervals whose spans lie on one day.
    float letzter = 0;
    for (size_t erster = 1; erster <= 3; ++erster) {
        if (z[erster].slot < 1) continue;
        const double tag = core::Int(z[erster].von);
        bool schonGelesen = false;
        for (size_t k = 1; k < erster; ++k) schonGelesen = schonGelesen || (z[k].slot > 0 && core::Int(z[k].von) == tag);
        if (schonGelesen) continue;
        BrZeitraum alle = z[erster];
        for (size_t k = erster + 1; k <= 3; ++k)
            if (z[k].slot > 0 && core::Int(z[k].von) == tag) {
                alle.von = std::min(alle.von, z[k].von);
                alle.ende = std::max(alle.ende, z[k].ende);
            }
        br_jeTick(wp, alle, [&](const TickSatz& t) {
            for (size_t k = erster; k <= 3; ++k) {
                if (z[k].slot < 1 || t.Datum <= z[k].von || t.Datum > z[k].ende) continue;
                AktBalkenSatz& b = AktBalken[k].at(su);
                br_nimm(b, t.Kurs);
                b.Schluss = letzter = t.Kurs;
                volumen[k] += t.Volumen;
            }
        });
    }
    for (int16_t k = 1; k <= 3; ++k) {
        const auto ku = static_cast<size_t>(k);
        if (z[ku].slot < 1) continue;
        AktBalkenSatz& b = AktBalken[ku].at(su);
        // A bar its slot holds already (an import, a session of this period) is part of it.
        KursSatz bar;
        if (core::Quiet([&] { lies_kurs(wp, k, z[ku].slot, bar); }) == 0 && bar.Last > 0) {
            br_nimm(b, bar.Open > 0 ? bar.Open : bar.Last);
            br_nimm(b, bar.High);
            br_nimm(b, bar.Low);
            br_nimm(b, bar.Last);
            if (b.Schluss == 0) b.Schluss = bar.Last;
        }
        // The bar's volume so far is that of its stored ticks, whatever day volume comes next.
        b.StartGVol = zeile.GVol - static_cast<float>(volumen[ku]);
    }
    if (zeile.Last == 0) zeile.Last = letzter;
}

}  // namespace tix
