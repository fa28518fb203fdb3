/*
 * Checks three things around chart windows: aligning a follower window with its leader, finding
 * the drawn element nearest to a click, and the two waiting loops. All of them work on global
 * tables, which the tests fill directly. Time comes from a clock the tests can move, and the
 * waiting loops are driven through the event pump, so a pump callback can count rounds, advance
 * the clock or finish a chart in the middle of a wait.
 */
#include "charts/chart_record.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_registration.h"
#include "charts/windows/chart_sync.h"
#include "charts/windows/chart_waits.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/hit_test.h"
#include "charts/windows/tests/chart_fixture.h"
#include "charts/windows/visible_range.h"
#include "core/form_placement.h"
#include "core/runtime/clock.h"
#include "core/runtime/events.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"

#include <gtest/gtest.h>

namespace {

using tix::ChartFenster;

class SyncTest : public vxtest::ChartFensterTest {};

TEST_F(SyncTest, TheFollowerShowsTheLeadersSpanInItsOwnBars)
{
    const int16_t a = Wertpapier("A");
    const int16_t b = Wertpapier("B");
    int16_t iv = 1;
    tix::DefChart(a, 1, iv);  // 15-minute bars
    iv = 2;
    tix::DefChart(b, 2, iv);  // 60-minute bars of another security
    // The leader shows today from 09:00 (slot 129 ends 09:15) to 12:00 (slot 140).
    tix::ChartSatz& L = ChartFenster[1];
    // Bars 1 to 12 from slot 129 on end at slot 129 + 12 - 1 = 140, the slot used for the expected
    // right edge below.
    L.ErsterSlot = 129;
    L.AnzeigeVon = 1;
    L.AnzeigeBis = 12;
    L.Schalter[1] = 1;
    L.ReplayVerdeckt = 2;
    std::vector<int16_t> neu;
    // Collects the windows that are asked to refresh. Only the follower may appear, since the
    // leader does not change.
    tix::intake_hooks::chart_auffrischen = [&](int16_t, int16_t n) { neu.push_back(n); };
    int16_t ergebnis = -1;
    tix::sync_ausrichten(1, 2, ergebnis);
    EXPECT_EQ(ergebnis, 0);
    const tix::ChartSatz& F = ChartFenster[2];
    // The two windows have different bar lengths, so slots cannot be compared directly. The
    // leader's slot is turned into a time, the time into the follower's bar, and that into a ring
    // position, where a plain difference counts bars even if the ring has wrapped.
    const int32_t pJetzt = tix::ring_position(tix::SucheBar(core::clock::Now(), 2, b), 2);
    const int32_t p1 = tix::ring_position(tix::SucheBar(tix::BarZeit(129, 1, a), 2, b), 2);
    const int32_t p2 = tix::ring_position(tix::SucheBar(tix::BarZeit(140, 1, a), 2, b), 2);
    EXPECT_EQ(F.SichtBalken, pJetzt - p1);
    // The bar at the leader's right edge is counted too, hence the + 1.
    EXPECT_EQ(F.FreiRechts, p2 - pJetzt + 1);
    EXPECT_GT(F.FreiRechts, F.SichtBalken);  // the leader reaches two hours beyond now
    EXPECT_EQ(F.Schalter[1], 1);
    EXPECT_EQ(F.ReplayVerdeckt, 2);
    EXPECT_EQ(F.Bauart, 0);
    EXPECT_EQ(neu, std::vector<int16_t>{2});

    // Leader starting before the follower's oldest bar: the follower starts there.
    L.ErsterSlot = 1;
    tix::RingZustand(2, b).Basis += 1;  // the follower's history begins a day later
    tix::sync_ausrichten(1, 2, ergebnis);
    EXPECT_EQ(ergebnis, 0);
}

TEST_F(SyncTest, WindowsThatCannotBeAlignedSayWhy)
{
    const int16_t a = Wertpapier("A");
    const int16_t k = Wertpapier("K", 5, 1000, tix::wpart::Kombination);
    struct Fall {
        int16_t fuehrer, folger;
        int16_t kf, kg;
        int16_t erwartet;
    };
    ChartFenster[1].WP = a;
    ChartFenster[1].Intervall = 1;
    ChartFenster[2].WP = a;
    ChartFenster[2].Intervall = 1;
    ChartFenster[4].WP = k;
    ChartFenster[4].Intervall = 1;
    // Result 1 is a follower without a security, 2 differing compressions and 3 a combination
    // security. 5 against -5 is accepted, while 0 against -2 is not: the size has to match, not
    // the sign.
    const Fall faelle[] = {{1, 3, 0, 0, 1}, {1, 2, 0, 5, 2}, {1, 2, 0, -2, 2}, {1, 4, 0, 0, 3}, {1, 2, 5, -5, 0}};
    for (const Fall& f : faelle) {
        ChartFenster[static_cast<std::size_t>(f.fuehrer)].Verdichtung = f.kf;
        ChartFenster[static_cast<std::size_t>(f.folger)].Verdichtung = f.kg;
        // A marker value: after a refusal the follower must still hold it.
        ChartFenster[static_cast<std::size_t>(f.folger)].SichtBalken = 77;
        int16_t e = -1;
        tix::sync_ausrichten(f.fuehrer, f.folger, e);
        EXPECT_EQ(e, f.erwartet) << f.folger << " " << f.kf << "/" << f.kg;
        if (e != 0) {
            EXPECT_EQ(ChartFenster[static_cast<std::size_t>(f.folger)].SichtBalken, 77);
        }
    }
    // Positions count from the ring's pointer: the slot it points to is 1, and the slot just
    // before it is the last, equal to the capacity. With the pointer at 10, slot 9 gives that last
    // position.
    EXPECT_EQ(tix::ring_position(tix::RingZustand(1, a).Zeiger, 1), 1);
    tix::RingZustand(1, a).Zeiger = 10;
    EXPECT_EQ(tix::ring_position(9, 1), tix::RingZustand(1, a).Kapazitaet);

    // The synchronisation groups reach it through the core's hook.
    tix::RegistriereChartFenster();
    ChartFenster[1].Verdichtung = ChartFenster[2].Verdichtung = 0;
    ChartFenster[1].ErsterSlot = 129;
    ChartFenster[1].AnzeigeVon = 1;
    ChartFenster[1].AnzeigeBis = 12;
    tix::SyncGruppen[1] = (1 << 1) | (1 << 10);  // window 2 follows window 1
    // 999 is put in before both ways of aligning, so each has to work out the value itself, and
    // the two results must agree.
    ChartFenster[2].FreiRechts = 999;
    tix::SyncGruppe(1);
    const int32_t ueberHook = ChartFenster[2].FreiRechts;
    EXPECT_NE(ueberHook, 999);
    ChartFenster[2].FreiRechts = 999;
    int16_t e = -1;
    tix::sync_ausrichten(1, 2, e);
    EXPECT_EQ(ChartFenster[2].FreiRechts, ueberHook);
}

using HitTest = vxtest::ChartFensterTest;

TEST_F(HitTest, HandlesFirstThenTheLineWithinItsLimits)
{
    tix::AuswahlPixelX = 1;
    tix::AuswahlPixelY = 1;
    // Starts at -1 to show that both outputs are written even when there is nothing to hit;
    // element 0 means no hit.
    int16_t nr = -1, griff = -1;
    tix::naechstes_element(0, 0, nr, griff);
    EXPECT_EQ(nr, 0);
    EXPECT_EQ(griff, 0);
    // Point 0 is the middle of the element, points 1 and 2 are its ends; the handle number
    // returned is this index.
    auto setze = [](int e, float x0, float y0, float x1, float y1, float x2, float y2) {
        tix::AuswahlElemente[static_cast<std::size_t>(e)] = {{{x0, y0, 0}, {x1, y1, 0}, {x2, y2, 0}}};
    };
    // Entry 3 lies far from everything else; the others far away.
    setze(1, 5000, 5000, 4900, 5000, 5100, 5000);
    setze(2, 9000, 9000, 8900, 9000, 9100, 9000);
    setze(3, 1500, 0, 1000, 0, 2000, 0);
    tix::AuswahlZahl = 3;
    // 150 pixels from end 1 still counts as a hit, although a click 60 pixels off a line is
    // refused below: handles reach further than the line.
    tix::naechstes_element(1000, 150, nr, griff);
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(griff, 1);
    // A long line 0..10000 with its points far away: found by the line pass, near its first end.
    setze(3, 5000, 0, 0, 0, 10000, 0);
    tix::naechstes_element(2000, 30, nr, griff);
    EXPECT_EQ(nr, 3);
    EXPECT_EQ(griff, 1);
    // The middle at 5000 is now the nearest point, 200 away along the line, so the handle is 0.
    tix::naechstes_element(5200, 30, nr, griff);
    EXPECT_EQ(griff, 0);
    tix::naechstes_element(2000, 60, nr, griff);  // 60 pixels off the line
    EXPECT_EQ(nr, 0);
    // Point-to-segment distances: vertical, degenerate, past the ends.
    EXPECT_FLOAT_EQ(tix::abstand_strecke(3, 5, 0, 0, 0, 10), 3);
    // Both ends coincide, so the distance is the one to that point: 3 and 4 give 5.
    EXPECT_FLOAT_EQ(tix::abstand_strecke(3, 4, 0, 0, 0, 0), 5);
    // The foot of the perpendicular would lie past the end, so the distance runs to the end point:
    // 13 - 10 = 3.
    EXPECT_FLOAT_EQ(tix::abstand_strecke(0, 13, 0, 0, 0, 10), 3);
    tix::AuswahlPixelX = 2;  // units per pixel count
    EXPECT_FLOAT_EQ(tix::abstand_strecke(6, 5, 0, 0, 0, 10), 3);
    // A scale of 0 gives distance 0 instead of a division by zero.
    tix::AuswahlPixelX = 0;
    EXPECT_FLOAT_EQ(tix::abstand_strecke(6, 5, 0, 0, 0, 10), 0);
}

using WaitTest = vxtest::ChartFensterTest;

TEST_F(WaitTest, ChartsWaitEndsWhenEveryLoadedChartWasDrawnOrGivesUp)
{
    int runden = 0;
    core::SetEventPump([&] { ++runden; });
    // With no chart loaded the events are still handled once, and the log line is written all the
    // same.
    tix::warte_charts();
    EXPECT_EQ(runden, 1);
    EXPECT_EQ(logLines().back(), "10:00:00 Charts da");
    // Loaded but never drawn: the wait gives up after a fixed number of rounds, not after a time.
    tix::ChartGeladen[4] = 1;
    runden = 0;
    tix::warte_charts();
    EXPECT_EQ(runden, 100001);
    runden = 0;
    // The chart is drawn during round 3, and the wait notices it in that same round.
    core::SetEventPump([&] {
        if (++runden == 3) tix::ChartGezeichnet[4] = 1;
    });
    tix::warte_charts();
    EXPECT_EQ(runden, 3);
    // The callback refers to the local counter and must not outlive it.
    core::SetEventPump(nullptr);
}

TEST_F(WaitTest, QuietFeedWaitReturnsAfterAPauseOrThirtySeconds)
{
    // The last quote is 400 ms old, which already counts as a pause, so a single round is enough.
    tix::LetzterKursTick = core::clock::TickCount() - 400;
    int runden = 0;
    core::SetEventPump([&] { ++runden; });
    tix::warte_ruhe();
    EXPECT_EQ(runden, 1);
    const auto zeilen = logLines().size();
    // A quote every 100 ms.
    core::SetEventPump([&] {
        // Each round brings a fresh quote, so the pause never comes and only the time limit ends
        // the wait. Steps of 100 ms explain why the result may lie up to 100 ms past 30 seconds.
        core::clock::Advance(100);
        tix::LetzterKursTick = core::clock::TickCount();
    });
    const uint32_t start = core::clock::TickCount();
    tix::warte_ruhe();
    const uint32_t dauer = core::clock::TickCount() - start;
    EXPECT_GT(dauer, 30000u);
    EXPECT_LE(dauer, 30100u);
    ASSERT_EQ(logLines().size(), zeilen + 1);
    // Skips the time of eight characters and the blank after it.
    EXPECT_EQ(logLines().back().substr(9), "WBL " + std::to_string(dauer));
    core::SetEventPump(nullptr);
}

}  // namespace
