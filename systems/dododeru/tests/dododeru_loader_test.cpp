// The window's quote loader on small rings: wrapped ticks and bars, compression, the partial
// reload of real time, smoothing lead-ins and the shift.
#include <gtest/gtest.h>

#include "core/testing/build_path.h"
#include "core/indicator_library.h"
#include "data/quotes/day_close.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/tick_ring.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "systems/dododeru/dododeru.h"

namespace tix {
namespace {

class DododeruLoader : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        Qvx6.SetzeSuchordner(vx::ImBuild(VX_TEST_LIB_DIR));
        wp = NeuesWertpapier("Dax");
    }
    // Ticks 1..n with the price k and one second apart; the ring of 1000 wraps after 1000.
    void Ticks(int von, int bis)
    {
        for (int k = von; k <= bis; ++k) {
            TickSatz t;
            t.Kurs = static_cast<float>(k), t.Volumen = 1, t.Datum = kMontag + 10.0 / 24.0 + k / 86400.0;
            schreib_trade2(wp, t);
        }
    }
    void TickBereich(int32_t von, int32_t bis, int16_t k = 1)
    {
        w.Bereich = {};
        w.Bereich.WPNr = wp, w.Bereich.TicksProBar = k, w.Bereich.TickVon = von, w.Bereich.TickBis = bis;
    }
    void Laden(int16_t laenge = 0, int16_t art = 0, int16_t s = 0) { w.LadeKurse(w.Bereich, laenge, art, s); }
    int16_t wp = 0;
    Dododeru w;
};

TEST_F(DododeruLoader, WrappedTicksPlainAndCompressed)
{
    Ticks(1, 1003);
    ASSERT_EQ(WPTabelle[wp].TickZeiger, 3);
    TickBereich(10, 3);
    Laden();
    EXPECT_EQ(w.Anzahl, 994);
    EXPECT_EQ(w.Kapazitaet, 1094);
    EXPECT_EQ(w.Kurse.Kurs[1], 10);
    EXPECT_EQ(w.Kurse.Kurs[991], 1000);
    EXPECT_EQ(w.Kurse.Kurs[994], 1003);
    EXPECT_EQ(w.Kurse.Kurs[995], 0);
    EXPECT_EQ(w.Glattkurs[994], 1003);
    EXPECT_EQ(w.LetzterVon, 10);
    EXPECT_EQ(w.LetzterBis, 1003);
    EXPECT_NEAR(w.Zeiten[1], kMontag + 10.0 / 24.0 + 10 / 86400.0, 1e-9);
    EXPECT_EQ(w.Seite.size(), 1095u);

    // Five ticks per element: high and low of each block, the last block cut at the newest tick.
    w.Kompression = 1;
    TickBereich(10, 3, 5);
    Laden();
    EXPECT_EQ(w.Anzahl, 199);
    EXPECT_EQ(w.Kurse.Kurs[1], 14);
    EXPECT_EQ(w.Kurse.Hoch[1], 14);
    EXPECT_EQ(w.Kurse.Tief[1], 10);
    EXPECT_EQ(w.Kurse.Kurs[199], 1003);

    // No first tick found: nothing is loaded.
    TickBereich(0, 3);
    Laden();
    EXPECT_EQ(w.Anzahl, 0);
    EXPECT_EQ(w.LetzterVon, 0);
}

TEST_F(DododeruLoader, PartialReloadReadsOnlyTheNewestPart)
{
    Ticks(1, 50);
    TickBereich(11, 50);
    Laden();
    ASSERT_EQ(w.Anzahl, 40);
    const int32_t kap = w.Kapazitaet;
    // A mark in the kept part shows that it is not read again.
    w.Kurse.Kurs[5] = -1;
    w.Kurse.Kurs[40] = 0;  // the last element without a close is read again
    Ticks(51, 52);
    TickBereich(11, 52);
    Laden();
    EXPECT_EQ(w.Kapazitaet, kap);
    EXPECT_EQ(w.Anzahl, 42);
    EXPECT_EQ(w.Kurse.Kurs[5], -1);
    EXPECT_EQ(w.Kurse.Kurs[39], 49);
    EXPECT_EQ(w.Kurse.Kurs[40], 50);
    EXPECT_EQ(w.Kurse.Kurs[42], 52);
    EXPECT_EQ(w.Kurse.Kurs[43], 0);
    EXPECT_EQ(w.Glattkurs[42], 52);
    EXPECT_NEAR(w.Zeiten[42], kMontag + 10.0 / 24.0 + 52 / 86400.0, 1e-9);

    // A moved start loads fully again.
    TickBereich(12, 52);
    Laden();
    EXPECT_EQ(w.Anzahl, 41);
    EXPECT_EQ(w.Kurse.Kurs[5], 16);
}

TEST_F(DododeruLoader, SmoothingLeadInsAndShift)
{
    Ticks(1, 20);
    TickBereich(1, 20);
    Laden(5, 1);  // linear over 5
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(w.Glattkurs[j], 0) << j;
    EXPECT_FLOAT_EQ(w.Glattkurs[5], 3);   // (1+..+5)/5
    EXPECT_FLOAT_EQ(w.Glattkurs[20], 18);
    Laden(5, 3);  // arithmetic weights 5..1
    for (int j = 1; j <= 4; ++j) EXPECT_EQ(w.Glattkurs[j], 0) << j;
    EXPECT_NEAR(w.Glattkurs[20], (20 * 5 + 19 * 4 + 18 * 3 + 17 * 2 + 16) / 15.0, 1e-4);
    Laden(3, 2);  // exponential, seeded with the first price
    EXPECT_FLOAT_EQ(w.Glattkurs[1], 1);
    EXPECT_FLOAT_EQ(w.Glattkurs[2], 1.5f);
    Laden(0, 2);  // a kind without a length copies the close
    EXPECT_EQ(w.Glattkurs[7], 7);
    // Shift 3 without smoothing: the first three are 0, the rest the close three places back.
    Laden(0, 0, 3);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(w.Glattkurs[j], 0) << j;
    EXPECT_EQ(w.Glattkurs[4], 1);
    EXPECT_EQ(w.Glattkurs[7], 4);
    EXPECT_EQ(w.Glattkurs[23], 20);
    // A partial reload with the shift keeps it single.
    Ticks(21, 21);
    TickBereich(1, 21);
    Laden(0, 0, 3);
    EXPECT_EQ(w.Glattkurs[7], 4);
    EXPECT_EQ(w.Glattkurs[24], 21);
}

TEST_F(DododeruLoader, BarsOfOneSlotAndAStretch)
{
    // Hour bars Monday 09:00..16:00; the ring starts on Monday.
    for (int h = 0; h < 8; ++h) {
        KursSatz k;
        k.Last = 100.0f + h, k.High = 101.0f + h, k.Low = 99.0f + h;
        schreib_kurs(kMontag + (9 + h) / 24.0 + 1 / 1440.0, wp, 1, k);
    }
    w.Bereich = {};
    w.Bereich.WPNr = wp, w.Bereich.TicksProBar = 0, w.Bereich.Intervall = 1;
    w.Bereich.VonZeit = kMontag + 10.5 / 24.0, w.Bereich.BisZeit = kMontag + 10.5 / 24.0;
    Laden();
    ASSERT_EQ(w.Anzahl, 1);
    const int32_t von = SucheBar(w.Bereich.VonZeit, 1, wp);
    EXPECT_EQ(w.Kurse.Kurs[1], 101);
    EXPECT_DOUBLE_EQ(w.Zeiten[1], BarZeit(von, 1, wp));
    w.Bereich.BisZeit = kMontag + 15.5 / 24.0;
    Laden();
    ASSERT_EQ(w.Anzahl, 6);
    EXPECT_EQ(w.Kurse.Kurs[6], 106);
    EXPECT_EQ(w.Kurse.Hoch[6], 107);
    EXPECT_EQ(w.Kurse.Tief[6], 105);
    // The end slot before the start slot: the stretch runs over the end of the ring.
    const int32_t ring = IntervallTabelle[1][wp].Kapazitaet;
    w.Bereich.VonZeit = kMontag + 15.5 / 24.0, w.Bereich.BisZeit = kMontag + 10.5 / 24.0;
    Laden();
    const int32_t a = SucheBar(w.Bereich.VonZeit, 1, wp), b = SucheBar(w.Bereich.BisZeit, 1, wp);
    ASSERT_LT(b, a);
    EXPECT_EQ(w.Anzahl, b + ring - a + 1);
    EXPECT_EQ(w.Kurse.Kurs[1], 106);
    EXPECT_EQ(w.Kurse.Kurs[w.Anzahl], 101);
}

}  // namespace
}  // namespace tix
