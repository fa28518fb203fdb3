// Moving averages checked against hand tables and against plain reference loops on series
// with and without gaps (0 = no data).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "libs/indicators/qvx6_32.h"
#include "libs/indicators/tests/series_support.h"

namespace ta_avg {

using ind_testing::kUntouched;
using ind_testing::randomSeries;
using ind_testing::series;
using ind_testing::untouched;

// The n values with data at or before bar i, newest first (fewer if bar 1 is reached).
std::vector<double> lastWithData(const std::vector<float>& s, int i, int n, int from = 1)
{
    // Stepping backwards puts the newest value in v[0], and bars equal to 0 do not use up the n
    // places. For 5, 6, 0, 8 with i = 4 and n = 2 the result is 8, 6.
    std::vector<double> v;
    for (int j = i; j >= from && static_cast<int>(v.size()) < n; --j)
        if (s[j] != 0.0f) v.push_back(s[j]);
    return v;
}


TEST(MeanExpo, SeededWithFirstValueAndCarriedOverGaps)
{
    auto src = series({10, 11, 12, 0, 14, 13});
    auto dst = untouched(src.size());
    meanexpo(src.data(), dst.data(), 6, 0.5f, 1);
    // The gap at bar 4 stores 0 but leaves the chain at 11.25, so bar 5 gives 0.5 * 14 + 0.5 *
    // 11.25 = 12.625. A chain fed with the stored 0 would give 7 there.
    const float expected[] = {kUntouched, 10.0f, 10.5f, 11.25f, 0.0f, 12.625f, 12.8125f};
    for (int i = 0; i <= 6; ++i) EXPECT_FLOAT_EQ(dst[i], expected[i]) << "bar " << i;
    EXPECT_EQ(dst[7], kUntouched);
}

TEST(MeanExpo, LeadingBarsWithoutDataAreNotWritten)
{
    auto src = series({5, 0, 0, 8, 10});
    auto dst = untouched(src.size());
    // Start is 2, so the 5 at bar 1 must not become the seed. The first value from the start on is
    // the 8 at bar 4, and bar 5 then gives 2.5 + 6 = 8.5.
    meanexpo(src.data(), dst.data(), 5, 0.25f, 2);
    EXPECT_EQ(dst[1], kUntouched);
    EXPECT_EQ(dst[2], kUntouched);
    EXPECT_EQ(dst[3], kUntouched);
    EXPECT_FLOAT_EQ(dst[4], 8.0f);
    EXPECT_FLOAT_EQ(dst[5], 0.25f * 10 + 0.75f * 8);
}

TEST(MeanExpo, AlphaOneCopiesAndOnlyZerosGiveZeros)
{
    auto src = series({3, 0, 4, 5});
    auto dst = untouched(src.size());
    meanexpo(src.data(), dst.data(), 4, 1.0f, 2);
    EXPECT_EQ(dst[1], kUntouched);
    // With a factor of 1 the empty bar at the start is written as 0, whereas smaller factors leave
    // empty bars before the first value untouched.
    EXPECT_EQ(dst[2], 0.0f);
    EXPECT_EQ(dst[3], 4.0f);
    EXPECT_EQ(dst[4], 5.0f);

    auto zeros = series({1, 0, 0, 0});
    auto out = untouched(zeros.size());
    // Bars 2 to 4 hold no value to seed from. The whole range is then set to 0, unlike a leading
    // gap that is followed by data.
    meanexpo(zeros.data(), out.data(), 4, 0.5f, 2);
    EXPECT_EQ(out[1], kUntouched);
    for (int i = 2; i <= 4; ++i) EXPECT_EQ(out[i], 0.0f);

    auto none = untouched(src.size());
    // A start of 5 lies beyond count 4, so not even zeros are written.
    meanexpo(src.data(), none.data(), 4, 0.5f, 5);
    for (float v : none) EXPECT_EQ(v, kUntouched);
}

TEST(MeanExpo, MatchesPlainEmaAlsoWithThirtyTwoBitCounts)
{
    // 40000 does not fit a signed 16-bit count, whose largest value is 32767.
    const int count = 40000;
    auto src = randomSeries(count, true, 11);
    const float alpha = 2.0f / 21.0f;
    // Filled with 0 so that the bars skipped by the loop below already hold the result expected
    // for a gap.
    std::vector<float> ref(src.size(), 0.0f);
    int first = 1;
    while (src[first] == 0.0f) ++first;
    double ema = src[first];
    ref[first] = src[first];
    for (int i = first + 1; i <= count; ++i) {
        if (src[i] == 0.0f) continue;
        // The chain is carried in double and rounded only for storing. A gap skips this step, so
        // the next value is blended with the average from before the gap.
        ema = alpha * src[i] + (1.0 - alpha) * ema;
        ref[i] = static_cast<float>(ema);
    }
    auto dst = untouched(src.size());
    meanexpo_l(src.data(), dst.data(), count, alpha, 1);
    for (int i = first; i <= count; ++i) ASSERT_NEAR(dst[i], ref[i], 1e-3) << "bar " << i;

    auto dst16 = untouched(src.size());
    // The longest run a signed 16-bit count allows. An average depends only on earlier bars, so
    // the shorter run must equal the first 32767 bars of the long one exactly, and bar 32768 must
    // stay unwritten.
    meanexpo(src.data(), dst16.data(), 32767, alpha, 1);
    for (int i = first; i <= 32767; ++i) ASSERT_EQ(dst16[i], dst[i]) << "bar " << i;
    EXPECT_EQ(dst16[32768], kUntouched);
}

// Floats in the order of their values, so that the distance of two is their spacing in ulps.
long ulpAbstand(float a, float b)
{
    // The bits of non-negative floats, read as an integer, rise with the value, so neighbours
    // differ by 1: 1.0f is 0x3f800000 and the next float 0x3f800001. For negative floats the
    // magnitude is negated, which keeps the order across zero and maps -0 and +0 both to 0.
    const auto geordnet = [](float f) {
        int32_t i;
        std::memcpy(&i, &f, 4);
        return i < 0 ? -static_cast<long>(i & 0x7fffffff) : static_cast<long>(i);
    };
    return std::labs(geordnet(a) - geordnet(b));
}

// The tolerance of the exponential average over 10^5 bars: every stored value lies within 1 ulp
// of the exact average (carried in long double) of the same bars, and within 1 + 1/(2 alpha)
// ulps of the chain that rounded its value to float at every bar (each of those roundings adds
// at most half an ulp, damped by 1 - alpha per bar). Bars without data stay 0.
TEST(MeanExpo, WithinOneUlpOfTheExactAverageOverALongSeries)
{
    const int count = 100000;
    std::mt19937 rng(5);
    std::normal_distribution<double> schritt(0.0, 0.01);
    std::vector<float> wanderung(count + 3, 0.0f), mitLuecken(count + 3, 0.0f);
    double p = 100.0;
    for (int i = 1; i <= count; ++i) {
        // Multiplying by an exponential keeps the walk above 0, so no price can be mistaken for a
        // bar without data.
        p *= std::exp(schritt(rng));
        wanderung[i] = static_cast<float>(p);
        // Same prices as the walk without gaps, with about one bar in six emptied. The draw comes
        // from the generator that also drives the steps, so changing one changes both series.
        mitLuecken[i] = rng() % 6 == 0 ? 0.0f : wanderung[i];
    }
    const std::pair<const char*, std::vector<float>> reihen[] = {
        {"noise", randomSeries(count, false, 3)},
        {"noise with gaps", randomSeries(count, true, 4)},
        {"random walk", wanderung},
        {"random walk with gaps", mitLuecken}};
    for (const auto& [name, src] : reihen) {
        for (int periode : {3, 14, 200}) {
            const float alpha = static_cast<float>(2.0 / (periode + 1.0));
            auto dst = untouched(src.size());
            meanexpo_l(src.data(), dst.data(), count, alpha, 1);
            // Widened from the float factor instead of computed anew from the period. Otherwise
            // the rounding of alpha itself would show up as an error of the average.
            const long double a = alpha;
            int c = 1;
            while (src[c] == 0.0f) ++c;
            ASSERT_EQ(dst[c], src[c]) << name;
            long double genau = src[c];
            float gerundet = src[c];
            long worst = 0, worstGerundet = 0;
            for (int i = c + 1; i <= count; ++i) {
                if (src[i] == 0.0f) {
                    ASSERT_EQ(dst[i], 0.0f) << name << " " << periode << " bar " << i;
                    continue;
                }
                // Both references advance only on bars with data. This one never rounds to float
                // between bars, while the next one feeds its rounded value back in.
                genau = a * src[i] + (1.0L - a) * genau;
                gerundet = static_cast<float>(double(alpha) * src[i] + (1.0 - double(alpha)) * gerundet);
                worst = std::max(worst, ulpAbstand(dst[i], static_cast<float>(genau)));
                worstGerundet = std::max(worstGerundet, ulpAbstand(dst[i], gerundet));
            }
            EXPECT_LE(worst, 1) << name << ", period " << periode;
            // The allowance grows with the period: alpha is 0.5, 2/15 and 2/201 for 3, 14 and 200,
            // which gives limits of 2, 4 and 51 ulps.
            EXPECT_LE(worstGerundet, 1 + long(0.5 / alpha)) << name << ", period " << periode;
            EXPECT_EQ(dst[count + 1], kUntouched);
        }
    }
}

// What two chains side by side must give: each target 0 before its first bar with data, then
// meanexpo's values, NaN and infinity stored as 0.
std::vector<float> expoEinzeln(const std::vector<float>& src, int count, float alpha, std::vector<float> dst)
{
    // Must be filled here because meanexpo_l leaves bars before the first value untouched when the
    // factor is below 1. A series without any data becomes 0 throughout.
    for (int i = 1; i <= count && src[i] == 0.0f; ++i) dst[i] = 0.0f;
    meanexpo_l(src.data(), dst.data(), count, alpha, 1);
    // Replaced only after the whole chain has run, so the zeros do not flow back into the average.
    // Element 0 and the elements after count keep what the caller passed in.
    for (int i = 1; i <= count; ++i)
        if (!std::isfinite(dst[i])) dst[i] = 0.0f;
    return dst;
}

bool gleicheBits(const std::vector<float>& a, const std::vector<float>& b)
{
    // Comparing bytes tells -0 from +0, which == would not. It also covers element 0 and the guard
    // elements, so a write outside 1..count fails too. The sizes are compared first so that memcmp
    // stays within both arrays.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), sizeof(float) * a.size()) == 0;
}

// Two chains side by side give each chain's bits alone: lengths around the four-bar step, each
// chain starting after its own run of bars without data (so either may start first), gaps and
// NaN or infinity inside a four-bar step or in the bars one by one, a factor of 1, a second
// chain absent and outputs that overlap an input.
TEST(MeanExpo2, TwoChainsSideBySideGiveEachChainsBitsAlone)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    struct Stoerung {
        int bar;  // 0: none
        float wert;
    };
    int faelle = 0;
    for (int count : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 17, 40}) {
        // 50 exceeds the longest count, so that chain has no data at all unless a disturbance puts
        // a value into it.
        for (int vorlauf1 : {0, 1, 3, 4, 50}) {
            for (int vorlauf2 : {0, 2, 5}) {
                for (const Stoerung st : {Stoerung{0, 0}, Stoerung{7, 0.0f}, Stoerung{10, nan}, Stoerung{9, inf},
                                          Stoerung{6, 3e38f}}) {
                    auto s1 = randomSeries(count, false, 40 + count), s2 = randomSeries(count, false, 90 + count);
                    for (int i = 1; i <= count && i <= vorlauf1; ++i) s1[i] = 0.0f;
                    for (int i = 1; i <= count && i <= vorlauf2; ++i) s2[i] = 0.0f;
                    // The second chain gets the disturbance mirrored: with count 12 the NaN sits
                    // at bar 10 of the first and bar 3 of the second. It is set after the leading
                    // zeros and may therefore end such a run early, as bar 3 does in a run of 5.
                    if (st.bar >= 1 && st.bar <= count) s1[st.bar] = st.wert, s2[count + 1 - st.bar] = st.wert;
                    // Puts large values of both signs into one chain. With count 12 they are
                    // neighbours, -3e38 at bar 6 and 3e38 at bar 7, and their difference of 6e38
                    // is beyond the range of a float.
                    if (st.wert == 3e38f && st.bar <= count) s2[st.bar] = -3e38f;
                    for (const auto& [a1, a2] : {std::pair{2.0f / 6.0f, 2.0f / 21.0f}, std::pair{1.0f, 0.5f}}) {
                        // The expected arrays start from the same untouched content as the
                        // targets, so elements that must not be written compare equal as well.
                        const auto soll1 = expoEinzeln(s1, count, a1, untouched(s1.size()));
                        const auto soll2 = expoEinzeln(s2, count, a2, untouched(s2.size()));
                        auto t1 = untouched(s1.size()), t2 = untouched(s2.size());
                        meanexpo2_l(s1.data(), t1.data(), a1, s2.data(), t2.data(), a2, count);
                        EXPECT_TRUE(gleicheBits(t1, soll1)) << count << " " << vorlauf1 << " " << st.bar;
                        EXPECT_TRUE(gleicheBits(t2, soll2)) << count << " " << vorlauf2 << " " << st.bar;
                        ++faelle;
                    }
                }
            }
        }
    }
    // 2100 cases. The factors are the lengths of the five lists above, so adding or removing an
    // entry there means changing this product.
    EXPECT_EQ(faelle, 14 * 5 * 3 * 5 * 2);

    const int count = 37;
    const auto s1 = randomSeries(count, true, 7);
    const auto soll1 = expoEinzeln(s1, count, 0.25f, untouched(s1.size()));
    auto t1 = untouched(s1.size());
    // Null pointers for source and target mean there is no second chain. The first must still give
    // its usual bits.
    meanexpo2_l(s1.data(), t1.data(), 0.25f, nullptr, nullptr, 0.0f, count);
    EXPECT_TRUE(gleicheBits(t1, soll1));
    // The second chain reads the first's target: first the one, then the other.
    t1 = untouched(s1.size());
    auto t2 = untouched(s1.size());
    // The second input is the array this very call fills. A second chain that read a bar before
    // the first had stored it would pick up kUntouched instead of the average.
    meanexpo2_l(s1.data(), t1.data(), 0.25f, t1.data(), t2.data(), 0.5f, count);
    EXPECT_TRUE(gleicheBits(t1, soll1));
    // The expected values come from the finished first chain, including its zeros at gaps, which
    // the second chain treats as bars without data.
    EXPECT_TRUE(gleicheBits(t2, expoEinzeln(soll1, count, 0.5f, untouched(s1.size()))));
}

TEST(MeanArithmetisch, LinearWeightsNewestHeaviest)
{
    auto src = series({1, 2, 3, 4, 0});
    auto dst = untouched(src.size());
    meanarithmetisch(src.data(), dst.data(), 5, 3, 0);
    // Bars 1 and 2 cannot hold a window of three and stay unwritten. Bar 3 gives 14 / 6, bar 4
    // gives 20 / 6, and the empty last bar becomes 0.
    EXPECT_EQ(dst[1], kUntouched);
    EXPECT_EQ(dst[2], kUntouched);
    EXPECT_FLOAT_EQ(dst[3], (3 * 3 + 2 * 2 + 1 * 1) / 6.0f);
    EXPECT_FLOAT_EQ(dst[4], (3 * 4 + 2 * 3 + 1 * 2) / 6.0f);
    EXPECT_EQ(dst[5], 0.0f);
}

TEST(MeanArithmetisch, GapsInsideTakeTheBarsBeforeAndShortWindowsGiveZero)
{
    auto src = series({0, 5, 6, 0, 8});
    auto dst = untouched(src.size());
    // Bar 4 is empty but has data after it, so it repeats the 17 / 3 of bar 3. Only an empty bar
    // with no later data gives 0 for being empty.
    meanarithmetisch(src.data(), dst.data(), 5, 2, 0);
    EXPECT_EQ(dst[1], kUntouched);
    EXPECT_EQ(dst[2], 0.0f);                          // only one value with data
    EXPECT_FLOAT_EQ(dst[3], (2 * 6 + 5) / 3.0f);
    EXPECT_FLOAT_EQ(dst[4], (2 * 6 + 5) / 3.0f);      // interior gap: the two values before it
    EXPECT_FLOAT_EQ(dst[5], (2 * 8 + 6) / 3.0f);

    auto none = untouched(src.size());
    meanarithmetisch(src.data(), none.data(), 5, 0, 0);  // no weights: nothing, no NaN
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(none[i], kUntouched);
    // A window of 6 is longer than the 5 bars, so nothing is written, not even zeros.
    meanarithmetisch(src.data(), none.data(), 5, 6, 0);
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(none[i], kUntouched);
}

TEST(MeanArithmetisch, MatchesPlainLoopAndWorksInPlace)
{
    const int count = 3000;
    for (int n : {1, 5, 21}) {
        auto src = randomSeries(count, true, 20 + n);
        src[count] = src[count - 1] = 0.0f;  // trailing bars without data
        auto dst = untouched(src.size());
        meanarithmetisch_l(src.data(), dst.data(), count, n, 0);
        // Sum of the weights 1..n, so 1, 15 and 231 for the three lengths.
        const double divisor = n * (n + 1) / 2.0;
        int lastData = count;
        while (src[lastData] == 0.0f) --lastData;
        for (int i = n; i <= count; ++i) {
            auto v = lastWithData(src, i, n);
            double expected = 0.0;
            // Zero is expected after the last bar with data and wherever fewer than n values exist
            // so far. Interior gaps pass this test and take the n values before them.
            if (i <= lastData && static_cast<int>(v.size()) == n)
                for (int j = 0; j < n; ++j) expected += (n - j) * v[j] / divisor;
            ASSERT_NEAR(dst[i], expected, 1e-3) << "n " << n << " bar " << i;
        }
        // Source and target are the same array here. Windows reach back to older bars, so a value
        // overwritten too early would put averages into later averages. The comparison begins at n
        // because the bars before it still hold source values.
        auto inplace = src;
        meanarithmetisch(inplace.data(), inplace.data(), count, n, 0);
        for (int i = n; i <= count; ++i) ASSERT_EQ(inplace[i], dst[i]) << "n " << n << " bar " << i;
    }
}

TEST(MeanExtra, SimpleAverageOverBarsWithData)
{
    auto src = series({1, 2, 0, 3, 4});
    auto dst = untouched(src.size());
    meanextra(src.data(), dst.data(), 5, 2, 1);
    // Bar 4 averages 2 and 3 across the gap, giving 2.5, while the gap itself stores 0. Bar 1 is
    // unwritten because two values are first available at bar 2.
    const float expected[] = {kUntouched, kUntouched, 1.5f, 0.0f, 2.5f, 3.5f};
    for (int i = 0; i <= 5; ++i) EXPECT_FLOAT_EQ(dst[i], expected[i]) << "bar " << i;
}

TEST(MeanExtra, PeriodOneCopiesAndTooFewBarsWriteNothing)
{
    auto src = series({1, 2, 0, 3, 4});
    auto dst = untouched(src.size());
    meanextra(src.data(), dst.data(), 5, 1, 2);
    EXPECT_EQ(dst[1], kUntouched);
    for (int i = 2; i <= 5; ++i) EXPECT_EQ(dst[i], src[i]);

    auto none = untouched(src.size());
    meanextra(src.data(), none.data(), 5, 5, 2);  // 4 bars in start..count
    meanextra(src.data(), none.data(), 5, 4, 2);  // 4 bars but only 3 with data
    for (float v : none) EXPECT_EQ(v, kUntouched);
}

TEST(MeanExtra, MatchesPlainLoopFromALaterStart)
{
    const int count = 40000;
    const int start = 17;
    const int n = 10;
    auto src = randomSeries(count, true, 5);
    auto dst = untouched(src.size());
    meanextra_l(src.data(), dst.data(), count, n, start);
    // Finds the bar with the n-th value counted from start, the first one to be written. The loop
    // steps once more after finding it, hence the decrement: without gaps it ends at 27 and p
    // becomes 26.
    int p = start, seen = 0;
    for (; seen < n; ++p)
        if (src[p] != 0.0f) ++seen;
    --p;
    for (int i = 1; i < p; ++i) ASSERT_EQ(dst[i], kUntouched) << "bar " << i;
    for (int i = p; i <= count; ++i) {
        // The window is bounded by start, so data before bar 17 never enters. From p on there are
        // n values within reach, which makes dividing by n exact.
        double expected = 0.0;
        if (src[i] != 0.0f)
            for (double v : lastWithData(src, i, n, start)) expected += v / n;
        ASSERT_NEAR(dst[i], expected, 1e-3) << "bar " << i;
    }
    auto dst16 = untouched(src.size());
    meanextra(src.data(), dst16.data(), 30000, n, start);
    for (int i = p; i <= 30000; ++i) ASSERT_EQ(dst16[i], dst[i]) << "bar " << i;
    EXPECT_EQ(dst16[30001], kUntouched);
}

TEST(Vtmov, VolumesAreCappedAt500)
{
    // Window of bars 2 and 3 at bar 3: 20 weighs 500 (not 1000) like 30.
    auto price = series({10, 20, 30, 40});
    auto volume = series({500, 1000, 500, 0});
    auto dst = untouched(price.size());
    // Bar 2 is 0 although bars 1 and 2 would fill a window: the first average falls on start + n,
    // here bar 3. Without the cap that bar would give 35000 / 1500, about 23.3, instead of 25.
    vtmov(price.data(), volume.data(), dst.data(), 2, 1, 4);
    EXPECT_EQ(dst[0], kUntouched);
    EXPECT_EQ(dst[1], 0.0f);
    EXPECT_EQ(dst[2], 0.0f);
    EXPECT_FLOAT_EQ(dst[3], 25.0f);
    EXPECT_EQ(dst[4], 0.0f);  // no volume: no data
    EXPECT_EQ(dst[5], kUntouched);
}

TEST(Vtmov, MatchesPlainWindowAndNeedsEnoughBars)
{
    const int last = 2000, n = 14, start = 3;
    auto price = randomSeries(last, true, 8);
    auto volume = randomSeries(last, true, 9);
    for (int i = 1; i <= last; ++i) volume[i] *= 8.0f;  // 400..1200, partly above the cap
    auto dst = untouched(price.size());
    vtmov(price.data(), volume.data(), dst.data(), n, start, last);
    for (int i = start + n; i <= last; ++i) {
        if (price[i] == 0.0f || volume[i] == 0.0f) {
            ASSERT_EQ(dst[i], 0.0f);
            continue;
        }
        double w = 0, v = 0;
        // The window spans n bars, not n values, so gaps shorten it. Bar i itself has price and
        // volume here, which keeps the weight sum above 0 for the division.
        for (int j = i - n + 1; j <= i; ++j) {
            if (price[j] == 0.0f || volume[j] == 0.0f) continue;
            const double wj = std::min(volume[j], 500.0f);
            w += wj;
            v += wj * price[j];
        }
        ASSERT_NEAR(dst[i], v / w, 1e-3) << "bar " << i;
    }
    auto none = untouched(price.size());
    // The window would need bars 4 to 8 but the last is 7, so the target stays untouched.
    vtmov(price.data(), volume.data(), none.data(), 5, 4, 7);  // start + n - 1 > last
    for (float x : none) EXPECT_EQ(x, kUntouched);
}

TEST(MeanLang, BlocksTakeTheirOldestValueWithData)
{
    auto src = series({0, 5, 6, 7, 0, 0, 0, 0, 0, 9});
    src[11] = 99.0f;  // after count: counts as no data
    auto dst = untouched(src.size());
    meanlang(src.data(), dst.data(), 10, 3);
    // Ten bars in blocks of three give four results, stored from element 1 on. Bars 1 to 3 hold 0,
    // 5, 6 and give 5, bars 4 to 6 give 7, the empty bars 7 to 9 give 0, and the last block has
    // only bar 10.
    const float expected[] = {kUntouched, 5.0f, 7.0f, 0.0f, 9.0f, kUntouched};
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(dst[i], expected[i]) << "block " << i;

    auto none = untouched(src.size());
    // A block length of 0 must leave the target as it was.
    meanlang(src.data(), none.data(), 10, 0);
    for (float x : none) EXPECT_EQ(x, kUntouched);
}

}  // namespace ta_avg
