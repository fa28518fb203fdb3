// Every word of the formula language over 32767, 32768 and 100000 bars, through the tester's
// host and the main program's, against the same word computed bar by bar: the library's
// bar-by-bar loops (with their gap tests) where it has them, plain loops of this file elsewhere.
// Prices are a random walk with highs, lows, whole volumes and an open; one formula pulls gaps
// in. A word whose row stayed 0 past a 16-bit count, or was cut, differs at the first bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/runtime/number_text.h"
#include "formulas/formula_engine.h"
#include "formulas/tests/formula_support.h"
#include "libs/indicators/gap_loops.h"
#include "libs/indicators/parabolic_loop.h"
#include "libs/indicators/tests/bar_by_bar.h"

// Named: the test files share merged units, and their anonymous namespaces with them.
namespace lange_reihen {

using ftest::Haupt;
using ftest::Kurse;
using ftest::Lauf;
using ftest::Tester;
using Reihe = std::vector<float>;

// Builds one random price series, cuts prefixes of it, and feeds each prefix both to the formula
// engine and to a table of reference functions. Each table row pairs a formula text with a
// function that works out the expected row from the same prefix. The check runs a host over the
// whole table and compares bars 1 to n, so index 0 never carries a bar. A 0 in a row stands for
// "no value", which is why several references swap a computed 0 for a tiny number. Most
// comparisons are exact, so the order of operations and the float or double steps in the
// references are part of the expected result.
constexpr int kMeiste = 100000;
// Day number of the first bar, counted from the base day that kalendertag adds it to; barDatum
// puts the time of day in the fraction.
constexpr double kErsterTag = 45000.0;

// Parallel rows indexed by bar number from 1; element i of each row belongs to the same bar.
struct Preise {
    Reihe C, H, L, V, M;  // M serves as the open
};

// The walk is built on the first call and then shared by the tests as a const reference, so all
// bar counts see prefixes of the same series: bar 500 has the same prices in the short run and in
// the long one.
const Preise& preise()
{
    static const Preise p = [] {
        Preise q;
        // Three elements more than bars: index 0 and the two after the last bar stay 0, so the
        // valid indices are 0 to 100002.
        for (Reihe* r : {&q.C, &q.H, &q.L, &q.V, &q.M}) r->assign(kMeiste + 3, 0.0f);
        // A fixed seed keeps failures repeatable with a given standard library. The order of the
        // draws below matters too: moving or adding one changes all prices that follow.
        std::mt19937 z(59);
        std::uniform_real_distribution<float> schritt(-1.0f, 1.0f), spanne(0.0f, 1.5f);
        std::uniform_int_distribution<int> menge(100, 900);
        float c = 100.0f;
        for (int i = 1; i <= kMeiste; ++i) {
            c += schritt(z) + 0.01f * (100.0f - c);  // around 100, so thresholds at 100 keep falling both ways
            q.C[i] = c;
            // High and low get separate draws from 0 up, so the high is never below the close and
            // the low never above it.
            q.H[i] = c + spanne(z);
            q.L[i] = c - spanne(z);
            q.V[i] = static_cast<float>(menge(z));
            // As the two spans differ, the midpoint falls now above, now below the close. That
            // lets C>M, the crossings and the up and down candles occur in both directions. With C
            // 100, H 101 and L 99.8 it is 100.4, above the close.
            q.M[i] = (q.H[i] + q.L[i]) / 2.0f;
        }
        return q;
    }();
    return p;
}

// The date of bar b: ten bars a day.
double barDatum(int b) { return kErsterTag + (b - 1) / 10 + 0.3 + ((b - 1) % 10) * 0.05; }

// The prices of the first n bars, elements 0..n + 2.
struct Eingabe {
    // Copies rather than views, so a case may change its own rows without touching the shared
    // series.
    Reihe C, H, L, V, M;
    int n;
    // Takes bar counts up to kMeiste, the length of the generated series.
    explicit Eingabe(int bars) : n(bars)
    {
        const Preise& p = preise();
        auto teil = [&](const Reihe& r) {
            Reihe t(r.begin(), r.begin() + n + 1);
            // The copy ends at bar n and the two elements after it are padded with 0, so a loop
            // that reads past bar n meets 0 and not the next price of the longer series.
            t.resize(static_cast<size_t>(n) + 3, 0.0f);
            return t;
        };
        C = teil(p.C), H = teil(p.H), L = teil(p.L), V = teil(p.V), M = teil(p.M);
    }
    // A zeroed row of the same size. The references write just the bars that have a value, and
    // what they skip, such as a warm-up, stays 0 and is compared as 0.
    Reihe leer() const { return Reihe(static_cast<size_t>(n) + 3, 0.0f); }
};

// The library loops take plain float pointers to writable rows. That is why helpers calling them
// take their series by value or copy it first.
float* d(Reihe& r) { return r.data(); }

// ---- plain bar-by-bar references (gap-free series unless said) ----

Reihe jeBar(const Eingabe& e, const Reihe& x, const std::function<float(float)>& f)
{
    Reihe r = e.leer();
    // There is no gap test: an input of 0 goes through f like any other value.
    for (int i = 1; i <= e.n; ++i) r[i] = f(x[i]);
    return r;
}

// Combines the two rows bar by bar, again without a gap test, so f sees each pair as it is.
Reihe paarweise(const Eingabe& e, const Reihe& a, const Reihe& b, const std::function<float(float, float)>& f)
{
    Reihe r = e.leer();
    for (int i = 1; i <= e.n; ++i) r[i] = f(a[i], b[i]);
    return r;
}

// True is -1, which has all bits set once it is an integer, so a comparison can be fed to bitwise
// words.
float wahr(bool b) { return b ? -1.0f : 0.0f; }
// Narrows to float, giving 0 for infinity, NaN or a size beyond the largest float; a tangent near
// its pole is the kind of input that can grow large.
float einzel(double x) { return std::isfinite(x) && std::fabs(x) <= 3.4028234663852886e38 ? float(x) : 0.0f; }
float boden4(double m)
{
    // The test comes after narrowing, so a double too small for a float is caught as well and
    // becomes 0.0001 instead of reading as no value.
    const float v = float(m);
    return v == 0.0f ? 0.0001f : v;
}

// The simple average over p bars by the library's own loop. x comes by value because the loop
// wants a writable pointer.
Reihe einfach(const Eingabe& e, Reihe x, int p)
{
    Reihe r = e.leer();
    ind_schritt::simple<int64_t>(d(x), d(r), e.n, p, 1);
    return r;
}
// Takes the smoothing factor itself, not a period; callers convert first, by faktor, einzel or
// ema_faktor, and the rounding of that conversion shows in the exact comparison.
Reihe expo(const Eingabe& e, Reihe x, float a, int start = 1)
{
    Reihe r = e.leer();
    ind_schritt::expoChain<int64_t>(d(x), d(r), e.n, a, start);
    return r;
}
// The weighted counterpart of einfach, used for the third kind of MOV.
Reihe gewichtet(const Eingabe& e, Reihe x, int p)
{
    Reihe r = e.leer();
    ind_schritt::weighted<int64_t>(d(x), d(r), e.n, p);
    return r;
}
// Worked out in double and narrowed once: period 9 gives 0.2, period 12 gives 2/13, about 0.1538.
float faktor(float p) { return float(2.0 / (double(p) + 1.0)); }

// modus chooses the form of the result: the table uses 0 for MOM and MOMA, 1 for MOMP and the last
// step of TRIX, 2 for ROC.
Reihe momentum(const Eingabe& e, Reihe x, int p, int modus)
{
    Reihe r = e.leer();
    ind_schritt::momentum(d(x), d(r), e.n, p, modus, 1);
    return r;
}

// The spread over p bars that BOLU and BOLL set around the simple average of the same period.
Reihe streuung(const Eingabe& e, Reihe x, int p)
{
    Reihe r = e.leer();
    alt::stab(d(x), d(r), e.n, p);
    return r;
}

// The loop needs a second row, m, besides the result; it is dropped on return.
Reihe cci(const Eingabe& e, Reihe x, int p)
{
    Reihe r = e.leer(), m = e.leer();
    ind_schritt::cci(d(x), d(r), d(m), e.n, p, 1);
    return r;
}

// Wilder's RSI: sums of the first p moves, then smoothed by 1 - 1/p.
Reihe rsi(const Eingabe& e, const Reihe& x, int p)
{
    Reihe r = e.leer();
    double g = 0, v = 0;
    // Bar 2 has the first move, so p moves end at bar p + 1: with p = 14, bars 2 to 15 are summed
    // and bar 15 gets the first value. The series must be longer than p.
    for (int i = 2; i <= p + 1; ++i) {
        const double m = double(x[i]) - x[i - 1];
        (m > 0 ? g : v) += std::fabs(m);
    }
    // With almost no losses the ratio is set to 100000 instead of dividing by nearly 0, which
    // makes the first value about 99.999; later bars use 100 in the same case.
    const double rs0 = v <= 0.00001 ? 100000.0 : g / v;
    r[p + 1] = float(rs0 / (rs0 + 1.0) * 100.0);
    // For p = 14 each step keeps 13/14 of both sums. They are never divided by p, because the
    // factor would cancel in g / v.
    const double f = 1.0 - 1.0 / p;
    for (int i = p + 2; i <= e.n; ++i) {
        const double m = double(x[i]) - x[i - 1];
        g *= f;
        v *= f;
        // A falling move is negative, so subtracting it makes the loss sum grow; an unchanged
        // close adds nothing to either.
        if (m > 0) g += m;
        else v -= m;
        const double wert = v <= 0.00001 ? 100.0 : g / v / (g / v + 1.0) * 100.0;
        // A window without gains gives 0, which would read as a missing value, hence the floor.
        r[i] = boden4(wert);
    }
    return r;
}

// Position in the range of the last p bars from bar p + 1 on (the first p bars fill the window).
Reihe obos(const Eingabe& e, const Reihe& x, int p)
{
    Reihe r = e.leer();
    for (int i = p + 1; i <= e.n; ++i) {
        // The window is bars i - p + 1 to i, and the end pointer is one past bar i so that the
        // newest bar counts: for p = 14 and bar 15, bars 2 to 15.
        const float mx = *std::max_element(&x[i - p + 1], &x[i] + 1), mn = *std::min_element(&x[i - p + 1], &x[i] + 1);
        // A flat window has no range to divide by and is set to 0 first, then lifted by the next
        // line along with a close at the low.
        const float v = mx == mn ? 0.0f : float((double(x[i]) - mn) / (double(mx) - mn) * 100.0);
        r[i] = v == 0.0f ? 0.000011f : v;
    }
    return r;
}

// Scans the whole window again for each bar, slow but without state that could drift; hoch picks
// the maximum, otherwise the minimum.
Reihe extrem(const Eingabe& e, const Reihe& x, int p, bool hoch)
{
    Reihe r = e.leer();
    // The first full window ends at bar p, so bars 1 to p - 1 stay 0.
    for (int i = p; i <= e.n; ++i)
        r[i] = hoch ? *std::max_element(&x[i - p + 1], &x[i] + 1) : *std::min_element(&x[i - p + 1], &x[i] + 1);
    return r;
}

// Adds each window afresh instead of keeping a running total, so no rounding is carried from bar
// to bar.
Reihe summe(const Eingabe& e, const Reihe& x, int p)
{
    Reihe r = e.leer();
    for (int i = p; i <= e.n; ++i) {
        float s = 0;
        // The volumes are whole and at most 900, so 14 of them reach 12600 at most, which a float
        // holds exactly; the order of adding does not matter for them.
        for (int k = i; k > i - p; --k) s += x[k];
        r[i] = s;
    }
    return r;
}

// The least-squares line through the last p bars, at the newest bar (x centred for precision).
Reihe regression(const Eingabe& e, const Reihe& y, int p)
{
    Reihe r = e.leer();
    for (int i = p; i <= e.n; ++i) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int k = i - p + 1; k <= i; ++k) {
            // The newest bar sits at t = 0 and older ones at -1, -2 and so on, so the numbers stay
            // small however far into the series the window is.
            const double t = k - i;
            sx += t, sy += y[k], sxx += t * t, sxy += t * y[k];
        }
        // For p = 14, sx is -91 and sxx is 819, so the divisor is 14 * 819 - 91 * 91 = 3185. One
        // bar alone would give 0 here, so p must be at least 2.
        const double b = (p * sxy - sx * sy) / (p * sxx - sx * sx);
        // This is the line's intercept, and since t is 0 at the newest bar it is also the line's
        // value there.
        r[i] = float((sy - b * sx) / p);
    }
    return r;
}

// A positive k looks back, a negative one ahead. With k = 5 bar 6 gets the value of bar 1 and bars
// 1 to 5 stay 0; with k = -5 bar 1 gets bar 6 and the last five bars stay 0.
Reihe verschoben(const Eingabe& e, const Reihe& x, int k)
{
    Reihe r = e.leer();
    for (int i = 1; i <= e.n; ++i)
        if (i - k >= 1 && i - k <= e.n && (k > 0 || i <= e.n + k)) r[i] = x[i - k];
    return r;
}

// A crossing of a over b (auf) or under it marks its bar and the next halten - 1 bars.
Reihe kreuzung(const Eingabe& e, const Reihe& a, const Reihe& b, int halten, bool auf)
{
    Reihe r = e.leer();
    // The side at bar 1 is the starting state, not a crossing: a series that begins above must
    // first go below before an upward crossing can be marked.
    bool drueben = auf ? a[1] > b[1] : a[1] < b[1];
    int z = 0;
    for (int i = 2; i <= e.n; ++i) {
        // Both tests are strict, so equal values change no side; touching the other line and
        // moving off again does not count as a new crossing.
        const bool hin = auf ? a[i] > b[i] : a[i] < b[i];
        const bool zurueck = auf ? a[i] < b[i] : b[i] < a[i];
        if (drueben) {
            if (zurueck) drueben = false;
            --z;
        } else if (hin) {
            drueben = true;
            // The crossing bar itself is marked with the full count. With halten = 3 the counter
            // reads 3, 2, 1 and then 0, which marks three bars. Going back over the line does not
            // cut this short, and a new crossing sets the counter afresh.
            z = halten;
        } else {
            --z;
        }
        r[i] = z >= 1 ? -1.0f : 0.0f;
    }
    return r;
}

// The volume-weighted price over the shortest run of newest bars holding at least menge.
Reihe volumenMov(const Eingabe& e, int32_t menge)
{
    Reihe r = e.leer();
    for (int i = 1; i <= e.n; ++i) {
        double v = 0, pv = 0;
        // The bar that reaches the amount counts in full, not in part. With volumes from 100 to
        // 900, an amount of 5000 takes between 6 and 50 bars.
        for (int k = i; k >= 1 && v < menge; --k) v += e.V[k], pv += e.C[k] * e.V[k];
        // Early bars whose whole history holds too little volume stay 0.
        if (v >= menge) r[i] = float(pv / v);
    }
    return r;
}

// The up (seite 0) or down volume of the last fenster bars whose close moved.
Reihe kumVolumen(const Eingabe& e, int fenster, int seite)
{
    Reihe r = e.leer();
    // Bar numbers whose close differs from the one before. The window counts these entries, so it
    // may span more than fenster bars of the series.
    std::vector<int> bewegt;
    for (int i = 2; i <= e.n; ++i) {
        // A bar with an unchanged close gets no value at all, not the sum of the bar before.
        if (e.C[i] == e.C[i - 1]) continue;
        bewegt.push_back(i);
        if (int(bewegt.size()) < fenster) continue;
        float s = 0;
        for (size_t k = bewegt.size() - fenster; k < bewegt.size(); ++k) {
            const int j = bewegt[k];
            // Unchanged closes are not in the list, so "not up" means down here and one comparison
            // serves both sides.
            if ((e.C[j] > e.C[j - 1]) == (seite == 0)) s += e.V[j];
        }
        r[i] = s;
    }
    return r;
}

// The loop fills the stop and the state row together, and zustand picks which one is returned.
// modus is 0 for the SARA words and 1 for the SARB words; the forms on closes alone pass the close
// as high and low too.
Reihe parabolisch(const Eingabe& e, Reihe c, Reihe h, Reihe l, int p, float af, int modus, bool zustand)
{
    Reihe stop = e.leer(), z = e.leer();
    alt::meanparabolic2(d(c), d(h), d(l), d(stop), d(z), e.n, p, af, modus);
    return zustand ? z : stop;
}

// The PBOL words run through a different library loop from parabolisch, one that takes closes
// alone.
Reihe parabolischC(const Eingabe& e, int p, float af, bool zustand)
{
    Reihe c = e.C, stop = e.leer(), z = e.leer();
    ind_schritt::meanparabolic(d(c), d(stop), d(z), e.n, p, af);
    return zustand ? z : stop;
}

// The double-smoothed stochastic: %K over the window's range, smoothed, twice.
Reihe dssStufe(const Eingabe& e, const Reihe& x, const Reihe* h, const Reihe* l, int p, int s)
{
    Reihe k = e.leer();
    for (int i = p; i <= e.n; ++i) {
        // Starting from the bar's own value means the range is defined even if all other entries
        // of the window are gaps.
        float lo = x[i], hi = x[i];
        for (int j = i - p + 1; j <= i; ++j) {
            for (const Reihe* q : {&x, h, l}) {
                // Absent rows and zero entries are left out; a 0 taken as a price would pull the
                // low down to 0.
                if (!q || (*q)[j] == 0) continue;
                lo = std::min(lo, (*q)[j]);
                hi = std::max(hi, (*q)[j]);
            }
        }
        const float sp = hi - lo;
        // A gap at the bar itself or a window without range leaves k at 0, before any division.
        if (x[i] == 0 || sp == 0) continue;
        k[i] = (x[i] - lo) / sp;
        // A value at the very bottom of the range would be 0 and look like a gap to the smoothing,
        // so it becomes a tiny positive number.
        if (k[i] == 0) k[i] = 0.000001f;
    }
    Reihe r = expo(e, k, formulas::ema_faktor(float(s)));
    // Scaling to percent comes after the smoothing; doing it before could round differently, and
    // this case is compared exactly.
    for (int i = 1; i <= e.n; ++i) r[i] = r[i] * 100.0f;
    return r;
}
Reihe dss(const Eingabe& e, const Reihe* h, const Reihe* l, int p, int s)
{
    // The second pass ranges over the first pass's own output, without highs and lows, since those
    // are prices and not on its 0 to 100 scale.
    return dssStufe(e, dssStufe(e, e.C, h, l, p, s), nullptr, nullptr, p, s);
}

// The loop fills six rows and welche picks one; the callers take 3 for the plus moves, 4 for the
// minus moves and 5 for the range they are divided by. This loop takes the period before the bar
// count, the reverse of stab or percentr2.
Reihe plusMinus(const Eingabe& e, int p, int welche)
{
    Reihe c = e.C, h = e.H, l = e.L;
    Reihe t[6] = {e.leer(), e.leer(), e.leer(), e.leer(), e.leer(), e.leer()};
    alt::plusminusdm(d(c), d(h), d(l), d(t[0]), d(t[1]), d(t[2]), d(t[3]), d(t[4]), d(t[5]), p, e.n);
    return t[welche];
}

// DX from the smoothed moves (art 0), ADX its simple average (1), ADXR the mean of two ADX values (2).
Reihe richtung(const Eingabe& e, int p, int art)
{
    const Reihe sp = plusMinus(e, p, 3), sm = plusMinus(e, p, 4), st = plusMinus(e, p, 5);
    Reihe dx = e.leer();
    for (int i = 1; i <= e.n; ++i) {
        const double tr = st[i];
        // Both shares are narrowed to float before they are compared below, and a range of 0 gives
        // 0 instead of a division. With moves of 3 and 1 over a range of 10 they are 30 and 10, so
        // DX is 20 / 40 * 100 = 50.
        const float dp = float(tr == 0 ? 0.0 : sp[i] / tr * 100.0), dm = float(tr == 0 ? 0.0 : sm[i] / tr * 100.0);
        const double t = std::fabs(double(dm)) + dp;
        dx[i] = t == 0 ? 0.0f : float(std::fabs(double(dp) - dm) / t * 100.0);
    }
    if (art == 0) return dx;
    const Reihe adx = einfach(e, dx, p);
    if (art == 1) return adx;
    Reihe r = e.leer();
    // Starting at p keeps i - p from going below 0. With p = 14, bar 100 averages the ADX of bars
    // 100 and 86; a bar whose DX is 0 gets 0.
    for (int i = p; i <= e.n; ++i) r[i] = dx[i] == 0 ? 0.0f : float((double(adx[i]) + adx[i - p]) / 2.0);
    return r;
}

Reihe stochastik(const Eingabe& e, int p, int was)
{
    Reihe c = e.C, h = e.H, l = e.L, z = e.leer(), s = e.leer(), k = e.leer(), dd = e.leer(), sd = e.leer();
    // How many smoothings the loop must run: none for %K, one for %DF, two for %DS. The
    // differences need the deeper of their two lines, so STOCH_F asks for one and STOCH_S for two.
    const int stufe = was == 0 ? 0 : (was == 1 || was == 3) ? 1 : 2;
    alt::streal(1, d(c), d(h), d(l), d(z), d(s), 1, e.n, p, stufe, d(k), d(dd), d(sd));
    // The values 0 to 2 return a line as it stands; 3 is %K less its first smoothing, 4 the first
    // less the second.
    if (was <= 2) return was == 0 ? k : was == 1 ? dd : sd;
    return was == 3 ? paarweise(e, k, dd, [](float a, float b) { return float(double(a) - b); })
                    : paarweise(e, dd, sd, [](float a, float b) { return float(double(a) - b); });
}

Reihe keltner(const Eingabe& e, int periode, int m, float k, int variante)
{
    // The prices are averaged first, and the range below is taken from these averaged rows, not
    // from the raw ones.
    const Reihe gc = einfach(e, e.C, periode), gh = einfach(e, e.H, periode), gl = einfach(e, e.L, periode);
    Reihe c = gc, h = gh, l = gl, tr = e.leer();
    alt::truerangeohne(d(c), d(h), d(l), d(tr), e.n, variante);
    // The closes are averaged a second time for the middle line, over m bars like the range.
    const Reihe mittel = einfach(e, tr, m), mitte = einfach(e, gc, m);
    Reihe r = e.leer();
    // A bar with no average range gets 0 rather than the bare middle line. A range of 1.5 with k =
    // 2 around a middle of 100 gives 103.
    for (int i = 1; i <= e.n; ++i) r[i] = mittel[i] != 0 ? mittel[i] * k + mitte[i] : 0.0f;
    return r;
}

// The log (base 10) of the up against the down candles' (high - low)^2 of the last p bars.
Reihe kerzen(const Eingabe& e, int p)
{
    Reihe r = e.leer();
    for (int i = p + 1; i <= e.n; ++i) {
        double auf = 0, ab = 0;
        for (int j = i - p + 1; j <= i; ++j) {
            const double w = std::pow(double(e.H[j]) - e.L[j], 2.0);
            // A candle closing exactly at its open counts on neither side.
            if (e.C[j] > e.M[j]) auf += w;
            else if (e.C[j] < e.M[j]) ab += w;
        }
        // The order of the tests decides the empty cases: no down candles gives 5, even if there
        // are no up candles either, and no up candles alone gives -5. Otherwise sums of 20 up and
        // 2 down give a ratio of 10 and so 1.
        r[i] = ab == 0 ? 5.0f : auf == 0 ? -5.0f : float(std::log(double(float(auf / ab))) / std::log(10.0));
    }
    return r;
}

Reihe phase(const Eingabe& e, int m, float c, float dd, bool zustand)
{
    Reihe band = einfach(e, e.C, m), schnell = e.C, z = e.leer();
    // Percentages become factors: 2 and 2 give 1.02 and 0.98.
    const double auf = (double(c) + 100.0) / 100.0, ab = (100.0 - dd) / 100.0;
    // The starting side is read from the average at bar m, so this must come before the next line
    // clears bars 1 to m.
    bool aufwaerts = band[m] < schnell[m];
    for (int i = 1; i <= m; ++i) band[i] = 0;
    for (int i = m + 1; i <= e.n; ++i) {
        // The average is taken out first because band[i] is overwritten with the stop in the same
        // step.
        const double s = band[i];
        // With an average of 100, an up phase ends when the close is below 98: the state is -2 on
        // that bar, the band jumps to 102, and later bars carry -1 until a close above 102 turns
        // it back with 2. Between 98 and 102 the phase simply goes on.
        if (aufwaerts && schnell[i] < s * ab) aufwaerts = false, z[i] = -2, band[i] = float(s * auf);
        else if (!aufwaerts && schnell[i] > s * auf) aufwaerts = true, z[i] = 2, band[i] = float(s * ab);
        else if (aufwaerts) z[i] = 1, band[i] = float(s * ab);
        else z[i] = -1, band[i] = float(s * auf);
    }
    return zustand ? z : band;
}

Reihe accdist(const Eingabe& e)
{
    Reihe r = e.leer();
    // The total is kept in double and narrowed just for the row, so float rounding does not build
    // up over 100000 bars.
    double s = 0;
    for (int i = 1; i <= e.n; ++i) {
        const double h = e.H[i], l = e.L[i], c = e.C[i];
        // Without a range there is nothing to weigh: the bar stays 0 and the total passes on
        // unchanged.
        if (h - l == 0) continue;
        // With a high of 102, a low of 100, a close of 101.5 and a volume of 400, the weight is
        // (1.5 - 0.5) / 2 = 0.5 and the bar adds 200.
        s += ((c - l) - (h - c)) / (h - l) * e.V[i];
        r[i] = float(s);
    }
    return r;
}

// Closes above 100 only; the gaps between them filled on straight lines, the ends held flat.
Reihe geglaettet(const Eingabe& e)
{
    Reihe x = jeBar(e, e.C, [](float c) { return c > 100 ? c : 0.0f; });
    Reihe r = x;
    std::vector<int> da;
    for (int i = 1; i <= e.n; ++i)
        if (x[i] != 0) da.push_back(i);
    // Must come before front() and back(), which are undefined on an empty vector.
    if (da.empty()) return e.leer();
    for (int i = 1; i < da.front(); ++i) r[i] = x[da.front()];
    for (int i = da.back() + 1; i <= e.n; ++i) r[i] = x[da.back()];
    for (size_t k = 1; k < da.size(); ++k) {
        const int l = da[k - 1], rr = da[k];
        const double sl = x[l], sr = x[rr];
        // From 101 at bar 10 to 105 at bar 14, bar 12 becomes 101 + 2 * 4 / 4 = 103. Multiplying
        // before dividing is part of the expected rounding.
        for (int j = l + 1; j < rr; ++j) r[j] = float(sl + (j - l) * (sr - sl) / (rr - l));
    }
    return r;
}

// The formulas' generator reseeded by each bar's negative argument, one step.
float zufall(float arg)
{
    uint32_t bits;
    // Copies the float's bit pattern; converting the number would give a different seed.
    std::memcpy(&bits, &arg, 4);
    // Folds the top 8 bits onto the lower 24 and keeps 24 bits, so sign and exponent also
    // influence the seed.
    uint32_t keim = ((bits & 0xFFFFFFu) + (bits >> 24)) & 0xFFFFFFu;
    // The product may wrap at 32 bits without harm, as the mask keeps the low 24, which the wrap
    // does not change.
    keim = (keim * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu;
    // Dividing by 2 to the power 24 gives a number from 0 up to but not including 1, and a 24-bit
    // seed fits a float exactly.
    return float(keim) / 16777216.0f;
}

// Rounds before converting, whereas the AND, OR and XOR cases cut the fraction off with int64_t.
// For 100.7 that means 101 here and 100 there.
int32_t naechste32(float x) { return int32_t(core::RoundHalfEven(x)); }

std::chrono::year_month_day kalendertag(int b)
{
    using namespace std::chrono;
    // The floor drops the time of day, which runs from 0.3 to 0.75, so bars 1 to 10 share one day
    // and bar 11 starts the next.
    return year_month_day{sys_days{1899y / 12 / 30} + days{int(std::floor(barDatum(b)))}};
}

// One table row: the formula as the host receives it, and the function that must yield the same
// values.
struct Fall {
    const char* formel;
    // Gets the same prefix the formula runs on and returns a row indexed by bar from 1.
    std::function<Reihe(const Eingabe&)> soll;
    double toleranz = 0;  // relative; 0 compares the bytes' values exactly
};

// Built once and reused for each host and bar count. A new row needs a reference that is nonzero
// in more than about a fifth of the last tenth of the bars, or pruefeTabelle rejects it.
const std::vector<Fall>& faelle()
{
    using E = const Eingabe&;
    static const std::vector<Fall> f = {
        // Data and date words.
        {"H", [](E e) { return e.H; }},
        {"V", [](E e) { return e.V; }},
        {"TAG", [](E e) { Reihe r = e.leer(); for (int i = 1; i <= e.n; ++i) r[i] = float(unsigned(kalendertag(i).day())); return r; }},
        {"WOCHENTAG", [](E e) {
             Reihe r = e.leer();
             // c_encoding counts from 0 for Sunday, so the word is expected to give 1 for Sunday
             // up to 7 for Saturday.
             for (int i = 1; i <= e.n; ++i)
                 r[i] = float(std::chrono::weekday{std::chrono::sys_days{kalendertag(i)}}.c_encoding() + 1);
             return r;
         }},
        // One operand.
        {"ABS(C-100)", [](E e) { return jeBar(e, e.C, [](float c) { return std::fabs(float(double(c) - 100.0)); }); }},
        {"SIN(C)", [](E e) { return jeBar(e, e.C, [](float c) { return float(std::sin(double(c))); }); }},
        {"COS(C)", [](E e) { return jeBar(e, e.C, [](float c) { return float(std::cos(double(c))); }); }},
        {"TAN(C)", [](E e) { return jeBar(e, e.C, [](float c) { return einzel(std::tan(double(c))); }); }},
        {"ATN(C)", [](E e) { return jeBar(e, e.C, [](float c) { return float(std::atan(double(c))); }); }},
        {"SQR(C)", [](E e) { return jeBar(e, e.C, [](float c) { return float(std::sqrt(double(c))); }); }},
        {"INT(C)", [](E e) { return jeBar(e, e.C, [](float c) { return std::floor(c); }); }},
        {"FIX(C)", [](E e) { return jeBar(e, e.C, [](float c) { return std::trunc(c); }); }},
        {"FRAC(C)", [](E e) { return jeBar(e, e.C, [](float c) { return float(c - std::floor(double(c))); }); }},
        {"LOG(C)", [](E e) { return jeBar(e, e.C, [](float c) { return float(std::log(double(c))); }); }},
        {"LN(C)", [](E e) { return jeBar(e, e.C, [](float c) { return float(std::log(double(c)) / std::log(10.0)); }); }},
        {"EXP(C/100)", [](E e) { return jeBar(e, e.C, [](float c) { return float(std::exp(double(float(c / 100.0)))); }); }},
        {"NEG(C)", [](E e) { return jeBar(e, e.C, [](float c) { return -c; }); }},
        {"NOT(C)", [](E e) { return jeBar(e, e.C, [](float c) { return float(~naechste32(c)); }); }},
        {"RND(NEG(C))", [](E e) { return jeBar(e, e.C, [](float c) { return zufall(-c); }); }},
        {"WHEN(C>100)", [](E e) { return jeBar(e, e.C, [](float c) { return c > 100 ? -1.0f : 0.0f; }); }},
        {"SMOOTH(IF(C>100,C,0))", geglaettet},
        {"S(IF(C>100,C,0))", geglaettet},
        {"COPEN(C)", [](E e) { Reihe r = verschoben(e, e.C, 1); r[1] = e.C[1]; return r; }},
        {"DAYSFIRST(C)", [](E e) { Reihe r = e.leer(); for (int i = 1; i <= e.n; ++i) r[i] = e.C[(i - 1) / 10 * 10 + 1]; return r; }},
        {"SEIT(C>100)", [](E e) {
             Reihe r = e.leer();
             // Counts the bars in a row above 100, the current one included: closes of 101, 102,
             // 99 and 103 give 1, 2, 0, 1.
             for (int i = 1, lauf = 0; i <= e.n; ++i) r[i] = float(lauf = e.C[i] > 100 ? lauf + 1 : 0);
             return r;
         }},
        // Two operands.
        {"C+H", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(double(a) + b); }); }},
        {"ADD(C,H)", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(double(a) + b); }); }},
        {"C-H", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(double(a) - b); }); }},
        {"SUB(C,H)", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(double(a) - b); }); }},
        {"C*H", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(double(a) * b); }); }},
        {"MUL(C,H)", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(double(a) * b); }); }},
        {"C/H", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(double(a) / b); }); }},
        {"DIV(C,H)", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(double(a) / b); }); }},
        {"C % M", [](E e) { return paarweise(e, e.C, e.M, [](float a, float b) { return std::max(a, b); }); }},
        {"MAX(C,M)", [](E e) { return paarweise(e, e.C, e.M, [](float a, float b) { return std::max(a, b); }); }},
        {"C#M", [](E e) { return paarweise(e, e.C, e.M, [](float a, float b) { return std::min(a, b); }); }},
        {"MIN(C,M)", [](E e) { return paarweise(e, e.C, e.M, [](float a, float b) { return std::min(a, b); }); }},
        {"C AND H", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(int64_t(a) & int64_t(b)); }); }},
        {"C OR H", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(int64_t(a) | int64_t(b)); }); }},
        {"C XOR H", [](E e) { return paarweise(e, e.C, e.H, [](float a, float b) { return float(int64_t(a) ^ int64_t(b)); }); }},
        {"INT(C)=INT(M)", [](E e) { return paarweise(e, e.C, e.M, [](float a, float b) { return wahr(std::floor(a) == std::floor(b)); }); }},
        {"C>M", [](E e) { return paarweise(e, e.C, e.M, [](float a, float b) { return wahr(a > b); }); }},
        {"C<M", [](E e) { return paarweise(e, e.C, e.M, [](float a, float b) { return wahr(a < b); }); }},
        {"C<>M", [](E e) { return paarweise(e, e.C, e.M, [](float a, float b) { return wahr(a != b); }); }},
        {"C>=M", [](E e) { return paarweise(e, e.C, e.M, [](float a, float b) { return wahr(a >= b); }); }},
        {"C<=M", [](E e) { return paarweise(e, e.C, e.M, [](float a, float b) { return wahr(a <= b); }); }},
        {"MOD(V,7)", [](E e) { return jeBar(e, e.V, [](float v) { return float(naechste32(v) % 7); }); }},
        {"PWR(C,0.5)", [](E e) { return jeBar(e, e.C, [](float c) { return float(std::pow(double(c), 0.5)); }); }},
        {"EQV(V,C)", [](E e) { return paarweise(e, e.V, e.C, [](float a, float b) { return float(~(naechste32(a) ^ naechste32(b))); }); }},
        {"IMP(V,C)", [](E e) { return paarweise(e, e.V, e.C, [](float a, float b) { return float(~naechste32(a) | naechste32(b)); }); }},
        {"DUMP(1,2)", [](E e) { return jeBar(e, e.C, [](float) { return 7.5f; }); }},
        {"IF(C>M,H,L)", [](E e) { Reihe r = e.leer(); for (int i = 1; i <= e.n; ++i) r[i] = e.C[i] > e.M[i] ? e.H[i] : e.L[i]; return r; }},
        // Series and period.
        {"RR(C,5)", [](E e) { return verschoben(e, e.C, 5); }},
        {"REF(C,5)", [](E e) { return verschoben(e, e.C, 5); }},
        {"R(C,5)", [](E e) { return verschoben(e, e.C, 5); }},
        {"MOM(C,10)", [](E e) { return momentum(e, e.C, 10, 0); }},
        {"MOMA(C,10)", [](E e) { return momentum(e, e.C, 10, 0); }},
        {"MOMP(C,10)", [](E e) { return momentum(e, e.C, 10, 1); }},
        {"ROC(C,10)", [](E e) { return momentum(e, e.C, 10, 2); }},
        {"OBOS(C,14)", [](E e) { return obos(e, e.C, 14); }},
        {"RSI(C,14)", [](E e) { return rsi(e, e.C, 14); }},
        {"RSI2(C,14)", [](E e) { return rsi(e, e.C, 14); }},
        {"STAB(C,20)", [](E e) { return streuung(e, e.C, 20); }},
        {"ZEIGAB(C,10)", [](E e) { Reihe r = e.C; std::fill(r.begin(), r.begin() + 11, 0.0f); r.resize(e.n + 3); return r; }},
        {"PERCR(C,14)", [](E e) { Reihe c = e.C, r = e.leer(); alt::percentr2(d(c), d(r), e.n, 14); return r; }},
        {"LLV(L,14)", [](E e) { return extrem(e, e.L, 14, false); }},
        {"HHV(H,14)", [](E e) { return extrem(e, e.H, 14, true); }},
        {"SUM(V,14)", [](E e) { return summe(e, e.V, 14); }},
        {"CCI(C,20)", [](E e) { return cci(e, e.C, 20); }},
        {"ABGLEICH(C,C>M)", [](E e) { Reihe r = e.leer(); for (int i = 1; i <= e.n; ++i) r[i] = e.C[i] > e.M[i] ? e.C[i] : 0.0f; return r; }},
        {"AX(C,C>M)", [](E e) { Reihe r = e.leer(); for (int i = 1; i <= e.n; ++i) r[i] = e.C[i] > e.M[i] ? e.C[i] : 0.0f; return r; }},
        {"TRIX(C,15)", [](E e) {
             // Period 15 gives 2/16 = 0.125, which a float holds exactly. The same factor smooths
             // three times, and the result goes through momentum with period 2 in the mode of
             // MOMP.
             const float a = float(2.0 / 16.0);
             return momentum(e, expo(e, expo(e, expo(e, e.C, a), a), a), 2, 1);
         }},
        {"REGLINE(C,14)", [](E e) { return regression(e, e.C, 14); }, 2e-5},
        // Three operands.
        {"MOV(C,20,0)", [](E e) { return einfach(e, e.C, 20); }},
        {"MOV(C,20,1)", [](E e) { return expo(e, e.C, einzel(2.0 / 21.0)); }},
        {"MOV(C,20,2)", [](E e) { return gewichtet(e, e.C, 20); }},
        {"BOLU(C,20,2)", [](E e) {
             const Reihe m = einfach(e, e.C, 20), s = streuung(e, e.C, 20);
             Reihe r = e.leer();
             // The third operand, 2, widens the spread; the arithmetic stays in float because the
             // comparison is exact.
             for (int i = 1; i <= e.n; ++i) r[i] = 2.0f * s[i] + m[i];
             return r;
         }},
        {"BOLL(C,20,2)", [](E e) {
             const Reihe m = einfach(e, e.C, 20), s = streuung(e, e.C, 20);
             Reihe r = e.leer();
             for (int i = 1; i <= e.n; ++i) r[i] = m[i] - 2.0f * s[i];
             return r;
         }},
        {"ZEIGVONBIS(C,100,50)", [](E e) { Reihe r = e.leer(); for (int i = 100; i <= e.n - 50; ++i) r[i] = e.C[i]; return r; }},
        {"PBOL_L(C,14,0.02)", [](E e) { return parabolischC(e, 14, 0.02f, false); }},
        {"PBOL_F(C,14,0.02)", [](E e) { return parabolischC(e, 14, 0.02f, true); }},
        {"VALRANGE(C,90,110)", [](E e) { return jeBar(e, e.C, [](float c) { return 90 <= c && c <= 110 ? c : 0.0f; }); }},
        {"CROSSUP(C,M,3)", [](E e) { return kreuzung(e, e.C, e.M, 3, true); }},
        {"CUP(C,M,3)", [](E e) { return kreuzung(e, e.C, e.M, 3, true); }},
        {"CROSSDOWN(C,M,3)", [](E e) { return kreuzung(e, e.C, e.M, 3, false); }},
        {"CROSSDN(C,M,3)", [](E e) { return kreuzung(e, e.C, e.M, 3, false); }},
        {"CDOWN(C,M,3)", [](E e) { return kreuzung(e, e.C, e.M, 3, false); }},
        {"VMOV(C,V,5000)", [](E e) { return volumenMov(e, 5000); }, 1e-6},
        {"VTMOV(C,V,10)", [](E e) { Reihe c = e.C, v = e.V, r = e.leer(); alt::vtmov(d(c), d(v), d(r), 10, 1, e.n); return r; }},
        {"XEF(C,5,H)", [](E e) { return verschoben(e, e.C, 5); }},
        {"XEF(C,-5,H)", [](E e) { return verschoben(e, e.C, -5); }},
        {"CUMVOLP(C,V,10)", [](E e) { return kumVolumen(e, 10, 0); }},
        {"CUMVOLM(C,V,10)", [](E e) { return kumVolumen(e, 10, 1); }},
        {"SARA_C(C,14,0.02)", [](E e) { return parabolisch(e, e.C, e.C, e.C, 14, 0.02f, 0, false); }},
        {"SARA_C_F(C,14,0.02)", [](E e) { return parabolisch(e, e.C, e.C, e.C, 14, 0.02f, 0, true); }},
        {"SARB_C(C,14,0.02)", [](E e) { return parabolisch(e, e.C, e.C, e.C, 14, 0.02f, 1, false); }},
        {"SARB_C_F(C,14,0.02)", [](E e) { return parabolisch(e, e.C, e.C, e.C, 14, 0.02f, 1, true); }},
        {"DSS(C,10,3)", [](E e) { return dss(e, nullptr, nullptr, 10, 3); }},
        // Four operands.
        {"PHAS_L(C,20,2,2)", [](E e) { return phase(e, 20, 2, 2, false); }},
        {"PHAS_F(C,20,2,2)", [](E e) { return phase(e, 20, 2, 2, true); }},
        {"ACCDIST(C,H,L,V)", accdist},
        {"PLUSDM(C,H,L,14)", [](E e) { return plusMinus(e, 14, 3); }},
        {"MINUSDM(C,H,L,14)", [](E e) { return plusMinus(e, 14, 4); }},
        {"TRUERANGE(C,H,L,1)", [](E e) { Reihe c = e.C, h = e.H, l = e.L, r = e.leer(); alt::truerangeohne(d(c), d(h), d(l), d(r), e.n, 1); return r; }},
        {"DMI(C,H,L,14)", [](E e) { return richtung(e, 14, 0); }},
        {"ADX(C,H,L,14)", [](E e) { return richtung(e, 14, 1); }},
        {"ADXR(C,H,L,14)", [](E e) { return richtung(e, 14, 2); }},
        {"MACD(C,12,26,9)", [](E e) {
             const Reihe a = expo(e, e.C, faktor(12)), b = expo(e, e.C, faktor(26));
             Reihe t = e.leer();
             for (int i = 1; i <= e.n; ++i) t[i] = a[i] - b[i];
             // The signal line smooths the difference of the two averages, not the price, and the
             // expected row is that difference less its signal.
             const Reihe s = expo(e, t, faktor(9));
             Reihe r = e.leer();
             for (int i = 1; i <= e.n; ++i) r[i] = t[i] - s[i];
             return r;
         }},
        {"STOCH%K(C,H,L,14)", [](E e) { return stochastik(e, 14, 0); }},
        {"STOCH%DF(C,H,L,14)", [](E e) { return stochastik(e, 14, 1); }},
        {"STOCH%DS(C,H,L,14)", [](E e) { return stochastik(e, 14, 2); }},
        {"STOCH_F(C,H,L,14)", [](E e) { return stochastik(e, 14, 3); }},
        {"STOCH_S(C,H,L,14)", [](E e) { return stochastik(e, 14, 4); }},
        {"CCI_CHL(C,H,L,14)", [](E e) {
             Reihe t = e.leer();
             // Float addition depends on its order, so the sum of high, close and low must stay in
             // this sequence to match exactly.
             for (int i = 1; i <= e.n; ++i) t[i] = (e.H[i] + e.C[i] + e.L[i]) / 3.0f;
             return cci(e, t, 14);
         }},
        // Five to seven operands.
        {"SARA_CHL(C,H,L,14,0.02)", [](E e) { return parabolisch(e, e.C, e.H, e.L, 14, 0.02f, 0, false); }},
        {"SARA_CHL_F(C,H,L,14,0.02)", [](E e) { return parabolisch(e, e.C, e.H, e.L, 14, 0.02f, 0, true); }},
        {"SARB_CHL(C,H,L,14,0.02)", [](E e) { return parabolisch(e, e.C, e.H, e.L, 14, 0.02f, 1, false); }},
        {"SARB_CHL_F(C,H,L,14,0.02)", [](E e) { return parabolisch(e, e.C, e.H, e.L, 14, 0.02f, 1, true); }},
        {"DSS_CHL(C,H,L,10,3)", [](E e) { return dss(e, &e.H, &e.L, 10, 3); }},
        {"CANDLEPOT(M,H,L,C,10,2)", [](E e) { return kerzen(e, 10); }, 1e-4},
        {"KELTNER(C,H,L,0,10,10,2)", [](E e) { return keltner(e, 10, 10, 2, 0); }},
        {"KELTNERA(C,H,L,0,10,10,2)", [](E e) { return keltner(e, 10, 10, 2, 0); }},
        {"KELTNERB(C,H,L,0,10,10,2)", [](E e) { return keltner(e, 10, 10, 2, 1); }},
        {"EASEOFMOVEMENT(C,H,L,V,5,10,0)", [](E e) {
             // The loop takes writable pointers, so the price rows are copied, and roh is an extra
             // row it works with besides the result. The 5, 10, 0 repeat the last three operands
             // of the formula.
             Reihe c = e.C, h = e.H, l = e.L, v = e.V, r = e.leer(), roh = e.leer();
             alt::ease(d(c), d(h), d(l), d(v), d(r), d(roh), e.n, 5, 10, 0);
             return r;
         }},
        {"EASE(C,H,L,V,5,10,1)", [](E e) {
             Reihe c = e.C, h = e.H, l = e.L, v = e.V, r = e.leer(), roh = e.leer();
             alt::ease(d(c), d(h), d(l), d(v), d(r), d(roh), e.n, 5, 10, 1);
             return r;
         }},
    };
    return f;
}

// The hosts' bar dates, range cell and prices as the table expects them.
template <class H>
void richteEin(H& host)
{
    host.BarDaten.assign(kMeiste + 3, 0.0);
    // Dates cover the longest run plus the two elements after it, so the same host setup serves
    // each bar count.
    for (int b = 1; b <= kMeiste + 2; ++b) host.BarDaten[b] = barDatum(b);
    // The cell that DUMP(1,2) reads; its table row expects the same 7.5 at each bar.
    host.Bereiche[1][2] = 7.5f;
}

bool nah(float ist, float soll, double tol)
{
    // Exact equality treats 0 and -0 as the same and lets NaN fail; the comparison with a
    // tolerance fails on NaN as well.
    if (tol == 0) return ist == soll;
    // The tolerance is relative but never scaled by less than 1, so expected values near 0 get an
    // absolute margin: 2e-5 allows 0.002 at 100 and 0.00002 at 0.01.
    return std::fabs(double(ist) - soll) <= tol * std::max(1.0, std::fabs(double(soll)));
}

// Runs the whole table on one host with one Lauf; a failing formula is reported and the next one
// still runs.
void pruefeTabelle(formulas::TesterHost& host, int n)
{
    const Eingabe e(n);
    Kurse k;
    k.C = e.C, k.H = e.H, k.L = e.L, k.V = e.V, k.M = e.M;
    Lauf lauf(k, n);
    for (const Fall& f : faelle()) {
        // Messages from the formula before would otherwise be blamed on this one.
        host.Hinweise.clear();
        host.LogZeilen.clear();
        const Reihe ist = lauf.Rechne(host, f.formel);
        const Reihe soll = f.soll(e);
        // front() is evaluated just when the check fails, so it is never called on an empty list.
        EXPECT_TRUE(host.Hinweise.empty()) << f.formel << ": " << host.Hinweise.front();
        EXPECT_TRUE(host.LogZeilen.empty()) << f.formel << ": " << host.LogZeilen.front();
        int gezeigt = 0, werte = 0;
        for (int i = 1; i <= n; ++i) {
            // Counts nonzero expected values in the last tenth, before the comparison can skip
            // ahead. For 100000 bars that is bars 90001 to 100000, and more than 2000 of them must
            // be nonzero.
            werte += i > n - n / 10 && soll[i] != 0;
            if (nah(ist[i], soll[i], f.toleranz)) continue;
            ADD_FAILURE() << f.formel << " over " << n << " bars, bar " << i << ": " << ist[i] << " instead of "
                          << soll[i];
            // Three differing bars are enough to show. Leaving the loop also ends the count above,
            // so a row that goes wrong early may fail the last check too.
            if (++gezeigt == 3) break;
        }
        // A reference that is 0 at the last bars would not show a row left at 0 there.
        EXPECT_GT(werte, n / 50) << f.formel;
    }
}

// The parameter is the number of bars.
class LangeReihen : public ::testing::TestWithParam<int> {};

TEST_P(LangeReihen, EveryWordEqualsItsBarByBarReferenceThroughTheTestersHost)
{
    // A fresh host for each bar count, so nothing carries over from another run.
    Tester tester;
    richteEin(tester);
    pruefeTabelle(tester, GetParam());
}

TEST_P(LangeReihen, EveryWordEqualsItsBarByBarReferenceThroughTheMainProgramsHost)
{
    Haupt haupt;
    // Dates and the range cell must be in place before the table runs, as the date words and DUMP
    // depend on them.
    richteEin(haupt);
    pruefeTabelle(haupt, GetParam());
}

// The largest signed 16-bit count, the first one beyond it, and the full series. A larger count
// would need kMeiste raised first, since the prices are cut from that series.
INSTANTIATE_TEST_SUITE_P(Balken, LangeReihen, ::testing::Values(32767, 32768, 100000));

// The words that write no row hand the host all the bars.
TEST(LangeReihenZiele, SetAndSetstopReachTheHostWithEveryBar)
{
    const int n = 100000;
    const Eingabe e(n);
    Kurse k;
    // Only the closes are filled, as neither formula here reads another price row.
    k.C = e.C;
    Tester tester;
    Lauf lauf(k, n);
    lauf.Rechne(tester, "SET_TRL(C)");
    ASSERT_EQ(tester.GesetzteWerte.size(), 1u);
    EXPECT_EQ(tester.GesetzteWerte[0].name, "TRL");
    // The host's row is expected to start with bar 1 at index 0 and to hold exactly n values,
    // without the unused first element or the padding.
    EXPECT_EQ(tester.GesetzteWerte[0].reihe, Reihe(e.C.begin() + 1, e.C.begin() + 1 + n));
    lauf.Rechne(tester, "SETSTOP_PTL(1,2,3,4)");
    ASSERT_EQ(tester.GesetzteStops.size(), 1u);
    // The fourth argument arrives at index 3, so all four were passed on in order.
    EXPECT_EQ(tester.GesetzteStops[0].p[3], 4.0f);
    // The messages are not cleared between the two formulas, so this covers both.
    EXPECT_TRUE(tester.Hinweise.empty());
}

}  // namespace lange_reihen
