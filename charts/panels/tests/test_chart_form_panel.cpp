// The quote info panel on a real chart window in an MDI area: the window opens before it is laid
// out, so the panel must take its height again once the window has its size.
#include "charts/chart_record.h"
#include "charts/panels/panels.h"
#include "charts/rendering/paint_hooks.h"
#include "charts/rendering/vollchart.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/tests/chart_fixture.h"
#include "core/einstell.h"
#include "core/settings_globals.h"
#include "data/quotes/quote_row.h"
#include "data/securities/wp_satz.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

class ChartFormPanelTest : public vxtest::ChartFensterTest {
protected:
    void SetUp() override
    {
        ChartFensterTest::SetUp();
        tix::RegistriereVollchart();
        tix::RegistriereChartPanels();
        tix::chart_hooks::Vollchart = [](int16_t, tix::Chart1&, tix::ChartReihenSatz&, int16_t) {};
    }
    void TearDown() override
    {
        tix::ResetChartPanels();
        tix::ResetPaintHooks();
        ChartFensterTest::TearDown();
    }
};

TEST_F(ChartFormPanelTest, TheInfoPanelTakesItsLinesOnceTheWindowHasItsSize)
{
    const int16_t wp = Wertpapier("DAX");
    tix::KurszeilenTabelle.assign(tix::WPTabelle.size(), tix::KurszeileSatz{});
    tix::InfofensterArt = 1;
    tix::oeffne_chart(wp, 0, 0);
    tix::Chart1* f = tix::ChartForm[1];
    ASSERT_TRUE(f && f->geladen());
    ASSERT_EQ(tix::ChartFenster[1].Infofenster, -1);
    ASSERT_EQ(tix::ChartFenster[1].InfoZeilen, 0);
    // As a screen setup leaves a window that never had its fields chosen: count 1, mask 0.
    tix::ChartFenster[1].InfoZeilen = 1;
    tix::ChartFenster[1].InfoFelder = 0;
    // As the main window opens a chart that has no place of its own: a bare frame first.
    f->rahmen()->resize(112, 40);
    QApplication::processEvents();
    // Heights in lines of the panel's font: the tall, the short (between 12 and 15 lines below
    // the panel's top) and the middle one.
    const int zeile = QFontMetrics(f->Picture1->font()).height();
    for (const QSize groesse : {QSize(700, 40 * zeile), QSize(500, 16 * zeile), QSize(640, 37 * zeile)}) {
        SCOPED_TRACE(groesse.height());
        f->rahmen()->resize(groesse);
        QApplication::processEvents();
        const int frei = f->height() - f->Picture1->y();
        ASSERT_GT(frei, 12 * zeile);
        // Room for about 20 lines (of the panel font, not quite the label font measured here), or
        // down to the window's bottom where it has less.
        EXPECT_GE(f->Picture1->height(), std::min(frei, 15 * zeile));
        EXPECT_LE(f->Picture1->y() + f->Picture1->height(), f->height());
        EXPECT_TRUE(f->Picture1->isVisibleTo(f));
    }
}

// "Infofenster:" in the settings dialog shows and hides the panel of an open chart at once.
TEST_F(ChartFormPanelTest, TheSettingsSwitchThePanelOfAnOpenChart)
{
    const int16_t wp = Wertpapier("DAX");
    tix::KurszeilenTabelle.assign(tix::WPTabelle.size(), tix::KurszeileSatz{});
    tix::InfofensterArt = 0;
    tix::oeffne_chart(wp, 0, 0);
    tix::Chart1* f = tix::ChartForm[1];
    ASSERT_TRUE(f && f->geladen());
    f->rahmen()->resize(700, 600);
    QApplication::processEvents();
    EXPECT_FALSE(f->Picture1->isVisibleTo(f));
    tix::InfofensterArt = 1;
    tix::InfofensterAnAus();
    EXPECT_TRUE(f->Picture1->isVisibleTo(f));
    EXPECT_TRUE(f->Image1->isVisibleTo(f));
    EXPECT_EQ(tix::ChartFenster[1].Infofenster, -1);
    EXPECT_GE(f->Picture1->height(), 15 * QFontMetrics(f->Picture1->font()).height());
    tix::InfofensterArt = 0;
    tix::InfofensterAnAus();
    EXPECT_FALSE(f->Picture1->isVisibleTo(f));
    EXPECT_EQ(tix::ChartFenster[1].Infofenster, 0);
}

}  // namespace
