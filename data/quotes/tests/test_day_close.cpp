// The previous trading day's close, the day-end correction of late ticks and the bar writer
// schreib_kurs, on small rings whose slots are known.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "core/boxes.h"
#include "core/program_exit.h"
#include "core/runtime/clock.h"
#include "core/runtime/file_system.h"
#include "core/runtime/record_file.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace dc_test {

// Times are day counts whose fraction is the time of day, so 9.5 * kStunde added to a date means
// 09:30.
constexpr double kStunde = 1.0 / 24.0;
constexpr double kMinute = 1.0 / 1440.0;
constexpr double kMontag0 = 45348.0;  // 2024-02-26, the fixture's first ring day
constexpr double kFr = kMontag0 + 4;   // 2024-03-01
constexpr double kMo = kMontag0 + 7;   // 2024-03-04

// Slots count from 1: in a ring of 40 hour bars, slot 40 is the last record and ends the file at
// 40 * 48 bytes.
tix::KursSatz liesBar(int16_t wp, int16_t k, int32_t slot)
{
    core::RecordFile f(tix::KursDateiName(wp, k), tix::kKursSatzBytes, core::RecordFile::Mode::Read);
    return tix::UnpackKursSatz(f.read(slot));
}

// Puts a bar straight into the given slot, bypassing schreib_kurs, so a test can prepare a ring
// without depending on its mode and time checks.
void schreibBar(int16_t wp, int16_t k, int32_t slot, const tix::KursSatz& bar)
{
    std::array<uint8_t, tix::kKursSatzBytes> rec{};
    tix::PackKursSatz(bar, rec);
    core::RecordFile f(tix::KursDateiName(wp, k), tix::kKursSatzBytes);
    f.write(slot, rec);
}

void tick(int16_t wp, double datum, float kurs, float volumen = 1)
{
    tix::TickSatz t;
    t.Kurs = kurs;
    t.Volumen = volumen;
    t.Datum = datum;
    tix::schreib_trade2(wp, t);
}

class DayCloseTest : public vxtest::QuoteFolderTest {
protected:
    void TearDown() override
    {
        tix::ServerModus = 0;
        // The hook captures this fixture, so it has to go before the fixture does.
        tix::SetHinweisHook({});
        QuoteFolderTest::TearDown();
    }
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
    }
    // A security whose ring starts on the given Monday (09:00 to 17:00, bars of 60/240/480 min).
    int16_t neu(const std::string& name, double basis = kMontag, int16_t art = 1)
    {
        vxtest::Geometrie g;
        g.basisTag = basis;
        g.art = art;
        return NeuesWertpapier(name, g);
    }
    // Runs the correction to its end without a user. Its notice blocks in a loop of its own, so
    // the repeating timer has to be started before the call; nothing after the call runs until the
    // notice is closed.
    void lauf()
    {
        // The notice is modal: close it once its loop runs (the tick readers run events before).
        QTimer schliesser;
        QObject::connect(&schliesser, &QTimer::timeout, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible()) w->close();
        });
        schliesser.start(5);
        tix::tagesende_korrektur();
        schliesser.stop();
        // Widgets given to deleteLater are normally deleted by a running event loop. None runs
        // here, so their deletion is forced before the next run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The three numbers are the securities with ticks after the day's end, the securities
    // corrected and the bars rewritten. The text must match to the character, including the two
    // blanks after "bei".
    static std::string meldung(int spaet, int wps, int bars)
    {
        return "WP hinter Tagesende = " + std::to_string(spaet) + "\r\nEs wurden bei  " + std::to_string(wps) +
               " Wertpapieren " + std::to_string(bars) + " Korrekturen vorgenommen";
    }
    std::vector<std::string> hinweise;
};

TEST_F(DayCloseTest, SchreibKursWritesTheSlotOfTheTime)
{
    using namespace tix;
    const int16_t wp = neu("AAA");
    KursSatz bar;
    bar.Last = 12.5f;
    bar.G5 = 3;
    // Eight hour bars a day from Monday: Friday has four full days before it, and 16:30 lies in
    // its eighth bar, so the slot is 4 * 8 + 8 = 40.
    const double zeit = kFr + 16 * kStunde + 30 * kMinute;  // in Friday's last hour bar
    const int32_t slot = SucheBar(zeit, 1, wp);
    ASSERT_EQ(slot, 40);
    schreib_kurs(zeit, wp, 1, bar);
    EXPECT_EQ(liesBar(wp, 1, 40).Last, 12.5f);
    EXPECT_EQ(liesBar(wp, 1, 40).G5, 3);
    // Slot 40 is the ring's last, so the write replaces a record and the file does not grow.
    EXPECT_EQ(readFile("AAA/kurs1.rel").size(), 40u * 48u);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(DayCloseTest, SchreibKursWritesNothingInClientModeOrOutsideTheRing)
{
    using namespace tix;
    const int16_t wp = neu("AAA");
    const std::string leer = readFile("AAA/kurs1.rel");
    KursSatz bar;
    bar.Last = 1;
    ServerModus = 2;
    schreib_kurs(kFr + 12 * kStunde, wp, 1, bar);
    EXPECT_EQ(readFile("AAA/kurs1.rel"), leer);

    ServerModus = 0;
    // Makes sure that the time really falls below the first slot; otherwise the unchanged file
    // would prove nothing about the lower bound.
    ASSERT_LT(SucheBar(kMontag - 3, 1, wp), 1);
    schreib_kurs(kMontag - 3, wp, 1, bar);  // before the ring
    IntervallTabelle[2][wp].Basis = 0;      // ring not set up
    schreib_kurs(kFr + 12 * kStunde, wp, 2, bar);
    EXPECT_EQ(readFile("AAA/kurs1.rel"), leer);
    // Interval 2 has two bars of 240 minutes a day, so five days make 10 records, still all zero.
    EXPECT_EQ(readFile("AAA/kurs2.rel"), std::string(10 * 48, '\0'));
    EXPECT_TRUE(logLines().empty());
}

TEST_F(DayCloseTest, PreviousDayCloseFromBarOrLateTick)
{
    using namespace tix;
    struct Fall {
        const char* name;
        double heute;      // date of the run, 10:00
        double basis;      // first day of the rings
        int32_t slot;      // interval-1 slot of the previous trading day's last bar
        float barLast;     // 0 = no bar there
        std::vector<std::pair<double, float>> ticks;
        float erwartet;    // previous-day close afterwards (7 = unchanged)
    };
    const double fr1630 = kFr + 16.5 * kStunde, fr1730 = kFr + 17.5 * kStunde;
    const double mo0930 = kMo + 9.5 * kStunde;
    // The bar's close wins over a tick inside the session (50, not 49), but a tick after 17:00
    // wins over the bar (52). Without a bar, the last tick before today counts (49). Monday's 60
    // is today's price and must not be taken on Monday; with nothing earlier, the old value stays.
    const std::vector<Fall> faelle = {
        {"monday: friday's last bar", kMo, kMontag, 40, 50, {{fr1630, 49}, {mo0930, 60}}, 50},
        {"sunday: friday's last bar", kMo - 1, kMontag, 40, 50, {{fr1630, 49}}, 50},
        {"tuesday: monday's last bar", kMo + 1, kMo, 8, 51, {{mo0930, 60}}, 51},
        {"late tick after the close", kMo, kMontag, 40, 50, {{fr1630, 49}, {fr1730, 52}, {mo0930, 60}}, 52},
        {"no bar: the tick before midnight", kMo, kMontag, 40, 0, {{fr1630, 49}}, 49},
        {"no bar and no tick", kMo, kMontag, 40, 0, {{mo0930, 60}}, 7},
        {"bar without ticks", kMo, kMontag, 40, 50, {}, 50},
    };
    for (const Fall& f : faelle) {
        // Each case starts from empty storage, so no bar or tick of the case before can supply the
        // close.
        vxtest::ResetQuoteStorage();
        core::clock::SetFixed(f.heute + 10 * kStunde, 1000000);
        // f refers into the vector, so the pointer difference is the case's index and gives the
        // names AAA0, AAA1 and so on.
        const int16_t wp = neu("AAA" + std::to_string(&f - faelle.data()), f.basis);
        // No bar or tick in the table has the price 7, so finding it afterwards means that nothing
        // was written.
        WPTabelle[wp].Vortagsclose = 7;
        KursSatz bar;
        bar.Last = f.barLast;
        // The record is written even for barLast 0: a stored bar with Last 0 counts as no bar.
        schreibBar(wp, 1, f.slot, bar);
        for (const auto& [t, kurs] : f.ticks) tick(wp, t, kurs);
        // 0 stands for all securities; a number limits the run to that one.
        vortagsclose(0);
        EXPECT_EQ(WPTabelle[wp].Vortagsclose, f.erwartet) << f.name;
    }
}

TEST_F(DayCloseTest, ExternalSecuritiesAreSkippedWithALogLine)
{
    using namespace tix;
    core::clock::SetFixed(kMo + 10 * kStunde, 1000000);
    // One external security comes before the normal one and one after it, so skipping must not end
    // the loop.
    const int16_t e1 = neu("EXT1", kMontag, wpart::Extern);
    const int16_t a = neu("AAA");
    const int16_t e2 = neu("EXT2", kMontag, wpart::Extern);
    WPTabelle[e1].Vortagsclose = WPTabelle[e2].Vortagsclose = 7;
    KursSatz bar;
    bar.Last = 50;
    schreibBar(a, 1, 40, bar);
    vortagsclose(0);
    EXPECT_EQ(WPTabelle[a].Vortagsclose, 50);
    EXPECT_EQ(WPTabelle[e1].Vortagsclose, 7);
    EXPECT_EQ(WPTabelle[e2].Vortagsclose, 7);
    // The log counts the second identical line as a repeat.
    EXPECT_EQ(logLines(), (std::vector<std::string>{"10:00:00 kein Yesterday bei EXTERN", "10:00:00\"", "10:00:00 Ende",
                                                    "10:00:00 Vortagsclose 0"}));
}

TEST_F(DayCloseTest, OneSecurityOnly)
{
    using namespace tix;
    core::clock::SetFixed(kMo + 10 * kStunde, 1000000);
    const int16_t a = neu("AAA");
    const int16_t b = neu("BBB");
    KursSatz bar;
    bar.Last = 50;
    schreibBar(a, 1, 40, bar);
    schreibBar(b, 1, 40, bar);
    vortagsclose(b);
    EXPECT_EQ(WPTabelle[a].Vortagsclose, 0);
    EXPECT_EQ(WPTabelle[b].Vortagsclose, 50);
}

// ---- day-end correction: today is Tuesday 2024-03-05, 18:00, rings from Monday

class DayEndTest : public DayCloseTest {
protected:
    void SetUp() override
    {
        DayCloseTest::SetUp();
        // Tuesday 18:00 is after the session's end at 17:00, so today's ticks from 17:20 and 17:40
        // are already late.
        core::clock::SetFixed(heute + 18 * kStunde, 1000000);
        wp = neu("AAA", kMo);
        // Intervals 1 and 2 have moved past today's session, interval 3 not yet.
        tix::NaechsteZeit[1][wp] = heute + 1 + 10 * kStunde;
        tix::NaechsteZeit[2][wp] = heute + 1 + 13 * kStunde;
        tix::NaechsteZeit[3][wp] = heute + 17 * kStunde;
        // The 13:30 tick lies only in the 240-minute bar, not in the last hour bar. The differing
        // volumes show in the sums which ticks a bar took.
        tick(wp, heute + 13.5 * kStunde, 9, 1);
        tick(wp, heute + 16 * kStunde + 10 * kMinute, 10, 1);
        tick(wp, heute + 16 * kStunde + 50 * kMinute, 12, 2);
        tick(wp, heute + 17 * kStunde + 20 * kMinute, 11, 3);  // late
        tick(wp, heute + 17 * kStunde + 40 * kMinute, 13, 4);  // late
        // The old bar carries a Last that must be replaced and a G1 that must survive the
        // correction.
        tix::KursSatz alt;
        alt.Last = 1;
        alt.G1 = 5;
        schreibBar(wp, 1, 16, alt);
        // The rings start on Monday, so Tuesday's last bar is slot 2 * 8 = 16 in interval 1 and 2
        // * 2 = 4 in interval 2.
        schreibBar(wp, 2, 4, alt);
    }
    static constexpr double heute = kMo + 1;
    int16_t wp = 0;
};

TEST_F(DayEndTest, LastBarsOfThePassedIntervalsTakeTheLateTicks)
{
    using namespace tix;
    lauf();
    const KursSatz b1 = liesBar(wp, 1, 16);  // 16:00 to 17:00
    EXPECT_EQ(b1.Last, 13);
    // 1 + 2 from the last hour plus 3 + 4 from the late ticks; the 240-minute bar below adds the
    // 13:30 tick and reaches 11.
    EXPECT_EQ(b1.IntVol, 10);
    EXPECT_EQ(b1.High, 13);
    EXPECT_EQ(b1.Low, 10);
    EXPECT_EQ(b1.Open, 10);
    EXPECT_EQ(b1.G1, 5);
    const KursSatz b2 = liesBar(wp, 2, 4);  // 13:00 to 17:00
    EXPECT_EQ(b2.Open, 9);
    EXPECT_EQ(b2.Low, 9);
    EXPECT_EQ(b2.IntVol, 11);
    EXPECT_EQ(b2.Last, 13);
    EXPECT_EQ(readFile("AAA/kurs3.rel"), std::string(10 * 48, '\0'));  // its clock is still inside today
    // Five ticks are stored, and the field now stands at the fifth, the newest late one.
    EXPECT_EQ(WPTabelle[wp].NachzueglerSatz, 5);
    EXPECT_EQ(hinweise, std::vector<std::string>{meldung(1, 1, 2)});
}

TEST_F(DayEndTest, RepeatedRunCorrectsOnlyAfterNewLateTicks)
{
    using namespace tix;
    lauf();
    KursSatz markiert = liesBar(wp, 1, 16);
    // 99 is no tick's price: a second rewrite from the ticks would bring back 13 and give itself
    // away.
    markiert.Last = 99;
    schreibBar(wp, 1, 16, markiert);
    lauf();
    EXPECT_EQ(liesBar(wp, 1, 16).Last, 99);
    // The security still counts as having late ticks, but nothing is corrected, as none has been
    // added since the last run.
    EXPECT_EQ(hinweise.back(), meldung(1, 0, 0));

    // A new late tick: the last bars are rewritten with it.
    tick(wp, heute + 17 * kStunde + 50 * kMinute, 14, 5);
    lauf();
    const KursSatz b1 = liesBar(wp, 1, 16);
    EXPECT_EQ(b1.Last, 14);
    EXPECT_EQ(b1.High, 14);
    // The bar is built anew from its ticks, 10 + 5, and not added to the 10 already stored, which
    // would give 25.
    EXPECT_EQ(b1.IntVol, 15);
    EXPECT_EQ(liesBar(wp, 2, 4).IntVol, 16);
    EXPECT_EQ(WPTabelle[wp].NachzueglerSatz, 6);
    EXPECT_EQ(hinweise.back(), meldung(1, 1, 2));
}

TEST_F(DayCloseTest, DayEndWithoutLateTicksCorrectsNothing)
{
    using namespace tix;
    const double heute = kMo + 1;
    core::clock::SetFixed(heute + 18 * kStunde, 1000000);
    const int16_t wp = neu("BBB", kMo);
    // All three intervals have moved past today, so their clocks are not what holds the correction
    // back.
    for (int k = 1; k <= 3; ++k) NaechsteZeit[k][wp] = heute + 2;
    // A leftover from an earlier day; a run that finds no late tick must set it back to 0.
    WPTabelle[wp].NachzueglerSatz = 1;
    tick(wp, heute + 16 * kStunde, 10);
    lauf();
    EXPECT_EQ(readFile("BBB/kurs1.rel"), std::string(40 * 48, '\0'));
    EXPECT_EQ(WPTabelle[wp].NachzueglerSatz, 0);
    EXPECT_EQ(hinweise, std::vector<std::string>{meldung(0, 0, 0)});
}

}  // namespace dc_test
