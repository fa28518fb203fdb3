/*
 * Checks the clock, the error-trapping steps and the event pump, in a fixture whose clock stands
 * at day 45356, 10:00, tick 1000000. The clock tests set, shift or advance that one clock and
 * compare its date, time and tick readings. The step tests run lambdas that throw and compare the
 * returned number with the lines a log sink collects. Clock, sink, pump and FehlerZeigen are
 * shared state that outlasts the statement setting it, so the order of set, use and reset matters.
 */
#include "core/runtime/clock.h"
#include "core/runtime/error_step.h"
#include "core/runtime/events.h"
#include "core/runtime/runtime_error.h"
#include "core/testing/program_folder_test.h"

#include <cmath>
#include <stdexcept>

namespace {

class KernelTest : public vxtest::ProgramFolderTest {};

TEST_F(KernelTest, FixedClockReadingsAndAdvance)
{
    namespace c = core::clock;
    EXPECT_DOUBLE_EQ(c::Date(), 45356.0);
    EXPECT_NEAR(c::Time(), 10.0 / 24.0, 1e-9);
    EXPECT_FLOAT_EQ(c::Timer(), 36000.0f);
    EXPECT_EQ(c::TickCount(), 1000000u);
    // Ticks and time of day move together: second 36000 becomes 36001.5, and its fraction is what
    // Millisecond returns as 500.
    c::Advance(1500);
    EXPECT_EQ(c::TickCount(), 1001500u);
    EXPECT_EQ(c::Millisecond(), 500);
    EXPECT_FLOAT_EQ(c::Timer(), 36001.5f);
}

TEST_F(KernelTest, OffsetShiftsEveryDateReadingButNotTheTickCount)
{
    namespace c = core::clock;
    c::SetOffsetSeconds(-36001.0);  // one second before midnight of the day before
    EXPECT_DOUBLE_EQ(c::Date(), 45355.0);
    // A double near 45355 resolves a day to about 0.6 microseconds, so the seconds need a
    // tolerance.
    EXPECT_NEAR(c::Time() * 86400.0, 86399.0, 1e-6);
    EXPECT_EQ(c::TickCount(), 1000000u);
    c::SetOffsetSeconds(0);
    EXPECT_DOUBLE_EQ(c::Date(), 45356.0);
}

// A clock on trading days only goes on from Friday's midnight into Monday's, from a Saturday or
// Sunday reading to the Monday after, and keeps going forward from there; off, it shows the weekend.
TEST_F(KernelTest, AClockOnTradingDaysOnlyGoesOnFromFridayIntoMonday)
{
    namespace c = core::clock;
    constexpr double freitag = 45359.0, montag = 45362.0;  // 2024-03-08 and 2024-03-11
    // ms is the advance after start; datum is the expected day number and sekunde the expected
    // seconds since that day's midnight.
    struct Fall {
        double start;
        double ms;
        bool nurWerktage;
        double datum, sekunde;
    };
    const Fall faelle[] = {
        {freitag + 86399.0 / 86400, 0, true, freitag, 86399},      // Friday stays Friday
        {freitag + 86399.0 / 86400, 1500, true, montag, 0.5},      // across midnight into Monday
        {freitag + 1 + 3600.0 / 86400, 0, true, montag, 3600},     // Saturday 01:00
        {freitag + 2 + 7200.0 / 86400, 0, true, montag, 7200},     // Sunday 02:00
        {freitag + 86399.0 / 86400, 1500, false, freitag + 1, 0.5}, // off: Saturday
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.start);
        // Going back to the system clock drops the trading-days setting of the previous case, so
        // each case starts without it.
        c::UseSystem();
        c::SetFixed(f.start, 1000);
        c::SetNurWerktage(f.nurWerktage);
        // An advance of 0 tests the plain reading. With 1500 ms, second 86399 becomes 86400.5,
        // which is 0.5 s into the next day: Monday 45362 with the setting on, Saturday 45360 with
        // it off.
        c::Advance(f.ms);
        EXPECT_DOUBLE_EQ(c::Date(), f.datum);
        EXPECT_NEAR(c::Time() * 86400.0, f.sekunde, 1e-4);
    }
    // Once on Monday the clock runs on without going back: a day later it shows Tuesday.
    c::UseSystem();
    c::SetFixed(freitag + 86399.0 / 86400, 1000);
    c::SetNurWerktage(true);
    c::Advance(1500);
    EXPECT_DOUBLE_EQ(c::Date(), montag);
    // One day added to Monday must give 45363; the weekend already skipped must not be counted a
    // second time.
    c::Advance(86400000.0);
    EXPECT_DOUBLE_EQ(c::Date(), montag + 1);
    // The comma operator runs UseSystem before NurWerktage is read, so this checks that the switch
    // clears the setting.
    EXPECT_FALSE((c::UseSystem(), c::NurWerktage()));
}

TEST_F(KernelTest, TickCountWrapsAt32BitsWhileThe64BitCountGoesOn)
{
    // Starts 16 ticks below the 32-bit limit: 0xFFFFFFF0 + 32 is 0x100000010, and its low 32 bits
    // are 16.
    core::clock::SetFixed(kNow, 0xFFFFFFF0u);
    EXPECT_EQ(core::clock::TickCount64(), 0xFFFFFFF0u);
    core::clock::Advance(32);
    EXPECT_EQ(core::clock::TickCount(), 16u);
    EXPECT_EQ(core::clock::TickCount64(), 0x100000010u);
    EXPECT_EQ(static_cast<uint32_t>(core::clock::TickCount64()), core::clock::TickCount());
}

TEST_F(KernelTest, The64BitCountRunsWithTheSystemClock)
{
    core::clock::UseSystem();
    const uint64_t a = core::clock::TickCount64();
    const uint64_t b = core::clock::TickCount64();
    // Two readings may fall into the same millisecond, so equal counts are allowed.
    EXPECT_LE(a, b);
    const uint32_t low = static_cast<uint32_t>(b);
    // The unsigned difference stays small even if the 32-bit count wraps between the two readings.
    EXPECT_LE(static_cast<uint32_t>(core::clock::TickCount() - low), 1000u) << "low bits are the 32-bit count";
}

TEST_F(KernelTest, SystemClockIsNearTheComputersClock)
{
    core::clock::UseSystem();
    const double now = core::clock::Now();
    // 25569 is the day number of 1970-01-01, which turns Unix seconds into the clock's day count.
    const double unixDays = static_cast<double>(std::time(nullptr)) / 86400.0 + 25569.0;  // UTC
    EXPECT_LT(std::fabs(now - unixDays), 1.0);  // local time is within a day of UTC
}

TEST_F(KernelTest, StepLogsTheErrorLineAndGoesOn)
{
    std::vector<std::string> lines;
    core::SetLogSink([&](const std::string& l) { lines.push_back(l); });
    int after = 0;
    EXPECT_EQ(core::Step("Main ", [] { core::raiseError(53); }), 53);
    after = 1;
    EXPECT_EQ(core::Step("Main ", [] {}), 0);
    EXPECT_EQ(lines, std::vector<std::string>{"F:Main Datei nicht gefunden"});
    EXPECT_EQ(after, 1);
    // The successful step in between returned 0 but left the remembered error at 53;
    // ResetTrappedError is what clears it.
    EXPECT_EQ(core::LastTrappedError(), 53);
    core::ResetTrappedError();
    EXPECT_EQ(core::LastTrappedError(), 0);
    // The sink refers to the local vector, so it must be removed before the vector goes out of
    // scope.
    core::SetLogSink({});
}

TEST_F(KernelTest, StepMapsForeignExceptionsToRuntimeErrors)
{
    std::vector<std::string> lines;
    core::SetLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_EQ(core::Step("X", [] { throw std::out_of_range("v"); }), 9);
    EXPECT_EQ(core::Step("X", [] { throw std::bad_alloc(); }), 7);
    EXPECT_EQ(lines, (std::vector<std::string>{"F:XIndex außerhalb des gültigen Bereichs", "F:XNicht genügend Speicher"}));
    core::SetLogSink({});
}

TEST_F(KernelTest, ErrorsAreNotTrappedWhenFehlerZeigenIsSet)
{
    core::FehlerZeigen = 1;
    EXPECT_THROW(core::Step("Main ", [] { core::raiseError(6); }), core::RuntimeError);
    EXPECT_THROW(core::Quiet([] { core::raiseError(6); }), core::RuntimeError);
    // IgnoreErrors still traps and returns the number while FehlerZeigen is set, unlike Step and
    // Quiet above.
    EXPECT_EQ(core::IgnoreErrors([] { core::raiseError(6); }), 6);
}

TEST_F(KernelTest, StepWithWritesTheProceduresOwnLine)
{
    std::vector<std::string> lines;
    core::SetLogSink([&](const std::string& l) { lines.push_back(l); });
    // The first lambda builds the complete line, including the "F:" that Step puts in front by
    // itself; the second is the work.
    core::StepWith([](const core::RuntimeError& e) { return "F:LOrdner# 3/x" + e.text(); },
                   [] { core::raiseError(70); });
    // Quiet swallows the error without a line, so the list below still holds one entry.
    core::Quiet([] { core::raiseError(70); });
    EXPECT_EQ(lines, std::vector<std::string>{"F:LOrdner# 3/xZugriff verweigert"});
    // The hot-path form keeps the same rules: its line, the number, foreign exceptions mapped.
    const auto zeile = [](const core::RuntimeError& e) { return "F:Ver. X" + e.text(); };
    EXPECT_EQ(core::StepWithInline(zeile, [] { core::raiseError(53); }), 53);
    EXPECT_EQ(core::LastTrappedError(), 53);
    // The foreign exception becomes error 9 before zeile is called, since zeile takes a
    // RuntimeError and writes its text.
    EXPECT_EQ(core::StepWithInline(zeile, [] { throw std::out_of_range("v"); }), 9);
    int lief = 0;
    EXPECT_EQ(core::StepWithInline(zeile, [&] { ++lief; }), 0);
    EXPECT_EQ(lief, 1);
    EXPECT_EQ(lines, (std::vector<std::string>{"F:LOrdner# 3/xZugriff verweigert", "F:Ver. XDatei nicht gefunden",
                                               "F:Ver. XIndex außerhalb des gültigen Bereichs"}));
    core::FehlerZeigen = 1;
    EXPECT_THROW(core::StepWithInline(zeile, [] { core::raiseError(6); }), core::RuntimeError);
    core::FehlerZeigen = 0;
    core::SetLogSink({});
}

TEST_F(KernelTest, EventPumpCanBeReplaced)
{
    int pumped = 0;
    core::SetEventPump([&] { ++pumped; });
    core::PumpEvents();
    core::PumpEvents();
    EXPECT_EQ(pumped, 2);
    // An empty function takes the pump out, and with it the reference to the local counter.
    core::SetEventPump({});
    core::PumpEvents();  // no application object: nothing to do, and no crash
    EXPECT_EQ(pumped, 2);
}

}  // namespace
