/*
 * Runs single formula words and operators over short price series and compares the result bar by
 * bar with known values. Most tests hand a table of cases to one helper, which builds a price set
 * holding only a close, evaluates the formula through a Lauf and checks each bar. The others build
 * their own series and recompute the expected result with a plain loop in the test. Rows are
 * counted from bar 1, with element 0 as a placeholder, and a 0 in a price row generally stands for
 * a bar without data.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/testing/program_folder_test.h"
#include "formulas/tests/formula_support.h"

namespace {

using ftest::Haupt;
using ftest::Kurse;
using ftest::Lauf;
using ftest::reihe;
using ftest::Tester;

// One table row. Both vectors start at index 0 with bar 1 and must have the same length, since the
// bar count is taken from C alone.
struct Wertefall {
    const char* formel;
    std::vector<float> C;       // close, bars 1..n
    std::vector<float> erwartet;
};

// Evaluates every case on a fresh Kurse and Lauf, so no prices carry over between cases, while the
// host is shared by all of them. A tolerance of 0 asks for exact equality; any other value applies
// to the whole table, so keep it for tables with results such as 17/3 that a float can't hold
// exactly.
void pruefe(const std::vector<Wertefall>& faelle, formulas::FormelHost& host, float toleranz = 0)
{
    for (const Wertefall& f : faelle) {
        Kurse k;
        // The empty row still brings its element 0, so the first inserted close lands at index 1,
        // which is bar 1.
        k.C = reihe({});
        k.C.insert(k.C.end(), f.C.begin(), f.C.end());
        const int n = static_cast<int>(f.C.size());
        Lauf lauf(k, n);
        const auto r = lauf.Rechne(host, f.formel);
        // Stops before the loop could read past the end of erwartet. ASSERT leaves only this
        // function: the remaining cases of the table are skipped, but the calling test goes on
        // after the call.
        ASSERT_EQ(f.erwartet.size(), size_t(n)) << f.formel;
        for (int i = 1; i <= n; ++i) {
            if (toleranz == 0) {
                EXPECT_EQ(r[i], f.erwartet[i - 1]) << f.formel << " bar " << i;
            } else {
                EXPECT_NEAR(r[i], f.erwartet[i - 1], toleranz) << f.formel << " bar " << i;
            }
        }
    }
}

// GoogleTest builds the fixture anew for each test, so haupt starts fresh every time, but it is
// shared by all formulas within one test.
class Auswerter : public vxtest::ProgramFolderTest {
protected:
    Haupt haupt;
};

TEST_F(Auswerter, OneOperandWords)
{
    // The negative inputs tell similar words apart: INT(-1.5) goes down to -2, FIX cuts to -1, and
    // FRAC(-1.25) is the distance to the lower integer, 0.75. LN has base ten here (100 gives 2).
    // NOT rounds halves to the even integer before flipping the bits, so 2.5 becomes 2 and then
    // -3, and 3.5 becomes 4 and then -5. Results that can't be represented, such as EXP(100), are
    // 0. SMOOTH fills gaps on a straight line: between 5 and 7 lie 17/3 and 19/3.
    pruefe({
               {"ABS(C)", {0, -2, 3, 0}, {0, 2, 3, 0}},
               {"SQR(C)", {0, 4, -4, 0}, {0, 2, 0, 0}},
               {"INT(C)", {-1.5f, 1.5f, 0, -0.25f}, {-2, 1, 0, -1}},
               {"FIX(C)", {-1.5f, 1.5f, 0, 2.9f}, {-1, 1, 0, 2}},
               {"FRAC(C)", {-1.25f, 1.25f, 0, 3}, {0.75f, 0.25f, 0, 0}},
               {"LOG(C)", {1, 0, -1, 1}, {0, 0, 0, 0}},
               {"LN(C)", {100, 0, -5, 1000}, {2, 0, 0, 3}},
               {"EXP(C)", {0, 100, 1, 0}, {1, 0, float(std::exp(1.0)), 1}},
               {"NEG(C)", {0, 2, -3, 0}, {0, -2, 3, 0}},
               {"NOT(C)", {0, 2.5f, 3.5f, -1}, {-1, -3, -5, 0}},
               {"NOT(C)", {0, 1e10f, 0, 0}, {-1, 0, -1, -1}},
               {"WHEN(C>2)", {1, 3, 0, 5}, {0, -1, 0, -1}},
               {"SMOOTH(C)", {0, 0, 5, 0, 0, 7, 0}, {5, 5, 5, 17.0f / 3, 19.0f / 3, 7, 7}},
               {"S(C)", {0, 0, 0, 0, 0, 0, 4}, {0, 0, 0, 0, 0, 0, 0}},
               {"COPEN(C)", {4, 5, 0, 6}, {4, 4, 0, 6}},
               {"SEIT(C>2)", {1, 2, 3, 4, 5, 1}, {0, 0, 1, 2, 3, 0}},
           },
           haupt, 1e-5f);
    Kurse k{reihe({1, 2, 3, 4})};
    Lauf lauf(k, 4);
    // RND with a negative argument restarts: the same value every time.
    const auto a = lauf.Rechne(haupt, "RND(0-3)");
    EXPECT_EQ(a[1], a[4]);
    EXPECT_GE(a[1], 0.0f);
    EXPECT_LT(a[1], 1.0f);
    // A positive argument draws on from bar to bar, so neighbouring bars must differ.
    const auto b = lauf.Rechne(haupt, "RND(1)");
    EXPECT_NE(b[1], b[2]);
}

TEST_F(Auswerter, OperatorsAndComparisons)
{
    // True is -1 and the logic words work on bits: EQV(2,1) flips 2 XOR 1 = 3 into -4. AND cuts
    // the fraction (1.7 counts as 1), while MOD rounds (7.5 counts as 8, remainder 0). In # and
    // MIN a 0 is no data, so the other operand wins: MIN(0,3) is 3. Spaces matter for the percent
    // sign: "C % 5" takes the larger value, "C%5" gives 0 on every bar. Division by 0, overflow
    // and roots of negative numbers give 0.
    pruefe({
               {"C/0", {1, 0, 3}, {0, 0, 0}},
               {"C AND 1", {1.7f, 0, 2}, {1, 0, 0}},
               {"C OR 0", {-1, 0, 2}, {-1, 0, 2}},
               {"C XOR (0-1)", {-1, 0, 1}, {0, -1, -2}},
               {"C>0", {0, 1, -1}, {0, -1, 0}},
               {"C<>2", {2, 1, 0}, {0, -1, -1}},
               {"C % 5", {4, 6, 0}, {5, 6, 5}},
               {"C%5", {4, 6, 0}, {0, 0, 0}},
               {"C#0", {4, 0, 6}, {4, 0, 6}},
               {"C#3", {4, 0, 2}, {3, 3, 2}},
               {"MIN(C,0)", {4, 0, 2}, {4, 0, 2}},
               {"MIN(C,3)", {4, 0, 2}, {3, 3, 2}},
               {"MAX(C,3)", {4, 0, 2}, {4, 3, 3}},
               {"MOD(C,2)", {7.5f, -7, 5}, {0, -1, 1}},
               {"MOD(C,0)", {7, 1, 0}, {0, 0, 0}},
               {"MOD(C,1E20)", {7, 1, 0}, {0, 0, 0}},
               {"PWR(C,2)", {3, 0, -2}, {9, 0, 4}},
               {"PWR(C,0.5)", {4, -4, 0}, {2, 0, 0}},
               {"PWR(C,1000)", {10, 1, 0}, {0, 1, 0}},
               {"EQV(C,1)", {1, 0, 2}, {-1, -2, -4}},
               {"IMP(C,0)", {0, -1, 1}, {-1, 0, -2}},
               {"IF(C,10,20)", {-1, 0.5f, 0}, {10, 10, 20}},
           },
           haupt);
    // Indices that are too large are brought down to the last cell, so DUMP(12,25) reads
    // Bereiche[10][18]; a negative index gives 0.
    Tester tester;
    tester.Bereiche[10][18] = 3.5f;
    tester.Bereiche[2][3] = 1.5f;
    pruefe({{"DUMP(12,25)", {1, 0, 1}, {3.5f, 3.5f, 3.5f}}, {"DUMP(2,3)", {1, 1}, {1.5f, 1.5f}},
            {"DUMP(0-1,3)", {1, 1}, {0, 0}}},
           tester);
}

TEST_F(Auswerter, PeriodWords)
{
    // The gaps at bars 1, 4, 7 and 10 show that a period counts bars with data: SUM(C,2) at bar 5
    // is 8+3=11, stepping over bar 4. LLV and HHV also give a value on a gap bar, SUM gives 0
    // there. HHV with period 0 is the highest value so far, and negative periods give 0. In
    // SUM(C,3.5) the period becomes 4 and the -1 is left out, so bar 4 is 2+3+4=9.
    const std::vector<float> c = {0, 5, 3, 0, 8, 2, 0, 6, 7, 0};
    pruefe({
               {"LLV(C,3)", c, {0, 0, 3, 3, 3, 2, 2, 2, 2, 2}},
               {"HHV(C,3)", c, {0, 0, 5, 5, 8, 8, 8, 8, 7, 7}},
               {"HHV(C,0)", c, {0, 5, 5, 5, 8, 8, 8, 8, 8, 8}},
               {"LLV(C,0-2)", c, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
               {"SUM(C,2)", c, {0, 5, 8, 0, 11, 10, 0, 8, 13, 0}},
               {"SUM(C,0-2)", c, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
               {"SUM(C,3.5)", {-1, 2, 3, 4, 5}, {0, 0, 0, 9, 14}},
               {"LLV(C,3)", {0, 0, 0, 0}, {0, 0, 0, 0}},
               {"ZEIGAB(C,5)", {1, 2, 3, 4, 5, 6, 7, 8}, {0, 0, 0, 0, 0, 6, 7, 8}},
               {"AX(C,C>3)", {1, 2, 3, 4, 5, 0}, {0, 0, 0, 4, 5, 0}},
               {"RR(C,2)", {1, 2, 3, 4, 5, 6}, {0, 0, 1, 2, 3, 4}},
           },
           haupt);
    // A period of 2.5 is taken as 2, a series period at its first bar.
    Kurse k{reihe({2, 4, 6, 8, 10, 12})};
    // The first close is 2, so the series C used as a period must act like the constant 2.
    Lauf lauf(k, 6);
    EXPECT_EQ(lauf.Rechne(haupt, "SUM(C,2.5)"), lauf.Rechne(haupt, "SUM(C,2)"));
    EXPECT_EQ(lauf.Rechne(haupt, "SUM(C,C)"), lauf.Rechne(haupt, "SUM(C,2)"));
    EXPECT_EQ(lauf.Rechne(haupt, "RSI2(C,3)"), lauf.Rechne(haupt, "RSI(C,3)"));
    // The tester's RR shifts by plain bars.
    Tester tester;
    pruefe({{"RR(C,2)", {1, 2, 0, 4, 5, 6}, {0, 0, 1, 2, 0, 4}}}, tester);
}

TEST_F(Auswerter, HighestValueAgreesWithTheWalkBack)
{
    // With bars without data and without any; short and long periods.
    for (int luecke : {13, 100000}) {
        Kurse k;
        k.C = reihe({});
        // 7919 and 1000 share no factor, so the closes run through all thousand steps from 1 to
        // 100.9 in scattered order and are never 0 by accident.
        for (int i = 1; i <= 3000; ++i) k.C.push_back((i % luecke == 0) ? 0.0f : 1 + float((i * 7919) % 1000) / 10);
        Lauf lauf(k, 3000);
        for (int periode : {1, 7, 32, 33, 200}) {
            const auto r = lauf.Rechne(haupt, "HHV(C," + std::to_string(periode) + ")");
            const auto t = lauf.Rechne(haupt, "LLV(C," + std::to_string(periode) + ")");
            // Starts at bar periode because earlier bars can't hold a full period and are not
            // compared here.
            for (int j = periode; j <= 3000; ++j) {
                // The slow reference: walk back from bar j until periode bars with data are seen,
                // skipping gaps. The start values lie far outside the closes, so they also tell
                // whether any data was found.
                float hoch = -999999.0f, tief = 999999.0f;
                for (int b = j, n = 0; b >= 1 && n < periode; --b) {
                    if (k.C[b] == 0) continue;
                    ++n;
                    if (k.C[b] > hoch) hoch = k.C[b];
                    if (k.C[b] < tief) tief = k.C[b];
                }
                ASSERT_EQ(r[j], hoch == -999999.0f ? 0.0f : hoch) << periode << " " << j;
                ASSERT_EQ(t[j], tief == 999999.0f ? 0.0f : tief) << periode << " " << j;
            }
        }
    }
}

TEST_F(Auswerter, AverageBandAndRangeWords)
{
    // The average skips the gap at bar 5: bar 6 is (6+8)/2=7. Kind 3 gives 0 throughout, and
    // period 1.5 rounds to 2. At bar 3 the mean is 3 and the deviation 1, so BOLL with factor 2
    // gives 1, while BOLU with factor 0 gives 4, the same as a factor of 1. ZEIGVONBIS(C,3,2)
    // shows from bar 3 on and blanks the last 2 bars; VALRANGE includes both limits.
    const std::vector<float> c = {0, 2, 4, 6, 0, 8, 10, 12};
    pruefe({
               {"MOV(C,2,0)", c, {0, 0, 3, 5, 0, 7, 9, 11}},
               {"MOV(C,2,3)", c, {0, 0, 0, 0, 0, 0, 0, 0}},
               {"MOV(C,1.5,0)", c, {0, 0, 3, 5, 0, 7, 9, 11}},
               {"MOV(C,1,1)", c, {0, 2, 4, 6, 0, 8, 10, 12}},
               {"BOLU(C,2,0)", c, {0, 0, 4, 6, 0, 8, 10, 12}},
               {"BOLL(C,2,2)", c, {0, 0, 1, 3, 0, 5, 7, 9}},
               {"VALRANGE(C,4,8)", c, {0, 0, 4, 6, 0, 8, 0, 0}},
               {"ZEIGVONBIS(C,3,2)", c, {0, 0, 4, 6, 0, 8, 0, 0}},
               {"ZEIGVONBIS(C,0,0)", c, c},
           },
           haupt);
    // Period 9.5 with kind 0 is the simple average over 10 bars; kind 1 the exponential one.
    Kurse k;
    k.C = reihe({});
    for (int i = 1; i <= 30; ++i) k.C.push_back(100 + (i % 7));
    Lauf lauf(k, 30);
    EXPECT_EQ(lauf.Rechne(haupt, "MOV(C,9.5,0)"), lauf.Rechne(haupt, "MOV(C,10,0)"));
    const auto e = lauf.Rechne(haupt, "MOV(C,10,1)");
    // The reference starts at the first close and uses the weight 2/(10+1). It runs in double,
    // hence the tolerance.
    double ema = k.C[1];
    for (int i = 2; i <= 30; ++i) ema = ema * (1 - 2.0 / 11) + k.C[i] * (2.0 / 11);
    EXPECT_NEAR(e[30], ema, 1e-3);
}

TEST_F(Auswerter, CrossingsHoldTheirSignal)
{
    // The close rises above 2 at bars 2 and 8 and falls below it at bar 6. The third operand is
    // the number of bars the signal is held, rounded: 2.9 holds bars 2 to 4, and 0 gives no signal
    // at all. The held CROSSDOWN reads 0 again at bar 8, where the close is back above 2.
    const std::vector<float> c = {1, 3, 3, 3, 3, 1, 1, 3};
    pruefe({
               {"CROSSUP(C,2,1)", c, {0, -1, 0, 0, 0, 0, 0, -1}},
               {"CROSSUP(C,2,2.9)", c, {0, -1, -1, -1, 0, 0, 0, -1}},
               {"CROSSUP(C,2,0)", c, {0, 0, 0, 0, 0, 0, 0, 0}},
               {"CROSSDOWN(C,2,2.9)", c, {0, 0, 0, 0, 0, -1, -1, 0}},
               {"CDOWN(C,2,1)", c, {0, 0, 0, 0, 0, -1, 0, 0}},
               // A constant 0 as the second operand finds crossings of the zero line.
               {"CUP(C,0,1)", {-1, -2, 3, 4, -1, 2}, {0, 0, -1, 0, 0, -1}},
           },
           haupt);
}

TEST_F(Auswerter, VolumeKeltnerAndCandleWords)
{
    // Every bar has volume 100, so the sums count bars. VMOV goes back until the volume is reached
    // and takes the plain mean of those whole bars: 150 needs two bars, so bar 2 is
    // (10+11)/2=10.5. The 1000 is never reached with 600 in total and gives 0.
    Kurse k{reihe({10, 11, 11, 12, 11, 12}), {}, {}, reihe({100, 100, 100, 100, 100, 100}),
            reihe({9, 12, 10, 11, 12, 11})};
    k.H = reihe({12, 13, 12, 13, 13, 13});
    k.L = reihe({9, 10, 10, 11, 10, 11});
    Lauf lauf(k, 6);
    EXPECT_EQ(lauf.Rechne(haupt, "CUMVOLP(C,V,3)"), reihe({0, 0, 0, 0, 200, 200}));
    EXPECT_EQ(lauf.Rechne(haupt, "CUMVOLM(C,V,3)"), reihe({0, 0, 0, 0, 100, 100}));
    EXPECT_EQ(lauf.Rechne(haupt, "CUMVOLP(C,V,0)"), reihe({0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(lauf.Rechne(haupt, "VMOV(C,V,150)"), reihe({0, 10.5f, 11, 11.5f, 11.5f, 11.5f}));
    EXPECT_EQ(lauf.Rechne(haupt, "VMOV(C,V,0)"), k.C);
    EXPECT_EQ(lauf.Rechne(haupt, "VMOV(C,V,1000)"), reihe({0, 0, 0, 0, 0, 0}));
    // KELTNERB with k -2 is the band below the middle line, the same distance as k 2 above.
    const auto oben = lauf.Rechne(haupt, "KELTNERB(C,H,L,1,2,2,2)");
    const auto unten = lauf.Rechne(haupt, "KELTNERB(C,H,L,1,2,2,0-2)");
    const auto mitte = lauf.Rechne(haupt, "KELTNERB(C,H,L,1,2,2,0)");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_FLOAT_EQ(oben[i] - mitte[i], mitte[i] - unten[i]) << i;
        // Where the middle line is 0 there may be no band yet, and a strict comparison would fail
        // on equal zeros.
        if (mitte[i] != 0) {
            EXPECT_LT(unten[i], mitte[i]) << i;
        }
    }
    // CANDLEPOT: only rising candles give 5, only falling -5, a balance the log of the ratio.
    Kurse kerzen{reihe({10, 11, 12, 13, 14, 15, 16, 17}), reihe({11, 12, 13, 14, 15, 16, 17, 18}),
                 reihe({9, 10, 11, 12, 13, 14, 15, 16}), {}, reihe({9, 10, 11, 12, 13, 14, 15, 16})};
    Lauf kl(kerzen, 8);
    EXPECT_EQ(kl.Rechne(haupt, "CANDLEPOT(M,H,L,C,3,1)"), reihe({0, 0, 0, 5, 5, 5, 5, 5}));
    // Swapping C and M turns each rising candle, 9 to 10 at bar 1, into a falling one, so the
    // result must be the mirror image.
    EXPECT_EQ(kl.Rechne(haupt, "CANDLEPOT(C,H,L,M,3,1)"), reihe({0, 0, 0, -5, -5, -5, -5, -5}));
}

TEST_F(Auswerter, MacdRsiStochasticAgainstTextbook)
{
    const int n = 300;
    Kurse k{reihe({}), reihe({}), reihe({})};
    for (int i = 1; i <= n; ++i) {
        const float c = 100 + 8 * std::sin(i / 9.0f) + 3 * std::sin(i / 2.3f);
        k.C.push_back(c);
        k.H.push_back(c + 1.0f + 0.5f * std::fabs(std::sin(i / 3.0f)));
        k.L.push_back(c - 1.0f - 0.5f * std::fabs(std::cos(i / 4.0f)));
    }
    Lauf lauf(k, n);
    // MACD histogram: (EMA12 - EMA26) - EMA9 of it, each EMA seeded with its first value.
    auto ema = [&](const std::vector<double>& x, double a) {
        std::vector<double> e(x.size());
        e[1] = x[1];
        for (std::size_t i = 2; i < x.size(); ++i) e[i] = (1 - a) * e[i - 1] + a * x[i];
        return e;
    };
    std::vector<double> cd(k.C.begin(), k.C.end());
    const auto e12 = ema(cd, 2.0 / 13), e26 = ema(cd, 2.0 / 27);
    std::vector<double> linie(n + 1);
    for (int i = 1; i <= n; ++i) linie[i] = e12[i] - e26[i];
    // The line is exactly 0 at bar 1, which counts as no data: the signal starts at bar 2.
    std::vector<double> ab2(linie.begin() + 1, linie.end());
    auto sig2 = ema(ab2, 2.0 / 10);
    const auto macd = lauf.Rechne(haupt, "MACD(C,12,26,9)");
    EXPECT_EQ(macd[1], 0);
    for (int i = 2; i <= n; ++i) ASSERT_NEAR(macd[i], linie[i] - sig2[i - 1], 2e-3) << i;

    // Wilder's RSI from the sums of the first 14 moves, then smoothed by 13/14.
    const auto rsi = lauf.Rechne(haupt, "RSI(C,14)");
    // Keeps sums instead of averages; the common divisor 14 cancels in auf / ab. The first 14
    // moves end at bar 15, which is therefore the first bar compared.
    double auf = 0, ab = 0;
    for (int i = 2; i <= n; ++i) {
        const double d = cd[i] - cd[i - 1];
        if (i <= 15) {
            auf += std::max(d, 0.0);
            ab += std::max(-d, 0.0);
        } else {
            auf = auf * (1 - 1.0 / 14) + std::max(d, 0.0);
            ab = ab * (1 - 1.0 / 14) + std::max(-d, 0.0);
        }
        if (i >= 15) {
            ASSERT_NEAR(rsi[i], 100 * (auf / ab) / (auf / ab + 1), 2e-2) << i;
        }
    }

    // %K over 10 bars of highs and lows.
    const auto stoch = lauf.Rechne(haupt, "STOCH%K(C,H,L,10)");
    for (int i = 10; i <= n; ++i) {
        double hh = -1e9, ll = 1e9;
        for (int j = i - 9; j <= i; ++j) hh = std::max<double>(hh, k.H[j]), ll = std::min<double>(ll, k.L[j]);
        ASSERT_NEAR(stoch[i], (cd[i] - ll) / (hh - ll) * 100, 1e-2) << i;
    }
    // %D is the mean of the last three %K; STOCH_F their difference.
    const auto d = lauf.Rechne(haupt, "STOCH%DF(C,H,L,10)");
    const auto f = lauf.Rechne(haupt, "STOCH_F(C,H,L,10)");
    // The first full %K is at bar 10, so a mean of three exists from bar 12 on.
    for (int i = 12; i <= n; ++i) {
        ASSERT_NEAR(d[i], (stoch[i] + stoch[i - 1] + stoch[i - 2]) / 3, 1e-2) << i;
        ASSERT_NEAR(f[i], stoch[i] - d[i], 1e-3) << i;
    }
}

// The sign of the state is the side of the run, and the size 2 marks a bar on which a run begins.
// The loop checks this against the sign changes and against the stop values from the word without
// _F.
TEST_F(Auswerter, ParabolicStatesMarkStartAndReversals)
{
    const int n = 200;
    Kurse k{reihe({}), reihe({}), reihe({})};
    for (int i = 1; i <= n; ++i) {
        // One wave lasts about 75 bars, so 200 bars hold five turning points, enough for the four
        // reversals demanded at the end.
        const float c = 100 + 10 * std::sin(i / 12.0f);
        k.C.push_back(c);
        k.H.push_back(c + 0.8f);
        k.L.push_back(c - 0.8f);
    }
    Lauf lauf(k, n);
    for (const char* wort : {"SARA_CHL", "SARB_CHL"}) {
        const auto sar = lauf.Rechne(haupt, std::string(wort) + "(C,H,L,5,0.02)");
        const auto zustand = lauf.Rechne(haupt, std::string(wort) + "_F(C,H,L,5,0.02)");
        int erster = 0, wenden = 0;
        for (int i = 1; i <= n; ++i) {
            if (zustand[i] == 0) {
                // State 0 is allowed only before the first run; once a side is taken, no bar may
                // fall back to 0.
                ASSERT_EQ(erster, 0) << wort << " " << i;
                continue;
            }
            const bool neu = std::fabs(zustand[i]) == 2;
            if (!erster) {
                erster = i;
                continue;
            }
            // A run keeps its side; a reversal bar is marked 2 and changes the side.
            const bool seitenwechsel = (zustand[i] > 0) != (zustand[i - 1] > 0);
            ASSERT_EQ(neu, seitenwechsel) << wort << " " << i;
            wenden += neu;
            // A run goes on while the stop stays on its side of the bar's extreme.
            if (!neu && zustand[i] > 0) {
                ASSERT_LT(sar[i], k.H[i]) << wort << " " << i;
            }
            if (!neu && zustand[i] < 0) {
                ASSERT_GT(sar[i], k.L[i]) << wort << " " << i;
            }
        }
        EXPECT_GE(erster, 5) << wort;
        EXPECT_LE(erster, 6) << wort;
        EXPECT_GE(wenden, 4) << wort;
    }
}

TEST_F(Auswerter, NoNaNOrInfinityEverReachesARow)
{
    // Chosen to overflow a float: 1e30 squared is far above the limit of about 3.4e38, and C-(0-C)
    // doubles 3e38.
    Kurse k{reihe({1e30f, -1e30f, 0, 3e38f})};
    Lauf lauf(k, 4);
    for (const char* f : {"C*C", "C/0.0000001", "EXP(C)", "TAN(C)", "C-(0-C)", "PWR(C,C)", "SQR(C)*C*C"}) {
        const auto r = lauf.Rechne(haupt, f);
        for (float v : r) ASSERT_TRUE(std::isfinite(v)) << f;
    }
    // A word that passes NaN or infinity on from a price row, as the last word and before others.
    Kurse roh{reihe({2, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -4})};
    Lauf lauf2(roh, 4);
    for (const char* f : {"IF(1,C,0)", "MAX(C,C)", "IF(1,C,0)+1", "ABS(C)"}) {
        const auto r = lauf2.Rechne(haupt, f);
        for (float v : r) ASSERT_TRUE(std::isfinite(v)) << f;
        // Bar 1 holds an ordinary 2 and must come through unchanged, or as 3 with the +1, so
        // clearing the whole row would not pass.
        EXPECT_EQ(r[1], std::string(f).find('+') != std::string::npos ? 3 : 2) << f;
    }
}

}  // namespace
