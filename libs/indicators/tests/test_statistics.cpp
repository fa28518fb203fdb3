/*
 * Checks the routines from qvx6_32.h against hand-worked numbers, textbook cases and plain
 * double-precision formulas. Series are one-based: element 0 is filler in front of bar 1, and in
 * the tests with gaps a 0 marks a bar without data. Results come back through buffers or pointers
 * the caller owns, often preset to -1 so that an element left alone differs from one set to 0.
 * Some routines also change their input, so those tests keep the series in a named vector and
 * compare it after the call. The matrix test alone uses zero-based arrays.
 */
#include "libs/indicators/qvx6_32.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {
// The second argument fills element 0, which lets the same helper build expected output: stQ({-1,
// -1, -1}, -1) equals a four-element buffer that nobody wrote to.
std::vector<float> stQ(std::initializer_list<float> werte, float vorn = 0)
{
    // Braces give one element with the value vorn; parentheses would take it as a size.
    std::vector<float> v{vorn};
    v.insert(v.end(), werte);
    return v;
}

// Divides by n - 1, so at least two values are needed: a single one gives 0 / 0, and for an empty
// list the unsigned size() - 1 wraps around.
double stStichprobenStreuung(const std::vector<double>& r)
{
    double m = 0;
    for (double x : r) m += x;
    m /= r.size();
    double q = 0;
    for (double x : r) q += (x - m) * (x - m);
    return std::sqrt(q / (r.size() - 1));
}

// Plain least squares over (x, y) pairs.
void stKleinsteQuadrate(const std::vector<double>& x, const std::vector<double>& y, double& a, double& b)
{
    // Centring on the means first keeps the products small, so the fit stays accurate for bar
    // numbers in the tens of thousands. At least two different x are needed, otherwise sxx is 0.
    double mx = 0, my = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        mx += x[i];
        my += y[i];
    }
    mx /= x.size();
    my /= y.size();
    double sxy = 0, sxx = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    b = sxy / sxx;
    a = my - b * mx;
}
}  // namespace

TEST(IndStatStab, PopulationDeviationOfTheLastBarsWithData)
{
    // textbook: 2 4 4 4 5 5 7 9 has mean 5 and population deviation 2
    auto s = stQ({1, 2, 4, 4, 4, 5, 5, 7, 0, 9, 0});
    std::vector<float> r(12, -1);
    stab(s.data(), r.data(), 11, 8);
    // Bar 8 is the first with eight values behind it. Bars before it get a written 0, as do the
    // bars without data, 9 and 11, while element 0 keeps its -1.
    for (int i = 1; i <= 7; ++i) EXPECT_FLOAT_EQ(r[i], 0) << i;
    EXPECT_NEAR(r[8], std::sqrt(3.0), 1e-5);  // 1 2 4 4 4 5 5 7: mean 4, squares 24 / 8
    EXPECT_FLOAT_EQ(r[9], 0);
    EXPECT_NEAR(r[10], 2.0, 1e-5);  // the gap is skipped, 1 leaves the window
    EXPECT_FLOAT_EQ(r[11], 0);
    EXPECT_FLOAT_EQ(r[0], -1);
}

TEST(IndStatStab, PeriodAbove200CountsAs200AndTooFewBarsWriteNothing)
{
    const int n = 300;
    std::vector<float> s(n + 1), r(n + 1, -1);
    // The remainder runs from 0 to 10, so values lie in 100..110 and no bar counts as a gap.
    for (int i = 1; i <= n; ++i) s[i] = float(100 + (i * 37) % 11);
    stab(s.data(), r.data(), n, 250);
    double m = 0;
    for (int i = n - 199; i <= n; ++i) m += s[i];
    m /= 200;
    double q = 0;
    for (int i = n - 199; i <= n; ++i) q += (s[i] - m) * (s[i] - m);
    EXPECT_NEAR(r[n], std::sqrt(q / 200), 1e-4);
    // Bar 200 closes the first window of 200. Were the period of 250 taken as given, r[200] would
    // still be 0.
    EXPECT_FLOAT_EQ(r[199], 0);
    EXPECT_GT(r[200], 0);

    std::vector<float> r2(4, -1);
    // Three bars for a period of 3 are too few for both routines: the bar count has to exceed the
    // period before anything is written.
    stab(s.data(), r2.data(), 3, 3);
    stabalt(s.data(), r2.data(), 3, 3);
    EXPECT_EQ(r2, stQ({-1, -1, -1}, -1));
}

TEST(IndStatStabalt, FixedWindowCountsOnlyItsValuesWithData)
{
    auto s = stQ({9, 2, 0, 4, 6, 0});
    std::vector<float> r(7, -1);
    // The window spans three bars and is not stretched over gaps: at bar 4 it holds 2, 0, 4, so
    // mean 3 and deviation 1. Reaching back for a third value would bring in the 9.
    stabalt(s.data(), r.data(), 6, 3);
    EXPECT_EQ(std::vector<float>(r.begin(), r.begin() + 4), stQ({0, 0, 0}, -1));
    EXPECT_FLOAT_EQ(r[4], 1);  // 2 and 4
    EXPECT_FLOAT_EQ(r[5], 1);  // 4 and 6
    EXPECT_FLOAT_EQ(r[6], 0);  // trailing bar without data
}

TEST(IndStatVola, AnnualisedSampleDeviationOfLogReturnsInsideTheBand)
{
    // with p = 10 the jump 102 -> 115 lies outside (0.9, 1.1) and is left out
    auto s = stQ({100, 101, 102, 115, 116, 117});
    std::vector<float> r(7, -1);
    vola(6, 3, 1.0f, 10, s.data(), r.data());
    auto ret = [&](int i) { return std::log(double(s[i]) / s[i - 1]); };
    // Scales a daily deviation to a year of 250 bars and to percent.
    auto soll = [&](std::vector<double> rs) { return stStichprobenStreuung(rs) * std::sqrt(250.0) * 100; };
    // Three returns need four bars, so bar 4 has the first result.
    EXPECT_FLOAT_EQ(r[3], 0);
    EXPECT_NEAR(r[4], soll({ret(2), ret(3)}), 1e-3);
    // The window covers the returns of bars 3 to 5. The one at bar 4, 115 / 102 = 1.127, drops out
    // and is not replaced by an older one, which leaves two values and a divisor of 1.
    EXPECT_NEAR(r[5], soll({ret(3), ret(5)}), 1e-3);
    EXPECT_NEAR(r[6], soll({ret(5), ret(6)}), 1e-3);

    std::vector<float> r2(7, -1);
    vola(6, 3, 2.0f, 50, s.data(), r2.data());  // a wide band takes every return; x scales the variance
    EXPECT_NEAR(r2[4], soll({ret(2), ret(3), ret(4)}) * std::sqrt(2.0), 1e-2);
}

TEST(IndStatVolatil, ReturnsStepsApartAndZeroStep)
{
    auto s = stQ({100, 102, 101, 104, 103, 106, 105});
    float v = -1;
    volatil(7, 2, 10, s.data(), &v);
    // bars 7/5, 5/3, 3/1
    const double r1 = std::log(105.0 / 103), r2 = std::log(103.0 / 101), r3 = std::log(101.0 / 100);
    // Each return spans two bars, so a year holds 250 / 2 = 125 of them.
    EXPECT_NEAR(v, stStichprobenStreuung({r1, r2, r3}) * std::sqrt(125.0) * 100, 1e-3);
    // A step of 0 writes 0 over the earlier result instead of leaving it.
    volatil(7, 0, 10, s.data(), &v);
    EXPECT_FLOAT_EQ(v, 0);
}

TEST(IndStatVolatilChl, MeanLogRangeTimesTheFactorAndCompletedHighs)
{
    auto c = stQ({10.5f, 11, 11.5f, 12}), h = stQ({11, 12, 0, 12.5f}), l = stQ({10, 10, 11, 11.5f});
    std::vector<float> r(5, -1);
    volatilchl(4, 2, 30, c.data(), h.data(), l.data(), r.data());
    // The missing high of bar 3 is filled in the caller's own array with 11.5, that bar's close,
    // and the ranges at bars 3 and 4 then use it.
    EXPECT_FLOAT_EQ(h[3], 11.5f);
    // Rounded to float before widening, so the expected values carry the same rounding as a float
    // constant.
    const double k = double(float(0.627 * std::sqrt(250.0)));
    EXPECT_FLOAT_EQ(r[1], 0);
    EXPECT_NEAR(r[2], (std::log(1.1) + std::log(1.2)) / 2 * k, 1e-5);
    EXPECT_NEAR(r[3], (std::log(1.2) + std::log(11.5 / 11)) / 2 * k, 1e-5);
    EXPECT_NEAR(r[4], (std::log(11.5 / 11) + std::log(12.5 / 11.5)) / 2 * k, 1e-5);
    EXPECT_NEAR(k, 9.9137, 1e-4);
}

TEST(IndStatRegression, TextbookLinesAndGaps)
{
    float a = -1, b = -1, r2 = -1;
    // The temporary vector lives until the end of the full expression, so its pointer is valid
    // during the call.
    lineareregression(stQ({2, 4, 6}).data(), 3, &a, &b, &r2);
    EXPECT_NEAR(b, 2, 1e-6);
    EXPECT_NEAR(a, 0, 1e-6);
    EXPECT_NEAR(r2, 1, 1e-6);
    // x 1..5, y 2 4 5 4 5: slope 0.6, intercept 2.2, r squared 0.6
    lineareregression(stQ({2, 4, 5, 4, 5}).data(), 5, &a, &b, &r2);
    EXPECT_NEAR(b, 0.6, 1e-6);
    EXPECT_NEAR(a, 2.2, 1e-6);
    EXPECT_NEAR(r2, 0.6, 1e-6);
    // a gap at bar 2 leaves (1,1), (3,3), (4,5): slope (3*30 - 8*9) / (3*26 - 8*8) = 18/14
    lineareregression(stQ({1, 0, 3, 5}).data(), 4, &a, &b, &r2);
    EXPECT_NEAR(b, 18.0 / 14, 1e-5);
    EXPECT_NEAR(a, (9 - 8 * 18.0 / 14) / 3, 1e-5);
    // Without any data all three results are set to 0, replacing those of the previous call.
    lineareregression(stQ({0, 0}).data(), 2, &a, &b, &r2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(r2, 0);

    auto x = stQ({1, 5, 2, 7}), y = stQ({3, 15, 6, 21});
    // The y series comes first. The points lie on y = 3x; swapped arguments would give a slope of
    // 1/3.
    lineareregression2(y.data(), x.data(), 4, &a, &b, &r2);
    EXPECT_NEAR(b, 3, 1e-5);
    EXPECT_NEAR(a, 0, 1e-4);
    EXPECT_NEAR(r2, 1, 1e-5);
}

TEST(IndStatRegression, TestVariantOverwritesTheFirstThreeElements)
{
    auto s = stQ({2, 4, 6});
    float sxx = 0, syy = 0, sxy = 0;
    // With x = 1, 2, 3 the sums are 1 + 4 + 9 = 14, 4 + 16 + 36 = 56 and 2 + 8 + 18 = 28. The
    // series itself ends up as 3, 6, 12, equal to the count, the sum of x and the sum of y, so its
    // values are lost to the caller.
    lineareregressiontest(s.data(), 3, &sxx, &syy, &sxy);
    EXPECT_FLOAT_EQ(sxx, 14);
    EXPECT_FLOAT_EQ(syy, 56);
    EXPECT_FLOAT_EQ(sxy, 28);
    EXPECT_EQ(s, stQ({3, 6, 12}));
}

TEST(IndStatRegression, RollingLineMatchesAPlainFitOverTheWindow)
{
    auto s = stQ({5, 7, 6, 9, 0, 11, 10, 14});
    std::vector<float> r(9, -1);
    lineareregressionfeld(s.data(), r.data(), 3, 8);
    EXPECT_FLOAT_EQ(r[1], 0);
    EXPECT_FLOAT_EQ(r[2], 0);
    EXPECT_FLOAT_EQ(r[5], 0);
    for (int i = 3; i <= 8; ++i) {
        if (s[i] == 0) continue;
        std::vector<double> xs, ys;
        // The window is three bars wide and gaps just leave points out. At bar 6 only (4, 9) and
        // (6, 11) remain, so the line ends at 11. Each window here keeps two points or more, which
        // the reference fit needs.
        for (int j = i - 2; j <= i; ++j)
            if (s[j] != 0) {
                xs.push_back(j);
                ys.push_back(s[j]);
            }
        double a = 0, b = 0;
        stKleinsteQuadrate(xs, ys, a, b);
        EXPECT_NEAR(r[i], a + b * i, 1e-4) << i;
    }
}

TEST(IndStatRegression, RollingLineStaysExactFarOut)
{
    // The largest signed 16-bit value. Out there the squares of 20 bar numbers add up to about
    // 2.1e10, far more than the 24 bits a float holds exactly.
    const int n = 32767;
    std::vector<float> s(n + 1), r(n + 1);
    for (int i = 1; i <= n; ++i) s[i] = float(100 + 3 * std::sin(i / 7.0));
    lineareregressionfeld(s.data(), r.data(), 20, n);
    for (int i : {1000, 20000, n}) {
        std::vector<double> xs, ys;
        for (int j = i - 19; j <= i; ++j) {
            xs.push_back(j);
            ys.push_back(s[j]);
        }
        double a = 0, b = 0;
        stKleinsteQuadrate(xs, ys, a, b);
        EXPECT_NEAR(r[i], a + b * i, 2e-3) << i;
    }
}

TEST(IndStatResidual, RootMeanSquareFromBarTwo)
{
    float r = -1;
    residual(stQ({7, 2, 3}).data(), 3, 1, 1, &r);  // bar 1 is left out: (2-3)^2 + (3-4)^2 over 2
    EXPECT_FLOAT_EQ(r, 1);
    // Bar 1 is the whole series and is left out, so nothing remains to average and the result is
    // 0.
    residual(stQ({7}).data(), 1, 1, 1, &r);
    EXPECT_FLOAT_EQ(r, 0);
}

TEST(IndStatMatrix, SolvesASystemStoredColumnAfterColumn)
{
    // 2x + y + z = 7, x + 3y + 2z = 13, x + 2z = 7 has x 1, y 2, z 3; element (r, c) at r + 3c,
    // the fourth column zeros
    std::vector<float> m{2, 1, 1, 1, 3, 0, 1, 2, 2, 0, 0, 0};
    std::vector<float> v{7, 13, 7};
    // Solves in place: v turns from right-hand side into solution and the square part of m into
    // the identity, so neither input survives.
    matrix(m.data(), v.data(), 3);
    EXPECT_NEAR(v[0], 1, 1e-5);
    EXPECT_NEAR(v[1], 2, 1e-5);
    EXPECT_NEAR(v[2], 3, 1e-5);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(m[r + 3 * c], r == c ? 1 : 0, 1e-6);

    // a zero pivot is skipped: its column keeps the 1 below it, the second pivot still clears row 0
    std::vector<float> z{0, 1, 1, 1, 0, 0};
    std::vector<float> w{3, 4};
    matrix(z.data(), w.data(), 2);
    // Row 0 minus row 1 gives 0 - 1 = -1 and 1 - 1 = 0, and on the right side 3 - 4 = -1.
    EXPECT_EQ(z, (std::vector<float>{-1, 1, 0, 1, 0, 0}));
    EXPECT_FLOAT_EQ(w[0], -1);
    EXPECT_FLOAT_EQ(w[1], 4);
}

TEST(IndStatBlackScholes, TextbookPricesAndTheGuards)
{
    struct Fall {
        float vol, rate, s, k;
        int16_t tage, put;
        double soll;
    } faelle[] = {
        {20, 0, 100, 100, 365, 0, 7.9656},  // at the money, no interest
        {20, 0, 100, 100, 365, 1, 7.9656},  // put equals call without interest
        {20, 5, 100, 100, 365, 0, 10.4506},
        {20, 5, 100, 100, 365, 1, 5.5735},
        {20, 0, 50, 100, 10, 0, 0},  // far out of the money: below 0.01
    };
    // Volatility and rate are in percent, time in days with 365 to the year. Rows three and four
    // satisfy put-call parity: 10.4506 - 5.5735 = 100 - 100 * exp(-0.05) = 4.877.
    for (const auto& f : faelle) {
        float p = -1;
        blackscholes(&p, f.vol, f.tage, f.rate, f.s, f.k, f.put);
        EXPECT_NEAR(p, f.soll, 1e-3) << f.rate << " " << f.put;
    }
    float p = -1;
    blackscholes(&p, 0, 365, 0, 100, 100, 0);
    EXPECT_EQ(p, 0);
    blackscholes(&p, 20, 0, 0, 100, 100, 0);
    EXPECT_EQ(p, 0);
}

TEST(IndStatOpti, BooksClosedTradesWithTheFactorAndValuesTheOpenOne)
{
    auto sig = stQ({1, -1, -1, 1, 1}), preis = stQ({100, 110, 121, 100, 120});
    auto c1 = stQ({1, 1, 1, 1, 1});
    float faktor = 0.99f, lang = 0, kurz = 0;
    int16_t wechsel = -1;
    opti(sig.data(), preis.data(), c1.data(), c1.data(), &faktor, &lang, &kurz, 5, 0, 1, 1, 0, &wechsel);
    // long 100 -> switch at 110 (first switch, not booked) -> short 110 -> long at 100 (short booked
    // 110 / 100 * 0.99) -> open long valued 120 / 100 without the factor
    EXPECT_EQ(wechsel, 2);
    EXPECT_NEAR(kurz, 1.1 * 0.99, 1e-5);
    EXPECT_NEAR(lang, 1.2, 1e-5);

    auto c2 = stQ({1, 1, 1, 0, 0});  // a condition of 0 blocks the switch back; the short stays open
    // Results start afresh on each call: lang held 1.2 and is 1 again because no long trade was
    // booked.
    opti(sig.data(), preis.data(), c1.data(), c2.data(), &faktor, &lang, &kurz, 5, 0, 1, 1, 0, &wechsel);
    EXPECT_EQ(wechsel, 1);
    EXPECT_NEAR(kurz, 110.0 / 120, 1e-5);
    EXPECT_FLOAT_EQ(lang, 1);
}

TEST(IndStatScalars, AxisStepsLogarithmAndRoot)
{
    struct Fall {
        float x, soll;
    } stufen[] = {{37, 20}, {0.3f, 1}, {700, 500}, {1000, 1000}, {15, 10}, {0.03f, 0.1f}};
    // The inputs above 1 drop to 1, 2 or 5 times a power of ten, as 37 to 20, while 0.3 and 0.03
    // rise to the next power of ten.
    for (const auto& f : stufen) {
        float r = -1;
        roundzahl(f.x, &r);
        EXPECT_FLOAT_EQ(r, f.soll) << f.x;
    }
    float r = -1;
    log_10(1000, &r);
    EXPECT_FLOAT_EQ(r, 3);
    log_10(2, &r);
    EXPECT_NEAR(r, 0.30103, 1e-6);
    // Neither routine writes a result for 0, so one preset serves both calls.
    r = -1;
    log_10(0, &r);
    roundzahl(0, &r);
    EXPECT_EQ(r, -1);
    float w = 2.25f;
    wurzel(&w);
    EXPECT_FLOAT_EQ(w, 1.5f);
}
