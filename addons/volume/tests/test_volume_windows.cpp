#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QCategoryAxis>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGuiApplication>
#include <QLabel>
#include <QLineSeries>
#include <QPolarChart>
#include <QScatterSeries>
#include <QValueAxis>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "addons/volume/volume_analysis.h"
#include "addons/volume/volume_graphs.h"
#include "addons/volume/volume_windows.h"
#include "charts/settings/window_settings.h"
#include "core/program_globals.h"
#include "core/runtime/number_text.h"
#include "core/testing/event_wait.h"
#include "core/testing/program_folder_test.h"
#include "data/securities/wp_satz.h"
#include "formulas/windows/volume_parameters.h"
#include "platform/graph/graph_widget.h"

namespace {

using namespace tix;

class VolumenFensterTest : public vxtest::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ResetVolumenanalyse();
        WPTabelle.assign(2, WPSatz{});
        WPTabelle[1].Bezeichnung = "DAX Future          ";
        p = VaParamSatz{};
        p.WP = 1;
        p.Step = 0.5f;
    }
    void TearDown() override
    {
        va_graph_hooks::Balken = nullptr;
        va_graph_hooks::Polar = nullptr;
        va_graph_hooks::ZoomZurueck = nullptr;
        va_graph_hooks::Schrift = nullptr;
        vanaly_hooks::HolePlatz = nullptr;
        va_fenster_hooks::layout = nullptr;
        va_fenster_hooks::va_diagramme = nullptr;
        for (int16_t n = 1; n <= 5; ++n)
            if (VaForm1* f = VaFensterForm(n, false)) delete f;
        VaParameter = {};
        WPTabelle.clear();
        ProgramFolderTest::TearDown();
    }
    // Buckets von..bis with (volume, trades) each.
    VaHistogramm histogramm(int32_t von, std::vector<std::pair<float, float>> w)
    {
        VaHistogramm h;
        h.Dimensioniere(von, von + static_cast<int32_t>(w.size()) - 1);
        for (size_t i = 0; i < w.size(); ++i) h[von + static_cast<int32_t>(i)] = {w[i].first, w[i].second};
        p.KlasseVon = h.von;
        p.KlasseBis = h.bis;
        return h;
    }
    VaParamSatz p;
};

TEST_F(VolumenFensterTest, BarGraphHoldsVolumeNegativeTradesAndTheQuotient)
{
    const VaHistogramm h = histogramm(200, {{0, 0}, {30, 3}, {10, 0}, {8, 2}});
    p.BereichText = "Ab 16.12.26 09:00 Bis 16.12.26 10:00";
    p.LetzterKurs = 101.0f;  // bucket 202
    const VaBalkenGraph g = va_balkengraph(h, p, 1);
    EXPECT_EQ(g.titel, "DAX Future");
    EXPECT_EQ(g.untertitel, p.BereichText);
    EXPECT_EQ(g.x, (std::vector<float>{100, 100.5f, 101, 101.5f}));
    EXPECT_EQ(g.y[0], (std::vector<float>{0, 30, 10, 8}));
    EXPECT_EQ(g.y[1], (std::vector<float>{0, -3, 0, -2}));
    // No trades: quotient 0, not a division by zero.
    EXPECT_EQ(g.y[2], (std::vector<float>{0, 10, 0, 4}));
    EXPECT_TRUE(g.umgekehrt[1]);
    EXPECT_TRUE(g.zoomAus);
    ASSERT_EQ(g.anmerkungen.size(), 2u);
    EXPECT_FLOAT_EQ(g.anmerkungen[0].y, 10);
    EXPECT_FLOAT_EQ(g.anmerkungen[1].y, 0);
    EXPECT_EQ(g.anmerkungen[0].text, "101");
    // A timer refresh leaves the zoom alone; no newest price, no annotations.
    p.LetzterKurs = 0;
    const VaBalkenGraph g2 = va_balkengraph(h, p, 0);
    EXPECT_FALSE(g2.zoomAus);
    EXPECT_TRUE(g2.anmerkungen.empty());
}

TEST_F(VolumenFensterTest, PolarGraphAnglesScaleAndLabels)
{
    std::vector<std::pair<float, float>> w(10, {20, 2});
    VaHistogramm h = histogramm(100, w);
    p.MaxVolumen = 20;
    p.MaxTicks = 2;
    VaPolarGraph g = va_polargraph(h, p);
    ASSERT_EQ(g.winkel.size(), 10u);
    EXPECT_FLOAT_EQ(g.winkel[1], 40);   // 360 / 9
    EXPECT_FLOAT_EQ(g.winkel[9], 360);  // first and last meet
    EXPECT_FLOAT_EQ(g.r[0][0], 2);      // volume on the scale of the trade counts
    EXPECT_FLOAT_EQ(g.r[1][0], 2);
    EXPECT_EQ(g.beschriftungen.size(), 10u);
    EXPECT_EQ(g.beschriftungen[0], " 50");
    // 61 buckets: every fifth labelled, 12 of the 13 kept.
    h = histogramm(100, std::vector<std::pair<float, float>>(61, {20, 2}));
    g = va_polargraph(h, p);
    ASSERT_EQ(g.beschriftungen.size(), 12u);
    EXPECT_EQ(g.beschriftungen[1], " 52.5");
    // One bucket or a zero maximum: an empty graph.
    h = histogramm(100, {{5, 1}});
    EXPECT_TRUE(va_polargraph(h, p).leer());
    h = histogramm(100, {{0, 1}, {0, 1}});
    p.MaxVolumen = 0;
    EXPECT_TRUE(va_polargraph(h, p).leer());
}

TEST_F(VolumenFensterTest, WindowShowsTheChosenGraphsPlacesItselfAndFreesItsSecurityOnClose)
{
    RegistriereVolumenFenster();
    int balken = 0, polar = 0;
    va_graph_hooks::Balken = [&](QWidget*, const VaBalkenGraph&) { ++balken; };
    va_graph_hooks::Polar = [&](QWidget*, const VaPolarGraph&) { ++polar; };
    VaParamSatz& q = VaParameter[2];
    q = p;
    q.Breite = 9000;  // 600 x 300 pixels at 15 twips
    q.Hoehe = 4500;
    q.Oben = -300;    // never above the screen's top
    q.Links = 1500;
    const VaHistogramm h = histogramm(200, {{1, 1}, {2, 1}, {3, 1}});
    q.KlasseVon = p.KlasseVon;
    q.KlasseBis = p.KlasseBis;
    q.MaxVolumen = 3;
    q.MaxTicks = 1;
    for (int16_t typ : {0, 1, 2}) {
        q.Diagramm = typ;
        va_fenster_hooks::va_diagramme(2, h, q, 1);
    }
    EXPECT_EQ(balken, 2);
    EXPECT_EQ(polar, 2);
    VaForm1* f = VaFensterForm(2, false);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GF_nr, 2);
    EXPECT_TRUE(f->Pesgo1->isVisible());
    EXPECT_TRUE(f->Pepso1->isVisible());
    EXPECT_EQ(f->Pesgo1->width(), f->width() / 2);  // both side by side
    // The stored place is the outer one: never above the screen's top, title bar included.
    EXPECT_TRUE(vxtest::WarteBis([&] { return f->frameGeometry() != f->geometry(); }));
    EXPECT_TRUE(vxtest::WarteBis([&] { return f->frameGeometry().topLeft() == QPoint(100, 0); }));
    EXPECT_EQ(f->frameGeometry().size(), QSize(600, 300));
    q.Diagramm = 1;
    va_fenster_hooks::va_diagramme(2, h, q, 0);
    EXPECT_FALSE(f->Pesgo1->isVisible());
    // A live window's timer follows the computation; interval 0 means no refresh.
    VaFenster[2].TimerAn = true;
    VaFenster[2].TimerIntervall = 30000;
    f->timer_uebernehmen();
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 30000);
    VaFenster[2].TimerIntervall = 0;
    f->timer_uebernehmen();
    EXPECT_FALSE(f->Timer1->isActive());
    f->Command3->click();
    EXPECT_EQ(VaParameter[2].WP, 0);
    EXPECT_GT(VaParameter[2].Breite, 0);
}

TEST_F(VolumenFensterTest, WindowWithoutPlacementTakesHalfTheScreenWidth)
{
    VaParameter[3] = p;
    VaForm1* f = VaFensterForm(3, false);
    ASSERT_NE(f, nullptr);
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(VaParameter[3].Breite, bild.width() * 15 / 2);
    EXPECT_EQ(VaParameter[3].Hoehe, bild.height() * 15 / 3);
}

TEST_F(VolumenFensterTest, TheSetupFileTakesTheOpenWindowsPlace)
{
    RegistriereVolumenFenster();
    VaParamSatz& q = VaParameter[3];
    q = p;
    q.Breite = 9000;
    q.Hoehe = 4500;
    q.Oben = 600;
    q.Links = 600;
    const VaHistogramm h = histogramm(200, {{1, 1}, {2, 1}});
    q.KlasseVon = p.KlasseVon;
    q.KlasseBis = p.KlasseBis;
    va_fenster_hooks::va_diagramme(3, h, q, 1);
    VaForm1* f = VaFensterForm(3, false);
    ASSERT_NE(f, nullptr);
    f->move(200, 120);
    SchreibVanaly(0);
    const std::string text = readFile("vanaly0.dat");
    std::vector<std::string> zeilen;
    for (std::size_t a = 0, e; (e = text.find("\r\n", a)) != std::string::npos; a = e + 2) zeilen.push_back(text.substr(a, e - a));
    ASSERT_GE(zeilen.size(), 33u);
    // Window 3's eleven lines start at line 23; top and left are its 8th and 9th.
    // The outer place, as the window opens from it again.
    EXPECT_EQ(core::Val(zeilen[22 + 7]), 120 * 15.0);
    EXPECT_EQ(core::Val(zeilen[22 + 8]), 200 * 15.0);
    EXPECT_EQ(VaParameter[3].Links, 200 * 15);
    vanaly_hooks::HolePlatz = nullptr;
}

// The graphs through platform/graph: hooks set as at start, then the window's places hold the
// charts the histogram gives.
class VolumenGrafikTest : public VolumenFensterTest {
protected:
    void SetUp() override
    {
        VolumenFensterTest::SetUp();
        RegistriereVolumenFenster();
        RegistriereVolumenGrafik();
        VaParamSatz& q = VaParameter[1];
        q = p;
        q.Breite = 12000;  // 800 x 400 pixels
        q.Hoehe = 6000;
        h = histogramm(200, {{4, 2}, {30, 3}, {10, 0}, {8, 2}});
        q.KlasseVon = h.von;
        q.KlasseBis = h.bis;
        q.MaxVolumen = 30;
        q.MaxTicks = 3;
        q.LetzterKurs = 100.5f;
        q.BereichText = "04.03. 09:00 - 17:30";
    }
    static QList<QChartView*> ansichten(QWidget* platz) { return platz->findChildren<QChartView*>(); }
    // Shown, the window goes to its stored outer place once its frame is known; a size a test
    // gives it is given after that.
    static void gezeigt(QWidget* f)
    {
        f->show();
        ASSERT_TRUE(vxtest::WarteBis(
            [&] { return f->findChild<QObject*>("vxAussenrahmenWunsch", Qt::FindDirectChildrenOnly) == nullptr; }));
    }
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
    ASSERT_TRUE(volumen && handlungen && quotient);
    // x is the price level Step x bucket; trades negative on an inverted axis; 0 where no trade.
    EXPECT_EQ(volumen->upperSeries()->at(1), QPointF(100.5, 30));
    EXPECT_EQ(handlungen->upperSeries()->at(1), QPointF(100.5, -3));
    EXPECT_TRUE(qobject_cast<QValueAxis*>(v[1]->chart()->axes(Qt::Vertical)[0])->isReverse());
    EXPECT_EQ(quotient->at(1), QPointF(100.5, 10));
    EXPECT_EQ(quotient->at(2), QPointF(101, 0));
    EXPECT_EQ(volumen->color(), QColor(0, 0, 255));
    EXPECT_EQ(handlungen->color(), QColor(255, 0, 0));
    EXPECT_EQ(quotient->color(), QColor(0, 0, 0));
    EXPECT_EQ(qobject_cast<QValueAxis*>(v[2]->chart()->axes(Qt::Vertical)[0])->titleText(), "Quotienten");
    // Each value axis takes in every value of its series, the levels without trades (0) too.
    for (int a = 0; a < 3; ++a) {
        auto* achse = qobject_cast<QValueAxis*>(v[a]->chart()->axes(Qt::Vertical)[0]);
        auto* reihe = a == 2 ? quotient : (a == 0 ? volumen : handlungen)->upperSeries();
        for (const QPointF& p : reihe->points()) {
            EXPECT_GE(p.y(), achse->min()) << "axis " << a << " at " << p.x();
            EXPECT_LE(p.y(), achse->max()) << "axis " << a << " at " << p.x();
        }
    }
    EXPECT_EQ(qobject_cast<QValueAxis*>(v[2]->chart()->axes(Qt::Horizontal)[0])->titleText(), "Kursniveau");
    // Axis shares 0.45 / 0.45 / 0.1 (the lowest keeps room for its labels): in a window tall
    // enough for the shares to show beside that room, whatever the font's size.
    gezeigt(f);
    f->resize(800, 900);
    vxtest::WarteBis([&] { return v[2]->minimumHeight() > 0 && v[2]->height() == v[2]->minimumHeight(); });
    EXPECT_NEAR(v[0]->height(), v[1]->height(), 1);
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

// A text the charts show: axis labels and titles (Qt's text items and the titles beside the
// scales); the marks' texts are the data's, not the scales'.
struct GezeigterText {
    QString text;
    QRectF lage;  // in the chart's own coordinates
};
std::vector<GezeigterText> skalentexte(QChartView* v)
{
    std::vector<GezeigterText> aus;
    for (QGraphicsItem* i : v->scene()->items()) {
        if (!i->isVisible()) continue;
        QString t;
        if (auto* g = dynamic_cast<QGraphicsTextItem*>(i)) t = g->toPlainText();
        else if (auto* g = dynamic_cast<QGraphicsSimpleTextItem*>(i); g && !i->data(0).toString().isEmpty()) t = g->text();
        if (!t.isEmpty()) aus.push_back({t, i->sceneBoundingRect()});
    }
    return aus;
}

// At the size a window takes without a stored place (a sixth of the screen), every scale and
// title of the three stacked axes can be read: nothing is cut to "...", every text lies inside
// its chart, each axis shows at least two values, and the three plot areas share their left and
// right edges, so the levels line up with the x labels below. The window's title bar is on the
// screen, and the legend names each subset's colour.
TEST_F(VolumenGrafikTest, AtItsFirstSizeTheBarGraphsScalesAndTitlesAreReadable)
{
    VaParamSatz& q = VaParameter[1];
    q.Breite = 0;
    q.Oben = 0;
    q.Links = 0;
    q.Diagramm = 0;
    h = histogramm(20, {{120000, 40}, {530000, 1000}, {8000, 2}, {0, 0}, {64000, 90}});
    q.KlasseVon = h.von;
    q.KlasseBis = h.bis;
    q.MaxVolumen = 530000;
    q.MaxTicks = 1000;
    q.LetzterKurs = 10.5f;
    va_fenster_hooks::va_diagramme(1, h, q, 1);
    VaForm1* f = VaFensterForm(1, false);
    ASSERT_NE(f, nullptr);
    const QList<QChartView*> v = ansichten(f->Pesgo1);
    ASSERT_EQ(v.size(), 3);
    const auto zahlen = [](const std::vector<GezeigterText>& t, const std::function<bool(const QRectF&)>& wo) {
        int n = 0;
        for (const GezeigterText& x : t) {
            bool ok = false;
            x.text.toDouble(&ok);
            if (ok && wo(x.lage)) ++n;
        }
        return n;
    };
    const auto lesbar = [&] {
        for (QChartView* c : v) {
            const QRectF plot = c->chart()->plotArea();
            if (std::abs(plot.left() - v[0]->chart()->plotArea().left()) > 1 ||
                std::abs(plot.right() - v[0]->chart()->plotArea().right()) > 1)
                return false;
            const auto t = skalentexte(c);
            if (zahlen(t, [&](const QRectF& r) { return r.right() <= plot.left(); }) < 2) return false;
            for (const GezeigterText& x : t)
                if (x.text.endsWith("...") || !QRectF(0, 0, c->width(), c->height()).adjusted(-1, -1, 1, 1).contains(x.lage))
                    return false;
        }
        return zahlen(skalentexte(v[2]), [&](const QRectF& r) { return r.top() >= v[2]->chart()->plotArea().bottom(); }) >= 2;
    };
    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    // Its outer size is set once the window manager has framed it.
    vxtest::WarteBis([&] { return f->frameGeometry().size() == QSize(bild.width() / 2, bild.height() / 3) && lesbar(); });
    EXPECT_EQ(f->frameGeometry().size(), QSize(bild.width() / 2, bild.height() / 3));
    for (QChartView* c : v) {
        const QRectF plot = c->chart()->plotArea();
        for (const GezeigterText& x : skalentexte(c)) {
            EXPECT_FALSE(x.text.endsWith("...")) << x.text.toStdString();
            EXPECT_TRUE(QRectF(0, 0, c->width(), c->height()).adjusted(-1, -1, 1, 1).contains(x.lage)) << x.text.toStdString();
        }
        EXPECT_GE(zahlen(skalentexte(c), [&](const QRectF& r) { return r.right() <= plot.left(); }), 2);
        EXPECT_NEAR(plot.left(), v[0]->chart()->plotArea().left(), 1);
        EXPECT_NEAR(plot.right(), v[0]->chart()->plotArea().right(), 1);
    }
    QStringList alle;
    for (QChartView* c : v)
        for (const GezeigterText& x : skalentexte(c)) alle << x.text;
    for (const char* titel : {"Volumen", "Handlungen", "Quotienten", "Quotient", "Kursniveau"})
        EXPECT_TRUE(alle.contains(titel)) << titel;
    EXPECT_TRUE(alle.contains("500000")) << alle.join('|').toStdString();  // the volume scale
    EXPECT_GE(zahlen(skalentexte(v[2]), [&](const QRectF& r) { return r.top() >= v[2]->chart()->plotArea().bottom(); }), 2);
    // The volume's right-hand title stands right of its plot area.
    for (const GezeigterText& x : skalentexte(v[0])) {
        if (x.text == "Quotient") {
            EXPECT_GE(x.lage.left(), v[0]->chart()->plotArea().right());
        }
    }
    // Opened at the screen's top left corner with its title bar on the screen.
    EXPECT_TRUE(bild.contains(f->frameGeometry()));
    EXPECT_EQ(f->frameGeometry().topLeft(), bild.topLeft());
    // One legend entry per subset in its colour; the subsets' texts are empty.
    auto* legende = f->Pesgo1->findChild<QWidget*>("Legende");
    ASSERT_NE(legende, nullptr);
    EXPECT_TRUE(legende->isVisible());
    QList<QColor> farben;
    for (QLabel* l : legende->findChildren<QLabel*>("Legendenfarbe")) farben << l->property("farbe").value<QColor>();
    EXPECT_EQ(farben, (QList<QColor>{QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 0, 0)}));
    EXPECT_TRUE(legende->findChildren<QLabel*>("Legendentext").isEmpty());
}

TEST_F(VolumenGrafikTest, PolarGraphHasVolumeToTheTradesScaleAndItsAngleLabels)
{
    VaParameter[1].Diagramm = 1;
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
    gezeigt(f);
    for (auto [breite, hoehe] : {std::pair{400, 300}, std::pair{1300, 900}}) {
        f->resize(breite, hoehe);
        QCoreApplication::processEvents();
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
    c->zoomIn(QRectF(c->plotArea().center(), c->plotArea().bottomRight()));
    const double xmin = qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal)[0])->min();
    ASSERT_GT(xmin, 100);
    va_fenster_hooks::va_diagramme(1, h, VaParameter[1], 0);
    c = ansichten(f->Pesgo1)[0]->chart();
    EXPECT_DOUBLE_EQ(qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal)[0])->min(), xmin);
    f->Command2->click();
    c = ansichten(f->Pesgo1)[0]->chart();
    EXPECT_EQ(qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal)[0])->min(), 100);
    // Reopened from the settings the zoom is switched off.
    c->zoomIn(QRectF(c->plotArea().center(), c->plotArea().bottomRight()));
    va_fenster_hooks::va_diagramme(1, h, VaParameter[1], 1);
    c = ansichten(f->Pesgo1)[0]->chart();
    EXPECT_EQ(qobject_cast<QValueAxis*>(c->axes(Qt::Horizontal)[0])->min(), 100);
}

}  // namespace
