#include "data/quotes/bar_resume.h"

#include <algorithm>
#include <array>

#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/quote_row.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

constexpr float br_KeinTief = 999999.0f;

// The ring slot of the bar in progress at jetzt and the time its ticks begin; slot 0 when the
// ring has no grid for it.
struct BrZeitraum {
    int32_t slot = 0;
    double von = 0;
};

BrZeitraum br_zeitraum(int16_t k, int16_t wp, double jetzt)
{
    BrZeitraum z;
    const int32_t slot = SucheBar(jetzt, k, wp);
    if (slot < 1) return z;
    const bool vorBeginn = SuchStatus[0] == 1;
    const double heute = core::Int(jetzt);
    const double ende = BarZeit(slot, k, wp);
    // A ring not yet rolled over today (or a weekend) has no slot for the bar in progress.
    if (core::Int(ende) != heute) return z;
    z.slot = slot;
    z.von = ende - static_cast<double>(RingZustand(k, wp).IntervallMinuten) / 1440.0;
    // The day's first bar holds the ticks before the session too; the day reset ends every bar.
    if (vorBeginn || z.von <= heute + startzeit_am_datum(k, wp, heute) / 1440.0 + 1e-9) z.von = heute;
    z.von = std::max(z.von, heute);
    return z;
}

void br_nimm(AktBalkenSatz& b, float p)
{
    if (!(p > 0)) return;
    if (p > b.High) b.High = p;
    if (b.Low == 0 || p < b.Low) b.Low = p;
    if (b.Open == 0) b.Open = p;
}

}  // namespace

bool ImLaufendenBalken(double zeit, int16_t k, int16_t wp)
{
    const double jetzt = core::clock::Now();
    const BrZeitraum z = br_zeitraum(k, wp, jetzt);
    // A time read back from a text may lie a hair after the clock that wrote it.
    return z.slot > 0 && zeit >= z.von && zeit <= jetzt + 1.0 / 86400.0;
}

void BalkenAusRingen(int16_t wp)
{
    const double jetzt = core::clock::Now();
    const auto su = static_cast<size_t>(wp);
    std::array<BrZeitraum, 4> z{};
    std::array<float, 4> volumen{};
    double frueh = jetzt;
    for (int16_t k = 1; k <= 3; ++k) {
        AktBalkenSatz& b = AktBalken[static_cast<size_t>(k)].at(su);
        b.High = 0;
        b.Low = br_KeinTief;
        b.Open = 0;
        z[static_cast<size_t>(k)] = br_zeitraum(k, wp, jetzt);
        if (z[static_cast<size_t>(k)].slot > 0) frueh = std::min(frueh, z[static_cast<size_t>(k)].von);
    }
    float letzter = 0;
    JeTickImBereich(wp, frueh, jetzt, [&](const TickSatz& t) {
        if (!(t.Kurs > 0)) return;
        letzter = t.Kurs;
        for (size_t k = 1; k <= 3; ++k) {
            if (z[k].slot < 1 || t.Datum < z[k].von) continue;
            br_nimm(AktBalken[k].at(su), t.Kurs);
            volumen[k] += t.Volumen;
        }
    });
    KurszeileSatz& zeile = KurszeilenTabelle.at(su);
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
        }
        if (zeile.GVol > volumen[ku]) b.StartGVol = zeile.GVol - volumen[ku];
    }
    if (zeile.Last == 0) zeile.Last = letzter;
}

}  // namespace tix
