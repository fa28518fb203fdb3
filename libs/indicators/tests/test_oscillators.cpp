// Range oscillators, momentum, TRIX, Coppock, CCI and both RSIs against hand tables and plain
// reference loops; includes the floors that keep computed zeros apart from "no data".
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "libs/indicators/gap_loops.h"
#include "libs/indicators/qvx6_32.h"
#include "libs/indicators/tests/series_support.h"

namespace to_osc {

using ind_testing::kUntouched;
using ind_testing::randomSeries;
using ind_testing::series;
using ind_testing::untouched;

// Bars with data at or before bar i, newest first, at most n of them, not below bar from.
std::vector<int> lastBars(const std::vector<float>& s, int i, int n, int from = 1)
{
    std::vector<int> bars;
    for (int j = i; j >= from && static_cast<int>(bars.size()) < n; --j)
        if (s[j] != 0.0f) bars.push_back(j);
    return bars;
}

// The plain percent-range oscillator: min/max over closes (and highs, lows) of the window.
std::vector<float> plainRange(const std::vector<float>& c, const float* high, const float* low, int count, int n,
                              bool fromHigh)
{
    std::vector<float> r(c.size(), 0.0f);
    int seen = 0;
    for (int i = 1; i <= count; ++i) {
        if (c[i] != 0.0f) ++seen;
        if (seen < n || c[i] == 0.0f) continue;
        double mx = -1e30, mn = 1e30;
        for (int j : lastBars(c, i, n)) {
            mx = std::max<double>(mx, c[j]);
            mn = std::min<double>(mn, c[j]);
            if (high && high[j] != 0.0f) mx = std::max<double>(mx, high[j]);
            if (low && low[j] != 0.0f) mn = std::min<double>(mn, low[j]);
        }
        if (mx == mn) continue;
        const double v = fromHigh ? (mx - c[i]) / (mx - mn) * 100 : (c[i] - mn) / (mx - mn) * 100;
        r[i] = v == 0.0 ? 0.001f : static_cast<float>(v);
    }
    return r;
}

void expectSeries(const std::vector<float>& actual, const std::vector<float>& expected, int from, int to,
                  double tolerance, const char* what)
{
    for (int i = from; i <= to; ++i) ASSERT_NEAR(actual[i], expected[i], tolerance) << what << " bar " << i;
}

// A rising, a falling and a random series with gaps: the first two move an extreme out of
// the window at every bar, the last mixes fast updates and recomputations.
std::vector<std::vector<float>> rangeCases(int count)
{
    std::vector<float> up(count + 3, 0.0f), down(count + 3, 0.0f);
    for (int i = 1; i <= count; ++i) {
        up[i] = 10.0f + i;
        down[i] = 10.0f + count - i;
    }
    return {up, down, randomSeries(count, true, 3), randomSeries(count, false, 4)};
}

TEST(PercentR, HandTableWithGap)
{
    auto src = series({5, 10, 0, 20});
    auto dst = untouched(src.size());
    percentr2(src.data(), dst.data(), 4, 2);
    const float expected[] = {kUntouched, 0.0f, 100.0f, 0.0f, 100.0f, kUntouched};
    for (int i = 0; i <= 5; ++i) EXPECT_FLOAT_EQ(dst[i], expected[i]) << "bar " << i;
}

TEST(PercentR, WilliamsStyleValuesAndTheFloor)
{
    // Window of three: bar 3 sits at the low (floor 0.001), bar 4 at 3/4 of 6..10.
    auto src = series({8, 10, 6, 9});
    auto up = untouched(src.size());
    auto down = untouched(src.size());
    auto forwarded = untouched(src.size());
    percentr2(src.data(), up.data(), 4, 3);
    percentr2ori(src.data(), down.data(), 4, 3);
    percentr(src.data(), forwarded.data(), 4, 3);
    EXPECT_EQ(up[2], 0.0f);
    EXPECT_FLOAT_EQ(up[3], 0.001f);
    EXPECT_FLOAT_EQ(up[4], 75.0f);
    EXPECT_FLOAT_EQ(down[3], 100.0f);
    EXPECT_FLOAT_EQ(down[4], 25.0f);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(forwarded[i], up[i]);

    auto top = series({8, 6, 10, 7});
    percentr2ori(top.data(), down.data(), 4, 3);
    EXPECT_FLOAT_EQ(down[3], 0.001f);  // at the window maximum
}

TEST(PercentR, PreconditionsAndFlatWindows)
{
    auto src = series({5, 5, 5, 7});
    auto dst = untouched(src.size());
    percentr2(src.data(), dst.data(), 4, 4);  // n must be below count
    percentr2(src.data(), dst.data(), 4, 0);
    for (float v : dst) EXPECT_EQ(v, kUntouched);
    percentr2(src.data(), dst.data(), 4, 2);
    EXPECT_EQ(dst[2], 0.0f);  // max equals min
    EXPECT_EQ(dst[3], 0.0f);
    EXPECT_FLOAT_EQ(dst[4], 100.0f);

    auto sparse = series({0, 4, 0, 0});
    auto out = untouched(sparse.size());
    percentr2(sparse.data(), out.data(), 4, 2);  // only one bar with data: zeros, then stop
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(out[i], 0.0f);
}

TEST(PercentR, RunningExtremesEqualTheWindowExtremes)
{
    const int count = 1500;
    for (int n : {2, 7, 30}) {
        for (const auto& src : rangeCases(count)) {
            auto up = untouched(src.size());
            auto down = untouched(src.size());
            percentr2(src.data(), up.data(), count, n);
            percentr2ori(src.data(), down.data(), count, n);
            expectSeries(up, plainRange(src, nullptr, nullptr, count, n, false), 1, count, 1e-3, "percentr2");
            expectSeries(down, plainRange(src, nullptr, nullptr, count, n, true), 1, count, 1e-3, "ori");
        }
    }
}

TEST(PercentRCHL, HighsAndLowsWidenTheRangeWhetherUpdatedOrRecomputed)
{
    auto close = series({8, 10, 6, 9, 11});
    auto high = series({9, 12, 7, 10, 11.5f});
    auto low = series({7, 9, 5, 8, 10.5f});
    auto dst = untouched(close.size());
    percentrCHL(close.data(), high.data(), low.data(), dst.data(), 5, 3);
    EXPECT_EQ(dst[2], 0.0f);
    EXPECT_NEAR(dst[3], (6 - 5) / 7.0 * 100, 1e-4);      // first window: 5..12
    EXPECT_NEAR(dst[4], (9 - 5) / 7.0 * 100, 1e-4);      // updated: 5..12
    EXPECT_NEAR(dst[5], (11 - 5) / 6.5 * 100, 1e-4);     // high 12 left: recomputed 5..11.5

    const int count = 1200;
    for (const auto& c : rangeCases(count)) {
        std::vector<float> h(c.size(), 0.0f), l(c.size(), 0.0f);
        std::mt19937 rng(77);
        std::uniform_int_distribution<int> spread(0, 12);
        for (int i = 1; i <= count; ++i) {
            if (c[i] == 0.0f) continue;
            h[i] = c[i] + spread(rng) * 0.25f;
            l[i] = spread(rng) == 0 ? 0.0f : c[i] - spread(rng) * 0.25f;  // some lows without data
        }
        auto out = untouched(c.size());
        percentrCHL(c.data(), h.data(), l.data(), out.data(), count, 9);
        expectSeries(out, plainRange(c, h.data(), l.data(), count, 9, false), 1, count, 1e-3, "chl");
    }
}

TEST(Overbought, FirstValueAtTheBarAfterTheFirstWindow)
{
    auto src = series({0, 4, 8, 0, 6, 10});
    auto dst = untouched(src.size());
    overbought(src.data(), dst.data(), 6, 2, 1);
    EXPECT_EQ(dst[1], kUntouched);  // before the first bar with data
    EXPECT_EQ(dst[2], kUntouched);  // bars with data before the first value
    EXPECT_EQ(dst[3], kUntouched);
    EXPECT_EQ(dst[4], 0.0f);
    EXPECT_FLOAT_EQ(dst[5], 0.000011f);  // window 8, 6: at the low
    EXPECT_FLOAT_EQ(dst[6], 100.0f);     // window 6, 10

    auto flat = series({5, 5, 5, 5});
    auto out = untouched(flat.size());
    overbought(flat.data(), out.data(), 4, 2, 1);
    EXPECT_FLOAT_EQ(out[3], 0.000011f);
    EXPECT_FLOAT_EQ(out[4], 0.000011f);

    auto none = untouched(flat.size());
    overbought(flat.data(), none.data(), 4, 3, 2);  // start + n - 1 must be below count
    for (float v : none) EXPECT_EQ(v, kUntouched);
}

TEST(Overbought, MatchesPlainWindowFromALaterStart)
{
    const int count = 1500, n = 12, start = 40;
    for (const auto& src : rangeCases(count)) {
        auto dst = untouched(src.size());
        overbought(src.data(), dst.data(), count, n, start);
        int seen = 0;
        for (int i = start; i <= count; ++i) {
            if (src[i] == 0.0f) {
                ASSERT_EQ(dst[i], seen > 0 ? 0.0f : kUntouched) << i;
                continue;
            }
            if (++seen <= n) {
                ASSERT_EQ(dst[i], kUntouched) << i;
                continue;
            }
            double mx = -1e30, mn = 1e30;
            for (int j : lastBars(src, i, n, start)) {
                mx = std::max<double>(mx, src[j]);
                mn = std::min<double>(mn, src[j]);
            }
            const double v = mx == mn ? 0.0 : (src[i] - mn) / (mx - mn) * 100;
            ASSERT_NEAR(dst[i], v == 0.0 ? 0.000011 : v, 1e-3) << i;
        }
        for (int i = 1; i < start; ++i) ASSERT_EQ(dst[i], kUntouched);
    }
}

TEST(Momentum, ModesFloorAndGaps)
{
    struct Case {
        int mode;
        float ref, x, expected;
    };
    const Case cases[] = {
        {1, 50, 55, 10.0f},     {1, 50, 50, 0.0001f}, {0, 50, 55, 5.0f},
        {0, 50, 50, 0.0001f},   {2, 50, 55, 10.0f},   {2, 40, 30, -25.0f},
    };
    for (const Case& c : cases) {
        auto src = series({c.ref, c.x});
        auto dst = untouched(src.size());
        momentum(src.data(), dst.data(), 2, 1, c.mode, 1);
        EXPECT_EQ(dst[1], kUntouched);
        EXPECT_NEAR(dst[2], c.expected, 1e-5) << "mode " << c.mode << " x " << c.x;
    }

    // Period 2 across a gap: the reference is two bars with data back.
    auto src = series({0, 50, 0, 52, 55, 50});
    auto dst = untouched(src.size());
    momentum(src.data(), dst.data(), 6, 2, 1, 1);
    EXPECT_EQ(dst[1], kUntouched);
    EXPECT_EQ(dst[2], kUntouched);
    EXPECT_EQ(dst[3], 0.0f);
    EXPECT_EQ(dst[4], kUntouched);
    EXPECT_FLOAT_EQ(dst[5], 10.0f);
    EXPECT_NEAR(dst[6], (50 - 52) / 52.0 * 100, 1e-5);

    auto none = untouched(src.size());
    momentum(src.data(), none.data(), 6, 6, 1, 1);
    for (float v : none) EXPECT_EQ(v, kUntouched);
}

TEST(Trix, PercentChangeOfTripleEmaOverTwoBars)
{
    const int count = 400, n = 9, start = 1;
    auto src = randomSeries(count, false, 31);
    const double alpha = static_cast<float>(2.0 / (n + 1));
    std::vector<double> e1(count + 1), e2(count + 1), e3(count + 1);
    e1[1] = e2[1] = e3[1] = src[1];
    for (int i = 2; i <= count; ++i) {
        e1[i] = alpha * src[i] + (1 - alpha) * e1[i - 1];
        e2[i] = alpha * e1[i] + (1 - alpha) * e2[i - 1];
        e3[i] = alpha * e2[i] + (1 - alpha) * e3[i - 1];
    }
    std::vector<float> w1(src.size(), 0.0f), w2(src.size(), 0.0f);
    auto dst = untouched(src.size());
    trix(src.data(), w1.data(), w2.data(), dst.data(), n, count, start);
    EXPECT_EQ(dst[1], kUntouched);
    EXPECT_EQ(dst[2], kUntouched);
    for (int i = 3; i <= count; ++i) {
        ASSERT_NEAR(w1[i], e3[i], 1e-3) << i;
        ASSERT_NEAR(w2[i], e2[i], 1e-3) << i;
        ASSERT_NEAR(dst[i], (e3[i] - e3[i - 2]) / e3[i - 2] * 100, 2e-3) << i;
    }
}

// The three averages of one call equal three calls of meanexpo byte for byte: where work rows of
// 0 meet leading gaps, where an average meets an exact 0 on its way (2, -2 with alpha 0.5), and
// where the work rows hold other values before the first bar with data. The result row holds
// other values before the call too, and averages meet 0 later in the series or on a long one.
TEST(Trix, AveragesEqualThreeMeanexpoPassesByteForByte)
{
    struct Fall {
        const char* name;
        std::vector<float> s;
        int count;
        int n;
        float vorher;  // what the work rows hold before the call
    };
    std::vector<float> lang = randomSeries(500, false, 77);
    std::fill(lang.begin() + 1, lang.begin() + 30, 0.0f);
    const std::vector<Fall> faelle = {
        {"leading gaps, zero rows", lang, 500, 9, 0.0f},
        {"leading gaps, used rows", lang, 500, 9, 5.0f},
        {"an average meets 0", {0, 0, 2, -2, 5, 7, 3, 4, 6, 2, 8}, 10, 3, 0.0f},
        {"an average meets 0 late", {0, 2, 2, 2, 2, 2, 2, 2, 2, -2, 5, 7, 3, 4}, 13, 3, 0.0f},
        {"an average meets 0 at bar 6", {0, 2, 2, 2, 2, 2, -2, 2, 2, 2, 2}, 10, 3, 0.0f},
        {"long series", randomSeries(3000, false, 78), 2999, 15, 0.0f},
    };
    for (const Fall& f : faelle) {
        const int count = f.count;
        const float alpha = static_cast<float>(2.0 / (f.n + 1.0));
        std::vector<float> a1(f.s.size(), f.vorher), a2 = a1, w1 = a1, w2 = a1, r(f.s.size(), 3.5f), rr = r;
        meanexpo_l(f.s.data(), a1.data(), count, alpha, 1);
        meanexpo_l(a1.data(), a2.data(), count, alpha, 1);
        meanexpo_l(a2.data(), a1.data(), count, alpha, 1);
        momentum_l(a1.data(), rr.data(), count, 2, 1, 1);
        trix_l(f.s.data(), w1.data(), w2.data(), r.data(), f.n, count, 1);
        for (int i = 0; i <= count; ++i) {
            ASSERT_EQ(std::memcmp(&w1[i], &a1[i], 4), 0) << f.name << " work 1, bar " << i;
            ASSERT_EQ(std::memcmp(&w2[i], &a2[i], 4), 0) << f.name << " work 2, bar " << i;
            ASSERT_EQ(std::memcmp(&r[i], &rr[i], 4), 0) << f.name << " bar " << i;
        }
    }
}

// The straight loops of momentum give the bar-by-bar loop's bytes at every length a few vector
// steps long (steps of sixteen and eight bars, the last of which may overlap the one before),
// from bar 1 and after leading gaps, without a gap and with one gap (0 or -0) at every bar
// (inside the first window, in any step, in the overlapping last step, at the last bar); on
// prices and on values of both signs, equal, subnormal, tiny and huge (quotients that overflow
// or vanish).
TEST(Momentum, StraightLoopsEqualTheBarByBarLoopAtEveryShortLength)
{
    const float raue[] = {100.0f, -100.0f, 1e-40f, 3e38f, 1e-30f, 100.0f, 7.0f, -3.5f, 1e30f, 100.0f, 0.1f};
    for (bool rau : {false, true})
        for (int mode = 0; mode <= 2; ++mode)
            for (int n : {1, 10})
                for (int start : {1, 3})
                    for (int len = 0; len <= 64; ++len) {
                        const int count = start + n + len;
                        // 0: no gap; otherwise the bar of the gap.
                        for (int gap = 0; gap <= count; gap = gap == 0 ? start + 1 : gap + 1) {
                            std::vector<float> s = randomSeries(count + 8, false, 500 + len);
                            if (rau)
                                for (int i = 1; i < static_cast<int>(s.size()); ++i) s[i] = raue[(i * 7 + len) % 11];
                            s[start] = 0.0f;
                            if (gap != 0) s[gap] = gap % 2 == 0 ? 0.0f : -0.0f;
                            std::vector<float> a(s.size(), 3.5f), b = a;
                            ind_schritt::momentum(s.data(), a.data(), count, n, mode, start);
                            momentum_l(s.data(), b.data(), count, n, mode, start);
                            for (int i = 0; i < static_cast<int>(s.size()); ++i)
                                ASSERT_EQ(std::memcmp(&a[i], &b[i], 4), 0)
                                    << (rau ? "rough values, " : "") << "mode " << mode << ", n " << n << ", start "
                                    << start << ", count " << count << ", gap at " << gap << ", bar " << i;
                        }
                    }
}

// trix against its three meanexpo passes and momentum byte for byte (outputs and what the
// result row held before), for one source: the change comes out of the averages' own pass
// where nothing on its way is 0, and must still match where a 0 shows up before or after the
// pass has begun writing it.
void expectTrixAsItsPasses(const std::vector<float>& s, int count, int n, int start, const char* name,
                           bool resultOverSource = false)
{
    const float alpha = static_cast<float>(2.0 / (n + 1.0));
    std::vector<float> a1(s.size(), 0.0f), a2 = a1, w1 = a1, w2 = a1;
    std::vector<float> rr(s.size(), 3.5f), r = rr, src = s;
    if (resultOverSource) rr = r = s;
    meanexpo_l(s.data(), a1.data(), count, alpha, start);
    meanexpo_l(a1.data(), a2.data(), count, alpha, start);
    meanexpo_l(a2.data(), a1.data(), count, alpha, start);
    momentum_l(a1.data(), rr.data(), count, 2, 1, start);
    float* out = resultOverSource ? src.data() : r.data();
    trix_l(src.data(), w1.data(), w2.data(), out, n, count, start);
    const std::vector<float>& got = resultOverSource ? src : r;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        ASSERT_EQ(std::memcmp(&w1[i], &a1[i], 4), 0) << name << " work 1, bar " << i;
        ASSERT_EQ(std::memcmp(&w2[i], &a2[i], 4), 0) << name << " work 2, bar " << i;
        ASSERT_EQ(std::memcmp(&got[i], &rr[i], 4), 0) << name << " bar " << i;
    }
}

// With alpha 0.5 (n 3) and a run of 8 from the first bar c, one value at bar c + d makes the
// first average (-8), the second (-24) or the third (-56) exactly 0 there, the others not.
TEST(Trix, ChangeEqualsMomentumWhereAnAverageMeetsZeroAtAnyBar)
{
    const int count = 1500;
    for (int start : {1, 4})
        for (int welche = 1; welche <= 3; ++welche)
            for (int d : {1, 2, 3, 4, 5, 17, 31, 32, 33, 40, 49, 56, 57, 64, 100, 700, 1400}) {
                std::vector<float> s = randomSeries(count, false, 90 + d);
                const int c = start + 2;
                std::fill(s.begin(), s.begin() + c, 0.0f);
                std::fill(s.begin() + c, s.begin() + c + d, 8.0f);
                s[c + d] = welche == 1 ? -8.0f : welche == 2 ? -24.0f : -56.0f;
                const std::string name = "start " + std::to_string(start) + ", average " + std::to_string(welche) +
                                         " is 0 at c + " + std::to_string(d);
                // The average meant is 0 there.
                std::vector<float> e(s.size(), 0.0f), e2 = e, e3 = e;
                meanexpo_l(s.data(), e.data(), count, 0.5f, start);
                meanexpo_l(e.data(), e2.data(), count, 0.5f, start);
                meanexpo_l(e2.data(), e3.data(), count, 0.5f, start);
                ASSERT_EQ((welche == 1 ? e : welche == 2 ? e2 : e3)[c + d], 0.0f) << name;
                expectTrixAsItsPasses(s, count, 3, start, name.c_str());
            }
}

// Series of every length up to a few vector steps past the first bar, from bar 1 and after
// leading gaps, and the result row over the source.
TEST(Trix, ChangeEqualsMomentumAtEveryShortLength)
{
    for (int start : {1, 3})
        for (int lead : {0, 2})
            for (int len = 0; len <= 140; ++len) {
                const int count = start + lead + len;
                std::vector<float> s = randomSeries(count + 8, false, 300 + len);
                std::fill(s.begin(), s.begin() + start + lead, 0.0f);
                const std::string name = "start " + std::to_string(start) + ", lead " + std::to_string(lead) +
                                         ", count " + std::to_string(count);
                expectTrixAsItsPasses(s, count, 15, start, name.c_str());
                expectTrixAsItsPasses(s, count, 4, start, (name + ", n 4").c_str());
            }
    std::vector<float> s = randomSeries(3000, false, 401);
    expectTrixAsItsPasses(s, 3000, 15, 1, "result over the source", true);
    expectTrixAsItsPasses(s, 2999, 15, 1, "long series");
}

TEST(Coppock, WeightedSumOfTenSpacedValues)
{
    const int count = 300;
    for (int k : {1, 3}) {
        auto src = randomSeries(count, false, 40 + k);
        src[count] = src[count - 1] = 0.0f;  // trailing bars without data
        const int c = count - 2, start = 5;
        auto dst = untouched(src.size());
        coppock(src.data(), dst.data(), count, k, 0, start);
        for (int i = 1; i < start; ++i) ASSERT_EQ(dst[i], kUntouched);
        for (int i = start; i < start + 10 * k; ++i) ASSERT_EQ(dst[i], 0.0f) << i;
        for (int i = start + 10 * k; i <= c; ++i) {
            double sum = 0;
            for (int j = 0; j <= 9; ++j) sum += (10 - j) * src[i - j * k];
            ASSERT_NEAR(dst[i], sum / 55, 1e-3) << "k " << k << " bar " << i;
        }
        EXPECT_EQ(dst[c + 1], 0.0f);
        EXPECT_EQ(dst[c + 2], 0.0f);
    }
}

TEST(Coppock, LastBarOnlyMissingTermsAndTooShortSeries)
{
    std::vector<float> src(40, 0.0f);
    for (int i = 1; i <= 30; ++i) src[i] = static_cast<float>(i);
    auto dst = untouched(src.size());
    coppock(src.data(), dst.data(), 32, 2, 1, 3);  // bars 31, 32 have no data
    EXPECT_EQ(dst[2], kUntouched);
    for (int i = 3; i <= 29; ++i) ASSERT_EQ(dst[i], 0.0f) << i;
    double sum = 0;
    for (int j = 0; j <= 9; ++j) sum += (10 - j) * (30.0 - 2 * j);
    EXPECT_NEAR(dst[30], sum / 55, 1e-4);
    EXPECT_EQ(dst[31], 0.0f);
    EXPECT_EQ(dst[32], 0.0f);

    src[24] = 0.0f;  // one of the ten terms of bar 30 missing
    coppock(src.data(), dst.data(), 32, 2, 1, 3);
    EXPECT_EQ(dst[30], 0.0f);

    // Too few bars after start for ten terms: zeros up to count, nothing past it.
    auto tail = untouched(src.size());
    coppock(src.data(), tail.data(), 20, 3, 0, 1);
    for (int i = 1; i <= 20; ++i) ASSERT_EQ(tail[i], 0.0f) << i;
    for (int i = 21; i < static_cast<int>(tail.size()); ++i) ASSERT_EQ(tail[i], kUntouched) << i;

    auto shortDst = untouched(src.size());
    coppock(src.data(), shortDst.data(), 18, 2, 1, 1);  // 9 * k is not below the last bar
    EXPECT_EQ(shortDst[17], kUntouched);
    EXPECT_EQ(shortDst[18], 0.0f);
}

TEST(Cci, LinearSeriesGivesHundredConstantGivesZero)
{
    // Average of 1,2,3 is 2, mean deviation 2/3: (3 - 2) / (0.015 * 2/3) = 100.
    auto src = series({1, 2, 3, 4, 5});
    auto dst = untouched(src.size());
    auto avg = untouched(src.size());
    cci(src.data(), dst.data(), avg.data(), 5, 3, 1);
    EXPECT_EQ(dst[1], 0.0f);
    EXPECT_EQ(avg[2], 0.0f);
    for (int i = 3; i <= 5; ++i) {
        EXPECT_NEAR(dst[i], 100.0f, 1e-3) << i;
        EXPECT_FLOAT_EQ(avg[i], i - 1.0f);
    }
    auto flat = series({7, 7, 7, 7});
    cci(flat.data(), dst.data(), avg.data(), 4, 2, 1);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(dst[i], 0.0f);

    auto none = untouched(src.size());
    cci(src.data(), none.data(), avg.data(), 5, 5, 2);  // start + n - 2 must be below last
    for (float v : none) EXPECT_EQ(v, kUntouched);
}

TEST(Cci, MatchesTextbookFormulaWithGaps)
{
    const int last = 2000, n = 20, start = 3;
    auto src = randomSeries(last, true, 12);
    src[last] = 0.0f;
    auto dst = untouched(src.size());
    auto avg = untouched(src.size());
    cci(src.data(), dst.data(), avg.data(), last, n, start);
    int seen = 0;
    for (int i = start; i <= last; ++i) {
        if (src[i] != 0.0f) ++seen;
        if (seen < n || src[i] == 0.0f) {
            ASSERT_EQ(dst[i], 0.0f) << i;
            ASSERT_EQ(avg[i], 0.0f) << i;
            continue;
        }
        const auto bars = lastBars(src, i, n, start);
        double mean = 0, md = 0;
        for (int j : bars) mean += src[j] / double(n);
        for (int j : bars) md += std::fabs(src[j] - mean) / n;
        ASSERT_NEAR(avg[i], mean, 1e-3) << i;
        ASSERT_NEAR(dst[i], (src[i] - mean) / (0.015 * md), 2e-3) << i;
    }
}

// Wilder's RSI with averages: seed with the mean of the first n moves, then (avg*(n-1)+x)/n.
std::vector<float> plainWilder(const std::vector<float>& s, int count, int n)
{
    std::vector<float> r(s.size(), 0.0f);
    double up = 0, down = 0;
    for (int i = 2; i <= n + 1; ++i) {
        const double m = s[i] - s[i - 1];
        (m > 0 ? up : down) += std::fabs(m) / n;
    }
    r[n + 1] = static_cast<float>(100 - 100 / (1 + up / down));
    for (int i = n + 2; i <= count; ++i) {
        const double m = s[i] - s[i - 1];
        up = (up * (n - 1) + (m > 0 ? m : 0)) / n;
        down = (down * (n - 1) + (m > 0 ? 0 : -m)) / n;
        r[i] = static_cast<float>(100 - 100 / (1 + up / down));
    }
    return r;
}

TEST(RsiWilder, MatchesWilderAveragesAndHandValues)
{
    // Moves +1, -0.5: RS 2 at bar 3; then +1.5: G = 0.5 + 1.5, L = 0.25: RS 8.
    auto src = series({10, 11, 10.5f, 12, 0});
    auto dst = untouched(src.size());
    rsiwilder(src.data(), dst.data(), 5, 2, 1);
    EXPECT_EQ(dst[1], kUntouched);
    EXPECT_EQ(dst[2], 0.0f);
    EXPECT_NEAR(dst[3], 200.0 / 3, 1e-4);
    EXPECT_NEAR(dst[4], 800.0 / 9, 1e-4);
    EXPECT_EQ(dst[5], 0.0f);

    const int count = 1000, n = 14;
    auto s = randomSeries(count, false, 55);
    auto out = untouched(s.size());
    rsiwilder(s.data(), out.data(), count, n, 1);
    expectSeries(out, plainWilder(s, count, n), n + 1, count, 1e-3, "rsi");
}

TEST(RsiWilder, RisingSeriesAndGaps)
{
    auto src = series({1, 2, 3, 0, 4, 5});
    auto dst = untouched(src.size());
    rsiwilder(src.data(), dst.data(), 6, 2, 1);
    EXPECT_FLOAT_EQ(dst[3], 100000.0f / 100001.0f * 100.0f);  // 99.999, no loss yet
    EXPECT_EQ(dst[4], 0.0f);
    EXPECT_FLOAT_EQ(dst[5], 100.0f);
    EXPECT_FLOAT_EQ(dst[6], 100.0f);

    auto falling = series({5, 4, 3, 2});
    rsiwilder(falling.data(), dst.data(), 4, 1, 1);
    EXPECT_EQ(dst[2], 0.0f);  // the first value has no floor
    EXPECT_FLOAT_EQ(dst[3], 0.0001f);

    auto none = untouched(src.size());
    rsiwilder(src.data(), none.data(), 6, 6, 1);
    rsiwilder(src.data(), none.data(), 6, 0, 1);
    for (float v : none) EXPECT_EQ(v, kUntouched);
}

TEST(RsiWilder2, RingOfTheLastMoves)
{
    // Seed +1, -0.5; bar 4 swaps +1 for +1.5 (RS 3), bar 5 swaps -0.5 for -1 (RS 1.5).
    auto src = series({10, 11, 10.5f, 12, 11});
    auto dst = untouched(src.size());
    rsiwilder2(src.data(), dst.data(), 5, 2, 1);
    for (int i = 0; i <= 3; ++i) EXPECT_EQ(dst[i], kUntouched);
    EXPECT_NEAR(dst[4], 75.0f, 1e-4);
    EXPECT_NEAR(dst[5], 60.0f, 1e-4);

    const int count = 1200;
    for (int n : {1, 14, 250}) {
        auto s = randomSeries(count, false, 60 + n);
        auto out = untouched(s.size());
        rsiwilder2(s.data(), out.data(), count, n, 1);
        for (int i = n + 2; i <= count; ++i) {
            double g = 0, l = 0;
            for (int j = i - n + 1; j <= i; ++j) {
                const double m = s[j] - s[j - 1];
                (m > 0 ? g : l) += std::fabs(m);
            }
            const double v = l <= 0.00001 ? 100 : 100 * (g / l) / (g / l + 1);
            ASSERT_NEAR(out[i], v == 0 ? 0.0001 : v, 1e-3) << "n " << n << " bar " << i;
        }
    }
}

TEST(RsiWilder2, GapsBoundsAndFloor)
{
    // Bar 4 measures against bar 2 across the empty bar 3; the empty bar itself gets 0.
    auto src = series({10, 11, 12, 0, 13, 12});
    auto dst = untouched(src.size());
    rsiwilder2(src.data(), dst.data(), 6, 2, 1);
    EXPECT_EQ(dst[3], kUntouched);
    EXPECT_EQ(dst[4], 0.0f);
    EXPECT_FLOAT_EQ(dst[5], 100.0f);                 // moves +1, +1 (12 -> 13 across the gap)
    EXPECT_NEAR(dst[6], 100.0 * 1 / (1 + 1), 1e-4);  // moves +1, -1

    auto falling = series({5, 4, 3, 2});
    rsiwilder2(falling.data(), dst.data(), 4, 1, 1);
    EXPECT_FLOAT_EQ(dst[3], 0.0001f);

    std::vector<float> longSeries(400, 10.0f);
    auto none = untouched(longSeries.size());
    rsiwilder2(longSeries.data(), none.data(), 390, 251, 1);  // larger than the ring
    rsiwilder2(longSeries.data(), none.data(), 390, 0, 1);
    rsiwilder2(src.data(), none.data(), 6, 6, 1);
    for (float v : none) EXPECT_EQ(v, kUntouched);
}

}  // namespace to_osc
