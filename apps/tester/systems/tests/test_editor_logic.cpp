/*
 * Exercises the rules behind the editor windows on plain records and masks. The tests fill a mask
 * from a record or by hand, hand it to the taking-over functions and compare what lands in the
 * record. Commission entries and formula texts are checked as string conversions. Values that must
 * survive are set beforehand, so an overwrite shows up as a wrong number.
 */
#include "apps/tester/frame/tester_model.h"
#include "apps/tester/systems/editor_logic.h"
#include "core/testing/notice_capture.h"
#include "core/testing/program_folder_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

TEST(Kommissionen, EntriesAreBuiltAndSplitAsTheEditorShowsThem)
{
    struct Fall {
        trev::Kommissionseintrag e;
        const char* zeile;
    };
    // With a percentage the commission stands behind "%" and no point value is written. Otherwise
    // the part after the colon is commission divided by point value: 5 / 25 = .2. A point value of
    // 0 gives 0 instead of a division, an empty minimum gain becomes 0, and an empty symbol gives
    // an empty entry.
    const Fall faelle[] = {
        {{"DAX", "", "0.1", "50", true}, "DAX/%0.1> 50"},
        {{"DAX", "25", "5", "100", false}, "DAX/25/5: .2> 100"},
        {{"BUND", "0", "5", "", false}, "BUND/0/5: 0> 0"},
        {{"", "25", "5", "100", false}, ""},
    };
    for (const Fall& f : faelle) EXPECT_EQ(trev::KommissionBauen(f.e), f.zeile);
    // The commission is taken from before the colon (5), not the quotient .2 behind it. Numbers
    // come back with a blank in the sign place and no zero before the point.
    const auto z = trev::KommissionZerlegen("DAX/25/5: .2> 100");
    EXPECT_EQ(z.symbol, "DAX");
    EXPECT_EQ(z.punktwert, "25");
    EXPECT_EQ(z.kommission, " 5");
    EXPECT_EQ(z.mindestgewinn, " 100");
    EXPECT_FALSE(z.prozentual);
    const auto p = trev::KommissionZerlegen("DAX/%0.1> 50");
    EXPECT_TRUE(p.prozentual);
    EXPECT_EQ(p.kommission, " .1");
    // Text without the entry's separators yields an empty symbol, and an entry without ">" yields
    // a minimum gain of "0".
    const auto ohne = trev::KommissionZerlegen("kaputt");
    EXPECT_EQ(ohne.symbol, "");
    EXPECT_EQ(trev::KommissionZerlegen("X/%2").mindestgewinn, "0");
}

TEST(Stopeditor, TheControlsOfASideRoundTrip)
{
    trev::SystemSatz s;
    s.Stops[2][1] = {1, 1, 2.5f, 0, {}};
    s.Stops[2][5] = {1, 0, 3, 4, {}};
    s.Stops[2][9].P1 = 9;  // no control: never changed
    s.Ausfuehrung[2] = {0.5f, 1, 2, "A", 1, 7};
    s.StopKommentar = "eng";
    trev::Stopmaske k = trev::StopmaskeFuellen(s, 2);
    EXPECT_TRUE(k.an[1]);
    EXPECT_TRUE(k.prozent[1]);
    EXPECT_EQ(k.p1[1], " 2.5");
    EXPECT_EQ(k.kurs, 4);
    EXPECT_EQ(k.slippageArt, 1);
    // The mask filled from side 2 is taken over into side 1 of another record, so it must not
    // depend on the side it came from. Stop 9 and the commission are preset because the mask has
    // to leave them alone.
    trev::SystemSatz z;
    z.Stops[1][9].P1 = 5;
    z.Ausfuehrung[1].Commission = 3;
    trev::StopmaskeUebernehmen(k, z, 1);
    for (size_t art = 1; art <= 8; ++art) EXPECT_EQ(z.Stops[1][art], s.Stops[2][art]) << art;
    EXPECT_EQ(z.Stops[1][9].P1, 5);
    EXPECT_EQ(z.Ausfuehrung[1].Ausfuehrungskurs, "A");
    EXPECT_EQ(z.Ausfuehrung[1].Verzoegerung, 2);
    EXPECT_EQ(z.Ausfuehrung[1].Commission, 3);
    EXPECT_EQ(z.StopKommentar, "eng");
    // A delay that is no number keeps the value; none of the price buttons gives a blank.
    k.verzoegerung = "abc";
    // -1 stands for no button chosen. For the slippage kind this is stored as 2, distinct from the
    // 0 and 1 of the two kinds.
    k.kurs = -1;
    k.slippageArt = -1;
    trev::StopmaskeUebernehmen(k, z, 1);
    EXPECT_EQ(z.Ausfuehrung[1].Verzoegerung, 2);
    EXPECT_EQ(z.Ausfuehrung[1].Ausfuehrungskurs, " ");
    EXPECT_EQ(z.Ausfuehrung[1].SlippageInProzent, 2);
}

// A stop value, delay or slippage the guard refuses keeps the side's value and one notice
// names every such field; the values beside it are taken.
TEST(Stopeditor, RefusedValuesKeepTheSidesValuesAndAreNamedOnce)
{
    const struct {
        const char *p1, *p2, *verzoegerung, *slippage;
        const char* befund;  // nullptr: all taken
    } faelle[] = {
        {" 2.5", "4", "3", ".5", nullptr},
        {"1e40", "4", "3", ".5", "Feste Gewinnmitnahme / Profit Target (1. Wert) 1e40 ist zu groß"},
        {" 2.5", "-1e39", "3", ".5", "(2. Wert) -1e39 ist zu klein"},
        {"INF", "4", "3", ".5", "(1. Wert) INF"},
        {" 2.5", "4", "99999", ".5", "Ausführung nach Perioden 99999 ist zu groß"},
        {" 2.5", "4", "3", "1e39", "Slippage 1e39 ist zu groß"},
    };
    vxtest::Hinweise meldungen;
    std::vector<std::string>& hinweise = meldungen.texte;
    for (const auto& f : faelle) {
        hinweise.clear();
        trev::SystemSatz z;
        // The starting values 7, 8, 2 and 1 differ from everything typed below, so a kept value
        // can be told from a taken one. 1e39 and 1e40 lie beyond the largest float, about 3.4e38.
        z.Stops[1][1] = {1, 0, 7, 8, {}};
        z.Ausfuehrung[1].Verzoegerung = 2;
        z.Ausfuehrung[1].Slippage = 1;
        trev::Stopmaske k = trev::StopmaskeFuellen(z, 1);
        k.p1[1] = f.p1, k.p2[1] = f.p2, k.verzoegerung = f.verzoegerung, k.slippage = f.slippage;
        // A second stop is typed in each case to show that a refusal does not end the takeover for
        // the fields after it.
        k.p1[2] = "6";
        EXPECT_NO_THROW(trev::StopmaskeUebernehmen(k, z, 1)) << f.p1;
        EXPECT_EQ(z.Stops[1][2].P1, 6.0f) << "the values beside are taken";
        if (!f.befund) {
            EXPECT_TRUE(hinweise.empty());
            EXPECT_EQ(z.Stops[1][1].P1, 2.5f);
            EXPECT_EQ(z.Ausfuehrung[1].Verzoegerung, 3);
            continue;
        }
        ASSERT_EQ(hinweise.size(), 1u) << f.befund;
        EXPECT_NE(hinweise[0].find(f.befund), std::string::npos) << hinweise[0];
        // The refused field keeps the side's value, every other field takes what was typed.
        const std::string p1 = f.p1, p2 = f.p2, vz = f.verzoegerung, sl = f.slippage;
        EXPECT_EQ(z.Stops[1][1].P1, p1 == " 2.5" ? 2.5f : 7.0f);
        EXPECT_EQ(z.Stops[1][1].P2, p2 == "4" ? 4.0f : 8.0f);
        EXPECT_EQ(z.Ausfuehrung[1].Verzoegerung, vz == "3" ? 3 : 2);
        EXPECT_EQ(z.Ausfuehrung[1].Slippage, sl == ".5" ? 0.5f : 1.0f);
    }
}

TEST(Stopeditor, OkChecksOvernightAndTradesPerDay)
{
    trev::Stopmaske k;
    k.an[trev::kStopOV] = true;
    k.p1[trev::kStopOV] = " 17.3";
    // The check also repairs the mask: it switches the trading time on and copies the overnight
    // time 17.3 into its second value. That is why the same call on the same mask then returns an
    // empty text.
    EXPECT_EQ(trev::StopeditPruefen(k), "Beachten Sie bei Overnight-Stops ist auch die Tradingtime einzustellen !");
    EXPECT_TRUE(k.an[trev::kStopTT]);
    EXPECT_EQ(k.p2[trev::kStopTT], " 17.3");
    EXPECT_EQ(trev::StopeditPruefen(k), "");
    trev::Stopmaske t;
    t.an[trev::kStopTradesJeTag] = true;
    t.an[trev::kStopOV] = true;
    // With both switches on, the overnight rule is reported, not the one for trades per day.
    EXPECT_EQ(trev::StopeditPruefen(t), "Beachten Sie bei Overnight-Stops ist auch die Tradingtime einzustellen !");
    trev::Stopmaske u;
    u.an[trev::kStopTradesJeTag] = true;
    EXPECT_EQ(trev::StopeditPruefen(u),
              "Beachten Sie bei beschränkten Trades/Tag sind auch die Overnight-Stops mit Tradingtime einzustellen !");
    EXPECT_TRUE(u.an[trev::kStopOV] && u.an[trev::kStopTT]);
}

// GoogleTest does not allow TEST and TEST_F under one suite name, so the folder-free text tests
// below use a name of their own.
class Systemeditor : public vxtest::ProgramFolderTest {};

TEST_F(Systemeditor, BoxesAreStoredOnlyWhenThereIsSomethingToStore)
{
    trev::Systemmaske k;
    k.name = "Nur ein Name";
    k.bedingungen[1] = "C>H   ";
    trev::SystemSatz s;
    // A name and one condition are not enough to store without the force flag; the last argument
    // overrides that. Trailing blanks are cut on the way.
    EXPECT_FALSE(trev::SystemUebernehmen(k, s, false));
    EXPECT_TRUE(trev::SystemUebernehmen(k, s, true));
    EXPECT_EQ(s.Bedingungen[1], "C>H");
    k.formeln[2] = "MOV(C,5,1)  ";
    k.chartA = "CH";
    EXPECT_TRUE(trev::SystemUebernehmen(k, s, false));
    EXPECT_EQ(s.Formeln[2], "MOV(C,5,1)");
    EXPECT_EQ(s.ChartartenA, "CH          ");
    EXPECT_GE(s.Vorlauf, 1);
}

TEST(Systemeditortexte, TextRulesOfTheFormulaBoxes)
{
    // Upper-casing stops at the apostrophe that begins the comment, while KommentarBereinigen
    // works behind it. There "\xC3\x84" and "\xC3\xA4" are the UTF-8 forms of Ä and ä, so the case
    // change has to handle two-byte letters.
    EXPECT_EQ(trev::FormelVerlassen("mov(c,5,1)'Mein Kommentar"), "MOV(C,5,1)'Mein Kommentar");
    EXPECT_EQ(trev::FormelVerlassen("c+h"), "C+H");
    EXPECT_EQ(trev::KommentarBereinigen("C'GD 20 VORGL\xC3\x84TTUNG rsi"), "C'GD 20 Vorgl\xC3\xA4ttung RSI");
    EXPECT_EQ(trev::KommentarBereinigen("C+H"), "C+H");
    EXPECT_EQ(trev::KommentarBereinigen("C'O1 EINHEIT"), "C'O1 Einheit");
    EXPECT_EQ(trev::StopoptFormel(3, 0, 0), "SETSTOP_TRL(1,0,O9,OA)");
    EXPECT_EQ(trev::StopoptFormel(6, 2, 1), "SETSTOP_OVB(1,1,O9,OA)");

    trev::TesterModel m;
    m.StopoptArt = 3;
    m.StopoptRichtung = 0;
    // Index 0 is unused. Items 1 to 3 are from, to and step of range 9, items 4 to 6 those of
    // range 10, which the formula calls O9 and OA.
    m.StopoptEingabe = {"", "1", "5", "0.5", "7", "9", "0"};
    trev::SystemSatz s;
    s.OptiVon[10] = 77;
    trev::Systemmaske k;
    k.formeln[12] = "bleibt";
    trev::StopoptUebernehmen(m, s, k);
    EXPECT_EQ(k.formeln[11], "SETSTOP_TRL(1,0,O9,OA)");
    EXPECT_EQ(k.formeln[12], "bleibt");
    EXPECT_EQ(s.OptiBis[9], 5);
    EXPECT_EQ(s.OptiText[9], "TR-STOP");
    EXPECT_EQ(s.OptiVon[10], 77);  // a second-row step of 0 leaves OA
}

}  // namespace
