/*
 * Keeps the two forms of a tick anchor, record number and date-time, in step. LinienAnpassen goes
 * from number to time and Linientickcheck from time back to number, so the second relies on times
 * the first or the drawing code has stored. Both walk the global object table from 1 to GeAnzahl
 * and change its records in place.
 */
#include "alarms/tick_anchors.h"

#include <cmath>
#include <string>

#include "alarms/grafik_tabelle.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/runtime/text_trim.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/tick_search.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

// Anchors are stored as double. Halves round to the even number, so 2.5 gives 2; the negated test
// also rejects NaN, which fails every comparison.
int32_t satznummer(double zeit)
{
    const double r = core::RoundHalfEven(zeit);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) core::raiseError(core::err::Ueberlauf);
    return static_cast<int32_t>(r);
}

// A negative number becomes a huge index and so gets the empty folder. That string is static
// because a reference to it is returned.
const std::string& ordnerVon(int16_t wp)
{
    static const std::string leer;
    return static_cast<std::size_t>(wp) < WPOrdner.size() ? WPOrdner[static_cast<std::size_t>(wp)] : leer;
}

}  // namespace

void LinienAnpassen()
{
    const uint32_t t0 = core::clock::TickCount();
    const int16_t n = WPAnzahl[0];
    for (int32_t i = 1; i <= GeAnzahl; ++i) {
        GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(i)];
        if (g.TickFaktor < 1 || g.TickZeit1 != 0) continue;
        const std::string schluessel = core::RTrim(g.Schluessel);
        int16_t wp = 0;
        for (int16_t s = 1; s <= n && static_cast<std::size_t>(s) < WPTabelle.size(); ++s)
            if (core::RTrim(WPTabelle[static_cast<std::size_t>(s)].Ticker) == schluessel && ordnerVon(s) == g.Ordner) {
                wp = s;
                break;
            }
        if (wp == 0) continue;
        // Each anchor has its own guarded step, so a failure at the first does not keep the second
        // from being filled.
        core::Quiet([&] {
            TickSatz t;
            lies_trade2(wp, satznummer(g.Zeit1), t);
            g.TickZeit1 = t.Datum;
        });
        core::Quiet([&] {
            TickSatz t;
            lies_trade2(wp, satznummer(g.Zeit2), t);
            g.TickZeit2 = t.Datum;
        });
    }
    // Unsigned subtraction stays right when the tick counter wraps.
    Padd2("Linien anpassen" + core::Str(static_cast<int32_t>(core::clock::TickCount() - t0)));
}

// The counters are added to, not reset, so the caller sets their start.
void Linientickcheck(int16_t wp, int32_t& geloescht, int32_t& korrigiert)
{
    if (wp < 0 || static_cast<std::size_t>(wp) >= WPTabelle.size()) core::raiseError(core::err::Index);
    const std::string ticker = core::RTrim(WPTabelle[static_cast<std::size_t>(wp)].Ticker);
    const std::string& ordner = ordnerVon(wp);
    int fehler = 0;
    const int32_t anzahl = GeAnzahl;
    for (int32_t i = 1; i <= anzahl; ++i) {
        GrafikSatz& g = GrafikTabelle[static_cast<std::size_t>(i)];
        if (g.TickFaktor < 1 || core::RTrim(g.Schluessel) != ticker) continue;
        if (!g.Ordner.empty() && g.Ordner != ordner) continue;
        // At most nine failures per call are logged.
        core::StepWith(
            [&](const core::RuntimeError&) { return ++fehler <= 9 ? "F:Linientickcheck " + ticker : std::string(); },
            [&] {
                int32_t n1 = 0, n2 = 0;
                TickSatz t1, t2;
                suche_tick(wp, g.TickZeit1, 2, n1, t1);
                suche_tick(wp, g.TickZeit2, 1, n2, t2);
                if (n1 == 0 || n2 == 0) {
                    // Marked, not removed, so the numbers of later objects hold during the loop.
                    g.Schluessel = "-";
                    ++geloescht;
                    return;
                }
                ++korrigiert;
                g.Zeit1 = n1;
                g.TickZeit1 = t1.Datum;
                g.Zeit2 = n2;
                g.TickZeit2 = t2.Datum;
            });
    }
    Padd2("LTCheck Del:" + core::Str(geloescht) + "Kor:" + core::Str(korrigiert));
}

}  // namespace tix
