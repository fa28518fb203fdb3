// The day cycle of the live quote rows and the bars in progress: the daily reset and the
// retrieval stop.
#include "realtime/tick_intake.h"

#include "core/program_globals.h"
#include "core/runtime/error_step.h"
#include "core/runtime/file_system.h"
#include "data/securities/wp_satz.h"
#include "data/quotes/quote_row.h"
#include "intake/intake_globals.h"

#include <algorithm>

namespace tix {

void kurszeilen_tagesreset()
{
    core::Step("Tagesreset ", [] {
        const std::string merk = Basispfad + "merkkurs.da3";
        if (core::fs::Exists(merk)) core::fs::Remove(merk);
    });
    const int16_t anzahl = std::max<int16_t>(WPAnzahl[0], 0);
    const auto grenze = static_cast<size_t>(std::max(WPAnzahl[1], anzahl)) + 1;
    KurszeilenTabelle.assign(static_cast<size_t>(anzahl) + 1, KurszeileSatz{});
    for (int k = 1; k <= 3; ++k) {
        AktBalken[k].assign(grenze, AktBalkenSatz{});
        for (int s = 1; s <= anzahl; ++s) AktBalken[k][static_cast<size_t>(s)].Low = 999999.0f;
    }
    // A new day's quotes carry the new day's volume, so they are stored again.
    AbrufBeendet = 0;
}

void kurszeilen_abrufstopp()
{
    AbrufBeendet = -1;
    const int16_t anzahl = WPAnzahl[0];
    for (int s = 1; s <= anzahl && static_cast<size_t>(s) < KurszeilenTabelle.size(); ++s) {
        KurszeileSatz& z = KurszeilenTabelle[static_cast<size_t>(s)];
        z.LeerZaehler = 0;
        if (z.GVol != 0 && static_cast<size_t>(s) < WPTabelle.size()) WPTabelle[static_cast<size_t>(s)].TagesVolumen = z.GVol;
        // The bars in progress keep the volume of their ticks, which the next start's first quote adds to.
        for (int k = 1; k <= 3; ++k)
            if (static_cast<size_t>(s) < AktBalken[k].size()) AktBalken[k][static_cast<size_t>(s)].StartGVol -= z.GVol;
        z.GVol = z.GleichVol = z.Last = z.LVol = z.BalkenVol = 0;
        z.Open = z.High = z.Low = 0;
    }
}

}  // namespace tix
