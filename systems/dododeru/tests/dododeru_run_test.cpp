// The wave stop run on small series worked out by hand from the run's rules in 32-bit floats.
#include <gtest/gtest.h>

#include "core/runtime/clock.h"
#include "core/runtime/date_serial.h"

#include <vector>

#include "core/program_globals.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "systems/dododeru/dododeru.h"

namespace tix {
namespace {

class DododeruLauf : public vxtest::ProgramFolderTest {
protected:
    // A window with the series (working price = raw price) at values 1..n, one minute apart.
    void lade(const std::vector<float>& kurse, int vorlauf = 0)
    {
        const int32_t n = static_cast<int32_t>(kurse.size()) + vorlauf;
        w.Dimensioniere(n);
        w.DatenTicksProBar = 1;  // ticks without compression: no high/low mode
        for (int32_t i = 1; i <= n; ++i) {
            const float k = i <= vorlauf ? 0.0f : kurse[i - vorlauf - 1];
            w.Kurse.Kurs[i] = w.Kurse.Hoch[i] = w.Kurse.Tief[i] = k == 0 ? 100.0f : k;
            w.Glattkurs[i] = k;
            w.Zeiten[i] = 45356.0 + 10.0 / 24.0 + i / 1440.0;
        }
    }
    LaufParameter grund(int16_t typ = 0)
    {
        LaufParameter p;
        p.typ = typ, p.axx = 2, p.a00 = 1, p.kaufkurs = 100, p.status = 1, p.gf_z = w.Anzahl, p.mav = 1;
        return p;
    }
    Dododeru w;
};

const std::vector<float> kReihe = {100, 101, 103, 102, 100.5f, 99, 101, 104};

TEST_F(DododeruLauf, TrailingStopReversesAtTheStopAndClosesAtTheEnd)
{
    lade(kReihe);
    LaufParameter p = grund();
    w.rechnen(p);
    EXPECT_FLOAT_EQ(p.summe, -3.0f);
    EXPECT_EQ(p.trades, 3);
    EXPECT_FLOAT_EQ(p.asumme, -3.0f);
    EXPECT_EQ(p.lasttrade, 8);
    EXPECT_EQ(p.merkp, 0);
    const std::vector<float> stops = {0, 0, 99, 101, 101, 101, 101, 101, 101};
    for (int i = 2; i <= 8; ++i) EXPECT_FLOAT_EQ(w.Stopkurs[i], stops[i]) << i;
    const std::vector<int16_t> seiten = {0, 1, 1, 1, 1, 2, 2, 2, 1};
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(w.Seite[i], seiten[i]) << i;
    EXPECT_FLOAT_EQ(w.WelleNormal[1], 0.5f);
    EXPECT_FLOAT_EQ(w.WelleNormal[2], -3.5f);
    EXPECT_FLOAT_EQ(w.WelleNormal[3], 0.0f);
    EXPECT_FLOAT_EQ(w.WelleMaximal[1], 3.0f);
    EXPECT_FLOAT_EQ(w.WelleMaximal[2], 1.5f);
    EXPECT_EQ(w.WelleRichtung[1], 1);
    EXPECT_EQ(w.WelleRichtung[2], 2);
    EXPECT_EQ(w.WelleRichtung[3], 1);
    EXPECT_EQ(w.WelleText[1], " 100/ 100.5");
    EXPECT_DOUBLE_EQ(w.WelleZeit[1], w.Zeiten[5]);
    EXPECT_FLOAT_EQ(w.Summenkurve[5], 0.5f);
    EXPECT_FLOAT_EQ(w.Summenkurve[8], -3.0f);
    // The trade closed at value 5 and the open short at value 6.
    EXPECT_NEAR(w.Tradeergebnis[5], 0.501f, 1e-5);
    EXPECT_NEAR(w.Tradeergebnis[6], 1.501f, 1e-5);
    EXPECT_FLOAT_EQ(w.LetzterKurs, 104.0f);
    EXPECT_TRUE(w.Berechnet);
}

TEST_F(DododeruLauf, FalseSignalKeepsTheStopActivated)
{
    lade({100, 101, 103, 102, 100.5f, 99, 101.5f, 104});
    LaufParameter p = grund();
    p.a00 = 2;
    w.rechnen(p);
    EXPECT_FLOAT_EQ(p.summe, -3.0f);  // without the rule the short runs to value 8
    EXPECT_EQ(p.lasttrade, 8);
    p = grund();
    p.a00 = 2, p.Fehlschwelle = 1;
    w.rechnen(p);
    EXPECT_EQ(p.lasttrade, 7);  // the short starts activated and stops at 101.5 > 99 + 2
    EXPECT_FLOAT_EQ(w.Stopkurs[7], 101.0f);
    EXPECT_FLOAT_EQ(p.summe, 2.0f);
    EXPECT_EQ(p.trades, 3);
}

TEST_F(DododeruLauf, PassEndsAndTradeLimits)
{
    struct Fall {
        int16_t breaks, lastwave;
        int32_t merkp, trades;
        float summe;
    } faelle[] = {
        {2, 0, 5, 2, 0.5f},   // stop at the first counted trade; the reversed position closes flat
        {0, 1, 0, 2, 0.5f},   // LastWave 1 ends at value 5
        {0, 3, 0, 3, -3.0f},  // never reached: the whole series
    };
    for (const auto& f : faelle) {
        lade(kReihe);
        LaufParameter p = grund();
        p.breaks = f.breaks, p.LastWave = f.lastwave;
        w.rechnen(p);
        EXPECT_EQ(p.merkp, f.merkp) << f.breaks << "/" << f.lastwave;
        EXPECT_EQ(p.trades, f.trades) << f.breaks << "/" << f.lastwave;
        EXPECT_FLOAT_EQ(p.summe, f.summe) << f.breaks << "/" << f.lastwave;
    }
    // After the early end the last trade's time is that of the stopping value itself.
    lade(kReihe);
    LaufParameter p = grund();
    p.LastWave = 1;
    w.rechnen(p);
    EXPECT_DOUBLE_EQ(w.WelleZeit[2], w.Zeiten[5]);
}

TEST_F(DododeruLauf, FixedProfitTakingWithTwoContractsFiresOnce)
{
    lade(kReihe);
    LaufParameter p = grund();
    p.K_Long = 2, p.gmit = 2;
    w.rechnen(p);
    EXPECT_FLOAT_EQ(p.summe, -2.5f);   // 2 x 0.5 - 3.5
    EXPECT_FLOAT_EQ(p.asumme, 0.5f);   // 2 x 2 taken at value 3, then the short's -3.5
    EXPECT_FLOAT_EQ(w.WelleGewinnmitnahme[1], 3.0f);
    EXPECT_EQ(w.Seite[3], 1 + 4);
    EXPECT_EQ(w.Seite[4], 1);
}

TEST_F(DododeruLauf, FixedLossLimitMultipliesByContracts)
{
    lade({100, 99, 98.5f, 99.5f, 103});
    LaufParameter p = grund();
    p.K_Long = 2, p.vbeg = 1, p.axx = 5;
    w.rechnen(p);
    // Open result -1 at value 2 closes the second account: 2 x (-1); the closing is not added.
    EXPECT_FLOAT_EQ(p.asumme, -2.0f);
    EXPECT_EQ(w.Seite[2], 1 + 8);
    EXPECT_FLOAT_EQ(p.summe, 6.0f);  // 2 x (103 - 100)
}

TEST_F(DododeruLauf, DayStopsMarkOnly)
{
    lade(kReihe);
    LaufParameter p = grund();
    p.tagesgewinn = 2.5f;
    w.rechnen(p);
    EXPECT_EQ(w.Tagesstopp, 1);
    EXPECT_EQ(w.TagesgewinnErreicht, 1);
    EXPECT_FLOAT_EQ(w.TagesstoppSumme, 3.0f);
    EXPECT_EQ(w.TradesBisTagesstopp, 1);
    EXPECT_FLOAT_EQ(p.summe, -3.0f);  // trading went on

    w.Tagesstopp = 0, w.TagesgewinnErreicht = 0;
    p = grund();
    p.tagesverlust = -2;  // its sign is ignored
    w.rechnen(p);
    EXPECT_EQ(w.Tagesstopp, 2);
    EXPECT_EQ(w.TagesverlustErreicht, 1);
    EXPECT_FLOAT_EQ(w.TagesstoppSumme, -3.0f);
    EXPECT_EQ(w.TradesBisTagesstopp, 3);
}

TEST_F(DododeruLauf, LeadInOfZerosKeepsTheSide)
{
    lade(kReihe, 3);
    LaufParameter p = grund();
    w.rechnen(p);
    EXPECT_FLOAT_EQ(p.summe, -3.0f);
    EXPECT_EQ(p.trades, 3);
    EXPECT_EQ(p.lasttrade, 11);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(w.Seite[i], 1);
        EXPECT_FLOAT_EQ(w.Stopkurs[i], 0.0f);
    }
}

TEST_F(DododeruLauf, PercentModeActivatesAtOnePercent)
{
    lade({1000, 1005, 1010, 1020, 990});
    LaufParameter p = grund();
    p.pz = 1, p.axx = 50, p.a00 = 100, p.kaufkurs = 1000;
    w.rechnen(p);
    EXPECT_FLOAT_EQ(w.Stopkurs[2], 995.0f);
    EXPECT_FLOAT_EQ(w.Stopkurs[3], 1004.95f);
    EXPECT_FLOAT_EQ(w.Stopkurs[4], 1014.9f);
    EXPECT_EQ(p.lasttrade, 5);
    EXPECT_FLOAT_EQ(p.summe, -10.0f);
    EXPECT_EQ(p.trades, 2);
}

TEST_F(DododeruLauf, DistanceCasesOfTheErweitertVariant)
{
    // Rising prices, never activated: the distance follows the gain over the first extreme.
    struct Fall {
        float paufschlag, kurs, d;
    } faelle[] = {
        {0, 120, 10},    // V1 up to and including ay
        {0, 150, 5},     // ay + by: V2 gives bx
        {0, 190, 10},    // ay + by + cy: V3 gives cx
        {0, 200, 10},    // beyond: cx without surcharge
        {10, 194.5f, 14.5f},  // 5 % beyond B: half of the 10 % surcharge of 90
        {10, 200, 19.1f},     // beyond the surcharge band: 10 + 9 + (100 - 99) x 0.1
    };
    for (const auto& f : faelle) {
        lade({100, f.kurs});
        LaufParameter p = grund(2);
        p.axx = 10, p.bx = 5, p.cx = 10, p.ay = 20, p.by = 30, p.cy = 40, p.a00 = 1000, p.PAufschlag = f.paufschlag;
        w.rechnen(p);
        EXPECT_NEAR(w.Stopabstand[2], f.d, 1e-4) << f.kurs << " " << f.paufschlag;
        EXPECT_FLOAT_EQ(w.Stopkurs[2], 90.0f);
    }
}

TEST_F(DododeruLauf, TimeAdditionFromThePriceSpeed)
{
    struct Fall {
        int16_t typ, zlinear;
        float steigung, zuschlag;
    } faelle[] = {
        {3, 0, 10, 1},   // 20 points an hour with z1 40, z2 4: 4 x (1/2)^2
        {3, 1, 10, 2},   // linear: 4 x 1/2
        {3, 0, 25, 4},   // 50 an hour is beyond z1: z2
        {2, 0, 10, 0},   // no time addition in "Erweitert", whatever an earlier run left
    };
    for (const auto& f : faelle) {
        lade({100, 100 + f.steigung});
        w.Zeiten[2] = w.Zeiten[1] + 30.0 / 1440.0;
        w.ZeitzuschlagRoh[2] = 7;  // left by an earlier run
        LaufParameter p = grund(f.typ);
        p.axx = 10, p.bx = 10, p.cx = 10, p.ay = 50, p.by = 30, p.cy = 40, p.a00 = 1000, p.z1 = 40, p.z2 = 4,
        p.mt = 100, p.ZLinear = f.zlinear;
        w.rechnen(p);
        EXPECT_NEAR(w.Zeitzuschlag[2], f.zuschlag, 1e-5) << f.typ << "/" << f.zlinear << "/" << f.steigung;
        EXPECT_NEAR(w.Stopabstand[2], 10 + f.zuschlag, 1e-5);
    }
}

TEST_F(DododeruLauf, StoredAutoSignalDecidesTheFirstCountedTrade)
{
    lade(kReihe);
    w.Auto = 1, w.SignalKurs = 101, w.SignalIndex = 6;
    LaufParameter p = grund();
    w.rechnen(p);
    // The stop at value 5 lies before the signal: reversed, not counted; the short's stop at
    // value 8 is accounted from the signal price.
    EXPECT_EQ(w.Seite[5], 2);
    EXPECT_EQ(p.lasttrade, 8);
    EXPECT_FLOAT_EQ(p.summe, -3.0f);
    EXPECT_EQ(p.trades, 2);
    EXPECT_FLOAT_EQ(w.WelleNormal[1], -3.0f);
    EXPECT_EQ(w.WelleRichtung[1], 2);
    EXPECT_EQ(w.WelleText[1], " 101/ 104");
}

TEST_F(DododeruLauf, TimeFloorAndFrozenDistance)
{
    // Equal speeds windows of one hour from the first value: additions 1, 2 and 1.5 (linear).
    lade({100, 110, 120, 115});
    for (int i = 2; i <= 4; ++i) w.Zeiten[i] = w.Zeiten[1] + 1.0 / 24.0;
    LaufParameter p = grund(3);
    p.axx = 10, p.bx = 10, p.cx = 10, p.ay = 1000, p.by = 30, p.cy = 40, p.a00 = 1000, p.z1 = 40, p.z2 = 4,
    p.ZLinear = 1, p.mt = 100, p.zfix = 1;
    w.rechnen(p);
    EXPECT_NEAR(w.Zeitzuschlag[4], 1.5, 1e-5);
    EXPECT_NEAR(w.Stopabstand[2], 11, 1e-4);
    EXPECT_NEAR(w.Stopabstand[3], 12, 1e-4);
    EXPECT_NEAR(w.Stopabstand[4], 12, 1e-4);  // the addition does not fall within the wave
    p.zfix = 0;
    w.rechnen(p);
    EXPECT_NEAR(w.Stopabstand[4], 11.5, 1e-4);

    // VFix: while the gain falls back from 5 to 3 the distance stays at its value at 5.
    for (int16_t typ : {2, 5}) {
        lade({100, 105, 103});
        LaufParameter q = grund(typ);
        q.axx = 10, q.bx = 20, q.cx = 30, q.ay = 0, q.by = 10, q.cy = 10, q.a00 = 1000;
        w.rechnen(q);
        EXPECT_NEAR(w.Stopabstand[2], 15, 1e-4);
        EXPECT_NEAR(w.Stopabstand[3], typ == 5 ? 15 : 13, 1e-4) << typ;
    }
}

TEST_F(DododeruLauf, MaxTicksVariantsMeasureTheSpeedOverTheLastValues)
{
    // Flat for 450 values, then 0.1 a value: over the last 50 values 6 points an hour, from the
    // first value about 0.6.
    std::vector<float> k(500, 100.0f);
    for (int i = 451; i <= 500; ++i) k[i - 1] = 100.0f + static_cast<float>(i - 450) * 0.1f;
    struct Fall {
        int16_t typ;
        double v;
    } faelle[] = {{3, 5.0 / (499.0 / 60.0)}, {4, 6.0}, {6, 6.0}};
    for (const auto& f : faelle) {
        lade(k);
        LaufParameter p = grund(f.typ);
        p.axx = 10, p.bx = 10, p.cx = 10, p.ay = 1000, p.by = 30, p.cy = 40, p.a00 = 1000, p.z1 = 100, p.z2 = 100,
        p.ZLinear = 1, p.mt = 50;
        w.rechnen(p);
        EXPECT_NEAR(w.Zeitzuschlag[500], f.v, 1e-3) << f.typ;
        EXPECT_EQ(p.trades, 1);  // no stop is crossed: only the closing counts
        EXPECT_EQ(p.lasttrade, 0);
    }
}

TEST_F(DododeruLauf, DeveloperProtocolOfEveryValue)
{
    Entwicklermodus[0] = -1;
    lade(kReihe);
    w.ZeigeDatei = [](const std::string&) {};
    w.Protokoll = 1;
    LaufParameter p = grund();
    w.rechnen(p);
    Entwicklermodus[0] = 0;
    const auto z = core::ReadLines(folder() + "wavestol.prt");
    ASSERT_GE(z.size(), 8u + 2u + 5u);
    EXPECT_EQ(z[0], "Stop= 0 ");  // the first value trades nothing
    EXPECT_EQ(z[1], " 2  101  101 Trail2       Stop= 99 ");
    EXPECT_NE(z[4].find(" LONG  STOP Kurs 100.5   100.5 ( 100 )= .5 Summe .5 Stop= 101 "), std::string::npos) << z[4];
}

TEST_F(DododeruLauf, ZeroSegmentEndsBeforeAnyValueAndLeavesNothingStanding)
{
    lade(kReihe);
    LaufParameter p = grund();
    w.rechnen(p);
    ASSERT_EQ(p.trades, 3);
    LaufParameter q = grund(1);
    q.by = 0;
    w.rechnen(q);
    EXPECT_FALSE(w.Berechnet);
    EXPECT_EQ(q.trades, 0);
    EXPECT_FLOAT_EQ(q.summe, 0.0f);
    EXPECT_FLOAT_EQ(w.WelleNormal[1], 0.0f);
}

TEST_F(DododeruLauf, SignalPrintWritesTheSignalsAndWaves)
{
    lade(kReihe);
    std::string gezeigt;
    w.ZeigeDatei = [&](const std::string& pfad) { gezeigt = pfad; };
    w.SignaleDrucken = 1;
    w.Fenstertitel = "WS1";
    w.Steuerung.Combo4Text = "K=1/";
    // the header's date in the program's own order, day first
    core::clock::SetFixed(core::DateSerial(2005, 12, 13) + 14.5 / 24, 1000);
    LaufParameter p = grund();
    w.rechnen(p);
    core::clock::UseSystem();
    EXPECT_EQ(gezeigt, folder() + "wavestol.prt");
    const std::string t = readFile("wavestol.prt");
    EXPECT_EQ(t.substr(0, t.find('\r')), "WS1 Zeit:14:30:00 13.12.2005");
    EXPECT_NE(t.find("\r\nK=1/\r\n"), std::string::npos);
    EXPECT_NE(t.find("     5 05.03 10:05 LONG  STOP Kurs 100.5   100.5 ( 100 )= .5 Summe .5 \r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("     8 05.03 10:08 SHORT STOP Kurs 104  104 ( 100.5 )=-3.5Summe-3 \r\n"), std::string::npos) << t;
    EXPECT_NE(t.find("Ende Schluss bei 104 Summe=-3\r\nEnde Schluss bei 104 bei GM Summe = -3\r\n"), std::string::npos);
    EXPECT_NE(t.find(" 1 .Welle:  .5 / 3 / .5  K: 100/ 100.5\r\n"), std::string::npos) << t;
}

}  // namespace
}  // namespace tix
