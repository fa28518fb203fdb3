/*
 * Turns one day of a security's quotes into the arrays a run computes on. LadeKursreihe finds the
 * day's first and last element in a ring of bars or ticks, unrolls that stretch into series
 * counted from 1 and then calls Glaette. Dimensioniere has to come before the series are filled
 * and Glaette after it, since both work on the same VudiDaten.
 */
#include "systems/vudi/vudi_kurse.h"

#include "charts/chart_record.h"
#include "core/indicator_library.h"
#include "core/runtime/error_step.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/tick_search.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"

namespace vudi {

// n = 0 copies the prices whatever typ says; a negative n, or a typ other than 0 to 2, leaves
// GlattReihe as it was.
void Glaette(VudiDaten& w, int16_t n, int16_t typ)
{
    const int32_t L = w.ReihenLaenge;
    auto& preis = w.KursReihe[1];
    auto& g = w.GlattReihe;
    if (n == 0) {
        for (int32_t i = 1; i <= L; ++i)
            g[i] = preis[i];
        return;
    }
    if (n < 0)
        return;
    core::Step("LadeKursreihe", [&] {
        if (typ == 0) {
            for (int32_t i = 1; i <= n && i <= L; ++i)
                g[i] = 0;
            tix::Qvx6.Routine<void(const float*, float*, int32_t, int32_t, int32_t)>("meanextra_l")(preis.data(), g.data(),
                                                                                                  L, n, 1);
            float summe = 0;
            int32_t zahl = 0;
            // The first n - 1 places get a running mean of the non-zero prices so far, written
            // after the routine so that it stands. With n = 4, prices 10, 0, 20 give 10, 0, 15.
            for (int32_t i = 1; i <= n - 1 && i <= L; ++i) {
                summe += preis[i];
                if (preis[i] != 0) {
                    ++zahl;
                    g[i] = summe / static_cast<float>(zahl);
                } else {
                    g[i] = 0;
                }
            }
        } else if (typ == 1) {
            tix::Qvx6.Routine<void(const float*, float*, int32_t, float, int32_t)>("meanexpo_l")(
                preis.data(), g.data(), L, 2.0f / (static_cast<float>(n) + 1.0f), 1);
        } else if (typ == 2) {
            for (int32_t i = 1; i <= n && i <= L; ++i)
                g[i] = 0;
            tix::Qvx6.Routine<void(const float*, float*, int32_t, int32_t, int32_t)>("meanarithmetisch_l")(
                preis.data(), g.data(), L, n, 1);
        }
    });
}

bool LadeKursreihe(const PLLaufSatz& l, VudiDaten& w)
{
    const int16_t wp = l.WPNr;
    const int16_t iv = l.KursQuelle;
    if (wp < 1 || wp >= static_cast<int16_t>(tix::WPTabelle.size()))
        return false;
    const double anfang = l.Tag;
    // The search ends 0.01 day, about 14 minutes, before midnight, which keeps it inside the day.
    const double ende = l.Tag + 1 - 0.01;
    int32_t a = 0, e = 0, c = 0, kap = 0;
    if (iv >= 1 && iv <= 3) {
        a = tix::SucheBar(anfang, iv, wp);
        e = tix::SucheBar(ende, iv, wp);
        if (a == e || a < 0 || e < 0)
            return false;
        kap = tix::RingZustand(iv, wp).Kapazitaet;
        // The day may wrap past the ring's end: kap = 1000, a = 990 and e = 10 give 10 + 1000 -
        // 990 + 1 = 21 bars.
        c = a > e ? e + kap - a + 1 : e - a + 1;
    } else {
        tix::TickSatz t1, t2;
        tix::suche_tick(wp, anfang, 2, a, t1);
        tix::suche_tick(wp, ende, 1, e, t2);
        if (a == 0 || e == 0 || t1.Datum > t2.Datum) {
            w.ReihenAnzahl = 0;
            return false;
        }
        kap = tix::WPTabelle[static_cast<std::size_t>(wp)].TickKapazitaet;
        if (e < a)
            e += kap;
        c = e - a + 1;
    }
    if (c < 1)
        return false;
    w.Dimensioniere(c);
    tix::Reihenblock ra, rb;
    ra.dimensioniere(w.ReihenLaenge);
    rb.dimensioniere(w.ReihenLaenge);
    int32_t start = a, bis = c;
    core::Step("LadeKursreihe", [&] {
        tix::Lieskurs(1, tix::ChartOrdnerQuelle(0), wp, iv < 1 || iv > 3 ? int16_t(0) : iv, start, bis, 1, ra, rb, iv < 1 || iv > 3 ? int16_t(1) : int16_t(0),
                      0, tix::TickZeitpuffer);
    });
    for (int32_t i = 1; i <= c; ++i) {
        const float k = ra.Reihe[1][i];
        w.KursReihe[1][i] = k;
        w.KursReihe[2][i] = ra.Reihe[2][i] != 0 ? ra.Reihe[2][i] : k;
        w.KursReihe[3][i] = ra.Reihe[3][i] != 0 ? ra.Reihe[3][i] : k;
        // A tick's time is joined from two series of rb, a bar's is looked up by ring slot: with a
        // = 990 and kap = 1000, i = 11 is slot 1000 and i = 12 is slot 1.
        if (iv < 1 || iv > 3)
            w.ZeitReihe[i] = tix::DatumAusHaelften(rb.Reihe[5][i], rb.Reihe[6][i]);
        else
            w.ZeitReihe[i] = tix::BarZeit(((i + a - 2) % kap) + 1, iv, wp);
    }
    Glaette(w, l.GlaettungsLaenge, l.GlaettungsTyp);
    w.ReihenAnzahl = c;
    return true;
}

}  // namespace vudi
