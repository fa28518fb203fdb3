#include "alarms/anchor_mapping.h"

#include <cmath>
#include <cstdlib>

#include "alarms/grafik_tabelle.h"
#include "charts/chart_record.h"
#include "core/runtime/clock.h"
#include "core/runtime/number_text.h"
#include "core/trading_calendar.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace tix {

namespace {

// Mod of the program's integer arithmetic: both sides rounded to whole numbers, the result with the sign of the
// left side.
int64_t mod(double a, int64_t c)
{
    const int64_t ai = static_cast<int64_t>(core::RoundHalfEven(a));
    return c == 0 ? 0 : ai % c;
}

// Ring position (1 = oldest, C = the newest) of a record; a negative record stays as it is.
int64_t lage(const AnkerBezug& a, double b)
{
    if (b < 0) return static_cast<int64_t>(core::RoundHalfEven(b));
    return mod(b - a.zeiger + a.kapazitaet - 1, a.kapazitaet) + 1;
}

float spalte(const AnkerBezug& a, double r) { return static_cast<float>((r - a.r0 + a.teiler) / a.teiler + 1); }

// The line's value at position e, measured between the anchors' positions e1 and e2.
float aufDerLinie(const GrafikSatz& g, double e1, double e2, double e)
{
    return static_cast<float>(g.Wert1 + (static_cast<double>(g.Wert2) - g.Wert1) * (e - e1) / (e2 - e1));
}

}  // namespace

AnkerBezug AnkerBezugSetzen(int16_t fenster)
{
    AnkerBezug a;
    a.fenster = fenster;
    if (fenster < 1 || fenster > kChartFensterMax) return a;
    const ChartSatz& c = ChartFenster[static_cast<std::size_t>(fenster)];
    if (c.WP < 1 || static_cast<std::size_t>(c.WP) >= WPTabelle.size()) return a;
    const WPSatz& ws = WPTabelle[static_cast<std::size_t>(c.WP)];
    a.wp = c.WP;
    a.intervall = c.Intervall;
    a.teiler = c.Verdichtung == 0 ? 1 : std::abs(static_cast<int32_t>(c.Verdichtung));
    const bool fremd = ws.Art == wpart::Extern;
    a.art = fremd ? ChartArt::Extern : c.Verdichtung > 0 ? ChartArt::Tick : ChartArt::Balken;
    const int64_t s = c.ErsterSlot;
    double n = 0;
    switch (a.art) {
    case ChartArt::Tick:
        a.kapazitaet = ws.TickKapazitaet;
        a.zeiger = ws.TickZeiger;
        if (a.kapazitaet <= 0) return a;
        n = a.zeiger;
        break;
    case ChartArt::Balken: {
        if (a.intervall < 1 || a.intervall > 3) return a;
        const IntervallSatz& iv = RingZustand(a.intervall, a.wp);
        if (iv.Kapazitaet <= 0 || iv.Basis == 0 || iv.IntervallMinuten == 0) return a;
        a.kapazitaet = iv.Kapazitaet;
        // The ring pointer names the oldest slot; the newest is the one before it.
        a.zeiger = static_cast<int32_t>(mod(static_cast<double>(iv.Zeiger) - 2 + a.kapazitaet, a.kapazitaet) + 1);
        a.tNeu = BarZeit(a.zeiger, a.intervall, a.wp);
        n = SucheBar(core::clock::Now(), a.intervall, a.wp);
        break;
    }
    case ChartArt::Extern:
        // Day numbers of the stock folder's calendar: positions without a ring to wrap.
        a.r0 = static_cast<int32_t>(s + 1);
        a.xJetzt = static_cast<float>((SerialInTag(core::clock::Now()) + 1.0 - a.r0 + a.teiler) / a.teiler);
        a.gueltig = true;
        return a;
    }
    // The first column's and the current position are taken one past their ring position, so
    // the newest slot does not wrap to the front.
    const int64_t cap = a.kapazitaet;
    a.r0 = static_cast<int32_t>(lage(a, static_cast<double>(s)) + 1);
    const int64_t rn = lage(a, n) + 1;
    a.xJetzt = static_cast<float>(static_cast<double>(rn - a.r0 + a.teiler) / a.teiler);
    if (a.xJetzt < 0) a.xJetzt += static_cast<float>(static_cast<double>(cap) / a.teiler);
    a.gueltig = true;
    return a;
}

bool AnkerAbbilden(const AnkerBezug& a, const GrafikSatz& g, float& x1, float& y1, float& x2, float& y2)
{
    if (!a.gueltig) return false;
    y1 = g.Wert1;
    y2 = g.Wert2;
    switch (a.art) {
    case ChartArt::Tick: {
        const int64_t l1 = lage(a, g.Zeit1), l2 = lage(a, g.Zeit2);
        x1 = spalte(a, static_cast<double>(l1));
        x2 = spalte(a, static_cast<double>(l2));
        // The ring wrapped between the anchors.
        if (l2 < l1) x2 += static_cast<float>(static_cast<double>(a.kapazitaet) / a.teiler);
        return true;
    }
    case ChartArt::Extern:
        x1 = spalte(a, SerialInTag(g.Zeit1));
        x2 = spalte(a, SerialInTag(g.Zeit2));
        return true;
    case ChartArt::Balken: break;
    }
    // Anchor 1; one later than the newest bar moves to it, at the line's value there.
    double r1 = SucheBarRelativ(g.Zeit1, a.intervall, a.wp);
    if (g.Zeit1 > a.tNeu) {
        const double e1 = SucheBarRelativ(g.Zeit1, 3, a.wp), e2 = SucheBarRelativ(g.Zeit2, 3, a.wp);
        if (e1 == e2) return false;
        y1 = aufDerLinie(g, e1, e2, SucheBarRelativ(a.tNeu, 3, a.wp));
        r1 = SucheBarRelativ(a.tNeu, a.intervall, a.wp);
    }
    x1 = spalte(a, r1);
    // Anchor 2; one later than the newest bar moves three days past it, along the object's own
    // interval.
    double r2 = SucheBarRelativ(g.Zeit2, a.intervall, a.wp);
    if (SuchStatus[0] == 2) r2 += 1;
    if (g.Zeit2 > a.tNeu) {
        if (g.Intervall < 1 || g.Intervall > 3) return false;
        const double e1 = SucheBarRelativ(g.Zeit1, g.Intervall, a.wp), e2 = SucheBarRelativ(g.Zeit2, g.Intervall, a.wp);
        if (e1 == e2) return false;
        const double t3 = a.tNeu + 3;
        y2 = aufDerLinie(g, e1, e2, SucheBarRelativ(t3, g.Intervall, a.wp));
        r2 = SucheBarRelativ(t3, a.intervall, a.wp);
    }
    x2 = spalte(a, r2);
    return true;
}

bool TagesendeSpalte(const AnkerBezug& a, const GrafikSatz& g, float& xTag)
{
    if (!a.gueltig) return false;
    if (a.art == ChartArt::Balken) {
        const double c = SucheBarRelativ(core::Int(g.Zeit2) + 1, a.intervall, a.wp);
        xTag = static_cast<float>((c + 1 - a.r0 + a.teiler) / a.teiler);
        return true;
    }
    if (a.art != ChartArt::Tick) return false;
    int32_t satz = 0;
    TickSatz t;
    suche_tick(a.wp, core::Int(g.TickZeit1) + 1, 1, satz, t);
    if (satz == 0) return false;
    xTag = spalte(a, static_cast<double>(lage(a, satz)));
    return true;
}

}  // namespace tix
