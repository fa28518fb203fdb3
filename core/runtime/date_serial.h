// Date values as the system stores them: a double count of days since 1899-12-30 with the
// time of day as the fraction. Building a date rolls over like DateSerial
// (month 13 is January of the next year, day 0 the last day of the month before).
#pragma once
#include <cstdint>

namespace core {

struct DateParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;
};

// Whole days of a calendar date, with roll-over of month and day in both directions.
double DateSerial(int year, int month, int day);
// Fraction of a day of a clock time, with roll-over (25:00:00 is 1 day and 1 hour).
double TimeSerial(int hour, int minute, int second);

// The calendar parts of a date value rounded to the nearest whole second; negative values
// count back from 1899-12-30 as stored dates do (the time part is taken by magnitude).
// Values outside the years 100..9999 raise error 6, the program's overflow.
DateParts SplitDate(double x);

// The signed whole day and the second of that day that SplitDate names, without the calendar
// conversion: a cheap key for callers that format many times of one day.
struct DayTime {
    int64_t day = 0;
    int seconds = 0;
};
DayTime SplitDayTime(double x);

int Year(double x);
int Month(double x);
int Day(double x);
int Hour(double x);
int Minute(double x);
int Second(double x);

// Weekday with Sunday = 1 .. Saturday = 7.
int Weekday(double x);

}  // namespace core
