#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/program_globals.h"
#include "core/runtime/record_file.h"
#include "data/quotes/ma_recalc.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"

namespace {

using tix::KursSatz;

// Intervals of 60, 240 and 480 minutes from 09:00 to 17:00; the rings start on Wednesday
// 2024-02-28, so the present (Tuesday 10:00) lies in their fifth day.
class MaRecalcTest : public vxtest::QuoteFolderTest {
protected:
    int16_t wertpapier(int16_t boersenplatz = 0)
    {
        vxtest::Geometrie g;
        g.basisTag = kMontag + 2;
        const int16_t wp = NeuesWertpapier("AAA", g);
        tix::WPTabelle[wp].Boersenplatz = boersenplatz;
        for (int k = 1; k <= 5; ++k) tix::GDTabelle[k][wp] = tix::GDSatz{0, 0, 0, 0, 0, 1};
        tix::GDTabelle[1][wp].Menge = 100;
        return wp;
    }
    static void bar(int16_t wp, int16_t iv, int32_t satz, float last, float vol)
    {
        core::RecordFile f(tix::KursDateiName(wp, iv), tix::kKursSatzBytes);
        KursSatz k;
        k.Last = last;
        k.IntVol = vol;
        std::array<uint8_t, tix::kKursSatzBytes> buf{};
        tix::PackKursSatz(k, buf);
        f.write(satz, buf);
    }
    static KursSatz lies(int16_t wp, int16_t iv, int32_t satz)
    {
        core::RecordFile f(tix::KursDateiName(wp, iv), tix::kKursSatzBytes);
        return tix::UnpackKursSatz(f.read(satz));
    }
    static void erwarteG(const KursSatz& k, float g1, float rest, const char* wo)
    {
        EXPECT_EQ(k.G1, g1) << wo;
        EXPECT_EQ(k.G2, rest) << wo;
        EXPECT_EQ(k.G5, rest) << wo;
    }
};

TEST_F(MaRecalcTest, VolumeWindowsOverTheBarsOfOneInterval)
{
    const int16_t wp = wertpapier();
    bar(wp, 1, 3, 10, 60);
    bar(wp, 1, 4, 11, 60);
    bar(wp, 1, 5, 12, 60);
    bar(wp, 1, 7, 0, 50);  // no price: no entry
    const int32_t cur = tix::SucheBar(kNow, 1, wp);
    ASSERT_GT(cur, 8);
    ASSERT_LT(cur, 40);
    std::vector<std::pair<double, double>> geleert;
    int balken = 0;
    tix::GDFortschritt bild{[&](double l, double r) { geleert.push_back({l, r}); },
                            [&](double, uint32_t) { ++balken; }};
    tix::gds_neu_berechnen(wp, &bild, nullptr);

    EXPECT_TRUE(lies(wp, 1, 1).leer());  // before the first entry nothing is written
    EXPECT_TRUE(lies(wp, 1, 2).leer());
    // Average 1 (100 units): 10, then (600 + 660) / 120, then the first entry leaves. The others
    // (amount 0) follow the newest price.
    erwarteG(lies(wp, 1, 3), 10.0f, 10.0f, "slot 3");
    erwarteG(lies(wp, 1, 4), 10.5f, 11.0f, "slot 4");
    erwarteG(lies(wp, 1, 5), 11.5f, 12.0f, "slot 5");
    erwarteG(lies(wp, 1, 6), 11.5f, 12.0f, "slot 6");
    EXPECT_EQ(lies(wp, 1, 7).IntVol, 50.0f);
    erwarteG(lies(wp, 1, 7), 11.5f, 12.0f, "slot 7");
    erwarteG(lies(wp, 1, cur), 11.5f, 12.0f, "present slot");
    EXPECT_TRUE(lies(wp, 1, cur + 1).leer());
    ASSERT_FALSE(geleert.empty());
    EXPECT_EQ(geleert[0], (std::pair<double, double>{1.0, static_cast<double>(cur)}));
}

TEST_F(MaRecalcTest, FinerIntervalValuesCarryIntoCoarserOnesAfterTheyBecomeValid)
{
    const int16_t wp = wertpapier();
    bar(wp, 1, 3, 10, 60);
    bar(wp, 1, 4, 11, 60);
    bar(wp, 1, 5, 12, 60);
    // Interval 2 slot 2 closes at 17:00 of the first day, interval 3 slot 1 too.
    ASSERT_EQ(tix::BarZeit(2, 2, wp), kMontag + 2 + 17.0 / 24);
    ASSERT_EQ(tix::SucheBar(tix::BarZeit(1, 2, wp), 1, wp), 4);
    tix::gds_neu_berechnen(wp, nullptr, nullptr);

    // Interval 2: slot 1 (source slot 4) finds averages 2..5 valid, slot 2 (source 8) copies
    // them and finds average 1 valid (its window filled at source slot 5); from slot 3 on all.
    erwarteG(lies(wp, 2, 1), 0, 0, "I2 slot 1");
    erwarteG(lies(wp, 2, 2), 0, 12.0f, "I2 slot 2");
    for (int32_t s = 3; s <= 8; ++s) {
        SCOPED_TRACE(s);
        erwarteG(lies(wp, 2, s), 11.5f, 12.0f, "I2");
    }
    // The bar being built takes the source slot at its end time, still empty in the source.
    const KursSatz quelle9 = lies(wp, 1, tix::SucheBar(tix::BarZeit(9, 2, wp), 1, wp));
    EXPECT_TRUE(quelle9.leer());
    erwarteG(lies(wp, 2, 9), 0, 0, "I2 slot 9");
    EXPECT_TRUE(lies(wp, 2, 10).leer());
    // Interval 3: one bar a day; slot 1 only validates, slots 2..5 copy.
    erwarteG(lies(wp, 3, 1), 0, 0, "I3 slot 1");
    for (int32_t s = 2; s <= 4; ++s) {
        SCOPED_TRACE(s);
        erwarteG(lies(wp, 3, s), 11.5f, 12.0f, "I3");
    }
    erwarteG(lies(wp, 3, 5), 0, 0, "I3 slot 5");
    EXPECT_TRUE(lies(wp, 3, 6).leer());
}

// A buffer of 25 entries fills at the 25th bar: the 19 oldest entries go, also from the long
// window, whose sums then cover only the entries left; the short window is not touched.
TEST_F(MaRecalcTest, FullBufferDropsOldEntriesAndKeepsWindowsConsistent)
{
    vxtest::Geometrie g;
    g.basisTag = kMontag + 2;
    g.tickKapazitaet = 25;
    const int16_t wp = NeuesWertpapier("AAA", g);
    for (int k = 1; k <= 5; ++k) tix::GDTabelle[k][wp] = tix::GDSatz{0, 0, 0, 0, 0, 1};
    tix::GDTabelle[1][wp].Menge = 30;    // the newest three entries of 10
    tix::GDTabelle[2][wp].Menge = 1000;  // never filled
    tix::GDTabelle[2][wp].Faktor = 1000;
    const int32_t cur = tix::SucheBar(kNow, 1, wp);
    ASSERT_GE(cur, 30);
    for (int32_t s = 1; s <= cur; ++s) bar(wp, 1, s, static_cast<float>(s), 10);
    tix::gds_neu_berechnen(wp, nullptr, nullptr);
    for (int32_t s = 3; s <= cur; ++s) EXPECT_EQ(lies(wp, 1, s).G1, static_cast<float>(s - 1)) << s;
    EXPECT_EQ(lies(wp, 1, 24).G2, 12.5f);  // mean of 1..24
    EXPECT_EQ(lies(wp, 1, 25).G2, 22.5f);  // mean of 20..25
    EXPECT_EQ(lies(wp, 1, cur).G2, (20.0f + static_cast<float>(cur)) / 2);
    EXPECT_EQ(lies(wp, 1, cur).G3, static_cast<float>(cur));
}

TEST_F(MaRecalcTest, BarWeightAndWrappedRing)
{
    tix::Datenquelle = 0;
    const int16_t wp = wertpapier(5);  // "XETRA-DAX": every bar weighs its 60 minutes
    tix::IntervallTabelle[1][wp].Zeiger = 9;  // the ring has turned by one day
    const int32_t cur = tix::SucheBar(kNow, 1, wp);
    ASSERT_GE(cur, 1);
    ASSERT_LT(cur, 9);
    bar(wp, 1, 39, 10, 0);
    bar(wp, 1, 40, 11, 0);
    bar(wp, 1, cur, 12, 0);
    tix::gds_neu_berechnen(wp, nullptr, nullptr);
    EXPECT_TRUE(lies(wp, 1, 38).leer());  // before the first entry
    EXPECT_EQ(lies(wp, 1, 39).IntVol, 60.0f);
    EXPECT_EQ(lies(wp, 1, 39).G1, 10.0f);
    EXPECT_EQ(lies(wp, 1, 40).G1, 10.5f);
    // The window of 100 holds the newest two entries of 60 after the wrap.
    const KursSatz k = lies(wp, 1, cur);
    EXPECT_EQ(k.G1, 11.5f);
    EXPECT_EQ(k.G2, 12.0f);
    if (cur > 1) {
        EXPECT_EQ(lies(wp, 1, 1).IntVol, 60.0f);  // an empty slot is written with the weight
        EXPECT_EQ(lies(wp, 1, 1).G1, 10.5f);
    }
    EXPECT_TRUE(lies(wp, 1, cur + 1).leer());  // the future part of the ring is not visited
}

}  // namespace
