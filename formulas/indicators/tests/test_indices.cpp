/*
 * Runs the indicator dispatcher on a chart window held in memory and compares its rows with
 * expected series. Those come from calling the indicator library directly with the same prices, or
 * from a few bars worked out by hand. A test fills one slot record, lets the window run it as slot
 * 13, and reads the first and second line from row 1 of the two result blocks. Rows are cleared
 * before a run unless the test wants to see which bars were left alone. The last tests call the
 * box count directly and check the final smoothing of the gap and body lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/testing/build_path.h"
#include "core/indicator_library.h"
#include "core/testing/program_folder_test.h"
#include "formulas/array_helpers.h"
#include "formulas/indicators/indices.h"
#include "formulas/indicators/power_progo.h"
#include "formulas/library_calls.h"
#include "formulas/testing/tester_host.h"

namespace {

using formulas::ReihenSpeicher;

// The library is opened on the first call and then shared by the windows of all tests, since the
// static object lives until the program ends.
tix::Bibliothek& bib()
{
    static tix::Bibliothek b("libqvx6_32.so", vx::ImBuild(VX_TEST_LIB_DIR));
    return b;
}

// A chart window of n bars as the dispatcher sees it through its host.
class Fenster : public formulas::TesterHost {
public:
    explicit Fenster(int32_t bars) : TesterHost([](const char* name) { return bib().Einsprung(name); }), n(bars)
    {
        // Price rows are 1 close, 2 high, 3 low, 4 volume and 5 open. The extra elements beyond
        // bar n leave room for code that reaches past the newest bar.
        preise.Dimensioniere(6, n + 2);
        ind.Dimensioniere(8, n + 2);
        ind2.Dimensioniere(8, n + 2);
        for (int32_t b = 1; b <= n; ++b) {
            // The wave stays above 90, so no bar reads as missing data unless a test puts a 0
            // there itself.
            const float c = 100 + 10 * std::sin(b / 7.0f) + 0.1f * b;
            preise[1][b] = c;
            preise[2][b] = c + 1 + (b % 3) * 0.5f;
            preise[3][b] = c - 1 - (b % 2) * 0.5f;
            preise[4][b] = 1000 + 100 * (b % 5);
            preise[5][b] = c - 0.3f;
        }
    }
    bool BreiteZaehler() const override { return false; }
    int32_t Balkenanzahl(int16_t) const override { return n; }
    int16_t IntervallMinuten(int16_t) const override { return minuten; }
    int16_t BalkenProTag(int16_t) const override { return proTag; }
    void Tagesanfaenge(int16_t, std::vector<int32_t>& p, int16_t& anzahl) override
    {
        // The list counts from 1 and anzahl is the index of its last entry, so the vector must
        // hold anzahl + 1 elements before the write.
        for (int32_t t : tage) {
            ++anzahl;
            if (p.size() <= size_t(anzahl)) p.resize(anzahl + 1);
            p[anzahl] = t;
        }
    }

    // Runs slot 13 (row 1) of window 1 with the record s.
    void Rechne(const tix::IndikatorSatz& s, int16_t quellzeile = 1, bool leeren = true)
    {
        // With leeren false the old contents stay, which lets a test tell a bar that was written
        // from one that was skipped.
        if (leeren) std::fill(ind[1], ind[1] + n + 2, 0.0f), std::fill(ind2[1], ind2[1] + n + 2, 0.0f);
        tabelle[1][13] = s;
        tix::Indices(*this, 1, 13, tabelle, ind, ind2, 1, preise, quellzeile);
    }
    // Copies elements 0..n, so comparisons of whole lines include the unused element 0.
    std::vector<float> Linie(int r = 1) { return std::vector<float>(ind[r], ind[r] + n + 1); }
    std::vector<float> Linie2(int r = 1) { return std::vector<float>(ind2[r], ind2[r] + n + 1); }

    int32_t n;
    // A proTag of 0 means the bars per day are not known; the volatility then calculates with 1.
    int16_t minuten = 5, proTag = 0;
    // Each entry is the last bar before a new day: 3 makes bar 4 the first bar of its day.
    std::vector<int32_t> tage;
    ReihenSpeicher preise, ind, ind2;
    tix::IndikatorTabelle tabelle{};
};

// A smoothing period of 1 with kind 1 copies the base row, so a record built with glaett 1 and the
// default kind feeds unchanged prices to the indicator.
tix::IndikatorSatz satz(int16_t typ, float glaett, float p1 = 0, float p2 = 0, float p3 = 0, float art = 1)
{
    tix::IndikatorSatz s;
    s.Darstellung = 1;
    s.IndTyp = typ;
    s.Quelle1 = 1;
    s.GlaettEinheiten = glaett;
    s.Param1 = p1;
    s.Param2 = p2;
    s.Param3 = p3;
    s.GlaettTyp = art;
    return s;
}

// Cuts an expected buffer, which is longer than the bars, to elements 0..n so that its length
// matches Linie.
std::vector<float> reihe(const float* p, int32_t n) { return std::vector<float>(p, p + n + 1); }

class Dispatcher : public vxtest::ProgramFolderTest {};

TEST_F(Dispatcher, PreSmoothingKinds)
{
    Fenster f(40);
    auto& lib = f.Aufrufe();
    // Kind 1 with period 1 and kind 2 with period 1 copy the price row.
    for (float art : {1.0f, 2.0f}) {
        // Type 0 shows the pre-smoothed base series itself, which makes the smoothing visible
        // without an indicator on top.
        f.Rechne(satz(0, 1, 0, 0, 0, art));
        for (int b = 1; b <= 40; ++b) EXPECT_EQ(f.ind[1][b], f.preise[1][b]) << art << " " << b;
    }
    // Kind 2 with period 0 takes the factor 2.
    std::vector<float> erwartet(43, 0.0f);
    // The factor is 2 / (period + 1), so period 0 gives 2 / 1 = 2.
    lib.meanexpo(f.preise[1], erwartet.data(), 40, 2.0f, 1);
    f.Rechne(satz(0, 0, 0, 0, 0, 2));
    EXPECT_EQ(f.Linie(), reihe(erwartet.data(), 40));
    // Kind 3 is the weighted average.
    std::fill(erwartet.begin(), erwartet.end(), 0.0f);
    lib.meanarithmetisch(f.preise[1], erwartet.data(), 40, 5);
    f.Rechne(satz(0, 5, 0, 0, 0, 3));
    EXPECT_EQ(f.Linie(), reihe(erwartet.data(), 40));
    // A kind outside 1..3 smooths nothing: the base series is 0, and no signal line is drawn.
    for (int b = 1; b <= 40; ++b) f.ind2[1][b] = 7;
    auto s = satz(0, 5, 0, 0, 0, 0);
    s.Signallinie = 3;
    f.Rechne(s, 1, false);
    // The row still held the weighted averages of the run before and was not cleared, so these
    // zeros were written by the dispatcher.
    EXPECT_EQ(f.Linie(), std::vector<float>(41, 0.0f));
    EXPECT_EQ(f.ind2[1][20], 7);
}

TEST_F(Dispatcher, SignalLineReplacesTheSecondLine)
{
    Fenster f(60);
    auto s = satz(28, 1, 10, 2);  // Bollinger: second line the lower band
    f.Rechne(s);
    const auto unten = f.Linie2();
    s.Signallinie = 5;
    f.Rechne(s);
    std::vector<float> signal(63, 0.0f);
    // The signal line is the simple average of the finished first line, not of the price, so it is
    // calculated from the row the run has just filled.
    f.Aufrufe().meanextra(f.ind[1], signal.data(), 60, 5, 1);
    // The whole second line is the signal line, also before its first value.
    EXPECT_NE(f.Linie2(), unten);
    EXPECT_EQ(f.Linie2(), reihe(signal.data(), 60));
    // The band needs 10 bars and the average 5 band values, so bar 12 is still too early for a
    // signal value and must not keep the lower band.
    EXPECT_EQ(f.ind2[1][12], 0);
}

TEST_F(Dispatcher, ShiftMovesTheFirstLineOnly)
{
    Fenster f(100);
    struct Fall {
        float versatz;
        int k;
    };
    // A positive shift moves the line towards newer bars: with 3, bar 4 shows bar 1 and bars 1 to
    // 3 become 0. With -3, bar 97 shows bar 100. A shift of 250 is limited to the 100 bars and
    // empties the row; 0.4 and 2.5 become the whole shifts 0 and 2.
    for (const Fall& fall : {Fall{3, 3}, Fall{-3, -3}, Fall{250, 100}, Fall{0.4f, 0}, Fall{2.5f, 2}}) {
        auto s = satz(0, 1);
        s.Versatz = fall.versatz;
        std::fill(f.ind[1], f.ind[1] + 102, 0.0f);
        for (int b = 1; b <= 100; ++b) f.ind2[1][b] = 5;
        f.Rechne(s, 1, false);
        for (int j = 1; j <= 100; ++j) {
            const int quelle = j - fall.k;
            const float soll = (quelle >= 1 && quelle <= 100) ? f.preise[1][quelle] : 0.0f;
            ASSERT_EQ(f.ind[1][j], soll) << fall.versatz << " bar " << j;
        }
        EXPECT_EQ(f.ind2[1][50], 5);
    }
}

TEST_F(Dispatcher, TypicalPriceOfType93FallsBackToTheClose)
{
    Fenster f(30);
    // One bar lacks the high and the next one the low, so either gap alone must lead to the close.
    f.preise[2][10] = 0;
    f.preise[3][11] = 0;
    std::vector<float> typisch(33, 0.0f), erwartet(33, 0.0f), mittel(33, 0.0f);
    for (int b = 1; b <= 30; ++b)
        typisch[b] = (f.preise[2][b] != 0 && f.preise[3][b] != 0)
                         ? (f.preise[1][b] + f.preise[2][b] + f.preise[3][b]) / 3.0f
                         : f.preise[1][b];
    f.Aufrufe().cci(typisch.data(), erwartet.data(), mittel.data(), 30, 5, 1);
    // The typical price is not pre-smoothed: a kind of 0 still computes.
    f.Rechne(satz(93, 9, 5, 0, 0, 0));
    EXPECT_EQ(f.Linie(), reihe(erwartet.data(), 30));
}

TEST_F(Dispatcher, ParameterConversionsPerType)
{
    Fenster f(60);
    auto& lib = f.Aufrufe();
    struct Fall {
        int16_t typ;
        float p;
        int16_t periode;
    };
    // Rounded to even for the CCI, truncated for VTMOV.
    for (const Fall& fall : {Fall{30, 14.5f, 14}, Fall{30, 14.7f, 15}, Fall{32, 14.5f, 14}, Fall{32, 14.7f, 14},
                             Fall{1, 15.5f, 16}}) {
        std::vector<float> erwartet(63, 0.0f), hilf(63, 0.0f);
        if (fall.typ == 30) lib.cci(f.preise[1], erwartet.data(), hilf.data(), 60, fall.periode, 1);
        else if (fall.typ == 32) lib.vtmov(f.preise[1], f.preise[4], erwartet.data(), fall.periode, 1, 60);
        else lib.rsiwilder(f.preise[1], erwartet.data(), 60, fall.periode, 1);
        std::fill(f.ind[1], f.ind[1] + 62, 0.0f);
        f.Rechne(satz(fall.typ, 1, fall.p));
        EXPECT_EQ(f.Linie(), reihe(erwartet.data(), 60)) << fall.typ << " " << fall.p;
    }
}

TEST_F(Dispatcher, RowsLeftAsTheyWereWhereNothingIsComputed)
{
    Fenster f(30);
    // The period 0 and the period 40, which is longer than the 30 bars, write nothing for the
    // types listed with them. A caller that reuses a row must clear it first, or the old line
    // stays visible.
    for (auto [typ, p] : {std::pair<int16_t, float>{1, 0}, {52, 0}, {53, 0}, {53, 40}, {51, 40}, {20, 5}}) {
        for (int b = 1; b <= 30; ++b) f.ind[1][b] = 42;
        f.Rechne(satz(typ, 1, p), 1, false);
        EXPECT_EQ(f.ind[1][15], 42) << typ << " " << p;
    }
}

TEST_F(Dispatcher, CoppockHasOnlyTheNewestBar)
{
    Fenster f(60);
    f.Rechne(satz(4, 1, 3));
    for (int b = 1; b < 60; ++b) EXPECT_EQ(f.ind[1][b], 0) << b;
    EXPECT_NE(f.ind[1][60], 0);
}

TEST_F(Dispatcher, OnBalanceVolumeModes)
{
    Fenster f(3);
    const float preise[] = {0, 10, 12, 11};
    const float volumen[] = {0, 500, 1000, 400};
    for (int b = 1; b <= 3; ++b) f.preise[1][b] = preise[b], f.preise[4][b] = volumen[b];
    f.Rechne(satz(42, 1));
    // Taking the difference of two bars leaves out whatever value the line starts with. The price
    // rises from 10 to 12 on a volume of 1000: type 42 adds 1000, type 43 adds 2000, which equals
    // the volume times the rise of 2.
    const float obv1 = f.ind[1][2] - f.ind[1][1];
    f.Rechne(satz(43, 1));
    const float obv2 = f.ind[1][2] - f.ind[1][1];
    EXPECT_EQ(obv1, 1000);
    EXPECT_EQ(obv2, 2000);
}

TEST_F(Dispatcher, MacdAndItsSpread)
{
    Fenster f(80);
    auto& lib = f.Aufrufe();
    std::vector<float> a(83, 0.0f), b(83, 0.0f), linie(83, 0.0f), trigger(83, 0.0f);
    // The periods 7, 12 and 5 become the factors 2/8, 2/13 and 2/6. The trigger smooths the
    // difference of the two averages, so that difference has to be complete first.
    lib.meanexpo(f.preise[1], a.data(), 80, 2.0f / 8, 1);
    lib.meanexpo(f.preise[1], b.data(), 80, 2.0f / 13, 1);
    for (int i = 1; i <= 80; ++i) linie[i] = a[i] - b[i];
    lib.meanexpo(linie.data(), trigger.data(), 80, 2.0f / 6, 1);
    f.Rechne(satz(8, 1, 7, 12, 5));
    EXPECT_EQ(f.Linie(), reihe(linie.data(), 80));
    EXPECT_EQ(f.Linie2(), reihe(trigger.data(), 80));
    // Type 9 puts the distance between line and trigger into the first line.
    f.Rechne(satz(9, 1, 7, 12, 5));
    for (int i = 1; i <= 80; ++i) EXPECT_FLOAT_EQ(f.ind[1][i], linie[i] - trigger[i]);
}

TEST_F(Dispatcher, StochasticsUseAtLeastTwoBarsAndSlowShowsD)
{
    Fenster f(40);
    f.Rechne(satz(10, 1, 1));
    const auto k1 = f.Linie();
    f.Rechne(satz(10, 1, 2));
    // A period of 1 is raised to 2, so both runs must give the same line.
    EXPECT_EQ(f.Linie(), k1);
    const auto d = f.Linie2();
    f.Rechne(satz(11, 1, 2));
    EXPECT_EQ(f.Linie(), d);  // the slow type shows %D first
}

TEST_F(Dispatcher, DailyVolumePerMinuteRestartsEachDay)
{
    Fenster f(5);
    const float volumen[] = {0, 100, 200, 300, 50, 70};
    for (int b = 1; b <= 5; ++b) f.preise[4][b] = volumen[b];
    f.tage = {3, 3, 3};  // three calendar days without bars: bar 4 starts a new day once
    f.Rechne(satz(41, 1));
    // With 5 minutes per bar: 100 / 5 = 20, 300 / 10 = 30 and 600 / 15 = 40. Bar 4 starts again
    // with 50 / 5 = 10, then 120 / 10 = 12.
    EXPECT_EQ(f.Linie(), (std::vector<float>{0, 20, 30, 40, 10, 12}));
    // A bar whose base series has no data neither counts nor shows.
    f.preise[1][2] = 0;
    f.Rechne(satz(41, 1));
    EXPECT_EQ(f.ind[1][2], 0);
    EXPECT_EQ(f.ind[1][3], 40);  // (100 + 300) / 10
}

TEST_F(Dispatcher, VolumeWindowAverage)
{
    Fenster f(3);
    for (int b = 1; b <= 3; ++b) f.preise[1][b] = 9 + b, f.preise[4][b] = 100;
    f.Rechne(satz(80, 1, 150));
    // The window goes back over whole bars until their volume reaches the parameter. Bar 1 has
    // only 100 of 150 and stays 0; bar 2 takes two full bars, (10 + 11) / 2 = 10.5.
    EXPECT_EQ(f.Linie(), (std::vector<float>{0, 0, 10.5f, 11.5f}));
    f.Rechne(satz(80, 1, 100));
    // Reaching the volume exactly is enough, so each bar stands alone.
    EXPECT_EQ(f.Linie(), (std::vector<float>{0, 10, 11, 12}));
}

TEST_F(Dispatcher, VolatilityTakesTheBarsPerDay)
{
    Fenster f(40);
    auto& lib = f.Aufrufe();
    for (int16_t proTag : {0, 8}) {
        f.proTag = proTag;
        std::vector<float> erwartet(43, 0.0f);
        // Without a number of bars per day the library gets 1, never 0.
        lib.vola(40, 10, proTag > 0 ? float(proTag) : 1.0f, 50, f.preise[1], erwartet.data());
        f.Rechne(satz(52, 1, 10));
        EXPECT_EQ(f.Linie(), reihe(erwartet.data(), 40)) << proTag;
    }
}

TEST_F(Dispatcher, KeltnerBandsAroundTheMiddleLine)
{
    Fenster f(50);
    auto& lib = f.Aufrufe();
    for (int16_t typ : {55, 56}) {
        std::vector<float> c(f.preise[1], f.preise[1] + 53), h(f.preise[2], f.preise[2] + 53),
            l(f.preise[3], f.preise[3] + 53), spanne(53, 0.0f), mittelSpanne(53, 0.0f), mitte(53, 0.0f);
        // The two types differ only in the last argument of the range calculation; the averages
        // and the factor 2 are the same.
        lib.truerangeohne(c.data(), h.data(), l.data(), spanne.data(), 50, typ == 56 ? 1 : 0);
        lib.meanextra(spanne.data(), mittelSpanne.data(), 50, 10, 1);
        lib.meanextra(c.data(), mitte.data(), 50, 10, 1);
        f.Rechne(satz(typ, 1, 10, 2));
        for (int i = 1; i <= 50; ++i) {
            // A bar without an average range gets 0 in both bands, even if the middle line already
            // has a value there.
            const float oben = mittelSpanne[i] != 0 ? mitte[i] + 2 * mittelSpanne[i] : 0.0f;
            const float unten = mittelSpanne[i] != 0 ? mitte[i] - 2 * mittelSpanne[i] : 0.0f;
            ASSERT_EQ(f.ind[1][i], oben) << typ << " " << i;
            ASSERT_EQ(f.ind2[1][i], unten) << typ << " " << i;
        }
    }
}

TEST_F(Dispatcher, AdxrIsTheMeanOfAdxAndAdxNBarsBack)
{
    Fenster f(60);
    f.Rechne(satz(38, 1, 14));
    const auto adx = f.Linie();
    f.Rechne(satz(37, 1, 14));
    const auto dx = f.Linie();
    f.Rechne(satz(39, 1, 14));
    for (int i = 14; i <= 60; ++i) {
        // Bar 20 averages the ADX of bars 20 and 6. At bar 14 the partner would be element 0,
        // which is no bar, so it counts as 0 and half the ADX remains. Where type 37 has no value
        // the result is 0.
        const float soll = dx[i] != 0 ? (adx[i] + (i - 14 >= 1 ? adx[i - 14] : 0.0f)) / 2 : 0.0f;
        EXPECT_FLOAT_EQ(f.ind[1][i], soll) << i;
    }
    // Type 34 shows +DM and -DM.
    f.Rechne(satz(34, 1, 14));
    EXPECT_NE(f.ind2[1][40], 0);
}

TEST_F(Dispatcher, FailingStepsAreLoggedAndTheTailStillRuns)
{
    Fenster f(20);
    // The base row 5 exists; row 7 of the price rows does not.
    auto s = satz(1, 1, 0);  // RSI without a period writes nothing itself
    s.Versatz = 2;
    for (int b = 1; b <= 20; ++b) f.ind[1][b] = 3;
    // Base row 7 lies beyond the six price rows, so the step that fetches it fails. The error ends
    // up in the log instead of reaching the caller.
    f.Rechne(s, 7, false);
    ASSERT_FALSE(f.LogZeilen.empty());
    EXPECT_EQ(f.LogZeilen[0].rfind("F:Indices", 0), 0u);
    // The shift by 2 empties bars 1 and 2 and moves the old 3 of bar 1 to bar 3.
    EXPECT_EQ(f.ind[1][2], 0);  // shifted anyway
    EXPECT_EQ(f.ind[1][3], 3);
}

TEST(IndicesTypen, CallerListAndFixedBaseRow)
{
    // Neighbours such as 13 and 14, 80 and 81 or 92 and 93 stand in opposite lists, so a range
    // that is off by one fails here.
    for (int t : {0, 4, 6, 13, 26, 45, 48, 53, 55, 56, 76, 80, 93, 98}) EXPECT_TRUE(tix::IndicesTyp(t)) << t;
    for (int t : {5, 7, 14, 25, 31, 46, 47, 54, 57, 75, 81, 92}) EXPECT_FALSE(tix::IndicesTyp(t)) << t;
    for (int t : {10, 13, 33, 40, 55, 56, 78, 79}) EXPECT_TRUE(tix::IndicesAusLetztemKurs(t)) << t;
    EXPECT_FALSE(tix::IndicesAusLetztemKurs(94));
}

}  // namespace

namespace {

TEST_F(Dispatcher, DoubleSmoothedStochasticsPowerDirectionAndProGo)
{
    Fenster f(120);
    auto& lib = f.Aufrufe();
    std::vector<float> e1(123, 0.0f), e2(123, 0.0f);
    // Pre-smoothing of period 1 copies the price rows.
    formulas::dss_c(lib, f.preise[1], e1.data(), 1, 120, 14, 3);
    f.Rechne(satz(95, 1, 14, 3));
    EXPECT_EQ(f.Linie(), reihe(e1.data(), 120));
    formulas::dss_chl(lib, f.preise[1], f.preise[2], f.preise[3], e2.data(), 1, 120, 14, 3);
    f.Rechne(satz(96, 1, 14, 3));
    EXPECT_EQ(f.Linie(), reihe(e2.data(), 120));
    // Makes sure the two variants differ on these prices; otherwise mixing up types 95 and 96
    // would go unnoticed.
    EXPECT_NE(f.Linie(), reihe(e1.data(), 120));

    // Needed because power_direction does not write the first bar: e1 would keep its stochastic
    // value there, while the dispatcher's row holds 0.
    std::fill(e1.begin(), e1.end(), 0.0f);
    tix::power_direction(f.preise[1], e1.data(), 1, 120, 2, 4);
    f.Rechne(satz(97, 1, 2, 4));
    EXPECT_EQ(f.Linie(), reihe(e1.data(), 120));

    std::fill(e1.begin(), e1.end(), 0.0f);
    std::fill(e2.begin(), e2.end(), 0.0f);
    tix::williams_progo(lib, f.preise[1], f.preise[5], e1.data(), e2.data(), 1, 120, 5, 10, 3);
    f.Rechne(satz(98, 1, 5, 10, 3));
    EXPECT_EQ(f.Linie(), reihe(e1.data(), 120));
    EXPECT_EQ(f.Linie2(), reihe(e2.data(), 120));
}

// Power Direction over a series given from bar 1; the first value of the row is what the row
// held before (the first non-zero bar is left alone).
TEST(PowerDirection, BoxesReversalsAndGaps)
{
    struct Fall {
        const char* was;
        std::vector<float> x;
        float box, umkehr;
        std::vector<float> erwartet;
    };
    // The count starts at this small offset, so an expected value is the number of boxes plus g0.
    const float g0 = 0.0001f;
    const Fall faelle[] = {
        {"less than a box", {100, 100.5f, 100.9f}, 1, 2, {-7, g0, g0}},
        {"exactly one box", {100, 101}, 1, 2, {-7, 1 + g0}},
        {"three boxes at once", {100, 103.5f}, 1, 2, {-7, 3 + g0}},
        {"reversal keeps the value", {100, 98}, 1, 2, {-7, g0}},
        {"then down one box", {100, 98, 97}, 1, 2, {-7, g0, g0 - 1}},
        {"zeros repeat", {100, 101, 0, 102}, 1, 2, {-7, 1 + g0, 1 + g0, 2 + g0}},
        {"leading zeros untouched", {0, 0, 100, 101}, 1, 2, {-7, -7, -7, 1 + g0}},
        {"trailing stop follows up", {100, 101.5f, 99.4f}, 1, 2, {-7, 1 + g0, 1 + g0}},
        {"box 0 computes nothing", {100, 101}, 0, 2, {-7, -7}},
    };
    for (const Fall& f : faelle) {
        const int32_t n = static_cast<int32_t>(f.x.size());
        // The preset -7 marks the bars that were not written: leading zeros, the first price, and
        // the whole row when the box is 0.
        std::vector<float> x(n + 1, 0.0f), z(n + 1, -7.0f);
        for (int32_t b = 1; b <= n; ++b) x[b] = f.x[b - 1];
        tix::power_direction(x.data(), z.data(), 1, n, f.box, f.umkehr);
        for (int32_t b = 1; b <= n; ++b) EXPECT_FLOAT_EQ(z[b], f.erwartet[b - 1]) << f.was << " bar " << b;
    }
    // A box far below the price's precision ends instead of counting for ever.
    std::vector<float> x{0, 10000, 20000}, z(3, 0.0f);
    // In single precision 10000 + 0.0001 is 10000 again, so the next level cannot rise and the
    // count stops after one box.
    tix::power_direction(x.data(), z.data(), 1, 2, 0.0001f, 1);
    EXPECT_GT(z[2], 0);
}

TEST_F(Dispatcher, ProGoSmoothsFinallyUnlessTheThirdParameterIsZeroOrOne)
{
    Fenster f(80);
    f.Rechne(satz(98, 1, 5, 10, 0));
    const std::vector<float> roh = f.Linie(), roh2 = f.Linie2();
    f.Rechne(satz(98, 1, 5, 10, 1));
    EXPECT_EQ(f.Linie(), roh);
    EXPECT_EQ(f.Linie2(), roh2);
    f.Rechne(satz(98, 1, 5, 10, 3));
    std::vector<float> glatt(roh), glatt2(roh2);
    // Period 3 gives the factor 2 / (3 + 1) = 0.5. The average runs in place, with the same row as
    // source and target, just as williams_progo does it.
    f.Aufrufe().meanexpo(glatt.data(), glatt.data(), 80, 0.5f, 1);
    f.Aufrufe().meanexpo(glatt2.data(), glatt2.data(), 80, 0.5f, 1);
    EXPECT_EQ(f.Linie(), glatt);
    EXPECT_EQ(f.Linie2(), glatt2);
    // Confirms that the final smoothing changes the line at all, so the equal results for 0 and 1
    // above mean that it was skipped.
    EXPECT_NE(glatt, roh);
}

}  // namespace
