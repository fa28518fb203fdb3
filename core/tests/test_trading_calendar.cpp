#include "core/trading_calendar.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kHkMontag = 45355;  // 2024-03-04
constexpr double kHkMittwoch = 45357;
constexpr double kHkFreitag = 45359;

class Handelskalender : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        vxtest::ProgramFolderTest::SetUp();
        tix::ResetHandelskalender();
    }
    void TearDown() override
    {
        tix::ResetHandelskalender();
        vxtest::ProgramFolderTest::TearDown();
    }
    static void oeffne(const char* kalender, double basis, int16_t wochentag, int16_t tage = 32767)
    {
        tix::OrdnerKalender.Kalender = kalender;
        tix::OrdnerKalender.Basisdatum = static_cast<float>(basis);
        tix::OrdnerKalender.Wochentag = wochentag;
        tix::OrdnerKalender.AktienAnzahl = tage;
    }
    // SerialInTag without the consecutive-date step: a call for 0 comes in between.
    static float frisch(double x)
    {
        tix::SerialInTag(0);
        return tix::SerialInTag(x);
    }
};

TEST_F(Handelskalender, WithoutAFolderEveryDayIsZero)
{
    for (int16_t n : {1, 100, -5}) EXPECT_EQ(tix::DatfileInTag(n), 0.0f) << n;
    EXPECT_EQ(tix::TagTextCache(1), "301299");
    EXPECT_EQ(tix::SerialInTag(kHkMontag), 0.0f);
}

TEST_F(Handelskalender, FiveDayDatesFromAMondayAndAWednesdayBase)
{
    oeffne("23456  ", kHkMontag, 2);
    const double montagsWochen[] = {45355, 45356, 45357, 45358, 45359, 45362, 45363, 45364, 45365, 45366};
    for (int16_t n = 1; n <= 10; ++n) EXPECT_EQ(tix::DatfileInTag(n), montagsWochen[n - 1]) << n;

    oeffne("23456  ", kHkMittwoch, 4);
    EXPECT_EQ(tix::DatfileInTag(1), kHkMittwoch);
    EXPECT_EQ(tix::DatfileInTag(3), kHkFreitag);
    EXPECT_EQ(tix::DatfileInTag(4), kHkFreitag + 3);
    EXPECT_EQ(tix::DatfileInTag(0), kHkMittwoch - 1);

    oeffne("6      ", kHkFreitag, 6);
    EXPECT_EQ(tix::DatfileInTag(1), kHkFreitag);
    EXPECT_EQ(tix::DatfileInTag(3), kHkFreitag + 14);
}

// Day number to date and back, for every base weekday of the five-day form and the weekly
// form, counting up (consecutive dates) and down (each a fresh computation).
TEST_F(Handelskalender, DayNumbersAndDatesAreInverse)
{
    struct Kalender {
        const char* muster;
        double basis;
        int16_t w;
    };
    const Kalender kalender[] = {{"23456  ", kHkMontag, 2},     {"23456  ", kHkMontag + 1, 3}, {"23456  ", kHkMittwoch, 4},
                                 {"23456  ", kHkMittwoch + 1, 5}, {"23456  ", kHkFreitag, 6},    {"6      ", kHkFreitag, 6}};
    for (const Kalender& k : kalender) {
        oeffne(k.muster, k.basis, k.w);
        for (int16_t n = 1; n <= 600; ++n) {
            const float datum = tix::DatfileInTag(n);
            const int wt = core::Weekday(datum);
            ASSERT_TRUE(k.muster[1] == ' ' ? wt == 6 : (wt >= 2 && wt <= 6)) << k.muster << k.w << " " << n;
            ASSERT_EQ(tix::SerialInTag(datum), n) << k.muster << k.w;
        }
        for (int16_t n = 600; n >= 1; --n) ASSERT_EQ(tix::SerialInTag(tix::DatfileInTag(n)), n) << k.muster << k.w;
    }
}

TEST_F(Handelskalender, WeekendAndLateDatesGetTheNextTradingDay)
{
    oeffne("23456  ", kHkMontag, 2);
    EXPECT_EQ(frisch(kHkFreitag), 5.0f);
    EXPECT_EQ(frisch(kHkFreitag + 1), 6.0f);  // Saturday
    EXPECT_EQ(frisch(kHkFreitag + 2), 6.0f);  // Sunday
    EXPECT_EQ(frisch(kHkFreitag + 3), 6.0f);  // Monday
    EXPECT_EQ(frisch(kHkMontag + 0.6), 2.0f);  // Monday afternoon counts as Tuesday
    EXPECT_EQ(frisch(kHkFreitag + 0.55), 6.0f);
    EXPECT_EQ(frisch(kHkMontag + 0.4), 1.0f);

    oeffne("6      ", kHkFreitag, 6);
    EXPECT_EQ(frisch(kHkFreitag + 1), 2.0f);  // inside a week: the next week's day
    EXPECT_EQ(frisch(kHkFreitag + 7), 2.0f);
    EXPECT_EQ(frisch(kHkFreitag + 6.4), 2.0f);
}

TEST_F(Handelskalender, ConsecutiveDatesCountOnlyAfterATradingDay)
{
    oeffne("23456  ", kHkMontag, 2);
    const double tage[] = {kHkFreitag - 1, kHkFreitag, kHkFreitag + 1, kHkFreitag + 2, kHkFreitag + 3, kHkFreitag + 4};
    const float erwartet[] = {4, 5, 6, 6, 6, 7};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(tix::SerialInTag(tage[i]), erwartet[i]) << i;

    oeffne("6      ", kHkFreitag, 6);
    tix::SerialInTag(0);
    EXPECT_EQ(tix::SerialInTag(kHkFreitag + 6), 2.0f);  // Thursday
    EXPECT_EQ(tix::SerialInTag(kHkFreitag + 7), 2.0f);  // Friday
    EXPECT_EQ(tix::SerialInTag(kHkFreitag + 8), 3.0f);  // Saturday
}

// A run of consecutive dates (the date axis of a chart) gives the same numbers as fresh
// computations, for whole days and for times before and after noon.
TEST_F(Handelskalender, ConsecutiveRunsMatchFreshComputations)
{
    for (const char* muster : {"23456  ", "6      "}) {
        for (double zeit : {0.0, 0.25, 0.75}) {
            oeffne(muster, muster[1] == ' ' ? kHkFreitag : kHkMittwoch, muster[1] == ' ' ? 6 : 4);
            std::vector<float> lauf;
            tix::SerialInTag(0);
            for (int i = 0; i < 60; ++i) lauf.push_back(tix::SerialInTag(kHkMittwoch + i + zeit));
            for (int i = 0; i < 60; ++i) ASSERT_EQ(lauf[i], frisch(kHkMittwoch + i + zeit)) << muster << zeit << " " << i;
        }
    }
}

TEST_F(Handelskalender, DayNumbersAreCappedAtTheFolderLength)
{
    oeffne("23456  ", kHkMontag, 2, 5);
    EXPECT_EQ(frisch(kHkMontag + 8), 5.0f);  // Tuesday of week 2 would be 7
    tix::SerialInTag(0);
    const double tage[] = {kHkFreitag, kHkFreitag + 3, kHkFreitag + 4, kHkFreitag + 5};
    for (double x : tage) EXPECT_EQ(tix::SerialInTag(x), 5.0f) << x;
}

TEST_F(Handelskalender, SerialInTagOfNoDateAndTheSearchState)
{
    oeffne("23456  ", kHkMontag, 2);
    tix::SuchErgebnis = 2;
    EXPECT_EQ(tix::SerialInTag(0), 0.0f);
    EXPECT_EQ(tix::SuchErgebnis, -1);
    EXPECT_EQ(tix::SerialInTag(-5), 0.0f);
    tix::SuchErgebnis = 1;
    EXPECT_EQ(tix::SerialInTag(kHkMontag), 1.0f);
    EXPECT_EQ(tix::SerialInTag(kHkMontag), 1.0f);  // the same date again
    EXPECT_EQ(tix::SuchErgebnis, -1);
    EXPECT_EQ(tix::DatStrInTag("110324"), 6.0f);
}

TEST_F(Handelskalender, DatfileInTagTrapsItsOverflow)
{
    tix::ProtokollAn = 1;
    oeffne("23456  ", kHkMontag, 2);
    EXPECT_NE(tix::DatfileInTag(23410), 0.0f);
    EXPECT_EQ(tix::DatfileInTag(23411), 0.0f);
    EXPECT_EQ(logLines(), std::vector<std::string>{"10:00:00 F:DatfileInTag" + core::errorText(6)});
    oeffne("6      ", kHkFreitag, 6);
    EXPECT_EQ(tix::DatfileInTag(4681), static_cast<float>(kHkFreitag + 7 * 4680));
    EXPECT_EQ(tix::DatfileInTag(4682), 0.0f);

    core::FehlerZeigen = 1;
    EXPECT_THROW(tix::DatfileInTag(4682), core::RuntimeError);
}

TEST_F(Handelskalender, TagTextCacheKeepsTheTextOfTheLastDayNumber)
{
    oeffne("23456  ", kHkMontag, 2);
    EXPECT_EQ(tix::TagTextCache(1), "040324");
    EXPECT_EQ(tix::TagTextCache(6), "110324");
    EXPECT_EQ(tix::TagTextCache(6), "110324");
    // Another folder: the same day number is another day.
    oeffne("23456  ", kHkMittwoch, 4);
    EXPECT_EQ(tix::TagTextCache(6), "130324");
    EXPECT_EQ(tix::TagTextCache(1), "060324");
}

TEST_F(Handelskalender, AnotherFolderGetsItsOwnDayNumbers)
{
    oeffne("23456  ", kHkMontag, 2);
    EXPECT_EQ(tix::SerialInTag(kHkFreitag), 5.0f);
    oeffne("23456  ", kHkMittwoch, 4);
    EXPECT_EQ(tix::SerialInTag(kHkFreitag), 3.0f);      // the same date again
    EXPECT_EQ(tix::SerialInTag(kHkFreitag + 1), 4.0f);  // the next date
    oeffne("23456  ", kHkMontag, 2);
    EXPECT_EQ(tix::SerialInTag(kHkFreitag + 2), 6.0f);
}

TEST_F(Handelskalender, PlusBoersentageSkipsWeekends)
{
    const double donnerstag = 45358;
    struct Fall {
        double d;
        int16_t q;
        int32_t n;
        double erwartet;
    };
    const Fall faelle[] = {
        {donnerstag, 5, 2, kHkMontag + 7}, {donnerstag, 5, 5, donnerstag + 7}, {kHkMontag, 2, -1, kHkMontag - 3},
        {kHkMontag, 2, 0, kHkMontag},        {kHkFreitag, 6, 1, kHkFreitag + 3},      {kHkFreitag, 6, 10, kHkFreitag + 14},
        {kHkMontag, 2, -6, kHkMontag - 10},  {kHkMittwoch, 4, 0, kHkMittwoch},
    };
    for (const Fall& f : faelle) EXPECT_EQ(tix::PlusBoersentage(f.d, f.q, f.n), f.erwartet) << f.d << " " << f.n;
    EXPECT_THROW(tix::PlusBoersentage(kHkMontag, 2, 5 * 4682), core::RuntimeError);
}

TEST_F(Handelskalender, VorherigerWerktagCountsBackFromToday)
{
    // The fixture's clock: Tuesday 2024-03-05 10:00.
    EXPECT_EQ(tix::vorheriger_werktag(1), 45356);
    EXPECT_EQ(tix::vorheriger_werktag(2), kHkMontag);
    EXPECT_EQ(tix::vorheriger_werktag(3), kHkMontag - 3);
    core::clock::SetFixed(kHkMittwoch + 0.5, 1000000);
    EXPECT_EQ(tix::vorheriger_werktag(1), kHkMittwoch);
    EXPECT_EQ(tix::vorheriger_werktag(3), kHkMontag);
    core::clock::SetFixed(kHkFreitag + 2.25, 1000000);  // Sunday
    EXPECT_EQ(tix::vorheriger_werktag(1), kHkFreitag);
    for (int32_t n : {0, -1, 32768}) {
        try {
            tix::vorheriger_werktag(n);
            ADD_FAILURE() << "no overflow for " << n;
        } catch (const core::RuntimeError& e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
    core::clock::SetFixed(kHkFreitag + 2, 1000000);  // Sunday midnight
    EXPECT_EQ(tix::vorheriger_werktag(32767), kHkFreitag - 7 * 6553 - 1);
}

// The demo's clock on a weekend: the Friday before at the same time; on a weekday unchanged.
TEST_F(Handelskalender, TheDemoClockStandsOnTheLastTradingDay)
{
    const struct {
        double jetzt;
        int32_t tage;
    } faelle[] = {{kHkFreitag + 1 + 0.6, -1}, {kHkFreitag + 2 + 0.25, -2}, {kHkFreitag + 0.9, 0}, {kHkMontag + 0.01, 0}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.jetzt);
        core::clock::SetFixed(f.jetzt, 1000000);
        EXPECT_EQ(tix::UhrAufLetztenHandelstag(), f.tage);
        EXPECT_DOUBLE_EQ(core::clock::Now(), f.jetzt + f.tage);
        EXPECT_EQ(tix::UhrAufLetztenHandelstag(), 0) << "moved twice";
        core::clock::SetOffsetSeconds(0);
    }
}

}  // namespace
