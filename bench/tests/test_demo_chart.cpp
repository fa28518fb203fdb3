// The paint benchmark's chart: its set-up must paint the bars, or the benchmark times a picture
// of axes alone.
#include "bench/setup/demo_chart.h"

#include "addons/palettes/palette_table.h"
#include "charts/windows/chart_form.h"
#include "charts/windows/chart_lifecycle.h"
#include "data/quotes/quote_records.h"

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

}  // namespace
