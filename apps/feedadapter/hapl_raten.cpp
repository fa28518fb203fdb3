/*
 * Turns the block intake's counters into one status line and records how fast the decoder's seen
 * count grows. blockStatistik gathers the counters, passes the line to label3 and then takes a
 * rate mark. The last mark's time and count stay in lade between calls, as the base of the next
 * rate.
 */
#include "apps/feedadapter/hapl_raten.h"

#include "apps/feedadapter/hapl_adapter.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"

#include <cmath>

namespace hapl {

void RatenMarke(Ratenverlauf& r, double& marke, int32_t& gesehenMarke, double jetzt, int32_t gesehen,
                const std::string& zeit)
{
    // A marke of 0 means no mark yet, so that call stores only the time. Equal times add no entry,
    // which keeps the divisor above zero.
    if (marke != 0 && jetzt - marke > 0) {
        if (++r.RatenPos > 1000) r.RatenPos = 1;
        if (++r.RatenAnzahl > 1000) r.RatenAnzahl = 1000;
        // From 500 seen at 100 s to 800 at 110 s gives 300 / 10 = 30 per second.
        const float rate = float(double(gesehen - gesehenMarke) / (jetzt - marke));
        r.Ratenring[std::size_t(r.RatenPos)] = rate;
        r.Ratenzeiten[std::size_t(r.RatenPos)] = zeit;
        gesehenMarke = gesehen;
        if (rate > r.RatenMax) r.RatenMax = rate;
    } else if (jetzt < marke) {
        // Past midnight the old count must not be divided by the few seconds of the new day.
        gesehenMarke = gesehen;
    }
    marke = jetzt;
}

// The share is cut, not rounded, to a tenth of a percent: 1 ms in 3 gives 333.3, then 333, then
// 33.3.
std::string BlockStatistikText(const BlockZaehler& z)
{
    // No time has passed yet right after the start: the share is then 0, not a division fault.
    const double anteil = z.vergangen == 0 ? 0.0 : std::floor(double(z.Dekodierzeit) / double(z.vergangen) * 1000.0) / 10.0;
    return "Blöcke:" + core::Str(z.Bloecke) + " S:" + core::Str(z.Gesendet) + " RR:" + core::Str(z.Nachschub) +
           " Zeit:" + core::Str(z.Dekodierzeit) + "[" + core::Str(z.Sendezeit) + "]" + " von:" +
           core::Str(int64_t(z.vergangen)) + core::Str(anteil) + " Treffer:" + core::Str(z.found) +
           " von:" + core::Str(z.seen) + "(" + core::Str(z.Relinks) + ")" + "MT R/S=" +
           core::Str(z.TiefeGespeichert) + core::Str(z.TiefeGesendet);
}

void Adapter::blockStatistik()
{
    int32_t found = 0, seen = 0;
    if (bibliothek) bibliothek->holfound(found, seen);
    // RatenMarke leaves the count alone on its first call; without this base the first rate would
    // include everything seen earlier.
    if (lade.ratenGesehen == 0) lade.ratenGesehen = seen;
    if (label3) {
        BlockZaehler z;
        z.Bloecke = Bloecke, z.Gesendet = Gesendet, z.Nachschub = Nachschub, z.Dekodierzeit = Dekodierzeit;
        z.Sendezeit = Sendezeit, z.vergangen = core::clock::TickCount() - StartTick;
        z.found = found, z.seen = seen, z.Relinks = Relinks ? *Relinks : 0;
        z.TiefeGespeichert = TiefeGespeichert, z.TiefeGesendet = TiefeGesendet;
        label3(BlockStatistikText(z));
    }
    RatenMarke(raten, lade.ratenMarke, lade.ratenGesehen, double(core::clock::Timer()), seen, Zeittext());
}

}  // namespace hapl
