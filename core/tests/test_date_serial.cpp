/*
 * Pins the calendar arithmetic on doubles that count days from 1899-12-30 and carry the time of
 * day as their fraction. Dates and times are built from parts, split again with rounding to the
 * second, and compared with the weekday. The last test fixes both ends of the valid range, the
 * years 100 and 9999.
 */
#include "core/runtime/date_serial.h"
#include "core/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct DateSerialCase {
    int y, m, d;
    double expected;
};

TEST(DateSerial, RollsMonthAndDayOverInBothDirections)
{
    const DateSerialCase cases[] = {
        {1899, 12, 30, 0},
        {1900, 3, 1, 61},       // 1900 is no leap year
        {2024, 3, 5, 45356},
        {2024, 13, 1, 45658},   // 2025-01-01
        {2024, 25, 1, 46023},   // 2026-01-01
        {2024, 0, 1, 45261},    // 2023-12-01
        {2024, -11, 1, 44927},  // 2023-01-01
        {2024, 3, 0, 45351},    // 2024-02-29
        {2024, 1, 32, 45323},   // 2024-02-01
        {2024, 3, -1, 45350},   // 2024-02-28
        {2024, 1, 366, 45657},  // 2024-12-31
        {1800, 1, 1, -36522},
        {100, 1, 1, -657434},
        {9999, 12, 31, 2958465},
    };
    for (const DateSerialCase& c : cases)
        EXPECT_EQ(core::DateSerial(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

TEST(DateSerial, TimeSerialCarries)
{
    EXPECT_DOUBLE_EQ(core::TimeSerial(10, 0, 0), 10.0 / 24);
    EXPECT_DOUBLE_EQ(core::TimeSerial(25, 0, 0), 1 + 1.0 / 24);
    EXPECT_DOUBLE_EQ(core::TimeSerial(0, 90, 0), 1.5 / 24);
    // 10 hours less one minute are 599 minutes, which is 9:59.
    EXPECT_DOUBLE_EQ(core::TimeSerial(10, -1, 0), core::TimeSerial(9, 59, 0));
    EXPECT_DOUBLE_EQ(core::TimeSerial(0, 0, 86400), 1.0);
}

TEST(DateSerial, SplitRoundsToTheNearestSecond)
{
    core::DateParts p = core::SplitDate(45356 + 10.0 / 24);
    EXPECT_EQ(p.year, 2024);
    EXPECT_EQ(p.month, 3);
    EXPECT_EQ(p.day, 5);
    EXPECT_EQ(p.hour, 10);
    EXPECT_EQ(p.minute, 0);
    EXPECT_EQ(p.second, 0);

    // 0.99999999 of a day is 86399.999 seconds; rounded to 86400 it carries into day 1,
    // 1899-12-31.
    p = core::SplitDate(0.99999999);  // rounds into the next day
    EXPECT_EQ(p.day, 31);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.hour, 0);
    EXPECT_EQ(p.second, 0);

    // 0.4 seconds before noon round up to 12:00:00, 0.6 seconds before it round to 11:59:59.
    EXPECT_EQ(core::Hour(45356.5 - 0.4 / 86400), 12);
    EXPECT_EQ(core::Second(45356.5 - 0.6 / 86400), 59);
    EXPECT_EQ(core::Minute(45356 + core::TimeSerial(23, 59, 59)), 59);
}

TEST(DateSerial, NegativeValuesCountDaysTowardZeroAndTimeByMagnitude)
{
    // The fraction is not subtracted from the day: -1.25 is day -1, 1899-12-29, and a quarter day
    // after its midnight, 06:00.
    const core::DateParts p = core::SplitDate(-1.25);
    EXPECT_EQ(p.year, 1899);
    EXPECT_EQ(p.month, 12);
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(p.minute, 0);
    EXPECT_EQ(core::Weekday(-1.25), 6);  // a Friday
    EXPECT_EQ(core::SplitDayTime(-1.25).day, -1);
}

TEST(DateSerial, WeekdayCountsSundayAsOne)
{
    EXPECT_EQ(core::Weekday(0), 7);  // Saturday 1899-12-30
    EXPECT_EQ(core::Weekday(1), 1);
    EXPECT_EQ(core::Weekday(-1), 6);
    EXPECT_EQ(core::Weekday(-7), 7);
    EXPECT_EQ(core::Weekday(45355), 2);        // Monday 2024-03-04
    EXPECT_EQ(core::Weekday(45356.75), 3);     // Tuesday evening
    EXPECT_EQ(core::Weekday(45359.9999999), 7);  // Friday night rounds into Saturday
}

TEST(DateSerial, SplitIsTheInverseOfSerial)
{
    // A step of 997 days leaves remainder 3 when divided by 7, so the samples pass through all
    // weekdays. ASSERT ends the test at the first mismatch instead of reporting thousands.
    for (double d = -657434; d <= 2958465; d += 997) {
        const core::DateParts p = core::SplitDate(d);
        ASSERT_EQ(core::DateSerial(p.year, p.month, p.day), d);
        ASSERT_GE(p.day, 1);
        ASSERT_LE(p.day, 31);
        ASSERT_EQ(core::Weekday(d + 1), core::Weekday(d) % 7 + 1);
    }
}

TEST(DateSerial, OutsideTheOldDateRangeIsAnOverflow)
{
    // NaN compares false with both limits, so a check that only looks for values below or above
    // them would let it pass.
    for (double x : {2958466.0, -657435.0, 1e300, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            core::SplitDate(x);
            ADD_FAILURE() << x;
        } catch (const core::RuntimeError& e) {
            EXPECT_EQ(e.number(), 6);
        }
    }
    // The time of day does not count against the limits: noon on the last and on the first valid
    // day still splits.
    EXPECT_EQ(core::Year(2958465.5), 9999);
    EXPECT_EQ(core::Year(-657434.5), 100);
}

}  // namespace
