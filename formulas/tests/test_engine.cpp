#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "core/runtime/runtime_error.h"
#include "core/runtime/date_serial.h"
#include "core/testing/program_folder_test.h"
#include "formulas/formula_engine.h"
#include "formulas/tests/formula_support.h"
#include "formulas/work_rows.h"

namespace {

using ftest::Haupt;
using ftest::Kurse;
using ftest::Lauf;
using ftest::reihe;
using ftest::Tester;

class Formelrechnen : public vxtest::ProgramFolderTest {
protected:
    Kurse k{reihe({10, 11, 12, 13, 14, 15}), reihe({11, 12, 13, 14, 15, 16}), reihe({9, 10, 11, 12, 13, 14}),
            reihe({100, 200, 300, 400, 500, 600}), reihe({9.5f, 10.5f, 11.5f, 12.5f, 13.5f, 14.5f})};
    Haupt haupt;
};

std::vector<float> alle(int n, float v)
{
    std::vector<float> r(n + 1, v);
    r[0] = 0;
    return r;
}

TEST_F(Formelrechnen, OperandWordsReadTheirSlotsOrCountTheirNumber)
{
    struct Fall {
        const char* formel;
        std::vector<float> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"C", k.C},     {"H", k.H},   {"C2", k.M}, {"O", k.M},         {"M", k.M},   {"5", alle(6, 5)},
        {"12", alle(6, 12)}, {"0.5", alle(6, 0.5f)}, {"50", alle(6, 50)}, {"X", alle(6, 0)}, {"U1", alle(6, 0)},
        {"FOOBAR", alle(6, 0)}, {"O3", alle(6, 0)}, {"OPT1", alle(6, 0)}, {"1E2", alle(6, 100)},
    };
    for (const Fall& f : faelle) {
        Lauf lauf(k, 6);
        auto r = lauf.Rechne(haupt, f.formel);
        r[0] = 0;
        EXPECT_EQ(r, f.erwartet) << f.formel;
    }
    EXPECT_TRUE(haupt.Hinweise.empty());
}

TEST_F(Formelrechnen, ZRowsBeyondTheBlockCountZeroAndOptReadsItsTable)
{
    Lauf lauf(k, 6, {reihe({1, 2, 3, 4, 5, 6}), reihe({7, 7, 7, 7, 7, 7})});
    EXPECT_EQ(lauf.Rechne(haupt, "Z2")[3], 7);
    // A Z row beyond the block gives 0 on every bar, whatever an earlier run left in the rows.
    lauf.Rechne(haupt, "C*100");
    const auto z3 = lauf.Rechne(haupt, "Z3");
    EXPECT_EQ(z3, std::vector<float>(7, 0.0f));
    lauf.aufruf.OptTabelle = {0, 2.5f};
    EXPECT_EQ(lauf.Rechne(haupt, "OPT1+C")[2], 13.5f);
    EXPECT_EQ(lauf.Rechne(haupt, "OPT9+C")[2], 11);
}

// Work rows are kept between runs; every bar a word does not write reads as 0, whatever an
// earlier run left in the row: bars before an average's period, bars a word skips, bars past
// the end of a block and a constant taken as a row.
TEST_F(Formelrechnen, BarsAWordDoesNotWriteAreZeroInReusedRows)
{
    struct Fall {
        const char* formel;
        int32_t erster;
        std::vector<float> erwartet;  // bars 1..6
    };
    const std::vector<Fall> faelle = {
        {"MOV(C,3,0)", 1, {0, 0, 11, 12, 13, 14}},
        {"C>MOV(C,3,0)", 1, {-1, -1, -1, -1, -1, -1}},
        {"MOD(C,0)", 1, {0, 0, 0, 0, 0, 0}},
        {"XEF(C,1,5)", 1, {0, 0, 0, 0, 0, 0}},
        {"C", 3, {12, 13, 14, 15, 0, 0}},
        {"MOV(C,3,0)+1", 1, {1, 1, 12, 13, 14, 15}},
    };
    for (const Fall& f : faelle) {
        Lauf lauf(k, 6);
        lauf.Rechne(haupt, "C*100+(H*100+(L*100+(V*100+(C*100+(H*100+(L*100+(V*100+C)))))))");
        lauf.aufruf.erster = f.erster;
        const auto r = lauf.Rechne(haupt, f.formel);
        EXPECT_EQ(std::vector<float>(r.begin() + 1, r.end()), f.erwartet) << f.formel;
    }
    EXPECT_TRUE(haupt.Hinweise.empty());
}

// A loaded price row is read where it stands: a word that changes its operand in place works
// on a copy and leaves the chart's rows alone, and the target row may be read by its formula.
TEST_F(Formelrechnen, LoadedRowsAreNeverWrittenThrough)
{
    Kurse luecke{reihe({0, 0, 5, 0, 0, 7}), k.H, k.L, k.V, k.M};
    Lauf lauf(luecke, 6);
    const std::vector<float> vorher(lauf.A[1], lauf.A[1] + 8);
    EXPECT_EQ(lauf.Rechne(haupt, "SMOOTH(C)+C")[1], 5);
    EXPECT_EQ(std::vector<float>(lauf.A[1], lauf.A[1] + 8), vorher);
    EXPECT_EQ(lauf.Rechne(haupt, "C"), std::vector<float>({0, 0, 0, 5, 0, 0, 7}));
    for (int b = 1; b <= 6; ++b) lauf.I[1][b] = static_cast<float>(b);
    EXPECT_EQ(lauf.Rechne(haupt, "I1"), std::vector<float>({0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(lauf.Rechne(haupt, "I1+I1"), std::vector<float>({0, 2, 4, 6, 8, 10, 12}));
    EXPECT_TRUE(haupt.Hinweise.empty());
}

// The exponential average as the last word writes into the target itself: the bars before its
// first with data read 0 there too, whatever the target held, and every bar has the bits of the
// average taken in a work row (times 1 is exact), also over a row that is 0 throughout.
TEST_F(Formelrechnen, TheExponentialAverageInTheTargetClearsTheBarsBeforeItsData)
{
    Kurse luecke{reihe({0, 0, 5, 0, 0, 7}), reihe({0, 0, 0, 0, 0, 0}), k.L, k.V, k.M};
    Lauf lauf(luecke, 6);
    auto rechne = [&lauf, this](const char* formel) {
        for (int b = 1; b <= 6; ++b) lauf.I[1][b] = 42;
        return lauf.Rechne(haupt, formel);
    };
    for (const auto& [formel, imZiel] : {std::pair{"MOV(C,2,1)*1", "MOV(C,2,1)"}, std::pair{"MOV(H,3,1)*1", "MOV(H,3,1)"},
                                         std::pair{"MOV(C,1,1)*1", "MOV(C,1,1)"}}) {
        const auto soll = rechne(formel), ist = rechne(imZiel);
        EXPECT_EQ(0, std::memcmp(soll.data() + 1, ist.data() + 1, sizeof(float) * 6)) << imZiel;
        EXPECT_EQ(ist[1], 0) << imZiel;
        EXPECT_EQ(ist[2], 0) << imZiel;
    }
    EXPECT_EQ(rechne("MOV(C,2,1)")[3], 5);
    EXPECT_TRUE(haupt.Hinweise.empty());
}

// An operator with one constant operand gives the same bits as with the constant as a row
// (0*C + 2; words run from left to right), on both sides and over more bars than one block of
// the constant holds.
TEST_F(Formelrechnen, AConstantOperandGivesTheSameBitsAsItsRow)
{
    constexpr int n = 2500;
    Kurse lang;
    lang.C.assign(n + 1, 0.0f);
    for (int b = 1; b <= n; ++b)
        lang.C[b] = (b % 7 == 0) ? 0.0f : 3.0f + 0.37f * float(b % 41) - 0.011f * float(b % 13);
    Lauf lauf(lang, n);
    const std::pair<const char*, const char*> faelle[] = {
        {"C-0.3", "C-(0*C+0.3)"}, {"0.3-C", "(0*C+0.3)-C"}, {"C/3", "C/(0*C+3)"}, {"3/C", "(0*C+3)/C"},
        {"C*1.1", "C*(0*C+1.1)"}, {"C+7", "C+(0*C+7)"},  {"C>5", "C>(0*C+5)"},   {"5<=C", "(0*C+5)<=C"},
        {"C=0", "C=(0*C+0)"},     {"C AND 6", "C AND (0*C+6)"},
    };
    for (const auto& [kurz, reihe] : faelle) {
        const auto a = lauf.Rechne(haupt, kurz);
        const auto b = lauf.Rechne(haupt, reihe);
        EXPECT_EQ(0, std::memcmp(a.data(), b.data(), sizeof(float) * a.size())) << kurz;
        EXPECT_TRUE(std::any_of(a.begin() + 2049, a.end(), [](float v) { return v != 0; })) << kurz;
    }
    EXPECT_TRUE(haupt.Hinweise.empty());
}

// The last word of a run may write into the target itself; a target row shorter than the run
// still takes only its own bars, and one the formula reads gives the same result.
TEST_F(Formelrechnen, TheLastWordWritesNoBarPastTheTarget)
{
    for (const char* f : {"C+1", "1+C", "C>10", "IF(C>12,C,H)"}) {
        Lauf lang(k, 6);
        const auto voll = lang.Rechne(haupt, f);
        Lauf lauf(k, 6);
        formulas::ReihenSpeicher kurz(3, 4);
        lauf.aufruf.I = kurz;
        lauf.aufruf.formel = f;
        formulas::FormelRechnen(haupt, lauf.aufruf);
        EXPECT_EQ(std::vector<float>(kurz[1] + 1, kurz[1] + 4), std::vector<float>(voll.begin() + 1, voll.begin() + 4))
            << f;
        EXPECT_EQ(std::vector<float>(kurz[2], kurz[2] + 4), std::vector<float>(4, 0.0f)) << f;
    }
}

// A batch's exponential averages over loaded series wait in the queue and run two side by
// side: each target gets the bits of its formula run alone, whatever it held (bars before the
// data 0, gaps, NaN as 0), over lengths around the four-bar step; an average of a computed row,
// one that is not the last word and a factor of 1 run at once, a lone last one at Abschliessen.
TEST_F(Formelrechnen, AveragesOfABatchSideBySideGiveTheBitsOfEachAlone)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The batches; all but the first leave their last one waiting for a partner.
    const std::vector<std::vector<const char*>> stapel = {
        {"MOV(C,5,1)", "MOV(H,20,1)"},
        {"MOV(C,5,1)", "MOV(H,3,1)", "MOV(L,7,1)"},
        {"MOV(C,5,1)", "MOV(C*2,3,1)", "MOV(L,1,1)", "MOV(H,3,1)*1", "MOV(H,4,1)"},
    };
    Tester tester;
    for (int n : {1, 3, 4, 5, 8, 9, 14}) {
        Kurse kk;
        for (int b = 0; b <= n; ++b) {
            kk.C.push_back(b <= 2 ? 0.0f : b == 6 ? nan : 50.0f + static_cast<float>(b % 5) * 1.25f);
            kk.H.push_back(b == 0 || b == 4 ? 0.0f : 60.0f - static_cast<float>(b % 3) * 0.5f);
            kk.L.push_back(b == 0 ? 0.0f : 40.0f + static_cast<float>(b) * 0.1f);
        }
        kk.V = kk.M = kk.L;
        for (const auto& formeln : stapel) {
            Lauf lauf(kk, n);
            // Every formula into its row of I, the row filled with other values first.
            auto alle = [&](formulas::Expoketten* ketten) {
                lauf.aufruf.ketten = ketten;
                for (size_t i = 0; i < formeln.size(); ++i) {
                    const int zeile = static_cast<int>(i) + 1;
                    for (int b = 1; b <= n + 1; ++b) lauf.I[zeile][b] = b % 2 ? 42.0f : nan;
                    lauf.aufruf.zeileI = static_cast<int16_t>(zeile);
                    lauf.aufruf.formel = formeln[i];
                    formulas::FormelRechnen(tester, lauf.aufruf);
                }
            };
            alle(nullptr);
            std::vector<std::vector<float>> soll;
            for (size_t i = 0; i < formeln.size(); ++i)
                soll.emplace_back(lauf.I[static_cast<int>(i) + 1], lauf.I[static_cast<int>(i) + 1] + n + 2);
            formulas::Expoketten ketten;
            alle(&ketten);
            const int letzte = static_cast<int>(formeln.size());
            if (&formeln != &stapel.front()) {
                EXPECT_EQ(lauf.I[letzte][1], 42.0f) << formeln.back() << " " << n;
            }
            ketten.Abschliessen();
            for (size_t i = 0; i < formeln.size(); ++i)
                EXPECT_EQ(0, std::memcmp(soll[i].data(), lauf.I[static_cast<int>(i) + 1], sizeof(float) * (n + 2)))
                    << formeln[i] << " " << n;
        }
    }
    EXPECT_TRUE(tester.Hinweise.empty());
}

TEST_F(Formelrechnen, OWordsOfTheTesterReadItsParameters)
{
    Tester tester;
    tester.O = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const std::vector<std::pair<const char*, float>> faelle = {{"O1", 1}, {"O9", 9}, {"O0", 10}, {"OA", 10},
                                                               {"OB", 11}, {"OC", 12}, {"O", 9.5f}};
    for (const auto& [formel, wert] : faelle) {
        Lauf lauf(k, 6);
        EXPECT_EQ(lauf.Rechne(tester, formel)[1], wert) << formel;
    }
}

TEST_F(Formelrechnen, UnknownWordsAreNamedAndSkipped)
{
    Lauf lauf(k, 6);
    EXPECT_EQ(lauf.Rechne(haupt, "FOO(C)"), k.C);
    ASSERT_EQ(haupt.Hinweise.size(), 1u);
    EXPECT_EQ(haupt.Hinweise[0], "Der Formelteil FOO ist unbekannt!");
}

TEST_F(Formelrechnen, AllOperandsOfAWordAreConsumed)
{
    Lauf lauf(k, 6);
    const auto macd = lauf.Rechne(haupt, "MACD(C,2,3,2)");
    const auto r = lauf.Rechne(haupt, "1-MACD(C,2,3,2)");
    for (int i = 1; i <= 6; ++i) EXPECT_FLOAT_EQ(r[i], 1 - macd[i]) << i;
    EXPECT_TRUE(haupt.Hinweise.empty());
    // REF(x, n) is XEF(x, n, C): the value n bars with a close back.
    EXPECT_EQ(lauf.Rechne(haupt, "REF(H,2)"), reihe({0, 0, 11, 12, 13, 14}));
    EXPECT_EQ(lauf.Rechne(haupt, "R(H,1)"), reihe({0, 11, 12, 13, 14, 15}));
}

TEST_F(Formelrechnen, EmptyFormulaLeavesTheTargetAndCommentYieldsZero)
{
    Lauf lauf(k, 6);
    for (int i = 1; i <= 6; ++i) lauf.I[1][i] = 42;
    EXPECT_EQ(lauf.Rechne(haupt, "   ")[3], 42);
    EXPECT_EQ(lauf.Rechne(haupt, "' nur ein Kommentar"), std::vector<float>(7, 0.0f));
    EXPECT_TRUE(haupt.Hinweise.empty());
}

TEST_F(Formelrechnen, TooFewParametersNoticeAndZeroTarget)
{
    for (const char* formel : {"A AND NOT B", "MOV(C,20)", "+"}) {
        Lauf lauf(k, 6);
        for (int i = 1; i <= 6; ++i) lauf.I[1][i] = 42;
        haupt.Hinweise.clear();
        EXPECT_EQ(lauf.Rechne(haupt, formel), std::vector<float>(7, 0.0f)) << formel;
        ASSERT_EQ(haupt.Hinweise.size(), 1u) << formel;
        EXPECT_EQ(haupt.Hinweise[0], std::string(formulas::kZuWenigParameter) + formel);
    }
}

TEST_F(Formelrechnen, ElevenSeriesAtOnceExhaustTheMainProgramsPool)
{
    Lauf lauf(k, 6);
    for (int i = 1; i <= 6; ++i) lauf.I[1][i] = 42;
    // Ten nested additions hold eleven rows before the first operator runs.
    const std::string elf = "C+(C+(C+(C+(C+(C+(C+(C+(C+(C+C)))))))))";
    EXPECT_EQ(lauf.Rechne(haupt, elf), std::vector<float>(7, 0.0f));
    ASSERT_EQ(haupt.Hinweise.size(), 1u);
    EXPECT_EQ(haupt.Hinweise[0], "kein freies Kursfeld mehr vorhanden !");
    // Eight additions fit: nine operands and the result row.
    haupt.Hinweise.clear();
    EXPECT_EQ(lauf.Rechne(haupt, "C+(C+(C+(C+(C+(C+(C+(C+C)))))))")[2], 99);
    EXPECT_TRUE(haupt.Hinweise.empty());
    // The tester's fifty rows take the eleven.
    Tester tester;
    EXPECT_EQ(lauf.Rechne(tester, elf)[1], 110);
    EXPECT_GE(formulas::Arbeitsfelder().HoechstesKursfeld, 11);
}

TEST_F(Formelrechnen, MovLeavesOneHeldRow)
{
    Lauf lauf(k, 6);
    lauf.Rechne(haupt, "MOV(C,2,0)");
    auto& w = formulas::Arbeitsfelder();
    int gehalten = 0;
    for (int r = 1; r <= w.Kursfelder; ++r) gehalten += w.KursfeldBesitzer[r] != 0;
    EXPECT_EQ(gehalten, 1);
    EXPECT_EQ(w.Stapeltiefe, 1);
}

TEST_F(Formelrechnen, TooLongFormulaIsRejectedWithZeroTarget)
{
    Lauf lauf(k, 6);
    for (int i = 1; i <= 6; ++i) lauf.I[1][i] = 42;
    std::string lang = "C";
    for (int i = 0; i < 600; ++i) lang += "+C";
    EXPECT_EQ(lauf.Rechne(haupt, lang), std::vector<float>(7, 0.0f));
    ASSERT_EQ(haupt.Hinweise.size(), 1u);
    EXPECT_EQ(haupt.Hinweise[0], "Die Formel ist zu lang (mehr als 1000 Teile)!");
}

TEST_F(Formelrechnen, TargetIsTheFirstNonZeroRowOfIJK)
{
    Lauf lauf(k, 6);
    lauf.aufruf.zeileI = 0;
    lauf.aufruf.zeileJ = 3;
    lauf.aufruf.zeileK = 2;
    lauf.Rechne(haupt, "C+1");
    EXPECT_EQ(lauf.J[3][6], 16);
    EXPECT_EQ(lauf.K[2][6], 0);
    lauf.aufruf.zeileJ = 0;
    lauf.Rechne(haupt, "C+2");
    EXPECT_EQ(lauf.K[2][6], 17);
    // I1..IC, K1..K4, X and Y read their blocks; X and Y from the first bar on.
    lauf.X[2][2] = 5;
    lauf.Y[8][2] = 6;
    lauf.aufruf.zeileK = 0;
    lauf.aufruf.zeileI = 1;
    EXPECT_EQ(lauf.Rechne(haupt, "X2+Y8+IB")[2], 11);
    EXPECT_EQ(lauf.Rechne(haupt, "K2")[6], 17);
}

TEST_F(Formelrechnen, SecondAndThirdSecurityAliases)
{
    Lauf lauf(k, 6);
    for (int i = 1; i <= 6; ++i) lauf.B[1][i] = 100 + i;  // A: ask, C2 of a combination reads M
    EXPECT_EQ(lauf.Rechne(haupt, "C1")[2], 11);
    EXPECT_EQ(lauf.Rechne(haupt, "L2")[2], 102);  // L2 is slot A
    EXPECT_EQ(lauf.Rechne(haupt, "C4")[2], 0);
}

TEST_F(Formelrechnen, DateWordsReadTheBarTimes)
{
    Tester tester;
    // Three bars on Monday 2024-02-26, three on Tuesday.
    const double mo = 45348.0;
    tester.BarDaten = {0, mo + 10.5 / 24, mo + (10 * 60 + 30.5) / 1440, mo + 0.75, mo + 1 + 0.4, mo + 1 + 0.5,
                       mo + 1 + 0.6};
    Lauf lauf(k, 6);
    EXPECT_EQ(lauf.Rechne(tester, "DATUM"), reihe({260224, 260224, 260224, 270224, 270224, 270224}));
    EXPECT_EQ(lauf.Rechne(tester, "TAG"), reihe({26, 26, 26, 27, 27, 27}));
    EXPECT_EQ(lauf.Rechne(tester, "WOCHENTAG"), reihe({2, 2, 2, 3, 3, 3}));
    const auto stunde = lauf.Rechne(tester, "STUNDE");
    EXPECT_FLOAT_EQ(stunde[1], 10.5f);
    EXPECT_FLOAT_EQ(stunde[3], 18.0f);
    EXPECT_FLOAT_EQ(lauf.Rechne(tester, "MINUTE")[2], 30.5f);
    EXPECT_EQ(lauf.Rechne(tester, "UHRZEIT")[2], 103030);
    // DAYSFIRST: every bar of a day carries the first bar's value of that day.
    EXPECT_EQ(lauf.Rechne(tester, "DAYSFIRST(C)"), reihe({10, 10, 10, 13, 13, 13}));
    // Without bar times the date words give 0.
    EXPECT_EQ(lauf.Rechne(haupt, "DATUM+C")[2], 11);
}

TEST_F(Formelrechnen, UsageTextMarksThePriceFieldsRead)
{
    Tester tester;
    tester.Feldnutzung = "000000000000";
    Lauf lauf(k, 6);
    lauf.Rechne(tester, "MOV(C,2,0)-H+G5+I1");
    EXPECT_EQ(tester.Feldnutzung, "110000000001");
}

TEST_F(Formelrechnen, BlockCopyAndLongRunsGiveTheSameRows)
{
    for (int n : {8190, 8191, 40000}) {
        Kurse lang;
        lang.C.assign(n + 1, 0);
        for (int i = 1; i <= n; ++i) lang.C[i] = 100 + (i % 37) * 0.5f;
        Tester tester;
        Lauf lauf(lang, n);
        const auto r = lauf.Rechne(tester, "C+1");
        ASSERT_EQ(r.size(), size_t(n + 1));
        for (int i = 1; i <= n; ++i) ASSERT_EQ(r[i], lang.C[i] + 1) << n << " " << i;
        if (n <= 32767) {
            Lauf lauf2(lang, n);
            EXPECT_EQ(lauf2.Rechne(haupt, "C+1"), r) << n;
        }
    }
}

TEST_F(Formelrechnen, TesterRunsPastTheSixteenBitCounts)
{
    const int n = 100000;
    Kurse lang;
    lang.C.assign(n + 1, 0);
    for (int i = 1; i <= n; ++i) lang.C[i] = 100 + (i % 50);
    Tester tester;
    Lauf lauf(lang, n);
    const auto r = lauf.Rechne(tester, "MOV(C,50,0)");
    EXPECT_FLOAT_EQ(r[n], 124.5f);  // the fifty values 100..149 of every full cycle
    // Every routine takes all the bars in one call: no stop, no log line, a value at the end.
    const auto rsi = lauf.Rechne(tester, "RSI(C,14)");
    EXPECT_GT(rsi[n], 0);
    EXPECT_TRUE(tester.LogZeilen.empty());
    EXPECT_TRUE(tester.Hinweise.empty());
}

TEST_F(Formelrechnen, APeriodThatDoesNotFitIsToldNotLeftAtZero)
{
    Tester tester;
    Haupt haupt;
    for (formulas::TesterHost* host : {static_cast<formulas::TesterHost*>(&tester), static_cast<formulas::TesterHost*>(&haupt)}) {
        Lauf lauf(k, 6);
        const auto r = lauf.Rechne(*host, "MOV(C,40000,0)");
        EXPECT_EQ(r, std::vector<float>(7, 0.0f));
        ASSERT_EQ(host->Hinweise.size(), 1u);
        EXPECT_EQ(host->Hinweise[0], std::string(formulas::kUeberlaufHinweis) + "MOV " + core::errorText(6));
        ASSERT_EQ(host->LogZeilen.size(), 1u);
    }
}

}  // namespace
