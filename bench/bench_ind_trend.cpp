// Trend and volume indicators, the parabolic stop and the statistics of the indicator library per
// bar (1000, 10000 and 32767 bars), each beside a plain loop giving the same result on gap-free
// input; the plain windows are recomputed per bar where the library keeps running sums.
#include "libs/indicators/parabolic.h"
#include "libs/indicators/statistics.h"
#include "libs/indicators/trend.h"

#include <benchmark/benchmark.h>

#include "bench/bench_series.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace bench_trend {

// The largest length that may be registered: series and outputs are sized by it, so a larger Arg
// would run past their end.
constexpr int kMaxBars = 32767;
constexpr int kPeriod = 14;

using Input = bench_series::Kurse;

// Mutable: several routines complete missing highs and lows in place (none are missing here).
Input& input()
{
    // Built once and shared by all benchmarks, so a routine that changed a price would change the
    // input of those after it.
    static Input in = bench_series::Zufallskurse(kMaxBars, 31, 0.1f, 50.0f, 0.001f);
    return in;
}

struct Out {
    std::vector<float> a, b, c, d, e, f, g, h;
    Out()
    {
        // Starts at zero, which some plain loops rely on for bars they read but did not write,
        // such as the first bars in plainEase.
        for (auto* v : {&a, &b, &c, &d, &e, &f, &g, &h}) v->assign(kMaxBars + 2, 0.0f);
    }
};

template <typename Fn>
void run(benchmark::State& state, Fn fn)
{
    // The length registered with Arg; the series itself stays at full length and the routines read
    // its first bars.
    const int bars = static_cast<int>(state.range(0));
    Input& in = input();
    // Built per run but outside the timed loop, so allocation is not measured. The arrays keep
    // their contents from one iteration to the next.
    Out out;
    for (auto _ : state) {
        fn(in, out, bars);
        // Lets the output address escape, so that together with the clobber the compiler must
        // carry out the stores.
        benchmark::DoNotOptimize(out.a.data());
        benchmark::ClobberMemory();
    }
    // The rate is bars * 1e-9 * iterations / seconds, and inverting it gives nanoseconds per bar:
    // 1000 bars in 2 microseconds are 1e-6 / 2e-6 = 0.5, inverted 2 ns.
    state.counters["ns_per_bar"] =
        benchmark::Counter(bars * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- plain loops (gap-free input) ----

// Accumulation/distribution with the library's float sum.
void plainAd(const Input& in, float* t, int bars)
{
    // Kept in float on purpose: the rounding after each bar carries into the next, and a double
    // sum would drift away from the library's values.
    float sum = 0;
    for (int i = 1; i <= bars; ++i) {
        const double h = in.high[i], l = in.low[i], c = in.close[i];
        // The factor runs from -1 at the low to 1 at the high. High 12, low 10, close 11.5 give
        // (1.5 - 0.5) / 2 = 0.5, so half the volume is added. A bar with high equal to low would
        // divide by zero.
        sum = static_cast<float>(sum + ((c - l) - (h - c)) / (h - l) * in.volume[i]);
        t[i] = sum;
    }
}

void plainEma(const float* s, float* t, int bars, double a) { bench_series::PlainEma(s, t, bars, a); }

void plainSma(const float* s, float* t, int bars, int n)
{
    // The first full window ends at bar n; the bars before it are not written.
    for (int i = n; i <= bars; ++i) {
        double sum = 0;
        for (int j = i - n + 1; j <= i; ++j) sum += s[j];
        t[i] = static_cast<float>(sum / n);
    }
}

void plainTr(const Input& in, float* t, int bars, bool previous)
{
    for (int i = 2; i <= bars; ++i) {
        // With previous unset the close of the same bar is used, and the result is high minus low
        // as long as the close lies between them. With it set, a gap counts: high 12, low 10 and a
        // previous close of 15 give max(2, 3, 5) = 5.
        const double pc = previous ? in.close[i - 1] : in.close[i];
        t[i] = static_cast<float>(std::max({double(in.high[i]) - in.low[i], std::fabs(in.high[i] - pc),
                                            std::fabs(in.low[i] - pc)}));
    }
}

// Average of the window without the marks of the other side.
void plainSmaOhne(const float* s, float* t, int bars, int n)
{
    // Starts one bar later than plainSma, since the input series begin at bar 2: for n = 14 the
    // first window covers bars 2 to 15.
    for (int i = n + 1; i <= bars; ++i) {
        double sum = 0;
        int k = 0;
        for (int j = i - n + 1; j <= i; ++j)
            if (s[j] != 999999.0f) {
                sum += s[j];
                ++k;
            }
        // The divisor is the number of unmarked values, not n; a window made up of marks gives 0
        // instead of a division by zero.
        t[i] = k ? static_cast<float>(sum / k) : 0.0f;
    }
}

void plainDm(const Input& in, Out& o, int bars, int n)
{
    for (int i = 2; i <= bars; ++i) {
        const double up = std::max(0.0, double(in.high[i]) - in.high[i - 1]);
        const double down = std::max(0.0, double(in.low[i - 1]) - in.low[i]);
        // The larger move wins and the other side gets the mark 999999. Up 3 and down 1 store 3
        // and the mark, equal moves above zero go to the down side, and a bar without either move
        // marks both.
        o.a[i] = up > down ? static_cast<float>(up) : 999999.0f;
        o.b[i] = up > down || down == 0 ? 999999.0f : static_cast<float>(down);
    }
    // The three averages below read o.a to o.c, so these must be complete first. The true range
    // has no marks and gets a plain average from the same function.
    plainTr(in, o.c.data(), bars, true);
    plainSmaOhne(o.a.data(), o.d.data(), bars, n);
    plainSmaOhne(o.b.data(), o.e.data(), bars, n);
    plainSmaOhne(o.c.data(), o.f.data(), bars, n);
}

void plainAdx(const Input& in, Out& o, int bars, int n)
{
    for (int i = 1; i <= bars; ++i) {
        // close, linie and high serve here as the two directional series and the range, matching
        // the arguments of BM_adx. They are arbitrary positive numbers for this purpose; the
        // result is not a meaningful ADX.
        const double tr = in.high[i] - in.low[i];
        const double dp = in.close[i] / tr, dm = in.linie[i] / tr;
        o.a[i] = static_cast<float>(dp);
        o.b[i] = static_cast<float>(dm);
        // Difference over sum in percent: 0.3 and 0.1 give 0.2 / 0.4 * 100 = 50.
        o.c[i] = static_cast<float>(std::fabs(dp - dm) / (dp + dm) * 100);
    }
    plainSma(o.c.data(), o.d.data(), bars, n);
    // Averages the smoothed value with the one n bars back. plainSma first writes bar n, so 2 * n
    // is the first bar where both exist.
    for (int i = 2 * n; i <= bars; ++i) o.e[i] = (o.d[i] + o.d[i - n]) / 2;
}

void plainEase(const Input& in, Out& o, int bars, int w, int x)
{
    for (int i = w; i <= bars; ++i) {
        // Start values beyond any price in the series, so the first bar of the window replaces
        // both.
        double v = 0, hh = -1e9, ll = 1e9;
        for (int j = i - w + 1; j <= i; ++j) {
            v += in.volume[j];
            hh = std::max(hh, double(in.high[j]));
            ll = std::min(ll, double(in.low[j]));
        }
        // Midpoints of the newest and the oldest bar of the window, which lie w - 1 bars apart.
        const double mn = (in.high[i] + in.low[i]) / 2.0, mo = (in.high[i - w + 1] + in.low[i - w + 1]) / 2.0;
        o.b[i] = static_cast<float>((hh - ll) * (mn - mo) / v);
    }
    // Bars 1 to w - 1 of o.b stay zero and enter the first averages: with w = 5 and x = 14, bar 18
    // is the first whose window is free of them.
    plainSma(o.b.data(), o.a.data(), bars, x);
}

void plainPhase(const Input& in, Out& o, int bars, int b, int m)
{
    plainSma(in.close.data(), o.a.data(), bars, b);
    plainSma(in.close.data(), o.b.data(), bars, m);
    // Bar m is the first with a long average; this needs b <= m, so that the short one exists
    // there too.
    bool up = o.b[m] < o.a[m];
    for (int i = m + 1; i <= bars; ++i) {
        // s must be read before the last line of the loop replaces o.b[i] with the band.
        const float f = o.a[i], s = o.b[i];
        // The direction turns only when the short average leaves the band on the far side: with a
        // long average of 100, an up phase ends below 98 and a down phase ends above 102.
        // Crossings in between change nothing.
        if (up && f < s * 0.98f) up = false;
        else if (!up && f > s * 1.02f) up = true;
        o.c[i] = up ? 1.0f : -1.0f;
        o.b[i] = up ? s * 0.98f : s * 1.02f;
    }
}

void plainSar(const float* x, float* stop, int bars, int n, float af, float cap)
{
    double sum = 0, mx = -1e9, mn = 1e9;
    for (int i = 1; i <= n; ++i) {
        sum += x[i];
        mx = std::max(mx, double(x[i]));
        mn = std::min(mn, double(x[i]));
    }
    bool up = x[n] > sum / n;
    // The stop starts at the extreme opposite to the direction, the lowest price when rising, and
    // ep at the extreme in the direction.
    double prev = up ? mn : mx, ep = up ? mx : mn, a = af;
    for (int i = n + 1; i <= bars; ++i) {
        // Moves toward the current price by the factor of the bars before; a new extreme raises
        // the factor from the next bar on. Previous stop 100, price 110 and a = 0.02 give 100.2.
        const double s = prev + a * (x[i] - prev);
        if (up ? x[i] > ep : x[i] < ep) {
            ep = x[i];
            a = std::min(a + af, double(cap));
        }
        // On a turn the extreme becomes the new stop, the stop just crossed becomes the new
        // extreme, and the factor starts again. The order matters: ep must be stored before s
        // overwrites it.
        if (up ? x[i] <= s : s <= x[i]) {
            up = !up;
            a = af;
            stop[i] = static_cast<float>(ep);
            prev = ep;
            ep = s;
        } else {
            stop[i] = static_cast<float>(prev = s);
        }
    }
}

// The parabolic stop with the library's float state and double steps, stop and state series.
void plainSarFloat(const float* x, float* stop, float* state, int bars, int n, float af)
{
    double sum = 0;
    float mx = -999999.0f, mn = 999999.0f;
    for (int i = 1; i <= n; ++i) {
        sum += x[i];
        mx = std::max(mx, x[i]);
        mn = std::min(mn, x[i]);
        // Bars before n stay at 0; bar n gets its stop after the loop, as this line has just
        // cleared it.
        stop[i] = state[i] = 0;
    }
    bool up = x[n] > sum / n;
    float prev = up ? mn : mx, ep = up ? mx : mn, a = af;
    stop[n] = prev;
    for (int i = n + 1; i <= bars; ++i) {
        // Calculated in double and rounded to float at each bar, because the rounded stop is the
        // start of the next step and has to round as the library's does.
        const float s = static_cast<float>(double(prev) + double(a) * (double(x[i]) - prev));
        if (up ? x[i] > ep : x[i] < ep) {
            ep = x[i];
            a = static_cast<float>(double(a) + af);
        }
        if (up ? x[i] <= s : s <= x[i]) {
            // A turn is marked with 2 and the sign of the new direction, other bars with 1 and the
            // sign of the current one. It has to be set before up is flipped.
            state[i] = up ? -2.0f : 2.0f;
            up = !up;
            a = af;
            stop[i] = prev = ep;
            ep = s;
        } else {
            state[i] = up ? 1.0f : -1.0f;
            stop[i] = prev = s;
        }
    }
}

// The stop of meanparabolic2 (mode 0) the plain way: the extreme from high and low (a low of 0
// is none), the stop toward the extreme point only at bars whose price exceeds 0.00001, the
// acceleration capped at 0.2, float state and double steps.
void plainSar2(const Input& in, float* stop, float* state, int bars, int n, float af)
{
    double sum = 0;
    float mx = -999999.0f, mn = 999999.0f;
    for (int i = 1; i <= n; ++i) {
        sum += in.close[i];
        mx = std::max({mx, in.close[i], in.high[i]});
        mn = std::min({mn, in.close[i], in.low[i]});
        stop[i] = state[i] = 0;
    }
    bool up = in.close[n] > sum / n;
    float prev = up ? mn : mx, ep = up ? mx : mn, a = af;
    stop[n] = prev;
    for (int i = n + 1; i <= bars; ++i) {
        const float c = in.close[i], h = in.high[i], l = in.low[i];
        // Rising bars use the higher of high and close, falling bars the low if it is present and
        // below the close, otherwise the close.
        const float x = up ? std::max(h, c) : l != 0 && l < c ? l : c;
        const bool neu = up ? x > ep : x < ep && x != 0;
        if (neu) ep = x;
        // A bar without a price leaves stop and state unwritten and carries the running stop and
        // factor on to the next bar.
        if (!(x > 0.00001f)) continue;
        // Steps toward the extreme point, where plainSarFloat steps toward the price. ep already
        // includes this bar, while a is raised on the next line and so takes effect one bar later.
        const float s = static_cast<float>(double(prev) + double(a) * (double(ep) - prev));
        if (neu) a = std::min(static_cast<float>(double(a) + af), 0.2f);
        if (up ? x <= s : s <= x) {
            state[i] = up ? -2.0f : 2.0f;
            up = !up;
            a = af;
            stop[i] = prev = ep;
            ep = s;
        } else {
            state[i] = up ? 1.0f : -1.0f;
            stop[i] = prev = s;
        }
    }
}

void plainStab(const float* s, float* t, int bars, int n)
{
    for (int i = n; i <= bars; ++i) {
        double m = 0, q = 0;
        for (int j = i - n + 1; j <= i; ++j) m += s[j];
        m /= n;
        for (int j = i - n + 1; j <= i; ++j) q += (s[j] - m) * (s[j] - m);
        // Divides by n, not n - 1: the values 1 and 3 have mean 2 and squares summing to 2, which
        // gives sqrt(2 / 2) = 1.
        t[i] = static_cast<float>(std::sqrt(q / n));
    }
}

void plainVola(const float* s, float* t, int bars, int n)
{
    // n changes need n + 1 closes, so the first window ends at bar n + 1 and its oldest change
    // reads bar 1. Prices must be above zero for the logarithm.
    for (int i = n + 1; i <= bars; ++i) {
        double m = 0, q = 0;
        for (int j = i - n + 1; j <= i; ++j) m += std::log(double(s[j]) / s[j - 1]);
        m /= n;
        for (int j = i - n + 1; j <= i; ++j) {
            const double d = std::log(double(s[j]) / s[j - 1]) - m;
            q += d * d;
        }
        // Unlike plainStab this divides by n - 1, so n must be at least 2. A variance of 0.0001
        // gives sqrt(0.025) * 100, about 15.8.
        t[i] = static_cast<float>(std::sqrt(250 * q / (n - 1)) * 100);
    }
}

void plainChl(const Input& in, float* t, int bars, int n)
{
    // Does not depend on the bar, so it is taken out of the loop; the result is the mean log ratio
    // of high to low times k.
    const double k = 0.627 * std::sqrt(250.0);
    for (int i = n; i <= bars; ++i) {
        double s = 0;
        for (int j = i - n + 1; j <= i; ++j) s += std::log(double(in.high[j]) / in.low[j]);
        t[i] = static_cast<float>(s * k / n);
    }
}

void plainRegression(const float* s, float* t, int bars, int n)
{
    for (int i = n; i <= bars; ++i) {
        // Mean of the bar numbers in the window, i - 6.5 for n = 14.
        const double mx = i - (n - 1) / 2.0;
        double my = 0;
        for (int j = i - n + 1; j <= i; ++j) my += s[j];
        my /= n;
        double sxy = 0, sxx = 0;
        for (int j = i - n + 1; j <= i; ++j) {
            sxy += (j - mx) * (s[j] - my);
            sxx += (j - mx) * (j - mx);
        }
        const double b = sxy / sxx;
        // Value of the fitted line at the newest bar. A window of 1, 2, 6 has mean 3 and slope 5 /
        // 2 = 2.5, so the line ends at 3 + 2.5 * 1 = 5.5. A window of one bar would give sxx = 0.
        t[i] = static_cast<float>(my + b * (i - mx));
    }
}

// Pastes the body into a lambda that sees in, o and bars. Braces do not protect commas from the
// preprocessor, so a body may have them inside parentheses only; hence the one declaration per
// statement in the bodies below.
#define BENCH_TREND(name, body)                                                                                \
    void name(benchmark::State& state)                                                                         \
    {                                                                                                          \
        run(state, [](Input& in, Out& o, int bars) { body; });                                                 \
    }                                                                                                          \
    BENCHMARK(name)->Arg(1000)->Arg(10000)->Arg(kMaxBars)

BENCH_TREND(BM_accdist, accdist(in.close.data(), in.high.data(), in.low.data(), in.volume.data(), o.a.data(), bars, 1));
BENCH_TREND(BM_plain_accdist, plainAd(in, o.a.data(), bars));
BENCH_TREND(BM_chaikin, chaikin(in.close.data(), in.high.data(), in.low.data(), in.volume.data(), o.a.data(),
                                o.b.data(), o.c.data(), 3, 10, bars, 1));
BENCH_TREND(BM_plain_chaikin, {
    plainAd(in, o.a.data(), bars);
    plainEma(o.a.data(), o.b.data(), bars, 2.0 / 4);
    plainEma(o.a.data(), o.c.data(), bars, 2.0 / 11);
    for (int i = 1; i <= bars; ++i) o.a[i] = o.b[i] - o.c[i];
});
BENCH_TREND(BM_onbalancevolume, {
    float mn = 0;
    float mx = 0;
    onbalancevolume(in.volume.data(), in.close.data(), o.a.data(), bars, 1, &mn, &mx);
});
BENCH_TREND(BM_plain_obv, {
    double t = in.volume[1];
    o.a[1] = static_cast<float>(t);
    for (int i = 2; i <= bars; ++i) {
        // An unchanged close leaves the sum as it is. The sum runs in double and is rounded only
        // when stored.
        if (in.close[i] > in.close[i - 1]) t += in.volume[i];
        else if (in.close[i] < in.close[i - 1]) t -= in.volume[i];
        o.a[i] = static_cast<float>(t);
    }
});
BENCH_TREND(BM_adva, adva(in.close.data(), o.a.data(), o.b.data(), kPeriod, bars));
BENCH_TREND(BM_plain_adva, for (int i = kPeriod + 1; i <= bars; ++i) {
    // Adds to what is already there, so the counts grow over the iterations, since run() does not
    // clear Out.
    o.b[i] += 1;
    o.a[i] += in.close[i] > in.close[i - kPeriod] ? 1.0f : -1.0f;
});
BENCH_TREND(BM_plusminusdm, plusminusdm(in.close.data(), in.high.data(), in.low.data(), o.a.data(), o.b.data(),
                                        o.c.data(), o.d.data(), o.e.data(), o.f.data(), kPeriod, bars));
BENCH_TREND(BM_plain_plusminusdm, plainDm(in, o, bars, kPeriod));
BENCH_TREND(BM_adx, adx(in.close.data(), in.linie.data(), in.high.data(), o.a.data(), o.b.data(), o.c.data(),
                        o.d.data(), o.e.data(), 3, kPeriod, bars));
BENCH_TREND(BM_plain_adx, plainAdx(in, o, bars, kPeriod));
BENCH_TREND(BM_truerange,
            truerange(in.close.data(), in.high.data(), in.low.data(), o.a.data(), o.b.data(), kPeriod, bars));
BENCH_TREND(BM_plain_truerange, {
    plainTr(in, o.a.data(), bars, false);
    plainSma(o.a.data(), o.b.data(), bars, kPeriod);
});
BENCH_TREND(BM_truerangeohne, truerangeohne(in.close.data(), in.high.data(), in.low.data(), o.a.data(), bars, 1));
BENCH_TREND(BM_plain_truerangeohne, plainTr(in, o.a.data(), bars, true));
BENCH_TREND(BM_ease, ease(in.close.data(), in.high.data(), in.low.data(), in.volume.data(), o.a.data(), o.b.data(),
                          bars, 5, kPeriod, 0));
BENCH_TREND(BM_plain_ease, plainEase(in, o, bars, 5, kPeriod));
// The averages 5 and 30 match plainPhase, where the band of 2 percent on either side is fixed as
// 0.98 and 1.02.
BENCH_TREND(BM_meanphase, meanphase(in.close.data(), o.a.data(), o.b.data(), o.c.data(), 1, bars, 0, 5, 30, 2, 2));
BENCH_TREND(BM_plain_meanphase, plainPhase(in, o, bars, 5, 30));
BENCH_TREND(BM_tagesschwankung, tagesschwankung(in.close.data(), o.a.data(), 1, bars));
// The change counts only where both bars have data (above 0.00001); both tests taken at once
// (with && the compiler keeps a jump per bar, which costs 3-4 times as much).
BENCH_TREND(BM_plain_tagesschwankung, for (int i = 2; i <= bars; ++i) {
    const float x = in.close[i];
    const float y = in.close[i - 1];
    // A bar with a missing neighbour gives 0 instead of a jump by the whole price.
    o.a[i] = (x > 0.00001f) & (y > 0.00001f) ? x - y : 0.0f;
});
BENCH_TREND(BM_tbi, tbi(in.close.data(), in.linie.data(), o.a.data(), bars, 1));
BENCH_TREND(BM_plain_tbi, for (int i = 1; i <= bars; ++i) o.a[i] = in.close[i] / in.linie[i]);
// Uses the middle bar as the base: the plain loop divides by the ratio there, so the result is 1
// at bars / 2.
BENCH_TREND(BM_vergleich, vergleich(in.close.data(), in.linie.data(), o.a.data(), bars, 1, bars / 2));
BENCH_TREND(BM_plain_vergleich, {
    const float v = in.close[bars / 2] / in.linie[bars / 2];
    for (int i = 1; i <= bars; ++i) o.a[i] = in.close[i] / in.linie[i] / v;
});

BENCH_TREND(BM_meanparabolic, meanparabolic(in.close.data(), o.a.data(), o.b.data(), bars, 5, 0.02f));
BENCH_TREND(BM_meanparabolic2, meanparabolic2(in.close.data(), in.high.data(), in.low.data(), o.a.data(),
                                              o.b.data(), bars, 5, 0.02f, 0));
// The cap of 1e9 is never reached, so the factor grows without limit, as in plainSarFloat; this
// one keeps its state in double and writes no state series.
BENCH_TREND(BM_plain_parabolic, plainSar(in.close.data(), o.a.data(), bars, 5, 0.02f, 1e9f));
BENCH_TREND(BM_plain_parabolic2, plainSar2(in, o.a.data(), o.b.data(), bars, 5, 0.02f));
BENCH_TREND(BM_plain_parabolic_float, plainSarFloat(in.close.data(), o.a.data(), o.b.data(), bars, 5, 0.02f));

BENCH_TREND(BM_stab, stab(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_TREND(BM_stabalt, stabalt(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_TREND(BM_plain_stab, plainStab(in.close.data(), o.a.data(), bars, kPeriod));
// The long window shows how cost depends on n: the plain loop visits 200 values twice per bar,
// against 14 in the pair above.
BENCH_TREND(BM_stab_n200, stab(in.close.data(), o.a.data(), bars, 200));
BENCH_TREND(BM_plain_stab_n200, plainStab(in.close.data(), o.a.data(), bars, 200));
BENCH_TREND(BM_vola, vola(bars, kPeriod, 1.0f, 50, in.close.data(), o.a.data()));
BENCH_TREND(BM_plain_vola, plainVola(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_TREND(BM_volatil, volatil(bars, 1, 50, in.close.data(), o.a.data()));
BENCH_TREND(BM_volatilchl,
            volatilchl(bars, kPeriod, 50, in.close.data(), in.high.data(), in.low.data(), o.a.data()));
BENCH_TREND(BM_plain_volatilchl, plainChl(in, o.a.data(), bars, kPeriod));
// Fits one line to the whole series and writes three single numbers, for which the first elements
// of o.a serve as storage.
BENCH_TREND(BM_lineareregression, lineareregression(in.close.data(), bars, &o.a[0], &o.a[1], &o.a[2]));
BENCH_TREND(BM_lineareregressionfeld, lineareregressionfeld(in.close.data(), o.a.data(), kPeriod, bars));
BENCH_TREND(BM_plain_lineareregressionfeld, plainRegression(in.close.data(), o.a.data(), bars, kPeriod));
BENCH_TREND(BM_residual, residual(in.close.data(), bars, 100.0f, 0.001f, &o.a[0]));

}  // namespace bench_trend
