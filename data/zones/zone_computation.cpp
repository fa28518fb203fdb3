#include "data/zones/zone_computation.h"

#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

bool nz_samstag(double d) { return core::Weekday(d) == 7; }
bool nz_sonntag(double d) { return core::Weekday(d) == 1; }

double nz_teile(double a, double b)
{
    if (b == 0) core::raiseError(core::err::DivisionDurchNull);
    return a / b;
}

ZoneSatz& nz_zone(ZonenTabelle& t, int z)
{
    if (z < 0 || z > 10) core::raiseError(core::err::Index);
    return t.Zone[z];
}

// Trading days (Monday to Friday) from von through bis, both included.
double nz_handelstage(double von, double bis)
{
    const double w = core::Int((bis - von) / 7);
    double tage = 5 * w;
    for (double x = von; x <= bis - 7 * w; x += 1)
        if (!nz_samstag(x) && !nz_sonntag(x)) tage += 1;
    return tage;
}

double nz_tagZurueck(double x)
{
    x -= 1;
    if (nz_sonntag(x)) x -= 2;
    if (nz_samstag(x)) x -= 1;
    return x;
}

// The walk's running values over the zones of one interval.
struct NzLauf {
    double rest = 0;  // slots of the ring not yet given to a zone
    double ende = 0;  // last trading day of the zone being looked at
    int erste = 0, letzte = 0, vorher = 0;
};

// A zone whose days all fit into the slots left.
void nz_ganzeZone(ZoneSatz& zs, int k, double bedarf, NzLauf& l)
{
    l.rest -= bedarf;
    zs.ZKDate[k] = zs.Splitdatum + zs.ZHStartMinuten / 1440.0;
    zs.ZKOffset[k] = 0;
    zs.ZKLDate[k] = l.ende;
    zs.ZKWDay[k] = static_cast<int16_t>(core::Weekday(zs.ZKDate[k]));
    zs.ZKPoint[k] = static_cast<int32_t>(l.rest + 1);
    // The zone before ends on the trading day before this split (Friday before a Monday).
    l.ende = zs.Splitdatum - 1;
    if (nz_sonntag(l.ende)) l.ende -= 2;
    if (nz_samstag(l.ende)) l.ende -= 1;
}

// The zone in which the ring begins: it takes all remaining slots, its oldest day possibly
// only partly.
void nz_teilZone(ZoneSatz& zs, int k, NzLauf& l)
{
    const double jeTag = zs.ZKIntJeTag[k];
    const double tage2 = core::Int(nz_teile(l.rest, jeTag));
    const double w = core::Int(tage2 / 5);
    const double rest5 = tage2 - 5 * w;
    double x = l.ende - 7 * w + 1;
    if (nz_samstag(x)) x += 2;
    if (nz_sonntag(x)) x += 1;
    for (int i = 0; i < rest5; ++i) {
        x -= 1;
        if (nz_sonntag(x)) x -= 2;
        if (nz_samstag(x)) x -= 1;
    }
    const double teil = l.rest - jeTag * tage2;
    double start = x + zs.ZHStartMinuten / 1440.0;
    double versatz = 0;
    if (teil > 0) {
        x = nz_tagZurueck(x);
        const double laenge = zs.ZKInt[k];
        start = x + (zs.ZHStartMinuten + zs.ZHMinutenDauer - laenge * teil) / 1440.0;
        versatz = core::CInt(nz_teile(zs.ZHMinutenDauer, laenge) - teil);
    }
    zs.ZKDate[k] = start;
    zs.ZKOffset[k] = versatz;
    zs.ZKLDate[k] = l.ende;
    zs.ZKWDay[k] = static_cast<int16_t>(core::Weekday(start));
    zs.ZKPoint[k] = 1;
    l.rest = 0;
}

void nz_intervall(int16_t wp, int16_t k, ZonenTabelle& t, int32_t datum)
{
    IntervallSatz& iv = RingZustand(k, wp);
    WPSatz& ws = WPVon(wp);
    NzLauf l;
    l.rest = iv.Kapazitaet;
    l.ende = datum;
    for (int z = t.ZAnzahl; z >= 0; --z) {
        ZoneSatz& zs = nz_zone(t, z);
        if (zs.Splitdatum <= datum) {
            bool teilzone = z == 0;
            if (z >= 1) {
                const double bedarf = zs.ZKIntJeTag[k] * nz_handelstage(zs.Splitdatum, l.ende);
                if (l.rest >= bedarf) {
                    if (l.letzte == 0) l.letzte = z;
                    l.erste = z;
                    nz_ganzeZone(zs, k, bedarf, l);
                } else {
                    teilzone = true;
                }
            }
            if (teilzone) {
                if (l.letzte == 0) l.letzte = z;
                l.erste = z;
                nz_teilZone(zs, k, l);
            }
            if (l.rest == 0 && z > 0) l.vorher = z - 1;
        }
        if (l.rest == 0) break;
    }

    // Code that knows nothing of zones works with the current zone's session.
    const int c = (l.erste != 0 || l.letzte != 0) ? l.letzte : l.vorher;
    const ZoneSatz& zc = nz_zone(t, c);
    iv.Basis = zc.ZKDate[k];
    iv.Checkpoint = zc.ZKLDate[k];
    iv.BasisWochentag = zc.ZKWDay[k];
    iv.BarsJeTag = zc.ZKIntJeTag[k];
    ws.StartMinuten = zc.ZHStartMinuten;
    ws.DauerMinuten = zc.ZHMinutenDauer;
    if (iv.BarsJeTag == 1) iv.IntervallMinuten = ws.DauerMinuten;
    t.ZFirst[k] = static_cast<int16_t>(l.erste);
    t.ZLast[k] = static_cast<int16_t>(l.letzte);
    t.ZLastZone[k] = static_cast<int16_t>(l.vorher);
}

void nz_leere(ZonenTabelle& t, int k)
{
    for (ZoneSatz& zs : t.Zone) {
        zs.ZKDate[k] = 0;
        zs.ZKOffset[k] = 0;
        zs.ZKLDate[k] = 0;
        zs.ZKWDay[k] = 0;
        zs.ZKPoint[k] = 0;
    }
}

}  // namespace

void Neuezonen1(int16_t wp, int16_t intervall, ZonenTabelle& table, int32_t datum)
{
    if (intervall < 0 || intervall > 3) {
        core::Step("Neuezonen1", [] { core::raiseError(core::err::Index); });
        return;
    }
    const int16_t von = intervall == 0 ? 1 : intervall;
    const int16_t bis = intervall == 0 ? 3 : intervall;
    for (int16_t k = von; k <= bis; ++k) nz_leere(table, k);
    for (int16_t k = von; k <= bis; ++k) {
        if (core::Step("Neuezonen1", [&] { nz_intervall(wp, k, table, datum); }) != 0) {
            // Half-computed fields would mislead the time grid: the interval falls back to its
            // own ring state, which the failed computation left unchanged.
            nz_leere(table, k);
            table.ZFirst[k] = table.ZLast[k] = table.ZLastZone[k] = 0;
        }
    }
}

void ZoneNullFuellen(int16_t wp)
{
    WPSatz& ws = WPVon(wp);
    ZoneSatz& z0 = ws.Zeitzonen.Zone[0];
    if (z0.ZHMinutenDauer == 0) {
        z0.ZHStartMinuten = ws.StartMinuten;
        z0.ZHMinutenDauer = ws.DauerMinuten;
    }
    for (int16_t k = 1; k <= 3; ++k) {
        if (z0.ZKInt[k] != 0 && z0.ZKIntJeTag[k] != 0) continue;
        const IntervallSatz& iv = RingZustand(k, wp);
        z0.ZKInt[k] = iv.IntervallMinuten;
        z0.ZKIntJeTag[k] = iv.BarsJeTag;
    }
}

void BasisZoneAusRingen(ZonenTabelle& z, const WPSatz& s, const IntervallSatz iv[4])
{
    if (z.ZAnzahl != 0) return;
    ZoneSatz& b = z.Zone[0];
    b.ZHStartMinuten = s.StartMinuten;
    b.ZHMinutenDauer = s.DauerMinuten;
    b.Splitdatum = 1;
    for (int k = 1; k <= 3; ++k) {
        b.ZKDate[k] = iv[k].Basis;
        b.ZKInt[k] = iv[k].IntervallMinuten;
        // A ring without a bar length has no bars per day (instead of a division by zero).
        b.ZKIntJeTag[k] = iv[k].IntervallMinuten != 0 ? core::CInt(s.DauerMinuten / iv[k].IntervallMinuten) : 0;
        b.ZKLDate[k] = iv[k].Checkpoint;
        b.ZKWDay[k] = iv[k].BasisWochentag;
        b.ZKPoint[k] = -1;
    }
}

}  // namespace tix
