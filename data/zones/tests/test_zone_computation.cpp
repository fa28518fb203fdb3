/*
 * Checks how Neuezonen1 divides each interval's bar ring among zones with different sessions, and
 * how ZoneNullFuellen fills base zone 0. The walk goes from the newest zone in force back to older
 * ones, giving each the slots its trading days need, until the ring is full; the result lands in
 * the zone table and is handed to the ring state and the security's session. The second argument
 * picks interval 1 to 3, with 0 for all three. Dates are counted from M, so M + 7 is the next
 * Monday.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/zones/zone_computation.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/runtime_error.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace zone_computation_tests {

using vxtest::Geometrie;

constexpr double M = 45348.0;  // Monday 2024-02-26

class ZoneComputationTest : public vxtest::QuoteFolderTest {
protected:
    // Default rings (09:00-17:00; 8, 2 and 1 bars a day) with zone 0 filled from them.
    int16_t Wertpapier(int32_t tage = 20)
    {
        // 20 days of 8, 2 and 1 bars give rings of 160, 40 and 20 slots. Zone 0 must be filled
        // before Neuezonen1 can walk back into it.
        Geometrie g;
        g.tage[1] = g.tage[2] = g.tage[3] = tage;
        const int16_t wp = NeuesWertpapier("ZONEN", g);
        tix::ZoneNullFuellen(wp);
        return wp;
    }

    tix::ZonenTabelle& Tabelle(int16_t wp) { return tix::WPTabelle[wp].Zeitzonen; }

    // A dated zone with its session and per interval the bar length (bars per day follow).
    static void Zone(tix::ZonenTabelle& t, int z, double split, int16_t start, int16_t dauer, const std::vector<float>& laenge)
    {
        tix::ZoneSatz& zs = t.Zone[z];
        zs.Splitdatum = static_cast<int32_t>(split);
        zs.ZHStartMinuten = start;
        zs.ZHMinutenDauer = dauer;
        for (int k = 1; k <= 3; ++k) {
            // laenge counts from 0, the interval arrays from 1. Bars per day are cut to whole
            // ones, as in 480 / 30 = 16.
            zs.ZKInt[k] = laenge[static_cast<size_t>(k - 1)];
            zs.ZKIntJeTag[k] = static_cast<int16_t>(dauer / laenge[static_cast<size_t>(k - 1)]);
        }
    }

    // The zones ZFirst..ZLast tile the ring from slot 1 upward without gaps.
    static void PruefeKachelung(const tix::ZonenTabelle& t, int k, int32_t kapazitaet)
    {
        ASSERT_EQ(t.Zone[t.ZFirst[k]].ZKPoint[k], 1) << k;
        for (int z = t.ZFirst[k]; z < t.ZLast[k]; ++z) {
            const tix::ZoneSatz& a = t.Zone[z];
            const tix::ZoneSatz& b = t.Zone[z + 1];
            ASSERT_LT(a.ZKPoint[k], b.ZKPoint[k]) << k << " zone " << z;
            // The older zone ends on the trading day before the next one's split.
            const int wd = core::Weekday(b.Splitdatum);
            // A split on a Monday (weekday 2) puts the older zone's last day on the Friday three
            // days before.
            ASSERT_EQ(a.ZKLDate[k], b.Splitdatum - (wd == 2 ? 3 : 1)) << k << " zone " << z;
        }
        ASSERT_LE(t.Zone[t.ZLast[k]].ZKPoint[k], kapazitaet) << k;
    }
};

TEST_F(ZoneComputationTest, WorkedExample)
{
    const int16_t wp = Wertpapier();
    // 100 slots are no multiple of 16 bars, so the oldest day is cut. From Wednesday M + 9 back to
    // Wednesday M + 2 there are six trading days, 96 slots; the other 4 are the last bars of
    // Tuesday M + 1. Its first 12 are left out, and the ring starts at 540 + 12 * 30 = 900
    // minutes, 15:00.
    tix::IntervallTabelle[1][wp].Kapazitaet = 100;
    tix::ZonenTabelle& t = Tabelle(wp);
    t.ZAnzahl = 1;
    Zone(t, 1, M, 540, 480, {30, 240, 480});
    tix::Neuezonen1(wp, 1, t, static_cast<int32_t>(M + 9));

    const tix::ZoneSatz& z1 = t.Zone[1];
    EXPECT_DOUBLE_EQ(z1.ZKDate[1], M + 1 + 900 / 1440.0);
    EXPECT_EQ(z1.ZKOffset[1], 12);
    EXPECT_EQ(z1.ZKPoint[1], 1);
    EXPECT_EQ(z1.ZKLDate[1], M + 9);
    EXPECT_EQ(z1.ZKWDay[1], 3);
    EXPECT_EQ(t.ZFirst[1], 1);
    EXPECT_EQ(t.ZLast[1], 1);
    // In the cases tested here ZLastZone is one below ZFirst, or 0 where ZFirst itself is 0.
    EXPECT_EQ(t.ZLastZone[1], 0);
    EXPECT_EQ(t.Zone[0].ZKPoint[1], 0);  // the walk ended before zone 0

    const tix::IntervallSatz& iv = tix::IntervallTabelle[1][wp];
    EXPECT_DOUBLE_EQ(iv.Basis, z1.ZKDate[1]);
    EXPECT_EQ(iv.Checkpoint, M + 9);
    EXPECT_EQ(iv.BasisWochentag, 3);
    EXPECT_EQ(iv.BarsJeTag, 16);
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ZoneComputationTest, WithoutDatedZonesZoneZeroTakesTheRing)
{
    const int16_t wp = Wertpapier(5);  // 40, 10 and 5 slots
    tix::ZonenTabelle& t = Tabelle(wp);
    // Monday to Friday at 8 bars fill the 40 slots exactly, hence offset 0 and a ring that begins
    // at the session start.
    tix::Neuezonen1(wp, 0, t, static_cast<int32_t>(M + 4));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(t.ZFirst[k], 0);
        EXPECT_EQ(t.ZLast[k], 0);
        EXPECT_EQ(t.ZLastZone[k], 0);
        EXPECT_EQ(t.Zone[0].ZKPoint[k], 1);
        EXPECT_EQ(t.Zone[0].ZKOffset[k], 0);
        // The hand-over gives back the ring the security was built with.
        const tix::IntervallSatz& iv = tix::IntervallTabelle[k][wp];
        EXPECT_DOUBLE_EQ(iv.Basis, M + 540 / 1440.0) << k;
        EXPECT_EQ(iv.Checkpoint, M + 4) << k;
        EXPECT_EQ(iv.BasisWochentag, 2) << k;
    }
    EXPECT_EQ(tix::WPTabelle[wp].StartMinuten, 540);
    EXPECT_EQ(tix::WPTabelle[wp].DauerMinuten, 480);
}

TEST_F(ZoneComputationTest, ZonesNotYetInForceHoldNoBars)
{
    const int16_t wp = Wertpapier();
    tix::ZonenTabelle& t = Tabelle(wp);
    t.ZAnzahl = 2;
    Zone(t, 1, M + 14, 480, 720, {60, 240, 720});
    Zone(t, 2, M + 21, 600, 360, {60, 120, 360});
    // The day M + 8 lies before both splits, so zone 0 is the newest in force and the session
    // stays its own.
    tix::Neuezonen1(wp, 0, t, static_cast<int32_t>(M + 8));
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(t.Zone[1].ZKPoint[k], 0);
        EXPECT_EQ(t.Zone[1].ZKDate[k], 0);
        EXPECT_EQ(t.Zone[2].ZKPoint[k], 0);
        EXPECT_EQ(t.Zone[0].ZKPoint[k], 1);
        EXPECT_EQ(t.ZLast[k], 0);
    }
    EXPECT_EQ(tix::WPTabelle[wp].StartMinuten, 540);
}

TEST_F(ZoneComputationTest, AZoneFillingTheRestEndsTheWalk)
{
    const int16_t wp = Wertpapier(5);  // interval 1: 40 slots
    tix::ZonenTabelle& t = Tabelle(wp);
    t.ZAnzahl = 2;
    Zone(t, 1, M - 7, 480, 720, {60, 240, 720});
    Zone(t, 2, M, 540, 480, {60, 240, 480});  // Monday to Friday with 8 bars: 40 slots
    tix::Neuezonen1(wp, 1, t, static_cast<int32_t>(M + 4));
    // The ring is used up on the split day itself, so the walk stops before zone 1, whose start
    // slot of 0 marks it as holding no bars.
    EXPECT_EQ(t.Zone[2].ZKPoint[1], 1);
    EXPECT_EQ(t.Zone[2].ZKOffset[1], 0);
    EXPECT_DOUBLE_EQ(t.Zone[2].ZKDate[1], M + 540 / 1440.0);
    EXPECT_EQ(t.Zone[1].ZKPoint[1], 0);
    EXPECT_EQ(t.ZFirst[1], 2);
    EXPECT_EQ(t.ZLast[1], 2);
    EXPECT_EQ(t.ZLastZone[1], 1);
}

TEST_F(ZoneComputationTest, ZonesTileTheRingAcrossWeekends)
{
    const int16_t wp = Wertpapier();  // 160, 40 and 20 slots
    tix::ZonenTabelle& t = Tabelle(wp);
    t.ZAnzahl = 2;
    Zone(t, 1, M + 2, 480, 720, {60, 240, 720});  // a Wednesday
    Zone(t, 2, M + 7, 600, 360, {60, 120, 360});  // a Monday
    // The days are the split Monday, the day after, the Friday and the Monday beyond the weekend.
    // For interval 1 on M + 14 zone 2 has 6 days of 6 bars, zone 1 has 3 days of 12, 36 slots
    // each, and zone 0 keeps the other 88.
    for (const double d : {M + 7, M + 8, M + 11, M + 14}) {
        tix::Neuezonen1(wp, 0, t, static_cast<int32_t>(d));
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(t.ZLast[k], 2) << d;
            EXPECT_EQ(t.Zone[2].ZKLDate[k], d) << d;
            PruefeKachelung(t, k, tix::IntervallTabelle[k][wp].Kapazitaet);
            // Zone 1 holds Wednesday to Friday whole: 3 days.
            EXPECT_EQ(t.Zone[2].ZKPoint[k] - t.Zone[1].ZKPoint[k], 3 * t.Zone[1].ZKIntJeTag[k]) << d << " " << k;
        }
    }
    // On its split day, a Monday, the new zone holds one day.
    tix::Neuezonen1(wp, 1, t, static_cast<int32_t>(M + 7));
    // One day of 6 bars takes slots 155 to 160. Zone 1 then starts at 119, which leaves 118 slots
    // for zone 0, so ZFirst is 0.
    EXPECT_EQ(t.Zone[2].ZKPoint[1], 160 - 6 + 1);
    EXPECT_EQ(t.ZFirst[1], 0);
    EXPECT_EQ(t.ZLastZone[1], 0);
}

TEST_F(ZoneComputationTest, OneIntervalLeavesTheOthersAlone)
{
    const int16_t wp = Wertpapier();
    tix::ZonenTabelle& t = Tabelle(wp);
    t.ZAnzahl = 1;
    Zone(t, 1, M + 7, 480, 720, {60, 240, 720});
    tix::Neuezonen1(wp, 0, t, static_cast<int32_t>(M + 8));
    // Copies, not references: the next call changes the zone table and the interval table in
    // place.
    const tix::ZonenTabelle vorher = t;
    const tix::IntervallSatz iv1 = tix::IntervallTabelle[1][wp];
    const tix::IntervallSatz iv3 = tix::IntervallTabelle[3][wp];
    tix::Neuezonen1(wp, 2, t, static_cast<int32_t>(M + 9));
    for (const int k : {1, 3}) {
        EXPECT_EQ(t.ZFirst[k], vorher.ZFirst[k]);
        EXPECT_EQ(t.ZLast[k], vorher.ZLast[k]);
        for (int z = 0; z <= 10; ++z) {
            EXPECT_EQ(t.Zone[z].ZKPoint[k], vorher.Zone[z].ZKPoint[k]);
            EXPECT_EQ(t.Zone[z].ZKDate[k], vorher.Zone[z].ZKDate[k]);
            EXPECT_EQ(t.Zone[z].ZKLDate[k], vorher.Zone[z].ZKLDate[k]);
        }
    }
    EXPECT_EQ(t.Zone[1].ZKLDate[2], M + 9);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Basis, iv1.Basis);
    EXPECT_EQ(tix::IntervallTabelle[3][wp].Checkpoint, iv3.Checkpoint);
}

TEST_F(ZoneComputationTest, OneBarADayTakesTheSessionLength)
{
    const int16_t wp = Wertpapier();
    tix::ZonenTabelle& t = Tabelle(wp);
    t.ZAnzahl = 1;
    Zone(t, 1, M + 7, 480, 720, {60, 240, 720});
    tix::Neuezonen1(wp, 0, t, static_cast<int32_t>(M + 8));
    // A daily bar is as long as the session, so interval 3 goes from 480 to 720 minutes with the
    // new zone.
    EXPECT_EQ(tix::IntervallTabelle[3][wp].BarsJeTag, 1);
    EXPECT_EQ(tix::IntervallTabelle[3][wp].IntervallMinuten, 720);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].IntervallMinuten, 60);  // untouched with more bars
    EXPECT_EQ(tix::IntervallTabelle[1][wp].BarsJeTag, 12);
    EXPECT_EQ(tix::WPTabelle[wp].StartMinuten, 480);
    EXPECT_EQ(tix::WPTabelle[wp].DauerMinuten, 720);
}

TEST_F(ZoneComputationTest, AnEmptyBaseZoneIsAFaultAndTheRingKeepsItsState)
{
    Geometrie g;
    g.tage[1] = g.tage[2] = g.tage[3] = 20;
    const int16_t wp = NeuesWertpapier("LEER", g);  // zone 0 never filled
    tix::ZonenTabelle& t = Tabelle(wp);
    t.ZAnzahl = 1;
    Zone(t, 1, M + 7, 480, 720, {60, 240, 720});
    const tix::IntervallSatz vorher = tix::IntervallTabelle[1][wp];
    // Zone 1 needs 2 days of 12 bars, 24 of the 160 slots, so the walk goes on into zone 0, which
    // has no bars per day to count with. A fault before that point would not arise: a ring filled
    // by dated zones alone never gets there.
    tix::Neuezonen1(wp, 1, t, static_cast<int32_t>(M + 8));
    EXPECT_EQ(logLines(), std::vector<std::string>{"10:00:00 F:Neuezonen1" + core::errorText(11)});
    // No half-computed grid: the interval keeps its own ring state.
    EXPECT_EQ(t.ZLast[1], 0);
    EXPECT_EQ(t.ZFirst[1], 0);
    EXPECT_EQ(t.Zone[1].ZKPoint[1], 0);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].Basis, vorher.Basis);
    EXPECT_EQ(tix::IntervallTabelle[1][wp].BarsJeTag, vorher.BarsJeTag);
    EXPECT_EQ(tix::WPTabelle[wp].StartMinuten, 540);
}

TEST_F(ZoneComputationTest, BaseZoneIsFilledOnlyWhereEmpty)
{
    Geometrie g;
    const int16_t wp = NeuesWertpapier("NULL", g);
    tix::ZoneSatz& z0 = Tabelle(wp).Zone[0];
    // Set by hand to values other than the ring's 240 minutes and 2 bars, so that an overwrite
    // would show.
    z0.ZKInt[2] = 120;
    z0.ZKIntJeTag[2] = 4;
    tix::ZoneNullFuellen(wp);
    EXPECT_EQ(z0.ZHStartMinuten, 540);
    EXPECT_EQ(z0.ZHMinutenDauer, 480);
    EXPECT_EQ(z0.ZKInt[1], 60);
    EXPECT_EQ(z0.ZKIntJeTag[1], 8);
    EXPECT_EQ(z0.ZKInt[2], 120);  // already filled
    EXPECT_EQ(z0.ZKIntJeTag[2], 4);
    EXPECT_EQ(z0.ZKInt[3], 480);
    EXPECT_EQ(z0.ZKIntJeTag[3], 1);

    // A later change of the master record's session must not reach a zone 0 that is already
    // filled.
    tix::WPTabelle[wp].StartMinuten = 600;
    tix::ZoneNullFuellen(wp);
    EXPECT_EQ(z0.ZHStartMinuten, 540);
}

}  // namespace zone_computation_tests
