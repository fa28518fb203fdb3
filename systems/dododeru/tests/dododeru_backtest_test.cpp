// The day backtest on a tick ring over a week with its weekend, and the wave analysis files.
#include <gtest/gtest.h>

#include "core/runtime/text_file.h"
#include "data/quotes/tick_ring.h"
#include "data/testing/quote_folder_test.h"
#include "systems/dododeru/dododeru.h"
#include "systems/dododeru/tests/dododeru_week.h"

namespace tix {
namespace {

// Runs the day backtest over one written week of 1-tick prices and compares the window's list, its
// printout and the wave files with exact texts. The fixture prepares the base folder first, then
// the security and its ticks, and only then points the window at them by number. Two parameter
// lines feed the runs, one plain and one with a daily loss limit. A test puts one or both into the
// controls, starts the backtest with its kind and reads the outcome back from the window and the
// written files.
class DododeruBacktest : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        wp = NeuesWertpapier("Dax");
        dododeru_test::Tickwoche(wp, kMontag);
        w.Bereich.WPNr = wp, w.Bereich.TicksProBar = 1, w.Bereich.ChartNr = 0;
        w.Typ = 0;
        // Both days are typed as DDMMYY and both belong to the range: Monday 26.02.24 to Sunday
        // 03.03.24, seven calendar days with five trading days.
        w.Steuerung.Text11 = "260224", w.Steuerung.Text12 = "030324";
        std::array<float, 17> p{};
        p[0] = 1, p[1] = 2;
        zeileA = Dododeru::ErgebnisText(0, p, 0, 0);
        p[15] = -2;  // daily loss limit typed negative
        zeileB = Dododeru::ErgebnisText(0, p, 0, 0);
        w.ZeigeDatei = [](const std::string&) {};
    }
    int16_t wp = 0;
    Dododeru w;
    std::string zeileA, zeileB;
};

TEST_F(DododeruBacktest, OneRunPerTradingDayWithTotals)
{
    w.Steuerung.Combo4Text = zeileA;
    w.Backtest(0);
    // Five day lines come first, then seven summary lines. Each day gives -3 in 3 trades, so the
    // totals are 5 * -3 = -15 and 5 * 3 = 15.
    ASSERT_EQ(w.List2.size(), 5u + 7u);
    EXPECT_EQ(w.List2[0], "260224 S=-3 SE=-3 T= 3");
    EXPECT_EQ(w.List2[4], "010324 S=-3 SE=-3 T= 3");
    EXPECT_EQ(w.List2[5], "Einst.:" + zeileA.substr(zeileA.find('=') + 1));
    EXPECT_EQ(w.List2[6], "Gesamt: Summe ohne EinzelGM=-15");
    EXPECT_EQ(w.List2[8], "Summe ohne EinzelGM mit TagesGM=-15");
    EXPECT_EQ(w.List2[10], "Trades ohne TagesGM= 15");
    EXPECT_TRUE(w.List2Sichtbar);
    EXPECT_FALSE(w.BacktestLaeuft);
    EXPECT_EQ(w.Steuerung.Text1, " 100");
    std::vector<std::string> gedruckt;
    w.Drucker = [&](const std::vector<std::string>& z) { gedruckt = z; };
    w.DruckenKlick();
    ASSERT_EQ(gedruckt.size(), w.List2.size());
    EXPECT_EQ(gedruckt[0], "    260224 S=-3 SE=-3 T= 3");

    // The loss limit counts with its magnitude in the day lines and totals; compact form.
    w.Steuerung.Combo4Text = zeileB;
    w.Steuerung.Check20 = 1;
    w.Backtest(0);
    ASSERT_EQ(w.List2.size(), 5u + 2u);
    // The compact form turns the date round to YYMMDD. The limit of 2 holds the day at -2 instead
    // of -3, so the total line shows -10 beside the unlimited -15.
    EXPECT_EQ(w.List2[0], "240226/-3/-3/ 3/-2/ 3");
    EXPECT_EQ(w.List2[6], "999999/-15/-15/-10/-10/ 15/ 15");
    w.Steuerung.Check20 = 0;
    w.Backtest(0);
    EXPECT_EQ(w.List2[0], "260224 S=-3 SE=-3 T= 3 TV-2 T= 3");
}

TEST_F(DododeruBacktest, MultiRunStopAndErrors)
{
    w.Steuerung.Combo4 = {zeileA, zeileB};
    w.Backtest(1);
    // A multi-run writes two lines for each result, with the total on the second. The second
    // result carries the loss limit, yet its total here is the unlimited -15.
    ASSERT_EQ(w.List2.size(), 4u);
    EXPECT_EQ(w.List2[1], "Gesamt: S=-15 T= 15");
    EXPECT_EQ(w.List2[3], "Gesamt: S=-15 T= 15");

    // STOP on day three of seven: three day lines, then the summary.
    int tage = 0;
    w.Ereignisse = [&] {
        // The stop is requested from inside the run, through the hook it calls while working. The
        // day in progress still gets its line, and the run clears the flag itself.
        if (++tage == 3) w.BacktestStop = -1;
    };
    w.Steuerung.Combo4Text = zeileA;
    w.Backtest(0);
    EXPECT_EQ(w.List2.size(), 3u + 7u);
    EXPECT_EQ(w.BacktestStop, 0);
    w.Ereignisse = nullptr;

    // Last day before the first: only the zero summary.
    w.Steuerung.Text12 = "250224";
    w.Backtest(0);
    ASSERT_EQ(w.List2.size(), 7u);
    EXPECT_EQ(w.List2[1], "Gesamt: Summe ohne EinzelGM= 0");

    // "&Detail" leaves the list alone.
    w.Steuerung.Text12 = "260224";
    w.Backtest(2);
    EXPECT_EQ(w.List2.size(), 7u);
    EXPECT_EQ(w.Grafik.Untertitel.substr(0, 17), "Backtest:26.02.24");

    w.Bereich.TicksProBar = 5;
    w.Backtest(0);
    EXPECT_EQ(w.LetzteMeldung, "Funktion nur bei 1-Tick möglich");
}

TEST_F(DododeruBacktest, WaveAnalysisFiles)
{
    w.Steuerung.Combo4Text = zeileA;
    w.Steuerung.Text12 = "270224";
    w.Steuerung.Check18 = 1, w.Steuerung.Combo10 = 2, w.Steuerung.Check19 = 1;
    std::vector<std::string> gezeigt;
    w.ZeigeDatei = [&](const std::string& p) { gezeigt.push_back(p.substr(p.find_last_of('/') + 1)); };
    w.Backtest(0);
    // The first three waves join up: long from 100 to 100.5 gives .5, short from 100.5 to 104
    // gives -3.5, and the third opens and ends at 104. Together that is the day's -3.
    const std::string tag1 =
        "260224 S=-3\r\n"
        " 1.Welle = LONG  26.02.24 10:05  .5/ 3/ .5 K: 100/ 100.5\r\n"
        " 2.Welle = SHORT 26.02.24 10:08 -3.5/ 1.5/-3.5 K: 100.5/ 104\r\n"
        " 3.Welle = LONG  26.02.24 10:08  0/ 0/ 0 K: 104/ 104\r\n"
        " 4.Welle = ????  -  0/ 0/ 0 K:\r\n"
        " 5.Welle = ????  -  0/ 0/ 0 K:\r\n";
    EXPECT_EQ(readFile("waveanal.dat").substr(0, tag1.size()), tag1);
    EXPECT_EQ(readFile("waveanal.exl"),
              "260224; -3;W1;L; .5; 3; .5; 100; 100.5;W2;S;-3.5; 1.5;-3.5; 100.5; 104;W3;L; 0; 0; 0; 104; 104;"
              "W4;?; 0; 0; 0;;W5;?; 0; 0; 0;\r\n"
              "270224; -3;W1;L; .5; 3; .5; 100; 100.5;W2;S;-3.5; 1.5;-3.5; 100.5; 104;W3;L; 0; 0; 0; 104; 104;"
              "W4;?; 0; 0; 0;;W5;?; 0; 0; 0;\r\n");
    EXPECT_EQ(readFile("waveanal3.dat"), "DAX_W2\r\n26.02.24 -3.5  1.5 -3.5 S\r\n27.02.24 -3.5  1.5 -3.5 S\r\n");
    const auto z2 = core::ReadLines(folder() + "waveanal2.dat");
    // Two heading lines, five lines for each of the five waves and one closing line. Wave 2
    // therefore starts at index 2 + 5 = 7 and wave 4 at 17.
    ASSERT_EQ(z2.size(), 2u + 25u + 1u);
    EXPECT_EQ(z2[0], "' Summen");
    EXPECT_EQ(z2[2], " 1.Welle A/B/C= 1 6 1");
    EXPECT_EQ(z2[3], " 1 Z Long = 2 Z Short =  0");
    EXPECT_EQ(z2[8], " 2 Z Long = 0 Z Short =  2");
    EXPECT_EQ(z2[10], " 2 Short A/B/C=-7 3-7");
    EXPECT_EQ(z2[18], " 4 Z Long = 0 Z Short =  0");  // no direction: neither side
    EXPECT_EQ(z2[6], "- - - - - - - - - - - - - - - - - - - -");
    EXPECT_EQ(z2.back(), "Tage gesamt:  2  Tage");
    EXPECT_EQ(WellenTage, 2);
    // The first index is the day, with the sums of all days in row 0: 3 + 3 = 6 for the middle
    // value of wave 1.
    EXPECT_FLOAT_EQ(WellenTabelle[2][2][0], -3.5f);
    EXPECT_FLOAT_EQ(WellenTabelle[0][1][1], 6);
    EXPECT_EQ(gezeigt, (std::vector<std::string>{"waveanal.dat", "waveanal.exl", "waveanal2.dat", "waveanal3.dat"}));
}

}  // namespace
}  // namespace tix

namespace tix {
namespace {

TEST_F(DododeruBacktest, ClicksIntoTheBacktestList)
{
    // After a multi-run two lines belong to one result: line 3 runs the second result.
    w.Steuerung.Combo4 = {zeileA, zeileB};
    w.Backtest(1);
    ASSERT_EQ(w.List2.size(), 4u);
    w.List2Klick(3);
    EXPECT_EQ(w.Steuerung.Combo4Text, zeileB);
    // A day line runs the detail of that day; the time range stays as it was.
    w.Steuerung.Combo4Text = zeileA;
    w.Backtest(0);
    const std::size_t n = w.List2.size();
    // Zero serves as a mark: a click that wrongly started a run would load ticks and overwrite it.
    w.Bereich.TickVon = 0;
    w.List2Klick(5);  // "Einst.:...": no date, nothing runs
    EXPECT_EQ(w.Bereich.TickVon, 0);
    EXPECT_EQ(w.List2.size(), n);
    w.List2Klick(1);
    EXPECT_EQ(w.Bereich.TickVon, 9);  // Tuesday's ticks were loaded and run
    EXPECT_EQ(w.Bereich.TickBis, 16);
    EXPECT_EQ(w.Steuerung.Text11, "260224");
    EXPECT_EQ(w.Steuerung.Text12, "030324");
    EXPECT_EQ(w.BacktestArt, 2);
}

}  // namespace
}  // namespace tix
