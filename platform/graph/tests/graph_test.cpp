// The graph's settings block around the raw-block files, and the widget's stacked axes.
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QCoreApplication>
#include <QLabel>
#include <QLineSeries>
#include <QMenu>
#include <memory>
#include <QPolarChart>
#include <QValueAxis>

#include "core/file_helpers.h"
#include "core/testing/program_folder_test.h"
#include "platform/graph/graph_widget.h"

namespace platform::graph {
namespace {

// Drives a real GraphWidget through its public calls and reads the outcome back from the Qt charts
// it builds, found as QChartView children in stacking order. A test fills a Beschreibung, shows it
// with Zeige and then inspects series and axes by position, so the order of Reihen and Achsen
// matters. After another Zeige the views are looked up again instead of being kept. Tests that
// store settings write their blocks into the fixture's folder.
class Grafik : public vxtest::ProgramFolderTest {};

TEST_F(Grafik, SettingsStoredAndLoadedAsOneBlock)
{
    GraphWidget g;
    Einstellungen e;
    // Gitter is on in an untouched widget, as k shows at the end, so switching it off here proves
    // that the load really carried it over.
    e.Zoom = true, e.Gitter = false, e.Linienbreite = 3;
    g.SetzeEinstellungen(e);
    g.Steuerflag = true;
    SpeichereGrafik(folder() + "dododeru.prm", g);
    EXPECT_FALSE(g.Steuerflag);
    const std::string roh = readFile("dododeru.prm");
    // Stops here if there is nothing behind the 4-byte length, which also keeps the index below
    // within the string.
    ASSERT_GT(roh.size(), 4u);
    // Compares only the lowest length byte, so it holds while the block stays under 256 bytes: a
    // block of 40 would make a file of 44 and a first byte of 40. The cast keeps lengths from 128
    // up from turning negative.
    EXPECT_EQ(static_cast<unsigned char>(roh[0]), roh.size() - 4);

    GraphWidget h;
    EXPECT_TRUE(LadeGrafik(folder() + "dododeru.prm", h));
    EXPECT_TRUE(h.Einstellungen().Zoom);
    EXPECT_FALSE(h.Einstellungen().Gitter);
    EXPECT_EQ(h.Einstellungen().Linienbreite, 3);

    // A block of another graph component and a missing file are ignored.
    tix::SchreibRoh(folder() + "fremd.prm", std::string("\x01\x02\x03", 3));
    // A fresh widget, so that the last check sees its defaults and not settings loaded earlier.
    GraphWidget k;
    EXPECT_FALSE(LadeGrafik(folder() + "fremd.prm", k));
    EXPECT_FALSE(LadeGrafik(folder() + "fehlt.prm", k));
    EXPECT_TRUE(k.Einstellungen().Gitter);
}

TEST_F(Grafik, OneChartPerAxisWithItsSeries)
{
    Beschreibung b;
    b.Punkte = 20;
    b.Titel = "Dododeru: DAX";
    for (int s = 0; s < 4; ++s) {
        Reihe r;
        // Series s runs from 10 * s to 10 * s + 20, so series 3 covers 30 to 50.
        for (int j = 0; j <= 20; ++j) r.X.push_back(static_cast<float>(j)), r.Y.push_back(static_cast<float>(s * 10 + j));
        b.Reihen.push_back(r);
    }
    // The axes take the series in order by their counts: 3 gives the first axis series 0 to 2, and
    // 1 gives the second axis series 3.
    b.Achsen = {{0.6f, 3, "Kurs/Stopkurs"}, {0.4f, 1, "G/V"}};
    b.Marken.push_back({5, 15, " XL", 255, Symbol::Signal});
    // The pair holds the first and last index, both inclusive; an axis with a single series
    // therefore has the same number twice.
    EXPECT_EQ(b.ReihenDerAchse(1), (std::pair<int32_t, int32_t>(3, 3)));
    GraphWidget g;
    g.resize(600, 400);
    g.Zeige(b);
    const auto views = g.findChildren<QChartView*>();
    ASSERT_EQ(views.size(), 2);
    // The first axis holds its three series and the two mark series.
    EXPECT_EQ(views[0]->chart()->series().size(), 3 + 2);
    EXPECT_EQ(views[1]->chart()->series().size(), 1);
    // Nobody has zoomed here; the reset only has to get through, and nothing is checked after it.
    g.ZoomZuruecksetzen();
}

namespace {
// The first axis of that direction, or null if there is none or it is no value axis. Callers use
// the result unchecked, so they need a chart that has been built. A QCategoryAxis passes too,
// since it derives from QValueAxis.
QValueAxis* achse(QChartView* v, Qt::Orientation o) { return qobject_cast<QValueAxis*>(v->chart()->axes(o).value(0)); }

// Two area series over the price levels 100 to 110, one per axis: the upper with values from 0 to
// 9, the lower with values from -3 to 0 on a reversed axis. Each call returns a new copy that a
// test may alter.
Beschreibung stufen()
{
    Beschreibung b;
    b.Titel = "FDAX";
    b.XVon = 100, b.XBis = 110;
    Reihe flaeche{"Volumen", {100, 105, 110}, {5, 0, 9}, 0xFF0000, Darstellung::Flaeche};
    Reihe negativ{"Handlungen", {100, 105, 110}, {-1, 0, -3}, 255, Darstellung::Flaeche};
    b.Reihen = {flaeche, negativ};
    Achse a0{0.5f, 1, "Volumen"}, a1{0.5f, 1, "Handlungen"};
    a1.Umgekehrt = true;
    b.Achsen = {a0, a1};
    b.Zoom = true;
    return b;
}
}  // namespace

TEST_F(Grafik, AreasOnAValueAxisStandOnZeroWithTheirOwnColours)
{
    GraphWidget g;
    g.resize(600, 400);
    g.Zeige(stufen());
    const auto views = g.findChildren<QChartView*>();
    ASSERT_EQ(views.size(), 2);
    auto* f = qobject_cast<QAreaSeries*>(views[0]->chart()->series().value(0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->color(), QColor(0, 0, 255));  // 0xFF0000 is blue in BGR
    EXPECT_EQ(f->upperSeries()->count(), 3);
    ASSERT_NE(f->lowerSeries(), nullptr);
    EXPECT_EQ(f->lowerSeries()->at(2), QPointF(110, 0));
    // Price levels as x, not point numbers; the area's axis starts at 0.
    EXPECT_EQ(achse(views[0], Qt::Horizontal)->min(), 100);
    EXPECT_EQ(achse(views[0], Qt::Horizontal)->max(), 110);
    EXPECT_EQ(f->upperSeries()->at(2), QPointF(110, 9));
    EXPECT_EQ(achse(views[0], Qt::Vertical)->min(), 0);
    EXPECT_FALSE(achse(views[0], Qt::Vertical)->isReverse());
    // Negative values on a reversed axis that ends at 0.
    EXPECT_TRUE(achse(views[1], Qt::Vertical)->isReverse());
    EXPECT_EQ(achse(views[1], Qt::Vertical)->max(), 0);
    // Strictly below the smallest value, so the axis must leave some room beyond -3 while its
    // other end stays exactly at 0.
    EXPECT_LT(achse(views[1], Qt::Vertical)->min(), -3);
}

TEST_F(Grafik, ARefreshKeepsAZoomedAxisAndTheResetShowsAllAgain)
{
    GraphWidget g;
    g.resize(600, 400);
    g.show();
    g.Zeige(stufen());
    auto views = g.findChildren<QChartView*>();
    // Lets the queued layout work run first, because the zoom rectangle below is taken from the
    // plot area.
    QCoreApplication::processEvents();
    // From the centre to the bottom right corner: the right half of the x range stays, so the
    // minimum moves from 100 to about 105. Only the upper chart is zoomed.
    views[0]->chart()->zoomIn(QRectF(views[0]->chart()->plotArea().center(), views[0]->chart()->plotArea().bottomRight()));
    const double xmin = achse(views[0], Qt::Horizontal)->min();
    ASSERT_GT(xmin, 100);
    Beschreibung neu = stufen();
    neu.Reihen[0].Y = {6, 1, 10};
    g.Zeige(neu, true);
    QCoreApplication::processEvents();
    views = g.findChildren<QChartView*>();
    // Exactly two again: the views from before the refresh must no longer be children of the
    // widget.
    ASSERT_EQ(views.size(), 2);
    EXPECT_DOUBLE_EQ(achse(views[0], Qt::Horizontal)->min(), xmin);
    // The unzoomed lower axis shows its full range; a second refresh still keeps the zoom.
    EXPECT_EQ(achse(views[1], Qt::Horizontal)->min(), 100);
    g.Zeige(neu, true);
    EXPECT_DOUBLE_EQ(achse(g.findChildren<QChartView*>()[0], Qt::Horizontal)->min(), xmin);
    // A refresh that drops the zoom, and the reset.
    g.Zeige(neu, false);
    EXPECT_EQ(achse(g.findChildren<QChartView*>()[0], Qt::Horizontal)->min(), 100);
    g.Zeige(neu, true);
    g.ZoomZuruecksetzen();
    EXPECT_EQ(achse(g.findChildren<QChartView*>()[0], Qt::Horizontal)->min(), 100);
}

TEST_F(Grafik, TheOwnMenuChangesTheSettingsAndReportsItAndAStoreEndsTheZoomFirst)
{
    GraphWidget g;
    g.resize(600, 400);
    g.show();
    g.Zeige(stufen());
    QCoreApplication::processEvents();
    int gemeldet = 0;
    g.EinstellungenGeaendert = [&] { ++gemeldet; };
    // The menu has no parent and belongs to the caller, so the test has to delete it.
    std::unique_ptr<QMenu> m(g.Einstellungsmenue(nullptr));
    QAction* gitter = nullptr;
    QAction* breite3 = nullptr;
    // Entries are found by their visible text, the line widths one level down in a submenu; a
    // changed text leaves the pointer null and ends the test at the assertion.
    for (QAction* a : m->actions()) {
        if (a->text() == "Gitternetz") gitter = a;
        if (a->menu())
            for (QAction* b : a->menu()->actions())
                if (b->text() == "3") breite3 = b;
    }
    ASSERT_TRUE(gitter && breite3);
    EXPECT_TRUE(gitter->isChecked());
    // Triggering the checked entry unchecks it, so the grid goes off.
    gitter->trigger();
    EXPECT_FALSE(g.Einstellungen().Gitter);
    breite3->trigger();
    EXPECT_EQ(g.Einstellungen().Linienbreite, 3);
    // One report for each of the two entries triggered.
    EXPECT_EQ(gemeldet, 2);
    // The rebuilt charts carry the new settings.
    QCoreApplication::processEvents();
    auto views = g.findChildren<QChartView*>();
    ASSERT_FALSE(views.empty());
    EXPECT_FALSE(achse(views[0], Qt::Horizontal)->isGridLineVisible());

    EXPECT_FALSE(g.Gezoomt());
    views[0]->chart()->zoomIn(QRectF(views[0]->chart()->plotArea().center(), views[0]->chart()->plotArea().bottomRight()));
    EXPECT_TRUE(g.Gezoomt());
    SpeichereGrafik(folder() + "dododeru.prm", g);
    EXPECT_FALSE(g.Gezoomt());
    GraphWidget h;
    ASSERT_TRUE(LadeGrafik(folder() + "dododeru.prm", h));
    EXPECT_EQ(h.Einstellungen().Linienbreite, 3);
    EXPECT_FALSE(h.Einstellungen().Gitter);
}

TEST_F(Grafik, PolarGraphPutsItsLabelsAtTheirAnglesOnAFixedRadius)
{
    Beschreibung b;
    b.Titel = "DAX";
    b.Polar = true;
    // x is the angle in degrees; the point at 360 repeats the value at 0 and closes the ring.
    b.Reihen = {{"Volumen", {0, 120, 240, 360}, {1, 2, 3, 1}}, {"Handlungen", {0, 120, 240, 360}, {2, 1, 2, 2}}};
    Achse a;
    a.Reihen = 2, a.Min = 0, a.Max = 4;
    b.Achsen = {a};
    // The text at 360 is the same as at 0. QCategoryAxis refuses a label it already has, so the
    // widget must make the two differ for all four to appear.
    b.XBeschriftungen = {{0, " 100", 0}, {120, " 101", 0}, {240, " 102", 0}, {360, " 100", 0}};
    b.Schriftgroesse = 10;
    GraphWidget g;
    g.resize(400, 400);
    g.Zeige(b);
    const auto views = g.findChildren<QChartView*>();
    ASSERT_EQ(views.size(), 1);
    auto* polar = qobject_cast<QPolarChart*>(views[0]->chart());
    ASSERT_NE(polar, nullptr);
    EXPECT_EQ(polar->series().size(), 2 + 2);  // two series, two (empty) mark series
    auto* winkel = qobject_cast<QCategoryAxis*>(polar->axes(QPolarChart::PolarOrientationAngular).value(0));
    ASSERT_NE(winkel, nullptr);
    EXPECT_EQ(winkel->max(), 360);
    ASSERT_EQ(winkel->count(), 4);  // a repeated text is kept apart
    // A label sits at the end value of its category, so the second one ends at its angle, 120.
    EXPECT_EQ(winkel->endValue(winkel->categoriesLabels()[1]), 120);
    auto* radius = qobject_cast<QValueAxis*>(polar->axes(QPolarChart::PolarOrientationRadial).value(0));
    EXPECT_EQ(radius->max(), 4);
    EXPECT_EQ(radius->labelsFont().pointSize(), 10);
    g.SetzeSchriftgroesse(7);
    // The axis pointer fetched before the change is still used: the size is applied in place,
    // without building new charts.
    EXPECT_EQ(radius->labelsFont().pointSize(), 7);
    EXPECT_EQ(g.findChildren<QLabel*>()[0]->font().pointSize(), 7);
}

TEST_F(Grafik, TimeLabelsStandOnTheLastAxisAtTheirPoints)
{
    Beschreibung b;
    // More points than the series has values: the axis must reach 50, not stop at the last x of 3.
    b.Punkte = 50;
    b.Reihen = {{"Kurs", {1, 2, 3}, {10, 11, 12}}};
    b.XBeschriftungen = {{1, "04.03 09:00", 0}, {11, "04.03 09:10", 0}};
    GraphWidget g;
    g.Zeige(b);
    const auto views = g.findChildren<QChartView*>();
    ASSERT_EQ(views.size(), 1);
    auto* x = qobject_cast<QCategoryAxis*>(views[0]->chart()->axes(Qt::Horizontal).value(0));
    // Null if the horizontal axis were a plain value axis; the given labels call for a category
    // axis.
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->categoriesLabels(), QStringList({"04.03 09:00", "04.03 09:10"}));
    EXPECT_EQ(x->max(), 50);
}

}  // namespace
}  // namespace platform::graph
