/*
 * Runs the chain from stored quotes to the chart on three days of bars: LadeKursreihe turns one
 * stored day into the series of a VudiDaten, and Rechenlauf calls that loader for the days of its
 * range. Mode 0 writes one record per parameter set, mode 1 recomputes a record picked from the
 * ranked list, and mode 2 replays a single day and draws it. Mode 1 needs a record that mode 0 has
 * written, so the steps of the long test can't be reordered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/runtime/record_file.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/testing/quote_folder_test.h"
#include "systems/vudi/vudi_kurse.h"
#include "systems/vudi/vudi_lauf.h"
#include "systems/vudi/vudi_linien.h"
#include "systems/vudi/tests/vudi_testdaten.h"
#include "systems/vudi/vudi_listen.h"

namespace {

using namespace vudi;

// A security with three days of minute bars (09:00..17:00) on the fixture's quote storage.
class VudiKurse : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the security and the line file are written into the
        // storage it prepares.
        QuoteFolderTest::SetUp();
        wp = NeuesWertpapier("VUDITEST", vudi_test::MinutenGeometrie());
        vudi_test::SchreibeWelle(wp, kMontag);
        std::filesystem::create_directories(folder() + "Userdata/Vudi");
        writeFile("Userdata/Vudi/T.LIN", vudi_test::LinienText(kMontag));
    }
    int16_t wp = 0;
};

TEST_F(VudiKurse, LoadsADayOfBarsAndItsTimes)
{
    VudiDaten w;
    PLLaufSatz l;
    l.WPNr = wp;
    l.KursQuelle = 1;
    l.Tag = static_cast<int32_t>(kMontag) + 1;
    ASSERT_TRUE(LadeKursreihe(l, w));
    EXPECT_GE(w.ReihenAnzahl, 480);
    EXPECT_EQ(w.ReihenLaenge, w.ReihenAnzahl + 5);
    EXPECT_FLOAT_EQ(w.KursReihe[1][1], 100.0f + 12.0f * std::sin(1.0f));
    EXPECT_FLOAT_EQ(w.KursReihe[2][1], w.KursReihe[1][1] + 0.5f);
    EXPECT_EQ(w.GlattReihe[10], w.KursReihe[1][10]);  // no smoothing
    EXPECT_GE(w.ZeitReihe[1], kMontag + 1);
    // 9.1 hours is 09:06, so the series has to begin with the opening bars of the day.
    EXPECT_LT(w.ZeitReihe[1], kMontag + 1 + 9.1 / 24);
    for (int i = 2; i <= w.ReihenAnzahl; ++i)
        ASSERT_GT(w.ZeitReihe[i], w.ZeitReihe[i - 1]) << i;
    // A day outside the ring has no data.
    l.Tag = static_cast<int32_t>(kMontag) - 7;
    VudiDaten leer;
    EXPECT_FALSE(LadeKursreihe(l, leer));
}

TEST_F(VudiKurse, StartOverATwoByTwoGridThenTheSingleRun)
{
    VudiDaten w;
    VudiLaufKontext k{w};
    k.VudiNr = 1;
    k.WPNr = wp;
    k.KursQuelle = 1;
    k.LinienQuelle = 1;
    k.Manuell = 1;
    k.LinienDatei = "T.LIN";
    k.VonText = "260224";
    k.BisText = "010324";
    k.LadeKursreihe = LadeKursreihe;
    const float werte[28] = {0, 0, 0, 1, 1, 2, 1, 1, 10, 9, 17, 50, 0, 0, 0, 3, 3, 0, 0, 1, 30, 0, 0, 0, 0, 0, 0, 0};
    for (int q = 1; q <= 27; ++q) {
        k.Von[q] = k.Bis[q] = werte[q];
        k.Schritt[q] = 1;
    }
    k.Bis[5] = 3;  // trailing stop 2 and 3
    k.Schritt[5] = 1;
    k.Bis[19] = 2;  // tolerance 1 and 2
    // Rows 5 and 19 hold two values each and the other rows one, which gives 2 x 2 = 4 records.
    ASSERT_TRUE(Rechenlauf(k, 0));
    ASSERT_EQ(SatzAnzahl("PL_Result1.dat"), 4);
    // The progress counts weekdays, not loaded days: 4 sets x 5 weekdays = 20, though only three
    // days have bars.
    EXPECT_EQ(k.Zaehler, 4 * 5);
    for (int j = 1; j <= 4; ++j) {
        PLSatz s = LiesSatzAusDatei("PL_Result1.dat", j);
        EXPECT_GT(s.E.Trades, 0) << j;
        EXPECT_LE(s.E.GewinnTage + s.E.VerlustTage, 3) << j;
    }
    auto liste = Zeigen("PL_Result1.dat", 0, -999999);
    ASSERT_EQ(liste.size(), 4u);
    // The best set can be any of the four records, so its number is read from the ranked line.
    const int32_t r = SatzNrAusZeile(liste[0]);
    k.AktSatz = LiesSatzAusDatei("PL_Result1.dat", r);
    k.AktSatz.Gueltig = -1;
    k.AktSatzNr = r;
    const PLSatz vorher = k.AktSatz;
    ASSERT_TRUE(Rechenlauf(k, 1));
    const PLSatz nachher = LiesSatzAusDatei("PL_Result1.dat", r);
    EXPECT_EQ(nachher.E.Trades, vorher.E.Trades);
    EXPECT_FLOAT_EQ(nachher.E.Gewinn, vorher.E.Gewinn);
    EXPECT_EQ(w.ProtTrades, vorher.E.Trades);
    EXPECT_FALSE(w.GVListe.empty());

    // S2 of one day draws: marks and the stop line on the chart.
    w.SignaleZeigen = true;
    k.GewaehlterTag = "270224";
    int linien = 0;
    w.LinieZeichnen = [&](int32_t, float, int32_t, float, int32_t, int) { ++linien; };
    ASSERT_TRUE(Rechenlauf(k, 2));
    EXPECT_FALSE(w.MarkListe.empty());
    EXPECT_GT(linien, 0);
    EXPECT_EQ(w.BisBar, w.ReihenLaenge);
}

}  // namespace
