#include "libs/indicators/qvx6_32.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {
// Series with element 0 outside the data: trS({a, b}) holds a at 1 and b at 2.
std::vector<float> trS(std::initializer_list<float> werte, float vorn = 0)
{
    std::vector<float> v{vorn};
    v.insert(v.end(), werte);
    return v;
}
constexpr float trMark = 999999.0f;
}  // namespace

TEST(IndTrendAccDist, SumsCloseLocationTimesVolumeAndSkipsFlatBars)
{
    // CLV = ((C - L) - (H - C)) / (H - L): 0, +1, flat, -1
    auto c = trS({11, 12, 11, 10}), h = trS({12, 12, 11, 12}), l = trS({10, 10, 11, 10});
    auto v = trS({100, 200, 300, 50});
    auto r = trS({-7, -7, -7, -7});
    accdist(c.data(), h.data(), l.data(), v.data(), r.data(), 4, 1);
    EXPECT_FLOAT_EQ(r[1], 0);
    EXPECT_FLOAT_EQ(r[2], 200);
    EXPECT_FLOAT_EQ(r[3], -7);  // high equals low: not written, sum carried on
    EXPECT_FLOAT_EQ(r[4], 150);

    auto r2 = trS({-7, -7, -7, -7});
    accdist(c.data(), h.data(), l.data(), v.data(), r2.data(), 4, 2);
    EXPECT_FLOAT_EQ(r2[1], -7);
    EXPECT_FLOAT_EQ(r2[2], 200);
    EXPECT_FLOAT_EQ(r2[4], 150);
}

// Small volumes after a large total still count: a float total would stop at 1e8, where a step
// of 1 is below its spacing.
TEST(IndTrendAccDist, SmallStepsAfterALargeTotalAreKept)
{
    const int n = 1001;
    std::vector<float> c(n + 1, 12), h(n + 1, 12), l(n + 1, 10), v(n + 1, 1), r(n + 1, 0);
    v[1] = 1e8f;
    accdist(c.data(), h.data(), l.data(), v.data(), r.data(), n, 1);
    EXPECT_EQ(r[1], 1e8f);
    EXPECT_EQ(r[n], float(1e8 + 1000));
    std::vector<float> w1(n + 1), w2(n + 1), osc(n + 1);
    chaikin(c.data(), h.data(), l.data(), v.data(), osc.data(), w1.data(), w2.data(), 3, 10, n, 1);
    EXPECT_GT(w1[n], 1e8f);
}

TEST(IndTrendChaikin, IsTheDifferenceOfTwoExponentialAveragesOfTheAdLine)
{
    auto c = trS({10.25f, 11, 10.5f, 12, 11.5f, 13, 12}), h = trS({10.5f, 11.5f, 11, 12.5f, 12, 13.5f, 13});
    auto l = trS({9.5f, 10, 10, 11, 11, 12.5f, 11.5f});
    auto v = trS({1000, 1500, 800, 2000, 900, 1200, 1100});
    const int n = 7;
    // independent A/D line (no bar sums to exactly 0, which the averages would take as no data) and EMAs seeded with the first value
    std::vector<double> ad(n + 1), e1(n + 1), e2(n + 1);
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        sum += ((c[i] - l[i]) - (h[i] - c[i])) / (h[i] - l[i]) * v[i];
        ad[i] = sum;
    }
    const double a1 = 2.0 / 4, a2 = 2.0 / 6;  // periods 3 and 5
    e1[1] = e2[1] = ad[1];
    for (int i = 2; i <= n; ++i) {
        e1[i] = a1 * ad[i] + (1 - a1) * e1[i - 1];
        e2[i] = a2 * ad[i] + (1 - a2) * e2[i - 1];
    }
    std::vector<float> r(n + 1), w1(n + 1), w2(n + 1);
    chaikin(c.data(), h.data(), l.data(), v.data(), r.data(), w1.data(), w2.data(), 3, 5, n, 1);
    for (int i = 2; i <= n; ++i) {
        EXPECT_NEAR(w1[i], e1[i], 0.05) << i;
        EXPECT_NEAR(r[i], e1[i] - e2[i], 0.05) << i;
    }
}

// chaikin in one call equals accdist, two meanexpo passes and the difference byte for byte: on a
// random series, where the total comes back to exactly 0, and where a bar has no range.
TEST(IndTrendChaikin, EqualsItsPassesByteForByte)
{
    const int n = 600;
    std::vector<float> c(n + 3), h(n + 3), l(n + 3), v(n + 3);
    for (int i = 1; i <= n; ++i) {
        c[i] = 100.0f + float(i % 17) * 0.25f - float(i % 5);
        h[i] = c[i] + 0.5f + float(i % 3) * 0.25f;
        l[i] = c[i] - 0.25f - float(i % 4) * 0.25f;
        v[i] = float(100 + (i * 37) % 400);
    }
    auto nullSumme = [&] {
        // +1 of 100, -1 of 100: the total is 0 at bar 2, and the close at the middle adds 0.
        std::vector<float> cc = c, hh = h, ll = l, vv = v;
        cc[1] = 12, hh[1] = 12, ll[1] = 10, vv[1] = 100;
        cc[2] = 10, hh[2] = 12, ll[2] = 10, vv[2] = 100;
        cc[3] = 11, hh[3] = 12, ll[3] = 10;
        return std::vector<std::vector<float>>{cc, hh, ll, vv};
    };
    auto flach = [&] {
        std::vector<float> hh = h, ll = l;
        hh[300] = ll[300] = c[300];
        return std::vector<std::vector<float>>{c, hh, ll, v};
    };
    std::vector<std::pair<const char*, std::vector<std::vector<float>>>> faelle = {
        {"random", {c, h, l, v}}, {"total 0", nullSumme()}, {"no range", flach()}};
    for (auto& [name, e] : faelle) {
        for (int start : {1, 7}) {
            std::vector<float> r(n + 3, -3.0f), w1 = r, w2 = r, rr = r, a1 = r, a2 = r;
            const float f1 = float(2.0 / 4.0), f2 = float(2.0 / 11.0);
            accdist(e[0].data(), e[1].data(), e[2].data(), e[3].data(), rr.data(), n, int16_t(start));
            meanexpo_l(rr.data(), a1.data(), n, f1, start);
            meanexpo_l(rr.data(), a2.data(), n, f2, start);
            for (int i = start; i <= n; ++i)
                rr[i] = (a1[i] == 0 || a2[i] == 0) ? 0.0f : float(double(a1[i]) - a2[i]);
            chaikin(e[0].data(), e[1].data(), e[2].data(), e[3].data(), r.data(), w1.data(), w2.data(), 3, 10, n,
                    int16_t(start));
            for (int i = 0; i <= n + 2; ++i) {
                ASSERT_EQ(std::memcmp(&r[i], &rr[i], 4), 0) << name << " from " << start << ", bar " << i;
                ASSERT_EQ(std::memcmp(&w1[i], &a1[i], 4), 0) << name << " from " << start << ", bar " << i;
                ASSERT_EQ(std::memcmp(&w2[i], &a2[i], 4), 0) << name << " from " << start << ", bar " << i;
            }
        }
    }
}

// The same at every length of a block's four-bar steps and around the blocks of 256 bars (a
// block of fewer than four bars, of one step, of one step and a rest, of many steps), from bar
// 1 and from a later bar, on random bars, where the total comes back to 0 at the second bar and
// with a bar without a range in the first, in a later or in the last block (the passes then
// take the series after blocks were written).
TEST(IndTrendChaikin, EqualsItsPassesAtEveryLengthAroundItsStepsAndBlocks)
{
    std::vector<int> laengen;
    for (int n = 1; n <= 24; ++n) laengen.push_back(n);
    for (int n : {255, 256, 257, 258, 259, 260, 261, 263, 264, 265, 511, 512, 513, 514, 517, 520, 777})
        laengen.push_back(n);
    for (int n : laengen)
        for (int start : {1, 5})
            for (int art = 0; art < 5; ++art) {
                if (start > n) continue;
                // 0 random, 1 total 0 at the second bar, 2-4 a bar without a range at the last
                // bar, at the first bar of the second block or at the start.
                const bool nullSumme = art == 1;
                const int flach = art == 2 ? n : art == 3 ? start + 257 : art == 4 ? start : 0;
                if (flach > n) continue;
                std::mt19937 rng(unsigned(n * 8 + start + art));
                std::uniform_int_distribution<int> stufe(0, 40), spanne(1, 12), menge(1, 900);
                std::vector<float> c(n + 3), h(n + 3), l(n + 3), v(n + 3);
                for (int i = 1; i <= n; ++i) {
                    c[i] = 50.0f + float(stufe(rng)) * 0.25f;
                    h[i] = c[i] + float(spanne(rng)) * 0.125f;
                    l[i] = c[i] - float(spanne(rng)) * 0.125f;
                    v[i] = float(menge(rng));
                }
                // +v at the first bar and -v at the next: the total is 0 in the first block.
                if (nullSumme && start < n) {
                    c[start] = h[start];
                    c[start + 1] = l[start + 1];
                    v[start + 1] = v[start];
                }
                if (flach != 0) h[flach] = l[flach] = c[flach];
                std::vector<float> r(n + 3, -3.0f), w1 = r, w2 = r, rr = r, a1 = r, a2 = r;
                const float f1 = float(2.0 / 4.0), f2 = float(2.0 / 11.0);
                accdist_l(c.data(), h.data(), l.data(), v.data(), rr.data(), n, start);
                meanexpo_l(rr.data(), a1.data(), n, f1, start);
                meanexpo_l(rr.data(), a2.data(), n, f2, start);
                for (int i = start; i <= n; ++i)
                    rr[i] = (a1[i] == 0 || a2[i] == 0) ? 0.0f : float(double(a1[i]) - a2[i]);
                chaikin_l(c.data(), h.data(), l.data(), v.data(), r.data(), w1.data(), w2.data(), 3, 10, n, start);
                for (int i = 0; i <= n + 2; ++i) {
                    const std::string wo = "length " + std::to_string(n) + " from " + std::to_string(start) +
                                           (nullSumme ? ", total 0" : "") +
                                           (flach != 0 ? ", no range at " + std::to_string(flach) : "") +
                                           ", bar " + std::to_string(i);
                    ASSERT_EQ(std::memcmp(&r[i], &rr[i], 4), 0) << wo;
                    ASSERT_EQ(std::memcmp(&w1[i], &a1[i], 4), 0) << wo;
                    ASSERT_EQ(std::memcmp(&w2[i], &a2[i], 4), 0) << wo;
                }
            }
}

TEST(IndTrendObv, VolumeFollowsTheDirectionOfTheClose)
{
    auto v = trS({100, 100, 100, 100});
    auto c = trS({10, 11, 11, 9});
    std::vector<float> r(5, -1);
    float mn = 0, mx = 0;
    onbalancevolume(v.data(), c.data(), r.data(), 4, 1, &mn, &mx);
    EXPECT_EQ(r, trS({100, 200, 200, 100}, -1));
    EXPECT_FLOAT_EQ(mn, 100);
    EXPECT_FLOAT_EQ(mx, 200);

    // other types weigh the volume by the change: +1 (no earlier close), +1, 0, -2
    onbalancevolume(v.data(), c.data(), r.data(), 4, 2, &mn, &mx);
    EXPECT_EQ(r, trS({100, 200, 200, 0}, -1));
    EXPECT_FLOAT_EQ(mn, 0);
}

TEST(IndTrendObv, GapsGetZeroAndTheNextBarComparesWithTheLastClose)
{
    auto v = trS({50, 100, 100, 0, 100});
    auto c = trS({0, 10, 0, 12, 11});
    std::vector<float> r(6, -1);
    float mn = 0, mx = 0;
    onbalancevolume(v.data(), c.data(), r.data(), 5, 3, &mn, &mx);
    EXPECT_FLOAT_EQ(r[1], -1);  // before the first close: untouched
    EXPECT_FLOAT_EQ(r[2], 100);
    EXPECT_FLOAT_EQ(r[3], 0);
    EXPECT_FLOAT_EQ(r[4], 0);  // no volume
    EXPECT_FLOAT_EQ(r[5], 0);  // 11 < 12: subtracts
    auto leer = trS({0, 0});
    onbalancevolume(v.data(), leer.data(), r.data(), 2, 1, &mn, &mx);
    EXPECT_FLOAT_EQ(mn, 999999);
    EXPECT_FLOAT_EQ(mx, -999999);
}

TEST(IndTrendAdva, AccumulatesAdvancesOverRepeatedCalls)
{
    auto s = trS({10, 11, 0, 9, 12});
    auto adv = trS({5, 5, 5, 5, 5}), cnt = trS({5, 5, 5, 5, 5});
    adva(s.data(), adv.data(), cnt.data(), 1, 5);
    EXPECT_EQ(adv, trS({5, 6, 5, 5, 6}));
    EXPECT_EQ(cnt, trS({5, 6, 5, 5, 6}));
    adva(s.data(), adv.data(), cnt.data(), 2, 5);  // 9 vs 11 declines, the rest lack a partner
    EXPECT_EQ(adv, trS({5, 6, 5, 4, 6}));
    EXPECT_EQ(cnt, trS({5, 6, 5, 6, 6}));
}

// A series that ends before the first bar adva compares (bar n + 1) is not read past its end:
// its bars lie at the end of a page with no access after it.
TEST(IndTrendAdva, ReadsNothingPastASeriesShorterThanItsDistance)
{
    const auto seite = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    void* p = ::mmap(nullptr, 2 * seite, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(p, MAP_FAILED);
    char* ende = static_cast<char*>(p) + seite;
    ASSERT_EQ(::mprotect(ende, seite, PROT_NONE), 0);
    for (const int16_t last : {0, 1, 3, 13, 14}) {
        SCOPED_TRACE(last);
        float* source = reinterpret_cast<float*>(ende) - (last + 1);
        for (int i = 0; i <= last; ++i) source[i] = 10.0f + float(i % 3);
        std::vector<float> adv(std::size_t(last) + 1, 5.0f), cnt(std::size_t(last) + 1, 5.0f);
        adva(source, adv.data(), cnt.data(), 14, last);
        // Bar 15 is the first with a partner 14 bars before it.
        EXPECT_EQ(adv, std::vector<float>(std::size_t(last) + 1, 5.0f));
        EXPECT_EQ(cnt, std::vector<float>(std::size_t(last) + 1, 5.0f));
    }
    ::munmap(p, 2 * seite);
}

TEST(IndTrendDm, DirectionalMovementTrueRangeAndTheirAverages)
{
    auto c = trS({9, 11, 8, 10, 13, 12, 10});
    auto h = trS({10, 12, 11, 0, 14, 13, 14});
    auto l = trS({8, 9, 7, 9, 10, 9, 8});
    const int n = 7;
    std::vector<float> pdm(n + 1), mdm(n + 1), tr(n + 1), sp(n + 1), sm(n + 1), st(n + 1);
    plusminusdm(c.data(), h.data(), l.data(), pdm.data(), mdm.data(), tr.data(), sp.data(), sm.data(),
                st.data(), 2, n);
    EXPECT_FLOAT_EQ(h[4], 10);  // the missing high took the close
    // bar 7 moves up 1 and down 1: equal moves go to the minus side
    EXPECT_EQ(pdm, trS({0, 2, trMark, trMark, 4, trMark, trMark}));
    EXPECT_EQ(mdm, trS({0, trMark, 2, trMark, trMark, 1, 1}));
    EXPECT_EQ(tr, trS({0, 3, 4, 2, 4, 4, 6}));
    // the marks stay in the two-bar window but leave the divisor
    EXPECT_EQ(sp, trS({0, 0, 2, 0, 4, 4, 0}));
    EXPECT_EQ(sm, trS({0, 0, 2, 2, 0, 1, 1}));
    EXPECT_EQ(st, trS({0, 0, 3.5f, 3, 3, 4, 5}));
}

TEST(IndTrendAdx, DiDxAndAdxFromTheSimpleAverages)
{
    auto sp = trS({5, 6, 2, 4}), sm = trS({5, 2, 6, 2}), st = trS({10, 10, 10, 10});
    std::vector<float> dip(5), dim(5), dx(5), ax(5), axr(5, -1);
    adx(sp.data(), sm.data(), st.data(), dip.data(), dim.data(), dx.data(), ax.data(), axr.data(), 3, 2, 4);
    EXPECT_EQ(dip, trS({50, 60, 20, 40}));
    EXPECT_EQ(dim, trS({50, 20, 60, 20}));
    EXPECT_FLOAT_EQ(dx[1], 0);
    EXPECT_FLOAT_EQ(dx[2], 50);
    EXPECT_FLOAT_EQ(dx[3], 50);
    EXPECT_NEAR(dx[4], 100.0 / 3, 1e-4);
    // DX 0 at bar 1 is no data for the simple average: its first value is at bar 3
    EXPECT_FLOAT_EQ(ax[3], 50);
    EXPECT_NEAR(ax[4], (50 + 100.0 / 3) / 2, 1e-4);
    EXPECT_FLOAT_EQ(axr[1], 0);
    EXPECT_FLOAT_EQ(axr[3], 25);
    EXPECT_NEAR(axr[4], ax[4] / 2, 1e-4);
}

TEST(IndTrendAdx, ModeOneWritesAdxrFromTheCallersAdxAndZeroRangeGivesZero)
{
    auto sp = trS({5, 6, 2, 4}), sm = trS({5, 2, 6, 2}), st = trS({10, 10, 0, 10});
    std::vector<float> dip(5), dim(5), dx(5), axr(5, -1);
    auto ax = trS({10, 20, 30, 40});
    adx(sp.data(), sm.data(), st.data(), dip.data(), dim.data(), dx.data(), ax.data(), axr.data(), 1, 2, 4);
    EXPECT_EQ(ax, trS({10, 20, 30, 40}));
    EXPECT_FLOAT_EQ(dip[3], 0);
    EXPECT_FLOAT_EQ(dx[3], 0);
    EXPECT_FLOAT_EQ(axr[1], -1);  // mode 1 leaves the head
    EXPECT_FLOAT_EQ(axr[2], 10);  // (20 + element 0) / 2
    EXPECT_FLOAT_EQ(axr[3], 0);   // DX 0
    EXPECT_FLOAT_EQ(axr[4], 30);
}

TEST(IndTrendTrueRange, ConsistentBarsGiveHighMinusLow)
{
    auto c = trS({9, 11, 0, 8, 10}), h = trS({10, 12, 0, 11, 10.5f}), l = trS({8, 9, 0, 7, 9});
    std::vector<float> tr(6, -1), st(6, -1);
    truerange(c.data(), h.data(), l.data(), tr.data(), st.data(), 2, 5);
    EXPECT_FLOAT_EQ(tr[1], -1);  // the first bar with a close is not written
    EXPECT_FLOAT_EQ(tr[2], 3);
    EXPECT_FLOAT_EQ(tr[3], 0);
    EXPECT_FLOAT_EQ(tr[4], 4);
    EXPECT_FLOAT_EQ(tr[5], 1.5f);
    EXPECT_FLOAT_EQ(st[4], 3.5f);  // bars 2 and 4, bar 3 has no data
    EXPECT_FLOAT_EQ(st[5], 2.75f);
}

TEST(IndTrendTrueRange, WithThePreviousCloseItIsTheTextbookTrueRange)
{
    // Wilder: max(H - L, |H - Cprev|, |L - Cprev|); the gap bar 4 opens below the close of 8
    auto c = trS({9, 11, 8, 0, 9}), h = trS({10, 12, 11, 0, 9}), l = trS({8, 9, 7, 0, 8.5f});
    std::vector<float> tr(6, -1);
    truerangeohne(c.data(), h.data(), l.data(), tr.data(), 5, 1);
    EXPECT_EQ(tr, trS({-1, 3, 4, 0, 1}, -1));
    EXPECT_FLOAT_EQ(h[4], 0);  // a missing high takes the close, here 0 as well
    truerangeohne(c.data(), h.data(), l.data(), tr.data(), 5, 0);
    EXPECT_EQ(tr, trS({-1, 3, 4, 0, 0.5f}, -1));
}

TEST(IndTrendEase, MidpointMoveTimesRangeOverVolume)
{
    auto c = trS({9, 11, 12, 12}), h = trS({10, 12, 13, 0}), l = trS({8, 10, 11, 0});
    auto v = trS({100, 200, 100, 100});
    std::vector<float> r(5, -1), raw(5, -1);
    ease(c.data(), h.data(), l.data(), v.data(), r.data(), raw.data(), 4, 2, 1, 0);
    EXPECT_FLOAT_EQ(raw[1], 0);
    EXPECT_NEAR(raw[2], 4.0 * 2 / 300, 1e-6);  // range 12 - 8, midpoints 9 -> 11
    EXPECT_NEAR(raw[3], 3.0 * 1 / 300, 1e-6);
    EXPECT_FLOAT_EQ(h[4], 12);  // completed from the close
    EXPECT_NEAR(raw[4], 2.0 * 0 / 200, 1e-6);
    EXPECT_NEAR(r[2], raw[2], 1e-7);  // period 1 copies
    EXPECT_NEAR(r[3], raw[3], 1e-7);
}

TEST(IndTrendMeanPhase, SwitchesOnEveryCrossWithoutBands)
{
    auto s = trS({10, 12, 14, 12, 10, 12, 16});
    std::vector<float> fast(8), band(8, -1), state(8, -5);
    meanphase(s.data(), fast.data(), band.data(), state.data(), 1, 7, 0, 1, 2, 0, 0);
    EXPECT_EQ(band, trS({0, 0, 13, 13, 11, 11, 14}, -1));
    EXPECT_EQ(state, trS({-5, -5, 1, -2, -1, 2, 1}, -5));
}

TEST(IndTrendMeanPhase, BandsKeepThePhaseUntilTheyAreCrossed)
{
    auto s = trS({10, 12, 14, 12, 10, 8, 12});
    std::vector<float> fast(8), band(8), state(8);
    meanphase(s.data(), fast.data(), band.data(), state.data(), 1, 7, 0, 1, 2, 10, 10);
    // slow: -, 11, 13, 13, 11, 9, 10; up phase, lower band slow * 0.9
    EXPECT_FLOAT_EQ(state[4], 1);
    EXPECT_NEAR(band[4], 11.7, 1e-5);
    EXPECT_FLOAT_EQ(state[6], -2);  // 8 < 9 * 0.9
    EXPECT_NEAR(band[6], 9.9, 1e-5);
    EXPECT_FLOAT_EQ(state[7], 2);  // 12 > 10 * 1.1
    EXPECT_NEAR(band[7], 9.0, 1e-5);
    std::vector<float> unberuehrt(8, -3);
    meanphase(s.data(), fast.data(), unberuehrt.data(), state.data(), 1, 7, 0, 1, 7, 0, 0);
    EXPECT_FLOAT_EQ(unberuehrt[1], -3);  // slow period not below count
}

TEST(IndTrendRatios, DailyChangeRatioAndNormalisedComparison)
{
    auto s = trS({10, 12, 0, 15, 14});
    std::vector<float> r(6, -1);
    tagesschwankung(s.data(), r.data(), 1, 5);
    EXPECT_EQ(r, trS({-1, 2, 0, 0, -1}, -1));

    auto src = trS({10, 20, 30, 40}), base = trS({5, 5, 0, 10});
    std::vector<float> t(5, -1);
    tbi(src.data(), base.data(), t.data(), 4, 1);
    EXPECT_EQ(t, trS({2, 4, -1, 4}, -1));

    std::vector<float> v(5, -1);
    vergleich(src.data(), base.data(), v.data(), 4, 1, 3);
    EXPECT_FLOAT_EQ(v[0], 4);  // last ratio at or before bar 3
    EXPECT_EQ(v, trS({0.5f, 1, 0, 1}, 4));
    vergleich(src.data(), trS({0, 5, 5, 5}).data(), v.data(), 4, 1, 1);
    EXPECT_FLOAT_EQ(v[0], 4);  // nothing at or before bar 1: the first ratio after it
    auto nichts = trS({0, 0, 0, 0});
    vergleich(src.data(), nichts.data(), v.data(), 4, 1, 2);
    EXPECT_EQ(v, trS({0, 0, 0, 0}, 0));
}
