#include "libs/indicators/qvx6_32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
std::vector<float> pbP(std::initializer_list<float> werte, float vorn = 0)
{
    std::vector<float> v{vorn};
    v.insert(v.end(), werte);
    return v;
}

void pbErwarteReihe(const std::vector<float>& ist, const std::vector<double>& soll)
{
    ASSERT_EQ(ist.size(), soll.size());
    for (size_t i = 1; i < soll.size(); ++i) EXPECT_NEAR(ist[i], soll[i], 1e-4) << "bar " << i;
}
}  // namespace

TEST(IndParabolic, StopMovesTowardsTheValueAndReversesOnTheOldExtreme)
{
    // warm-up of 3: mean 11 < 12, so up with stop 10 (min) and EP 12 (max)
    auto s = pbP({10, 11, 12, 13, 14, 12, 9, 8});
    std::vector<float> stop(9, -1), state(9, -5);
    meanparabolic(s.data(), stop.data(), state.data(), 8, 3, 0.1f);
    // a rises by 0.1 on each new extreme: 10.3 (a .1), 11.04 (a .2), 11.328 (a .3), then 9 falls
    // below 10.6296: the reversal bar carries EP 14, the next stop starts from it
    pbErwarteReihe(stop, {-1, 0, 0, 10, 10.3, 11.04, 11.328, 14, 13.4});
    EXPECT_EQ(state, pbP({0, 0, 0, 1, 1, 1, -2, -1}, -5));
}

TEST(IndParabolic, BarsWithoutDataAfterTheStartAreNotWritten)
{
    auto s = pbP({10, 0, 11, 12, 0, 13});
    std::vector<float> stop(7, -1), state(7, -5);
    meanparabolic(s.data(), stop.data(), state.data(), 6, 3, 0.1f);
    // the third value comes at bar 4: warm-up zeros over 1..4, state 0 there
    pbErwarteReihe(stop, {-1, 0, 0, 0, 10, -1, 10.3});
    EXPECT_EQ(state, pbP({0, 0, 0, 0, -5, 1}, -5));
}

TEST(IndParabolic, NothingIsWrittenWithoutEnoughBars)
{
    auto s = pbP({10, 11, 12});
    std::vector<float> stop(4, -1), state(4, -5);
    meanparabolic(s.data(), stop.data(), state.data(), 3, 3, 0.1f);
    meanparabolic2(s.data(), s.data(), s.data(), stop.data(), state.data(), 3, 3, 0.1f, 0);
    EXPECT_EQ(stop, pbP({-1, -1, -1}, -1));
    EXPECT_EQ(state, pbP({-5, -5, -5}, -5));
    auto luecken = pbP({10, 0, 0, 11});
    stop.assign(5, -1);
    state.assign(5, -5);
    meanparabolic(luecken.data(), stop.data(), state.data(), 4, 3, 0.1f);
    EXPECT_EQ(stop, pbP({0, 0, 0, 0}, -1));  // warm-up zeros, then too few values
    EXPECT_EQ(state, pbP({-5, -5, -5, -5}, -5));
}

TEST(IndParabolic, HighLowVersionCapsTheAccelerationAtPointTwo)
{
    auto c = pbP({10, 11, 12, 13, 14, 11, 10});
    auto h = pbP({10.5f, 11.5f, 12.5f, 13.5f, 14.5f, 11.5f, 10.5f});
    auto l = pbP({9.5f, 10.5f, 11.5f, 12.5f, 13.5f, 10.5f, 9.5f});
    std::vector<float> stop(8, -1), state(8, -5);
    meanparabolic2(c.data(), h.data(), l.data(), stop.data(), state.data(), 7, 2, 0.1f, 0);
    // up from min 9.5 with EP 11.5; SAR + a (EP - SAR) with EP taken first: a .1, .2, .2 (cap), .2;
    // bar 6's high 11.5 is below 11.9656: reversal at EP 14.5, then the low 9.5 is the new EP
    pbErwarteReihe(stop, {-1, 0, 9.5, 9.8, 10.54, 11.332, 14.5, 14.0});
    EXPECT_EQ(state, pbP({0, 0, 1, 1, 1, -2, -1}, -5));
}

TEST(IndParabolic, ModeOneMovesTowardsTheBarsExtremeAndAStopBelowMinusOneIsZero)
{
    auto c = pbP({10, 11, 12, 13});
    auto h = pbP({10.5f, 11.5f, 12.5f, 13.5f});
    auto l = pbP({-5, 10.5f, 11.5f, 12.5f});
    std::vector<float> stop(5, -1), state(5, -5);
    meanparabolic2(c.data(), h.data(), l.data(), stop.data(), state.data(), 4, 2, 0.1f, 1);
    // start stop = lowest low -5, written as 0 and run on from 0
    pbErwarteReihe(stop, {-1, 0, 0, 1.25, 3.7});  // 1.25 + 0.2 * (13.5 - 1.25)
    EXPECT_EQ(state, pbP({0, 0, 1, 1}, -5));
}

TEST(IndParabolic, SingleSeriesVersionHasNoAccelerationCap)
{
    auto s = pbP({10, 11, 12, 13, 14, 15, 16});
    std::vector<float> stop(8), state(8);
    meanparabolic(s.data(), stop.data(), state.data(), 7, 2, 0.1f);
    // a = .1 .2 .3 .4 .5 on the successive new highs
    pbErwarteReihe(stop, {0, 0, 10, 10.2, 10.76, 11.732, 13.0392, 14.5196});
}
