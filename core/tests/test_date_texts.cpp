/*
 * Checks the texts made from date serials and the serials read back from texts. Several formatters
 * keep the last day's text in a cache that outlives a single call, so tests that depend on a first
 * call reset the caches beforehand. The clock tests work from a fixed time and tick count instead
 * of the real ones. The readers differ in the year at which two digits change century, and each of
 * these pivots is tested on both sides.
 */
#include "core/date_texts.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/error_step.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct DatumTexteFall {
    const char* name;
    std::function<std::string(double)> fn;
    const char* expected;
};

// Empties the caches before each test, so that no result depends on which test ran earlier.
class DatumTexte : public ::testing::Test {
protected:
    void SetUp() override { tix::ResetDatumCaches(); }
    // 2024-03-05 09:07:05
    static constexpr double kX = 45356.0 + (9 * 3600 + 7 * 60 + 5) / 86400.0;
};

TEST_F(DatumTexte, EveryFormatterBuildsItsText)
{
    const DatumTexteFall cases[] = {
        {"DatumZeitKurz", tix::DatumZeitKurz, "05.03 09:07:05"},
        {"DatumZeitKurzM", tix::DatumZeitKurzM, "05.03 09:07"},
        {"DatumZeitM", tix::DatumZeitM, "05.03.24 09:07"},
        {"DatumZeitM2", tix::DatumZeitM2, "05.03.24 09:07"},
        {"DatumZeitMC", tix::DatumZeitMC, "05.03.24 09:07"},
        {"DatumZeitMC2", tix::DatumZeitMC2, "05.03.24 09:07"},
        {"DatumZeitS", tix::DatumZeitS, "05.03.24 09:07:05"},
        {"DatumZeitSC", tix::DatumZeitSC, "05.03.24 09:07:05"},
        {"DatumZeitS2", tix::DatumZeitS2, "05.03.24 09:07:05"},
        {"DatumSlash", tix::DatumSlash, "05/03/24"},
        {"TagTTMMJJ", tix::TagTTMMJJ, "050324"},
        {"DatumTTMMJJ2", tix::DatumTTMMJJ2, "050324"},
        {"TTMMJJ", tix::TTMMJJ, "050324"},
        {"JJMMTT", tix::JJMMTT, "240305"},
        {"DatumPunkt", tix::DatumPunkt, "05.03.2024"},
        {"ZeitStempel12", tix::ZeitStempel12, "050324090705"},
        {"ZeitHMS", tix::ZeitHMS, "09:07:05"},
        {"ZeitHM", tix::ZeitHM, "09:07"},
    };
    for (const DatumTexteFall& c : cases) EXPECT_EQ(c.fn(kX), c.expected) << c.name;

    // DatumText hands back date and time separately through its two reference arguments.
    std::string datum, zeit;
    tix::DatumText(kX, datum, zeit);
    EXPECT_EQ(datum, "050324");
    EXPECT_EQ(zeit, "090705");
}

TEST_F(DatumTexte, PartsAreRoundedToTheSecondAcrossMidnight)
{
    // 86399.6 seconds round to 86400, so day 36525 becomes 36526 and the year changes too. With
    // 86399.4 the text stays on 31.12 at 23:59:59.
    const double fastMitternacht = 36525 + 86399.6 / 86400;  // 1999-12-31 23:59:59.6
    EXPECT_EQ(tix::DatumZeitS(fastMitternacht), "01.01.00 00:00:00");
    EXPECT_EQ(tix::ZeitStempel12(fastMitternacht), "010100000000");
    EXPECT_EQ(tix::DatumPunkt(fastMitternacht), "01.01.2000");
    EXPECT_EQ(tix::DatumZeitKurz(36525 + 86399.4 / 86400), "31.12 23:59:59");
}

TEST_F(DatumTexte, FirstCallForDayZeroBuildsItsText)
{
    // Day 0 is the critical first call: a cache whose remembered day starts at 0 would take it for
    // a hit and return a text that was never built.
    EXPECT_EQ(tix::TTMMJJ(0), "301299");
    EXPECT_EQ(tix::JJMMTT(0), "991230");
    EXPECT_EQ(tix::DatumPunkt(0), "30.12.1899");
    EXPECT_EQ(tix::DatumZeitMC(0), "30.12.99 00:00");
    EXPECT_EQ(tix::ZeitStempel12(0.5), "301299120000");
    EXPECT_EQ(tix::TTMMJJ(0.75), "301299");
}

// The cached formatters must give what their uncached siblings give, whatever the order of
// days and times: same day with other times, day changes, a return to an earlier day and a
// time that rounds into the next day.
TEST_F(DatumTexte, CachedFormattersFollowDayAndTime)
{
    // The fifth and sixth values share the whole part 36525 but belong to 01.01.00 and 31.12.99,
    // because the fifth rounds over midnight. A cache that compares the unrounded day would give
    // the wrong date for one of them.
    const double werte[] = {45356.25, 45356.75, 45357.1, 45356.0, 36525 + 86399.6 / 86400, 36525.5,
                            36525.5, 0, 0.99999999, 1.25, -1.25, 45356.75};
    for (double x : werte) {
        const std::string hms = tix::ZeitHMS(x);
        const std::string ohne = tix::OhneTrenner(hms);
        EXPECT_EQ(tix::DatumZeitMC(x), tix::DatumZeitM(x)) << x;
        EXPECT_EQ(tix::DatumZeitMC2(x), tix::DatumZeitM(x)) << x;
        EXPECT_EQ(tix::DatumZeitSC(x), tix::DatumZeitS(x)) << x;
        EXPECT_EQ(tix::DatumZeitS2(x), tix::DatumZeitS(x)) << x;
        // The first 11 characters of "05.03 09:07:05" are "05.03 09:07", the same text without
        // seconds.
        EXPECT_EQ(tix::DatumZeitKurzM(x), tix::DatumZeitKurz(x).substr(0, 11)) << x;
        EXPECT_EQ(tix::TTMMJJ(x), tix::TagTTMMJJ(x)) << x;
        EXPECT_EQ(tix::JJMMTT(x), tix::TagTTMMJJ(x).substr(4, 2) + tix::TagTTMMJJ(x).substr(2, 2) +
                                     tix::TagTTMMJJ(x).substr(0, 2))
            << x;
        // Cuts the century out of the long form, so "05.03.2024" becomes "05.03." and "24", to
        // match the short date.
        EXPECT_EQ(tix::DatumPunkt(x).substr(0, 6) + tix::DatumPunkt(x).substr(8), tix::DatumZeitS(x).substr(0, 8)) << x;
        EXPECT_EQ(tix::ZeitStempel12(x), tix::TagTTMMJJ(x) + ohne) << x;
        std::string datum, zeit;
        tix::DatumText(x, datum, zeit);
        EXPECT_EQ(datum + zeit, tix::TagTTMMJJ(x) + ohne) << x;
    }
    EXPECT_EQ(tix::DatumZeitSC(36525.5), "31.12.99 12:00:00");
    EXPECT_EQ(tix::DatumZeitSC(-1.25), "29.12.99 06:00:00");
}

TEST(DatumTexteKurz, MinutesAndHours)
{
    EXPECT_EQ(tix::MinutenText(65), "1:05");
    EXPECT_EQ(tix::MinutenText(0), "0:00");
    EXPECT_EQ(tix::MinutenText(540), "9:00");
    EXPECT_EQ(tix::MinutenText(1439), "23:59");
    EXPECT_EQ(tix::StundenText(9.5f), "09:30");
    EXPECT_EQ(tix::StundenText(17.75f), "17:45");
    // 545 / 60 has no exact float value, so the minutes must be rounded; cutting them off could
    // show one minute too few.
    EXPECT_EQ(tix::StundenText(545 / 60.0f), "09:05");
    EXPECT_EQ(tix::StundenText(1439 / 60.0f), "23:59");
    EXPECT_EQ(tix::StundenText(0), "00:00");
    EXPECT_EQ(tix::OhneTrenner("09:07:05"), "090705");
}

struct DatumLesenFall {
    const char* text;
    double expected;
};

// Years 00 to 29 belong to 2000 and 30 to 99 to 1900: "311229" is 2029-12-31, "010130" is
// 1930-01-01.
TEST(DatumTexteLesen, TTMMJJzuDatumUsesThePivot30)
{
    const DatumLesenFall cases[] = {
        {"050324", 45356}, {"311229", 47483}, {"010130", 10959},
        {"320124", 45323},  // day 32 rolls into February
        {"xx0324", 45351},  // a piece without digits counts as 0: the day before 1 March
    };
    for (const DatumLesenFall& c : cases) EXPECT_EQ(tix::TTMMJJzuDatum(c.text), c.expected) << c.text;
}

TEST(DatumTexteLesen, TextZuDatumZeitReadsTheTimeAndFollowsTheDate)
{
    // This suite has no fixture to empty the caches, so the test does it before its first call.
    tix::ResetDatumCaches();
    // The length decides how much time is read: 6 characters give midnight, 8 add the hour, 10 the
    // minute and 12 the second.
    EXPECT_DOUBLE_EQ(tix::TextZuDatumZeit("010324"), 45352);
    EXPECT_DOUBLE_EQ(tix::TextZuDatumZeit("01032415"), 45352 + 15.0 / 24);
    EXPECT_DOUBLE_EQ(tix::TextZuDatumZeit("0103241530"), 45352 + 15.5 / 24);
    EXPECT_DOUBLE_EQ(tix::TextZuDatumZeit("010324153045"), 45352 + core::TimeSerial(15, 30, 45));
    // Same time as in the call before but a new day, so a date kept from that call must not be
    // used again.
    EXPECT_DOUBLE_EQ(tix::TextZuDatumZeit("020324153045"), 45353 + core::TimeSerial(15, 30, 45));
    EXPECT_DOUBLE_EQ(tix::TextZuDatumZeit("010129"), 47119);
    EXPECT_DOUBLE_EQ(tix::TextZuDatumZeit("01013012"), 10959.5);
    EXPECT_DOUBLE_EQ(tix::TextZuDatumZeit("0103240"), 45352);
}

// Here 39 still means 2039 and 40 means 1940, ten years later than in TTMMJJzuDatum.
TEST(DatumTexteLesen, DatfileInSerialUsesThePivot40)
{
    const DatumLesenFall cases[] = {
        {"050324", 45356}, {"311239", 51135}, {"010140", 14611}, {"010139", 50771},
    };
    for (const DatumLesenFall& c : cases) EXPECT_EQ(tix::DatfileInSerial(c.text), c.expected) << c.text;
}

// Two-digit years turn at 40 as well, while a three-digit year is taken as written, so 150 is the
// year 150. Text without three parts between dots gives 0.
TEST(DatumTexteLesen, DatStr2InSerialReadsDayMonthYear)
{
    const DatumLesenFall cases[] = {
        {"1.2.05", 38384}, {"1.2.2005", 38384}, {"01.02.2005", 38384}, {"1.2.40", 14642},
        {"1.2.39", 50802}, {"31.12.1899", 1},   {"1.2.150", -639141},  {"1.2", 0},
        {"01022005", 0},   {"", 0},
    };
    for (const DatumLesenFall& c : cases) EXPECT_EQ(tix::DatStr2InSerial(c.text), c.expected) << c.text;
}

// The year 30 becomes 2030 here but 1930 in TTMMJJzuDatum, so the two cannot replace each other
// for that year.
TEST(DatumTexteLesen, JJJJMMTTAddsTheCentury)
{
    EXPECT_EQ(tix::JJJJMMTT("010130"), "20300101");
    EXPECT_EQ(tix::JJJJMMTT("010131"), "19310101");
    EXPECT_EQ(tix::JJJJMMTT("050324"), "20240305");
    EXPECT_EQ(tix::JJJJMMTT("311299"), "19991231");
}

class DatumTexteUhr : public vxtest::ProgramFolderTest {};

TEST_F(DatumTexteUhr, TodayFromTheClock)
{
    EXPECT_EQ(tix::DatumHeute(), "03-05-2024");
    EXPECT_EQ(tix::DatumUS(), "05.03.24");
    EXPECT_EQ(tix::DatumMMTTJJ(), "050324");
    EXPECT_EQ(tix::DatumTTMMJJ(), "050324");
}

TEST_F(DatumTexteUhr, MillisecondsAreUnpaddedAndTheSecondIsNotRoundedUp)
{
    const double zeit = 45356 + core::TimeSerial(14, 3, 7);
    // The extra half millisecond keeps the value clear of the boundary; at exactly 5 ms the
    // inexact day fraction could come out as 4.
    core::clock::SetFixed(zeit + 5.5 / 86400000, 1000000);
    EXPECT_EQ(tix::Millisek(), 5);
    EXPECT_EQ(tix::ZeitMs(), "14:03:07:5");
    // Rounded to the nearest second this would read 14:03:08, which does not fit beside 999
    // milliseconds.
    core::clock::SetFixed(zeit + 999.5 / 86400000, 1000000);
    EXPECT_EQ(tix::ZeitMs(), "14:03:07:999");
}

TEST_F(DatumTexteUhr, TickZeitGoesBackFromNow)
{
    // A stamp of 0 stands for no time at all and gives dashes.
    EXPECT_EQ(tix::TickZeit(0), "-:-:-");
    EXPECT_EQ(tix::TickZeit(1000000 - 5000), "09:59:55");
    // A stamp taken before the count wrapped.
    EXPECT_EQ(tix::TickZeit(static_cast<uint32_t>(1000000 - 3600000)), "09:00:00");
    try {
        // The distance here is 2148483648 ms, just above 2147483647, the largest signed 32-bit
        // number.
        tix::TickZeit(0x80000000u);
        ADD_FAILURE() << "no overflow";
    } catch (const core::RuntimeError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST_F(DatumTexteUhr, DatStr2InSerialTrapsItsOverflowUnlessFehlerZeigen)
{
    // With FehlerZeigen not yet set, the overflow ends in the result 0 and one line in the log.
    tix::ProtokollAn = 1;
    EXPECT_EQ(tix::DatStr2InSerial("1.2.99999"), 0);
    const std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "10:00:00 F:DatStr2InSerial" + core::errorText(6));

    // Now the error reaches the caller and is not logged, so the count of lines stays at 1.
    core::FehlerZeigen = 1;
    EXPECT_THROW(tix::DatStr2InSerial("40000.2.2005"), core::RuntimeError);
    EXPECT_EQ(logLines().size(), 1u);
}

}  // namespace
