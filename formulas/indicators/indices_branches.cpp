/*
 * Holds the calculation for each indicator type, split over two switches that are tried one after
 * the other. A branch reads the smoothed series reihe1 to reihe4, or the raw price rows where it
 * needs them, and writes aus1 and, for types with two lines, aus2. Intermediate results go into
 * series from Hilf. The caller must have set the series, the output rows and letzter beforehand.
 * The return value says whether the type was known, not whether anything was computed.
 */
#include <algorithm>
#include <cmath>

#include "core/runtime/number_text.h"
#include "formulas/array_helpers.h"
#include "formulas/indicators/indices_branches.h"
#include "formulas/indicators/power_progo.h"
#include "formulas/library_calls.h"
#include "formulas/volume_window.h"

namespace tix {

namespace {

int16_t gerundet(float x) { return core::CInt(x); }
// Floors before the conversion, so 14.7 gives 14 and -0.5 gives -1. Some types take their period
// this way and others through gerundet; swapping the two changes the values for fractional
// parameters.
int16_t abgeschnitten(float x) { return core::CInt(std::floor(static_cast<double>(x))); }

void macd(IndicesLauf& l, bool spread)
{
    auto& lib = l.host.Aufrufe();
    const IndikatorSatz& s = l.satz;
    float* h1 = l.Hilf(), *h2 = l.Hilf();
    lib.meanexpo(l.reihe1, h1, l.letzter, formulas::ema_faktor(s.Param1), 1);
    lib.meanexpo(l.reihe1, h2, l.letzter, formulas::ema_faktor(s.Param2), 1);
    for (int32_t b = 1; b <= l.letzter; ++b) l.aus1[b] = h1[b] - h2[b];
    // The signal has to be taken from the plain difference, so the spread is subtracted only
    // afterwards. A difference of 1.5 with a signal of 1.2 gives a first line of 0.3, and the
    // second line remains the signal.
    lib.meanexpo(l.aus1, l.aus2, l.letzter, formulas::ema_faktor(s.Param3), 1);
    if (spread)
        for (int32_t b = 1; b <= l.letzter; ++b) l.aus1[b] -= l.aus2[b];
}

void stochastik(IndicesLauf& l, int16_t typ)
{
    // A period below 2 is raised to 2.
    const int16_t n = std::max<int16_t>(2, gerundet(l.satz.Param1));
    float* h1 = l.Hilf(), *h2 = l.Hilf(), *h3 = l.Hilf();
    const bool chl = typ == 10 || typ == 11;
    const bool langsam = typ == 11 || typ == 13;
    float* c = l.reihe1;
    // Types 12 and 13 have no separate high and low, so the one base series stands in for all
    // three.
    const float* h = chl ? l.reihe2 : c;
    const float* t = chl ? l.reihe3 : c;
    if (langsam)
        l.host.Aufrufe().streal(chl ? 1 : 0, c, h, t, h1, h2, 1, l.letzter, n, 2, h3, l.aus1,
                                l.aus2);
    else
        l.host.Aufrufe().streal(chl ? 1 : 0, c, h, t, h1, h2, 1, l.letzter, n, 1, l.aus1, l.aus2,
                                h3);
}

void bollinger(IndicesLauf& l)
{
    auto& lib = l.host.Aufrufe();
    const int16_t n = gerundet(l.satz.Param1);
    float* h1 = l.Hilf(), *h2 = l.Hilf();
    lib.stab(l.reihe1, h1, l.letzter, n);
    lib.meanextra(l.reihe1, h2, l.letzter, n, 1);
    float f = l.satz.Param2;
    // A factor of 0 would put both bands on the mean, so it counts as 1.
    if (f == 0) f = 1;
    for (int32_t b = 1; b <= l.letzter; ++b) {
        // A mean of 0 marks a bar without a value, and both bands stay 0 there. Otherwise a mean
        // of 50, a width of 2 and a factor of 2 give 54 and 46.
        if (h2[b] != 0) {
            l.aus1[b] = h2[b] + f * h1[b];
            l.aus2[b] = h2[b] - f * h1[b];
        } else {
            l.aus1[b] = l.aus2[b] = 0;
        }
    }
}

void richtung(IndicesLauf& l, int16_t typ)
{
    auto& lib = l.host.Aufrufe();
    const int16_t n = gerundet(l.satz.Param1);
    float* h[7];
    for (auto& v : h) v = l.Hilf();
    float *r1 = l.reihe1, *r2 = l.reihe2, *r3 = l.reihe3;
    // Each type passes its output rows in the positions of the lines it wants to show and work
    // series in the others. Types 34 and 35 are finished after this routine; 37 to 39 feed its
    // results into adx.
    if (typ == 34) return lib.plusminusdm(r1, r2, r3, h[1], h[2], h[3], l.aus1, l.aus2,
                                          h[5], n, l.letzter);
    if (typ == 35) return lib.plusminusdm(r1, r2, r3, h[1], h[2], h[3], h[4], l.aus1,
                                          h[5], n, l.letzter);
    lib.plusminusdm(r1, r2, r3, h[1], h[2], h[3], h[4], h[5], h[6], n,
                    l.letzter);
    // These three are the input of adx, so h[1] to h[3] are the ones free for reuse as work series
    // below.
    float *p = h[4], *m = h[5], *sr = h[6];
    if (typ == 37) lib.adx(p, m, sr, h[1], h[2], l.aus1, h[1], h[1], 1, n, l.letzter);
    else if (typ == 38) lib.adx(p, m, sr, h[1], h[2], h[3], l.aus1, h[1], 2, n, l.letzter);
    else {
        // Type 39 shows the line after the one type 38 shows, so the earlier one needs a series of
        // its own here.
        float* adxLinie = l.Hilf();
        lib.adx(p, m, sr, h[1], h[2], h[3], adxLinie, l.aus1, 2, n, l.letzter);
    }
}

void tagesUmsatz(IndicesLauf& l)
{
    // Tagesanfaenge counts from 1, hence the extra element.
    std::vector<int32_t> tage(static_cast<size_t>(std::max(l.host.Balkenanzahl(l.fenster), 0)) + 1, 0);
    int16_t anzahl = 0;
    l.host.Tagesanfaenge(l.fenster, tage, anzahl);
    const float* volumen = Zeile(l.quellfeld, 4, l.letzter);
    const int16_t minutenJeBalken = l.host.IntervallMinuten(l.fenster);
    size_t j = 1;
    float summe = 0;
    int32_t minuten = 0;
    for (int32_t k = 1; k <= l.letzter; ++k) {
        if (anzahl > 0) {
            bool neu = false;
            while (j <= static_cast<size_t>(anzahl) && j < tage.size() && tage[j] + 1 == k) ++j, neu = true;
            if (neu) summe = 0, minuten = 0;
        }
        // Bars without a price add neither volume nor minutes. With 5-minute bars, volumes of 1000
        // and 500 give 200 and then 1500 / 10 = 150 per minute.
        if (l.reihe1[k] != 0) {
            summe += volumen[k];
            minuten += minutenJeBalken;
            l.aus1[k] = minuten != 0 ? summe / static_cast<float>(minuten) : 0.0f;
        } else {
            l.aus1[k] = 0;
        }
    }
}

void preisOszillator(IndicesLauf& l)
{
    float* h1 = l.Hilf(), *h2 = l.Hilf();
    const float art = l.satz.GlaettTyp;
    // An unknown kind makes the first call return false, and the second is then left out.
    if (Glaette(l, art, l.reihe1, h1, l.satz.Param1))
        Glaette(l, art, l.reihe1, h2, l.satz.Param2);
    // A zero in either mean counts as no value yet; the difference would otherwise show the full
    // price as a jump.
    for (int32_t k = 1; k <= l.letzter; ++k) l.aus1[k] = (h1[k] != 0 && h2[k] != 0) ? h1[k] - h2[k] : 0.0f;
}

void hochTief(IndicesLauf& l)
{
    const float art = l.satz.GlaettTyp;
    if (art != 1 && art != 2 && art != 3) return;
    // Indices does no smoothing for this type, so rows 2 and 3 go straight from the price rows
    // into the two output lines.
    Glaette(l, art, Zeile(l.quellfeld, 2, l.letzter), l.aus1, l.satz.GlaettEinheiten);
    Glaette(l, art, Zeile(l.quellfeld, 3, l.letzter), l.aus2, l.satz.GlaettEinheiten);
}

void keltner(IndicesLauf& l, int16_t typ)
{
    float* h1 = l.Hilf(), *h2 = l.Hilf();
    l.host.Aufrufe().truerangeohne(l.reihe1, l.reihe2, l.reihe3, h1, l.letzter,
                                   typ == 56 ? 1 : 0);
    const float art = l.satz.GlaettTyp;
    Glaette(l, art, h1, h2, l.satz.Param1);
    // h1 is used twice: first for the range, which is now smoothed into h2, then for the mean of
    // the base series. Clearing it keeps old range values out of bars that the smoothing leaves
    // unwritten. The fill reaches index letzter + 2, so a series from Hilf must have at least
    // letzter + 3 elements.
    std::fill(h1, h1 + l.letzter + 3, 0.0f);
    Glaette(l, art, l.reihe1, h1, l.satz.Param1);
    const float k = l.satz.Param2;
    for (int32_t i = 1; i <= l.letzter; ++i) {
        // Bars without a smoothed range get no channel. A mean of 100, a range of 2 and a factor
        // of 1.5 give 103 and 97.
        if (h2[i] != 0) {
            l.aus1[i] = h1[i] + k * h2[i];
            l.aus2[i] = h1[i] - k * h2[i];
        } else {
            l.aus1[i] = l.aus2[i] = 0;
        }
    }
}

// Price rows that a routine fills where a high or low is missing are handed over as copies,
// so the window's loaded bars stay as they were loaded.
std::vector<float> kopie(const IndicesLauf& l, int zeile)
{
    const float* q = Zeile(l.quellfeld, zeile, l.letzter);
    // Index 0 is copied too, so bar numbers fit the copy unchanged; Zeile has already checked the
    // length.
    return std::vector<float>(q, q + l.letzter + 1);
}

}  // namespace

bool ErsteGruppe(IndicesLauf& l)
{
    auto& lib = l.host.Aufrufe();
    const IndikatorSatz& s = l.satz;
    const int16_t typ = s.IndTyp;
    float* r1 = l.reihe1;
    switch (typ) {
    case 0: std::copy(r1 + 1, r1 + 1 + l.letzter, l.aus1 + 1); break;
    case 1:
        // A period of 0 leaves the row as it was, yet the type still counts as handled.
        if (s.Param1 != 0) lib.rsiwilder(r1, l.aus1, l.letzter, gerundet(s.Param1), 1);
        break;
    case 2: lib.overbought(r1, l.aus1, l.letzter, gerundet(s.Param1), 1); break;
    case 3:
    case 49:
    // Three types share the routine and differ in the mode: 3 passes 1, 49 passes 0 and 50 passes
    // 2.
    case 50: lib.momentum(r1, l.aus1, l.letzter, gerundet(s.Param1), typ == 50 ? 2 : typ == 49 ? 0 : 1, 1); break;
    case 4: lib.coppock(r1, l.aus1, l.letzter, gerundet(s.Param1), 1, 1); break;
    case 6: lib.lineareregressionfeld(r1, l.aus1, gerundet(s.Param1), l.letzter); break;
    case 8:
    case 9: macd(l, typ == 9); break;
    case 10:
    case 11:
    case 12:
    case 13: stochastik(l, typ); break;
    case 26: lib.meanparabolic(r1, l.aus1, l.aus2, l.letzter, gerundet(s.Param1), s.Param2); break;
    case 76:
    // The base series serves as all three inputs here, while 78 and 79 pass the separate second
    // and third series. The type's offset, 0 or 1, selects the variant.
    case 77: lib.meanparabolic2(r1, r1, r1, l.aus1, l.aus2, l.letzter, gerundet(s.Param1), s.Param2, typ - 76); break;
    case 78:
    case 79:
        lib.meanparabolic2(r1, l.reihe2, l.reihe3, l.aus1, l.aus2, l.letzter, gerundet(s.Param1),
                           s.Param2, typ - 78);
        break;
    case 27: {
        float* h1 = l.Hilf();
        lib.meanphase(r1, h1, l.aus1, l.aus2, 1, l.letzter, 1, gerundet(s.Param1), s.Param2, s.Param3);
        break;
    }
    case 28: bollinger(l); break;
    case 29: lib.percentr2(r1, l.aus1, l.letzter, gerundet(s.Param1)); break;
    case 94: lib.percentrCHL(r1, l.reihe2, l.reihe3, l.aus1, l.letzter, gerundet(s.Param1)); break;
    default: return false;
    }
    return true;
}

bool ZweiteGruppe(IndicesLauf& l)
{
    auto& lib = l.host.Aufrufe();
    const IndikatorSatz& s = l.satz;
    const int16_t typ = s.IndTyp;
    float *r1 = l.reihe1, *r2 = l.reihe2, *r3 = l.reihe3, *r4 = l.reihe4;
    switch (typ) {
    case 30:
    case 93: {
        float* h1 = l.Hilf();
        // For type 93 reihe1 already holds the mean of three price rows, so both types can share
        // this call.
        lib.cci(r1, l.aus1, h1, l.letzter, gerundet(s.Param1), 1);
        break;
    }
    case 32: lib.vtmov(r1, r2, l.aus1, abgeschnitten(s.Param1), 1, l.letzter); break;
    case 33: lib.accdist(r1, r2, r3, r4, l.aus1, l.letzter, 1); break;
    case 34:
    case 35:
    case 37:
    case 38:
    case 39: richtung(l, typ); break;
    // The last argument comes from the slot's parameter here, whereas keltner derives it from the
    // type.
    case 36: lib.truerangeohne(r1, r2, r3, l.aus1, l.letzter, gerundet(s.Param1)); break;
    case 40: {
        float* h1 = l.Hilf(), *h2 = l.Hilf();
        lib.chaikin(r1, r2, r3, r4, l.aus1, h1, h2, gerundet(s.Param1), gerundet(s.Param2), l.letzter,
                    1);
        break;
    }
    case 41: tagesUmsatz(l); break;
    case 42:
    case 43: {
        // The routine needs somewhere to write these two values; they are not used afterwards.
        float mini = 0, maxi = 0;
        lib.onbalancevolume(r2, r1, l.aus1, l.letzter, typ == 42 ? 1 : 2, &mini, &maxi);
        break;
    }
    case 44: preisOszillator(l); break;
    case 45: hochTief(l); break;
    case 48: lib.trix(r1, r2, r3, l.aus1, abgeschnitten(s.Param1), l.letzter, 1); break;
    case 51: {
        // This is the period in bars, not the chart window that the name stands for elsewhere.
        const int16_t fenster = abgeschnitten(s.Param1);
        if (fenster > l.letzter) break;  // the routine would clear past its series
        // The branch works on the raw rows, not on the smoothed series; the slot's smoothing
        // settings are passed to the routine instead.
        std::vector<float> c = kopie(l, 1), h = kopie(l, 2), t = kopie(l, 3), v = kopie(l, 4);
        float* h8 = l.Hilf();
        lib.ease(c.data(), h.data(), t.data(), v.data(), l.aus1, h8, l.letzter, fenster,
                 abgeschnitten(s.GlaettEinheiten), abgeschnitten(s.GlaettTyp));
        break;
    }
    case 52: {
        if (s.Param1 == 0) break;
        float x = static_cast<float>(l.host.BalkenProTag(l.fenster));
        // The host gives 0 bars per day for a window without a security; 1 is used in that case.
        if (x <= 0) x = 1;
        lib.vola(l.letzter, abgeschnitten(s.Param1), x, 50, r1, l.aus1);
        break;
    }
    case 53: {
        if (s.Param1 == 0) break;
        const int16_t n = abgeschnitten(s.Param1);
        if (n > l.letzter) break;  // the routine would clear past the row
        std::vector<float> c = kopie(l, 1), h = kopie(l, 2), t = kopie(l, 3);
        lib.volatilchl(l.letzter, n, 50, c.data(), h.data(), t.data(), l.aus1);
        break;
    }
    case 55:
    case 56: keltner(l, typ); break;
    case 80: formulas::VolumenMov(r1, r2, l.aus1, core::CLng(s.Param1), l.letzter); break;
    case 95: formulas::dss_c(lib, r1, l.aus1, 1, l.letzter, s.Param1, s.Param2); break;
    case 96: formulas::dss_chl(lib, r1, r2, r3, l.aus1, 1, l.letzter, s.Param1, s.Param2); break;
    case 97: power_direction(r1, l.aus1, 1, l.letzter, s.Param1, s.Param2); break;
    case 98:
        // Rows 1 and 5 are read unsmoothed from the price rows, so the slot's smoothing has no
        // effect on this type's branch.
        williams_progo(lib, Zeile(l.quellfeld, 1, l.letzter), Zeile(l.quellfeld, 5, l.letzter), l.aus1, l.aus2, 1,
                       l.letzter, s.Param1, s.Param2, s.Param3);
        break;
    default: return false;
    }
    return true;
}

}  // namespace tix
