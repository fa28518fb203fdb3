/*
 * Checks that a chart window's visible range lands on exact figures after scroll bars, clicks,
 * view commands and resizing. Windows are usually prepared by chart(), which gives a window a
 * security and then a range, before a tix function is called directly. SetUp swaps the redraw hook
 * for a recorder, so range commands change the record without a rebuild, and fields such as Anzahl
 * keep what the test put there. The expected values build on an interval ring of 160 slots with 32
 * bars a day.
 */
#include "charts/chart_record.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tests/chart_fixture.h"
#include "charts/windows/tool_state.h"
#include "charts/windows/visible_range.h"
#include "core/input_boxes.h"
#include "core/startup_tables.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/stockfolders/stock_folder.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "intake/intake_globals.h"
#include "core/runtime/clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

using tix::ChartFenster;

class ViewTest : public vxtest::ChartFensterTest {
protected:
    void SetUp() override
    {
        // The base class runs first, so its preparation cannot replace the recorder installed
        // after it.
        ChartFensterTest::SetUp();
        tix::intake_hooks::chart_auffrischen = [this](int16_t, int16_t n) {
            redraws.push_back(n);
            // The flag has to be caught during the redraw, because scrollen puts the old value
            // back right afterwards.
            linienAus.push_back(tix::LinienTexteAus);
        };
    }
    // k goes into Verdichtung: 0 shows interval bars, a negative value merges that many bars into
    // one position, a positive value packs that many ticks into one. sicht counts positions back
    // from now, frei the positions to the right of it.
    int16_t chart(int16_t n, int16_t k = 0, int32_t sicht = 100, int32_t frei = 15, int32_t ticks = 1000)
    {
        const int16_t wp = Wertpapier("W" + std::to_string(n), 5, ticks);
        int16_t iv = 1;
        tix::DefChart(wp, n, iv);
        tix::ChartSatz& c = ChartFenster[static_cast<std::size_t>(n)];
        // Written after DefChart so that the test's range stands whatever DefChart put there.
        c.Verdichtung = k;
        c.SichtBalken = sicht;
        c.FreiRechts = frei;
        return wp;
    }
    // Only for showing that nothing happens: a loaded machine does no more in the time.
    static void warte(int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::vector<int16_t> redraws;
    std::vector<int16_t> linienAus;
};

TEST_F(ViewTest, ScrollBarsMoveAndZoomTheRange)
{
    struct Fall {
        int16_t bar;
        int32_t wert, sicht, frei;
        int32_t sichtNeu, freiNeu;
    };
    // In the first row the view runs from 100 back to 50 back; doubled to 100 positions around 75
    // it runs from 125 back to 25 back, hence 125 and -25. In the last row the width of 115 is
    // kept and the right edge goes 80 back: 195 and -80.
    const Fall faelle[] = {
        {1, 10, 100, -50, 125, -25},  // the centre 75 back stays
        {1, 10, 100, 15, 100, 0},     // the right edge stays at the newest bar
        {0, 100, 100, 15, 115, 0},    // position 100: no free positions, same span
        {0, 50, 100, 15, 195, -80},   // half the 160 slots back
    };
    for (const Fall& f : faelle) {
        // Both tables are emptied for each row, so window 2 starts afresh and no range carries
        // over from the row before.
        tix::ResetChartFenster();
        tix::ResetWertpapiere();
        chart(2, 0, f.sicht, f.frei);
        tix::scroll_auswerten(2, f.bar, f.wert);
        EXPECT_EQ(ChartFenster[2].SichtBalken, f.sichtNeu) << f.bar << " " << f.wert;
        EXPECT_EQ(ChartFenster[2].FreiRechts, f.freiNeu) << f.bar << " " << f.wert;
        EXPECT_EQ(ChartFenster[2].Bauart, 0);
    }
    // With the lock set the call must change nothing: 195 is still the result of the last row.
    tix::ScrollSperre = -1;
    tix::scroll_auswerten(2, 1, 30);
    EXPECT_EQ(ChartFenster[2].SichtBalken, 195);
}

TEST_F(ViewTest, TheTicksButtonDoublesAndHalvesTicksPerPosition)
{
    struct Fall {
        int16_t vorher;
        int16_t knopf;
        int16_t nachher;
    };
    // Doubling 64 would give 128 but stops at 100. Halving rounds halves to even and stops at 1: 3
    // gives 1.5 and so 2, 5 gives 2.5 and also 2, 1 gives 0.5 and stays 1.
    const Fall faelle[] = {{64, 1, 100}, {1, 1, 2}, {3, 2, 2}, {1, 2, 1}, {5, 2, 2}};
    // The click position is in twips: 106 pixels at 15 twips each give 1590.
    const int32_t x = (2 + 6 * 16 + 8) * 15;
    for (const Fall& f : faelle) {
        tix::ResetChartFenster();
        tix::ResetWertpapiere();
        chart(1, f.vorher, 100, 15, 100000);
        tix::ChartBildKlick(f.knopf, 1, x, 0.5f);
        EXPECT_EQ(ChartFenster[1].Verdichtung, f.nachher) << f.vorher << " button " << f.knopf;
    }
    // On an interval chart it steps the interval.
    tix::ResetChartFenster();
    chart(1, 0);
    tix::ChartBildKlick(1, 1, x, 0.5f);
    EXPECT_EQ(ChartFenster[1].Intervall, 2);
    EXPECT_EQ(ChartFenster[1].IntervallMinuten, 60);
    tix::ChartBildKlick(2, 1, x, 0.5f);
    // The second step back finds interval 1 already reached and must stay there.
    tix::ChartBildKlick(2, 1, x, 0.5f);
    EXPECT_EQ(ChartFenster[1].Intervall, 1);
}

TEST_F(ViewTest, TradingModeAndRulerWidthCycle)
{
    // Each answer is fed back in as the next question, so four steps prove that the cycle closes
    // at AUS.
    std::vector<std::string> reihe;
    std::string c = "AUS";
    for (int i = 0; i < 4; ++i) reihe.push_back(c = tix::NaechsterHandelsModus(c).text);
    EXPECT_EQ(reihe, (std::vector<std::string>{"MAN", "AUTO", "TEST", "AUS"}));
    EXPECT_EQ(tix::NaechsterHandelsModus("TEST").modus, 0);
    std::vector<int16_t> breiten;
    int16_t b = -1;
    for (int i = 0; i < 6; ++i) breiten.push_back(b = tix::NaechsteLinealBreite(b, true));
    EXPECT_EQ(breiten, (std::vector<int16_t>{1, 3, 5, 7, 9, -1}));
    // With false the width steps down instead: from -1 it wraps to 10, and 3 goes to 2.
    EXPECT_EQ(tix::NaechsteLinealBreite(-1, false), 10);
    EXPECT_EQ(tix::NaechsteLinealBreite(3, false), 2);
}

TEST_F(ViewTest, OneBuildPerResizeAndNoneWithoutOne)
{
    const int16_t wp = chart(1);
    tix::zeige_chart(1);
    ChartsRuhig();
    // The count is taken once the first build has settled; the idle wait must leave it alone and
    // the resize must add exactly one.
    const int vorher = vollchartAufrufe;
    warte(30);
    EXPECT_EQ(vollchartAufrufe, vorher);
    tix::ChartForm[1]->rahmen()->resize(420, 300);
    ChartsRuhig();
    EXPECT_EQ(vollchartAufrufe, vorher + 1);
    EXPECT_EQ(tix::GroesseGeaendert[1], 0);
    // The record holds twips while the frame was resized in pixels, so 420 becomes 6300.
    EXPECT_EQ(ChartFenster[1].FensterBreite, 420 * 15);
    (void)wp;

    // Smaller than 500 x 500 twips snaps back; minimising empties the series.
    tix::ChartForm[1]->Move(0, 0, 150, 150);
    ChartsRuhig();
    EXPECT_GE(tix::ChartForm[1]->Width(), 500);
    EXPECT_GE(tix::ChartForm[1]->Height(), 500);
    // The series is given ten entries first, otherwise finding it empty after minimising would
    // prove nothing.
    tix::ChartReihen[1].PreisReihe.dimensioniere(10);
    tix::ChartForm[1]->SetWindowState(1);
    ChartsRuhig();
    EXPECT_TRUE(tix::ChartReihen[1].PreisReihe.Reihe[1].empty());
    EXPECT_EQ(ChartFenster[1].Bauart, 0);
}

TEST_F(ViewTest, BarRangeEndsAtTheCurrentSlot)
{
    const int16_t wp = chart(1, 0, 100, 15);
    const int32_t c = tix::SucheBar(core::clock::Now(), 1, wp);
    // Slot c - 100 has to be at least 2 here, so that the first slot does not wrap round the ring
    // and plain subtraction holds below.
    ASSERT_GT(c, 101);
    tix::chartbereich_setzen(1, 0);
    EXPECT_EQ(ChartFenster[1].ErsterSlot, c - 100);
    EXPECT_EQ(ChartFenster[1].Anzahl, 115);

    // More positions back than the ring holds: cut to the ring; scrolled too far: 20 past it.
    ChartFenster[1].SichtBalken = 500;
    ChartFenster[1].FreiRechts = -400;
    tix::chartbereich_setzen(1, 0);
    // Only the c - 1 slots between the ring's pointer and now hold a past, so 500 is cut to that.
    // The right edge at -400 would then lie before the first slot and is moved until 20 positions
    // remain in view.
    EXPECT_EQ(ChartFenster[1].SichtBalken, c - 1);
    EXPECT_EQ(ChartFenster[1].FreiRechts, 20 - (c - 1));
    EXPECT_EQ(ChartFenster[1].ErsterSlot, 1);
}

TEST_F(ViewTest, MergedBarsStartOnTheMergeGridOfTheirDay)
{
    const int16_t wp = chart(1, -5, 37, 10);
    tix::chartbereich_setzen(1, -5);
    const tix::ChartSatz& c = ChartFenster[1];
    const double t = tix::BarZeit(c.ErsterSlot, 1, wp);
    // The whole part of a bar time is its day, so this finds the day's first bar; merged groups of
    // five have to start a multiple of five slots after it.
    const int32_t d0 = tix::SucheBar(std::floor(t), 1, wp);
    EXPECT_EQ((c.ErsterSlot - d0) % 5, 0) << c.ErsterSlot << " day starts at " << d0;
    EXPECT_LE(c.SichtBalken, 37);
}

TEST_F(ViewTest, TickRangeUsesTheWholeRingAndItsLimit)
{
    chart(1, 10, 100, 15, 1000);
    ChartFenster[1].FreiRechtsVorgabe = 15;
    tix::chartbereich_setzen(1, 10);
    // 1000 ticks at 10 per position give 100 positions; one is given up on the right and the 15
    // default free positions are added, which makes 114.
    EXPECT_EQ(ChartFenster[1].Anzahl, 100 - 1 + 15);
    tix::ResetChartFenster();
    chart(1, 1, 40000, 15, 100000);
    ChartFenster[1].FreiRechtsVorgabe = 15;
    tix::chartbereich_setzen(1, 1);
    // 40000 - 1 + 15 would be 40014, so the upper limit applies.
    EXPECT_EQ(ChartFenster[1].Anzahl, 32760);
}

TEST_F(ViewTest, StockFolderRangeIsCutToTheStocksBars)
{
    const int16_t wp = Wertpapier("AO1", 5, 0, tix::wpart::Extern);
    ChartFenster[1].WP = wp;
    ChartFenster[1].SichtBalken = 100;
    ChartFenster[1].FreiRechts = 15;
    // The folder ends at day 30, so 100 bars back would start at -70; the view is cut to 30 bars
    // from slot 1, plus the 15 free ones.
    tix::OrdnerKopf.LetzterTag = 30;
    tix::chartbereich_setzen(1, 0);
    EXPECT_EQ(ChartFenster[1].SichtBalken, 30);
    EXPECT_EQ(ChartFenster[1].ErsterSlot, 1);
    EXPECT_EQ(ChartFenster[1].Anzahl, 45);
}

TEST_F(ViewTest, ScrollingStaysInsideTheRingAndKeepsAMinimumWidth)
{
    chart(1, 0, 100, 15);
    tix::ScrollSchritt = 50;
    // Set by hand because the scroll step is a percentage of this width and no build fills it
    // here.
    ChartFenster[1].Anzahl = 115;
    tix::setze_bereich(1, 0, 0);  // back by half of 115, rounded to even: 58
    EXPECT_EQ(ChartFenster[1].SichtBalken, 158);
    EXPECT_EQ(ChartFenster[1].FreiRechts, -43);
    EXPECT_EQ(tix::BereichChart, 1);
    tix::setze_bereich(1, 6, 0);  // fast: five steps, cut to the 160 slots
    EXPECT_EQ(ChartFenster[1].SichtBalken, 160);
    // The second command came at once: redrawn without the drawing objects.
    ASSERT_EQ(linienAus.size(), 2u);
    EXPECT_EQ(linienAus[0], 0);
    EXPECT_EQ(linienAus[1], 1);
    EXPECT_EQ(tix::LinienTexteAus, 0);

    ChartFenster[1].SichtBalken = 10;
    ChartFenster[1].FreiRechts = 5;
    ChartFenster[1].Vorlauf = 20;
    tix::setze_bereich(1, 0, 0);
    // The step is half of 115 - 20, so 48: 58 back and -43 right, only 15 wide. The minimum of
    // Vorlauf + 50 then lifts the width to 70.
    EXPECT_EQ(ChartFenster[1].SichtBalken + ChartFenster[1].FreiRechts, 70);
    tix::setze_bereich(1, 1, 0x80);  // forward never below one position back
    EXPECT_EQ(ChartFenster[1].SichtBalken, 1);
}

TEST_F(ViewTest, WidenNarrowTicksBackAndDays)
{
    struct Fall {
        int16_t modus;
        int32_t sicht, frei;
        int32_t sichtNeu, freiNeu;
    };
    // In the first row a quarter of 24000 on both sides would give 36000, so 3000 goes on each
    // side. In the second, a quarter of 120 adds 30 to each.
    const Fall faelle[] = {
        {8, 20000, 4000, 23000, 7000},  // at most 30000 positions
        {8, 100, 20, 130, 50},
        {9, 3, 1, 2, 0},
        {9, 1, 1, 1, 1},  // a quarter of 2 rounds to 0
    };
    chart(1);
    for (const Fall& f : faelle) {
        ChartFenster[1].SichtBalken = f.sicht;
        ChartFenster[1].FreiRechts = f.frei;
        ChartFenster[1].NeuaufbauAnforderung = 0;
        tix::setze_bereich(1, f.modus, 0);
        EXPECT_EQ(ChartFenster[1].SichtBalken, f.sichtNeu) << f.modus << " " << f.sicht;
        EXPECT_EQ(ChartFenster[1].FreiRechts, f.freiNeu) << f.modus << " " << f.sicht;
    }
    for (const auto& [antwort, erwartet] : std::vector<std::pair<std::string, int32_t>>{{"10", 50}, {"5000", 2300}, {"", 50}, {"777", 777}}) {
        tix::SetEingabeHook([&](const std::string& prompt, const std::string& titel, const std::string&) {
            EXPECT_EQ(prompt, "Anzahl Ticks zurück darstellen");
            EXPECT_EQ(titel, "Bereichseingabe");
            return antwort;
        });
        tix::setze_bereich(1, 13, 0);
        EXPECT_EQ(ChartFenster[1].SichtBalken, erwartet) << antwort;
        EXPECT_EQ(ChartFenster[1].SichtBalkenVorgabe, erwartet);
    }
    tix::SetEingabeHook(nullptr);
    // The period is held between 1 and 5 and then rounded half to even, so -50 counts as one day,
    // 2.5 as two and 9 as five. Mode 15 has to undo mode 16 exactly.
    for (const auto& [zeitraum, tage] : std::vector<std::pair<float, int>>{{-50, 1}, {2.5f, 2}, {9, 5}}) {
        ChartFenster[1].SichtBalken = 500;
        ChartFenster[1].FreiRechts = 0;
        tix::BereichZeitraum = zeitraum;
        tix::setze_bereich(1, 16, 0);
        EXPECT_EQ(ChartFenster[1].SichtBalken, 500 + 32 * tage) << zeitraum;
        tix::setze_bereich(1, 15, 0);
        EXPECT_EQ(ChartFenster[1].SichtBalken, 500) << zeitraum;
    }
    double modus = 6;
    tix::chart_bereich_var(1, modus, 0);
    EXPECT_EQ(modus, 17);
}

}  // namespace
