#include "apps/tester/backtest/formula_host.h"
#include "apps/tester/backtest/tests/backtest_fixture.h"
#include "apps/tester/systems/formula_scan.h"

#include <map>
#include <random>
#include <utility>

namespace {

using bttest::Balken;
using bttest::Bar;

class FormelWorte : public bttest::BacktestFixture {
protected:
    // The formula over the loaded range into a column of its own: bars 1..n.
    std::vector<float> rechne(const std::string& text, int32_t von = 1, bool* ok = nullptr)
    {
        const int32_t n = m.BisBar - von + 1;
        trev::Kursmatrix ziel;
        ziel.dimensioniere(n, 1);
        trev::FormelAuftrag a;
        a.text = text;
        a.kurse = &m.kurse.KursMatrix;
        a.kurse2 = &m.kurse.KursMatrix2;
        a.ziel = &ziel;
        a.spalte = 1;
        a.erster = von;
        a.anzahl = n;
        a.zeiten = &m.kurse;
        for (size_t f = 1; f <= 6; ++f) a.kursSpalten[f] = m.kurse.KursSpalte[f];
        const bool gut = trev::Formelmaschine().FormelRechnen(a);
        if (ok) *ok = gut;
        std::vector<float> r;
        for (int32_t b = 1; b <= n; ++b) r.push_back(ziel.at(b, 1));
        return r;
    }
    void preise(const std::vector<float>& c, const std::vector<float>& v)
    {
        std::vector<Balken> bars;
        for (size_t i = 0; i < c.size(); ++i) bars.push_back(Bar(c[i], v[i]));
        lade(bars);
    }
};

TEST_F(FormelWorte, CumulatedUpAndDownVolumes)
{
    preise({10, 11, 11, 12, 11, 13}, {100, 200, 300, 400, 500, 600});
    EXPECT_EQ(rechne("CUMVOLP(C,V,3)"), (std::vector<float>{0, 0, 0, 0, 600, 1000}));
    EXPECT_EQ(rechne("CUMVOLM(C,V,3)"), (std::vector<float>{0, 0, 0, 0, 500, 500}));
    EXPECT_EQ(rechne("CUMVOLP(C,V,0)"), (std::vector<float>(6, 0.0f)));
}

TEST_F(FormelWorte, VolumeWeightedAverage)
{
    preise({10, 12, 0, 14, 16}, {100, 0, 50, 100, 300});
    // Amount 0: the price of the latest bar with volume and price.
    EXPECT_EQ(rechne("VMOV(C,V,0)"), (std::vector<float>{10, 10, 10, 14, 16}));
    // The shortest run of latest bars whose volume reaches 150; 0 until the volume is there.
    EXPECT_EQ(rechne("VMOV(C,V,150)"), (std::vector<float>{0, 0, 0, 12, 16}));
    EXPECT_EQ(rechne("VMOV(C,V,10000)"), (std::vector<float>(5, 0.0f)));
}

TEST_F(FormelWorte, PivotPointsOfEarlierDays)
{
    // Three days of two bars: H, L and C per day give P = (H + L + C) / 3.
    std::vector<Balken> bars;
    const double tage[3][2] = {{10, 12}, {20, 24}, {30, 33}};
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 2; ++i) {
            Balken b = Bar(tage[t][i]);
            b.H = tage[t][i] + 1;
            b.L = tage[t][i] - 1;
            b.tag = t + 1;
            b.stunde = 10 + i;
            bars.push_back(b);
        }
    lade(bars);
    const float P1 = (13.0f + (9.0f + 12.0f)) / 3.0f;  // day 1: H 13, L 9, C 12
    struct Fall {
        const char* formel;
        std::vector<float> erwartet;
    };
    const Fall faelle[] = {
        {"PIVOT(C,H,L,1,2)", {0, 0, P1, P1, P1, P1}},
        {"PIVOT(C,H,L,2,2)", {0, 0, 2 * P1 - 13, 2 * P1 - 13, 2 * P1 - 13, 2 * P1 - 13}},
        {"PIVOT(C,H,L,3,2)", {0, 0, P1 - 4, P1 - 4, P1 - 4, P1 - 4}},
        {"PIVOT(C,H,L,4,2)", {0, 0, 2 * P1 - 9, 2 * P1 - 9, 2 * P1 - 9, 2 * P1 - 9}},
        {"PIVOT(C,H,L,5,2)", {0, 0, P1 + 4, P1 + 4, P1 + 4, P1 + 4}},
        {"PIVOT(C,H,L,7,2)", {0, 0, 0, 0, 0, 0}},
        // days = 1: each day its own pivot; the last day keeps its first bar's value.
        {"PIVOT(C,H,L,1,1)", {P1, P1, (25.0f + (19.0f + 24.0f)) / 3.0f, (25.0f + (19.0f + 24.0f)) / 3.0f,
                              (25.0f + (19.0f + 24.0f)) / 3.0f, (25.0f + (19.0f + 24.0f)) / 3.0f}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(rechne(f.formel), f.erwartet) << f.formel;
    // A range that starts on day 2 knows only days 2 and 3: day 1's value is nowhere.
    EXPECT_EQ(rechne("PIVOT(C,H,L,1,2)", 3), (std::vector<float>{0, 0, 0, 0}));
}

TEST_F(FormelWorte, RefShiftsByPlainBars)
{
    preise({1, 2, 3, 4, 5}, {0, 0, 0, 0, 0});
    struct Fall {
        const char* formel;
        std::vector<float> erwartet;
    };
    const Fall faelle[] = {
        {"REF(C,0)", {1, 2, 3, 4, 5}},   {"REF(C,2)", {0, 0, 1, 2, 3}}, {"R(C,1)", {0, 1, 2, 3, 4}},
        {"RR(C,1)", {0, 1, 2, 3, 4}},    {"REF(C,5)", {0, 0, 0, 0, 0}}, {"REF(C,9)", {0, 0, 0, 0, 0}},
        {"REF(C,-2)", {1, 2, 3, 4, 5}},
    };
    for (const Fall& f : faelle) EXPECT_EQ(rechne(f.formel), f.erwartet) << f.formel;
}

TEST_F(FormelWorte, RefOnFortyThousandBars)
{
    std::vector<float> c(40000), v(40000, 0);
    for (size_t i = 0; i < c.size(); ++i) c[i] = static_cast<float>(i + 1);
    preise(c, v);
    const auto r = rechne("REF(C,35000)");
    ASSERT_EQ(r.size(), 40000u);
    EXPECT_EQ(r[34999], 0.0f);
    EXPECT_EQ(r[35000], 1.0f);
    EXPECT_EQ(r[39999], 5000.0f);
    const auto s = rechne("REF(C,1)");
    EXPECT_EQ(s[33000], 33000.0f);
    EXPECT_TRUE(meldungen.empty());
}

// Runs one after another into targets of every kind (a formula column, a condition column, a
// matrix of its own with one and with ten columns): each writes its own column and no other,
// whatever the run before wrote into; the data words read the slots they name.
TEST_F(FormelWorte, EachRunWritesItsOwnTargetWhateverRanBefore)
{
    preise({4, 5, 6}, {7, 8, 9});
    const int32_t n = 3;
    trev::Kursmatrix f1, bed, eins, zehn;
    f1.dimensioniere(n, 2);
    bed.dimensioniere(n, 4);
    eins.dimensioniere(n, 1);
    zehn.dimensioniere(n, 10);
    struct Fall {
        const char* formel;
        trev::Kursmatrix* ziel;
        int spalte;
        std::vector<float> erwartet;
    };
    const Fall faelle[] = {
        {"C", &f1, 2, {4, 5, 6}},         {"V+C", &zehn, 10, {11, 13, 15}}, {"I2*2", &bed, 3, {8, 10, 12}},
        {"V-C", &eins, 1, {3, 3, 3}},      {"O", &zehn, 9, {4, 5, 6}},       {"H-C", &f1, 1, {0.5f, 0.5f, 0.5f}},
        {"I2+I1", &zehn, 1, {4.5f, 5.5f, 6.5f}}, {"C*3", &bed, 4, {12, 15, 18}}, {"K4/3", &f1, 1, {4, 5, 6}},
        {"K3+V", &bed, 2, {15, 18, 21}},
    };
    std::map<std::pair<const trev::Kursmatrix*, int>, std::vector<float>> soll;
    for (const Fall& f : faelle) {
        trev::FormelAuftrag a;
        a.text = f.formel;
        a.kurse = &m.kurse.KursMatrix;
        a.kurse2 = &m.kurse.KursMatrix2;
        a.formeln1 = &f1;
        a.bedingungen = &bed;
        a.ziel = f.ziel;
        a.spalte = f.spalte;
        a.anzahl = n;
        a.zeiten = &m.kurse;
        a.reihennamen = trev::kTesterReihenMitK;
        for (size_t i = 1; i <= 6; ++i) a.kursSpalten[i] = m.kurse.KursSpalte[i];
        a.formelSpalten = {0, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        EXPECT_TRUE(trev::Formelmaschine().FormelRechnen(a)) << f.formel;
        soll[{f.ziel, f.spalte}] = f.erwartet;
        // Every column written so far holds what its last run gave; the others hold 0.
        for (const trev::Kursmatrix* z : {&f1, &bed, &eins, &zehn})
            for (int s = 1; s <= z->spalten(); ++s) {
                const auto w = soll.find({z, s});
                std::vector<float> ist;
                for (int32_t b = 1; b <= n; ++b) ist.push_back(z->at(b, s));
                EXPECT_EQ(ist, w == soll.end() ? std::vector<float>(n, 0.0f) : w->second) << f.formel << " column " << s;
            }
    }
}

// RSI(C,14)<30 past the 16-bit counts: the RSI has its values at every bar (the same as over
// the first 32767 bars where both have them), the condition follows them, and the run is ok.
TEST_F(FormelWorte, ConditionsOnRoutinesPastSixteenBitCounts)
{
    for (int32_t n : {32768, 100000}) {
        std::vector<float> c(static_cast<size_t>(n)), v(static_cast<size_t>(n), 0);
        std::mt19937 zufall(5);
        std::uniform_real_distribution<float> schritt(-1.0f, 1.0f);
        float p = 100;
        for (float& x : c) x = p += schritt(zufall) + (100 - p) * 0.01f;
        preise(std::vector<float>(c.begin(), c.begin() + 32767), std::vector<float>(v.begin(), v.begin() + 32767));
        const auto kurz = rechne("RSI(C,14)");
        preise(c, v);
        bool ok = false;
        const auto rsi = rechne("RSI(C,14)", 1, &ok);
        EXPECT_TRUE(ok);
        const auto unter = rechne("RSI(C,14)<30", 1, &ok);
        EXPECT_TRUE(ok);
        ASSERT_EQ(rsi.size(), size_t(n));
        for (size_t i = 0; i < kurz.size(); ++i) ASSERT_EQ(rsi[i], kurz[i]) << n << " bar " << i + 1;
        int wahr = 0;
        for (size_t i = 15; i < rsi.size(); ++i) {
            ASSERT_GT(rsi[i], 0.0f) << n << " bar " << i + 1;
            ASSERT_EQ(unter[i], rsi[i] < 30 ? -1.0f : 0.0f) << n << " bar " << i + 1;
            wahr += unter[i] != 0;
        }
        EXPECT_GT(wahr, 0);
        EXPECT_LT(wahr, n / 2);
    }
    EXPECT_TRUE(meldungen.empty());
}

// A period that does not fit stops the word with a notice, and the run is not ok.
TEST_F(FormelWorte, APeriodThatOverflowsIsToldAndTheRunIsNotOk)
{
    preise({1, 2, 3, 4, 5}, {0, 0, 0, 0, 0});
    bool ok = true;
    EXPECT_EQ(rechne("MOV(C,40000,0)", 1, &ok), std::vector<float>(5, 0.0f));
    EXPECT_FALSE(ok);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].rfind("Fehler in FormelRechnen: MOV", 0), 0u) << meldungen[0];
}

TEST(StopWorte, SetWordsByCode)
{
    struct Fall {
        const char* code;
        float wert;
        int seite, art;
        trev::StopSatz erwartet;
    };
    const Fall faelle[] = {
        {"PTLP1", 3, 1, 1, {0, 0, 3, 0, {}}},  {"MMBON", 1.5f, 2, 2, {2, 0, 0, 0, {}}},
        {"TRSPZ", 2.5f, 2, 4, {0, 2, 0, 0, {}}}, {"OVLP2", 7, 1, 7, {0, 0, 0, 7, {}}},
    };
    for (const Fall& f : faelle) {
        trev::SystemSatz s;
        trev::SetzeStopWert(s, f.code, f.wert);
        EXPECT_EQ(s.Stops[static_cast<size_t>(f.seite)][static_cast<size_t>(f.art)], f.erwartet) << f.code;
    }
    trev::SystemSatz s, leer;
    for (const char* code : {"XXLP1", "PTXP1", "PTLQQ", "PT"}) trev::SetzeStopWert(s, code, 5);
    trev::SetzeStopFormel(s, "ZZB", 1, 1, 2, 3);
    EXPECT_EQ(s, leer);
    trev::SetzeStopFormel(s, "INS", 1.5f, 0.4f, 2, 3);
    EXPECT_EQ(s.Stops[2][5], (trev::StopSatz{2, 0, 2, 3, {}}));
    EXPECT_EQ(s.Stops[1][5], trev::StopSatz{});
}

}  // namespace
