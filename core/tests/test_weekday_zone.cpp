// The programs' private time zone of the process tests: on every day of the week and at every
// hour it gives a weekday (or a weekend) clear of midnight, and the zone file a shift of more
// than a day needs gives that local time to the C library.
#include "core/testing/weekday_zone.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// Local time of utc under the TZ value, as the C library reads it.
std::tm LokalUnter(const std::string& tz, std::time_t utc)
{
    const char* alt = std::getenv("TZ");
    const std::string vorher = alt ? alt : "";
    ::setenv("TZ", tz.c_str(), 1);
    ::tzset();
    std::tm t{};
    ::localtime_r(&utc, &t);
    if (alt)
        ::setenv("TZ", vorher.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    return t;
}

TEST(WerktagsZone, EveryDayAndHourOfAWeekHasAWeekdayAndAWeekendClearOfMidnight)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const std::string datei = ordner.path().toStdString() + "/zone";
    const std::time_t montag = 1767571200;  // Monday 2026-01-05 00:00 UTC
    int dateien = 0;
    for (int stunde = 0; stunde < 7 * 24; stunde += 5) {
        const std::time_t utc = montag + stunde * 3600 + 17 * 60 + 41;
        for (bool wochenende : {false, true}) {
            SCOPED_TRACE("hour " + std::to_string(stunde) + (wochenende ? " weekend" : " weekday"));
            const auto z = vx::WerktagsZoneJederzeit(utc, datei, 900, wochenende);
            ASSERT_TRUE(z.has_value());
            const std::tm t = LokalUnter(z->tz, utc);
            EXPECT_EQ(t.tm_wday == 0 || t.tm_wday == 6, wochenende) << z->tz;
            const int sekunde = t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec;
            EXPECT_GE(sekunde, 600) << z->tz;
            EXPECT_LE(sekunde, 86400 - 900) << z->tz;
            EXPECT_EQ(t.tm_sec, 30) << z->tz;
            // The shift the tests compute the local time from is the one the library applies.
            EXPECT_EQ(t.tm_gmtoff, z->verschiebung) << z->tz;
            dateien += z->tz == datei;
        }
    }
    EXPECT_GT(dateien, 0) << "from Tuesday to Thursday the weekend lies more than a day away";
}

}  // namespace
