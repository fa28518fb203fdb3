// The small graph beside the info window: its start slot over the ring end, the bars it reads,
// and the info window's "Chart" button and refill driving it through the hooks set at start.
#include "core/runtime/clock.h"
#include "core/runtime/paths.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/time_grid.h"
#include "data/securities/wp_satz.h"
#include "data/testing/quote_folder_test.h"
#include "mainwindow/lists/info_window.h"
#include "mainwindow/lists/list_registration.h"
#include "mainwindow/lists/mini_graph.h"
#include "platform/graph/graph_widget.h"

#include <QChartView>
#include <QLineSeries>
#include <QPushButton>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace tix;

TEST(Minichart, FirstSlotWrapsOverTheRingEnd)
{
    struct Fall {
        int32_t b, n, kap, erster;
    } const faelle[] = {
        {300, 1000, 5000, 4300},  // wraps: 4300..5000, then 1..300
        {1500, 1000, 5000, 500},  // no wrap: 500..1499
        {300, 800, 800, 300},     // a ring below 1000: all slots from today's on
        {1000, 1000, 5000, 5000}, // a difference of 0 is the last slot, never slot 0
        {1, 1, 10, 10},
    };
    for (const Fall& f : faelle) EXPECT_EQ(MinichartErsterSlot(f.b, f.n, f.kap), f.erster) << f.b << " " << f.n;
}

class MiniGraph : public vxtest::QuoteFolderTest {
protected:
    void SetUp() override
    {
        QuoteFolderTest::SetUp();
        vxtest::Geometrie g;
        g.minuten[3] = 60;
        g.tage[3] = 150;  // 8 bars a day: 1200 slots
        wp = NeuesWertpapier("ALPHA", g);
        NeuesWertpapier("BETA", g);
        RegistriereListenfenster();
    }
    void TearDown() override
    {
        delete &XGraphFenster();
        delete &WPInfo();
        ResetInfoLogic();
        QuoteFolderTest::TearDown();
    }
    // Writes the bars of physical slots into kurs3.rel.
    void bars(int16_t s, const std::vector<std::pair<int32_t, KursSatz>>& liste)
    {
        std::string datei = readFile("ALPHA/kurs3.rel");
        if (s == 2) datei = readFile("BETA/kurs3.rel");
        for (const auto& [slot, k] : liste) {
            std::vector<uint8_t> roh(48);
            PackKursSatz(k, roh);
            datei.replace(static_cast<size_t>(slot - 1) * 48, 48, std::string(roh.begin(), roh.end()));
        }
        writeFile(s == 2 ? "BETA/kurs3.rel" : "ALPHA/kurs3.rel", datei);
    }
    static KursSatz bar(float c, float h, float l)
    {
        KursSatz k;
        k.Last = c, k.High = h, k.Low = l;
        return k;
    }
    static QLineSeries* reihe(XGraph& g, int i)
    {
        const auto v = g.Pesgoa1->findChildren<QChartView*>();
        return v.isEmpty() ? nullptr : qobject_cast<QLineSeries*>(v[0]->chart()->series().value(i));
    }
    int16_t wp = 0;
};

TEST_F(MiniGraph, ReadsTheNewestThousandBarsOverTheRingEndWithHighAndLowFilledByTheClose)
{
    const int32_t b = SucheBar(core::clock::Date(), 3, wp);
    ASSERT_GT(b, 1);
    const int32_t erster = MinichartErsterSlot(b, 1000, 1200);
    EXPECT_EQ(erster, b + 200);
    // The newest bar read is the one before today's slot.
    bars(wp, {{erster, bar(100, 101, 99)}, {1200, bar(110, 0, 0)}, {1, bar(50, 52, 49)}, {b - 1, bar(200, 0, 195)}});
    const MinichartWerte w = minichart_laden(wp, 3, erster, 1000);
    ASSERT_EQ(w[1].size(), 1001u);
    const size_t ende = static_cast<size_t>(1200 - erster + 1), anfang = ende + 1;
    EXPECT_EQ(w[1][1], 100);
    EXPECT_EQ(w[2][1], 101);
    EXPECT_EQ(w[3][1], 99);
    EXPECT_EQ(w[1][ende], 110);
    EXPECT_EQ(w[2][ende], 110);
    EXPECT_EQ(w[3][ende], 110);
    EXPECT_EQ(w[1][anfang], 50);
    EXPECT_EQ(w[1][1000], 200);
    EXPECT_EQ(w[2][1000], 200);
    EXPECT_EQ(w[3][1000], 195);
    // Empty slots stay 0: flat series.
    EXPECT_EQ(w[1][2], 0);

    const platform::graph::Beschreibung d = minichart_fuellen(wp, w, 3, 1000);
    EXPECT_EQ(d.Titel, WPOrdner[static_cast<size_t>(wp)]);
    EXPECT_EQ(d.Untertitel, "minichart");
    ASSERT_EQ(d.Reihen.size(), 3u);
    EXPECT_EQ(d.Reihen[2].X.front(), 1);
    EXPECT_EQ(d.Reihen[2].X.back(), 1000);
    EXPECT_EQ(d.Reihen[2].Y.back(), 195);
}

TEST_F(MiniGraph, ChartButtonDocksTheGraphAndTheInfoWindowsRefillFollowsUntilItCloses)
{
    const int32_t b = SucheBar(core::clock::Date(), 3, wp);
    bars(wp, {{b - 1, bar(200, 201, 199)}});
    bars(2, {{SucheBar(core::clock::Date(), 3, 2) - 1, bar(30, 31, 29)}});
    InfoWP = wp;
    ZeigeWPInfo();
    WPInfoFenster& info = WPInfo();
    info.move(40, 50);
    info.Command10->click();
    XGraph& g = XGraphFenster();
    ASSERT_TRUE(g.isVisible());
    EXPECT_EQ(g.nr, wp);
    EXPECT_EQ(g.befehl, 0);
    EXPECT_EQ(g.pos(), QPoint(info.frameGeometry().x() + info.frameGeometry().width(), info.frameGeometry().y()));
    EXPECT_EQ(g.height(), info.height());
    EXPECT_EQ(g.windowTitle().toStdString(), WPOrdner[static_cast<size_t>(wp)]);
    ASSERT_NE(reihe(g, 0), nullptr);
    EXPECT_EQ(reihe(g, 0)->count(), 1000);
    EXPECT_EQ(reihe(g, 0)->at(999), QPointF(1000, 200));
    EXPECT_EQ(reihe(g, 2)->at(999), QPointF(1000, 199));

    // A second press only moves the graph beside the window; it is not filled again.
    g.Pesgoa1->Zeige({});
    info.move(10, 20);
    info.Command10->click();
    EXPECT_EQ(g.pos().x(), info.frameGeometry().x() + info.frameGeometry().width());
    EXPECT_EQ(reihe(g, 0), nullptr);

    // The info window's next security fills the graph for it.
    info.Command8[1]->click();
    EXPECT_EQ(info.nr, 2);
    EXPECT_EQ(g.nr, 2);
    ASSERT_NE(reihe(g, 0), nullptr);
    EXPECT_EQ(reihe(g, 0)->at(999), QPointF(1000, 30));
    EXPECT_EQ(g.windowTitle().toStdString(), WPOrdner[2]);

    // Closed, the graph is not reopened by a refill.
    g.close();
    EXPECT_EQ(g.nr, 0);
    info.Command8[0]->click();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(g.nr, 0);
}

}  // namespace
