#include "data/quotes/bar_clock.h"

#include <algorithm>
#include <string>

#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/status_label.h"
#include "data/quotes/daily_roll.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

constexpr int bc_Montag = 2;

// The bar clock's float arithmetic: minutes as a fraction of a day in 32 bits.
double bc_tagesteil(double minuten) { return static_cast<double>(static_cast<float>(minuten) / 1440.0f); }

double bc_teile(double a, double b)
{
    if (b == 0) core::raiseError(core::err::DivisionDurchNull);
    return a / b;
}

// n x len as the 16-bit product the grid is counted in.
double bc_produkt16(double n, int len)
{
    const double p = n * len;
    if (p < INT16_MIN || p > INT16_MAX) core::raiseError(core::err::Ueberlauf);
    return p;
}

// The end of the bar in progress now, before the weekend and case rules.
double bc_endzeit(int16_t k, int16_t wp, double now)
{
    const WPSatz& ws = WPVon(wp);
    const IntervallSatz& iv = RingZustand(k, wp);
    const double heute = core::Int(now);
    const double minuteDesTages = 1440.0 * (now - heute);
    const int ueber = ws.DauerMinuten + ws.StartMinuten - 1440;

    if (ueber > 0 && minuteDesTages < ueber) {
        // Early hours of a session past midnight: the grid counts from midnight.
        const float laenge = iv.IntervallMinuten;
        double n = core::Int(std::max(0.0, bc_teile(minuteDesTages, laenge)) + 1);
        auto zeit = [&] { return heute + static_cast<double>(static_cast<float>(n) * laenge / 1440.0f); };
        double t = zeit();
        while (t <= now) {
            n += 1;
            t = zeit();
        }
        return t;
    }

    const int s = startzeit_am_datum(k, wp, heute);
    const int len = intervall_am_datum(k, wp, heute);
    double n = core::Int(std::max(0.0, bc_teile(minuteDesTages - s, len)) + 1);
    auto zeit = [&] { return heute + bc_tagesteil(s) + bc_produkt16(n, len) / 1440.0; };
    double t = zeit();
    // A trading day of a session ending at midnight: its last bar ends there, not at the next
    // day's first bar.
    const int wochentag = core::Weekday(heute);
    if (ws.Zeitzonen.ZLast[k] == 0 && ws.StartMinuten + ws.DauerMinuten == 1440 && wochentag != 1 && wochentag != 7 &&
        s + bc_produkt16(n, len) == 1440)
        return heute + 1;
    if (core::Int(t) > heute) {
        // The end passed midnight: the session start of that later day.
        const double tag = core::Int(t);
        return tag + startzeit_am_datum(k, wp, tag) / 1440.0;
    }
    while (t <= now) {
        n += 1;
        t = zeit();
    }
    return t;
}

enum class BcFall { Keiner, SitzungBeginn, SitzungEnde, RingVoll, VorBasis };

BcFall bc_fall(int ueber)
{
    BcFall fall = BcFall::Keiner;
    if (ueber <= 0 && SuchStatus[0] == 1) fall = BcFall::SitzungBeginn;
    if (SuchStatus[0] == 2) fall = BcFall::SitzungEnde;
    if (NachEnde == -1) fall = BcFall::RingVoll;
    if (SuchLage == 1) fall = BcFall::VorBasis;
    return fall;
}

// Computes and stores the end time; returns true when the daily roll has to run.
bool bc_stelle(int16_t k, int16_t wp)
{
    const WPSatz& ws = WPVon(wp);
    const IntervallSatz& iv = RingZustand(k, wp);
    double& naechste = NaechsteZeit[static_cast<size_t>(k)].at(static_cast<size_t>(wp));
    const double laenge = iv.IntervallMinuten;

    double t = bc_endzeit(k, wp, core::clock::Now());
    naechste = t;
    SucheBarEnde(t, k, wp);

    if (SuchStatus[1] == -1) {
        // Weekend: the end of Monday's first bar.
        while (core::Weekday(t) != bc_Montag) t += 1;
        const double tag = core::Int(t);
        t = tag + startzeit_am_datum(k, wp, tag) / 1440.0 + bc_tagesteil(laenge);
        naechste = t;
        SucheBarEnde(t, k, wp);
    }

    const int ueber = ws.DauerMinuten + ws.StartMinuten - 1440;
    switch (bc_fall(ueber)) {
    case BcFall::SitzungBeginn:
        naechste = core::Int(t) + ws.StartMinuten / 1440.0 + laenge / 1440.0;
        return true;
    case BcFall::SitzungEnde: {
        const double tag = core::Int(t);
        naechste = tag + 1 + startzeit_am_datum(k, wp, tag) / 1440.0 + laenge / 1440.0;
        return true;
    }
    case BcFall::RingVoll:
        return true;
    case BcFall::VorBasis: {
        const double tag = core::Int(iv.Basis);
        naechste = tag + startzeit_am_datum(k, wp, tag) / 1440.0 + laenge / 1440.0;
        return false;
    }
    case BcFall::Keiner:
        break;
    }
    return false;
}

}  // namespace

void nexttime(int16_t intervall, int16_t wp)
{
    // One log line per call, however many steps fail.
    bool gemeldet = false;
    auto zeile = [&](const core::RuntimeError&) {
        if (gemeldet) return std::string();
        gemeldet = true;
        return "F:nexttime " + core::StrTrim(static_cast<int32_t>(wp)) + " " +
               core::StrTrim(static_cast<int32_t>(intervall));
    };
    bool rollen = false;
    // A failed computation leaves no end time to roll to.
    if (core::StepWith(zeile, [&] { rollen = bc_stelle(intervall, wp); }) != 0) return;
    if (rollen) core::StepWith(zeile, [&] { Checkpointer(wp, intervall, L_Uhrzeit, 1); });
}

}  // namespace tix
