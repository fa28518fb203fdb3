// The redraw entry with a fake build, one bar of a window's series, the day starts, the label
// suffix of an indicator and the signal state names.
#include "charts/panels/tests/panel_fixture.h"

#include "charts/rendering/paint_hooks.h"
#include "core/start_files.h"
#include "intake/intake_globals.h"
#include "data/quotes/time_grid.h"
#include "core/main_window_face.h"
#include "core/menu_face.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using vxtest::PanelTest;

// Runs the redraw entry with a recorder in place of the real chart build, so that a test sees
// which windows would be built and in what order. Zeige assigns a security to a window,
// chart_auffrischen picks the windows, and the recorder collects their numbers in gebaut. Window
// tables, BereichChart and the dialog flags are globals that steer the choice and partly change
// during a call. The remaining tests read single bars, day starts, label suffixes and signal codes
// straight from their functions.
bool EnthaeltZeile(const std::vector<std::string>& zeilen, const std::string& text)
{
    return std::any_of(zeilen.begin(), zeilen.end(), [&](const std::string& z) { return z.find(text) != std::string::npos; });
}

class RedrawTest : public PanelTest {
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        tix::GLMC_aufruf = [this](int16_t n) { gebaut.push_back(n); };
        tix::ChartAufbauZaehler = 0;
        tix::ZeichnenAktiv = 0;
        tix::ChartWP.fill(0);
        tix::BereichChart = 0;
    }
    void TearDown() override
    {
        tix::ChartWP.fill(0);
        tix::BereichChart = 0;
        tix::EinstellVomPopup = 0;
        PanelTest::TearDown();
    }
    // The security is entered both in the list by window and in the window's own record, so the
    // two agree. Bauart starts at 1 so that a change to 0, the full build, can be noticed.
    tix::ChartSatz& Zeige(int16_t n, int16_t w)
    {
        tix::ChartWP[static_cast<std::size_t>(n)] = w;
        tix::ChartSatz& k = tix::ChartFenster[static_cast<std::size_t>(n)];
        k.WP = w;
        k.Bauart = 1;
        return k;
    }
    std::vector<int16_t> gebaut;
};

TEST_F(RedrawTest, SelectsTheWindowsOfTheSecurityAndCountsTheBuilds)
{
    Zeige(3, 7);
    Zeige(5, 7);
    Zeige(6, 8);
    // Security 0 means none, and no window is built for it even though most windows hold 0.
    tix::panels::chart_auffrischen(0, 0);
    EXPECT_TRUE(gebaut.empty());
    tix::panels::chart_auffrischen(7, 0);
    EXPECT_EQ(gebaut, (std::vector<int16_t>{3, 5}));
    EXPECT_EQ(tix::ChartAufbauZaehler, 2);
    gebaut.clear();
    tix::BereichChart = 4;
    tix::panels::chart_auffrischen(7, 4);  // window 4 does not show it
    EXPECT_TRUE(gebaut.empty());
    // The restriction to one window is used up by the call even when nothing was built.
    EXPECT_EQ(tix::BereichChart, 0);
    tix::ZeichnenAktiv = -1;
    tix::panels::chart_auffrischen(7, 0);
    EXPECT_TRUE(gebaut.empty());
    EXPECT_TRUE(EnthaeltZeile(logLines(), "keine Charts während Zeichnen"));
}

TEST_F(RedrawTest, OneWindowOnlyWhileAViewCommandRunsThenAllAgain)
{
    Zeige(3, 7);
    Zeige(5, 7);
    tix::BereichChart = 3;
    tix::panels::chart_auffrischen(7, 0);
    EXPECT_EQ(gebaut, (std::vector<int16_t>{3}));
    // Window 5 shows the security too but is passed over, and the log names it together with the
    // window that was allowed.
    EXPECT_TRUE(EnthaeltZeile(logLines(), "NoCheck 5 3"));
    EXPECT_EQ(tix::BereichChart, 0);
    tix::panels::chart_auffrischen(7, 0);
    // The list was not cleared: the first 3 is from the restricted call, then 3 and 5 follow from
    // the open one.
    EXPECT_EQ(gebaut, (std::vector<int16_t>{3, 3, 5}));
}

TEST_F(RedrawTest, FreeRoomRightOfTheNewestBar)
{
    struct Fall {
        int32_t frei;
        int16_t hand;
        int32_t letzter;
        int16_t bauart;
        float von;
        int16_t rand;
    };
    // 115 slots, newest at 112 (3 free) against 5 required; 110 leaves 5 free.
    for (const Fall& f : {Fall{15, 0, 112, 0, 0, 0}, Fall{0, 0, 112, 1, 90, 1}, Fall{15, -1, 112, 0, 90, 0}, Fall{15, 0, 110, 1, 90, 0}}) {
        tix::ChartSatz& k = Zeige(2, 7);
        k.NeuaufbauAnforderung = -1;
        k.Anzahl = 115;
        k.LetzterBalken = f.letzter;
        k.Randreserve = 5;
        k.FreiRechts = f.frei;
        k.Handskalierung = f.hand;
        k.SkalaVon = 90;
        k.SkalaBis = 120;
        // Starts at the opposite of the expected value, so the check fails if the call does not
        // write the field.
        k.RandErreicht = 1 - f.rand;
        tix::panels::chart_auffrischen(7, 2);
        EXPECT_EQ(k.Bauart, f.bauart) << f.frei << " " << f.hand << " " << f.letzter;
        EXPECT_EQ(k.SkalaVon, f.von);
        EXPECT_EQ(k.SkalaBis, f.von == 0 ? 0 : 120);
        EXPECT_EQ(k.RandErreicht, f.rand);
        EXPECT_EQ(k.NeuaufbauAnforderung, 0);
    }
}

TEST_F(RedrawTest, TheOpenSettingsDialogTakesTheFocusInsteadOfARebuild)
{
    Zeige(2, 7);
    int piep = 0, fokus = 0;
    tix::einstell_hooks::Normal = [] { return true; };
    tix::einstell_hooks::Aktiv = [] { return false; };
    tix::einstell_hooks::Piep = [&] { ++piep; };
    tix::einstell_hooks::Fokus = [&] { ++fokus; };
    // With the dialog open and not active, a redraw request ends in a beep and a change of focus,
    // before a window is built.
    tix::ChartEinstellOffen = -1;
    tix::BereichChart = 2;
    tix::panels::chart_auffrischen(7, 0);
    EXPECT_EQ(piep, 1);
    EXPECT_EQ(fokus, 1);
    // While a window below the dialog is open there is still a beep, but the focus is left alone,
    // so its count stays at 1.
    tix::EinstellUnterfenster = -1;
    tix::panels::chart_auffrischen(7, 0);
    EXPECT_EQ(piep, 2);
    EXPECT_EQ(fokus, 1);
    EXPECT_TRUE(gebaut.empty());
    EXPECT_EQ(tix::BereichChart, 2);  // kept for the next pass
}

TEST_F(RedrawTest, AllChartsGetAFullBuildThroughTheRegisteredEntry)
{
    tix::RegistriereChartPanels();
    // Set after the registration so that the recorder is in place whatever the registration has
    // entered there.
    tix::GLMC_aufruf = [this](int16_t n) { gebaut.push_back(n); };
    Zeige(2, 7);
    Zeige(9, 8);
    tix::ChartFenster[4].Bauart = 1;
    tix::alle_charts_auffrischen();
    EXPECT_EQ(gebaut, (std::vector<int16_t>{2, 9}));
    EXPECT_EQ(tix::ChartFenster[2].Bauart, 0);
    // Window 4 has no security: it is marked for a full build but not built, which is why the
    // count is 2.
    EXPECT_EQ(tix::ChartFenster[4].Bauart, 0);
    EXPECT_EQ(tix::ChartAufbauZaehler, 2);
    // The painters are in the paint hooks.
    EXPECT_TRUE(tix::paint_hooks::yskala && tix::paint_hooks::kurve_zeichnen && tix::paint_hooks::punktfigur_zeichnen &&
                tix::paint_hooks::balken_zeichnen && tix::paint_hooks::punkte_zeichnen && tix::paint_hooks::indikator_zusatz &&
                tix::paint_hooks::chart_skala_setzen && tix::paint_hooks::chart_felder_neu);
    // The registered hook is taken out again so that later tests do not redraw through it.
    tix::intake_hooks::chart_auffrischen = nullptr;
}

class SeriesTest : public PanelTest {};

TEST_F(SeriesTest, OneBarIntoARowAndTheRangeAroundIt)
{
    for (int i = 1; i <= 100; ++i) {
        P(1, i) = 100.0f + i;
        P(2, i) = 101.0f + i;
        P(3, i) = 99.0f + i;
        Z(1, i) = 200.0f + i;
        reihen().Arbeitsreihe1[8][static_cast<std::size_t>(i)] = 300.0f + i;
    }
    tix::FeldTabelle t(3);
    // The bar number is a variable because the call may lower it, as the request for bar 500
    // shows.
    int32_t p = 5;
    tix::panels::chart_feld(1, p, t, 1, 0);
    EXPECT_EQ(t[1][1], 105.0f);
    EXPECT_EQ(t[1][7], 205.0f);
    EXPECT_EQ(t[1][20], 305.0f);
    EXPECT_EQ(t[0][1], 0.0f);
    p = 500;
    tix::panels::chart_feld(1, p, t, 0, 0);
    EXPECT_EQ(p, 101);  // lowered to the last bar
    EXPECT_EQ(t[0][1], 0.0f);
    // Equal highs and lows: the earliest wins; no high gives 0 at p.
    P(2, 12) = P(2, 14) = 500;
    P(3, 11) = P(3, 13) = 1;
    p = 12;
    tix::panels::chart_feld(1, p, t, 2, 3);
    // Row 0 takes the range: column 2 the high and 4 its bar, column 3 the low and 5 its bar. Of
    // the equal highs at 12 and 14 the bar 12 is kept, of the lows at 11 and 13 the bar 11.
    EXPECT_EQ(t[0][2], 500.0f);
    EXPECT_EQ(t[0][4], 12.0f);
    EXPECT_EQ(t[0][3], 1.0f);
    EXPECT_EQ(t[0][5], 11.0f);
    for (int i = 0; i <= 101; ++i) P(2, i) = P(3, i) = 0;
    tix::panels::chart_feld(1, p, t, 2, 3);
    EXPECT_EQ(t[0][2], 0.0f);
    EXPECT_EQ(t[0][4], 12.0f);
    // The search for the low starts from 999999 and skips zeros, so this value remains when no bar
    // has a low.
    EXPECT_EQ(t[0][3], 999999.0f);
}

TEST_F(SeriesTest, WindowsWithoutSeriesAreLogged)
{
    tix::FeldTabelle t(1);
    // The 7 shows that the row is not even cleared when the window has no series.
    t[0].fill(7);
    int32_t p = 1;
    tix::ChartReihen[2] = tix::ChartReihenSatz{};
    tix::panels::chart_feld(2, p, t, 0, 0);
    EXPECT_EQ(t[0][1], 7.0f);
    EXPECT_TRUE(EnthaeltZeile(logLines(), "x dim 2"));
}

TEST_F(SeriesTest, DayStartsOverAWeekend)
{
    // 8 bars a day from Monday; the view runs from Friday's third bar to the next Tuesday's.
    c().AnzeigeVon = 4 * 8 + 3;
    c().AnzeigeBis = 5 * 8 + 3 + 8;
    std::vector<int32_t> liste(20, 0);
    int32_t zahl = 0;
    tix::tagesanfaenge_setzen(1, liste, zahl);
    const double fr = tix::BarZeit(c().AnzeigeVon, 1, wpn), di = tix::BarZeit(c().AnzeigeBis, 1, wpn);
    ASSERT_GT(di - fr, 3.0);
    // Calendar days are counted, not trading days: from Friday to Tuesday there are four
    // midnights, although Saturday and Sunday have no bars.
    EXPECT_EQ(zahl, static_cast<int32_t>(std::floor(di) - std::floor(fr)));  // Sat, Sun, Mon, Tue
    // Bars 2 to 6 all belong to the first day, so no midnight lies in the view.
    c().AnzeigeVon = 2;
    c().AnzeigeBis = 6;
    zahl = 0;
    tix::tagesanfaenge_setzen(1, liste, zahl);
    EXPECT_EQ(zahl, 0);
}

TEST(LabelSuffix, LeavesOutNeutralParameters)
{
    struct Fall {
        float vg, p1, p2, p3, sl;
        const char* text;
    };
    tix::ResetChartFenster();
    // 1 is neutral in each field. 0 is neutral too for the parameters and the signal line, but not
    // for the smoothing, which prints " Vg 0". The letter P belongs to the first parameter:
    // without it the second stands alone as " 9".
    for (const Fall& f : {Fall{1, 1, 1, 1, 1, ""}, Fall{0, 1, 1, 1, 1, " Vg 0"}, Fall{1, 14, 3, 0, 1, " P 14 3"},
                          Fall{1, 0, 9, 1, 0, " 9"}, Fall{5, 1, 1, 1, 2.5f, " Vg 5 SL 2.5"}}) {
        tix::IndikatorSatz& k = tix::Indikatoren[3][14];
        k.GlaettEinheiten = f.vg;
        k.Param1 = f.p1;
        k.Param2 = f.p2;
        k.Param3 = f.p3;
        k.Signallinie = f.sl;
        EXPECT_EQ(tix::indikator_zusatz(3, 14), f.text);
    }
    tix::ResetChartFenster();
}

TEST(SignalNames, EveryCode)
{
    const std::vector<std::pair<int32_t, const char*>> faelle = {{0, "-"}, {1, "L"}, {2, "XL"}, {4, "S"}, {6, "S/XL"}, {8, "XS"},
                                                                 {9, "L/XS"}, {10, "XL/XS"}, {3, "ERR"}, {12, "ERR"}, {-1, "ERR"}};
    // The states run parallel to the cases above by position, not by code: code 4 is state 3 and
    // code 10 is state 7. Combinations that are not listed as names share state 8.
    const int32_t zustaende[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 8, 8};
    for (std::size_t i = 0; i < faelle.size(); ++i) {
        // Both outputs start with values that no case expects, so a code that writes just one of
        // them is noticed.
        int32_t z = -5;
        std::string t = "alt";
        tix::signal_name(faelle[i].first, z, t);
        EXPECT_EQ(z, zustaende[i]);
        EXPECT_EQ(t, faelle[i].second);
    }
}

}  // namespace
