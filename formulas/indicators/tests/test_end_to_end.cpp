#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "core/testing/build_path.h"
#include "charts/chart_record.h"
#include "core/boxes.h"
#include "core/date_texts.h"
#include "core/indicator_library.h"
#include "core/runtime/date_serial.h"
#include "core/runtime/record_file.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/series_loader.h"
#include "data/quotes/time_grid.h"
#include "data/testing/quote_folder_test.h"
#include "formulas/formula_engine.h"
#include "formulas/indicators/chart_host.h"
#include "formulas/indicators/indices.h"
#include "formulas/library_calls.h"

namespace {

// A security with hourly bars over five trading days, loaded into chart window 1 by the bar
// loader, and the chart's formulas and indicator slots computed through the main program's
// host and its indicator library.
class ChartRechnung : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        tix::MainInit();
        tix::Qvx6.SetzeSuchordner(vx::ImBuild(VX_TEST_LIB_DIR));
        tix::ResetChartFenster();
        tix::SetHinweisHook([this](const std::string& t) { hinweise.push_back(t); });
        wp = NeuesWertpapier("DEMO");
        const int32_t kap = tix::RingZustand(1, wp).Kapazitaet;
        core::RecordFile f(tix::KursDateiName(wp, 1), tix::kKursSatzBytes);
        for (int32_t s = 1; s <= kap; ++s) {
            tix::KursSatz k;
            k.Last = 100 + 5 * std::sin(s / 4.0f) + 0.2f * s;
            k.High = k.Last + 1;
            k.Low = k.Last - 1;
            k.Open = k.Last - 0.5f;
            k.IntVol = float(100 * (s % 4 + 1));
            std::array<uint8_t, tix::kKursSatzBytes> b{};
            tix::PackKursSatz(k, b);
            f.write(s, b);
        }
        n = kap;
        tix::ChartSatz& c = tix::ChartFenster[1];
        c.WP = wp;
        c.Intervall = 1;
        c.ErsterSlot = 1;
        c.Anzahl = n;
        c.IntervallMinuten = 60;
        A.dimensioniere(n + 1);
        B.dimensioniere(n + 1);
        int32_t start = 1, bis = n;
        tix::Lieskurs(0, tix::ChartOrdnerQuelle(1), wp, 1, start, bis, 1, A, B, 0, 0, tix::TickZeitpuffer);
        ergebnis.Dimensioniere(8, n + 2);
        signal.Dimensioniere(8, n + 2);
        leer.Dimensioniere(6, n + 2);
    }
    void TearDown() override
    {
        tix::SetHinweisHook(nullptr);
        tix::ResetChartFenster();
        QuoteFolderTest::TearDown();
    }

    // FormelRechnen as the chart painter calls it: result row r of window 1.
    std::vector<float> Formel(const std::string& text, int16_t r = 1)
    {
        std::array<float*, 7> za{}, zb{};
        formulas::FormelAufruf a;
        a.formel = text;
        a.A = tix::ReihenVon(A, za);
        a.B = tix::ReihenVon(B, zb);
        a.I = leer;
        a.J = leer;
        a.K = leer;
        a.X = ergebnis;
        a.Y = signal;
        // The engine writes into the first non-zero target; the chart's result rows are X.
        a.I = ergebnis;
        a.zeileI = r;
        a.anzahl = n;
        a.fenster = 1;
        formulas::FormelRechnen(tix::ChartHost(), a);
        return std::vector<float>(ergebnis[r], ergebnis[r] + n + 1);
    }

    int16_t wp = 0;
    int32_t n = 0;
    tix::Reihenblock A, B;
    formulas::ReihenSpeicher ergebnis, signal, leer;
    std::vector<std::string> hinweise;
};

TEST_F(ChartRechnung, FormulasOverTheLoadedBars)
{
    ASSERT_EQ(n, 40);
    ASSERT_EQ(A.Reihe[1][3], 100 + 5 * std::sin(3 / 4.0f) + 0.2f * 3);
    auto& lib = tix::ChartHost().Aufrufe();
    std::vector<float> soll(n + 2, 0.0f), soll2(n + 2, 0.0f);
    lib.meanextra(A.Reihe[1].data(), soll.data(), n, 20, 1);
    lib.meanextra(A.Reihe[1].data(), soll2.data(), n, 5, 1);
    const auto r = Formel("MOV(C,5,0)-MOV(C,20,0)");
    for (int i = 1; i <= n; ++i) ASSERT_FLOAT_EQ(r[i], soll2[i] - soll[i]) << i;
    EXPECT_TRUE(hinweise.empty());

    // The date words read the ring's bar times: eight bars a day from Monday 26.02.2024.
    const auto datum = Formel("DATUM");
    EXPECT_EQ(datum[1], 260224);
    EXPECT_EQ(datum[9], 270224);
    EXPECT_EQ(Formel("STUNDE")[2], core::Hour(tix::BarZeit(2, 1, wp)));
    EXPECT_EQ(tix::FensterBarZeitText(1, 9), tix::BarZeitText(9, 1, wp));
    const auto erster = Formel("DAYSFIRST(C)");
    EXPECT_EQ(erster[8], A.Reihe[1][1]);
    EXPECT_EQ(erster[9], A.Reihe[1][9]);

    // A merged chart of two bars per position reads every second slot: position 5 ends at
    // slot 10.
    tix::ChartFenster[1].Verdichtung = -2;
    EXPECT_EQ(tix::FensterBarDatum(1, 5), tix::BarZeit(10, 1, wp));
    tix::ChartFenster[1].Verdichtung = 0;
    // No bar time outside the open windows.
    EXPECT_EQ(tix::FensterBarDatum(2, 5), 0);
    EXPECT_EQ(tix::FensterBarZeitText(0, 5), "");
}

TEST_F(ChartRechnung, IndicatorSlotsOverTheLoadedBars)
{
    std::array<float*, 7> za{};
    const formulas::Reihen preise = tix::ReihenVon(A, za);
    tix::IndikatorTabelle tabelle{};
    tix::IndikatorSatz& s = tabelle[1][13];
    s.Darstellung = 1;
    s.IndTyp = 41;  // average volume per minute since the day's first bar
    s.GlaettEinheiten = 1;
    s.GlaettTyp = 1;
    tix::Indices(tix::ChartHost(), 1, 13, tabelle, ergebnis, signal, 1, preise, 1);
    float summe = 0;
    for (int k = 1; k <= n; ++k) {
        if ((k - 1) % 8 == 0) summe = 0;  // a new trading day every eight bars
        summe += A.Reihe[4][k];
        const float minuten = 60.0f * ((k - 1) % 8 + 1);
        ASSERT_FLOAT_EQ(ergebnis[1][k], summe / minuten) << k;
    }

    // MACD 26/12/9 in slot 14 with its trigger line.
    tix::IndikatorSatz& m = tabelle[1][14];
    m = s;
    m.IndTyp = 8;
    m.Param1 = 7;
    m.Param2 = 12;
    m.Param3 = 5;
    tix::Indices(tix::ChartHost(), 1, 14, tabelle, ergebnis, signal, 2, preise, 1);
    auto& lib = tix::ChartHost().Aufrufe();
    std::vector<float> a(n + 2, 0.0f), b(n + 2, 0.0f);
    lib.meanexpo(A.Reihe[1].data(), a.data(), n, 0.25f, 1);
    lib.meanexpo(A.Reihe[1].data(), b.data(), n, 2.0f / 13, 1);
    for (int k = 1; k <= n; ++k) ASSERT_FLOAT_EQ(ergebnis[2][k], a[k] - b[k]) << k;
    EXPECT_NE(signal[2][n], 0);
}

TEST_F(ChartRechnung, RangeTableOfTheOpenWindows)
{
    tix::ChartFenster[1].LetzterBalken = 12;
    tix::ChartFenster[1].AnzeigeBis = 30;
    // Without series access every window's column stays 0.
    tix::chart_feld = nullptr;
    EXPECT_EQ(Formel("DUMP(1,1)")[3], 0);
    tix::chart_feld = [this](int16_t, int32_t bar, std::array<float, 21>& w) {
        for (int f = 1; f <= 6; ++f) w[f] = A.Reihe[f][bar];
        return true;
    };
    EXPECT_EQ(Formel("DUMP(1,1)")[3], A.Reihe[1][12]);
    EXPECT_EQ(Formel("DUMP(1,4)")[7], A.Reihe[4][12]);
    tix::chart_feld = nullptr;
}

}  // namespace
