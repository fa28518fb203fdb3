#include "date_serial.h"

#include "runtime_error.h"

#include <cmath>

namespace core {
namespace {

// Day 0 of the date values (1899-12-30) counted from 1970-01-01.
constexpr int64_t kDateSerialEpoch = -25569;

int64_t dateSerialFloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12), by the civil-days rule;
// 64-bit throughout so that far years cannot overflow.
int64_t dateSerialDaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y -= m <= 2;
    const int64_t era = dateSerialFloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void dateSerialCivilFromDays(int64_t z, DateParts& p)
{
    z += 719468;
    const int64_t era = dateSerialFloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    p.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    p.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    p.year = static_cast<int>(yoe + era * 400 + (p.month <= 2));
}

}  // namespace

double DateSerial(int year, int month, int day)
{
    // Months outside 1..12 move whole years; the day then runs from the first of that month.
    const int64_t months = static_cast<int64_t>(year) * 12 + (month - 1);
    const int64_t y = dateSerialFloorDiv(months, 12);
    const int64_t m = months - y * 12 + 1;
    const int64_t days = dateSerialDaysFromCivil(y, m, 1) + (static_cast<int64_t>(day) - 1);
    return static_cast<double>(days - kDateSerialEpoch);
}

double TimeSerial(int hour, int minute, int second)
{
    const double secs = static_cast<double>(hour) * 3600.0 + static_cast<double>(minute) * 60.0 + second;
    return secs / 86400.0;
}

DayTime SplitDayTime(double x)
{
    // Beyond the years 100..9999 (and for NaN) the date conversion overflows.
    if (!(x > -657435.0 && x < 2958466.0)) raiseError(err::Ueberlauf);
    // A negative value splits into a day counted toward zero and a time taken
    // by the magnitude of the fraction (-1.25 is 1899-12-29 06:00), so round the magnitude.
    const double total = std::round(std::fabs(x) * 86400.0);
    const int64_t secs = static_cast<int64_t>(total);
    DayTime r;
    r.day = secs / 86400;
    r.seconds = static_cast<int>(secs % 86400);
    if (x < 0) r.day = -r.day;
    return r;
}

DateParts SplitDate(double x)
{
    const DayTime t = SplitDayTime(x);
    DateParts p;
    dateSerialCivilFromDays(t.day + kDateSerialEpoch, p);
    p.hour = t.seconds / 3600;
    p.minute = t.seconds / 60 % 60;
    p.second = t.seconds % 60;
    return p;
}

int Year(double x) { return SplitDate(x).year; }
int Month(double x) { return SplitDate(x).month; }
int Day(double x) { return SplitDate(x).day; }
int Hour(double x) { return SplitDayTime(x).seconds / 3600; }
int Minute(double x) { return SplitDayTime(x).seconds / 60 % 60; }
int Second(double x) { return SplitDayTime(x).seconds % 60; }

int Weekday(double x)
{
    // Day 0 (1899-12-30) was a Saturday.
    const int64_t d = SplitDayTime(x).day;
    return static_cast<int>(((d + 6) % 7 + 7) % 7) + 1;
}

}  // namespace core
