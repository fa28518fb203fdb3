/*
 * Checks how chart windows are arranged, activated, docked and closed, and how a window is kept on
 * top. The arithmetic is tested first on the shared table FensterRechtecke, then through real
 * frames, where charts_anordnen moves the windows of the fixture's area. Positions in that table
 * and in Move are in units of 15 to a pixel, while frame geometry is in pixels. Activation reaches
 * AktChart through Qt events, so the tests process events before they compare.
 */
#include "charts/chart_record.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tests/chart_fixture.h"
#include "charts/windows/window_arrangement.h"
#include "core/start_files.h"
#include "data/quotes/stockfolders/sort_order.h"
#include "core/main_window_face.h"
#include "core/startup_tables.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

using tix::ChartFenster;
using tix::FensterRechtecke;

class ArrangementTest : public vxtest::ChartFensterTest {
protected:
    void oeffne(int anzahl)
    {
        // The charts all show one security; the tests tell them apart by window number only.
        const int16_t wp = Wertpapier("DAX");
        for (int i = 0; i < anzahl; ++i) tix::oeffne_chart(wp, 0, 0);
        QApplication::processEvents();
    }
};

TEST_F(ArrangementTest, GridColumnsAndRowsByWindowCount)
{
    // Five is absent because it has a layout of its own, checked further down. From 25 windows on
    // the grid stays at 6 by 5.
    const std::pair<int, tix::Raster> tabelle[] = {
        {1, {1, 1}}, {2, {2, 1}}, {3, {3, 1}}, {4, {2, 2}}, {6, {3, 2}}, {7, {4, 2}}, {8, {4, 2}},
        {9, {5, 2}}, {10, {5, 2}}, {11, {4, 3}}, {12, {4, 3}}, {13, {5, 3}}, {15, {5, 3}}, {16, {5, 4}},
        {20, {5, 4}}, {21, {6, 4}}, {24, {6, 4}}, {25, {6, 5}}, {36, {6, 5}},
    };
    for (const auto& [n, r] : tabelle) {
        const tix::Raster g = tix::AnordnenRaster(static_cast<int16_t>(n));
        EXPECT_EQ(g.spalten, r.spalten) << n;
        EXPECT_EQ(g.zeilen, r.zeilen) << n;
    }
    // 36 windows: windows 31..36 form a sixth row at the lower edge of the chart area.
    tix::RechteckeBerechnen(0, 36, 6000, 5000, 6000, 8000);
    // Cells are 6000 / 6 = 1000 wide and 5000 / 5 = 1000 high, so window 31 starts at 5 * 1000 and
    // window 7 opens the second row at 1000.
    EXPECT_EQ(FensterRechtecke[31].Oben, 5000);
    EXPECT_EQ(FensterRechtecke[36].Links, 5000);
    EXPECT_EQ(FensterRechtecke[7].Oben, 1000);
    EXPECT_EQ(FensterRechtecke[7].Breite, 1000);
    // Windows past 36 keep what they had.
    FensterRechtecke[37] = {11, 12, 13, 14};
    tix::RechteckeBerechnen(0, 37, 6000, 5000, 6000, 8000);
    EXPECT_EQ(FensterRechtecke[37].Links, 13);
    // Five: window 1 is as tall as the chart area, the others half as tall.
    tix::RechteckeBerechnen(0, 5, 9000, 8400, 9000, 12000);
    // A column is 9000 / 3 = 3000 wide; the half height is 8400 / 2 = 4200, which is also where
    // window 4 begins.
    EXPECT_EQ(FensterRechtecke[1].Hoehe, 8400);
    EXPECT_EQ(FensterRechtecke[1].Breite, 3000);
    EXPECT_EQ(FensterRechtecke[2].Links, 3000);
    EXPECT_EQ(FensterRechtecke[3].Links, 6000);
    EXPECT_EQ(FensterRechtecke[4].Oben, 4200);
    EXPECT_EQ(FensterRechtecke[5].Hoehe, 4200);
    // Stacked: six of s / 6; "links oben" keeps the sizes.
    tix::RechteckeBerechnen(2, 6, 9000, 6000, 9000, 12000);
    EXPECT_EQ(FensterRechtecke[6].Oben, 5000);
    EXPECT_EQ(FensterRechtecke[6].Hoehe, 1000);
    // This call depends on the one before it: the height of 1000 expected below was left in the
    // table by the stacking.
    tix::RechteckeBerechnen(4, 6, 0, 0, 0, 0);
    EXPECT_EQ(FensterRechtecke[6].Oben, 0);
    EXPECT_EQ(FensterRechtecke[6].Hoehe, 1000);
    // A wide screen does not overflow the rectangles.
    tix::RechteckeBerechnen(1, 1, 0, 0, 76800, 43200);
    // 76800 is beyond the range of a 16-bit integer, signed or unsigned. The first two sizes are
    // 0, so the width has to come from the last pair.
    EXPECT_EQ(FensterRechtecke[1].Breite, 76800);
}

TEST_F(ArrangementTest, FiveChartsAreTiledInTheChartArea)
{
    oeffne(5);
    // The charts take 0.7 of the area's height: window 1 gets all of it, the others half, 0.35.
    tix::AnordnenProzent = 0.7f;
    tix::charts_anordnen(0);
    QApplication::processEvents();
    const int breite = bereich->viewport()->width();
    const int hoehe = bereich->viewport()->height();
    const QRect erster = tix::ChartForm[1]->rahmen()->geometry();
    const QRect zweiter = tix::ChartForm[2]->rahmen()->geometry();
    const QRect fuenfter = tix::ChartForm[5]->rahmen()->geometry();
    // Two pixels of tolerance allow for the rounding between table units and pixels.
    EXPECT_NEAR(erster.width(), breite / 3, 2);
    EXPECT_NEAR(erster.height(), hoehe * 0.7, 2);
    EXPECT_NEAR(zweiter.x(), breite / 3, 2);
    EXPECT_NEAR(zweiter.height(), hoehe * 0.35, 2);
    EXPECT_NEAR(fuenfter.y(), hoehe * 0.35, 2);
    EXPECT_NEAR(fuenfter.x(), 2 * breite / 3, 2);
    // The new place must also be in the chart's own record, not only on the screen.
    EXPECT_EQ(ChartFenster[5].FensterLinks, tix::FensterRechtecke[5].Links);
}

TEST_F(ArrangementTest, StackingMoreThanSixIsRefusedForTheRest)
{
    oeffne(8);
    // Window 8 is set 100 pixels in from the left and the top, so being stacked at the left edge
    // would change its geometry.
    tix::ChartForm[8]->Move(1500, 1500, 3000, 3000);
    const QRect achter = tix::ChartForm[8]->rahmen()->geometry();
    tix::charts_anordnen(2);
    QApplication::processEvents();
    ASSERT_FALSE(hinweise.empty());
    EXPECT_EQ(hinweise.back(), "Es werden maximal 6 Charts untereinander angeordnet");
    EXPECT_EQ(tix::ChartForm[8]->rahmen()->geometry(), achter);
    EXPECT_EQ(tix::ChartForm[6]->rahmen()->x(), 0);
}

// A chart activated by its frame (the window menu, a click on its title bar) is the active chart
// that printing and the chart menus act on, in whatever order the charts are activated.
TEST_F(ArrangementTest, AChartActivatedByItsFrameIsTheActiveChart)
{
    oeffne(3);
    for (int16_t n = 1; n <= 3; ++n) tix::ZeichneChart(n);
    // The order goes up, down and back to a chart that was active before, so a result that merely
    // follows window numbers would fail.
    for (int n : {1, 3, 2, 1}) {
        bereich->setActiveSubWindow(tix::ChartForm[static_cast<std::size_t>(n)]->rahmen());
        QApplication::processEvents();
        EXPECT_EQ(tix::AktChart[0], n);
    }
    // Arranged, the charts keep the active one.
    tix::charts_anordnen(0);
    QApplication::processEvents();
    QMdiSubWindow* aktiv = bereich->activeSubWindow();
    ASSERT_NE(aktiv, nullptr);
    // Compared with Qt's own active window instead of a fixed number: table and area must agree,
    // whichever chart that is.
    EXPECT_EQ(tix::ChartForm[static_cast<std::size_t>(tix::AktChart[0])]->rahmen(), aktiv);
}

TEST_F(ArrangementTest, StackingOrderAndActiveChartAndClosingAll)
{
    oeffne(7);
    for (int16_t n = 1; n <= 7; ++n) tix::ZeichneChart(n);
    tix::charts_anordnen(0);
    // The chart activated last lies on top, so 7, 1, 3 must be read back as 3, 1, 7, starting at
    // index 1.
    for (int n : {7, 1, 3}) {
        bereich->setActiveSubWindow(tix::ChartForm[static_cast<std::size_t>(n)]->rahmen());
        QApplication::processEvents();
    }
    tix::fenster_reihenfolge();
    // The entries below are only meaningful when at least three were filled, so the test stops
    // here otherwise.
    ASSERT_GE(tix::ChartZOrderZahl, 3);
    EXPECT_EQ(tix::ChartZOrder[1], 3);
    EXPECT_EQ(tix::ChartZOrder[2], 1);
    EXPECT_EQ(tix::ChartZOrder[3], 7);
    tix::charts_anordnen(4);
    EXPECT_EQ(tix::AktChart[0], 3);

    int listen = 0;
    // Counts the calls in place of rebuilding a list.
    tix::userfenster_neu = [&](int16_t, int16_t) { ++listen; };
    tix::KursfensterZu = 0;
    tix::UserfensterZu = 1;
    tix::Closeallcharts(0);
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(tix::ChartWP[static_cast<std::size_t>(n)], 0);
    EXPECT_EQ(listen, 1);  // the lists are rebuilt once, not per window
    EXPECT_EQ(tix::ChartsSchliessen, 0);
}

TEST_F(ArrangementTest, DockingFollowsTheChart)
{
    oeffne(1);
    tix::ChartForm[1]->Move(1500, 3000, 6000, 4500);
    // As a child of the viewport the pad shares the coordinates of the chart frames. It is
    // destroyed at the end of the test, before TearDown frees the area.
    QWidget pad(bereich->viewport());
    pad.resize(100, 40);
    pad.show();
    int16_t bewegt = 0;
    tix::chart_andocken(&pad, 1, 1, bewegt);
    EXPECT_EQ(bewegt, 1);
    EXPECT_EQ(pad.x(), 100);
    // The chart's top is 3000 / 15 = 200; the pad is 40 high and sits with its lower edge on it.
    EXPECT_EQ(pad.y(), 200 - 40);
    tix::chart_andocken(&pad, 1, 1, bewegt);
    // The pad is already in place, so the second call must report no move.
    EXPECT_EQ(bewegt, 0);
    tix::ChartForm[1]->SetWindowState(1);
    QApplication::processEvents();
    tix::chart_andocken(&pad, 1, 2, bewegt);
    // With window state 1 and a third argument of 2 the pad goes to the area's upper left corner.
    EXPECT_EQ(pad.pos(), QPoint(0, 0));
}

}  // namespace

namespace {

// Topmost on and off keeps a shown window's native window, place and visibility: made anew it
// would come up unpainted and lose the activation, at every timed picture export.
TEST(FensterTopmost, KeepsTheShownWindowsNativeWindowAndPlace)
{
    QWidget w;
    w.setGeometry(200, 150, 400, 300);
    w.show();
    // The handle exists only once the native window does, so it is fetched after show().
    QWindow* nativ = w.windowHandle();
    ASSERT_NE(nativ, nullptr);
    const WId kennung = w.winId();
    int abgebaut = 0;
    // Counts each sign that the window was hidden or its native window replaced. Comparing handles
    // at the end would miss a window hidden and shown again in between.
    struct Zaehler : QObject {
        int& n;
        explicit Zaehler(int& z) : n(z) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide || e->type() == QEvent::WinIdChange) ++n;
            if (e->type() == QEvent::PlatformSurface &&
                static_cast<QPlatformSurfaceEvent*>(e)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
                ++n;
            // Returning false passes the event on, so watching does not alter the behaviour.
            return false;
        }
    } zaehler(abgebaut);
    w.installEventFilter(&zaehler);
    // Surface events go to the QWindow and WinIdChange to the widget, so both are watched. One
    // hide may count more than once, which is harmless as only 0 passes.
    nativ->installEventFilter(&zaehler);
    const QRect lage = w.geometry();
    for (bool an : {true, false, true}) {
        SCOPED_TRACE(an);
        tix::fenster_topmost(&w, an);
        EXPECT_EQ(w.windowHandle(), nativ);
        EXPECT_EQ(w.winId(), kennung);
        EXPECT_EQ(abgebaut, 0);
        EXPECT_EQ(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint), an);
        // Widget and native window each keep their own flags; changing just one of them would
        // leave the two disagreeing.
        EXPECT_EQ(nativ->flags().testFlag(Qt::WindowStaysOnTopHint), an);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.geometry(), lage);
    }
    // A window not shown yet just takes the flag.
    QWidget spaeter;
    // There is no native window here yet, and setting the flag must not bring the widget on
    // screen.
    tix::fenster_topmost(&spaeter, true);
    EXPECT_TRUE(spaeter.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(spaeter.isVisible());
}

}  // namespace
