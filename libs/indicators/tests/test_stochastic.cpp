// Lane's stochastic in its three forms against hand tables and plain reference loops:
// numerator, range, %K (floor 0.1, 0 for a flat window) and %D lines (floor 0.01).
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "libs/indicators/qvx6_32.h"

namespace ts_stoch {

// Numerators, ranges and percentages expected here are 0 or more, so this cannot be a result. A
// whole number of this size is exact in float, which makes comparing with == sound.
constexpr float kUntouched = -7777.0f;

// Puts the first bar at index 1 and adds a 0 element at each end, so n bars give n + 2 elements
// and the last bar is at size() - 2.
std::vector<float> series(std::initializer_list<float> bars)
{
    std::vector<float> s{0.0f};
    s.insert(s.end(), bars);
    s.push_back(0.0f);
    return s;
}

// Three parallel arrays indexed by bar. A close of 0 marks a bar without data, whatever high and
// low hold.
struct Bars {
    std::vector<float> close, high, low;
};

// Closes 50..150 with highs and lows around them; some lows are 0, some bars have no data.
Bars randomBars(int count, bool gaps, bool monotonic, unsigned seed)
{
    std::mt19937 rng(seed);
    // Values are drawn as whole quarters, which float stores exactly, so differences between
    // prices bring no rounding into the comparison.
    std::uniform_int_distribution<int> value(200, 600), spread(0, 12), gap(0, 6);
    Bars b{std::vector<float>(count + 2, 0.0f), std::vector<float>(count + 2, 0.0f),
           std::vector<float>(count + 2, 0.0f)};
    for (int i = 1; i <= count; ++i) {
        // Leaves close, high and low at 0, for about one bar in seven.
        if (gaps && gap(rng) == 0) continue;
        b.close[i] = monotonic ? 20.0f + i * 0.5f : value(rng) * 0.25f;
        b.high[i] = b.close[i] + spread(rng) * 0.25f;
        // About one low in 13 is 0 although the bar has a close. In mode 1 such a low must not
        // become the window minimum.
        b.low[i] = spread(rng) == 0 ? 0.0f : b.close[i] - spread(rng) * 0.25f;
    }
    return b;
}

// Output buffers for one call, each as long as the input series. The default fill exposes unwanted
// writes; a fill of 0 suits comparisons with reference arrays that also start at 0, because bars
// the routine skips then match.
struct Out {
    std::vector<float> num, range, k, d, slowd;
    explicit Out(size_t n, float fill = kUntouched) : num(n, fill), range(n, fill), k(n, fill), d(n, fill), slowd(n, fill)
    {
    }
};

float plainK(double num, double range)
{
    // Tested first because a flat window would otherwise divide 0 by 0. The 0 returned here means
    // no value, and the smoothing passes over it.
    if (range == 0) return 0.0f;
    const double v = num / range * 100;
    // A close at the window low gives exactly 0 and is lifted to 0.1, so the smoothing still
    // counts it as a value.
    return v == 0 ? 0.1f : static_cast<float>(v);
}

float plainMean(double sum, int found)
{
    // With nothing to average the result is the floor 0.01, not 0, so a further smoothing treats
    // it as a value.
    const double v = found ? sum / found : 0.0;
    return v == 0 ? 0.01f : static_cast<float>(v);
}

// Mean of the last three values other than 0 at or before bar i (down to element 0).
float plainLastThree(const std::vector<float>& s, int i)
{
    double sum = 0;
    int found = 0;
    for (int j = i; j >= 0 && found < 3; --j)
        if (s[j] != 0.0f) sum += s[j], ++found;
    return plainMean(sum, found);
}

// Looks at bars i-2 to i and does not reach further back for zeros, unlike plainLastThree. For
// 0.1, 75, 0, 100 this gives 87.5 at the last bar, the other (0.1 + 75 + 100) / 3 = 58.37.
float plainFixedThree(const std::vector<float>& s, int i)
{
    double sum = 0;
    int found = 0;
    for (int j = std::max(i - 2, 0); j <= i; ++j)
        if (s[j] != 0.0f) sum += s[j], ++found;
    return plainMean(sum, found);
}

TEST(Streal, HandTableWithBothSmoothings)
{
    auto close = series({8, 10, 6, 9, 11});
    Out o(close.size(), 0.0f);
    // Bar 2 comes before the first full window of three, so its numerator and range must stay as
    // the caller left them.
    o.num[2] = o.range[2] = kUntouched;
    streal(0, close.data(), close.data(), close.data(), o.num.data(), o.range.data(), 1, 5, 3, 2, o.k.data(),
           o.d.data(), o.slowd.data());
    EXPECT_EQ(o.num[2], kUntouched);
    EXPECT_EQ(o.range[2], kUntouched);
    EXPECT_EQ(o.k[2], 0.0f);
    EXPECT_EQ(o.num[3], 0.0f);
    // The window 8, 10, 6 has range 10 - 6 = 4, and the close 6 is its low.
    EXPECT_EQ(o.range[3], 4.0f);
    EXPECT_FLOAT_EQ(o.k[3], 0.1f);     // at the window low
    EXPECT_FLOAT_EQ(o.k[4], 75.0f);    // 9 in 6..10
    EXPECT_FLOAT_EQ(o.k[5], 100.0f);   // at the window high
    EXPECT_EQ(o.d[3], 0.0f);           // %D starts one bar with data later
    EXPECT_NEAR(o.d[4], (75 + 0.1) / 2, 1e-4);
    EXPECT_NEAR(o.d[5], (100 + 75 + 0.1) / 3, 1e-4);
    EXPECT_NEAR(o.slowd[4], (75 + 0.1) / 2, 1e-4);
    // The 0 in d[3] is passed over, so two values are averaged, not three.
    EXPECT_NEAR(o.slowd[5], ((100 + 75 + 0.1) / 3 + (75 + 0.1) / 2) / 2, 1e-4);
}

TEST(Streal, FlatWindowModeOneLowsAndPreconditions)
{
    auto flat = series({5, 5, 5, 5});
    Out o(flat.size());
    streal(0, flat.data(), flat.data(), flat.data(), o.num.data(), o.range.data(), 1, 4, 2, 0, o.k.data(),
           o.d.data(), o.slowd.data());
    EXPECT_EQ(o.k[2], 0.0f);
    // Highest and lowest are both 5, so the range is 0 and no percentage exists.
    EXPECT_EQ(o.k[4], 0.0f);
    EXPECT_EQ(o.d[4], kUntouched);  // smoothing count 0

    // Mode 1: a low of 0 never becomes the minimum.
    auto close = series({10, 11, 12, 13});
    auto high = series({10.5f, 11.5f, 12.5f, 13.5f});
    auto low = series({9.5f, 0, 11.5f, 12.5f});
    Out m(close.size());
    streal(1, close.data(), high.data(), low.data(), m.num.data(), m.range.data(), 1, 4, 2, 0, m.k.data(),
           m.d.data(), m.slowd.data());
    EXPECT_FLOAT_EQ(m.k[2], 75.0f);            // 11 in 9.5..11.5
    // With the low of bar 2 ignored, the lowest value in bars 2 and 3 is the close 11, below the
    // low 11.5 of bar 3. Closes therefore take part in the extremes in mode 1 too.
    EXPECT_NEAR(m.k[3], 100.0 / 1.5, 1e-4);    // 12 in 11..12.5
    EXPECT_FLOAT_EQ(m.range[3], 1.5f);

    Out none(close.size());
    // Here 2 + 3 - 1 = 4 equals the last bar, so the call writes nothing although bars 2 to 4
    // would fill one window.
    streal(0, close.data(), high.data(), low.data(), none.num.data(), none.range.data(), 2, 4, 3, 2,
           none.k.data(), none.d.data(), none.slowd.data());  // start + n - 1 not below last
    for (size_t i = 0; i < close.size(); ++i) EXPECT_EQ(none.k[i], kUntouched);
}

TEST(Streal, BarsWithoutDataAreLeftAloneAfterTheFirstWindow)
{
    auto close = series({0, 8, 0, 10, 6, 9, 0, 11});
    Out o(close.size());
    streal(0, close.data(), close.data(), close.data(), o.num.data(), o.range.data(), 1, 8, 3, 2, o.k.data(),
           o.d.data(), o.slowd.data());
    // The third value with data comes at bar 5. Bars 1 to 4 are set to 0 even where they have no
    // close, while the later gap at bar 7 keeps its old contents.
    for (int i = 1; i <= 6; ++i) EXPECT_NE(o.k[i], kUntouched) << i;  // zeros up to the first full window
    EXPECT_EQ(o.k[1], 0.0f);
    EXPECT_EQ(o.k[3], 0.0f);
    EXPECT_FLOAT_EQ(o.k[5], 0.1f);
    EXPECT_FLOAT_EQ(o.k[6], 75.0f);
    EXPECT_EQ(o.k[7], kUntouched);
    EXPECT_EQ(o.num[7], kUntouched);
    EXPECT_EQ(o.d[7], kUntouched);
    EXPECT_EQ(o.slowd[7], kUntouched);
    EXPECT_FLOAT_EQ(o.k[8], 100.0f);  // window 6, 9, 11 across the gap
}

TEST(Streal, MatchesPlainWindowOfTheLastBarsWithData)
{
    const int last = 2500, start = 7;
    for (int mode : {0, 1}) {
        for (bool monotonic : {false, true}) {
            for (int n : {3, 14}) {
                Bars b = randomBars(last, true, monotonic, 90 + n + mode);
                Out o(b.close.size(), 0.0f);
                streal(mode, b.close.data(), b.high.data(), b.low.data(), o.num.data(), o.range.data(), start,
                       last, n, 2, o.k.data(), o.d.data(), o.slowd.data());
                std::vector<float> k(b.close.size(), 0.0f), d(b.close.size(), 0.0f), sd(b.close.size(), 0.0f);
                int seen = 0;
                for (int i = start; i <= last; ++i) {
                    // The short circuit matters: seen counts bars with data from start on, and a
                    // result is due once n of them exist.
                    if (b.close[i] == 0.0f || ++seen < n) continue;
                    double mx = -1e30, mn = 1e30;
                    // Walks back until n bars with data are collected; gaps move j but not taken.
                    // As seen has reached n, the walk ends at or after start.
                    for (int j = i, taken = 0; taken < n; --j) {
                        if (b.close[j] == 0.0f) continue;
                        ++taken;
                        mx = std::max<double>(mx, b.close[j]);
                        mn = std::min<double>(mn, b.close[j]);
                        if (mode == 1) {
                            mx = std::max<double>(mx, b.high[j]);
                            if (b.low[j] > 0) mn = std::min<double>(mn, b.low[j]);
                        }
                    }
                    k[i] = plainK(b.close[i] - mn, mx - mn);
                    ASSERT_NEAR(o.num[i], b.close[i] - mn, 1e-4) << i;
                    ASSERT_NEAR(o.range[i], mx - mn, 1e-4) << i;
                    ASSERT_NEAR(o.k[i], k[i], 1e-3) << "mode " << mode << " n " << n << " bar " << i;
                }
                // %D starts at the bar with data after the first %K.
                int firstD = 0;
                for (int i = 1; i <= last && !firstD; ++i)
                    if (k[i] != 0.0f) firstD = i;
                // Steps past the first %K and then over gaps. That first %K gets no %D of its own
                // but enters the first mean.
                for (++firstD; b.close[firstD] == 0.0f; ++firstD) {}
                for (int i = firstD; i <= last; ++i)
                    if (b.close[i] != 0.0f) d[i] = plainLastThree(k, i);
                // Needs its own loop after d is complete up to the bar, and d before firstD stays
                // 0, so the first slow value equals the first %D.
                for (int i = firstD; i <= last; ++i)
                    if (b.close[i] != 0.0f) sd[i] = plainLastThree(d, i);
                for (int i = firstD; i <= last; ++i) {
                    if (b.close[i] == 0.0f) continue;
                    ASSERT_NEAR(o.d[i], d[i], 1e-3) << "bar " << i;
                    ASSERT_NEAR(o.slowd[i], sd[i], 1e-3) << "bar " << i;
                }
            }
        }
    }
}

// The fixed window i-n+1..i of the older forms.
void plainFixed(int mode, const Bars& b, int last, int n, std::vector<float>& num, std::vector<float>& range,
                std::vector<float>& k)
{
    for (int i = n; i <= last; ++i) {
        if (b.close[i] == 0.0f) continue;
        // Start values that the close of bar i, which is not 0 here, replaces at once, so neither
        // reaches the result.
        float mx = 0.0f, mn = 9e23f;
        for (int j = i - n + 1; j <= i; ++j) {
            if (b.close[j] != 0.0f) mx = std::max(mx, b.close[j]), mn = std::min(mn, b.close[j]);
            if (mode == 1 && b.high[j] != 0.0f) mx = std::max(mx, b.high[j]);
            if (mode == 1 && b.low[j] != 0.0f) mn = std::min(mn, b.low[j]);
        }
        num[i] = b.close[i] - mn;
        range[i] = mx - mn;
        // Widened before subtracting, so the quotient is formed in double while num and range are
        // stored as float.
        k[i] = plainK(static_cast<double>(b.close[i]) - mn, static_cast<double>(mx) - mn);
    }
}

// Bars before n and bars without a close stay 0, so feeding the result back in as the source skips
// them again. That allows the repeated smoothing of %K to %D and beyond.
std::vector<float> plainSmooth(const Bars& b, const std::vector<float>& from, int last, int n)
{
    std::vector<float> to(from.size(), 0.0f);
    for (int i = n; i <= last; ++i)
        if (b.close[i] != 0.0f) to[i] = plainFixedThree(from, i);
    return to;
}

TEST(Strealalt, FixedWindowMatchesPlainLoop)
{
    const int last = 2000;
    for (int mode : {0, 1}) {
        // With n = 1 in mode 0 each window is one close and flat: %K is 0, and both smoothed lines
        // sit at the floor 0.01.
        for (int n : {1, 5, 20}) {
            Bars b = randomBars(last, true, mode == 1, 120 + n);
            Out o(b.close.size(), 0.0f);
            strealalt(mode, b.close.data(), b.high.data(), b.low.data(), o.num.data(), o.range.data(), 0, last, n,
                      2, o.k.data(), o.d.data(), o.slowd.data());
            std::vector<float> num(b.close.size(), 0.0f), range(num), k(num);
            plainFixed(mode, b, last, n, num, range, k);
            auto d = plainSmooth(b, k, last, n);
            auto sd = plainSmooth(b, d, last, n);
            for (int i = 1; i <= last; ++i) {
                ASSERT_NEAR(o.num[i], num[i], 1e-4) << i;
                ASSERT_NEAR(o.range[i], range[i], 1e-4) << i;
                ASSERT_NEAR(o.k[i], k[i], 1e-3) << "mode " << mode << " n " << n << " bar " << i;
                ASSERT_NEAR(o.d[i], d[i], 1e-3) << i;
                ASSERT_NEAR(o.slowd[i], sd[i], 1e-3) << i;
            }
        }
    }
}

TEST(Strealalt, HandValuesAndSmoothingCount)
{
    auto close = series({8, 10, 6, 9, 0, 11});
    Out o(close.size());
    std::fill(o.k.begin(), o.k.end(), 0.0f);  // the smoothing reads the caller's %K before bar n
    strealalt(0, close.data(), close.data(), close.data(), o.num.data(), o.range.data(), 0, 6, 3, 1, o.k.data(),
              o.d.data(), o.slowd.data());
    EXPECT_EQ(o.num[2], kUntouched);
    EXPECT_EQ(o.k[2], 0.0f);
    EXPECT_FLOAT_EQ(o.k[3], 0.1f);
    EXPECT_FLOAT_EQ(o.k[4], 75.0f);
    EXPECT_EQ(o.k[5], 0.0f);          // no close: not written
    EXPECT_EQ(o.num[5], kUntouched);
    EXPECT_FLOAT_EQ(o.k[6], 100.0f);  // fixed window bars 4..6: 9, 11
    EXPECT_FLOAT_EQ(o.d[3], 0.1f);
    EXPECT_NEAR(o.d[4], (75 + 0.1) / 2, 1e-4);
    EXPECT_EQ(o.d[5], kUntouched);
    EXPECT_NEAR(o.d[6], (100 + 75) / 2.0, 1e-4);  // bars 4..6 without the empty bar 5
    // A smoothing count of 1 stops after %D.
    EXPECT_EQ(o.slowd[6], kUntouched);
}

class Stochastik : public ::testing::Test {
protected:
    // Length of one row of the work buffer: index 0 unused by bars, then bars 1 to 3000.
    static constexpr int kRow = 3001;
};

TEST_F(Stochastik, LevelsSelectTheRowsReturned)
{
    const int last = 3000, n = 9;
    Bars b = randomBars(last, true, false, 7);
    std::vector<float> num(b.close.size(), 0.0f), range(num), k(num);
    plainFixed(1, b, last, n, num, range, k);
    std::vector<std::vector<float>> rows{k};
    // rows[r] is %K smoothed r times. The argument reads rows.back() and returns a new vector
    // before push_back can move the storage.
    for (int r = 0; r < 4; ++r) rows.push_back(plainSmooth(b, rows.back(), last, n));

    for (int levels : {0, 1, 2}) {
        // One row for %K plus levels + 1 smoothings, since the second output is smoothed once more
        // than the first. With levels 0 the outputs are %K and %D.
        std::vector<float> work((levels + 2) * kRow, 0.0f);
        Out o(b.close.size(), 0.0f);
        std::vector<float> first(b.close.size(), kUntouched), second(first);
        stochastik(1, b.close.data(), b.high.data(), b.low.data(), first.data(), second.data(), o.num.data(),
                   o.range.data(), 0, last, n, levels, work.data());
        EXPECT_EQ(first[0], kUntouched);
        for (int i = 1; i <= last; ++i) {
            ASSERT_NEAR(o.num[i], num[i], 1e-4) << i;
            ASSERT_NEAR(first[i], rows[levels][i], 1e-3) << "levels " << levels << " bar " << i;
            ASSERT_NEAR(second[i], rows[levels + 1][i], 1e-3) << "levels " << levels << " bar " << i;
            ASSERT_NEAR(work[i], k[i], 1e-3) << i;  // row 0 holds %K
        }
    }
}

TEST_F(Stochastik, CallsBeyondTheWorkRowsWriteNothing)
{
    const int last = 3001, n = 5;
    Bars b = randomBars(last, false, false, 8);
    // Each pass breaks one limit: levels -1 with a permitted 100 bars, then levels 0 with bar
    // 3001, one past the last index of a row.
    for (int levels : {-1, 0}) {
        const int lastBar = levels < 0 ? 100 : last;
        std::vector<float> work(4 * kRow, kUntouched);
        Out o(b.close.size());
        std::vector<float> first(b.close.size(), kUntouched), second(first);
        // The routine gets the second of four rows, so a write shortly before or after its area
        // would also show up in the check of work.
        stochastik(0, b.close.data(), b.high.data(), b.low.data(), first.data(), second.data(), o.num.data(),
                   o.range.data(), 0, lastBar, n, levels, work.data() + kRow);
        for (float v : work) ASSERT_EQ(v, kUntouched) << "levels " << levels;
        for (size_t i = 0; i < first.size(); ++i) {
            ASSERT_EQ(first[i], kUntouched);
            ASSERT_EQ(second[i], kUntouched);
            ASSERT_EQ(o.num[i], kUntouched);
        }
    }
}

}  // namespace ts_stoch
