#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/zones/zone_computation.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "core/runtime/runtime_error.h"
#include "core/trading_calendar.h"
#include "data/quotes/bar_resume.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace time_grid_tests {

using vxtest::Geometrie;

constexpr double kEineSekunde = 1.0 / 86400.0;

double Um(double tag, int stunde, int minute, int sekunde = 0)
{
    return tag + (stunde * 3600.0 + minute * 60.0 + sekunde) / 86400.0;
}

Geometrie FuenfMinuten()
{
    Geometrie g;
    g.startMinuten = 540;
    g.dauerMinuten = 510;
    g.minuten[1] = 5;
    g.minuten[2] = 30;
    g.minuten[3] = 510;
    g.tage[1] = 6;
    g.tage[2] = 6;
    g.tage[3] = 60;
    return g;
}

class TimeGridTest : public vxtest::QuoteFolderTest {
protected:
    // Every slot of the ring maps to its bar's end and back.
    void PruefeUmkehrung(int16_t wp, int16_t k, const std::string& fall)
    {
        const tix::IntervallSatz& iv = tix::IntervallTabelle[k][wp];
        for (int32_t p = 1; p <= iv.Kapazitaet; ++p) {
            const double t = tix::BarZeit(p, k, wp);
            const int32_t q = tix::SucheBar(t, k, wp);
            ASSERT_EQ(q, p) << fall << " interval " << k << " slot " << p << " time " << t;
            ASSERT_EQ(tix::SuchLage, -1) << fall << " slot " << p;
            const int wd = core::Weekday(t);
            ASSERT_TRUE(wd >= 2 && wd <= 6) << fall << " slot " << p << " lies on a weekend";
        }
    }
};

TEST_F(TimeGridTest, BarTimesOfTheFiveMinuteGrid)
{
    const int16_t wp = NeuesWertpapier("FDAX", FuenfMinuten());
    struct Fall {
        int32_t slot;
        double zeit;
    };
    const Fall faelle[] = {
        {1, Um(kMontag, 9, 5)},
        {102, Um(kMontag, 17, 30)},  // minute 0 of the next day belongs to the day before
        {103, Um(kMontag + 1, 9, 5)},
        {511, Um(kMontag + 7, 9, 5)},
        {510, Um(kMontag + 4, 17, 30)},
    };
    for (const Fall& f : faelle) {
        EXPECT_NEAR(tix::BarZeit(f.slot, 1, wp), f.zeit, 1e-9) << f.slot;
        EXPECT_EQ(tix::BarZeitWochentag, core::Weekday(f.zeit)) << f.slot;
    }
    // The counters of the plain grid count every call.
    EXPECT_EQ(tix::BarZeitZaehler[0], 5);
    EXPECT_EQ(tix::BarZeitZaehler[1], 0);
}

TEST_F(TimeGridTest, AWednesdayBaseCountsTradingDaysOverTheWeekend)
{
    Geometrie g;
    g.basisTag = kMontag + 2;  // Wednesday
    const int16_t wp = NeuesWertpapier("MID", g);
    // Interval 1: 8 bars a day; the last bar of trading days 0..4.
    const double erwartet[] = {kMontag + 2, kMontag + 3, kMontag + 4, kMontag + 7, kMontag + 8};
    for (int tag = 0; tag < 5; ++tag) {
        const double t = tix::BarZeit(8 * (tag + 1), 1, wp);
        EXPECT_NEAR(t, Um(erwartet[tag], 17, 0), 1e-9) << tag;
        EXPECT_EQ(tix::BarZeitWochentag, core::Weekday(erwartet[tag])) << tag;
    }
}

TEST_F(TimeGridTest, SearchIsTheInverseOfBarTimeOverWholeRings)
{
    struct Ring {
        std::string name;
        Geometrie g;
    };
    std::vector<Ring> ringe;
    for (int basis = 0; basis < 5; ++basis) {
        Geometrie g;
        g.basisTag = kMontag + basis;
        ringe.push_back({"KLEIN" + std::to_string(basis), g});
        Geometrie f = FuenfMinuten();
        f.basisTag = kMontag + basis;
        ringe.push_back({"FUENF" + std::to_string(basis), f});
    }
    for (const Ring& r : ringe) {
        const int16_t wp = NeuesWertpapier(r.name, r.g);
        for (int16_t k = 1; k <= 3; ++k) {
            tix::IntervallSatz& iv = tix::IntervallTabelle[k][wp];
            for (const int32_t zeiger : {1, 2, iv.Kapazitaet / 2 + 1, iv.Kapazitaet}) {
                iv.Zeiger = zeiger;
                PruefeUmkehrung(wp, k, r.name + " Zeiger " + std::to_string(zeiger));
            }
        }
    }
}

TEST_F(TimeGridTest, SearchIsTheInverseForASessionPastMidnight)
{
    Geometrie g;
    g.startMinuten = 1320;  // 22:00 for 8 hours
    g.dauerMinuten = 480;
    for (int basis = 0; basis < 5; ++basis) {
        g.basisTag = kMontag + basis;
        const int16_t wp = NeuesWertpapier("NACHT" + std::to_string(basis), g);
        for (int16_t k = 1; k <= 3; ++k) {
            tix::IntervallTabelle[k][wp].Zeiger = 3;
            PruefeUmkehrung(wp, k, "overnight, base weekday " + std::to_string(basis));
        }
    }
}

// A session that ends at midnight: the midnight after a trading day ends that day's last bar for
// the search of a bar's end, while the plain search keeps taking it as the next day's start.
TEST_F(TimeGridTest, MidnightEndsTheLastBarOfASessionEndingThere)
{
    Geometrie g;
    g.startMinuten = 0;
    g.dauerMinuten = 1440;
    g.minuten[1] = 1, g.minuten[2] = 15, g.minuten[3] = 1440;
    g.tage[1] = g.tage[2] = g.tage[3] = 10;
    const int16_t wp = NeuesWertpapier("TAG", g);
    const int16_t fdax = NeuesWertpapier("FDAX", FuenfMinuten());
    const int32_t jeTag[4] = {0, 1440, 96, 1};
    for (int16_t k = 1; k <= 3; ++k) {
        const int32_t n = jeTag[k];
        struct Fall {
            double zeit;
            int32_t ende, plain;
        };
        const Fall faelle[] = {
            {kMontag + 1, n, n + 1},              // Tuesday 00:00 ends Monday
            {kMontag + 5, 5 * n, 5 * n + 1},      // Saturday 00:00 ends Friday; plain: Monday
            {kMontag + 6, 5 * n + 1, 5 * n + 1},  // Sunday 00:00 ended no session
            {kMontag + 7, 5 * n + 1, 5 * n + 1},  // nor Monday 00:00
            {kMontag + 1 + 0.2 * kEineSekunde, n, n + 1},
            {kMontag + 1 + kEineSekunde, n + 1, n + 1},
            {Um(kMontag + 1, 12, 0, 30), tix::SucheBar(Um(kMontag + 1, 12, 0, 30), k, wp), 0},
        };
        for (const Fall& f : faelle) {
            EXPECT_EQ(tix::SucheBarEnde(f.zeit, k, wp), f.ende) << k << " " << f.zeit;
            if (f.plain > 0) {
                EXPECT_EQ(tix::SucheBar(f.zeit, k, wp), f.plain) << k << " " << f.zeit;
            }
        }
        // The end of every bar but a Friday's last (stamped Monday 00:00) finds its own slot.
        const tix::IntervallSatz& iv = tix::IntervallTabelle[k][wp];
        for (int32_t p = 1; p <= iv.Kapazitaet; ++p) {
            const double ende = tix::BarZeit(p, k, wp);
            if (p % (5 * n) == 0) {
                // That bar begins on the Friday all the same: its ticks are the Friday's.
                const double freitag = core::Int(ende) - 3;
                ASSERT_EQ(core::Weekday(ende), 2) << k << " slot " << p;
                ASSERT_NEAR(tix::BalkenBeginn(k, wp, ende), freitag + 1 - g.minuten[k] / 1440.0, 1e-9) << k << " slot " << p;
                continue;
            }
            ASSERT_EQ(tix::SucheBarEnde(ende, k, wp), p) << k << " slot " << p;
        }
        // Other sessions search as before.
        for (double t = kMontag; t < kMontag + 8; t += 0.0625)
            ASSERT_EQ(tix::SucheBarEnde(t, k, fdax), tix::SucheBar(t, k, fdax)) << t;
    }
}

TEST_F(TimeGridTest, SearchPositionInTheSession)
{
    const int16_t wp = NeuesWertpapier("FDAX", FuenfMinuten());
    const double dienstag = kMontag + 1;
    struct Fall {
        double zeit;
        int32_t slot;
        int16_t lage;
        const char* was;
    };
    const Fall faelle[] = {
        {Um(dienstag, 9, 0), 103, 1, "09:00:00 exactly"},
        {Um(dienstag, 8, 30), 103, 1, "08:30"},
        {Um(dienstag, 9, 0, 1), 103, 0, "09:00:01"},
        {Um(dienstag, 9, 5), 103, 0, "09:05:00"},
        {Um(dienstag, 9, 5, 1), 104, 0, "09:05:01"},
        {Um(dienstag, 9, 5) + 0.2 * kEineSekunde, 103, 0, "09:05:00.2 is still the first bar"},
        {Um(dienstag, 17, 30), 204, 0, "session end"},
        {Um(dienstag, 19, 0), 204, 2, "after the session end"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(tix::SucheBar(f.zeit, 1, wp), f.slot) << f.was;
        EXPECT_EQ(tix::SuchStatus[0], f.lage) << f.was;
        EXPECT_EQ(tix::SuchStatus[1], 0) << f.was;
        EXPECT_EQ(tix::SuchLage, -1) << f.was;
    }
}

TEST_F(TimeGridTest, WeekendTimesGiveMondaysFirstBar)
{
    const int16_t wp = NeuesWertpapier("FDAX", FuenfMinuten());
    for (const double t : {Um(kMontag + 5, 12, 0), Um(kMontag + 6, 23, 59), Um(kMontag + 5, 0, 1)}) {
        EXPECT_EQ(tix::SucheBar(t, 1, wp), 511) << t;
        EXPECT_EQ(tix::SuchStatus[0], 1) << t;
        EXPECT_EQ(tix::SuchStatus[1], -1) << t;
    }
    // A weekday search clears the weekend mark again.
    tix::SucheBar(Um(kMontag + 7, 10, 0), 1, wp);
    EXPECT_EQ(tix::SuchStatus[1], 0);
}

TEST_F(TimeGridTest, OvernightSessionBelongsToTheDayItBegan)
{
    Geometrie g;
    g.startMinuten = 1320;
    g.dauerMinuten = 480;
    g.tage[1] = 10;
    const int16_t wp = NeuesWertpapier("NACHT", g);
    // 60-minute bars: the Monday session's bar ending at 03:00 on Tuesday is its fifth bar.
    EXPECT_EQ(tix::SucheBar(Um(kMontag + 1, 3, 0), 1, wp), 5);
    EXPECT_NEAR(tix::BarZeit(5, 1, wp), Um(kMontag + 1, 3, 0), 1e-9);
    // 03:00 on the next Monday belongs to Friday's session (trading day 4).
    EXPECT_EQ(tix::SucheBar(Um(kMontag + 7, 3, 0), 1, wp), 4 * 8 + 5);
    EXPECT_EQ(tix::SuchStatus[1], 0);
    // Saturday early morning still lies in Friday's session.
    EXPECT_EQ(tix::SucheBar(Um(kMontag + 5, 2, 0), 1, wp), 4 * 8 + 4);
    EXPECT_EQ(tix::SuchStatus[1], 0);
}

TEST_F(TimeGridTest, TimesBeyondTheRingEnd)
{
    const int16_t gross = NeuesWertpapier("GROSS", FuenfMinuten());  // 612 slots
    const int16_t klein = NeuesWertpapier("KLEIN");                  // 40 slots

    EXPECT_EQ(tix::SucheBar(Um(kMontag + 30, 10, 0), 1, gross), 612);
    EXPECT_EQ(tix::SuchLage, -1);
    EXPECT_EQ(tix::NachEnde, -1);

    // Among the last 20 slots of a large ring, and well before them.
    EXPECT_EQ(tix::SucheBar(tix::BarZeit(593, 1, gross), 1, gross), 593);
    EXPECT_EQ(tix::NachEnde, -1);
    EXPECT_EQ(tix::SucheBar(tix::BarZeit(592, 1, gross), 1, gross), 592);
    EXPECT_EQ(tix::NachEnde, 0);

    // A small ring reports only a time beyond its end, which must be rolled as well.
    EXPECT_EQ(tix::SucheBar(tix::BarZeit(40, 1, klein), 1, klein), 40);
    EXPECT_EQ(tix::NachEnde, 0);
    EXPECT_EQ(tix::SucheBar(Um(kMontag + 7, 10, 0), 1, klein), 40);
    EXPECT_EQ(tix::SuchLage, -1);
    EXPECT_EQ(tix::NachEnde, -1);
}

TEST_F(TimeGridTest, TimesBeforeTheBase)
{
    const int16_t wp = NeuesWertpapier("KLEIN");  // Monday 09:00, 8 bars of 60 minutes
    struct Fall {
        double zeit;
        int32_t slot;
    };
    const Fall faelle[] = {
        {Um(kMontag - 3, 10, 0), -7},   // Friday before: first bar of trading day -1
        {Um(kMontag - 3, 17, 0), 0},    // its last bar
        {Um(kMontag - 7, 10, 0), -39},  // a week earlier
        {Um(kMontag, 8, 0), 1},         // the base day before the session start
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(tix::SucheBar(f.zeit, 1, wp), -2) << f.zeit;
        EXPECT_EQ(tix::SuchLage, 1) << f.zeit;
        EXPECT_EQ(tix::VorBasisSlot, f.slot) << f.zeit;
    }
    // The next search inside the ring clears the slot word.
    EXPECT_EQ(tix::SucheBar(Um(kMontag, 10, 0), 1, wp), 1);
    EXPECT_EQ(tix::VorBasisSlot, 0);
}

TEST_F(TimeGridTest, RingsWithoutAGridGiveNoBar)
{
    const int16_t wp = NeuesWertpapier("LEER");
    tix::IntervallTabelle[1][wp].Basis = 0;
    EXPECT_EQ(tix::SucheBar(Um(kMontag, 10, 0), 1, wp), 0);
    EXPECT_EQ(tix::SuchLage, 0);

    tix::IntervallTabelle[2][wp].IntervallMinuten = 0;
    EXPECT_EQ(tix::SucheBar(Um(kMontag, 10, 0), 2, wp), 0);
    EXPECT_EQ(tix::SuchLage, 0);
}

TEST_F(TimeGridTest, SearchStateIsTheCalendarsResultWord)
{
    const int16_t wp = NeuesWertpapier("KLEIN");
    tix::SucheBar(Um(kMontag - 3, 10, 0), 1, wp);
    EXPECT_EQ(tix::SuchErgebnis, 1);
    tix::SucheBar(Um(kMontag, 10, 0), 1, wp);
    EXPECT_EQ(tix::SuchErgebnis, -1);
    tix::SucheBar(Um(kMontag - 3, 10, 0), 1, wp);
    tix::SerialInTag(kMontag);
    EXPECT_EQ(tix::SuchLage, -1);
}

TEST_F(TimeGridTest, ExternalSecurityBarsAreCalendarDays)
{
    Geometrie g;
    g.art = tix::wpart::Extern;
    const int16_t wp = NeuesWertpapier("EXT", g);
    tix::IntervallTabelle[1][wp] = tix::IntervallSatz{};  // not read
    tix::OrdnerKalender.Kalender = "23456  ";
    tix::OrdnerKalender.Basisdatum = static_cast<float>(kMontag);
    tix::OrdnerKalender.Wochentag = 2;
    for (const int32_t n : {0, 1, 5, 6, 250}) EXPECT_EQ(tix::BarZeit(n, 1, wp), tix::DatfileInTag(static_cast<int16_t>(n))) << n;
    EXPECT_EQ(tix::BarZeit(6, 1, wp), kMontag + 7);
}

TEST_F(TimeGridTest, SessionLookupsWithoutZones)
{
    const int16_t wp = NeuesWertpapier("FDAX", FuenfMinuten());
    EXPECT_EQ(tix::startzeit_am_datum(1, wp, kMontag), 540);
    EXPECT_EQ(tix::intervall_am_datum(2, wp, kMontag), 30);
}

TEST_F(TimeGridTest, UnknownIntervalOrSecurityIsAnIndexError)
{
    NeuesWertpapier("KLEIN");
    EXPECT_THROW(tix::SucheBar(kMontag, 4, 1), core::RuntimeError);
    EXPECT_THROW(tix::BarZeit(1, 1, 99), core::RuntimeError);
}

// --- The zone grid ---

class ZoneGridTest : public TimeGridTest {
protected:
    // A security that changed from 09:00-17:00 to 08:00-20:00 on the Monday kMontag + 7; the
    // rings hold up to today (Tuesday kMontag + 8).
    int16_t ZonenWertpapier(int32_t kap1, int32_t kap2, int32_t kap3)
    {
        Geometrie g;
        g.tage[1] = g.tage[2] = g.tage[3] = 20;
        const int16_t wp = NeuesWertpapier("ZONE", g);
        tix::IntervallTabelle[1][wp].Kapazitaet = kap1;
        tix::IntervallTabelle[2][wp].Kapazitaet = kap2;
        tix::IntervallTabelle[3][wp].Kapazitaet = kap3;
        tix::ZonenTabelle& zt = tix::WPTabelle[wp].Zeitzonen;
        zt.ZAnzahl = 1;
        tix::ZoneNullFuellen(wp);
        tix::ZoneSatz& z1 = zt.Zone[1];
        z1.ZHStartMinuten = 480;
        z1.ZHMinutenDauer = 720;
        z1.Splitdatum = static_cast<int32_t>(kMontag + 7);
        const float laenge[4] = {0, 60, 240, 720};
        for (int k = 1; k <= 3; ++k) {
            z1.ZKInt[k] = laenge[k];
            z1.ZKIntJeTag[k] = static_cast<int16_t>(720 / laenge[k]);
        }
        tix::Neuezonen1(wp, 0, zt, static_cast<int32_t>(kMontag + 8));
        return wp;
    }
};

TEST_F(ZoneGridTest, SearchIsTheInverseOfBarTimeWithZones)
{
    // Zone 0 begins inside a day in some rings (77 and 23 slots are not whole days).
    const int16_t wp = ZonenWertpapier(77, 23, 20);
    for (int16_t k = 1; k <= 3; ++k) {
        ASSERT_EQ(tix::WPTabelle[wp].Zeitzonen.ZLast[k], 1) << k;
        tix::IntervallSatz& iv = tix::IntervallTabelle[k][wp];
        for (const int32_t zeiger : {1, 5, iv.Kapazitaet}) {
            iv.Zeiger = zeiger;
            PruefeUmkehrung(wp, k, "zones, Zeiger " + std::to_string(zeiger));
        }
    }
    EXPECT_GT(tix::BarZeitZaehler[1], 0);
    EXPECT_GT(tix::SucheBarZaehler[1], 0);
}

TEST_F(ZoneGridTest, ZoneGridTimes)
{
    // The zone grid adds the bar length as a 32-bit fraction of a day.
    constexpr double kZonenGenau = 1e-7;
    const int16_t wp = ZonenWertpapier(77, 23, 20);
    const tix::ZonenTabelle& zt = tix::WPTabelle[wp].Zeitzonen;
    // Interval 1: zone 1 holds Monday and Tuesday with 12 bars each, the newest 24 slots.
    ASSERT_EQ(zt.Zone[1].ZKPoint[1], 54);
    EXPECT_NEAR(tix::BarZeit(54, 1, wp), Um(kMontag + 7, 9, 0), kZonenGenau);
    EXPECT_NEAR(tix::BarZeit(65, 1, wp), Um(kMontag + 7, 20, 0), kZonenGenau);
    EXPECT_NEAR(tix::BarZeit(66, 1, wp), Um(kMontag + 8, 9, 0), kZonenGenau);
    EXPECT_NEAR(tix::BarZeit(77, 1, wp), Um(kMontag + 8, 20, 0), kZonenGenau);
    // Zone 0 holds 53 slots: 6 whole days and the last 5 bars of the Thursday before.
    EXPECT_NEAR(zt.Zone[0].ZKDate[1], Um(kMontag - 4, 12, 0), kZonenGenau);
    EXPECT_EQ(zt.Zone[0].ZKOffset[1], 3);
    EXPECT_NEAR(tix::BarZeit(1, 1, wp), Um(kMontag - 4, 13, 0), kZonenGenau);
    EXPECT_NEAR(tix::BarZeit(5, 1, wp), Um(kMontag - 4, 17, 0), kZonenGenau);
    // Slot F is the first bar of the next trading day: its start plus one bar.
    EXPECT_NEAR(tix::BarZeit(6, 1, wp), Um(kMontag - 3, 10, 0), kZonenGenau);
    EXPECT_NEAR(tix::BarZeit(53, 1, wp), Um(kMontag + 4, 17, 0), kZonenGenau);
}

TEST_F(ZoneGridTest, ZoneSearchAtTheEdges)
{
    const int16_t wp = ZonenWertpapier(77, 23, 20);
    // The weekend before the split belongs to the new zone's Monday.
    EXPECT_EQ(tix::SucheBar(Um(kMontag + 5, 12, 0), 1, wp), 54);
    EXPECT_EQ(tix::SuchStatus[0], 1);
    EXPECT_EQ(tix::SuchStatus[1], -1);
    // Before the new session start on the split day: the first bar of the new zone.
    EXPECT_EQ(tix::SucheBar(Um(kMontag + 7, 7, 30), 1, wp), 54);
    EXPECT_EQ(tix::SuchStatus[0], 1);
    // Before the oldest held bar of the ring.
    EXPECT_EQ(tix::SucheBar(Um(kMontag - 6, 12, 0), 1, wp), -2);
    EXPECT_EQ(tix::SuchLage, 1);
    // Beyond the ring.
    EXPECT_EQ(tix::SucheBar(Um(kMontag + 9, 12, 0), 1, wp), 77);
    EXPECT_EQ(tix::SuchLage, -1);
    EXPECT_EQ(tix::NachEnde, -1);
}

TEST_F(ZoneGridTest, SessionLookupsFollowTheZones)
{
    const int16_t wp = ZonenWertpapier(77, 23, 20);
    EXPECT_EQ(tix::startzeit_am_datum(1, wp, kMontag + 4), 540);
    EXPECT_EQ(tix::startzeit_am_datum(1, wp, kMontag + 7), 480);
    EXPECT_EQ(tix::startzeit_am_datum(1, wp, kMontag + 30), 480);
    EXPECT_EQ(tix::intervall_am_datum(2, wp, kMontag + 4), 240);
    EXPECT_EQ(tix::intervall_am_datum(3, wp, kMontag + 4), 480);
    EXPECT_EQ(tix::intervall_am_datum(3, wp, kMontag + 8), 720);
    // Before the oldest zone of the ring the oldest zone's values apply.
    EXPECT_EQ(tix::startzeit_am_datum(1, wp, kMontag - 30), 540);
}

}  // namespace time_grid_tests
