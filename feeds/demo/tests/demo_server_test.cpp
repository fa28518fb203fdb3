// The demo quote server: replayed day files in runs, the invented prices and their bands, the
// range of securities, start refusals, the clock tools on the program clock, single quotes,
// the speed test and the road into the real tick rings.
#include <gtest/gtest.h>

#include "core/boxes.h"
#include "core/damaged_files.h"
#include "core/program_exit.h"
#include "core/program_globals.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/events.h"
#include "core/settings_globals.h"
#include "core/start_files.h"
#include "data/quotes/tick_ring.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "feeds/demo/demo_clock.h"
#include "feeds/demo/demo_server.h"
#include "feeds/testing/modal_closer.h"
#include "intake/intake_globals.h"
#include "realtime/tick_intake.h"
#include "core/testing/reader_damage.h"

#include <cmath>
#include <ctime>

namespace {

using formats::PufferSatz;

// One call of the Mehrere target: the security it was for and copies of its quotes, numbered from
// 0 here.
struct Lauf {
    int16_t s = 0;
    std::vector<PufferSatz> saetze;
};

// The fixture stands in for the server's targets: the Recorder's functions write each call into
// these members, so a test can check order, security and count without the real tick rings.
// Messages to the user land in hinweise.
class DemoServerTest : public vxtest::QuoteFolderTest {
protected:
    std::vector<Lauf> laeufe;
    std::vector<std::pair<int16_t, PufferSatz>> einzeln;
    std::vector<std::pair<int16_t, int16_t>> zeilen;  // security, target
    std::vector<std::string> hinweise;
    int minutenpruefungen = 0, tickeditor = 0;
    feedtest::ModalSchliesser schliesser;

    // The retrieval and server flags are process-wide, so a test that sets one would otherwise
    // change the next; a left-over AbrufInit, for instance, makes StartStop refuse.
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::ResetIntakeGlobals();
        tix::ResetTickIntake();
        tix::AbrufInit = 0;
        tix::TCPKursServerAn = 0;
        tix::DDEServerAn = 0;
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    }
    // The hint hook holds this fixture and the event pump holds locals of a test, so both are
    // taken out before the base class clears up.
    void TearDown() override
    {
        tix::SetHinweisHook(nullptr);
        core::SetEventPump(nullptr);
        tix::ResetTickIntake();
        QuoteFolderTest::TearDown();
    }
    // The returned functions write into this fixture, so a server built with them must not outlive
    // it. A server built without them uses the real targets, as the last replay test does.
    tix::DemoZiele Recorder()
    {
        tix::DemoZiele z;
        // The server's run counts from 1: entry 0 is skipped and the n quotes stand at 1 to n.
        // They are copied because the span only views the caller's buffer.
        z.Mehrere = [this](std::span<PufferSatz> lauf, int16_t n, int16_t s) {
            laeufe.push_back({s, std::vector<PufferSatz>(lauf.begin() + 1, lauf.begin() + 1 + n)});
        };
        z.Einzeln = [this](PufferSatz& p, int16_t s) { einzeln.emplace_back(s, p); };
        z.Weiterreichen = [this](const PufferSatz&, int16_t s, int16_t ziel) { zeilen.emplace_back(s, ziel); };
        z.Minutenpruefung = [this] { ++minutenpruefungen; };
        z.Tickeditor = [this] { ++tickeditor; };
        return z;
    }
    // A day file of the security with the given prices (volumes 100, 200, ...; times 9:05:00 on).
    std::string Tagesdatei(int16_t wp, int zeilenZahl, double tag = kNow)
    {
        std::string text;
        for (int i = 1; i <= zeilenZahl; ++i) {
            char z[96];
            std::snprintf(z, sizeof z, " %d \t %g\t %d\t 9:05:%02d\r\n", 4710 + i, 100.0 + i / 4.0, i * 100, i);
            text += z;
        }
        // The name comes with its folder while writeFile gets it relative to the test folder,
        // hence the cut. The full name is returned to compare with the server's file list.
        const std::string name = tix::DemoDateiName(wp, std::floor(tag));
        writeFile(name.substr(folder().size()), text);
        return name;
    }
    void Wertpapiere(int n)
    {
        for (int i = 1; i <= n; ++i) NeuesWertpapier("WP" + std::to_string(i));
    }
};

TEST_F(DemoServerTest, ReplayOfSevenLinesInRunsOfThreeStopsAfterTheLastLine)
{
    Wertpapiere(1);
    const std::string datei = Tagesdatei(1, 7);
    tix::DemoServer d(Recorder());
    // List position 0 stands for security 1; choosing it also fills Dateien with that security's
    // day files.
    d.WPGewaehlt(0);
    ASSERT_EQ(d.Dateien, std::vector<std::string>{datei}) << "the day file is listed with its folder";
    d.KurseJeLauf = "3";
    d.TicksAutoLoeschen = 0;
    // Only the TCP flag is on and the DDE flag stays 0 from SetUp, so three passes give three
    // entries in zeilen.
    tix::TCPKursServerAn = 1;
    d.StartStop();
    EXPECT_EQ(d.Beschriftung, "STOP");
    EXPECT_TRUE(d.TimerAn());
    // Three passes use up seven lines as 3, 3 and 1; the two further calls must add no fourth run.
    for (int i = 0; i < 5; ++i) d.Timer1();

    ASSERT_EQ(laeufe.size(), 3u);
    EXPECT_EQ(laeufe[0].saetze.size(), 3u);
    EXPECT_EQ(laeufe[1].saetze.size(), 3u);
    EXPECT_EQ(laeufe[2].saetze.size(), 1u);
    EXPECT_FLOAT_EQ(laeufe[0].saetze[0].Letzter, 100.25f);
    EXPECT_FLOAT_EQ(laeufe[2].saetze[0].Letzter, 101.75f);
    EXPECT_FLOAT_EQ(laeufe[2].saetze[0].Volumen, 700.0f);
    EXPECT_EQ(zeilen.size(), 3u) << "one quote line per security and pass";
    EXPECT_EQ(d.Beschriftung, "START");
    EXPECT_EQ(d.DemoAktiv, 0);
    EXPECT_FALSE(d.DateiOffen());
    EXPECT_EQ(d.DemoZaehler, 7);
    // Each line moved the program clock to its time; the date stayed.
    EXPECT_EQ(core::Hour(core::clock::Now()), 9);
    EXPECT_EQ(core::Minute(core::clock::Now()), 5);
    EXPECT_EQ(core::Second(core::clock::Now()), 7);
    EXPECT_EQ(std::floor(core::clock::Now()), std::floor(kNow));
    // The minute check comes once per line, not once per run, so no minute is jumped over inside a
    // run.
    EXPECT_EQ(minutenpruefungen, 7);
}

// A replayed day file on each kind of damage is named once when the replay ends; a line's value
// that no price or volume can be keeps the one before, and a day of ticks plays whole.
TEST_F(DemoServerTest, DamagedReplayFilesAreNamedOnceAndTheirBadValuesKeepTheOneBefore)
{
    Wertpapiere(1);
    const std::string datei = tix::DemoDateiName(1, std::floor(kNow));
    const std::string gut = " 1 \t 100.5\t 100\t 9:05:01\r\n 2 \t 101\t 200\t 9:05:02\r\n";
    std::string viele;
    // The volume is the largest signed 32-bit number and has to be accepted, as the counterpart to
    // the refused 9e12 below.
    for (int i = 0; i < 30000; ++i) viele += " " + std::to_string(i) + " \t 4528.75\t 2147483647\t 23:59:59\r\n";
    std::vector<PufferSatz> gespielt;
    // Each play uses a new server, so neither counter nor open file carries over. The 30000 lines
    // need 300 passes of 100; the limit of 400 leaves room for them and still ends a replay that
    // never stops.
    const auto spielen = [&] {
        laeufe.clear();
        tix::DemoServer d(Recorder());
        d.WPGewaehlt(0);
        d.KurseJeLauf = "100";
        d.TicksAutoLoeschen = 0;
        d.ZeitSetzen = 0;
        d.StartStop();
        for (int i = 0; i < 400 && d.TimerAn(); ++i) d.Timer1();
        // Joining the runs lets the checks count lines without regard to where one run ends and
        // the next begins.
        gespielt.clear();
        for (const Lauf& l : laeufe) gespielt.insert(gespielt.end(), l.saetze.begin(), l.saetze.end());
    };
    // Each case gives a name, the file's contents and a part of the expected message, or nullptr
    // where none may come. Lines count from 1, which is why the case with its bad line in front
    // expects "Zeile 1". The price 1e40 is past a float's range of about 3.4e38.
    vxtest::PruefeLeseschaeden(datei, {
        {"two ticks", gut, nullptr},
        {"a day of ticks", viele, nullptr},
        {"an infinite price", gut + " 3 \t INF\t 300\t 9:05:03\r\n", "Zeile 3: INF"},
        {"a price past any price", " 3 \t 1e40\t 300\t 9:05:03\r\n" + gut, "Zeile 1: 1e40 ist zu groß"},
        {"a volume past a long", gut + " 3 \t 102\t 9e12\t 9:05:03\r\n", "Zeile 3: 9e12 ist zu groß"},
        {"letters for a price", gut + " 3 \t abc\t 300\t 9:05:03\r\n", "Zeile 3: abc"},
        {"a control character", gut + " 3 \t 1\x01\t 300\t 9:05:03\r\n", "Steuerzeichen"},
        {"cut inside a line", gut + " 3 \t 10", "gekürzt"},
        {"grown past a day of ticks", std::string(56000000, 'x') + "\r\n", "größer, als sie sein kann"},
    }, spielen, hinweise);
    // The refused values keep the line before's; a day of ticks arrives whole.
    writeFile(datei.substr(folder().size()), gut + " 3 \t INF\t 9e12\t 9:05:03\r\n 4 \t 103\t 400\t 9:05:04\r\n");
    tix::ResetDateiMeldungen();
    spielen();
    ASSERT_EQ(gespielt.size(), 4u);
    EXPECT_FLOAT_EQ(gespielt[2].Letzter, 101.0f);
    EXPECT_FLOAT_EQ(gespielt[2].Volumen, 200.0f);
    EXPECT_FLOAT_EQ(gespielt[3].Letzter, 103.0f);
    writeFile(datei.substr(folder().size()), viele);
    spielen();
    ASSERT_EQ(gespielt.size(), 30000u);
    EXPECT_FLOAT_EQ(gespielt.back().Letzter, 4528.75f);
    hinweise.clear();
}

TEST_F(DemoServerTest, TwoSecuritiesShareOneFileAndTheBandsBoundTheSpread)
{
    Wertpapiere(2);
    Tagesdatei(1, 4);
    tix::DemoServer d(Recorder());
    d.WPGewaehlt(0);
    d.KurseJeLauf = "2";
    d.OffsetVon = "1";
    d.OffsetBis = "2";
    d.ZeitSetzen = 0;
    d.TicksAutoLoeschen = 0;
    d.StartStop();
    d.Timer1();
    ASSERT_EQ(laeufe.size(), 2u);
    EXPECT_EQ(laeufe[0].s, 1);
    EXPECT_EQ(laeufe[1].s, 2);
    EXPECT_FLOAT_EQ(laeufe[1].saetze[0].Letzter, 100.75f) << "the second security gets the next lines";
    EXPECT_EQ(minutenpruefungen, 0);
    for (const auto& l : laeufe)
        for (const auto& p : l.saetze) {
            // The extra 1e-4 absorbs float rounding, since neighbouring floats near 100 lie about
            // 0.000008 apart.
            EXPECT_LE(p.Brief - p.Letzter, 0.099f + 1e-4f);
            EXPECT_LE(p.Letzter - p.Geld, 0.099f + 1e-4f);
            EXPECT_LT(p.Briefgroesse, 10.0f);
            EXPECT_GE(p.Geldgroesse, 10.0f);
            EXPECT_LT(p.Geldgroesse, 20.0f);
        }

    // A price and the divisor expected for its spread. The cases sit on both sides of the edges:
    // 200 still gives 1000, 200.1 gives 50 up to and including 10000. Prices in no band, such as
    // 200.05, 10000.5 and -1, give 10.
    struct Fall {
        float kurs, teiler;
    };
    for (const Fall f : {Fall{2, 10000}, Fall{0, 10000}, Fall{200, 1000}, Fall{200.05f, 10}, Fall{200.1f, 50},
                         Fall{10000, 50}, Fall{10000.5f, 10}, Fall{-1, 10}})
        EXPECT_EQ(tix::DemoSpreadTeiler(f.kurs), f.teiler) << f.kurs;
}

TEST_F(DemoServerTest, RandomWalkClockPricesAndTheRangeOfSecurities)
{
    Wertpapiere(8);
    tix::DemoServer d(Recorder());
    d.MitDatei = false;
    d.KurseJeLauf = "100";
    d.StartStop();
    d.Timer1();
    ASSERT_EQ(laeufe.size(), 1u);
    // The walk begins at 1000, so the first quote is measured from there. The price before the
    // step decides which bound holds: a quote leaving 1000 may move by 0.01, one leaving 1000.01
    // by up to 5.00.
    float vorher = 1000;
    for (const auto& p : laeufe[0].saetze) {
        if (vorher <= 1000)
            EXPECT_LE(std::fabs(p.Letzter - vorher), 0.0111f) << "at or below 1000 a quote moves by at most 0.01";
        else
            EXPECT_LE(std::fabs(p.Letzter - vorher), 5.01f);
        EXPECT_LE(p.Brief - p.Letzter, 1.0f);
        EXPECT_GE(p.Geldgroesse, 50.0f);
        vorher = p.Letzter;
    }
    EXPECT_GT(laeufe[0].saetze[99].Volumen, laeufe[0].saetze[0].Volumen);

    // Above 1000 the steps grow to whole cents up to 5.00; a price below 0 starts again at 1000.
    d.DemoKurs = 2000;
    PufferSatz p;
    for (int i = 0; i < 200; ++i) {
        // KursMachen steps on from DemoKurs, so the old value has to be taken before the call.
        const float a = d.DemoKurs;
        d.KursMachen(p);
        EXPECT_LE(std::fabs(p.Letzter - a), 5.01f);
        // A price in whole cents times 100 is a whole number; near 200000 neighbouring floats are
        // about 0.016 apart, hence the tolerance of 0.05.
        EXPECT_NEAR(p.Letzter * 100, std::round(p.Letzter * 100), 0.05);
    }
    d.DemoKurs = -0.5f;
    d.DemoRichtung = -2;
    d.KursMachen(p);
    EXPECT_EQ(p.Letzter, 1000.0f);

    // Clock prices: the 14th at 15:32:45.
    core::clock::SetFixed(core::DateSerial(2024, 3, 14) + (15 * 3600 + 32 * 60 + 45) / 86400.0, 2000000);
    // The 5 must not show up in the result: day 14, hour 15, minute 32 and second 45 are set side
    // by side as 141532.45.
    d.DemoKurs = 5;
    d.UhrKurse = 1;
    d.KursMachen(p);
    EXPECT_FLOAT_EQ(p.Letzter, 141532.45f);

    // The range follows the list position and the offsets, bounded by the securities.
    struct Fall {
        int position;
        const char *von, *bis;
        int16_t erster, letzter;
    };
    // The ends are position plus offset: 4+0 to 4+2 is 4 to 6; 7+1 to 7+3 is 8 to 10, cut to the
    // eighth and last security; 0-3 to 0+1 is -3 to 1, cut to 1.
    for (const Fall f : {Fall{4, "0", "2", 4, 6}, Fall{7, "1", "3", 8, 8}, Fall{0, "-3", "1", 1, 1}}) {
        laeufe.clear();
        d.WPListe = f.position;
        d.OffsetVon = f.von;
        d.OffsetBis = f.bis;
        // With one quote per security, the first and last runs are the ends of the range. The
        // server is still running, so the changed fields must take effect at the next pass without
        // a new start.
        d.KurseJeLauf = "1";
        d.Timer1();
        ASSERT_FALSE(laeufe.empty()) << f.position;
        EXPECT_EQ(laeufe.front().s, f.erster);
        EXPECT_EQ(laeufe.back().s, f.letzter);
    }
}

TEST_F(DemoServerTest, StartIsRefusedWhileTheRetrievalRunsOrWithoutAFile)
{
    Wertpapiere(1);
    tix::DemoServer d(Recorder());
    d.WPGewaehlt(0);
    // Any other start condition is left alone here, so the refusal comes from the running
    // retrieval.
    tix::AbrufInit = 1;
    d.StartStop();
    EXPECT_EQ(d.DemoAktiv, 0);
    ASSERT_EQ(hinweise.size(), 1u);
    EXPECT_EQ(hinweise[0], "Der Demomodus geht nur wenn der normale Kursabruf beendet ist !");

    tix::AbrufInit = 0;
    d.StartStop();
    EXPECT_EQ(d.DemoAktiv, 0);
    EXPECT_EQ(hinweise.back(), "Bitte einen Dateinamen auswählen oder zuerst Demodateien erzeugen!");
    EXPECT_EQ(tickeditor, 1) << "no day file at all: the tick editor opens";

    // A weekend start warns and runs.
    core::clock::SetFixed(core::DateSerial(2024, 3, 9) + 0.5, 2000000);
    // 9 March 2024 is a Saturday. File mode is switched off so that the missing day file, which
    // refused the start above, cannot refuse this one too.
    d.MitDatei = false;
    d.StartStop();
    EXPECT_EQ(hinweise.back(), "Keine Tickverarbeitung am Wochenende !");
    EXPECT_EQ(d.DemoAktiv, -1);
    // StartStop is a toggle: the same call that started the server stops it and puts the caption
    // back.
    d.StartStop();
    EXPECT_EQ(d.DemoAktiv, 0);
    EXPECT_EQ(d.Beschriftung, "START");
}

TEST_F(DemoServerTest, StopInTheContinuousModeEndsTheLoopAndPauseStillYields)
{
    Wertpapiere(1);
    tix::DemoServer d(Recorder());
    d.MitDatei = false;
    // The interval "1" selects the continuous mode, in which one Timer1 call loops until it is
    // stopped instead of making a single pass.
    d.Intervall = "1";
    d.StartStop();
    int pumpen = 0;
    // The pump plays the user: Timer1 does not return by itself, so STOP can only arrive while it
    // yields. The third yield falls at 300 runs, and no run may follow it.
    core::SetEventPump([&] {
        if (++pumpen == 3) d.StartStop();  // STOP clicked during a yield
    });
    d.Timer1();
    EXPECT_EQ(d.DemoAktiv, 0);
    EXPECT_EQ(d.DemoZaehler, 0) << "the click resets the counter";
    const size_t nachStop = laeufe.size();
    EXPECT_EQ(nachStop, 300u) << "yields every 100 quotes";
    d.Timer1();
    EXPECT_EQ(laeufe.size(), nachStop);

    // Paused passes make no quotes; the loop must still give the click its chance.
    laeufe.clear();
    pumpen = 0;
    // A loop that yielded only after quotes would never yield here and the test would hang; pumpen
    // starts again at 0 so that the third yield stops it once more.
    d.Pause = true;
    d.StartStop();
    d.Timer1();
    EXPECT_TRUE(laeufe.empty());
    EXPECT_EQ(d.DemoAktiv, 0);
}

TEST_F(DemoServerTest, ClockToolsMoveOnlyTheProgramClock)
{
    struct Fall {
        int h, m;
        std::optional<tix::Tageszeit> erwartet;
    };
    // From the night, 1:59 and 3:10, the tool jumps to 6:55; in the day it goes to the next full
    // minute, carrying 12:59 to 13:00. From 22:02 it jumps to 23:59:55, and at 23:59 there is no
    // next time.
    const Fall faelle[] = {{1, 59, tix::Tageszeit{6, 55, 0}},  {3, 10, tix::Tageszeit{6, 55, 0}},
                           {12, 59, tix::Tageszeit{13, 0, 0}}, {22, 1, tix::Tageszeit{22, 2, 0}},
                           {22, 2, tix::Tageszeit{23, 59, 55}}, {23, 59, std::nullopt}};
    for (const Fall& f : faelle) {
        const auto t = tix::NaechsteMinute(f.h, f.m);
        ASSERT_EQ(t.has_value(), f.erwartet.has_value()) << f.h << ":" << f.m;
        if (t) {
            EXPECT_EQ(t->Sekunden(), f.erwartet->Sekunden()) << f.h << ":" << f.m;
        }
    }
    EXPECT_EQ(tix::PlusEineStunde(23).Sekunden(), 0);
    EXPECT_EQ(tix::PlusEineStunde(9).Sekunden(), 10 * 3600);

    const std::time_t vorher = std::time(nullptr);
    tix::DemoServer d(Recorder());
    d.NaechsteMinuteSetzen();  // 10:00 -> 10:01
    EXPECT_EQ(core::Minute(core::clock::Now()), 1);
    EXPECT_EQ(minutenpruefungen, 1);
    d.StundeSetzen(17);
    EXPECT_EQ(core::Hour(core::clock::Now()), 17);
    EXPECT_EQ(core::Minute(core::clock::Now()), 0);
    // The tools work through an offset on the program clock; it is cleared first so that the fixed
    // 23:30 is not shifted by the steps before.
    core::clock::SetOffsetSeconds(0);
    core::clock::SetFixed(std::floor(kNow) + 23.5 / 24.0, 2000000);
    d.EineStundeWeiter();
    // The tiny addition keeps a value rounded just below midnight from counting as the day before.
    // The clock thus goes from 23:30 back to 0:00 of the same day.
    EXPECT_EQ(std::floor(core::clock::Now() + 1e-9), std::floor(kNow)) << "the date stays";
    EXPECT_LT(core::clock::Time(), 1.0 / 86400.0);
    EXPECT_EQ(minutenpruefungen, 3);
    EXPECT_LE(std::abs(std::time(nullptr) - vorher), 5) << "the computer's clock is untouched";
    // The offset belongs to the whole process and would shift the clock of the tests that follow.
    core::clock::SetOffsetSeconds(0);
}

TEST_F(DemoServerTest, SingleQuoteSpeedTestAndFeedKind)
{
    Wertpapiere(3);
    tix::DemoServer d(Recorder());
    // List position 1 is the second row, thus security 2.
    d.WPListe = 1;
    tix::DDEServerAn = 1;
    d.KursSenden();
    ASSERT_EQ(einzeln.size(), 1u);
    EXPECT_EQ(einzeln[0].first, 2);
    EXPECT_FLOAT_EQ(einzeln[0].second.Letzter, 100.0f);
    EXPECT_FLOAT_EQ(einzeln[0].second.Geld, 99.9f);
    EXPECT_FLOAT_EQ(einzeln[0].second.Brief, 100.1f);
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_EQ(zeilen[0].second, 2) << "the DDE item only";

    einzeln.clear();
    d.SpeedAnzahl = "5";
    d.Speedtest();
    // Five quotes from security 2 on, with three securities, wrap round after the last: 2, 3, 1,
    // 2, 3.
    std::vector<int16_t> folge;
    for (const auto& e : einzeln) folge.push_back(e.first);
    EXPECT_EQ(folge, (std::vector<int16_t>{2, 3, 1, 2, 3}));

    d.AnbieterWahl = 5;
    d.AnbieterAktivieren();
    EXPECT_EQ(tix::Datenquelle, 5);
}

TEST_F(DemoServerTest, ReplayFillsTheTickRingAndTodaysTicksCanBeDeleted)
{
    Wertpapiere(1);
    Tagesdatei(1, 5);
    // Without a Recorder the server feeds the real intake, so the ticks can be read back from the
    // ring.
    tix::DemoServer d;
    d.WPGewaehlt(0);
    // Five per run for five lines: one pass must both play them all and notice the end of the
    // file, since the server has to be off after a single Timer1.
    d.KurseJeLauf = "5";
    d.ZeitSetzen = 0;
    d.StartStop();
    d.Timer1();
    EXPECT_EQ(d.DemoAktiv, 0);
    EXPECT_EQ(tix::WPTabelle[1].TickZeiger, 5);
    tix::TickSatz letzter;
    // Entry 5 is the newest tick, 100 + 5/4 = 101.25.
    tix::lies_trade2(1, 5, letzter);
    EXPECT_FLOAT_EQ(letzter.Kurs, 101.25f);

    d.HeutigeTicksLoeschen();
    EXPECT_EQ(tix::WPTabelle[1].TickZeiger, 0) << "today's five ticks are gone";
}

}  // namespace

#include "feeds/demo/demoserver_form.h"

#include <QScreen>

namespace {

// The demo window shows all its frames, but never taller than the screen's free area: its
// frames scroll inside it, and it stands on the screen.
TEST_F(DemoServerTest, TheDemoWindowFitsTheScreen)
{
    NeuesWertpapier("DEMO1");
    tix::Demoserver& f = tix::ZeigeDemoserver();
    // The window's final size and frame are known only once its show and layout events have run.
    QCoreApplication::processEvents();
    const QRect frei = f.screen()->availableGeometry();
    EXPECT_LE(f.frameGeometry().height(), frei.height());
    EXPECT_TRUE(frei.contains(f.frameGeometry()));
    // The lower bound catches a window shrunk to almost nothing, which would pass both checks
    // above.
    EXPECT_GE(f.height(), 200);
    f.close();
}

}  // namespace
