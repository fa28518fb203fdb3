/*
 * Computes volume-weighted averages, one-sided volume sums, a smoothed price band and a ratio of
 * rising to falling candles. Apart from the band, the procedures keep running sums that add the
 * newest bar and take out those leaving the window, so the bars must be passed in ascending order.
 * The band chains library calls over whole rows through scratch rows instead.
 */
#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "formulas/evaluators.h"
#include "formulas/scratch_series.h"
#include "formulas/volume_window.h"

namespace formulas {

void VolumenMov(const float* s, const float* v, float* r, int32_t menge, int32_t n)
{
    struct Handel {
        float preis, volumen;
    };
    std::vector<Handel> liste;
    liste.reserve(static_cast<size_t>(n) + 1);
    size_t aeltester = 0;
    double volumenSumme = 0, preisVolumen = 0;
    // Bars after the last price are not written and keep what the caller's row holds.
    int32_t letzter = n;
    while (letzter > 1 && s[letzter] == 0) --letzter;
    for (int32_t i = 1; i <= letzter; ++i) {
        if (v[i] > 0 && s[i] != 0) {
            liste.push_back({s[i], v[i]});
            volumenSumme += v[i];
            preisVolumen += s[i] * v[i];
            // The oldest trade goes only while the rest still reaches menge. With menge 100 and
            // volumes 60, 50, 70 the sum 180 drops the 60, then keeps 50 + 70, since 70 alone is
            // too little.
            while (aeltester + 1 < liste.size() && volumenSumme - liste[aeltester].volumen >= menge) {
                volumenSumme -= liste[aeltester].volumen;
                preisVolumen -= liste[aeltester].volumen * liste[aeltester].preis;
                ++aeltester;
            }
        }
        r[i] = (!liste.empty() && volumenSumme >= menge) ? Einzel(preisVolumen / volumenSumme) : 0.0f;
    }
}

void KumVolumen(const float* s, const float* v, float* r, int32_t fenster, int32_t n, int seite)
{
    if (fenster < 1) return;  // no window: the result stays 0
    std::vector<int16_t> richtung(static_cast<size_t>(n) + 1, 0);
    float vorher = 0;
    for (int32_t i = 1; i <= n; ++i) {
        if (s[i] == 0) continue;
        // The comparison is with the last bar that had a price, not the adjacent one: 5 0 6 marks
        // the third bar as rising. The first price has no direction.
        if (vorher != 0) richtung[i] = s[i] > vorher ? 1 : s[i] < vorher ? -1 : 0;
        vorher = s[i];
    }
    float auf = 0, ab = 0;
    std::deque<int32_t> im;
    for (int32_t i = 1; i <= n; ++i) {
        if (richtung[i] == 0) {
            r[i] = 0;
            continue;
        }
        (richtung[i] > 0 ? auf : ab) += v[i];
        im.push_back(i);
        // Rising and falling bars share one window, and unchanged bars take no place in it; until
        // it holds fenster bars the result is 0.
        while (static_cast<int32_t>(im.size()) > fenster) {
            const int32_t alt = im.front();
            im.pop_front();
            (richtung[alt] > 0 ? auf : ab) -= v[alt];
        }
        r[i] = static_cast<int32_t>(im.size()) == fenster ? (seite == 0 ? auf : ab) : 0.0f;
    }
}

void KeltnerBand(Lauf& l, float* c, float* h, float* lo, int16_t art, int16_t periode, int16_t m, float k,
                 float* oben, float* unten, int16_t variante)
{
    const int32_t n = l.n;
    auto glaette = [&](const float* q, float* z, int16_t p) {
        if (art == 0) l.lib.meanextra(q, z, n, p, 1);
        else if (art == 1) l.lib.meanexpo(q, z, n, ema_faktor(p), 1);
        else l.lib.meanarithmetisch(q, z, n, p);
    };
    Hilfsreihen hilf(n + 2);
    float *gc = hilf.neu(), *gh = hilf.neu(), *gl = hilf.neu(), *spanne = hilf.neu(), *mittel = hilf.neu();
    glaette(c, gc, periode);
    glaette(h, gh, periode);
    glaette(lo, gl, periode);
    l.lib.truerangeohne(gc, gh, gl, spanne, n, variante);
    glaette(spanne, mittel, m);
    // The range row is free once mittel is filled and now takes the smoothed centre line; clearing
    // it keeps old ranges out of any bar the average leaves unwritten.
    std::fill(spanne, spanne + n + 2, 0.0f);
    glaette(gc, spanne, m);
    for (int32_t i = 1; i <= n; ++i) {
        // A mean range of 0 gives no band. Otherwise a centre of 100, a range of 2 and k 1.5 give
        // 103 and 97; unten may be null when only the upper line is wanted.
        if (mittel[i] != 0) {
            oben[i] = mittel[i] * k + spanne[i];
            if (unten) unten[i] = spanne[i] - mittel[i] * k;
        } else {
            oben[i] = 0;
            if (unten) unten[i] = 0;
        }
    }
}

void KerzenPotential(Lauf& l, const float* o, const float* h, const float* lo, const float* c, float* r, float n,
                     int16_t potenz)
{
    const int32_t balken = l.n;
    if (n >= balken - 1) return;
    const double e = std::max<int16_t>(potenz, 1);
    double auf = 0, ab = 0;
    // Adds a bar with richtung 1 and removes it with -1. The weight is recomputed from the same
    // prices, so a bar passed over on entry is passed over on leaving too.
    auto gewicht = [&](int32_t i, double richtung) {
        const double w = std::pow(double(h[i]) - double(lo[i]), e);
        if (!std::isfinite(w)) return;  // the failing addition is passed over
        if (c[i] > o[i]) auf += richtung * w;
        else if (c[i] < o[i]) ab += richtung * w;
    };
    const int32_t anfang = Balken(n);
    for (int32_t i = 1; i <= anfang; ++i) gewicht(i, 1);
    for (int32_t i = Balken(n + 1); i <= balken; ++i) {
        gewicht(i, 1);
        // With n = 3, bars 1 to 3 are summed beforehand; bar 4 then enters and bar 1 leaves, so
        // the window is 2 to 4.
        const int32_t alt = Balken(static_cast<float>(i) - n);
        if (alt >= 1) gewicht(alt, -1);
        // The zero tests come before the division; ab is tested first, so a window with neither
        // rising nor falling weight gives 5.
        if (c[i] == 0) r[i] = 0;
        else if (ab == 0) r[i] = 5;
        else if (auf == 0) r[i] = -5;
        else r[i] = l.host.LogWert(Einzel(auf / ab));
    }
}

}  // namespace formulas
