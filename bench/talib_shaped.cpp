/*
 * Computes technical indicators over float price rows in double precision, writing one result per
 * bar in rising bar order. The functions are free and keep nothing between calls: running sums,
 * smoothed averages and tracked extremes live in locals, and the caller owns the input, output and
 * work rows. Entries before an indicator's first value are left untouched, so a reader must know
 * where it starts. Several warm-up loops read a full period without looking at n, so the row must
 * be at least that long. willr and stoch share the sliding high/low tracker, and trix chains the
 * float and the double EMA.
 */
#include "bench/talib_shaped.h"

#include <cmath>

namespace talib_form {

namespace {

// Treats a narrow band around zero as zero, so that rounding residue in a sum does not become a
// divisor. The bounds themselves count as non-zero.
bool istNull(double v) { return -0.00000001 < v && v < 0.00000001; }

// Highest (or lowest) of x[von..bis] and its bar, the rescan TA-Lib does when the old extreme
// leaves the window.
template <bool hoch>
void suche(const float* x, int von, int bis, int& bar, double& wert)
{
    bar = von;
    wert = x[von];
    // Ties go to the later bar, which stays in the window longest and so puts off the next rescan.
    for (int j = von + 1; j <= bis; ++j)
        if (hoch ? x[j] >= wert : x[j] <= wert) wert = x[j], bar = j;
}

// The highest high and lowest low of the last period bars, kept with their bars and searched
// again only when the bar of one leaves the window.
struct Spanne {
    // Bar -1 lies before any window, so the first schritt always searches the whole window and the
    // zero prices are never used.
    int hoechsterBar = -1, tiefsterBar = -1;
    double hoechster = 0, tiefster = 0;
    // Must be called with i rising by one: only the bar at i is compared with the kept extremes,
    // so a skipped bar would be missed.
    void schritt(const float* h, const float* l, int i, int period)
    {
        const int hinten = i - period + 1;
        // The age test comes first, because an extreme that has left the window must not be
        // compared with the new bar. With period 3 at bar 5 the window starts at 3, so a low kept
        // from bar 2 forces a search of bars 3 to 5.
        if (tiefsterBar < hinten) suche<false>(l, hinten, i, tiefsterBar, tiefster);
        else if (l[i] <= tiefster) tiefsterBar = i, tiefster = l[i];
        if (hoechsterBar < hinten) suche<true>(h, hinten, i, hoechsterBar, hoechster);
        else if (h[i] >= hoechster) hoechsterBar = i, hoechster = h[i];
    }
};

// The EMA over double input (TRIX's second and third stage), seeded by the SMA of its first
// period values.
void emaDouble(const double* x, double* out, int von, int n, int period)
{
    // von is the first valid element of x, so the first result lands on von + period - 1; nothing
    // before von is read.
    const double k = 2.0 / (period + 1);
    double summe = 0;
    for (int i = von; i < von + period; ++i) summe += x[i];
    double vorher = summe / period;
    out[von + period - 1] = vorher;
    for (int i = von + period; i <= n; ++i) out[i] = vorher = (x[i] - vorher) * k + vorher;
}

}  // namespace

void sma(const float* x, double* out, int n, int period)
{
    double summe = 0;
    int hinten = 1;
    // Only period - 1 values go in here; the main loop adds the newest one before each division.
    for (int i = 1; i < period; ++i) summe += x[i];
    for (int i = period; i <= n; ++i) {
        summe += x[i];
        // The full window sum is kept before the oldest value is taken off, which leaves summe
        // ready for the next bar.
        const double t = summe;
        summe -= x[hinten++];
        out[i] = t / period;
    }
}

void ema(const float* x, double* out, int n, int period)
{
    // Weight of the newest value: period 9 gives 0.2, so each step moves the average a fifth of
    // the way to the new value.
    const double k = 2.0 / (period + 1);
    double summe = 0;
    for (int i = 1; i <= period; ++i) summe += x[i];
    double vorher = summe / period;
    out[period] = vorher;
    for (int i = period + 1; i <= n; ++i) out[i] = vorher = (x[i] - vorher) * k + vorher;
}

void wma(const float* x, double* out, int n, int period)
{
    // The sum of the weights 1 to period, 6 for period 3. One of two neighbouring numbers is even,
    // so the shift loses nothing.
    const double teiler = (period * (period + 1)) >> 1;
    double summe = 0, abzug = 0;
    int hinten = 1;
    // summe holds the weighted values and abzug the plain ones. Taking the plain sum off the
    // weighted one lowers each weight by one, which moves the window without a second loop.
    for (int i = 1, g = 1; i < period; ++i, ++g) {
        abzug += x[i];
        summe += x[i] * g;
    }
    double alt = 0;
    for (int i = period; i <= n; ++i) {
        const double w = x[i];
        // For period 3 at bar 3, summe becomes x1 + 2*x2 + 3*x3 and, after abzug is taken off, x2
        // + 2*x3. alt remembers x1, so that the next bar removes it from abzug before that is used
        // again.
        abzug += w;
        abzug -= alt;
        summe += w * period;
        alt = x[hinten++];
        out[i] = summe / teiler;
        summe -= abzug;
    }
}

void rsi(const float* x, double* out, int n, int period)
{
    double gewinn = 0, verlust = 0, vorher = x[1];
    // A period of changes needs period + 1 bars, hence the first value at period + 1. Falls are
    // stored as positive amounts.
    for (int i = 2; i <= period + 1; ++i) {
        const double d = x[i] - vorher;
        vorher = x[i];
        if (d < 0) verlust -= d;
        else gewinn += d;
    }
    gewinn /= period;
    verlust /= period;
    double t = gewinn + verlust;
    // Gain over gain plus loss: averages of 3 and 1 give 75. A flat stretch, with no movement
    // either way, gives 0 and not 50.
    out[period + 1] = istNull(t) ? 0.0 : 100.0 * (gewinn / t);
    for (int i = period + 2; i <= n; ++i) {
        const double d = x[i] - vorher;
        vorher = x[i];
        // Each average is scaled back to a sum of period - 1 shares, takes in the new change and
        // is divided again, so old changes fade but never drop out entirely.
        gewinn *= period - 1;
        verlust *= period - 1;
        if (d < 0) verlust -= d;
        else gewinn += d;
        gewinn /= period;
        verlust /= period;
        t = gewinn + verlust;
        out[i] = istNull(t) ? 0.0 : 100.0 * (gewinn / t);
    }
}

void mom(const float* x, double* out, int n, int period)
{
    // The cast makes the subtraction run in double rather than float.
    for (int i = period + 1; i <= n; ++i) out[i] = double(x[i]) - x[i - period];
}

void roc(const float* x, double* out, int n, int period)
{
    for (int i = period + 1; i <= n; ++i) {
        const double v = x[i - period];
        // A zero base price gives 0 instead of a division by zero; a rise from 50 to 55 gives 10.
        out[i] = v != 0.0 ? ((x[i] / v) - 1.0) * 100.0 : 0.0;
    }
}

void stddev(const float* x, double* out, int n, int period)
{
    double s1 = 0, s2 = 0;
    int hinten = 1;
    for (int i = 1; i < period; ++i) {
        const double w = x[i];
        s1 += w;
        s2 += w * w;
    }
    for (int i = period; i <= n; ++i) {
        const double w = x[i];
        s1 += w;
        s2 += w * w;
        // Both means are taken before the oldest value leaves the sums, as the variance is the
        // mean of the squares less the square of the mean.
        const double m1 = s1 / period, m2 = s2 / period;
        const double a = x[hinten++];
        s1 -= a;
        s2 -= a * a;
        const double var = m2 - m1 * m1;
        // Rounding can push the variance of equal prices slightly below zero, so tiny and negative
        // values give 0 and never reach the root. A NaN passes the negated test and stays visible
        // in the output.
        out[i] = !(var < 0.00000001) ? std::sqrt(var) : 0.0;
    }
}

void obv(const float* c, const float* v, double* out, int n)
{
    // The total starts with the first bar's volume; an unchanged close later adds nothing and
    // repeats the last total.
    double summe = v[1], vorher = c[1];
    out[1] = summe;
    for (int i = 2; i <= n; ++i) {
        const double x = c[i];
        if (x > vorher) summe += v[i];
        else if (x < vorher) summe -= v[i];
        out[i] = summe;
        vorher = x;
    }
}

void trix(const float* x, double* out, double* work, int n, int period)
{
    // The stages start later and later: with period 5, e1 is valid from bar 5, e2 from 9 and e3
    // from 13. The change needs two values of e3, so the output begins at bar 14.
    double* e1 = work;
    double* e2 = work + n + 1;
    double* e3 = work + 2 * (n + 1);
    ema(x, e1, n, period);
    emaDouble(e1, e2, period, n, period);
    emaDouble(e2, e3, 2 * period - 1, n, period);
    for (int i = 3 * period - 1; i <= n; ++i) {
        const double v = e3[i - 1];
        out[i] = v != 0.0 ? ((e3[i] / v) - 1.0) * 100.0 : 0.0;
    }
}

void sar(const float* h, const float* l, double* out, int n, double af0, double afMax)
{
    // The direction from the directional movement of the first two bars.
    const double plus = double(h[2]) - h[1], minus = double(l[1]) - l[2];
    // Starts long unless the downward move is positive and larger than the upward one; a tie
    // starts long.
    bool lang = !(minus > 0 && minus > plus);
    double af = af0, ep, sarWert;
    if (lang) {
        ep = h[2];
        sarWert = l[1];
    } else {
        ep = l[2];
        sarWert = h[1];
    }
    double neuH = h[1], neuL = l[1];
    // sarWert on entry is the stop already worked out for bar i. Each pass tests the bar against
    // it, writes it or its reversal, then prepares the stop for the next bar.
    for (int i = 2; i <= n; ++i) {
        const double altL = neuL, altH = neuH;
        neuL = l[i];
        neuH = h[i];
        if (lang) {
            // Touching the stop is enough to reverse. The new stop is the old run's extreme,
            // raised to at least the highs of this bar and the one before; the acceleration then
            // starts over with this bar's low as the extreme.
            if (neuL <= sarWert) {
                lang = false;
                sarWert = ep;
                if (sarWert < altH) sarWert = altH;
                if (sarWert < neuH) sarWert = neuH;
                out[i] = sarWert;
                af = af0;
                ep = neuL;
                sarWert = sarWert + af * (ep - sarWert);
                if (sarWert < altH) sarWert = altH;
                if (sarWert < neuH) sarWert = neuH;
            } else {
                out[i] = sarWert;
                // The acceleration grows only on a new extreme, up to afMax. With stop 100,
                // extreme 110, step 0.02 and a new high of 112, it becomes 0.04 and the next stop
                // 100.48.
                if (neuH > ep) {
                    ep = neuH;
                    af += af0;
                    if (af > afMax) af = afMax;
                }
                sarWert = sarWert + af * (ep - sarWert);
                // The next stop may not lie above the lows of the last two bars, or it would sit
                // inside prices already traded.
                if (sarWert > altL) sarWert = altL;
                if (sarWert > neuL) sarWert = neuL;
            }
        } else {
            // Mirror of the long branch: highs trigger the reversal, lows are the extremes, and
            // the stop is held at or above the last two highs.
            if (neuH >= sarWert) {
                lang = true;
                sarWert = ep;
                if (sarWert > altL) sarWert = altL;
                if (sarWert > neuL) sarWert = neuL;
                out[i] = sarWert;
                af = af0;
                ep = neuH;
                sarWert = sarWert + af * (ep - sarWert);
                if (sarWert > altL) sarWert = altL;
                if (sarWert > neuL) sarWert = neuL;
            } else {
                out[i] = sarWert;
                if (neuL < ep) {
                    ep = neuL;
                    af += af0;
                    if (af > afMax) af = afMax;
                }
                sarWert = sarWert + af * (ep - sarWert);
                if (sarWert < altH) sarWert = altH;
                if (sarWert < neuH) sarWert = neuH;
            }
        }
    }
}

void cci(const float* h, const float* l, const float* c, double* out, int n, int period)
{
    // A ring of the last period typical prices; the mean and the mean deviation summed afresh.
    constexpr int kRing = 256;
    // Fixed storage on the stack, so period may be at most 256; only the first period slots are
    // used.
    double ring[kRing];
    int pos = 0;
    for (int i = 1; i < period; ++i) {
        ring[pos] = (double(h[i]) + l[i] + c[i]) / 3;
        pos = pos + 1 == period ? 0 : pos + 1;
    }
    for (int i = period; i <= n; ++i) {
        const double letzter = (double(h[i]) + l[i] + c[i]) / 3;
        // Overwrites the oldest price, since pos wraps at period. The order in the ring does not
        // matter to the mean or the deviation.
        ring[pos] = letzter;
        double mittel = 0;
        for (int j = 0; j < period; ++j) mittel += ring[j];
        mittel /= period;
        double abw = 0;
        for (int j = 0; j < period; ++j) abw += std::fabs(ring[j] - mittel);
        const double t = letzter - mittel;
        // Typical prices 1, 2, 3 with period 3 have mean 2 and summed deviation 2, which gives
        // 100. Equal prices give 0 through the guard.
        out[i] = t != 0.0 && abw != 0.0 ? t / (0.015 * (abw / period)) : 0.0;
        pos = pos + 1 == period ? 0 : pos + 1;
    }
}

void willr(const float* h, const float* l, const float* c, double* out, int n, int period)
{
    Spanne sp;
    for (int i = period; i <= n; ++i) {
        sp.schritt(h, l, i, period);
        // The negative divisor puts the result between -100 and 0: high 20, low 10 and close 17.5
        // give -25. A window without any range gives 0.
        const double d = (sp.hoechster - sp.tiefster) / -100.0;
        out[i] = d != 0.0 ? (sp.hoechster - c[i]) / d : 0.0;
    }
}

void adx(const float* h, const float* l, const float* c, double* out, int n, int period)
{
    // Wilder's sums of +DM, -DM and the true range, DX from them, ADX Wilder's average of DX.
    double pdm = 0, mdm = 0, tr = 0;
    double vh = h[1], vl = l[1], vc = c[1];
    // Carries the previous high, low and close by reference, so it must run exactly once per bar,
    // in order. Only the larger of the two moves counts, and equal moves count for neither side.
    auto schritt = [&](int i, double& p, double& m, double& t) {
        const double hi = h[i], lo = l[i];
        const double d1 = hi - vh, d2 = vl - lo;
        vh = hi;
        vl = lo;
        p = d1 > 0 && d1 > d2 ? d1 : 0.0;
        m = d2 > 0 && d2 > d1 ? d2 : 0.0;
        double r = hi - lo;
        const double a = std::fabs(hi - vc), b = std::fabs(lo - vc);
        if (a > r) r = a;
        if (b > r) r = b;
        t = r;
        vc = c[i];
    };
    int i = 2;
    // Sums period - 1 changes without smoothing; DX is first taken after the next bar has been
    // smoothed in.
    for (; i <= period; ++i) {
        double p, m, t;
        schritt(i, p, m, t);
        pdm += p, mdm += m, tr += t;
    }
    auto dx = [&]() {
        if (istNull(tr)) return 0.0;
        const double dip = 100.0 * (pdm / tr), dim = 100.0 * (mdm / tr), s = dip + dim;
        // Directional values of 30 and 10 give 50; no range or no direction gives 0.
        return istNull(s) ? 0.0 : 100.0 * (std::fabs(dip - dim) / s);
    };
    double summe = 0;
    for (int k = 0; k < period && i <= n; ++k, ++i) {
        double p, m, t;
        schritt(i, p, m, t);
        // Drops one period-th of the old sum and adds the new value, so these stay sums rather
        // than averages. Their scale cancels in the ratios of dx.
        pdm = pdm - pdm / period + p;
        mdm = mdm - mdm / period + m;
        tr = tr - tr / period + t;
        summe += dx();
    }
    double wert = summe / period;
    // The mean of the first period DX values falls on bar 2 * period, bar 28 for period 14, and
    // seeds the smoothing below.
    if (i - 1 <= n) out[i - 1] = wert;
    for (; i <= n; ++i) {
        double p, m, t;
        schritt(i, p, m, t);
        pdm = pdm - pdm / period + p;
        mdm = mdm - mdm / period + m;
        tr = tr - tr / period + t;
        wert = (wert * (period - 1) + dx()) / period;
        out[i] = wert;
    }
}

void stoch(const float* h, const float* l, const float* c, double* k, double* d, double* work, int n, int period)
{
    // Fast %K with tracked extremes, slow %K and %D as three-bar simple averages.
    double* schnell = work;
    // The second row starts after the n + 1 elements of the first, so both rows use the same bar
    // index.
    double* langsam = work + n + 1;
    Spanne sp;
    for (int i = period; i <= n; ++i) {
        sp.schritt(h, l, i, period);
        const double s = (sp.hoechster - sp.tiefster) / 100.0;
        schnell[i] = s != 0.0 ? (c[i] - sp.tiefster) / s : 0.0;
    }
    for (int i = period + 2; i <= n; ++i) langsam[i] = (schnell[i] + schnell[i - 1] + schnell[i - 2]) / 3;
    // With period 14 the fast line starts at bar 14, the slow one at 16 and its average at 18. k
    // is held back to bar 18 too, so that both outputs start together.
    for (int i = period + 4; i <= n; ++i) {
        k[i] = langsam[i];
        d[i] = (langsam[i] + langsam[i - 1] + langsam[i - 2]) / 3;
    }
}

void ad(const float* h, const float* l, const float* c, const float* v, double* out, int n)
{
    double summe = 0;
    for (int i = 1; i <= n; ++i) {
        const double hi = h[i], lo = l[i], t = hi - lo, cl = c[i];
        // Volume is weighted by where the close lies, from -1 at the low to 1 at the high: low 10,
        // high 12 and close 11.5 give 0.5. A bar without range is skipped, which avoids a zero
        // division and carries the total on.
        if (t > 0.0) summe += (((cl - lo) - (hi - cl)) / t) * double(v[i]);
        out[i] = summe;
    }
}

void adosc(const float* h, const float* l, const float* c, const float* v, double* out, int n, int fast, int slow)
{
    const double kf = 2.0 / (fast + 1), ks = 2.0 / (slow + 1);
    double summe = 0, ef = 0, es = 0;
    for (int i = 1; i <= n; ++i) {
        const double hi = h[i], lo = l[i], t = hi - lo, cl = c[i];
        if (t > 0.0) summe += (((cl - lo) - (hi - cl)) / t) * double(v[i]);
        if (i == 1) {
            // Both averages start from the first total, not from a simple average, and run from
            // bar 1 although output waits for bar slow.
            ef = es = summe;
        } else {
            ef = (kf * summe) + ((1.0 - kf) * ef);
            es = (ks * summe) + ((1.0 - ks) * es);
        }
        if (i >= slow) out[i] = ef - es;
    }
}

void linearreg(const float* x, double* out, int n, int period)
{
    const double sx = period * (period - 1) * 0.5;
    const double sxx = period * (period - 1) * (2.0 * period - 1) / 6;
    // Zero for period 1, so the fit needs at least two bars.
    const double teiler = sx * sx - period * sxx;
    for (int i = period; i <= n; ++i) {
        double sxy = 0, sy = 0;
        // j counts back from the newest bar, which turns the sign of the slope; the divisor is
        // negative as well, so m comes out as the slope forward in time.
        for (int j = period; j-- != 0;) {
            const double y = x[i - j];
            sy += y;
            sxy += double(j) * y;
        }
        const double m = (period * sxy - sx * sy) / teiler;
        const double b = (sy - m * sx) / double(period);
        // The line's value at the newest bar. Prices 1, 2, 3 give m = 1, b = 1 and the result 3.
        out[i] = b + m * double(period - 1);
    }
}

void trange(const float* h, const float* l, const float* c, double* out, int n)
{
    // Starts at bar 2 because the previous close is needed. After a close of 9, a bar from 11 to
    // 12 has a true range of 3, not 1.
    for (int i = 2; i <= n; ++i) {
        const double hi = h[i], lo = l[i], vc = c[i - 1];
        double r = hi - lo;
        const double a = std::fabs(vc - hi), b = std::fabs(vc - lo);
        if (a > r) r = a;
        if (b > r) r = b;
        out[i] = r;
    }
}

}  // namespace talib_form
