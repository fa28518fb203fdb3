/*
 * Tests the optimiser from the parameter loops to the files it leaves. Most tests set ranges with
 * bereich(), call Lauf() and compare the recorded backtest calls with Liste, whose two heading
 * lines precede the results, and with OptiPunkte, which counts from 1. Stop requests, questions
 * and messages pass through hooks, so a test can act in the middle of a run. Later tests sort,
 * save, reload and damage the list, or turn one of its lines into a trading-system file, fixed
 * ranges or macro output. The Ergebniszeilen tests check the line format itself, without a run.
 */
#include "apps/tester/frame/main_form_logic.h"
#include "apps/tester/frame/neighbours.h"
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/frame/utilities.h"
#include "apps/tester/macros/macro_interpreter.h"
#include "apps/tester/optimiser/optimiser.h"
#include "apps/tester/optimiser/result_lines.h"
#include "apps/tester/systems/system_satz.h"
#include "charts/chart_record.h"
#include "charts/trading_system.h"
#include "core/boxes.h"
#include "core/runtime/clock.h"
#include "core/runtime/text_file.h"
#include "core/testing/program_folder_test.h"
#include "core/testing/reader_damage.h"
#include "formats/handelssystem_datei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

namespace {

using trev::ErgebnisSatz;

// A scripted backtest: profit from the parameters, one call recorded per combination.
struct Aufruf {
    // Indexed like the parameters: O1 is at 1, and 0 is not used by these tests.
    std::array<float, 13> werte;
    int32_t minTage;
    // 5 marks the pass on which the counters stand on their to-values, and also the repeated
    // backtest after a stop; on other passes it is 0.
    int16_t flags;
};

class OptimiererTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        m.Kursliste.text = "DAX30.X01 C:\\KURSE";
        m.Systemliste.text = "1 Trend";
        m.SystemNr = 1;
        m.AktSystem.Kuerzel = "TRND";
        std::filesystem::create_directories("TREVALON/SYS1");
        // The scripted backtest reads no bars, but a run starts only on loaded quotes.
        m.kurse.AnzahlBars = 100;
        // The call is recorded before nachAufruf runs, so that hook can read aufrufe.size() as the
        // number of the current call. The result is computed afterwards, and a stop set in the
        // hook still lets this combination finish.
        opt.backtest = [this](const std::array<float, 13>& w, int32_t minTage, int16_t flags, int16_t) {
            aufrufe.push_back({w, minTage, flags});
            if (nachAufruf) nachAufruf();
            return ergebnis(w);
        };
        // An empty name stands for a file dialog left without a choice, so no test waits for
        // input.
        opt.dateiWahl = [](const std::string&, const std::string&) { return std::string(); };
        tix::SetFrageHook([this](const std::string&, int32_t, int16_t) { return frageAntwort; });
        trev::SetMeldungHook([this](const std::string& t) { meldungen.push_back(t); });
    }
    // Both hooks are global and hold this fixture's address. They are emptied here, or a later
    // test could call into a destroyed object.
    void TearDown() override
    {
        tix::SetFrageHook({});
        trev::SetMeldungHook({});
        ProgramFolderTest::TearDown();
    }
    // Net profit = 10 x O1 + O2, two trades, drawdown 5.
    std::function<ErgebnisSatz(const std::array<float, 13>&)> ergebnis = [](const std::array<float, 13>& w) {
        ErgebnisSatz e;
        e.GV[1] = 10 * w[1] + w[2];
        e.Trades[1] = 2;
        e.MaxDrawdown = 5;
        e.PositiveTrades = 1;
        e.NegativeTrades = 1;
        return e;
    };
    // Sets one parameter's loop. Ranges of other parameters stay as they are, so a test that needs
    // a clean start assigns a new SystemSatz first.
    void bereich(int k, double von, double bis, double schritt)
    {
        m.AktSystem.OptiVon[static_cast<size_t>(k)] = von;
        m.AktSystem.OptiBis[static_cast<size_t>(k)] = bis;
        m.AktSystem.OptiSchritt[static_cast<size_t>(k)] = schritt;
    }
    // The O1 value of each recorded call in call order, including a repeated last line.
    std::vector<float> o1Werte() const
    {
        std::vector<float> v;
        for (const auto& a : aufrufe) v.push_back(a.werte[1]);
        return v;
    }

    trev::TesterModel m;
    trev::Nachbarn n;
    // Declared after m and n because it is built on them: members are constructed in this order
    // and destroyed in reverse.
    trev::Optimierer opt{m, n};
    std::vector<Aufruf> aufrufe;
    std::function<void()> nachAufruf;
    // The answer to every question the code asks: 7 is No, 6 is Yes. With No as the default, a run
    // after a stopped one starts afresh.
    int16_t frageAntwort = 7;
    std::vector<std::string> meldungen;
};

TEST_F(OptimiererTest, LoopsCountAndOrderTheCombinations)
{
    struct Fall {
        double von, bis, schritt;
        std::vector<float> o1;
        int16_t letzteFlags;
    };
    const Fall faelle[] = {
        {0, 20000, 0, {0, 9999, 19998}, 0},        // step 0 stands for 9999
        {5, 5, 0, {5}, 5},                         // no step: one pass on the to-value
        {10, 4, -3, {10, 7, 4}, 5},                // counts downwards
        {0.1, 0.5, 0.1, {0.1f, 0.2f, 0.3f, 0.4f}, 0},  // the fifth counter, 0.50000000745, is beyond 0.5
        {8, 4, 2, {}, 0},                          // from above to: nothing
    };
    for (const auto& f : faelle) {
        aufrufe.clear();
        // A new record removes the range of the previous case and any other parameter's range.
        m.AktSystem = trev::SystemSatz{};
        bereich(1, f.von, f.bis, f.schritt);
        opt.Lauf(0);
        ASSERT_EQ(o1Werte().size(), f.o1.size()) << f.von << ".." << f.bis;
        for (size_t i = 0; i < f.o1.size(); ++i) EXPECT_FLOAT_EQ(o1Werte()[i], f.o1[i]);
        if (!f.o1.empty()) {
            // Only a pass that lands on the to-value carries 5. From 0 to 20000 by 9999 the last
            // pass is at 19998, so its flags stay 0; from 10 down to 4 by 3 the last pass is at 4.
            EXPECT_EQ(aufrufe.back().flags, f.letzteFlags);
        }
        // The two headings are written even when the loop makes no pass at all.
        EXPECT_EQ(opt.Liste.size(), f.o1.size() + 2);
        EXPECT_EQ(m.Statuslabel, "READY");
    }
    // The passes in 32-bit from, to and step: the run's 64-bit counter adds the step up, the
    // combination counts round each sum to 32 bits.
    struct Zahl {
        float von, bis, schritt;
        int64_t lauf, zaehlung;
    };
    // Two rows need care. A step of 0 counts no pass here, whereas the run replaces it by 9999 and
    // makes at least one. And 1e8f + 10 is rounded to 100000008, because 32-bit numbers of that
    // size lie 8 apart; this leaves nine passes, not eleven.
    for (const Zahl& z : {Zahl{0.1f, 0.5f, 0.1f, 4, 5}, Zahl{0.1f, 1, 0.1f, 9, 9}, Zahl{0.1f, 0.3f, 0.1f, 3, 3},
                          Zahl{0.1f, 0.7f, 0.1f, 6, 6}, Zahl{0, 1, 0.1f, 10, 10}, Zahl{1, 0.1f, -0.1f, 9, 9},
                          Zahl{-1, 1, 0.5f, 5, 5}, Zahl{1, 5, 1, 5, 5}, Zahl{8, 4, 2, 0, 0}, Zahl{3, 3, 0, 0, 0},
                          Zahl{1e8f, 1e8f + 10, 1, 9, 9}}) {
        SCOPED_TRACE(std::to_string(z.von) + ".." + std::to_string(z.bis) + " by " + std::to_string(z.schritt));
        EXPECT_EQ(trev::Schleifendurchlaeufe(z.von, z.bis, z.schritt, trev::Zaehler::Bit64), z.lauf);
        EXPECT_EQ(trev::Schleifendurchlaeufe(z.von, z.bis, z.schritt, trev::Zaehler::Bit32), z.zaehlung);
        const std::vector<double> werte = trev::Schleifenwerte(z.von, z.bis, z.schritt);
        ASSERT_EQ(static_cast<int64_t>(werte.size()), z.lauf);
        // The comparison is exact, so the values must come from repeated addition in 64 bits.
        // Computing from + i * step could differ in the last bit and would fail here.
        double zaehler = z.von;
        for (double w : werte) {
            EXPECT_EQ(w, zaehler);
            zaehler += double(z.schritt);
        }
    }
    // A range too long to walk is counted, not walked.
    EXPECT_EQ(trev::Schleifendurchlaeufe(0, 1e9f, 1, trev::Zaehler::Bit64), 1000000001);
    // An empty vector can thus mean no pass or too many; the count tells the two apart.
    EXPECT_TRUE(trev::Schleifenwerte(0, 1e9f, 1).empty());

    // Two parameters: O1 outermost; the totals agree with the passes.
    aufrufe.clear();
    m.AktSystem = trev::SystemSatz{};
    bereich(1, 1, 2, 1);
    bereich(2, 0.5, 1.5, 0.5);
    EXPECT_EQ(trev::AnzahlKombinationen(m.AktSystem), 6);
    EXPECT_FLOAT_EQ(trev::ZaehleKombinationen(m.AktSystem), 6);
    opt.Lauf(0);
    ASSERT_EQ(aufrufe.size(), 6u);
    // O2 is the inner loop with 0.5, 1 and 1.5. Call 1 is therefore O1 = 1 with O2 = 1, and call 3
    // is the first with O1 = 2.
    EXPECT_FLOAT_EQ(aufrufe[1].werte[2], 1.0f);
    EXPECT_FLOAT_EQ(aufrufe[3].werte[1], 2.0f);
    EXPECT_EQ(aufrufe[5].flags, 5);
    EXPECT_EQ(opt.Caption, "Optimierung ");
    // Parameters in a list line drop the zero before the point, so 0.5 is written as .5.
    EXPECT_EQ(opt.Liste[2].substr(0, 7), " 1 .5  ");
}

TEST_F(OptimiererTest, WithoutQuotesTheRunSaysSoAndComputesNothing)
{
    // A free system reads no price field, a system with formulas reads the close.
    for (const char* felder : {"", "C"}) {
        meldungen.clear();
        m.kurse.AnzahlBars = 0;
        m.AktSystem.Feldbuchstaben = felder;
        bereich(1, 1, 3, 1);
        opt.Lauf(0);
        EXPECT_TRUE(aufrufe.empty()) << felder;
        // Not even the headings are written: the run is turned down before it sets up its list or
        // changes the status text.
        EXPECT_TRUE(opt.Liste.empty()) << felder;
        ASSERT_EQ(meldungen.size(), 1u) << felder;
        EXPECT_NE(meldungen[0].find("keine Kurse"), std::string::npos) << meldungen[0];
        EXPECT_NE(m.Statuslabel, "OPTIMIERUNG ");
    }
}

TEST_F(OptimiererTest, FiltersAcceptStrictlyHigherGainAndEnoughTrades)
{
    bereich(1, 1, 4, 1);  // profits 10, 20, 30, 40
    m.einst.MindestgewinnGlobal = 20;
    opt.Lauf(0);
    EXPECT_EQ(opt.Liste.size(), 4u);  // 30 and 40; 20 is rejected
    EXPECT_EQ(opt.OptiPunktZahl, 2);
    // N numbers the accepted lines from 0, not the combinations: the third combination, with
    // profit 30, is N0.
    EXPECT_NE(opt.Liste[2].find("N0"), std::string::npos);
    EXPECT_NE(opt.Liste[3].find("N1"), std::string::npos);

    m.einst.MindestgewinnGlobal = 0;
    m.MindestgewinnFix = 35;  // the security's fixed minimum wins
    opt.Lauf(0);
    // Only the profit of 40 exceeds 35, which leaves one line below the headings.
    EXPECT_EQ(opt.Liste.size(), 3u);

    m.MindestgewinnFix = 0;
    m.einst.MindesttradesGlobal = 2;  // exactly two trades pass
    opt.Lauf(0);
    EXPECT_EQ(opt.Liste.size(), 6u);
    m.einst.MindesttradesGlobal = 3;
    opt.Lauf(0);
    // Two trades are fewer than three, so every combination is rejected and only the headings
    // remain.
    EXPECT_EQ(opt.Liste.size(), 2u);
}

TEST_F(OptimiererTest, AFullListKeepsTheBestWithoutAMacroOnly)
{
    bereich(1, 1, 32001, 1);
    opt.Lauf(0);
    // 32001 lines trigger the trim at the 31999th result: 27000 lines, then the rest of the run.
    EXPECT_EQ(opt.Liste.size(), 27000u + 2u);
    EXPECT_EQ(opt.Liste[2].find(" 31999"), 0u);  // sorted by profit, best first, then the last two appended
    EXPECT_EQ(opt.Liste.back().find(" 32001"), 0u);

    m.MakroZeilen[0] = 5;
    opt.Lauf(0);
    // With macro lines present nothing is trimmed: all 32001 results and the two headings stay.
    EXPECT_EQ(opt.Liste.size(), 32003u);
    m.MakroZeilen[0] = 0;
}

TEST_F(OptimiererTest, AStoppedRunResumesAtItsO1Value)
{
    bereich(1, 1, 3, 1);
    bereich(2, 1, 2, 1);
    nachAufruf = [this] {
        // The test is for exactly three calls, so the repeated backtest, which is the fourth, does
        // not leave a new request behind.
        if (aufrufe.size() == 3) m.StopAnfrage[0] = -1;
    };
    opt.Lauf(0);
    EXPECT_EQ(opt.stopflag, -1);
    // The calls were (1,1), (1,2) and (2,1). Only the O1 value is kept for resuming, not the
    // position of O2.
    EXPECT_FLOAT_EQ(opt.Fortsetzwert[1], 2.0f);
    // The request is used up by the stop; left standing, it could end a later run.
    EXPECT_EQ(m.StopAnfrage[0], 0);
    ASSERT_EQ(aufrufe.size(), 4u);  // three of the run, one re-run of the last line
    EXPECT_EQ(aufrufe.back().flags, 5);
    EXPECT_EQ(opt.Liste.size(), 5u);
    EXPECT_EQ(opt.OptiPunktMax, 3);  // shortened to the last filled point

    nachAufruf = nullptr;
    aufrufe.clear();
    frageAntwort = 6;
    opt.Lauf(0);  // Yes: resume at O1 = 2, its first line again
    EXPECT_EQ(opt.stopflag, 0);
    ASSERT_EQ(aufrufe.size(), 4u);
    EXPECT_FLOAT_EQ(aufrufe[0].werte[1], 2.0f);
    // The five old lines stay and four are added for (2,1), (2,2), (3,1) and (3,2). The
    // combination (2,1) is listed twice, since resuming starts again at the beginning of its O1
    // value.
    EXPECT_EQ(opt.Liste.size(), 9u);
    EXPECT_NE(opt.Liste.back().find("N6"), std::string::npos);
}

TEST_F(OptimiererTest, ThePointTableIsCappedAndItsLastPointOverwritten)
{
    bereich(1, 1, 600000, 1);
    int32_t maxImLauf = 0;
    nachAufruf = [&] {
        if (aufrufe.size() > 1) return;  // the re-run after the stop asks nothing
        // Read during the run, because a stop shortens the table to the points filled so far.
        maxImLauf = opt.OptiPunktMax;
        m.StopAnfrage[0] = -1;
    };
    opt.Lauf(0);
    EXPECT_EQ(maxImLauf, 500000);

    // A step of 0 counts no factor in the estimate: one point for three passes.
    m.AktSystem = trev::SystemSatz{};
    nachAufruf = nullptr;
    bereich(1, 0, 20000, 0);
    opt.Lauf(0);
    EXPECT_EQ(opt.OptiPunktMax, 1);
    EXPECT_EQ(opt.OptiPunktZahl, 1);
    // All three passes write to the single point, so the last one, 19998, remains. The list is not
    // bound by the table and keeps its three lines.
    EXPECT_FLOAT_EQ(opt.OptiPunkte[1].O[0], 19998.0f);
    EXPECT_EQ(opt.Liste.size(), 5u);
}

TEST_F(OptimiererTest, MinDaysFollowTheParameterTheTextNames)
{
    bereich(1, 1, 1, 1);
    bereich(3, 14.5, 15.5, 1);
    // The letter may be small; the digit selects the parameter whose current value becomes the
    // minimum days.
    m.AktSystem.MinTage = "o3";
    opt.Lauf(0);
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0].minTage, 14);  // halves to even
    EXPECT_EQ(aufrufe[1].minTage, 16);
    // Calls are collected over several runs, so index 0 means the new run only after clearing.
    aufrufe.clear();
    m.AktSystem.MinTage = "20";
    opt.Lauf(0);
    EXPECT_EQ(aufrufe[0].minTage, 20);
    aufrufe.clear();
    m.AktSystem.MinTage = "O8";  // O7..O9 act as O1
    opt.Lauf(0);
    EXPECT_EQ(aufrufe[0].minTage, 1);
}

TEST(Ergebniszeilen, ColumnsAndWidths)
{
    ErgebnisSatz e;
    // Index 1 is the long side and 2 the short side; 0 stays unused, as in the arrays below.
    e.GV = {0, 100, -20};
    e.Kommission = {0, 5, 5};
    e.Trades = {0, 3, 2};
    e.MaxDrawdown = 35;
    e.PositiveTrades = 3;
    e.NegativeTrades = 2;
    e.MittlererTieferDrawdown = 10;
    e.DrawdownProBar = 0.5f;
    const std::array<double, 11> werte{0, 5, -3, 20};
    // Net profit is 100 - 20 - 5 - 5 = 70, and G is 70 / 35 = 2. V divides 3 winning by 2 losing
    // trades. L and S are each side less its own commission: 100 - 5 = 95 and -20 - 5 = -25.
    EXPECT_EQ(trev::Ergebniszeile(werte, 0, 1, e, 0),
              "  P70.00   T5      D35.00   G2.00    V1.50    M10.00   I.50     L95.00   S-25.00  N0");
    // The parameters start at index 1. Their eight characters are filled up to the column width of
    // 10, and one more blank separates them from P.
    EXPECT_EQ(trev::Ergebniszeile(werte, 3, 10, e, 7).substr(0, 13), " 5 -3 20   P7");
    ErgebnisSatz ohne;  // no drawdown, no losing trade
    ohne.GV[1] = 12345.67f;
    const std::string z = trev::Ergebniszeile(werte, 0, 1, ohne, 1);
    // The field is too narrow for 12345.67, so the decimals are cut off and the point remains.
    EXPECT_EQ(trev::MarkerWert(z, 'P'), "12345.");
    EXPECT_EQ(trev::MarkerWert(z, 'G'), "1.23");
    // Without a losing trade there is nothing to divide by; a fixed large figure takes the place
    // of the ratio.
    EXPECT_EQ(trev::MarkerWert(z, 'V'), "999.99");
    EXPECT_EQ(trev::MarkerWert(z, 'N'), "1");
    ohne.GV[1] = 2000000;
    // When even the whole digits do not fit, a star goes in front and the rest is cut. Such a
    // figure must not be read as a number.
    EXPECT_EQ(trev::MarkerWert(trev::Ergebniszeile(werte, 0, 1, ohne, 1), 'P'), "*200000");

    trev::SystemSatz s;
    s.OptiVon[1] = 1;
    s.OptiBis[1] = 50;
    s.OptiSchritt[1] = 0.5;
    s.OptiVon[2] = -10;
    s.OptiBis[2] = -2;
    s.OptiSchritt[2] = 2;
    EXPECT_EQ(trev::ParameterZahl(s), 2);
    EXPECT_EQ(trev::Spaltenbreite(s, 2), 9);  // " 50.1" and " -2" and one more
    EXPECT_EQ(trev::Spaltenbreite(s, 0), 1);
    EXPECT_EQ(trev::Kopfzeile1(1).substr(0, 8), "V Profit");
    // Hours, minutes and seconds carry no leading zeros. Seconds are rounded before they are
    // split: 59.6 becomes 60 and so a full minute.
    EXPECT_EQ(trev::DauerText(3725), "1:2:5");
    EXPECT_EQ(trev::DauerText(59.6f), "0:1:0");
    EXPECT_EQ(trev::Nachkommastellen(0.25), 2);
    EXPECT_EQ(trev::Nachkommastellen(0.1), 1);
    EXPECT_EQ(trev::Nachkommastellen(3), 0);
    EXPECT_EQ(trev::Nachkommastellen(-1.5), 1);
}

TEST(Ergebniszeilen, ReadingAndReplacingParameters)
{
    std::array<float, 13> w{};
    w[1] = 20;
    w[2] = 0.5f;
    // Elements 11 and 12 are addressed in the text as OB and OC, not as O11 and O12.
    w[11] = 3;
    w[12] = -1.25f;
    struct Fall {
        std::string text, erwartet;
    };
    const Fall faelle[] = {
        {"MA(C,O1)+O2", "MA(C,20)+0.5"},
        {"O1*O1", "20*20"},
        {"OBV(C)+OB", "OBV(C)+3"},
        {"OCH+OC", "OCH+-1.25"},
        {"ROC(C,O1)", "ROC(C,20)"},
        {"'#MA(C,O1)", ""},
        {"MA(C,O1) ' Kommentar O2", "MA(C,20) "},
        {"O10+O1", "O10+20"},
    };
    // A name counts only when no letter or digit follows, which protects OBV, OCH and O10. Text
    // after an apostrophe is dropped, so a formula that starts with '# comes out empty. Negative
    // values go in without brackets, as in OCH+-1.25.
    for (const auto& f : faelle) EXPECT_EQ(trev::ParameterEinsetzen(f.text, w), f.erwartet) << f.text;

    trev::SystemSatz s;
    std::array<float, 13> gelesen{};
    std::string zeile = "   12 -3 14.5  P70.00   T5  ";
    s.MinTage = "O3";
    // The line is passed by reference and loses its leading blanks. Reading stops at two blanks in
    // a row, before the figures begin, and parameters beyond that point are 0.
    trev::ListenzeileLesen(zeile, gelesen, s);
    EXPECT_EQ(zeile.substr(0, 3), "12 ");
    EXPECT_FLOAT_EQ(gelesen[1], 12);
    EXPECT_FLOAT_EQ(gelesen[2], -3);
    EXPECT_FLOAT_EQ(gelesen[3], 14.5f);
    EXPECT_FLOAT_EQ(gelesen[4], 0);  // two blanks in a row
    EXPECT_EQ(s.MinTageWert, 14);
    s.MinTage = "";
    trev::ListenzeileLesen(zeile, gelesen, s);
    // A minimum-days text that is empty stands for one day.
    EXPECT_EQ(s.MinTageWert, 1);
}

TEST_F(OptimiererTest, SortSaveAndLoadKeepTheLines)
{
    bereich(1, 1, 4, 1);
    ergebnis = [](const std::array<float, 13>& w) {
        ErgebnisSatz e;
        // O1 = 2 and O1 = 3 share the profit 10, so the sort has to cope with equal keys.
        e.GV[1] = w[1] == 3 ? 10.0f : 5 * w[1];  // 5, 10, 10, 20
        e.MaxDrawdown = 10 - w[1];
        e.Trades[1] = static_cast<int32_t>(w[1]);
        return e;
    };
    opt.Lauf(0);
    opt.Sortierschluessel = 0;  // next key: P
    opt.Sortiere();
    // The caption names the key the next call will use: the list is now sorted by P, and N
    // follows.
    EXPECT_EQ(opt.SortCaption, "S: Nummer");
    ASSERT_EQ(opt.Liste.size(), 6u);
    EXPECT_EQ(opt.Liste[2].substr(0, 2), " 4");
    EXPECT_EQ(opt.Liste[5].substr(0, 2), " 1");
    opt.Sortiere();  // N, lowest first
    EXPECT_EQ(opt.Liste[2].substr(0, 2), " 1");
    opt.SortiereSpalte(200);  // right of every marker: the last one found, N
    EXPECT_EQ(opt.Sortierschluessel, 2);
    opt.SortiereSpalte(1);  // the parameter column: N again
    EXPECT_EQ(opt.Sortierschluessel, 2);

    // At this point the list is in N order, so after loading point 1 belongs to O1 = 1 and point 4
    // to O1 = 4.
    const auto vorher = opt.Liste;
    opt.Sichere();
    EXPECT_EQ(opt.ListenDatei(), "TREVALON/SYS1/DAX30.S01");
    ASSERT_EQ(meldungen.size(), 1u);
    // The headings are counted too: two of them and four results.
    EXPECT_EQ(meldungen[0], "Es wurden  6 Zeilen in die Datei TREVALON/SYS1/DAX30.S01 gesichert");
    opt.Liste.clear();
    opt.Lade();
    EXPECT_EQ(opt.Liste, vorher);
    // The points are rebuilt from the text of the lines alone. Point 4 gets profit 20 and drawdown
    // 10 - 4 = 6 from its markers.
    EXPECT_EQ(opt.OptiPunktZahl, 4);
    EXPECT_FLOAT_EQ(opt.OptiPunkte[1].O[0], 1);
    EXPECT_FLOAT_EQ(opt.OptiPunkte[4].Netto, 20);
    EXPECT_FLOAT_EQ(opt.OptiPunkte[4].MaxDrawdown, 6);
    EXPECT_FLOAT_EQ(opt.OptiBereich[2][1], 4);
    EXPECT_FLOAT_EQ(opt.OptiRaster[1], 10);
    EXPECT_FLOAT_EQ(opt.OptiRaster[2], 0);

    m.Kursliste.text = "NIX.X01 C:\\K";
    opt.Lade();
    EXPECT_EQ(meldungen.back(), "Es gibt noch keine Datei namens TREVALON/SYS1/NIX.S01");
    // A missing file is reported before anything is cleared, so the list on show survives.
    EXPECT_EQ(opt.Liste, vorher);
}

// A saved result list on each kind of damage: a line with a parameter no field can hold or with
// control characters is passed over; the file is named once and kept aside.
TEST_F(OptimiererTest, ASavedListNamesEachDamageAndLoadsTheOtherLines)
{
    bereich(1, 1, 4, 1);
    ergebnis = [](const std::array<float, 13>& w) {
        ErgebnisSatz e;
        e.GV[1] = 5 * w[1];
        e.Trades[1] = static_cast<int32_t>(w[1]);
        return e;
    };
    opt.Lauf(0);
    opt.Sichere();
    const std::string datei = opt.ListenDatei();
    const std::string gut = readFile(datei);
    // The third line is the first result; its first item is the first parameter.
    const auto mitErstem = [&](const std::string& wert) {
        std::size_t a = gut.find("\r\n", gut.find("\r\n") + 2) + 2;
        a = gut.find_first_not_of(' ', a);
        return std::string(gut).replace(a, gut.find(' ', a) - a, wert);
    };
    std::string viele = gut;
    // The parameters repeat 1 to 4, so the added lines are well formed and only their number is
    // unusual.
    for (int i = 0; i < 20000; ++i) viele += " " + std::to_string(i % 4 + 1) + "     P5.00  T1\r\n";
    std::vector<std::string> hinweise;
    tix::SetHinweisHook([&](const std::string& t) { hinweise.push_back(t); });
    vxtest::PruefeLeseschaeden(folder() + datei, {
        {"as saved", gut, nullptr},
        {"twenty thousand more results", viele, nullptr},
        {"a parameter INF", mitErstem("INF"), "Zeile 3: INF"},
        {"a parameter 1e40", mitErstem("1e40"), "Zeile 3: 1e40 ist zu groß"},
        {"a control character in a result", mitErstem("1\x01"), "Zeile 3: der Text enthält Steuerzeichen"},
        {"grown past its lines", gut + std::string(130000000, ' ') + "\r\n", "größer, als sie sein kann"},
    }, [&] { opt.Lade(); }, hinweise);
    // The hook writes to the local hinweise, so it must not stay set beyond this test.
    tix::SetHinweisHook({});
    writeFile(datei, mitErstem("1e40"));
    opt.Lade();
    EXPECT_EQ(opt.OptiPunktZahl, 3);
    // The rejected line is missing from the list as well as from the points, which keeps line i +
    // 1 and point i together.
    EXPECT_EQ(opt.Liste.size(), 5u);
    EXPECT_FLOAT_EQ(opt.OptiPunkte[1].O[0], 2);  // the second result moved up
    writeFile(datei, viele);
    opt.Lade();
    EXPECT_EQ(opt.OptiPunktZahl, 20004);
}

TEST_F(OptimiererTest, TheTradingSystemFileReachesTheMainProgram)
{
    bereich(1, 10, 20, 10);
    m.AktSystem.Formeln[1] = "MA(C,O1)";
    m.AktSystem.Formeln[2] = "'#MA(C,O1)";
    m.AktSystem.Bedingungen[1] = "C>I1";
    m.AktSystem.ChartartenB = "34";
    m.Arbeitssystem.Stops[2][3] = trev::StopSatz{1, 1, 2.5f, 0.5f, {}};
    opt.Lauf(0);
    opt.Auswahl = 0;
    // AUTO asks for a generated name, which is returned in the same variable. It has to be set
    // again before each call, or the next one would write to the name just returned.
    std::string pfad = "AUTO";
    opt.SchreibHSystem(pfad, "TEST");  // first only moves to line 2
    EXPECT_FALSE(std::filesystem::exists("TRNDDAX3.H1"));
    EXPECT_EQ(opt.Auswahl, 2);
    pfad = "AUTO";
    opt.SchreibHSystem(pfad, "TEST");
    // The name joins the system's short code with the first four characters of the security, DAX3
    // from DAX30. The number in the ending goes up while a file of that name exists.
    EXPECT_EQ(pfad, "TRNDDAX3.H1");
    pfad = "AUTO";
    opt.SchreibHSystem(pfad, "TEST");
    EXPECT_EQ(pfad, "TRNDDAX3.H2");
    EXPECT_EQ(core::ReadLines("TRNDDAX3.H1").size(), 77u);

    // The main program's tables are global; they are emptied so that the values below can only
    // come from the file.
    tix::ResetChartFenster();
    tix::ResetTradingSystems();
    tix::ChartFenster[1].HSDatei = "TRNDDAX3.H1";
    tix::LiesListe(1, 1);
    EXPECT_EQ(tix::SystemFormeln[1][1], "MA(C,10)");
    EXPECT_EQ(tix::SystemFormeln[1][2], "");
    EXPECT_EQ(tix::SystemFormeln[1][13], "C>I1");
    EXPECT_EQ(tix::ChartFenster[1].Kuerzel, "TRND");
    EXPECT_EQ(tix::HSStops[1][2][3], (formats::HSStopZelle{1, 1, 2.5f, 0.5f}));

    // A file that cannot be written is reported, not half-written.
    pfad = "NIRGENDS/X.H1";
    opt.SchreibHSystem(pfad, "TEST");
    EXPECT_FALSE(meldungen.empty());
}

TEST_F(OptimiererTest, FixingTheRangesOnOneLine)
{
    bereich(1, 12, 12, 1);
    bereich(2, 3, 3, 1);
    opt.Lauf(0);
    // The range is widened again after the run, so the values expected below have to come from the
    // selected line.
    bereich(1, 1, 50, 1);
    opt.Auswahl = 2;
    frageAntwort = 6;
    opt.FixKlick();
    EXPECT_EQ(m.AktSystem.OptiVon[1], 12);
    EXPECT_EQ(m.AktSystem.OptiBis[1], 12);
    // The step takes the parameter's value too. From 12 to 12 by 12 the loop still makes exactly
    // one pass.
    EXPECT_EQ(m.AktSystem.OptiSchritt[1], 12);
    EXPECT_EQ(m.AktSystem.OptiSchritt[2], 3);
    EXPECT_EQ(m.OprName, "FIX");
    EXPECT_TRUE(std::filesystem::exists("TREVALON/SYS1/FIX.OPR"));
}

TEST_F(OptimiererTest, AMacroBlockOptimisesAndWritesTheBestLine)
{
    trev::MainformLogik haupt{m, n};
    trev::Makrointerpreter makro{m, haupt, n};
    // makro exists only in this test, so opt must not run a macro block after it.
    opt.makro = &makro;
    const std::vector<std::string> zeilen = {"RANGE(1,1,5,1)", "START", "SORTIEREN(PROFIT)", "HSYSTEM(AUTO,TEST)",
                                             "BESTEINLISTE(BEST.TXT,2,1)", "BESTEINLISTE(BEST.TXT,10,0)",
                                             "WASDENN", "EXIT OPTIMIERUNG", "START"};
    // Macro lines count from 1, hence the shift by one.
    for (size_t i = 0; i < zeilen.size(); ++i) m.MakroText[i + 1] = zeilen[i];
    m.MakroZeilen[0] = static_cast<int16_t>(zeilen.size());
    m.MakroZeiger = {0, -1};
    ergebnis = [](const std::array<float, 13>& w) {
        ErgebnisSatz e;
        // O1 = 3 gives 100 and every other value gives itself, so sorting has to move a line from
        // the middle to the top.
        e.GV[1] = w[1] == 3 ? 100.0f : w[1];
        return e;
    };
    opt.MakroBlock();
    EXPECT_EQ(m.MakroZeiger[1], 0);
    EXPECT_EQ(m.MakroZeiger[0], 8);  // the interpreter goes on after the block
    EXPECT_EQ(aufrufe.size(), 5u);
    const auto hs = core::ReadLines("TRNDDAX3.H1");
    ASSERT_EQ(hs.size(), 77u);
    EXPECT_EQ(hs[1].substr(0, 3), "\" 3");
    EXPECT_EQ(hs[2], "\"TEST\"");
    const auto best = core::ReadLines("BEST.TXT");
    // The second BESTEINLISTE adds to the file of the first. It asks for ten lines but gets the
    // five there are.
    ASSERT_EQ(best.size(), 3u + 6u);  // heading and 2 lines, then heading and all 5
    EXPECT_EQ(best[0].substr(0, 10), "03-05-2024");
    EXPECT_EQ(best[1].substr(0, 2), " 3");
    ASSERT_EQ(meldungen.size(), 1u);
    // An unknown command is reported and passed over; the block goes on to its EXIT.
    EXPECT_EQ(meldungen[0], "unbekannter Befehl WASDENN");
    m.MakroZeilen[0] = 0;
}

}  // namespace
