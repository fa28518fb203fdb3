// The paint benchmark's chart: its set-up must paint the bars, or the benchmark times a picture
// of axes alone.
#include "bench/setup/demo_chart.h"

#include "charts/palettes/palette_table.h"
#include "charts/chart_record.h"
#include "charts/windows/chart_build.h"
#include "charts/windows/chart_windows.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "data/quotes/quote_records.h"
#include "data/quotes/quote_row.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <span>

namespace {

// Whether a dot of the colour lies in the column of x (one dot either side) between the rows.
bool farbeInSpalte(const QImage& bild, int x, int y0, int y1, QRgb farbe)
{
    for (int sx = std::max(0, x - 1); sx <= std::min(bild.width() - 1, x + 1); ++sx)
        for (int y = std::max(0, y0); y <= std::min(bild.height() - 1, y1); ++y)
            if ((bild.pixel(sx, y) & 0xffffffu) == (farbe & 0xffffffu)) return true;
    return false;
}

TEST(DemoChartTest, EveryShownBarIsPaintedBetweenItsHighAndLow)
{
    bench_chart::DemoChart chart(1000, 1192, 672);
    const QImage bild = chart.Bild();
    ASSERT_EQ(bild.size(), QSize(1192, 672));
    ASSERT_GE(chart.LetztePosition() - chart.ErstePosition(), 900);

    QFile datei(chart.Kursdatei());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QByteArray bytes = datei.readAll();
    const int32_t farbe = tix::palettenfarbe(1, 1);
    const QRgb rgb = qRgb(farbe & 0xff, (farbe >> 8) & 0xff, (farbe >> 16) & 0xff);
    int gesehen = 0, gemalt = 0;
    for (int32_t i = chart.ErstePosition(); i <= chart.LetztePosition(); ++i) {
        const auto satz = static_cast<qsizetype>(chart.Satz(i) - 1) * static_cast<qsizetype>(tix::kKursSatzBytes);
        if (satz < 0 || satz + static_cast<qsizetype>(tix::kKursSatzBytes) > bytes.size()) continue;
        const tix::KursSatz k = tix::UnpackKursSatz(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()) + satz, tix::kKursSatzBytes));
        if (k.Last == 0) continue;
        ++gesehen;
        const QPointF hoch = chart.Punkt(i, k.High), tief = chart.Punkt(i, k.Low);
        if (farbeInSpalte(bild, static_cast<int>(std::lround(hoch.x())), static_cast<int>(std::floor(hoch.y())) - 1,
                          static_cast<int>(std::ceil(tief.y())) + 1, rgb))
            ++gemalt;
    }
    ASSERT_GE(gesehen, 900);
    EXPECT_EQ(gemalt, gesehen) << "Balken ohne Punkt in ihrer Farbe";
}

// Counts the style changes of the widgets it watches.
class StilZaehler : public QObject {
public:
    int zahl = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::StyleChange) ++zahl;
        return false;
    }
};

// The price ruler's label and bar keep their style while the chart is built again unchanged:
// setting the same style again polishes the widgets anew on every paint.
TEST(DemoChartTest, AnUnchangedRebuildLeavesTheRulersStyleAlone)
{
    bench_chart::DemoChart chart(1000, 800, 500);
    tix::Chart1& form = tix::ChartFormVon(1);
    ASSERT_TRUE(form.wc && form.Shape1);
    const QString text = form.wc->text(), stil = form.wc->styleSheet();
    ASSERT_FALSE(stil.isEmpty());
    StilZaehler z;
    form.wc->installEventFilter(&z);
    form.Shape1->installEventFilter(&z);
    for (int i = 0; i < 3; ++i) chart.Vollaufbau();
    EXPECT_EQ(z.zahl, 0);
    EXPECT_EQ(form.wc->text(), text);
    EXPECT_EQ(form.wc->styleSheet(), stil);
}

// Ticks repaint a chart by quick updates, which keep the picture and draw the value axes
// again: the axis strips then show what a full paint of the same bars shows, one set of labels
// and one last-price box, not those of every paint before laid over each other.
TEST(DemoChartTest, QuickUpdatesLeaveTheValueAxisAsAFullPaintShowsIt)
{
    bench_chart::DemoChart chart(200, 800, 500);
    tix::ChartSatz& c = tix::ChartFenster[1];
    ASSERT_EQ(c.Bauart, 1) << "a finished build leaves the window in quick-update mode";
    const auto wp = static_cast<std::size_t>(chart.Wertpapier());
    const tix::AktBalkenSatz balken = tix::AktBalken[1][wp];
    // Prices within the newest bar, each painted as the quick update paints it: the pane keeps
    // its range, so no paint clears the picture.
    for (int i = 0; i < 6; ++i) {
        tix::KurszeilenTabelle[wp].Last = balken.Low + (balken.High - balken.Low) * static_cast<float>(i % 3 + 1) / 4;
        tix::chart_hooks::Vollchart(1, tix::ChartFormVon(1), tix::ChartReihen[1], 1);
        ASSERT_EQ(c.Bauart, 1) << "tick " << i << " changed the pane's range";
    }
    const QImage nachTicks = chart.Bild().copy();
    c.Bauart = 999;  // a repaint of the loaded bars, as a paint event asks for it
    tix::GLMC(1);
    const QImage voll = chart.Bild();
    ASSERT_EQ(voll.size(), nachTicks.size());
    // The left strip: from the window's edge to the first bar, above the date axis.
    const int rechts = static_cast<int>(std::floor(chart.Punkt(chart.ErstePosition(), 0).x())) - 1;
    const int unten = voll.height() - static_cast<int>(std::ceil(tix::ChartRandLinks / 15.0)) - 2;
    ASSERT_GT(rechts, 10);
    ASSERT_GT(unten, voll.height() / 2);
    int anders = 0;
    for (int y = 0; y <= unten; ++y)
        for (int x = 0; x <= rechts; ++x)
            if (voll.pixel(x, y) != nachTicks.pixel(x, y)) ++anders;
    EXPECT_EQ(anders, 0) << "dots of the value axis differ from a full paint";
}

}  // namespace
