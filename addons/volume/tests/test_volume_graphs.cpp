// The volume windows' graphs through platform/graph: hooks set as at start, then the window's
// places hold the charts the histogram gives.
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QLineSeries>
#include <QPolarChart>
#include <QPushButton>
#include <QScatterSeries>
#include <QValueAxis>

#include "addons/volume/volume_analysis.h"
#include "addons/volume/volume_graphs.h"
#include "addons/volume/volume_windows.h"
#include "charts/settings/window_settings.h"
#include "core/testing/program_folder_test.h"
#include "data/securities/wp_satz.h"
#include "formulas/windows/volume_parameters.h"
#include "platform/graph/graph_widget.h"

namespace {

using namespace tix;

// Feeds the graph hook a small hand-made histogram instead of ticks, so each expected chart point
// can be worked out from four buckets.
class VolumenGrafikTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetVolumenanalyse();
        WPTabelle.assign(2, WPSatz{});
        // The name is padded with blanks as in the table; the graph titles are expected without
        // them.
        WPTabelle[1].Bezeichnung = "DAX Future          ";
        RegistriereVolumenFenster();
        RegistriereVolumenGrafik();
        VaParamSatz& q = VaParameter[1];
        q = VaParamSatz{};
        q.WP = 1;
        q.Step = 0.5f;
        q.Breite = 12000;  // 800 x 400 pixels
        q.Hoehe = 6000;
        // Buckets 200..203: (volume, trades).
        h.Dimensioniere(200, 203);
        // The third bucket has volume but no trades, which tests the quotient for division by
        // zero.
        const std::pair<float, float> w[] = {{4, 2}, {30, 3}, {10, 0}, {8, 2}};
        for (int i = 0; i < 4; ++i) h[200 + i] = {w[i].first, w[i].second};
        // va_diagramme is called directly here, so the range, maxima and newest price have to be
        // set by hand and must agree with the buckets of h. The price 100.5 at step 0.5 belongs to
        // bucket 201.
        q.KlasseVon = 200;
        q.KlasseBis = 203;
        q.MaxVolumen = 30;
        q.MaxTicks = 3;
        q.LetzterKurs = 100.5f;
        q.BereichText = "04.03. 09:00 - 17:30";
    }
    void TearDown() override
    {
        // Registration in SetUp fills these global hooks; left in place, they would still draw for
        // later tests that expect no graphs.
        va_graph_hooks::Balken = nullptr;
        va_graph_hooks::Polar = nullptr;
        va_graph_hooks::ZoomZurueck = nullptr;
        va_graph_hooks::Schrift = nullptr;
        va_fenster_hooks::layout = nullptr;
        va_fenster_hooks::va_diagramme = nullptr;
        vanaly_hooks::HolePlatz = nullptr;
        // Passing false asks for an existing form only, so just the windows a test has opened are
        // deleted.
        for (int16_t n = 1; n <= 5; ++n)
            if (VaForm1* f = VaFensterForm(n, false)) delete f;
        VaParameter = {};
        WPTabelle.clear();
        ProgramFolderTest::TearDown();
    }
    // findChildren searches all levels below the place, so the size of the list is the number of
    // charts shown there, however deeply the graph widget nests them.
    static QList<QChartView*> ansichten(QWidget* platz) { return platz->findChildren<QChartView*>(); }
    VaHistogramm h;
};

TEST_F(VolumenGrafikTest, BarGraphHasThreeStackedAxesWithAreasTradesInvertedAndTheNewestPrice)
{
    VaParameter[1].Diagramm = 0;
    va_fenster_hooks::va_diagramme(1, h, VaParameter[1], 1);
    VaForm1* f = VaFensterForm(1, false);
    ASSERT_NE(f, nullptr);
    auto* g = f->Pesgo1->findChild<platform::graph::GraphWidget*>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Aktuell().Titel, "DAX Future");
    EXPECT_EQ(g->Aktuell().Untertitel, "04.03. 09:00 - 17:30");
    const auto v = ansichten(f->Pesgo1);
    ASSERT_EQ(v.size(), 3);
    EXPECT_EQ(ansichten(f->Pepso1).size(), 0);
    auto* volumen = qobject_cast<QAreaSeries*>(v[0]->chart()->series().value(0));
    auto* handlungen = qobject_cast<QAreaSeries*>(v[1]->chart()->series().value(0));
    auto* quotient = qobject_cast<QLineSeries*>(v[2]->chart()->series().value(0));
    // qobject_cast gives null for a missing series as well as for one of the wrong type, so this
    // has to stop the test before the points are read.
    ASSERT_TRUE(volumen && handlungen && quotient);
    // x is the price level Step x bucket; trades negative on an inverted axis; 0 where no trade.
    EXPECT_EQ(volumen->upperSeries()->at(1), QPointF(100.5, 30));
    // Point 1 is bucket 201: x = 201 x 0.5 = 100.5, with 3 trades stored as -3.
    EXPECT_EQ(handlungen->upperSeries()->at(1), QPointF(100.5, -3));
    EXPECT_TRUE(qobject_cast<QValueAxis*>(v[1]->chart()->axes(Qt::Vertical)[0])->isReverse());
    EXPECT_EQ(quotient->at(1), QPointF(100.5, 10));
    // 30 / 3 gives the 10 checked above. Bucket 202 at price 101 has volume 10 and no trades, and
    // its quotient is set to 0 instead of being divided.
    EXPECT_EQ(quotient->at(2), QPointF(101, 0));
    EXPECT_EQ(volumen->color(), QColor(0, 0, 255));
    EXPECT_EQ(handlungen->color(), QColor(255, 0, 0));
    EXPECT_EQ(quotient->color(), QColor(0, 0, 0));
    EXPECT_EQ(qobject_cast<QValueAxis*>(v[2]->chart()->axes(Qt::Vertical)[0])->titleText(), "Quotienten");
    EXPECT_EQ(qobject_cast<QValueAxis*>(v[2]->chart()->axes(Qt::Horizontal)[0])->titleText(), "Kursniveau");
    // Axis shares 0.45 / 0.45 / 0.1 (the lowest keeps room for its labels).
    f->resize(800, 700);
    f->show();
    // Heights are valid only after the show and resize events have been handled, so the events
    // must run before the comparison.
    QCoreApplication::processEvents();
    EXPECT_NEAR(v[0]->height(), v[1]->height(), 1);
    // By the shares alone the lowest axis would be less than a quarter as high as the first; the
    // room for its labels makes it higher, so only less than half is required.
    EXPECT_LT(2 * v[2]->height(), v[0]->height());
    // The newest price at its bucket's volume and at 0, with its text and in black.
    auto* marken = qobject_cast<QScatterSeries*>(v[0]->chart()->series().value(2));
    ASSERT_NE(marken, nullptr);
    ASSERT_EQ(marken->count(), 2);
    EXPECT_EQ(marken->at(0), QPointF(100.5, 30));
    EXPECT_EQ(marken->at(1), QPointF(100.5, 0));
    ASSERT_EQ(g->Aktuell().Marken.size(), 2u);
    EXPECT_EQ(g->Aktuell().Marken[0].Text, "100.5");
    EXPECT_EQ(g->Aktuell().Marken[0].Farbe, 0);
}

TEST_F(VolumenGrafikTest, PolarGraphHasVolumeToTheTradesScaleAndItsAngleLabels)
{
    VaParameter[1].Diagramm = 1;
    // With Diagramm at 1 just the polar place is filled, with 0 just the bar place, and with 2
    // both.
    va_fenster_hooks::va_diagramme(1, h, VaParameter[1], 1);
    VaForm1* f = VaFensterForm(1, false);
    ASSERT_EQ(ansichten(f->Pesgo1).size(), 0);
    const auto v = ansichten(f->Pepso1);
    ASSERT_EQ(v.size(), 1);
    auto* p = qobject_cast<QPolarChart*>(v[0]->chart());
    ASSERT_NE(p, nullptr);
    auto* volumen = qobject_cast<QLineSeries*>(p->series().value(0));
    auto* handlungen = qobject_cast<QLineSeries*>(p->series().value(1));
    ASSERT_TRUE(volumen && handlungen);
    // Three steps of 120 degrees; volume 30 drawn at the 3 trades of the maximum.
    EXPECT_EQ(volumen->at(1), QPointF(120, 3));
    // Four buckets make three steps of 360 / 3 = 120 degrees, so bucket 203 closes the circle at
    // 360 with its 2 trades. Volume is scaled by MaxTicks / MaxVolumen = 3 / 30, which turns 30
    // into 3 and lets both lines share one radius.
    EXPECT_EQ(handlungen->at(3), QPointF(360, 2));
    auto* radius = qobject_cast<QValueAxis*>(p->axes(QPolarChart::PolarOrientationRadial)[0]);
    EXPECT_EQ(radius->max(), 3);
    auto* winkel = qobject_cast<QCategoryAxis*>(p->axes(QPolarChart::PolarOrientationAngular)[0]);
    ASSERT_NE(winkel, nullptr);
    ASSERT_EQ(winkel->count(), 4);
    EXPECT_EQ(winkel->categoriesLabels()[1], " 100.5");
    EXPECT_EQ(winkel->endValue(winkel->categoriesLabels()[1]), 120);

    // One bucket: the polar graph is empty but keeps its title.
    VaParameter[1].KlasseBis = 200;
    // KlasseVon and KlasseBis are now both 200, which leaves no step to divide the circle by. h
    // still holds four buckets, so it is the range in the parameters that decides what is drawn.
    va_fenster_hooks::va_diagramme(1, h, VaParameter[1], 1);
    auto* g = f->Pepso1->findChild<platform::graph::GraphWidget*>();
    EXPECT_TRUE(g->Aktuell().Reihen.empty());
    EXPECT_EQ(g->Aktuell().Titel, "DAX Future");
}

TEST_F(VolumenGrafikTest, BothGraphsFollowTheWindowsFontSizeAndTheZoomButtonResets)
{
    VaParameter[1].Diagramm = 2;
    va_fenster_hooks::va_diagramme(1, h, VaParameter[1], 1);
    VaForm1* f = VaFensterForm(1, false);
    f->show();
    QCoreApplication::processEvents();
    for (auto [breite, hoehe] : {std::pair{400, 300}, std::pair{1300, 900}}) {
        f->resize(breite, hoehe);
        QCoreApplication::processEvents();
        // Read after the events have run, because the resize may change Schrift; the labels of
        // both graphs must then have the point size that belongs to it.
        const int16_t pt = va_schriftpunkte(f->Schrift);
        for (QWidget* platz : {f->Pesgo1, f->Pepso1}) {
            const auto v = ansichten(platz);
            ASSERT_FALSE(v.isEmpty());
            EXPECT_EQ(v[0]->chart()->axes(Qt::Vertical)[0]->labelsFont().pointSize(), pt) << breite;
        }
    }
    EXPECT_EQ(f->Schrift, 1);  // both graphs: one size below the large window's 2
    // A zoom survives the timer refresh and goes with "Zoom zurück".
    QChart* c = ansichten(f->Pesgo1)[0]->chart();
    // Zooming into the lower right quarter of the plot moves the left end of the x axis from 100
    // towards the middle, so a lost zoom shows up in the axis minimum.
    c->zoomIn(QRectF(c->plotArea().center(), c->plotArea().bottomRight()));
    const double xmin = qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal)[0])->min();
    ASSERT_GT(xmin, 100);
    // The last argument tells a refresh from an opening: 0 keeps the user's zoom, 1 discards it.
    va_fenster_hooks::va_diagramme(1, h, VaParameter[1], 0);
    // A redraw may replace the chart objects, so the pointer is fetched again after each one
    // rather than reused.
    c = ansichten(f->Pesgo1)[0]->chart();
    EXPECT_DOUBLE_EQ(qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal)[0])->min(), xmin);
    f->Command2->click();
    c = ansichten(f->Pesgo1)[0]->chart();
    // Back at the full range, the axis starts at bucket 200, which is 200 x 0.5 = 100.
    EXPECT_EQ(qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal)[0])->min(), 100);
    // Reopened from the settings the zoom is switched off.
    c->zoomIn(QRectF(c->plotArea().center(), c->plotArea().bottomRight()));
    va_fenster_hooks::va_diagramme(1, h, VaParameter[1], 1);
    c = ansichten(f->Pesgo1)[0]->chart();
    EXPECT_EQ(qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal)[0])->min(), 100);
}

}  // namespace
