#include "data/quotes/time_grid.h"

#include <cstdint>
#include <limits>

#include "data/zones/zone_table.h"
#include "core/date_texts.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/trading_calendar.h"
#include "data/quotes/quote_records.h"
#include "data/securities/wp_satz.h"

namespace tix {

int16_t SuchStatus[2] = {0, 0};
// The trading calendar's day-number search and the bar search leave their answer in one word.
int16_t& SuchLage = SuchErgebnis;
int16_t NachEnde = 0;
int32_t VorBasisSlot = 0;
int16_t BarZeitWochentag = 0;
int32_t BarZeitZaehler[2] = {0, 0};
int32_t SucheBarZaehler[2] = {0, 0};

namespace {

constexpr double tg_MinutenJeTag = 1440.0;
constexpr int tg_Samstag = 7;
constexpr int tg_Sonntag = 1;

// The counters only count; they wrap instead of overflowing.
void tg_zaehle(int32_t& z) { z = static_cast<int32_t>(static_cast<uint32_t>(z) + 1u); }

const ZoneSatz& tg_zone(const ZonenTabelle& t, int z)
{
    if (z < 0 || z > 10) core::raiseError(core::err::Index);
    return t.Zone[z];
}

// A slot number far outside every ring still fits the 32-bit result words.
int32_t tg_slot(double r)
{
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r < lo ? lo : (r > hi ? hi : r));
}

// Overnight and weekend rules of the search: a time in the early hours of a session that runs
// past midnight belongs to the day before; a weekend day becomes Monday's session start.
// Returns true when the weekend rule moved the date.
bool tg_sitzungstag(double& day, double& minute, int s, int l)
{
    if (s + l > 1440 && s + l >= minute + 1440) {
        minute += 1440;
        day -= 1;
        if (core::Weekday(day) == tg_Samstag) day -= 1;
        if (core::Weekday(day) == tg_Sonntag) day -= 2;
    }
    const int wd = core::Weekday(day);
    if (wd != tg_Samstag && wd != tg_Sonntag) return false;
    day += wd == tg_Samstag ? 2 : 1;
    minute = s;
    SuchStatus[1] = -1;
    return true;
}

// Session position of the minute: at or before the start gives the day's first bar, after the
// end its last one.
void tg_sitzungslage(double& minute, int s, int l, float laenge)
{
    SuchStatus[0] = 0;
    if (minute > s + l) {
        SuchStatus[0] = 2;
        minute = s + l;
    }
    if (minute <= s) {
        SuchStatus[0] = 1;
        minute = core::RoundHalfEven(s + static_cast<double>(laenge));
    }
}

// Trading days between the day of the grid's origin and the searched day.
double tg_handelstage(double day, double ursprung, int ursprungWochentag)
{
    const double dd = day - core::Int(ursprung);
    const double wk = core::Int(dd / 7);
    double dw = dd - 7 * wk;
    if (core::Weekday(day) < ursprungWochentag) dw -= 2;
    return 5 * wk + dw;
}

// Set while SucheBarRelativ searches: slots are relative and not cut at the ring's end.
bool tg_unbegrenzt = false;

// End of the ring: the newest slot for a time beyond it. A time beyond the end always needs a
// roll, also in a small ring (else its newest slot would be overwritten for ever).
double tg_ringende(double r, int32_t kapazitaet)
{
    if ((kapazitaet - r < 20 && kapazitaet > 50) || r > kapazitaet) NachEnde = -1;
    if (SuchLage != 1) SuchLage = -1;
    if (r > kapazitaet && tg_unbegrenzt) {
        SuchLage = 2;
        return r;
    }
    if (r > kapazitaet) {
        r = kapazitaet;
        SuchLage = -1;
    }
    return r;
}

int32_t tg_ergebnis(double r, const IntervallSatz& iv)
{
    if (SuchLage == 1) {
        VorBasisSlot = tg_slot(r);
        return -2;
    }
    if (tg_unbegrenzt) return tg_slot(r);
    return PhysischerSatz(tg_slot(r), iv.Kapazitaet, iv.Zeiger);
}

// Whole days, weeks and the minute of the day for m minutes from a session start.
struct TgTagMinute {
    double d = 0, w = 0, minute = 0;
};

TgTagMinute tg_zerlege(double m, int l)
{
    TgTagMinute x;
    x.d = l == 0 ? 0 : core::Int(m / l);
    x.w = core::Int(x.d / 5);
    x.d -= 5 * x.w;
    x.minute = core::RoundHalfEven(m - x.d * l - 5 * x.w * l);
    return x;
}

double tg_barZeitOhneZonen(int32_t rel, const IntervallSatz& iv, int l)
{
    tg_zaehle(BarZeitZaehler[0]);
    const double m = core::RoundHalfEven(static_cast<double>(iv.IntervallMinuten) * rel);
    TgTagMinute x = tg_zerlege(m, l);
    if (x.minute == 0) {
        // The bar ends exactly at the end of the previous trading day.
        x.d -= 1;
        if (x.d < 0) {
            x.d = 4;
            x.w -= 1;
        }
        x.minute = l;
    }
    double t = iv.Basis + 7 * x.w + x.d + x.minute / tg_MinutenJeTag;
    if (core::Weekday(t) % 7 < iv.BasisWochentag % 7) t += 2;  // the week wrapped past a weekend
    // The indicators read this as the weekday of the bar returned.
    BarZeitWochentag = static_cast<int16_t>(core::Weekday(t));
    return t;
}

double tg_barZeitMitZonen(int32_t rel, int16_t k, const ZonenTabelle& zt)
{
    tg_zaehle(BarZeitZaehler[1]);
    int z = zt.ZLast[k];
    for (int i = zt.ZFirst[k]; i <= zt.ZLast[k]; ++i) {
        if (rel < tg_zone(zt, i).ZKPoint[k]) {
            z = i - 1;
            break;
        }
    }
    const ZoneSatz& zs = tg_zone(zt, z);
    const double p = zs.ZKPoint[k];
    const double f = p + zs.ZKIntJeTag[k] - zs.ZKOffset[k];
    if (f > rel) return zs.ZKDate[k] + static_cast<double>(zs.ZKInt[k]) * (rel - p + 1) / tg_MinutenJeTag;

    // Later days: m counts the bar's start from the session start of the zone's second day.
    const double m = core::RoundHalfEven((rel - f) * static_cast<double>(zs.ZKInt[k]));
    double day0 = core::Int(zs.ZKDate[k]) + 1;
    if (core::Weekday(day0) == tg_Sonntag)
        day0 += 1;
    else if (core::Weekday(day0) == tg_Samstag)
        day0 += 2;
    const TgTagMinute x = tg_zerlege(m, zs.ZHMinutenDauer);
    double t = day0 + zs.ZHStartMinuten / tg_MinutenJeTag + 7 * x.w + x.d + x.minute / tg_MinutenJeTag +
               static_cast<double>(zs.ZKInt[k] / 1440.0f);
    if (core::Weekday(t) < core::Weekday(day0)) t += 2;
    if (core::Weekday(t) == tg_Samstag) t += 2;
    return t;
}

int32_t tg_sucheOhneZonen(double t, int16_t k, int16_t wp)
{
    tg_zaehle(SucheBarZaehler[0]);
    NachEnde = 0;
    SuchLage = 0;
    VorBasisSlot = 0;
    const IntervallSatz& iv = RingZustand(k, wp);
    if (iv.Basis == 0) return 0;
    // A ring without a bar length or slots has no grid: no bar.
    if (iv.IntervallMinuten == 0 || iv.Kapazitaet <= 0) return 0;
    SuchStatus[1] = 0;
    if (t < iv.Basis) SuchLage = 1;

    const WPSatz& ws = WPVon(wp);
    const int s = ws.StartMinuten;
    const int l = ws.DauerMinuten;
    double day = core::Int(t);
    // More than 0.3 seconds past a whole minute counts as the next minute.
    double minute = core::Int((t - day) * tg_MinutenJeTag + 0.995);
    tg_sitzungstag(day, minute, s, l);
    const double tage = tg_handelstage(day, iv.Basis, iv.BasisWochentag);
    tg_sitzungslage(minute, s, l, iv.IntervallMinuten);

    const float q = static_cast<float>(minute - s) / iv.IntervallMinuten;
    double r = core::Int(static_cast<double>(q) + tage * iv.BarsJeTag + 0.99983);
    r = tg_ringende(r, iv.Kapazitaet);
    return tg_ergebnis(r, iv);
}

}  // namespace

IntervallSatz& RingZustand(int16_t intervall, int16_t wp)
{
    if (intervall < 1 || intervall > 3 || wp < 0) core::raiseError(core::err::Index);
    auto& tabelle = IntervallTabelle[static_cast<size_t>(intervall)];
    if (static_cast<size_t>(wp) >= tabelle.size()) core::raiseError(core::err::Index);
    return tabelle[static_cast<size_t>(wp)];
}

WPSatz& WPVon(int16_t wp)
{
    if (wp < 0 || static_cast<size_t>(wp) >= WPTabelle.size()) core::raiseError(core::err::Index);
    return WPTabelle[static_cast<size_t>(wp)];
}

double GitterTagVor(double tag)
{
    double vor = core::Int(tag) - 1;
    while (core::Weekday(vor) == tg_Samstag || core::Weekday(vor) == tg_Sonntag) vor -= 1;
    return vor;
}

double BarZeit(int32_t satznr, int16_t intervall, int16_t wp)
{
    const WPSatz& ws = WPVon(wp);
    if (ws.Art == wpart::Extern) {
        // An external security's bar number is a day number of the stock folder's calendar.
        if (satznr < INT16_MIN || satznr > INT16_MAX) core::raiseError(core::err::Ueberlauf);
        return DatfileInTag(static_cast<int16_t>(satznr));
    }
    const IntervallSatz& iv = RingZustand(intervall, wp);
    return BarZeitRelativ(RelativerSlot(satznr, iv.Kapazitaet, iv.Zeiger), intervall, wp);
}

double BarZeitRelativ(int32_t rel, int16_t intervall, int16_t wp)
{
    const WPSatz& ws = WPVon(wp);
    const IntervallSatz& iv = RingZustand(intervall, wp);
    if (ws.Zeitzonen.ZLast[intervall] == 0) return tg_barZeitOhneZonen(rel, iv, ws.DauerMinuten);
    return tg_barZeitMitZonen(rel, intervall, ws.Zeitzonen);
}

int32_t SucheBarRelativ(double zeit, int16_t intervall, int16_t wp)
{
    struct Unbegrenzt {
        Unbegrenzt() { tg_unbegrenzt = true; }
        ~Unbegrenzt() { tg_unbegrenzt = false; }
    } unbegrenzt;
    const int32_t b = SucheBar(zeit, intervall, wp);
    return b == -2 && SuchLage == 1 ? VorBasisSlot : b;
}

std::string BarZeitText(int32_t satznr, int16_t intervall, int16_t wp)
{
    return ZeitStempel12(BarZeit(satznr, intervall, wp));
}

int32_t SucheBar(double zeit, int16_t intervall, int16_t wp)
{
    const WPSatz& ws = WPVon(wp);
    RingZustand(intervall, wp);
    const ZonenTabelle& zt = ws.Zeitzonen;
    if (zt.ZAnzahl == 0 || zt.ZLast[intervall] == 0) return tg_sucheOhneZonen(zeit, intervall, wp);

    tg_zaehle(SucheBarZaehler[1]);
    int z = zt.ZLast[intervall];
    for (int i = zt.ZFirst[intervall]; i <= zt.ZLast[intervall]; ++i) {
        if (zeit < tg_zone(zt, i).ZKDate[intervall]) {
            z = i - 1;
            break;
        }
    }
    if (z < zt.ZFirst[intervall]) {
        SuchLage = 1;
        SuchStatus[0] = 1;
        SuchStatus[1] = 0;  // no weekend move was made; a stale mark would mislead the bar clock
        NachEnde = 0;
        VorBasisSlot = 0;
        return -2;
    }
    return SucheBarKern(zeit, static_cast<int16_t>(z), intervall, wp);
}

int32_t SucheBarEnde(double zeit, int16_t intervall, int16_t wp)
{
    const WPSatz& ws = WPVon(wp);
    RingZustand(intervall, wp);
    const ZonenTabelle& zt = ws.Zeitzonen;
    const bool ohneZonen = zt.ZAnzahl == 0 || zt.ZLast[intervall] == 0;
    if (ohneZonen && ws.StartMinuten + ws.DauerMinuten == tg_MinutenJeTag) {
        const double day = core::Int(zeit);
        const int vortag = core::Weekday(day - 1);
        // Half a second before midnight lies in the last bar by the search's own minute rule.
        if (core::Int((zeit - day) * tg_MinutenJeTag + 0.995) == 0 && vortag != tg_Samstag && vortag != tg_Sonntag)
            return SucheBar(day - 0.5 / 86400.0, intervall, wp);
    }
    return SucheBar(zeit, intervall, wp);
}

int32_t SucheBarKern(double zeit, int16_t zone, int16_t intervall, int16_t wp)
{
    NachEnde = 0;
    SuchLage = 0;
    VorBasisSlot = 0;
    const IntervallSatz& iv = RingZustand(intervall, wp);
    if (iv.Basis == 0) return 0;
    const ZonenTabelle& zt = WPVon(wp).Zeitzonen;
    const int16_t k = intervall;
    int z = zone;
    const ZoneSatz* zs = &tg_zone(zt, z);
    if (zs->ZKInt[k] == 0 || iv.Kapazitaet <= 0) return 0;
    SuchStatus[1] = 0;
    if (zeit < zs->ZKDate[k]) SuchLage = 1;

    double day = core::Int(zeit);
    double minute = core::Int((zeit - day) * tg_MinutenJeTag + 0.995);
    int s = zs->ZHStartMinuten;
    int l = zs->ZHMinutenDauer;
    const bool wochenende = tg_sitzungstag(day, minute, s, l);
    if (wochenende && z < zt.ZLast[k] && core::Int(tg_zone(zt, z + 1).ZKDate[k]) <= day) {
        // The Monday belongs to the next zone, with that zone's session.
        ++z;
        zs = &tg_zone(zt, z);
        if (zs->ZKInt[k] == 0) return 0;
        s = zs->ZHStartMinuten;
        l = zs->ZHMinutenDauer;
        minute = s;
    }
    const double tage = tg_handelstage(day, zs->ZKDate[k], zs->ZKWDay[k]);
    tg_sitzungslage(minute, s, l, zs->ZKInt[k]);

    const float q = static_cast<float>(minute - s) / zs->ZKInt[k];
    double r = core::Int(tage * zs->ZKIntJeTag[k] + static_cast<double>(q) - zs->ZKOffset[k] + 0.99983) +
               zs->ZKPoint[k] - 1;
    r = tg_ringende(r, iv.Kapazitaet);
    if (r == 0) r = 1;
    return tg_ergebnis(r, iv);
}

int16_t startzeit_am_datum(int16_t intervall, int16_t wp, double datum)
{
    const WPSatz& ws = WPVon(wp);
    RingZustand(intervall, wp);
    const ZonenTabelle& zt = ws.Zeitzonen;
    if (zt.ZLast[intervall] <= 0) return ws.StartMinuten;
    for (int i = zt.ZFirst[intervall]; i <= zt.ZLast[intervall]; ++i) {
        // A day before the oldest zone of the ring takes the oldest zone's session.
        if (core::Int(tg_zone(zt, i).ZKDate[intervall]) > datum)
            return tg_zone(zt, i > 0 ? i - 1 : 0).ZHStartMinuten;
    }
    return tg_zone(zt, zt.ZLast[intervall]).ZHStartMinuten;
}

int16_t intervall_am_datum(int16_t intervall, int16_t wp, double datum)
{
    const WPSatz& ws = WPVon(wp);
    const IntervallSatz& iv = RingZustand(intervall, wp);
    const ZonenTabelle& zt = ws.Zeitzonen;
    if (zt.ZLast[intervall] < 1) return core::CInt(iv.IntervallMinuten);
    for (int i = zt.ZFirst[intervall]; i <= zt.ZLast[intervall]; ++i) {
        if (core::Int(tg_zone(zt, i).ZKDate[intervall]) > datum)
            return core::CInt(tg_zone(zt, i > 0 ? i - 1 : 0).ZKInt[intervall]);
    }
    return core::CInt(tg_zone(zt, zt.ZLast[intervall]).ZKInt[intervall]);
}

void ResetZeitraster()
{
    SuchStatus[0] = SuchStatus[1] = 0;
    SuchLage = 0;
    NachEnde = 0;
    VorBasisSlot = 0;
    BarZeitWochentag = 0;
    BarZeitZaehler[0] = BarZeitZaehler[1] = 0;
    SucheBarZaehler[0] = SucheBarZaehler[1] = 0;
}

}  // namespace tix
