/*
 * Drives the main window's timer functions (HaushaltsTimer, UhrTimer, SekundenTimer) directly,
 * with a settable clock in place of running timers and of a real main window. Each test sets
 * globals such as AbrufInit, LetzterLauf or LetzteKursZeit, moves the clock and calls one tick;
 * the tick answers through the globals, the protocol log, the status label, the message bus and
 * the timer hooks. The fixture's hooks append to lists, so a test can check which actions came and
 * in what order. The timers communicate through shared flags: one tick may request a stop with
 * AbrufStopp and a later SekundenTimer tick completes it, so the order of calls in a test is part
 * of what it checks.
 */
#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/program_finder.h"
#include "core/program_globals.h"
#include "core/protocol_log.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/events.h"
#include "core/runtime/file_system.h"
#include "core/settings_globals.h"
#include "core/startup_tables.h"
#include "core/status_label.h"
#include "core/window_helpers.h"
#include "data/quotes/last_prices.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "intake/intake_globals.h"
#include "data/quotes/quote_row.h"
#include "mainwindow/main_form_logic.h"
#include "mainwindow/main_timers.h"
#include "platform/cpuload/cpu_load.h"
#include "platform/winmsg/bus.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

namespace tix {
// Declared by hand here because the expected captions of the feed watch depend on its result: one
// branch has the fixed outage text, the other counts the seconds.
bool win_version();
}

namespace {

namespace wm = platform::winmsg;

// Keeps whole messages, not just their numbers, so that a test can also check wParam and lParam.
struct MtHaplFenster : wm::Handler {
    std::vector<wm::Message> meldungen;
    int32_t onMessage(const wm::Message& m) override
    {
        meldungen.push_back(m);
        return 0;
    }
};

// A time as a serial number in days, with the time of day as the fraction. That is why the tests
// turn seconds into this unit by dividing by 86400.
double mtZeit(int y, int mo, int d, int h, int mi, int s)
{
    return core::DateSerial(y, mo, d) + core::TimeSerial(h, mi, s);
}

// Fixture for the timer ticks. It owns the bus, the label and the recording lists; globals and
// hooks point into it, so TearDown has to detach them before the members go.
class MainTimersTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetMainTimers();
        tix::ResetIntakeGlobals();
        tix::ResetKurszeilen();
        tix::ResetMainFormLogic();
        // Must be a writable array: mkdtemp replaces the X characters in place, and the result is
        // this test's own directory.
        char tmpl[] = "/tmp/vxtimers-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        busOrdner = tmpl;
        // A bus of its own in the temporary directory, handed to SekundenTimer as an argument,
        // keeps these messages apart from other tests and processes.
        bus = std::make_unique<wm::Bus>(busOrdner + "/bus");
        ASSERT_TRUE(bus->available()) << bus->error();
        tix::HaplFenster = bus->registerWindow("QV-HAPL-32", "qvhapl32", &hapl);
        ASSERT_NE(tix::HaplFenster, 0u);

        label = std::make_unique<QLabel>();
        // L_Uhrzeit is a plain pointer; the fixture keeps ownership of the label.
        tix::L_Uhrzeit = label.get();
        tix::ProtokollAn = 1;
        tix::Hauptfenstertitel = "VELTRAX";
        // The setup number counts from 0 but the names from 1: setup 0 shows SetupNamen[1], which
        // gives the caption "VELTRAX [Börse]".
        tix::AktSetup = 0;
        tix::SetupNamen[1] = "Börse";
        // The limits the tests calculate with: the daily reset is due at 00:05, silence counts as
        // an outage after more than 10 seconds, and the alarm hours run from 8.1, which is 08:06,
        // to 20:00.
        tix::MitternachtMinuten = 5;
        tix::AusfallSekunden = 10;
        tix::AusfallVonStunde = 8.1f;
        tix::AusfallBisStunde = 20.0f;

        namespace h = tix::timer_hooks;
        // The hooks hold this fixture's address. Most of them write to the one list ablauf, which
        // keeps the order across different hooks visible.
        h::CaptionSetzen = [this](const std::string& t) { captions.push_back(t); };
        h::AbrufTimerAus = [this] { ablauf.push_back("timer aus"); };
        h::AbrufMenues = [this](bool laeuft) { ablauf.push_back(laeuft ? "menues an" : "menues aus"); };
        h::X_AbrufStarten = [this] { ablauf.push_back("starten"); };
        h::TimerReloadEin = [this] { ablauf.push_back("reload"); };
        h::SpieleKlang = [this](const std::string& d) { ablauf.push_back("klang " + d); };
        h::DaueralarmStarten = [this](const std::string& k) { ablauf.push_back("daueralarm " + k); };
        h::DaueralarmStoppen = [this] { ablauf.push_back("daueralarm stop"); };
        // The main window's stop request: the next one-second tick completes it.
        tix::X_AbrufBeenden = [] { tix::AbrufStopp = -1; };
        // Replaces the real program end, so that a test which reaches it just records "ende" and
        // goes on.
        tix::ProgrammBeenden = [this] { ablauf.push_back("ende"); };
        // Records the text of a hint; a modal box can still open, as the date jump test shows, and
        // has to be closed there.
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    }
    void TearDown() override
    {
        // The hint hook captures this fixture, so it is taken out before anything is destroyed.
        tix::SetHinweisHook({});
        // Cleared before the label is deleted, otherwise the global would point to a dead widget
        // for a moment.
        tix::L_Uhrzeit = nullptr;
        label.reset();
        tix::ResetMainTimers();
        tix::ResetIntakeGlobals();
        tix::ResetKurszeilen();
        tix::ResetMainFormLogic();
        tix::ResetWindowHelpers();
        tix::ResetProgramExit();
        // The bus goes first because its files lie in the directory removed next.
        bus.reset();
        std::filesystem::remove_all(busOrdner);
        QuoteFolderTest::TearDown();
    }

    // Two securities with live rows and bars in progress.
    void zweiWertpapiere()
    {
        // The numbers have to be 1 and 2, since the loops below and the tests index the tables
        // with them. A failing ASSERT leaves this helper, not the calling test.
        ASSERT_EQ(NeuesWertpapier("AAA"), 1);
        ASSERT_EQ(NeuesWertpapier("BBB"), 2);
        tix::DimensioniereKurszeilen(std::max<int16_t>(tix::WPAnzahl[0], tix::WPAnzahl[1]));
        for (int16_t s = 1; s <= 2; ++s) {
            auto& z = tix::KurszeilenTabelle[s];
            z.Last = 10.5f * s;
            z.BalkenVol = 3;
            z.LVol = 7;
            // Security 1 has a day volume and security 2 has none, so one stop covers both cases:
            // 1234 replaces the stored 99 for the first, while the second keeps its 99.
            z.GVol = s == 1 ? 1234.0f : 0.0f;
            z.LeerZaehler = 2;
            z.GleichVol = 5;
            z.Bid = 10.4f;
            z.Ask = 10.6f;
            z.Open = 10;
            z.High = 11;
            z.Low = 9;
            z.UpDown = "+-+";
            tix::WPTabelle[s].TagesVolumen = 99.0f;
            for (int k = 1; k <= 3; ++k) {
                tix::AktBalken[k][s].High = 11;
                tix::AktBalken[k][s].Low = 9;
                tix::AktBalken[k][s].Open = 10;
            }
        }
    }

    // Sets date and time but passes the present tick count back unchanged, so a jump of the
    // calendar does not look like elapsed running time.
    void setzeZeit(double t) { core::clock::SetFixed(t, core::clock::TickCount()); }
    // Takes seconds; the clock is advanced in milliseconds.
    void sekunden(double s) { core::clock::Advance(s * 1000.0); }

    std::vector<wm::Message> hapl1287()
    {
        // Bus messages arrive through the event loop. The loop ends with the first message of
        // whatever number, or after 200 passes, so a message that never comes gives an empty list
        // and not a hanging test.
        for (int i = 0; i < 200 && hapl.meldungen.empty(); ++i) core::PumpEvents();
        std::vector<wm::Message> r;
        for (const auto& m : hapl.meldungen)
            if (m.msg == 1287u) r.push_back(m);
        return r;
    }

    // Log lines carry the time in front.
    long anzahl(const std::string& zeile) const
    {
        const auto l = logLines();
        // The text has to close the line, with a space before it; what stands in front, such as
        // the time, is ignored.
        return std::count_if(l.begin(), l.end(), [&](const std::string& z) { return z.ends_with(" " + zeile); });
    }
    bool geloggt(const std::string& zeile) const { return anzahl(zeile) > 0; }

    std::string busOrdner;
    std::unique_ptr<wm::Bus> bus;
    MtHaplFenster hapl;
    std::unique_ptr<QLabel> label;
    std::vector<std::string> captions;
    // What the hooks were asked to do, in the order of the calls.
    std::vector<std::string> ablauf;
    std::vector<std::string> hinweise;
};

// ---- ten-second housekeeping: midnight window and daily reset

TEST_F(MainTimersTest, MidnightWindowOpensAfterTheResetMinuteAndClosesAtTheNextTick)
{
    setzeZeit(mtZeit(2024, 3, 5, 0, 4, 40));
    // With no earlier run to compare with, the first tick cannot tell whether the reset minute was
    // crossed.
    tix::HaushaltsTimer();  // first tick: only remembered
    EXPECT_EQ(tix::MitternachtAktiv, 0);
    sekunden(10);  // 00:04:50, before the reset minute
    tix::HaushaltsTimer();
    EXPECT_EQ(tix::MitternachtAktiv, 0);
    EXPECT_FALSE(geloggt("MN->1"));

    // The previous tick was at 00:04:50 and this one is at 00:05:10, so 00:05 lies between them
    // and the reset is due.
    sekunden(20);  // 00:05:10
    tix::HaushaltsTimer();
    EXPECT_EQ(tix::MitternachtAktiv, 1);
    EXPECT_EQ(anzahl("MN->1"), 1);

    sekunden(10);  // 00:05:20: the lock goes, no second reset
    tix::HaushaltsTimer();
    EXPECT_EQ(tix::MitternachtAktiv, 0);
    EXPECT_EQ(anzahl("Midnight->0"), 1);
    EXPECT_EQ(anzahl("MN->1"), 1);

    sekunden(3600);  // later in the day nothing happens
    tix::HaushaltsTimer();
    EXPECT_EQ(anzahl("MN->1"), 1);
    EXPECT_EQ(tix::MitternachtAktiv, 0);
}

// The counterpart of the test above. A previous run at 00:05:10 lay too far behind the reset
// minute to count again, but one at 00:05:01 is within the 3 seconds and still counts as before
// it. The reset therefore runs at 00:05:01 and once more at 00:05:11.
TEST_F(MainTimersTest, PreviousTickWithinTheToleranceLetsTheResetRunTwice)
{
    setzeZeit(mtZeit(2024, 3, 5, 0, 5, 1));
    tix::LetzterLauf = mtZeit(2024, 3, 5, 0, 4, 51);
    tix::HaushaltsTimer();
    sekunden(10);  // 00:05:11; the previous run at 00:05:01 lay within 3 seconds of the minute
    tix::HaushaltsTimer();
    EXPECT_EQ(anzahl("MN->1"), 2);
}

// Day of March 2024 and whether it is Monday to Friday.
struct MtTag {
    int tag;
    bool werktag;
};
// The case's name in the test list: the day of March 2024.
void PrintTo(const MtTag& f, std::ostream* os) { *os << "Maerz" << f.tag; }

// Adds the day as a parameter to the fixture; the set-up and the helpers stay the same.
class MainTimersTagTest : public MainTimersTest, public ::testing::WithParamInterface<MtTag> {};

TEST_P(MainTimersTagTest, DailyResetOnWeekdaysOnlyButTheLockOnEveryDay)
{
    const MtTag f = GetParam();
    zweiWertpapiere();
    writeFile("merkkurs.da3", "x");
    setzeZeit(mtZeit(2024, 3, f.tag, 0, 5, 30));
    // The previous run is on the day before, so the comparison has to work across the change of
    // date and not just within one day.
    tix::LetzterLauf = mtZeit(2024, 3, f.tag - 1, 23, 59, 50);
    tix::HaushaltsTimer();

    EXPECT_EQ(tix::MitternachtAktiv, 1);
    EXPECT_TRUE(geloggt("MN->1"));
    // Flags follow the convention of -1 for true. On Saturday and Sunday the midnight lock is set
    // and logged as well, but prices, bars and the stored price file stay.
    EXPECT_EQ(tix::Wochenende, f.werktag ? 0 : -1);
    EXPECT_EQ(core::fs::Exists(tix::Basispfad + "merkkurs.da3"), !f.werktag);
    const auto& z = tix::KurszeilenTabelle[1];
    if (f.werktag) {
        // The rows are emptied, not removed: two securities plus the unused row 0 make three.
        ASSERT_EQ(tix::KurszeilenTabelle.size(), 3u);
        EXPECT_EQ(z.Last, 0.0f);
        EXPECT_EQ(z.Bid, 0.0f);
        EXPECT_EQ(z.UpDown, "");
        for (int k = 1; k <= 3; ++k)
            for (int s = 1; s <= 2; ++s) {
                EXPECT_EQ(tix::AktBalken[k][s].High, 0.0f);
                EXPECT_EQ(tix::AktBalken[k][s].Open, 0.0f);
                // The low starts at a huge value because it is a running minimum; started at 0, no
                // positive price could ever fall below it.
                EXPECT_EQ(tix::AktBalken[k][s].Low, 999999.0f);
            }
    } else {
        EXPECT_EQ(z.Last, 10.5f);
        EXPECT_EQ(tix::AktBalken[1][1].High, 11.0f);
    }
}

// In March 2024 the 5th is a Tuesday, the 9th and 10th are Saturday and Sunday, and the 11th is a
// Monday, so both edges of the weekend are covered.
INSTANTIATE_TEST_SUITE_P(Wochentage, MainTimersTagTest,
                         ::testing::Values(MtTag{5, true}, MtTag{9, false}, MtTag{10, false}, MtTag{11, true}));

// Three ticks in a fixed order: housekeeping requests the stop, the one-second timer completes it
// and saves the day volume, and the next housekeeping tick clears the rows. Clearing at the first
// tick would lose the 1234 before it was saved.
TEST_F(MainTimersTest, MidnightWithTheRetrievalRunningStopsFirstThenResetsAtTheNextTick)
{
    zweiWertpapiere();
    tix::AbrufInit = -1;
    setzeZeit(mtZeit(2024, 3, 5, 0, 5, 5));
    tix::LetzterLauf = mtZeit(2024, 3, 5, 0, 4, 55);

    tix::HaushaltsTimer();  // stop requested, nothing reset yet
    EXPECT_EQ(tix::AbrufStopp, -1);
    EXPECT_EQ(tix::AbrufStopArt, 1);
    EXPECT_EQ(tix::MitternachtAktiv, 0);
    EXPECT_EQ(tix::KurszeilenTabelle[1].Bid, 10.4f);

    sekunden(1);
    tix::SekundenTimer(*bus);  // completes the stop; the day volume is kept
    EXPECT_EQ(tix::AbrufInit, 0);
    EXPECT_EQ(tix::AbrufStopp, 0);
    EXPECT_EQ(tix::WPTabelle[1].TagesVolumen, 1234.0f);
    EXPECT_EQ(std::count(ablauf.begin(), ablauf.end(), "starten"), 0);  // a plain stop

    sekunden(9);
    // It is now 00:05:15. The tick at 00:05:05 was already more than 3 seconds past the reset
    // minute, so a tick that just requests the stop must not use up the midnight crossing, or the
    // reset would be missed for the day.
    tix::HaushaltsTimer();  // the reset follows
    EXPECT_EQ(tix::MitternachtAktiv, 1);
    EXPECT_TRUE(geloggt("MN->1"));
    EXPECT_EQ(tix::KurszeilenTabelle[1].Bid, 0.0f);
    EXPECT_EQ(tix::AktBalken[2][1].Low, 999999.0f);
}

// On the path with a running retrieval the weekend is recognised in the same tick that requests
// the stop, without waiting for the stop to complete.
TEST_F(MainTimersTest, SaturdayMidnightWithTheRetrievalRunningSaysWeekend)
{
    zweiWertpapiere();
    tix::AbrufInit = -1;
    setzeZeit(mtZeit(2024, 3, 9, 0, 6, 0));
    tix::LetzterLauf = mtZeit(2024, 3, 8, 23, 59, 50);
    tix::HaushaltsTimer();
    EXPECT_EQ(tix::Wochenende, -1);
    EXPECT_TRUE(geloggt("Weekend!"));
    EXPECT_EQ(tix::AbrufStopp, -1);
}

// ---- ten-second housekeeping: automation batch and time synchronisation

TEST_F(MainTimersTest, AutomationBatchWaitsWhileTheLastOneCountsAsRunning)
{
    setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
    writeFile("qvauto.bat", "neu");
    // An older batch already holds the target name, so the renaming has to replace it.
    writeFile("qvautom.bat", "alt");
    tix::StapelLaeuft = 1;
    tix::HaushaltsTimer();
    EXPECT_TRUE(core::fs::Exists(tix::Basispfad + "qvauto.bat"));  // waits for QVAUTO.OK

    writeFile("QVAUTO.OK", "");
    // One tick does it all: it sees QVAUTO.OK, deletes it, clears the running flag and moves the
    // waiting batch to qvautom.bat.
    tix::HaushaltsTimer();
    EXPECT_EQ(tix::StapelLaeuft, 0);
    EXPECT_FALSE(core::fs::Exists(tix::Basispfad + "QVAUTO.OK"));
    EXPECT_FALSE(core::fs::Exists(tix::Basispfad + "qvauto.bat"));
    EXPECT_TRUE(core::fs::Exists(tix::Basispfad + "qvautom.bat"));
    EXPECT_EQ(readFile("qvautom.bat"), "neu");  // the stale batch was replaced
}

TEST_F(MainTimersTest, TimeSynchronisationAtTheFirstTickAndThenEveryInterval)
{
    int abrufe = 0;
    // Counts the requests in place of a real time query.
    tix::timer_hooks::GetAtomZeit = [&] { ++abrufe; };
    tix::Atomzeit = 1;
    tix::ZeitAnzeigen = 1;
    tix::AtomzeitIntervall = 60;
    setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
    tix::HaushaltsTimer();
    EXPECT_EQ(abrufe, 1);
    EXPECT_EQ(tix::ZeitAnzeigen, 0);
    // 59 minutes are below the interval of 60; the 70 seconds added next make it 60 minutes and 10
    // seconds.
    sekunden(59 * 60);
    tix::HaushaltsTimer();
    EXPECT_EQ(abrufe, 1);
    sekunden(70);
    tix::HaushaltsTimer();
    EXPECT_EQ(abrufe, 2);

    tix::Atomzeit = 0;  // switched off: checked but not asked
    // More than an hour, so the interval has passed and the switch alone holds the request back.
    sekunden(3700);
    tix::HaushaltsTimer();
    EXPECT_EQ(abrufe, 2);
}

TEST_F(MainTimersTest, BackupWaitsForARunningRetrievalStart)
{
    setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
    tix::SicherungsMinuten = 1;
    // Six ticks of ten seconds are the one minute set above, so the backup is due at the next
    // tick.
    tix::TickZaehler = 6;
    tix::AbrufStartLaeuft = 1;
    tix::HaushaltsTimer();
    // The counter stays at 6 while a start is in progress. The backup is thus put off, not
    // dropped, and runs at the first tick after the start.
    EXPECT_EQ(tix::TickZaehler, 6);
    EXPECT_EQ(tix::AnzeigeText(label.get()), "");
    tix::AbrufStartLaeuft = 0;
    tix::HaushaltsTimer();
    EXPECT_EQ(tix::TickZaehler, 0);
    EXPECT_NE(tix::AnzeigeText(label.get()), "");  // the backup's progress texts
}

TEST_F(MainTimersTest, BackupLogsTheFreeMemoryUnlessUnderTheBatch)
{
    setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
    tix::SicherungsMinuten = 1;
    for (int16_t autoModus : {0, -1}) {
        // Empties the log for each pass, so that the line of the first pass is not counted in the
        // second.
        tix::ResetProtokoll();
        tix::ProtokollAn = 1;
        tix::AutoModus = autoModus;
        tix::TickZaehler = 6;
        tix::HaushaltsTimer();
        int memory = 0;
        for (const auto& z : tix::ProtokollListe(2).lines()) {
            const auto p = z.find("Memory: ");
            if (p == std::string::npos) continue;
            ++memory;
            // Skips the 8 characters of "Memory: " and reads the number behind them.
            EXPECT_GT(std::stod(z.substr(p + 8)), 0) << z;
        }
        EXPECT_EQ(memory, autoModus ? 0 : 1);
    }
    tix::AutoModus = 0;
}

// ---- clock timer: the CPU gauge

TEST_F(MainTimersTest, ClockTimerKeepsTheCpuHistoryInItsTwoRings)
{
    // Each sample: 10 more busy jiffies of 20, i.e. 50 %, after a first sample of 0.
    unsigned long long n = 0;
    // Supplies text in the form of the first line of /proc/stat on Linux, with n as user time and
    // n as idle time. The lambda holds n by reference, so n has to live as long as the measurement
    // is called.
    tix::SetzeCpuLastMessung(platform::clsCPULoad(1, 60, [&] {
        n += 10;
        return std::optional<std::string>("cpu " + std::to_string(n) + " 0 0 " + std::to_string(n) + "\n");
    }));
    setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
    // The clock moves after each call, so sample i carries the time 10:00:00 plus i - 1 seconds;
    // sample 20 is at 10:00:19.
    for (int i = 1; i <= 20; ++i) {
        tix::UhrTimer();
        sekunden(1);
    }
    EXPECT_EQ(tix::CpuPos, 20);
    EXPECT_EQ(tix::CpuPosLang, 2);
    EXPECT_EQ(tix::CpuVerlauf[1], 0);
    EXPECT_EQ(tix::CpuVerlauf[2], 50);
    EXPECT_EQ(tix::CpuVerlauf[20], 50);
    EXPECT_EQ(tix::CpuLast, 50);
    EXPECT_FLOAT_EQ(tix::CpuZeiten[20], float(core::TimeSerial(10, 0, 19)));
    // The long ring gets the long average every tenth second: 9 of 10 samples at 50 %, then
    // 19 of 20.
    EXPECT_EQ(tix::CpuVerlauf[501], 45);
    // 19 samples of 50 and one of 0 average 47.5, shown as 48. The long ring lies behind the short
    // one in the same array: its position p is index 500 + p.
    EXPECT_EQ(tix::CpuVerlauf[502], 48);
    EXPECT_FLOAT_EQ(tix::CpuZeiten[502], float(core::TimeSerial(10, 0, 19)));
    // After 500 seconds the short ring starts again at 1.
    for (int i = 21; i <= 501; ++i) {
        tix::UhrTimer();
        sekunden(1);
    }
    // Call 501 wraps the short ring and overwrites entry 1 with the time 500 seconds after the
    // start, 10:08:20. The long ring got its 50th entry at call 500 and waits for the next tenth
    // second.
    EXPECT_EQ(tix::CpuPos, 1);
    EXPECT_EQ(tix::CpuPosLang, 50);
    EXPECT_FLOAT_EQ(tix::CpuZeiten[1], float(core::TimeSerial(10, 8, 20)));
}

// ---- one-second timer: feed watch

TEST_F(MainTimersTest, FeedWatchCaptionBySecondsSinceTheLastQuote)
{
    const std::string ts = "VELTRAX [Börse]";
    const std::string ausfall = tix::win_version() ? ts + " momentan keine Kurse" : ts + " keine Kurse seit 11 sec.";
    const std::string normal = tix::win_version() ? std::string("VELTRAX") : ts;
    struct Fall {
        int16_t abruf;
        int sekunden;  // -1 = no quote yet
        std::string caption;
    };
    // Four cases around the limit of 10 seconds. With the retrieval off, even 50 seconds of
    // silence set no caption; a last quote time of 0 means that none has come yet.
    const Fall faelle[] = {
        {0, 50, ""},
        {-1, -1, ts + " noch keine Kurse empfangen"},
        {-1, 10, normal},  // equality is no outage
        {-1, 11, ausfall},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.sekunden);
        captions.clear();
        // Each case starts without the caption remembered from the one before, which would
        // otherwise suppress an equal text. The hook is set again after the reset.
        tix::ResetMainTimers();
        tix::timer_hooks::CaptionSetzen = [this](const std::string& t) { captions.push_back(t); };
        setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
        tix::AbrufInit = f.abruf;
        tix::LetzteKursZeit = f.sekunden < 0 ? 0 : core::clock::Now() - f.sekunden / 86400.0;
        tix::SekundenTimer(*bus);
        if (f.caption.empty())
            EXPECT_TRUE(captions.empty());
        else
            EXPECT_EQ(captions, std::vector<std::string>{f.caption});
    }
    tix::SekundenTimer(*bus);  // the same text again is not set again
    EXPECT_EQ(captions.size(), 1u);
}

TEST_F(MainTimersTest, OutageAlarmsOnlyStrictlyInsideTheAlarmHours)
{
    tix::KursausfallAlarm = 1;
    tix::AbrufInit = -1;
    struct Fall {
        int h, m, s;
        bool alarm;
    };
    // The window starts at 08:06, so 08:05 is silent and 08:07 sounds; at the other end 19:59:59
    // still sounds and 20:00:01 does not.
    for (const Fall f : {Fall{10, 0, 0, true}, Fall{20, 0, 1, false}, Fall{8, 5, 0, false}, Fall{8, 7, 0, true},
                         Fall{19, 59, 59, true}, Fall{2, 0, 0, false}}) {
        SCOPED_TRACE(f.h);
        ablauf.clear();
        // Makes each case a new outage; otherwise the alarm of the case before would count as
        // already given.
        tix::AusfallAktiv = 0;
        setzeZeit(mtZeit(2024, 3, 5, f.h, f.m, f.s));
        tix::LetzteKursZeit = core::clock::Now() - 30 / 86400.0;
        tix::SekundenTimer(*bus);
        EXPECT_EQ(tix::AusfallAktiv, f.alarm ? 1 : 0);
        EXPECT_EQ(ablauf, f.alarm ? std::vector<std::string>{"klang qv1.WAV"} : std::vector<std::string>{});
    }
    // With this switch the continuous alarm takes the place of the single sound: the list holds
    // just the one entry.
    tix::KursausfallDaueralarm = 1;
    ablauf.clear();
    setzeZeit(mtZeit(2024, 3, 5, 12, 0, 0));
    tix::LetzteKursZeit = core::clock::Now() - 30 / 86400.0;
    tix::SekundenTimer(*bus);
    EXPECT_EQ(ablauf, std::vector<std::string>{"daueralarm Keine Kurse"});

    // Quotes flow again: the continuous alarm stops.
    ablauf.clear();
    // Set by hand, because the recording hook starts no real alarm that could set it.
    tix::DaueralarmGeladen = 1;
    tix::LetzteKursZeit = core::clock::Now();
    tix::SekundenTimer(*bus);
    EXPECT_EQ(tix::AusfallAktiv, 0);
    EXPECT_EQ(ablauf, std::vector<std::string>{"daueralarm stop"});
}

TEST_F(MainTimersTest, LongOutageRestartsOnceThenTheWatchPausesThirtySeconds)
{
    tix::AbrufInit = -1;
    tix::AusfallNeustart = 1;
    tix::NeustartSekunden = 20;
    setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
    const double letzte = core::clock::Now() - 15 / 86400.0;
    tix::LetzteKursZeit = letzte;
    // 15 seconds are over the outage limit of 10 but below the restart limit of 20.
    tix::SekundenTimer(*bus);  // outage, not yet long enough
    EXPECT_TRUE(ablauf.empty());

    sekunden(6);  // 21 seconds
    tix::SekundenTimer(*bus);
    EXPECT_EQ(ablauf, std::vector<std::string>{"reload"});
    EXPECT_TRUE(geloggt("Keine Kurse seit  21"));

    // Stepped second by second, because a long gap between two ticks would be taken for a pause of
    // the program itself, as the next test shows.
    for (int i = 0; i < 29; ++i) {  // paused: nothing shown, nothing restarted
        sekunden(1);
        tix::SekundenTimer(*bus);
    }
    EXPECT_EQ(ablauf.size(), 1u);

    // The restart is 31 seconds ago, but the last quote is 52 seconds old, and that age is what
    // counts. Without a new quote the feed is therefore restarted again at once.
    sekunden(2);  // the pause is over; the watch measures from the last quote again
    tix::SekundenTimer(*bus);
    EXPECT_EQ(ablauf.size(), 2u);
}

TEST_F(MainTimersTest, APauseOfTheProgramItselfIsNoOutageOfTheFeed)
{
    // Stopped for 30 s (a suspended laptop): the quotes of the pause are still on their way, so
    // the watch counts from the wake-up, and only a real silence after it restarts the feed.
    tix::AbrufInit = -1;
    tix::AusfallNeustart = 1;
    tix::NeustartSekunden = 20;
    setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
    tix::LetzteKursZeit = core::clock::Now();
    tix::SekundenTimer(*bus);
    // No tick for 30 seconds, more than both the outage and the restart limit, yet the tick after
    // the gap must not restart the feed.
    sekunden(30);
    tix::SekundenTimer(*bus);
    EXPECT_TRUE(ablauf.empty());
    EXPECT_FALSE(geloggt("Keine Kurse seit"));
    // 21 steps and not 20, since the restart needs more than NeustartSekunden. The logged 21 shows
    // that the 30 seconds of the gap are left out; counted in, it would be 51.
    for (int i = 0; i < 21; ++i) {
        sekunden(1);
        tix::SekundenTimer(*bus);
    }
    EXPECT_EQ(ablauf, std::vector<std::string>{"reload"});
    EXPECT_TRUE(geloggt("Keine Kurse seit  21"));
}

TEST_F(MainTimersTest, QuoteDuringThePauseEndsTheOutage)
{
    tix::AbrufInit = -1;
    tix::AusfallNeustart = 1;
    tix::NeustartSekunden = 5;
    tix::KursausfallAlarm = 1;
    setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
    tix::LetzteKursZeit = core::clock::Now() - 40 / 86400.0;
    // 40 seconds of silence exceed the restart limit of 5, so this tick raises the alarm and also
    // begins the thirty-second pause.
    tix::SekundenTimer(*bus);
    EXPECT_EQ(tix::AusfallAktiv, 1);
    captions.clear();

    // Still inside the pause. It holds back further restarts, but a fresh quote must end the
    // outage and restore the normal caption at once.
    sekunden(3);
    tix::LetzteKursZeit = core::clock::Now();
    tix::SekundenTimer(*bus);
    EXPECT_EQ(tix::AusfallAktiv, 0);
    EXPECT_EQ(captions, std::vector<std::string>{"VELTRAX [Börse]"});
}

// ---- one-second timer: stop completion

TEST_F(MainTimersTest, StopCompletionClearsTheDayKeepsTheVolumeAndUnrequests)
{
    zweiWertpapiere();
    tix::AbrufInit = -1;
    tix::AbrufStopp = -1;
    tix::AbrufStopArt = 1;
    setzeZeit(mtZeit(2024, 3, 5, 17, 30, 0));
    // A fresh quote keeps the feed watch quiet, so the recorded actions come from the stop alone.
    tix::LetzteKursZeit = core::clock::Now();
    tix::SekundenTimer(*bus);

    EXPECT_EQ(tix::AbrufStopp, 0);
    EXPECT_EQ(tix::AbrufInit, 0);
    EXPECT_EQ(tix::MerkkursGesperrt, 1);
    EXPECT_EQ(tix::AnzeigeText(label.get()), "Abruf beendet");
    EXPECT_EQ(ablauf, (std::vector<std::string>{"timer aus", "menues aus"}));
    EXPECT_EQ(tix::WPTabelle[1].TagesVolumen, 1234.0f);
    EXPECT_EQ(tix::WPTabelle[2].TagesVolumen, 99.0f);  // no day volume: the stored one stays
    for (int16_t s = 1; s <= 2; ++s) {
        const auto& z = tix::KurszeilenTabelle[s];
        EXPECT_EQ(z.Last, 0.0f);
        EXPECT_EQ(z.GVol, 0.0f);
        EXPECT_EQ(z.High, 0.0f);
        EXPECT_EQ(z.LeerZaehler, 0.0f);
        EXPECT_EQ(z.Bid, 10.4f);  // bid, ask and the trend marks stay
        EXPECT_EQ(z.Ask, 10.6f);
        EXPECT_EQ(z.UpDown, "+-+");
    }
    // Exactly one message, with both parameters 0, reaches the adapter's window.
    const auto m = hapl1287();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].wParam, 0);
    EXPECT_EQ(m[0].lParam, 0);
    EXPECT_FALSE(geloggt("Auto-Restart"));
}

// The kind of stop decides what follows: after 1 the retrieval stays off, after 2 it is started
// again. The start has to be the last action, behind switching off the timer and the menus, and
// the kind itself is left at 2.
TEST_F(MainTimersTest, StopForARestartStartsTheRetrievalAgain)
{
    tix::AbrufInit = -1;
    tix::AbrufStopp = -1;
    tix::AbrufStopArt = 2;
    setzeZeit(mtZeit(2024, 3, 5, 11, 0, 0));
    tix::SekundenTimer(*bus);
    EXPECT_TRUE(geloggt("Auto-Restart"));
    EXPECT_EQ(ablauf.back(), "starten");
    EXPECT_EQ(tix::AbrufStopArt, 2);
}

TEST_F(MainTimersTest, DateJumpFreezesTheClockAndTheNextStopEndsTheProgram)
{
    setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
    tix::UhrTimer();
    EXPECT_EQ(tix::AnzeigeText(label.get()), "10:00:00 050324");
    sekunden(1);
    tix::UhrTimer();
    EXPECT_EQ(tix::AnzeigeText(label.get()), "10:00:01 050324");

    // Later ticks must not show the wrong date, so the label keeps the last good time.
    setzeZeit(mtZeit(2024, 3, 1, 10, 0, 2));  // four days back
    tix::UhrTimer();
    EXPECT_EQ(tix::DatumSprung, 1);
    EXPECT_EQ(tix::AnzeigeText(label.get()), "10:00:01 050324");
    sekunden(1);
    tix::UhrTimer();
    EXPECT_EQ(tix::AnzeigeText(label.get()), "10:00:01 050324");  // stands still

    tix::AbrufInit = -1;
    tix::AbrufStopp = -1;
    // A stop of kind 2 would normally start the retrieval again; after a date jump the program end
    // has to win over that.
    tix::AbrufStopArt = 2;
    // Both boxes are modal; close each as it comes.
    QTimer schliessen;
    QObject::connect(&schliessen, &QTimer::timeout, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    // The call below blocks in each modal box, so closing relies on this timer firing inside the
    // box's own event loop. It repeats because two boxes follow each other.
    schliessen.start(5);
    tix::SekundenTimer(*bus);
    schliessen.stop();
    ASSERT_EQ(hinweise.size(), 2u);
    // The date is written month first: 03-01-2024 is the first of March set above.
    EXPECT_EQ(hinweise[0], "!! Das Datum ist soeben auf 03-01-2024 verstellt worden !!" + tix::CRLF +
                               "Bitte Datum und Uhrzeit korrigieren und Programm neu starten");
    EXPECT_EQ(hinweise[1], "Nochmals: Unbedingt  das Datum richtig einstellen und VELTRAX dann neu starten");
    EXPECT_EQ(ablauf.back(), "ende");
    EXPECT_EQ(std::count(ablauf.begin(), ablauf.end(), "starten"), 0);
}

// Five days forward would count as a jump, but with the check switched off the flag stays 0 and
// the label follows the new date.
TEST_F(MainTimersTest, NocheckLeavesTheClockRunningThroughADateJump)
{
    tix::DatumskontrolleAus = 1;
    setzeZeit(mtZeit(2024, 3, 5, 10, 0, 0));
    tix::UhrTimer();
    setzeZeit(mtZeit(2024, 3, 10, 10, 0, 0));
    tix::UhrTimer();
    EXPECT_EQ(tix::DatumSprung, 0);
    EXPECT_EQ(tix::AnzeigeText(label.get()), "10:00:00 100324");
}

}  // namespace
