/*
 * Computes one indicator word of a formula over the bars. FormelIndikator turns the eight slots
 * into operand rows and numbers, gathers them in an Indikator, and a switch on the code hands them
 * to a local function, the host or the indicator library. A word's result goes into the slot after
 * its last operand, so the indexes in each case must agree with reihenOperanden and R().
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "formulas/array_helpers.h"
#include "formulas/evaluators.h"
#include "formulas/scratch_series.h"
#include "formulas/volume_window.h"

namespace formulas {

namespace {

// Working state of one word. Indexes run from 1 like the slots, so element 0 of p and z is unused;
// an empty slot leaves null in z and 0 in p. R(k) takes the number of operands: after three of
// them the result is slot 4, z[4].
struct Indikator {
    Indikator(Lauf& lauf, int32_t bars) : l(lauf), n(bars), hilf(bars + 2) {}
    Lauf& l;
    int32_t n;
    float p[9] = {};      // p[1..8]
    float* z[9] = {};     // the operand rows, z[k+1] the result
    formulas::Hilfsreihen hilf;
    // Null except for the words mitHilfsreihen names, so a word that starts to use A or B has to
    // be added there.
    float* A = nullptr;
    float* B = nullptr;

    float* neu() { return hilf.neu(); }
    float* R(int k) const { return z[k + 1]; }
};

// Result row `zeile`: the exponential chain writes every bar from the first with data on, so it
// goes straight into the target where it may (or an uncleared row) with only the bars before
// that cleared; the other kinds leave bars before their first window as the row had them.
// A chain over a loaded series (fest) into the target waits in the batch's queue, if any, to
// run beside another one.
void durchschnitt(Indikator& e, const float* s, bool fest, int16_t zeile)
{
    Lauf& l = e.l;
    const float art = e.p[3];
    if (art == 1 && e.p[2] == -1) core::raiseError(core::err::DivisionDurchNull);
    if (art == 1) {
        const float faktor = Einzel(2.0 / (double(e.p[2]) + 1.0));
        float* r = l.Ergebnis(zeile, s);
        if (fest && r == l.ziel && l.aufruf.ketten) {
            l.aufruf.ketten->Nehmen(l.lib, s, r, e.n, faktor);
            l.endlich = true;
            return;
        }
        // Ergebnis may hand out an uncleared row, hence the zeros up to the first bar with data:
        // for 0, 0, 5 bars 1 and 2 are cleared.
        for (int32_t i = 1; i <= e.n && s[i] == 0.0f; ++i) r[i] = 0.0f;
        l.lib.meanexpo(s, r, e.n, faktor, 1);
    } else if (art == 2) {
        l.lib.meanarithmetisch(s, l.Z(zeile), e.n, Naechste(e.p[2]));
    } else if (art == 0) {
        l.lib.meanextra(s, l.Z(zeile), e.n, Naechste(e.p[2]), 1);
    } else {
        l.Z(zeile);
    }
}

// Mean plus or minus k deviations: A holds the mean and r at first the deviation, which the loop
// turns into the band in place. With mean 100, deviation 3 and k = 2 the upper band is 106 and the
// lower 94.
void bollinger(Indikator& e, bool oben)
{
    float* s = e.z[1];
    float* r = e.R(3);
    float k = e.p[3];
    if (k == 0) k = 1;
    const int16_t periode = Naechste(e.p[2]);
    e.l.lib.meanextra(s, e.A, e.n, periode, 1);
    e.l.lib.stab(s, r, e.n, periode);
    for (int32_t i = 1; i <= e.n; ++i) {
        if (s[i] == 0) r[i] = 0;
        else r[i] = oben ? k * r[i] + e.A[i] : e.A[i] - k * r[i];
    }
}

// Copies the series from bar p[2] up to p[3] bars before the end: with 100 bars, 10 and 5 copy
// bars 10..95. Bars outside are not written and keep what the row held.
void zeigVonBis(Indikator& e)
{
    const float nf = static_cast<float>(e.n);
    float von = e.p[2];
    if (von == 0) von = 1;
    if (von > nf) von = nf;
    float ab = e.p[3];
    if (ab > nf) ab = nf;
    const int32_t erster = Balken(von), letzter = Balken(nf - ab);
    for (int32_t i = std::max(1, erster); i <= std::min(e.n, letzter); ++i) e.R(3)[i] = e.z[1][i];
}

// Marks with -1 the bar where a rises above b and those after it, p[3] bars in all: with 3, a
// crossing at bar 10 marks 10, 11 and 12. The mark runs its count even if a falls back meanwhile,
// and a new crossing starts the count afresh. A series already above at bar 1 has not crossed.
void kreuzungAufwaerts(Indikator& e)
{
    const float* a = e.z[1];
    const float* b = e.z[2];
    float* r = e.R(3);
    const int16_t halten = Naechste(e.p[3]);
    int32_t zaehler = 0;
    bool drueber = a[1] > b[1];
    r[1] = 0;
    for (int32_t i = 2; i <= e.n; ++i) {
        if (drueber) {
            // Equal values do not end the state, and neither does a 0 in a, which is a missing
            // value and no fall.
            if (a[i] < b[i] && a[i] != 0) drueber = false;
            --zaehler;
        } else if (a[i] > b[i] && b[i] != 0) {
            drueber = true;
            zaehler = halten;
        } else {
            --zaehler;
        }
        r[i] = zaehler >= 1 ? -1.0f : 0.0f;
    }
}

// Codes 15 and 16 want the first or second of the last three rows plusminusdm writes, so r stands
// in that argument place and the function ends there. The other codes feed all three rows to adx
// and put r where the wanted output comes out; the remaining outputs go to scratch rows.
void richtung(Indikator& e, int16_t code)
{
    Lauf& l = e.l;
    const int16_t periode = Naechste(e.p[4]);
    float *c = e.z[1], *h = e.z[2], *lo = e.z[3], *r = e.R(4);
    float* t1 = e.neu(), *t2 = e.neu(), *t3 = e.neu(), *t4 = e.neu(), *t5 = e.neu();
    if (code == 15) return l.lib.plusminusdm(c, h, lo, t1, t2, t3, r, t4, t5,
                                             periode, e.n);
    if (code == 16) return l.lib.plusminusdm(c, h, lo, t1, t2, t3, t4, r, t5,
                                             periode, e.n);
    float* t6 = e.neu(), *dip = e.neu(), *dim = e.neu(), *dx = e.neu(), *adxl = e.neu();
    l.lib.plusminusdm(c, h, lo, t1, t2, t3, t4, t5, t6, periode, e.n);
    if (code == 18)
        l.lib.adx(t4, t5, t6, dip, dim, r, adxl, t1, 1, periode, e.n);
    else if (code == 19)
        l.lib.adx(t4, t5, t6, dip, dim, dx, r, t1, 2, periode, e.n);
    else
        l.lib.adx(t4, t5, t6, dip, dim, dx, adxl, r, 2, periode,
                  e.n);
}

// The difference of two exponential means less its own exponential mean. Means of 10 and 8 and a
// smoothed difference of 1.5 give 10 - 8 - 1.5 = 0.5.
void macd(Indikator& e)
{
    Lauf& l = e.l;
    float* t1 = e.neu(), *t2 = e.neu(), *t3 = e.neu(), *t4 = e.neu();
    auto faktor = [](float x) { return Einzel(2.0 / (double(x) + 1.0)); };
    if (e.p[2] == -1 || e.p[3] == -1 || e.p[4] == -1) core::raiseError(core::err::DivisionDurchNull);
    l.lib.meanexpo(e.z[1], t1, e.n, faktor(e.p[2]), 1);
    l.lib.meanexpo(e.z[1], t2, e.n, faktor(e.p[3]), 1);
    for (int32_t i = 1; i <= e.n; ++i) t3[i] = t1[i] - t2[i];
    l.lib.meanexpo(t3, t4, e.n, faktor(e.p[4]), 1);
    float* r = e.R(4);
    for (int32_t i = 1; i <= e.n; ++i) r[i] = t3[i] - t4[i];
}

// One streal call serves all five codes: 22, 23 and 24 copy k, d or sd, 25 takes k minus d and 26
// d minus sd. stufe must reach the last row used, so 25 needs 1 and 26 needs 2.
void stochastik(Indikator& e, int16_t code)
{
    Lauf& l = e.l;
    float periode = e.p[4];
    if (periode < 2) periode = 2;
    const int16_t p = Naechste(periode);
    float* t1 = e.neu(), *t2 = e.neu(), *k = e.neu(), *d = e.neu(), *sd = e.neu();
    const int16_t stufe = code == 22 ? 0 : (code == 23 || code == 25) ? 1 : 2;
    l.lib.streal(1, e.z[1], e.z[2], e.z[3], t1, t2, 1, e.n, p, stufe, k, d, sd);
    float* r = e.R(4);
    const float* quelle = code == 22 ? k : code == 23 ? d : sd;
    if (code <= 24) std::copy(quelle + 1, quelle + 1 + e.n, r + 1);
    else if (code == 25) l.lib.t_op(Kursfeldaufruf::Op::minus, k, d, r, e.n);
    else l.lib.t_op(Kursfeldaufruf::Op::minus, d, sd, r, e.n);
}

// Codes 34 to 41 come in pairs: the even one uses the close as high and low too, the odd one has
// rows for them, which moves its numbers and result two slots on. Codes from 38 set modus to 1,
// and 36, 37, 40 and 41 return the state instead of the stop.
void sar(Indikator& e, int16_t code)
{
    const bool nurSchluss = code == 34 || code == 36 || code == 38 || code == 40;
    const int16_t modus = code >= 38 ? 1 : 0;
    const bool zustand = code == 36 || code == 37 || code == 40 || code == 41;
    float* c = e.z[1];
    float* h = nurSchluss ? c : e.z[2];
    float* lo = nurSchluss ? c : e.z[3];
    const float periode = nurSchluss ? e.p[2] : e.p[4];
    const float af = nurSchluss ? e.p[3] : e.p[5];
    float* r = e.R(nurSchluss ? 3 : 5);
    // The routine gets a row for both outputs, so the one not asked for goes to A.
    float* stop = zustand ? e.A : r;
    float* state = zustand ? r : e.A;
    e.l.lib.meanparabolic2(c, h, lo, stop, state, e.n, Naechste(periode), af, modus);
}

void cciChl(Indikator& e)
{
    float* t = e.neu(), *t2 = e.neu();
    const float *c = e.z[1], *h = e.z[2], *lo = e.z[3];
    // High 12, close 10 and low 8 give 10; without a high or low the close alone stands in, as a 0
    // would drag the mean down.
    for (int32_t i = 1; i <= e.n; ++i) t[i] = (h[i] == 0 || lo[i] == 0) ? c[i] : (h[i] + c[i] + lo[i]) / 3.0f;
    e.l.lib.cci(t, e.R(4), t2, e.n, Naechste(e.p[4]), 1);
}

}  // namespace

namespace {

// The leading operands a word reads as rows; those after them are only taken as numbers
// (p[k]). Unknown codes read every operand as a row.
int reihenOperanden(int16_t code)
{
    // A constant beyond this count has only its element 0 read, so a word that reads such a slot
    // as a row needs the higher count here.
    switch (code) {
    case 28: return 0;
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 21: case 34: case 36:
    case 38: case 40: case 45: return 1;
    case 10: case 11: case 12: case 13: case 32: case 33: return 2;
    case 14: case 42: case 43: return 4;
    case 29: return 5;
    case 27: return 8;  // XEF: a count between two rows
    default: return code >= 15 && code <= 46 ? 3 : 8;
    }
}

// The words that take the two scratch rows A and B.
bool mitHilfsreihen(int16_t code) { return (code >= 2 && code <= 8 && code != 4) || (code >= 34 && code <= 42); }

}  // namespace

void FormelIndikator(Lauf& l, const int16_t slots[8], int16_t code)
{
    Indikator e(l, l.n);
    // Operand preparation: slots 1 and 2 are spread when constant, the others only read. A
    // constant only taken as a number is neither spread nor cleared: its row is never read.
    const int reihen = reihenOperanden(code);
    const float* quelle1 = nullptr;
    bool quelleFest = false;
    for (int s = 1; s <= 8; ++s) {
        const int16_t row = slots[s - 1];
        if (row == 0) continue;
        const bool konstant = l.Konstante(row);
        // slots[s] is the slot after s; if it is empty, s is the last one in use, the result,
        // which has to be taken as a row even when constant. s < 8 keeps the index inside the
        // array.
        if (konstant && s > reihen && s < 8 && slots[s] != 0) {
            e.z[s] = &l.w.Element0(row);
            e.p[s] = e.z[s][0];
            continue;
        }
        // Spread before the first access, which would clear the row only to have it filled.
        if (s <= 2 && konstant) l.w.Ausbreiten(row);
        // The averages only read their series: a loaded row is read at its source; their
        // result row is taken by the kind of average.
        if (s == 1 && code == 1) {
            quelle1 = l.w.Lesen(row);
            quelleFest = l.w.Angesehen(row);
            e.p[1] = quelle1[1];
            continue;
        }
        if (s == 4 && code == 1) continue;
        e.z[s] = l.Z(row);
        e.p[s] = konstant ? e.z[s][0] : e.z[s][1];
        // kreuzungAufwaerts takes 0 in b for missing data, so a crossing of a constant zero line
        // would never be seen; 0.0001 stands in for it.
        if (s == 2 && konstant && e.p[s] == 0 && (code == 10 || code == 11))
            std::fill(e.z[s] + 1, e.z[s] + 1 + l.n, 0.0001f);
    }
    if (mitHilfsreihen(code)) {
        e.A = e.neu();
        e.B = e.neu();
    }
    const int32_t n = l.n;
    switch (code) {
    case 1: durchschnitt(e, quelle1, quelleFest, slots[3]); break;
    case 2:
    case 3: bollinger(e, code == 2); break;
    case 4: zeigVonBis(e); break;
    // Codes 5 and 6 make the same call with the two output rows exchanged, A taking the one not
    // asked for.
    case 5: l.lib.meanparabolic(e.z[1], e.R(3), e.A, n, Naechste(e.p[2]), e.p[3]); break;
    case 6: l.lib.meanparabolic(e.z[1], e.A, e.R(3), n, Naechste(e.p[2]), e.p[3]); break;
    case 7:
    case 8:
        if (e.p[2] >= 1000) break;
        if (code == 7) l.lib.meanphase(e.z[1], e.A, e.R(4), e.B, 1, n, 1, Naechste(e.p[2]), e.p[3], e.p[4]);
        else l.lib.meanphase(e.z[1], e.A, e.B, e.R(4), 1, n, 1, Naechste(e.p[2]), e.p[3], e.p[4]);
        break;
    case 9:
        // Both bounds belong to the range: with 10 and 20 a value of 20 is copied, while at 21 the
        // bar is not written.
        for (int32_t i = 1; i <= n; ++i) {
            const float s = e.z[1][i];
            if (e.p[2] <= s && s <= e.p[3]) e.R(3)[i] = s;
        }
        break;
    case 10: kreuzungAufwaerts(e); break;
    case 11: l.lib.t_crossdown(e.z[1], e.z[2], e.R(3), n, Boden(e.p[3])); break;
    case 12: VolumenMov(e.z[1], e.z[2], e.R(3), core::CLng(e.p[3]), n); break;
    case 13: l.lib.vtmov(e.z[1], e.z[2], e.R(3), Boden(e.p[3]), 1, n); break;
    case 14: l.lib.accdist(e.z[1], e.z[2], e.z[3], e.z[4], e.R(4), n, 1); break;
    case 15:
    case 16:
    case 18:
    case 19:
    case 20: richtung(e, code); break;
    case 17: l.lib.truerangeohne(e.z[1], e.z[2], e.z[3], e.R(4), n, Naechste(e.p[4])); break;
    case 21: macd(e); break;
    case 22:
    case 23:
    case 24:
    case 25:
    case 26: stochastik(e, code); break;
    case 27: l.lib.xef(e.z[1], e.z[3], e.R(3), n, Boden(e.p[2])); break;
    case 28: l.host.SetzeStop(SetzName, e.p[1], e.p[2], e.p[3], e.p[4]); break;
    case 29: {
        const float* ops[5] = {e.z[1], e.z[2], e.z[3], e.z[4], e.z[5]};
        l.host.Pivot(ops, e.R(5), n);
        break;
    }
    case 30:
    case 31:
        KeltnerBand(l, e.z[1], e.z[2], e.z[3], Naechste(e.p[4]), Boden(e.p[5]), Boden(e.p[6]), e.p[7], e.R(7), nullptr,
                    static_cast<int16_t>(code - 30));
        break;
    case 32:
    case 33: KumVolumen(e.z[1], e.z[2], e.R(3), core::CLng(e.p[3]), n, code - 32); break;
    case 34:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41: sar(e, code); break;
    case 42: {
        const int16_t fenster = Naechste(e.p[5]);
        if (fenster > n) break;  // the routine would clear past the row
        l.lib.ease(e.z[1], e.z[2], e.z[3], e.z[4], e.R(7), e.A, n, fenster, Naechste(e.p[6]),
                   Naechste(e.p[7]));
        break;
    }
    case 43: KerzenPotential(l, e.z[1], e.z[2], e.z[3], e.z[4], e.R(6), e.p[5], Boden(e.p[6])); break;
    case 44: cciChl(e); break;
    case 45: dss_zeile(l.lib, e.z[1], e.R(3), 1, n, e.p[2], e.p[3]); break;
    case 46: dss_chl_zeilen(l.lib, e.z[1], e.z[2], e.z[3], e.R(5), 1, n, e.p[4], e.p[5]); break;
    default: break;
    }
}

}  // namespace formulas
