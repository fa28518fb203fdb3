#include <gtest/gtest.h>

#include <QLabel>

#include <string>
#include <vector>

#include "data/zones/zone_computation.h"
#include "core/program_exit.h"
#include "core/protocol_log.h"
#include "core/status_label.h"
#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/number_text.h"
#include "data/quotes/bar_clock.h"
#include "data/quotes/bar_files.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace bar_clock_tests {

using vxtest::Geometrie;

double Um(double tag, int stunde, int minute, double sekunde = 0)
{
    return tag + (stunde * 3600.0 + minute * 60.0 + sekunde) / 86400.0;
}

// 09:00 to 17:30 with 5-minute bars over four weeks from Monday 2024-02-26; today (Tuesday
// 2024-03-05) lies well inside the ring.
Geometrie FuenfMinuten(int tage = 20)
{
    Geometrie g;
    g.startMinuten = 540;
    g.dauerMinuten = 510;
    g.minuten[1] = 5;
    g.minuten[2] = 30;
    g.minuten[3] = 510;
    g.tage[1] = g.tage[2] = g.tage[3] = tage;
    return g;
}

class BarClockTest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        vxtest::QuoteFolderTest::SetUp();
        tix::ServerModus = 2;  // a client writes no master records
        tix::L_Uhrzeit = &uhr_;
    }
    void TearDown() override
    {
        tix::L_Uhrzeit = nullptr;
        vxtest::QuoteFolderTest::TearDown();
    }

    static void Jetzt(double t) { core::clock::SetFixed(t, 1000000); }

    // Whether the daily roll ran for the security since the last call: it shows the security
    // in the clock label first.
    bool RollGestartet(int16_t wp)
    {
        const std::string text = tix::AnzeigeText(&uhr_);
        uhr_.clear();
        return text.rfind(tix::WPTabelle[wp].Ticker + " ", 0) == 0 || text.rfind("R: ", 0) == 0;
    }

private:
    QLabel uhr_;
};

constexpr double kDienstag = 45356.0;  // today, Tuesday 2024-03-05
constexpr double kFreitag = kDienstag + 3;

TEST_F(BarClockTest, EndTimesThroughTheDay)
{
    const int16_t wp = NeuesWertpapier("FDAX", FuenfMinuten());
    struct Fall {
        double jetzt;
        double ende;
        bool roll;
        const char* was;
    };
    const Fall faelle[] = {
        {Um(kDienstag, 10, 2), Um(kDienstag, 10, 5), false, "10:02"},
        {Um(kDienstag, 10, 5), Um(kDienstag, 10, 10), false, "10:05:00 exactly"},
        {Um(kDienstag, 8, 0), Um(kDienstag, 9, 5), false, "08:00 before the session"},
        {Um(kDienstag, 9, 0), Um(kDienstag, 9, 5), false, "09:00 at the session start"},
        {Um(kDienstag, 17, 29, 59), Um(kDienstag, 17, 30), false, "the last bar"},
        {Um(kDienstag, 23, 58), Um(kDienstag + 1, 9, 5), true, "23:58"},
        {Um(kDienstag, 18, 0), Um(kDienstag + 1, 9, 5), true, "18:00 after the session"},
        {Um(kFreitag, 18, 0), Um(kFreitag + 1, 9, 5), true, "Friday evening gives Saturday"},
        {Um(kFreitag + 1, 9, 5, 1), Um(kFreitag + 3, 9, 5), false, "Saturday moves to Monday"},
        {Um(kFreitag + 1, 14, 0), Um(kFreitag + 3, 9, 5), false, "Saturday"},
        {Um(kFreitag + 2, 23, 0), Um(kFreitag + 3, 9, 5), false, "Sunday night"},
    };
    const tix::IntervallSatz vorher = tix::IntervallTabelle[1][wp];
    for (const Fall& f : faelle) {
        Jetzt(f.jetzt);
        tix::nexttime(1, wp);
        EXPECT_NEAR(tix::NaechsteZeit[1][wp], f.ende, 1e-7) << f.was;
        EXPECT_EQ(RollGestartet(wp), f.roll) << f.was;
    }
    // The ring had room all the time: no roll changed it.
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, vorher.Zeiger);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Basis, vorher.Basis);
}

TEST_F(BarClockTest, EndTimeIsTheNextBarEndAcrossSessionsAndWeekends)
{
    const int16_t wp = NeuesWertpapier("FDAX", FuenfMinuten());
    const tix::IntervallSatz ring = tix::IntervallTabelle[1][wp];
    // Every bar end of the ring, oldest first (Zeiger 1: slot = record).
    std::vector<double> enden;
    for (int32_t p = 1; p <= ring.Kapazitaet; ++p) enden.push_back(tix::BarZeit(p, 1, wp));

    size_t naechstes = 0;
    // Steps that never meet a whole second, from Monday 2024-03-04 over a week.
    for (double t = Um(kDienstag - 1, 0, 0, 0.25); t < kDienstag + 6; t += 433.5 / 86400.0) {
        Jetzt(t);
        tix::nexttime(1, wp);
        while (naechstes < enden.size() && enden[naechstes] <= t) ++naechstes;
        ASSERT_LT(naechstes, enden.size());
        double erwartet = enden[naechstes];
        // After Friday's session the end time waits on Saturday for the weekend rule, unless
        // the bar in progress would end at midnight, which moves it on to Monday at once.
        const int wd = core::Weekday(t);
        if (wd == 6 && t > Um(core::Int(t), 17, 30) && t < Um(core::Int(t), 23, 55))
            erwartet = Um(core::Int(t) + 1, 9, 5);
        ASSERT_NEAR(tix::NaechsteZeit[1][wp], erwartet, 1e-7) << "now " << t;
        ASSERT_GT(tix::NaechsteZeit[1][wp], t);
    }
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Zeiger, ring.Zeiger);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Basis, ring.Basis);
}

// A session that ends at midnight (all day, or 08:00 for 16 hours): the day's last bar ends at
// midnight and is closed then into its own slot; nothing is merged into the next day's first bar,
// and a daily bar lands in its own day, also on a Friday and at the weekend.
TEST_F(BarClockTest, SessionEndingAtMidnightClosesEachBarIntoItsOwnSlot)
{
    struct Sitzung {
        int16_t start, dauer;
        float minuten[4];
    };
    const Sitzung sitzungen[] = {{0, 1440, {0, 1, 15, 1440}}, {480, 960, {0, 1, 15, 960}}};
    // The first bar end of a trading day after t, on the grid itself.
    const auto naechstesEnde = [](double t, const Sitzung& s, float laenge) {
        for (double tag = core::Int(t) - 1;; tag += 1) {
            const int w = core::Weekday(tag);
            if (w == 1 || w == 7) continue;
            for (int j = 1; j * laenge <= s.dauer; ++j) {
                const double e = tag + (s.start + j * laenge) / 1440.0;
                if (e > t) return e;
            }
        }
    };
    tix::ServerModus = 0;  // the bars are stored
    const double montag = kDienstag - 1;
    int nr = 0;
    for (const Sitzung& s : sitzungen) {
        for (int tag = 0; tag < 7; ++tag) {
            for (const auto& [stunde, minute] : {std::pair{23, 44}, {23, 46}, {23, 59}, {24, 1}}) {
                const double jetzt = Um(montag + tag, stunde, minute, 30);
                Geometrie g;
                g.startMinuten = s.start;
                g.dauerMinuten = s.dauer;
                for (int k = 1; k <= 3; ++k) g.minuten[k] = s.minuten[k];
                g.tage[1] = 5, g.tage[2] = 20, g.tage[3] = 250;
                g.basisTag = montag - 7;
                const int16_t wp = NeuesWertpapier("M" + std::to_string(++nr), g);
                // The program ran the day before: its rings are rolled up to now.
                Jetzt(core::Int(jetzt) - 0.5);
                for (int16_t k = 1; k <= 3; ++k) tix::nexttime(k, wp);
                Jetzt(jetzt);
                for (int16_t k = 1; k <= 3; ++k) {
                    const std::string was = std::to_string(s.start) + " Tag " + std::to_string(tag) + " " +
                                            std::to_string(stunde) + ":" + std::to_string(minute) + " Intervall " +
                                            std::to_string(k);
                    tix::nexttime(k, wp);
                    const double ende = tix::NaechsteZeit[k][wp];
                    EXPECT_NEAR(ende, naechstesEnde(jetzt, s, s.minuten[k]), 1e-7) << was;
                    // The minute check stores the bar at its end: in the slot that holds now.
                    tix::KursSatz bar;
                    bar.Last = bar.High = bar.Low = bar.Open = 7;
                    tix::schreib_kurs(ende, wp, k, bar);
                    const int32_t slot = tix::SucheBar(jetzt, k, wp);
                    tix::KursSatz gelesen;
                    tix::lies_kurs(wp, k, slot, gelesen);
                    EXPECT_EQ(gelesen.Last, 7.0f) << was << " slot " << slot << " bar end " << core::Str(ende);
                }
            }
        }
    }
}

TEST_F(BarClockTest, SessionPastMidnight)
{
    Geometrie g = FuenfMinuten();
    g.startMinuten = 1320;  // 22:00 for 8 hours
    g.dauerMinuten = 480;
    g.minuten[2] = 60;
    g.minuten[3] = 480;
    const int16_t wp = NeuesWertpapier("NACHT", g);
    Jetzt(Um(kDienstag, 2, 10));
    tix::nexttime(1, wp);
    EXPECT_NEAR(tix::NaechsteZeit[1][wp], Um(kDienstag, 2, 15), 1e-7);
    Jetzt(Um(kDienstag, 23, 0));
    tix::nexttime(1, wp);
    EXPECT_NEAR(tix::NaechsteZeit[1][wp], Um(kDienstag, 23, 5), 1e-7);
    EXPECT_FALSE(RollGestartet(wp));
}

TEST_F(BarClockTest, AZoneStartingTodayBringsItsSession)
{
    Geometrie g;  // 09:00 to 17:00, bars of 60, 240 and 480 minutes
    g.tage[1] = g.tage[2] = g.tage[3] = 20;
    const int16_t wp = NeuesWertpapier("ZONE", g);
    tix::ZonenTabelle& zt = tix::WPTabelle[wp].Zeitzonen;
    zt.ZAnzahl = 1;
    tix::ZoneNullFuellen(wp);
    tix::ZoneSatz& z1 = zt.Zone[1];
    z1.ZHStartMinuten = 510;  // 08:30 for 11 hours
    z1.ZHMinutenDauer = 660;
    z1.Splitdatum = static_cast<int32_t>(kDienstag);
    const float laenge[4] = {0, 60, 220, 660};
    for (int k = 1; k <= 3; ++k) {
        z1.ZKInt[k] = laenge[k];
        z1.ZKIntJeTag[k] = static_cast<int16_t>(660 / laenge[k]);
    }
    tix::Neuezonen1(wp, 0, zt, static_cast<int32_t>(kDienstag));
    ASSERT_EQ(zt.ZLast[1], 1);

    Jetzt(Um(kDienstag, 10, 2));
    tix::nexttime(1, wp);
    EXPECT_NEAR(tix::NaechsteZeit[1][wp], Um(kDienstag, 10, 30), 1e-7);
    tix::nexttime(2, wp);
    EXPECT_NEAR(tix::NaechsteZeit[2][wp], Um(kDienstag, 12, 10), 1e-7);

    // Yesterday the old session was in force.
    Jetzt(Um(kDienstag - 1, 10, 2));
    tix::nexttime(1, wp);
    EXPECT_NEAR(tix::NaechsteZeit[1][wp], Um(kDienstag - 1, 11, 0), 1e-7);
}

TEST_F(BarClockTest, RingStartingAfterTodayWaitsForItsFirstBar)
{
    Geometrie g = FuenfMinuten();
    g.basisTag = kDienstag + 6;  // next Monday
    const int16_t wp = NeuesWertpapier("SPAETER", g);
    Jetzt(Um(kDienstag, 10, 2));
    tix::nexttime(1, wp);
    EXPECT_NEAR(tix::NaechsteZeit[1][wp], Um(kDienstag + 6, 9, 5), 1e-7);
    EXPECT_FALSE(RollGestartet(wp));
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Basis, Um(kDienstag + 6, 9, 0));
}

TEST_F(BarClockTest, RingRunningFullIsRolledAndKeepsTheEndTime)
{
    const int16_t wp = NeuesWertpapier("VOLL", FuenfMinuten(7));  // today is the newest day
    Jetzt(Um(kDienstag, 17, 0));
    tix::nexttime(1, wp);
    EXPECT_NEAR(tix::NaechsteZeit[1][wp], Um(kDienstag, 17, 5), 1e-7);
    EXPECT_TRUE(RollGestartet(wp));
    const tix::IntervallSatz& iv = tix::IntervallTabelle[1][wp];
    EXPECT_EQ(iv.Zeiger, 103);
    EXPECT_EQ(iv.Basis, Um(kMontag + 1, 9, 0));
    // The bar keeps its record; it now lies 102 slots further from the ring's end.
    EXPECT_EQ(tix::SucheBar(tix::NaechsteZeit[1][wp], 1, wp), 709);
    EXPECT_EQ(tix::NachEnde, 0);
}

TEST_F(BarClockTest, ErrorsAreLoggedOncePerCall)
{
    const int16_t wp = NeuesWertpapier("FDAX", FuenfMinuten());
    tix::IntervallTabelle[1][wp].IntervallMinuten = 0;
    tix::NaechsteZeit[1][wp] = 7;
    Jetzt(Um(kDienstag, 10, 2));
    tix::nexttime(1, wp);
    EXPECT_EQ(tix::NaechsteZeit[1][wp], 7);
    tix::nexttime(1, 12);  // no such security
    EXPECT_EQ(logLines(), (std::vector<std::string>{"10:02:00 F:nexttime 1 1", "10:02:00 F:nexttime 12 1"}));
}

}  // namespace bar_clock_tests
