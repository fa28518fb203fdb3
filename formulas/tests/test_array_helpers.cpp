// The rolling extremes against a plain scan of every window, the smoothed stochastic's special
// values, the double-smoothed stochastic against a computation written out here, and the formula
// words DSS and DSS_CHL on short and long charts.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "core/runtime/number_text.h"
#include "formula_support.h"
#include "formulas/array_helpers.h"
#include "formulas/library_calls.h"

namespace {

using formulas::dss_c;
using formulas::dss_chl;

// Each window scanned afresh, as the old routine did.
std::vector<float> scan(const std::vector<float>& w, const std::vector<float>* zweite, int32_t letzter, int32_t n,
                        bool tiefst, float vorher)
{
    // Element 0 and bars the scan finds nothing for keep vorher, the value the tested routine's
    // target was prefilled with.
    std::vector<float> r(static_cast<size_t>(letzter) + 1, vorher);
    if (n < 1) return r;
    // Bars before the first full window become 0; with n = 5 these are 1 to 4. A period longer
    // than the chart zeroes them all.
    for (int32_t k = 1; k <= letzter && k < n; ++k) r[k] = 0;
    for (int32_t k = n; k <= letzter; ++k) {
        float a = tiefst ? 999999.0f : -999999.0f;
        for (int32_t j = k - n + 1; j <= k; ++j)
            for (const std::vector<float>* s : {&w, zweite}) {
                if (!s) continue;
                const float v = (*s)[j];
                // Zeros count as missing. The comparison is strict, so a value equal to the start
                // value is passed over too, and a window with nothing else leaves r[k] as it was.
                if (v != 0 && (tiefst ? v < a : v > a)) a = v;
            }
        if (a != (tiefst ? 999999.0f : -999999.0f)) r[k] = a;
    }
    return r;
}

TEST(RollingExtremes, EqualAPlainScanOfEveryWindow)
{
    std::mt19937 zufall(7);
    std::uniform_real_distribution<float> preis(90, 110);
    std::uniform_int_distribution<int> art(0, 9);
    const int32_t letzter = 400;
    std::vector<float> w(letzter + 1, 0.0f), z(letzter + 1, 0.0f);
    for (int32_t b = 1; b <= letzter; ++b) {
        const int a = art(zufall);
        // Gaps, a run of zeros, and values at the old search's start values.
        w[b] = a == 0 || (b > 100 && b < 130) ? 0.0f : a == 1 ? 999999.0f : a == 2 ? -999999.0f : preis(zufall);
        z[b] = a == 3 ? 0.0f : preis(zufall);
    }
    // Periods below 1 must leave the targets alone, 400 leaves a single full window at the last
    // bar, and 401 leaves none.
    for (int32_t n : {-2, 0, 1, 2, 5, 21, 40, 399, 400, 401}) {
        for (bool tiefst : {true, false}) {
            std::vector<float> r1(letzter + 1, 7.0f), r2(letzter + 1, 7.0f);
            if (tiefst) {
                formulas::tiefst_rollend(w.data(), r1.data(), letzter, n);
                formulas::tiefst_rollend_chl(w.data(), z.data(), r2.data(), letzter, n);
            } else {
                formulas::hoechst_rollend(w.data(), r1.data(), letzter, n);
                formulas::hoechst_rollend_chl(w.data(), z.data(), r2.data(), letzter, n);
            }
            // Whole vectors are compared, element 0 included, so the 7 must survive there.
            EXPECT_EQ(r1, scan(w, nullptr, letzter, n, tiefst, 7.0f)) << n << " " << tiefst;
            EXPECT_EQ(r2, scan(w, &z, letzter, n, tiefst, 7.0f)) << n << " " << tiefst;
        }
    }
}

TEST(RollingExtremes, WindowsWithoutValuesAndTheStartValues)
{
    struct Fall {
        std::vector<float> w;
        int32_t n;
        bool tiefst;
        std::vector<float> erwartet;  // bars 1.., results prefilled with 5
    };
    // In the last case, 6 2 9 1 with period 3, bars 1 and 2 lack a full window and get 0, and both
    // full windows have 9 as their highest.
    const Fall faelle[] = {
        {{0, 3, 0, 0, 0}, 2, true, {0, 3, 5, 5}},               // zeros-only windows keep the old value
        {{0, 4, 999999, 2}, 2, true, {0, 4, 2}},               // 999999 is not strictly below the start
        {{0, -999999, -999999, 1}, 2, false, {0, 5, 1}},
        {{0, 1, 2, 3}, 0, true, {5, 5, 5}},                     // n < 1 computes nothing
        {{0, 6, 2, 9, 1}, 3, false, {0, 0, 9, 9}},
    };
    for (const Fall& f : faelle) {
        const int32_t letzter = static_cast<int32_t>(f.w.size()) - 1;
        std::vector<float> r(letzter + 1, 5.0f);
        if (f.tiefst) formulas::tiefst_rollend(f.w.data(), r.data(), letzter, f.n);
        else formulas::hoechst_rollend(f.w.data(), r.data(), letzter, f.n);
        EXPECT_EQ(std::vector<float>(r.begin() + 1, r.end()), f.erwartet)
            << f.n;
    }
}

class Helpers : public ::testing::Test {
protected:
    ftest::Tester host;
    formulas::Kursfeldaufruf& lib() { return host.Aufrufe(); }
};

// With period 3, the window 10 12 11 at bar 3 gives (11 - 10) / 2 = 0.5. At bar 4 the value is the
// lowest of 12 11 9 and gives a tiny result instead of 0, and at bar 8 the window 9 9 13 gives 1.
TEST_F(Helpers, StochasticAtTheLowIsNotAMissingValueAndAFlatWindowIsZero)
{
    // s = -1 copies %K, so the result is %K times 100.
    const std::vector<float> x = ftest::reihe({10, 12, 11, 9, 9, 9, 9, 13});
    std::vector<float> r(x.size(), 0.0f);
    formulas::stoch_glatt(lib(), x.data(), r.data(), 1, 8, 3, -1);
    EXPECT_EQ(r[1], 0);  // bars before the first full window
    EXPECT_EQ(r[2], 0);
    EXPECT_FLOAT_EQ(r[3], 50.0f);
    EXPECT_FLOAT_EQ(r[4], 0.0001f);  // x at its lowest: 0.000001 * 100
    EXPECT_FLOAT_EQ(r[5], 0.0001f);
    EXPECT_EQ(r[6], 0);  // 9 9 9: flat
    EXPECT_EQ(r[7], 0);
    EXPECT_FLOAT_EQ(r[8], 100.0f);
}

// The double-smoothed stochastic written out: %K with its special values, an exponential average
// that starts at the first value and skips zeros, twice.
std::vector<float> referenzStufe(const std::vector<float>& x, const std::vector<float>& hoch, const std::vector<float>& tief,
                                 int32_t letzter, int32_t n, int32_t s)
{
    std::vector<float> k(letzter + 1, 0.0f), r(letzter + 1, 0.0f);
    for (int32_t i = n; i <= letzter; ++i) {
        float lo = 0, hi = 0;
        bool da = false;
        for (int32_t j = i - n + 1; j <= i; ++j)
            for (float v : {x[j], hoch.empty() ? 0.0f : hoch[j], tief.empty() ? 0.0f : tief[j]})
                if (v != 0) {
                    lo = da ? std::min(lo, v) : v;
                    hi = da ? std::max(hi, v) : v;
                    da = true;
                }
        // Leaves k[i] at 0, meaning no value, for a window without data, a bar without data, and a
        // flat window, which would divide by zero.
        if (!da || x[i] == 0 || hi - lo == 0) continue;
        k[i] = (x[i] - lo) / (hi - lo);
        // A value exactly at the low would give 0 and be skipped as missing below, so it is raised
        // to a tiny number that still counts.
        if (k[i] == 0) k[i] = 0.000001f;
    }
    const double a = 2.0 / (s + 1.0);
    int32_t c = 1;
    while (c <= letzter && k[c] == 0) ++c;
    if (c <= letzter) {
        // The first value seeds the average. With s = 3 the weight is 0.5, so 0.5 followed by 1
        // gives 0.5 * 1 + 0.5 * 0.5 = 0.75.
        float vorher = r[c] = k[c];
        for (int32_t i = c + 1; i <= letzter; ++i) {
            // A gap yields 0 at its own bar while vorher carries the average across to the next
            // value.
            if (k[i] == 0) continue;
            vorher = r[i] = static_cast<float>(a * k[i] + (1 - a) * vorher);
        }
    }
    for (float& v : r) v *= 100;
    return r;
}

// Two waves of 8 and 3 around 100 keep bars 1 to n between 89 and 111, so no price is taken for a
// missing one by accident.
std::vector<float> kurs(int32_t n, float phase)
{
    std::vector<float> x(n + 1, 0.0f);
    for (int32_t b = 1; b <= n; ++b) x[b] = 100 + 8 * std::sin(b / 9.0f + phase) + 3 * std::sin(b / 2.3f);
    return x;
}

TEST_F(Helpers, DssAgainstAWrittenOutDoubleSmoothedStochastic)
{
    const int32_t n = 300;
    std::vector<float> c = kurs(n, 0), h = kurs(n, 0.2f), l = kurs(n, -0.2f);
    for (int32_t b = 1; b <= n; ++b) h[b] = std::max(h[b], c[b]) + 0.5f, l[b] = std::min(l[b], c[b]) - 0.5f;
    // Zeroed only after h and l are built; otherwise the line above would pull l[40] down to -0.5.
    c[40] = 0;  // a bar without data
    const std::vector<float> keine;
    for (auto [p1, p2] : {std::pair<float, float>{14, 3}, {21.5f, 7}, {5, 5}}) {
        // 21.5 lies halfway between two whole numbers and rounds to the even 22.
        const int32_t pn = static_cast<int32_t>(core::RoundHalfEven(p1)), ps = static_cast<int32_t>(p2);
        std::vector<float> dss(n + 1, 0.0f), chl(n + 1, 0.0f);
        dss_c(lib(), c.data(), dss.data(), 1, n, p1, p2);
        dss_chl(lib(), c.data(), h.data(), l.data(), chl.data(), 1, n, p1, p2);
        const std::vector<float> e1 = referenzStufe(referenzStufe(c, keine, keine, n, pn, ps), keine, keine, n, pn, ps);
        // High and low widen the range in the first stage only; the second works on the first
        // one's result alone.
        const std::vector<float> e2 = referenzStufe(referenzStufe(c, h, l, n, pn, ps), keine, keine, n, pn, ps);
        for (int32_t b = 1; b <= n; ++b) {
            EXPECT_NEAR(dss[b], e1[b], 1e-3) << p1 << " bar " << b;
            EXPECT_NEAR(chl[b], e2[b], 1e-3) << p1 << " bar " << b;
            EXPECT_LE(chl[b], 100.0f + 1e-3);
        }
        // Tested exactly, because the tolerance above would also accept 0.0001, the result for a
        // value at the low.
        EXPECT_EQ(dss[40], 0);
    }
}

TEST_F(Helpers, DssFallsToZeroWhereTheSeriesTurnsConstant)
{
    std::vector<float> x = kurs(120, 1);
    for (int32_t b = 60; b <= 120; ++b) x[b] = 103;
    std::vector<float> r(121, 0.0f);
    dss_c(lib(), x.data(), r.data(), 1, 120, 10, -1);
    // Shows that the series had results before it went flat, so the zeros below do not come from a
    // run that computed nothing.
    EXPECT_NE(r[55], 0);
    // From bar 69 the first stage's window is flat: %K is 0, so both stages give 0.
    for (int32_t b = 69; b <= 120; ++b) EXPECT_EQ(r[b], 0) << b;
}

TEST_F(Helpers, APeriodThatIsNoWholeNumberGivesZeros)
{
    std::vector<float> x = kurs(50, 0);
    // Prefilled with 3, so the zeros after the first call must have been written by dss_c.
    std::vector<float> r(51, 3.0f);
    dss_c(lib(), x.data(), r.data(), 1, 50, NAN, 3);
    for (int32_t b = 1; b <= 50; ++b) EXPECT_EQ(r[b], 0) << b;
    // 1e12 does not fit an int32_t, whose largest value is 2147483647.
    dss_c(lib(), x.data(), r.data(), 1, 50, 1e12f, 3);
    for (int32_t b = 1; b <= 50; ++b) EXPECT_EQ(r[b], 0) << b;
}

TEST(DssWords, FormulaWordsEqualTheRoutinesAtEveryBarCount)
{
    for (int32_t n : {60, 8190, 8191, 20000}) {
        ftest::Kurse k;
        k.C = kurs(n, 0);
        k.H = kurs(n, 0.3f);
        k.L = kurs(n, -0.3f);
        for (int32_t b = 1; b <= n; ++b) k.H[b] = std::max(k.H[b], k.C[b]), k.L[b] = std::min(k.L[b], k.C[b]);
        ftest::Haupt haupt;
        ftest::Tester tester;
        for (formulas::FormelHost* host : {static_cast<formulas::FormelHost*>(&haupt), static_cast<formulas::FormelHost*>(&tester)}) {
            ftest::Lauf lauf(k, n);
            const std::vector<float> dss = lauf.Rechne(*host, "DSS(C,21,7)");
            // Rechne returns a copy of the target row, so this second run on the same blocks
            // leaves dss untouched.
            const std::vector<float> chl = lauf.Rechne(*host, "DSS_CHL(C,H,L,14,3)");
            std::vector<float> e1(n + 1, 0.0f), e2(n + 1, 0.0f);
            dss_c(host->Aufrufe(), k.C.data(), e1.data(), 1, n, 21, 7);
            dss_chl(host->Aufrufe(), k.C.data(), k.H.data(), k.L.data(), e2.data(), 1, n, 14, 3);
            EXPECT_EQ(dss, e1) << n;
            EXPECT_EQ(chl, e2) << n;
            // Keeps two all-zero DSS results from passing as equal.
            EXPECT_NE(dss[n], 0) << n;
        }
    }
}

}  // namespace
